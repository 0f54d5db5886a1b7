// The music road's carpet: the mesh types of road cells, the straight quads and corner fans of the road
// mesh (vertices, uvs and triangles), how a shrinking road is cut, and the carpet group that shrinks cell
// by cell behind the destroyed road chips and lets its view go at the end.

#include "ViewFixture.h"

#include "match3/view/roads/ViewMusicBlanketConfig.h"
#include "match3/view/roads/ViewMusicBlanketGroup.h"
#include "match3/view/roads/ViewMusicBoxConfig.h"
#include "match3/view/roads/ViewPathMesh.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/scene/WorldRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

namespace orvel::match3::view::test {
namespace {

using platform::ui::Vector2;
using platform::ui::Vector3;
using T = ViewPathMesh::EMeshType;

constexpr float kRoadHalf = 0.58f;
constexpr float kRoadTextureWidth = 1.28f;
constexpr float kRoadEps = 1e-4f;

class PathMesh : public ::testing::Test {
protected:
    PathMesh() { m_Mesh.SetTextureWidth(kRoadTextureWidth); }
    static void ExpectNear(Vector3 actual, Vector2 expected, const char* what) {
        EXPECT_NEAR(actual.x, expected.x, kRoadEps) << what;
        EXPECT_NEAR(actual.y, expected.y, kRoadEps) << what;
        EXPECT_EQ(actual.z, 0.0f) << what;
    }
    static void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
        EXPECT_NEAR(actual.x, expected.x, kRoadEps) << what;
        EXPECT_NEAR(actual.y, expected.y, kRoadEps) << what;
    }
    ViewPathMesh m_Mesh;
};

TEST_F(PathMesh, MeshTypesOfStraightAndMiddleCells) {
    struct Two {
        int2 a, b;
        T expected;
    };
    for (const Two& c : {Two{{0, 1}, {0, 0}, T::Down}, Two{{0, 0}, {0, 1}, T::Up}, Two{{1, 0}, {0, 0}, T::Left},
                         Two{{0, 0}, {1, 0}, T::Right}}) {
        EXPECT_EQ(ViewPathMesh::GetMeshType(c.a, c.b), c.expected) << c.a.x << "," << c.a.y;
    }
    // The middle cell (1, 1) between its previous and next cells.
    struct Three {
        int2 prev, next;
        T expected;
    };
    const Three cases[] = {
        {{0, 1}, {2, 1}, T::Left},      {{1, 0}, {1, 2}, T::Down},      {{1, 2}, {2, 1}, T::LeftUp},
        {{1, 0}, {2, 1}, T::LeftDown},  {{0, 1}, {1, 0}, T::UpLeft},    {{2, 1}, {1, 0}, T::UpRight},
        {{1, 2}, {0, 1}, T::RightUp},   {{1, 0}, {0, 1}, T::RightDown}, {{0, 1}, {1, 2}, T::DownLeft},
        {{2, 1}, {1, 2}, T::DownRight}, {{2, 1}, {2, 1}, T::Left}, // turning back on itself: the next cell's straight
                                                                   // type
    };
    for (const Three& c : cases) {
        EXPECT_EQ(ViewPathMesh::GetMeshType(c.next, {1, 1}, c.prev), c.expected)
            << "from " << c.prev.x << "," << c.prev.y << " to " << c.next.x << "," << c.next.y;
    }
}

TEST_F(PathMesh, FirstAndLastDirectionsOfEveryType) {
    using D = EDirection;
    const D first[] = {D::Left,  D::Up,   D::Right, D::Down, D::Left,  D::Up,
                       D::Right, D::Down, D::Left,  D::Down, D::Right, D::Up};
    const D last[] = {D::Left, D::Up,   D::Right, D::Down,  D::Up, D::Right,
                      D::Down, D::Left, D::Down,  D::Right, D::Up, D::Left};
    for (int type = 0; type < 12; ++type) {
        EXPECT_EQ(ViewPathMesh::GetFirstDirection(static_cast<T>(type)), first[type]) << type;
        EXPECT_EQ(ViewPathMesh::GetLastDirection(static_cast<T>(type)), last[type]) << type;
    }
    EXPECT_THROW(ViewPathMesh::GetFirstDirection(static_cast<T>(12)), std::out_of_range);
    EXPECT_THROW(ViewPathMesh::GetLastDirection(static_cast<T>(12)), std::out_of_range);
    EXPECT_THROW(m_Mesh.FillQuad({}, T::LeftUp, true, 1.0f, false), std::invalid_argument);
    EXPECT_THROW(m_Mesh.FillCircle({}, T::Down, true), std::invalid_argument);
}

TEST_F(PathMesh, StraightQuadsAnchoredOnTheirSide) {
    // One cell of each straight type at the origin, half drawn, not the last cell (V 0.5 .. 0.75), clockwise
    // (U 0 on the first corner's side).
    const float w = kRoadTextureWidth / 2;
    struct Case {
        T type;
        Vector2 corners[4];
        Vector2 uvs[4];
    };
    const Case cases[] = {
        {T::Left, {{-kRoadHalf, -w}, {0, -w}, {0, w}, {-kRoadHalf, w}}, {{0, 0.75f}, {0, 0.5f}, {1, 0.5f}, {1, 0.75f}}},
        {T::Right, {{0, -w}, {kRoadHalf, -w}, {kRoadHalf, w}, {0, w}}, {{1, 0.5f}, {1, 0.75f}, {0, 0.75f}, {0, 0.5f}}},
        {T::Up, {{-w, 0}, {w, 0}, {w, kRoadHalf}, {-w, kRoadHalf}}, {{0, 0.5f}, {1, 0.5f}, {1, 0.75f}, {0, 0.75f}}},
        {T::Down, {{-w, -kRoadHalf}, {w, -kRoadHalf}, {w, 0}, {-w, 0}}, {{1, 0.75f}, {0, 0.75f}, {0, 0.5f}, {1, 0.5f}}},
    };
    for (const Case& c : cases) {
        ViewPathMesh mesh;
        mesh.SetTextureWidth(kRoadTextureWidth);
        mesh.FillQuad({}, c.type, true, 0.5f, false);
        ASSERT_EQ(mesh.Vertices().size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            ExpectNear(mesh.Vertices()[i], c.corners[i], "corner");
            ExpectNear(mesh.UVs()[i], c.uvs[i], "uv");
        }
        EXPECT_EQ(mesh.Triangles(), (std::vector<int>{0, 2, 1, 0, 3, 2}));
    }
    // Counter-clockwise swaps U; the last cell takes the end piece (V from 0); the percent is clamped.
    m_Mesh.FillQuad({}, T::Left, false, 3.0f, true);
    ExpectNear(m_Mesh.UVs()[0], {1, 0.5f}, "anchored side, whole end piece");
    ExpectNear(m_Mesh.UVs()[1], {1, 0}, "free end");
    ExpectNear(m_Mesh.Vertices()[1], {kRoadHalf, -w}, "a clamped percent draws the whole cell");
}

TEST_F(PathMesh, CornerFansRoundTheirFarCorner) {
    // Apex, first and last boundary point of each corner type, in half cells (cell-local).
    struct Case {
        T type;
        Vector2 apex, start, far, end;
    };
    const Case cases[] = {
        {T::LeftUp, {1, 1}, {1, -1}, {-1, -1}, {-1, 1}},    {T::UpRight, {1, -1}, {-1, -1}, {-1, 1}, {1, 1}},
        {T::RightDown, {-1, -1}, {-1, 1}, {1, 1}, {1, -1}}, {T::DownLeft, {-1, 1}, {1, 1}, {1, -1}, {-1, -1}},
        {T::LeftDown, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}},  {T::DownRight, {1, 1}, {-1, 1}, {-1, -1}, {1, -1}},
        {T::RightUp, {-1, 1}, {-1, -1}, {1, -1}, {1, 1}},   {T::UpLeft, {-1, -1}, {1, -1}, {1, 1}, {-1, 1}},
    };
    const float g = (kRoadTextureWidth - 1.16f) * 0.5f / kRoadTextureWidth;
    const float r = 0.29f;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        ViewPathMesh mesh;
        mesh.SetTextureWidth(kRoadTextureWidth);
        mesh.FillCircle({}, c.type, true);
        const bool firstFour = static_cast<int>(c.type) <= 7;
        // 101 boundary points and the apex, each once; 100 triangles.
        ASSERT_EQ(mesh.Vertices().size(), 102u);
        ASSERT_EQ(mesh.Triangles().size(), 300u);
        const size_t start = firstFour ? 1 : 0;
        ExpectNear(mesh.Vertices()[2], c.apex * kRoadHalf, "apex");
        ExpectNear(mesh.Vertices()[start], c.start * kRoadHalf, "first boundary point");
        ExpectNear(mesh.Vertices()[101], c.end * kRoadHalf, "last boundary point");
        // Clockwise: the apex takes 1 - g for the first four types, g for the others; the boundary the other.
        const float apexU = firstFour ? 1.0f - g : g;
        ExpectNear(mesh.UVs()[2], {apexU, 0.5f}, "apex uv");
        ExpectNear(mesh.UVs()[start], {1.0f - apexU, 0.5f}, "first boundary uv");
        ExpectNear(mesh.UVs()[101], {1.0f - apexU, 1.0f}, "last boundary uv");
        // The far corner is cut by a quarter circle about o: no point lies outside it.
        const Vector2 o = c.far * (kRoadHalf - r);
        const Vector2 farCorner = c.far * kRoadHalf;
        float nearest = 10.0f;
        for (const Vector3& v : mesh.Vertices()) {
            const float dx = v.x - farCorner.x;
            const float dy = v.y - farCorner.y;
            nearest = std::min(nearest, std::sqrt(dx * dx + dy * dy));
        }
        const float cut = std::hypot(farCorner.x - o.x, farCorner.y - o.y) - r;
        EXPECT_NEAR(nearest, cut, kRoadEps) << "the nearest point to the far corner lies on the circle";
        // Winding: the first triangle of the first four types runs B1, apex, B0; of the others B0, apex, B1.
        EXPECT_EQ(mesh.Triangles()[1], 2);
    }
}

TEST_F(PathMesh, PercentsCutTheRoadFromItsFarEnd) {
    const std::vector<int2> straight = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}};
    // A road that turns at its second cell: (0, 0) -> (1, 0) -> (1, 1).
    const std::vector<int2> bent = {{0, 0}, {1, 0}, {1, 1}};
    struct Case {
        const std::vector<int2>* poses;
        float percents;
        size_t vertices;
        float maxX; // the far end of the drawn road
        const char* what;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {&straight, 0.0f, 0, 0, "nothing drawn"},
        {&straight, -1.0f, 0, 0, "nothing drawn"},
        {&straight, inf, 0, 0, "no finite ceiling: nothing drawn"},
        {&straight, std::nanf(""), 0, 0, "no finite ceiling: nothing drawn"},
        {&straight, 0.4f, 4, -kRoadHalf + 2 * kRoadHalf * 0.4f, "part of the first cell"},
        {&straight, 2.5f, 12, 2 * 1.16f - kRoadHalf + kRoadHalf, "two cells and half of the third"},
        // The whole end piece meets the cell before it with equal uvs (V 0.5): two shared vertices.
        {&straight, 5.0f, 20 - 2, 4 * 1.16f + kRoadHalf, "the whole road"},
        {&straight, 9.0f, 20 - 2, 4 * 1.16f + kRoadHalf, "no more than the road"},
        {&bent, 1.5f, 8, 1.16f, "a corner cut short is drawn straight, in part"},
        {&bent, 2.0f, 8 - 2, 1.16f + kRoadHalf, "a last corner cell is drawn straight, whole"},
        {&bent, 2.5f, 4 + 102 + 4, 1.16f + kRoadTextureWidth / 2, "the corner fan once the cell after it shows"},
    };
    for (const Case& c : cases) {
        m_Mesh.Init(*c.poses, c.percents, true);
        EXPECT_EQ(m_Mesh.Vertices().size(), c.vertices) << c.what;
        EXPECT_EQ(m_Mesh.Triangles().size() % 3, 0u);
        if (c.vertices == 0) {
            continue;
        }
        float maxX = -10.0f;
        for (const Vector3& v : m_Mesh.Vertices()) {
            maxX = std::max(maxX, v.x);
        }
        EXPECT_NEAR(maxX, c.maxX, kRoadEps) << c.what;
    }
    // 2.5 cells: the third cell is the last one: half of it, the end piece's V from 0 at its free end.
    m_Mesh.Init(straight, 2.5f, true);
    const std::vector<Vector2>& uvs = m_Mesh.UVs();
    ExpectNear(uvs[8], {0, 0.25f}, "the anchored side of the partial end piece");
    ExpectNear(uvs[9], {0, 0.0f}, "its free end");
    ExpectNear(uvs[0], {0, 1.0f}, "the first cell's anchored side is its far side");
    // One cell is a Right segment.
    m_Mesh.Init({{0, 0}}, 1.0f, true);
    ExpectNear(m_Mesh.Vertices()[1], {kRoadHalf, -kRoadTextureWidth / 2}, "anchored at the right edge");
    ExpectNear(m_Mesh.UVs()[1], {1, 0.5f}, "a one-cell road is its own last cell");
}

TEST_F(PathMesh, EqualPointsShareAVertex) {
    EXPECT_EQ(m_Mesh.AddPointIfNeed({1, 2, 0}, {0.5f, 0.5f}), 0);
    EXPECT_EQ(m_Mesh.AddPointIfNeed({1.000001f, 2, 0}, {0.5f, 0.5f}), 0) << "within 1e-5";
    EXPECT_EQ(m_Mesh.AddPointIfNeed({1, 2, 0}, {0.5f, 0.6f}), 1) << "same place, other uv";
    EXPECT_EQ(m_Mesh.AddPointIfNeed({1.001f, 2, 0}, {0.5f, 0.5f}), 2);
    m_Mesh.FillTriangle({1, 2, 0}, {3, 0, 0}, {0, 0, 0}, {0.5f, 0.5f}, {0, 0}, {1, 1});
    EXPECT_EQ(m_Mesh.Vertices().size(), 5u);
    EXPECT_EQ(m_Mesh.Triangles(), (std::vector<int>{0, 4, 3}));
}

constexpr uint32_t kRoadPath = 108;

class MusicBlanketTest : public ViewFixture {
protected:
    MusicBlanketTest() {
        InitBoard(9, 9);
        m_Controller->ViewSpawner()->Load(kRoadPath);
    }
    std::unique_ptr<ViewChipGroup> Road(const std::vector<int2>& cells) {
        std::vector<ChipInfo> infos;
        for (size_t i = 0; i < cells.size(); ++i) {
            infos.push_back(ChipInfoOf(kRoadPath, cells[i], 100 + static_cast<int32_t>(i)));
        }
        while (!m_Controller->ViewSpawner()->IsPreloadCompleted()) {
        }
        return m_Controller->ViewSpawner()->SpawnChipGroup(config::EChipType_RoadPath, 1, infos);
    }
};

TEST_F(MusicBlanketTest, OneCarpetDrawnFromTheLastCellBack) {
    std::vector<ChipInfo> infos;
    for (int2 cell : {int2{2, 2}, int2{3, 2}, int2{3, 3}}) {
        infos.push_back(ChipInfoOf(kRoadPath, cell, 0));
    }
    EXPECT_EQ(ViewMusicBlanketGroup::PathOf(infos), (std::vector<int2>{{0, 0}, {0, -1}, {-1, -1}}));

    std::unique_ptr<ViewChipGroup> group = Road({{2, 2}, {3, 2}, {3, 3}});
    ASSERT_EQ(group->Views().size(), 1u);
    EXPECT_EQ(group->Views().begin()->first, 102) << "under the last chip's key";
    const ViewChip* view = group->GetView(102);
    ASSERT_NE(view, nullptr);
    const Vector3 cell = m_Controller->GetPos(int2{3, 3});
    EXPECT_NEAR(view->GetTransform()->GetPosition().x, cell.x, kRoadEps);
    EXPECT_NEAR(view->GetTransform()->GetPosition().y, cell.y, kRoadEps);
    auto* blanket = dynamic_cast<ViewMusicBlanketConfig*>(view->GetViewConfig());
    ASSERT_NE(blanket, nullptr);
    EXPECT_EQ(blanket->CurrentPercents(), 3.0f);
    ASSERT_NE(blanket->PathMesh(), nullptr);
    const size_t vertices = blanket->PathMesh()->Vertices().size();
    EXPECT_GT(vertices, 102u) << "two straight cells and a corner";
    const platform::ui::MeshRenderer* renderer = blanket->PathMesh()->m_MeshRenderer;
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->GetMesh().vertices.size(), vertices) << "the renderer draws the built mesh";
    EXPECT_EQ(renderer->GetMesh().indices, blanket->PathMesh()->Triangles());
    EXPECT_FALSE(renderer->GetMesh().texture.empty());
}

TEST_F(MusicBlanketTest, ShrinksBehindTheDestroyedCellsAndLetsItsViewGo) {
    std::unique_ptr<ViewChipGroup> group = Road({{1, 1}, {2, 1}, {3, 1}});
    const ViewChipHandle view = group->Views().begin()->second;
    auto* blanket = dynamic_cast<ViewMusicBlanketConfig*>(view.ViewChip()->GetViewConfig());
    ASSERT_NE(blanket, nullptr);
    blanket->m_Duration = 1.0f;
    struct Step {
        int destroys;
        float delta;
        float current;
        bool held;
    };
    const Step steps[] = {
        {1, 0.25f, 2.75f, true}, // one cell a second behind the target
        {0, 0.5f, 2.25f, true},  //
        {0, 0.5f, 2.0f, true},   // never below the target
        {2, 0.5f, 1.5f, true},   // the two last cells
        {0, 0.5f, 1.0f, true},   //
        {0, 0.01f, 0.0f, false}, // the final cell goes at once, and the view with it
    };
    for (const Step& step : steps) {
        for (int i = 0; i < step.destroys; ++i) {
            EXPECT_TRUE(group->OnDestroy(100 + i)) << "the destroy sound plays";
        }
        blanket->Step(step.delta);
        EXPECT_NEAR(blanket->CurrentPercents(), step.current, kRoadEps);
        EXPECT_EQ(view.IsVaild(), step.held);
    }
    EXPECT_FALSE(group->OnDestroy(100)) << "nothing left to lose";
}

TEST_F(MusicBlanketTest, TheManWalksTheRoadAndStaysInTheBox) {
    constexpr uint32_t kMan = 107, kColour = 1, kBox = 109;
    m_Controller->ViewSpawner()->Load(kMan);
    m_Controller->ViewSpawner()->Load(kColour);
    m_Controller->ViewSpawner()->Load(kBox);
    while (!m_Controller->ViewSpawner()->IsPreloadCompleted()) {
    }
    const ViewChipHandle man = AddChip(kMan, {1, 1}, 300);
    const ViewChipHandle swapped = AddChip(kColour, {2, 1}, 301);
    ViewChipHandle box = AddChip(kBox, {4, 1}, 302);
    const auto at = [](const ViewChipHandle& view) { return view.ViewChip()->GetTransform()->GetPosition(); };
    const auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            RunFrame();
            m_Controller->OnAnimationStateUpdate();
        }
    };
    // An ordinary step: the man and the chip in his way change places over the step's frames.
    RoadBeginMoveParam step;
    step.FromPos = {1, 1};
    step.ToPos = {2, 1};
    step.Frame = 12;
    step.SwapChipKey = 301;
    man.ViewChip()->OnAction(EChipActionType::RoadBegin_Move, &step);
    run(20);
    EXPECT_NEAR(at(man).x, m_Controller->GetPos(int2{2, 1}).x, kRoadEps);
    EXPECT_NEAR(at(swapped).x, m_Controller->GetPos(int2{1, 1}).x, kRoadEps);
    // The last step: into the box, which keeps him; he leaves the chip table.
    RoadBeginMoveParam last;
    last.FromPos = {2, 1};
    last.ToPos = {3, 1};
    last.Frame = 12;
    last.IsCompleted = true;
    last.MusicBoxKey = 302;
    man.ViewChip()->OnAction(EChipActionType::RoadBegin_Move, &last);
    run(20);
    EXPECT_EQ(m_Controller->GetChip(300), nullptr);
    auto* boxConfig = dynamic_cast<ViewMusicBoxConfig*>(box.ViewChip()->GetViewConfig());
    ASSERT_NE(boxConfig, nullptr);
    ASSERT_EQ(boxConfig->ViewMans().size(), 1u);
    const Vector3 lifted = m_Controller->GetPos(int2{3, 1}) + Vector3{0, 0.3f, 0};
    const Vector3 expected = lifted + (at(box) - lifted) * 0.3f;
    EXPECT_NEAR(at(man).x, expected.x, kRoadEps);
    EXPECT_NEAR(at(man).y, expected.y, kRoadEps);
    EXPECT_TRUE(man.IsVaild()) << "the box holds him";
    // The box going back to its pool lets him go too, from beside the box.
    m_Controller->RemoveChip(302);
    box.RemoveReference();
    EXPECT_FALSE(man.IsVaild());
    EXPECT_FALSE(box.IsVaild());
}

} // namespace
} // namespace orvel::match3::view::test
