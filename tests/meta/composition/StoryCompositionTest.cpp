// The story's managers in the program's registry over the game's built content: the login road plays the
// first story task at the hand-over once (never again after a restart), and the player state's cheat and
// running-list hooks, the shared widgets' task seam, the main screen's task seam and the store review reach
// the real managers.
#include "app/startup/StartupFixture.h"

#include "app/compositions/LoginComposition.h"
#include "meta/composition/StoryComposition.h"
#include "meta/makeup/play/variants/LimitMakeUpPlayEvent.h"
#include "meta/story/gameplot/PlotPhotoServices.h"
#include "meta/story/seams/StoryServices.h"
#include "meta/story/tasks/PlotContext.h"
#include "meta/story/tasks/PlotManager.h"
#include "meta/story/tasks/ScenePlotManager.h"
#include "meta/story/tasks/ScenePlotRegistry.h"
#include "meta/story/tasks/TaskManager.h"
#include "meta/story/tasks/UITutorialController.h"
#include "meta/story/tutorial/TutorialTargets.h"
#include "platform/services/ServiceSink.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "player/PlayerData.h"
#include "sdk/StoreView.h"
#include "ui/framework/popups/ViewManagerInstall.h"
#include "ui/framework/seams/UIServices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "PBKxTask.pb.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace orvel::meta::composition::test {

using app::AddLoginSeams;
using app::Launch;
using app::LoginServices;
using app::UIKxLogin;
using app::test::StartupTest;

namespace {

namespace cfg = ::Orvel::Match3::Config;
namespace st = meta::story::tasks;
using ::testing::ElementsAre;

// The plot panels: each step is journaled and plays at once.
class RecordingPlots final : public st::IPlotPresenter {
public:
    explicit RecordingPlots(std::vector<std::string>& journal) : m_journal(journal) {}
    platform::Task<void> PlayStep(const cfg::PBKxPlot& step, st::PlotContext& context) override {
        m_journal.push_back(fmt::format("step {} {}", step.id(), context.PlotIndex));
        return platform::Task<void>::CompletedTask();
    }

private:
    std::vector<std::string>& m_journal;
};

class StoryCompositionTest : public StartupTest {
protected:
    // The registry of the fixture with the story's managers in it, and the player state's services going
    // through the story.
    // With `plotPanels` the plots play in the content's plot panels (else each step is journaled); `save`
    // is a local save written before the game starts.
    void BuildStory(bool plotPanels = false, std::optional<cfg::PBKxPlayer> save = std::nullopt) {
        Build({.localSave = std::move(save)});
        m_story.emplace(StoryCompositionOptions{.game = *m_game,
                                                .configs = *m_configs,
                                                .panels = *m_manager,
                                                .catalog = m_catalog,
                                                .scene = &Scene(),
                                                .prefs = m_prefs.get(),
                                                .storeReview = &m_review,
                                                .scriptHost = &Launch::InstanceObject,
                                                .seams = {.plots = plotPanels ? nullptr : &m_plots}});
        m_story->FillSlots();
        m_wrapPlayerServices = [this](player::PlayerDataServices services) { return m_story->WithStory(services); };
        m_story->InstallTouchFilter(m_ui.GetEventSystem());
    }
    ~StoryCompositionTest() override {
        UIKxLogin::Install({});
        Scene().Clear();
        m_story.reset();
    }
    // The login screen up, its start button pressed, and the game entered.
    void EnterGame() {
        LoginServices services = BaseLogin();
        AddLoginSeams(*m_story, services);
        UIKxLogin::Install(std::move(services));
        Launch& launch = Launch::Instance() != nullptr ? *Launch::Instance() : StartLaunch(BaseLaunch());
        ASSERT_TRUE(RunUntil([&] { return launch.IsFinished() && Login() != nullptr; }));
        Tap(*Login()->GetUIRef<platform::ui::Button>("StartButton")->GetGameObject());
        ASSERT_TRUE(RunUntil([this] { return Player() != nullptr && Player()->IsInGame() && Login() == nullptr; }));
        ASSERT_TRUE(RunUntil([this] { return !m_story->Tasks()->IsFlowRunning(); }));
    }

    std::vector<std::string> m_steps;
    RecordingPlots m_plots{m_steps};
    platform::services::ServiceSink m_review{"store_review"};
    std::optional<StoryComposition> m_story;
};

TEST_F(StoryCompositionTest, TheFirstTaskPlaysItsPlotsAtTheHandOverOnceAndNotAfterARestart) {
    BuildStory();
    EnterGame();
    st::TaskManager* tasks = m_story->Tasks();
    ASSERT_NE(tasks, nullptr);
    EXPECT_EQ(m_game->GetTaskManager(), tasks);
    // Plot 1001 before the task (three comic steps and the chapter's closing step), plot 1002 after it.
    EXPECT_THAT(m_steps, ElementsAre("step 1001 1", "step 1001 2", "step 1001 3", "step 1001 4", "step 1002 1"));
    EXPECT_TRUE(Player()->IsCompleteTask(st::kStartTaskId));
    EXPECT_FALSE(UIKxLogin::Services().needPlayStartPlot()) << "complete: the first plot is not played again";
    EXPECT_TRUE(m_manager->IsLoaded("UI_KxMain"));
    EXPECT_FALSE(tasks->HasTaskRunning());

    // Back to the login screen and in again: the save says the first task is done.
    m_steps.clear();
    m_game->RestartGame();
    EnterGame();
    EXPECT_TRUE(m_steps.empty()) << "not replayed after a restart";
    EXPECT_TRUE(Player()->IsCompleteTask(st::kStartTaskId));
}

TEST_F(StoryCompositionTest, TheProgramsSeamsReachTheManagers) {
    BuildStory();
    EnterGame();
    st::TaskManager& tasks = *m_story->Tasks();
    player::PlayerDataServices services = m_story->WithStory({});

    // The shared widgets and the main screen.
    EXPECT_TRUE(ui::UIServices::Tasks().IsTaskComplete(st::kStartTaskId));
    EXPECT_FALSE(ui::UIServices::Tasks().IsTaskComplete(11101));
    EXPECT_EQ(meta::story::StoryServices::Tasks().GetNextTask(), tasks.GetNextTask());
    ASSERT_NE(tasks.GetNextTask(), nullptr);
    EXPECT_EQ(tasks.GetNextTask()->id(), 11101);
    std::vector<int32_t> ended;
    const uint64_t listener = ui::UIServices::Tasks().SubscribeEndTask([&](int32_t id) { ended.push_back(id); });
    cfg::PBKxTask review;
    review.set_id(sdk::StoreView::kReviewTaskId);
    tasks.OnEndTask.Invoke(review);
    tasks.OnEndTask.Invoke(review);
    ui::UIServices::Tasks().UnsubscribeEndTask(listener);
    tasks.OnEndTask.Invoke(review);
    EXPECT_THAT(ended, ElementsAre(sdk::StoreView::kReviewTaskId, sdk::StoreView::kReviewTaskId));
    // The store review: asked for once, after its task.
    EXPECT_EQ(m_review.Lines().size(), 1u);
    EXPECT_EQ(m_prefs->GetInt(sdk::StoreView::kReviewedPreference), 1);
    EXPECT_EQ(&m_manager->TutorialController(), static_cast<ui::ITutorialController*>(m_story->Tutorials()));

    // The limited make-up event's screen takes the story out of the meta flow while it plays.
    meta::makeup::play::variants::LimitMakeUpPlayEvent playing;
    playing.SetRunning(true);
    EXPECT_TRUE(tasks.IsInMeta());
    meta::makeup::play::variants::LimitMakeUpPlayEvent::Install(&playing);
    EXPECT_FALSE(tasks.IsInMeta());
    playing.SetRunning(false);
    EXPECT_TRUE(tasks.IsInMeta());
    meta::makeup::play::variants::LimitMakeUpPlayEvent::Install(nullptr);

    // The player state's running-list hook.
    tasks.AddRunTask(91001);
    services.hooks->RemoveTaskToRunningTaskList(91001);
    EXPECT_FALSE(tasks.HasTaskRunning());

    // The cheat: every task before 11103 complete, then its group plays (its screens are missing, so it
    // stops there, unrecorded and unpaid).
    services.managers->CheatCompleteTask(11103);
    ASSERT_TRUE(RunUntil([&] { return !tasks.IsFlowRunning(); }));
    EXPECT_TRUE(Player()->IsCompleteTask(11101));
    EXPECT_TRUE(Player()->IsCompleteTask(11102));
    EXPECT_FALSE(Player()->IsCompleteTask(11103));
    EXPECT_FALSE(tasks.HasTaskRunning());
    EXPECT_EQ(Player()->Data()->last_task_id(), 11103);
}

// The plot photo step reads the save's stars and photo marks, writes its mark into the save, and finds the
// star cost of plot 2001 in the content's tasks (task 21102).
TEST_F(StoryCompositionTest, ThePhotoStepReadsAndMarksThePlayersSave) {
    BuildStory();
    EnterGame();
    const meta::story::gameplot::PlotPhotoServices& photo = meta::story::gameplot::PlotPhotoServices::Get();
    EXPECT_EQ(photo.stars(), Player()->Star());
    EXPECT_EQ(photo.photoTakenAt(2001), 0);
    photo.markPhotoTaken(2001, 3);
    EXPECT_EQ(Player()->Data()->take_photos().at(2001), 3);
    EXPECT_EQ(photo.photoTakenAt(2001), 3);
    const cfg::PBKxTasks* tasks = photo.tasks();
    ASSERT_NE(tasks, nullptr);
    const auto naming = std::find_if(tasks->tasks().begin(), tasks->tasks().end(),
                                     [](const cfg::PBKxTask& task) { return task.dialogue_id() == 2001; });
    ASSERT_NE(naming, tasks->tasks().end());
    EXPECT_EQ(naming->id(), 21102);
    m_story.reset();
    EXPECT_EQ(meta::story::gameplot::PlotPhotoServices::Get().tasks(), nullptr) << "gone with the story";
}

// Plot 1003 (task 11101's) is a scene plot in the room: its comic step ends at once and leaves the comic
// panel to the scene's script, whose actors speak their lines; the plot lasts until the script's stop
// action has ended the step and closed the panel, and the actors leave with it.
TEST_F(StoryCompositionTest, AScenePlotsPlotEndsWithItsScriptAndLeavesNoPanel) {
    cfg::PBKxPlayer save;
    save.add_complete_task_ids(st::kStartTaskId);
    save.set_last_task_id(st::kStartTaskId);
    BuildStory(true, save);
    EnterGame();
    platform::Task<bool> played = m_story->Plots()->PlayPlot(1003, false);
    ASSERT_TRUE(RunUntil([&] { return m_story->ScenePlotRegistry().Find("ScenePlot_Intro") != nullptr; }));
    const st::ScenePlotManager* scene = m_story->ScenePlotRegistry().Find("ScenePlot_Intro");
    m_engine.RunFrames(60);
    EXPECT_FALSE(played.IsCompleted()) << "the plot waits for the scene's script";
    EXPECT_TRUE(m_manager->IsLoaded("UI_plot_01"));
    platform::GameObject* anna = scene->Root()->Find("Anna");
    ASSERT_NE(anna, nullptr);
    EXPECT_TRUE(anna->IsActiveInHierarchy()) << "the actors are on stage";
    EXPECT_TRUE(anna->Find("Bubble")->IsActiveSelf()) << "the first line shows";

    // 8.5 s of script, then the stop action ends the comic step: the plot is over, no panel is left.
    for (int second = 0; second < 15 && !played.IsCompleted(); ++second) {
        m_engine.RunFrames(60);
    }
    ASSERT_TRUE(played.IsCompleted());
    EXPECT_TRUE(played.Result());
    EXPECT_FALSE(scene->IsScriptRunning());
    m_engine.RunFrames(60);
    EXPECT_FALSE(m_manager->IsLoaded("UI_plot_01")) << "the still comic no longer waits for Skip";
    EXPECT_FALSE(anna->IsActiveSelf()) << "the room's own characters take over";
}

TEST_F(StoryCompositionTest, AShownTutorialStepKeepsTouchesOffItsTargetAndHoldsThePopUps) {
    BuildStory();
    EnterGame();
    st::UITutorialController& tutorials = *m_story->Tutorials();
    int targetClicks = 0;
    int otherClicks = 0;
    const auto button = [this](const char* name, float x, int& clicks) {
        platform::GameObject* object = MakeRect(m_canvas, name, {200, 120}, {x, 0});
        object->AddComponent<platform::ui::Image>();
        auto* pressed = object->AddComponent<platform::ui::Button>();
        pressed->OnClick().AddListener([&clicks] { ++clicks; });
        return pressed;
    };
    platform::ui::Button* target = button("Target", -250, targetClicks);
    platform::ui::Button* other = button("Other", 250, otherClicks);
    m_engine.RunFrames(2);
    tutorials.RegisterButton("btn_target", meta::story::tutorial::TutorialTargets::Target(*target));

    EXPECT_FALSE(ui::ViewManagerInstall::SharedServices().isTutorialRunning());
    cfg::PBTutorial tutorial;
    tutorial.set_id(7);
    cfg::PBTutorial::Step& step = *tutorial.add_steps();
    step.set_type(cfg::PBTutorial::EStepType_UI);
    step.mutable_ui()->set_ui_type(cfg::PBTutorialUI::EType_Button);
    step.mutable_ui()->set_button_key("btn_target");
    step.mutable_finish()->set_finish_type(cfg::PBTutorialFinish::EType_ClickButton);
    step.mutable_finish()->set_button_key("btn_target");
    ASSERT_TRUE(tutorials.RunTutorial(tutorial));
    EXPECT_TRUE(ui::ViewManagerInstall::SharedServices().isTutorialRunning()) << "no pop-up while it runs";

    // The program's input asks the shown step: only its target takes a touch.
    Tap(*other->GetGameObject());
    m_engine.RunFrames(2);
    Tap(*target->GetGameObject());
    m_engine.RunFrames(2);
    EXPECT_EQ(otherClicks, 0);
    EXPECT_EQ(targetClicks, 1);
}

} // namespace
} // namespace orvel::meta::composition::test
