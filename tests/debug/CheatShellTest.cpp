/*
 * Drives the cheat console with taps, button presses and engine frames on an 800 x 600 screen and
 * checks what it shows. Three quick taps on the left half make the trigger toggle the console's
 * canvas, the button row changes with the level flag, and Open fills the panel with its tabs and
 * pages. Init creates the canvas hidden, so tests toggle it on before they open the panel or
 * measure layout, and they run frames where taps, replaced buttons or layout need them. Two
 * further tests cover the canvas fit for different screen sizes and the shrinking of labels.
 */
#include "platform/ui/UITestSupport.h"

#include "debug/shell/UICheatController.h"
#include "debug/shell/UICheatMobileTrigger.h"
#include "debug/shell/UICheatUtility.h"
#include "debug/toolkit/UICheatTextFit.h"
#include "platform/core/CompilerWarnings.h"
#include "platform/ui/scene/Canvas.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace orvel;
using namespace orvel::debug;
using platform::GameObject;
using platform::ui::Vector2;

namespace {

// A page with one row whose model reports its own release through the Destroy hook, so a test can
// tell when the panel lets its old pages go.
class CountingPage : public UICheatBaseContent {
public:
    // Has to be set before the page is released: the hook increments through it without a null
    // check.
    int* released = nullptr;

protected:
    void OnInit() override {
        auto model = Fixed("row");
        model->Destroy = [this](auto&) { ++*released; };
        Field("", [&](GameObject* row) { Text(row, {100, 60}, model); });
    }
};

class CheatShellTest : public test::UITest {
protected:
    // 800 x 600 equals the standard reference size, so one canvas unit is one pixel and the left
    // half ends at x = 400.
    CheatShellTest() : UITest(Vector2{800, 600}) {}

    // Usable only after Init, because CheatCanvas is null before it. It tells about the canvas,
    // not about the panel.
    bool Visible() const { return m_console.CheatCanvas()->IsEnabled(); }

    std::vector<std::string> RowNames() {
        m_engine.RunFrame(); // replaced buttons go at the end of the frame
        std::vector<std::string> names;
        GameObject* row = m_console.ButtonLayout();
        for (size_t i = 0; i < row->GetChildCount(); ++i) {
            names.push_back(row->GetChild(i)->GetName());
        }
        return names;
    }

    // Each tap gets one frame of its own, which makes the taps quick ones; a count of 0 runs
    // neither tap nor frame.
    void Taps(int count, Vector2 at) {
        for (int i = 0; i < count; ++i) {
            m_ui.GetTestInput().TapAt(at);
            m_engine.RunFrame();
        }
    }

    UICheatController m_console;
};

TEST_F(CheatShellTest, ATripleTapOnTheLeftHalfTogglesTheConsoleOnce) {
    const Vector2 left{100, 300};
    // Half a pixel inside the 400 x 600 hotspot, whereas x = 400 in the next point is already
    // outside.
    const Vector2 leftEdge{399.5f, 599.5f};
    const Vector2 right{400, 300};
    struct Case {
        const char* name;
        std::function<void()> gesture;
        bool visibleAfter;
    };
    const std::vector<Case> cases = {
        {"three quick taps on the left", [&] { Taps(3, left); }, true},
        {"just inside the hotspot's far edges", [&] { Taps(3, leftEdge); }, true},
        {"two taps", [&] { Taps(2, left); }, false},
        {"a fourth tap does not toggle back", [&] { Taps(4, left); }, true},
        {"the count held at 3 toggles once", [&] { Taps(3, left), Taps(0, left); }, true},
        {"three taps on the right half", [&] { Taps(3, right); }, false},
        {"slow taps",
         [&] {
             // Ten idle frames after each tap are enough for the count to lapse, so it never
             // reaches 3.
             for (int i = 0; i < 3; ++i) {
                 Taps(1, left);
                 for (int f = 0; f < 10; ++f)
                     m_engine.RunFrame();
             }
         },
         false},
    };
    m_console.Init();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts hidden, so visibleAfter tells directly whether the gesture toggled the
        // console.
        m_console.CheatCanvas()->SetEnabled(false);
        c.gesture();
        // The idle frames do two things: while the count is still held, a trigger that fired on
        // every frame would show up as extra toggles, and once it has lapsed the next case counts
        // from zero.
        for (int f = 0; f < 30; ++f)
            m_engine.RunFrame(); // the count held, then gone
        EXPECT_EQ(Visible(), c.visibleAfter);
    }
    // Three more toggle it back.
    Taps(3, left);
    for (int f = 0; f < 30; ++f)
        m_engine.RunFrame();
    // The slow taps left the console hidden, so the previous three taps showed it and these hide
    // it. Without the idle frames between, they would count on as taps four to six.
    Taps(3, left);
    EXPECT_FALSE(Visible());
}

TEST_F(CheatShellTest, ATripleTapOutsideBlocksUntilTheCountChanges) {
    m_console.Init();
    UICheatMobileTrigger* trigger = UICheatMobileTrigger::Instance();
    EXPECT_EQ(trigger->Hotspot().width, 400.0f);
    EXPECT_EQ(trigger->Hotspot().height, 600.0f);
    int toggles = 0;
    // Listens beside the console, so the test counts the trigger's own events and not changes of
    // the canvas.
    trigger->OnToggle.AddListener([&] { ++toggles; });
    Taps(3, {700, 300});
    // The count passes 3 outside the hotspot and goes on to 4 without a toggle. Once the idle
    // frames have let it lapse, three taps inside toggle exactly once.
    Taps(1, {700, 300}); // count 4
    EXPECT_EQ(toggles, 0);
    for (int f = 0; f < 30; ++f)
        m_engine.RunFrame();
    Taps(3, {100, 300});
    EXPECT_EQ(toggles, 1);
}

TEST_F(CheatShellTest, BeforeInitTheConsoleShowsNothingAndOnlyKeepsItsFlags) {
    // None of these calls may rely on the canvas, which does not exist yet; the Match3 flag alone
    // is remembered.
    m_console.OnEnterMatch3();
    m_console.Close();
    m_console.Open();
    EXPECT_EQ(m_console.CheatCanvas(), nullptr);
    EXPECT_TRUE(m_console.HasFlag(UICheatController::EFlags::Match3));
    m_console.OnExitMatch3();
    m_console.Init();
    EXPECT_FALSE(Visible());
    EXPECT_EQ(m_console.CheatCanvas()->GetGameObject()->GetName(), "CheatCanvas");
    EXPECT_EQ(m_console.CheatCanvas()->GetSortingOrder(), 10000);
}

// The canvas stays in the scene after the console goes (the program drops the console before the scene
// clears): its per-frame call then does nothing.
TEST_F(CheatShellTest, FramesAfterTheConsoleWentDoNothing) {
    // Held by pointer so that it can be destroyed while the scene lives on; the fixture's own
    // console is never initialised here.
    auto console = std::make_unique<UICheatController>();
    console->Init();
    console->OnEnterMatch3(); // the touch readout runs every frame
    // Taken while the console still lives, as the canvas is reached through it. The tap and frame
    // after the reset then run the canvas's per-frame call with no console behind it.
    platform::ObjectRef<GameObject> canvas(console->CheatCanvas()->GetGameObject());
    m_engine.RunFrame();
    console.reset();
    m_ui.GetTestInput().TapAt({300, 300});
    m_engine.RunFrame();
    ASSERT_NE(canvas.Get(), nullptr);
    EXPECT_TRUE(canvas.Get()->IsActiveInHierarchy());
}

TEST_F(CheatShellTest, TheButtonRowFollowsTheLevelScreen) {
    m_console.Init();
    const std::vector<std::string> outside = {"作弊", ""};
    // The board-cell readout stands left of the four level cheats.
    const std::vector<std::string> inside = {"TouchText", "收集1000", "剩1步", "过关", "上传Replay"};
    EXPECT_EQ(RowNames(), outside);
    m_console.OnEnterMatch3();
    EXPECT_EQ(RowNames(), inside);
    // With no level screen open the level cheats do nothing, and the readout stays empty under a touch.
    for (size_t i = 1; i < inside.size(); ++i) {
        // The loop starts at 1 because child 0 is the readout and not a button.
        m_console.ButtonLayout()->GetChild(i)->GetComponent<platform::ui::Button>()->Press();
    }
    m_ui.GetTestInput().TapAt({300, 300});
    m_engine.RunFrame();
    EXPECT_EQ(m_console.ButtonLayout()->GetChild(0)->GetComponentInChildren<platform::ui::Text>()->GetText(), "");
    m_console.OnExitMatch3();
    EXPECT_EQ(RowNames(), outside);
    // "作弊" stands 120 units left of the right edge.
    m_console.Toggle();
    // Init left the canvas hidden, so it is toggled on and given a frame before any rectangle is
    // read.
    m_engine.RunFrame();
    GameObject* cheat = m_console.ButtonLayout()->GetChild(0);
    const auto* rect = cheat->GetComponent<platform::ui::RectTransform>();
    const auto* row = m_console.ButtonLayout()->GetComponent<platform::ui::RectTransform>();
    // Anchored x + 50 is the button's right edge counted from the row's left end; taking off half
    // the width moves it into the row's centred coordinates. For a row from -400 to 400, x = 630
    // gives 630 + 50 - 400 = 280, and 400 - 280 = 120.
    EXPECT_FLOAT_EQ(row->GetRect().XMax() - (rect->GetAnchoredPosition().x + 50.0f - row->GetRect().width / 2.0f),
                    120.0f);
}

TEST_F(CheatShellTest, ThePanelHoldsTheSevenTabsAndRebuildsOnEveryOpen) {
    m_console.Init();
    int released = 0;
    auto counting = std::make_shared<CountingPage>();
    counting->released = &released;
    // Registered before the first Open, so this page follows the seven built-in tabs and gets
    // index 7.
    m_console.Register("计数", counting);
    m_console.Toggle();
    m_console.Open();
    UICheatPanel* panel = m_console.Panel();
    ASSERT_NE(panel, nullptr);
    const std::vector<std::string> expected = {" 玩家数据", "消除道具", "任务工具", "SDK测试",
                                               "活动时间",  "添加道具", "功能设置", "计数"};
    ASSERT_EQ(panel->TabCount(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(panel->TabButton(i)->GetName(), expected[i]);
        EXPECT_EQ(panel->Page(i)->GetName(), expected[i]);
        // All pages exist from the start, but just the first is active.
        EXPECT_EQ(panel->Page(i)->IsActiveSelf(), i == 0);
    }
    // A tab press selects it: its label red, its page alone active.
    panel->TabButton(7)->GetComponent<platform::ui::Button>()->Press();
    EXPECT_EQ(panel->SelectIndex(), 7);
    EXPECT_EQ(UICheatUtility::LabelOf(panel->TabButton(7))->GetColor(), platform::ui::Color::Red());
    EXPECT_EQ(UICheatUtility::LabelOf(panel->TabButton(0))->GetColor(), platform::ui::Color::Black());
    EXPECT_TRUE(panel->Page(7)->IsActiveSelf());
    EXPECT_FALSE(panel->Page(0)->IsActiveSelf());

    // "X" hides the panel; opening again releases the old pages and selects the first tab.
    panel->GetGameObject()->FindChild("X")->GetComponent<platform::ui::Button>()->Press();
    EXPECT_FALSE(panel->GetGameObject()->IsActiveSelf());
    m_console.Open();
    // The panel object survives being hidden, so Open returns to the same pointer. Its pages are
    // what is replaced: the counting row is released once, and the selection goes back from 7 to
    // 0.
    EXPECT_EQ(released, 1);
    EXPECT_EQ(m_console.Panel(), panel);
    EXPECT_EQ(panel->SelectIndex(), 0);
    EXPECT_TRUE(panel->GetGameObject()->IsActiveSelf());
    m_console.Close();
    EXPECT_FALSE(panel->GetGameObject()->IsActiveSelf());
    EXPECT_TRUE(Visible()) << "the canvas and the row stay";
}

TEST_F(CheatShellTest, OnAFourByThreeScreenThePageColumnIs510Wide) {
    m_console.Init();
    m_console.Toggle();
    m_engine.RunFrame();
    m_console.Open();
    // Layout needs a frame after Open before the width can be read. The screen is exactly 4:3 at
    // scale 1, so 510 is in canvas units and pixels alike.
    m_engine.RunFrame();
    GameObject* right = m_console.Panel()->GetGameObject()->FindChild("RightScrollView");
    EXPECT_FLOAT_EQ(right->GetComponent<platform::ui::RectTransform>()->GetRect().width, 510.0f);
}

} // namespace

namespace {

TEST(CheatCanvasTest, MatchesTheHeightUnlessTheScreenIsNarrowerThanFourByThree) {
    struct Case {
        Vector2 screen;
        Vector2 reference;
        float match;
    };
    const Vector2 standard{800, 600};
    // The narrow reference is 4:3 as well, its height being three quarters of its width.
    const Vector2 narrow{UICheatUtility::kNarrowCanvasWidth, UICheatUtility::kNarrowCanvasWidth * 0.75f};
    // Match 1 scales by height, so 1920 x 1080 against 600 gives 1.8; match 0 scales by width. 540
    // x 960 has a ratio of 0.5625, below 4:3, and takes the narrow reference, while 800 x 600 is
    // exactly 4:3 and keeps the standard one. A 0 x 0 screen has no ratio and gets the standard
    // fit too.
    const std::vector<Case> cases = {{{800, 600}, standard, 1.0f},
                                     {{1920, 1080}, standard, 1.0f},
                                     {{540, 960}, narrow, 0.0f},
                                     {{1080, 1920}, narrow, 0.0f},
                                     {{0, 0}, standard, 1.0f}};
    for (const Case& c : cases) {
        const UICheatUtility::CanvasFit fit = UICheatUtility::FitForScreen(c.screen);
        EXPECT_EQ(fit.reference, c.reference) << c.screen.x << " x " << c.screen.y;
        EXPECT_EQ(fit.match, c.match) << c.screen.x << " x " << c.screen.y;
    }
}

} // namespace

// A label on a switched-off canvas (the hidden console) is left alone; the frame that shows it fits it.
ORVEL_GCC12_SUBOBJECT_LINKAGE_BEGIN
TEST_F(CheatShellTest, LabelsFitOnlyWhileTheirCanvasIsOn) {
    // The suppressed warning concerns the class that TEST_F defines, which here lies outside the
    // unnamed namespace of its base. That class is complete once the body begins, so the
    // suppression can end here.
    ORVEL_WARNINGS_END
    GameObject* canvas = MakeCanvas("Console");
    GameObject* holder = MakeRect(canvas, "Holder", {400, 100});
    GameObject* object = MakeRect(holder, "Label", {100, 40});
    auto* label = object->AddComponent<platform::ui::Text>();
    label->SetText("a label far wider than its box");
    label->SetFontSize(40);
    object->AddComponent<UICheatTextFit>();
    // Switched off before any frame has run, so the fitter has not yet had a frame with the canvas
    // on.
    canvas->GetComponent<platform::ui::Canvas>()->SetEnabled(false);
    m_engine.RunFrame();
    EXPECT_EQ(label->GetFontSize(), 40);
    canvas->GetComponent<platform::ui::Canvas>()->SetEnabled(true);
    m_engine.RunFrame();
    // Checks only that the label shrank, not to which size, so the test does not depend on exact
    // text metrics.
    EXPECT_LT(label->GetFontSize(), 40);
}
