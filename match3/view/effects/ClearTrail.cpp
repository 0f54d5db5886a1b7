#include "match3/view/effects/ClearTrail.h"

#include "platform/core/GameObject.h"
#include "platform/ui/effects/TrailRenderer.h"
#include "platform/ui/prefab/ComponentRegistry.h"

namespace orvel::match3::view {

void ClearTrail::RegisterType() {
    platform::ui::ComponentRegistry::Register<ClearTrail>("ClearTrail");
}

void ClearTrail::Awake() {
    _TrailRenderer = GetGameObject()->GetComponent<platform::ui::TrailRenderer>();
}

void ClearTrail::LateUpdate() {
    // After the trail's own LateUpdate of this frame (components run in the order they were added).
    if (m_ClearPending && _TrailRenderer != nullptr) {
        _TrailRenderer->Clear();
    }
    m_ClearPending = false;
}

} // namespace orvel::match3::view
