// The ranked battle's rules over a loaded player state: the daily refill around the free count and its own
// refill time (an older save without it), the packs of 25, the star display of the tiers, what the home
// panel shows after a battle, the rank-rise page, the own row of the rank list and the battle's money.

#include "liveops/ranked_battle/RankPvpRules.h"
#include "liveops/ranked_battle/RankPvpSession.h"

#include "platform/core/DateTime.h"
#include "player/PlayerFixture.h"
#include "schema/player/VersionedActivityRecords.h"
#include "support/TableFixtures.h"

#include <gtest/gtest.h>

namespace orvel::liveops::ranked_battle {
namespace {

using orvel::test::Table;
using platform::DateTime;

// Tiers of 3, 4 and 5 stars (MinStar 1, 4 and 8).
const cfg::PBRankPVPRank kRanks = Table<cfg::PBRankPVPRank>(R"(
    configs { LevelName: "Bronze" MaxStar: 3 MinStar: 1 }
    configs { LevelName: "Silver" MaxStar: 4 MinStar: 4 }
    configs { LevelName: "Gold" MaxStar: 5 MinStar: 8 })");

// Builds the time in UTC whatever the machine's time zone, as the 05:00 day change is checked in
// UTC.
int64_t Unix(int year, int month, int day, int hour) {
    return DateTime(year, month, day, hour, 0, 0, platform::DateTimeKind::Utc).ToUnixSeconds();
}

// A loaded player with five ranked battles and a matching free count of 5. Tests write the save
// record directly and then ask a session or a rule about it.
class RankPvpPlayer : public ::testing::Test {
protected:
    RankPvpPlayer() {
        players.MakeLoaded();
        schema::player::InitRankPvpData(save(), 5);
        info = Table<cfg::RankPVPBasicInfo>("PurchaseCost: 50 FreeTimes: 5 WinRewardNum: 30 LoseRewardNum: 10");
    }
    player::PlayerData& player() { return *players.player; }
    cfg::PBKxPlayer& save() { return *players.player->Data(); }
    // Makes a new session over the same player and save, so what carries over from one session to
    // the next is what the record holds.
    RankPvpSession Session() { return RankPvpSession({.player = &player(), .info = &info}); }

    player::test::PlayerFixture players;
    cfg::RankPVPBasicInfo info;
};

TEST_F(RankPvpPlayer, TheDailyRefillRaisesToTheFreeCountOnceItsTimeHasPassed) {
    struct Case {
        const char* name;
        // The refill raises this to 5 but does not lower it: 2 becomes 5 and 30 stays 30. With 30
        // the refill still counts as done, moves the time on and saves.
        int32_t left;
        // Compared strictly, so a time equal to now is not yet due. An older save reads 0 here,
        // which lies in the past and refills at once.
        int64_t refillAt; // the record's own refill time
        int32_t after;
        bool refilled;
    };
    // 09:00 UTC is after the day change at 05:00, so the next refill falls on 11 March at 05:00.
    const int64_t now = Unix(2026, 3, 10, 9);
    const Case cases[] = {
        {"fewer than free, due", 2, now - 1, 5, true},
        {"none left, due", 0, now - 3600, 5, true},
        {"exactly free, due", 5, now - 1, 5, true},
        {"bought ones kept", 30, now - 1, 30, true},
        {"not yet due", 2, now + 60, 2, false},
        {"due at this very second is not past", 2, now, 2, false},
        {"an older save without the field", 1, 0, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player().RefreshServerTime(now);
        save().mutable_rankpvpdata()->set_refreshcount(c.left);
        save().mutable_rankpvpdata()->set_nextrefreshtime(c.refillAt);
        // A time seven hours ahead that the ranked refill must leave as it is, checked at the end
        // of each round.
        save().set_pvenextrefreshtime(now + 7 * 3600);
        const int savesBefore = players.store.saves;
        RankPvpSession session = Session();
        EXPECT_EQ(session.RefillIfDue(), c.refilled);
        EXPECT_EQ(save().rankpvpdata().refreshcount(), c.after);
        // A refill that is not due must not write the save at all.
        EXPECT_EQ(players.store.saves - savesBefore, c.refilled ? 1 : 0);
        if (c.refilled) {
            EXPECT_EQ(save().rankpvpdata().nextrefreshtime(), Unix(2026, 3, 11, 5)) << "05:00 UTC the next day";
        }
        EXPECT_EQ(save().pvenextrefreshtime(), now + 7 * 3600) << "the weekly battle's time is its own";
    }
}

TEST_F(RankPvpPlayer, TheWeeklyBattlesResetNoLongerEatsTheRankedRefill) {
    const int64_t now = Unix(2026, 3, 10, 6);
    player().RefreshServerTime(now);
    // The weekly battle's reset has been due for a minute while the ranked record has no time of
    // its own. If the two shared one time, the reset would move it into the future and the ranked
    // refill would be lost.
    save().set_pvenextrefreshtime(now - 60);
    save().set_pveuserefreshnum(4);
    save().mutable_rankpvpdata()->set_refreshcount(1);
    save().mutable_rankpvpdata()->clear_nextrefreshtime(); // as an older save reads
    ASSERT_TRUE(schema::player::ResetPveRefreshesIfDue(save(), player().ServerDateTimeNow()));
    RankPvpSession session = Session();
    EXPECT_TRUE(session.RefillIfDue()) << "the weekly reset moved only its own time";
    EXPECT_EQ(save().rankpvpdata().refreshcount(), 5);
    // The refill just made moved the time to 11 March at 05:00, so a second call changes nothing.
    EXPECT_FALSE(session.RefillIfDue()) << "once per day";
    player().RefreshServerTime(Unix(2026, 3, 11, 4));
    EXPECT_FALSE(session.RefillIfDue()) << "the day begins at 05:00 UTC";
    // One second past 05:00, because the very second of the refill time does not count as past.
    player().RefreshServerTime(Unix(2026, 3, 11, 5) + 1);
    save().mutable_rankpvpdata()->set_refreshcount(0);
    EXPECT_TRUE(session.RefillIfDue());
    EXPECT_EQ(save().rankpvpdata().refreshcount(), 5);
}

TEST_F(RankPvpPlayer, APackAddsTwentyFiveBattlesForItsPriceInOneSave) {
    struct Case {
        int32_t diamonds;
        bool bought;
        int32_t diamondsAfter;
        int32_t battlesAfter;
    };
    // With a price of 50, 120 diamonds leave 70, exactly 50 still buys and leaves 0, and 49 buys
    // nothing. A purchase takes the battles from 3 to 3 + 25 = 28.
    for (const Case& c : {Case{120, true, 70, 28}, Case{50, true, 0, 28}, Case{49, false, 49, 3}}) {
        SCOPED_TRACE(c.diamonds);
        player().SetDiamond(c.diamonds);
        save().mutable_rankpvpdata()->set_refreshcount(3);
        const int savesBefore = players.store.saves;
        EXPECT_EQ(BuyRankPvpPack(player(), info.purchasecost()), c.bought);
        EXPECT_EQ(player().Diamond(), c.diamondsAfter);
        EXPECT_EQ(save().rankpvpdata().refreshcount(), c.battlesAfter);
        EXPECT_EQ(players.store.saves - savesBefore, c.bought ? 1 : 0);
        if (c.bought) {
            // Checks the stored copy, since a save made between taking the diamonds and adding the
            // battles would also count as one save.
            EXPECT_EQ(players.store.stored->rankpvpdata().refreshcount(), 28) << "the saved record holds the pack";
        }
    }
}

TEST(RankPvpRules, TheStarsOfEachTier) {
    struct Case {
        int32_t stars;
        int row;
        int32_t slots;
        int32_t lit;
        bool number;
        int32_t shown;
        int32_t nextSlot;
    };
    // Lit stars are the count less the tier's MinStar plus one: 6 stars in the second tier give 6
    // - 4 + 1 = 3 of 4. Past the top tier's 12 a single star with a number replaces the row: 13
    // gives 13 - 8 + 1 = 6 and 40 gives 33.
    const Case cases[] = {
        {1, 0, 3, 1, false, 0, 1},   {3, 0, 3, 3, false, 0, -1}, {4, 1, 4, 1, false, 0, 1},
        {6, 1, 4, 3, false, 0, 3},   {7, 1, 4, 4, false, 0, -1}, {8, 2, 5, 1, false, 0, 1},
        {12, 2, 5, 5, false, 0, -1}, {13, 2, 1, 1, true, 6, 0},  {40, 2, 1, 1, true, 33, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        const RankPvpStars shown = RankPvpStarsOf(kRanks, c.stars);
        EXPECT_EQ(shown.row, c.row);
        EXPECT_EQ(shown.slots, c.slots);
        EXPECT_EQ(shown.lit, c.lit);
        EXPECT_EQ(shown.showNumber, c.number);
        // The number has a meaning just when it is shown, so the other rows leave it unchecked.
        if (c.number) {
            EXPECT_EQ(shown.number, c.shown);
        }
        // A slot index from 0 for the star that comes next: with 3 lit it is 3, the fourth slot. A
        // full tier has no free slot and gives -1, while the numbered star is its own target at 0.
        EXPECT_EQ(shown.nextSlot, c.nextSlot);
    }
    EXPECT_EQ(RankPvpStarsOf(cfg::PBRankPVPRank(), 5).row, -1) << "no tiers, no stars";
}

TEST(RankPvpRules, WhatTheHomePanelShowsAfterABattle) {
    struct Case {
        const char* name;
        int32_t winNums;
        bool won;
        // A win inside a tier shows one star less than was reached, 5 for 6, because the last one
        // is still to fly in. A win that opens a tier shows the full count, and so does a loss.
        int32_t shown;
        bool rankRise;
        bool awaitStar;
        bool resultLaunchesStar;
    };
    const Case cases[] = {
        {"a win reaching a tier opens the rank rise", 4, true, 4, true, false, false},
        {"a win inside a tier waits for the star", 6, true, 5, false, true, true},
        {"the top tier reached", 8, true, 8, true, false, false},
        {"above every tier", 14, true, 13, false, true, true},
        {"the first tier's start is no rise", 1, true, 0, false, true, true},
        {"a loss shows the count", 6, false, 6, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RankPvpHomeShow show = RankPvpHomeShowOf(kRanks, c.winNums, c.won);
        EXPECT_EQ(show.shownStars, c.shown);
        EXPECT_EQ(show.rankRise, c.rankRise);
        EXPECT_EQ(show.awaitStar, c.awaitStar);
        // The result page and the home panel decide separately and have to agree: the star is
        // launched exactly in the cases where the home panel waits for it. Otherwise the panel
        // would wait for a star that does not come.
        EXPECT_EQ(RankPvpResultLaunchesStar(kRanks, c.winNums, c.won), c.resultLaunchesStar);
    }
    // The win to 6 shows the second tier with 2 of 4 lit; the flying star fills the third slot.
    const RankPvpStars before = RankPvpStarsOf(kRanks, 5);
    EXPECT_EQ(before.lit, 2);
    EXPECT_EQ(before.nextSlot, 2);
}

TEST(RankPvpRules, TheRankRisePageGoesFromTheOldTierToTheNew) {
    struct Case {
        int32_t stars;
        bool rise;
        const char* from;
        const char* to;
        bool master;
    };
    // A rise happens at the MinStar of a tier that has one below it: 4 and 8 qualify, 1 opens the
    // first tier and 5 lies inside the second. Reaching the last tier sets master.
    for (const Case& c : {Case{4, true, "Bronze", "Silver", false}, Case{8, true, "Silver", "Gold", true},
                          Case{1, false, "", "", false}, Case{5, false, "", "", false}}) {
        SCOPED_TRACE(c.stars);
        const std::optional<RankPvpRise> rise = RankPvpRiseOf(kRanks, c.stars);
        // ASSERT stops the test on a mismatch, so the optional is not read below when it is empty.
        ASSERT_EQ(rise.has_value(), c.rise);
        if (c.rise) {
            EXPECT_EQ(rise->fromName, c.from);
            EXPECT_EQ(rise->toName, c.to);
            EXPECT_EQ(rise->master, c.master);
        }
    }
}

TEST(RankPvpRules, TheOwnRowWithAndWithoutAPlace) {
    // A range of one number covers that place alone, and two numbers are the first and last place,
    // both included. The row for place 7 stands before [4, 10], and the first match wins, so place
    // 7 gets 17 and not 14.
    const auto rewards = Table<cfg::PBRankPVPRewards>(R"(
        configs { rankRange: [1] reward: 11 }  configs { rankRange: [2] reward: 12 }
        configs { rankRange: [3] reward: 13 }  configs { rankRange: [7] reward: 17 }
        configs { rankRange: [4, 10] reward: 14 })");
    struct Case {
        int32_t rank;
        int32_t winNums;
        const char* place;
        bool listed;
        const char* score;
        int32_t reward;
    };
    // The score is the stars above 25: 31 gives 6, 30 gives 5, and 10 gives 0 instead of -15.
    // Without a place the score is 0 even at 40 stars.
    const Case cases[] = {
        {0, 40, "--", false, "0", 0},                                // unlisted: no score whatever the stars
        {3, 31, "3", true, "6", 13},                                 // stars above 25
        {4, 30, "4", true, "5", 14},  {10, 30, "10", true, "5", 14}, // both ends of [4, 10]
        {11, 30, "11", true, "5", 0},                                // no row covers it
        {7, 30, "7", true, "5", 17},                                 // table order decides
        {2, 10, "2", true, "0", 12},                                 // never below 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        const RankPvpOwnRow row = RankPvpOwnRowOf(&rewards, c.rank, c.winNums);
        EXPECT_EQ(row.place, c.place);
        EXPECT_EQ(row.listed, c.listed);
        EXPECT_EQ(row.score, c.score);
        EXPECT_EQ(row.rewardItem, c.reward);
    }
    EXPECT_EQ(RankPvpOwnRowOf(nullptr, 3, 30).rewardItem, 0) << "no reward table";
}

TEST(RankPvpRules, TheBattlesMoney) {
    const auto info = Table<cfg::RankPVPBasicInfo>("WinRewardNum: 30 LoseRewardNum: 10");
    EXPECT_EQ(RankPvpBattleMoney(&info, true), 30);
    EXPECT_EQ(RankPvpBattleMoney(&info, false), 10);
    EXPECT_EQ(RankPvpBattleMoney(nullptr, true), 0);
    // A negative amount in the table pays 0, so a battle cannot take money away.
    const auto negative = Table<cfg::RankPVPBasicInfo>("WinRewardNum: -5");
    EXPECT_EQ(RankPvpBattleMoney(&negative, true), 0);
}

} // namespace
} // namespace orvel::liveops::ranked_battle
