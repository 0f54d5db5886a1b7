// The number counters: a count that stretches when changes pile up, a steady-rate run to a new value, and
// the rounding of the numbers shown on the way.

#include "platform/ui/UITestSupport.h"
#include "platform/ui/widgets/Text.h"
#include "ui/framework/counters/AnimateNumberTextWidget.h"
#include "ui/framework/counters/AnimatedNumber.h"
#include "ui/framework/counters/UIExtension.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using platform::GameObject;
using platform::ui::Text;

class NumberCounterTest : public UITest {
protected:
    NumberCounterTest() { m_canvas = MakeCanvas(); }

    // A counter widget whose text is on a child, found by the widget itself.
    ui::AnimateNumberTextWidget* MakeWidget() {
        GameObject* object = MakeRect(m_canvas, "Counter", {200, 60});
        m_text = MakeRect(object, "number", {200, 60})->AddComponent<Text>();
        return object->AddComponent<ui::AnimateNumberTextWidget>();
    }

    GameObject* m_canvas = nullptr;
    Text* m_text = nullptr;
};

TEST_F(NumberCounterTest, ACountRunsFromStartToEndInASecond) {
    ui::AnimateNumberTextWidget* counter = MakeWidget();
    counter->start = 10;
    counter->end = 20;
    counter->Play();
    m_engine.RunFrames(30);
    EXPECT_EQ(m_text->GetText(), "15");
    m_engine.RunFrames(30);
    EXPECT_EQ(m_text->GetText(), "20");
    m_engine.RunFrame();
    EXPECT_TRUE(counter->IsCompleted());
    EXPECT_EQ(counter->start, 20);
    EXPECT_EQ(counter->duration, 1.0f);
}

TEST_F(NumberCounterTest, ChangesDuringACountStretchItUpToThreeSeconds) {
    ui::AnimateNumberTextWidget* counter = MakeWidget();
    counter->end = 100;
    counter->Play();
    EXPECT_EQ(counter->duration, 1.0f) << "a fresh count lasts a second";
    const float expected[] = {1.25f, 1.5625f, 1.953125f, 2.4414062f, 3.0f, 3.0f};
    for (float duration : expected) {
        counter->Play();
        EXPECT_FLOAT_EQ(counter->duration, duration);
    }
    // The count goes on from where it is, towards the newest end.
    m_engine.RunFrames(90);
    counter->end = 200;
    counter->Play();
    m_engine.RunFrames(90);
    EXPECT_EQ(m_text->GetText(), "200");
    m_engine.RunFrame();
    EXPECT_TRUE(counter->IsCompleted());
}

// Frames of 1/64 s reach exactly the halfway point of a count after 32 frames.
TEST(NumberCounterRounding, HalfwayValuesRoundToTheEvenNeighbour) {
    platform::Engine engine({.fixedStepSeconds = 1.0 / 64});
    platform::ui::UISystem ui(engine, {.screenSize = {1080, 1920}});
    struct Case {
        int end;
        const char* shown; // halfway from 0
    };
    const Case cases[] = {{5, "2"}, {7, "4"}, {-5, "-2"}, {3, "2"}};
    for (const Case& c : cases) {
        GameObject* object = engine.GetScene().CreateObject("Counter");
        object->AddComponent<platform::ui::RectTransform>();
        auto* text = object->AddComponent<Text>();
        auto* counter = object->AddComponent<ui::AnimateNumberTextWidget>();
        counter->end = c.end;
        counter->Play();
        engine.RunFrames(32);
        EXPECT_EQ(text->GetText(), c.shown) << "half of " << c.end;
    }
}

TEST_F(NumberCounterTest, AnAnimatedNumberRunsToEachValueAtTheSameRate) {
    GameObject* object = MakeRect(m_canvas, "Gems", {200, 60});
    auto* text = object->AddComponent<Text>();
    auto* number = object->AddComponent<ui::AnimatedNumber>();
    number->SetNumber(100);
    m_engine.RunFrames(20);
    EXPECT_EQ(text->GetText(), "50");
    m_engine.RunFrames(20); // 1 / 1.5 s in all
    EXPECT_EQ(text->GetText(), "100");
    // Down again from what it shows, over the same time, ending exactly on the value.
    number->SetNumber(40);
    m_engine.RunFrames(20);
    EXPECT_EQ(text->GetText(), "70");
    m_engine.RunFrames(30);
    EXPECT_EQ(number->GetCurrentNumber(), 40.0f);
    EXPECT_EQ(text->GetText(), "40");
    number->SetNumber(7, false);
    EXPECT_EQ(text->GetText(), "7") << "at once";
}

TEST_F(NumberCounterTest, PlayAnimateCounterGivesATextItsCounter) {
    GameObject* object = MakeRect(m_canvas, "Stars", {200, 60});
    auto* text = object->AddComponent<Text>();
    ui::UIExtension::PlayAnimateCounter(*text, 10, 30, 2.0f);
    EXPECT_EQ(text->GetText(), "10") << "starts from the start value";
    ASSERT_NE(object->GetComponent<ui::AnimatedNumber>(), nullptr);
    m_engine.RunFrames(15);
    EXPECT_EQ(text->GetText(), "20");
    m_engine.RunFrames(15);
    EXPECT_EQ(text->GetText(), "30");
    ui::UIExtension::PlayAnimateCounter(*text, 30, 0);
    EXPECT_EQ(object->GetComponents<ui::AnimatedNumber>().size(), 1u) << "the counter is reused";
}

} // namespace
} // namespace orvel::test
