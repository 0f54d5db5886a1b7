#pragma once
// What the runner needs of the board view. The board view library implements these interfaces (the view
// builds on the engine, never the other way round) and installs its module in `Match3::ViewModule`.

#include "match3/engine/core/config/ConfigTypes.h"
#include "match3/engine/core/runtime/Context.h"
#include "match3/engine/core/runtime/StepTask.h"
#include "match3/engine/core/util/Enums.h"
#include "match3/engine/core/util/Math.h"

#include <memory>
#include <string>
#include <vector>

namespace orvel::platform {
class GameObject;
}

namespace orvel::match3 {

class IActionParam;
class IConfigProvider;
class IHapticSystem;
class ISoundSystem;
class IViewAction;

// The view tuning, built once per process and shared by every level.
class IViewConfig {
public:
    virtual ~IViewConfig() = default;
    virtual bool IsInit() const = 0;
    // Loads the view's tuning assets, one step per frame.
    virtual StepTask InitAsync() = 0;
    // The sound events a level preloads.
    virtual const std::vector<std::string>& GetSounds() const = 0;
};

// The inputs the view collected since the last hand-over. The runner moves them into the Context and
// empties them, so the view keeps their storage.
struct BoardViewInputs {
    std::vector<int4> TouchCells;
    std::vector<int3> CheatCells;
    bool IsTouchThisFrame = false;
    bool IsSkipTutorialThisFrame = false;
    bool NeedSwapTipsDataThisFrame = false;
    bool NeedPropTipsDataThisFrame = false;
    match3::NeedPropTipsDataParam NeedPropTipsDataParam;
    // Net count of goal-piece and diamond flights begun (+1) and landed (-1).
    int32_t FlyGoalCountThisFrame = 0;
    bool WinningStreakCompleteThisFrame = false;
};

struct BoardViewSetup {
    IViewConfig* config = nullptr;
    IViewAction* matchAction = nullptr;
    ISoundSystem* soundSystem = nullptr;
    IHapticSystem* hapticSystem = nullptr;
    platform::GameObject* root = nullptr;
    platform::GameObject* camera = nullptr;
    EMatchActivity matchActivitys = EMatchActivity::None;
};

// The board view of one level, driven by the runner every frame.
class IBoardView {
public:
    virtual ~IBoardView() = default;

    virtual void Init(const BoardViewSetup& setup) = 0;
    // Starts loading the element views the level needs and the always-preloaded ones.
    virtual void Preload(const PBLevelDef& level) = 0;
    virtual bool IsPreloadCompleted() const = 0;
    // Starts loading the effects of the loaded views and the preloaded effects.
    virtual void PreloadEffects() = 0;
    virtual bool IsEffectPreloadCompleted() const = 0;

    // The board has appeared and play may begin.
    virtual bool IsStart() const = 0;
    // Plays the frame's messages in list order; they are valid during the call only.
    virtual void ExecuteActions(const std::vector<IActionParam*>& actions) = 0;
    virtual void OnUpdate(bool isPause) = 0;
    virtual void OnLateUpdate() = 0;
    virtual BoardViewInputs& Inputs() = 0;
    // The animation pass: every frame, before the start and while paused too.
    virtual void OnAnimationStateUpdate() = 0;
    virtual void OnDestroy() = 0;

    virtual bool IsClickCell() const = 0;
    virtual bool IsTutorialMaskVisible() const = 0;
    // The level's tutorial overlay is up (with or without its dark mask).
    virtual bool IsTutorialVisible() const = 0;
    virtual bool IsWinningStreakVisible() const = 0;

    // Screen nodes of the level screen that flights aim at.
    virtual platform::GameObject* GetGoalTransform(int index) const = 0;
    virtual void SetGoalTransform(int index, platform::GameObject* node) = 0;
    virtual void SetStepTransform(platform::GameObject* node) = 0;
    // Hammer, Refresh, Dart and Bowling; other ids are ignored.
    virtual void SetPropTransform(EPropId propId, platform::GameObject* node) = 0;
};

class IBoardViewModule {
public:
    virtual ~IBoardViewModule() = default;
    virtual std::unique_ptr<IViewConfig> CreateConfig(IConfigProvider& configProvider) = 0;
    virtual std::unique_ptr<IBoardView> CreateView() = 0;
};

} // namespace orvel::match3
