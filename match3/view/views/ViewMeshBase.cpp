#include "match3/view/views/ViewMeshBase.h"

#include "platform/core/GameObject.h"
#include "platform/ui/scene/WorldRenderer.h"

namespace orvel::match3::view {

void ViewMeshBase::Awake() {
    m_MeshRenderer = GetGameObject()->GetComponent<platform::ui::MeshRenderer>();
    if (m_MeshRenderer != nullptr) {
        m_BaseColor = m_MeshRenderer->GetColor();
    }
}

void ViewMeshBase::SetColor(platform::ui::Color color) {
    m_Color = color;
    ApplyColor();
}

void ViewMeshBase::SetAlpha(float alpha) {
    m_Color.a = alpha;
    ApplyColor();
}

void ViewMeshBase::ApplyColor() {
    if (m_MeshRenderer != nullptr) {
        m_MeshRenderer->SetColor(m_Color * m_BaseColor);
    }
}

} // namespace orvel::match3::view
