// The three battle controllers in their slots: gates, windows on the server clock, season and period
// records, opening pop-ups queued once (and only marked when queued), rank lists kept against empty replies.

#include "ActivityFixture.h"

#include "liveops/activity/ActivityComposition.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/LevelPanelServices.h"

#include <gtest/gtest.h>

namespace orvel::liveops::activity::test {
namespace {

using State = ::pb::GetActivityStateReply;

// Before any entry is handed over the controller is closed with a zero remaining time. Each row
// then varies one condition: the window must still run and the state must be open for
// IsActivityOpen, while IsValid additionally needs the unlocking task, so the first row is open
// yet not valid.
TEST_F(ActivityTest, ThePveBattleIsOpenOnlyWithAnEntryTimeLeftAndStateOpenAndValidOnlyUnlocked) {
    MakePlayer();
    PveActivityCtr& pve = *PveActivityCtr::Of(Player());
    EXPECT_FALSE(pve.IsActivityOpen());
    EXPECT_EQ(pve.GetSurplusTime(), platform::TimeSpan{});
    struct Case {
        const char* name;
        int64_t end;
        State::ActivityState state;
        bool unlocked;
        bool open;
        bool valid;
    };
    const Case cases[] = {
        {"running, locked", kNow + 60, State::ActivityOpen, false, true, false},
        {"running, unlocked", kNow + 60, State::ActivityOpen, true, true, true},
        {"ended", kNow - 1, State::ActivityOpen, true, false, false},
        {"calculating", kNow + 60, State::ActivityCaculate, true, false, false},
        {"rewards", kNow + 60, State::ActivityRwd, true, false, false},
        {"closed", kNow + 60, State::ActivityClose, true, false, false},
    };
    for (const Case& c : cases) {
        pve.InitData(Entry(13, 1, kNow - 60, c.end));
        // The field is put to open by hand, so a closed result in the calculating, rewards and
        // closed rows can only come from the RefreshPveState call for 13.
        pve.state = State::ActivityOpen;
        pve.RefreshPveState(13, c.state);
        // If the id were not compared, this Close would shut the two running rows, which expect to
        // stay open.
        pve.RefreshPveState(14, State::ActivityClose); // another activity's state is ignored
        screens.completeTasks = c.unlocked ? std::set<int32_t>{kPveOpenTask} : std::set<int32_t>{};
        EXPECT_EQ(pve.IsActivityOpen(), c.open) << c.name;
        EXPECT_EQ(pve.IsValid(), c.valid) << c.name;
        EXPECT_FALSE(pve.IsShowActivity()) << c.name << ": no group yet";
    }
}

TEST_F(ActivityTest, ThePveOpeningPopUpIsQueuedOncePerVersionAndOnlyMarkedWhenQueued) {
    MakePlayer();
    PveActivityCtr& pve = *PveActivityCtr::Of(Player());
    screens.completeTasks = {kPveOpenTask};
    pve.InitData(Entry(13, 1));
    // A queue that refuses the pop-up must leave pveopening unset. Marking it at this point would
    // lose the pop-up for the whole version, since the mark is what stops later tries.
    screens.queueTakes = false;
    pve.CheckPopActivityOpeningPanel();
    EXPECT_FALSE(Save().pveopening());
    screens.queueTakes = true;
    // The first call is taken and sets the mark, the second finds the mark and adds nothing, hence
    // one queued entry for two calls.
    pve.CheckPopActivityOpeningPanel();
    pve.CheckPopActivityOpeningPanel();
    EXPECT_TRUE(Save().pveopening());
    EXPECT_EQ(screens.queued.size(), 1u);
    // The sign-up reply supplies the group. With group 8 held, IsShowActivity turns true for the
    // same unlocked, running entry that the previous test shows hidden without one.
    server.AnswerSignUp(8);
    EXPECT_EQ(pve.groupId, 8);
    EXPECT_TRUE(pve.IsShowActivity());
    // Being queued is not being shown: the panel push reaches the journal only once the queue
    // runs.
    screens.RunQueue();
    EXPECT_EQ(screens.journal.back(), "push UIPVPOpeningPanel");
}

// The gate is read through activityOverAllConfig, which the loop edits in place, so InitData has
// to run before the loop. Without it IsUnLockActivity answers false.
TEST_F(ActivityTest, TheRankedBattleGateOpensAboveItsLevelAndOnItsTask) {
    MakePlayer();
    RankPVPCtrl& pvp = *RankPVPCtrl::Of(Player());
    EXPECT_FALSE(pvp.IsUnLockActivity()) << "no gate yet";
    pvp.InitData(Entry(27));
    struct Case {
        int32_t level;
        int32_t task;
        int32_t playerLevel;
        bool done;
        bool unlocked;
    };
    // A positive level must be exceeded, not just reached: with 30, a player at 30 is locked and
    // one at 31 is in. Zero for both level and task means no condition. A negative level or task
    // locks the activity whatever the player has, so -2 holds back even level 99.
    const Case cases[] = {{30, 0, 30, false, false}, {30, 0, 31, false, true}, {0, 0, 1, false, true},
                          {0, -1, 99, true, false},  {0, 77, 5, false, false}, {0, 77, 5, true, true},
                          {-2, 0, 99, false, false}};
    for (const Case& c : cases) {
        pvp.activityOverAllConfig->set_level(c.level);
        pvp.activityOverAllConfig->set_task(c.task);
        Save().set_level(c.playerLevel);
        // The finished set holds -1 as well as 77, so the row with task -1 is locked by the
        // negative value itself and not because that task is unfinished.
        screens.completeTasks = c.done ? std::set<int32_t>{77, -1} : std::set<int32_t>{};
        EXPECT_EQ(pvp.IsUnLockActivity(), c.unlocked) << c.level << "/" << c.task << " at " << c.playerLevel;
    }
}

TEST_F(ActivityTest, ARankedSeasonRecordIsMadeResetByANewVersionAndItsStarsFollowTheServer) {
    MakePlayer();
    // With no record in the save, the hand-over has to create one; it starts at one star and the
    // configured number of free refreshes, before the server has answered.
    Save().clear_rankpvpdata();
    manager->RefreshAllActData(List({Entry(27, 3, kNow - 60, kNow + 1)}));
    RankPVPCtrl& pvp = *RankPVPCtrl::Of(Player());
    EXPECT_EQ(Save().rankpvpdata().winnums(), 1);
    EXPECT_EQ(Save().rankpvpdata().refreshcount(), 7) << "the basic info's FreeTimes";
    EXPECT_TRUE(pvp.IsActivityOpen()) << "open from the hand-over on";
    // Both fields are moved away from their starting values, so that the reset by the state reply
    // becomes visible: 2 must go back to 7 and the opening mark must be cleared.
    Save().mutable_rankpvpdata()->set_refreshcount(2);
    Save().mutable_rankpvpdata()->set_isopeningpanel(true);
    int updates = 0;
    const player::EventId listener = PVEManager::OnUpdate.Add([&] { ++updates; });
    // The reply completes the season change: the record takes version 3, its refreshes and opening
    // mark start over, and winnums becomes the 6 of Scores instead of the initial 1.
    ASSERT_TRUE(server.AnswerState(27, State::ActivityOpen, R"({"Scores": 6})"));
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(Save().rankpvpdata().version(), 3);
    EXPECT_EQ(Save().rankpvpdata().winnums(), 6);
    EXPECT_EQ(Save().rankpvpdata().refreshcount(), 7);
    EXPECT_FALSE(Save().rankpvpdata().isopeningpanel());
    // The same version again: only the stars and the state.
    Save().mutable_rankpvpdata()->set_refreshcount(1);
    manager->RefreshAllActData(List({Entry(27, 3, kNow - 60, kNow + 1)}));
    // The window still has a second to run here, so it is the calculating state alone that closes
    // the battle. The refresh count stays at 1 because the record already carries version 3.
    ASSERT_TRUE(server.AnswerState(27, State::ActivityCaculate, R"({"Scores": 9})"));
    PVEManager::OnUpdate.Remove(listener);
    EXPECT_EQ(Save().rankpvpdata().winnums(), 9);
    EXPECT_EQ(Save().rankpvpdata().refreshcount(), 1);
    EXPECT_FALSE(pvp.IsActivityOpen());
    // The listener was added after the first hand-over, so the three updates are the first state
    // reply, the second hand-over and the second state reply.
    EXPECT_EQ(updates, 3);
}

// The end is exclusive: an entry ending exactly at kNow is closed with nothing left, and one
// ending a second later is open with one second left.
TEST_F(ActivityTest, TheRankedWindowEndsAtItsEndSecondOnTheServerClock) {
    MakePlayer();
    RankPVPCtrl& pvp = *RankPVPCtrl::Of(Player());
    pvp.InitData(Entry(27, 1, kNow - 60, kNow));
    EXPECT_FALSE(pvp.IsActivityOpen());
    EXPECT_EQ(pvp.GetSurplusTime(), platform::TimeSpan{});
    pvp.InitData(Entry(27, 1, kNow - 60, kNow + 1));
    EXPECT_TRUE(pvp.IsActivityOpen());
    EXPECT_EQ(pvp.GetSurplusTime(), platform::TimeSpan::FromSeconds(1));
}

// Each step takes away one obstacle and leaves the next in place: the level, the missing panel,
// the refusing queue. None of the failed tries may set isopeningpanel, otherwise the last step
// would find the pop-up already used up.
TEST_F(ActivityTest, TheRankedOpeningPopUpWaitsUntilUnlockedAndOpenAndIsMarkedOnlyWhenQueued) {
    MakePlayer();
    RankPVPCtrl& pvp = *RankPVPCtrl::Of(Player());
    pvp.InitData(Entry(27));
    Save().set_level(10); // below the gate's 30
    pvp.CheckPopActivityOpeningPanel();
    EXPECT_FALSE(Save().rankpvpdata().isopeningpanel());
    // The gate wants more than 30, so 31 is the lowest level that passes.
    Save().set_level(31);
    screens.panelsExist = false; // the opening panel is not in this build yet
    pvp.CheckPopActivityOpeningPanel();
    EXPECT_FALSE(Save().rankpvpdata().isopeningpanel());
    screens.panelsExist = true;
    screens.queueTakes = false; // no priority row for the source
    pvp.CheckPopActivityOpeningPanel();
    EXPECT_FALSE(Save().rankpvpdata().isopeningpanel());
    screens.queueTakes = true;
    pvp.CheckPopActivityOpeningPanel();
    pvp.CheckPopActivityOpeningPanel();
    EXPECT_TRUE(Save().rankpvpdata().isopeningpanel());
    EXPECT_EQ(screens.queued.size(), 1u);
    screens.RunQueue();
    EXPECT_EQ(screens.journal.back(), "push UIRankPVPOpeningPanel");
}

TEST_F(ActivityTest, TheNewBattlesHandOverResetsANewPeriodOnceAndKeepsItsRankListAgainstEmptyReplies) {
    MakePlayer();
    NewPVPCtrl& battle = *NewPVPCtrl::Of(Player());
    EXPECT_EQ(battle.GetSurplusTime(), platform::TimeSpan{});
    EXPECT_FALSE(battle.IsActivityProcessing());
    battle.GetRank();
    EXPECT_TRUE(server.journal.empty()) << "nothing sent without an entry";
    // Without an entry OpenActivity reports false, yet it still opens a screen: the preview in
    // place of the battle panel.
    EXPECT_FALSE(battle.OpenActivity());
    EXPECT_EQ(screens.journal.back(), "open UINewPVEOpeningPanel") << "no gate: the preview";

    // The save is set up as if the period that began at kNow - 3600 had been played: 40 points,
    // opening pop-up already seen.
    auto* section = Save().mutable_newpvedata();
    section->set_activitystime(kNow - 3600);
    section->set_newpvescore(40);
    section->set_opening(true);
    manager->RefreshAllActData(List({Entry(32, 1, kNow - 3600)}));
    EXPECT_EQ(Save().newpvedata().newpvescore(), 40) << "same period";
    // The start moves from kNow - 3600 to kNow - 60, which makes it a new period: score and
    // opening mark are cleared and the new start is stored for the next comparison.
    manager->RefreshAllActData(List({Entry(32, 2, kNow - 60)}));
    EXPECT_EQ(Save().newpvedata().newpvescore(), 0);
    EXPECT_FALSE(Save().newpvedata().opening());
    EXPECT_EQ(Save().newpvedata().activitystime(), kNow - 60);
    EXPECT_TRUE(battle.IsActivityValid());

    // The reset has cleared the opening mark, so the pop-up may be queued again for this period,
    // but only by the first of the two calls.
    battle.TryPopOpeningPanel();
    battle.TryPopOpeningPanel();
    EXPECT_EQ(screens.queued.size(), 1u);
    EXPECT_TRUE(Save().newpvedata().opening());
    EXPECT_TRUE(battle.OpenActivity());
    EXPECT_EQ(screens.journal.back(), "push UINewPVEPanel");

    battle.GetRank();
    server.AnswerRank(32, 4, /*rows=*/2);
    battle.GetRank();
    // This reply succeeds but brings no rows; taking it over would replace the held list with an
    // empty one and turn rank 4 into 1.
    server.AnswerRank(32, 1, /*rows=*/0);
    battle.GetRank();
    // Here the rows are present and the code is an error, so the code alone must be enough to
    // discard the reply.
    server.AnswerRank(32, 1, /*rows=*/3, /*code=*/2);
    ASSERT_TRUE(battle.rankData);
    EXPECT_EQ(battle.rankData->rank(), 4);
}

// The story's task-ended event as the composition meets it: listeners by id, fired by the test.
class FiringTasks final : public ui::ITaskProgress {
public:
    uint64_t SubscribeEndTask(std::function<void(int32_t)> listener) override {
        // The counter is raised before use, so ids start at 1 and 0 is never handed out.
        listeners[++m_last] = std::move(listener);
        return m_last;
    }
    void UnsubscribeEndTask(uint64_t subscription) override { listeners.erase(subscription); }
    void End(int32_t taskId) {
        // The round runs over a copy, so a listener may subscribe or unsubscribe while it is being
        // called without invalidating the loop. One removed during the round is still called in
        // that round.
        auto copy = listeners;
        for (auto& [id, listener] : copy) {
            listener(taskId);
        }
    }
    std::map<uint64_t, std::function<void(int32_t)>> listeners;

private:
    uint64_t m_last = 0;
};

TEST_F(ActivityTest, AnEndedStoryTaskRetriesTheNewBattlesOpeningPopUpFromTheEnterGameRoadOn) {
    MakePlayer();
    FiringTasks tasks;
    // The service keeps a pointer to this local object, so it is set back to null at the end of
    // the test, after the composition in the inner scope has unsubscribed.
    ui::UIServices::SetTasks(&tasks);
    NewPVPCtrl& battle = *NewPVPCtrl::Of(Player());
    battle.InitData(Entry(32, 1, kNow - 60));
    screens.queueTakes = false; // the first try finds no queue
    battle.TryPopOpeningPanel();
    EXPECT_FALSE(Save().newpvedata().opening());
    screens.queueTakes = true;
    {
        // Constructing the composition subscribes nothing; Init does. The task ended before it
        // therefore leaves the queue empty although the queue would now accept the pop-up.
        ActivityComposition composition({.player = [this] { return &Player(); }, .configs = fixture.configs.get()});
        tasks.End(11101);
        EXPECT_TRUE(screens.queued.empty()) << "nothing listens before the enter-game road";
        composition.Init();
        composition.Init(); // a second road replaces the first one's listener
        EXPECT_EQ(tasks.listeners.size(), 1u);
        tasks.End(11101);
        EXPECT_EQ(screens.queued.size(), 1u);
        EXPECT_TRUE(Save().newpvedata().opening());
        // The period is marked as opened by now, so the listener still fires but another ended
        // task queues nothing more.
        tasks.End(11102);
        EXPECT_EQ(screens.queued.size(), 1u) << "once per period";
    }
    EXPECT_TRUE(tasks.listeners.empty()) << "the composition's end takes its listener along";
    ui::UIServices::SetTasks(nullptr);
}

// The screens the activities open from a level (invitations, opening pages) go back to the meta screen
// first: the program's screens read the level panels' level screen unless the options name their own.
TEST_F(ActivityTest, TheScreensLevelTestAndWayBackAreTheLevelScreensUnlessGiven) {
    MakePlayer();
    // A stand-alone level screen: the test flips loaded and counts the ways back in backs.
    struct Level final : ui::level::ILevelScreen {
        bool IsLoaded() const override { return loaded; }
        void BackMeta() override { ++backs; }
        bool loaded = false;
        int backs = 0;
    } level;
    ui::level::LevelPanelServices::SetLevelScreen(&level);
    {
        // No level callbacks are given here, so the screens ask the registered level screen. They
        // ask it on each call, as the change of loaded after construction is seen at once.
        ActivityComposition composition({.player = [this] { return &Player(); }, .configs = fixture.configs.get()});
        IActivityScreens& screens = composition.Screens();
        EXPECT_FALSE(screens.InMatch3());
        level.loaded = true;
        EXPECT_TRUE(screens.InMatch3());
        screens.BackMeta();
        EXPECT_EQ(level.backs, 1);
    }
    int given = 0;
    {
        // The level is still loaded from the block above, so a false from InMatch3 proves that the
        // given callback answers. Likewise BackMeta raises given to 1 while backs stays at 1.
        ActivityComposition composition({.player = [this] { return &Player(); },
                                         .configs = fixture.configs.get(),
                                         .inMatch3 = [] { return false; },
                                         .backMeta = [&given] { ++given; }});
        EXPECT_FALSE(composition.Screens().InMatch3());
        composition.Screens().BackMeta();
    }
    EXPECT_EQ(given, 1);
    EXPECT_EQ(level.backs, 1);
    // The level screen is a local of this test and must not stay registered beyond it.
    ui::level::LevelPanelServices::SetLevelScreen(nullptr);
}

} // namespace
} // namespace orvel::liveops::activity::test
