#pragma once
// The one object through which the game uses the match-three engine. The level screen creates one runner
// per level, polls its initialisation task once per frame until IsInit, and from then on calls OnUpdate
// once per rendered frame. The runner owns the level's Context and its board view, moves the tick's
// action messages to the view every frame and copies the inputs the view collected back into the
// Context, where the next tick reads them. All game rules live behind the Context; the runner only
// sequences.
//
//   GameRunner runner;
//   StepTask init = runner.InitAsync(params);      // keep the task no longer than the runner
//   while (!init.Step()) { /* next frame */ }
//   if (!runner.IsInit) { /* refused: runner.InitError() */ }
//   every frame: runner.OnUpdate(isPause);
//
// One frame: last frame's messages go back to their pools; unless the view has not started (inputs are
// dropped then) or the frame is paused, one tick runs (the very first preceded by Context::OnStart); the
// level events among the new messages go to Match3's rating and analytics providers; the new messages go
// to the view in emission order; a started view updates and hands over its inputs; the
// view's animation pass runs last, every frame. Inputs of frame n are read by the tick of frame n + 1.

#include "match3/engine/core/config/GameParams.h"
#include "match3/engine/core/config/Match3Config.h"
#include "match3/engine/core/interface/ActionParam.h"
#include "match3/engine/core/interface/BoardView.h"
#include "match3/engine/core/runtime/Context.h"
#include "match3/engine/core/runtime/StepTask.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace orvel::match3 {

class GameRunner {
public:
    GameRunner();
    GameRunner(const GameRunner&) = delete;
    GameRunner& operator=(const GameRunner&) = delete;
    // Ends the level: the Context first (its pool is unloaded), then the view.
    ~GameRunner();

    // --- the shared configurations (built once per process, reused by every level) ---

    // Builds both shared configurations at start-up so that the first level does not wait for them.
    static StepTask PreloadConfig(IConfigProvider* configProvider);
    static StepTask InitConfigAsync(IConfigProvider* configProvider);
    // The shared engine configuration, or null while it is not built.
    static Match3Config* EngineConfig() { return s_EngineConfig.get(); }
    // The shared view configuration.
    static IViewConfig* Config() { return s_ViewConfig.get(); }
    // Drops both (tests, shutdown).
    static void ResetSharedConfigs();

    // --- lifecycle ---

    // Builds the level; IsInit becomes true at its end. A level that cannot be built (no configuration,
    // no board view, content that does not fit the chip tables) is refused: IsInit stays false and
    // InitError says why.
    StepTask InitAsync(GameParams params);
    void OnUpdate(bool isPause);
    // The level screen shows or hides: nothing to do.
    void OnShow() {}
    void OnHide() {}

    bool IsInit = false;
    // While false OnUpdate does nothing.
    bool IsUpdate = true;
    const std::string& InitError() const { return m_InitError; }

    // --- inputs: each writes a field of the Context that the next tick reads ---

    // Board boosters are queued for the board; a tool id selects the tool (None clears the selection); any
    // other id is refused with an error line.
    void UseProp(EPropId propId);
    void ReleaseUseProp();
    // The player continues after running out of moves.
    void AddStep(uint32_t step, std::span<const EPropId> useProps);
    void SetClickMask();
    void SetCheatState(int32_t state);
    void SetNeedUploadReplayData();
    void SetNeedAllCellDatas(int32_t type);
    void SetNeedBirthRuleDatas();

    // --- queries and reports ---

    EPropId GetUseProp() const;
    void SendLevelEvent(ELevelEventType type);
    void OnBuyProps(EPropId propId, int32_t number);
    void SkipSettlementState();
    bool IsClickCell() const;
    bool IsTutorialMaskVisible() const;
    bool IsTutorialVisible() const;
    bool IsWinningStreakVisible() const;
    // Four goal slots, 0 to 3; another index is refused with an error line.
    platform::GameObject* GetGoalTransform(int index) const;
    void SetGoalTransform(int index, platform::GameObject* node);
    void SetStepTransform(platform::GameObject* node);
    void SetPropTransform(EPropId propId, platform::GameObject* node);

    Context* GetContext() const { return m_Context.get(); }
    IBoardView* ViewController() const { return m_ViewController.get(); }
    // The messages handed to the view in the current frame.
    const std::vector<IActionParam*>& Actions() const { return m_Actions; }

private:
    void Refuse(std::string error);
    void MoveViewInputs();
    // The frame's level events go to the installed providers: rating first, then analytics.
    void ReportLevelEvents() const;
    void ReturnActions();

    static inline std::unique_ptr<Match3Config> s_EngineConfig;
    static inline std::unique_ptr<IViewConfig> s_ViewConfig;
    static inline bool s_ConfigLoading = false;

    GameParams m_Params;
    std::unique_ptr<Context> m_Context;
    std::unique_ptr<IBoardView> m_ViewController;
    std::vector<IActionParam*> m_Actions;
    bool m_IsStarted = false;
    std::string m_InitError;
};

} // namespace orvel::match3
