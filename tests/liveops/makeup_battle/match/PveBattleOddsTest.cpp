// The weekly battle's odds: suits of looks, extra moves, crowns, the bars and tips, and the battle level.

#include "liveops/makeup_battle/match/PveBattleOdds.h"

#include "support/TableFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvel::liveops::makeup_battle {
namespace {

using test::ScriptedRandom;
using test::Table;

// Theme 7 is the day's; suit 900 (S, on theme), 901 (C), 902 (no pieces), 903 (A, theme 7 and 8).
const cfg::PBKxMakeUpSuits kSuits = Table<cfg::PBKxMakeUpSuits>(R"(
    suits { id: 900 rare: 4 items: [1, 2] Theme: [7] }
    suits { id: 901 rare: 1 items: [1, 2, 3] }
    suits { id: 902 rare: 3 }
    suits { id: 903 rare: 3 items: [4, 5] Theme: [8, 7] })");
const cfg::PveSuit kBonuses = Table<cfg::PveSuit>("ThemeMove: 2 SSuitMove: 4 ASuitMove: 3 BSuitMove: 2 CSuitMove: 1");

// A suit counts once all its pieces are in the look; the order of the look and extra pieces do not
// matter. {5, 9, 4} completes 903 (4, 5) although 9 belongs to no suit, while {1} leaves 900 and
// 901 incomplete.
TEST(PveBattleOdds, ALookCompletesTheFirstSuitWithPiecesInTableOrder) {
    const struct {
        std::vector<int32_t> look;
        int32_t suit; // 0: none
        bool onTheme;
    } cases[] = {
        {{3, 2, 1}, 900, true}, // both 900 and 901 are worn: the earlier wins
        {{1}, 0, false},
        {{}, 0, false},         // the piece-less suit never matches
        {{5, 9, 4}, 903, true}, // a theme list holding the day's theme anywhere
    };
    for (const auto& c : cases) {
        const PveLookSuit found = FindLookSuit(kSuits, c.look, 7);
        EXPECT_EQ(found.suit != nullptr ? found.suit->id() : 0, c.suit) << ::testing::PrintToString(c.look);
        EXPECT_EQ(found.onTheme, c.onTheme) << ::testing::PrintToString(c.look);
    }
    // {1, 2} still completes suit 900; -1 is in none of the theme lists, so just the theme part is
    // lost.
    EXPECT_FALSE(FindLookSuit(kSuits, std::vector<int32_t>{1, 2}, -1).onTheme) << "no theme of the day";
    EXPECT_EQ(OpponentSuit(kSuits, 0), nullptr);
    EXPECT_EQ(OpponentSuit(kSuits, 555), nullptr);
    EXPECT_EQ(OpponentSuit(kSuits, 903)->id(), 903);
}

TEST(PveBattleOdds, PlayerSuitsAddAndOpponentSuitsSubtract) {
    // Rows are picked by index, so the order of kSuits matters here: 0 is 900 (S), 1 is 901 (C), 3
    // is 903 (A). Inserting a row before them would change the expected odds.
    const cfg::PBKxMakeUpSuit* s = &kSuits.suits(0);
    const cfg::PBKxMakeUpSuit* c = &kSuits.suits(1);
    const cfg::PBKxMakeUpSuit* a = &kSuits.suits(3);
    const struct {
        const char* name;
        const cfg::PBKxMakeUpSuit* player;
        const cfg::PBKxMakeUpSuit* opponent;
        // Each side scores its suit's moves plus its theme moves, and rare, theme and addStep are
        // player minus opponent. C off theme against A on theme: rare 1 - 3 = -2, theme 0 - 2 =
        // -2, addStep -4, from the scores 1 and 3 + 2 = 5.
        PveBattleOdds odds; // rare, theme, addStep, myScore, opponentScore
    } cases[] = {
        {"S on theme against none", s, nullptr, {4, 2, 6, 6, 0}},
        {"equal suits", a, a, {0, 0, 0, 5, 5}},
        {"C off theme against A on theme", c, a, {-2, -2, -4, 1, 5}},
        {"none against S", nullptr, s, {-4, -2, -6, 0, 6}},
        {"neither", nullptr, nullptr, {0, 0, 0, 0, 0}},
    };
    for (const auto& k : cases) {
        const PveBattleOdds odds = ComputeBattleOdds(&kBonuses, k.player, k.opponent, 7);
        EXPECT_EQ(odds.rare, k.odds.rare) << k.name;
        EXPECT_EQ(odds.theme, k.odds.theme) << k.name;
        EXPECT_EQ(odds.addStep, k.odds.addStep) << k.name;
        EXPECT_EQ(odds.myScore, k.odds.myScore) << k.name;
        EXPECT_EQ(odds.opponentScore, k.odds.opponentScore) << k.name;
    }
    // The S suit on theme would earn 6 moves; without a bonus row null is accepted and addStep
    // stays 0.
    EXPECT_EQ(ComputeBattleOdds(nullptr, s, nullptr, 7).addStep, 0) << "no bonus row";
}

// The cases sit on both sides of each step: 5 and up gives 1 crown, 0 to 4 gives 2, -1 to -5 gives
// 3, -6 and below gives 4.
TEST(PveBattleOdds, CrownsByMoveDifference) {
    const struct {
        int32_t addStep;
        int32_t crowns;
    } cases[] = {{40, 1}, {5, 1}, {4, 2}, {0, 2}, {-1, 3}, {-5, 3}, {-6, 4}, {-30, 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(CrownsForMoveDifference(c.addStep), c.crowns) << c.addStep;
    }
}

TEST(PveBattleOdds, CrownObjectsAndTitles) {
    const struct {
        int32_t crowns;
        bool c1, c2, c3;
        // An empty optional is a third state besides true and false: that title is given no value.
        // With 3 crowns twoTitle is empty, threeTitle true and fourTitle false.
        std::optional<bool> two, three, four;
    } cases[] = {
        {1, false, false, false, false, false, false},
        {2, true, false, false, true, false, false},
        {3, true, true, false, std::nullopt, true, false},
        {4, true, true, true, std::nullopt, std::nullopt, true},
    };
    for (const auto& c : cases) {
        const PveCrownDisplay shown = CrownDisplay(c.crowns);
        EXPECT_EQ(shown.crown1, c.c1) << c.crowns;
        EXPECT_EQ(shown.crown2, c.c2) << c.crowns;
        EXPECT_EQ(shown.crown3, c.c3) << c.crowns;
        EXPECT_EQ(shown.twoTitle, c.two) << c.crowns;
        EXPECT_EQ(shown.threeTitle, c.three) << c.crowns;
        EXPECT_EQ(shown.fourTitle, c.four) << c.crowns;
    }
}

TEST(PveBattleOdds, StepTextsAndTheTipUnderTheOdds) {
    EXPECT_EQ(SignedStepText(0), "+0");
    EXPECT_EQ(SignedStepText(6), "+6");
    EXPECT_EQ(SignedStepText(-3), "-3");
    const PveLookSuit none;
    const PveLookSuit offTheme{.suit = &kSuits.suits(1), .onTheme = false};
    const PveLookSuit onTheme{.suit = &kSuits.suits(0), .onTheme = true};
    const struct {
        const char* name;
        PveLookSuit player;
        int32_t addStep;
        // Empty means no tip. The theme is checked before the move difference, so a player without
        // a suit gets the theme tip even with 3 moves to the good.
        std::string_view key;
    } cases[] = {
        {"no suit", none, 3, "PVP_Tips_2"},
        {"off theme and behind: the theme tip wins", offTheme, -2, "PVP_Tips_2"},
        {"on theme and behind", onTheme, -2, "PVP_Tips_3"},
        {"on theme and level", onTheme, 0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OddsTipKey(c.player, c.addStep), c.key) << c.name;
    }
}

// The rare scale runs from -8 to 8 and the theme scale from -5 to 5, each 350 wide. For rare -4:
// my width (-4 + 8) / 16 x 350 = 87.5, the opponent's the remaining 262.5, the marker -4 x 18.75 =
// -75. For theme -2: (-2 + 5) / 10 x 350 = 105, then 245, and -2 x 30 = -60.
TEST(PveBattleOdds, BarsAndMarkersFollowTheDifferences) {
    const struct {
        int32_t rare, theme;
        PveOddsBars bars;
    } cases[] = {
        {0, 0, {0, 175, 175, 0, 175, 175}},
        {8, 5, {150, 350, 0, 150, 350, 0}},
        {-4, -2, {-75, 87.5f, 262.5f, -60, 105, 245}},
        {10, -7, {187.5f, 393.75f, -43.75f, -210, -70, 420}}, // beyond the scale: not clamped
    };
    for (const auto& c : cases) {
        const PveOddsBars bars = OddsBars(c.rare, c.theme);
        EXPECT_FLOAT_EQ(bars.rareMarkerX, c.bars.rareMarkerX) << c.rare;
        EXPECT_FLOAT_EQ(bars.myRareWidth, c.bars.myRareWidth) << c.rare;
        EXPECT_FLOAT_EQ(bars.opponentRareWidth, c.bars.opponentRareWidth) << c.rare;
        EXPECT_FLOAT_EQ(bars.themeMarkerX, c.bars.themeMarkerX) << c.theme;
        EXPECT_FLOAT_EQ(bars.myThemeWidth, c.bars.myThemeWidth) << c.theme;
        EXPECT_FLOAT_EQ(bars.opponentThemeWidth, c.bars.opponentThemeWidth) << c.theme;
    }
}

TEST(PveBattleOdds, TheBattleLevelAndItsMoves) {
    // 2026-12-29 is a Tuesday (key 2).
    constexpr int64_t kTuesday = 1798538400;
    const auto levels = Table<cfg::PveLevels>(R"(
        levels { key: 1 value { levels: [60] } }
        levels { key: 2 value { levels: [50, 120, 400] } })");
    // Both rows belong to level 50 and weigh 2 each, so the second draw d takes the first row up
    // to 2 and the second row at 3. A third draw then picks the moves, as 24 within 20 to 25; the
    // range 30 to 30 leaves a single value.
    const auto stepRows = Table<cfg::PveLevelConfigs>(R"(
        configs { id: 50 range: [20, 25] probability: 2 }
        configs { id: 50 range: [30, 30] probability: 2 })");
    const schema::config::PveLevelSteps steps(stepRows);
    const struct {
        const char* name;
        // A kept battle needs both its level and its moves. Level 120 is then played although it
        // is above the player's 100, which a new draw would not choose.
        const char* save;
        std::vector<int32_t> draws;
        PveBattleLevel played;
    } cases[] = {
        {"only level 50 is not above the player", "level: 100", {0, 3}, {50, 30}},
        {"d 2 still chooses the first row", "level: 100", {0, 2, 24}, {50, 24}},
        {"below every level of the day: the player's own", "level: 30", {}, {30, 30}},
        {"a kept unfinished battle", "level: 100 lastPveLevel: 120 lasPveLevelStep: 22", {}, {120, 22}},
        {"half a kept battle is drawn anew", "level: 100 lastPveLevel: 120", {0, 3}, {50, 30}},
    };
    for (const auto& c : cases) {
        ScriptedRandom random(c.draws);
        const PveBattleLevel played =
            ChooseBattleLevel(levels, steps, Table<cfg::PBKxPlayer>(c.save), kTuesday, random);
        EXPECT_EQ(played.level, c.played.level) << c.name;
        EXPECT_EQ(played.baseSteps, c.played.baseSteps) << c.name;
    }
    // Level 60 is above the player's level 5, so the fallback to Monday is not filtered by the
    // player's level, and no draws are scripted for it.
    const auto mondayOnly = Table<cfg::PveLevels>("levels { key: 1 value { levels: [60, 70] } }");
    ScriptedRandom random;
    EXPECT_EQ(ChooseBattleLevel(mondayOnly, steps, Table<cfg::PBKxPlayer>("level: 5"), kTuesday, random).level, 60)
        << "no key for today: the first level of Monday";
}

TEST(PveBattleOdds, TheMoveLimitIsAtLeastOne) {
    // 20 - 25 = -5 is raised to 1, while 20 - 19 = 1 is reached without the floor.
    const struct { int32_t base, add, limit; } cases[] = {{20, 3, 23}, {20, -19, 1}, {20, -25, 1}, {20, 0, 20}};
    for (const auto& c : cases) {
        EXPECT_EQ(MoveLimit(c.base, c.add), c.limit) << c.base << " " << c.add;
    }
}

} // namespace
} // namespace orvel::liveops::makeup_battle
