// Total pass, seven-day check-in, puzzle and accumulated-purchase tables.

#include "support/TableFixtures.h"

#include "platform/core/Log.h"
#include "schema/config/AccumulateChargeTables.h"
#include "schema/config/PuzzleTables.h"
#include "schema/config/SevenDayTables.h"
#include "schema/config/TotalPassTables.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

namespace cfg = ::Orvel::Match3::Config;
using namespace schema::config;

// ---- total pass ----

TEST(TotalPassTables, LastValidIssueWinsAndTheClaimPeriodLastsThreeDays) {
    // The two issues overlap from 2000 to 5000, so the calls at 3000 have two running candidates
    // and the later row has to win. Both rows share level 40, which leaves time and row order as
    // the only things that tell them apart.
    const auto issues = Table<cfg::PBKxIssue>(R"(
        configs { activityId: 1 level: 40 start_time: 1000 end_time: 5000 rewardGroup: 1 }
        configs { activityId: 2 level: 40 start_time: 2000 end_time: 6000 rewardGroup: 2 })");
    EXPECT_EQ(ChooseTotalPassIssue(issues, 40, 3000), nullptr); // level 40 is offered from L 41
    EXPECT_EQ(ChooseTotalPassIssue(issues, 41, 3000)->activityid(), 2);
    // At 1500 the second issue has not started yet, so being the last row is not enough and the
    // choice falls back to issue 1.
    EXPECT_EQ(ChooseTotalPassIssue(issues, 41, 1500)->activityid(), 1);

    const cfg::PBKxIssueItem& second = issues.configs(1);
    // The phase bounds are half-open: end_time itself already belongs to the claim period, and the
    // first second after the period is Over. The period is 259,200 seconds, 3 * 86,400, so for an
    // end of 6000 the last claimable second is 265,199.
    EXPECT_EQ(TotalPassIssuePhase(second, 41, 5999), TotalPassPhase::Running);
    EXPECT_EQ(TotalPassIssuePhase(second, 41, 6000), TotalPassPhase::ClaimPeriod);
    EXPECT_EQ(TotalPassIssuePhase(second, 41, 6000 + 259'199), TotalPassPhase::ClaimPeriod);
    EXPECT_EQ(TotalPassIssuePhase(second, 41, 6000 + 259'200), TotalPassPhase::Over);
    // One second before the first issue's claim period ends, only it is still valid.
    EXPECT_EQ(ChooseTotalPassIssue(issues, 41, 5000 + 259'199)->activityid(), 2);
    // With the newest claim period over, the older issue has run out as well, so the result is
    // null and callers must check it before reading an id.
    EXPECT_EQ(ChooseTotalPassIssue(issues, 41, 6000 + 259'200), nullptr);
}

TEST(TotalPassTables, IssueIdsThatDoNotFitTheSaveAreNeverChosen) {
    platform::log::Capture capture;
    // Both rows are inside their time window at 100 and set no level, so the id is the only thing
    // that can reject them. One id is too large and the other is 0, and each is reported once,
    // hence the count of 2.
    const auto issues = Table<cfg::PBKxIssue>(R"(
        configs { activityId: 70000 start_time: 0 end_time: 9000 }
        configs { activityId: 0 start_time: 0 end_time: 9000 })");
    EXPECT_EQ(ChooseTotalPassIssue(issues, 10, 100), nullptr);
    EXPECT_EQ(capture.Count("does not fit the save"), 2u);
}

// The group 2 row sits between rows of group 1, so a lookup that took neighbouring rows instead of
// filtering by group would fail here. rewards is built from table, and members are initialised in
// declaration order, so table must stay declared first.
class TotalPassTrack : public testing::Test {
protected:
    cfg::PBKxReward table = Table<cfg::PBKxReward>(R"(
        configs { rewardGroup: 1 stage: 1 levelNum: 2 step: 1 }
        configs { rewardGroup: 2 stage: 1 levelNum: 1 step: 1 }
        configs { rewardGroup: 1 stage: 2 levelNum: 5 step: 1 }
        configs { rewardGroup: 1 stage: 3 levelNum: 9 step: 2 })");
    std::vector<const cfg::PBKxRewardItem*> rewards = TotalPassRewards(table, 1);
};

TEST_F(TotalPassTrack, GroupRewardsInRowOrder) {
    ASSERT_EQ(rewards.size(), 3u);
    for (size_t i = 0; i < rewards.size(); ++i) {
        EXPECT_EQ(rewards[i]->stage(), static_cast<int32_t>(i + 1));
    }
}

TEST_F(TotalPassTrack, ClaimingStepsAndTheNextReward) {
    // The arguments after the reward are its index in the track, the wins so far and the claimed
    // bits. The first reward needs 2 wins, so exactly 2 is enough, until bit 0 marks it as
    // claimed. The second needs 5, so 4 wins fail even with no bit set.
    EXPECT_TRUE(IsTotalPassRewardClaimable(*rewards[0], 0, 2, 0));
    EXPECT_FALSE(IsTotalPassRewardClaimable(*rewards[0], 0, 2, 0b1));
    EXPECT_FALSE(IsTotalPassRewardClaimable(*rewards[1], 1, 4, 0));

    EXPECT_EQ(TotalPassCurrentStep(rewards, 0), 1);
    // Bits 0 and 1 cover both rewards of step 1, so the first unclaimed reward is the third, which
    // belongs to step 2.
    EXPECT_EQ(TotalPassCurrentStep(rewards, 0b011), 2);
    EXPECT_EQ(TotalPassCurrentStep(rewards, 0b111), 2); // all claimed: the last reward's step
    EXPECT_EQ(TotalPassStepRewards(rewards, 1).size(), 2u);

    // The next reward is the first unclaimed one, whether or not it has been reached: 3 wins are
    // short of the 5 it needs, yet it is returned.
    EXPECT_EQ(TotalPassNextReward(rewards, 3, 0b001), rewards[1]);
    EXPECT_EQ(TotalPassNextReward(rewards, 3, 0b111), rewards[2]); // all claimed: the last reward
    // The third reward needs 9 wins, so 9 - 3 leaves 6. At 12 wins the difference would be -3, and
    // the result stops at 0.
    EXPECT_EQ(TotalPassMissingWins(*rewards[2], 3), 6);
    EXPECT_EQ(TotalPassMissingWins(*rewards[2], 12), 0);
    EXPECT_EQ(TotalPassNextReward({}, 3, 0), nullptr);
}

TEST(TotalPassTables, AGroupHoldsAtMostFortyRewards) {
    platform::log::Capture capture;
    cfg::PBKxReward table;
    // One row more than the limit: the group is cut to 40 with a log message, not rejected as a
    // whole.
    for (int i = 1; i <= 41; ++i) {
        cfg::PBKxRewardItem* reward = table.add_configs();
        reward->set_rewardgroup(3);
        reward->set_stage(i);
    }
    EXPECT_EQ(TotalPassRewards(table, 3).size(), 40u);
    EXPECT_TRUE(capture.Contains("more than 40 rewards"));
}

// ---- seven-day check-in ----

TEST(SevenDaysTables, DayNumberOfARow) {
    struct Case {
        int32_t id, day;
    };
    // Ids repeat in weeks: 13 % 7 gives day 6, and a remainder of 0 counts as day 7, so 7, 14 and
    // even id 0 all land there.
    for (const Case c : {Case{1, 1}, Case{7, 7}, Case{8, 1}, Case{14, 7}, Case{13, 6}, Case{0, 7}}) {
        cfg::PBsevenDayConfig row;
        row.set_id(c.id);
        EXPECT_EQ(SevenDayNumber(row), c.day) << c.id;
    }
}

TEST(SevenDaysTables, RowsOfASeasonByLoginDaysAndTakenBits) {
    auto table = Table<cfg::PBsevenDaysCheckin>(R"(
        configs { id: 1 season: 1 } configs { id: 2 season: 1 } configs { id: 3 season: 1 }
        configs { id: 4 season: 1 } configs { id: 5 season: 1 } configs { id: 6 season: 1 }
        configs { id: 7 season: 1 } configs { id: 8 season: 2 } configs { id: 15 season: 2 })");
    const SevenDaySeasons seasons(table);
    EXPECT_EQ(seasons.Season(1).size(), 7u);
    EXPECT_TRUE(seasons.IsSeasonShown(1));
    // Three login days with nothing taken make days 1 to 3 claimable, while day 4, at index 3, is
    // still waiting.
    EXPECT_EQ(seasons.CountClaimable(1, 3, 0), 3);
    EXPECT_EQ(SevenDayRowState(*seasons.Season(1)[3], 3, 0), SevenDayState::Waiting);
    // Bit d is day d: days 1 and 2 taken.
    EXPECT_EQ(SevenDayRowState(*seasons.Season(1)[0], 3, 0b110), SevenDayState::Claimed);
    EXPECT_EQ(seasons.CountClaimable(1, 3, 0b110), 1);
    EXPECT_TRUE(seasons.IsOpen(1, true, 0b110));
    // The flag alone closes the check-in, even though no day has been taken.
    EXPECT_FALSE(seasons.IsOpen(1, false, 0));
    // Days use bits 1 to 7 and bit 0 stays unused, so a finished week is 0b11111110 and not
    // 0b1111111.
    EXPECT_FALSE(seasons.IsOpen(1, true, 0b11111110)); // every day taken

    // Two rows of one day (ids 8 and 15) share one bit: claiming one marks both.
    EXPECT_EQ(seasons.CountClaimable(2, 7, 0), 2);
    EXPECT_EQ(seasons.CountClaimable(2, 7, 0b10), 0);

    platform::log::Capture capture;
    EXPECT_FALSE(seasons.IsSeasonShown(2));
    EXPECT_TRUE(capture.Contains("season 2 has 2 rows"));
    EXPECT_FALSE(seasons.IsOpen(9, true, 0)); // no rows: never open
}

// ---- puzzle ----

class Puzzle : public testing::Test {
protected:
    // Left empty here, so a test that needs settings must fill configs before it builds its
    // PuzzleTables.
    cfg::PBPuzzleConfigs configs;
    cfg::PBGroup puzzles = Table<cfg::PBGroup>(R"(
        items { id: 1 gifts: 501 } items { id: 2 gifts: 502 } items { id: 3 gifts: 599 })");
    cfg::PBPuzzle pieces = Table<cfg::PBPuzzle>(R"(
        items { id: 10 group: 1 } items { id: 20 group: 2 } items { id: 11 group: 1 } items { id: 30 group: 3 })");
    cfg::PBPuzzlePrize prizes = Table<cfg::PBPuzzlePrize>(R"(
        items { stage: 1 prize: 5 } items { stage: 2 prize: 8 } items { stage: 3 prize: 12 })");
    cfg::PBPuzzleGift gifts = Table<cfg::PBPuzzleGift>(R"(
        items { key: 501 value { gift_id: 501 item_id: 11 item_num: 30 } }
        items { key: 502 value { gift_id: 502 item_id: 12 item_num: 10 } })");
};

TEST_F(Puzzle, DefaultsWhenTheSettingsAreAbsent) {
    const PuzzleTables tables(configs, puzzles, pieces, prizes, gifts);
    EXPECT_EQ(tables.WinNum(), 3);
    EXPECT_EQ(tables.DurationSeconds(), 10'080);
    // A piece comes at each multiple of the win number, here the default 3: 2 wins give nothing, 3
    // and 6 do.
    EXPECT_FALSE(tables.UnlocksPieceAt(2));
    EXPECT_TRUE(tables.UnlocksPieceAt(3));
    EXPECT_TRUE(tables.UnlocksPieceAt(6));
}

TEST_F(Puzzle, AZeroWinNumUnlocksNothingInsteadOfDividingByZero) {
    // The capture is in place before the tables are built, so a message from either construction
    // or lookup is counted. Two lookups follow, yet the message must appear only once.
    platform::log::Capture capture;
    configs = Table<cfg::PBPuzzleConfigs>(R"(cfgs { key: "win_num" value { key: "win_num" value: 0 } })");
    const PuzzleTables tables(configs, puzzles, pieces, prizes, gifts);
    EXPECT_FALSE(tables.UnlocksPieceAt(0));
    EXPECT_FALSE(tables.UnlocksPieceAt(3));
    EXPECT_EQ(capture.Count("win_num is 0"), 1u);
}

TEST_F(Puzzle, PiecesPricesAndListing) {
    const PuzzleTables tables(configs, puzzles, pieces, prizes, gifts);
    ASSERT_EQ(tables.Pieces(1).size(), 2u);
    // Piece 20 of another puzzle stands between 10 and 11 in the table, so the second piece of
    // puzzle 1 is 11.
    EXPECT_EQ(tables.Pieces(1)[1]->id(), 11);
    EXPECT_EQ(tables.PiecePrice(1), 5);
    EXPECT_EQ(tables.PiecePrice(3), 12);
    // The price table ends at stage 3. A stage without a row costs 10, not the last row's 12.
    EXPECT_EQ(tables.PiecePrice(4), 10);

    // Puzzle 3 has no completion reward row and is never listed; puzzles to come are not listed.
    const auto listed = tables.ListedPuzzles(PuzzleRecord{3, 0, 100}, false);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[1]->id(), 2);
    // Listing stops at the puzzle in the record, so a record on puzzle 1 leaves out puzzle 2
    // although its gift row exists.
    EXPECT_EQ(tables.ListedPuzzles(PuzzleRecord{1, 0, 100}, false).size(), 1u);
    EXPECT_TRUE(tables.ListedPuzzles(PuzzleRecord{3, 0, 100}, true).empty());
}

TEST_F(Puzzle, SequenceStartsAdvancesAndStartsAgainAfterTheLast) {
    configs = Table<cfg::PBPuzzleConfigs>(
        R"(cfgs { key: "activity_duration" value { key: "activity_duration" value: 600 } })");
    const PuzzleTables tables(configs, puzzles, pieces, prizes, gifts);
    // Without a record the sequence starts at the first puzzle and runs from now for the
    // configured time: 1000 + 600 = 1600.
    PuzzleSequence step = tables.Advance(std::nullopt, 1000);
    EXPECT_EQ(step.change, PuzzleSequenceChange::Started);
    EXPECT_EQ(step.record, (PuzzleRecord{1, 1000, 1600}));

    // The end time is exclusive: 1599 keeps the record, and 1600 already moves on to puzzle 2.
    EXPECT_EQ(tables.Advance(step.record, 1599).change, PuzzleSequenceChange::Keep);
    step = tables.Advance(step.record, 1600);
    EXPECT_EQ(step.record, (PuzzleRecord{2, 1600, 2200}));
    // Puzzle 3 is the last one, so its end clears the sequence instead of wrapping at once. Puzzle
    // 1 starts only when the cleared record is passed to the next call.
    step = tables.Advance(PuzzleRecord{3, 0, 10}, 50);
    EXPECT_EQ(step.change, PuzzleSequenceChange::Cleared);
    EXPECT_EQ(tables.Advance(step.record, 60).record->id, 1);

    // Id 9 is not in the puzzle table, so there is no position to advance from. The sequence stops
    // and the record keeps its id.
    const PuzzleSequence gone = tables.Advance(PuzzleRecord{9, 0, 10}, 50);
    EXPECT_EQ(gone.change, PuzzleSequenceChange::Stopped);
    EXPECT_EQ(gone.record->id, 9);
}

// ---- accumulated purchase ----

TEST(AccumulateChargeTables, RowsOfTheRunningVersionInTheirOrders) {
    const auto content = Table<cfg::PBExhaustedChargeContentCollection>(R"(
        ConfigMap { key: 1 value { id: 1 Version: 3 Point: 300 Rewards { ID: 11 Num: 5 } } }
        ConfigMap { key: 2 value { id: 2 Version: 4 Point: 50 } }
        ConfigMap { key: 3 value { id: 3 Version: 3 Point: 100 } }
        ConfigMap { key: 4 value { id: 4 Version: 3 Point: 100 showindex: 9 } })");
    const auto show = Table<cfg::PBExhaustedChargeShowCollection>(R"(
        ConfigMap { key: 1 value { Version: 3 order: 2 suitID: 0 } }
        ConfigMap { key: 2 value { Version: 3 order: 1 suitID: 9001 } })");
    const auto info = Table<cfg::PBExhaustedChargeInfoCollection>(R"(
        ConfigMap { key: 7 value { Version: 3 showpicture: "first" } }
        ConfigMap { key: 8 value { Version: 3 showpicture: "second" } })");
    const auto selected = SelectAccumulateChargeVersion(content, show, info, 3);
    ASSERT_TRUE(selected);
    ASSERT_EQ(selected->stages.size(), 3u);
    EXPECT_EQ(selected->stages[0]->id(), 3); // equal points: both count, table order kept
    EXPECT_EQ(selected->stages[1]->id(), 4);
    EXPECT_EQ(selected->stages[2]->point(), 300);
    // Showcase rows are sorted by their order field, so key 2 with order 1 comes before key 1 with
    // order 2.
    EXPECT_EQ(selected->showcase[0]->suitid(), 9001);
    EXPECT_EQ(selected->info->showpicture(), "first");
    // The row with suitID 0 adds no suit, so the list has one entry for two showcase rows.
    EXPECT_EQ(selected->suitIds, std::vector<int32_t>{9001});
    // A stage is reached at exactly its points: 100 is enough for 100, and 299 is one short of
    // 300.
    EXPECT_TRUE(IsAccumulateStageReached(*selected->stages[0], 100));
    EXPECT_FALSE(IsAccumulateStageReached(*selected->stages[2], 299));

    // A version missing from one of the three tables does not start.
    EXPECT_FALSE(SelectAccumulateChargeVersion(content, show, info, 4));
}

TEST(AccumulateChargeTables, EqualPointsTakeTheirPlacesByIdAndStagesPast32AreLeftOut) {
    // The lower id has the higher key, so this tells a tie broken by id from one broken by key.
    std::string rows = R"(
        ConfigMap { key: 1 value { id: 9 Version: 3 Point: 100 } }
        ConfigMap { key: 2 value { id: 5 Version: 3 Point: 100 } })";
    // Forty more stages with rising points make 42 in total, ten over the limit.
    for (int i = 0; i < 40; ++i) {
        rows += " ConfigMap { key: " + std::to_string(100 + i) + " value { id: " + std::to_string(100 + i) +
                " Version: 3 Point: " + std::to_string(1000 + i) + " } }";
    }
    const auto content = Table<cfg::PBExhaustedChargeContentCollection>(rows);
    const auto show = Table<cfg::PBExhaustedChargeShowCollection>("ConfigMap { key: 1 value { Version: 3 } }");
    const auto info = Table<cfg::PBExhaustedChargeInfoCollection>("ConfigMap { key: 1 value { Version: 3 } }");
    const auto selected = SelectAccumulateChargeVersion(content, show, info, 3);
    ASSERT_TRUE(selected);
    ASSERT_EQ(selected->stages.size(), kAccumulateChargeMaxStages);
    EXPECT_EQ(selected->stages[0]->id(), 5);
    EXPECT_EQ(selected->stages[1]->id(), 9);
    // The two stages at 100 points take the first places, leaving 30 of the 32 for the generated
    // rows. Those run from 1000 to 1029, so the cut drops the stages with the highest points.
    EXPECT_EQ(selected->stages.back()->point(), 1029) << "the 32nd stage; the ones above have no bit";
}

} // namespace
} // namespace orvel::test
