// The make-up chain panel from the built content over the story's managers: a two-phase chain played in
// order and paid once per task, the group gift once, a close in the middle of any wait, a failed transition.
#include "ChainPlayFixture.h"

#include "meta/makeup/bubble/BubbleViews.h"
#include "meta/makeup/bubble/UIBubble.h"
#include "meta/makeup/play/ActivityMakeUpPlayChainItem.h"
#include "platform/core/Log.h"
#include "player/PlayerData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace orvel::meta::makeup::play::test {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using Status = ActivityMakeUpPlayChainItem::StageStatus;

constexpr int32_t kFirst = 11102;  // lipstick, phase 1, 2 stars
constexpr int32_t kSecond = 11104; // blush, phase 2; made 1 star here
constexpr int32_t kChain = 2;
constexpr int32_t kGroup = 102;

class ChainPlayTest : public ChainPlayFixture {
protected:
    // Chain 2 as two tasks in two phases; `bubbles`: the first task asks for its bubble, `closeUp`: its
    // make-up event moves the face camera first.
    void TwoPhases(bool bubbles = false, bool closeUp = false) {
        cfg::PBKxTask& first = TaskRow(kFirst);
        first.set_gametype(bubbles ? 1 : 0);
        first.set_makeupeventid(closeUp ? first.makeupeventid() : 0);
        cfg::PBKxTask& second = AddChainTask(kChain, kSecond, first);
        second.set_phase(2);
        second.set_cost(1);
        second.set_gametype(0);
        second.set_makeupeventid(0);
        second.clear_makeupanimaname();
    }
    platform::Task<st::PlayResult> PlayFirst() {
        UIKxMetaMakeUpPlay& panel = OpenPanel();
        m_tasks->AddRunTask(kFirst); // the task road begins the first task
        platform::Task<st::PlayResult> play = panel.Play(Script(1110201), *m_tasks->GetTaskData(kFirst));
        RunFrames(1);
        return play;
    }
    void GiftOnce(bool settlementFirst) {
        for (cfg::PBKxTaskGroup& group : *m_story.groups.mutable_taskgroups()) {
            if (group.group_id() == kGroup) {
                group.set_gift_id(2); // "900:1"
            }
        }
        Start({11100, 11101, kFirst, kSecond}, 10); // the chain's last task is its group's last
        UIKxMetaMakeUpPlay& panel = OpenPanel();
        if (settlementFirst) {
            platform::Task<void> settled = m_chapters->SettleProcess(kSecond);
            ASSERT_TRUE(RunUntil([&] { return settled.IsCompleted(); }));
        }
        platform::Task<void> gift = panel.GetGiftIfNeed(kSecond);
        ASSERT_TRUE(RunUntil([&] { return gift.IsCompleted(); }));
        platform::Task<void> again = panel.GetGiftIfNeed(kSecond);
        platform::Task<void> settledAfter = m_chapters->SettleProcess(kSecond);
        ASSERT_TRUE(RunUntil([&] { return again.IsCompleted() && settledAfter.IsCompleted(); }));
        const std::vector<std::string> journal = Take();
        const auto grants = std::count_if(journal.begin(), journal.end(), [](const std::string& line) {
            return line == "gift UI_taskreward: 900x1" || line == "reward 900:1";
        });
        EXPECT_EQ(grants, 1) << ::testing::PrintToString(journal);
        EXPECT_THAT(journal, Contains(settlementFirst ? "reward 900:1" : "gift UI_taskreward: 900x1"));
        EXPECT_TRUE(m_player->IsTaskGroupRewardGetted(kGroup));
    }
    Status ItemStatus(int32_t phase) {
        ActivityMakeUpPlayChainItem* item = m_panel->ChainItem(phase);
        EXPECT_NE(item, nullptr) << phase;
        return item != nullptr ? item->Status() : Status::unFinish;
    }
};

TEST_F(ChainPlayTest, TwoPhasesPlayInOrderEachTaskPaidOnceWithATapBetweenThePhasesAndAtTheEnd) {
    TwoPhases();
    Start({11100, 11101}, 10);
    platform::Task<st::PlayResult> play = PlayFirst();
    ASSERT_EQ(m_panel->ChainItems().size(), 2u);
    EXPECT_EQ(ItemStatus(1), Status::runing);
    EXPECT_EQ(ItemStatus(2), Status::unFinish);
    EXPECT_FLOAT_EQ(m_panel->SliderValue(), 0.0f);

    // The first task: its make-up animation, then recorded and paid; the phase ends and the panel waits.
    ASSERT_TRUE(RunUntil([&] { return m_panel->WaitsForTap(); }));
    EXPECT_TRUE(Complete(kFirst));
    EXPECT_FALSE(Complete(kSecond));
    EXPECT_EQ(m_player->Star(), 8);
    EXPECT_EQ(ItemStatus(1), Status::finish);
    EXPECT_THAT(m_tasks->RunningTasks(), Not(Contains(kSecond))) << "the next task runs only after the tap";
    RunFrames(40);
    EXPECT_NEAR(m_panel->SliderValue(), 0.5f, 1e-4f);

    // The tap: the second task runs on, is paid, and the chain's end waits for the last tap.
    ASSERT_TRUE(TapPanel("skipBtn"));
    RunFrames(2);
    EXPECT_FALSE(m_panel->WaitsForTap());
    ASSERT_TRUE(RunUntil([&] { return m_panel->WaitsForTap(); }));
    EXPECT_TRUE(Complete(kSecond));
    EXPECT_EQ(m_player->Star(), 7);
    EXPECT_EQ(ItemStatus(2), Status::finish);
    RunFrames(40);
    EXPECT_FLOAT_EQ(m_panel->SliderValue(), 1.0f);
    EXPECT_FALSE(play.IsCompleted());

    ASSERT_TRUE(TapPanel("skipBtn"));
    ASSERT_TRUE(RunUntil([&] { return play.IsCompleted(); }));
    ASSERT_FALSE(play.IsFaulted());
    EXPECT_TRUE(play.Result().played);
    RunFrames(30);
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(m_player->Star(), 7) << "nothing is paid twice";
    const std::vector<std::string> journal = Take();
    EXPECT_THAT(journal, Contains("task_start 11102 2"));
    EXPECT_THAT(journal, Contains("task_finish 11104 1"));
}

// The group gift of 102 (made "900:1") for its last task 11102, by the panel or the settlement first: the
// other, and the panel again, then grant nothing.
TEST_F(ChainPlayTest, TheGroupGiftIsGrantedOnceWhenThePanelRunsFirst) {
    GiftOnce(false);
}

TEST_F(ChainPlayTest, TheGroupGiftIsGrantedOnceWhenTheSettlementRunsFirst) {
    GiftOnce(true);
}

TEST_F(ChainPlayTest, AGiftIsOnlyForTheLastTaskOfAGroupWithAGift) {
    TwoPhases();
    for (cfg::PBKxTaskGroup& group : *m_story.groups.mutable_taskgroups()) {
        if (group.group_id() == kGroup) {
            group.set_gift_id(2);
        }
    }
    Start({11100, 11101, kFirst, kSecond}, 10);
    UIKxMetaMakeUpPlay& panel = OpenPanel();
    for (const int32_t notLast : {kFirst, 0}) {
        platform::Task<void> gift = panel.GetGiftIfNeed(notLast);
        ASSERT_TRUE(RunUntil([&] { return gift.IsCompleted(); }));
    }
    EXPECT_FALSE(m_player->IsTaskGroupRewardGetted(kGroup));
    EXPECT_THAT(Take(), Not(Contains(HasSubstr("gift"))));
    platform::Task<void> gift = panel.GetGiftIfNeed(kSecond);
    ASSERT_TRUE(RunUntil([&] { return gift.IsCompleted(); }));
    EXPECT_THAT(Take(), Contains("gift UI_taskreward: 900x1"));
}

TEST_F(ChainPlayTest, ClosingThePanelInAnyWaitStopsTheFlowWithTheTaskUnrecordedAndUnpaid) {
    struct Case {
        const char* what;
        bool bubbles;
        bool closeUp;
        std::function<bool(const UIKxMetaMakeUpPlay&)> waiting;
        // The task road's forced stop closes by the panel's name; the player presses the close button.
        bool byName;
        int32_t starsAfter;
        bool firstRecorded;
    };
    const Case cases[] = {
        {"the bubble", true, false, [](const UIKxMetaMakeUpPlay& p) { return p.CurrentBubble() != nullptr; }, false, 10,
         false},
        {"the close-up", false, true, [](const UIKxMetaMakeUpPlay& p) { return p.CameraPos() == "pos_global"; }, false,
         10, false},
        {"the tap between the phases", false, false, [](const UIKxMetaMakeUpPlay& p) { return p.WaitsForTap(); }, true,
         8, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh story each time: the rows are changed before the managers are made.
        m_story = st::test::StoryTables::Content();
        m_chains = m_story.chains;
        TwoPhases(c.bubbles, c.closeUp);
        Start({11100, 11101}, 10);
        platform::log::Capture capture;
        platform::Task<st::PlayResult> play = PlayFirst();
        ASSERT_TRUE(RunUntil([&] { return c.waiting(*m_panel); }));
        if (c.byName) {
            m_manager->Close(std::string(kPanel));
        } else {
            ASSERT_TRUE(TapPanel("TopBar/closeBtn"));
        }
        ASSERT_TRUE(RunUntil([&] { return play.IsCompleted(); }, 30));
        ASSERT_FALSE(play.IsFaulted());
        EXPECT_FALSE(play.Result().played);
        RunFrames(600);
        EXPECT_FALSE(PanelOpen());
        EXPECT_EQ(Complete(kFirst), c.firstRecorded);
        EXPECT_FALSE(Complete(kSecond));
        EXPECT_EQ(m_player->Star(), c.starsAfter);
        if (!c.byName) {
            EXPECT_TRUE(m_tasks->RunningTasks().empty()) << "the close button cancels the running task";
        }
        EXPECT_FALSE(capture.Contains("Error Message", platform::log::Level::Info));
        Take();
    }
}

TEST_F(ChainPlayTest, AFailedTransitionIsLoggedAndEndsPlayAsFailed) {
    TwoPhases();
    cfg::PBKxTask& second = TaskRow(kSecond);
    second.set_phase(1);             // no tap between: straight to the next task's script
    second.set_meta_play("9999999"); // which the catalog does not have
    Start({11100, 11101}, 10);
    platform::log::Capture capture;
    platform::Task<st::PlayResult> play = PlayFirst();
    ASSERT_TRUE(RunUntil([&] { return play.IsCompleted(); }));
    EXPECT_TRUE(play.IsFaulted());
    EXPECT_TRUE(capture.Contains("Error Message:", platform::log::Level::Error));
    EXPECT_TRUE(Complete(kFirst)) << "the finished step stays recorded";
    EXPECT_FALSE(Complete(kSecond));
    EXPECT_TRUE(PanelOpen()) << "the panel stays for the player to leave";
}

} // namespace
} // namespace orvel::meta::makeup::play::test
