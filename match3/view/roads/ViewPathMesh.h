#pragma once
// The carpet of a road as one generated mesh: straight cells as quads anchored on the side the road comes
// from, corner cells as fans of 100 triangles whose outer corner is rounded by m_Radius, and a last cell
// that may be drawn in part, so that the road shrinks smoothly from its far end. A corner is never drawn in
// part: a road cut short on a corner ends with the straight piece of its last two cells.
//
// The texture runs across the road in U (its width, m_TextureWidth board units, may exceed a cell) and
// along it in V: V 0 .. 0.5 is the end piece drawn on the last cell, V 0.5 .. 1 every other cell. The lists
// keep that convention (V up); the renderer's mesh gets them mapped into the texture sprite's rectangle.
//
//   mesh->Init({{0, 0}, {1, 0}, {1, 1}}, 2.5f, true);   // cells relative to the view, in road order
//
// Prefab form: { "type": "ViewPathMesh", "m_Texture": "Match3Road/Carpet", "m_Radius": 0.29 } on an object
// with a MeshRenderer.

#include "match3/engine/core/util/Enums.h"
#include "match3/engine/core/util/Math.h"
#include "match3/view/views/ViewMeshBase.h"
#include "platform/ui/widgets/Sprite.h"

#include <cstdint>
#include <vector>

namespace orvel::match3::view {

class ViewPathMesh : public ViewMeshBase {
public:
    enum class EMeshType : int32_t {
        Left = 0,
        Up = 1,
        Right = 2,
        Down = 3,
        LeftUp = 4,
        UpRight = 5,
        RightDown = 6,
        DownLeft = 7,
        LeftDown = 8,
        DownRight = 9,
        RightUp = 10,
        UpLeft = 11,
    };

    static void RegisterType();

    // Rebuilds the mesh: `percents` cells of the road are drawn, the last one possibly in part.
    void Init(const std::vector<int2>& poses, float percents, bool clockwise);

    // The straight type between two cells.
    static EMeshType GetMeshType(int2 pos1, int2 pos2);
    // The type of a middle cell pos2 between the next cell pos1 and the previous one pos3.
    static EMeshType GetMeshType(int2 pos1, int2 pos2, int2 pos3);
    // Throw std::out_of_range for a type past UpLeft.
    static EDirection GetFirstDirection(EMeshType type);
    static EDirection GetLastDirection(EMeshType type);

    // The index of an equal vertex (position and uv within 1e-5), or the new one's.
    int AddPointIfNeed(platform::ui::Vector3 v, platform::ui::Vector2 uv);
    void FillTriangle(platform::ui::Vector3 v1, platform::ui::Vector3 v2, platform::ui::Vector3 v3,
                      platform::ui::Vector2 uv1, platform::ui::Vector2 uv2, platform::ui::Vector2 uv3);
    void FillQuad(platform::ui::Vector3 v1, platform::ui::Vector3 v2, platform::ui::Vector3 v3,
                  platform::ui::Vector3 v4, platform::ui::Vector2 uv1, platform::ui::Vector2 uv2,
                  platform::ui::Vector2 uv3, platform::ui::Vector2 uv4);
    // A straight cell centred on pos; throws std::invalid_argument for a corner type.
    void FillQuad(platform::ui::Vector3 pos, EMeshType meshType, bool clockwise, float percent, bool isLast);
    // A corner cell centred on pos; throws std::invalid_argument for a straight type.
    void FillCircle(platform::ui::Vector3 pos, EMeshType meshType, bool clockwise);
    // Moves a point that lies beyond o in `direction` onto the circle of m_Radius about o.
    void ModifyCircleVertice(platform::ui::Vector2& v, platform::ui::Vector2 o, EDirection direction) const;

    void SetTextureWidth(float width) { m_TextureWidth = width; }
    float GetTextureWidth() const { return m_TextureWidth; }

    const std::vector<platform::ui::Vector3>& Vertices() const { return m_Vertices; }
    const std::vector<platform::ui::Vector2>& UVs() const { return m_UVs; }
    const std::vector<int>& Triangles() const { return m_Triangles; }

    platform::ui::SpritePtr m_Texture;
    float m_Radius = 0.29f;

protected:
    void Awake() override;

private:
    // Copies the lists into the renderer's mesh.
    void UploadMesh();

    float m_TextureWidth = 1.16f;
    std::vector<platform::ui::Vector3> m_Vertices;
    std::vector<platform::ui::Vector2> m_UVs;
    std::vector<int> m_Triangles;
};

} // namespace orvel::match3::view
