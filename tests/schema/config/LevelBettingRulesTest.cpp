/*
 * Pins down the betting rules: which config row a player gets, when betting is open, which of the
 * steps 1 to 3 can be chosen, what each costs and what a win pays. Most tests start from the same
 * Row() and change one value, so the expected numbers trace back to its levels 10 and 20 and
 * stakes 20 and 50. Step 1 is the step without a stake, and whether betting is open is checked
 * apart from whether a step is unlocked, so a caller needs both answers.
 */
#include "schema/config/LevelBettingRules.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace orvel::schema::config {
namespace {

using namespace Orvel::Match3::Config;

LevelBettingConfig Row(const char* id = "a") {
    LevelBettingConfig row;
    row.set_id(id);
    row.set_phase1_level(10);
    row.set_phase1_piece(20);
    row.set_phase2_level(20);
    row.set_phase2_piece(50);
    row.set_is_open(1);
    return row;
}

TEST(LevelBettingRules, VariantByAbGroup) {
    PBLevelBettingConfig table;
    *table.add_configs() = Row("b");
    *table.add_configs() = Row("a");
    // Index 1 is the first "a". With 99 here and 20 in the later duplicate, the stake shows which
    // of the two was returned.
    table.mutable_configs(1)->set_phase1_piece(99);
    *table.add_configs() = Row("a"); // a second "a" is never read
    EXPECT_EQ(ChooseBettingVariant(table, true)->phase1_piece(), 99);
    EXPECT_EQ(ChooseBettingVariant(table, false)->id(), "b");

    PBLevelBettingConfig onlyA;
    *onlyA.add_configs() = Row("a");
    // The capture has to exist before the call to see its log line. A missing "b" does not fall
    // back to "a": the result is null and the error names the id.
    platform::log::Capture capture;
    EXPECT_EQ(ChooseBettingVariant(onlyA, false), nullptr);
    EXPECT_TRUE(capture.Contains("\"b\"", platform::log::Level::Error));
}

TEST(LevelBettingRules, OpenOnlyForMainLevelsSwitchedOnAndReached) {
    LevelBettingConfig row = Row();
    EXPECT_TRUE(IsBettingOpen(row, true, 10));
    EXPECT_FALSE(IsBettingOpen(row, true, 9));
    EXPECT_FALSE(IsBettingOpen(row, false, 50)) << "gold and infinity levels";
    // Only the value 1 opens betting; other non-zero values count as closed.
    for (int off : {0, 2, -1}) {
        row.set_is_open(off);
        EXPECT_FALSE(IsBettingOpen(row, true, 50)) << "is_open " << off;
    }
}

TEST(LevelBettingRules, StepsUnlockAtTheirLevels) {
    const LevelBettingConfig row = Row();
    EXPECT_TRUE(IsBettingStepUnlocked(row, 1, 1));
    EXPECT_TRUE(IsBettingStepUnlocked(row, 2, 10));
    EXPECT_FALSE(IsBettingStepUnlocked(row, 3, 19));
    EXPECT_TRUE(IsBettingStepUnlocked(row, 3, 20));
    // There is no step 4, so no level unlocks it and its stake is 0.
    EXPECT_FALSE(IsBettingStepUnlocked(row, 4, 100));
    EXPECT_EQ(BettingStake(row, 1), 0);
    EXPECT_EQ(BettingStake(row, 2), 20);
    EXPECT_EQ(BettingStake(row, 3), 50);
    EXPECT_EQ(BettingStake(row, 4), 0);

    // With phase2_level below phase1_level step 3 is still out of reach below phase1_level: betting is closed.
    LevelBettingConfig early = Row();
    early.set_phase2_level(5);
    // Step 3 looks only at phase2_level: 7 is at least 5, so it is unlocked, while opening still
    // needs level 10.
    EXPECT_TRUE(IsBettingStepUnlocked(early, 3, 7));
    EXPECT_FALSE(IsBettingOpen(early, true, 7));
}

TEST(LevelBettingRules, RaiseButton) {
    const LevelBettingConfig row = Row();
    struct Case {
        int step, level, diamonds;
        int next;
        bool tip;
    };
    // The tip appears only when step 2 can't be paid from step 1, where the button would otherwise
    // seem to do nothing. From step 2 a short balance or a locked step 3 goes quietly back to 1.
    const Case cases[] = {
        {1, 30, 100, 2, false}, // up to step 2
        {2, 30, 100, 3, false}, // up to step 3
        {3, 30, 100, 1, false}, // round again, no tip
        {1, 30, 19, 1, true},   // step 2 not covered: tip
        {2, 30, 49, 1, false},  // step 3 not covered: back to 1 without tip
        {2, 15, 100, 1, false}, // step 3 locked
        {1, 30, 20, 2, false},  // exactly covered
    };
    for (const Case& c : cases) {
        const BettingRaise r = RaiseBettingStep(row, c.step, c.level, c.diamonds);
        EXPECT_EQ(r.step, c.next) << "step " << c.step << " level " << c.level << " diamonds " << c.diamonds;
        EXPECT_EQ(r.showDiamondTip, c.tip) << "step " << c.step << " diamonds " << c.diamonds;
    }
}

TEST(LevelBettingRules, PanelOpensBackAtStepOneWhenDiamondsRanShort) {
    const LevelBettingConfig row = Row();
    // Step 3 costs 50, so 49 diamonds reset it and 50 keep it. With the second argument false the
    // step stays as it is, even with no diamonds.
    EXPECT_EQ(BettingStepOnPanelOpen(row, true, 3, 49), 1);
    EXPECT_EQ(BettingStepOnPanelOpen(row, true, 3, 50), 3);
    EXPECT_EQ(BettingStepOnPanelOpen(row, false, 3, 0), 3);
}

TEST(LevelBettingRules, WinPaysStakeAndMultipliedReward) {
    const LevelBettingConfig row = Row();
    // Step 2 returns its stake of 20 plus 5 once; step 3 returns 50 plus twice 5, which is 60.
    EXPECT_EQ(BettingWinDiamonds(row, true, 2, 5), 25);
    EXPECT_EQ(BettingWinDiamonds(row, true, 3, 5), 60);
    EXPECT_EQ(BettingWinDiamonds(row, true, 1, 5), 0);
    EXPECT_EQ(BettingWinDiamonds(row, false, 3, 5), 0);
    EXPECT_EQ(BettingWinDiamonds(row, true, 7, 5), 0) << "no step beyond 3";

    LevelBettingConfig free = Row();
    free.set_phase1_piece(0);
    EXPECT_EQ(BettingWinDiamonds(free, true, 2, 5), 5) << "a free step adds only the reward part";
}

} // namespace
} // namespace orvel::schema::config
