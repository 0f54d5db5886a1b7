#pragma once
// The in-level screen "UI_Match3": hosts one run of the match-three engine, answers its match actions,
// sounds and haptics, settles the end of a level and carries the roads out of it.
//
//   LevelServices::SetPanels(&uiManager);                      // once, by the composition root
//   UIMatch3::Enter({EPropId::Bomb}, /*winningStreak=*/0, {}); // from the start panel: a main/gold/infinity run
//   UIMatch3::Enter({}, 0, {}, UIMatch3::OpenParam{.level = 12, .limitSteps = 20, .rankId = 32});  // a battle
//   UIMatch3::Pause();  ...  UIMatch3::Resume();               // panels covering a running level
//   UIMatch3::AddStep(5, {});                                  // a bought continue
//   UIMatch3::Exit(/*replay=*/true, true);                     // back to the start panel with the retry argument
//   UIMatch3::BackMeta();                                      // closes the screen, back to the meta game
//
// The first Enter opens the panel through the panel manager; later Enters reuse the open screen (its old
// engine and board go first). The level is the player state's next level of its level type; the screen
// installs the engine's four providers into the empty `Match3` slots once per process. Every frame it
// ticks its engine with its pause flag. Static operations do nothing while no level screen is open (those
// that forward to the engine also while it has none). Main thread only.

#include "match3/engine/core/interface/Providers.h"
#include "match3/engine/core/util/Enums.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/input/UIEvent.h"
#include "platform/ui/layout/UIMath.h"
#include "ui/framework/UIBase.h"
#include "ui/level/screen/LevelPanelParams.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Orvel::Match3::Config {
class PBLevelDef;
}
namespace pb {
class SimpleUser;
}
namespace orvel::match3 {
class GameRunner;
class IActionParam;
} // namespace orvel::match3
namespace orvel::match3::view {
class ViewController;
}
namespace orvel::platform {
class GameObject;
class Texture;
} // namespace orvel::platform
namespace orvel::platform::ui {
class Animator;
class Text;
} // namespace orvel::platform::ui

namespace orvel::ui::level {

class UIMatch3Impl;
class UIMatch3Props;

// What the level screen reads and writes of the live room's argument (`UIPlayerLivePanel.OpenParam`) in a
// rob: the live room panel keeps the same object, so the result reaches it.
struct LiveRoomOpenParam {
    // 1 after a failed rob, 2 after a successful one.
    int32_t robed = 0;
    int32_t canRobCoins = 0;
    int32_t robedCoins = 0;
    // The room owner's look (item ids), which the rob result shows.
    std::vector<int32_t> ownerMakeups{};
};
class UISettingWidget;

class UIMatch3 : public UIBase, public match3::IViewAction, public match3::ISoundSystem, public match3::IHapticSystem {
public:
    static constexpr std::string_view kClassName = "UIMatch3";
    // Lives a failed level costs.
    static constexpr int32_t LevelLifeCost = 10;
    // From this many moves left down, the moves counter shows in kFewMovesColor.
    static constexpr int32_t kFewMovesLeft = 5;
    static constexpr platform::ui::Color kFewMovesColor{1.0f, 0.85f, 0.25f};

    // The open argument of battle levels; a run is a battle when `level` is above 0.
    struct OpenParam {
        // The main level played as the battle board.
        int32_t level = 0;
        // Moves of the battle (battle layout only when not 0).
        uint32_t limitSteps = 0;
        // Moves before the battle's move bonus (0: no bonus).
        uint32_t baseSteps = 0;
        // 32 the make-up battle, 27 the ranked battle.
        uint32_t rankId = 0;
        int32_t PvpScore = 0;
        // Background name: the asset is "Match3BG/" + it.
        std::string match3Bg{};
        // Comma-separated make-up item ids.
        std::string makeUpData;
        std::string opponentMakeUpData;
        std::string selfName;
        std::string opponentName;
        // Portrait sprite addresses of the player and of the opponent (empty: none).
        std::string selfTex{};
        std::string opponentTex{};
        // The opponent's card (none: not known).
        std::shared_ptr<::pb::SimpleUser> simpleUser{};
        // Set only for a rob in the live room: the run is a live battle.
        std::shared_ptr<LiveRoomOpenParam> op{};
    };

    // --- entering and leaving (static: they find the open screen through the panel manager) ---

    // Starts a level run with the chosen pre-level boosters, the winning-streak value and its boosters;
    // `op` only for battles.
    static void Enter(std::span<const match3::EPropId> props, int32_t winningStreak,
                      std::span<const match3::EPropId> winningStreakProps, std::optional<OpenParam> op = std::nullopt);
    // Closes the level screen and shows the meta game.
    static void BackMeta();
    // After a level: main and infinity levels push the start panel (with the retry argument when `replay`),
    // gold levels push it without one, anything else goes back to the meta game.
    static void Exit(bool replay, bool autoOpenStartPanel = true);
    static void FailInPersonalSkills();
    // A covering panel opens or closes over the running level.
    static void Pause();
    static void Resume();
    // A continue: extra moves, with boosters placed on the board.
    static void AddStep(uint32_t step, std::span<const match3::EPropId> useProps);
    static void OnBuyProps(match3::EPropId propId, int32_t number);
    static void SendLevelEvent(match3::ELevelEventType type);
    static void SetRewardRootActive(bool active);
    // The open level screen, or null.
    static UIMatch3* Current();

    // The texts of "Match3_{0}" and "Match3_Bonus_{0}" of table "Match3" for the enum's name.
    static std::string GetMatch3ColorText(int32_t color);
    static std::string GetMatch3BonusText(int32_t bonusType);

    // --- for the next run (they outlive the screen) ---
    static std::vector<match3::EPropId> m_UseProps;
    static int32_t m_WinningStreak;
    static std::vector<match3::EPropId> m_WinningStreakProps;
    // Raised with the moves left each time they are set.
    static platform::ui::UIEvent<int32_t> OnLeftStepChanged;
    // Raised once per run when the engine has been built.
    static platform::ui::UIEvent<match3::ELevelType, int32_t, const ::Orvel::Match3::Config::PBLevelDef*> OnLevelStart;

    UIMatch3();
    ~UIMatch3() override;

    // --- the current run ---
    const std::optional<OpenParam>& openParam() const { return m_OpenParam; }
    match3::GameRunner* GameRunner() const;
    // The run's board view, or null while there is none.
    match3::view::ViewController* BoardView() const;
    bool IsPause = false;
    int32_t leftStep() const { return m_LeftStep; }
    void SetLeftStep(int32_t value);
    // Goals left over goals at start; 1 without goals.
    float GoalNumbersPercent() const;
    int32_t TotalGoalNumbers() const;
    float StepsPercent() const;
    // The run has loaded.
    bool IsLoaded() const { return m_Loaded; }
    // The in-level settings and the booster bar.
    UISettingWidget* SettingWidget() const;
    UIMatch3Props* Props() const;
    bool IsPVPBattle() const { return m_OpenParam && m_OpenParam->level > 0; }
    match3::EBattleMode GetBattleMode() const;
    RetryOpenParam GetRetryParam() const;
    const std::vector<int32_t>& GoalChipIds() const { return m_GoalChipIds; }
    const std::vector<int32_t>& GoalNumbers() const { return m_GoalNumbers; }
    const std::vector<int32_t>& LeftGoalNumbers() const { return m_LeftGoalNumbers; }
    const WelldoneOpenParam& WellDoneParams() const { return m_OpenWellDoneParams; }
    std::set<int32_t> TutorialProps;
    int32_t CollectId = 0;
    int32_t CollectNum = 0;
    int32_t GuildCollectScore = 0;
    int32_t LightningRushScore = 0;
    match3::ELevelType LevelType = match3::ELevelType::Main;
    match3::ELevelMode LevelMode = match3::ELevelMode::Normal;
    int32_t ChallengeTimes = 0;

    // --- the quit command queues ---
    // Runs `callback` when a finished level is left; a non-empty `uiName` may trigger it on its close.
    void PushAction(std::string_view uiName, std::function<void()> callback);
    void ExecuteSuccessQuitCommand(std::string_view triggerUIName);
    void ClearSuccessQuitCommand();
    void ExecuteFailQuitCommand();
    void ClearFailQuitCommand();

    // --- background and fades (the background's animation events) ---
    // The blurred background: the screen camera "Camera" shows, and its stack draws "BGCamera" and then the
    // board camera as an overlay; Disable makes the board camera a base camera again and hides both.
    void EnableBlurBG();
    void DisableBlurBG();
    void OnFadeIn(float duration);
    void OnFadeOut();
    // A background switched during the level: loads `address` into the background loader with the board
    // camera and the board's touches off; `loaded` gets the new background object (the loader's completion
    // callbacks are replaced). The background's enter animation brings the board back (OnFadeIn).
    void ReloadBackground(std::string_view address, std::function<void(platform::GameObject*)> loaded);
    // The board's touches (the engine view's input), while a run has a view.
    void SetBoardInput(bool enabled);
    bool BoardInput() const;
    // The background object behind the board, once loaded.
    platform::GameObject* Background() const;

    // --- the level the loading routine picks ---
    static int32_t GetLevel(match3::ELevelType levelType);
    match3::EMatchActivity GetMatchActivitys() const;

    // --- engine sinks ---
    void Execute(match3::IActionParam& param) override;
    void Preload(std::string_view eventName) override;
    void PlaySound(std::string_view eventName) override;
    void PlaySound(std::string_view eventName, platform::GameObject* go) override;
    void Play(std::string_view ahap) override;

    // The settlement's tap to skip ("RewardRoot").
    void Skip();

    void EnterState(EUIState state) override;
    void OnOpen() override;
    void OnClose() override;

    // Registers "UIMatch3" (base "UIBase").
    static void RegisterType();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void InitUIRefs() override;

private:
    friend class UIMatch3Impl;

    std::unique_ptr<UIMatch3Impl> m_Impl;
    bool m_IsInit = false;
    std::optional<OpenParam> m_OpenParam;
    bool m_Loaded = false;
    int32_t m_Steps = 0;
    int32_t m_LeftStep = 0;
    std::vector<int32_t> m_GoalChipIds;
    std::vector<int32_t> m_GoalNumbers;
    std::vector<int32_t> m_LeftGoalNumbers;
    WelldoneOpenParam m_OpenWellDoneParams;
    // Empty until a success settlement, and cleared by Enter on a reused screen.
    bool m_HasWellDoneParams = true;
    std::set<std::string, std::less<>> m_HasPostSoundEvents;
    std::deque<std::function<void()>> FailQuitCommandQueue;
    std::vector<std::function<void()>> SuccessQuitCommandQueue;
    std::set<std::string, std::less<>> TrigglePermission;
};

} // namespace orvel::ui::level
