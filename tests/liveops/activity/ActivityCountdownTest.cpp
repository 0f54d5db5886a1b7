// The countdown widget on an engine stepping one real second a frame: the display choice, the local
// per-second countdown, the per-second re-asking, the day-less hour form, the finished text, asset errors.

#include "liveops/activity/UIActivityCountdown.h"
#include "platform/core/Engine.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/widgets/Text.h"

#include <gtest/gtest.h>

namespace orvel::liveops::activity {
namespace {

using platform::TimeSpan;

// The spans are days, hours, minutes and seconds. From a day up the text has days and hours, from
// an hour up hours and minutes, with smaller units dropped: 5:07:09 gives "5h7m left". Whole days
// stand alone, without the suffix. Under an hour the text stays empty and the step only names
// which seconds display takes over; zero and less both finish.
TEST(ActivityCountdown, TheDisplayFollowsTheSizeOfTheTimeLeft) {
    const CountdownWords words{.day = "d", .hour = "h", .minute = "m", .second = "s", .suffix = " left"};
    struct Case {
        TimeSpan left;
        std::string text;
        CountdownStep::Next next;
    };
    const Case cases[] = {
        {TimeSpan(2, 0, 0, 0), "2d", CountdownStep::Next::HourCheck},
        {TimeSpan(2, 3, 0, 0), "2d3h left", CountdownStep::Next::HourCheck},
        {TimeSpan(0, 5, 7, 9), "5h7m left", CountdownStep::Next::MinuteCheck},
        {TimeSpan(0, 0, 59, 59), "", CountdownStep::Next::SecondsCheck},
        {TimeSpan(0, 0, 0, 30), "", CountdownStep::Next::SecondsShow},
        {TimeSpan(0), "", CountdownStep::Next::Finished},
        {TimeSpan(-5), "", CountdownStep::Next::Finished},
    };
    for (const Case& c : cases) {
        const CountdownStep step = ChooseCountdown(c.left, words);
        EXPECT_EQ(step.text, c.text) << c.left.TotalSeconds();
        EXPECT_EQ(step.next, c.next) << c.left.TotalSeconds();
    }
    // 3599 seconds are 59 * 60 + 59, the longest time this form has to show.
    EXPECT_EQ(MinuteSecondText(3599, words), "59m59s left");
}

// A feature ending at a second of the engine's real time; counts how often it is asked.
class EndingAt final : public player::IActivitySurplusTime {
public:
    explicit EndingAt(const platform::Engine& engine) : m_engine(engine) {}
    // Goes below zero once the end has passed, so the widget also meets negative times. The count
    // is mutable because the interface's method is const.
    platform::TimeSpan GetSurplusTime() const override {
        ++asked;
        return TimeSpan::FromSeconds(endSecond - m_engine.GetTime().RealtimeSinceStartup());
    }
    double endSecond = 0;
    mutable int asked = 0;

private:
    const platform::Engine& m_engine;
};

// The widget finds its time source through a static resolver, set for each test and cleared after
// it. Guild GVG is the one type answered with null, to stand for a source that does not exist yet.
class CountdownWidget : public ::testing::Test {
protected:
    CountdownWidget() {
        UIActivityCountdown::SetSourceResolver([this](CountdownType type) -> const player::IActivitySurplusTime* {
            return type == CountdownType::GuildGVG ? nullptr : &source;
        });
    }
    // The resolver captures this fixture and would outlive it, so it is taken out again.
    ~CountdownWidget() override { UIActivityCountdown::SetSourceResolver({}); }

    // The object stays inactive until its type, suffix and listener are set, because enabling it
    // is what starts the widget and writes the first text; tests can read the label without
    // running a frame. The source and the label pointer are shared: a second call moves the end
    // for earlier widgets too and points the label at the new one.
    UIActivityCountdown* Make(CountdownType type, double secondsLeft) {
        source.endSecond = m_engine.GetTime().RealtimeSinceStartup() + secondsLeft;
        platform::GameObject* object = m_engine.GetScene().CreateObject("Countdown");
        object->SetActive(false);
        object->AddComponent<platform::ui::RectTransform>();
        label = object->AddComponent<platform::ui::Text>();
        auto* widget = object->AddComponent<UIActivityCountdown>();
        widget->activityCountdownType = static_cast<int32_t>(type);
        widget->Suffix = "!";
        widget->OnTimeOver.Add([this] { ++timeOvers; });
        object->SetActive(true);
        return widget;
    }

    // One frame is one second, so the frame counts in the tests can be read as seconds. The delta
    // limit lies above that step.
    platform::Engine m_engine{{.fixedStepSeconds = 1.0, .maxDeltaSeconds = 2.0}};
    platform::ui::UISystem m_ui{m_engine};
    EndingAt source{m_engine};
    platform::ui::Text* label = nullptr;
    int timeOvers = 0;
};

// After one frame 3598 seconds are left, 59 minutes and 58 seconds; 3597 frames later one second
// is left. The last three frames run past the end, so a repeated event would show in the count.
TEST_F(CountdownWidget, UnderAnHourItCountsDownLocallyThenFinishesAndSaysSoOnce) {
    Make(CountdownType::RankPvp, 3599);
    m_engine.RunFrames(1);
    EXPECT_EQ(label->GetText(), "59mins58secs!");
    // Taken after the first frame, when the local countdown is already running; from here the
    // widget has to subtract the seconds itself.
    const int asked = source.asked;
    m_engine.RunFrames(3597);
    EXPECT_EQ(label->GetText(), "0mins1secs!");
    EXPECT_EQ(source.asked, asked) << "the local countdown does not ask again";
    m_engine.RunFrames(3);
    EXPECT_EQ(label->GetText(), "Finished");
    EXPECT_EQ(timeOvers, 1);
}

TEST_F(CountdownWidget, ItsFirstFrameFitsTheSurroundingLayoutToTheTextBeforeTheFrameIsDrawn) {
    // A row that sizes itself to its children, as the badges around a countdown do.
    platform::GameObject* row = m_engine.GetScene().CreateObject("Row");
    auto* rowRect = row->AddComponent<platform::ui::RectTransform>();
    row->AddComponent<platform::ui::HorizontalLayoutGroup>();
    row->AddComponent<platform::ui::ContentSizeFitter>()->SetHorizontalFit(
        platform::ui::ContentSizeFitter::FitMode::PreferredSize);
    // The widget joins the row after its text is written, so the row's width can only come from a
    // layout made during the frame.
    Make(CountdownType::RankPvp, 3 * 3600 + 90)->GetGameObject()->SetParent(row); // written on enabling
    float widthAfterUpdate = -1.0f;
    // Records the width in the update phase of the first frame. The starting -1 marks it as not
    // yet taken, since a fitted width is not negative.
    m_engine.AddFrameHook(platform::FramePhase::AfterUpdate, [&] {
        if (widthAfterUpdate < 0.0f) {
            widthAfterUpdate = rowRect->GetSizeDelta().x;
        }
    });
    m_engine.RunFrames(1);
    // With an empty text both widths could be zero and the comparison would pass without any
    // layout.
    ASSERT_GT(label->GetPreferredWidth(), 0.0f);
    EXPECT_FLOAT_EQ(widthAfterUpdate, label->GetPreferredWidth()) << "laid out in the widget's first frame";
}

// The clock form leaves out the suffix. Ten frames mean ten questions to the source, and the 25
// after them pass the end by five seconds, with the event still sent once.
TEST_F(CountdownWidget, UnderAMinuteItShowsClockTimeAndAsksEverySecond) {
    Make(CountdownType::NewPvp, 30);
    EXPECT_EQ(label->GetText(), "00:00:30");
    const int asked = source.asked;
    m_engine.RunFrames(10);
    EXPECT_EQ(label->GetText(), "00:00:20");
    EXPECT_EQ(source.asked, asked + 10);
    m_engine.RunFrames(25);
    EXPECT_EQ(label->GetText(), "Finished");
    EXPECT_EQ(timeOvers, 1);
}

// 26 hours are one day and two hours, and this type shows just the two hours. The event belongs to
// a countdown that runs out, so starting with nothing left gives the finished text alone. No frame
// runs, so the first widget does not notice that the shared end has moved.
TEST_F(CountdownWidget, TheStageGiftPackDropsWholeDaysAndNoTimeLeftFinishesWithoutTheEvent) {
    Make(CountdownType::StageGiftPack, 26 * 3600);
    EXPECT_EQ(label->GetText(), "02:00:00");
    Make(CountdownType::PveActivity, 0);
    EXPECT_EQ(label->GetText(), "Finished");
    EXPECT_EQ(timeOvers, 0);
    Make(CountdownType::PveActivity, 2 * 86400 + 3 * 3600);
    EXPECT_EQ(label->GetText(), "2days3hours!");
}

// The resolver would answer for the daily task type, so its empty label comes from the type
// itself. For guild GVG the type is known but its source is null, and the widget goes on through
// two frames without a text.
TEST_F(CountdownWidget, ATypeWithoutASourceShowsNothingAndAMissingSourceWaits) {
    Make(CountdownType::BattlepassDailyTask, 100);
    EXPECT_EQ(label->GetText(), "");
    EXPECT_THROW(UIActivityCountdown::GetTimeGetter(27), std::logic_error);
    EXPECT_THROW(UIActivityCountdown::GetTimeGetter(39), std::logic_error);
    Make(CountdownType::GuildGVG, 100);
    m_engine.RunFrames(2);
    EXPECT_EQ(label->GetText(), "");
}

TEST_F(CountdownWidget, ALanguageSwitchRewritesTheTextAtOnceAndADestroyedWidgetIsNotTold) {
    platform::l10n::Localization localization;
    ASSERT_TRUE(localization.LoadLocales(
        R"({"locales": [{"code": "en", "name": "English"}, {"code": "fr", "name": "French"}], "default": "en"})"));
    for (std::string_view table :
         {R"({"table": "Match3", "locale": "en", "entries": {"UI_TimeUnit_Day": "d", "UI_TimeUnit_Hour": "h"}})",
          R"({"table": "Match3", "locale": "fr", "entries": {"UI_TimeUnit_Day": "j", "UI_TimeUnit_Hour": "h"}})"}) {
        ASSERT_TRUE(localization.LoadStringTable(table));
    }
    // Set before the widget is made, which takes its unit words when it is enabled. Only the day
    // word differs between the two tables, so "d" or "j" tells which language the text was written
    // in.
    m_ui.SetLocalization(&localization);
    UIActivityCountdown* widget = Make(CountdownType::PveActivity, 2 * 86400 + 3 * 3600 + 30);
    EXPECT_EQ(label->GetText(), "2d3h!");
    ASSERT_TRUE(localization.SelectLocale("fr"));
    EXPECT_EQ(label->GetText(), "2j3h!") << "no frame needed: the switch restarts the widget";

    platform::GameObject* object = widget->GetGameObject();
    // Hiding the widget takes it off the language event, so the label keeps its French text until
    // the next enable.
    object->SetActive(false);
    ASSERT_TRUE(localization.SelectLocale("en"));
    EXPECT_EQ(label->GetText(), "2j3h!") << "a hidden widget waits for its next enable";
    object->SetActive(true);
    EXPECT_EQ(label->GetText(), "2d3h!");

    // Destroyed while enabled, when it is still listening. The frame lets the removal finish
    // before the language changes again.
    platform::Destroy(object);
    m_engine.RunFrames(1);
    EXPECT_TRUE(localization.SelectLocale("fr")) << "the destroyed widget left the event (ASan would see it told)";
    // The localization is a local of this test and goes before the fixture's UI system, which must
    // not keep a pointer to it.
    m_ui.SetLocalization(nullptr);
}

} // namespace
} // namespace orvel::liveops::activity
