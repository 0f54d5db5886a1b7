#pragma once
// A kite's flight along a Catmull-Rom path of world points, with a target marker on its cell while it
// flies. At the end it plays the landing sound, puts a hit effect on the end point (not for kites that
// carry a bomb or a rainbow), releases the view when asked and removes the marker, then runs its callback.
//
//   ListHandle<Vector3> path = pool.GetList<Vector3>();   // given to the state, which releases it
//   path.Add(start); path.Add(controller.GetPos(cell));
//   controller.PlayAnimation(kite, ViewFlyKite{.BonusType = type, .FlyPath = path, .TargetCell = cell,
//                                               .FlyTime = t, .Curve = &config.BonusKiteFlyCurve,
//                                               .IsFirst = true, .Callback = landed, .CompleteRecycleView = true});
//
// Completing a flight (a new one started on the same view) only removes the marker: the kite stops where it
// is, keeps its view and never runs the callback, so the next flight takes over in the air.

#include "match3/engine/core/config/ConfigTypes.h"
#include "match3/view/animation/ViewAnimationStateBase.h"
#include "match3/view/animation/ViewMotion.h"
#include "match3/view/effects/EffectSpawner.h"

#include <vector>

namespace orvel::match3::view {

struct ViewFlyKite {
    EBonusType BonusType = config::EBonusType_None;
    ListHandle<platform::ui::Vector3> FlyPath;
    int2 TargetCell{};
    float FlyTime = 0.0f;
    const AnimationCurve* Curve = nullptr;
    bool IsFirst = false;
    // Pooled; the state takes over its reference.
    IRecycleTick* Callback = nullptr;
    bool CompleteRecycleView = false;
};

class ViewAnimationFlyKiteState final : public ViewAnimationStateBase {
public:
    // Subdivisions per segment when the path's shares are measured.
    static constexpr int PathSubdivisions = 10;
    // Room for a long flight, kept across recycles, so a pooled state takes any path without growing.
    static constexpr size_t PathCapacity = 64;

    ViewAnimationFlyKiteState() {
        m_FlyPath.reserve(PathCapacity);
        m_Percents.reserve(PathCapacity);
    }

    void Init(ViewController& controller, IView& view, const ViewFlyKite& flyKite);
    EViewAnimationMode AnimationMode() const override { return EViewAnimationMode::Position; }
    void Complete() override;
    void OnRecycle() override;

    const std::vector<platform::ui::Vector3>& FlyPath() const { return m_FlyPath; }
    const EffectHandle& TargetEffect() const { return m_TargetEffectHandle; }

protected:
    void Apply(float progress) override;

private:
    EBonusType m_BonusType = config::EBonusType_None;
    std::vector<platform::ui::Vector3> m_FlyPath;
    std::vector<float> m_Percents;
    const AnimationCurve* m_Curve = nullptr;
    bool m_CompleteRecycleView = false;
    EffectHandle m_TargetEffectHandle;
};

template <> struct ViewAnimationFor<ViewFlyKite> {
    static Handle<ViewAnimationStateBase> Start(ViewController& controller, IView& view, const ViewFlyKite& flyKite) {
        return StartState<ViewAnimationFlyKiteState>(controller, view, flyKite);
    }
};

} // namespace orvel::match3::view
