// The confirm and offline prompts from the game's own prefabs, opened by the panel manager and tapped as a
// finger would.

#include "PanelTestSupport.h"

#include "platform/core/Log.h"
#include "platform/ui/widgets/Text.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/prompts/UIKxMakeSurePanel.h"
#include "ui/framework/prompts/UIOfflinePanel.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace orvel::test {
namespace {

using ui::UIKxMakeSurePanel;
using ui::UIManager;
using ui::UIOfflinePanel;
using EUIState = ui::UIBase::EUIState;

class PromptPanelTest : public PanelTest {
protected:
    // The catalog, root and canvas come from the base fixture, whose constructor has finished by
    // the time the manager is built. The manager gets plain pointers to them; as a member of the
    // derived class it is also destroyed before the base's members.
    PromptPanelTest()
        : m_manager(ui::UIManagerServices{.catalog = m_catalog.get(), .root = m_root, .canvas = m_canvas}) {}

    // Taps a child of an open prompt (a path below the panel's root) and lets the panels settle.
    void Tap(std::string_view panel, std::string_view child) {
        // A failed assertion here leaves this helper but not the calling test, which goes on to
        // its own checks.
        ASSERT_TRUE(m_ui.GetTestInput().Tap("Canvas/" + std::string(panel) + "/" + std::string(child)))
            << panel << "/" << child;
        // Thirty frames rather than the default twenty, so a tap that closes a panel has also
        // finished closing it when the caller looks.
        Settle(30);
    }
    // A closed panel, a wrong path or an object without a Text all give "(no text)", so a mistake
    // shows up as a failed comparison instead of a null access.
    std::string TextAt(std::string_view panel, std::string_view child) {
        UIBase* open = m_manager.GetPanel(panel);
        platform::GameObject* object = open ? open->GetGameObject()->Find(child) : nullptr;
        auto* text = object ? object->GetComponent<platform::ui::Text>() : nullptr;
        return text ? text->GetText() : std::string("(no text)");
    }
    // Reads the object's own active flag, not that of its parents. A missing panel or child counts
    // as inactive, so an expected false does not prove that the child exists.
    bool ActiveAt(std::string_view panel, std::string_view child) {
        UIBase* open = m_manager.GetPanel(panel);
        platform::GameObject* object = open ? open->GetGameObject()->Find(child) : nullptr;
        return object != nullptr && object->IsActiveSelf();
    }

    using UIBase = ui::UIBase;
    UIManager m_manager;
};

TEST_F(PromptPanelTest, ConfirmationButtonsRunTheirActionThenClose) {
    struct Case {
        const char* button;
        int cancels;
        int sures;
    };
    // The close button runs neither action, and each of the other two runs its own action exactly
    // once.
    const Case cases[] = {{"closeBtn", 0, 0}, {"cancleBtn", 1, 0}, {"sureBtn", 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        int cancels = 0;
        int sures = 0;
        // The actions capture this round's counters by reference. That holds because the panel is
        // closed and released before the round ends. The left button's text is left out on
        // purpose, for the check that the prefab's text stays.
        m_manager.Open<UIKxMakeSurePanel>(UIKxMakeSurePanel::OpenParam{.title = "Leave the level?",
                                                                       .content = "Your moves are lost.",
                                                                       .rightButtonText = "Leave",
                                                                       .cancleAction = [&] { ++cancels; },
                                                                       .sureAction = [&] { ++sures; }});
        Settle(30);
        ASSERT_EQ(m_manager.Get<UIKxMakeSurePanel>()->GetUIState(), EUIState::Opened);
        EXPECT_EQ(TextAt("UI_MakeSurePanel", "Root/Header/title"), "Leave the level?");
        EXPECT_EQ(TextAt("UI_MakeSurePanel", "Root/content"), "Your moves are lost.");
        EXPECT_EQ(TextAt("UI_MakeSurePanel", "Root/cancleBtn/buttonLeftText"), "Cancel") << "empty: the prefab's";
        EXPECT_EQ(TextAt("UI_MakeSurePanel", "Root/sureBtn/buttonrightText"), "Leave");

        Tap("UI_MakeSurePanel", std::string("Root/") + c.button);
        EXPECT_EQ(cancels, c.cancels);
        EXPECT_EQ(sures, c.sures);
        EXPECT_FALSE(m_manager.IsLoaded<UIKxMakeSurePanel>());
        EXPECT_EQ(Instances("UI_MakeSurePanel"), 0) << "released once closed";
    }
}

TEST_F(PromptPanelTest, AnActionRunsBeforeTheCloseAndAThrowingOneStillCloses) {
    platform::log::Capture capture;
    // The action opens another panel while the prompt is still handling its tap, so the manager
    // has to take an Open in the middle of a close sequence.
    m_manager.Open<UIKxMakeSurePanel>(UIKxMakeSurePanel::OpenParam{
        .sureAction = [&] { m_manager.Open<UIOfflinePanel>(UIOfflinePanel::OpenParam{.showNetWork = true}); }});
    Settle(30);
    Tap("UI_MakeSurePanel", "Root/sureBtn");
    EXPECT_TRUE(m_manager.IsLoaded<UIOfflinePanel>()) << "the action's panel opened";
    EXPECT_FALSE(m_manager.IsLoaded<UIKxMakeSurePanel>());

    // The throwing action is reached through the cancel button, so the two halves of the test
    // cover both buttons. The exception must end up in the log as an error and must not stop the
    // close.
    m_manager.Open<UIKxMakeSurePanel>(
        UIKxMakeSurePanel::OpenParam{.cancleAction = [] { throw std::runtime_error("no such level"); }});
    Settle(30);
    Tap("UI_MakeSurePanel", "Root/cancleBtn");
    EXPECT_TRUE(capture.Contains("no such level", platform::log::Level::Error));
    EXPECT_FALSE(m_manager.IsLoaded<UIKxMakeSurePanel>());
}

TEST_F(PromptPanelTest, AConfirmationWithoutItsParameterKeepsThePrefabAndOnlyCloses) {
    // An int is not an OpenParam, so the panel finds no parameter: openParam() is null, the
    // prefab's title stays, and the sure button has no action to run.
    m_manager.Open<UIKxMakeSurePanel>(42);
    Settle(30);
    EXPECT_EQ(m_manager.Get<UIKxMakeSurePanel>()->openParam(), nullptr);
    EXPECT_EQ(TextAt("UI_MakeSurePanel", "Root/Header/title"), "Are you sure?");
    Tap("UI_MakeSurePanel", "Root/sureBtn");
    EXPECT_FALSE(m_manager.IsLoaded<UIKxMakeSurePanel>());
}

TEST_F(PromptPanelTest, TheOfflinePanelsTwoLooks) {
    // One flag switches three objects: true shows the offline root and the blurred backdrop, false
    // shows the animation root alone.
    for (const bool showNetWork : {true, false}) {
        SCOPED_TRACE(showNetWork);
        m_manager.Open<UIOfflinePanel>(UIOfflinePanel::OpenParam{.showNetWork = showNetWork});
        Settle(30);
        EXPECT_EQ(ActiveAt("UI_Offline", "Root/offlineroot"), showNetWork);
        EXPECT_EQ(ActiveAt("UI_Offline", "Root/animationroot"), !showNetWork);
        EXPECT_EQ(ActiveAt("UI_Offline", "blurblackroot"), showNetWork);
        // Closing between rounds makes the second Open start a new panel with its own flag.
        m_manager.Close<UIOfflinePanel>();
        Settle(30);
    }
}

TEST_F(PromptPanelTest, OfflineNoticePushedOverTwoPanels) {
    struct Case {
        const char* button;
        bool secondComesBack;
    };
    // Continue removes the notice alone, so the stack goes from 3 to 2 and UI_Second is loaded
    // again. Close clears everything, so the stack goes from 3 to 0.
    for (const Case c : {Case{"ContinueButton", true}, Case{"CloseButton", false}}) {
        SCOPED_TRACE(c.button);
        m_manager.Push("UI_Plain");
        // Each push settles before the next, so the panel below is fully open when it gets
        // covered.
        Settle();
        m_manager.Push("UI_Second");
        Settle();
        m_manager.Push<UIOfflinePanel>(UIOfflinePanel::OpenParam{.showNetWork = true});
        Settle(30);
        ASSERT_EQ(m_manager.GetStackCount(), 3);
        Tap("UI_Offline", std::string("Root/offlineroot/") + c.button);
        EXPECT_FALSE(m_manager.IsLoaded<UIOfflinePanel>());
        EXPECT_EQ(m_manager.IsLoaded("UI_Second"), c.secondComesBack);
        // UI_Plain is absent in both rounds. After Continue it still counts as one of the two
        // stack entries, because a covered panel keeps its place without a live instance.
        EXPECT_FALSE(m_manager.IsLoaded("UI_Plain"));
        EXPECT_EQ(m_manager.GetStackCount(), c.secondComesBack ? 2 : 0);
        EXPECT_EQ(Instances("UI_Second"), c.secondComesBack ? 1 : 0);
        EXPECT_EQ(Instances("UI_Plain"), 0);
        // Continue leaves two entries behind; without clearing them the next round would start
        // from 2 and miss the expected count of 3.
        m_manager.CloseAllUIInStack();
        Settle();
    }
}

} // namespace
} // namespace orvel::test
