/*
 * Checks a triangle list and hands it to the DrawContext with its vertex colours tinted by the
 * graphic's colour, and draws a blurred backdrop with an optional colour over it.
 */
#include "platform/ui/widgets/MeshGraphic.h"

#include "platform/ui/layout/RectBounds.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/scene/DrawContext.h"

#include <fmt/format.h>

namespace orvel::platform::ui {

Rect MeshData::Bounds() const {
    return BoundsOf(vertices);
}

bool MeshData::Validate(std::string& error) const {
    // With no indices the vertices themselves form the triangles: four vertices alone fail, while
    // the same four with six indices pass.
    const size_t count = indices.empty() ? vertices.size() : indices.size();
    if (count % 3 != 0) {
        error = fmt::format("{} {} is not a multiple of 3", count, indices.empty() ? "vertices" : "indices");
        return false;
    }
    for (int index : indices) {
        if (index < 0 || static_cast<size_t>(index) >= vertices.size()) {
            error = fmt::format("index {} out of range (vertices: {})", index, vertices.size());
            return false;
        }
    }
    return true;
}

bool MeshGraphic::IsRaycastLocationValid(Vector2 localPoint) const {
    return m_mesh.Bounds().Contains(localPoint);
}

void MeshGraphic::Draw(DrawContext& context) const {
    std::string error;
    // The arrays are set one by one and may disagree in between, so the mesh is checked at each
    // draw and skipped while invalid.
    if (m_mesh.vertices.empty() || !m_mesh.Validate(error)) {
        return;
    }
    const Color tint = GetDrawColor();
    // Starts from the plain tint, so vertices without a colour of their own get it; surplus
    // colours are ignored. The member buffer keeps its storage between draws.
    m_scratchColors.assign(m_mesh.vertices.size(), tint);
    for (size_t i = 0; i < m_mesh.colors.size() && i < m_scratchColors.size(); ++i) {
        m_scratchColors[i] = m_mesh.colors[i] * tint;
    }
    context.Mesh(m_mesh.vertices, m_scratchColors, m_mesh.uvs, m_mesh.indices, m_mesh.texture);
}

void BlurBackdrop::Draw(DrawContext& context) const {
    // Blur first, so that the colour laid on top is not blurred itself.
    context.BlurBehind(m_radius);
    const RectTransform* rt = GetRectTransform();
    if (rt != nullptr && GetDrawColor().a > 0.0f) {
        context.FillRect(rt->GetRect(), GetDrawColor());
    }
}

} // namespace orvel::platform::ui
