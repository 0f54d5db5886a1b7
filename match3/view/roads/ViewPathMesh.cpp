/*
 * Builds a textured strip along a list of grid cells. Init classifies each cell by the directions
 * through its neighbours and emits a quad for a straight cell or a fan of triangles for a corner.
 * Both collect in m_Vertices, m_UVs and m_Triangles, where equal points are merged, and UploadMesh
 * copies the result to the renderer. Every Init starts from empty arrays, so the mesh is rebuilt
 * whole, and a fractional length cuts the end cell short.
 */
#include "match3/view/roads/ViewPathMesh.h"

#include "match3/view/core/ViewController.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/WorldRenderer.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <stdexcept>

namespace orvel::match3::view {

namespace {

using platform::ui::Vector2;
using platform::ui::Vector3;

constexpr float kHalf = ViewController::CellSize * 0.5f;
// A corner's outer boundary is two cell sides of 50 steps each. The switch at 50 and the UV step
// of 0.005 in FillCircle depend on this number.
constexpr int kCornerSteps = 100;
constexpr float kCornerStep = ViewController::CellSize / 50.0f;

// Apex, start corner, far corner and end corner of each corner type (LeftUp first), in half cells.
struct CornerShape {
    Vector2 apex, start, far, end;
};
// Indexed by mesh type minus 4, so the order must follow EMeshType. The apex is the inside of the
// turn, where the entry and exit sides meet: moving left and then up enters on the right side and
// leaves at the top, which share (1, 1).
constexpr std::array<CornerShape, 8> kCorners = {{
    {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}}, // LeftUp
    {{1, -1}, {-1, -1}, {-1, 1}, {1, 1}}, // UpRight
    {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}, // RightDown
    {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}}, // DownLeft
    {{1, -1}, {1, 1}, {-1, 1}, {-1, -1}}, // LeftDown
    {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}}, // DownRight
    {{-1, 1}, {-1, -1}, {1, -1}, {1, 1}}, // RightUp
    {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, // UpLeft
}};

Vector2 DirectionVector(EDirection direction) {
    switch (direction) {
    case EDirection::Up:
        return {0, 1};
    case EDirection::Right:
        return {1, 0};
    case EDirection::Down:
        return {0, -1};
    case EDirection::Left:
        return {-1, 0};
    }
    return {};
}

EDirection Opposite(EDirection direction) {
    // Relies on EDirection numbering its four values from 0 to 3 with opposites two apart.
    return static_cast<EDirection>((static_cast<int32_t>(direction) + 2) % 4);
}

// ceil(percents) as a count; a value with no 32-bit ceiling (infinite, not a number) gives the smallest
// integer, so nothing is drawn.
int32_t CeilCount(float percents) {
    // Checked in double because float cannot hold INT_MAX exactly, and casting an out-of-range
    // value to an integer is undefined.
    const double c = std::ceil(static_cast<double>(percents));
    if (!std::isfinite(c) || c > static_cast<double>(INT_MAX) || c < static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int32_t>(c);
}

float SquaredDistance(Vector3 a, Vector3 b) {
    const float x = a.x - b.x;
    const float y = a.y - b.y;
    const float z = a.z - b.z;
    return x * x + y * y + z * z;
}

float SquaredDistance(Vector2 a, Vector2 b) {
    const float x = a.x - b.x;
    const float y = a.y - b.y;
    return x * x + y * y;
}

} // namespace

void ViewPathMesh::RegisterType() {
    platform::ui::ComponentRegistry::Register<ViewPathMesh>("ViewPathMesh")
        .Field("m_Texture", &ViewPathMesh::m_Texture)
        .Field("m_Radius", &ViewPathMesh::m_Radius);
}

void ViewPathMesh::Awake() {
    ViewMeshBase::Awake();
    if (m_Texture != nullptr) {
        const Vector2 pixels = m_Texture->GetPixelSize();
        if (pixels.x > 0.0f) {
            // Strip width in world units: 128 pixels at 100 pixels per unit give 1.28. With no
            // texture, or one of zero width, m_TextureWidth keeps the value it had.
            m_TextureWidth = pixels.x / (m_Texture->pixelsPerUnit > 0.0f ? m_Texture->pixelsPerUnit : 100.0f);
        }
    }
    m_Vertices.reserve(256);
    m_UVs.reserve(256);
    m_Triangles.reserve(1024);
}

// Cells with the same x are told apart by y and others by x alone, so the two should share a row
// or a column. Two equal cells give Down.
ViewPathMesh::EMeshType ViewPathMesh::GetMeshType(int2 pos1, int2 pos2) {
    if (pos1.x == pos2.x) {
        return pos1.y < pos2.y ? EMeshType::Up : EMeshType::Down;
    }
    return pos1.x < pos2.x ? EMeshType::Right : EMeshType::Left;
}

// Joins the direction into pos2 with the direction out of it: (0,0), (1,0), (1,1) goes right and
// then up, hence RightUp. A reversal such as Left then Right has no corner type and keeps the
// first direction.
ViewPathMesh::EMeshType ViewPathMesh::GetMeshType(int2 pos1, int2 pos2, int2 pos3) {
    const EMeshType t1 = GetMeshType(pos1, pos2);
    const EMeshType t2 = GetMeshType(pos2, pos3);
    if (t1 == t2) {
        return t1;
    }
    using T = EMeshType;
    switch (t1) {
    case T::Left:
        return t2 == T::Up ? T::LeftUp : t2 == T::Down ? T::LeftDown : t1;
    case T::Up:
        return t2 == T::Left ? T::UpLeft : t2 == T::Right ? T::UpRight : t1;
    case T::Right:
        return t2 == T::Up ? T::RightUp : t2 == T::Down ? T::RightDown : t1;
    case T::Down:
        return t2 == T::Left ? T::DownLeft : t2 == T::Right ? T::DownRight : t1;
    default:
        return t1;
    }
}

EDirection ViewPathMesh::GetFirstDirection(EMeshType type) {
    using D = EDirection;
    // This table and kLast follow EMeshType's order: 0 to 3 are the straight types, which have the
    // same direction in both, and 4 to 11 the corners. A new or moved type needs both tables
    // changed.
    static constexpr std::array<D, 12> kFirst = {D::Left,  D::Up,   D::Right, D::Down, D::Left,  D::Up,
                                                 D::Right, D::Down, D::Left,  D::Down, D::Right, D::Up};
    const auto index = static_cast<size_t>(type);
    if (index >= kFirst.size()) {
        throw std::out_of_range("ViewPathMesh: no first direction for this mesh type");
    }
    return kFirst[index];
}

EDirection ViewPathMesh::GetLastDirection(EMeshType type) {
    using D = EDirection;
    static constexpr std::array<D, 12> kLast = {D::Left, D::Up,   D::Right, D::Down,  D::Up, D::Right,
                                                D::Down, D::Left, D::Down,  D::Right, D::Up, D::Left};
    const auto index = static_cast<size_t>(type);
    if (index >= kLast.size()) {
        throw std::out_of_range("ViewPathMesh: no last direction for this mesh type");
    }
    return kLast[index];
}

// Returns the index of an equal vertex or appends a new one. Position and UV must both match
// within 1e-5, because a vertex carries a single UV; points that meet at a cell border with
// different UVs stay separate. The search is linear, so the cost of a build grows quickly with the
// vertex count.
int ViewPathMesh::AddPointIfNeed(Vector3 v, Vector2 uv) {
    for (size_t i = 0; i < m_Vertices.size(); ++i) {
        if (SquaredDistance(m_Vertices[i], v) < 1e-10f && SquaredDistance(m_UVs[i], uv) < 1e-10f) {
            return static_cast<int>(i);
        }
    }
    m_Vertices.push_back(v);
    m_UVs.push_back(uv);
    return static_cast<int>(m_Vertices.size()) - 1;
}

void ViewPathMesh::FillTriangle(Vector3 v1, Vector3 v2, Vector3 v3, Vector2 uv1, Vector2 uv2, Vector2 uv3) {
    const int a = AddPointIfNeed(v1, uv1);
    const int b = AddPointIfNeed(v2, uv2);
    const int c = AddPointIfNeed(v3, uv3);
    // Callers pass the points counterclockwise; storing a, c, b turns the triangle clockwise, as
    // the quad below does.
    m_Triangles.insert(m_Triangles.end(), {a, c, b});
}

void ViewPathMesh::FillQuad(Vector3 v1, Vector3 v2, Vector3 v3, Vector3 v4, Vector2 uv1, Vector2 uv2, Vector2 uv3,
                            Vector2 uv4) {
    const int a = AddPointIfNeed(v1, uv1);
    const int b = AddPointIfNeed(v2, uv2);
    const int c = AddPointIfNeed(v3, uv3);
    const int d = AddPointIfNeed(v4, uv4);
    // Two triangles split along the diagonal from v1 to v3, both wound clockwise.
    m_Triangles.insert(m_Triangles.end(), {a, c, b, a, d, c});
}

// Draws a straight cell of which only `percent` may be visible. The side the direction points to
// stays fixed and the cut comes from the opposite side: a Right cell at 0.25 covers just the
// quarter next to its right edge.
void ViewPathMesh::FillQuad(Vector3 pos, EMeshType meshType, bool clockwise, float percent, bool isLast) {
    const float h = kHalf;
    const float w = m_TextureWidth * 0.5f;
    const float p = std::clamp(percent, 0.0f, 1.0f);
    // These run along the strip, in the second UV component. The last cell uses the half from 0 to
    // 0.5 and the others 0.5 to 1. The cut side gets u0, so the strip's end keeps showing the
    // texture's edge at 0 while it shrinks; at percent 0.5 the last cell spans 0 to 0.25.
    const float u0 = isLast ? 0.0f : 0.5f;
    const float u1 = u0 + p * 0.5f;
    // `clockwise` mirrors the texture across the strip's width.
    const float U = clockwise ? 0.0f : 1.0f;
    const float U2 = 1.0f - U;
    float x0 = pos.x - w;
    float x1 = pos.x + w;
    float y0 = pos.y - w;
    float y1 = pos.y + w;
    switch (meshType) {
    case EMeshType::Left:
        x0 = pos.x - h;
        x1 = pos.x - h + 2.0f * h * p;
        FillQuad({x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {U, u1}, {U, u0}, {U2, u0}, {U2, u1});
        return;
    case EMeshType::Right:
        x0 = pos.x + h - 2.0f * h * p;
        x1 = pos.x + h;
        FillQuad({x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {U2, u0}, {U2, u1}, {U, u1}, {U, u0});
        return;
    case EMeshType::Up:
        y0 = pos.y + h - 2.0f * h * p;
        y1 = pos.y + h;
        FillQuad({x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {U, u0}, {U2, u0}, {U2, u1}, {U, u1});
        return;
    case EMeshType::Down:
        y0 = pos.y - h;
        y1 = pos.y - h + 2.0f * h * p;
        FillQuad({x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {U2, u1}, {U, u1}, {U, u0}, {U2, u0});
        return;
    default:
        throw std::invalid_argument("ViewPathMesh: a corner cell has no straight quad");
    }
}

// Rounds the outer corner. A point beyond o in the given direction is pulled onto the circle of
// m_Radius around o; a point level with o or before it stays on the straight side. With o at
// (0,0), radius 0.4 and direction Left, (-0.3,-0.4) has length 0.5 and becomes (-0.24,-0.32).
void ViewPathMesh::ModifyCircleVertice(Vector2& v, Vector2 o, EDirection direction) const {
    const Vector2 d = DirectionVector(direction);
    const float dx = v.x - o.x;
    const float dy = v.y - o.y;
    if (dx * d.x + dy * d.y <= 0.0f) {
        return;
    }
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length < 1e-5f) {
        v = o;
        return;
    }
    v = {o.x + m_Radius * dx / length, o.y + m_Radius * dy / length};
}

// Fills a corner cell with triangles that fan out from the apex to points along the opposite two
// sides, whose shared corner is rounded.
void ViewPathMesh::FillCircle(Vector3 pos, EMeshType meshType, bool clockwise) {
    const auto index = static_cast<int32_t>(meshType);
    if (index < 4 || index > 11) {
        throw std::invalid_argument("ViewPathMesh: a straight cell has no corner fan");
    }
    const CornerShape& shape = kCorners[static_cast<size_t>(index - 4)];
    const Vector2 start = shape.start * kHalf;
    const Vector2 far = shape.far * kHalf;
    const Vector2 end = shape.end * kHalf;
    const Vector2 firstStep = (far - start) * (kCornerStep / ViewController::CellSize);
    const Vector2 secondStep = (end - far) * (kCornerStep / ViewController::CellSize);
    // The far corner moved by the radius towards the cell centre.
    const Vector2 o{far.x - std::copysign(m_Radius, far.x), far.y - std::copysign(m_Radius, far.y)};
    const EDirection firstDirection = GetFirstDirection(meshType);
    // The second side is walked away from the far corner, so the points to be rounded lie behind
    // o, against the last direction.
    const EDirection secondDirection = Opposite(GetLastDirection(meshType));

    // The share of the texture that overhangs the cell on each side, which keeps a corner's
    // texture in line with the straight strips. A width of 1.25 over a cell of 1.0 gives 0.125 /
    // 1.25 = 0.1, so the apex and the boundary sample 0.1 and 0.9. A texture narrower than the
    // cell makes it negative.
    const float g = (m_TextureWidth - ViewController::CellSize) * 0.5f / m_TextureWidth;
    // The first four corner types turn clockwise and the other four counterclockwise. That swaps
    // which edge of the texture lies on the inside, and also the point order needed below for the
    // same winding.
    const bool first4 = index <= 7;
    float apexU = first4 ? g : 1.0f - g;
    float boundaryU = first4 ? 1.0f - g : g;
    if (clockwise) {
        std::swap(apexU, boundaryU);
    }
    const Vector3 apex{pos.x + shape.apex.x * kHalf, pos.y + shape.apex.y * kHalf, 0.0f};
    const Vector2 apexUV{apexU, 0.5f};

    const auto boundary = [&](int j) {
        Vector2 point =
            j <= 50 ? start + firstStep * static_cast<float>(j) : far + secondStep * static_cast<float>(j - 50);
        ModifyCircleVertice(point, o, j <= 50 ? firstDirection : secondDirection);
        return Vector3{pos.x + point.x, pos.y + point.y, 0.0f};
    };
    Vector3 previous = boundary(0);
    for (int j = 0; j < kCornerSteps; ++j) {
        const Vector3 next = boundary(j + 1);
        // Runs from 0.5 at the entry to 1 at the exit, the range of a full straight cell that is
        // not the last, so the texture repeats alike through bends.
        const Vector2 uvPrevious{boundaryU, 0.5f + 0.005f * static_cast<float>(j)};
        const Vector2 uvNext{boundaryU, 0.5f + 0.005f * static_cast<float>(j + 1)};
        if (first4) {
            FillTriangle(next, previous, apex, uvNext, uvPrevious, apexUV);
        } else {
            FillTriangle(previous, next, apex, uvPrevious, uvNext, apexUV);
        }
        previous = next;
    }
}

void ViewPathMesh::Init(const std::vector<int2>& poses, float percents, bool clockwise) {
    m_Vertices.clear();
    m_UVs.clear();
    m_Triangles.clear();
    // With five cells and a length of 2.4 the count is 3 and the third cell gets 2.4 - 2 = 0.4. A
    // length beyond the path makes `partial` exceed 1, which FillQuad clamps; zero or less draws
    // nothing.
    const int32_t count = std::min(static_cast<int32_t>(poses.size()), CeilCount(percents));
    const float partial = percents - (static_cast<float>(count) - 1.0f);
    for (int32_t i = 0; i < count; ++i) {
        const auto at = [&](int32_t k) { return poses[static_cast<size_t>(k)]; };
        const Vector3 centre{static_cast<float>(at(i).x) * ViewController::CellSize,
                             static_cast<float>(at(i).y) * ViewController::CellSize, 0.0f};
        EMeshType type = EMeshType::Right;
        float percent = 1.0f;
        if (i == 0) {
            // Directions point back towards the first cell, so this one is read from its neighbour
            // to itself. A lone cell has no neighbour and is drawn as Right.
            type = poses.size() > 1 ? GetMeshType(at(1), at(0)) : EMeshType::Right;
            percent = std::min(percents, 1.0f);
        } else if (i == count - 1) {
            // The last drawn cell looks only at its predecessor, so it is a straight quad that can
            // be cut even where the path goes on to turn. It becomes a corner once the length
            // reaches past it.
            type = GetMeshType(at(count - 1), at(count - 2));
            percent = partial;
        } else {
            type = GetMeshType(at(i + 1), at(i), at(i - 1));
        }
        if (static_cast<int32_t>(type) > 3) {
            FillCircle(centre, type, clockwise);
        } else {
            FillQuad(centre, type, clockwise, percent, i == count - 1);
        }
    }
    // Runs for a count of zero as well, so that an earlier mesh is emptied.
    UploadMesh();
}

void ViewPathMesh::UploadMesh() {
    if (m_MeshRenderer == nullptr) {
        return;
    }
    platform::ui::MeshData& mesh = m_MeshRenderer->EditMesh();
    mesh.vertices.clear();
    mesh.uvs.clear();
    mesh.colors.clear();
    mesh.indices.assign(m_Triangles.begin(), m_Triangles.end());
    mesh.texture = m_Texture != nullptr ? m_Texture->texture : std::string();
    // The UVs so far are relative to m_Texture alone and go through its window before they reach
    // the mesh. The z coordinate is dropped here.
    const TextureWindow window = WindowOf(m_Texture);
    for (size_t i = 0; i < m_Vertices.size(); ++i) {
        mesh.vertices.push_back({m_Vertices[i].x, m_Vertices[i].y});
        mesh.uvs.push_back(window.Map(m_UVs[i]));
    }
}

} // namespace orvel::match3::view
