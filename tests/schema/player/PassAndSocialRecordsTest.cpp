// Battle pass, praise-back and outfit records; the flip card, infinite level, live room, contest, lightning
// rush, achievement and new battle records.

#include "PlayerTestSupport.h"
#include "support/TableFixtures.h"

#include "schema/player/ContestAchievementRecords.h"
#include "schema/player/FlipCardRecord.h"
#include "schema/player/InfiniteLevelRecord.h"
#include "schema/player/LightningRushRecord.h"
#include "schema/player/LiveRoomRecord.h"
#include "schema/player/NewPveRecord.h"
#include "schema/player/PassPraiseSuitRecords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvel::test {
namespace {

namespace cfg = ::Orvel::Match3::Config;
using namespace schema::player;
using platform::DateTimeKind;

// --- battle pass ---

TEST(BattlePassRecord, SeasonResetAndPassPurchases) {
    // Each setter below leaves something in the record for the reset to clear: a taken reward, a
    // shop purchase, a level and a gift day. Without them the empty checks after the reset would
    // pass on a fresh record too.
    cfg::PBBattlepassLocaldata pass;
    TakeBattlePassReward(pass, 2, false);
    RecordBattlePassShopPurchase(pass, 9);
    pass.set_current_level(7);
    pass.set_dailygifttime(4);
    ResetBattlePassSeason(pass, 12);
    EXPECT_EQ(pass.seasonid(), 12);
    // The purchased value is a bit set, and a new season starts with bit 0 set. Buying kinds 2 and
    // 3 further down adds 2 and 4, which gives 1 + 2 + 4 = 7.
    EXPECT_EQ(pass.purchased_battlepass(), 1);
    EXPECT_TRUE(pass.claimrewardrecord().empty());
    EXPECT_TRUE(pass.purchase_record().empty());
    EXPECT_EQ(pass.current_level(), 0);
    EXPECT_EQ(pass.dailygifttime(), 0);

    BuyBattlePass(pass, 2, 13);
    BuyBattlePass(pass, 3, 13);
    EXPECT_EQ(pass.purchased_battlepass(), 7);
    EXPECT_EQ(pass.seasonid(), 13);
    EXPECT_TRUE(OwnsBattlePassKind(pass, 3));
    // Two purchases leave a single bonus entry, so the second purchase must find the level 0 entry
    // and not append another.
    ASSERT_EQ(pass.claimrewardrecord_size(), 1); // the purchase bonus, level 0
    EXPECT_EQ(pass.claimrewardrecord(0).level(), 0);
    EXPECT_TRUE(pass.claimrewardrecord(0).purchase());
    EXPECT_FALSE(pass.claimrewardrecord(0).free());
}

TEST(BattlePassRecord, LevelCheck) {
    const std::vector<PassLevelCost> levels = {{5, 1}, {11, 5}, {12, 5}, {13, 5}};
    cfg::PBBattlepassLocaldata pass;
    BuyBattlePass(pass, 3, 1);
    pass.set_current_level(4);
    // Pass kind 3 lifts the level to 10; 12 tokens pay for 11 and 12, not 13; level 5 is behind.
    EXPECT_EQ(UnlockBattlePassLevels(pass, levels, 12), (std::vector<int32_t>{5, 5}));
    // Levels 11 and 12 cost 5 tokens each, which leaves 2 of the 12, short of the 5 for level 13.
    // The returned vector holds the costs that were paid, one per level, and not the level
    // numbers.
    EXPECT_EQ(pass.current_level(), 12);

    cfg::PBBattlepassLocaldata high;
    BuyBattlePass(high, 3, 1);
    high.set_current_level(12);
    // The lift to level 10 from pass kind 3 must not lower a record that is already at 12. With no
    // tokens to spend, the result is empty.
    EXPECT_TRUE(UnlockBattlePassLevels(high, levels, 0).empty());
    EXPECT_EQ(high.current_level(), 12);

    cfg::PBBattlepassLocaldata free;
    // The four entries cost 1 + 5 + 5 + 5 = 16 of the 100 tokens. The level rises by one for each
    // paid entry and does not jump to the entry's key, so it ends at 4 and not at 13.
    EXPECT_EQ(UnlockBattlePassLevels(free, levels, 100).size(), 4u); // one level per key
    EXPECT_EQ(free.current_level(), 4);
}

TEST(BattlePassRecord, RewardsShopAndDailyGift) {
    // POSIX zone strings count hours west of Greenwich as positive, so "UTC-9" is nine hours ahead
    // of UTC. The fixed zone keeps the local day checks below independent of the machine that runs
    // them.
    ScopedTimeZone tz("UTC-9");
    cfg::PBBattlepassLocaldata pass;
    TakeBattlePassReward(pass, 3, false);
    TakeBattlePassReward(pass, 3, true);
    // The free and the paid reward of one level share one entry with a flag for each, so taking
    // the second one updates the entry for level 3.
    ASSERT_EQ(pass.claimrewardrecord_size(), 1);
    EXPECT_TRUE(HasTakenBattlePassReward(pass, 3, false));
    EXPECT_TRUE(HasTakenBattlePassReward(pass, 3, true));
    EXPECT_FALSE(HasTakenBattlePassReward(pass, 4, false));

    // The return value is the purchase count of that item after this purchase, so the first call
    // gives 1 and the second gives 2.
    EXPECT_EQ(RecordBattlePassShopPurchase(pass, 9), 1);
    EXPECT_EQ(RecordBattlePassShopPurchase(pass, 9), 2);
    EXPECT_EQ(BattlePassShopPurchases(pass, 9), 2);
    EXPECT_EQ(BattlePassShopPurchases(pass, 8), 0);

    // The record keeps only the day of the month (game clock, local time).
    const DateTime fifth(2024, 3, 5, 10, 0, 0, DateTimeKind::Local);
    // A fresh record holds day 0, which is no day of a month, so the first gift is available on
    // whichever day the player comes.
    EXPECT_TRUE(IsBattlePassDailyGiftAvailable(pass, fifth));
    TakeBattlePassDailyGift(pass, fifth);
    EXPECT_FALSE(IsBattlePassDailyGiftAvailable(pass, DateTime(2024, 3, 5, 23, 0, 0, DateTimeKind::Local)));
    EXPECT_TRUE(IsBattlePassDailyGiftAvailable(pass, DateTime(2024, 3, 6, 0, 0, 0, DateTimeKind::Local)));
    // So a visit exactly one month later finds today's gift taken.
    EXPECT_FALSE(IsBattlePassDailyGiftAvailable(pass, DateTime(2024, 4, 5, 9, 0, 0, DateTimeKind::Local)));
    // A UTC time is taken on the local clock: 20:00 UTC on the 5th is the 6th nine hours east.
    EXPECT_TRUE(IsBattlePassDailyGiftAvailable(pass, Utc(2024, 3, 5, 20)));
}

// --- praise back ---

TEST(PraiseRecord, EntriesWaitForTheirRowsDelay) {
    // A to_level of 0 means no upper bound, and times is the delay in seconds. The two delays
    // differ so that the moment an entry falls due shows which row was picked.
    const auto rows = Table<cfg::PBLevelReactDialogsCardlikes>(R"(
        items { id: 1 from_level: 1 to_level: 0 times: 60 }
        items { id: 2 from_level: 1 to_level: 5 times: 10 })");
    cfg::PBKxPlayer player;
    AddPraiseInfo(player, "u1", 3, 1000); // matches both rows: the first (no upper bound) wins
    AddPraiseInfo(player, "u2", 2, 0);    // given without server time
    AddPraiseInfo(player, "u3", 0, 0);    // no row fits: stays

    // Row 2 also fits "u2" and would have made it due after 10 seconds. Nothing is due at 60,
    // which shows that the first matching row decides and that the comparison is strict.
    EXPECT_TRUE(TakeDuePraises(player, rows, 60).empty()); // 0 + 60 is not before 60
    std::vector<DuePraise> due = TakeDuePraises(player, rows, 61);
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].info.targetid(), "u2");
    // The same strict limit applies to an entry with a server time: 1000 + 60 equals 1060, so "u1"
    // is held until 1061.
    EXPECT_TRUE(TakeDuePraises(player, rows, 1060).empty());
    due = TakeDuePraises(player, rows, 1061);
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].info.targetid(), "u1");
    EXPECT_EQ(due[0].info.praise(), 3);
    EXPECT_EQ(due[0].row->id(), 1);
    // Due entries are removed from the stored list as they are handed out, so a later call can't
    // return them again. Only the entry that fits no row is left.
    ASSERT_EQ(player.praisearray().items_size(), 1);
    EXPECT_EQ(player.praisearray().items(0).targetid(), "u3");

    cfg::PBKxPlayer none;
    // Asking for due praises on a player without the list must not create it, or a plain read
    // would change the save.
    EXPECT_TRUE(TakeDuePraises(none, rows, 5000).empty());
    EXPECT_FALSE(none.has_praisearray());
}

// --- custom suits ---

TEST(CustomizeSuits, DefaultListLimitAndEdits) {
    const std::vector<int32_t> look = {501, 502};
    cfg::PBKxPlayer player;
    // The call reports whether it changed the record. It makes three outfits, puts the given look
    // into the first and selects it; the repeated call below finds a valid list and leaves it
    // alone.
    EXPECT_TRUE(InitCustomizeSuits(player, 3, look));
    ASSERT_EQ(player.customizesuits_size(), 3);
    EXPECT_EQ(player.customizesuits(0).item_size(), 2);
    EXPECT_TRUE(player.customizesuits(1).item().empty());
    EXPECT_EQ(player.playercustomizesuitindex(), 0);
    EXPECT_FALSE(InitCustomizeSuits(player, 3, look));

    while (player.customizesuits_size() < kMaxCustomizeSuits) {
        EXPECT_TRUE(AddCustomizeSuit(player, look));
    }
    // Adding an outfit also selects it. The tenth outfit has index 9, so the edits that follow an
    // add apply to the new outfit.
    EXPECT_EQ(player.playercustomizesuitindex(), 9);
    EXPECT_FALSE(AddCustomizeSuit(player, look)); // an 11th outfit
    // These entries are added straight to the message because AddCustomizeSuit refuses to go past
    // the limit. The next InitCustomizeSuits call sees 12 entries, more than the limit of 10, and
    // brings the list back to the default three.
    player.add_customizesuits();
    player.add_customizesuits(); // a list of 12 from a save
    EXPECT_TRUE(InitCustomizeSuits(player, 3, look));
    EXPECT_EQ(player.customizesuits_size(), 3);

    // Saving items and renaming take no index: both act on the outfit selected here, which is why
    // the checks read entry 1. An empty name is refused and leaves the outfit's name as it was.
    player.set_playercustomizesuitindex(1);
    EXPECT_TRUE(SaveCustomizeSuitItems(player, std::vector<int32_t>{7}));
    EXPECT_FALSE(RenameCustomizeSuit(player, ""));
    EXPECT_TRUE(RenameCustomizeSuit(player, "Party"));
    EXPECT_EQ(player.customizesuits(1).suitname(), "Party");
    EXPECT_EQ(player.customizesuits(1).item(0), 7);
    player.set_playercustomizesuitindex(5); // an index past the cut list selects nothing
    EXPECT_FALSE(SaveCustomizeSuitItems(player, std::vector<int32_t>{8}));
    EXPECT_FALSE(RenameCustomizeSuit(player, "x"));
}

// --- flip card ---

TEST(FlipCardRecord, RunResetKeepsOnlyTheCarriedCounter) {
    const DateTime now = Utc(2024, 3, 10, 8);
    cfg::PBKxPlayer player;
    EXPECT_FALSE(ResetFlipCardRun(player, 100, 20, now)); // no record yet
    EXPECT_TRUE(InitFlipCardData(player));
    // This reference is read again after the reset, so the checks rely on the reset editing the
    // same message in place and not replacing it.
    auto& flip = *player.mutable_flipdata();
    // The stored run start of 50 differs from the 100 passed below, and this difference is what
    // makes the reset treat it as a new run. A second call with 100 finds the same start and keeps
    // the progress.
    flip.set_activitystime(50);
    // This counter is set before the reset because it is the one value carried over to the new
    // run; the floor, the selection and the exchange counts are not.
    flip.set_nextfloorflip1value(4);
    flip.set_flipcardfloor(6);
    flip.add_normalselectindexlist(1);
    (*flip.mutable_exchangedtimes())[3] = 2;

    EXPECT_TRUE(ResetFlipCardRun(player, 100, 20, now));
    EXPECT_EQ(flip.scores(), 20);
    EXPECT_EQ(flip.flipcardfloor(), 1);
    EXPECT_TRUE(flip.normalselectindexlist().empty());
    EXPECT_TRUE(flip.exchangedtimes().empty());
    EXPECT_EQ(flip.curfloorcardstatus_size(), kFlipBoardCards);
    EXPECT_EQ(flip.curfloorcardvalue_size(), kFlipBoardCards);
    EXPECT_EQ(std::vector<int32_t>(flip.curfloorflipsteps().begin(), flip.curfloorflipsteps().end()),
              (std::vector<int32_t>{0, 0, 0}));
    EXPECT_EQ(flip.nextfloorflip1value(), 4);
    // The last shown time is put one day before now, so the entry is due as soon as the new run
    // begins.
    EXPECT_EQ(FromTimestamp(flip.lastflipcardtime()), Utc(2024, 3, 9, 8));
    EXPECT_TRUE(IsFlipCardEntryDue(player, now));
    EXPECT_FALSE(ResetFlipCardRun(player, 100, 20, now)); // the same run: kept
}

TEST(FlipCardRecord, TurnsFollowTheCounters) {
    cfg::PBKxPlayer player;
    InitFlipCardData(player);
    EXPECT_FALSE(StartFlipFloors(player, false)); // no targets chosen
    // A selection needs three targets. Two are refused, and the floors can't be started until a
    // full selection has been stored.
    EXPECT_FALSE(SetFlipTargets(player, false, std::vector<int32_t>{4, 7}));
    EXPECT_TRUE(SetFlipTargets(player, false, std::vector<int32_t>{4, 7, 9}));
    EXPECT_TRUE(StartFlipFloors(player, false));
    EXPECT_TRUE(AreFlipFloorsStarted(player, false));
    EXPECT_FALSE(AreFlipFloorsStarted(player, true));
    // The first three numbers are the flips needed for each target in turn. With 2, one flip gives
    // points and the next gives a target; with 1, the next flip gives a target at once.
    SetFlipFloorCounts(player, {2, 1, 3, 0});

    // Counters [2, 1, 3]: points first, then the first target, then the second target at once.
    EXPECT_FALSE(NextFlipGivesTarget(player));
    // The arguments after the player are the card index, whether the flip gave a target, the
    // target's id and the points. A points flip adds to the score, and a target flip writes its id
    // into the card's value.
    EXPECT_TRUE(RecordFlipTurn(player, 0, false, 0, 5));
    EXPECT_TRUE(NextFlipGivesTarget(player));
    EXPECT_TRUE(RecordFlipTurn(player, 6, true, 7, 0));
    EXPECT_TRUE(NextFlipGivesTarget(player));
    EXPECT_TRUE(RecordFlipTurn(player, 24, true, 9, 0));
    EXPECT_EQ(CountFlipTargetsFound(player), 2);
    EXPECT_EQ(FlipCardStatusAt(player, 0), FlipCardStatus::Fliped);
    EXPECT_EQ(FlipCardStatusAt(player, 6), FlipCardStatus::FlipedReward);
    EXPECT_EQ(player.flipdata().curfloorcardvalue(6), 7);
    EXPECT_EQ(player.flipdata().scores(), 5);
    // Card 24 was accepted above and 25 is refused, so valid indexes run from 0 to 24.
    EXPECT_FALSE(RecordFlipTurn(player, 25, false, 0, 5)); // no such card

    // A new floor clears the board: card values go back to 0, and the count of found targets
    // starts again.
    NextFlipFloor(player);
    EXPECT_EQ(player.flipdata().flipcardfloor(), 1);
    EXPECT_EQ(CountFlipTargetsFound(player), 0);
    EXPECT_EQ(player.flipdata().curfloorcardvalue(6), 0);
}

TEST(FlipCardRecord, ExchangesRemindersAndTheDailyEntry) {
    cfg::FlipCardPointChangeItem offer;
    offer.set_exchangegoodsid(3);
    offer.set_costpoint(10);
    offer.set_limit(3);
    cfg::PBKxPlayer player;
    InitFlipCardData(player);
    player.mutable_flipdata()->set_scores(25);
    // The points go from 25 to 15 and then to 5, so the third try fails for lack of points while
    // one exchange is still left under the limit of 3.
    EXPECT_EQ(FlipExchange(player, offer), FlipExchangeResult::Done);
    EXPECT_EQ(FlipExchange(player, offer), FlipExchangeResult::Done);
    EXPECT_EQ(FlipExchange(player, offer), FlipExchangeResult::NoPoints);
    EXPECT_EQ(FlipExchangesMade(player, 3), 2);
    player.mutable_flipdata()->set_scores(100);
    // This is the third exchange and takes the score from 100 to 90. The next try has enough
    // points but meets the limit, and the score stays at 90.
    EXPECT_EQ(FlipExchange(player, offer), FlipExchangeResult::Done);
    EXPECT_EQ(FlipExchange(player, offer), FlipExchangeResult::NoneLeft);
    EXPECT_EQ(player.flipdata().scores(), 90);

    EXPECT_TRUE(RefreshFlipRedDot(player, true, false));
    DismissFlipRedDot(player);
    // The second dismissal checks that the stored value is a set of bits and not a counter: it
    // stays 1. Dismissing the dot of the reward phase later adds 2, which gives 3.
    DismissFlipRedDot(player);
    EXPECT_EQ(player.flipdata().reddot(), 1);
    EXPECT_FALSE(RefreshFlipRedDot(player, true, false));
    EXPECT_TRUE(RefreshFlipRedDot(player, false, true)); // the reward phase
    DismissFlipRedDot(player);
    EXPECT_EQ(player.flipdata().reddot(), 3);
    EXPECT_FALSE(RefreshFlipRedDot(player, false, true));

    EXPECT_FALSE(IsFlipCardEntryDue(player, Utc(2024, 3, 10))); // never shown: no time set
    MarkFlipCardEntryShown(player, Utc(2024, 3, 10, 1));
    EXPECT_FALSE(IsFlipCardEntryDue(player, Utc(2024, 3, 10, 23)));
    // The entry comes back when the date changes and not after 24 hours: it was shown at 01:00 and
    // is due again at midnight, 23 hours later.
    EXPECT_TRUE(IsFlipCardEntryDue(player, Utc(2024, 3, 11, 0)));
    EXPECT_TRUE(IsFlipCardEntryDue(player, Utc(2025, 3, 10, 12))); // the same day of the year, a year on
}

// --- infinite level ---

TEST(InfiniteLevelRecord, DrawsEachPoolLevelOncePerCycle) {
    const auto pool =
        Table<cfg::PBInfiniteLevelConfig>("levels { level: 101 } levels { level: 102 } levels { level: 103 }");
    ScriptedRandom random; // always the first candidate
    cfg::PBKxPlayer player;
    EXPECT_TRUE(InitDefaultInfiniteLevelRank(player, 4, 1));
    EXPECT_TRUE(player.infinite_level_rank().has_play_levels().empty());

    bool drew = false;
    EXPECT_EQ(GetInfinityLevel(player, pool, 2, random, &drew), 101);
    EXPECT_TRUE(drew);
    // The level number is the same as in the last call, so the stored draw is returned. Without
    // this, a player who retries a level would get a different board.
    EXPECT_EQ(GetInfinityLevel(player, pool, 2, random, &drew), 101); // asked again before a win
    EXPECT_FALSE(drew);
    EXPECT_EQ(GetInfinityLevel(player, pool, 3, random), 102);
    EXPECT_EQ(GetInfinityLevel(player, pool, 4, random), 103);
    // All three pool levels have been drawn by now, so the drawn list is emptied before the pick.
    // It then holds the new draw alone, hence the size of 1 below.
    EXPECT_EQ(GetInfinityLevel(player, pool, 5, random), 101); // every level drawn: a new cycle
    EXPECT_EQ(player.infinite_level_rank().has_play_levels_size(), 1);
    EXPECT_EQ(player.infinite_level_rank().last_infinity_level(), 5);

    // With an empty pool the call falls back to the level number itself and reports that nothing
    // was drawn.
    EXPECT_EQ(GetInfinityLevel(player, cfg::PBInfiniteLevelConfig(), 6, random, &drew), 6); // no pool
    EXPECT_FALSE(drew);

    cfg::PBKxPlayer advanced;
    InitDefaultInfiniteLevelRank(advanced, 4, 7);
    EXPECT_EQ(advanced.infinite_level_rank().last_infinity_level(), 7);
    // The record was created at level 7 with an empty list of draws, so asking for 7 again returns
    // the level number and not a pool level. Drawing starts with the next level.
    EXPECT_EQ(GetInfinityLevel(advanced, pool, 7, random), 7); // the level being played when it was made
}

TEST(InfiniteLevelRecord, PeriodsRewardsAndTheLastRank) {
    cfg::PBKxPlayer player;
    // The first call creates the record for period 4 and returns false, because no earlier period
    // has ended.
    EXPECT_FALSE(BeginInfiniteLevelPeriod(player, 4)); // created for the delivered period
    AddInfiniteLevelScore(player);
    EXPECT_EQ(AddInfiniteLevelScore(player), 2);
    EXPECT_FALSE(BeginInfiniteLevelPeriod(player, 4));

    // A change of period clears the score and, if the old reward was not handled, sets the flag
    // that a previous reward is owed.
    EXPECT_TRUE(BeginInfiniteLevelPeriod(player, 5)); // the reward of 4 was not handled
    const auto& rank = player.infinite_level_rank();
    EXPECT_TRUE(rank.need_get_prev_reward());
    EXPECT_EQ(rank.score(), 0);
    // With true the call settles the debt of the previous period; with false it marks the reward
    // of the current period as handled. The second form is what keeps the change to period 6 from
    // leaving a debt.
    MarkInfiniteLevelRewardHandled(player, true);
    EXPECT_FALSE(rank.need_get_prev_reward());
    MarkInfiniteLevelRewardHandled(player, false);
    EXPECT_TRUE(BeginInfiniteLevelPeriod(player, 6));
    EXPECT_FALSE(rank.need_get_prev_reward()); // handled in time: nothing owed
    EXPECT_FALSE(rank.has_get_reward());

    bool stored = false;
    EXPECT_FALSE(UpdateInfiniteLastRank(player, 12, &stored)); // the first rank: stored silently
    EXPECT_TRUE(stored);
    EXPECT_FALSE(UpdateInfiniteLastRank(player, 12, &stored));
    EXPECT_FALSE(stored);
    // The result is the old rank when the rank has changed, so moving from 12 to 9 returns 12 and
    // stores 9. A first rank, an equal rank and a rank of 0 give no result.
    EXPECT_EQ(UpdateInfiniteLastRank(player, 9), 12);
    EXPECT_EQ(rank.last_rank(), 9);
    EXPECT_FALSE(UpdateInfiniteLastRank(player, 0));
}

// --- live room ---

TEST(LiveRoomRecord, NewRecordAndDailyReset) {
    const DateTime now = Utc(2024, 3, 10, 8);
    cfg::PBKxPlayer player;
    EXPECT_TRUE(InitLiveData(player, kDefaultLiveCoins, now));
    // A second call must not overwrite the existing record: the balance stays at 500 and does not
    // become 1.
    EXPECT_FALSE(InitLiveData(player, 1, now));
    EXPECT_EQ(player.livedata().livecoins(), 500);
    EXPECT_TRUE(IsLiveThemeDue(player, now)); // last shown a day ago
    MarkLiveThemeShown(player, now);
    EXPECT_FALSE(IsLiveThemeDue(player, Utc(2024, 3, 10, 23)));

    for (int i = 0; i < 4; ++i) {
        AddLiveView(player);
        AddLiveRob(player);
    }
    (*player.mutable_livedata()->mutable_robtyperecord())[1] = 1;
    // The day is compared as a full date. At 23:00 on the same date the counters are kept, while
    // the same day a year later clears the views, the robberies and the fired triggers.
    EXPECT_FALSE(ResetLiveDayIfNew(player, Utc(2024, 3, 10, 23)));
    EXPECT_TRUE(ResetLiveDayIfNew(player, Utc(2025, 3, 10, 8))); // a year on, the same day of the year
    EXPECT_EQ(player.livedata().viewtimes(), 0);
    EXPECT_EQ(player.livedata().robtimes(), 0);
    EXPECT_TRUE(player.livedata().robtyperecord().empty());

    EXPECT_TRUE(CheckLiveAway(player, Utc(2025, 3, 10, 8)));   // back after a year
    EXPECT_FALSE(CheckLiveAway(player, Utc(2025, 3, 10, 14))); // six hours are not more than six
    // The check at 14:00 returned false and left the stored login time at 08:00. Had it moved the
    // time forward, this call one second later would not count as away.
    EXPECT_TRUE(CheckLiveAway(player, Utc(2025, 3, 10, 14, 0, 1)));
    // A return that counts as away does move the stored time, here to 14:00:01, so 16:00 is less
    // than two hours later.
    EXPECT_FALSE(CheckLiveAway(player, Utc(2025, 3, 10, 16)));
    // Without a stored login time there is nothing to measure from, so the first check returns
    // false and stores the time for the next one.
    cfg::PBKxPlayer unstamped;
    EXPECT_FALSE(CheckLiveAway(unstamped, Utc(2025, 3, 10)));
    EXPECT_EQ(FromTimestamp(unstamped.livedata().lastlogintime()), Utc(2025, 3, 10));
}

TEST(LiveRoomRecord, TriggersFireOnceADay) {
    cfg::PBKxPlayer player;
    InitLiveData(player, 500, Utc(2024, 3, 10));
    LiveTriggerFacts facts;
    facts.roomMaxScore = 100;
    facts.roamUnlocked = true;
    for (int i = 0; i < 10; ++i) {
        AddLiveView(player);
    }
    // Ten views fire trigger 1. Each fired trigger is written to the day's record, so it can't
    // fire again before the daily reset.
    EXPECT_EQ(CheckLiveRobTriggers(player, facts), 1);
    AddLiveView(player); // the eleventh view
    EXPECT_FALSE(CheckLiveRobTriggers(player, facts));

    facts.stayedOver30Seconds = true;
    facts.awayAndRoomNotFull = true;
    EXPECT_EQ(CheckLiveRobTriggers(player, facts), 4); // 0 and 4 fire; the last in the order wins
    EXPECT_FALSE(CheckLiveRobTriggers(player, facts));
    // The record now holds triggers 1, 0 and 4. Trigger 0 is stored although the call returned 4,
    // so it is used up for the day as well.
    EXPECT_EQ(player.livedata().robtyperecord().size(), 3u);

    LiveTriggerFacts small = facts;
    small.roomMaxScore = 36;
    cfg::PBKxPlayer other;
    InitLiveData(other, 500, Utc(2024, 3, 10));
    // The two facts that fired for the first player are still set here, so the low room score of
    // 36 alone keeps the triggers off.
    EXPECT_FALSE(CheckLiveRobTriggers(other, small));
    for (int i = 0; i < kMaxTriggerRobberiesPerDay; ++i) {
        RecordLiveRobbed(other, 100);
    }
    // These are the facts that fired for the first player, so the daily limit is what stops them.
    // Three robberies of 100 also took the coins from 500 to 200.
    EXPECT_FALSE(CheckLiveRobTriggers(other, facts)); // three robberies today
    EXPECT_EQ(other.livedata().livecoins(), 200);
    // A robbery larger than the balance stops at 0: taking 900 from 200 must not leave a negative
    // number of coins.
    RecordLiveRobbed(other, 900);
    EXPECT_EQ(other.livedata().livecoins(), 0);
    EXPECT_EQ(LiveCollectableCoins(other, 40), 40);
    EXPECT_FALSE(ClaimLiveCoins(other));
}

TEST(LiveRoomRecord, RobbersAreShownOnce) {
    cfg::PBKxPlayer player;
    const std::vector<std::string> first = {"a", "b"};
    const std::vector<std::string> second = {"b", "c"};
    EXPECT_EQ(TakeUnshownRobbers(player, first), first);
    // Robber "b" was recorded by the first call, so just "c" is new. The record then holds "a",
    // "b" and "c", without duplicates.
    EXPECT_EQ(TakeUnshownRobbers(player, second), std::vector<std::string>{"c"});
    EXPECT_EQ(player.livedata().recordrobed_size(), 3);
}

// --- outfit contest, achievements ---

TEST(ContestRecord, SeasonsSubmissionsAndLikes) {
    cfg::PBKxPlayer player;
    EXPECT_TRUE(CheckSuitGamesSeason(player, 5));
    const auto& contest = player.suitgamesdata();
    EXPECT_TRUE(contest.cantipsopening());
    EXPECT_TRUE(contest.cantipsnewtheme());
    EXPECT_FALSE(contest.cantipsmakeupclear()); // a first season has nothing to clear
    EXPECT_EQ(contest.version(), 5);
    EXPECT_FALSE(CheckSuitGamesSeason(player, 5));

    // Both flags are lowered by hand so that the check after season 6 can tell that the season
    // change raised them again.
    player.mutable_suitgamesdata()->set_cantipsopening(false);
    player.mutable_suitgamesdata()->set_cantipsnewtheme(false);
    RecordContestSubmission(player, Utc(2024, 3, 1, 10));
    EXPECT_FALSE(CanEditContestOutfit(player, Utc(2024, 3, 1, 10, 9)));
    EXPECT_TRUE(CanEditContestOutfit(player, Utc(2024, 3, 1, 10, 11)));
    EXPECT_EQ(TakeContestLikeIncrease(player, 7), 7);
    EXPECT_EQ(TakeContestLikeIncrease(player, 7), 0);
    // A lower total counts as no increase and is not stored. If 6 were stored, a later return to 7
    // would be reported as a new like.
    EXPECT_EQ(TakeContestLikeIncrease(player, 6), 0);
    EXPECT_EQ(contest.selflikes(), 7);

    EXPECT_TRUE(CheckSuitGamesSeason(player, 6));
    EXPECT_TRUE(contest.cantipsopening());
    EXPECT_TRUE(contest.cantipsnewtheme());
    EXPECT_TRUE(contest.cantipsmakeupclear());
    EXPECT_FALSE(contest.remakeup());
    // The season change removes the submission time itself, so the waiting time of the old season
    // does not carry over to the new one.
    EXPECT_FALSE(contest.has_remakeuptime());
    EXPECT_EQ(contest.selflikes(), 0);
}

TEST(AchievementRecord, EachRewardIsTakenOnce) {
    constexpr int32_t kSuit = 0, kRoom = 1, kCompleted = 0, kShare = 1;
    cfg::PBKxPlayer player;
    EXPECT_FALSE(HasGetReward(player, kSuit, 7, kCompleted)); // no record
    EXPECT_TRUE(SaveGetReward(player, kSuit, 7, kCompleted));
    EXPECT_FALSE(SaveGetReward(player, kSuit, 7, kCompleted));
    EXPECT_TRUE(HasGetReward(player, kSuit, 7, kCompleted));
    EXPECT_FALSE(HasGetReward(player, kSuit, 7, kShare));
    EXPECT_FALSE(HasGetReward(player, kRoom, 7, kCompleted)); // the room part does not exist yet
    // The room part is created by this first save. The same id 7 can be taken again here because
    // suits and rooms are recorded separately.
    EXPECT_TRUE(SaveGetReward(player, kRoom, 7, kCompleted));
    EXPECT_TRUE(SaveGetReward(player, kSuit, 7, kShare));
    // Only types 0 and 1 and reward kinds 0 and 1 are accepted. The refused calls add no entry,
    // which the two sizes of 1 below confirm.
    EXPECT_FALSE(SaveGetReward(player, 2, 7, kCompleted));
    EXPECT_FALSE(SaveGetReward(player, kSuit, 8, 2));
    EXPECT_EQ(player.achievement().suit().rewards_size(), 1);
    EXPECT_EQ(player.achievement().suit().shares_size(), 1);
}

// --- lightning rush ---

TEST(LightningRushRecord, RaceStatesAndRaceDays) {
    // The three facts are positional: without them the state is Unknown, and a false second one
    // gives Closed.
    LightningRushFacts facts{true, true, true};
    cfg::PBKxPlayer player;
    EXPECT_EQ(GetLightningRushState(player, {}, Utc(2024, 3, 1)), ELightningRushState::Unknown);
    EXPECT_EQ(GetLightningRushState(player, facts, Utc(2024, 3, 1)), ELightningRushState::Unstart);
    EXPECT_EQ(GetLightningRushState(player, {true, false, true}, Utc(2024, 3, 1)), ELightningRushState::Closed);

    EXPECT_TRUE(EnterLightningRushUnstart(player));
    EXPECT_FALSE(EnterLightningRushUnstart(player));

    pb::SimpleUser card;
    card.set_name("Ann");
    card.set_accountid("QT1");
    card.set_headurl("h");
    const std::vector<pb::SimpleUser> cards = {card, card};
    // There are three types but two user cards, and two rivals are made: each rival pairs a type
    // with a card by index, so the shorter list sets the number.
    const std::vector<int32_t> types = {1, 2, 3};
    StartLightningRush(player, 7, 2, Utc(2024, 3, 1, 4, 30), types, cards);
    const auto& rush = player.lightningrush();
    ASSERT_EQ(rush.robots_size(), 2);
    EXPECT_EQ(rush.robots(1).type(), 2);
    EXPECT_EQ(rush.robots(1).account_id(), "QT1");
    EXPECT_EQ(rush.start_times(), 1);

    EXPECT_EQ(GetLightningRushState(player, facts, Utc(2024, 3, 1, 5, 29)), ELightningRushState::Start);
    // The race lasts one hour and its end is exclusive: started at 04:30, it still runs at 05:29
    // and is in the reward state at 05:30 exactly.
    EXPECT_EQ(GetLightningRushState(player, facts, Utc(2024, 3, 1, 5, 30)), ELightningRushState::Reward);
    EXPECT_TRUE(EnterLightningRushReward(player));
    EXPECT_FALSE(EnterLightningRushReward(player));
    SettleLightningRush(player);
    // A race at 04:30 belongs to the day before: a new race is allowed at once after it.
    EXPECT_EQ(GetLightningRushState(player, facts, Utc(2024, 3, 1, 5, 31)), ELightningRushState::Unstart);

    StartLightningRush(player, 7, 2, Utc(2024, 3, 1, 6), types, cards);
    EXPECT_EQ(rush.start_times(), 2);
    SettleLightningRush(player);
    // The race day changes at 05:00. The race of March 1 at 06:00 blocks a new one until 04:59 on
    // March 2, and one minute later the player may start again.
    EXPECT_EQ(GetLightningRushState(player, facts, Utc(2024, 3, 2, 4, 59)), ELightningRushState::Finish);
    EXPECT_EQ(GetLightningRushState(player, facts, Utc(2024, 3, 2, 5, 0)), ELightningRushState::Unstart);
    StartLightningRush(player, 8, 2, Utc(2024, 3, 2, 6), types, cards); // a new event version
    EXPECT_EQ(rush.start_times(), 1);
}

TEST(LightningRushRecord, PointsRivalsAndRank) {
    const auto robots = Table<cfg::PBEVlightningRushRobot>(R"(
        items { key: 1 value { robotType: 1 frequency: 60 addPointRate: 1.0 addPointRange: [1, 3] } })");
    pb::SimpleUser card;
    const std::vector<pb::SimpleUser> cards = {card, card};
    const std::vector<int32_t> types = {1, 9}; // type 9 has no row: it never scores
    const DateTime start = Utc(2024, 3, 1, 6);
    cfg::PBKxPlayer player;
    StartLightningRush(player, 1, 1, start, types, cards);
    // Zero and negative points are ignored, so the score can't fall through this call.
    AddLightningRushScore(player, 0);
    AddLightningRushScore(player, -4);
    EXPECT_EQ(player.lightningrush().score(), 0);
    EXPECT_EQ(LightningRushPlayerRank(player), 1); // ties keep the player first

    ScriptedRandom random; // every chance scores, 1 point each
    // Ten minutes and one second hold ten full steps of 60 seconds, so the rival gains 10 points.
    // The stored time moves by the ten full steps alone, and the spare second counts towards the
    // next update.
    UpdateLightningRushRivals(player, robots, start + TimeSpan(0, 10, 1), random);
    EXPECT_EQ(player.lightningrush().robots(0).score(), 10);
    EXPECT_EQ(FromTimestamp(player.lightningrush().robots(0).update_time()), start + TimeSpan(0, 10, 0));
    EXPECT_EQ(player.lightningrush().robots(1).score(), 0);
    EXPECT_EQ(FromTimestamp(player.lightningrush().robots(1).update_time()), start);

    UpdateLightningRushRivals(player, robots, start + TimeSpan(2, 0, 0), random);
    // The update two hours in stops at the end of the race hour. This score is kept so that the
    // next, later update can be shown to add nothing.
    const int32_t atTheEnd = player.lightningrush().robots(0).score();
    UpdateLightningRushRivals(player, robots, start + TimeSpan(3, 0, 0), random);
    EXPECT_EQ(player.lightningrush().robots(0).score(), atTheEnd); // nothing scores after the race hour
    EXPECT_LE(FromTimestamp(player.lightningrush().robots(0).update_time()), start + TimeSpan(1, 0, 0));

    AddLightningRushScore(player, atTheEnd);
    EXPECT_EQ(LightningRushPlayerRank(player), 1);
    AddLightningRushScore(player, -1); // ignored
    // The score is set directly because AddLightningRushScore ignores negative points. One point
    // behind the best rival puts the player second, while the tie just above kept first place.
    player.mutable_lightningrush()->set_score(atTheEnd - 1);
    EXPECT_EQ(LightningRushPlayerRank(player), 2);
}

// --- new make-up battle ---

TEST(NewPveRecord, CreatedOnFirstUseAndScoresAddUp) {
    cfg::PBKxPlayer player;
    EXPECT_FALSE(player.has_newpvedata()); // nothing creates it beforehand
    EXPECT_EQ(AddNewPveScore(player, 120), 120);
    EXPECT_EQ(AddNewPveScore(player, 80), 200);
    EXPECT_TRUE(player.has_newpvedata());
    // Adding 80 here would pass the largest int32, and signed overflow is undefined in C++. The
    // sum stops at INT32_MAX instead.
    player.mutable_newpvedata()->set_newpvescore(INT32_MAX - 10);
    EXPECT_EQ(AddNewPveScore(player, 80), INT32_MAX);

    cfg::PBKxPlayer fresh;
    MutableNewPveData(fresh);
    EXPECT_TRUE(fresh.has_newpvedata());
}

TEST(NewPveRecord, FreeRefreshDayAndCooldown) {
    cfg::PBKxPlayer player;
    EXPECT_TRUE(ShouldResetNewPveRefreshes(player, Utc(2024, 3, 3))); // never refreshed
    RecordNewPveFreeRefresh(player, Utc(2024, 3, 2, 10));
    // The stored time is one second before the moment of the refresh, which shortens the cooldown
    // by that second.
    EXPECT_EQ(player.newpvedata().pvelastrefrshtime(), ToUnixSeconds(Utc(2024, 3, 2, 9, 59, 59)));
    EXPECT_FALSE(ShouldResetNewPveRefreshes(player, Utc(2024, 3, 2, 23)));
    EXPECT_TRUE(ShouldResetNewPveRefreshes(player, Utc(2024, 3, 3, 8)));
    EXPECT_TRUE(ShouldResetNewPveRefreshes(player, Utc(2024, 4, 2, 10))); // a month later, the same day

    // One second has already passed by the stored time of 09:59:59, so 60 - 1 = 59 are left. At
    // 10:00:59 the full 60 have passed and the result is 0.
    EXPECT_EQ(NewPveCooldownLeft(player, Utc(2024, 3, 2, 10), 60), 59);
    EXPECT_EQ(NewPveCooldownLeft(player, Utc(2024, 3, 2, 10, 0, 58), 60), 1);
    EXPECT_EQ(NewPveCooldownLeft(player, Utc(2024, 3, 2, 10, 0, 59), 60), 0);
}

} // namespace
} // namespace orvel::test
