// The reaction bubbles: durations from plot rows, the stack's limit and lives, the queue and the level
// screen's remarks.
#include "meta/main_screen/MainScreenTypes.h"
#include "meta/story/react/DialogData.h"
#include "meta/story/react/UIReactDialog.h"
#include "meta/story/react/UIReactDialogSystem.h"
#include "platform/ui/UITestSupport.h"
#include "platform/ui/scene/Transform.h"
#include "ui/level/seams/LevelServices.h"

#include <gtest/gtest.h>

namespace orvel::meta::story {
namespace {

namespace cfg = ::Orvel::Match3::Config;

// Checks how plot rows become bubbles and how the bubble system queues, stacks and ends them. Plot
// builds a config row, and DialogData::Parse turns such a row into durations, style, icon and
// text. The system tests hand rows or ready data to Play, step frames of a fixed length, and look
// at the active list, where index 0 is the oldest bubble. Stick time is the wait before the next
// queued bubble may show; show time is how long a bubble lives.
cfg::PBKxPlot Plot(cfg::EKxPlotType type, float stick = 0.0f, float show = 0.0f, std::string key = "UI_Talk") {
    cfg::PBKxPlot plot;
    plot.set_type(type);
    plot.set_stick_duration(stick);
    plot.set_show_duration(show);
    plot.set_textkey(std::move(key));
    return plot;
}

TEST(DialogDataTest, DurationsFallBackByLook) {
    // A stick time of 0 or -1 counts as not given and becomes 2. With both left out, a dialog
    // shows for 7 seconds and a pop text for 2. With a stick time alone, a pop text shows just as
    // long, 3 and 3, while a dialog adds four seconds, 1.5 to 5.5. A show time that is given
    // stays, as the 4 in the last row does.
    const struct {
        cfg::EKxPlotType type;
        float stick, show;
        float wantStick, wantShow;
    } cases[] = {
        {cfg::EKxPlotType_pop_dialog, 0, 0, 2, 7},
        {cfg::EKxPlotType_pop_dialog_2, -1, 0, 2, 7},
        {cfg::EKxPlotType_pop_text, 0, 0, 2, 2},
        {cfg::EKxPlotType_pop_text, 3, 0, 3, 3},
        {cfg::EKxPlotType_pop_dialog, 1.5f, 0, 1.5f, 5.5f},
        {cfg::EKxPlotType_pop_dialog, 0, 4, 2, 4},
    };
    for (const auto& c : cases) {
        cfg::PBKxPlot plot = Plot(c.type, c.stick, c.show);
        plot.set_tipsicon("Lina");
        const DialogData data = DialogData::Parse(plot);
        EXPECT_FLOAT_EQ(data.StickDuration, c.wantStick) << c.type << " " << c.stick << " " << c.show;
        EXPECT_FLOAT_EQ(data.ShowDuration, c.wantShow) << c.type << " " << c.stick << " " << c.show;
        EXPECT_EQ(data.Style, c.type);
        EXPECT_EQ(data.Icon, "Lina");
        EXPECT_EQ(data.Text, "UI_Talk");
    }
}

class ReactDialogSystemTest : public ::orvel::test::UITest {
protected:
    ReactDialogSystemTest() {
        main_screen::RegisterMainScreenTypes();
        platform::GameObject* canvas = MakeCanvas();
        platform::GameObject* root = MakeRect(canvas, "UI_ReactDialog", {1080, 1920});
        platform::GameObject* bubble = MakeRect(root, "Bubble", {600, 200}, {0, 400});
        m_template = bubble->AddComponent<UIReactDialog>();
        platform::GameObject* portrait = MakeRect(bubble, "Portrait", {100, 100});
        m_portraitObject = portrait;
        // The template is switched off before the system receives it, so it is not itself seen as
        // a bubble.
        bubble->SetActive(false);
        m_system = root->AddComponent<UIReactDialogSystem>();
        m_system->Template = m_template;
        m_engine.RunFrame();
    }
    // Level remarks reach the system through LevelServices, whose state outlives a single test
    // unless it is reset.
    ~ReactDialogSystemTest() override { ui::level::LevelServices::Reset(); }

    // Runs frames for that many seconds of the fixed step.
    void Run(double seconds) { m_engine.RunFrames(static_cast<int64_t>(seconds * 60.0 + 0.5)); }
    float Y(size_t index) const {
        return m_system->Active(index)->GetGameObject()->GetComponent<platform::ui::Transform>()->GetPosition().y;
    }

    UIReactDialog* m_template = nullptr;
    UIReactDialogSystem* m_system = nullptr;
    platform::GameObject* m_portraitObject = nullptr;
};

TEST_F(ReactDialogSystemTest, AFourthBubbleDropsTheFirstAndPushesTheOthersDown) {
    const float start = m_template->GetGameObject()->GetComponent<platform::ui::Transform>()->GetPosition().y;
    // The rows have no durations, so they get 2 seconds of stick and 7 of show: the first bubble
    // appears within this call, the others at about 2, 4 and 6 seconds.
    m_system->Play(std::vector<cfg::PBKxPlot>(4, Plot(cfg::EKxPlotType_pop_dialog)));
    ASSERT_EQ(m_system->ActiveCount(), 1u);
    // Kept to compare identity; it is not followed after the bubble is dropped, when the object
    // may be gone.
    UIReactDialog* first = m_system->Active(0);
    Run(4.1);
    ASSERT_EQ(m_system->ActiveCount(), 3u);
    EXPECT_EQ(m_system->Active(0), first);
    Run(2.0); // the fourth shows at 6 s, before the first's 7 s are over
    ASSERT_EQ(m_system->ActiveCount(), 3u);
    EXPECT_NE(m_system->Active(0), first);
    Run(0.5); // the fades are over
    // A newer bubble pushes the older ones down by 200, the template's height, so the oldest of
    // three sits 400 below the start and the newest on it.
    EXPECT_FLOAT_EQ(Y(0), start - 400.0f);
    EXPECT_FLOAT_EQ(Y(1), start - 200.0f);
    EXPECT_FLOAT_EQ(Y(2), start);
}

TEST_F(ReactDialogSystemTest, TheOldestDiesWhenAnyShownBubbleExpires) {
    m_system->Play(DialogData{
        .Style = cfg::EKxPlotType_pop_text, .Icon = {}, .Text = "A", .ShowDuration = 10, .StickDuration = 0.5f});
    m_system->Play(DialogData{
        .Style = cfg::EKxPlotType_pop_text, .Icon = {}, .Text = "B", .ShowDuration = 1, .StickDuration = 0.5f});
    Run(1.0);
    ASSERT_EQ(m_system->ActiveCount(), 2u);
    const UIReactDialog* newer = m_system->Active(1);
    EXPECT_EQ(newer->Data().Text, "B");
    // B's life is over at about 1.5 s: A, the oldest, goes in its place; B follows a frame later.
    int frames = 0;
    // The bound of 120 frames, two seconds, ends the loop if no bubble expires, and the count
    // check below then fails.
    while (m_system->ActiveCount() == 2u && frames < 120) {
        m_engine.RunFrame();
        ++frames;
    }
    ASSERT_EQ(m_system->ActiveCount(), 1u);
    // The survivor is B, whose own time has run out, and not A, which had more than eight seconds
    // left.
    EXPECT_EQ(m_system->Active(0), newer);
    EXPECT_NEAR(m_engine.GetTime().RealtimeSinceStartup(), 1.5, 0.1);
    m_engine.RunFrame();
    EXPECT_EQ(m_system->ActiveCount(), 0u);
}

TEST_F(ReactDialogSystemTest, QueuedBubblesShowOnePerStickTime) {
    for (const char* key : {"A", "B", "C"}) {
        m_system->Play(DialogData{
            .Style = cfg::EKxPlotType_pop_dialog, .Icon = {}, .Text = key, .ShowDuration = 20, .StickDuration = 1.0f});
    }
    // The waits add up to 0.1, 0.6, 1.2, 2.2 and 3.2 seconds, while the bubbles come at about 0, 1
    // and 2. The last wait adds none but lets C's stick time pass, so the queue and the current
    // message are empty afterwards. The 20 seconds of show time keep expiry out of the counts.
    const struct {
        double after;
        size_t shown;
    } steps[] = {{0.1, 1}, {0.5, 1}, {0.6, 2}, {1.0, 3}, {1.0, 3}};
    for (const auto& step : steps) {
        Run(step.after);
        EXPECT_EQ(m_system->ActiveCount(), step.shown) << step.after;
    }
    EXPECT_EQ(m_system->QueuedCount(), 0u);
    EXPECT_EQ(m_system->CurrentPopMessage(), nullptr);
}

TEST_F(ReactDialogSystemTest, PlotRowsGetTheirDefaultsAndShowAtOnce) {
    m_system->Play(std::vector<cfg::PBKxPlot>{Plot(cfg::EKxPlotType_pop_text, 0, 0, "First")});
    // No frame has run since Play, so the first bubble of an idle system does not wait for an
    // update.
    ASSERT_EQ(m_system->ActiveCount(), 1u);
    EXPECT_FLOAT_EQ(m_system->Active(0)->Data().ShowDuration, 2.0f);
    EXPECT_TRUE(m_system->Active(0)->GetGameObject()->IsActiveSelf());
    Run(2.1);
    EXPECT_EQ(m_system->ActiveCount(), 0u);
}

TEST_F(ReactDialogSystemTest, LevelRemarksQueueAPopTextWhileTheSystemLives) {
    // The fixture does not connect LevelServices to the system, yet the remark arrives and takes
    // the look and the 2 seconds of a pop text.
    ui::level::LevelServices::ShowReactDialog("UI_Match3_Great");
    Run(0.1);
    ASSERT_EQ(m_system->ActiveCount(), 1u);
    const DialogData& data = m_system->Active(0)->Data();
    EXPECT_EQ(data.Text, "UI_Match3_Great");
    EXPECT_EQ(data.Style, cfg::EKxPlotType_pop_text);
    EXPECT_FLOAT_EQ(data.ShowDuration, 2.0f);

    // The reference to the bubble's data is not used past this point, as the bubbles may go with
    // the system's object.
    platform::Destroy(m_system->GetGameObject());
    Run(0.1);
    EXPECT_EQ(UIReactDialogSystem::Instance(), nullptr);
    ui::level::LevelServices::ShowReactDialog("UI_Match3_Great"); // nothing to show it: no effect
}

TEST_F(ReactDialogSystemTest, ABubbleShowsInFrontOfPanelsOpenedAfterTheSystem) {
    platform::GameObject* parent = m_system->GetGameObject()->GetParent();
    ASSERT_NE(parent, nullptr);
    MakeRect(parent, "UI_Match3", {1080, 1920}); // a full-screen panel opened later, drawn after the system
    ui::level::LevelServices::ShowReactDialog("UI_Match3_Great");
    Run(0.1);
    ASSERT_EQ(m_system->ActiveCount(), 1u);
    // Later siblings are drawn on top. The new panel was the last child until the remark came, so
    // the system must have moved its own object to the end.
    EXPECT_EQ(parent->GetChild(parent->GetChildCount() - 1), m_system->GetGameObject())
        << "the bubble is drawn over the level screen";
}

TEST_F(ReactDialogSystemTest, AnOlderPopTextHidesInsteadOfMoving) {
    m_system->Play(std::vector<cfg::PBKxPlot>{Plot(cfg::EKxPlotType_pop_text, 0.5f, 5),
                                              Plot(cfg::EKxPlotType_pop_dialog, 0.5f, 5)});
    // Past the 0.5 seconds of stick time, so the dialog has joined. The pop text has most of its 5
    // seconds left and still counts as active, though its object is hidden.
    Run(0.6);
    ASSERT_EQ(m_system->ActiveCount(), 2u);
    EXPECT_FALSE(m_system->Active(0)->GetGameObject()->IsActiveSelf());
    EXPECT_TRUE(m_system->Active(1)->GetGameObject()->IsActiveSelf());
}

} // namespace
} // namespace orvel::meta::story
