#pragma once
// The element configuration drawn by a skeleton: grade changes, clicks, spawns and goal collections become
// animations on four tracks (Grade: start and destroy, whose completion shows the postponed grade or
// releases the view; Default: one-shots; Idle: the grade's loop; LoopClick: press start and end). A destroy
// holds a reference on the owner view until its animation ends. Animations with a bake play as baked
// meshes with the live skeleton switched off.
//
// Prefab form (the skeleton is a SkeletonAnimation on the same object unless "m_Skeleton" names a child):
//   { "type": "ViewSpineConfig", "m_Skeleton": ".",
//     "m_Grades": [ { "Grade": 0, "Color": 0, "Skin": "", "IdleAnimation": "idle", "StartAnimation": "",
//                     "DestroyAnimation": "destroy", "DestroyEffect": "", "DestroyEffectOffset": [0, 0],
//                     "DestroyEffectDelay": 0, "ClickAnimation": "click", "ClickEffect": "" } ],
//     "m_CollectAnimation": "", "m_CollectFlyAnimation": "", "m_FlyTrailEffect": "", "m_CollectEffect": "",
//     "m_SpawnAnimation": "", "m_ClickAppearAnimation": "", "m_ClickDisappearAnimation": "",
//     "m_NeedRandomDelayIdleAnimation": false, "m_NeedPlayBeforeReset": false }

#include "match3/engine/core/runtime/Handle.h"
#include "match3/engine/core/runtime/RecycleTick.h"
#include "match3/view/elements/ViewSpineBakeAnimation.h"
#include "match3/view/views/GradeEffects.h"
#include "match3/view/views/ViewConfig.h"

#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform::ui {
class SkeletonAnimation;
}

namespace orvel::match3::view {

// DestroyEffect, DestroyEffectOffset, DestroyEffectDelay and ClickEffect come from GradeEffects.
struct ViewSpineGrade : GradeEffects {
    std::string Skin;
    int32_t Grade = 0;
    EColor Color = config::EColor_None;
    std::string DestroyAnimation;
    std::string ClickAnimation;
    std::string IdleAnimation;
    std::string StartAnimation;
};

class ViewSpineConfig : public ViewConfig, public IViewSpineBakeEvent {
public:
    enum class ETrackIndex : int { Grade = 0, Default = 1, Idle = 2, LoopClick = 3 };

    // Starts the collection after its delay unless the view was recycled meanwhile.
    struct DelayCollectTick final : ITick<Handle<View>, ViewSpineConfig*, EColor> {
        static DelayCollectTick Instance;
        void OnTick(Handle<View> owner, ViewSpineConfig* config, EColor color) override;
    };

    void SetColor(platform::ui::Color color) override;
    void Recycle() override;
    void SetGrade(EColor color, uint32_t patternId, int32_t grade) override;
    void OnMinusGrade(EColor color, uint32_t patternId, int32_t prevGrade, int32_t currGrade) override;
    void OnClick(EColor color, int32_t grade) override;
    void OnClickStart() override;
    void OnClickEnd() override;
    void OnCollect(EColor color, int32_t prevGrade, int32_t currGrade, const FlyGoalParam& flyParam,
                   IFlyGoalAction* flyAction) override;
    void OnSpawn(EColor color, uint32_t patternId, int32_t currGrade) override;
    bool OnAppear(int2 pos, EColor color, uint32_t patternId, int32_t grade, float& useTime) override;
    void PlayAnimation(std::string_view animName, bool loop, float length) override;
    void StopAnimation() override;
    void OnComplete(int trackIndex, std::string_view animationName, bool loop) override;
    virtual const std::string& GetIdleAnimation(const ViewSpineGrade& grade) const { return grade.IdleAnimation; }

    void SetAnimation(ETrackIndex trackIndex, std::string_view animName);
    const ViewSpineGrade* TryGetGradeConfig(int32_t grade, EColor color) const;
    void StopAnimations();
    void Sample(int32_t grade, EColor color);
    void OnDestroying();
    void OnDestroyed();
    void OnCollectFlyStart(EColor color);
    void OnCollectFly();

    bool IsDestroying() const { return m_IsDestroying; }
    bool IsCollecting() const { return m_IsCollecting; }
    int32_t ShowGrade() const { return m_ShowGrade; }
    int32_t NextShowGrade() const { return m_NexShowGrade; }

    // --- authored ---
    platform::ui::SkeletonAnimation* m_Skeleton = nullptr;
    ViewSpineBakeAnimation* m_BakeAnimation = nullptr;
    platform::ui::Color m_Color = platform::ui::Color::White();
    std::vector<ViewSpineGrade> m_Grades;
    std::string m_CollectAnimation;
    std::string m_CollectFlyAnimation;
    std::string m_FlyTrailEffect;
    std::string m_CollectEffect;
    std::string m_SpawnAnimation;
    std::string m_ClickAppearAnimation;
    std::string m_ClickDisappearAnimation;
    bool m_NeedRandomDelayIdleAnimation = false;
    bool m_NeedPlayBeforeReset = false;
    std::string m_SkeletonPath;

protected:
    void Awake() override;
    void ResolveReferences() override;
    void OnDestroy() override;
    // A uniform value in [0, 1) for random idle starts.
    float Random01();
    void SpawnEffect(const std::string& asset, platform::ui::Vector3 offset, float delay, EColor color);

    bool m_IsDestroying = false;
    bool m_IsCollecting = false;
    int32_t m_ShowGrade = 0;
    uint32_t m_ShowPatternId = 0;
    EColor m_ShowColor = config::EColor_None;
    int32_t m_NexShowGrade = 0;

private:
    std::minstd_rand m_Random{20261227u};
    uint64_t m_CompleteListener = 0;
    uint64_t m_BeforeApplyListener = 0;
};

} // namespace orvel::match3::view
