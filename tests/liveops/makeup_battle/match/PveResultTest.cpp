// The result page's crowns and the battle count's bar toward its phase reward.

#include "liveops/makeup_battle/match/UIPveMatchResult.h"

#include "support/TableFixtures.h"

#include <gtest/gtest.h>

namespace orvel::liveops::makeup_battle {
namespace {

using test::Table;

TEST(PveResult, CrownsOfAVictoryByScore) {
    // A score of 0 or 1 gives no crown; from 2 on it is the score minus 1, capped at 3, so 5 gives
    // 3 and not 4.
    const struct { int32_t score, crowns; } cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(ResultCrowns(c.score), c.crowns) << c.score;
    }
}

const cfg::PvePhaseRewards kPhases = Table<cfg::PvePhaseRewards>(R"(
    rewards { id: 1 winNum: 50 icon: "pve_chest_1" }
    rewards { id: 2 winNum: 150 icon: "pve_chest_2" })");

TEST(PveResult, TheBarStartsAtTheCountBeforeTheBattle) {
    // battleNum already includes addScore, so the bar starts at the difference: 48 - 3 = 45. The
    // phase is the first whose winNum lies above that start; 53 - 3 = 50 is not below 50 and falls
    // to the phase of 150.
    const struct {
        const char* name;
        int32_t battleNum, addScore;
        size_t index;
        int32_t goal;
        const char* text;
        bool last;
    } cases[] = {
        {"a win of 3", 48, 3, 0, 50, "45/50", false},
        {"a defeat: the count as it is", 48, 0, 0, 50, "48/50", false},
        {"exactly at a goal: the next phase", 53, 3, 1, 150, "50/150", true},
        {"past the last goal: the last phase, full", 160, 2, 1, 150, "158/150", true},
    };
    for (const auto& c : cases) {
        PveCollectProgress bar;
        bar.Init(kPhases, c.battleNum, c.addScore);
        ASSERT_TRUE(bar.Index()) << c.name;
        EXPECT_EQ(*bar.Index(), c.index) << c.name;
        EXPECT_EQ(bar.Goal(), c.goal) << c.name;
        EXPECT_EQ(bar.Text(), c.text) << c.name;
        EXPECT_EQ(bar.IsLastPhase(), c.last) << c.name;
    }
    PveCollectProgress none;
    none.Init(cfg::PvePhaseRewards(), 5, 1);
    EXPECT_FALSE(none.Index());
    EXPECT_FALSE(none.Step(9)) << "nothing to fill";
}

TEST(PveResult, TheBarFillsTwoPercentOfItsGoalAFrameAndMayPassFull) {
    PveCollectProgress bar;
    bar.Init(kPhases, 52, 4); // 48 of 50; the target 52 lies in the next phase
    int frames = 0;
    // Step returns false on the call that reaches the target, so the fourth step, 51 to 52, moves
    // the bar but is not counted.
    while (bar.Step(52)) {
        ++frames;
    }
    EXPECT_EQ(frames, 3) << "1 (2 % of 50) a frame from 48: 49, 50, 51, then 52";
    EXPECT_FLOAT_EQ(bar.Current(), 52.0f);
    EXPECT_FLOAT_EQ(bar.Fill(), 1.04f);
    EXPECT_EQ(bar.Text(), "52/50");
    // The phase is chosen in Init and held while stepping; a fresh Init with nothing added starts
    // at 52, above 50, and picks the next goal.
    bar.Init(kPhases, 52, 0);
    EXPECT_EQ(bar.Text(), "52/150") << "the next phase after the run";
}

} // namespace
} // namespace orvel::liveops::makeup_battle
