// The bubble-task screen from the game's built content over the story's managers: the chain's progress,
// the bubbles it places, the back button, leaving by the exit, the task map or a level, and the idle hint.
#include "BubbleFixture.h"

#include "meta/makeup/bubble/UIBubble.h"
#include "platform/core/GameObject.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "ui/framework/ITutorialController.h"

#include <gtest/gtest.h>

namespace orvel::meta::makeup::bubble::test {
namespace {

namespace pui = platform::ui;

// Reports a tutorial as on display for as long as `shown` stays true. The manager is given only
// its address, so a test must take the controller back with SetTutorialController(nullptr) before
// the object goes out of scope.
class ShownTutorial final : public ui::ITutorialController {
public:
    bool IsTutorialDisplay() const override { return shown; }
    bool shown = true;
};

class UIKxMetaPlayTest : public BubbleFixture {
protected:
    static constexpr std::string_view kPanel = "UI_KxMetaPlayPanel";

    // Task 11101 (chain 1, one star) on the screen with `layouts`; the play under way.
    platform::Task<st::PlayResult> PlaySofa(std::vector<runner::BubbleTaskData> layouts, std::string title = {}) {
        UIKxMetaPlay& screen = OpenScreen();
        // Play is called directly here, without the task runner, so the helper puts the task on
        // the running list itself. The leaving test relies on this when it checks that the list
        // still holds 11101 or has become empty.
        m_tasks->AddTaskToRunningTaskList(11101);
        platform::Task<st::PlayResult> play = screen.Play(std::move(layouts), 11101, 1, "Fix the sofa", title);
        // Gives the screen time to make its bubbles, as the tests read BubblesOnScreen() straight
        // after this helper returns.
        RunFrames(5);
        // Drops what opening the screen wrote to the journal, so a later Take() returns only lines
        // caused by the test's own steps.
        Take();
        return play;
    }
    // Two bubbles of task 11101, left and right.
    std::vector<runner::BubbleTaskData> TwoBubbles() {
        std::vector<runner::BubbleTaskData> layouts = Script(1110101);
        // The copy keeps the task id and changes just the place and the icon, so confirming either
        // bubble plays the furniture of 11101.
        runner::BubbleTaskData second = layouts.at(0);
        second.position = {250, -120};
        second.icon = "task_icon_lamp";
        layouts.push_back(second);
        return layouts;
    }
    // Goes through the same two steps as a player: a tap on the marker opens the bubble, then the
    // handle is dragged to the centre of the confirm part. The frames between them let the bubble
    // open first. A failed ASSERT here ends this helper but not the calling test.
    void Confirm(UIBubble& bubble) {
        ASSERT_TRUE(Tap(Part(bubble, "Indicator")));
        RunFrames(2);
        DragHandle(bubble, Centre(Part(bubble, "Bubble/Confirm")));
    }
    std::string PanelText(std::string_view path) {
        platform::GameObject* object = m_canvas->Find(std::string(kPanel) + "/" + std::string(path));
        auto* text = object != nullptr ? object->GetComponent<pui::Text>() : nullptr;
        // The marker word keeps a missing object or a missing Text component apart from a text
        // that is really empty.
        return text != nullptr ? std::string(text->GetText()) : "<none>";
    }
    float Fill() {
        platform::GameObject* object = m_canvas->Find(std::string(kPanel) + "/infoRoot/Card/Progress/slider");
        auto* image = object != nullptr ? object->GetComponent<pui::Image>() : nullptr;
        // A fill amount is never negative, so -1 can't be mistaken for an empty bar when the
        // slider isn't found.
        return image != nullptr ? image->GetFillAmount() : -1.0f;
    }
    bool PanelShown(std::string_view path) {
        platform::GameObject* object = m_canvas->Find(std::string(kPanel) + "/" + std::string(path));
        // Asks about the whole hierarchy, so a part under a hidden parent counts as hidden. A path
        // that finds nothing gives false too.
        return object != nullptr && object->IsActiveInHierarchy();
    }
    // Stops after 300 frames even if the play is still pending, so a play that never ends can't
    // hang the run.
    void RunUntil(const platform::Task<st::PlayResult>& play) {
        for (int i = 0; i < 300 && !play.IsCompleted(); ++i) {
            RunFrames(1);
        }
    }
};

TEST_F(UIKxMetaPlayTest, TheChainsProgressOpensAtTheTasksDoneAndFillsOnAConfirm) {
    // A chain of four with two done before the current task.
    m_chains.mutable_taskchains()->at(1).clear_taskid();
    // Task 11101 stands third, so with 11100 and 21101 done the index is 2 and the bar opens at 2
    // / 4 = 0.5. Confirming makes it 3 / 4 = 0.75.
    for (const int32_t id : {11100, 21101, 11101, 11103}) {
        m_chains.mutable_taskchains()->at(1).add_taskid(id);
    }
    Start({11100, 21101}, 5);
    platform::Task<st::PlayResult> play = PlaySofa(Script(1110101));
    EXPECT_EQ(m_screen->NowIndex, 2);
    EXPECT_FLOAT_EQ(Fill(), 0.5f);
    EXPECT_EQ(PanelText("infoRoot/Card/Progress/sliderText"), "50.00%");
    EXPECT_EQ(PanelText("infoRoot/Card/taskContent"), "Fix the sofa");

    UIBubble& bubble = *BubblesOnScreen().at(0);
    ASSERT_TRUE(Tap(Part(bubble, "Indicator")));
    RunFrames(2);
    EXPECT_TRUE(PanelShown("infoRoot")) << "the info layer shows while a bubble is open";
    DragHandle(bubble, Centre(Part(bubble, "Bubble/Confirm")));
    EXPECT_EQ(m_screen->NowIndex, 3);
    // Catches the bar on its way from 0.5 to 0.75, which shows that it moves gradually. Another
    // 0.7 seconds brings it to the end value.
    RunSeconds(0.5f);
    EXPECT_GT(Fill(), 0.5f);
    EXPECT_LT(Fill(), 0.75f);
    RunSeconds(0.7f);
    EXPECT_FLOAT_EQ(Fill(), 0.75f);
    // The text after a fill has one decimal, while the text on opening has two, as in "50.00%"
    // above.
    EXPECT_EQ(PanelText("infoRoot/Card/Progress/sliderText"), "75.0%");
    EXPECT_FALSE(PanelShown("infoRoot")) << "hidden at the fill's end";
    RunUntil(play);
    ASSERT_TRUE(play.IsCompleted());
    EXPECT_TRUE(play.Result().played);
    EXPECT_TRUE(play.Result().furnitureUpdated);
    EXPECT_EQ(m_player->Star(), 5) << "the task road pays, not the screen";
}

TEST_F(UIKxMetaPlayTest, TheFirstTaskOfAChainStartsWithTheInfoLayerHiddenAndATitleOnlyWhenGiven) {
    struct Case {
        std::string title;
        bool titleShown;
    };
    for (const Case& c : {Case{"", false}, Case{"Task_Group_101", true}}) {
        SCOPED_TRACE(c.title);
        Start({}, 5);
        // Takes 11101 off the running list before PlaySofa adds it, so each round begins from the
        // same state.
        m_tasks->CancleTaskRun(11101);
        platform::Task<st::PlayResult> play = PlaySofa(Script(1110101), c.title);
        EXPECT_EQ(m_screen->NowIndex, 0) << "task 11100 of chain 1 is not done";
        EXPECT_EQ(PanelText("infoRoot/Card/Progress/sliderText"), "0.00%");
        EXPECT_FALSE(PanelShown("infoRoot"));
        EXPECT_EQ(PanelShown("TopBar/Title"), c.titleShown);
        EXPECT_TRUE(PanelShown("TopBar/Exit"));
        EXPECT_TRUE(PanelShown("TopBar/TaskMapButton"));
        // No bubble was confirmed, so closing the panel has to end the pending play as not played.
        m_manager->Close(kPanel);
        RunFrames(30);
        RunUntil(play);
        EXPECT_FALSE(play.Result().played);
    }
}

TEST_F(UIKxMetaPlayTest, OpeningOneBubbleHidesTheOtherAndTheBackButtonBringsItBack) {
    Start({11100}, 5);
    platform::Task<st::PlayResult> play = PlaySofa(TwoBubbles());
    std::vector<UIBubble*> bubbles = BubblesOnScreen();
    ASSERT_EQ(bubbles.size(), 2u);
    ASSERT_TRUE(Tap(Part(*bubbles[0], "Indicator")));
    RunFrames(2);
    EXPECT_TRUE(bubbles[0]->IsOpened());
    EXPECT_FALSE(Shown(*bubbles[1], "")) << "the other bubble hides";
    EXPECT_TRUE(PanelShown("infoRoot"));
    // Opening a bubble writes a single button sound; no furniture or reward line may appear before
    // a confirm.
    EXPECT_EQ(Take(), std::vector<std::string>{"sound SE_UI_Button"});

    ASSERT_TRUE(Tap(std::string(kPanel) + "/infoRoot/BubbleBackButton"));
    RunFrames(2);
    EXPECT_FALSE(bubbles[0]->IsOpened()) << "back to its marker";
    EXPECT_TRUE(Shown(*bubbles[0], "Indicator"));
    EXPECT_TRUE(Shown(*bubbles[1], "Indicator"));
    EXPECT_FALSE(PanelShown("infoRoot"));
    EXPECT_FALSE(play.IsCompleted());
}

TEST_F(UIKxMetaPlayTest, TheBackButtonDoesNothingWhileAConfirmedBubblesResultIsOnScreen) {
    Start({11100}, 5);
    platform::Task<st::PlayResult> play = PlaySofa(TwoBubbles());
    std::vector<UIBubble*> bubbles = BubblesOnScreen();
    ASSERT_EQ(bubbles.size(), 2u);
    Confirm(*bubbles[0]);
    RunFrames(2);
    // Two things must end before the lock goes: the furniture's play and the progress fill. Here
    // the furniture is done first and the fill holds the lock.
    ASSERT_TRUE(m_screen->SafeLocked()) << "the furniture has played, the progress still fills";
    EXPECT_FALSE(PanelShown("TopBar/Exit")) << "no leaving while the result plays";
    // The tap itself must succeed: the button is still on screen and can be hit, and it is the
    // screen that ignores it while locked.
    ASSERT_TRUE(Tap(std::string(kPanel) + "/infoRoot/BubbleBackButton"));
    RunFrames(2);
    EXPECT_FALSE(Shown(*bubbles[1], "")) << "the back button did nothing";
    // Longer than the fill takes, so the lock is released and the second bubble can be used.
    RunSeconds(1.2f);
    EXPECT_FALSE(m_screen->SafeLocked());
    EXPECT_TRUE(Shown(*bubbles[1], "")) << "the rest show again at the fill's end";
    EXPECT_TRUE(PanelShown("TopBar/Exit")) << "a bubble is left";
    Confirm(*bubbles[1]);
    RunSeconds(1.2f);
    EXPECT_FALSE(PanelShown("TopBar/Exit")) << "every bubble is confirmed";
    RunUntil(play);
    EXPECT_TRUE(play.Result().played);
    // Each confirm adds three lines in this order: the opening sound, the reward sound, the
    // furniture. The back button tap made during the lock leaves no line. Both furniture lines
    // name 11101 because the two bubbles share that task.
    EXPECT_EQ(Take(), (std::vector<std::string>{"sound SE_UI_Button", "sound SE_UI_GetReward", "furniture 11101",
                                                "sound SE_UI_Button", "sound SE_UI_GetReward", "furniture 11101"}));
}

TEST_F(UIKxMetaPlayTest, AResultThatOutlastsTheFillLeavesTheBackButtonWorking) {
    Start({11100}, 5);
    // Keeps the furniture's result pending until the test sets it, which gives the reverse of the
    // test above: the fill ends first and the furniture last.
    m_holdFurniture = true;
    platform::Task<st::PlayResult> play = PlaySofa(TwoBubbles());
    std::vector<UIBubble*> bubbles = BubblesOnScreen();
    ASSERT_EQ(bubbles.size(), 2u);
    Confirm(*bubbles[0]);
    RunSeconds(2.0f);
    ASSERT_EQ(m_furniture.size(), 1u) << "the furniture still plays after the fill";
    // Ends the held furniture by hand. Only now may the lock go, and the back button must work
    // again for the second bubble.
    m_furniture[0].TrySetResult(true);
    RunFrames(3);
    EXPECT_FALSE(m_screen->SafeLocked());
    ASSERT_TRUE(Tap(Part(*bubbles[1], "Indicator")));
    RunFrames(2);
    ASSERT_TRUE(bubbles[1]->IsOpened());
    ASSERT_TRUE(Tap(std::string(kPanel) + "/infoRoot/BubbleBackButton"));
    RunFrames(2);
    EXPECT_FALSE(bubbles[1]->IsOpened()) << "the back button still works";
    EXPECT_FALSE(play.IsCompleted());
}

TEST_F(UIKxMetaPlayTest, LeavingSkipsTheOpenBubblesAndCancelsTheTaskUnlessATutorialIsShown) {
    enum class Leave { Exit, TaskMap, Level };
    struct Case {
        const char* name;
        Leave leave;
        std::vector<std::string> journal;
    };
    const Case cases[] = {
        {"the exit", Leave::Exit, {}},
        {"the task map", Leave::TaskMap, {"task map"}},
        {"a level begun elsewhere", Leave::Level, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each way of leaving is tried with and without a tutorial, six rounds in all, each from a
        // fresh Start.
        for (const bool tutorial : {true, false}) {
            Start({11100}, 5);
            ShownTutorial shown;
            m_manager->SetTutorialController(tutorial ? &shown : nullptr);
            platform::Task<st::PlayResult> play = PlaySofa(Script(1110101));
            UIBubble& bubble = *BubblesOnScreen().at(0);
            ASSERT_TRUE(Tap(Part(bubble, "Indicator")));
            RunFrames(2);
            // Removes the sound of opening the bubble, so the journal compared below holds only
            // what leaving caused.
            Take();
            switch (c.leave) {
            case Leave::Exit:
                ASSERT_TRUE(Tap(std::string(kPanel) + "/TopBar/Exit"));
                break;
            case Leave::TaskMap:
                ASSERT_TRUE(Tap(std::string(kPanel) + "/TopBar/TaskMapButton"));
                break;
            case Leave::Level:
                // Raises the player's event directly, as no button on this screen starts a level;
                // the screen has to leave in answer to it.
                m_player->OnEnterMatch3.Invoke();
                break;
            }
            RunFrames(3);
            if (tutorial) {
                EXPECT_FALSE(play.IsCompleted()) << "a tutorial blocks leaving";
                EXPECT_EQ(m_tasks->RunningTasks(), std::vector<int32_t>{11101});
                EXPECT_EQ(Take(), std::vector<std::string>{});
                // Detached before the panel is closed, so the tutorial no longer blocks anything,
                // and before `shown` is destroyed at the end of the round.
                m_manager->SetTutorialController(nullptr);
            } else {
                ASSERT_TRUE(play.IsCompleted());
                EXPECT_FALSE(play.Result().played) << "nothing recorded";
                EXPECT_FALSE(play.Result().furnitureUpdated);
                EXPECT_TRUE(m_tasks->RunningTasks().empty()) << "the running task is cancelled";
                EXPECT_EQ(Take(), c.journal) << "no furniture";
                EXPECT_EQ(m_player->Star(), 5) << "nothing paid";
            }
            m_manager->Close(kPanel);
            RunFrames(30);
        }
    }
}

TEST_F(UIKxMetaPlayTest, ClosingTheScreenSkipsItsBubblesAndRunsTheRoomsCloseAction) {
    Start({11100}, 5);
    platform::Task<st::PlayResult> play = PlaySofa(Script(1110101));
    // Set before the close, so the last check can tell that closing cleared the flag and not that
    // it was never set.
    m_tasks->SetFlowRunning(true);
    m_manager->Close(kPanel);
    RunFrames(30);
    ASSERT_TRUE(play.IsCompleted());
    EXPECT_FALSE(play.Result().played);
    EXPECT_EQ(Take(), std::vector<std::string>{"room close action"});
    EXPECT_FALSE(m_tasks->IsFlowRunning()) << "cleared once the screen has closed";
}

TEST_F(UIKxMetaPlayTest, APlayLeftWaitingEndsUnplayedWhenTheScreenGoesOrPlaysAnotherTask) {
    enum class End { Destroyed, NextPlay };
    for (const End end : {End::NextPlay, End::Destroyed}) {
        SCOPED_TRACE(end == End::Destroyed ? "destroyed" : "next play");
        Start({11100}, 5);
        platform::Task<st::PlayResult> play = PlaySofa(Script(1110101));
        platform::Task<st::PlayResult> next;
        if (end == End::Destroyed) {
            // Destroys the object without going through the manager's Close, so the pending play
            // must be ended by the screen's own destruction.
            platform::Destroy(m_screen->GetGameObject());
        } else {
            // Starts a second play on the same screen while the first still waits; the first has
            // to end, and its bubble must give way to that of 11103.
            next = m_screen->Play(Script(1110301), 11103, 2, "Light up the room", {});
        }
        RunFrames(3);
        ASSERT_TRUE(play.IsCompleted());
        EXPECT_FALSE(play.Result().played);
        for (const std::string& line : Take()) {
            // rfind with position 0 matches only at the start of the line, so this rejects
            // furniture lines and lets other journal lines pass.
            EXPECT_EQ(line.rfind("furniture", 0), std::string::npos) << line;
        }
        if (end == End::NextPlay) {
            EXPECT_FALSE(next.IsCompleted()) << "the next task's bubble waits";
            ASSERT_EQ(BubblesOnScreen().size(), 1u);
            EXPECT_EQ(BubblesOnScreen()[0]->TaskId, 11103);
            m_manager->Close(kPanel);
        }
        RunFrames(30);
    }
}

TEST_F(UIKxMetaPlayTest, TheTaskRoadPlaysItsBuildTaskHereAndLeavingEndsTheGroupUnrecordedAndUnpaid) {
    // Leaving first: it records nothing, so the same save then plays the task to its end.
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm ? "confirmed" : "left by the exit");
        Start({11100}, 5, true);
        platform::Task<void> group = m_tasks->RunTaskGroup(101, false);
        const auto made = [this] { return !BubblesOnScreen().empty() && BubblesOnScreen()[0] != nullptr; };
        for (int i = 0; i < 60 && !made(); ++i) {
            RunFrames(1);
            // The runner opens the screen by itself, at a frame the test doesn't know, so the
            // pointer is fetched again each frame until a bubble exists.
            m_screen = m_manager->Get<UIKxMetaPlay>(kPanel);
        }
        ASSERT_TRUE(made()) << "task 11101's bubble on the screen the runner opened";
        ASSERT_EQ(BubblesOnScreen().size(), 1u);
        EXPECT_EQ(PanelText("infoRoot/Card/taskContent"), "Bring in a comfy sofa and rug");
        UIBubble& bubble = *BubblesOnScreen()[0];
        if (confirm) {
            Confirm(bubble);
        } else {
            ASSERT_TRUE(Tap(std::string(kPanel) + "/TopBar/Exit"));
        }
        for (int i = 0; i < 300 && !group.IsCompleted(); ++i) {
            RunFrames(1);
        }
        ASSERT_TRUE(group.IsCompleted());
        RunFrames(30);
        EXPECT_EQ(m_tasks->IsTaskComplete(11101), confirm);
        // The task's star is paid once it is recorded; the episode's gift then gives 3 stars.
        EXPECT_EQ(m_player->Star(), confirm ? 5 - 1 + 3 : 5);
        EXPECT_FALSE(m_manager->IsLoaded(kPanel)) << "the runner closed the screen";
        EXPECT_TRUE(m_tasks->RunningTasks().empty());
        // The runner has closed the screen, so the pointer is dropped before the next round looks
        // for the new one.
        m_screen = nullptr;
    }
}

TEST_F(UIKxMetaPlayTest, AfterFiveIdleSecondsTheFirstAffordableClosedBubbleShowsItsHand) {
    struct Case {
        int32_t stars;
        bool hint;
    };
    // With 0 stars the one-star task can't be paid for, so the same idle time must bring no hand.
    for (const Case c : {Case{5, true}, Case{0, false}}) {
        SCOPED_TRACE(c.stars);
        Start({11100}, c.stars);
        platform::Task<st::PlayResult> play = PlaySofa(TwoBubbles());
        std::vector<UIBubble*> bubbles = BubblesOnScreen();
        ASSERT_EQ(bubbles.size(), 2u);
        RunSeconds(4.5f);
        EXPECT_FALSE(Shown(*bubbles[0], "Indicator/Hand"));
        // Brings the idle time from 4.5 to 5.5 seconds, across the five-second limit.
        RunSeconds(1.0f);
        EXPECT_EQ(Shown(*bubbles[0], "Indicator/Hand"), c.hint);
        EXPECT_FALSE(Shown(*bubbles[1], "Indicator/Hand")) << "only the first";
        m_manager->Close(kPanel);
        RunFrames(30);
    }
}

} // namespace
} // namespace orvel::meta::makeup::bubble::test
