// The limited make-up event on a set server clock: its windows at each bound, tokens by level mode and
// under item 80, the gate, the main screen's entry, the notifications of each phase, a new edition's reset,
// the opening pop-up and the end record once, the open flow's pages and the story task it plays.

#include "liveops/limit_makeup/LimitMakeUpController.h"
#include "../activity/ActivityFixture.h"
#include "liveops/limit_makeup/LimitMakeUpPreShowPanel.h"
#include "liveops/limit_makeup/LimitMakeUpRewardPanel.h"

#include "platform/core/Log.h"
#include "platform/prefs/Preferences.h"
#include "player/Grants.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

namespace orvel::liveops::limit_makeup::test {
namespace {

using activity::test::RecordingScreens;
using analytics::ELimitMakeUpReason;
using player::test::PlayerFixture;
using player::test::Table;

constexpr int32_t kVersion = 3;
constexpr int64_t kStart = 1'800'000'000;
constexpr int64_t kEnd = kStart + 10 * 86400;
// Preview lasts 172'800 seconds, which is 48 hours, and the reward protection tail takes the last
// 259'200, which is 72 hours. Of the ten days, five (432'000 seconds) are left for the running
// phase.
constexpr int64_t kRunning = kStart + 172'800;
constexpr int64_t kProtect = kEnd - 259'200;
constexpr int32_t kToken = player::test::items::kMakeUpMoney;
constexpr int32_t kGateLevel = 10;
constexpr int32_t kGateTask = 11101;
constexpr int32_t kTask1 = 81001;
constexpr int32_t kTask2 = 81002;

// Edition 3: tasks 81001 and 81002 of chain 81; stages 1 (task 81001: 50 diamonds) and 2 (task 81002: the
// suit's top); the gate at level 10 and task 11101.
std::vector<orvel::test::FixtureAsset> EventTables(std::vector<int32_t> tokens, bool withStages,
                                                   int32_t token = kToken) {
    cfg::PBMakeupEventOverall editions;
    cfg::PBMakeupEventOverallItem& edition = (*editions.mutable_configs())[kVersion];
    edition.set_activityid(kVersion);
    edition.add_tasks1(kTask1);
    edition.add_tasks1(kTask2);
    edition.set_token(token);
    edition.set_task1name("LimitMakeUp_Title_1");
    // Lower than the gate's level 10: from level 5 a player sees the entry in preview, though the
    // event itself is still locked.
    edition.set_previewunlocklevel(5);
    // The position in this list is the level mode, so a short list leaves the higher modes without
    // an entry.
    for (const int32_t t : tokens) {
        edition.add_tokennum(t);
    }
    cfg::PBMakeupEventReward stages;
    if (withStages) {
        for (const auto& [id, task, item] : {std::tuple{1, kTask1, player::test::items::kDiamond},
                                             std::tuple{2, kTask2, player::test::items::kSuitTop}}) {
            cfg::PBMakeupEventRewardItem& stage = *stages.add_items();
            stage.set_activityid(kVersion);
            stage.set_id(id);
            stage.set_finishtask(task);
            stage.add_steptask(task);
            stage.add_content(item);
            stage.add_num(id == 1 ? 50 : 1);
        }
        // Has to be filtered out by its activity id; if it were not, the edition would show three
        // stages and could never count as fully claimed by stages 1 and 2.
        cfg::PBMakeupEventRewardItem& other = *stages.add_items(); // another edition's stage
        other.set_activityid(kVersion + 1);
        other.set_id(9);
        other.set_finishtask(11100);
    }
    cfg::PBEventOverallConfig gates;
    auto& gate = (*gates.mutable_configs())[LimitMakeUpController::kActivityId];
    gate.set_activityid(LimitMakeUpController::kActivityId);
    gate.set_level(kGateLevel);
    gate.set_task(kGateTask);
    cfg::PBKxTasksChains chains;
    cfg::PBKxTasksChain& chain = (*chains.mutable_taskchains())[81];
    // The order matters: 81002 is the chain's last task, and the closing dialogue belongs after
    // the last one.
    chain.set_id(81);
    chain.add_taskid(kTask1);
    chain.add_taskid(kTask2);
    chain.set_panelname("UI_KxMetaMakeUpPlayPanel_limitmakeup2");
    return {Table("PBMakeupEventOverall", editions), Table("PBMakeupEventReward", stages),
            Table("PBEventOverallConfig", gates), Table("PBKxTasksChains", chains)};
}

::pb::ActivityEntry Entry(int64_t start = kStart, int64_t end = kEnd, int32_t version = kVersion) {
    ::pb::ActivityEntry entry;
    entry.set_aid(LimitMakeUpController::kActivityId);
    entry.set_version(version);
    entry.set_stime(start);
    entry.set_etime(end);
    return entry;
}

// The story: rows of the two event tasks (the second with an opening dialogue 700 and, as the chain's last,
// a closing one 701), and a make-up screen that plays at once.
class RecordingStory final : public ILimitMakeUpStory {
public:
    RecordingStory() {
        for (const int32_t id : {kTask1, kTask2}) {
            cfg::PBKxTask& task = rows[id];
            task.set_id(id);
            task.set_chainid(81);
            // Type 2 together with a script name built from the task id, such as 8100101, makes a
            // row playable. One test breaks each of these in turn.
            task.set_tasktype(2);
            task.set_meta_play(fmt::format("{}01", id));
        }
        rows[kTask2].set_dialogue_before(700);
        rows[kTask2].set_dialogue_id(701);
    }
    // Gives a pointer into rows, or null for a task without a row. Erasing a row ends the life of
    // the pointer handed out for it.
    const cfg::PBKxTask* GetTaskData(int32_t taskId) const override {
        const auto found = rows.find(taskId);
        return found != rows.end() ? &found->second : nullptr;
    }
    // Finished tasks are returned here and from PlayMakeUp, so the open flow runs to its end
    // inside OpenActivity and the journal can be read right after the call.
    platform::Task<void> PlayPlot(int32_t plotId) override {
        journal.push_back(fmt::format("plot {}", plotId));
        return platform::Task<void>::CompletedTask();
    }
    platform::Task<meta::story::tasks::PlayResult> PlayMakeUp(std::string panelName,
                                                              const cfg::PBKxTask& task) override {
        journal.push_back(fmt::format("play {} on {}", task.id(), panelName));
        // Runs before the play result is returned, so a test can change the save as a player
        // finishing the task would, in time for what the flow does next.
        if (onPlay) {
            onPlay(task);
        }
        return platform::Task<meta::story::tasks::PlayResult>::FromResult({.played = true});
    }
    std::map<int32_t, cfg::PBKxTask> rows;
    std::vector<std::string> journal;
    std::function<void(const cfg::PBKxTask&)> onPlay;
};

// Holds one player, one controller and recorders for everything the controller sends out. By
// default the player is one level above the gate with the gate task done, so a test changes only
// the condition it is about. No entry is given until Init.
class LimitMakeUpTest : public ::testing::Test {
protected:
    explicit LimitMakeUpTest(std::vector<int32_t> tokens = {3, 5, 8}, bool withStages = true, int32_t token = kToken)
        : fixture(EventTables(std::move(tokens), withStages, token)) {
        fixture.MakeLoaded(Factories());
        Player().Data()->set_level(kGateLevel + 1);
        // The user id is part of the preference keys, so EndKey and the dialogue key used in the
        // tests must carry the same QT1.
        Player().Data()->set_user_id("QT1");
        screens.completeTasks.insert(kGateTask);
        event = LimitMakeUpController::Of(Player());
    }
    player::FeatureFactories Factories() {
        player::FeatureFactories factories;
        factories.Set(player::FeatureSlot::LimitMakeUpCtrl, [this](player::PlayerData& p) {
            // The context holds pointers to the fixture's members and callbacks into it, so a
            // controller made again by Restart writes to the same recorders and reads the same
            // preferences.
            return std::make_unique<LimitMakeUpController>(LimitMakeUpContext{
                .activity = {.player = p, .configs = *fixture.configs, .screens = &screens},
                .prefs = fixture.prefs.get(),
                .story = &story,
                .addNotification =
                    [this](int32_t id, std::string title, std::string body, platform::DateTime at) {
                        // Converted to universal time first, so the recorded seconds compare with
                        // the Unix constants in any time zone. Title and body are not recorded.
                        notifications.push_back(fmt::format("{} at {}", id, at.ToUniversalTime().ToUnixSeconds()));
                    },
                .tokensDoubled = [this] { return doubled; },
                .post =
                    [this](ELimitMakeUpReason reason, int32_t version, int32_t step, int32_t buy) {
                        // A record reads reason, edition, step, buy: "4 v3 step 2 buy 0" is reason
                        // 4 for edition 3 at step 2.
                        records.push_back(
                            fmt::format("{} v{} step {} buy {}", static_cast<int>(reason), version, step, buy));
                    }});
        });
        return factories;
    }
    // A new process: the controller made again over the same save and preferences.
    void Restart() {
        // The old player and its controller are gone before the new ones are made. The event
        // pointer dangles from here until it is fetched again two lines on, and any pointer a test
        // took from the old controller is stale too.
        fixture.player.reset();
        fixture.MakeLoaded(Factories());
        event = LimitMakeUpController::Of(Player());
    }
    player::PlayerData& Player() { return *fixture.player; }
    void SetNow(int64_t unix) { Player().RefreshServerTime(unix); }
    cfg::PBKxPlayer::LimitMakeUpData& Data() { return *Player().Data()->mutable_limitmakeupdata(); }
    // The clock goes first because InitData reacts to the phase at once: it queues the pop-up,
    // schedules notifications and sends records.
    void Init(int64_t now, ::pb::ActivityEntry entry = Entry()) {
        SetNow(now);
        event->InitData(entry);
    }
    // Completion is kept in two places, the set the screens answer from and the player's saved
    // list, and both are marked so that they agree.
    void Complete(int32_t task) {
        screens.completeTasks.insert(task);
        Player().Data()->add_complete_task_ids(task);
    }
    std::string EndKey() const { return "EventPost_LimitMakeUpEnd_QT1"; }

    PlayerFixture fixture;
    RecordingScreens screens;
    RecordingStory story;
    std::vector<std::string> records;
    std::vector<std::string> notifications;
    bool doubled = false;
    LimitMakeUpController* event = nullptr;
};

// Preview opens one second after STime, not at it, while the later bounds belong to the phase they
// begin. The surplus counts to the end of the current phase: one second in, 172'800 - 1 = 172'799
// are left of the preview. In the tail and outside the event it is 0.
TEST_F(LimitMakeUpTest, TheWindowsFollowTheServerClockAtEachBound) {
    Init(kStart);
    const struct {
        const char* name;
        int64_t now;
        bool preview, running, protect;
        double surplus;
    } cases[] = {
        {"at STime", kStart, false, false, false, 0},
        {"a second in", kStart + 1, true, false, false, 172'799},
        {"the last preview second", kRunning - 1, true, false, false, 1},
        {"48 hours in", kRunning, false, true, false, static_cast<double>(kProtect - kRunning)},
        {"the last running second", kProtect - 1, false, true, false, 1},
        {"72 hours before the end", kProtect, false, false, true, 0},
        {"the last second", kEnd - 1, false, false, true, 0},
        {"at ETime", kEnd, false, false, false, 0},
    };
    for (const auto& c : cases) {
        // The entry was given once; only the clock moves, so the phase has to be worked out at
        // each call and not kept from InitData.
        SetNow(c.now);
        EXPECT_EQ(event->IsActivityPreShow(), c.preview) << c.name;
        EXPECT_EQ(event->IsActivityValid(), c.running) << c.name;
        EXPECT_EQ(event->IsInActivityRewardProtectTime(), c.protect) << c.name;
        EXPECT_DOUBLE_EQ(event->GetSurplusTime().TotalSeconds(), c.surplus) << c.name;
    }
}

// The mode picks the entry of {3, 5, 8}: mode 1 pays 5, and under item 80 it pays 10. Modes 3, 4
// and -1 fall outside the list and pay 0, doubled or not.
TEST_F(LimitMakeUpTest, AWonLevelPaysItsModesTokensDoubledUnderItem80) {
    Init(kRunning);
    const struct {
        const char* name;
        int32_t mode;
        bool doubled;
        int32_t paid;
    } cases[] = {
        {"normal", 0, false, 3},
        {"hard", 1, false, 5},
        {"hard under item 80", 1, true, 10},
        {"super hard", 2, false, 8},
        {"endless has no entry", 3, false, 0},
        {"infinity has no entry", 4, true, 0},
        {"a mode below 0", -1, false, 0},
    };
    // A running total, so each row checks that the amount reported is also the amount granted.
    int32_t held = Player().GetProp(kToken);
    for (const auto& c : cases) {
        doubled = c.doubled;
        EXPECT_EQ(event->AddLimitMakeUpByLevel(c.mode), c.paid) << c.name;
        held += c.paid;
        EXPECT_EQ(Player().GetProp(kToken), held) << c.name;
    }
}

// Fills the list up to mode 4, so the same call that paid nothing for lack of an entry now finds 0
// at mode 3 and 6 at mode 4.
class LimitMakeUpInfinityTest : public LimitMakeUpTest {
protected:
    LimitMakeUpInfinityTest() : LimitMakeUpTest({3, 5, 8, 0, 6}) {}
};

TEST_F(LimitMakeUpInfinityTest, AnInfinityLevelPaysTheFifthEntryAndAZeroEntryPaysNothing) {
    Init(kRunning);
    EXPECT_EQ(event->AddLimitMakeUpByLevel(4), 6);
    EXPECT_EQ(event->AddLimitMakeUpByLevel(3), 0);
    EXPECT_EQ(Player().GetProp(kToken), 6);
}

// An edition whose token is no item of the item table.
class LimitMakeUpUnknownTokenTest : public LimitMakeUpTest {
protected:
    // The edition names this id as its token, so the amount is found but the grant fails. The
    // result has to follow the grant, 0, and not the 5 looked up.
    static constexpr int32_t kNoItem = 987654;
    LimitMakeUpUnknownTokenTest() : LimitMakeUpTest({3, 5, 8}, true, kNoItem) {}
};

TEST_F(LimitMakeUpUnknownTokenTest, TokensThatCannotBeGrantedAreLoggedAndNotReportedPaid) {
    Init(kRunning);
    // Must be in place before the call whose log line it counts.
    platform::log::Capture capture;
    EXPECT_EQ(event->AddLimitMakeUpByLevel(1), 0) << "nothing was granted";
    EXPECT_EQ(Player().GetProp(kNoItem), 0);
    EXPECT_EQ(capture.Count("a won level's 5 tokens were not granted: no item 987654"), 1u);
}

// Each row breaks one condition of a hard level that would otherwise pay 5. Level 10 is refused
// because the gate wants a level above its own.
TEST_F(LimitMakeUpTest, TokensStopOutsideTheRunningWindowWhileLockedAndOnceEverythingIsClaimed) {
    const struct {
        const char* name;
        int64_t now;
        int32_t level;
        bool allClaimed;
    } cases[] = {
        {"preview", kStart + 60, kGateLevel + 1, false},
        {"reward protection", kProtect, kGateLevel + 1, false},
        {"at the gate level", kRunning, kGateLevel, false},
        {"every stage claimed", kRunning, kGateLevel + 1, true},
    };
    Init(kRunning);
    for (const auto& c : cases) {
        SetNow(c.now);
        Player().Data()->set_level(c.level);
        // Claims are cleared for each row, but tasks marked by Complete are not taken back. The
        // row with everything claimed therefore stands last; a new row belongs before it.
        Data().clear_getedidlists();
        if (c.allClaimed) {
            Complete(kTask1);
            Complete(kTask2);
            Data().add_getedidlists(1);
            Data().add_getedidlists(2);
        }
        EXPECT_EQ(event->AddLimitMakeUpByLevel(1), 0) << c.name;
    }
    EXPECT_EQ(Player().GetProp(kToken), 0);
}

// The comparison is strict: with the gate at 10, level 10 stays locked and 11 opens if the task is
// done. IsLevelUnLock looks at the level alone, so at level 11 without the task it says yes while
// IsUnLockActivity says no.
TEST_F(LimitMakeUpTest, TheGateNeedsALevelAboveItsLevelAndItsTask) {
    Init(kRunning);
    const struct {
        int32_t level;
        bool taskDone;
        bool unlocked;
    } cases[] = {{10, true, false}, {11, true, true}, {11, false, false}, {30, true, true}};
    for (const auto& c : cases) {
        Player().Data()->set_level(c.level);
        if (c.taskDone) {
            screens.completeTasks.insert(kGateTask);
        } else {
            screens.completeTasks.erase(kGateTask);
        }
        EXPECT_EQ(event->IsUnLockActivity(), c.unlocked) << c.level << " " << c.taskDone;
        EXPECT_EQ(event->IsLevelUnLock(), c.level > kGateLevel) << c.level;
    }
}

// While running, the entry shows until all stages are claimed. In the tail it shows only for a
// stage whose task is complete and whose reward is not yet taken: with both done and only stage 1
// claimed, stage 2 waits. After the end a waiting stage no longer counts.
TEST_F(LimitMakeUpTest, TheEntryShowsInPreviewWhileRunningUnfinishedAndInTheTailWhileAStageWaits) {
    Init(kRunning);
    const struct {
        const char* name;
        int64_t now;
        int32_t level;
        bool firstDone, firstClaimed, secondDone, secondClaimed;
        bool shown;
    } cases[] = {
        {"preview", kStart + 60, 11, false, false, false, false, true},
        {"below the preview level", kStart + 60, 4, false, false, false, false, false},
        {"running", kRunning, 11, true, true, false, false, true},
        {"running, all claimed", kRunning, 11, true, true, true, true, false},
        {"tail with a stage waiting", kProtect, 11, true, true, true, false, true},
        {"tail with nothing waiting", kProtect, 11, true, true, false, false, false},
        {"after the end", kEnd, 11, true, false, false, false, false},
    };
    for (const auto& c : cases) {
        SetNow(c.now);
        Player().Data()->set_level(c.level);
        // Assigning the whole set drops the tasks of the row before and keeps the gate task, so
        // the rows do not depend on their order.
        screens.completeTasks = {kGateTask};
        Data().clear_getedidlists();
        for (const auto& [done, claimed, task, id] :
             {std::tuple{c.firstDone, c.firstClaimed, kTask1, 1}, {c.secondDone, c.secondClaimed, kTask2, 2}}) {
            if (done) {
                screens.completeTasks.insert(task);
            }
            if (claimed) {
                Data().add_getedidlists(id);
            }
        }
        EXPECT_EQ(event->IsShowActivityEntry(), c.shown) << c.name;
    }
}

// 201 is due when the running phase begins and 202 when reward protection begins, so a phase
// schedules only those still ahead: both in preview, 202 while running, none in the tail.
TEST_F(LimitMakeUpTest, TheNotificationsOfEachPhaseAreHandledOncePerEdition) {
    const struct {
        const char* name;
        int64_t now;
        std::vector<std::string> scheduled;
    } cases[] = {
        {"preview", kStart + 60, {fmt::format("201 at {}", kRunning), fmt::format("202 at {}", kProtect)}},
        {"running", kRunning, {fmt::format("202 at {}", kProtect)}},
        {"reward protection", kProtect, {}},
    };
    for (const auto& c : cases) {
        // Wipes the handled mark of the row before, so each phase is met as a first visit.
        Data().Clear();
        notifications.clear();
        Restart();
        Init(c.now);
        EXPECT_EQ(notifications, c.scheduled) << c.name;
        EXPECT_TRUE(Data().notification()) << c.name << ": handled, even with nothing scheduled";
        EXPECT_TRUE(fixture.store.stored->limitmakeupdata().notification()) << c.name << ": saved";
        // The second visit has the saved mark to go by. With the journal emptied, anything found
        // in it was scheduled twice.
        notifications.clear();
        Restart();
        Init(c.now);
        EXPECT_TRUE(notifications.empty()) << c.name << ": not again after a restart";
    }
}

// An edition is told from the last one by its start time. The same start leaves the section alone;
// a later one clears claims, last task, last phase and the end mark, takes the old tokens, and
// sends a start record again.
TEST_F(LimitMakeUpTest, ALaterEditionResetsTheSectionAndTakesTheLeftOverTokensOnce) {
    Init(kRunning);
    EXPECT_EQ(records, std::vector<std::string>{"0 v3 step 0 buy 0"}) << "the start record of a first edition";
    // Seven tokens left over, with progress and an end mark from the old edition, give the reset
    // something to remove in each place.
    player::Grants(Player()).AddItem(kToken, 7, player::EItemReason::None);
    Data().add_getedidlists(1);
    Data().set_lastedfinishtask(kTask1);
    Data().set_lastfinishphase(1);
    Data().set_ispoped(true);
    fixture.prefs->SetString(EndKey(), "LimitMakeUpEnd");
    records.clear();

    Restart();
    Init(kRunning, Entry(kStart)); // the same edition again: nothing changes
    EXPECT_EQ(Player().GetProp(kToken), 7);
    EXPECT_EQ(Data().getedidlists_size(), 1);
    EXPECT_TRUE(records.empty());

    Restart();
    // Start, end and clock all move by one day, so the new edition is exactly 48 hours in and
    // already running. That is why its pop-up mark is set again right after the reset.
    Init(kRunning + 86400, Entry(kStart + 86400, kEnd + 86400));
    EXPECT_EQ(Player().GetProp(kToken), 0);
    EXPECT_EQ(Data().getedidlists_size(), 0);
    EXPECT_EQ(Data().lastedfinishtask(), 0);
    EXPECT_EQ(Data().lastfinishphase(), 0);
    EXPECT_EQ(Data().activitystime(), kStart + 86400);
    EXPECT_TRUE(Data().ispoped()) << "the new edition's pop-up queued at once";
    EXPECT_EQ(fixture.prefs->GetString(EndKey(), "x"), "");
    EXPECT_EQ(records.front(), "0 v3 step 0 buy 0");
    EXPECT_EQ(fixture.store.stored->limitmakeupdata().activitystime(), kStart + 86400);
    // Reads a missing token entry as 0, so the check holds whether the save drops the item or
    // keeps it with a count of zero.
    EXPECT_EQ(fixture.store.stored->props().contains(kToken) ? fixture.store.stored->props().at(kToken) : 0, 0);
}

// Three days after this earlier start the event would also be running, but a start before the
// saved one must not wipe the progress of the later edition.
TEST_F(LimitMakeUpTest, AnEarlierEditionKeepsTheSection) {
    Init(kRunning);
    Data().add_getedidlists(1);
    Restart();
    Init(kRunning, Entry(kStart - 86400));
    EXPECT_EQ(Data().activitystime(), kStart);
    EXPECT_EQ(Data().getedidlists_size(), 1);
}

// A locked visit must not use up the one pop-up. Once the level is raised, the first check queues
// it and saves the mark, and the second finds the mark and adds nothing. The panel itself is
// pushed only when the queue runs.
TEST_F(LimitMakeUpTest, TheOpeningPopUpIsQueuedOnceWhileRunningAndUnlocked) {
    Player().Data()->set_level(kGateLevel);
    Init(kRunning);
    EXPECT_TRUE(screens.journal.empty()) << "locked: nothing queued";
    Player().Data()->set_level(kGateLevel + 1);
    event->CheckPopActivityEntryPanel();
    event->CheckPopActivityEntryPanel();
    EXPECT_EQ(screens.journal, std::vector<std::string>{"view 18 1"});
    EXPECT_TRUE(fixture.store.stored->limitmakeupdata().ispoped());
    screens.RunQueue();
    EXPECT_EQ(screens.journal.back(), "push LimitMakeUpPreShowPanel");
}

// The mark under EndKey is what stops a second record: it lives in the preferences, so it holds
// after the restart and also in the tail, where the claimed stages would call for the record
// again.
TEST_F(LimitMakeUpTest, TheEndRecordIsSentOncePerEditionEvenAcrossRestarts) {
    Complete(kTask1);
    Complete(kTask2);
    Data().add_getedidlists(1);
    Data().add_getedidlists(2);
    // With the start time already saved, Init sees a known edition: it keeps the claims set above
    // and sends no start record, so the end record is the only one.
    Data().set_activitystime(kStart);
    // The record's step is this saved phase, hence "step 2". The tail test leaves it unset and
    // gets step 0.
    Data().set_lastfinishphase(2);
    Init(kRunning);
    EXPECT_EQ(records, std::vector<std::string>{"4 v3 step 2 buy 0"}) << "running with everything claimed";
    EXPECT_EQ(fixture.prefs->GetString(EndKey(), ""), "LimitMakeUpEnd");
    records.clear();
    Restart();
    Init(kProtect);
    EXPECT_TRUE(records.empty());
}

// In the tail a stage holds the record back only if its task is complete and its reward unclaimed.
// Stage 2 was never finished, so claiming stage 1 is enough.
TEST_F(LimitMakeUpTest, TheEndRecordInTheTailWaitsForTheLastStageClaimed) {
    Data().set_activitystime(kStart);
    Complete(kTask1);
    Init(kProtect);
    EXPECT_TRUE(records.empty()) << "stage 1 waits";
    Data().add_getedidlists(1);
    Restart();
    Init(kProtect);
    EXPECT_EQ(records, std::vector<std::string>{"4 v3 step 0 buy 0"});
}

// The phase decides first: preview or a locked gate leads to the preview panel, and the tail to
// the rewards even with no task done. Only a running, unlocked event goes on to the first
// unfinished task, or to the rewards when none is left.
TEST_F(LimitMakeUpTest, OpeningShowsThePreviewTheLockNoticeTheNextTaskOrTheRewards) {
    const struct {
        const char* name;
        int64_t now;
        int32_t level;
        std::vector<int32_t> done;
        std::string screen;
        std::string story;
    } cases[] = {
        {"preview", kStart + 60, 11, {}, "push LimitMakeUpPreShowPanel", ""},
        {"locked", kRunning, 10, {}, "push LimitMakeUpPreShowPanel", ""},
        {"the first task", kRunning, 11, {}, "", "play 81001 on UI_KxMetaMakeUpPlayPanel_limitmakeup2"},
        {"the second task", kRunning, 11, {kTask1}, "", "play 81002 on UI_KxMetaMakeUpPlayPanel_limitmakeup2"},
        {"every task done", kRunning, 11, {kTask1, kTask2}, "push LimitMakeUpRewardPanel", ""},
        {"reward protection", kProtect, 11, {}, "push LimitMakeUpRewardPanel", ""},
    };
    Init(kRunning);
    // Task 81002 has the opening dialogue 700. Marking it as already seen keeps "plot 700" out of
    // the journal, so the row for the second task has a single line to compare.
    fixture.prefs->SetString("EventPost_DialogueBefore_QT1_700", "true");
    for (const auto& c : cases) {
        SetNow(c.now);
        Player().Data()->set_level(c.level);
        screens.completeTasks = {kGateTask};
        screens.completeTasks.insert(c.done.begin(), c.done.end());
        screens.journal.clear();
        story.journal.clear();
        event->OpenActivity();
        // The journals mean something only once the flow has ended, so an unfinished flow stops
        // the test here.
        ASSERT_TRUE(event->CurrentFlow().IsCompleted()) << c.name;
        EXPECT_EQ(screens.journal, c.screen.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.screen})
            << c.name;
        EXPECT_EQ(story.journal, c.story.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.story})
            << c.name;
    }
}

// The opening dialogue hangs on a preference kept per user and dialogue. The closing one hangs on
// the task really being finished, which the flow reads from the saved last task after the play
// returns, not from the play result alone.
TEST_F(LimitMakeUpTest, TheOpeningDialoguePlaysOncePerUserAndTheClosingOneAfterTheChainsLastTask) {
    Init(kRunning);
    Complete(kTask1);
    // Plays the part of the screen, which saves the finished task. Without it the flow would end
    // before "plot 701".
    story.onPlay = [this](const cfg::PBKxTask& task) { Data().set_lastedfinishtask(task.id()); };
    event->OpenActivity();
    EXPECT_EQ(story.journal, (std::vector<std::string>{
                                 "plot 700", "play 81002 on UI_KxMetaMakeUpPlayPanel_limitmakeup2", "plot 701"}));
    EXPECT_EQ(fixture.prefs->GetString("EventPost_DialogueBefore_QT1_700", ""), "true");
    EXPECT_TRUE(event->limitMakeupRuning) << "until the screen goes";
    EXPECT_EQ(event->LimitMakeUpPanelName(), "UI_KxMetaMakeUpPlayPanel_limitmakeup2");

    // The second opening finds the preference set, so 700 is skipped, and the last task back at
    // 81001, so 701 is skipped too.
    story.journal.clear();
    story.onPlay = nullptr; // the player left: the task stays unfinished
    Data().set_lastedfinishtask(kTask1);
    event->OpenActivity();
    EXPECT_EQ(story.journal, std::vector<std::string>{"play 81002 on UI_KxMetaMakeUpPlayPanel_limitmakeup2"});
}

// Three ways for task 81001 to be unplayable: a type other than 2, a script name that is not one,
// and no row at all. Each opening must end without a play and leave the running mark down, or the
// pop-up queue would go on waiting.
TEST_F(LimitMakeUpTest, ATaskThatIsNoMakeUpTaskOrNamesNoScriptIsNotPlayed) {
    Init(kRunning);
    story.rows[kTask1].set_tasktype(1);
    event->OpenActivity();
    story.rows[kTask1].set_tasktype(2);
    story.rows[kTask1].set_meta_play("soon");
    event->OpenActivity();
    story.rows.erase(kTask1);
    event->OpenActivity();
    EXPECT_TRUE(story.journal.empty());
    EXPECT_FALSE(event->limitMakeupRuning);
}

TEST_F(LimitMakeUpTest, StagesCountWhenTheirTaskIsCompleteAndTheyAreClaimedOnce) {
    Init(kRunning);
    EXPECT_EQ(event->LimitMakeUpRewardsConfig().size(), 2u) << "only this edition's stages";
    // Refers to the stage's row, not to the returned list, and stays usable through the claims
    // below.
    const cfg::PBMakeupEventRewardItem& first = *event->LimitMakeUpRewardsConfig()[0];
    EXPECT_EQ(event->HaveRewardGet(), 0);
    EXPECT_TRUE(event->ClaimStage(first).empty()) << "its task is not complete";
    Complete(kTask1);
    EXPECT_EQ(event->HaveRewardGet(), 1);
    // The returned rewards tell a claim from a refusal: an empty list means that nothing was
    // given, either because the task is open or because the stage is already claimed.
    EXPECT_FALSE(event->ClaimStage(first).empty());
    EXPECT_TRUE(event->ClaimStage(first).empty()) << "claimed once";
    EXPECT_EQ(Data().getedidlists_size(), 1);
    EXPECT_EQ(event->HaveRewardGet(), 0);
    // Stage 2 is still unclaimed.
    EXPECT_FALSE(event->FinishAllAndGetAllReward());
}

// A stage's claim is the controller's: its mark and its rewards reach the file in one save, so a stop keeps
// both or neither.
TEST_F(LimitMakeUpTest, AStagesMarkAndRewardsAreOneSave) {
    Init(kRunning);
    const cfg::PBMakeupEventRewardItem& first = *event->LimitMakeUpRewardsConfig()[0];
    Complete(kTask1);
    // Read before the claim, to compare with what the claim returns and with how far the item
    // count rises.
    const auto rewards = event->StageRewards(first);
    ASSERT_FALSE(rewards.empty());
    const int32_t before = Player().GetItem(rewards[0].first);
    // Counts the saves made inside the call. Two would leave a gap in which a stop could keep the
    // mark without the rewards, or the rewards without the mark.
    EXPECT_EQ(fixture.SavesOf([&] { EXPECT_EQ(event->ClaimStage(first), rewards); }), 1);
    ASSERT_TRUE(fixture.store.stored.has_value());
    EXPECT_EQ(fixture.store.stored->limitmakeupdata().getedidlists_size(), 1) << "the mark is in that save";
    EXPECT_EQ(Player().GetItem(rewards[0].first), before + rewards[0].second);
    // A refused claim must not write either.
    EXPECT_EQ(fixture.SavesOf([&] { EXPECT_TRUE(event->ClaimStage(first).empty()); }), 0) << "claimed once";
}

// Stage 2 gives only the top, yet the whole suit counts as winnable because the top is a piece of
// it. The bomb is in no stage.
TEST_F(LimitMakeUpTest, AnItemCanBeWonWhenAStageGivesItOrAPieceOfItsSuit) {
    Init(kRunning);
    EXPECT_TRUE(event->IsInCurrentSuit(player::test::items::kDiamond));
    EXPECT_TRUE(event->IsInCurrentSuit(player::test::items::kSuit)) << "the suit of the top";
    EXPECT_FALSE(event->IsInCurrentSuit(player::test::items::kBomb));
}

class LimitMakeUpWithoutStagesTest : public LimitMakeUpTest {
protected:
    LimitMakeUpWithoutStagesTest() : LimitMakeUpTest({3, 5, 8}, false) {}
};

// With no stages, none is left to claim, so the edition is finished from the start. That stops the
// tokens, which would pay 3 for a normal level, and hides the entry while running; the preview
// does not ask about stages.
TEST_F(LimitMakeUpWithoutStagesTest, AnEditionWithoutStagesCountsAsFinished) {
    Init(kRunning);
    EXPECT_TRUE(event->FinishAllAndGetAllReward());
    EXPECT_EQ(event->AddLimitMakeUpByLevel(0), 0);
    EXPECT_FALSE(event->IsShowActivityEntry());
    SetNow(kStart + 60);
    EXPECT_TRUE(event->IsShowActivityEntry()) << "only in preview";
}

// The lookup goes by slot and interface, without the controller's own type. The same pointer
// serves before and after Init, so the null has to turn into the edition on the object already
// held.
TEST_F(LimitMakeUpTest, TheConsoleFindsTheEditionThroughTheSlot) {
    const auto* slot = Player().Controllers().Get<player::ILimitMakeUpEvent>(player::FeatureSlot::LimitMakeUpCtrl);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->ActivityGlobalConfig(), nullptr) << "no edition before the entry";
    Init(kRunning);
    ASSERT_NE(slot->ActivityGlobalConfig(), nullptr);
    EXPECT_EQ(slot->ActivityGlobalConfig()->tasks1_size(), 2);
}

// Init is never called here. The queries must answer with false or zero, and opening falls back to
// the preview panel instead of failing.
TEST_F(LimitMakeUpTest, WithoutAnEntryEverythingIsClosed) {
    EXPECT_FALSE(event->IsActivityValid());
    EXPECT_FALSE(event->IsShowActivityEntry());
    EXPECT_FALSE(event->IsUnLockActivity());
    EXPECT_EQ(event->HaveRewardGet(), 0);
    EXPECT_EQ(event->AddLimitMakeUpByLevel(0), 0);
    EXPECT_DOUBLE_EQ(event->GetSurplusTime().TotalSeconds(), 0.0);
    event->OpenActivity();
    EXPECT_EQ(screens.journal, std::vector<std::string>{"push LimitMakeUpPreShowPanel"});
}

// Four stages finishing at 103, 106, 109 and 112 along tasks 101 to 112, the third of tasks 107 to 109.
TEST(LimitMakeUpProgress, TheBarGoesToTheStageInProgressAndHowFarIntoItsTasks) {
    cfg::PBMakeupEventOverallItem edition;
    for (int32_t task = 101; task <= 112; ++task) {
        edition.add_tasks1(task);
    }
    // Stages finish at 103, 106, 109 and 112, each with its finishing task as its only step. The
    // third is then given 107, 108 and 109, so that progress within a stage can be seen.
    std::vector<cfg::PBMakeupEventRewardItem> rows(4);
    for (int i = 0; i < 4; ++i) {
        rows[i].set_finishtask(103 + 3 * i);
        rows[i].add_steptask(103 + 3 * i);
    }
    rows[2].clear_steptask();
    for (const int32_t task : {107, 108, 109}) {
        rows[2].add_steptask(task);
    }
    // The pointers are taken after rows has its final size; growing it later would leave them
    // dangling.
    std::vector<const cfg::PBMakeupEventRewardItem*> stages;
    for (const auto& row : rows) {
        stages.push_back(&row);
    }
    // The target is the stages passed plus the share of steps done in the current one, divided by
    // the number of stages. After 107, two stages are passed and one step of three is done: (2 +
    // 1/3) / 4, about 0.583. After 101, no step of the first stage is done, so it is 0.
    const struct {
        int32_t last;
        std::optional<float> target;
    } cases[] = {
        {0, std::nullopt},               // nothing finished: the bar stays
        {101, 0.0f},                     // in the first stage, a stage of one task
        {103, 0.25f},                    // the first stage finished
        {107, (2.0f + 1.0f / 3.0f) / 4}, // a third into the third stage
        {108, (2.0f + 2.0f / 3.0f) / 4},
        {112, 1.0f}, // the story's last task
    };
    for (const auto& c : cases) {
        const std::optional<float> target = LimitMakeUpProgressTarget(edition, stages, c.last);
        // No target, which leaves the bar where it is, differs from a target of 0, which moves it
        // to the start, so presence is compared before the value.
        ASSERT_EQ(target.has_value(), c.target.has_value()) << c.last;
        if (target) {
            EXPECT_FLOAT_EQ(*target, *c.target) << c.last;
        }
    }
    edition.add_tasks1(113); // a task past every stage that is not the story's last
    // With 113 added, 112 no longer ends the story and no stage follows it, so the call that gave
    // 1 above now gives 0. The fallback of -1 keeps a missing target from passing as 0.
    EXPECT_FLOAT_EQ(LimitMakeUpProgressTarget(edition, stages, 112).value_or(-1.0f), 0.0f);
}

} // namespace
} // namespace orvel::liveops::limit_makeup::test
