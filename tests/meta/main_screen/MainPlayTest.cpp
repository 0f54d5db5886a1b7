// The main screen's Play press over a running task, the task hint shown once, and the lack-of-star text.
#include "meta/main_screen/main/UIKxMain.h"
#include "meta/story/pages/UIKxLackofStar.h"
#include "meta/story/seams/MainScreenServices.h"
#include "meta/story/seams/StoryServices.h"
#include "platform/ui/UITestSupport.h"
#include "platform/ui/widgets/Image.h"
#include "ui/framework/widgets/UITaskIndicator.h"

#include "PBKxTask.pb.h"

#include <gtest/gtest.h>

namespace orvel::meta::main_screen {
namespace {

// Presses Play and the task buttons and plays the task hint on a UIKxMain built by hand, then
// checks what reached the story tasks and what became visible. RecordingTasks stands in for the
// story's task service, counting stops and keeping the fromMain flag of each entry. The fixture
// registers it by address, and its destructor removes it together with the static hintTask and the
// installed services, so that none of them reaches the next test.
class RecordingTasks : public story::IStoryTasks {
public:
    void ForceStop() override { ++stops; }
    void EnterTaskMap(bool fromMain) override { entered.push_back(fromMain); }
    int stops = 0;
    std::vector<bool> entered;
};

class MainPlayTest : public ::orvel::test::UITest {
protected:
    MainPlayTest() {
        story::StoryServices::SetTasks(&m_tasks);
        platform::GameObject* canvas = MakeCanvas();
        platform::GameObject* panel = MakeRect(canvas, "UI_KxMain", {1080, 1920});
        m_hint = MakeRect(panel, "taskHint", {100, 100});
        // Hint and bubble both start hidden, so finding them active later shows that the hint
        // routine opened them.
        m_hint->SetActive(false);
        m_bubble = MakeRect(m_hint, "Bubble", {100, 100});
        m_bubble->SetActive(false);
        m_icon = MakeRect(m_bubble, "Icon", {80, 80})->AddComponent<platform::ui::Image>();
        auto* indicator = m_hint->AddComponent<ui::UITaskIndicator>();
        indicator->target = m_bubble;
        indicator->taskIcon = m_icon;
        // Three different sprites let a test tell from the texture which task type the indicator
        // chose.
        indicator->buildIcon = platform::ui::Sprite::Create("Home/TaskTypeBuild");
        indicator->makeupIcon = platform::ui::Sprite::Create("Home/IconLipstick");
        indicator->storyIcon = platform::ui::Sprite::Create("Home/TaskTypeStory");
        m_main = panel->AddComponent<UIKxMain>();
        m_main->taskHint = indicator;
        m_main->SetEnabled(true);
    }
    ~MainPlayTest() override {
        UIKxMain::hintTask = nullptr;
        story::StoryServices::SetTasks(nullptr);
        story::MainScreenServices::Install({});
    }

    RecordingTasks m_tasks;
    UIKxMain* m_main = nullptr;
    platform::GameObject* m_hint = nullptr;
    platform::GameObject* m_bubble = nullptr;
    platform::ui::Image* m_icon = nullptr;
};

TEST_F(MainPlayTest, PlayStopsARunningTaskFirst) {
    for (const bool running : {false, true}) {
        m_tasks.stops = 0;
        story::MainScreenServices services;
        // Captured by value: the installed services outlive this pass of the loop, and a reference
        // to its variable would dangle.
        services.hasTaskRunning = [running] { return running; };
        story::MainScreenServices::Install(std::move(services));
        m_main->OnPlayButtonClick();
        EXPECT_EQ(m_tasks.stops, running ? 1 : 0) << running;
    }
}

// Two separate handlers lead to the same entry, and both must report that they came from the main
// screen.
TEST_F(MainPlayTest, TheTaskPressEntersTheTaskMapFromMain) {
    m_main->OnTaskButtonClick();
    m_main->OnTaskClick();
    EXPECT_EQ(m_tasks.entered, (std::vector<bool>{true, true}));
}

TEST_F(MainPlayTest, APushedHintShowsOneSecondAfterTheReturnAndOnlyOnce) {
    auto task = std::make_shared<::Orvel::Match3::Config::PBKxTask>();
    task->set_id(7);
    task->set_tasktype(2);
    UIKxMain::hintTask = task;
    int pops = 0;
    // Counts the step that follows each return, apart from whether a hint was shown.
    m_main->popWindowStep = [&pops] { ++pops; };
    m_main->PlayTaskHint(true);
    m_engine.RunFrames(30);
    m_main->PlayTaskHint(true); // a second return within the second: its routine finds the hint taken
    EXPECT_FALSE(m_hint->IsActiveSelf());
    // Frame 61 in all: the first call's second is over, while the second call, made at frame 30,
    // is not due until frame 90.
    m_engine.RunFrames(31);
    EXPECT_TRUE(m_hint->IsActiveSelf());
    EXPECT_TRUE(m_bubble->IsActiveSelf()) << "the indicator points at the task";
    ASSERT_NE(m_icon->GetSprite(), nullptr);
    EXPECT_EQ(m_icon->GetSprite()->texture, "Home/IconLipstick") << "a make-up task's icon";
    EXPECT_EQ(UIKxMain::hintTask, nullptr);
    // Runs to frame 121, past the second routine. Both returns ran their pop step, but only the
    // first had a hint to show.
    m_engine.RunFrames(60);
    EXPECT_EQ(m_main->TaskHintsShown(), 1);
    EXPECT_EQ(pops, 2);

    m_main->PlayTaskHint(false); // leaving the top: nothing pending, no return steps
    m_engine.RunFrames(90);
    EXPECT_EQ(m_main->TaskHintsShown(), 1);
    EXPECT_EQ(pops, 2);
}

// A cost of 0 is written out like any other number.
TEST(LackOfStarTextTest, TheCostFollowsTheTextWithNoSpace) {
    EXPECT_EQ(story::UIKxLackofStar::LackOfStarText(25), "UI_Needtips25");
    EXPECT_EQ(story::UIKxLackofStar::LackOfStarText(0), "UI_Needtips0");
}

} // namespace
} // namespace orvel::meta::main_screen
