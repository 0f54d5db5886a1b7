// The limited room's screen from the game's built content, over the controller's fixture: the chain's
// points, the bubbles' play (confirm, result, skip), the progress after a play, the shop button and the
// close button. The screen's services stand in for the story and the rooms. The screen with its progress
// is compared with a stored picture; regenerate after an intended change:
//   ORVEL_UPDATE_GOLDEN=1 ctest -R UIKxLimitedRoomTest

#include "LimitedRoomFixture.h"

#include "meta/rooms/limited/LimitedRoomComposition.h"
#include "meta/rooms/limited/LimitedRoomScreen.h"
#include "meta/rooms/limited/UIKxLimitedRoom.h"
#include "platform/core/GameObject.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "player/Grants.h"
#include "support/GoldenImage.h"
#include "ui/framework/ContentPanelTest.h"
#include "ui/framework/seams/UIServices.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace orvel::meta::rooms::limited::test {
namespace {

using platform::GameObject;
using story::runner::BubbleTaskData;
using ::testing::ElementsAre;

// Serves both as the name the manager opens the panel by and as the node under Canvas in the tap
// path.
constexpr const char* kPanel = "UI_KxLimitedRoom";

// Holds what the screen's services answer with. Tests change the story, the flags or the player
// and then open the panel; the journal collects the service calls in order, while views keeps the
// bubble views made, through which a test confirms a bubble.
class UIKxLimitedRoomTest : public orvel::test::ContentPanelTest {
protected:
    // The panel types have to be registered and the player and services set before a panel opens,
    // so all of it happens here and the tests call Open themselves, after their own changes.
    UIKxLimitedRoomTest() {
        RegisterLimitedRoomTypes();
        UseStrings();
        room.Make();
        ui::UIServices::SetPlayer(room.player);
        // The room's chain 9 holds four tasks: 700, 701 (the room's own) and 702, 703.
        cfg::PBKxTasksChain& chain = (*chains.mutable_taskchains())[9];
        chain.set_id(9);
        for (int32_t id : {700, 701, 702, 703}) {
            chain.add_taskid(id);
            // Each task points back to chain 9, since the screen finds a task's chain through its
            // data.
            cfg::PBKxTask& task = room.story.tasks[id];
            task.set_id(id);
            task.set_chainid(9);
        }
        Install();
    }
    // The manager and the scene go first, so panels are torn down while the services and the
    // player still exist. The services are then replaced by empty ones, because their functions
    // capture this fixture and must not remain after it.
    ~UIKxLimitedRoomTest() override {
        m_manager.reset();
        Scene().Clear();
        LimitedRoomScreenServices::Install({});
        ui::UIServices::SetPlayer(nullptr);
    }
    // The functions read the members when called, not when installed. A test can therefore set
    // withChains or withViews to false after construction and have the screen see null.
    void Install() {
        LimitedRoomScreenServices::Install(
            {.room = [this] { return room.room.get(); },
             .taskComplete = [this](int32_t id) { return room.story.IsTaskComplete(id); },
             .taskData = [this](int32_t id) { return room.story.GetTaskData(id); },
             .chains = [this] { return withChains ? &chains : nullptr; },
             .forceStop = [this] { journal.push_back("force stop"); },
             .enterDefaultRoom = [this] { journal.push_back("default room"); },
             .updateFurniture = [this](int32_t id) -> platform::Task<void> {
                 journal.push_back(fmt::format("furniture {}", id));
                 return platform::Task<void>::CompletedTask();
             },
             .bubbleViews = [this] { return withViews ? &views : nullptr; }});
    }
    // Three frames let the opening finish. The function returns a value, so gtest's ASSERT macros
    // cannot be used in it; callers check the pointer with ASSERT_NE before going on.
    UIKxLimitedRoom* Open() {
        EXPECT_TRUE(m_manager->Open(kPanel).IsValid());
        m_engine.RunFrames(3);
        auto* panel = m_manager->Get<UIKxLimitedRoom>(kPanel);
        EXPECT_NE(panel, nullptr);
        return panel;
    }
    GameObject* Find(UIKxLimitedRoom* panel, std::string_view path) { return panel->GetGameObject()->Find(path); }
    // Counts the parents too, so a shown object under a hidden one is inactive. A path that leads
    // to nothing also gives false.
    bool Active(UIKxLimitedRoom* panel, std::string_view path) {
        GameObject* object = Find(panel, path);
        return object != nullptr && object->IsActiveInHierarchy();
    }
    // A point's first child is its done mark. The mark's own flag is read, not its state in the
    // hierarchy, because the progress bar above it is hidden until a task's result and would make
    // each mark look off.
    static std::vector<bool> DoneMarks(const UIKxLimitedRoom& panel) {
        std::vector<bool> marks;
        for (GameObject* point : panel.PointList()) {
            marks.push_back(point->GetChild(0)->IsActiveSelf());
        }
        return marks;
    }
    std::vector<BubbleTaskData> OneBubble(int32_t taskId) { return {BubbleTaskData{.taskID = taskId}}; }

    LimitedRoomFixture room;
    cfg::PBKxTasksChains chains;
    // False makes the chains service return null, as if the table were not there; withViews below
    // does the same for the bubble views.
    bool withChains = true;
    bool withViews = true;
    RecordingBubbleViews views;
    std::vector<std::string> journal;
};

// Four tasks give five points, and the start point is marked even with nothing done. The fill is
// the share of done tasks, not of points: one of four is 0.25.
TEST_F(UIKxLimitedRoomTest, TheChainShowsAStartPointAndOnePointPerTaskWithTheDoneOnesMarked) {
    struct Case {
        const char* name;
        std::set<int32_t> complete;
        std::vector<bool> marks;
        float fill;
    };
    const Case cases[] = {
        {"none done", {}, {true, false, false, false, false}, 0.0f},
        {"one of four done", {700}, {true, true, false, false, false}, 0.25f},
    };
    for (const Case& c : cases) {
        room.story.complete = c.complete;
        // The assignment above dropped the opening task, which has to be complete for the room to
        // be open. It is outside the chain, so NowIndex is compared with the case's own set,
        // without 600.
        room.story.complete.insert(600);
        UIKxLimitedRoom* panel = Open();
        ASSERT_NE(panel, nullptr) << c.name;
        EXPECT_EQ(DoneMarks(*panel), c.marks) << c.name;
        EXPECT_EQ(panel->NowIndex(), static_cast<int32_t>(c.complete.size())) << c.name;
        EXPECT_FLOAT_EQ(panel->Slider()->GetFillAmount(), c.fill) << c.name;
        for (const char* rect : {"Top/Progress/slider", "Top/Progress/sliderBg"}) {
            EXPECT_EQ(Find(panel, rect)->GetComponent<platform::ui::RectTransform>()->GetSizeDelta().x, 600.0f)
                << c.name;
        }
        EXPECT_FALSE(Active(panel, "Top/Progress")) << c.name << ": the bar waits for a task's result";
        EXPECT_EQ(Find(panel, "Top/MoneyBtn/TokenText")->GetComponent<platform::ui::Text>()->GetText(), "0") << c.name;
        // Closed and given frames to go away, so the next case opens a panel built from its own
        // set of done tasks.
        m_manager->Close(kPanel);
        m_engine.RunFrames(3);
    }
}

// The task data still names chain 9, but the table is null, so the screen must cope with a failed
// lookup: no points are made and the slider is hidden.
TEST_F(UIKxLimitedRoomTest, ATaskWithoutItsChainShowsNoProgress) {
    withChains = false;
    UIKxLimitedRoom* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->PointList().empty());
    EXPECT_FALSE(Active(panel, "Top/Progress/slider"));
}

TEST_F(UIKxLimitedRoomTest, AConfirmedBubbleHidesTheTitleAndBarThenTheResultShowsTheBarForTwoSeconds) {
    room.story.complete.insert(700);
    UIKxLimitedRoom* panel = Open();
    ASSERT_NE(panel, nullptr);
    // Play returns a task that stays pending until the bubble is confirmed or skipped. The
    // arguments are the bubbles, the task, its cost and the description.
    platform::Task<story::tasks::PlayResult> play = panel->Play(OneBubble(701), 701, 40, "Sew the curtains");
    m_engine.RunFrames(2);
    ASSERT_EQ(views.made.size(), 1u);
    EXPECT_THAT(views.made[0]->journal, ElementsAre(fmt::format("bubble 701 cost 40 in {}", kToken)));
    // Play rebuilds the points for the chain of task 701. Were the earlier ones left in place, the
    // list would hold ten.
    EXPECT_EQ(panel->PointList().size(), 5u) << "the old points gave way to the task's chain";
    EXPECT_TRUE(Active(panel, "Top/TitleBar/Title"));

    // Stands for the player's tap on the bubble. Title and bar are checked before another frame
    // runs, so the hiding has to happen inside the confirm call itself.
    views.made[0]->confirm(40);
    EXPECT_FALSE(Active(panel, "Top/TitleBar/Title"));
    EXPECT_FALSE(Active(panel, "Top/Progress"));
    m_engine.RunFrames(2);
    // The furniture is updated after the confirm and before the play's result, which reports it as
    // furnitureUpdated.
    EXPECT_THAT(journal, ElementsAre("furniture 701"));
    EXPECT_TRUE(Active(panel, "Top/Progress")) << "the result shows the bar";
    // The play ends as soon as the bar is up. The fill and the two seconds on screen run on
    // afterwards, so the story does not wait for them.
    ASSERT_TRUE(play.IsCompleted());
    EXPECT_TRUE(play.Result().played);
    EXPECT_TRUE(play.Result().furnitureUpdated);

    // The fill runs to the next task's share and its point plays the unlock.
    m_engine.RunFrames(30);
    // Nobody has recorded 701 as done in the fake story, so the bar goes one task beyond the
    // stored progress: from one of four, 0.25, to two of four, 0.5.
    EXPECT_FLOAT_EQ(panel->Slider()->GetFillAmount(), 0.5f);
    // Index 0 is the start point and 1 is task 700, so task 701 sits at index 2. That point plays
    // the unlock clip, while 700 already carries its mark.
    auto* unlock = panel->PointList()[2]->GetComponent<platform::ui::Animation>();
    ASSERT_NE(unlock, nullptr);
    EXPECT_TRUE(unlock->IsPlaying(UIKxLimitedRoom::kUnlockClip));
    EXPECT_TRUE(panel->PointList()[1]->GetChild(0)->IsActiveSelf());
    m_engine.RunFrames(100);
    EXPECT_FALSE(Active(panel, "Top/Progress")) << "two seconds later the bar is gone";
}

// Closing must complete a waiting play, or the story's flow would hang on a bubble that is gone.
// It ends with played false, the running flow is stopped before the default room is entered, and
// no furniture is updated.
TEST_F(UIKxLimitedRoomTest, ClosingTheScreenSkipsItsOpenBubblesAndTheRoomIsLeft) {
    UIKxLimitedRoom* panel = Open();
    ASSERT_NE(panel, nullptr);
    platform::Task<story::tasks::PlayResult> play = panel->Play(OneBubble(700), 700, 30, "");
    m_engine.RunFrames(2);
    // Goes through the test input by the button's full path from the canvas, so the button's own
    // wiring is checked too.
    ASSERT_TRUE(m_ui.GetTestInput().Tap(std::string("Canvas/") + kPanel + "/Top/CloseButton"));
    m_engine.RunFrames(5);
    EXPECT_THAT(journal, ElementsAre("force stop", "default room"));
    EXPECT_FALSE(m_manager->IsLoaded(kPanel));
    ASSERT_TRUE(play.IsCompleted());
    EXPECT_FALSE(play.Result().played) << "nothing is recorded or paid";
}

// With no views to show a bubble nobody could confirm it, so the play has to end by itself as
// unplayed and without a furniture update.
TEST_F(UIKxLimitedRoomTest, WithoutBubbleViewsThePlayEndsUnplayed) {
    withViews = false;
    UIKxLimitedRoom* panel = Open();
    ASSERT_NE(panel, nullptr);
    platform::Task<story::tasks::PlayResult> play = panel->Play(OneBubble(700), 700, 30, "");
    m_engine.RunFrames(2);
    ASSERT_TRUE(play.IsCompleted());
    EXPECT_FALSE(play.Result().played);
    EXPECT_TRUE(journal.empty());
}

TEST_F(UIKxLimitedRoomTest, TheShopButtonShowsOnceEveryRoomTaskIsDone) {
    UIKxLimitedRoom* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(Active(panel, "Bottom/ShopButton"));
    // These two are the room's own tasks. The chain's 702 and 703 are still open and do not hold
    // the button back.
    room.story.complete.insert({700, 701});
    EXPECT_FALSE(Active(panel, "Bottom/ShopButton")) << "until the screen refreshes";
    // The button's state is worked out in the refresh; a change in the story alone does not reach
    // the screen.
    panel->RefreshUI();
    EXPECT_TRUE(Active(panel, "Bottom/ShopButton"));
}

TEST_F(UIKxLimitedRoomTest, TheTokenCountFollowsThePlayersTokens) {
    UIKxLimitedRoom* panel = Open();
    ASSERT_NE(panel, nullptr);
    // Neither a refresh nor a frame follows, so the text must react to the change of the token
    // count itself.
    player::Grants(*room.player).AddProp(kToken, 7, player::EItemReason::LimitedRoom);
    EXPECT_EQ(Find(panel, "Top/MoneyBtn/TokenText")->GetComponent<platform::ui::Text>()->GetText(), "7");
}

TEST_F(UIKxLimitedRoomTest, TheScreenOfADoneRoomLooksAsStored) {
    // Tasks and tokens are set before opening, so the picture shows the finished room with its
    // shop button and a count of 120.
    room.story.complete.insert({700, 701});
    room.player->SetProp(kToken, 120);
    UIKxLimitedRoom* panel = Open();
    ASSERT_NE(panel, nullptr);
    // Checked before the comparison, so a wrong state is reported as such and not merely as a
    // picture that differs.
    ASSERT_TRUE(Active(panel, "Bottom/ShopButton"));
    orvel::test::ExpectMatchesGolden(
        Shoot(), std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_KxLimitedRoom.png",
        "UI_KxLimitedRoom");
}

TEST_F(UIKxLimitedRoomTest, TheTitleComesBackWithTheNextRefresh) {
    UIKxLimitedRoom* panel = Open();
    ASSERT_NE(panel, nullptr);
    platform::Task<story::tasks::PlayResult> play = panel->Play(OneBubble(700), 700, 30, "");
    m_engine.RunFrames(2);
    ASSERT_EQ(views.made.size(), 1u);
    views.made[0]->confirm(30);
    EXPECT_FALSE(Active(panel, "Top/TitleBar/Title"));
    // No frame runs between the confirm and this call, so it is the refresh that restores the
    // title and not a later step of the play.
    panel->RefreshUI();
    EXPECT_TRUE(Active(panel, "Top/TitleBar/Title"));
}

// Goes through the adapter that the story uses instead of calling the panel. The adapter turns a
// task's script id, target key and cost into the bubbles, description and price that the panel's
// Play takes.
TEST_F(UIKxLimitedRoomTest, TheStorysScreenOpensThePanelWithTheTasksScriptTargetAndCost) {
    LimitedRoomScreen screen({.panels = m_manager.get(),
                              .catalog = &m_catalog,
                              .localize = [this](std::string_view table, std::string_view key) {
                                  return m_localization.GetString(table, key);
                              }});
    // Available and loaded are separate: the screen can be opened here, but no panel exists until
    // Open has run.
    ASSERT_TRUE(screen.Available());
    EXPECT_FALSE(screen.IsLoaded());
    // Up already, and hidden as the task flow hides it around a closing plot.
    platform::Task<void> opened = screen.Open();
    m_engine.RunFrames(5);
    ASSERT_TRUE(opened.IsCompleted());
    ASSERT_TRUE(screen.IsLoaded());
    screen.Hide();
    cfg::PBKxTask task;
    // Not one of the fixture's four tasks: its script and its target text come from the built
    // content, through the catalog and the localization.
    task.set_id(91001);
    task.set_cost(30);
    task.set_meta_play("9100101");
    task.set_tasktarget("Task_Target_91001");
    platform::Task<story::tasks::PlayResult> play = screen.Play(task);
    m_engine.RunFrames(5);
    // Play has to show the panel again after the earlier Hide, otherwise the bubble would wait on
    // a screen nobody sees.
    EXPECT_TRUE(m_manager->GetPanel(kPanel)->GetGameObject()->IsActiveSelf()) << "the next task's play shows it";
    ASSERT_EQ(views.made.size(), 1u);
    EXPECT_THAT(views.made[0]->journal, ElementsAre(fmt::format("bubble 91001 cost 30 in {}", kToken)));
    // The text found under the task's target key, which shows that the description went through
    // the localize function.
    EXPECT_EQ(views.made[0]->description, "Build the spring arch");
    screen.Hide();
    EXPECT_FALSE(m_manager->GetPanel(kPanel)->GetGameObject()->IsActiveSelf());
    // Hiding and showing in the middle of a play leaves its bubble alive: the confirm below still
    // finishes the play as played.
    screen.Show();
    views.made[0]->confirm(30);
    m_engine.RunFrames(5);
    ASSERT_TRUE(play.IsCompleted());
    EXPECT_TRUE(play.Result().played);
    screen.Close();
    m_engine.RunFrames(5);
    EXPECT_FALSE(screen.IsLoaded());

    task.set_meta_play("");
    // An empty script faults the returned task, unlike missing bubble views, where the play
    // completes with played false. A caller can tell the two apart.
    platform::Task<story::tasks::PlayResult> unscripted = screen.Play(task);
    m_engine.RunFrames(2);
    EXPECT_TRUE(unscripted.IsFaulted()) << "a task without a script cannot be played here";
}

} // namespace
} // namespace orvel::meta::rooms::limited::test
