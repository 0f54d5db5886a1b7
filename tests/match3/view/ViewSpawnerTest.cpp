// The view spawner over the sample view prefabs, the views' sorting rules, and the board's cell pieces.

#include "ViewFixture.h"

#include "match3/view/spawn/ViewSortingLayerID.h"
#include "match3/view/views/ViewAnimatorConfig.h"
#include "match3/view/views/ViewCellGroupConfig.h"
#include "match3/view/views/ViewConfig.h"
#include "platform/core/Log.h"
#include "platform/ui/scene/SortingLayers.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/scene/WorldRenderer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvel::match3::view::test {
namespace {

using platform::ui::Vector3;

// Checks how level data turns into view loads, pooled instances, draw order and background meshes,
// using the fixture's controller and its recording fakes. The tests take a small level from
// LevelWith, run CompletePreload on it, then spawn chips or cells and look at the resulting
// objects. What was requested, played or logged is read back from the asset source, the sound
// system and a log capture. SortingTest adds one box chip with its renderer at hand, and
// CellPiecesTest adds a spawned background cell whose mesh can be measured.
class ViewSpawnerTest : public ViewFixture {};

// Builds a level of one cell whose layers follow the order of the list, so a repeated id gives a
// repeated layer. An empty list still adds the cell, just without layers. With crossCell set, one
// cross cell is added with its fields left at their defaults, because its mere presence is what
// the load reacts to.
PBLevelDef LevelWith(std::initializer_list<uint32_t> layerChips, bool crossCell = false) {
    PBLevelDef level;
    auto* cell = level.mutable_chessboard()->add_cells();
    for (uint32_t chip : layerChips) {
        cell->add_layers()->set_chip_id(chip);
    }
    if (crossCell) {
        level.mutable_chessboard()->add_cross_cells();
    }
    return level;
}

// True from the first matching request on; a test that cares about repeats has to count instead.
bool Requested(const FakeAssetSource& assets, std::string_view address) {
    return std::find(assets.Requests.begin(), assets.Requests.end(), address) != assets.Requests.end();
}

// The level holds chip 30 twice. Its view is requested once for both layers, while its sound is
// handed over once per layer, hence 1 for the view address and 2 for the sound.
TEST_F(ViewSpawnerTest, ALevelLoadsTheViewsItsPiecesNeedOnceEach) {
    const PBLevelDef level = LevelWith({30, 30, 131});
    CompletePreload(level);
    // Reads the request list at the time of the call and matches the whole address, so
    // "Match3Chips/Grid" does not also count "Match3Chips/CrossGrid".
    const auto count = [&](std::string_view address) {
        return std::count(m_Assets->Requests.begin(), m_Assets->Requests.end(), address);
    };
    EXPECT_EQ(count("Match3Chips/Box"), 1);
    EXPECT_EQ(count("Match3Chips/Grid"), 1);
    EXPECT_EQ(count("Match3Chips/CrossGrid"), 0) << "no cross cells";
    // The seed box brings the ground ice it leaves behind.
    EXPECT_EQ(count("Match3Chips/Ice"), 1);
    EXPECT_EQ(count("Match3Chips/Color5"), 1);
    EXPECT_EQ(count("Match3Chips/Rainbow"), 1);
    EXPECT_EQ(count("tutorial"), 0);
    // The box's sounds went to the sound system at each occurrence.
    EXPECT_EQ(std::count(m_Sounds.Preloaded.begin(), m_Sounds.Preloaded.end(), "SE_Match3_Box2"), 2);
    // The resource key tells a known view from an unknown one: the unknown name yields an empty
    // key instead of an error.
    EXPECT_FALSE(m_Controller->ViewSpawner()->GetResKey("Match3Views/HammerView").empty());
    EXPECT_TRUE(m_Controller->ViewSpawner()->GetResKey("Match3Views/NoSuchView").empty());
}

TEST_F(ViewSpawnerTest, CrossCellsAndTutorialsLoadTheirViews) {
    PBLevelDef level = LevelWith({1}, true);
    // Calling the mutable accessor is enough to make the tutorial message present, although none
    // of its fields is filled.
    level.mutable_tutorial();
    CompletePreload(level);
    EXPECT_TRUE(Requested(*m_Assets, "Match3Chips/CrossGrid"));
    EXPECT_TRUE(Requested(*m_Assets, "tutorial"));
    EXPECT_TRUE(Requested(*m_Assets, "grid_tutorial"));
}

// Traces two colour chips through the pool. They are parked in the order first, second, so the
// next spawn takes the second and the parked count goes from 2 to 1. A box, whose key is not
// cached, is destroyed on release instead.
TEST_F(ViewSpawnerTest, PooledKeysAreParkedAndReusedLastInFirstOutOthersAreDestroyed) {
    InitBoard(3, 3);
    CompletePreload(LevelWith({30}));
    ViewSpawner& spawner = *m_Controller->ViewSpawner();
    // These two keys stand for the two release paths tested below; if the caching of either
    // changed, the rest of the test would prove nothing.
    ASSERT_TRUE(spawner.IsCached("Match3Chips/Color1"));
    ASSERT_FALSE(spawner.IsCached("Match3Chips/Box"));

    ViewChipHandle first = AddChip(1, {0, 0}, 1);
    ViewChipHandle second = AddChip(1, {1, 0}, 2);
    // The configuration pointer is taken while the handle is valid. It outlives the release
    // because the parked object keeps its components, and it identifies the instance when it comes
    // back.
    ViewConfig* secondConfig = second.ViewChip()->GetViewConfig();
    // Unregistering the chip does not finish its life: the handle still owns a reference, and the
    // view goes back to the pool when that is dropped as well.
    m_Controller->RemoveChip(1);
    m_Controller->RemoveChip(2);
    first.RemoveReference();
    second.RemoveReference();
    EXPECT_FALSE(first.IsVaild());
    EXPECT_EQ(spawner.ParkedCount("Match3Chips/Color1"), 2u);
    const auto* parked = platform::ui::Transform::Of(secondConfig->GetGameObject());
    // A parked instance is moved far off the board rather than deleted, so its transform can still
    // be read here.
    EXPECT_FLOAT_EQ(parked->GetPosition().x, 10000.0f);
    ViewChipHandle again = AddChip(1, {2, 2}, 3);
    EXPECT_EQ(again.ViewChip()->GetViewConfig(), secondConfig) << "the most recently parked instance";
    EXPECT_EQ(spawner.ParkedCount("Match3Chips/Color1"), 1u);

    ViewChipHandle box = AddChip(30, {1, 1}, 4, 0, 2);
    // Taken before the release, since the handle cannot be used to reach the object afterwards. No
    // frame runs before the check, which therefore sees the object with its destruction still
    // pending.
    platform::GameObject* boxObject = box.ViewChip()->GetGameObject();
    m_Controller->RemoveChip(4);
    box.RemoveReference();
    EXPECT_TRUE(boxObject->IsDestroyPending());
    EXPECT_EQ(spawner.ParkedCount("Match3Chips/Box"), 0u);
}

// Covers three ways to end up with a placeholder: an address without an asset, an asset without a
// ViewConfig component, and a key that was not preloaded. Each has its own log text and still
// gives a valid handle.
TEST_F(ViewSpawnerTest, AViewThatFailedToLoadIsOneErrorLineAndSpawnsAPlaceholder) {
    m_Assets->Texts.erase("Match3Chips/Box");
    m_Assets->Texts["Match3Chips/Chain"] = R"({"name": "NoConfig", "transform": {}})";
    // The capture has to exist before the preload, because the load error is written during it and
    // not at the first spawn.
    platform::log::Capture log;
    CompletePreload(LevelWith({30, 32}));
    EXPECT_EQ(log.Count("view \"Match3Chips/Box\" failed to load"), 1u);
    InitBoard(3, 3);
    ViewChipHandle box = AddChip(30, {0, 0}, 1, 0, 1);
    ViewChipHandle box2 = AddChip(30, {1, 0}, 2, 0, 1);
    ViewChipHandle chain = AddChip(32, {2, 0}, 3);
    EXPECT_EQ(log.Count("failed to load"), 1u) << "spawning it again logs nothing more";
    EXPECT_EQ(log.Count("Match3Chips/Chain Need ViewConfig Component"), 1u);
    // The sprite renderer sits on the root object of a placeholder, so it is looked up there and
    // not on a grade child.
    for (const ViewChipHandle* chip : {&box, &box2, &chain}) {
        ASSERT_TRUE(chip->IsVaild());
        EXPECT_NE(chip->ViewChip()->GetGameObject()->GetComponent<platform::ui::SpriteRenderer>(), nullptr);
    }
    // The placeholder answers the chip actions like any view.
    ChipGradeParam grade;
    grade.PrevGrade = 1;
    grade.CurrGrade = 0;
    // Even without a real configuration the view has to take over the new grade, here from 1 to 0.
    box.ViewChip()->OnAction(EChipActionType::MinusGrade, &grade);
    EXPECT_EQ(box.ViewChip()->Grade, 0);
    // A key nobody loaded gives a placeholder too, with its own line.
    Handle<View> stray = m_Controller->ViewSpawner()->SpawnView<View>("Match3Views/Nowhere");
    EXPECT_TRUE(stray.IsVaild());
    EXPECT_EQ(log.Count("Match3Views/Nowhere Need Preload"), 1u);
}

// Each grade has a child object named after it, and a grade loss swaps which one is active: going
// from 2 to 1 hides "grade2" and shows "grade1". The sound belongs to the step, so the list of
// played sounds holds one entry afterwards.
TEST_F(ViewSpawnerTest, GradeStatesShowTheGradesPicture) {
    InitBoard(3, 3);
    CompletePreload(LevelWith({30}));
    ViewChipHandle box = AddChip(30, {1, 1}, 1, 0, 2);
    platform::GameObject* object = box.ViewChip()->GetGameObject();
    const auto active = [&](const char* child) { return object->Find(child)->IsActiveSelf(); };
    EXPECT_TRUE(active("grade2"));
    EXPECT_FALSE(active("grade1"));
    ChipGradeParam grade;
    grade.PrevGrade = 2;
    grade.CurrGrade = 1;
    box.ViewChip()->OnAction(EChipActionType::MinusGrade, &grade);
    EXPECT_TRUE(active("grade1"));
    EXPECT_FALSE(active("grade2"));
    EXPECT_EQ(m_Sounds.Played, std::vector<std::string>{"SE_Match3_Box3"});
    // -1 as the previous grade plays no sound but still reaches the configuration.
    m_Sounds.Played.clear();
    // The sound list was emptied just before, so the check below sees what this second action
    // alone played.
    grade.PrevGrade = -1;
    grade.CurrGrade = 0;
    box.ViewChip()->OnAction(EChipActionType::MinusGrade, &grade);
    EXPECT_TRUE(m_Sounds.Played.empty());
    EXPECT_EQ(box.ViewChip()->Grade, 0);
}

// A current grade of -1 means the last grade is gone, which starts the destroy animation. The view
// must survive its owner's release until that animation ends, or it would vanish from the board at
// once.
TEST_F(ViewSpawnerTest, TheLastGradesDestroyStateKeepsTheViewUntilItEnds) {
    InitBoard(3, 3);
    CompletePreload(LevelWith({}));
    ViewChipHandle chip = AddChip(3, {1, 1}, 1);
    ChipGradeParam grade;
    grade.PrevGrade = 0;
    grade.CurrGrade = -1;
    chip.ViewChip()->OnAction(EChipActionType::MinusGrade, &grade);
    // One reference came with the spawned chip, the second is taken by the destroy animation.
    // Dropping the first below leaves 1, which is why the handle stays valid.
    EXPECT_EQ(chip.ViewChip()->ReferenceCount(), 2);
    // The destroy handler lets go in the same frame; the animation holds the view.
    m_Controller->RemoveChip(1);
    chip.RemoveReference();
    ASSERT_TRUE(chip.IsVaild());
    // Sixty frames are the upper limit, so a view that is not given back fails the check below
    // instead of looping forever.
    for (int frame = 0; frame < 60 && chip.IsVaild(); ++frame) {
        RunFrame();
    }
    EXPECT_FALSE(chip.IsVaild()) << "recycled when the destroy state was left";
    EXPECT_EQ(m_Controller->ViewSpawner()->ParkedCount("Match3Chips/Color3"), 1u);
}

// --- sorting ---

class SortingTest : public ViewFixture {
protected:
    // The chip is added with grade 0, so the renderer to watch is the one under "grade0". The
    // level goes into the fixture member rather than a local, since it has to live as long as the
    // controller uses it.
    SortingTest() {
        InitBoard(3, 3);
        // A plain piece (a box) sorts as one group. The controller reads the level's patterns while it plays.
        m_Level = LevelWith({30});
        CompletePreload(m_Level);
        m_Chip = AddChip(30, {1, 1}, 1);
        m_Renderer = m_Chip.ViewChip()->GetGameObject()->Find("grade0")->GetComponent<platform::ui::WorldRenderer>();
        // The base order is read from the same table the view uses, so the expectations hold when
        // the content's numbers change.
        m_Base = m_Config->GetSortingOrder("Match3Chips/Box", "Chip");
    }
    ViewChipHandle m_Chip;
    platform::ui::WorldRenderer* m_Renderer = nullptr;
    int m_Base = 0;
};

TEST_F(SortingTest, OrdersAddTheTablesBaseAndSkipARepeat) {
    View& view = *m_Chip.ViewChip();
    EXPECT_EQ(m_Renderer->GetSortingOrder(), m_Base) << "order 0 at OnInit";
    view.SetSortingOrder(7);
    EXPECT_EQ(m_Renderer->GetSortingOrder(), 7 + m_Base);
    // Writes -5 behind the view's back as a marker. If the repeated order 7 were applied, the
    // renderer would show 7 plus the base again.
    m_Renderer->SetSortingOrder(-5);
    view.SetSortingOrder(7);
    EXPECT_EQ(m_Renderer->GetSortingOrder(), -5) << "the same order under the own key is skipped";
    // Another key leaves no record: the next call under the own key applies again.
    view.SetSortingOrder("other", 5);
    EXPECT_EQ(m_Renderer->GetSortingOrder(), 5);
    // This is the same number as the call under the other key. Had that call been remembered, this
    // one would be skipped and the base would be missing.
    view.SetSortingOrder(5);
    EXPECT_EQ(m_Renderer->GetSortingOrder(), 5 + m_Base);
    // A disabled renderer keeps its order.
    m_Renderer->SetEnabled(false);
    view.SetSortingOrder(9);
    EXPECT_EQ(m_Renderer->GetSortingOrder(), 5 + m_Base);
    m_Renderer->SetEnabled(true);
    view.SetFallDiagonalSortingOrder();
    // The diagonal fall order comes straight from its own table entry, without the chip's base
    // added.
    EXPECT_EQ(m_Renderer->GetSortingOrder(), m_Config->GetSortingOrder("", "DiagonalFall"));
}

TEST_F(SortingTest, AReusedViewComesBackOnTheDefaultLayer) {
    // The layer names have to be defined before a renderer is put on one of them.
    platform::ui::SortingLayers::Define({"Default", "MatchEffect", "UI"});
    View& view = *m_Chip.ViewChip();
    view.SetSortingLayerID(ViewSortingLayerID::MatchEffect());
    EXPECT_EQ(m_Renderer->GetSortingLayerName(), "MatchEffect");
    // Curtains are not pooled: recycle a pooled colour chip instead.
    ViewChipHandle color = AddChip(1, {0, 0}, 2);
    auto* colorRenderer =
        color.ViewChip()->GetGameObject()->Find("grade0")->GetComponent<platform::ui::WorldRenderer>();
    color.ViewChip()->SetSortingLayerID(ViewSortingLayerID::MatchEffect());
    m_Controller->RemoveChip(2);
    color.RemoveReference();
    ViewChipHandle reused = AddChip(1, {0, 1}, 3);
    // Confirms that the same instance came back. With a fresh one, the default layer would say
    // nothing about resetting a reused view.
    ASSERT_EQ(reused.ViewChip()->GetGameObject()->Find("grade0")->GetComponent<platform::ui::WorldRenderer>(),
              colorRenderer);
    EXPECT_EQ(colorRenderer->GetSortingLayerName(), "Default");
}

// --- cell pieces ---

class CellPiecesTest : public ViewFixture {
protected:
    // Preloads, spawns the grid cell and returns its configuration. The handle is kept in the
    // member so that the returned reference stays usable for the whole test. EXPECT is used
    // because the fatal ASSERT macros need a function returning void.
    ViewCellGroupConfig& Background() {
        CompletePreload(LevelWith({}, true));
        m_Background = m_Controller->ViewSpawner()->SpawnCell(config::EChipType_Grid);
        auto* config = dynamic_cast<ViewCellGroupConfig*>(m_Background.Item->GetViewConfig());
        EXPECT_NE(config, nullptr);
        return *config;
    }
    Handle<ViewCell> m_Background;
};

// The quad centres the mesh holds, in append order.
std::vector<platform::ui::Vector2> QuadCentres(const platform::ui::MeshData& mesh) {
    std::vector<platform::ui::Vector2> centres;
    // Each quad takes four vertices, and vertices 0 and 2 are opposite corners, so their mean is
    // the centre. The bound i + 3 keeps an incomplete last group from being read.
    for (size_t i = 0; i + 3 < mesh.vertices.size(); i += 4) {
        centres.push_back({(mesh.vertices[i].x + mesh.vertices[i + 2].x) / 2.0f,
                           (mesh.vertices[i].y + mesh.vertices[i + 2].y) / 2.0f});
    }
    return centres;
}

// One cell gives one tile at the origin plus a piece at each of its four corners. The corners lie
// 0.58 from the centre, half of a 1.16 cell, and run through y before x. Five quads of two
// triangles make 30 indices.
TEST_F(CellPiecesTest, AOneCellBoardIsOneTileAndFourRimCorners) {
    ViewCellGroupConfig& background = Background();
    background.InitMesh({{0, 0}}, 1, 1);
    const std::vector<platform::ui::Vector2> centres = QuadCentres(background.Mesh());
    ASSERT_EQ(centres.size(), 5u);
    const platform::ui::Vector2 expected[] = {
        {0, 0}, {-0.58f, -0.58f}, {-0.58f, 0.58f}, {0.58f, -0.58f}, {0.58f, 0.58f}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(centres[i].x, expected[i].x, 1e-4f) << i;
        EXPECT_NEAR(centres[i].y, expected[i].y, 1e-4f) << i;
    }
    EXPECT_EQ(background.Mesh().indices.size(), 5u * 6u);
}

TEST_F(CellPiecesTest, RimPatternsPickTheirEntries) {
    ViewCellGroupConfig& background = Background();
    // Mark each entry's sprite by its size so the quads tell which entry drew them.
    for (size_t i = 0; i < background.m_CellSprites.size(); ++i) {
        // At 100 pixels per unit, entry i becomes a quad (10 + i) / 100 wide, so entry 3 is 0.13
        // wide and entryOf turns that back into 3.
        auto sprite = std::make_shared<platform::ui::Sprite>();
        sprite->rect = {0, 0, static_cast<float>(10 + i), 10};
        sprite->pixelsPerUnit = 100.0f;
        background.m_CellSprites[i] = {sprite, nullptr, nullptr, nullptr};
    }
    const auto entryOf = [](const platform::ui::MeshData& mesh, size_t quad) {
        // Vertices 0 and 1 span the width. Rounding before the cast matters, as the float
        // difference may fall just below the whole number.
        return static_cast<int>(std::lround((mesh.vertices[quad * 4 + 1].x - mesh.vertices[quad * 4].x) * 100.0f)) - 10;
    };
    background.InitMesh({{0, 0}}, 1, 1);
    // Tile entry 15 (even), then corners (0, 0) pattern 2, (0, 1) pattern 4, (1, 0) pattern 1, (1, 1) pattern 8.
    const int expected[] = {15, 1, 3, 0, 7};
    for (size_t quad = 0; quad < 5; ++quad) {
        // The tile is drawn at twice its sprite's size: entry 15 is 25 pixels, drawn as 50, and
        // entryOf gives 40, which is 15 * 2 + 10. Corners keep their size, and their entry is the
        // pattern minus one, so pattern 8 reads as 7.
        EXPECT_EQ(entryOf(background.Mesh(), quad), expected[quad] * (quad == 0 ? 2 : 1) + (quad == 0 ? 10 : 0))
            << "quad " << quad;
    }
    background.InitMesh({{1, 2}}, 3, 3);
    EXPECT_EQ(entryOf(background.Mesh(), 0), 14 * 2 + 10) << "x + y odd";
    // A 2 x 2 board: its inner corner adds nothing, so 4 tiles and 8 rim pieces.
    background.InitMesh({{0, 0}, {1, 0}, {0, 1}, {1, 1}}, 2, 2);
    // Two by two cells have nine corner points. Without the inner one that leaves 8 rim pieces,
    // plus 4 tiles.
    EXPECT_EQ(QuadCentres(background.Mesh()).size(), 12u);
    // An empty cell list must also clear the mesh left by the call before.
    background.InitMesh({}, 0, 0);
    EXPECT_TRUE(background.Mesh().vertices.empty());
}

TEST_F(CellPiecesTest, BackgroundAlphaIsTheMeshColourOnly) {
    ViewCellGroupConfig& background = Background();
    background.SetAlpha(0.5f);
    const platform::ui::Color color = background.m_MeshRenderer->GetColor();
    EXPECT_FLOAT_EQ(color.a, 0.5f);
    EXPECT_FLOAT_EQ(color.r, 1.0f);
}

// The two ends are 2.32 apart in y. The bar comes out 3.43 high, so it reaches beyond the gap, and
// its object stands 0.53 above the lower end while x is unchanged.
TEST_F(CellPiecesTest, ACrossBarSpansItsGap) {
    CompletePreload(LevelWith({}, true));
    Handle<ViewCell> bar = m_Controller->ViewSpawner()->SpawnCell(config::EChipType_CrossGrid);
    auto* config = dynamic_cast<ViewCellConfig*>(bar.Item->GetViewConfig());
    ASSERT_NE(config, nullptr);
    config->SetCrossPosition({1.16f, -2.32f, 0.0f}, {1.16f, 0.0f, 0.0f});
    EXPECT_NEAR(config->m_LTRenderer->GetSize().y, 3.43f, 1e-4f);
    const Vector3 at = platform::ui::Transform::Of(bar.Item->GetGameObject())->GetPosition();
    EXPECT_NEAR(at.x, 1.16f, 1e-4f);
    EXPECT_NEAR(at.y, -2.32f + 0.53f, 1e-4f);
}

// Grades count from 1, so grade 1 picks entry 0. With a single entry, the grades 0, -1 and 2 fall
// outside and must clear the sprite rather than index the list.
TEST_F(CellPiecesTest, CellGradesOutsideTheEntriesShowAnEmptyPiece) {
    auto sprite = std::make_shared<platform::ui::Sprite>();
    platform::GameObject* object = m_Engine.GetScene().CreateObject("Piece");
    auto* renderer = object->AddComponent<platform::ui::SpriteRenderer>();
    auto& config = *object->AddComponent<ViewCellConfig>();
    config.m_LTRenderer = renderer;
    config.m_CellSprites = {{sprite, sprite, sprite, sprite}};
    for (int grade : {0, -1, 2}) {
        // Put back on each pass, so that a null sprite afterwards is the work of this SetGrade
        // call.
        renderer->SetSprite(sprite);
        config.SetGrade(config::EColor_None, 0, grade);
        EXPECT_EQ(renderer->GetSprite(), nullptr) << "grade " << grade;
    }
    config.SetGrade(config::EColor_None, 0, 1);
    EXPECT_EQ(renderer->GetSprite(), sprite);
}

} // namespace
} // namespace orvel::match3::view::test
