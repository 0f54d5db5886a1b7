#pragma once
// The grain over a photo frame: one quad the size of the frame (less a border) showing the same window of
// the grain texture as the photo cells show of the photo atlas (11 x 9 cells).
//
// Prefab form: { "type": "ViewPhotoGrainMesh", "m_Texture": "Match3Photo/Grain", "m_Border": 0.06 } on an
// object with a MeshRenderer.

#include "match3/view/views/ViewMeshBase.h"
#include "platform/ui/widgets/Sprite.h"

#include <array>

namespace orvel::match3::view {

class ViewPhotoGrainMesh : public ViewMeshBase {
public:
    static void RegisterType();

    // The window of `width` x `height` cells from atlas row `row` (0 at the bottom), column `col`.
    void Init(int row, int col, int width, int height);

    // Shared by every grain mesh (each Init fills them, then copies them into its own mesh).
    static std::array<platform::ui::Vector3, 4> s_Vertices;
    static std::array<platform::ui::Vector2, 4> s_UVs;
    static std::array<platform::ui::Color, 4> s_Colors;
    static const std::array<int, 6> s_Triangles;

    platform::ui::SpritePtr m_Texture;
    float m_Border = 0.0f;

protected:
    void Awake() override;
};

} // namespace orvel::match3::view
