/*
 * Turns the pot's one engine action into a separate fire view: it spawns that view, sorts and
 * places it over the pot, then hands over the shape, after which the fire runs and ends on its
 * own.
 */
#include "match3/view/spanning/ViewBubblePotConfig.h"

#include "match3/view/spanning/ViewBubblePotEffectConfig.h"
#include "match3/view/spawn/ViewSpawner.h"
#include "match3/view/views/View.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/Transform.h"

namespace orvel::match3::view {

void RegisterViewBubblePotConfigType() {
    platform::ui::ComponentRegistry::Register<ViewBubblePotConfig>("ViewBubblePotConfig", "ViewSpineConfig")
        .Field("m_FireAnimation", &ViewBubblePotConfig::m_FireAnimation);
}

void ViewBubblePotConfig::OnAction(EChipActionType chipActionType, IActionParam* chipActionParam) {
    if (chipActionType != EChipActionType::FireIceSculpture || m_FireAnimation.empty() || m_ViewSpawner == nullptr) {
        return;
    }
    // The cast gives null for a null parameter as well as for another type, so both end here
    // before anything is spawned.
    const auto* param = dynamic_cast<const FireIceSculptureParam*>(chipActionParam);
    if (param == nullptr) {
        return;
    }
    // The spawner's one reference is the fire's own: its fire state gives it back.
    Handle<View> fire = m_ViewSpawner->SpawnViewByReference<View>(m_FireAnimation);
    if (!fire.IsVaild()) {
        return;
    }
    // Order and position are set before Init, since Init may give the view back at once.
    fire.Item->SetSortingOrder("top_package", 1);
    if (const platform::ui::Transform* transform = platform::ui::Transform::Of(GetGameObject())) {
        fire.Item->SetPosition(transform->GetPosition());
    }
    if (auto* effect = dynamic_cast<ViewBubblePotEffectConfig*>(fire.Item->GetViewConfig())) {
        effect->Init(param->Shape);
    } else {
        fire.RemoveReference(); // not a fire view: nothing would ever give it back
    }
}

} // namespace orvel::match3::view
