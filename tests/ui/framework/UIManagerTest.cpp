/*
 * Drives the panel manager through opening, covering, closing and preloading, and checks what
 * callers can rely on while a load is still pending. An ordinary open is announced at once but
 * yields its panel on a later frame, so the tests look at the state both before and after letting
 * frames run with Settle. The fixture records open, close and fade signals, and these are compared
 * with the open order, the push stack and the number of live instances. TestPanel's static
 * switches make a panel throw or close itself while it opens. The later tests cover the services
 * round the manager: tutorials, visit events, postponed pushes and the table from class names to
 * panel names.
 */
#include "PanelTestSupport.h"

#include "platform/core/Log.h"
#include "ui/framework/BackMetaPushUI.h"
#include "ui/framework/PanelNameTable.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/popups/ViewManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using ui::UIManager;
using EUIState = ui::UIBase::EUIState;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A parameter carried through std::any. Reading it back needs exactly this type, so a successful
// cast also shows that the parameter arrived unconverted.
struct MallParam {
    int source = 0;
};

// Panel classes as the typed calls see them: only their row in the name table matters here.
struct BigExchangeClass {
    // The table maps this class to the single name "UI_ActivityBigExchangePanel8", so typed calls
    // work with it.
    static constexpr std::string_view kClassName = "UIActivityBigExchangePanel";
};
// The table has a row for this class but lists several names and no single one, so a typed call
// cannot choose and throws.
struct PlotClass {
    static constexpr std::string_view kClassName = "UITransitionPlot";
};
// There is no row for this class at all. Typed calls report it with the same exception as a class
// with several names.
struct UnlistedClass {
    static constexpr std::string_view kClassName = "UINoSuchPanel";
};

// The manager is called `m_ui` here and hides the base member of that name; a test that needs the
// base one, for instance to set the screen size, has to write `UITest::m_ui`.
class UIManagerTest : public PanelTest {
protected:
    UIManagerTest() {
        m_ui = std::make_unique<UIManager>(
            ui::UIManagerServices{.catalog = m_catalog.get(), .root = m_root, .canvas = m_canvas},
            ui::UIManagerSlots{.fadeTransition = [this] { ++m_fades; }});
        // The listeners keep names in the order they were raised, repeats included, so a test can
        // notice a signal that came twice or not at all. Tests clear the lists when earlier steps
        // should not count.
        m_ui->OnOpenUI().AddListener([this](const std::string& name) { m_opened.push_back(name); });
        m_ui->OnCloseUI().AddListener([this](const std::string& name) { m_closed.push_back(name); });
    }

    // Gives null while the panel is still loading and after it has closed, so tests fetch it again
    // after each step that may replace the instance.
    TestPanel* Panel(std::string_view name) const { return m_ui->Get<TestPanel>(name); }
    // Lists the names of active panels. A transition panel is kept apart by the manager and does
    // not appear here even while it is open.
    std::vector<std::string> ActiveNames() const {
        std::vector<std::string> names;
        for (const auto& [name, panel] : m_ui->ActiveUIs()) {
            names.push_back(name);
        }
        return names;
    }

    std::unique_ptr<UIManager> m_ui;
    int m_fades = 0;
    std::vector<std::string> m_opened;
    std::vector<std::string> m_closed;
};

TEST_F(UIManagerTest, OpensOnALaterFrameAndCloseReleasesTheInstance) {
    UIManager::Handle handle = m_ui->Open("UI_Plain", MallParam{4});
    EXPECT_TRUE(m_ui->IsLoading("UI_Plain"));
    EXPECT_FALSE(m_ui->IsLoaded("UI_Plain"));
    EXPECT_EQ(Panel("UI_Plain"), nullptr);
    // The open is announced by the call itself, before any instance exists. A listener therefore
    // cannot count on finding the panel.
    EXPECT_THAT(m_opened, ElementsAre("UI_Plain"));
    Settle(1);
    TestPanel* panel = Panel("UI_Plain");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(m_ui->IsLoading("UI_Plain")) << "not loading once active, though its handle stays registered";
    EXPECT_TRUE(m_ui->IsLoaded("UI_Plain"));
    EXPECT_EQ(panel->GetUIState(), EUIState::Opened);
    EXPECT_EQ(panel->UIName(), "UI_Plain");
    EXPECT_EQ(std::any_cast<MallParam>(panel->Param()).source, 4);
    EXPECT_EQ(panel->GetGameObject()->GetParent(), m_canvas);
    EXPECT_EQ(panel->GetGameObject()->GetLayer(), UIManager::kUILayer);
    // The handle's result and the panel's own object are the same instance, so releasing the
    // handle is what gives the instance up.
    EXPECT_EQ(handle.Result().Get(), panel->GetGameObject());

    panel->Close();
    // This panel has no close animation, so its close ends within the call: the name is gone and
    // the handle released at once, while the instance itself disappears a frame later.
    EXPECT_FALSE(m_ui->IsLoaded("UI_Plain"));
    EXPECT_THAT(m_closed, ElementsAre("UI_Plain"));
    EXPECT_TRUE(handle.IsReleased()) << "released when it reached Closed";
    Settle(1);
    EXPECT_EQ(Instances("UI_Plain"), 0);
}

// The window roads close entry pop-ups by the queue's log: each panel a queued action opens is named once it
// has opened (after its open animation), with its close button's position; panels opened otherwise are not.
TEST_F(UIManagerTest, PanelsThePopUpQueueOpensAreLoggedOnceWithTheirCloseButton) {
    ui::ViewManager views;
    views.PopViewsMap = {{1, 0}, {2, 1}};
    // Registering stores the action without running it. Each of the two PopView calls below runs
    // one of them.
    views.RegisterView(ui::ViewSourceType::SevenDaysSign, ui::ViewType::SystemCommon,
                       [this] { m_ui->Open("UI_MakeSurePanel"); });
    views.RegisterView(ui::ViewSourceType::PhysicalStrength, ui::ViewType::SystemCommon,
                       [this] { m_ui->Open("UI_OpenAnim"); });
    platform::log::Capture log;
    // Opened directly while the log is already being captured, as a counterexample: it must not be
    // named.
    m_ui->Open("UI_Plain");
    ASSERT_TRUE(views.PopView(ui::PopViewSourceType::MainPage));
    ASSERT_TRUE(views.PopView(ui::PopViewSourceType::MainPage));
    EXPECT_EQ(log.Count("[Popup]"), 0u) << "named once opened";
    Settle();
    ASSERT_NE(m_ui->GetPanel("UI_MakeSurePanel"), nullptr);
    EXPECT_EQ(log.Count("[Popup] UI_MakeSurePanel shown, close at "), 1u);
    EXPECT_EQ(log.Count("[Popup] UI_OpenAnim shown, no close button"), 1u);
    EXPECT_EQ(log.Count("[Popup] UI_Plain"), 0u);
    // Closing and reopening the same panel by hand checks that the mark left by the queue is used
    // up by one open. The count stays at the two lines written earlier.
    m_ui->CloseAll();
    Settle();
    m_ui->Open("UI_MakeSurePanel");
    Settle();
    EXPECT_EQ(log.Count("[Popup]"), 2u) << "opened again, not by the queue";
}

TEST_F(UIManagerTest, PanelsWithAnimationsAreReleasedWhenTheirCloseEnds) {
    m_ui->Open("UI_BothAnim");
    Settle();
    TestPanel* panel = Panel("UI_BothAnim");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetUIState(), EUIState::Opened);
    m_ui->Close("UI_BothAnim");
    // With a close animation the panel passes through Closing and keeps its instance, so the
    // pointer fetched earlier is still valid here. After Settle it no longer is.
    EXPECT_EQ(panel->GetUIState(), EUIState::Closing);
    EXPECT_EQ(Instances("UI_BothAnim"), 1) << "shown while its close animation plays";
    Settle();
    EXPECT_EQ(Instances("UI_BothAnim"), 0);
}

TEST_F(UIManagerTest, OpenOfAnOpenNameReopensTheSamePanel) {
    UIManager::Handle first = m_ui->Open("UI_Plain");
    m_ui->Open("UI_Second");
    Settle(1);
    TestPanel* panel = Panel("UI_Plain");
    ASSERT_NE(panel, nullptr);
    // Drops the sounds of the first open, so that the list checked below holds just those of the
    // reopen.
    m_audioCalls->ClearCalls();
    UIManager::Handle again = m_ui->Open("UI_Plain");
    Settle(1);
    // An equal operation means that no second load was started; the second handle refers to the
    // load that made the existing panel.
    EXPECT_EQ(again.Operation(), first.Operation());
    EXPECT_EQ(Instances("UI_Plain"), 1);
    EXPECT_EQ(Panel("UI_Plain"), panel);
    EXPECT_EQ(panel->opens, 1) << "Init and OnOpen are not run again";
    EXPECT_THAT(PostedSounds(), ElementsAre("SE_UI_Panel_Open", "SE_Extra_Open")) << "OnReopen played";
    EXPECT_THAT(m_opened, ElementsAre("UI_Plain", "UI_Second")) << "no new open was raised";
    // The reopened name moves to the end of the order. It was opened first, but now counts as the
    // most recent.
    EXPECT_THAT(m_ui->OpenOrders(), ElementsAre("UI_Second", "UI_Plain"));
}

TEST_F(UIManagerTest, ClosingOneOfTwoPanelsActivatesTheOtherAndCloseTopClosesTheLast) {
    m_ui->Open("UI_Plain");
    m_ui->Open("UI_Second");
    Settle(1);
    TestPanel* first = Panel("UI_Plain");
    ASSERT_NE(first, nullptr);
    // CloseTop picks the panel opened last, and the one left over is activated exactly once.
    m_ui->CloseTop();
    EXPECT_THAT(ActiveNames(), ElementsAre("UI_Plain"));
    EXPECT_EQ(first->actives, 1);

    m_closed.clear();
    m_ui->Close("UI_NeverOpened");
    EXPECT_THAT(m_closed, ElementsAre("UI_NeverOpened")) << "a close of an unknown name is still announced";
    EXPECT_THAT(ActiveNames(), ElementsAre("UI_Plain"));
}

TEST_F(UIManagerTest, PushCoversThePanelBelowAndClosingTheTopBringsItBackWithItsState) {
    m_ui->Push("UI_Plain", MallParam{1});
    Settle(1);
    TestPanel* a = Panel("UI_Plain");
    ASSERT_NE(a, nullptr);
    // Stands for state the user has changed, such as a selected page. It differs from the default
    // of 0, so a panel that was merely rebuilt could not pass for a restored one.
    a->shown.page = 3;

    m_ui->Push("UI_Second", MallParam{2});
    EXPECT_EQ(m_fades, 1) << "the blurred backdrop fades in over the covered panel";
    EXPECT_FALSE(m_ui->IsLoaded("UI_Plain"));
    EXPECT_EQ(m_ui->GetStackCount(), 2);
    EXPECT_EQ(m_ui->GetLastStackUIName(), "UI_Second");
    // The view state is taken from the panel while it is being covered and kept in its stack
    // entry, because the panel itself is about to be released.
    EXPECT_EQ(std::any_cast<TestPanel::View>(m_ui->GetStackUIState("UI_Plain")).page, 3);
    Settle(1);
    EXPECT_EQ(Instances("UI_Plain"), 0) << "covered panels are released, not hidden";
    ASSERT_NE(Panel("UI_Second"), nullptr);

    m_ui->Close("UI_Second");
    EXPECT_EQ(m_ui->GetStackCount(), 1);
    // Bringing the covered panel back is a fresh load, so there is a moment in which neither panel
    // is loaded.
    EXPECT_TRUE(m_ui->IsLoading("UI_Plain"));
    Settle(1);
    TestPanel* back = Panel("UI_Plain");
    ASSERT_NE(back, nullptr);
    // Parameter and view state travel separately: the first comes from the original push, the
    // second from the moment of covering.
    EXPECT_EQ(std::any_cast<MallParam>(back->Param()).source, 1);
    EXPECT_EQ(back->shown.page, 3) << "the saved view state came back through Init";
    EXPECT_EQ(Instances("UI_Second"), 0);

    m_ui->Close("UI_Plain");
    EXPECT_EQ(m_ui->GetStackCount(), 0);
    EXPECT_EQ(m_ui->GetLastStackUIName(), "");
}

TEST_F(UIManagerTest, PushOverALoadingPanelCancelsItsLoadAndKeepsItsParam) {
    m_ui->Push("UI_Plain", MallParam{1});
    // The first panel has not finished loading, so there is no instance to take a view state from.
    // Its stack entry keeps just the parameter, and the panel later returns with page 0.
    m_ui->Push("UI_Second");
    Settle(1);
    EXPECT_EQ(Instances("UI_Plain"), 0) << "the cancelled load was released";
    EXPECT_FALSE(m_ui->GetStackUIState("UI_Plain").has_value());
    m_ui->Close("UI_Second");
    Settle(1);
    TestPanel* back = Panel("UI_Plain");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(std::any_cast<MallParam>(back->Param()).source, 1);
    EXPECT_EQ(back->shown.page, 0);
}

TEST_F(UIManagerTest, CloseWhileLoadingCancelsTheOpen) {
    UIManager::Handle handle = m_ui->Open("UI_Plain");
    m_ui->Close("UI_Plain");
    EXPECT_FALSE(m_ui->IsLoading("UI_Plain"));
    Settle(1);
    EXPECT_EQ(Instances("UI_Plain"), 0);
    EXPECT_FALSE(m_ui->IsLoaded("UI_Plain"));
    EXPECT_THAT(m_ui->OpenOrders(), IsEmpty());
    // A cancelled open is announced as closed as well, so listeners that pair the two signals stay
    // balanced.
    EXPECT_THAT(m_closed, ElementsAre("UI_Plain"));

    // Closed and opened again before the first load completed: only the second load's instance stays.
    m_ui->Open("UI_Second");
    m_ui->Close("UI_Second");
    m_ui->Open("UI_Second");
    Settle(1);
    EXPECT_EQ(Instances("UI_Second"), 1);
    EXPECT_NE(Panel("UI_Second"), nullptr);
}

TEST_F(UIManagerTest, NamesThatAreNotPanelAssetsAreRefusedAndLeaveNothing) {
    m_ui->Push("UI_Plain");
    Settle(1);
    // Besides a missing name these are path tricks, an empty name and an asset that is not a
    // panel. "UI_Plain/../UI_Plain" would lead to a real panel if it were resolved, so a name has
    // to be judged as it is written.
    const char* names[] = {"UI_Missing", "../UI/UI_Plain", "UI_Plain/../UI_Plain", "/UI_Plain", "", "Configs/PBItems"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        for (bool push : {false, true}) {
            platform::log::Capture log;
            m_opened.clear();
            UIManager::Handle handle = push ? m_ui->Push(name) : m_ui->Open(name);
            // The refusal comes at once and shows in the handle. It also comes before the panel
            // below is covered, otherwise a mistyped push would take away the panel on screen.
            EXPECT_FALSE(handle.IsValid());
            EXPECT_EQ(log.Count("no such panel asset"), 1u);
            EXPECT_FALSE(m_ui->IsLoading(name));
            EXPECT_THAT(m_opened, IsEmpty());
            EXPECT_THAT(m_ui->OpenOrders(), ElementsAre("UI_Plain"));
            EXPECT_EQ(m_ui->GetStackCount(), 1) << "a refused push covers nothing";
            EXPECT_TRUE(m_ui->IsLoaded("UI_Plain"));
        }
    }
}

TEST_F(UIManagerTest, AFailedLoadIsOneErrorAndALaterOpenTriesAgain) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        platform::log::Capture log;
        UIManager::Handle handle = m_ui->Open("UI_Broken");
        // The name passes the check and the failure shows up only during the load, so a valid
        // handle is no promise that a panel will appear.
        EXPECT_TRUE(handle.IsValid());
        EXPECT_THAT(m_opened.back(), "UI_Broken") << "each attempt is a new open";
        Settle(1);
        EXPECT_EQ(log.Count("[UIManager] cannot open 'UI_Broken'"), 1u);
        // The failed load must take its registration with it. If the name stayed behind, the
        // second attempt would look like a reopen and start no load.
        EXPECT_FALSE(m_ui->IsLoading("UI_Broken"));
        EXPECT_FALSE(m_ui->IsLoaded("UI_Broken"));
        EXPECT_THAT(m_ui->OpenOrders(), IsEmpty());
    }
    EXPECT_EQ(m_opened.size(), 2u);
}

TEST_F(UIManagerTest, APanelThatThrowsWhileOpeningIsLoggedAndStaysClosable) {
    // The switch is static because the panel is created by the manager during the load, where the
    // test has no instance to set it on.
    TestPanel::throwOnOpen = true;
    platform::log::Capture log;
    UIManager::Handle handle = m_ui->Open("UI_Plain");
    Settle(1);
    EXPECT_TRUE(log.Contains("[UIManager] panel 'UI_Plain' failed to open: broken panel", platform::log::Level::Error));
    // The exception ends in the log and does not undo the open. The panel stays registered, which
    // is what lets the close below find it and release the handle.
    ASSERT_TRUE(m_ui->IsLoaded("UI_Plain"));
    m_ui->Close("UI_Plain");
    EXPECT_FALSE(m_ui->IsLoaded("UI_Plain"));
    EXPECT_TRUE(handle.IsReleased());
    Settle(1);
    EXPECT_EQ(Instances("UI_Plain"), 0);
}

// Each case: a panel that closes itself inside OnOpen, with or without a close animation, is closed the
// ordinary way: OnClose runs, the close ends, the instance goes, the name is free for the next open.
TEST_F(UIManagerTest, APanelClosingItselfWhileItOpensIsClosedLikeAnyOther) {
    for (const std::string name : {"UI_Plain", "UI_BothAnim"}) {
        SCOPED_TRACE(name);
        TestPanel::closeOnOpen = true;
        // The totals are static since the panels they count are gone by the time they are read.
        // They go back to zero for each name, so both passes expect exactly one.
        TestPanel::closesTotal = 0;
        TestPanel::closeCompletedTotal = 0;
        m_opened.clear();
        m_closed.clear();
        UIManager::Handle handle = m_ui->Open(name);
        Settle();
        EXPECT_EQ(TestPanel::closesTotal, 1) << "OnClose ran";
        EXPECT_EQ(TestPanel::closeCompletedTotal, 1) << "its close reached its end";
        EXPECT_THAT(m_closed, ElementsAre(name));
        EXPECT_THAT(ActiveNames(), IsEmpty()) << "no dead panel left listed";
        EXPECT_FALSE(m_ui->IsLoaded(name));
        EXPECT_FALSE(m_ui->IsLoading(name));
        EXPECT_TRUE(handle.IsReleased());
        EXPECT_EQ(Instances(name), 0);

        // Without this the second open would close itself as well, and the test could not show
        // that the name is free again.
        TestPanel::closeOnOpen = false;
        m_ui->Open(name);
        Settle();
        ASSERT_NE(Panel(name), nullptr) << "opens again";
        EXPECT_EQ(Panel(name)->GetUIState(), EUIState::Opened);
        m_ui->Close(name);
        Settle();
    }
}

class RecordingTutorials final : public ui::ITutorialController {
public:
    // Copies the name, because a string_view need not stay valid after the call returns.
    void FireTutorialWhenOpenUIIfNeed(std::string_view uiName) override { opened.emplace_back(uiName); }
    std::vector<std::string> opened;
};

TEST_F(UIManagerTest, TheTutorialControllerHearsOfEveryCompletedOpenOnly) {
    // Before a controller is set the manager answers with a default one that lets touches through,
    // so callers need no null check.
    EXPECT_FALSE(m_ui->TutorialController().IsRunning()) << "the stand-in runs nothing";
    EXPECT_TRUE(m_ui->TutorialController().LetTouchThrough({1, 1}));
    RecordingTutorials tutorials;
    m_ui->SetTutorialController(&tutorials);
    m_ui->Open("UI_Plain");
    EXPECT_THAT(tutorials.opened, IsEmpty()) << "not before its load completes";
    Settle();
    // This panel closes itself before its open is complete, so the controller should not hear of
    // it.
    TestPanel::closeOnOpen = true;
    m_ui->Open("UI_BothAnim");
    Settle();
    TestPanel::closeOnOpen = false;
    EXPECT_THAT(tutorials.opened, ElementsAre("UI_Plain")) << "a panel that closed while opening starts nothing";
    // Passing null detaches the local recorder, and the open that follows must no longer reach it.
    m_ui->SetTutorialController(nullptr);
    m_ui->Open("UI_BothAnim");
    Settle();
    EXPECT_THAT(tutorials.opened, ElementsAre("UI_Plain"));
}

// "UI_Fantastic" plays its opening, then its closing, and goes.
TEST_F(UIManagerTest, TheSelfClosingPanelClosesAsSoonAsItsOpeningHasFinished) {
    UIManager::Handle handle = m_ui->Open("UI_Fantastic");
    // Two frames are enough to load the panel but not to finish its opening. A full Settle would
    // run past the state that the next check wants to see.
    m_engine.RunFrames(2);
    ui::UIBase* panel = m_ui->GetPanel("UI_Fantastic");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetUIState(), EUIState::Opening);
    Settle();
    EXPECT_FALSE(m_ui->IsLoaded("UI_Fantastic"));
    EXPECT_THAT(m_closed, ElementsAre("UI_Fantastic"));
    EXPECT_TRUE(handle.IsReleased());
    EXPECT_EQ(Instances("UI_Fantastic"), 0);
}

TEST_F(UIManagerTest, AnAssetWithoutPanelOpensByNameAndIsReleasedOnClose) {
    UIManager::Handle handle = m_ui->Open("UI_NoPanel");
    Settle(1);
    EXPECT_TRUE(m_ui->IsLoaded("UI_NoPanel"));
    // Being loaded does not imply having a panel: for an asset without a panel component GetPanel
    // gives null, and callers have to allow for that.
    EXPECT_EQ(m_ui->GetPanel("UI_NoPanel"), nullptr);
    m_ui->Close("UI_NoPanel");
    EXPECT_TRUE(handle.IsReleased());
    Settle(1);
    EXPECT_EQ(Instances("UI_NoPanel"), 0);
}

TEST_F(UIManagerTest, CloseAllUIInStackForgetsTheNamesSoTheyOpenAgain) {
    m_ui->Push("UI_Plain");
    Settle(1);
    m_ui->Push("UI_Second");
    Settle(1);
    // Opened and not pushed, so it lies outside the stack and has to survive the call below. The
    // first panel is already covered at this point and must not come back when the stack is
    // emptied.
    m_ui->Open("UI_Third");
    Settle(1);
    m_ui->CloseAllUIInStack();
    EXPECT_EQ(m_ui->GetStackCount(), 0);
    EXPECT_THAT(ActiveNames(), ElementsAre("UI_Third")) << "panels outside the stack stay";
    EXPECT_THAT(m_ui->OpenOrders(), ElementsAre("UI_Third"));
    Settle(1);
    EXPECT_EQ(Instances("UI_Second"), 0);

    // If the name were still registered, the next open would count as a reopen, raise no signal
    // and find nothing to show.
    m_opened.clear();
    m_ui->Open("UI_Second");
    EXPECT_THAT(m_opened, ElementsAre("UI_Second")) << "a new open, not a reopen of a panel that is gone";
    Settle(1);
    ASSERT_NE(Panel("UI_Second"), nullptr);
    EXPECT_EQ(Panel("UI_Second")->GetUIState(), EUIState::Opened);
}

TEST_F(UIManagerTest, CloseAllClosesEveryPanelAndReleasesLoadsThatCompleteLater) {
    m_ui->Push("UI_Plain");
    Settle(1);
    m_ui->Open("UI_Second");
    Settle(1);
    // Left loading on purpose: its load completes after everything was closed, and the finished
    // instance must then be released and not shown.
    m_ui->Open("UI_Third");
    m_closed.clear();
    m_ui->CloseAll();
    EXPECT_THAT(ActiveNames(), IsEmpty());
    EXPECT_EQ(m_ui->GetStackCount(), 0);
    EXPECT_THAT(m_ui->OpenOrders(), IsEmpty());
    // Unlike a close by name, closing everything raises no close signal. Listeners that track open
    // panels cannot rely on that signal here.
    EXPECT_THAT(m_closed, IsEmpty());
    Settle(1);
    EXPECT_EQ(Instances("UI_Plain") + Instances("UI_Second") + Instances("UI_Third"), 0);
}

TEST_F(UIManagerTest, PlacementTransitionAndBlurOverTwoPanels) {
    m_ui->Open("UI_Match3");
    m_ui->Open("UI_Transitions_001");
    Settle(1);
    ASSERT_NE(Panel("UI_Match3"), nullptr);
    // These two panels are placed directly under the root, whereas an ordinary panel goes under
    // the canvas.
    EXPECT_EQ(Panel("UI_Match3")->GetGameObject()->GetParent(), m_root);
    TestPanel* transition = Panel("UI_Transitions_001");
    ASSERT_NE(transition, nullptr) << "the transition is found though it is kept apart";
    EXPECT_EQ(transition->GetGameObject()->GetParent(), m_root);
    EXPECT_THAT(ActiveNames(), ElementsAre("UI_Match3"));
    m_ui->Close("UI_Transitions_001");
    EXPECT_EQ(Panel("UI_Transitions_001"), nullptr);

    m_ui->Close("UI_Match3");
    m_ui->Open("UI_Plain");
    m_ui->Open("UI_Second");
    Settle(1);
    // The opens so far, including the second ordinary panel over the first, must not have faded
    // anything. The single fade counted next then belongs to the third open alone.
    EXPECT_EQ(m_fades, 0);
    m_ui->Open("UI_Third");
    EXPECT_EQ(m_fades, 1) << "an open over exactly two panels fades the backdrop in";
}

TEST_F(UIManagerTest, APreloadedPanelOpensWithoutWaitingAndIsForgottenOnceReleased) {
    UIManager::Handle preload = m_ui->Preload("UI_Plain");
    // Preloading a name twice shares one load, so a repeated call costs nothing and creates no
    // second instance.
    EXPECT_EQ(m_ui->Preload("UI_Plain").Operation(), preload.Operation());
    Settle(1);
    ASSERT_EQ(Instances("UI_Plain"), 1);
    platform::GameObject* instance = preload.Result().Get();
    EXPECT_FALSE(instance->IsActiveSelf()) << "hidden until opened";
    EXPECT_FALSE(m_ui->IsLoaded("UI_Plain"));

    UIManager::Handle open = m_ui->Open("UI_Plain");
    EXPECT_EQ(open.Operation(), preload.Operation());
    // The instance is already there, so the panel is open as soon as the call returns, unlike an
    // ordinary open, which needs a frame.
    ASSERT_NE(Panel("UI_Plain"), nullptr) << "opened within the call";
    EXPECT_TRUE(instance->IsActiveSelf());
    EXPECT_EQ(Panel("UI_Plain")->GetUIState(), EUIState::Opened);
    // One entry means that the preload raised no open signal of its own; the open did.
    EXPECT_THAT(m_opened, ElementsAre("UI_Plain"));

    m_ui->Close("UI_Plain");
    Settle(1);
    EXPECT_EQ(Instances("UI_Plain"), 0);
    // Closing released the shared operation. Handing it out again would give the caller a dead
    // instance, so a new load has to begin.
    EXPECT_NE(m_ui->Preload("UI_Plain").Operation(), preload.Operation()) << "a released preload is built anew";

    platform::log::Capture log;
    EXPECT_FALSE(m_ui->Preload("../UI_Plain").IsValid());
    EXPECT_EQ(log.Count("no such panel asset"), 1u);
}

TEST_F(UIManagerTest, ScreenAdaptationOverlayOnScreensNarrowerThanTheWidestLayout) {
    struct Case {
        platform::ui::Vector2 screen;
        const char* panel;
        bool overlay;
    };
    // What counts is the long side divided by the short one: 1920/1080 is about 1.78 and gets the
    // overlay, 2532/1170 is about 2.16 and is the limit, which no longer gets it, and 2400/1080 is
    // about 2.22.
    const Case cases[] = {
        {{1080, 1920}, "UI_Plain", true},   // 16:9
        {{1920, 1080}, "UI_Plain", true},   // the same, turned
        {{1170, 2532}, "UI_Plain", false},  // the widest layout
        {{1080, 2400}, "UI_Plain", false},  // wider still
        {{1080, 1920}, "UI_KxMain", false}, // never on the main screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.panel << " " << c.screen.x << "x" << c.screen.y);
        UITest::m_ui.SetScreenSize(c.screen);
        m_ui->Open(c.panel);
        Settle(2);
        TestPanel* panel = Panel(c.panel);
        ASSERT_NE(panel, nullptr);
        // A child that was there before the overlay, so that the index checks can show that the
        // overlay was put in first place, behind the content, and not appended.
        platform::GameObject* marker = panel->GetGameObject()->CreateChild("Content");
        panel->ScreenAdaptive(0);
        Settle(1);
        platform::GameObject* overlay = panel->GetGameObject()->FindChild("UIScreenAdaptiveWidget");
        EXPECT_EQ(overlay != nullptr, c.overlay);
        if (overlay) {
            EXPECT_EQ(overlay->GetSiblingIndex(), 0u);
            EXPECT_EQ(marker->GetSiblingIndex(), 1u);
        }
        m_ui->Close(c.panel);
        Settle(1);
    }
}

class RecordingSender : public ui::IPopupEventSender {
public:
    // Keeps just the event names, which is enough to check which visits begin and end and in what
    // order.
    void SendEvent(const ui::PopupEventData& data) override { sent.push_back(data.EventName); }
    std::vector<std::string> sent;
};

TEST_F(UIManagerTest, AFeatureVisitLastsWhileItsPanelIsOnThePushStack) {
    RecordingSender sender;
    m_ui->GetPopupEventController().SetSender(&sender);
    m_ui->Push("UI_TaskMap");
    Settle(1);
    // Covering releases the panel's instance but leaves its stack entry. The visit has to follow
    // the entry, or each covering would end it and each return would start another.
    m_ui->Push("UI_Second");
    Settle(1);
    m_ui->Close("UI_Second");
    Settle(1);
    EXPECT_THAT(sender.sent, ElementsAre("start_episode")) << "covered and back: still the same visit";
    m_ui->Close("UI_TaskMap");
    EXPECT_THAT(sender.sent, ElementsAre("start_episode", "end_episode"));

    sender.sent.clear();
    m_ui->Open("UI_Match3StartPanel");
    Settle(1);
    // The name is not on the stack, so nothing is removed and the running visit must not be ended
    // by the attempt.
    m_ui->RemovePanel("UI_NotStacked");
    EXPECT_THAT(sender.sent, ElementsAre("start_mainlevel")) << "no stack change, no end";
    m_ui->Push("UI_TaskMap");
    Settle(1);
    // Closing everything ends both open visits, the later one first.
    m_ui->CloseAll();
    EXPECT_THAT(sender.sent, ElementsAre("start_mainlevel", "start_episode", "end_episode", "end_mainlevel"));
}

TEST_F(UIManagerTest, RecordedPanelsArePushedOneAtATimeOldestFirst) {
    ui::BackMetaPushUI pending(*m_ui);
    pending.RecordUI<BigExchangeClass>(MallParam{1});
    // This is the name the class above stands for, so the entry counts as a repeat. The first one
    // wins, and the panel later receives parameter 1 and not 2.
    pending.RecordUI("UI_ActivityBigExchangePanel8", MallParam{2});
    pending.RecordUI("UI_Second", MallParam{3});
    EXPECT_EQ(pending.Count(), 2u) << "a name already queued is ignored";
    // A class without a single name is refused when it is recorded, not later when its turn to be
    // pushed comes.
    EXPECT_THROW(pending.RecordUI<PlotClass>({}), std::runtime_error);

    EXPECT_TRUE(pending.TryPushUI());
    Settle(1);
    ASSERT_NE(Panel("UI_ActivityBigExchangePanel8"), nullptr);
    EXPECT_EQ(std::any_cast<MallParam>(Panel("UI_ActivityBigExchangePanel8")->Param()).source, 1);
    EXPECT_TRUE(pending.TryPushUI());
    // False means that the queue is empty; each successful call pushed exactly one panel and
    // removed its entry.
    EXPECT_FALSE(pending.TryPushUI());
    EXPECT_THAT(m_opened, ElementsAre("UI_ActivityBigExchangePanel8", "UI_Second"));
    EXPECT_EQ(m_ui->GetStackCount(), 2);
}

TEST_F(UIManagerTest, TypedCallsAndStackStates) {
    EXPECT_EQ(UIManager::GetUIName<BigExchangeClass>(), "UI_ActivityBigExchangePanel8");
    m_ui->Push<BigExchangeClass>();
    Settle(1);
    EXPECT_TRUE(m_ui->IsLoaded<BigExchangeClass>());
    EXPECT_TRUE(m_ui->UIStackContains<BigExchangeClass>());
    Panel("UI_ActivityBigExchangePanel8")->shown.page = 5;
    m_ui->Push("UI_Plain");
    // The stack now holds the class's panel, the plain one and the class's panel again. The lowest
    // entry has page 5 saved, while the top one is live and has no saved state.
    m_ui->Push<BigExchangeClass>();
    Settle(1);
    ASSERT_EQ(m_ui->GetStackCount(), 3);
    // Two entries of that name: the lower one, which was saved when it was covered, answers.
    EXPECT_EQ(std::any_cast<TestPanel::View>(m_ui->GetStackUIState<BigExchangeClass>()).page, 5);
    // Writing a state picks the same entry as reading one, the lowest of that name. Entry 0
    // changes to 7 and entry 2 stays without a state.
    m_ui->SetStackUIState<BigExchangeClass>(TestPanel::View{7});
    EXPECT_EQ(std::any_cast<TestPanel::View>(m_ui->StackUIs()[0].state).page, 7);
    EXPECT_FALSE(m_ui->StackUIs()[2].state.has_value());
    m_ui->Close<BigExchangeClass>();
    EXPECT_EQ(m_ui->GetLastStackUIName(), "UI_Plain");

    // The remaining entry of that name lies below the top. It is taken out of the stack without
    // disturbing the plain panel above it.
    m_ui->RemovePanel("UI_ActivityBigExchangePanel8");
    EXPECT_FALSE(m_ui->UIStackContains<BigExchangeClass>());
    EXPECT_EQ(m_ui->GetStackCount(), 1);
}

TEST_F(UIManagerTest, NameTable) {
    // These totals pin the size of the table, so adding or removing a panel means changing them
    // here as well.
    EXPECT_EQ(ui::PanelNameTable::Entries().size(), 346u);
    EXPECT_EQ(ui::PanelNameTable::ClassCount(), 196u);
    // `listed` counts the names of a class that has several. Such a class has an empty `name`,
    // while a class with one name has a `listed` of 0.
    struct Case {
        const char* className;
        const char* name;
        size_t listed;
    };
    const Case cases[] = {
        {"UIMatch3", "UI_Match3", 0},
        {"UITransition", "UI_Transitions_001", 0},
        {"UIShowTip", "UI_ShowTip", 0},
        {"UIActivityBigExchangePanel", "UI_ActivityBigExchangePanel8", 0},
        {"UIBattlePassOpen", "UI_BattlePass_Open9", 0},
        {"UIKxMetaMakeUpOnePlay", "UI_KxMetaMakeUpPlayOnePanel_ep9_remove", 0},
        {"UICosmeticPackPanel", "UI_MakeupGiftThemePackPanel", 0},
        {"UIChapterFinishPanel", "UI_ChapterFinish", 0},
        {"UITransitionPlot", "", 6},
        {"UIKxGamePlot", "", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        const ui::PanelNames* names = ui::PanelNameTable::Find(c.className);
        ASSERT_NE(names, nullptr);
        EXPECT_EQ(names->Name, c.name);
        EXPECT_EQ(names->Names.size(), c.listed);
    }
    EXPECT_EQ(ui::PanelNameTable::Find("UINoSuchPanel"), nullptr);
    // The plus sign turns each lambda into a plain function pointer. Two lambdas have different
    // types and could not share one list without it.
    for (auto call : {+[] { UIManager::GetUIName<PlotClass>(); }, +[] { UIManager::GetUIName<UnlistedClass>(); }}) {
        try {
            call();
            // Reached only if the call did not throw. The catch is written out because the message
            // is checked too, not just the type.
            ADD_FAILURE() << "no name, no typed call";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "need generate name map");
        }
    }
    // The name is looked up before anything is opened, so the exception leaves no open signal
    // behind.
    EXPECT_THROW(m_ui->Open<PlotClass>(), std::runtime_error);
    EXPECT_THAT(m_opened, IsEmpty());
}

} // namespace
} // namespace orvel::test
