// Chips that collect what is destroyed anywhere on the board: curtains and photo frames (covers that go once
// full) and drills (which break out and fire a one-way drill line); their priority lists, the kite's view of
// them, and the sample levels built on them.

#include "match3/engine/board/birth/BirthRule.h"
#include "match3/engine/board/level/LevelGoal.h"
#include "match3/engine/chips/groups/ChipCurtain.h"
#include "match3/engine/chips/groups/ChipCurtainList.h"
#include "match3/engine/chips/groups/ChipDrill.h"
#include "match3/engine/chips/groups/ChipDrillList.h"
#include "match3/engine/core/config/Match3Config.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/runtime/Context.h"
#include "match3/support/BoardFixture.h"
#include "match3/support/SamplePlay.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace orvel::match3 {
namespace {

using test::BoardRun;
using test::kBox;
using test::kChain;
using test::kHRocket;
using test::LevelBuilder;

constexpr uint32_t kCurtain = 160;
constexpr uint32_t kPhotoFrame = 161;
// Photo frames collect this chip whatever their pattern entry names: the case whose entry lists
// chip 1 still expects a camera.
constexpr uint32_t kCamera = 162;
constexpr uint32_t kDrill = 163;

// A pattern of the collecting kinds: entries (chip id, weight), Link, Width and Height.
void AddPattern(LevelBuilder& level, EChipType type, uint32_t patternId,
                const std::vector<std::pair<uint32_t, uint32_t>>& chips, int32_t link, uint32_t width,
                uint32_t height) {
    level.Pattern(type, patternId, chips, link);
    // Width and height are written afterwards into the entry that Pattern() added, found by type
    // and id. Both are compared because a curtain pattern and a photo frame pattern may share id
    // 1.
    for (auto& group : *level.level.mutable_pattern_group()) {
        if (group.pattern_type() != type) {
            continue;
        }
        for (auto& pattern : *group.mutable_patterns()) {
            if (pattern.pattern_id() == patternId) {
                pattern.set_width(width);
                pattern.set_height(height);
            }
        }
    }
}

// A rocket hit, which every collector counts.
struct Collectors {
    BoardRun run;
    // Drops the messages of the start, so later counts of flights and rockets begin at zero.
    explicit Collectors(const LevelBuilder& level) {
        EXPECT_TRUE(run.Start(level.level));
        run.ReturnMessages();
    }
    void HitAt(int32_t x, int32_t y) {
        DestroyParam hit = run.Hit();
        run.At(x, y).Destroy(hit, DestroyDirection::All);
    }
    // Photo frames are ChipCurtain objects too, so one cast serves both types. The result is null
    // when the cell has no such chip, which tests use to see that a cover has gone.
    ChipCurtain* Curtain(int32_t x, int32_t y, EChipType type = config::EChipType_Curtain) {
        return static_cast<ChipCurtain*>(run.At(x, y).GetChip(type));
    }
    ChipDrill* Drill(int32_t x, int32_t y) {
        return static_cast<ChipDrill*>(run.At(x, y).GetChip(config::EChipType_Drill));
    }
    std::vector<BonusActionParam*> Rockets() const {
        std::vector<BonusActionParam*> found;
        for (IActionParam* param : run.Messages(EActionType::BonusAction)) {
            auto* action = static_cast<BonusActionParam*>(param);
            if (action->BonusActionType == EBonusActionType::FireRocket) {
                found.push_back(action);
            }
        }
        return found;
    }
};

// Columns and rows alternate two colours, so nothing matches and no 1 is on the board.
std::vector<std::string> Checker(int32_t width, int32_t height) {
    // The first string is the top row, so rows[0][0] is the cell at x 0 and the highest y; tests
    // that replace a letter rely on this. Checker(3, 2) gives 232 above 323.
    std::vector<std::string> rows;
    for (int32_t y = 0; y < height; ++y) {
        std::string row;
        for (int32_t x = 0; x < width; ++x) {
            row += (x + y) % 2 == 0 ? '2' : '3';
        }
        rows.push_back(row);
    }
    return rows;
}

// --- parameters ---

TEST(CollectingChipTest, CoversTakeWhatTheyCollectAndTheirFootprintFromTheirPattern) {
    struct Case {
        const char* what;
        uint32_t chipId;
        bool hasPattern;
        std::vector<std::pair<uint32_t, uint32_t>> entries;
        // Sets the count for a curtain but not for a photo frame, which needs one camera per
        // covered cell: 2 x 2 gives 4 although its link is 9, and 3 x 1 gives 3.
        int32_t link;
        uint32_t width, height;
        uint32_t collectId;
        int32_t count;
        uint32_t priority;
        uint32_t footprintW, footprintH;
    };
    const Case cases[] = {
        {"curtain", kCurtain, true, {{1, 4}, {2, 9}}, 5, 3, 2, 1, 5, 4, 3, 2},
        {"curtain without an entry", kCurtain, true, {}, 2, 2, 1, 0, 2, 0, 2, 1},
        {"curtain without a pattern", kCurtain, false, {}, 0, 0, 0, 0, 0, 0, 1, 1},
        {"photo frame: a camera per cell", kPhotoFrame, true, {{1, 7}}, 9, 2, 2, kCamera, 4, 7, 2, 2},
        {"photo frame without an entry", kPhotoFrame, true, {}, 0, 3, 1, kCamera, 3, 0, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelBuilder level(4, 3);
        level.Rows(Checker(4, 3)).Layer(0, 0, c.chipId, 0, 1).Goal(5, 9);
        // The layer names pattern 1 either way. When no such pattern exists, the curtain falls
        // back to chip 0, count 0, priority 0 and a footprint of one cell.
        if (c.hasPattern) {
            AddPattern(
                level,
                static_cast<EChipType>(c.chipId == kCurtain ? config::EChipType_Curtain : config::EChipType_PhotoFrame),
                1, c.entries, c.link, c.width, c.height);
        }
        Collectors f(level);
        const EChipType type = c.chipId == kCurtain ? config::EChipType_Curtain : config::EChipType_PhotoFrame;
        ChipCurtain* curtain = f.Curtain(0, 0, type);
        ASSERT_NE(curtain, nullptr);
        EXPECT_EQ(curtain->CollectChipId, c.collectId);
        EXPECT_EQ(curtain->CollectCount, c.count);
        EXPECT_EQ(curtain->Priority(), c.priority);
        EXPECT_EQ(curtain->Width(), c.footprintW);
        EXPECT_EQ(curtain->Height(), c.footprintH);
        // A cover can be looked up from the cells it spans: for 3 x 2 the chip found at (2, 1)
        // must be the same object as at (0, 0).
        EXPECT_EQ(f.Curtain(c.footprintW - 1, c.footprintH - 1, type), curtain) << "the far corner is covered";
        EXPECT_FALSE(f.run.At(0, 0).IsActive());
        EXPECT_EQ(curtain->GetFlyFrame(), type == config::EChipType_PhotoFrame ? f.run.Config().CurtainFlyCameraFrame
                                                                               : f.run.Config().CurtainFlyFrame);
    }
}

TEST(CollectingChipTest, ADrillsDirectionIsItsPatternWidthAndShapesItsTwoCells) {
    struct Case {
        uint32_t direction;
        uint32_t width, height;
    };
    // Directions 0 and 2 stand upright, 1 and 3 lie flat, and 7, outside that range, keeps its
    // value but takes the upright 1 x 2 shape.
    const Case cases[] = {{0, 1, 2}, {1, 2, 1}, {2, 1, 2}, {3, 2, 1}, {7, 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        LevelBuilder level(4, 4);
        level.Rows(Checker(4, 4)).Layer(1, 1, kDrill, 0, 1).Goal(5, 9);
        // For a drill the width slot of the pattern carries the direction. The height is 0 here,
        // yet the drill is one or two cells high, so its size comes from the direction.
        AddPattern(level, config::EChipType_Drill, 1, {{2, 6}}, 8, c.direction, 0);
        Collectors f(level);
        ChipDrill* drill = f.Drill(1, 1);
        ASSERT_NE(drill, nullptr);
        EXPECT_EQ(static_cast<uint32_t>(drill->Direction), c.direction);
        EXPECT_EQ(drill->Width(), c.width);
        EXPECT_EQ(drill->Height(), c.height);
        EXPECT_EQ(drill->CollectChipId, 2u);
        EXPECT_EQ(drill->CollectCount, 8);
        EXPECT_EQ(drill->Priority(), 6u);
        ASSERT_NE(f.run.Board().GetDrillList(), nullptr);
        EXPECT_EQ(f.run.Board().GetDrillList()->List().size(), 1u);
    }
}

// --- curtains ---

TEST(CollectingChipTest, CurtainsFillInPriorityOrderAndGoAfterTheLastFlight) {
    // Two 1 x 1 curtains collecting 1s: priority 3 at (3, 0), placed first, and priority 1 at (4, 0).
    LevelBuilder level(5, 3);
    level.Rows({"11111", "23232", "32323"})
        .Layer(3, 0, kCurtain, 0, 2)
        .Layer(4, 0, kCurtain, 0, 1)
        .Goal(kCurtain, 2)
        .Goal(5, 9);
    // The number beside the chip id is the priority, and 2 is the count. The curtain served first
    // is thus the one at (4, 0), although it was laid second.
    AddPattern(level, config::EChipType_Curtain, 1, {{1, 1}}, 2, 1, 1);
    AddPattern(level, config::EChipType_Curtain, 2, {{1, 3}}, 2, 1, 1);
    Collectors f(level);
    ChipCurtain* first = f.Curtain(4, 0);
    ChipCurtain* second = f.Curtain(3, 0);
    ASSERT_TRUE(first != nullptr && second != nullptr);
    const ChipCurtainList* list = f.run.Board().GetCurtainList(config::EChipType_Curtain);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->List().size(), 2u);
    EXPECT_EQ(list->List()[0].Curtain, first) << "lower priority first, whatever the placement order";

    f.HitAt(0, 2);
    auto flights = f.run.ChipActions(EChipActionType::Curtain_CollectChip);
    ASSERT_EQ(flights.size(), 1u);
    EXPECT_EQ(flights[0]->Key, first->Key);
    // The flight carries a picture of the destroyed piece as it was before the hit: grade 0, not
    // the -1 that a broken chip ends at.
    const auto& fly = *static_cast<const CollectChipParam*>(flights[0]->ChipParam);
    EXPECT_EQ(fly.Info.Pos, (int2{0, 2}));
    EXPECT_EQ(fly.Info.ChipId, 1u);
    EXPECT_EQ(fly.Info.Grade, 0);
    EXPECT_EQ(fly.FlyFrame, f.run.Config().CurtainFlyFrame);
    // The count drops when the flight starts, not when it lands, so later pieces in the same frame
    // already see which curtain still needs them.
    EXPECT_EQ(first->CollectCount, 1);

    // The second 1 fills the first curtain; the next two in the same frame go to the other; the fifth goes
    // nowhere.
    for (int32_t x = 1; x < 5; ++x) {
        f.HitAt(x, 2);
    }
    EXPECT_EQ(first->CollectCount, 0);
    EXPECT_EQ(second->CollectCount, 0);
    EXPECT_EQ(f.run.ChipActions(EChipActionType::Curtain_CollectChip).size(), 4u) << "four flights and no fifth";
    // A full curtain leaves the list of open collectors at once, though it keeps its cell until
    // the flight has landed.
    EXPECT_TRUE(list->List().empty());
    EXPECT_TRUE(f.run.At(4, 0).IsLock()) << "held until the last flight lands";

    // A delay of n frames runs on the (n + 1)th tick.
    f.run.Tick(f.run.Config().CurtainFlyFrame);
    // After CurtainFlyFrame ticks the delay has not run yet. It runs on the next one, and both
    // curtains go together because both were filled in the same frame.
    EXPECT_NE(f.Curtain(4, 0), nullptr);
    f.run.Tick();
    EXPECT_EQ(f.Curtain(3, 0), nullptr);
    EXPECT_EQ(f.Curtain(4, 0), nullptr);
    EXPECT_EQ(f.run.Board().LevelGoals()[0].Number, 0u);
    EXPECT_NE(f.run.Board().ChipCurtains(), nullptr) << "the registry keeps them";
}

TEST(CollectingChipTest, EqualPrioritiesAreOrderedByTheLevelsSeed) {
    // Two curtains of priority 2: which one is served first is drawn when they join, from the level's seed.
    auto firstOf = [](uint32_t seed) {
        LevelBuilder level(3, 2);
        level.Rows({"232", "323"}).Layer(0, 0, kCurtain, 0, 1).Layer(2, 0, kCurtain, 0, 1).Goal(5, 9);
        AddPattern(level, config::EChipType_Curtain, 1, {{1, 2}}, 2, 1, 1);
        level.level.add_seeds(seed);
        Collectors f(level);
        const ChipCurtainList* list = f.run.Board().GetCurtainList(config::EChipType_Curtain);
        EXPECT_EQ(list->List().size(), 2u);
        return list->List().front().Curtain->Owner->Pos().x;
    };
    bool seen[3] = {false, false, false};
    for (uint32_t i = 1; i <= 16; ++i) {
        // Unsigned arithmetic wraps at 32 bits, so the product is well defined for all 16 values.
        const uint32_t seed = i * 2654435761u; // spread over the whole range
        const int32_t first = firstOf(seed);
        ASSERT_TRUE(first == 0 || first == 2);
        seen[first] = true;
        // Starts a second board with the same seed, so an order that depended on anything left
        // over from the first would show here.
        EXPECT_EQ(firstOf(seed), first) << "the same seed, the same order";
    }
    // Needs both outcomes among the 16 seeds, which a fixed tie-break such as placement order
    // would fail.
    EXPECT_TRUE(seen[0] && seen[2]) << "either curtain may come first";
}

TEST(CollectingChipTest, SpawnRulesCountWhatTheCoversStillNeed) {
    LevelBuilder level(4, 2);
    level.Rows({"2323", "3232"})
        .Layer(0, 0, kCurtain, 0, 1)
        .Layer(1, 0, kCurtain, 0, 2)
        .Layer(2, 0, kPhotoFrame, 0, 1)
        .Goal(5, 9);
    AddPattern(level, config::EChipType_Curtain, 1, {{1, 1}}, 3, 1, 1);
    AddPattern(level, config::EChipType_Curtain, 2, {{1, 1}}, 4, 1, 1);
    AddPattern(level, config::EChipType_PhotoFrame, 1, {}, 0, 1, 1);
    Collectors f(level);
    config::PBBirthRule rule;
    rule.add_chips()->set_chip_id(kCurtain);
    // The curtains need 3 + 4 = 7. The 1 x 1 photo frame adds one camera for 8, and after the
    // first curtain drops from 3 to 1 the sum is 1 + 4 + 1 = 6, so the need follows the covers as
    // they stand.
    EXPECT_EQ(BirthRule(f.run.Board(), rule).GetNeedNumbers(), 7) << "every curtain's count";
    rule.add_chips()->set_chip_id(kPhotoFrame);
    EXPECT_EQ(BirthRule(f.run.Board(), rule).GetNeedNumbers(), 8) << "and the photo frame's";
    f.Curtain(0, 0)->CollectCount = 1;
    EXPECT_EQ(BirthRule(f.run.Board(), rule).GetNeedNumbers(), 6);
}

TEST(CollectingChipTest, ACoverTakesNoHitOfItsOwnAndShieldsWhatItCovers) {
    LevelBuilder level(3, 2);
    level.Rows({"232", "323"}).Layer(1, 0, kCurtain, 0, 1).Goal(kCurtain, 1);
    AddPattern(level, config::EChipType_Curtain, 1, {{1, 1}}, 3, 1, 1);
    Collectors f(level);
    // The curtain stops the hit without effect on itself: its count stays 3, and the colour piece
    // below survives.
    f.HitAt(1, 0);
    EXPECT_NE(f.Curtain(1, 0), nullptr);
    EXPECT_NE(f.run.At(1, 0).GetChip(config::EChipType_Color), nullptr) << "the piece under the curtain stays";
    EXPECT_EQ(f.Curtain(1, 0)->CollectCount, 3);
}

TEST(CollectingChipTest, OneChipFeedsOneCurtainAndOnePhotoFrame) {
    LevelBuilder level(4, 2);
    level.Rows({"2323", "3232"})
        .Layer(2, 0, kCurtain, 0, 1)
        .Layer(3, 0, kPhotoFrame, 0, 1)
        .Layer(0, 1, kCamera)
        .Goal(5, 9);
    // Removes the colour piece that Rows put in first, so the camera stands alone in its cell.
    level.FindCell(0, 1)->mutable_layers()->DeleteSubrange(0, 1);
    AddPattern(level, config::EChipType_Curtain, 1, {{kCamera, 1}}, 2, 1, 1);
    AddPattern(level, config::EChipType_PhotoFrame, 1, {{kCamera, 1}}, 0, 1, 1);
    Collectors f(level);
    ASSERT_NE(f.run.At(0, 1).GetChip(config::EChipType_Camera), nullptr);
    // Curtains and photo frames have separate lists, and each list serves one cover per chip. The
    // camera therefore starts two flights: the curtain goes from 2 to 1 and the frame from 1 to 0.
    f.HitAt(0, 1);
    EXPECT_EQ(f.run.ChipActions(EChipActionType::Curtain_CollectChip).size(), 2u);
    EXPECT_EQ(f.Curtain(2, 0)->CollectCount, 1);
    EXPECT_EQ(f.Curtain(3, 0, config::EChipType_PhotoFrame)->CollectCount, 0);
}

// --- drills ---

TEST(CollectingChipTest, ADrillCollectsOnlyColourPiecesOfItsIdOnAnUncoveredCell) {
    struct Case {
        const char* what;
        uint32_t collectId;
        bool covered;
        char piece; // at (0, 3)
        bool taken;
    };
    const Case cases[] = {
        {"its colour", 1, false, '1', true},
        {"another colour", 1, false, '2', false},
        {"its colour, drill covered by a chain", 1, true, '1', false},
        {"a special of its id", kHRocket, false, 'H', false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelBuilder level(3, 4);
        std::vector<std::string> rows = Checker(3, 4);
        rows[0][0] = c.piece;
        level.Rows(rows).Layer(2, 0, kDrill, 0, 1).Goal(5, 9);
        // An upright drill at (2, 0) also covers (2, 1), so both cells are cleared of their colour
        // piece.
        level.FindCell(2, 0)->mutable_layers()->DeleteSubrange(0, 1);
        level.FindCell(2, 1)->mutable_layers()->DeleteSubrange(0, 1);
        if (c.covered) {
            // A chain on one of its two cells is enough to stop the drill from collecting, even
            // its own colour.
            level.Layer(2, 0, kChain);
        }
        AddPattern(level, config::EChipType_Drill, 1, {{c.collectId, 1}}, 3, 0, 0);
        Collectors f(level);
        ChipDrill* drill = f.Drill(2, 0);
        ASSERT_NE(drill, nullptr);
        Chip* piece = f.run.At(0, 3).Chips().empty() ? nullptr : &*f.run.At(0, 3).Chips().front();
        ASSERT_NE(piece, nullptr);
        Chip* source = nullptr;
        // Asks the list without hitting the piece. The query changes no count, as the later check
        // shows: the one hit takes 3 down to 2.
        EXPECT_EQ(f.run.Board().GetDrillList()->TryGetCollectSource(*piece, source), c.taken);
        EXPECT_EQ(source, c.taken ? drill : nullptr);
        if (c.piece == 'H') {
            continue; // a hit would fire it
        }
        f.HitAt(0, 3);
        EXPECT_EQ(drill->CollectCount, c.taken ? 2 : 3);
        const auto flights = f.run.ChipActions(EChipActionType::Drill_CollectChip);
        ASSERT_EQ(flights.size(), c.taken ? 1u : 0u);
        if (c.taken) {
            EXPECT_EQ(static_cast<const CollectChipParam*>(flights[0]->ChipParam)->FlyFrame,
                      f.run.Config().DrillFlyFrame);
        }
    }
}

// Fills a drill with one piece and follows the fixed sequence: out of the list at once, gone after
// the flight, then, with its cells still locked, the line fired after a second delay.
TEST(CollectingChipTest, AFullDrillBreaksOutAndFiresItsLineFromBeyondItsHead) {
    struct Case {
        uint32_t direction;
        int2 second;
        // The first cell beyond the drill in its direction. Up and Down cover the same cells, (4,
        // 2) and (4, 3), yet start at (4, 4) and (4, 1); Right and Left, on (4, 2) and (5, 2),
        // start at (6, 2) and (3, 2).
        int2 start;
        ERocketType rocketType;
        int2 ahead;  // a box the line reaches
        int2 behind; // a box on the other side, which it does not
    };
    const Case cases[] = {
        {0, {4, 3}, {4, 4}, ERocketType::UpDrill, {4, 7}, {4, 0}},
        {1, {5, 2}, {6, 2}, ERocketType::RightDrill, {7, 2}, {1, 2}},
        {2, {4, 3}, {4, 1}, ERocketType::DownDrill, {4, 0}, {4, 6}},
        {3, {5, 2}, {3, 2}, ERocketType::LeftDrill, {0, 2}, {7, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        LevelBuilder level(8, 8);
        std::vector<std::string> rows = Checker(8, 8);
        rows[0][0] = '1'; // (0, 7)
        // Rows run from the top, so y is flipped: (4, 2) becomes rows[5][4].
        auto put = [&](int2 pos, char chip) { rows[7 - pos.y][pos.x] = chip; };
        put({4, 2}, '.');
        put(c.second, '.');
        put(c.ahead, 'B');
        put(c.behind, 'B');
        level.Rows(rows).Layer(4, 2, kDrill, 0, 1).Goal(kDrill, 1).Goal(5, 9);
        AddPattern(level, config::EChipType_Drill, 1, {{1, 1}}, 1, c.direction, 0);
        Collectors f(level);
        ChipDrill* drill = f.Drill(4, 2);
        ASSERT_NE(drill, nullptr);
        ASSERT_EQ(f.run.At(c.second.x, c.second.y).GetChip(config::EChipType_Drill), drill);
        // While the drill is collecting, the cell its line will start from is closed to kites and
        // the other side stays open. The cell opens again as soon as the drill is full, before the
        // line is fired.
        EXPECT_TRUE(f.run.Board().IsBlockKiteTarget(f.run.At(c.start.x, c.start.y)));
        EXPECT_FALSE(f.run.Board().IsBlockKiteTarget(f.run.At(c.behind.x, c.behind.y)));

        f.HitAt(0, 7);
        EXPECT_TRUE(f.run.Board().GetDrillList()->List().empty()) << "full: out of the list at once";
        EXPECT_FALSE(f.run.Board().IsBlockKiteTarget(f.run.At(c.start.x, c.start.y)));
        const Match3Config& config = f.run.Config();
        f.run.Tick(config.DrillFlyFrame + 1); // a delay of n frames runs on the (n + 1)th tick
        EXPECT_EQ(f.Drill(4, 2), nullptr) << "destroyed once the piece has flown in";
        EXPECT_EQ(f.run.Board().LevelGoals()[0].Number, 0u);
        // The drill has left its two cells, but they stay locked while the shot is pending.
        EXPECT_TRUE(f.run.At(4, 2).IsLock());
        EXPECT_TRUE(f.run.At(c.second.x, c.second.y).IsLock());
        EXPECT_TRUE(f.Rockets().empty());

        std::vector<BonusActionParam*> fired;
        int32_t ticks = 0;
        // The bound ends the loop when no rocket comes, so the failure shows in the size check
        // instead of as a hang.
        while (fired.empty() && ticks < config.DrillDelayFireFrame + 5) {
            f.run.Tick();
            ++ticks;
            fired = f.Rockets();
        }
        ASSERT_EQ(fired.size(), 1u);
        // Same rule as for the flight: a delay of n frames runs on tick n + 1.
        EXPECT_EQ(ticks, config.DrillDelayFireFrame + 1);
        EXPECT_EQ(fired[0]->Pos, c.start);
        const auto& rocket = *static_cast<const RocketParam*>(fired[0]->BonusParam);
        EXPECT_EQ(rocket.RocketType, c.rocketType);
        EXPECT_EQ(rocket.IntervalFame, config.DrillIntervalFame);

        ASSERT_TRUE(f.run.TickUntilSettled());
        EXPECT_EQ(f.run.At(c.ahead.x, c.ahead.y).GetChip(config::EChipType_Block), nullptr) << "the line reached it";
        EXPECT_NE(f.run.At(c.behind.x, c.behind.y).GetChip(config::EChipType_Block), nullptr) << "one way only";
    }
}

TEST(CollectingChipTest, WarmCollectingAndABreakOutAllocateNothing) {
    // A curtain at (0, 0) and an Up drill at (3, 0), both filled by the two 1s of the top row; boxes
    // everywhere else, so nothing falls and the drill line has work.
    LevelBuilder level(6, 8);
    level.Rows(std::vector<std::string>(8, "......")).Goal(5, 30);
    // Put is called below without a pattern, so the curtain and the drill take their values from
    // pattern id 0.
    AddPattern(level, config::EChipType_Curtain, 0, {{1, 1}}, 2, 1, 1);
    AddPattern(level, config::EChipType_Drill, 0, {{1, 1}}, 2, 0, 0);
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    Context& context = run.Ctx();
    Chessboard& board = run.Board();
    // Room for the messages is taken up front, so growth of this vector does not show in the
    // allocation count.
    context.Actions.reserve(4096);

    auto refill = [&] {
        // These four go in before the boxes; the other way round, boxes would occupy their cells.
        // The drill fills (3, 0) and (3, 1), so the box loop finds the latter taken.
        const std::pair<int2, uint32_t> pieces[] = {{{0, 0}, kCurtain}, {{3, 0}, kDrill}, {{0, 7}, 1}, {{1, 7}, 1}};
        for (const auto& [pos, chipId] : pieces) {
            if (run.At(pos.x, pos.y).Chips().empty()) {
                run.Put(pos.x, pos.y, chipId);
            }
        }
        for (const Cell* cell : board.Cells()) {
            if (cell->Chips().empty()) {
                run.Put(cell->Pos().x, cell->Pos().y, kBox);
            }
        }
    };
    auto round = [&] {
        // Each hit draws a fresh destroy key and so counts as an event of its own. The two pieces
        // feed both collectors, bringing each count from 2 to 0.
        for (int32_t x : {0, 1}) {
            DestroyParam hit;
            hit.Source = EDestroySource::RocketDestroy;
            hit.DestroyKey = context.DestroyKeyGenerator.Generate();
            run.At(x, 7).Destroy(hit, DestroyDirection::All);
        }
        for (int i = 0; i < 150; ++i) {
            context.Update();
            // Messages are handed back after each update so that later ones can reuse them;
            // holding on to them would force new ones to be allocated.
            for (IActionParam* param : context.Actions) {
                param->Return();
            }
            context.Actions.clear();
        }
    };

    // Three unmeasured rounds let pools and containers reach their working size. The fourth refill
    // stays outside the counter's scope, so the measurement covers collecting and the break-out
    // but not the placing of chips.
    for (int warm = 0; warm < 3; ++warm) {
        refill();
        round();
    }
    refill();
    {
        test::AllocationCounter counter;
        round();
        EXPECT_EQ(counter.Count(), 0u);
    }
    // These checks make sure that the measured round did its work; a round in which nothing
    // happened would also allocate nothing.
    EXPECT_EQ(run.At(0, 0).GetChip(config::EChipType_Curtain), nullptr) << "the curtain went";
    EXPECT_EQ(run.At(3, 0).GetChip(config::EChipType_Drill), nullptr) << "the drill broke out";
    EXPECT_TRUE(run.At(3, 7).Chips().empty()) << "its line reached the top";
    EXPECT_EQ(board.UnstableCount, 0);
}

// --- kites ---

TEST(CollectingChipTest, KitesAimThroughTheCollectorsAndKeepOffADrillsLane) {
    // A curtain collecting 1s at (0, 0), a photo frame at (1, 0); an Up drill at (3, 0) collecting 3s.
    LevelBuilder level(5, 5);
    std::vector<std::string> rows = Checker(5, 5);
    rows[0][0] = '1';
    level.Rows(rows).Layer(0, 0, kCurtain, 0, 1).Layer(1, 0, kPhotoFrame, 0, 1).Layer(4, 4, kCamera).Goal(5, 9);
    level.FindCell(4, 4)->mutable_layers()->DeleteSubrange(0, 1);
    for (int32_t y : {0, 1}) {
        level.FindCell(3, y)->mutable_layers()->DeleteSubrange(0, 1);
    }
    level.Layer(3, 0, kDrill, 0, 1);
    AddPattern(level, config::EChipType_Curtain, 1, {{1, 1}}, 4, 1, 1);
    AddPattern(level, config::EChipType_PhotoFrame, 1, {}, 0, 1, 1);
    AddPattern(level, config::EChipType_Drill, 1, {{3, 1}}, 4, 0, 0);
    Collectors f(level);
    Chessboard& board = f.run.Board();

    struct Source {
        int2 pos;
        Chip* expected;
    };
    // The collector that wants the chip is returned as the source. No collector wants a 2, so that
    // call returns false and leaves the pointer null. In the checker the top row, y 4, has a 3 at
    // column 1, and the row below it has a 2 there.
    const Source sources[] = {
        {{0, 4}, f.Curtain(0, 0)},                               // a 1
        {{4, 4}, f.Curtain(1, 0, config::EChipType_PhotoFrame)}, // a camera
        {{1, 4}, f.Drill(3, 0)},                                 // a 3
        {{1, 3}, nullptr},                                       // a 2
    };
    for (const Source& s : sources) {
        SCOPED_TRACE(testing::Message() << s.pos.x << "," << s.pos.y);
        Chip& chip = *f.run.At(s.pos.x, s.pos.y).Chips().front();
        Chip* source = nullptr;
        EXPECT_EQ(board.TryGetFlyKiteSource(chip, source), s.expected != nullptr);
        EXPECT_EQ(source, s.expected);
    }
    EXPECT_EQ(f.run.At(0, 4).GetFlyKiteData().Priority, f.Curtain(0, 0)->FlyKitePriority())
        << "a 1 is worth what the curtain is worth";

    // The drill covers (3, 0) and (3, 1) and points up, so its lane is the rest of the column, (3,
    // 2) to (3, 4). A cell in the neighbouring column stays open.
    for (int32_t y = 2; y < 5; ++y) {
        EXPECT_TRUE(board.IsBlockKiteTarget(f.run.At(3, y))) << y;
        EXPECT_FALSE(f.run.At(3, y).GetFlyKiteData().Chip.IsVaild()) << "the lane reads empty";
    }
    EXPECT_FALSE(board.IsBlockKiteTarget(f.run.At(2, 2)));
}

// --- the sample levels ---

TEST(CollectingChipTest, TheSampleLevelsAreWonByTheHintPlayer) {
    // 37: a curtain collecting 1s and a photo frame collecting cameras; 38: an Up and a Left drill that clear
    // boxes in their lanes.
    for (const char* name : {"PBLevelDef_main_37", "PBLevelDef_main_38"}) {
        SCOPED_TRACE(name);
        const test::SamplePlay play = test::PlaySampleLevel(name);
        EXPECT_EQ(play.result.End, test::HintBot::EEnd::Success) << play.Describe();
        EXPECT_EQ(play.goalsLeft, 0u) << "goals left" << play.goals;
    }
}

} // namespace
} // namespace orvel::match3
