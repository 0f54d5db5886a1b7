// Claim-bit tracks (seven-day login, pinata, accumulated purchase), the timed event records (collect,
// personal skills, limited make-up) and the version-keyed records (guild collect, ranked battle).

#include "PlayerTestSupport.h"
#include "support/TableFixtures.h"

#include "schema/config/CollectTables.h"
#include "schema/player/ClaimBitRecords.h"
#include "schema/player/TimedEventRecords.h"
#include "schema/player/VersionedActivityRecords.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvel::test {
namespace {

namespace cfg = ::Orvel::Match3::Config;
using namespace schema::player;

// --- seven-day login ---

TEST(SevenDayLogin, RowDaysAndClaims) {
    // The row wraps in groups of seven with both ends counted from one: row 14 gives 7, not 0, and
    // row 8 starts the second group at day 1. A plain remainder by seven would turn rows 7 and 14
    // into day 0.
    EXPECT_EQ(SevenDayOfRow(14), 7);
    EXPECT_EQ(SevenDayOfRow(8), 1);
    EXPECT_EQ(SevenDayOfRow(7), 7);
    EXPECT_EQ(SevenDayOfRow(3), 3);

    // With the login day at 3, days 1 to 3 are reached. Days 1 and 3 are taken, so day 2 is the
    // single one left to count, and days 4 to 7 add nothing to the untaken count although their
    // bits are clear.
    cfg::PBKxPlayer player;
    player.mutable_sevendaysdata()->set_loginday(3);
    TakeSevenDayReward(player, 1);
    TakeSevenDayReward(player, 3);
    const std::vector<int32_t> days = {1, 2, 3, 4, 5, 6, 7};
    EXPECT_FALSE(CanTakeSevenDayReward(player, 1));
    EXPECT_TRUE(CanTakeSevenDayReward(player, 2));
    EXPECT_FALSE(CanTakeSevenDayReward(player, 4)); // not reached yet
    EXPECT_EQ(CountUntakenSevenDays(player, days), 1);
    EXPECT_TRUE(HasUnclaimedSevenDay(player, days));
    // The loop also marks days 4 to 7 while the login day is still 3: the writer sets the bit
    // without looking at the login day, so a caller has to ask CanTakeSevenDayReward first.
    for (int32_t day : days) {
        TakeSevenDayReward(player, day);
    }
    EXPECT_FALSE(HasUnclaimedSevenDay(player, days));
    // Day n is held in bit n, so days 1 to 7 give 2 + 4 + ... + 128 = 254, which is 0xFE. Moving
    // to bit n - 1 would misread flags that are already stored.
    EXPECT_EQ(player.sevendaysdata().takenflag(), 0xFEu); // bit 0 stays clear
}

// The logins run in order against one player, so each row is judged by the time the rows before it
// left behind. The first counts because the record holds no earlier login, and three of the five
// count in all.
TEST(SevenDayLogin, ALoginDayIsAnotherUtcDate) {
    struct Login {
        DateTime at;
        bool counts;
    };
    // The last login on 5 March: a login on 5 April is another day, although the day of the month is the
    // same; a clock set back counts nothing.
    const Login logins[] = {
        {Utc(2024, 3, 5, 8), true}, {Utc(2024, 3, 5, 23, 59, 59), false}, {Utc(2024, 4, 5, 1), true},
        {Utc(2024, 4, 6, 0), true}, {Utc(2024, 4, 4, 12), false},
    };
    cfg::PBKxPlayer player;
    int32_t expectedDays = 0;
    for (const Login& login : logins) {
        EXPECT_EQ(CountSevenDayLogin(player, login.at), login.counts) << login.at.ToString();
        expectedDays += login.counts ? 1 : 0;
    }
    EXPECT_EQ(player.sevendaysdata().loginday(), expectedDays);
    // The last row, 4 April, lies before the stored 6 April. It must leave the stored time alone
    // as well as count nothing; otherwise the player could go through 5 and 6 April again and be
    // credited twice.
    EXPECT_EQ(FromTimestamp(player.lastlogintime()), Utc(2024, 4, 6, 0));
}

// --- pinata ---

const char* kPinataTrack = R"(
stages { stage: 1 collectNum: 100 }
stages { stage: 2 collectNum: 300 }
stages { stage: 3 collectNum: 600 }
)";

// A gain is cut to the room left under the highest collectNum, and the result reports what was
// really added together with the stages passed by this one call.
TEST(Pinata, PointsStopAtTheLastStageAndRaiseTheStep) {
    const auto track = Table<cfg::PBEVPinataConfig>(kPinataTrack);
    cfg::PBKxPlayer player;
    // From 0 to 150 the total passes 100 but not 300, so only stage 1 is reported.
    PinataGain gain = AddPinataScores(player, track, 150);
    EXPECT_EQ(gain.added, 150);
    EXPECT_EQ(gain.reachedSteps, std::vector<int32_t>{1});

    // Score and step are set together to a matching state: 550 lies past stage 2 at 300 and short
    // of stage 3 at 600. The gain of 80 then finds room for 50, and stages 1 and 2 are not
    // reported a second time.
    player.mutable_pinatadata()->set_scores(550);
    player.mutable_pinatadata()->set_step(2);
    gain = AddPinataScores(player, track, 80);
    EXPECT_EQ(gain.added, 50);
    EXPECT_EQ(player.pinatadata().scores(), 600);
    EXPECT_EQ(player.pinatadata().step(), 3);
    EXPECT_EQ(gain.reachedSteps, std::vector<int32_t>{3});
    // At 600 the track is full, so a further gain adds nothing. A gain of zero is accepted too and
    // returns the same empty amount.
    EXPECT_EQ(AddPinataScores(player, track, 80).added, 0);
    EXPECT_EQ(AddPinataScores(player, track, 0).added, 0);
}

TEST(Pinata, ClaimsAreNumberedByStageForWriterAndReaders) {
    // A table whose stage numbers are not the rows' positions: a claim must mark the claimed row and no
    // other, whatever position it has.
    const auto track = Table<cfg::PBEVPinataConfig>(R"(
        stages { stage: 3 collectNum: 100 }
        stages { stage: 1 collectNum: 200 }
        stages { stage: 2 collectNum: 300 })");
    cfg::PBKxPlayer player;
    // 300 points meet all three thresholds, the last one exactly, so reaching collectNum is enough
    // and every row starts out claimable.
    player.mutable_pinatadata()->set_scores(300);
    EXPECT_EQ(CountClaimablePinataStages(player, track), 3);

    EXPECT_TRUE(TakePinataReward(player, track.stages(0)));
    // Row 0 carries stage 3, so bit 3 is set and the flag is 8. Marking by position would set a
    // different bit, and the readers would then show the wrong row as claimed.
    EXPECT_EQ(player.pinatadata().takenflag(), 1u << 3);
    EXPECT_FALSE(IsPinataStageClaimable(player, track.stages(0)));
    EXPECT_TRUE(IsPinataStageClaimable(player, track.stages(1)));
    EXPECT_EQ(CountClaimablePinataStages(player, track), 2);
    EXPECT_EQ(CountClaimedPinataStages(player, track), 1);

    // This row has no collectNum, so the points cannot be what refuses it: the stage number is.
    // Stage 32 has no bit in a 32-bit flag, and shifting by 32 would be undefined. Stage 0, the
    // value of an unset field, is refused as well, and neither attempt may touch the flag.
    cfg::ActivityPinataConfig outside;
    outside.set_stage(32);
    EXPECT_FALSE(TakePinataReward(player, outside));
    outside.set_stage(0);
    EXPECT_FALSE(TakePinataReward(player, outside));
    EXPECT_EQ(player.pinatadata().takenflag(), 1u << 3);
}

// A run is recognised by its start time, kept in lastrefreshtime. A stored value that differs from
// the current start means the record still belongs to an earlier run.
TEST(Pinata, ANewRunStartsOverOnlyWhileItRuns) {
    const DateTime now = Utc(2024, 3, 10);
    const int64_t start = ToUnixSeconds(now) - 3600;
    const int64_t end = ToUnixSeconds(now) + 3600;
    cfg::PBKxPlayer player;
    auto& pinata = *player.mutable_pinatadata();
    // The stamp is 100 seconds older than the start, and every field that a new run must clear
    // gets a non-default value, so a forgotten reset shows up below.
    pinata.set_lastrefreshtime(start - 100);
    pinata.set_takenflag(6);
    pinata.set_scores(40);
    pinata.set_step(1);
    pinata.set_has_event_end(true);
    pinata.set_haspop(true);

    // Here the end equals the current time. The end is exclusive, so the run is already over and
    // the refresh reports nothing done, even though the stamp is old.
    EXPECT_FALSE(RefreshPinataRun(player, start, ToUnixSeconds(now), now, now)); // ended: not in progress
    EXPECT_TRUE(RefreshPinataRun(player, start, end, now, Utc(2024, 3, 10, 0, 0, 5)));
    EXPECT_EQ(player.pinatadata().takenflag(), 0u);
    EXPECT_EQ(player.pinatadata().scores(), 0);
    EXPECT_EQ(player.pinatadata().step(), 0);
    EXPECT_FALSE(player.pinatadata().has_event_end());
    EXPECT_FALSE(player.pinatadata().haspop());
    // The stamp takes the start of the run, not the moment of the refresh; that is what lets the
    // next call with the same start return false. The moment passed as the last argument goes to
    // start_time instead, hence the five seconds.
    EXPECT_EQ(player.pinatadata().lastrefreshtime(), start);
    EXPECT_EQ(FromTimestamp(player.pinatadata().start_time()), Utc(2024, 3, 10, 0, 0, 5));
    EXPECT_FALSE(RefreshPinataRun(player, start, end, now, now)); // the same run
}

// --- accumulated purchase ---

TEST(AccumulatedPurchase, PointsInTheRunAndClaimsByRowIndex) {
    const DateTime now = Utc(2024, 3, 10);
    const int64_t start = ToUnixSeconds(now) - 3600;
    const int64_t end = ToUnixSeconds(now) + 3600;
    cfg::PBKxPlayer player;
    // A fresh record has no run yet, so the first refresh adopts this start and returns true.
    EXPECT_TRUE(RefreshAccumulateChargeRun(player, start));
    // The run ends at 01:00:00 exactly and that second no longer belongs to it. The 30 points are
    // dropped, which is why the total after the next call is 25 and not 55.
    EXPECT_FALSE(AddAccumulateChargeScores(player, 30, start, end, Utc(2024, 3, 10, 1, 0, 0))); // the end
    EXPECT_TRUE(AddAccumulateChargeScores(player, 25, start, end, now));
    EXPECT_EQ(player.accumulatechargedata().scores(), 25);

    // Rows in ascending points 10, 20, 30: the row of 20 is index 1.
    EXPECT_TRUE(IsAccumulateChargeRowClaimable(player, 1, 20));
    // The bit index and the points needed are passed separately, so the caller must take both from
    // the same sorted row. With 25 points the row of 20 is open and the row of 30 is not.
    EXPECT_FALSE(IsAccumulateChargeRowClaimable(player, 2, 30));
    EXPECT_TRUE(TakeAccumulateChargeReward(player, 1));
    // The row index is the bit number here, so index 1 gives 0b10 and index 0 would use bit 0. The
    // seven-day and pinata flags count from one and leave bit 0 unused.
    EXPECT_EQ(player.accumulatechargedata().takenflag(), 0b10u);
    EXPECT_FALSE(TakeAccumulateChargeReward(player, 1));
    // Index 32 lies beyond the flag's last bit, 31, and is refused instead of shifted.
    EXPECT_FALSE(TakeAccumulateChargeReward(player, 32));
    EXPECT_FALSE(IsAccumulateChargeRowClaimable(player, 1, 20));

    EXPECT_FALSE(RefreshAccumulateChargeRun(player, start));
    // One second of difference in the start is enough to make another run: the comparison is for
    // equality, not for a distance, and both the points and the claims are dropped.
    EXPECT_TRUE(RefreshAccumulateChargeRun(player, start + 1));
    EXPECT_EQ(player.accumulatechargedata().scores(), 0);
    EXPECT_EQ(player.accumulatechargedata().takenflag(), 0u);
}

// --- collect ---

TEST(CollectRecord, RunsAndCounts) {
    cfg::PBKxPlayer player;
    EXPECT_FALSE(HasCollectRun(player));
    StartCollectRun(player, 7, Utc(2024, 3, 1));
    EXPECT_TRUE(HasCollectRun(player));
    // Four pieces with both flags set become 16, four times the base amount. AddCollected returns
    // what it added, so zero and negative amounts give 0 and leave the total at 16.
    EXPECT_EQ(AddCollected(player, schema::config::CollectedPieces(4, true, true)), 16);
    EXPECT_EQ(AddCollected(player, 0), 0);
    EXPECT_EQ(AddCollected(player, -3), 0);
    EXPECT_EQ(player.collect().number(), 16);

    EXPECT_EQ(RecordCollectStage(player, 10, 1), 0); // the first stage of the run
    // The result is the distance from the previously recorded call, 15 - 10 = 5. The first call
    // has nothing to measure from and gives 0 rather than 10.
    EXPECT_EQ(RecordCollectStage(player, 15, 2), 5);

    EndCollectRun(player);
    EXPECT_FALSE(HasCollectRun(player));
    // Ending a run clears the running total but not the whole record: the last stage and the start
    // time outlive it, so a reader must ask HasCollectRun and not infer a run from them.
    EXPECT_EQ(player.collect().number(), 0);
    EXPECT_EQ(player.collect().last_stage(), 2); // kept for the end event
    EXPECT_EQ(FromTimestamp(player.collect().start_time()), Utc(2024, 3, 1));

    // The run has just ended, so an id and a total one short of the limit are written by hand.
    // Adding 5 then stops at INT32_MAX and reports 1, the part that fitted, instead of
    // overflowing.
    player.mutable_collect()->set_number(INT32_MAX - 1);
    player.mutable_collect()->set_activity_id(8);
    EXPECT_EQ(AddCollected(player, 5), 1);
    EXPECT_EQ(player.collect().number(), INT32_MAX);
}

// --- personal skills ---

TEST(PersonalSkillsRecord, StagesJumpsAndTheEnd) {
    // The first row is blank and the other two are alike. Both jumps below lose at least 15, so
    // they draw on the filled rows, not on the blank one.
    const auto ratings = Table<cfg::PBEVSkillLevelRatings>(R"(
        levelRating { }
        levelRating { decreaseRating: "0.1;0.3" minDecrease: 15 }
        levelRating { decreaseRating: "0.1;0.3" minDecrease: 15 })");
    // The scripted numbers are used in pairs for each rival, letter first and colour second: 25, 2
    // is the second pair and yields the name Z with colour 2. A change in the order of the draws
    // would shift every later rival.
    ScriptedRandom random({0, 0, 25, 2, 1, 1, 2, 2, 3, 0, 4, 1, 5, 2, 6, 0, 7, 1});
    cfg::PBKxPlayer player;
    StartPersonalSkillsRun(player, 4, 100, Utc(2024, 3, 8), random);
    const auto& skills = player.personalskills();
    // The size is asserted, not merely expected, because the next lines index into the list.
    ASSERT_EQ(skills.players_size(), kPersonalSkillShownRivals);
    EXPECT_EQ(skills.players(0).name(), "A");
    EXPECT_EQ(skills.players(1).name(), "Z");
    EXPECT_EQ(skills.players(1).color(), 2);
    EXPECT_TRUE(skills.isplay());
    EXPECT_EQ(skills.totalnum(), 100);

    // Advancing moves the current level at once, while the shown level and the head count change
    // only when the jump is completed. The ratio for that jump must be queued before
    // CompletePersonalSkillsJump draws it.
    AdvancePersonalSkillsStage(player, false);
    random.QueueReal(0.1); // 10 of 100, less than the minimum of 15
    CompletePersonalSkillsJump(player, ratings, random);
    EXPECT_EQ(skills.lastlevel(), 1);
    // The minimum wins over the ratio, so 100 - 15 = 85 remain. The list of shown rivals shrinks
    // in the same step.
    EXPECT_EQ(skills.totalnum(), 85);
    EXPECT_EQ(skills.players_size(), 8);

    AdvancePersonalSkillsStage(player, false);
    random.QueueReal(0.3); // 25.5 of 85, cut to 25
    CompletePersonalSkillsJump(player, ratings, random);
    // 25 exceeds the minimum of 15, so the ratio decides: 85 - 25 = 60. Rounding 25.5 up would
    // leave 59.
    EXPECT_EQ(skills.totalnum(), 60);
    EXPECT_EQ(skills.players_size(), 6);

    // Two advances follow without a completed jump, so the current level runs ahead to 4 while the
    // shown one waits at 2.
    AdvancePersonalSkillsStage(player, false);
    AdvancePersonalSkillsStage(player, true); // a level given up
    EXPECT_EQ(skills.currentlevel(), 4);
    EXPECT_TRUE(skills.isfail());
    EXPECT_EQ(skills.lastlevel(), 2); // the panel plays the failure, the shown stage stays

    PlayPersonalSkills(player, Utc(2024, 3, 2, 10));
    // While a play is running the time left is measured to the end of that play, 10:00 on 2 March,
    // not to the event's end on 8 March. From 9:00 that is one hour.
    EXPECT_EQ(PersonalSkillsTimeLeft(player, Utc(2024, 3, 8), Utc(2024, 3, 2, 9)), TimeSpan(1, 0, 0));
    // The run is ended one second after the play's end. The levels and totals are cleared, but the
    // failure mark survives.
    EndPersonalSkillsRun(player, Utc(2024, 3, 2, 10, 0, 1));
    EXPECT_FALSE(HasPersonalSkillsRun(player));
    EXPECT_FALSE(skills.isplay());
    EXPECT_TRUE(skills.isfail());
    EXPECT_EQ(skills.currentlevel(), 0);
    EXPECT_EQ(skills.totalnum(), 0);
    // With the play over, the event's end is the measure again: 7 to 8 March is one day. The
    // four-argument TimeSpan begins with days, the three-argument one above with hours. A player
    // without any record gets zero, not the distance to the end.
    EXPECT_EQ(PersonalSkillsTimeLeft(player, Utc(2024, 3, 8), Utc(2024, 3, 7)), TimeSpan(1, 0, 0, 0));
    EXPECT_EQ(PersonalSkillsTimeLeft(cfg::PBKxPlayer(), Utc(2024, 3, 8), Utc(2024, 3, 7)), TimeSpan::Zero());
}

// --- limited make-up ---

TEST(LimitMakeUpRecord, WindowsNotificationsAndClaims) {
    // The run lasts ten days, so the windows lie clear of each other: preview for the first two
    // days, play until three days before the end, then rewards only.
    const int64_t s = ToUnixSeconds(Utc(2024, 3, 1));
    const int64_t e = s + 10 * 86'400;
    struct Case {
        int64_t now;
        LimitMakeUpWindow window;
    };
    // The cases sit on the edges. The start second itself is still outside, while 172,800 seconds
    // (two days) already counts as playing and 259,200 seconds (three days) before the end already
    // as reward only. The end is outside.
    const Case cases[] = {{s, LimitMakeUpWindow::Outside},
                          {s + 1, LimitMakeUpWindow::Preview},
                          {s + 172'800, LimitMakeUpWindow::Playing},
                          {e - 259'201, LimitMakeUpWindow::Playing},
                          {e - 259'200, LimitMakeUpWindow::RewardOnly},
                          {e, LimitMakeUpWindow::Outside}};
    for (const Case& c : cases) {
        EXPECT_EQ(LimitMakeUpWindowAt(s, e, FromUnixSeconds(c.now)), c.window) << c.now - s;
    }

    struct Plan {
        int64_t now;
        bool preview, guide;
    };
    // A notification is planned only while its moment lies ahead. At 200,000 seconds the preview's
    // moment, 172,800, has passed and the guide's has not; 100 seconds before the end both have.
    const Plan plans[] = {{s + 10, true, true}, {s + 200'000, false, true}, {e - 100, false, false}};
    for (const Plan& p : plans) {
        cfg::PBKxPlayer player;
        // Each plan needs a new player, because the notification mark is kept per run and the
        // first plan would silence the others.
        RefreshLimitMakeUpRun(player, s);
        const LimitMakeUpNotifications plan = TakeLimitMakeUpNotifications(player, s, e, FromUnixSeconds(p.now));
        EXPECT_EQ(plan.previewAtUnix.has_value(), p.preview);
        EXPECT_EQ(plan.guideAtUnix.has_value(), p.guide);
        EXPECT_TRUE(player.limitmakeupdata().notification()); // set also when nothing was scheduled
        const LimitMakeUpNotifications again = TakeLimitMakeUpNotifications(player, s, e, FromUnixSeconds(p.now));
        EXPECT_FALSE(again.previewAtUnix || again.guideAtUnix);
    }
    cfg::PBKxPlayer player;
    RefreshLimitMakeUpRun(player, s);
    const LimitMakeUpNotifications plan = TakeLimitMakeUpNotifications(player, s, e, FromUnixSeconds(s + 10));
    // The two times are the window edges themselves: the preview notice falls where playing opens,
    // the guide notice where the reward-only stretch begins.
    EXPECT_EQ(plan.previewAtUnix, s + 172'800);
    EXPECT_EQ(plan.guideAtUnix, e - 259'200);

    EXPECT_TRUE(ClaimLimitMakeUpReward(player, 3));
    EXPECT_FALSE(ClaimLimitMakeUpReward(player, 3));
    player.mutable_limitmakeupdata()->set_lastedfinishtask(9);
    EXPECT_FALSE(RefreshLimitMakeUpRun(player, s));
    // Another start makes another run, and the claims, the notification mark and the last finished
    // task all go together. Without clearing the mark, the new run would never schedule its
    // notices.
    EXPECT_TRUE(RefreshLimitMakeUpRun(player, s + 1));
    EXPECT_FALSE(IsLimitMakeUpRewardClaimed(player, 3));
    EXPECT_FALSE(player.limitmakeupdata().notification());
    EXPECT_EQ(player.limitmakeupdata().lastedfinishtask(), 0);
}

// --- guild collect ---

TEST(GuildCollectRecord, VersionCycle) {
    cfg::PBKxPlayer player;
    // A new player holds no version, so a check against run 5 does not adopt 5; it only records
    // that the opening is still to be shown.
    CheckGuildCollectVersion(player, 5);
    EXPECT_EQ(player.guild_collect().version(), kGuildCollectOpeningDue);

    player.mutable_guild_collect()->set_version(4);
    SetGetGiftBox(player, 1);
    SetGetGiftBox(player, 2);
    CheckGuildCollectVersion(player, 4); // the same run keeps its boxes
    EXPECT_TRUE(IsGetGiftBox(player, 2));
    // Version 4 is not 5, so the boxes of the old run are dropped and the version goes to -1. The
    // number 5 is stored only by OpenGuildCollectRun, which is how the opening is shown before the
    // run counts as held.
    CheckGuildCollectVersion(player, 5);
    EXPECT_EQ(player.guild_collect().version(), -1);
    EXPECT_FALSE(IsGetGiftBox(player, 1));

    EXPECT_TRUE(OpenGuildCollectRun(player, 5));
    EXPECT_EQ(player.guild_collect().version(), 5);
    EXPECT_FALSE(OpenGuildCollectRun(player, 5)); // shown once
    // The rank reward shares the record of the gift boxes under a stage number of its own.
    SetGetGiftBox(player, kGuildCollectRankRewardStage);
    EXPECT_TRUE(IsGetGiftBox(player, kGuildCollectRankRewardStage));
    EXPECT_TRUE(CloseGuildCollectRun(player));
    EXPECT_EQ(player.guild_collect().version(), -1);
    EXPECT_FALSE(CloseGuildCollectRun(player));
    // Closing must not create the record: a mutable accessor would add an empty one, and
    // has_guild_collect would then be true for a player who never took part.
    cfg::PBKxPlayer none;
    EXPECT_FALSE(CloseGuildCollectRun(none));
    EXPECT_FALSE(none.has_guild_collect());
}

// --- ranked and classic battles ---

TEST(RankPvpRecord, StarsAttemptsAndNewRuns) {
    cfg::PBKxPlayer player;
    EXPECT_TRUE(InitRankPvpData(player, 5));
    // A second call finds the record and changes nothing, so the count stays at 5 and not 9.
    // Starting data must not overwrite a player's progress.
    EXPECT_FALSE(InitRankPvpData(player, 9));
    EXPECT_EQ(player.rankpvpdata().winnums(), 1);
    EXPECT_EQ(player.rankpvpdata().refreshcount(), 5);

    player.mutable_rankpvpdata()->set_version(3);
    player.mutable_rankpvpdata()->set_isopeningpanel(true);
    // One attempt is left, unlike the 5 passed below, so a reset by mistake would be visible.
    player.mutable_rankpvpdata()->set_refreshcount(1);
    EXPECT_FALSE(ApplyRankPvpState(player, true, 4, 3, 5)); // the held run: the server's stars, no reset
    EXPECT_EQ(player.rankpvpdata().winnums(), 4);
    EXPECT_EQ(player.rankpvpdata().refreshcount(), 1);
    EXPECT_FALSE(ApplyRankPvpState(player, false, std::nullopt, 4, 5)); // no activity data: nothing
    // Version 4 replaces the held 3, which makes a new run: the attempts return to 5, the opening
    // mark is cleared and the stars come from the argument. The return value is true only for such
    // a change of run.
    EXPECT_TRUE(ApplyRankPvpState(player, false, 2, 4, 5));
    EXPECT_EQ(player.rankpvpdata().version(), 4);
    EXPECT_EQ(player.rankpvpdata().winnums(), 2);
    EXPECT_EQ(player.rankpvpdata().refreshcount(), 5);
    EXPECT_FALSE(player.rankpvpdata().isopeningpanel());

    EXPECT_TRUE(SpendRankPvpAttempt(player));
    player.mutable_rankpvpdata()->set_refreshcount(0);
    EXPECT_FALSE(SpendRankPvpAttempt(player));
    // Added attempts are not capped at the starting 5: 0 + 25 stays 25. One star on top of the 2
    // applied above gives 3.
    AddRankPvpAttempts(player, 25);
    AddRankPvpStar(player);
    EXPECT_EQ(player.rankpvpdata().refreshcount(), 25);
    EXPECT_EQ(player.rankpvpdata().winnums(), 3);
}

TEST(RankPvpRecord, DailyTopUpOncePerResetTime) {
    cfg::PBKxPlayer player;
    InitRankPvpData(player, 5);
    player.mutable_rankpvpdata()->set_refreshcount(2);
    const DateTime morning = Utc(2024, 3, 10, 9);
    EXPECT_TRUE(TopUpRankPvpAttempts(player, morning, 5));
    EXPECT_EQ(player.rankpvpdata().refreshcount(), 5);
    // The next reset is 05:00 UTC on the following day, not 24 hours after the top-up at 09:00.
    // The evening call therefore comes too early and the morning call on the 11th is due.
    EXPECT_EQ(player.rankpvpdata().nextrefreshtime(), ToUnixSeconds(Utc(2024, 3, 11, 5)));
    EXPECT_EQ(player.pvenextrefreshtime(), 0) << "the weekly battle's refresh time is its own";
    player.mutable_rankpvpdata()->set_refreshcount(1);
    EXPECT_FALSE(TopUpRankPvpAttempts(player, Utc(2024, 3, 10, 20), 5)); // the same day
    EXPECT_EQ(player.rankpvpdata().refreshcount(), 1);
    player.mutable_rankpvpdata()->set_refreshcount(30); // bought attempts are never lowered
    // The result says that a reset was due, not that the count rose: it is true here although 30
    // is kept. Below 5 the count is raised to 5; above, it stays.
    EXPECT_TRUE(TopUpRankPvpAttempts(player, Utc(2024, 3, 11, 6), 5));
    EXPECT_EQ(player.rankpvpdata().refreshcount(), 30);
}

TEST(ClassicBattleRecord, RefreshesResetAtFiveUtc) {
    cfg::PBKxPlayer player;
    const DateTime now = Utc(2024, 3, 10, 12);
    player.set_pveuserefreshnum(4);
    // The stored reset lies two days back. The next one is worked out from the current time,
    // because moving the old value on by one day would leave it in the past and reset the counter
    // again at once.
    player.set_pvenextrefreshtime(ToUnixSeconds(now) - 2 * 86'400);
    EXPECT_TRUE(ResetPveRefreshesIfDue(player, now));
    EXPECT_EQ(player.pveuserefreshnum(), 0);
    EXPECT_EQ(player.pvenextrefreshtime(), ToUnixSeconds(Utc(2024, 3, 11, 5)));
    player.set_pveuserefreshnum(2);
    // One hour before the reset the date has already changed, but the count is kept: the 05:00
    // mark decides, not midnight.
    EXPECT_FALSE(ResetPveRefreshesIfDue(player, Utc(2024, 3, 11, 4)));
    EXPECT_EQ(player.pveuserefreshnum(), 2);
}

} // namespace
} // namespace orvel::test
