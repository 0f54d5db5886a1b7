/*
 * Checks the lookups that turn a level number into its list row, screen mode, gold level turn and
 * background. The tests build small tables in a chosen order, because order decides the result
 * when several rows qualify. The two threshold lookups go opposite ways: the gold interval comes
 * from the last qualifying row, the background from the first. Both fall back to the first row
 * when none qualifies.
 */
#include "schema/config/LevelListRules.h"

#include <gtest/gtest.h>

namespace orvel::schema::config {
namespace {

using namespace Orvel::Match3::Config;

// Keeps the rows exactly in the order given, without sorting, so a test can pass an unordered
// table.
PBGoldLevelIntervals Intervals(std::initializer_list<std::pair<int, int>> rows) {
    PBGoldLevelIntervals table;
    for (auto [effectLevel, interval] : rows) {
        auto* row = table.add_intervals();
        row->set_effectlevel(effectLevel);
        row->set_interval(interval);
    }
    return table;
}

TEST(LevelListRules, RowsCountFromOne) {
    PBLevelList list;
    for (const char* name : {"1", "2", "3"}) {
        list.add_levels()->set_name(name);
    }
    // Level numbers are 1-based, so 0 and negative numbers must give null and not reach index -1.
    EXPECT_EQ(FindLevelInfo(list, 0), nullptr);
    ASSERT_NE(FindLevelInfo(list, 1), nullptr);
    EXPECT_EQ(FindLevelInfo(list, 1)->name(), "1");
    ASSERT_NE(FindLevelInfo(list, 3), nullptr);
    EXPECT_EQ(FindLevelInfo(list, 3)->name(), "3");
    EXPECT_EQ(FindLevelInfo(list, 4), nullptr);
    EXPECT_EQ(FindLevelInfo(list, -1), nullptr);
}

TEST(LevelListRules, ScreenModeComesFromTheRowOfMainLevelsOnly) {
    PBLevelInfo hard;
    hard.set_mode(1);
    EXPECT_EQ(LevelScreenMode(kLevelTypeMain, &hard), 1);
    EXPECT_EQ(LevelScreenMode(kLevelTypeMain, nullptr), 0);
    // A row is passed on purpose: its mode 1 must not show through for gold and infinity levels.
    EXPECT_EQ(LevelScreenMode(kLevelTypeGold, &hard), kLevelModeEndless);
    EXPECT_EQ(LevelScreenMode(kLevelTypeInfinity, &hard), kLevelModeInfinity);
}

TEST(LevelListRules, GoldLevelComesEveryIntervalFromItsEffectLevel) {
    const auto two = Intervals({{0, 10}, {100, 5}});
    struct Case {
        int level;
        bool gold;
    };
    // A level is gold when the level minus 1 is a multiple of the interval: 91 gives 90 with
    // interval 10, and 106 gives 105 with interval 5. Level 1 would give 0, a multiple of
    // anything, and is still not gold.
    for (const Case& c :
         {Case{1, false}, Case{2, false}, Case{11, true}, Case{21, true}, Case{91, true}, Case{12, false},
          Case{100, false}, Case{101, true}, Case{105, false}, Case{106, true}, Case{111, true}}) {
        EXPECT_EQ(IsGoldLevelNext(two, c.level), c.gold) << "level " << c.level;
    }
}

TEST(LevelListRules, GoldIntervalFallsBackToTheFirstEntry) {
    const auto late = Intervals({{50, 4}});
    // Level 13 lies below the effect level 50, so no row qualifies and the first supplies interval
    // 4. 13 - 1 = 12 is a multiple of 4; 14 - 1 = 13 is not.
    EXPECT_EQ(GoldLevelInterval(late, 13), 4);
    EXPECT_TRUE(IsGoldLevelNext(late, 13));
    EXPECT_FALSE(IsGoldLevelNext(late, 14));

    // The last qualifying entry in table order applies, not the one with the highest effect level.
    const auto unordered = Intervals({{100, 5}, {0, 10}});
    EXPECT_EQ(GoldLevelInterval(unordered, 150), 10);
}

TEST(LevelListRules, NoGoldLevelWithoutAPositiveInterval) {
    EXPECT_FALSE(IsGoldLevelNext(PBGoldLevelIntervals(), 11));
    EXPECT_EQ(GoldLevelInterval(PBGoldLevelIntervals(), 11), 0);
    EXPECT_FALSE(IsGoldLevelNext(Intervals({{0, 0}}), 11));
    // 4 - 1 = 3 is divisible by -3, so this row would yield a gold level if only the remainder
    // were tested.
    EXPECT_FALSE(IsGoldLevelNext(Intervals({{0, -3}}), 4));
}

TEST(LevelListRules, BackgroundFallbackFollowsTableOrder) {
    auto table = [](std::initializer_list<std::pair<int, int>> rows) {
        PBLevelBGs bgs;
        for (auto [id, level] : rows) {
            auto* bg = bgs.add_bgs();
            bg->set_id(id);
            bg->set_level(level);
        }
        return bgs;
    };
    // The first row whose level is not above the player's wins, so the table must run from high to
    // low. Level 25 skips 40 and stops at 20.
    const auto descending = table({{3, 40}, {2, 20}, {1, 1}});
    EXPECT_EQ(FallbackLevelBG(descending, 45)->id(), 3);
    EXPECT_EQ(FallbackLevelBG(descending, 25)->id(), 2);
    EXPECT_EQ(FallbackLevelBG(descending, 5)->id(), 1);
    EXPECT_EQ(FallbackLevelBG(descending, 0)->id(), 3) << "none qualifies: the first entry";

    const auto ascending = table({{1, 1}, {2, 20}, {3, 40}});
    // In ascending order the row with level 1 already qualifies for 45, and the later rows are
    // never reached.
    EXPECT_EQ(FallbackLevelBG(ascending, 45)->id(), 1);

    EXPECT_EQ(FallbackLevelBG(PBLevelBGs(), 5), nullptr);
    EXPECT_EQ(FindLevelBG(descending, 2)->level(), 20);
    // Lookup by id has no fallback: an id without a row gives null.
    EXPECT_EQ(FindLevelBG(descending, LevelBGIds::Gold), nullptr);
}

} // namespace
} // namespace orvel::schema::config
