// The pinata on a set server clock: the capped score, item 80, modes without points, one step record per
// stage passed, the windows and the 72-hour claim tail, a repeated entry, a new run, claiming and the end
// record sent once.

#include "liveops/pinata/PinataControler.h"
#include "../activity/ActivityFixture.h"
#include "liveops/pinata/PinataComposition.h"
#include "liveops/pinata/PinataPanel.h"
#include "meta/main_screen/entries/MainScreenEntryIds.h"
#include "meta/main_screen/entries/MainScreenEntryProviders.h"
#include "player/Grants.h"

#include "analytics/records/LiveOpsEvents.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include <fmt/format.h>

namespace orvel::liveops::pinata::test {
namespace {

using activity::test::RecordingScreens;
using player::test::PlayerFixture;
using player::test::Table;

// This is the first number in the expected record lines, as in "ev_pinata_stepdone 4 1".
constexpr int32_t kVersion = 4;
constexpr int64_t kStart = 1'800'000'000;
constexpr int64_t kEnd = kStart + 7 * 86400;
// The lowest level at which the event runs: the fixture sets the player exactly here, and one
// level less hides the event.
constexpr int32_t kGateLevel = 8;

// Stages at 10 and 30 (step 1) and 60 (step 2); points 2, 4, 6 for Normal, Hard and SuperHard only.
std::vector<orvel::test::FixtureAsset> PinataTables(std::vector<int32_t> tokens = {2, 4, 6}) {
    cfg::PBEVPinataConfig stages;
    const int32_t counts[] = {10, 30, 60};
    for (int i = 0; i < 3; ++i) {
        cfg::ActivityPinataConfig& stage = *stages.add_stages();
        // Stage numbers start at 1 and double as bit positions in the taken flag: stage 1 is 1u <<
        // 1, and bit 0 stays unused.
        stage.set_stage(i + 1);
        stage.set_collectnum(counts[i]);
        stage.set_itemtype(900 + i);
        // The step says which pinata a stage belongs to. It is not the step in the player's save,
        // which holds the last stage reported.
        stage.set_step(i < 2 ? 1 : 2);
    }
    cfg::PBEVPinataPoint points;
    for (const int32_t t : tokens) {
        points.add_items();
        points.mutable_items(0)->add_tokennum(t);
    }
    cfg::PBEventOverallConfig gates;
    // The map is keyed by activity id, and indexing it creates the gate entry that is filled in
    // below.
    auto& gate = (*gates.mutable_configs())[PinataControler::kActivityId];
    gate.set_activityid(PinataControler::kActivityId);
    gate.set_level(kGateLevel);
    return {Table("PBEVPinataConfig", stages), Table("PBEVPinataPoint", points), Table("PBEventOverallConfig", gates)};
}

::pb::ActivityEntry Entry(int64_t start = kStart, int64_t end = kEnd, int32_t version = kVersion) {
    ::pb::ActivityEntry entry;
    entry.set_aid(PinataControler::kActivityId);
    entry.set_version(version);
    entry.set_stime(start);
    entry.set_etime(end);
    return entry;
}

// Runs the controller against a test store, with its outward calls turned into strings. Tests move
// the clock and the score by hand, then compare return values, the live data, the stored copy and
// the journal of records.
class PinataTest : public ::testing::Test {
protected:
    explicit PinataTest(std::vector<int32_t> tokens = {2, 4, 6}) : fixture(PinataTables(std::move(tokens))) {
        // The player is built in the constructor body because the factory uses members declared
        // after the fixture; by now they are constructed.
        player::FeatureFactories factories;
        factories.Set(player::FeatureSlot::PinataControler, [this](player::PlayerData& p) {
            return std::make_unique<PinataControler>(
                PinataContext{.activity = {.player = p, .configs = *fixture.configs, .screens = &screens},
                              .removeBadge = [this](int32_t id) { records.push_back(fmt::format("badge {}", id)); },
                              .pointsDoubled = [this] { return doubled; },
                              .post =
                                  [this](const analytics::RecordSpec& spec, std::vector<analytics::FieldValue> values) {
                                      // A record becomes its event name followed by its int32
                                      // values; values of other types are left out. Version 4 and
                                      // stage 1 give "ev_pinata_stepdone 4 1".
                                      std::string line(spec.eventName);
                                      for (const analytics::FieldValue& value : values) {
                                          if (const auto* number = std::get_if<int32_t>(&value)) {
                                              line += fmt::format(" {}", *number);
                                          }
                                      }
                                      records.push_back(line);
                                  }});
        });
        fixture.MakeLoaded(std::move(factories));
        Player().Data()->set_level(kGateLevel);
        SetNow(kStart + 3600);
        // A borrowed pointer to the player's controller, valid as long as the fixture keeps the
        // player.
        pinata = PinataControler::Of(Player());
    }
    player::PlayerData& Player() { return *fixture.player; }
    void SetNow(int64_t unix) { Player().RefreshServerTime(unix); }
    cfg::PBKxPlayer::PinataData& Data() { return *Player().Data()->mutable_pinatadata(); }
    // The run taken at an hour past its start, with the score given.
    void Running(int32_t score = 0) {
        // The clock is set first so that the entry arrives inside its window. The score follows
        // the entry because the start of a new run resets it, and the records are cleared last to
        // drop the badge and start lines. Calling this again repeats the same entry, so taken
        // stages and the reported step carry over.
        SetNow(kStart + 3600);
        pinata->RefreshActivity(Entry());
        Data().set_scores(score);
        records.clear();
    }
    // The index counts from 0, so Stage(0) is the row of stage 1.
    const cfg::ActivityPinataConfig& Stage(int index) { return pinata->Stages()->stages(index); }

    PlayerFixture fixture;
    RecordingScreens screens;
    std::vector<std::string> records;
    bool doubled = false;
    PinataControler* pinata = nullptr;
};

TEST_F(PinataTest, AWonLevelAddsItsModesPointsCutAtTheTopOfTheLadder) {
    // The expected gain is the mode's points, doubled if asked, but no more than what is missing
    // to 60. For example, 55 with mode 2 doubled asks for 12 and gets 5. Modes 3 and -1 lie
    // outside the three point values and give 0.
    const struct {
        const char* name;
        int32_t score;
        int32_t mode;
        bool doubled;
        int32_t added;
        int32_t after;
    } cases[] = {
        {"normal", 0, 0, false, 2, 2},
        {"super hard", 20, 2, false, 6, 26},
        {"hard under item 80", 20, 1, true, 8, 28},
        {"cut at the top", 55, 2, true, 5, 60},
        {"at the top nothing more", 60, 2, false, 0, 60},
        {"endless has no entry", 20, 3, false, 0, 20},
        {"a mode below 0", 20, -1, false, 0, 20},
    };
    for (const auto& c : cases) {
        Running(c.score);
        doubled = c.doubled;
        // The return value is the number of points really added after the cut, not the nominal
        // points of the mode.
        EXPECT_EQ(pinata->AddPinataScores(c.mode), c.added) << c.name;
        EXPECT_EQ(Data().scores(), c.after) << c.name;
        EXPECT_EQ(fixture.store.stored->pinatadata().scores(), c.after) << c.name << ": saved";
    }
}

TEST_F(PinataTest, PassingTwoStagesSendsOneStepRecordEachInStageOrder) {
    Running(8);
    doubled = true;
    EXPECT_EQ(pinata->AddPinataScores(2), 12); // 8 -> 20: stage 1
    EXPECT_EQ(records, std::vector<std::string>{"ev_pinata_stepdone 4 1"});
    records.clear();
    // Doubling is still on, so mode 1 gives 2 * 4 = 8; 28 stays short of stage 2 at 30.
    EXPECT_EQ(pinata->AddPinataScores(1), 8); // 20 -> 28: none
    EXPECT_TRUE(records.empty());

    Running(25);
    // The first part left the reported step at 1, and the repeated entry keeps it. Without this
    // reset stage 1 would count as sent and one record would come instead of two.
    Data().set_step(0);
    EXPECT_EQ(pinata->AddPinataScores(2), 12); // 25 -> 37 with no stage sent yet: stages 1 and 2 at once
    EXPECT_EQ(records, (std::vector<std::string>{"ev_pinata_stepdone 4 1", "ev_pinata_stepdone 4 2"}));
    EXPECT_EQ(fixture.store.stored->pinatadata().step(), 2);
}

// A win's points inside a block that throws are put back: their stage is neither reported nor shown.
TEST_F(PinataTest, PointsOfAWinPutBackReportAndShowNothing) {
    Running(8);
    doubled = true;
    int updates = 0;
    const auto id = pinata->OnUpdate.Add([&updates] { ++updates; });
    // The exception leaves the block and reaches the caller, after the score has gone back from 20
    // to 8. The record and the update must therefore wait until the block has succeeded.
    EXPECT_THROW(player::Grants(Player()).InOneSave([&] {
        pinata->AddPinataScores(2); // 8 -> 20: stage 1
        throw std::runtime_error("a later step of the win");
    }),
                 std::runtime_error);
    EXPECT_EQ(Data().scores(), 8);
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(updates, 0);
    // The same win now completes. Its record also shows that the reported step was put back, since
    // a step left at 1 would have kept stage 1 silent.
    player::Grants(Player()).InOneSave([&] { pinata->AddPinataScores(2); });
    EXPECT_EQ(records, std::vector<std::string>{"ev_pinata_stepdone 4 1"});
    EXPECT_EQ(updates, 1);
    // The handler refers to a local counter while the controller lives on after the test body, so
    // it is removed here.
    pinata->OnUpdate.Remove(id);
}

TEST_F(PinataTest, PinataStaysHiddenAndPaysNothingWithoutAnEntryOrBelowTheGate) {
    EXPECT_FALSE(pinata->IsShowActivity());
    EXPECT_EQ(pinata->AddPinataScores(0), 0) << "no table before the first entry";
    EXPECT_EQ(pinata->GetNextReward(), nullptr);
    Running();
    // The run is active and in its window; the level alone, 7 against a gate of 8, hides the event
    // and stops the points.
    Player().Data()->set_level(kGateLevel - 1);
    EXPECT_FALSE(pinata->IsShowActivity());
    EXPECT_EQ(pinata->AddPinataScores(0), 0);
}

TEST_F(PinataTest, TheEventShowsInItsWindowAndInTheClaimTailOnlyWithAStageToClaim) {
    // The edges are exclusive: hidden exactly at the start, at the end and when the tail runs out,
    // shown one second inside. In the tail the score decides, where 15 has reached stage 1 at 10
    // and 5 has not.
    const struct {
        const char* name;
        int64_t at;
        int32_t score;
        bool shown;
    } cases[] = {
        {"at the start", kStart, 0, false},
        {"a second in", kStart + 1, 0, true},
        {"a second before the end", kEnd - 1, 0, true},
        {"at the end", kEnd, 15, false},
        {"tail, stage reached", kEnd + 1, 15, true},
        {"tail, nothing reached", kEnd + 1, 5, false},
        {"last second of the tail", kEnd + PinataControler::kClaimTailSeconds - 1, 15, true},
        {"after the tail", kEnd + PinataControler::kClaimTailSeconds, 15, false},
    };
    for (const auto& c : cases) {
        Running(c.score);
        // Running puts the clock back to an hour after the start, so the case's own time has to be
        // set after it.
        SetNow(c.at);
        EXPECT_EQ(pinata->IsShowActivity(), c.shown) << c.name;
    }
    // A score of 15 reaches stage 1 and no other, so a single claim leaves nothing to collect.
    Running(15);
    SetNow(kEnd + 60);
    pinata->TakenReward(Stage(0));
    EXPECT_FALSE(pinata->IsShowActivity()) << "the tail ends once the reached stage is claimed";
    EXPECT_TRUE(pinata->IsFinished());
}

TEST_F(PinataTest, ARepeatedEntryKeepsTheRunAndALaterRunStartsOver) {
    SetNow(kStart + 3600);
    pinata->RefreshActivity(Entry());
    // A new run removes the badge first and then reports its start.
    EXPECT_EQ(records, (std::vector<std::string>{"badge 22", "ev_pinata_start 4"}));
    Data().set_scores(35);
    Data().set_takenflag(1u << 1);
    EXPECT_TRUE(pinata->IsOpenInMatch());
    // The second call still answers true, yet it must not queue the pop-up again.
    EXPECT_TRUE(pinata->IsOpenInMatch());
    EXPECT_EQ(screens.journal, std::vector<std::string>{"view 21 1"}) << "the opening pop-up once per run";
    // The view is merely queued until now; running the queue is what pushes the panel.
    screens.RunQueue();
    EXPECT_EQ(screens.journal.back(), "push PinataPanel");

    records.clear();
    pinata->RefreshActivity(Entry());
    EXPECT_EQ(Data().scores(), 35);
    EXPECT_EQ(Data().takenflag(), 1u << 1);
    EXPECT_TRUE(Data().haspop());
    EXPECT_TRUE(records.empty());

    const int64_t next = kEnd + 86400;
    // The clock moves into the later window before the entry arrives, as a run is taken while it
    // is on.
    SetNow(next + 60);
    pinata->RefreshActivity(Entry(next, next + 86400, kVersion + 1));
    EXPECT_EQ(Data().scores(), 0);
    EXPECT_EQ(Data().takenflag(), 0u);
    EXPECT_FALSE(Data().haspop());
    // The field holds the start of the run, not the moment of the refresh, which was 60 seconds
    // later.
    EXPECT_EQ(Data().lastrefreshtime(), next);
    EXPECT_EQ(fixture.store.stored->pinatadata().lastrefreshtime(), next) << "the reset is saved";
}

TEST_F(PinataTest, StagesAreClaimedInTurnAndTheEndRecordGoesOnce) {
    Running(60);
    EXPECT_EQ(pinata->GetRewardNum(), 3);
    // The comparison is by address: the controller returns the table's own row, the lowest reached
    // stage not yet claimed.
    EXPECT_EQ(pinata->GetUnTakenReward(), &Stage(0));
    pinata->TakenReward(Stage(0));
    pinata->TakenReward(Stage(1));
    EXPECT_EQ(pinata->GetUnTakenReward(), &Stage(2));
    // Stages 1 and 2 set bits 1 and 2, which makes 2 + 4 = 6.
    EXPECT_EQ(fixture.store.stored->pinatadata().takenflag(), (1u << 1) | (1u << 2));
    EXPECT_FALSE(pinata->IsAllRewardTaken());
    pinata->TakenReward(Stage(2));
    EXPECT_TRUE(pinata->IsAllRewardTaken());
    EXPECT_EQ(pinata->GetNextReward(), &Stage(2)) << "every stage claimed: the last";
    EXPECT_EQ(pinata->GetRewardHasTakenNum(), 3);
    // Three reads follow the last claim, two here and the time left, yet the list below ends with
    // one end record. Its numbers are the version, the score 60 and the 3 stages claimed.
    EXPECT_FALSE(pinata->IsShowActivity());
    EXPECT_FALSE(pinata->IsShowActivity());
    EXPECT_EQ(pinata->GetSurplusTime().TotalSeconds(), 0.0);
    EXPECT_EQ(records, (std::vector<std::string>{"ev_pinata_claimreward 4 1", "ev_pinata_claimreward 4 2",
                                                 "ev_pinata_claimreward 4 3", "ev_pinata_stepdone 4 60 3"}));
}

// The main screen's bar: the points towards the next stage, done at the last stage's count or once every
// stage is claimed; hidden outside the run.
TEST_F(PinataTest, TheMainScreenEntryShowsThePointsTowardsTheNextStageUntilTheLast) {
    // The composition comes before the lookup, because building it is what registers the provider.
    PinataComposition composition({.player = [this] { return &Player(); }, .configs = fixture.configs.get()});
    meta::main_screen::IMainScreenEntryProvider& entry =
        meta::main_screen::MainScreenEntryProviders::Get(meta::main_screen::main_entries::kPinata);
    EXPECT_FALSE(entry.IsShown()) << "no run";
    // The goal is the count of the first stage above the score: 12 aims at 30. At 60 no stage lies
    // above, so the goal stays 60 and the entry is done.
    const struct {
        const char* name;
        int32_t score;
        int32_t goal;
        bool done;
    } cases[] = {
        {"first stage ahead", 4, 10, false},
        {"between stages", 12, 30, false},
        {"one short of the last", 59, 60, false},
        {"at the last", 60, 60, true},
    };
    for (const auto& c : cases) {
        Running(c.score);
        EXPECT_TRUE(entry.IsShown()) << c.name;
        const meta::main_screen::EntryProgress progress = entry.Progress();
        EXPECT_EQ(progress.reached, c.score) << c.name;
        EXPECT_EQ(progress.goal, c.goal) << c.name;
        EXPECT_EQ(progress.done, c.done) << c.name;
    }
    // Every stage claimed below the last count (a score the table cut) is done too.
    Running(30);
    pinata->TakenReward(Stage(0));
    pinata->TakenReward(Stage(1));
    // Stage 3 needs 60 points and the score is 30, so its bit is set by hand; the flag becomes 2 +
    // 4 + 8 = 14.
    Data().set_takenflag(Data().takenflag() | (1u << 3));
    EXPECT_TRUE(entry.Progress().done);
}

TEST_F(PinataTest, AStageTheTableDoesNotHoldIsNotRecorded) {
    Running(60);
    // A copy of stage 1 with its step changed from 1 to 2, so that no row of the table matches it.
    // Such a claim must leave neither a bit nor a record.
    cfg::ActivityPinataConfig stranger = Stage(0);
    stranger.set_step(2);
    pinata->TakenReward(stranger);
    EXPECT_EQ(Data().takenflag(), 0u);
    EXPECT_TRUE(records.empty());
}

TEST_F(PinataTest, TimeLeftRunsToTheEndWhileStagesRemain) {
    Running(20);
    SetNow(kEnd - 90);
    // The time left counts to the end of the run; the claim tail is not included.
    EXPECT_EQ(pinata->GetSurplusTime().TotalSeconds(), 90.0);
    EXPECT_TRUE(records.empty());
    SetNow(kEnd + 10);
    EXPECT_EQ(pinata->GetSurplusTime().TotalSeconds(), 0.0);
    // Asking for the time left after the end is enough to send the end record: score 20, no stage
    // claimed.
    EXPECT_EQ(records, std::vector<std::string>{"ev_pinata_stepdone 4 20 0"});
}

TEST(PinataTrack, MarkersAndBarStandOnTheCurrentStepsShareOfTheBar) {
    // Step 1: 10, 30, 60; step 2: 80, 100.
    cfg::PBEVPinataConfig stages;
    // The counts are running totals over both steps, so step 2 begins at 60, where step 1 ends.
    const std::pair<int32_t, int32_t> rows[] = {{10, 1}, {30, 1}, {60, 1}, {80, 2}, {100, 2}};
    for (const auto& [count, step] : rows) {
        cfg::ActivityPinataConfig& stage = *stages.add_stages();
        // The row has already been added, so the size gives its number counted from 1.
        stage.set_stage(stages.stages_size());
        stage.set_collectnum(count);
        stage.set_step(step);
    }
    // The bar is 70 long. Step 1 covers 60 points plus an extra 10, so a marker at 30 stands at 70
    // * 30 / 70 = 30, and reaching 60 fills the bar to 70 instead of stopping at 60. Step 2 covers
    // the 40 points from 60 to 100: 80 stands at 70 * 20 / 40 = 35, and a score of 90 fills 52.5.
    const struct {
        const char* name;
        int32_t step;
        int32_t score;
        std::vector<float> markers;
        float value;
    } cases[] = {
        {"first, part way: the extra part keeps the end free",
         1,
         40,
         {70.0f * 10 / 70, 70.0f * 30 / 70, 70.0f * 60 / 70},
         70.0f * 40 / 70},
        {"first, nothing yet", 1, 0, {10.0f, 30.0f, 60.0f}, 0.0f},
        {"first, top reached: the full bar", 1, 60, {10.0f, 30.0f, 60.0f}, 70.0f},
        {"second starts at the first's top", 2, 90, {35.0f, 70.0f}, 70.0f * 30 / 40},
        {"second, not yet started: empty", 2, 60, {35.0f, 70.0f}, 0.0f},
    };
    for (const auto& c : cases) {
        const PinataTrackLayout layout = LayoutPinataTrack(stages, c.step, c.score, 70.0f);
        // The sizes must match before the loop below reads both lists by the same index.
        ASSERT_EQ(layout.markers.size(), c.markers.size()) << c.name;
        for (size_t i = 0; i < c.markers.size(); ++i) {
            EXPECT_FLOAT_EQ(layout.markers[i], c.markers[i]) << c.name << " marker " << i;
        }
        EXPECT_FLOAT_EQ(layout.value, c.value) << c.name;
    }
    EXPECT_TRUE(LayoutPinataTrack(stages, 3, 50, 70.0f).markers.empty()) << "a step without stages";
}

} // namespace
} // namespace orvel::liveops::pinata::test
