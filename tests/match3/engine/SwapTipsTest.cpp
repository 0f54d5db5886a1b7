// Move hints: the ranks of special pairs and matches, the order in which moves are handed out, the host
// random draw among equal ranks, and no hints while a tutorial step is left.

#include "match3/engine/board/hints/SwapTipsData.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/support/BoardFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace orvel::match3 {
namespace {

using test::BoardRun;
using test::LevelBuilder;
using P = SwapTipsData::EPriority;

struct Tip {
    int2 Pos1;
    int2 Pos2;
    bool HasPoses = false;
    std::vector<int2> Poses;

    friend bool operator==(const Tip&, const Tip&) = default;
};

std::ostream& operator<<(std::ostream& out, const Tip& tip) {
    return out << "(" << tip.Pos1.x << "," << tip.Pos1.y << ")->(" << tip.Pos2.x << "," << tip.Pos2.y << ")"
               << (tip.HasPoses ? " match" : " pair");
}

Tip PairTip(int2 a, int2 b) {
    return {a, b, false, {}};
}

std::vector<Tip> Copy(const std::vector<SwapTipPoses>& list) {
    std::vector<Tip> tips;
    for (const SwapTipPoses& entry : list) {
        Tip tip{entry.Pos1, entry.Pos2, entry.Poses.IsVaild(), {}};
        if (tip.HasPoses) {
            tip.Poses.assign(entry.Poses.Item->List.begin(), entry.Poses.Item->List.end());
            std::sort(tip.Poses.begin(), tip.Poses.end(),
                      [](int2 a, int2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
        }
        tips.push_back(tip);
    }
    return tips;
}

// The board's hints now, with their position lists released again.
std::vector<Tip> Hints(BoardRun& run, int32_t turnCount) {
    run.Config().SwapTipsTurnCount = turnCount;
    std::vector<SwapTipPoses> list;
    run.Board().GetSwapTipsData().UpdateSwapTips(list);
    std::vector<Tip> tips = Copy(list);
    for (const SwapTipPoses& entry : list) {
        entry.Poses.RemoveReference();
    }
    return tips;
}

bool StartSettled(BoardRun& run, const LevelBuilder& level) {
    return run.Start(level.level) && run.TickUntilSettled();
}

struct PairCase {
    EChipType a;
    EChipType b;
    P expected;
};

TEST(SwapTipsTest, SpecialPairRanksTakeEitherOrder) {
    const PairCase cases[] = {
        {config::EChipType_Rainbow, config::EChipType_Rainbow, P::RainbowRainbow},
        {config::EChipType_Rainbow, config::EChipType_Bomb, P::RainbowBomb},
        {config::EChipType_Rainbow, config::EChipType_H_Rocket, P::RainbowRocket},
        {config::EChipType_Rainbow, config::EChipType_V_Rocket, P::RainbowRocket},
        {config::EChipType_Rainbow, config::EChipType_Kite, P::RainbowKite},
        {config::EChipType_Rainbow, config::EChipType_Color, P::RainbowChip},
        {config::EChipType_Bomb, config::EChipType_Bomb, P::BombBomb},
        {config::EChipType_Bomb, config::EChipType_V_Rocket, P::BombRocket},
        {config::EChipType_Bomb, config::EChipType_Kite, P::BombKite},
        {config::EChipType_H_Rocket, config::EChipType_V_Rocket, P::RocketRocket},
        {config::EChipType_V_Rocket, config::EChipType_V_Rocket, P::RocketRocket},
        {config::EChipType_H_Rocket, config::EChipType_Kite, P::RocketKite},
        {config::EChipType_Kite, config::EChipType_Kite, P::KiteKite},
        {config::EChipType_Bomb, config::EChipType_Color, P::None},
        {config::EChipType_H_Rocket, config::EChipType_Color, P::None},
        {config::EChipType_Kite, config::EChipType_Color, P::None},
        {config::EChipType_Color, config::EChipType_Color, P::None},
        {config::EChipType_Rainbow, config::EChipType_Block, P::None},
        {config::EChipType_Rainbow, config::EChipType_None, P::None},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " + " << c.b);
        EXPECT_EQ(SwapTipsData::GetBonusPriority(c.a, c.b), static_cast<int32_t>(c.expected));
        EXPECT_EQ(SwapTipsData::GetBonusPriority(c.b, c.a), static_cast<int32_t>(c.expected));
    }
}

// Two bombs side by side (rank 6), a rocket beside a kite (rank 10), and one plain match: the 1 at (2, 3)
// moving down into row 2.
LevelBuilder PairsAndAMatch() {
    LevelBuilder level(5, 4);
    level.Rows({"OO121", //
                "21312", //
                "HK231", //
                "12123"});
    return level;
}

TEST(SwapTipsTest, SpecialPairsComeFirstAndTheBestMatchFillsTheRest) {
    BoardRun run;
    ASSERT_TRUE(StartSettled(run, PairsAndAMatch()));
    const std::vector<Tip> tips = Hints(run, 3);
    ASSERT_EQ(tips.size(), 3u);
    EXPECT_EQ(tips[0], PairTip({0, 3}, {1, 3}));
    EXPECT_EQ(tips[1], PairTip({0, 1}, {1, 1}));
    EXPECT_TRUE(tips[2].HasPoses);
    EXPECT_FALSE(tips[2].Poses.empty());

    // Special pairs alone fill a quota of two.
    const std::vector<Tip> two = Hints(run, 2);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_FALSE(two[0].HasPoses || two[1].HasPoses);
    // A single candidate of a rank is taken without a draw.
    for (const auto& [low, high] : run.Slots().HostRandom.Requests) {
        EXPECT_GT(high - low, 1);
    }
}

// A rainbow in the lower-left and one in the upper-right corner, each beside two plain chips.
LevelBuilder CornerRainbows() {
    LevelBuilder level(4, 3);
    level.Rows({"123W", //
                "2312", //
                "W231"});
    return level;
}

TEST(SwapTipsTest, RainbowBesidePlainChipsFromEitherCellAndOnTheEdges) {
    BoardRun run;
    ASSERT_TRUE(StartSettled(run, CornerRainbows()));
    // The host random source answers the lowest index: the moves come in visiting order.
    const std::vector<Tip> tips = Hints(run, 4);
    EXPECT_EQ(tips, (std::vector<Tip>{PairTip({0, 0}, {1, 0}), PairTip({0, 0}, {0, 1}), PairTip({2, 2}, {3, 2}),
                                      PairTip({3, 1}, {3, 2})}));
}

TEST(SwapTipsTest, EqualRanksAreDrawnFromTheHostRandomSource) {
    BoardRun run;
    ASSERT_TRUE(StartSettled(run, CornerRainbows()));
    run.Slots().HostRandom.Values = {2, 0};
    run.Slots().HostRandom.Requests.clear();
    const std::vector<Tip> tips = Hints(run, 2);
    EXPECT_EQ(tips, (std::vector<Tip>{PairTip({2, 2}, {3, 2}), PairTip({0, 0}, {1, 0})}));
    EXPECT_EQ(run.Slots().HostRandom.Requests, (std::vector<std::pair<int32_t, int32_t>>{{0, 4}, {0, 3}}));
}

// Exactly two moves: the 1 at (2, 0) moving up makes 1-1-1 in row 1 (visited first), the 2 at (2, 2)
// moving down makes 2-2-2 there.
LevelBuilder TwoPlainMatches() {
    LevelBuilder level(5, 3);
    level.Rows({"34245", //
                "11322", //
                "45154"});
    level.Goal(2, 10);
    return level;
}

TEST(SwapTipsTest, PlainMatchesServingAnOpenGoalRankAbove) {
    BoardRun run;
    ASSERT_TRUE(StartSettled(run, TwoPlainMatches()));
    const Tip oneMove{{2, 0}, {2, 1}, true, {{0, 1}, {1, 1}, {2, 1}}};
    const Tip twoMove{{2, 2}, {2, 1}, true, {{2, 1}, {3, 1}, {4, 1}}};
    EXPECT_EQ(Hints(run, 5), (std::vector<Tip>{twoMove, oneMove})) << "the goal's colour first";

    LevelGoal& goal = run.Board().LevelGoals()[0];
    goal.Number = 0;
    EXPECT_EQ(Hints(run, 1), (std::vector<Tip>{oneMove})) << "a finished goal ranks like any plain match";

    goal.IsCollectGoalIncrease = true;
    EXPECT_EQ(Hints(run, 1), (std::vector<Tip>{twoMove})) << "a goal that counts up always ranks";
}

TEST(SwapTipsTest, TheHintRequestIsAnsweredAfterTheTickAndNotDuringATutorial) {
    for (const bool tutorial : {false, true}) {
        SCOPED_TRACE(tutorial ? "tutorial" : "no tutorial");
        LevelBuilder level = TwoPlainMatches();
        if (tutorial) {
            level.level.mutable_tutorial()->add_steps()->mutable_finish()->set_finish_type(
                config::PBTutorialFinish::EType_Click);
        }
        BoardRun run;
        ASSERT_TRUE(StartSettled(run, level));
        run.Config().SwapTipsTurnCount = 3;
        run.Ctx().NeedSwapTipsData = true;
        run.Tick();
        EXPECT_FALSE(run.Ctx().NeedSwapTipsData);
        std::vector<SwapTipsParam*> updates;
        for (IActionParam* param : run.Messages(EActionType::SwapTips)) {
            auto* tips = static_cast<SwapTipsParam*>(param);
            if (tips->State == ESwapTipsState::Update) {
                updates.push_back(tips);
            }
        }
        ASSERT_EQ(updates.size(), 1u);
        EXPECT_EQ(updates[0]->SwapTipPosesList.size(), tutorial ? 0u : 2u);
    }
}

TEST(SwapTipsTest, HandedOutPositionListsGoBackWithTheMessage) {
    BoardRun run;
    ASSERT_TRUE(StartSettled(run, TwoPlainMatches()));
    run.Config().SwapTipsTurnCount = 1;
    Pool& pool = run.Ctx().GetPool();
    const size_t owned = [&] {
        run.Ctx().NeedSwapTipsData = true;
        run.Tick();
        run.ReturnMessages();
        return pool.OwnedCount();
    }();
    const size_t freeLists = pool.FreeCount<RecycleList<int2>>();
    // The move handed out and the one left behind are both released, request after request.
    for (int i = 0; i < 5; ++i) {
        run.Ctx().NeedSwapTipsData = true;
        run.Tick();
        run.ReturnMessages();
    }
    EXPECT_EQ(pool.FreeCount<RecycleList<int2>>(), freeLists);
    EXPECT_EQ(pool.OwnedCount(), owned);
}

// What one swap test saw: the counts of its neighbourhood scan and the match it made.
struct Seen {
    int4 Counts;
    int4 Diagonal;
    std::vector<int32_t> Cells;
    EBonusType Bonus = config::EBonusType_None;
    int32_t BonusCell = -1;
    friend bool operator==(const Seen&, const Seen&) = default;
};

// The hint search reads the colours it took at the start of its scan; every swap must test the same as the
// swap input does on the board: the same counts in each direction, the same match and special. Boards of
// three colours with long lines, holes that break lines, a cell blocked for matching, and specials.
TEST(SwapTipsTest, TheScanTestsEverySwapAsTheSwapInputDoes) {
    const std::vector<std::vector<std::string>> boards = {
        {"12123", "21212", "11211", "22122", "12312"},
        {"1121#", "2#112", "11311", "#2122", "12112"},
        {"1C121", "21H12", "11W11", "2O1K2", "12V12"},
    };
    for (const std::vector<std::string>& rows : boards) {
        SCOPED_TRACE(rows[0]);
        LevelBuilder level(static_cast<int32_t>(rows[0].size()), static_cast<int32_t>(rows.size()), 5);
        level.Rows(rows).Goal(5, 10);
        BoardRun run;
        ASSERT_TRUE(run.Start(level.level));
        Chessboard& board = run.Board();
        SwapMatchData& matcher = board.GetSwapMatchData();
        auto test = [&](Cell& from, Cell& to) {
            Handle<MatchResult> result;
            matcher.CheckSwapMatch(from, to, result);
            Seen seen;
            seen.Counts = matcher.MatchCount();
            seen.Diagonal = matcher.Diagonal();
            if (result.IsVaild()) {
                seen.Cells = MatchResultExtensions::GetCellIndexs(result);
                seen.Bonus = MatchResultExtensions::GetBonusType(result);
                seen.BonusCell = MatchResultExtensions::GetBonusCellIndex(result);
                result.RemoveReference();
            }
            return seen;
        };
        int matches = 0;
        for (Cell* cell : board.Cells()) {
            for (const int2 step : {int2{1, 0}, int2{0, 1}}) {
                Cell* neighbour = board.GetCell(cell->Pos() + step);
                if (neighbour == nullptr) {
                    continue;
                }
                for (const auto& [from, to] : {std::pair{cell, neighbour}, std::pair{neighbour, cell}}) {
                    const Seen live = test(*from, *to);
                    matcher.BeginScan();
                    const Seen scanned = test(*from, *to);
                    matcher.EndScan();
                    EXPECT_EQ(scanned, live) << "(" << from->Pos().x << "," << from->Pos().y << ") to (" << to->Pos().x
                                             << "," << to->Pos().y << ")";
                    matches += live.Cells.empty() ? 0 : 1;
                }
            }
        }
        EXPECT_GT(matches, 3);
    }
}

} // namespace
} // namespace orvel::match3
