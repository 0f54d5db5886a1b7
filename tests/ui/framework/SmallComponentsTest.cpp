// Small components: the double-tap guard, the press scale, sibling copies of a template, and the
// transition panel's task.

#include "SharedWidgetTest.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "ui/framework/widgets/PressScale.h"
#include "ui/framework/widgets/UIButtonTool.h"
#include "ui/framework/widgets/UIHelper.h"
#include "ui/framework/widgets/UITransition.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using platform::GameObject;
using platform::ui::Button;

class SmallComponentsTest : public SharedWidgetTest {
protected:
    Button* MakeButton(const char* name) {
        GameObject* object = MakeRect(m_canvas, name, {200, 100});
        object->AddComponent<platform::ui::Image>();
        auto* button = object->AddComponent<Button>();
        button->OnClick().AddListener([this] { ++m_clicks; });
        return button;
    }
    int m_clicks = 0;
};

TEST_F(SmallComponentsTest, ASecondTapWithinTheGuardIsNotDelivered) {
    Button* button = MakeButton("Buy");
    button->GetGameObject()->AddComponent<ui::UIButtonTool>();
    auto& input = m_ui.GetTestInput();
    input.Tap(*button->GetGameObject());
    m_engine.RunFrame();
    EXPECT_EQ(m_clicks, 1);
    input.Tap(*button->GetGameObject());
    m_engine.RunFrame();
    EXPECT_EQ(m_clicks, 1) << "within 0.1 s";
    m_engine.RunFrames(6);
    input.Tap(*button->GetGameObject());
    m_engine.RunFrame();
    EXPECT_EQ(m_clicks, 2) << "after the guard";

    // The wait runs on while the button's object is off.
    m_engine.RunFrames(10);
    input.Tap(*button->GetGameObject());
    m_engine.RunFrame();
    button->GetGameObject()->SetActive(false);
    m_engine.RunFrames(10);
    button->GetGameObject()->SetActive(true);
    EXPECT_TRUE(button->IsEnabled());
    input.Tap(*button->GetGameObject());
    m_engine.RunFrame();
    EXPECT_EQ(m_clicks, 4);
}

TEST_F(SmallComponentsTest, APressShrinksTheButtonAndAReleaseGrowsItBack) {
    Button* button = MakeButton("Play");
    auto* press = button->GetGameObject()->AddComponent<ui::PressScale>();
    const auto* transform = platform::ui::Transform::Of(button->GetGameObject());
    const auto centre = *platform::ui::TestInput::ScreenCenterOf(*button->GetGameObject());
    m_ui.GetTestInput().PointerDown(centre);
    m_engine.RunFrame();
    EXPECT_TRUE(press->IsPressed);
    m_engine.RunFrames(3);
    const float halfway = transform->GetLocalScale().x;
    EXPECT_LT(halfway, 1.0f);
    EXPECT_GT(halfway, 0.9f);
    m_engine.RunFrames(10);
    EXPECT_FLOAT_EQ(transform->GetLocalScale().x, 0.9f) << "0.9 after 0.1 s, and no further";

    // Not interactable: the scale stays where it is, even on release.
    button->SetInteractable(false);
    m_ui.GetTestInput().PointerUp(centre);
    m_engine.RunFrames(10);
    EXPECT_FALSE(press->IsPressed);
    EXPECT_FLOAT_EQ(transform->GetLocalScale().x, 0.9f);
    button->SetInteractable(true);
    m_engine.RunFrames(3);
    EXPECT_GT(transform->GetLocalScale().x, 0.9f);
    m_engine.RunFrames(10);
    EXPECT_FLOAT_EQ(transform->GetLocalScale().x, 1.0f);
}

TEST_F(SmallComponentsTest, ElemGeneratorReusesHiddenCopiesBeforeMakingNew) {
    GameObject* list = MakeRect(m_canvas, "List", {400, 400});
    GameObject* proto = MakeRect(list, "Row", {400, 40});
    proto->SetActive(false);
    GameObject* a = ui::UIHelper::ElemGenerator(*proto);
    GameObject* b = ui::UIHelper::ElemGenerator(*proto);
    EXPECT_NE(a, proto);
    EXPECT_NE(a, b);
    EXPECT_EQ(list->GetChildCount(), 3u);
    EXPECT_EQ(list->GetChild(2), b) << "the newest at the end";

    ui::UIHelper::HideAllChild(*list);
    EXPECT_FALSE(a->IsActiveSelf());
    // The later hidden copy first, then the earlier, then a new one.
    EXPECT_EQ(ui::UIHelper::ElemGenerator(*proto), b);
    EXPECT_EQ(ui::UIHelper::ElemGenerator(*proto), a);
    EXPECT_EQ(list->GetChild(2), a) << "moved to the end";
    GameObject* c = ui::UIHelper::ElemGenerator(*proto);
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    EXPECT_EQ(list->GetChildCount(), 4u);
    EXPECT_FALSE(proto->IsActiveSelf()) << "the template itself is never handed out";

    // Without moving it stays where it was.
    c->SetActive(false);
    b->SetAsLastSibling();
    const size_t at = c->GetSiblingIndex();
    EXPECT_EQ(ui::UIHelper::ElemGenerator(*proto, false), c);
    EXPECT_EQ(c->GetSiblingIndex(), at);
}

TEST_F(SmallComponentsTest, EachOpeningAndClosingOfATransitionHasItsOwnTask) {
    auto* transition = MakeRect(m_canvas, "UI_Transitions_001", {1080, 1920})->AddComponent<ui::UITransition>();
    transition->OnOpen(); // no open animation: opened at once
    const platform::Task<void> opened = transition->Task();
    EXPECT_TRUE(opened.IsCompleted());
    EXPECT_EQ(transition->GetUIState(), ui::UIBase::EUIState::Opened);
    transition->OnClose();
    const platform::Task<void> closed = transition->Task();
    EXPECT_TRUE(closed.IsCompleted());
    EXPECT_NE(opened.State(), closed.State()) << "a new task for the closing";
    EXPECT_EQ(transition->GetUIState(), ui::UIBase::EUIState::Closed);
}

} // namespace
} // namespace orvel::test
