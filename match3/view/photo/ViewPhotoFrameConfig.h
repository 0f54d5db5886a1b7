#pragma once
// The photo frame: a w x h element that shows one hidden photo cell per board cell. Each camera the engine
// sends it flies into the frame and lands on a hidden cell picked at random, which then shows; when every
// cell shows, the frame plays its completion and is collected (or destroyed). The photo area is cut by two
// sprite masks that the animator's scroll values open, between two rollers.
//
// Prefab form (beside the ViewAnimatorConfig fields; child paths and effect assets):
//   { "type": "ViewPhotoFrameConfig", "m_Root": "Root", "m_BoardRenderer": "Root/Board",
//     "m_GrainRenderer": "Root/Grain", "m_MaskBackRenderer": "Root/MaskBack",
//     "m_MaskFrontRenderer": "Root/MaskFront", "m_LeftScrollRenderer": "Root/Left",
//     "m_RightScrollRenderer": "Root/Right", "m_PhotoConfig": "Root/Photos/Photo",
//     "m_SpawnPhotoEffect": "", "m_CompleteEffect": "", "m_BoardDestroyEffect": "",
//     "m_ScrollPosX": 1, "m_ScrollSizeY": 1 }

#include "match3/view/actions/FlyLandingTick.h"
#include "match3/view/views/FlyGoal.h"
#include "match3/view/views/ViewAnimatorConfig.h"
#include "platform/core/Routine.h"

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace orvel::platform::ui {
class SpriteMask;
}

namespace orvel::match3::view {

class ViewChip;
class ViewPhotoConfig;
class ViewPhotoGrainMesh;

class ViewPhotoFrameConfig : public ViewAnimatorConfig {
public:
    // A camera's flight into the frame: it grows to its cell's scale on the way and reveals the cell when
    // it lands.
    class FlyCameraAction final : public IFlyGoalAction, public IFlyLanding {
    public:
        FlyCameraAction(ViewController* controller, ViewPhotoFrameConfig& frame)
            : Controller(controller), Frame(frame) {}
        void Init(View& view, const FlyGoalParam& flyParam) override;
        void Fly(View& view, float flyDuration, const FlyGoalParam& flyParam) override;
        // The camera flying to photo cell `index` landed (also when its flight ended early).
        void OnLand(uint32_t chipId, int32_t index) override;
        void OnTick(ViewChip* viewCamera, int index);

        ViewController* Controller;
        ViewPhotoFrameConfig& Frame;

    private:
        // The camera on its way to each photo cell.
        std::vector<ViewChip*> m_Cameras;
    };

    static void RegisterType();

    void SetGrade(EColor color, uint32_t patternId, int32_t grade) override;
    void OnMinusGrade(EColor, uint32_t, int32_t, int32_t) override {}
    void OnCollect(EColor color, int32_t prevGrade, int32_t currGrade, const FlyGoalParam& flyParam,
                   IFlyGoalAction* flyAction) override;
    void OnAction(EChipActionType chipActionType, IActionParam* chipActionParam) override;
    void OnStateExit(const platform::ui::AnimatorStateInfo& stateInfo, int layerIndex) override;

    void InitPhotos(uint32_t patternId);
    // The index of a hidden photo cell drawn at random, -1 when none is hidden.
    int GetRandomPhoto();
    void OnCollectChip(const CollectChipParam& param);
    // Applies the scroll values to the masks, rollers and root (after the animator, and from InitPhotos).
    void ApplyScroll();
    platform::Routine PlayCompleteAnimation();

    const std::vector<ViewPhotoConfig*>& PhotoConfigs() const { return m_PhotoConfigs; }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    int CompleteCount() const { return m_CompleteCount; }
    FlyCameraAction* GetFlyCameraAction() const { return m_FlyCameraAction.get(); }
    // Draws r in [0, count) for GetRandomPhoto (tests); by default the frame's own generator.
    std::function<int(int count)> RandomIndex;

    float m_ScrollPosX = 1.0f;
    float m_ScrollSizeY = 1.0f;
    std::string m_SpawnPhotoEffect, m_CompleteEffect, m_BoardDestroyEffect;
    std::string m_RootPath, m_BoardPath, m_GrainPath, m_MaskBackPath, m_MaskFrontPath, m_LeftPath, m_RightPath,
        m_PhotoPath;

protected:
    void Awake() override;
    void ResolveReferences() override;
    void Update() override;

private:
    void SpawnAtEveryPhoto(const std::string& effect);

    platform::GameObject* m_Root = nullptr;
    platform::ui::SpriteRenderer* m_BoardRenderer = nullptr;
    ViewPhotoGrainMesh* m_GrainRenderer = nullptr;
    platform::ui::SpriteMask* m_MaskBackRenderer = nullptr;
    platform::ui::SpriteMask* m_MaskFrontRenderer = nullptr;
    platform::ui::SpriteRenderer* m_LeftScrollRenderer = nullptr;
    platform::ui::SpriteRenderer* m_RightScrollRenderer = nullptr;
    ViewPhotoConfig* m_PhotoConfig = nullptr;
    std::vector<ViewPhotoConfig*> m_PhotoConfigs;
    bool m_HasPhotos = false;
    float2 m_DiffSize;
    int m_Width = 0;
    int m_Height = 0;
    int m_CompleteCount = 0;
    float m_AppliedScrollPosX = -1.0f;
    float m_AppliedScrollSizeY = -1.0f;
    std::unique_ptr<FlyCameraAction> m_FlyCameraAction;
    std::minstd_rand m_Random{20240611u};
};

} // namespace orvel::match3::view
