// Tool hints: when the shuffle tool is pointed to, which hammer cells, dart rows and bowling columns
// finish every goal with one use (cascades included), the spacing between tool hints and the chip kinds
// that block them.

#include "match3/engine/board/hints/PropTipsData.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/support/BoardFixture.h"

#include <gtest/gtest.h>

namespace orvel::match3 {
namespace {

using test::BoardRun;
using test::FakeConfigProvider;
using test::kBox;
using test::kIce;
using test::LevelBuilder;

// The hint's fields as a plain value, so that a test can compare a whole answer at once. The cells
// compare in order, which makes the order of the search part of what is tested.
struct Answer {
    EPropId PropId = EPropId::None;
    bool IsForceRefresh = false;
    std::vector<int2> Poses;

    friend bool operator==(const Answer&, const Answer&) = default;
};

// Lets a failed comparison print the tool and its cells in readable form; GoogleTest finds the
// operator because it stands in the namespace of Answer.
std::ostream& operator<<(std::ostream& out, const Answer& a) {
    out << "prop " << static_cast<int>(a.PropId) << (a.IsForceRefresh ? " forced" : "") << " at";
    for (int2 p : a.Poses) {
        out << " (" << p.x << "," << p.y << ")";
    }
    return out;
}

NeedPropTipsDataParam Counts(int32_t hammer, int32_t dart, int32_t bowling, int32_t refresh) {
    NeedPropTipsDataParam param;
    param.HammerCount = hammer;
    param.DartCount = dart;
    param.BowlingCount = bowling;
    param.RefreshCount = refresh;
    return param;
}

// A 3 x 3 board: boxes at (1, 2) and (0, 0), ice under the 1 at (1, 1); column 2 holds two 3s and column 1
// two 1s, but no row holds two of a colour.
struct PropFixture {
    BoardRun run;

    // The edit is applied to the configuration before the level starts. The checks in the body are
    // EXPECT ones, because an ASSERT returns from its function and cannot be used in a
    // constructor.
    explicit PropFixture(
        std::vector<std::pair<uint32_t, uint32_t>> goals, ContextInit init = {},
        const std::function<void(FakeConfigProvider&)>& edit = [](FakeConfigProvider&) {})
        : run(edit) {
        LevelBuilder level(3, 3, 20);
        // The first string is the top row, y = 2, and the position in a string is x. So the B of
        // the first row is the box at (1, 2) and the B of the last one the box at (0, 0).
        level.Rows({"3B2", //
                    "2i3", //
                    "B13"});
        for (const auto& [chipId, number] : goals) {
            level.Goal(chipId, number);
        }
        EXPECT_TRUE(run.Start(level.level, init));
        EXPECT_TRUE(run.TickUntilSettled());
    }

    // Left moves and remaining goal numbers; every goal gets an origin of 20.
    void Set(uint32_t leftSteps, uint32_t usedSteps, std::vector<uint32_t> remaining) {
        run.Board().SetLeftSteps(leftSteps);
        run.Board().UseStepCount = usedSteps;
        // Goals are written by index in the order they were given to the constructor, so there may
        // be no more numbers here than the level has goals.
        for (size_t i = 0; i < remaining.size(); ++i) {
            run.Board().LevelGoals()[i].OriginNumber = 20;
            run.Board().LevelGoals()[i].Number = remaining[i];
        }
    }

    // The answer is collected in new poses each time, but the hint data lives on the board and
    // remembers when it last gave a tool hint, so repeated questions to one fixture depend on each
    // other.
    Answer Ask(const NeedPropTipsDataParam& param) {
        PropTipsPoses poses;
        run.Board().GetPropTipsData().UpdatePropTips(poses, param);
        return {poses.PropId, poses.IsForceRefresh, poses.Poses};
    }
};

// Behind means that a smaller share of the goal is done than of the moves. With 18 of 20 moves
// used, 10 left of 20 is half done and behind, while 2 left is 90 percent done and on schedule.
// With 19 used, the same 2 left falls behind 95 percent. In the last moves the hint is forced and
// needs no shuffles in hand; earlier it needs ten.
TEST(PropTipsTest, ShuffleHintWhenTheGoalsLagBehindTheMoves) {
    struct Case {
        const char* name;
        uint32_t left;
        uint32_t used;
        uint32_t remaining;
        NeedPropTipsDataParam counts;
        Answer expected;
    };
    // Moves: 20 in all; the goal's origin is 20.
    const Case cases[] = {
        {"two moves left and behind, whatever the tools", 2, 18, 10, Counts(0, 0, 0, 0), {EPropId::Refresh, true, {}}},
        {"last move, barely behind", 1, 19, 2, Counts(0, 0, 0, 0), {EPropId::Refresh, true, {}}},
        {"on schedule is no hint", 2, 18, 2, Counts(0, 0, 0, 0), {}},
        {"ten shuffles, five used, behind", 10, 5, 16, Counts(0, 0, 0, 10), {EPropId::Refresh, false, {}}},
        {"nine shuffles are not enough", 10, 5, 16, Counts(0, 0, 0, 9), {}},
        {"four used moves are too early", 10, 4, 16, Counts(0, 0, 0, 10), {}},
        {"a goal above its origin is left out", 2, 18, 21, Counts(0, 0, 0, 0), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new board for each case, so that no hint of an earlier case can influence the next
        // one.
        PropFixture f({{3, 10}});
        f.Set(c.left, c.used, {c.remaining});
        EXPECT_EQ(f.Ask(c.counts), c.expected);
    }
}

TEST(PropTipsTest, NoShuffleHintInAnEndlessLevel) {
    ContextInit init;
    init.levelMode = 3;
    PropFixture f({{3, 10}}, init);
    // The mode is set as a bare number, so this makes sure that it really became the endless mode;
    // otherwise the missing hint below would prove nothing.
    ASSERT_EQ(f.run.Ctx().LevelMode, ELevelMode::Endless);
    // The numbers of the forced shuffle hint in the test above, with ten shuffles as well, so only
    // the level mode can be what holds the hint back.
    f.Set(2, 18, {10});
    EXPECT_EQ(f.Ask(Counts(0, 0, 0, 10)), Answer{});
}

// The tools are tried in the order hammer, dart, bowling, and the first one that can finish
// answers with all its places. For the two 3s a hammer takes one chip and no row holds two, so the
// answer falls to column 2. A dart row is given by its cell at x = 0, a bowling column by its cell
// at y = 0.
TEST(PropTipsTest, ToolThatFinishesEveryGoalWithOneUse) {
    struct Case {
        const char* name;
        std::vector<std::pair<uint32_t, uint32_t>> goals;
        NeedPropTipsDataParam counts;
        Answer expected;
    };
    // Two moves left of 20 and the goals on schedule (at most 2 of 20 left): no shuffle hint.
    const Case cases[] = {
        // Cells in scan order: the top row first.
        {"every box one hit destroys", {{kBox, 1}}, Counts(1, 1, 1, 0), {EPropId::Hammer, false, {{1, 2}, {0, 0}}}},
        {"ice under a chip goes with the cascade", {{kIce, 1}}, Counts(1, 0, 0, 0), {EPropId::Hammer, false, {{1, 1}}}},
        {"two goals need two uses", {{kBox, 1}, {kIce, 1}}, Counts(1, 0, 0, 0), {}},
        {"without a hammer every dart row", {{kBox, 1}}, Counts(0, 1, 1, 0), {EPropId::Dart, false, {{0, 0}, {0, 2}}}},
        {"one column holds both 3s", {{3, 2}}, Counts(1, 1, 1, 0), {EPropId::Bowling, false, {{2, 0}}}},
        {"one column holds both 1s", {{1, 2}}, Counts(0, 1, 1, 0), {EPropId::Bowling, false, {{1, 0}}}},
        {"no tool in hand", {{kBox, 1}}, Counts(0, 0, 0, 5), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PropFixture f(c.goals);
        std::vector<uint32_t> remaining;
        for (const auto& goal : c.goals) {
            remaining.push_back(goal.second);
        }
        f.Set(2, 18, remaining);
        EXPECT_EQ(f.Ask(c.counts), c.expected);
    }
}

TEST(PropTipsTest, ChipsThatNeedMoreHitsAreNotHammerHints) {
    PropFixture f({{kBox, 1}});
    f.Set(2, 18, {1});
    Cell& cell = f.run.At(0, 0);
    ChipHandle box;
    ASSERT_TRUE(cell.TryGetFristDestroyableChip(box));
    // The raised grade makes the box at (0, 0) outlast a single hit, so of the two boxes only the
    // one at (1, 2) still finishes the goal.
    box->Grade = 1;
    EXPECT_EQ(f.Ask(Counts(1, 0, 0, 0)), (Answer{EPropId::Hammer, false, {{1, 2}}}));
}

// One fixture is used throughout, because the spacing is measured from the last tool hint. The
// hint at 0 used moves blocks the one at 1; at 2 the distance is enough and 2 is recorded, which
// in turn blocks the one at 3.
TEST(PropTipsTest, ToolHintsComeInTheLastThreeMovesAndTwoMovesApart) {
    PropFixture f({{kBox, 1}});
    const NeedPropTipsDataParam hammer = Counts(1, 0, 0, 0);
    f.Set(4, 0, {1});
    EXPECT_EQ(f.Ask(hammer).PropId, EPropId::None) << "four moves left";
    f.Set(3, 0, {1});
    EXPECT_EQ(f.Ask(hammer).PropId, EPropId::Hammer) << "the first may come before any move";
    f.Set(3, 1, {1});
    EXPECT_EQ(f.Ask(hammer).PropId, EPropId::None);
    f.Set(2, 2, {1});
    EXPECT_EQ(f.Ask(hammer).PropId, EPropId::Hammer);
    EXPECT_EQ(f.run.Board().GetPropTipsData().LastTipsUseSteps(), 2u);
    f.Set(1, 3, {1});
    EXPECT_EQ(f.Ask(hammer).PropId, EPropId::None);
}

TEST(PropTipsTest, ChipKindsThatBlockToolHintsLeaveShuffleHints) {
    const auto blockBoxes = [](FakeConfigProvider& provider) {
        // The entry is looked up by the chip id in its value, so the test does not depend on how
        // the map is keyed.
        for (auto& entry : *provider.Mutable<PBChipDefs>()->mutable_chips()) {
            if (entry.value().chip_id() == kBox) {
                entry.mutable_value()->set_block_prop_tips(true);
            }
        }
    };
    PropFixture f({{kBox, 1}}, {}, blockBoxes);
    f.Set(2, 18, {1});
    EXPECT_EQ(f.Ask(Counts(1, 1, 1, 0)), Answer{});
    // Half of the goal is open with two moves left, which is far behind schedule. The blocked chip
    // kind must not suppress the forced shuffle hint.
    f.Set(2, 18, {10});
    EXPECT_EQ(f.Ask(Counts(1, 1, 1, 0)), (Answer{EPropId::Refresh, true, {}}));
}

TEST(PropTipsTest, TheRequestIsAnsweredThroughTheHintMessage) {
    PropFixture f({{kBox, 1}});
    f.Set(2, 18, {1});
    // The request is only a flag and its parameters on the context; the next tick picks it up and
    // sends the answer as a message.
    f.run.Ctx().NeedPropTipsData = true;
    f.run.Ctx().NeedPropTipsDataParam = Counts(1, 0, 0, 0);
    f.run.Tick();
    SwapTipsParam* answer = nullptr;
    // Swap hints share this message type, so the state picks out the update. The cast relies on
    // messages of this action type being SwapTipsParam objects. If there are several updates, the
    // last one counts.
    for (IActionParam* param : f.run.Messages(EActionType::SwapTips)) {
        if (static_cast<SwapTipsParam*>(param)->State == ESwapTipsState::Update) {
            answer = static_cast<SwapTipsParam*>(param);
        }
    }
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->PropTips.PropId, EPropId::Hammer);
    EXPECT_EQ(answer->PropTips.Poses, (std::vector<int2>{{1, 2}, {0, 0}}));
}

// A ribbon counts as collected once no chip stands between it and the exit at the bottom of its
// column. In the second case the chips at (0, 1) and (0, 0) both block the ribbon at (0, 2): one
// hammer hit leaves one of them, one bowling column takes both.
TEST(PropTipsTest, CollectionItemsCountOnceTheirWayToTheExitIsCleared) {
    using test::kRibbon;
    constexpr uint32_t kExit = 23;
    struct Case {
        const char* name;
        std::vector<std::string> rows; // the top row first; every bottom cell is an exit unless noExit
        uint32_t ribbons;              // the goal
        NeedPropTipsDataParam counts;
        Answer expected;
        // The block stands under both ribbons, so one hit opens two ways but is credited with one
        // item: a goal of 2 is not finished, a goal of 1 is. Each of its four cells is then an
        // answer.
        bool bigBlock = false; // a 2 x 2 block at (0, 0) in place of the dots
        bool noExit = false;
    };
    const Case cases[] = {
        {"the chip on the exit is the item's only blocker",
         {"R2", "13"},
         1,
         Counts(1, 0, 0, 0),
         {EPropId::Hammer, false, {{0, 0}}}},
        {"two chips in the way: a hammer is not enough", {"R2", "23", "12"}, 1, Counts(1, 0, 0, 0), {}},
        {"two chips in the way: one bowling column clears both",
         {"R2", "23", "12"},
         1,
         Counts(1, 1, 1, 0),
         {EPropId::Bowling, false, {{0, 0}}}},
        {"one dart row: one item for each chip it destroys",
         {"RR", "12"},
         2,
         Counts(0, 1, 0, 0),
         {EPropId::Dart, false, {{0, 0}}}},
        {"one chip clearing two ways counts one item", {"RR", "..", ".."}, 2, Counts(1, 0, 0, 0), {}, true},
        {"one chip clearing the way of the one item needed",
         {"RR", "..", ".."},
         1,
         Counts(1, 0, 0, 0),
         {EPropId::Hammer, false, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
         true},
        {"a way without an exit is no way", {"R2", "13"}, 1, Counts(1, 0, 0, 0), {}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto height = static_cast<int32_t>(c.rows.size());
        LevelBuilder level(2, height, 20);
        level.Rows(c.rows).Goal(kRibbon, c.ribbons);
        if (c.bigBlock) {
            level.Layer(0, 0, test::TestChip::FixedBig);
        }
        if (!c.noExit) {
            // Exits go under both columns, so each ribbon has one at the bottom of its own way.
            // Without them, clearing the chips below collects nothing and there is no hint.
            level.Layer(0, 0, kExit).Layer(1, 0, kExit);
        }
        BoardRun run;
        ASSERT_TRUE(run.Start(level.level));
        ASSERT_TRUE(run.TickUntilSettled());
        // Two moves left of 20, and the goal far enough from its origin that no shuffle hint comes first.
        run.Board().SetLeftSteps(2);
        run.Board().UseStepCount = 18;
        run.Board().LevelGoals()[0].OriginNumber = 20;
        PropTipsPoses poses;
        run.Board().GetPropTipsData().UpdatePropTips(poses, c.counts);
        EXPECT_EQ((Answer{poses.PropId, poses.IsForceRefresh, poses.Poses}), c.expected);
        // The search tries out the effect of each tool, so the real goal must still show its full
        // number afterwards.
        EXPECT_EQ(run.Board().LevelGoals()[0].Number, c.ribbons) << "the search changes nothing";
    }
}

} // namespace
} // namespace orvel::match3
