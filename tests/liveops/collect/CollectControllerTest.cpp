// The collect event on a set game clock: stages from points, a won level's points and stages claimed in one
// save, the level gate and the level-won panel, editions ending and starting in one tick, a row gone from
// the table, the records sent once per edition, and a warm tick that allocates nothing.

#include "liveops/collect/CollectController.h"
#include "../activity/ActivityFixture.h"
#include "liveops/collect/CollectLevelEvents.h"
#include "liveops/collect/CollectPanels.h"
#include "support/AllocationCounter.h"

#include "analytics/records/LiveOpsEvents.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

namespace orvel::liveops::collect::test {
namespace {

using activity::test::RecordingScreens;
using player::test::PlayerFixture;
using player::test::Table;

constexpr int64_t kStart = 1'800'000'000;
// Both editions share this second: the first ends on it and the second starts on it. The end
// counts as still running, so the second edition gets its turn one second later.
constexpr int64_t kEnd = kStart + 14 * 86400;
constexpr int64_t kNextEnd = kEnd + 14 * 86400;
// An edition starts at this level, but a won level adds points only from the level after it.
constexpr int32_t kGate = 20;

google::protobuf::Timestamp At(int64_t unix) {
    google::protobuf::Timestamp stamp;
    stamp.set_seconds(unix);
    return stamp;
}

// Edition 1 (hearts, stages 10, 20, 30), a later row of the same id that never counts, and edition 2
// (propellers, one stage of 5) from the end of edition 1.
std::vector<orvel::test::FixtureAsset> CollectTables() {
    // The two lambdas append to messages owned by this function, and the finished messages are
    // turned into table assets at the end.
    cfg::PBEVCollectOveralls editions;
    const auto edition = [&](int32_t id, int64_t start, int64_t end, int32_t collectId, int32_t group) {
        cfg::PBEVCollectOverall& row = *editions.add_items();
        row.set_activity_id(id);
        row.set_level(kGate);
        *row.mutable_start_time() = At(start);
        *row.mutable_end_time() = At(end);
        row.set_collect_id(collectId);
        row.set_group_id(group);
    };
    edition(1, kStart, kEnd, 4, 1);
    // The same id with another collect id and group: reading this row by mistake would give
    // collect id 5 and one stage, where the tests expect 4 and three.
    edition(1, kStart, kNextEnd, 5, 9);
    edition(2, kEnd, kNextEnd, 5, 2);
    cfg::PBEVCollectRewards rewards;
    const auto stage = [&](int32_t group, int32_t number, int32_t need) {
        cfg::PBEVCollectReward& row = *rewards.add_rewards();
        row.set_group_id(group);
        row.set_stage(number);
        // The need belongs to this stage alone and is not a running total. Needs of 10, 20 and 30
        // are therefore reached at 10, 30 and 60 points.
        row.set_collect_num(need);
        row.add_item_type(11);
        // The reward grows with the stage number, so the total tells which stages paid: 30
        // diamonds in one claim from stage 1 means stages 1 and 2.
        row.add_item_num(number * 10);
    };
    stage(1, 1, 10);
    stage(1, 2, 20);
    stage(1, 3, 30);
    stage(9, 1, 1);
    stage(2, 1, 5);
    return {Table("PBEVCollectOveralls", editions), Table("PBEVCollectRewards", rewards)};
}

// Fixture that runs the controller over the tables above with a settable clock. Tests move time
// with SetNow, drive the controller with OnUpdate or ClaimWonLevel, and look at four results: the
// live data, the stored save, the posted records and the screens' journal.
class CollectTest : public ::testing::Test {
protected:
    CollectTest() : fixture(CollectTables()) {
        player::FeatureFactories factories;
        factories.Set(player::FeatureSlot::CollectController, [this](player::PlayerData& p) {
            return std::make_unique<CollectController>(CollectContext{
                .player = p,
                .configs = *fixture.configs,
                .screens = &screens,
                .wonPanelShowing = [this] { return wonPanel; },
                .post =
                    [this](const analytics::RecordSpec& spec, std::vector<analytics::FieldValue> values) {
                        std::string line(spec.eventName);
                        for (const analytics::FieldValue& value : values) {
                            // A record becomes its event name followed by its int32 values in
                            // order. Values of other types are dropped, so the expected lines
                            // below don't cover them.
                            if (const auto* number = std::get_if<int32_t>(&value)) {
                                line += fmt::format(" {}", *number);
                            }
                        }
                        records.push_back(line);
                    }});
        });
        fixture.MakeLoaded(std::move(factories));
        // One past the gate, so by default an edition can start and a won level counts. Tests of
        // the gate lower it themselves.
        Player().Data()->set_level(kGate + 1);
        SetNow(kStart + 3600);
        // A borrowed pointer: the controller was handed to the player by the factory, so it can be
        // fetched only once MakeLoaded has run.
        collect = CollectController::Of(Player());
    }
    player::PlayerData& Player() { return *fixture.player; }
    // The device clock and the game clock read from it.
    void SetNow(int64_t unix) {
        fixture.SetUnix(unix);
        // The reset has to follow the change of the device clock. In the other order the game
        // clock would take the old time again.
        Player().LocalTimeNow().ResetTime();
    }
    // Fetched anew at each call, since some tests clear the collect data and a kept reference
    // would not follow that.
    cfg::PBKxPlayer::CollectData& Data() { return *Player().Data()->mutable_collect(); }
    // Edition 1 started by a tick, with the points given; records and the screens' journal cleared.
    void Running(int32_t points = 0) {
        // The first call starts edition 1, and later calls just tick it. The points are
        // overwritten each time, but last_stage and last_level are left as they were, so a test
        // that loops over cases resets those itself if they matter.
        collect->OnUpdate();
        ASSERT_EQ(collect->RunningActivityId(), 1);
        // Written straight to the data and not through a claim, so no stage is paid and no record
        // is sent for these points.
        Data().set_number(points);
        records.clear();
        screens.journal.clear();
    }

    PlayerFixture fixture;
    RecordingScreens screens;
    std::vector<std::string> records;
    bool wonPanel = false;
    CollectController* collect = nullptr;
};

TEST_F(CollectTest, PointsFillTheStagesInTurnAndTheLastStageKeepsWhatPassesIt) {
    Running();
    // Worked through: 29 points are 10 for stage 1 and 19 inside stage 2. 59 are 10 + 20 and 29
    // inside stage 3. 75 leave 45 inside stage 3 although it needs 30, because there is no later
    // stage to take the rest.
    const struct {
        int32_t points;
        int32_t stage;
        int32_t inside;
        int32_t need;
        bool complete;
    } cases[] = {
        {0, 1, 0, 10, false},   {9, 1, 9, 10, false},  {10, 2, 0, 20, false}, {29, 2, 19, 20, false},
        {59, 3, 29, 30, false}, {60, 3, 30, 30, true}, {75, 3, 45, 30, true},
    };
    for (const auto& c : cases) {
        Data().set_number(c.points);
        EXPECT_EQ(collect->GetCurrentStage(), c.stage) << c.points;
        EXPECT_EQ(collect->GetCurrentCollectNum(), c.inside) << c.points;
        EXPECT_EQ(collect->GetNeedCollectNum(), c.need) << c.points;
        EXPECT_EQ(collect->IsAllCollectCompleted(), c.complete) << c.points;
    }
}

TEST_F(CollectTest, AWonLevelAddsItsPiecesDoubledByTheHoldingAndAgainInInfinityLevels) {
    // The two doublings multiply: 3 pieces with the holding in an infinity level give 3 x 2 x 2 =
    // 12. From 5 points, 3 more stop at 8, below the first stage's 10, while 6 more reach 11 and
    // complete it.
    const struct {
        int32_t pieces;
        bool x2;
        match3::ELevelMode mode;
        int32_t points;
        int32_t reached;
    } cases[] = {
        {3, false, match3::ELevelMode::Normal, 3, 0},
        {3, true, match3::ELevelMode::Hard, 6, 1},
        {3, false, match3::ELevelMode::Infinity, 6, 1},
        {3, true, match3::ELevelMode::Infinity, 12, 1},
    };
    for (const auto& c : cases) {
        Running(5);
        collect->ClaimWonLevel(30, c.pieces, c.x2, c.mode);
        EXPECT_EQ(Data().number(), 5 + c.points);
        EXPECT_EQ(fixture.store.stored->collect().number(), 5 + c.points) << "saved";
        // There is one record for each stage reached and then the increase record, which comes
        // last. The count holds although last_stage keeps its value from the previous case.
        ASSERT_EQ(records.size(), static_cast<size_t>(1 + c.reached)) << c.points;
        // After the edition and the level come the pieces before doubling, the points after it,
        // the stage the win began in and the number of stages reached.
        EXPECT_EQ(records.back(), fmt::format("ev_collect_increase 1 30 {} {} 1 {}", c.pieces, c.points, c.reached));
    }
}

TEST_F(CollectTest, NoPiecesOrNoEditionChangeNothingAndSendNothing) {
    Running(5);
    // Saves are counted because writing unchanged data again would not show in the stored content.
    const int saves = fixture.store.saves;
    const int32_t diamonds = Player().Diamond();
    EXPECT_TRUE(collect->ClaimWonLevel(30, 0, true, match3::ELevelMode::Normal).rewards.empty());
    Data().set_number(9);
    // An activity id of 0 means that no edition runs. The points stay in the data, so the claim
    // has to go by the id and not by them.
    Data().set_activity_id(0);
    EXPECT_TRUE(collect->ClaimWonLevel(30, 4, false, match3::ELevelMode::Normal).rewards.empty());
    EXPECT_EQ(Data().number(), 9);
    EXPECT_EQ(Data().last_stage(), 0);
    EXPECT_EQ(Player().Diamond(), diamonds);
    EXPECT_EQ(fixture.store.saves, saves);
    EXPECT_TRUE(records.empty());
}

// The stages' items (diamonds: 10, 20 and 30), the points and the last stage's marks of one won level are
// one save: a stop right after it leaves all of them on disk, and a stop before it none. A stage reached
// once never pays again.
TEST_F(CollectTest, AWonLevelClaimsItsPointsAndEveryStageItReachesInOneSave) {
    // Worked through: 9 + 25 = 34 passes the marks at 10 and 30, so stages 1 and 2 pay 10 + 20 =
    // 30. 12 + 20 = 32 passes only the mark at 30 and pays 20. 80 points pass 10, 30 and 60 and
    // pay 60, and the end stage is then 4, one past the last.
    const struct {
        const char* name;
        int32_t before;
        int32_t pieces;
        int32_t startStage;
        int32_t endStage;
        int32_t diamonds;
        int32_t lastStage;
    } cases[] = {
        {"inside a stage", 5, 3, 1, 1, 0, 0},        {"to a stage's end", 5, 5, 1, 2, 10, 1},
        {"across two stages", 9, 25, 1, 3, 30, 2},   {"every stage at once", 0, 80, 1, 4, 60, 3},
        {"from a later stage", 12, 20, 2, 3, 20, 2},
    };
    for (const auto& c : cases) {
        Running(c.before);
        // Running leaves these two marks alone, and the values from the previous case would spoil
        // the check of what this claim writes.
        Data().set_last_stage(0);
        Data().set_last_level(0);
        const int32_t diamonds = Player().Diamond();
        // Copies are kept only from here on, after the tick in Running, so the list holds nothing
        // but the claim's own save.
        fixture.store.keepCopies = true;
        fixture.store.copies.clear();
        CollectController::WonLevelClaim claim;
        EXPECT_EQ(
            fixture.SavesOf([&] { claim = collect->ClaimWonLevel(30, c.pieces, false, match3::ELevelMode::Normal); }),
            1)
            << c.name;
        EXPECT_EQ(claim.startStage, c.startStage) << c.name;
        EXPECT_EQ(claim.endStage, c.endStage) << c.name;
        // Stages that pay the same item are added up: two stages give one pair of item 11 and 30,
        // not two pairs.
        const auto expected = c.diamonds > 0 ? std::vector<std::pair<int32_t, int32_t>>{{11, c.diamonds}}
                                             : std::vector<std::pair<int32_t, int32_t>>{};
        EXPECT_EQ(claim.rewards, expected) << c.name << ": one record per item";
        ASSERT_EQ(fixture.store.copies.size(), 1u) << c.name;
        // The checks read the copy taken at the save and not the live data, so a mark set after
        // the save would be noticed.
        const cfg::PBKxPlayer& saved = fixture.store.copies[0];
        EXPECT_EQ(saved.collect().number(), c.before + c.pieces) << c.name;
        EXPECT_EQ(saved.diamond(), diamonds + c.diamonds) << c.name;
        EXPECT_EQ(saved.collect().last_stage(), c.lastStage) << c.name;
        // The level is noted only when a stage is reached. A win that stays inside a stage leaves
        // it at 0.
        EXPECT_EQ(saved.collect().last_level(), c.lastStage > 0 ? 30 : 0) << c.name;
        fixture.store.keepCopies = false;
    }
}

// A win counts while the edition is open, the player is past its level and a stage is left: the claim decides,
// whoever asks. One that does not count changes and saves nothing, and says where the bar stands.
TEST_F(CollectTest, AWinCountsOnlyPastTheEditionsLevelWithAStageLeft) {
    const struct {
        const char* name;
        int32_t level;
        int32_t before;
        // Points before doubling, with 0 for a win that doesn't count. The buff is on in this
        // test, so 3 pieces bring 5 points to 11.
        int32_t points;
    } cases[] = {
        {"counts", kGate + 1, 5, 3},
        {"at the edition's level", kGate, 5, 0},
        {"every stage reached", kGate + 1, 60, 0},
    };
    for (const auto& c : cases) {
        Running(c.before);
        Player().Data()->set_level(c.level);
        CollectController::WonLevelClaim claim;
        EXPECT_EQ(fixture.SavesOf([&] { claim = collect->ClaimWonLevel(30, 3, true, match3::ELevelMode::Normal); }),
                  c.points > 0 ? 1 : 0)
            << c.name;
        EXPECT_EQ(claim.points, c.points * 2) << c.name;
        EXPECT_EQ(Data().number(), c.before + c.points * 2) << c.name;
        // A refused claim still fills in the stage, so a caller can draw the bar from the result
        // either way.
        EXPECT_EQ(claim.startStage, collect->GetStage(c.before)) << c.name;
        EXPECT_TRUE(claim.buffx2) << c.name << ": the buff the claim counted with";
    }
}

TEST_F(CollectTest, AnEditionStartsAtItsLevelButLevelsCarryPiecesOnlyPastIt) {
    // Starting needs the gate level, carrying pieces needs one more. The won panel holds back the
    // start only at exactly the gate level; one level later it makes no difference.
    const struct {
        int32_t level;
        bool wonPanel;
        bool starts;
        bool openLevel;
    } cases[] = {
        {kGate - 1, false, false, false}, {kGate, false, true, false}, {kGate + 1, false, true, true},
        {kGate, true, false, false}, // the level just won unlocks it: it waits for the panel to close
        {kGate + 1, true, true, true},
    };
    for (const auto& c : cases) {
        // Clearing the data drops the running edition, so the tick below decides about a start
        // from nothing in each case.
        Player().Data()->clear_collect();
        Player().Data()->set_level(c.level);
        wonPanel = c.wonPanel;
        collect->OnUpdate();
        EXPECT_EQ(collect->RunningActivityId() == 1, c.starts) << c.level << " " << c.wonPanel;
        EXPECT_EQ(collect->GetOpenLevel(), c.openLevel) << c.level << " " << c.wonPanel;
    }
}

TEST_F(CollectTest, ItStartsWithItsOpeningPopUpAndTheFirstRowOfItsId) {
    // Ticked directly and not through Running, which would clear the start record and the journal
    // checked below.
    collect->OnUpdate();
    EXPECT_EQ(collect->RunningActivityId(), 1);
    EXPECT_EQ(collect->GetCollectId(), 4) << "the first row of edition 1";
    EXPECT_EQ(collect->GetRewardsConfig().size(), 3u);
    EXPECT_EQ(collect->GetCollectSmallRes(), "heart_90hpx");
    // The saved start is the moment of the tick that started the edition, one hour after the
    // table's start time.
    EXPECT_EQ(Data().start_time().seconds(), kStart + 3600);
    EXPECT_EQ(fixture.store.stored->collect().activity_id(), 1) << "saved";
    EXPECT_EQ(records, std::vector<std::string>{"ev_collect_start 1 4"});
    // The tick only queues the pop-up. The push of the information panel appears in the journal
    // once the queue runs.
    ASSERT_EQ(screens.journal, std::vector<std::string>{"view 4 1"});
    screens.RunQueue();
    EXPECT_EQ(screens.journal.back(), "push UICollectInfo");
    EXPECT_EQ(collect->GetSurplusTime().TotalSeconds(), static_cast<double>(kEnd - kStart - 3600));
}

TEST_F(CollectTest, AnEndPassedWhileClosedEndsTheEditionAndTheNextStartsInTheSameTick) {
    Running(45);
    // Set by hand to show which stage the end record carries: it is the last number of the first
    // record expected below.
    Data().set_last_stage(2);
    Data().set_last_level(33);
    std::vector<bool> changes;
    collect->OnChanged.Add([&](bool open) { changes.push_back(open); });
    // Here the first edition is at its last second and the second one's start time has come, yet
    // the running edition keeps its place.
    SetNow(kEnd);
    collect->OnUpdate();
    EXPECT_EQ(collect->RunningActivityId(), 1) << "the end second itself still runs";
    SetNow(kEnd + 1);
    collect->OnUpdate();
    EXPECT_EQ(collect->RunningActivityId(), 2);
    EXPECT_EQ(Data().number(), 0);
    EXPECT_EQ(Data().last_stage(), 0) << "the new start clears the stage";
    EXPECT_EQ(collect->GetCollectId(), 5);
    EXPECT_EQ(collect->GetCollectSmallRes(), "Propeller_h90px");
    // Listeners hear of the end before the start, as two separate calls within one tick.
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    EXPECT_EQ(records, (std::vector<std::string>{"ev_collect_end 1 4 2", "ev_collect_start 2 5"}));
}

TEST_F(CollectTest, ARunningEditionWhoseRowLeftTheTableIsClosedAndEndsAtTheNextTick) {
    Running(12);
    // No row has id 7. The points stay in the data, but the getters must answer with zero or empty
    // values and must not use a row they can't find.
    Data().set_activity_id(7);
    EXPECT_EQ(collect->GetCollectId(), 0);
    EXPECT_FALSE(collect->IsOpen());
    EXPECT_TRUE(collect->GetRewardsConfig().empty());
    EXPECT_EQ(collect->GetCurrentStage(), 0);
    EXPECT_EQ(collect->GetSurplusTime().TotalSeconds(), 0.0);
    collect->OnUpdate();
    // The end is recorded with collect id 0, as that id comes from the row that is gone.
    EXPECT_EQ(records.front(), "ev_collect_end 7 0 0");
    EXPECT_EQ(collect->RunningActivityId(), 1) << "edition 1 is still open and starts again";
}

TEST_F(CollectTest, StartAndEndRecordsGoOncePerEditionUntilTheGameRestarts) {
    collect->OnUpdate();
    // Past the end of the last row, so the tick ends edition 1 and finds no successor.
    SetNow(kNextEnd + 1);
    collect->OnUpdate(); // edition 1 ends; nothing else is open
    // Turning the clock back lets edition 1 run a second time with the same controller. Its second
    // start and end take place but add no records.
    SetNow(kStart + 7200);
    collect->OnUpdate(); // edition 1 again
    SetNow(kNextEnd + 1);
    collect->OnUpdate();
    EXPECT_EQ(records, (std::vector<std::string>{"ev_collect_start 1 4", "ev_collect_end 1 4 0"}));
    EXPECT_EQ(collect->RunningActivityId(), 0);
}

// 5 + 5 = 10 completes stage 1 at level 31, and 10 + 20 = 30 completes stage 2 at level 36. The
// number before the seconds left is the distance in levels: 0 for the first stage, as there is
// none before it, then 36 - 31 = 5.
TEST_F(CollectTest, AStageReachedRecordsTheLevelsSinceTheLastStage) {
    Running(5);
    collect->ClaimWonLevel(31, 5, false, match3::ELevelMode::Normal);
    collect->ClaimWonLevel(36, 20, false, match3::ELevelMode::Normal);
    const int32_t left = static_cast<int32_t>(kEnd - kStart - 3600);
    EXPECT_EQ(records, (std::vector<std::string>{fmt::format("ev_collect_stepDone 1 1 4 31 0 {}", left),
                                                 "ev_collect_increase 1 31 5 5 1 1",
                                                 fmt::format("ev_collect_stepDone 1 2 4 36 5 {}", left),
                                                 "ev_collect_increase 1 36 20 20 2 1"}));
    EXPECT_EQ(Data().last_level(), 36);
    EXPECT_EQ(Data().last_stage(), 2);
}

TEST_F(CollectTest, TheLevelPanelsReadTheRunningEdition) {
    Running(15);
    // The adapter asks for the controller through a function, which may return null. The one built
    // further down answers then as if no event were open.
    CollectLevelEvents events([this] { return collect; });
    EXPECT_TRUE(events.IsCollectOpen());
    EXPECT_EQ(events.CollectCurrentStage(), 2);
    EXPECT_EQ(events.CollectCurrentNum(), 5);
    EXPECT_EQ(events.CollectNeedNum(), 20);
    EXPECT_EQ(events.CollectRewards().size(), 3u);
    // 10 pieces doubled are 20 points, so 15 becomes 35. That passes the mark at 30 and pays stage
    // 2's 20 diamonds; stage 1 was passed before the claim and is not paid.
    const auto claim = events.ClaimCollect(30, 10, true, match3::ELevelMode::Normal);
    EXPECT_EQ(Data().number(), 35);
    EXPECT_EQ(claim.startStage, 2);
    EXPECT_EQ(claim.startNum, 5);
    EXPECT_EQ(claim.endStage, 3);
    EXPECT_TRUE(claim.buffx2);
    EXPECT_EQ(claim.points, 20) << "doubled";
    EXPECT_EQ(claim.rewards, (std::vector<std::pair<int32_t, int32_t>>{{11, 20}}));
    EXPECT_EQ(events.ClaimCollect(30, 0, true, match3::ELevelMode::Normal).points, 0) << "no pieces, no claim";
    CollectLevelEvents none([] { return nullptr; });
    EXPECT_TRUE(none.ClaimCollect(30, 10, true, match3::ELevelMode::Normal).rewards.empty());
    EXPECT_FALSE(none.IsCollectOpen());
    EXPECT_FALSE(none.CollectAllCompleted());
}

TEST_F(CollectTest, AWarmTickAllocatesNothing) {
    Running(5);
    // A tick ahead of the count takes any work done once after the start out of the measurement.
    collect->OnUpdate();
    {
        match3::test::AllocationCounter counter;
        for (int i = 0; i < 100; ++i) {
            collect->OnUpdate();
        }
        EXPECT_EQ(counter.Count(), 0u) << "an edition running";
    }
    // With no edition in the data and the level below the gate, the ticks take the other path:
    // looking for an edition and finding none to start.
    Player().Data()->clear_collect();
    Player().Data()->set_level(kGate - 1);
    collect->OnUpdate();
    {
        match3::test::AllocationCounter counter;
        for (int i = 0; i < 100; ++i) {
            collect->OnUpdate();
        }
        EXPECT_EQ(counter.Count(), 0u) << "none can start";
    }
}

TEST(CollectRow, TheStageRowMarksReachedCurrentAndLaterStages) {
    // In the needs, 0 marks a reached stage and -1 a later one, and the current stage shows what
    // is missing. At 15 points that is 20 - 5 = 15 for stage 2. Once the last stage is full, the
    // current stage is 4, one past the end, so no stage is shown as current.
    const struct {
        const char* name;
        int32_t stage;
        int32_t inside;
        int32_t need;
        int32_t current;
        std::vector<int32_t> needs;
        float bar;
    } cases[] = {
        {"no points", 1, 0, 10, 1, {10, -1, -1}, 0.0f},
        {"15 points", 2, 5, 20, 2, {0, 15, -1}, 108.0f},
        {"exactly all", 3, 30, 30, 4, {0, 0, 0}, 700.0f},
        {"past all", 3, 45, 30, 4, {0, 0, 0}, 700.0f},
    };
    for (const auto& c : cases) {
        const CollectRowLayout layout = LayoutCollectRow(3, c.stage, c.inside, c.need);
        EXPECT_EQ(layout.current, c.current) << c.name;
        EXPECT_EQ(layout.needs, c.needs) << c.name;
        EXPECT_FLOAT_EQ(layout.barWidth, c.bar) << c.name;
    }
    EXPECT_FLOAT_EQ(CollectRowScroll(168.0f, 800.0f, 928.0f), 0.0f) << "clamped at the start";
    // The scroll position is a fraction of the last argument and not a distance: 540 / 928 is
    // about 0.58.
    EXPECT_FLOAT_EQ(CollectRowScroll(760.0f, 400.0f, 928.0f), 540.0f / 928.0f);
    EXPECT_EQ(CollectTooltipOffset(2), 150);
    EXPECT_EQ(CollectTooltipOffset(3), 50);
}

} // namespace
} // namespace orvel::liveops::collect::test
