// Elements drawn across cells or as several parts, on their content prefabs: the bubble pot's fire outline,
// the cola tray's frame and colas, the chicken's two skeletons, the collection creator's launches and the
// collect point waiting for the board; and the owner references they take while they animate.

#include "ElementFixture.h"

#include "match3/view/collection/ViewChickenConfig.h"
#include "match3/view/collection/ViewCollectPointConfig.h"
#include "match3/view/collection/ViewCollectionCreatorConfig.h"
#include "match3/view/effects/EffectSpawner.h"
#include "match3/view/spanning/ViewBubblePotConfig.h"
#include "match3/view/spanning/ViewBubblePotEffectConfig.h"
#include "match3/view/spanning/ViewColatrayConfig.h"
#include "match3/view/spanning/ViewColatrayGroup.h"
#include "match3/view/spawn/ViewSpawner.h"
#include "platform/core/GameObject.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/animation/Skeleton.h"
#include "platform/ui/prefab/Prefab.h"
#include "platform/ui/scene/Transform.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <map>
#include <utility>
#include <vector>

namespace orvel::match3::view::test {
namespace {

constexpr uint32_t kColatray = 100;
constexpr uint32_t kCollectPoint = 23;
constexpr uint32_t kCollectionCreator = 132;
constexpr uint32_t kCollection = 33;
constexpr uint32_t kBubblePot = 137;
constexpr uint32_t kRed = 1;
// The same path is used to preload the fire and to spawn it, so the two must stay equal.
constexpr const char* kFire = "Match3Views/BubblePotFire";

// Adds a larger board and counters over the view pool, which let the tests notice a view that is
// never given back.
class SpanningElementTest : public ElementFixture {
protected:
    // Nine cells each way leave room for the far flight target at (6, 7) and for trays placed away
    // from the edges.
    void SetUp() override { InitBoard(9, 9); }
    // Runs the spawner's outstanding loads (views named by a preload list).
    void Complete() {
        while (!m_Controller->ViewSpawner()->IsPreloadCompleted()) {
        }
    }
    Pool& ViewPool() { return m_Controller->ViewSpawner()->GetPool(); }
    // Plain views (effects' and fires' records) in use.
    size_t ViewsInUse() {
        size_t total = 0;
        ViewPool().ForEachKind([&](const char* name, size_t count) {
            // Kinds are told apart by their type's text. The closing semicolon matters: without it
            // ViewChip, whose name starts the same way, would match too.
            if (std::string_view(name).find("T = orvel::match3::view::View;") != std::string_view::npos) {
                total = count;
            }
        });
        // Records made minus records lying free gives those handed out. Tests compare this with an
        // earlier reading, so views already in use don't disturb them.
        return total - ViewPool().FreeCount<View>();
    }
};

// The pattern each corner renderer of a piece shows (0: none).
std::array<int, 4> Shown(const View9GridConfig& piece) {
    // Turns sprites back into pattern numbers by comparing each corner's sprite with the piece's
    // fifteen pattern sprites. A corner without a renderer, without a sprite or with an unknown
    // sprite reads as 0.
    std::array<int, 4> shown{};
    for (size_t i = 0; i < 4; ++i) {
        const auto& sprite = piece.m_Corners[i] != nullptr ? piece.m_Corners[i]->GetSprite() : nullptr;
        for (int p = 1; sprite != nullptr && p <= 15; ++p) {
            shown[i] = sprite == piece.PatternSprite(p) ? p : shown[i];
        }
    }
    return shown;
}

// Piece i stands at x = i % 3 - 1, y = 1 - i / 3: piece 2 is at (1, 1) and piece 6 at (-1, -1).
// Bit i of a shape stands for the same cell as piece i.
TEST(BubblePotShape, PiecesStandRowByRowFromTheTopLeftAndBitsNameTheirCells) {
    const struct {
        // Indices 9 and -1 lie outside the nine pieces and give the centre instead of a position
        // off the grid.
        int index;
        int2 pos;
    } pieces[] = {{0, {-1, 1}}, {2, {1, 1}}, {4, {0, 0}}, {6, {-1, -1}}, {8, {1, -1}}, {9, {0, 0}}, {-1, {0, 0}}};
    for (const auto& c : pieces) {
        EXPECT_EQ(ViewBubblePotEffectConfig::PiecePos(c.index), c.pos) << "piece " << c.index;
    }
    const struct {
        // Shape 511 has all nine bits set, yet (2, 0) and (0, -2) don't burn, so a cell outside
        // the 3 x 3 block has to be refused before its bit is looked up.
        int32_t shape;
        int2 pos;
        bool burning;
    } cells[] = {{1 << 4, {0, 0}, true},  {1 << 4, {1, 0}, false}, {1 << 0, {-1, 1}, true},
                 {1 << 8, {1, -1}, true}, {1 << 2, {1, 1}, true},  {1 << 6, {-1, -1}, true},
                 {511, {2, 0}, false},    {511, {0, -2}, false},   {0, {0, 0}, false}};
    for (const auto& c : cells) {
        EXPECT_EQ(ViewBubblePotEffectConfig::IsBurning(c.shape, c.pos), c.burning)
            << "shape " << c.shape << " at " << c.pos.x << ", " << c.pos.y;
    }
}

TEST_F(SpanningElementTest, TheFireOutlinesTheBurningCellsAcrossAllNinePieces) {
    m_Controller->ViewSpawner()->Preload(std::vector<std::string>{kFire});
    Complete();
    using Corners = std::array<int, 4>; // LT, RT, LB, RB
    // A pattern is the sum of the burning cells around a corner point: 1 upper left, 2 upper
    // right, 4 lower right, 8 lower left. The centre's own left top corner has fire only to its
    // lower right, hence 4. In the top row, the point between the first two cells has fire on both
    // lower sides, 4 + 8 = 12 above, and on both upper sides, 1 + 2 = 3 below.
    const struct {
        const char* name;
        int32_t shape;
        std::map<int, Corners> pieces; // the pieces named; every other one draws nothing
    } cases[] = {
        {"the centre alone",
         1 << 4,
         {{4, {4, 8, 2, 1}},
          {0, {0, 0, 0, 4}},
          {1, {0, 0, 4, 8}},
          {2, {0, 0, 8, 0}},
          {3, {0, 0, 0, 2}},
          {5, {8, 0, 0, 0}}}},
        {"the top row", 0b111, {{0, {4, 0, 2, 3}}, {1, {12, 0, 0, 3}}, {2, {12, 8, 0, 1}}}},
        {"nothing burns", 0, {}},
    };
    for (const auto& c : cases) {
        // Each case takes a fresh fire, so corners left by the case before can't hide a missing
        // sprite.
        Handle<View> fire = m_Controller->ViewSpawner()->SpawnViewByReference<View>(kFire);
        ASSERT_TRUE(fire.IsVaild());
        auto* effect = dynamic_cast<ViewBubblePotEffectConfig*>(fire.Item->GetViewConfig());
        ASSERT_NE(effect, nullptr);
        ASSERT_EQ(effect->m_BubbleConfigs.size(), 9u);
        effect->Init(c.shape);
        for (int i = 0; i < 9; ++i) {
            const auto it = c.pieces.find(i);
            // A piece the case doesn't name is compared with four zeros, so stray fire on the
            // unnamed pieces fails as well.
            EXPECT_EQ(Shown(*effect->m_BubbleConfigs[static_cast<size_t>(i)]),
                      it != c.pieces.end() ? it->second : Corners{})
                << c.name << ": piece " << i;
        }
        // The fire holds itself only while its state plays. This must also end for the empty
        // shape, or a pot that burns nothing would keep a view for good.
        Frames(60);
        EXPECT_FALSE(fire.IsVaild()) << c.name << ": the fire gives its view back when its state ends";
    }
}

// Counts views in use around the pot's action, which catches both a second fire and one that isn't
// returned.
TEST_F(SpanningElementTest, AFiredPotSpawnsItsFireOnceAndTheFireGoesBackToItsPool) {
    Load({kBubblePot});
    m_Controller->PreloadEffects();
    while (!m_Controller->IsEffectPreloadCompleted()) {
    }
    ViewChipHandle pot = AddChip(kBubblePot, {4, 4}, 1, 0, 1);
    ASSERT_NE(dynamic_cast<ViewBubblePotConfig*>(pot.ViewChip()->GetViewConfig()), nullptr);
    // Spawning the pot is what puts its fire on the load list, so the loads are run once more
    // before the baseline is counted.
    Complete(); // the fire named by the pot's preload list
    const size_t before = ViewsInUse();
    FireIceSculptureParam fire;
    // Bits 1, 3, 4, 5 and 7 are set: the centre cell and its four direct neighbours, without the
    // corners.
    fire.Shape = 0b010111010;
    pot.ViewChip()->OnAction(EChipActionType::FireIceSculpture, &fire);
    EXPECT_EQ(ViewsInUse(), before + 1);
    // First the right action with no parameter, then another action with a fire parameter; neither
    // may add a view to the one already burning.
    pot.ViewChip()->OnAction(EChipActionType::FireIceSculpture, nullptr);
    pot.ViewChip()->OnAction(EChipActionType::MinusGrade, &fire);
    EXPECT_EQ(ViewsInUse(), before + 1) << "a missing or foreign parameter fires nothing";
    Frames(60);
    EXPECT_EQ(ViewsInUse(), before);
    // The fire doesn't hold the pot, so the pot's count is back at its single reference.
    EXPECT_EQ(pot.ViewChip()->ReferenceCount(), 1);
}

// The frame is built from corner points, where point (x, y) is the lower left corner of cell (x,
// y). A point exists only if at least one of its four cells belongs to the tray.
TEST(ColatrayFrame, CornerPointsTakeTheirNeighbourhoodPattern) {
    using Points = std::map<std::pair<int, int>, int>;
    // Patterns add up the tray's cells around the point: 1 upper left, 2 upper right, 4 lower
    // right, 8 lower left. In the L, point (1, 1) has all but its upper right cell, 1 + 4 + 8 =
    // 13; inside the square all four give 15. Two cells that only touch at a corner share (1, 1)
    // with 2 + 8 = 10.
    const struct {
        const char* name;
        std::vector<int2> cells;
        Points points;
        bool complete = true; // the points named are all the frame has
    } cases[] = {
        {"one cell", {{0, 0}}, {{{0, 0}, 2}, {{0, 1}, 4}, {{1, 0}, 1}, {{1, 1}, 8}}},
        {"a vertical pair",
         {{3, 4}, {3, 5}},
         {{{3, 4}, 2}, {{3, 5}, 6}, {{3, 6}, 4}, {{4, 4}, 1}, {{4, 5}, 9}, {{4, 6}, 8}}},
        {"an L",
         {{0, 0}, {1, 0}, {0, 1}},
         {{{0, 0}, 2}, {{0, 1}, 6}, {{0, 2}, 4}, {{1, 0}, 3}, {{1, 1}, 13}, {{1, 2}, 8}, {{2, 0}, 1}, {{2, 1}, 8}}},
        {"a square", {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, {{{1, 1}, 15}, {{0, 1}, 6}, {{1, 2}, 12}, {{2, 1}, 9}}, false},
        {"two cells touching at a corner", {{0, 0}, {1, 1}}, {{{1, 1}, 10}}, false},
        {"no cells", {}, {}},
    };
    for (const auto& c : cases) {
        std::vector<ChipInfo> infos;
        for (int2 cell : c.cells) {
            ChipInfo info;
            info.Pos = cell;
            infos.push_back(info);
        }
        Points got;
        for (const auto& piece : ViewColatrayConfig::FramePieces(infos)) {
            // Collecting into a map keyed by point lets the order in which the pieces are produced
            // change freely.
            got[{piece.Point.x, piece.Point.y}] = piece.Pattern;
        }
        for (const auto& [point, pattern] : c.points) {
            // Looking up an absent point inserts it with pattern 0, which fails this comparison;
            // the size check below then only has to catch points nobody named.
            EXPECT_EQ(got[point], pattern) << c.name << ": point " << point.first << ", " << point.second;
        }
        if (c.complete) {
            EXPECT_EQ(got.size(), c.points.size()) << c.name;
        }
    }
}

// Follows one tray through building, rebuilding, losing a cola and bursting. Colas are addressed
// by their own chip key, while the view and the burst belong to the first key, 11.
TEST_F(SpanningElementTest, ATrayBuildsColasAndFrameOnceAndBurstsAsAWhole) {
    Load({kColatray});
    const std::vector<ChipInfo> pair = {ChipInfoOf(kColatray, {3, 4}, 11), ChipInfoOf(kColatray, {3, 5}, 12)};
    std::unique_ptr<ViewChipGroup> group =
        m_Controller->ViewSpawner()->SpawnChipGroup(config::EChipType_Continuity, 1, pair);
    auto* trayGroup = dynamic_cast<ViewColatrayGroup*>(group.get());
    ASSERT_NE(trayGroup, nullptr);
    ViewColatrayConfig* tray = trayGroup->GetColatrayConfig();
    ASSERT_NE(tray, nullptr);
    ASSERT_EQ(tray->Colas().size(), 2u);
    // Two stacked cells have six corner points between them, the same six as the vertical pair in
    // the frame test.
    EXPECT_EQ(tray->FrameRenderers().size(), 6u);
    EXPECT_EQ(group->Views().size(), 1u) << "one view for the whole tray, under the first key";
    // The balloon is taken to be the cola's last sprite renderer, so the order of renderers in the
    // cola's prefab matters here.
    const auto balloon = [&](int32_t key) { return tray->Colas().at(key)->m_SpriteRenderers.back()->GetSprite(); };
    EXPECT_EQ(balloon(12), tray->m_Balloon1) << "the upper cola leans on the one below";
    EXPECT_EQ(balloon(11), tray->m_Balloon2);

    // Built again (a pooled tray): the last build's copies go with their renderers.
    const size_t renderers = tray->m_SpriteRenderers.size();
    // The same configuration is built a second time in place. If the old colas and frame pieces
    // stayed in the renderer list, its size would grow and a later fade would touch dead
    // renderers.
    tray->InitChipInfos(pair);
    EXPECT_EQ(tray->m_SpriteRenderers.size(), renderers);
    EXPECT_EQ(tray->FrameRenderers().size(), 6u);

    ChipGradeParam hit;
    hit.PrevGrade = 0;
    hit.CurrGrade = -1;
    // Sounds from spawning are dropped first, so the count below belongs to this one hit.
    m_Sounds.Played.clear();
    group->OnAction(12, EChipActionType::MinusGrade, &hit);
    EXPECT_EQ(tray->Colas().size(), 1u);
    EXPECT_EQ(m_Sounds.Played.size(), 1u) << "the cola's destroy sound";
    // Key 12 is no longer among the colas, so the repeated hit finds nothing to remove.
    group->OnAction(12, EChipActionType::MinusGrade, &hit);
    EXPECT_EQ(tray->Colas().size(), 1u) << "a cola goes once";
    EXPECT_FALSE(group->OnDestroy(12)) << "only the tray's own key bursts it";
    EXPECT_FALSE(group->OnCollect(11, 0, -1, FlyGoalParam(), nullptr));

    // The pointer is fetched before the burst because the group gives up its view there and
    // couldn't be asked afterwards.
    ViewChip* view = group->GetView(11);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(group->OnDestroy(11));
    EXPECT_FALSE(group->OnDestroy(11)) << "a tray whose view is gone";
    // The group's reference is gone by now; the one left was taken by the destroy state, which
    // keeps the tray alive until its animation ends.
    EXPECT_EQ(view->ReferenceCount(), 1) << "the destroy state holds the tray";
    // Read while the burst still plays, so this tray isn't yet among the free views.
    const size_t free = ViewPool().FreeCount<ViewChip>();
    Frames(60);
    EXPECT_EQ(ViewPool().FreeCount<ViewChip>(), free + 1) << "back in its pool when the destroy state ends";
    group->RemoveReference();
}

TEST_F(SpanningElementTest, ABurstingTrayShowsItsDestroyEffectOnEveryCell) {
    AddContentFolder(*m_Assets, "Match3Effects");
    m_Config->PoolSizes.clear();
    Load({kColatray});
    m_Controller->PreloadEffects();
    while (!m_Controller->IsEffectPreloadCompleted()) {
    }
    const std::vector<ChipInfo> row = {ChipInfoOf(kColatray, {2, 2}, 21), ChipInfoOf(kColatray, {3, 2}, 22),
                                       ChipInfoOf(kColatray, {4, 2}, 23)};
    std::unique_ptr<ViewChipGroup> group =
        m_Controller->ViewSpawner()->SpawnChipGroup(config::EChipType_Continuity, 2, row);
    EffectSpawner& effects = *m_Controller->EffectSpawner();
    Frames(2);
    // Timed effects already running are part of the baseline, so only those the burst adds are
    // counted.
    const size_t before = effects.TimedCount();
    ASSERT_TRUE(group->OnDestroy(21));
    // Three cells give three effects. Since the grade shows one for the first cell by itself, the
    // direct spawning has to leave that cell out or it would get two.
    EXPECT_EQ(effects.TimedCount(), before + 3) << "the first cell's through the grade, the other two directly";
    Frames(240);
    EXPECT_EQ(effects.TimedCount(), before) << "each ends after its own duration";
    group->RemoveReference();
}

// The board's fade and the tray's own burst write the same renderer colours, so this checks that
// the tray leaves them alone while it rests.
TEST_F(SpanningElementTest, ATrayFollowsTheBoardsFadeAndFadesItselfOnlyWhileItBursts) {
    Load({kColatray});
    const std::vector<ChipInfo> pair = {ChipInfoOf(kColatray, {1, 1}, 31), ChipInfoOf(kColatray, {2, 1}, 32)};
    std::unique_ptr<ViewChipGroup> group =
        m_Controller->ViewSpawner()->SpawnChipGroup(config::EChipType_Continuity, 3, pair);
    ViewColatrayConfig* tray = dynamic_cast<ViewColatrayGroup*>(group.get())->GetColatrayConfig();
    ASSERT_NE(tray, nullptr);
    // Reads the renderer list anew at each call, so one lambda serves both before and during the
    // burst.
    const auto alphas = [&] {
        std::vector<float> values;
        for (const platform::ui::SpriteRenderer* renderer : tray->m_SpriteRenderers) {
            values.push_back(renderer->GetColor().a);
        }
        return values;
    };
    // Guards the loops below against passing on a short list: each of the two colas must add at
    // least one renderer to those of the frame.
    ASSERT_GE(tray->m_SpriteRenderers.size(), 2u + tray->FrameRenderers().size()) << "colas and frame take part";
    group->SetAlpha(0.5f);
    // Several frames pass on purpose: a tray that wrote its own alpha each frame would have
    // overwritten 0.5 by now.
    Frames(5);
    for (float alpha : alphas()) {
        EXPECT_FLOAT_EQ(alpha, 0.5f) << "the resting tray keeps the board's fade";
    }
    ASSERT_TRUE(group->OnDestroy(31));
    // Far enough in for the fade to show, yet before the tray is given back, so its renderers can
    // still be read.
    Frames(15);
    const std::vector<float> bursting = alphas();
    for (float alpha : bursting) {
        EXPECT_LT(alpha, 0.5f) << "the burst fades every part together";
        // Comparing with the first value, not a fixed number, keeps the test free of the exact
        // fade curve while still demanding one alpha for all parts.
        EXPECT_FLOAT_EQ(alpha, bursting.front());
    }
    group->RemoveReference();
}

TEST_F(SpanningElementTest, TheCollectPointStaysStillUntilTheBoardAppears) {
    ViewChipHandle point = AddChip(kCollectPoint, {2, 0}, 1);
    auto* config = dynamic_cast<ViewCollectPointConfig*>(point.ViewChip()->GetViewConfig());
    ASSERT_NE(config, nullptr);
    ASSERT_NE(config->m_Animator, nullptr);
    EXPECT_FALSE(config->m_Animator->IsEnabled());
    // Starts at -1 so that the 0 expected below proves OnAppear wrote the value and asks for no
    // waiting time.
    float useTime = -1.0f;
    EXPECT_FALSE(point.ViewChip()->OnAppear(useTime));
    EXPECT_EQ(useTime, 0.0f);
    EXPECT_TRUE(config->m_Animator->IsEnabled());
}

TEST_F(SpanningElementTest, TheCreatorLoopsAboutToFireAndLaunchesEachPieceFromItsPoint) {
    Load({kCollection});
    ViewChipHandle creator = AddChip(kCollectionCreator, {1, 1}, 1, 0, 1);
    auto* config = dynamic_cast<ViewCollectionCreatorConfig*>(creator.ViewChip()->GetViewConfig());
    ASSERT_NE(config, nullptr);
    // Only indices 0 to 2 have an authored offset. Others, such as 5 and -1, use a zero offset,
    // and the constant 0.58 is added to both axes in every case.
    const struct {
        int32_t index;
        float2 offset;
    } launches[] = {{0, config->m_OffsetPos1},
                    {1, config->m_OffsetPos2},
                    {2, config->m_OffsetPos3},
                    {5, {0.0f, 0.0f}},
                    {-1, {0.0f, 0.0f}}};
    for (const auto& c : launches) {
        const float2 got = config->GetOffsetPos(c.index);
        EXPECT_FLOAT_EQ(got.x, c.offset.x + 0.58f) << "launch " << c.index;
        EXPECT_FLOAT_EQ(got.y, c.offset.y + 0.58f) << "launch " << c.index;
    }

    const auto idle = [&] {
        // The track may have no entry, which reads as an empty name and not as a failure.
        const auto entry =
            config->m_Skeleton->GetAnimationState().GetCurrent(static_cast<int>(ViewSpineConfig::ETrackIndex::Idle));
        return entry != nullptr ? entry->GetAnimationName() : std::string();
    };
    // The step from grade 1 to 0 leaves a grade, so the idle stays an ordinary one; only the next
    // step, from 0 to -1, switches it.
    config->OnMinusGrade(config::EColor_None, 0, 1, 0);
    EXPECT_NE(idle(), "will_fire");
    config->OnMinusGrade(config::EColor_None, 0, 0, -1);
    EXPECT_EQ(idle(), "will_fire") << "the last grade gone: about to fire";
    // Unlike other elements, the creator takes no reference at grade -1, since it goes on standing
    // and looping.
    EXPECT_EQ(creator.ViewChip()->ReferenceCount(), 1) << "no destroy holds the creator";

    // A piece born at the creator flies for FlyFrame / 60 seconds to its cell.
    ViewChipHandle piece = AddChip(kCollection, {1, 1}, 2);
    // Remembered before the launch, because the flight's start is measured from where the piece
    // stood.
    const platform::ui::Vector3 from = piece.ViewChip()->GetTransform()->GetPosition();
    CollectionCreatorSpawnCollection launch;
    launch.ChipKey = 2;
    launch.TargetPos = {6, 7};
    launch.FlyFrame = 30;
    launch.Index = 1;
    // Key 99 belongs to no chip on the board. It is sent first, while no flight is running, so the
    // count of 0 can only come from this message.
    CollectionCreatorSpawnCollection unknown;
    unknown.ChipKey = 99;
    unknown.FlyFrame = 30;
    creator.ViewChip()->OnAction(EChipActionType::CollectionCreator_SpawnCollection, &unknown);
    EXPECT_EQ(m_Controller->AnimationStateCount(), 0u) << "no piece view, no flight";
    creator.ViewChip()->OnAction(EChipActionType::CollectionCreator_SpawnCollection, &launch);
    ASSERT_EQ(m_Controller->AnimationStateCount(), 1u);
    // The first update moves the piece to its launch point.
    m_Controller->OnAnimationStateUpdate();
    const platform::ui::Vector3 start = piece.ViewChip()->GetTransform()->GetPosition();
    // The tolerance is wide because the first update may already carry the piece a little along
    // its way.
    EXPECT_NEAR(start.x, from.x + config->GetOffsetPos(1).x, 0.2f);
    const platform::ui::Vector3 target = m_Controller->GetPos(6.0f, 7.0f, kCollection);
    float flown = 0.0f;
    // The 2 s limit stops the loop if the flight never ends; the time check below then fails
    // instead of the test hanging.
    while (m_Controller->AnimationStateCount() > 0 && flown < 2.0f) {
        RunFrame();
        flown += m_Controller->DeltaTime();
        m_Controller->OnAnimationStateUpdate();
    }
    // 30 flight frames / 60 = 0.5 s, with about three frames of slack for the start and the last
    // step.
    EXPECT_NEAR(flown, 0.5f, 0.05f);
    EXPECT_NEAR(piece.ViewChip()->GetTransform()->GetPosition().x, target.x, 1e-3f);
    EXPECT_NEAR(piece.ViewChip()->GetTransform()->GetPosition().y, target.y, 1e-3f);
}

// A chicken of two skeletons in a box, built from its prefab form.
constexpr const char* kChickenPrefab = R"({
  "name": "Chicken", "transform": {},
  "components": [{"type": "ViewChickenConfig", "m_Box": "Box", "m_Chicken": "Chicken"}],
  "children": [
    {"name": "Box", "transform": {}, "components": [
      {"type": "SkeletonAnimation", "updateMode": "Manual", "skeletonDataAsset": {"name": "box",
        "animations": [{"name": "box_idle", "duration": 1}, {"name": "box_open", "duration": 0.5}]}},
      {"type": "ViewSpineConfig", "m_Grades": [{"Grade": 1, "IdleAnimation": "box_idle", "StartAnimation": "box_open",
                                                "DestroyAnimation": "box_open"},
                                               {"Grade": 0, "DestroyAnimation": "box_open"}]}]},
    {"name": "Chicken", "transform": {}, "components": [
      {"type": "SkeletonAnimation", "updateMode": "Manual", "skeletonDataAsset": {"name": "chicken",
        "animations": [{"name": "peck", "duration": 0.4}, {"name": "fly", "duration": 0.8}]}},
      {"type": "ViewSpineConfig", "m_Grades": [{"Grade": 1, "IdleAnimation": "peck", "ClickAnimation": "peck"},
                                               {"Grade": 0, "IdleAnimation": "peck", "DestroyAnimation": "fly"}]}]}
  ]})";

// Drives two skeletons through one configuration, and checks that each part takes and returns its
// own reference to the shared owner.
TEST_F(SpanningElementTest, AChickenDrivesBoxAndChickenAndGivesBackTheirReferences) {
    const auto built =
        platform::ui::PrefabBuilder::InstantiateDocument("Chicken", nlohmann::json::parse(kChickenPrefab), m_Root);
    ASSERT_NE(built.root, nullptr);
    // The prefab names its parts by object name; the asserts after this make sure both names were
    // resolved to components.
    EXPECT_TRUE(built.errors.empty());
    auto* chicken = built.root->GetComponent<ViewChickenConfig>();
    ASSERT_NE(chicken, nullptr);
    ASSERT_NE(chicken->m_Box, nullptr);
    ASSERT_NE(chicken->m_Chicken, nullptr);
    // A plain red chip serves as the owner. It only lends its reference count, so no other chip
    // view of a chicken is needed.
    ViewChipHandle owner = AddChip(kRed, {0, 0}, 1);
    // The spawner is set by hand because this object was built directly from a document. It must
    // be there before OnInit, which hands owner and spawner on to both parts.
    chicken->m_ViewSpawner = m_Controller->ViewSpawner();
    chicken->OnInit(owner.ViewChip());
    for (ViewSpineConfig* part : {chicken->m_Box, chicken->m_Chicken}) {
        EXPECT_EQ(part->ViewOwner, owner.ViewChip());
        EXPECT_EQ(part->m_ViewSpawner, m_Controller->ViewSpawner());
    }
    chicken->SetGrade(config::EColor_None, 0, 1);
    EXPECT_EQ(chicken->m_Box->ShowGrade(), 1);
    EXPECT_EQ(chicken->m_Chicken->ShowGrade(), 1);
    // The skeletons update manually and nothing has stepped them yet, so a pose can only come from
    // SetGrade applying the first frame itself.
    EXPECT_GT(chicken->m_Box->m_Skeleton->GetPoseCount(), 0) << "the box stands in its grade's first frame";

    // The next grade is already set while the change is still to be played, which is why
    // NextShowGrade is read here and not ShowGrade.
    chicken->OnMinusGrade(config::EColor_None, 0, 1, 0);
    EXPECT_EQ(chicken->m_Box->NextShowGrade(), 0);
    EXPECT_EQ(chicken->m_Chicken->NextShowGrade(), 0);
    chicken->OnMinusGrade(config::EColor_None, 0, 0, -1);
    EXPECT_TRUE(chicken->m_Box->IsDestroying());
    EXPECT_TRUE(chicken->m_Chicken->IsDestroying());
    // One reference from the chip itself and one from each of the two parts. A single shared one
    // would let the part that ends first release the owner too early.
    EXPECT_EQ(owner.ViewChip()->ReferenceCount(), 3) << "each part holds the owner while it goes";
    // 120 steps of 1/60 s make 2 s, longer than the box's 0.5 s opening and the chicken's 0.8 s
    // flight. The loop steps the skeletons directly because their update mode is manual.
    for (int i = 0; i < 120; ++i) {
        chicken->m_Box->m_Skeleton->Update(1.0f / 60.0f);
        chicken->m_Chicken->m_Skeleton->Update(1.0f / 60.0f);
    }
    EXPECT_FALSE(chicken->m_Box->IsDestroying());
    EXPECT_FALSE(chicken->m_Chicken->IsDestroying());
    EXPECT_EQ(owner.ViewChip()->ReferenceCount(), 1) << "both gave their reference back";
    // The built object isn't in the controller's chip table, so the test destroys it itself.
    platform::Destroy(built.root);
}

} // namespace
} // namespace orvel::match3::view::test
