// The idle tap hint: its target and its timing on the bare main screen.
#include "meta/story/play/UINotificationClick.h"
#include "meta/story/seams/StoryServices.h"
#include "platform/ui/UITestSupport.h"
#include "platform/ui/scene/Transform.h"
#include "player/PlayerFixture.h"
#include "ui/framework/seams/UIServices.h"

#include "PBKxTask.pb.h"

#include <gtest/gtest.h>

#include <optional>

namespace orvel::meta::story {
namespace {

namespace cfg = ::Orvel::Match3::Config;

// Checks which button the idle hint points at and when it appears. The target and tick rules are
// static functions, tested from tables without a scene. The timing tests run the real widget on a
// small canvas, with a fake main screen that supplies the buttons and a fake task source, and
// measure delays on the engine's own clock while stepping frames. Services must be set before the
// hint's object is activated, and they are cleared when the fixture ends.
std::optional<cfg::PBKxTask> Task(int32_t type, int32_t cost) {
    cfg::PBKxTask task;
    task.set_id(101);
    task.set_tasktype(type);
    task.set_cost(cost);
    return task;
}

TEST(IdleHintTargetTest, PlayUntilTheStarsPayForTheNextTask) {
    // With a type 1 task costing 40, 30 stars still mean Play and exactly 40 already mean Task. A
    // type 3 task is chosen even with 0 stars, so its cost plays no part, and without a task 100
    // stars change nothing.
    const struct {
        std::optional<cfg::PBKxTask> next;
        int32_t stars;
        EUIMainIcon target;
    } cases[] = {
        {std::nullopt, 100, EUIMainIcon::Play}, {Task(1, 40), 30, EUIMainIcon::Play},
        {Task(1, 40), 40, EUIMainIcon::Task},   {Task(2, 40), 41, EUIMainIcon::Task},
        {Task(3, 40), 0, EUIMainIcon::Task},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UINotificationClick::ChooseTarget(c.next ? &*c.next : nullptr, c.stars), c.target)
            << (c.next ? c.next->tasktype() : -1) << " " << c.stars;
    }
}

TEST(IdleHintTargetTest, TheTickIsAFifthOfTheIntervalWithinOneToTenSeconds) {
    // 10 / 5 gives 2 and 25 / 5 gives 5; 2 / 5 = 0.4 is raised to 1, and 100 / 5 = 20 is cut to
    // 10.
    const std::pair<float, float> cases[] = {{10, 2}, {2, 1}, {100, 10}, {200, 10}, {25, 5}};
    for (const auto& [interval, period] : cases) {
        EXPECT_FLOAT_EQ(UINotificationClick::TickPeriod(interval), period) << interval;
    }
}

class RecordingMain : public ui::IMainScreen {
public:
    bool IsPresent() const override { return true; }
    // Notes the request before answering, so a test can read the latest choice from the back of
    // the list. An icon other than Play gets the task button.
    platform::GameObject* GetIconTransfrom(EUIMainIcon icon) override {
        asked.push_back(icon);
        return icon == EUIMainIcon::Play ? play : task;
    }
    platform::GameObject* play = nullptr;
    platform::GameObject* task = nullptr;
    std::vector<EUIMainIcon> asked;
};

class NextTask : public IStoryTasks {
public:
    // The pointer leads into this object's own optional, so it holds until next is reset; an empty
    // optional gives null.
    const cfg::PBKxTask* GetNextTask() override { return next ? &*next : nullptr; }
    std::optional<cfg::PBKxTask> next;
};

class IdleHintTest : public ::orvel::test::UITest {
protected:
    IdleHintTest() {
        m_player = &m_players.MakeLoaded();
        ui::UIServices::SetPlayer(m_player);
        ui::UIServices::SetMainScreen(&m_main);
        StoryServices::SetTasks(&m_tasks);
        platform::GameObject* canvas = MakeCanvas();
        // The two buttons differ in x alone, 300 against -300, so comparing x is enough to tell
        // which one the effect sits on.
        m_main.play = MakeRect(canvas, "PlayButton", {200, 100}, {300, -800});
        m_main.task = MakeRect(canvas, "TaskButton", {200, 100}, {-300, -800});
        platform::GameObject* holder = MakeRect(canvas, "Hint", {10, 10});
        // The effect root is a child of the object that carries the widget, so hiding the effect
        // leaves the widget's own object active and ticking.
        platform::GameObject* root = MakeRect(holder, "EffectRoot", {10, 10});
        platform::GameObject* effect = MakeRect(root, "Effect", {10, 10});
        m_root = root;
        m_effect = effect->GetComponent<platform::ui::Transform>();
        holder->SetActive(false);
        m_hint = holder->AddComponent<UINotificationClick>();
        m_hint->EffectRoot = root;
        m_hint->Effect = m_effect;
        holder->SetActive(true);
    }
    ~IdleHintTest() override {
        // The services point at members of this fixture and must not outlive them.
        StoryServices::SetTasks(nullptr);
        ui::UIServices::SetMainScreen(nullptr);
        ui::UIServices::SetPlayer(nullptr);
    }
    void SetLevel(int32_t level) { m_player->Data()->set_level(level); }
    // Seconds until the effect first shows (within `limit`); -1 when it does not.
    double SecondsUntilShown(double limit) {
        const double start = m_engine.GetTime().RealtimeSinceStartup();
        while (m_engine.GetTime().RealtimeSinceStartup() - start < limit) {
            // The frame runs before the check, so an effect that is already visible gives one
            // frame's time and not 0, which keeps a positive result distinct from the -1 of a
            // timeout.
            m_engine.RunFrame();
            if (m_root->IsActiveSelf()) {
                return m_engine.GetTime().RealtimeSinceStartup() - start;
            }
        }
        return -1.0;
    }

    player::test::PlayerFixture m_players;
    player::PlayerData* m_player = nullptr;
    RecordingMain m_main;
    NextTask m_tasks;
    UINotificationClick* m_hint = nullptr;
    platform::GameObject* m_root = nullptr;
    platform::ui::Transform* m_effect = nullptr;
};

TEST_F(IdleHintTest, ShowsBetweenTenAndTwelveSecondsOnThePlayButton) {
    SetLevel(10);
    const double shown = SecondsUntilShown(20);
    // The window is one tick wide: a ten-second interval ticks every 10 / 5 = 2 seconds, so the
    // deadline can be noticed up to two seconds late. The small margin absorbs rounding in the
    // summed frame times.
    EXPECT_GT(shown, 10.0);
    EXPECT_LE(shown, 12.0 + 1e-6);
    const auto play = m_main.play->GetComponent<platform::ui::Transform>()->GetPosition();
    EXPECT_FLOAT_EQ(m_effect->GetPosition().x, play.x);
    EXPECT_FLOAT_EQ(m_effect->GetPosition().y, play.y);
    EXPECT_EQ(m_main.asked.back(), EUIMainIcon::Play);
}

TEST_F(IdleHintTest, PointsAtTheTaskEntryWhenTheStarsPay) {
    SetLevel(12);
    // Type 3 leads to the task button whatever the star count, so the player's stars need no
    // setting here.
    m_tasks.next = Task(3, 999);
    ASSERT_GT(SecondsUntilShown(13), 0.0);
    const auto task = m_main.task->GetComponent<platform::ui::Transform>()->GetPosition();
    EXPECT_FLOAT_EQ(m_effect->GetPosition().x, task.x);
}

TEST_F(IdleHintTest, APlayerBelowTheLevelNeverSeesIt) {
    // One below the level 10 that the showing test uses; 40 seconds leave room for several
    // intervals.
    SetLevel(9);
    EXPECT_LT(SecondsUntilShown(40), 0.0);
}

TEST_F(IdleHintTest, WhileShownTheDeadlineMovesOnSoATapHidesItForAFullInterval) {
    SetLevel(10);
    ASSERT_GT(SecondsUntilShown(13), 0.0);
    m_engine.RunFrames(60 * 5);
    const double now = m_engine.GetTime().RealtimeSinceStartup();
    EXPECT_GT(m_hint->NextTargetTime(), now + 5.0); // pushed forward by the ticks while showing
    m_ui.GetTestInput().TapAt({540, 960});
    m_engine.RunFrames(2);
    EXPECT_FALSE(m_root->IsActiveSelf());
    const double shown = SecondsUntilShown(20);
    // Slightly under 10 because the two frames after the tap, about 0.03 seconds, have passed
    // before this measurement starts.
    EXPECT_GT(shown, 9.9);
}

} // namespace
} // namespace orvel::meta::story
