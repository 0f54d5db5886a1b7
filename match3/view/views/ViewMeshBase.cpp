/*
 * Keeps a tint apart from the colour the renderer had at Awake and writes the product of the two
 * on a change. Because the product starts from the stored base colour, repeated calls do not
 * compound. Awake supplies the renderer and base; without a renderer the setters just store the
 * tint.
 */
#include "match3/view/views/ViewMeshBase.h"

#include "platform/core/GameObject.h"
#include "platform/ui/scene/UISystem.h"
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

ViewMeshBase::TextureWindow ViewMeshBase::WindowOf(const platform::ui::SpritePtr& sprite) {
    TextureWindow window;
    if (sprite == nullptr) {
        return window;
    }
    const auto* ui = platform::ui::UISystem::Current();
    const platform::ui::Vector2 image = ui != nullptr ? ui->GetImageSize(sprite->texture) : platform::ui::Vector2{};
    const platform::ui::Rect& rect = sprite->rect;
    if (rect.width > 0.0f && rect.height > 0.0f && image.x > 0.0f && image.y > 0.0f) {
        // A 64 by 32 sprite at (32, 0) in a 128 by 64 image gives u 0.25 to 0.75, v 0 to 0.5.
        window = {rect.x / image.x, rect.y / image.y, (rect.x + rect.width) / image.x,
                  (rect.y + rect.height) / image.y};
    }
    return window;
}

} // namespace orvel::match3::view
