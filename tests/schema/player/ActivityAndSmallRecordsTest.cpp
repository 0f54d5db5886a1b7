// Activity reminders, the puzzle run, rewarded-video counters, the limited-room shop, tutorial records and
// the big exchange; the pet, share and level-attempt records.

#include "PlayerTestSupport.h"

#include "schema/player/ActivityRecords.h"
#include "schema/player/PetShareAttemptRecords.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvel::test {
namespace {

namespace cfg = ::Orvel::Match3::Config;
using namespace schema::player;

// Seconds in a day, for the arguments given as Unix seconds; DateTime values are shifted with
// TimeSpan instead.
constexpr int64_t kDay = 86'400;

// --- activity reminders ---

TEST(ActivityReminders, RegisterWhileRunningAndFetchInInsertionOrder) {
    const DateTime now = Utc(2024, 3, 10);
    const int64_t nowUnix = ToUnixSeconds(now);
    cfg::PBKxPlayer player;
    // Reminders registered while their activities ran, in this order: 14 (ended 4 days ago), 13 (still
    // running), 21 (ended 2 days ago), 16 (ended 1 day ago).
    EXPECT_TRUE(UpdateReminder(player, 14, nowUnix - 9 * kDay, nowUnix - 4 * kDay, now - TimeSpan(5, 0, 0, 0)));
    EXPECT_TRUE(UpdateReminder(player, 13, nowUnix - kDay, nowUnix + kDay, now));
    EXPECT_TRUE(UpdateReminder(player, 21, nowUnix - 5 * kDay, nowUnix - 2 * kDay, now - TimeSpan(3, 0, 0, 0)));
    EXPECT_TRUE(UpdateReminder(player, 16, nowUnix - 5 * kDay, nowUnix - kDay, now - TimeSpan(3, 0, 0, 0)));
    // Registering 14 again replaces it in place.
    EXPECT_TRUE(UpdateReminder(player, 14, nowUnix - 9 * kDay, nowUnix - 4 * kDay, now - TimeSpan(6, 0, 0, 0)));
    // Five registrations leave four entries, because the second one for 14 replaced the first and
    // kept its place at index 0.
    ASSERT_EQ(player.activity_reminder_size(), 4);
    EXPECT_EQ(player.activity_reminder(0).key(), 14);

    // 14 ended too long ago: dropped, and the walk goes on past the running 13 to 21.
    auto fetched = FetchReminder(player, now);
    ASSERT_TRUE(fetched);
    EXPECT_EQ(fetched->id(), 21);
    // One fetch removed two entries, the outdated 14 and the returned 21. The running 13 was
    // passed over and stays, and 16 was not reached.
    ASSERT_EQ(player.activity_reminder_size(), 2);
    EXPECT_EQ(player.activity_reminder(0).key(), 13);
    EXPECT_EQ(player.activity_reminder(1).key(), 16);

    fetched = FetchReminder(player, now);
    ASSERT_TRUE(fetched);
    EXPECT_EQ(fetched->id(), 16);
    EXPECT_FALSE(FetchReminder(player, now)); // only the running one is left
    EXPECT_EQ(player.activity_reminder_size(), 1);
}

TEST(ActivityReminders, AnEntryAlreadyOverRemovesItsReminder) {
    const DateTime now = Utc(2024, 3, 10);
    const int64_t nowUnix = ToUnixSeconds(now);
    cfg::PBKxPlayer player;
    UpdateReminder(player, 14, nowUnix - kDay, nowUnix + kDay, now);
    // The entry registered one line earlier must go, so a false result here also means that the
    // stored list has changed.
    EXPECT_FALSE(UpdateReminder(player, 14, nowUnix - kDay, nowUnix, now)); // the end is now: over
    EXPECT_TRUE(player.activity_reminder().empty());
}

// --- puzzle run ---

TEST(PuzzleRun, CyclesThroughTheGroupsAndStartsOver) {
    const std::vector<int32_t> groups = {1, 2, 3};
    const DateTime t0 = Utc(2024, 3, 1);
    cfg::PBKxPlayer player;
    EXPECT_EQ(RefreshPuzzleRun(player, groups, t0, 600), PuzzleRunChange::Started);
    EXPECT_EQ(player.puzzle_history().id(), 1);
    // The duration is given in seconds, so 600 ends the run ten minutes after its start.
    EXPECT_EQ(FromTimestamp(player.puzzle_history().end_time()), t0 + TimeSpan(0, 10, 0));
    EXPECT_EQ(PuzzleTimeLeft(player, t0 + TimeSpan(0, 4, 0)), TimeSpan(0, 6, 0));

    // The end itself still belongs to the run, and only one second later does the next group
    // start.
    EXPECT_EQ(RefreshPuzzleRun(player, groups, t0 + TimeSpan(0, 10, 0), 600), PuzzleRunChange::None); // the end
    DateTime t = t0 + TimeSpan(0, 10, 1);
    EXPECT_EQ(RefreshPuzzleRun(player, groups, t, 600), PuzzleRunChange::Started);
    EXPECT_EQ(player.puzzle_history().id(), 2);
    // The next run starts at the time of the refresh and not at the end of the run before, so time
    // between two refreshes is not made up.
    EXPECT_EQ(FromTimestamp(player.puzzle_history().start_time()), t);

    // Jumps to the last group so that the wrap can be tested without playing through the second
    // run.
    player.mutable_puzzle_history()->set_id(3);
    // After the last group the record is only cleared. It takes one more refresh to start over
    // with group 1, so callers see a moment without a run.
    EXPECT_EQ(RefreshPuzzleRun(player, groups, t + TimeSpan(1, 0, 0), 600), PuzzleRunChange::Cleared);
    EXPECT_FALSE(player.has_puzzle_history());
    EXPECT_EQ(PuzzleTimeLeft(player, t), TimeSpan::Zero());
    const DateTime later = t + TimeSpan(2, 0, 0);
    EXPECT_EQ(RefreshPuzzleRun(player, groups, later, kDefaultPuzzleDurationSeconds), PuzzleRunChange::Started);
    EXPECT_EQ(player.puzzle_history().id(), 1);
    EXPECT_EQ(FromTimestamp(player.puzzle_history().start_time()), later);
}

TEST(PuzzleRun, AGroupNoLongerInTheTableFreezesTheRun) {
    cfg::PBKxPlayer player;
    auto& run = *player.mutable_puzzle_history();
    run.set_id(9);
    *run.mutable_end_time() = ToTimestamp(Utc(2024, 3, 1));
    // The run ended four days earlier, yet group 9 is not in the list and so has no successor. The
    // record stays as it is instead of moving on or being cleared.
    EXPECT_EQ(RefreshPuzzleRun(player, std::vector<int32_t>{1, 2}, Utc(2024, 3, 5), 600), PuzzleRunChange::None);
    EXPECT_EQ(player.puzzle_history().id(), 9);
}

// --- rewarded-video counters ---

TEST(AdRewards, LimitAndCooldownOfAPlacement) {
    constexpr int32_t kStamina = 3;
    const DateTime t0 = Utc(2024, 3, 1, 10);
    cfg::PBKxPlayer player;
    InitAdRewardRecord(player, t0, std::vector<int32_t>{kStamina});
    EXPECT_TRUE(IsAdPlacementAvailable(player, kStamina, 3, 600, t0));

    CountAdRewardWatched(player, kStamina, 3, 600, t0);
    // The cooldown of 600 seconds counts from the last watch at 10:00:00, so 10:09:59 is blocked
    // and 10:10:00 is free again.
    EXPECT_FALSE(IsAdPlacementAvailable(player, kStamina, 3, 600, t0 + TimeSpan(0, 9, 59)));
    EXPECT_TRUE(IsAdPlacementAvailable(player, kStamina, 3, 600, t0 + TimeSpan(0, 10, 0)));
    EXPECT_TRUE(IsRewardVideoAvailable(player, kStamina, 3, true)); // the panels do not look at the cooldown
    CountAdRewardWatched(player, kStamina, 3, 600, t0 + TimeSpan(0, 10, 0));
    CountAdRewardWatched(player, kStamina, 3, 600, t0 + TimeSpan(0, 20, 0));
    CountAdRewardWatched(player, kStamina, 3, 600, t0 + TimeSpan(0, 30, 0)); // clamped at the limit
    // Four videos were counted, but the counter stops at the limit of 3.
    EXPECT_EQ(player.adrewardrecord().recorddata().at(kStamina).watched_num(), 3);
    // Five hours are far beyond the cooldown, so what blocks here is the limit alone.
    EXPECT_FALSE(IsAdPlacementAvailable(player, kStamina, 3, 600, t0 + TimeSpan(5, 0, 0)));
    EXPECT_FALSE(IsRewardVideoAvailable(player, kStamina, 3, true));
    EXPECT_FALSE(IsRewardVideoAvailable(player, 9, 3, false));       // switched off
    EXPECT_FALSE(IsRewardVideoAvailable(player, kStamina, 0, true)); // a limit of 0 allows nothing there
    EXPECT_TRUE(IsAdPlacementAvailable(player, kStamina, 0, 0, t0)); // ... and no limit here

    EXPECT_FALSE(ResetAdRewardsOnNewDay(player, Utc(2024, 3, 1, 23, 59, 59)));
    // The calendar date decides, not the hours that have passed: one second after midnight resets
    // a record made at 10:00 the day before.
    EXPECT_TRUE(ResetAdRewardsOnNewDay(player, Utc(2024, 3, 2, 0, 0, 1)));
    EXPECT_EQ(player.adrewardrecord().recorddata().at(kStamina).watched_num(), 0);
    EXPECT_TRUE(IsAdPlacementAvailable(player, kStamina, 3, 600, Utc(2024, 3, 2, 1)));
}

TEST(AdRewards, DailyResetComparesWholeDates) {
    // A record made before the server time was known carries the Unix epoch; its first check resets, also
    // on a 1 January. A record last reset a year ago to the day resets as well.
    const DateTime checks[] = {Utc(2025, 1, 1, 8), Utc(2025, 3, 1, 8)};
    for (const DateTime& now : checks) {
        cfg::PBKxPlayer player;
        InitAdRewardRecord(player, Utc(1970, 1, 1), std::vector<int32_t>{1});
        (*player.mutable_adrewardrecord()->mutable_recorddata())[1].set_watched_num(2);
        EXPECT_TRUE(ResetAdRewardsOnNewDay(player, now)) << now.ToString();
        // The reset also moves the refresh time to now, which is the date later checks compare
        // against.
        EXPECT_EQ(FromTimestamp(player.adrewardrecord().last_refresh()), now);
    }
    cfg::PBKxPlayer player;
    InitAdRewardRecord(player, Utc(2024, 3, 1, 8), std::vector<int32_t>{1});
    EXPECT_TRUE(ResetAdRewardsOnNewDay(player, Utc(2025, 3, 1, 8)));
}

// --- limited-room shop ---

TEST(LimitedRoomShop, RefreshTimeAndOrders) {
    cfg::PBKxPlayer player;
    EXPECT_TRUE(InitDefaultLimitedRoomData(player));
    EXPECT_FALSE(InitDefaultLimitedRoomData(player));
    EXPECT_FALSE(IsLimitedRoomRefreshDue(player, Utc(2024, 3, 1))); // no refresh time yet

    // Refreshes fall at 05:00. One minute earlier gives the same day, while 05:00 itself already
    // gives the next day.
    EXPECT_EQ(NextLimitedRoomRefresh(Utc(2024, 3, 1, 4, 59)), Utc(2024, 3, 1, 5));
    EXPECT_EQ(NextLimitedRoomRefresh(Utc(2024, 3, 1, 5, 0)), Utc(2024, 3, 2, 5));

    cfg::PBShopItem special;
    special.set_id(1);
    special.set_special(1);
    special.set_discount(20);
    cfg::PBShopItem common;
    common.set_id(2);
    const std::vector<cfg::PBShopItem> goods = {special, common};
    // The offer is made at 04:59, so its refresh time becomes 05:00 of the same day.
    SetLimitedRoomOffer(player, goods, Utc(2024, 3, 1, 4, 59));
    EXPECT_EQ(player.limitedroom_data().shop_item_size(), 2);
    // The refresh is due only after its time has passed, so 05:00:00 is still too early and
    // 05:00:01 is due.
    EXPECT_FALSE(IsLimitedRoomRefreshDue(player, Utc(2024, 3, 1, 5)));
    EXPECT_TRUE(IsLimitedRoomRefreshDue(player, Utc(2024, 3, 1, 5, 0, 1)));

    RecordLimitedRoomOrder(player, 1, Utc(2024, 3, 1, 6));
    RecordLimitedRoomOrder(player, 2, Utc(2024, 3, 1, 6));
    EXPECT_FALSE(IsLimitedRoomGoodOnSale(player, 1));
    EXPECT_FALSE(IsLimitedRoomGoodOnSale(player, 2));
    // The list names the goods whose orders survive. The order for 1 is kept, and the order for 2
    // is dropped.
    KeepSpecialOrders(player, std::vector<int32_t>{1}); // a refresh
    EXPECT_FALSE(IsLimitedRoomGoodOnSale(player, 1));   // the special good stays bought
    EXPECT_TRUE(IsLimitedRoomGoodOnSale(player, 2));    // the common one is on sale again
}

// --- tutorial records, big exchange ---

TEST(TutorialRecords, CompletedIdsAndTheSkipSwitch) {
    cfg::PBKxPlayer player;
    bool created = false;
    // Even this read creates the tutorial record if the player has none, and the flag tells the
    // caller that the player data has changed.
    EXPECT_FALSE(IsTutorialComplete(player, 5, &created));
    EXPECT_TRUE(created);
    EXPECT_TRUE(player.has_tutorialdata());
    CompleteTutorial(player, 5);
    CompleteTutorial(player, 5); // no duplicate test
    CompleteTutorial(player, 0); // ids above 0 only
    EXPECT_TRUE(IsTutorialComplete(player, 5, &created));
    EXPECT_FALSE(created);
    // The two entries are both 5, because a repeated completion is appended again, while 0 was
    // ignored.
    EXPECT_EQ(player.tutorialdata().all_completed_tutorial_size(), 2);

    EXPECT_FALSE(GetToggleTutorial(player));
    EXPECT_TRUE(player.has_cheatdata()); // created by the first read
    SetToggleTutorial(player, true);
    EXPECT_TRUE(GetToggleTutorial(player));
}

TEST(BigExchange, ANewRunClearsTheChoiceButKeepsTheSuit) {
    cfg::PBKxPlayer player;
    EXPECT_TRUE(RefreshBigExchangeRun(player, 1000));
    PickBigExchangeSuit(player, true);
    EXPECT_TRUE(player.bigexchange().haschoose());
    // A run is known by its start time, and only a later one counts as new. The same 1000 and the
    // earlier 900 leave the record alone.
    EXPECT_FALSE(RefreshBigExchangeRun(player, 1000));
    EXPECT_FALSE(RefreshBigExchangeRun(player, 900));
    EXPECT_TRUE(player.bigexchange().haschoose());

    EXPECT_TRUE(RefreshBigExchangeRun(player, 2000));
    EXPECT_FALSE(player.bigexchange().haschoose());
    EXPECT_TRUE(player.bigexchange().haschoosesuit1());
    EXPECT_EQ(player.bigexchange().stime(), 2000);
    // Unlike PickBigExchangeSuit, this sets the suit without marking the choice as made, so
    // haschoose stays false.
    ChooseBigExchangeSuit(player, false);
    EXPECT_FALSE(player.bigexchange().haschoosesuit1());
    EXPECT_FALSE(player.bigexchange().haschoose());
}

// --- pet, share, attempts ---

TEST(PetRecord, DefaultPetOnlyForAnEmptyList) {
    cfg::PBKxPlayer player;
    const std::vector<int32_t> skills = {3, 7};
    EXPECT_TRUE(InitDefaultPetData(player, "Momo", skills, Utc(2024, 3, 1)));
    ASSERT_EQ(player.petdatas_size(), 1);
    const auto& pet = player.petdatas(0);
    EXPECT_EQ(pet.id(), kDefaultPetSkin);
    EXPECT_EQ(pet.level(), 0);
    EXPECT_EQ(pet.name(), "Momo");
    EXPECT_EQ(pet.moodvalue(), 100.0f);
    // A skill is stored shifted left by 16 bits, which leaves the low 16 bits at zero: skill 3
    // becomes 196608 and skill 7 becomes 458752.
    EXPECT_EQ(std::vector<int32_t>(pet.skillvalue().begin(), pet.skillvalue().end()),
              (std::vector<int32_t>{3 << 16, 7 << 16}));
    EXPECT_EQ(FromTimestamp(pet.lasteattime()), Utc(2024, 3, 1));
    EXPECT_FALSE(pet.ishungry());
    // Any pet in the list blocks the default one, even when another name is passed.
    EXPECT_FALSE(InitDefaultPetData(player, "Other", skills, Utc(2024, 3, 2)));
    EXPECT_EQ(player.petdatas_size(), 1);
}

TEST(ShareRecord, HalfDayWindows) {
    struct Share {
        DateTime at;
        int32_t count; // the window's count after this share
    };
    const Share shares[] = {
        {Utc(2024, 3, 1, 11, 0, 0), 1}, {Utc(2024, 3, 1, 11, 59, 0), 2},
        {Utc(2024, 3, 1, 12, 0, 1), 1},                                 // the 12:00 window
        {Utc(2024, 3, 1, 23, 0, 0), 2}, {Utc(2024, 3, 2, 0, 30, 0), 1}, // the next day's 00:00 window
    };
    cfg::PBKxPlayer player;
    // All shares go to the same player, so the rows depend on their order: each count builds on
    // the window left by the share before.
    for (const Share& s : shares) {
        EXPECT_EQ(AddShareTimes(player, s.at), s.count) << s.at.ToString();
    }
    // The record stores the start of the window, 00:00, and not the time of the share at 00:30.
    EXPECT_EQ(FromTimestamp(player.share().start_time()), Utc(2024, 3, 2, 0));
    EXPECT_EQ(GetHasShareTimes(player, Utc(2024, 3, 2, 11, 59, 59)), 1);
    // Once the window is over the count reads 0, while the record keeps the old count until the next share.
    EXPECT_EQ(GetHasShareTimes(player, Utc(2024, 3, 2, 12)), 0);
    EXPECT_EQ(player.share().has_times(), 1);
    // A player without a share record reads as 0.
    EXPECT_EQ(GetHasShareTimes(cfg::PBKxPlayer(), Utc(2024, 3, 2)), 0);
}

TEST(AttemptRecord, CountsAttemptsOfOneLevelType) {
    constexpr int32_t kMain = 0;
    constexpr int32_t kInfinity = 2;
    cfg::PBKxPlayer player;
    EXPECT_EQ(AddChallengeTimes(player, kMain), 1);
    EXPECT_EQ(AddChallengeTimes(player, kMain), 2);
    EXPECT_EQ(AddChallengeTimes(player, kMain), 3);
    // Only one level type is remembered at a time, so switching types drops the three attempts
    // counted for kMain.
    EXPECT_EQ(AddChallengeTimes(player, kInfinity), 1); // another level type starts again
    EXPECT_EQ(player.challengetimes().level_type(), kInfinity);
    ClearChallengeTimes(player); // a level won
    EXPECT_FALSE(player.has_challengetimes());
    EXPECT_EQ(AddChallengeTimes(player, kMain), 1);

    // Puts the counter at its largest value to show that one more attempt leaves it there instead
    // of overflowing.
    player.mutable_challengetimes()->set_times(INT32_MAX);
    EXPECT_EQ(AddChallengeTimes(player, kMain), INT32_MAX);
}

} // namespace
} // namespace orvel::test
