// Road chips: the road start charges with every hit and, when the board is about to settle, walks its road
// one cell per unit of energy, removing the piece it leaves, swapping with movable pieces, breaking what
// matches break and stopping at blockers; at the last piece it goes, with the road end once no piece is
// left under the end.

#include "GroupFixture.h"
#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/chips/roads/ChipRoadBegin.h"
#include "match3/engine/chips/roads/ChipRoadEnd.h"
#include "match3/engine/core/config/Match3Config.h"
#include "match3/engine/core/runtime/Context.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvel::match3 {
namespace {

using test::BoardRun;
using test::ChipAt;
using test::GroupLayer;
using test::Hit;
using test::HitChip;
using test::LevelBuilder;
namespace GroupChip = test::GroupChip;

// Written into the config by RoadRun, so the frames the tests expect follow from this number:
// steps at 1, 5 and 9.
constexpr int32_t kMoveFrame = 4;
// A test blocker that neither falls, swaps nor breaks by matches, and keeps colour pieces out of its cell.
constexpr uint32_t kBlocker = 119;

// A road of `length` pieces along row 0 (piece i on column i) with the start on piece 0 and the 2 x 2 road end
// anchored on the last piece, on a board one column wider; boxes over the rest of row 1. `next` is put on
// column 1 when not 0.
LevelBuilder Road(int32_t length, uint32_t next = 0, int32_t nextGrade = 0) {
    // For a length of 5 the board is 6 x 2. The upper row is "BBBB..", whose two free cells take
    // the top half of the end, which covers columns 4 and 5 in both rows.
    LevelBuilder level(length + 1, 2);
    level.Rows(
        {std::string(static_cast<size_t>(length - 1), 'B') + "..", std::string(static_cast<size_t>(length + 1), '.')});
    for (int32_t x = 0; x < length; ++x) {
        // The last three arguments are the road's group, the piece's index and the number of
        // pieces, so all pieces here belong to road 1.
        GroupLayer(level, x, 0, GroupChip::RoadPath, 1, x, length);
    }
    level.Layer(0, 0, GroupChip::RoadBegin);
    level.Layer(length - 1, 0, GroupChip::RoadEnd);
    if (next != 0) {
        level.Layer(1, 0, next, nextGrade);
    }
    // The end's goal comes first because RoadEndTest reads it as LevelGoals()[0]. The thirty 1s
    // stay open when the end goes.
    level.Goal(GroupChip::RoadEnd, 1).Goal(1, 30);
    return level;
}

class RoadRun : public BoardRun {
public:
    // The blocker's definition is added through the provider callback, so it is known before a
    // level that places it is started. The move frame is set once the base class has built the
    // config.
    RoadRun()
        : BoardRun([](test::FakeConfigProvider& provider) {
              auto* entry = provider.Mutable<PBChipDefs>()->add_chips();
              entry->set_key(kBlocker);
              PBChip* chip = entry->mutable_value();
              chip->set_chip_id(kBlocker);
              chip->set_chip_type(config::EChipType_Wall);
              chip->set_property_id(103);
              chip->set_group_index(3);
          }) {
        Config().RoadMoveFrame = kMoveFrame;
    }

    // Looks the start up on each call, since it changes cells as it walks. Null means it has left
    // the board, which RoadEndTest checks for.
    ChipRoadBegin* Begin() {
        for (Cell* cell : Board().Cells()) {
            if (Chip* chip = cell->GetChip(config::EChipType_RoadBegin)) {
                return static_cast<ChipRoadBegin*>(chip);
            }
        }
        return nullptr;
    }
    // Gives -1, which is no column, when there is no start or it has no cell, so loops can compare
    // positions without a null check.
    int32_t BeginX() {
        ChipRoadBegin* begin = Begin();
        return begin != nullptr && begin->Owner != nullptr ? begin->Owner->Pos().x : -1;
    }
    // Sends real hits through the start's cell, each worth one unit of energy, so Charge(3) pays
    // for three steps. The start must be on the board.
    void Charge(int32_t times) {
        for (int32_t i = 0; i < times; ++i) {
            DestroyParam hit = Hit(EDestroySource::SideDestroy);
            Begin()->Owner->Destroy(ChipHandle(*Begin()), hit, 0, false);
        }
    }
    bool HasPath(int32_t x) { return ChipAt(*this, x, 0, config::EChipType_RoadPath) != nullptr; }
};

TEST(RoadTest, EveryHitButSelfChargesTheStartAndOnlySelfTakesPiecesAway) {
    struct Case {
        EChipType type;
        EDestroySource source;
        bool gone;
    };
    // Self may come with other source bits for the start and the road pieces, but the end goes by
    // plain Self alone: Self | BombDestroy leaves it standing.
    const Case cases[] = {
        {config::EChipType_RoadBegin, EDestroySource::MatchDestroy, false},
        {config::EChipType_RoadBegin, EDestroySource::RocketDestroy, false},
        {config::EChipType_RoadBegin, EDestroySource::HammerDestroy, false},
        {config::EChipType_RoadBegin, EDestroySource::Self | EDestroySource::BombDestroy, true},
        {config::EChipType_RoadPath, EDestroySource::BombDestroy, false},
        {config::EChipType_RoadPath, EDestroySource::Self | EDestroySource::BombDestroy, true},
        {config::EChipType_RoadEnd, EDestroySource::Self | EDestroySource::BombDestroy, false},
        {config::EChipType_RoadEnd, EDestroySource::RainbowDestroy, false},
        {config::EChipType_RoadEnd, EDestroySource::Self, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " hit by " +
                     std::to_string(static_cast<int>(c.source)));
        RoadRun run;
        ASSERT_TRUE(run.Start(Road(5).level));
        const int32_t x = c.type == config::EChipType_RoadEnd ? 4 : 0;
        // The hit is accepted even where the chip stays, so the return value alone does not tell
        // whether anything was removed.
        EXPECT_TRUE(HitChip(run, x, 0, c.type, Hit(c.source)));
        EXPECT_EQ(ChipAt(run, x, 0, c.type) == nullptr, c.gone);
        if (c.type == config::EChipType_RoadBegin && !c.gone) {
            EXPECT_EQ(run.Begin()->Energy(), 1);
            EXPECT_EQ(run.Begin()->Grade, 0);
        }
    }
    RoadRun run;
    ASSERT_TRUE(run.Start(Road(5).level));
    // The end is anchored on (4, 0), so (5, 1) is its far corner; the chip is found through a
    // covered cell as well as through its anchor.
    EXPECT_FALSE(ChipAt(run, 5, 1, config::EChipType_RoadEnd)->IsVaildFlyKiteTarget());
}

TEST(RoadTest, AChargeOfThreeWalksThreeCellsOneEveryMoveFrameWhenTheBoardSettles) {
    RoadRun run;
    ASSERT_TRUE(run.Start(Road(8).level));
    ASSERT_TRUE(run.TickUntilSettled());
    EXPECT_TRUE(run.Board().OnWillStable()) << "an uncharged start does nothing";
    run.Charge(3);
    // OnWillStable answers false when it has started something. The walk then holds one unstable
    // count until it is over, which keeps the board from settling.
    EXPECT_FALSE(run.Board().OnWillStable()) << "a walk starts";
    EXPECT_EQ(run.Board().UnstableCount, 1);
    EXPECT_FALSE(run.Board().IsStable());

    std::vector<int> stepFrames;
    // Sixteen frames reach past frame 13, where a fourth step would come, so a walk that spent too
    // little energy would be caught.
    for (int frame = 1; frame <= 16; ++frame) {
        const int32_t before = run.BeginX();
        run.Tick();
        const auto moves = run.ChipActions(EChipActionType::RoadBegin_Move);
        // A step is told by the start's changed column; each one must come with exactly one move
        // message, and the frames between must send none.
        if (run.BeginX() != before) {
            stepFrames.push_back(frame);
            ASSERT_EQ(moves.size(), 1u);
            const auto& move = *static_cast<const RoadBeginMoveParam*>(moves[0]->ChipParam);
            EXPECT_EQ(move.FromPos, (int2{before, 0}));
            EXPECT_EQ(move.ToPos, (int2{before + 1, 0}));
            EXPECT_EQ(move.Frame, kMoveFrame);
            EXPECT_FALSE(move.IsCompleted);
            EXPECT_EQ(move.SwapChipKey, 0);
            EXPECT_EQ(move.MusicBoxKey, ChipAt(run, 7, 0, config::EChipType_RoadEnd)->Key);
            EXPECT_FALSE(run.HasPath(before)) << "the piece it left is gone";
            EXPECT_TRUE(run.At(before, 0).IsLock());
        } else {
            EXPECT_TRUE(moves.empty());
        }
    }
    EXPECT_EQ(stepFrames, (std::vector<int>{1, 1 + kMoveFrame, 1 + 2 * kMoveFrame}));
    EXPECT_EQ(run.BeginX(), 3);
    EXPECT_EQ(run.Begin()->Energy(), 0);
    EXPECT_EQ(run.Board().UnstableCount, 0);
    // Three of the eight pieces are gone. The piece on column 3 stays, since a piece is removed
    // only when the start leaves it.
    for (int32_t x = 3; x < 8; ++x) {
        EXPECT_TRUE(run.HasPath(x)) << x;
    }
}

TEST(RoadTest, TheBoardStaysUnsettledWhileAChargedStartWalks) {
    RoadRun run;
    ASSERT_TRUE(run.Start(Road(6).level));
    ASSERT_TRUE(run.TickUntilSettled());
    run.Charge(2);
    // A hit from a move leaves the board unsettled; the walk starts when it is about to settle again.
    run.Board().EnterState(Chessboard::EState::Unstable);
    std::vector<int> stepFrames;
    int settledAt = 0;
    // settledAt stays 0 if the board does not settle within 30 frames, and the lower bound at the
    // end then fails as well.
    for (int frame = 1; frame <= 30 && settledAt == 0; ++frame) {
        const int32_t before = run.BeginX();
        run.Tick();
        if (run.BeginX() != before) {
            stepFrames.push_back(frame);
        }
        if (!run.Board().IsState(Chessboard::EState::Unstable)) {
            settledAt = frame;
        }
    }
    // Started in the first frame's state step, so the first step comes a frame later.
    EXPECT_EQ(stepFrames, (std::vector<int>{2, 2 + kMoveFrame}));
    EXPECT_EQ(run.BeginX(), 2);
    // The steps come at frames 2 and 6, and the last one still has its four frames to run, so the
    // board may not settle before frame 10.
    EXPECT_GE(settledAt, 2 + 2 * kMoveFrame) << "unsettled until the walk has used its last unit";
}

// What one step does with the piece on the next road cell.
struct NextCase {
    const char* name;
    uint32_t chipId;
    int32_t grade;
    int32_t beginXAfter;
    // The chip left on column 0 (the start's old cell) or on column 1, by chip id; 0 for none.
    uint32_t chipAt0;
    uint32_t chipAt1;
};

class RoadNextCellTest : public testing::TestWithParam<NextCase> {};

TEST_P(RoadNextCellTest, OneStepSwapsBreaksOrIsSpent) {
    const NextCase& c = GetParam();
    RoadRun run;
    ASSERT_TRUE(run.Start(Road(6, c.chipId, c.grade).level));
    // The key is read before the step, because afterwards the piece may lie on column 0 or be
    // gone.
    const int32_t nextKey = c.chipId != 0 ? run.At(1, 0).DestroyableChips().front()->Key : 0;
    // Two units: one for the step under test and one to show what the start does next.
    run.Charge(2);
    ASSERT_FALSE(run.Board().OnWillStable());
    run.Tick();
    EXPECT_EQ(run.BeginX(), c.beginXAfter);
    EXPECT_EQ(run.Begin()->Energy(), 1) << "the try used one unit";
    // Looks past the road piece and the start to whatever else lies in the cell. The fallback is
    // 0u because both returns of the lambda must have the same type.
    auto topChipId = [&](int32_t x) {
        for (const ChipHandle& chip : run.At(x, 0).Chips()) {
            if (chip->ChipType() != config::EChipType_RoadPath && chip->ChipType() != config::EChipType_RoadBegin) {
                return chip->ChipId();
            }
        }
        return 0u;
    };
    EXPECT_EQ(topChipId(0), c.chipAt0);
    EXPECT_EQ(topChipId(1), c.chipAt1);
    EXPECT_EQ(run.HasPath(0), c.beginXAfter == 0) << "the piece goes only when the start leaves it";
    const auto moves = run.ChipActions(EChipActionType::RoadBegin_Move);
    ASSERT_EQ(moves.size(), c.beginXAfter == 1 ? 1u : 0u);
    if (!moves.empty()) {
        const auto& move = *static_cast<const RoadBeginMoveParam*>(moves[0]->ChipParam);
        // The message names a swapped piece only when one really changed places. A box that broke
        // leaves the key at 0, as an empty cell does.
        EXPECT_EQ(move.SwapChipKey, c.chipAt0 != 0 ? nextKey : 0);
    }
    // The second unit: a blocked start stays blocked, a free one walks on.
    run.Tick(2 * kMoveFrame);
    EXPECT_EQ(run.Begin()->Energy(), 0);
    // The blocker holds the start at 0 through both tries. The box of grade 1 loses its grade on
    // the first try and breaks on the second, which gives 2 - 1 = 1. The other cases take both
    // steps and reach 2.
    EXPECT_EQ(run.BeginX(), c.chipId == kBlocker ? 0 : 2 - (c.grade > 0 ? 1 : 0));
    EXPECT_EQ(run.Board().UnstableCount, 0);
}

// The two box cases differ only in grade: at 0 the hit breaks the box and the start enters in the
// same step, at 1 the box outlives the hit and the start stays.
INSTANTIATE_TEST_SUITE_P(
    Road, RoadNextCellTest,
    testing::Values(NextCase{"AnEmptyCellIsEntered", 0, 0, 1, 0, 0}, NextCase{"AColourPieceSwapsPlaces", 2, 0, 1, 2, 0},
                    NextCase{"ABoxThatBreaksClearsTheWayInTheSameStep", GroupChip::Box, 0, 1, 0, 0},
                    NextCase{"ABoxThatSurvivesSpendsTheStep", GroupChip::Box, 1, 0, 0, GroupChip::Box},
                    NextCase{"ABlockerBlocksEveryStep", kBlocker, 0, 0, 0, kBlocker}),
    [](const testing::TestParamInfo<NextCase>& info) { return info.param.name; });

struct EndCase {
    const char* name;
    // A piece of another road on the end's upper right cell.
    bool otherRoadUnderEnd;
    bool endGoes;
};

class RoadEndTest : public testing::TestWithParam<EndCase> {};

TEST_P(RoadEndTest, TheLastStepCompletesTheRoadAndTheStartGoesAMoveFrameLater) {
    const EndCase& c = GetParam();
    LevelBuilder level = Road(2);
    if (c.otherRoadUnderEnd) {
        // A single piece of road 2 on (2, 1), the upper right of the cells (1..2, 0..1) that the
        // end covers.
        GroupLayer(level, 2, 1, GroupChip::RoadPath, 2, 0, 1);
    }
    RoadRun run;
    ASSERT_TRUE(run.Start(level.level));
    const int32_t endKey = ChipAt(run, 1, 0, config::EChipType_RoadEnd)->Key;
    const int32_t beginKey = run.Begin()->Key;
    // The road has a single step to walk, so two of the three units are left over. They must not
    // keep the board unsettled after the start is gone.
    run.Charge(3);
    ASSERT_FALSE(run.Board().OnWillStable());

    run.Tick();
    EXPECT_EQ(run.BeginX(), 1);
    const auto moves = run.ChipActions(EChipActionType::RoadBegin_Move);
    ASSERT_EQ(moves.size(), 1u);
    const auto& move = *static_cast<const RoadBeginMoveParam*>(moves[0]->ChipParam);
    EXPECT_TRUE(move.IsCompleted);
    EXPECT_EQ(move.MusicBoxKey, endKey);
    EXPECT_FALSE(run.HasPath(0)) << "the piece it left";
    EXPECT_FALSE(run.HasPath(1)) << "the last piece, under the start";

    // The completing step came in tick 1. The start must still stand after tick 4 and go in tick
    // 5, so both sides of the move frame are checked.
    run.Tick(kMoveFrame - 1);
    EXPECT_NE(run.Begin(), nullptr) << "removed a move frame after the last step";
    run.Tick();
    EXPECT_EQ(run.Begin(), nullptr);
    const std::vector<int32_t> destroyed = test::DestroyedKeys(run);
    ASSERT_FALSE(destroyed.empty());
    // The start is destroyed first; in the first case the end follows it.
    EXPECT_EQ(destroyed[0], beginKey);
    EXPECT_EQ(ChipAt(run, 1, 0, config::EChipType_RoadEnd) == nullptr, c.endGoes);
    EXPECT_EQ(run.Board().LevelGoals()[0].Number, c.endGoes ? 0u : 1u);
    EXPECT_EQ(run.Board().UnstableCount, 0) << "the energy left over goes with the start";
}

INSTANTIATE_TEST_SUITE_P(Road, RoadEndTest,
                         testing::Values(EndCase{"TheEndGoesWithTheStart", false, true},
                                         EndCase{"TheEndStaysOverAnotherRoad", true, false}),
                         [](const testing::TestParamInfo<EndCase>& info) { return info.param.name; });

// Plays a whole sample level with the hint player, so roads are tested together with the other
// pieces. On a failure Describe() adds the course of the play to the message.
TEST(RoadTest, TheSampleLevelOfPrintersJarsAndARoadIsWonByTheHintPlayer) {
    const test::SamplePlay play = test::PlaySampleLevel("PBLevelDef_main_32");
    EXPECT_EQ(play.result.End, test::HintBot::EEnd::Success) << play.Describe();
}

} // namespace
} // namespace orvel::match3
