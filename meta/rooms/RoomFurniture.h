#pragma once
// One piece of furniture in a room asset, shown or hidden as the story's tasks add and remove it.
//
//   piece->InitAddState(taskDone);          // at room load: shown exactly when the adding task is done
//   co_await piece->RunAddTask();           // a task adds it: effect, then the piece and its add state
//   co_await piece->RunDeleteTask();        // a task removes it: effect, then its delete state, then hidden
//
// An addition or removal plays an effect ("Room/" + the effect's asset name, a sibling of the piece, shaped
// like the piece's picture) for addAnimTime / deleteAnimTime seconds; an effect that fails to load is given
// back and the change goes on at once. The add wait for the piece's own animation is its state's length in
// milliseconds rounded up; the removal's hides the piece after the length rounded up to whole seconds plus
// one frame, after RunDeleteTask has completed. Hiding or destroying the piece gives back its live effects.
// Effect names are fixed on the piece's first frame. Main thread only.

#include "platform/assets/AssetCatalog.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"
#include "platform/core/Task.h"
#include "platform/ui/layout/UIMath.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace orvel::platform::ui {
class Animator;
class SpriteRenderer;
} // namespace orvel::platform::ui

namespace orvel::meta::rooms {

class RoomFurniture : public platform::Component {
public:
    enum class RunTaskFx : int32_t {
        VFXFurniture = 0,
        VFXBoxClose = 1,
        VFXBoxOpen = 2,
        VFXHammerScrewdriver = 3,
        VFXRoomBroom = 4,
        VFXSmoke = 5,
        VFXVacuumCleaner = 6,
        VFXBroom = 7,
        VFXLadder = 8,
        VFXRollerBrush = 9,
        VFXRoomMop = 10,
        None = 11,
    };
    static constexpr std::string_view kDefaultFx = "vfx_furniture";
    static constexpr std::string_view kAssetFolder = "Room/";
    // The effect asset's name; empty for None; the default for a value outside the table.
    static std::string_view EffectName(RunTaskFx fx);

    static void RegisterType();

    // --- authored ---
    std::string m_RunTaskAnimationState;
    std::string m_RunDeleteAnimationState;
    RunTaskFx mRunStartFX = RunTaskFx::None;
    RunTaskFx mRunDeleteFX = RunTaskFx::None;
    platform::ui::Vector2 fxAddPosition;
    platform::ui::Vector2 fxDeletePosition;
    float fxAddScale = 1.0f;
    float fxDeleteScale = 1.0f;
    float addAnimTime = 1.0f;
    float deleteAnimTime = 1.0f;
    platform::ObjectRef<platform::ui::SpriteRenderer> m_Image;

    // --- state at room load ---
    void InitAddState(bool isTaskCompleted);
    void InitDeleteState(bool isTaskCompleted);

    // --- changes ---
    platform::Task<void> RunAddTask();
    platform::Task<void> RunDeleteTask();
    platform::Task<void> RunAddFx();
    platform::Task<void> RunDeleteFx();

    const std::string& RunStartFxString() const { return _mRunStartFxString; }
    const std::string& RunDeleteFxString() const { return _mRunDeleteFXString; }
    const platform::assets::InstantiateHandle& AddFxHandle() const { return _mAddFxHandle; }
    const platform::assets::InstantiateHandle& DeleteFxHandle() const { return _mDeleteFxHandle; }

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct FxPlan {
        std::string name;
        platform::ui::Vector2 position;
        float scale = 1.0f;
        float waitSeconds = 1.0f;
        bool showOnLoad = false; // the removal shows the piece while its effect plays
    };
    static platform::Task<void> RunFx(platform::ObjectRef<RoomFurniture> self, FxPlan plan,
                                      platform::assets::InstantiateHandle RoomFurniture::*slot);
    platform::Routine DeleteProcess();
    void ReleaseEffects();
    // The animator turned on, the state played; its length on layer 0 read now.
    float PlayState(const std::string& state);

    platform::assets::InstantiateHandle _mAddFxHandle;
    platform::assets::InstantiateHandle _mDeleteFxHandle;
    std::string _mRunDeleteFXString{kDefaultFx};
    std::string _mRunStartFxString{kDefaultFx};
    platform::ObjectRef<platform::ui::Animator> m_Animator;
};

} // namespace orvel::meta::rooms
