/*
 * Computes local bounds and emits draw commands for world-space sprites and meshes. The sprite
 * path wraps one sprite command in the effect its material names; the mesh path builds a colour
 * per vertex and then passes on the triangles.
 */
#include "platform/ui/scene/WorldRenderer.h"

#include "platform/ui/scene/DrawContext.h"
#include "platform/ui/scene/SortingLayers.h"

namespace orvel::platform::ui {

int WorldRenderer::GetSortingLayerValue() const {
    return SortingLayers::ValueOf(m_sortingLayer);
}

Rect SpriteRenderer::GetLocalBounds() const {
    if (m_sprite == nullptr) {
        return {};
    }
    Vector2 size = m_size;
    if (m_drawMode == DrawMode::Simple) {
        const float ppu = m_sprite->pixelsPerUnit > 0 ? m_sprite->pixelsPerUnit : 100.0f;
        size = m_sprite->GetPixelSize() / ppu;
        if (size.x <= 0 || size.y <= 0) {
            // An image not loaded (yet): one unit, so that the placeholder shows.
            size = {1.0f, 1.0f};
        }
    }
    // The pivot is a fraction of the size: 200 x 100 pixels at 100 pixels per unit with pivot
    // (0.5, 0.5) give {-1, -0.5, 2, 1}.
    return {-m_sprite->pivot.x * size.x, -m_sprite->pivot.y * size.y, size.x, size.y};
}

void SpriteRenderer::Draw(DrawContext& context) const {
    if (m_sprite == nullptr || Graphic::IsComponentShader(m_material.name)) {
        return;
    }
    context.SetEffect(EffectOf(m_material), EffectMaskOf(m_material));
    context.Sprite(GetLocalBounds(), m_sprite->texture, m_sprite->rect, m_color, m_sprite->name, m_flipX, m_flipY);
    // Resets the effect so that it does not carry over to the next thing drawn with this context.
    context.SetEffect({});
}

void MeshRenderer::Draw(DrawContext& context) const {
    std::string error;
    if (m_mesh.vertices.empty() || !m_mesh.Validate(error)) {
        return;
    }
    // Vertices beyond the end of the mesh's colour list keep the plain renderer colour.
    m_scratchColors.assign(m_mesh.vertices.size(), m_color);
    for (size_t i = 0; i < m_mesh.colors.size() && i < m_scratchColors.size(); ++i) {
        m_scratchColors[i] = m_mesh.colors[i] * m_color;
    }
    context.Mesh(m_mesh.vertices, m_scratchColors, m_mesh.uvs, m_mesh.indices, m_mesh.texture);
}

} // namespace orvel::platform::ui
