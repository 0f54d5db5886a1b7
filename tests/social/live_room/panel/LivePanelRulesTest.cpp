// The live room screen's own rules: bubbles and their gathering, the bar and fill effects (an empty bar for a
// room without capacity), the time until full with and without the speed buff, rob-level moves, the visit
// gap.

#include "support/TableFixtures.h"

#include "social/live_room/panel/LivePanelRules.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

namespace cfg = Orvel::Match3::Config;
namespace lr = social::live_room;

TEST(LiveBubbles, CountAndGatheringFollowTheRow) {
    const auto row = Table<cfg::BubbleContentItem>("ID: 1 bubble_max: 5 coinperbubble: 10");
    struct Case {
        int64_t bubbleCoins;
        bool ownRoom;
        int32_t count;
        bool gather;
    };
    const Case cases[] = {
        {0, true, 0, false},   {30, true, 3, false}, // Score 130 with 100 gathered
        {31, true, 4, false},                        // rounded up
        {50, true, 5, true},                         // Score 150: all five fly in at once
        {500, true, 5, true},                        // never more than bubble_max
        {50, false, 5, false},                       // a visited room never gathers
    };
    for (const Case& c : cases) {
        const lr::BubblePlan plan = lr::PlanBubbles(row, c.bubbleCoins, c.ownRoom);
        EXPECT_EQ(plan.count, c.count) << c.bubbleCoins;
        EXPECT_EQ(plan.gather, c.gather) << c.bubbleCoins << " own " << c.ownRoom;
    }
}

TEST(LiveBubbles, BrokenRowsShowNothingAndNeverGather) {
    struct Case {
        const char* row;
        int64_t bubbleCoins;
    };
    const Case cases[] = {
        {"ID: 1 bubble_max: 5 coinperbubble: 0", 50},  // no division by zero
        {"ID: 1 bubble_max: 0 coinperbubble: 10", 50}, // zero bubbles would "fill" every refresh
        {"ID: 1 bubble_max: 0 coinperbubble: 10", 0},
    };
    for (const Case& c : cases) {
        const lr::BubblePlan plan = lr::PlanBubbles(Table<cfg::BubbleContentItem>(c.row), c.bubbleCoins, true);
        EXPECT_EQ(plan.count, 0) << c.row;
        EXPECT_FALSE(plan.gather) << c.row;
    }
}

TEST(LiveBubbles, PositionsLieInsideTheDrawnArea) {
    // Area drawn, then x and y: the low and the high corner of each area.
    for (int32_t area = 0; area < 3; ++area) {
        const lr::BubbleArea& a = lr::kBubbleAreas[static_cast<size_t>(area)];
        ScriptedRandom low({area});
        low.QueueReal(a.xMin);
        low.QueueReal(a.yMin);
        const auto p = lr::RandomBubblePosition(low);
        EXPECT_FLOAT_EQ(p.x, a.xMin);
        EXPECT_FLOAT_EQ(p.y, a.yMin);
        EXPECT_EQ(low.Ranges().front(), std::make_pair(0, 3)) << "each area equally likely";
        EXPECT_DOUBLE_EQ(low.RealRanges()[0].second, a.xMin + a.width);
        EXPECT_DOUBLE_EQ(low.RealRanges()[1].second, a.yMin + a.height);
        EXPECT_FLOAT_EQ(p.z, 0.0f);
    }
}

TEST(LiveBar, FillAndEffectsAroundTheThresholds) {
    struct Case {
        int64_t coins, maxCoins;
        int32_t robed, attacks;
        float bar;
        bool canRob, claimTip, full;
    };
    const Case cases[] = {
        {0, 100, 0, 0, 0.0f, false, false, false},
        {70, 100, 0, 0, 0.7f, false, false, false}, // exactly 0.7: nothing yet
        {71, 100, 0, 0, 0.71f, true, true, false},
        {71, 100, 1, 0, 0.71f, true, false, false}, // robbed already
        {71, 100, 0, 5, 0.71f, true, false, false}, // no attempt left
        {100, 100, 0, 0, 1.0f, true, true, true},
        {250, 100, 0, 0, 1.0f, true, true, true}, // the bar stops at full
        {50, 0, 0, 0, 0.0f, false, false, false}, // no capacity: an empty bar, no effects
        {0, 0, 0, 0, 0.0f, false, false, false},
        {-5, 100, 0, 0, 0.0f, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(lr::LiveBarFill(c.coins, c.maxCoins), c.bar) << c.coins << "/" << c.maxCoins;
        const lr::FillEffects fx = lr::FillEffectsOf(c.coins, c.maxCoins, c.robed, c.attacks);
        EXPECT_EQ(fx.canRob, c.canRob) << c.coins << "/" << c.maxCoins;
        EXPECT_EQ(fx.claimTip, c.claimTip) << c.coins << "/" << c.maxCoins << " robed " << c.robed;
        EXPECT_EQ(fx.full, c.full) << c.coins << "/" << c.maxCoins;
    }
}

TEST(LiveTimeToFull, WithAndWithoutTheSpeedBuff) {
    struct Case {
        int64_t missing;
        int32_t bonus, bonusNoBuff;
        std::optional<int64_t> buffLeft;
        std::optional<int64_t> seconds;
        double hours;
    };
    const Case cases[] = {
        {10, 0, 0, std::nullopt, 3000, 0.1},   // 00:50
        {30, 50, 50, std::nullopt, 6000, 1.0}, // 01:40
        {0, 0, 0, std::nullopt, std::nullopt, 0.1},
        {-3, 0, 0, std::nullopt, std::nullopt, 0.1},
        {4, 100, 0, 600, 600, 0.1},            // four coins fit in the buff's 600 s
        {10, 100, 0, 600, 600 + 6 * 300, 0.1}, // six more at the speed without the buff
        {10, 120, 20, 600, 600 + 1400, 0.1},   // 4.4 coins in the buff, 5.6 at 300 / 1.2
        {10, 100, 0, 0, 3000, 0.1},            // a buff at its last second counts nothing
        {30, 20, 20, std::nullopt, 7500, 2.0},
    };
    for (const Case& c : cases) {
        const lr::TimeToFull left = lr::LiveTimeToFull(c.missing, c.bonus, c.bonusNoBuff, c.buffLeft);
        EXPECT_EQ(left.seconds, c.seconds) << c.missing << " at " << c.bonus;
        EXPECT_DOUBLE_EQ(left.hours, c.hours) << c.missing << " at " << c.bonus;
    }
}

TEST(LiveRobSteps, TheFirstRowWhoseRunningWeightExceedsTheDraw) {
    const lr::LiveRobSteps steps(Table<cfg::PveLevelConfigs>(R"(
        configs { id: 5 range: [20, 25] probability: 3 }
        configs { id: 5 range: [30, 35] probability: 1 }
        configs { id: 7 range: [10, 12] probability: 0 }
        configs { id: 7 range: [14, 16] probability: 0 }
        configs { id: 8 range: [40, 40] probability: 0 }
        configs { id: 8 range: [50, 50] probability: 2 }
        configs { id: 9 range: [] probability: 1 })"));
    struct Case {
        int32_t level;
        std::vector<int32_t> draws; // the row draw, then the move draw
        int32_t moves;
        std::pair<int32_t, int32_t> movesAsked;
    };
    const Case cases[] = {
        {5, {0, 20}, 20, {20, 26}}, {5, {2, 25}, 25, {20, 26}},
        {5, {3, 33}, 33, {30, 36}}, {7, {11}, 11, {10, 13}}, // all weights 0: the first row, no row draw
        {8, {0}, 50, {0, 0}},                                // a row of weight 0 is never chosen
    };
    for (const Case& c : cases) {
        ScriptedRandom random(c.draws);
        EXPECT_EQ(steps.Draw(c.level, random), c.moves) << c.level;
        if (c.movesAsked.second > 0) {
            EXPECT_EQ(random.Ranges().back(), c.movesAsked) << c.level;
        }
    }
    ScriptedRandom none;
    EXPECT_EQ(steps.Draw(60, none), 60) << "a level without rows plays its own number";
    EXPECT_EQ(steps.Draw(9, none), 9) << "a row without a range likewise";
}

TEST(LiveVisitGap, AVisitWithinTwoSecondsOfTheLastIsRefused) {
    lr::VisitGap gap;
    struct Step {
        double now;
        bool allowed;
    };
    const Step steps[] = {{0.5, true}, {1.5, false}, {2.5, false}, {2.6, true}, {4.0, false}, {4.7, true}};
    for (const Step& s : steps) {
        EXPECT_EQ(gap.TryVisit(s.now), s.allowed) << s.now;
    }
}

} // namespace
} // namespace orvel::test
