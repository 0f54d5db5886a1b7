/*
 * Sends a cookie off from the jar's own position on each collection, and holds grade losses back
 * from the base view until the grade falls below zero.
 */
#include "match3/view/elements/ViewCookieJarConfig.h"

#include "match3/engine/core/interface/Providers.h"
#include "match3/view/views/View.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/Transform.h"

namespace orvel::match3::view {

void RegisterViewCookieJarConfigType() {
    platform::ui::ComponentRegistry::Register<ViewCookieJarConfig>("ViewCookieJarConfig", "ViewAnimatorConfig")
        .Field("m_CookieAsset", &ViewCookieJarConfig::m_CookieAsset)
        .Field("m_CollectAnimation", &ViewCookieJarConfig::m_CollectAnimation)
        .Field("m_DestroySound", &ViewCookieJarConfig::m_DestroySound);
}

void ViewCookieJarConfig::OnMinusGrade(EColor color, uint32_t patternId, int32_t prevGrade, int32_t currGrade) {
    // A drop from 3 to 2 ends here with nothing shown; a drop from 0 to -1 goes on to the base.
    if (currGrade >= 0) {
        return;
    }
    // Looked up before the base call, so the sound does not depend on ViewOwner still being set
    // afterwards.
    ISoundSystem* sound = ViewOwner != nullptr ? ViewOwner->SoundSystem() : nullptr;
    ViewAnimatorConfig::OnMinusGrade(color, patternId, prevGrade, currGrade);
    if (!m_DestroySound.empty() && sound != nullptr) {
        sound->PlaySound(m_DestroySound);
    }
}

void ViewCookieJarConfig::OnCollect(EColor color, int32_t, int32_t, const FlyGoalParam& flyParam,
                                    IFlyGoalAction* flyAction) {
    const platform::ui::Transform* transform = platform::ui::Transform::Of(GetGameObject());
    if (View* cookie =
            CollectGoal(m_CookieAsset, color, transform != nullptr ? transform->GetPosition() : platform::ui::Vector3(),
                        flyParam, flyAction)) {
        // The cookie takes the jar's own Key for sorting; when CollectGoal gives no view, the
        // collect animation still plays.
        cookie->SetSortingOrder(Key, 0);
    }
    if (!m_CollectAnimation.empty()) {
        Play(m_CollectAnimation);
    }
}

} // namespace orvel::match3::view
