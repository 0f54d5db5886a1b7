/*
 * Copies the flight's points out of a pooled list into the state's own vector, measures them once
 * in Init and samples the Catmull-Rom curve at the eased progress on each Apply. The landing work
 * hangs on the Apply that reaches progress 1, so a flight ended through Complete skips it. The
 * marker's handle is recycled and emptied on all three ways out: landing, Complete and OnRecycle.
 */
#include "match3/view/animation/ViewFlyKite.h"

#include "match3/engine/core/interface/Providers.h"
#include "match3/view/animation/CatmullRom.h"
#include "match3/view/config/Match3ViewConfig.h"
#include "match3/view/core/ViewController.h"
#include "match3/view/views/IView.h"
#include "platform/ui/scene/Transform.h"

namespace orvel::match3::view {
namespace {

// Kites carrying a bomb or a rainbow show their own blast instead of the hit.
bool ShowsHit(EBonusType type) {
    // An allow-list: a bonus type added to the enum shows no hit until it is named here.
    return type == config::EBonusType_None || type == config::EBonusType_Kite || type == config::EBonusType_H_Rocket ||
           type == config::EBonusType_V_Rocket;
}

} // namespace

void ViewAnimationFlyKiteState::Init(ViewController& controller, IView& view, const ViewFlyKite& flyKite) {
    OnInit(controller, view, flyKite.FlyTime, false, flyKite.Callback);
    m_BonusType = flyKite.BonusType;
    m_Curve = flyKite.Curve;
    m_CompleteRecycleView = flyKite.CompleteRecycleView;
    m_FlyPath.clear();
    // Copy first, release second: once the reference is gone the list may return to the pool, and
    // Apply reads only m_FlyPath.
    if (flyKite.FlyPath.IsVaild()) {
        const PoolVector<platform::ui::Vector3>& points = flyKite.FlyPath.List();
        m_FlyPath.insert(m_FlyPath.end(), points.begin(), points.end());
        flyKite.FlyPath.RemoveReference();
    }
    m_Percents.clear();
    CatmullRom::GetPathPercents(m_FlyPath, PathSubdivisions, m_Percents);

    const Match3ViewConfig& config = controller.Config();
    if (EffectSpawner* effects = controller.EffectSpawner()) {
        effects->Spawn(config.ChipTargetEffect, controller.GetPos(flyKite.TargetCell), m_TargetEffectHandle);
    }
    if (flyKite.IsFirst && controller.SoundSystem() != nullptr) {
        controller.SoundSystem()->PlaySound(config.SoundPlaneFly, view.GetGameObject());
    }
}

void ViewAnimationFlyKiteState::Apply(float progress) {
    platform::ui::Transform* transform = GetTransform();
    // An empty path leaves the view where it is, while the sound, the release and the marker's
    // removal below still run at the end.
    if (!m_FlyPath.empty()) {
        transform->SetPosition(CatmullRom::GetPoint(Ease(m_Curve, progress), m_FlyPath, m_Percents));
    }
    if (progress < 1.0f) {
        return;
    }
    ViewController& controller = *GetViewController();
    const Match3ViewConfig& config = controller.Config();
    if (controller.SoundSystem() != nullptr) {
        controller.SoundSystem()->PlaySound(config.SoundPlaneLand, GetView()->GetGameObject());
    }
    // Placed on the path's last point, not on the view, so a curve that does not end at 1 cannot
    // shift the effect.
    if (ShowsHit(m_BonusType) && !m_FlyPath.empty() && controller.EffectSpawner() != nullptr) {
        controller.EffectSpawner()->Spawn(config.HitBlueEffect, m_FlyPath.back(), config::EColor_None, -1);
    }
    // Comes after the landing sound, which still needs the view's game object.
    if (m_CompleteRecycleView) {
        GetView()->RemoveReference();
    }
    m_TargetEffectHandle.Recycle();
    // Emptied so that the later Recycle in OnRecycle does not act on this effect a second time.
    m_TargetEffectHandle = {};
}

void ViewAnimationFlyKiteState::Complete() {
    m_TargetEffectHandle.Recycle();
    m_TargetEffectHandle = {};
}

void ViewAnimationFlyKiteState::OnRecycle() {
    m_Percents.clear();
    m_FlyPath.clear();
    m_TargetEffectHandle.Recycle();
    m_TargetEffectHandle = {};
    m_Curve = nullptr;
    m_CompleteRecycleView = false;
    m_BonusType = config::EBonusType_None;
    ViewAnimationStateBase::OnRecycle();
}

} // namespace orvel::match3::view
