/*
 * Builds a single textured quad that covers a frame's grid less a border and shows the matching
 * window of an 11 x 9 cell texture. Init works the corners out in shared static arrays, then
 * copies them into this object's own mesh.
 */
#include "match3/view/photo/ViewPhotoGrainMesh.h"

#include "match3/view/core/ViewController.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/WorldRenderer.h"

namespace orvel::match3::view {

using platform::ui::Color;
using platform::ui::Vector2;
using platform::ui::Vector3;

// Corners run bottom left, top left, top right, bottom right. The UVs follow the same order and
// the triangles index into it, so all three must change together.
std::array<Vector3, 4> ViewPhotoGrainMesh::s_Vertices = {Vector3{-0.58f, -0.58f, 0.0f}, Vector3{-0.58f, 0.58f, 0.0f},
                                                         Vector3{0.58f, 0.58f, 0.0f}, Vector3{0.58f, -0.58f, 0.0f}};
std::array<Vector2, 4> ViewPhotoGrainMesh::s_UVs = {Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}};
std::array<Color, 4> ViewPhotoGrainMesh::s_Colors = {Color::White(), Color::White(), Color::White(), Color::White()};
const std::array<int, 6> ViewPhotoGrainMesh::s_Triangles = {0, 1, 2, 2, 3, 0};

void ViewPhotoGrainMesh::RegisterType() {
    platform::ui::ComponentRegistry::Register<ViewPhotoGrainMesh>("ViewPhotoGrainMesh")
        .Field("m_Texture", &ViewPhotoGrainMesh::m_Texture)
        .Field("m_Border", &ViewPhotoGrainMesh::m_Border);
}

void ViewPhotoGrainMesh::Awake() {
    ViewMeshBase::Awake();
}

void ViewPhotoGrainMesh::Init(int row, int col, int width, int height) {
    const float w = static_cast<float>(width) * ViewController::CellSize * 0.5f;
    const float h = static_cast<float>(height) * ViewController::CellSize * 0.5f;
    const float b = m_Border;
    // The border as a share of a cell, so that position and texture are trimmed alike and the
    // grain is not stretched.
    const float cells = b / ViewController::CellSize;
    s_Vertices = {Vector3{-w + b, -h + b, 0.0f}, Vector3{-w + b, h - b, 0.0f}, Vector3{w - b, h - b, 0.0f},
                  Vector3{w - b, -h + b, 0.0f}};
    constexpr float kColumns = 11.0f;
    constexpr float kRows = 9.0f;
    // With column 2, width 3 and border 0.06, cells is about 0.052, so u runs from 2.052 / 11 =
    // 0.187 to 4.948 / 11 = 0.450.
    const float u0 = static_cast<float>(col) / kColumns + cells / kColumns;
    const float u1 = static_cast<float>(col + width) / kColumns - cells / kColumns;
    const float v0 = static_cast<float>(row) / kRows + cells / kRows;
    const float v1 = static_cast<float>(row + height) / kRows - cells / kRows;
    s_UVs = {Vector2{u0, v0}, Vector2{u0, v1}, Vector2{u1, v1}, Vector2{u1, v0}};
    if (m_MeshRenderer == nullptr) {
        return;
    }
    // The next Init on any grain mesh overwrites the static arrays, so this mesh takes its own
    // copy now.
    platform::ui::MeshData& mesh = m_MeshRenderer->EditMesh();
    mesh.vertices.clear();
    mesh.uvs.clear();
    mesh.colors.assign(s_Colors.begin(), s_Colors.end());
    mesh.indices.assign(s_Triangles.begin(), s_Triangles.end());
    mesh.texture = m_Texture != nullptr ? m_Texture->texture : std::string();
    const TextureWindow window = WindowOf(m_Texture);
    for (size_t i = 0; i < 4; ++i) {
        mesh.vertices.push_back({s_Vertices[i].x, s_Vertices[i].y});
        // The UVs so far span the whole sprite; Map carries them into the sprite's window of its
        // texture.
        mesh.uvs.push_back(window.Map(s_UVs[i]));
    }
}

} // namespace orvel::match3::view
