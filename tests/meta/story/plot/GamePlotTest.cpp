// The interactive plot panel on a small asset folder of its own: one panel with a drag item, two buttons and
// a few objects, and step lists that each show one behaviour (drops, button results, refusals, the end of a
// list). Tapped and dragged through the panel's prefab at a 1080 x 1920 screen (scale 1).

#include "meta/story/gameplot/PlotGraph.h"
#include "meta/story/gameplot/UIKxGamePlot.h"
#include "meta/story/plot/PlotTypes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/UITestSupport.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/UIPrefabInstantiator.h"
#include "support/AssetFixture.h"
#include "support/TempDir.h"
#include "ui/framework/FrameworkTypes.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/seams/UIServices.h"

#include <gtest/gtest.h>

#include <any>
#include <deque>
#include <string>
#include <vector>

namespace orvel::meta::story::gameplot::test {
namespace {

namespace cfg = ::Orvel::Match3::Config;
namespace log = platform::log;
using orvel::test::FixtureAsset;
using platform::GameObject;
using platform::ui::Vector2;

// Runs step lists through a real UIManager over an asset folder written to a temp directory, and
// checks the panel from outside: active objects, positions, its Task, Result and log lines.
// Assets() supplies the prefab and the named lists, the fixture writes and loads them, and Open
// starts one list and stores the panel in m_panel. Tap, DragItemTo, Find and Closed then work on
// that panel, so Open has to come first in a test. Time passes only through RunFrames. The
// PlotGraphTest cases at the end need no panel and parse JSON text directly.
constexpr const char* kPanel = "ui_plot_test";

// A stage at the screen's centre holding the drag item (radius 100) 400 below it; buttons A and B; an
// inactive "Shown"; "Pulse" with an animation clip.
constexpr const char* kPrefab = R"({
  "name": "ui_plot_test", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}, {"type": "UIKxGamePlot", "m_OpenSound": "",
                  "m_CloseSound": ""}],
  "children": [
    {"name": "Stage", "rect": {"sizeDelta": [600, 600]}, "children": [
      {"name": "Item", "rect": {"anchoredPosition": [0, -400], "sizeDelta": [100, 100]},
       "components": [{"type": "Image", "raycastTarget": true},
                      {"type": "UIKxGameDragItem", "m_DragEndRadius": 100, "m_DragEndEventName": "dropped"}]}]},
    {"name": "A", "rect": {"anchoredPosition": [-300, 700], "sizeDelta": [200, 100]},
     "components": [{"type": "Image", "raycastTarget": true}, {"type": "Button"}]},
    {"name": "B", "rect": {"anchoredPosition": [300, 700], "sizeDelta": [200, 100]},
     "components": [{"type": "Image", "raycastTarget": true}, {"type": "Button"}]},
    {"name": "Shown", "active": false, "rect": {"sizeDelta": [10, 10]}},
    {"name": "Pulse", "rect": {"sizeDelta": [10, 10]}, "components": [{"type": "Animation", "clips": [
      {"name": "pulse", "length": 0.5, "curves": [{"component": "RectTransform", "property": "localScale.x",
       "keys": [[0, 1], [0.5, 2]]}]}]}]}
  ]})";

// Each list's address is "PlotGraph/" plus the short name a test passes to Open. Secret/Notes is a
// well-formed list outside that prefix, so when "../Secret/Notes" is refused, neither a missing
// file nor bad JSON can be the cause.
std::vector<FixtureAsset> Assets() {
    const auto graph = [](std::string name, std::string json) {
        return FixtureAsset{
            .address = "PlotGraph/" + name, .bytes = std::move(json), .file = "PlotGraph/" + name + ".json"};
    };
    // Drop ends with its own close step, while Buttons has none and closes by running out of
    // steps. Pulse ends on an event that no test raises, which keeps the panel open after the
    // hide. UnknownAction puts a good show step before the bad one, so a list that ran before it
    // was fully checked would leave Shown active.
    return {
        {.address = std::string("UI/") + kPanel, .bytes = kPrefab, .file = std::string("UI/") + kPanel + ".json"},
        graph("Drop", R"({"steps": [{"action": "waitEvent", "event": "dropped"}, {"action": "show", "target": "Shown"},
                                    {"action": "wait", "seconds": 0.5}, {"action": "close"}]})"),
        graph("Buttons", R"({"buttons": {"A": "a", "B": "b"}, "steps": [{"action": "waitEvent", "on": {
                               "a": [{"action": "setResult", "value": false}],
                               "b": [{"action": "setSkip"}, {"action": "show", "target": "Shown"}]}}]})"),
        graph("Pulse", R"({"steps": [{"action": "play", "target": "Pulse", "animation": "pulse"},
                                     {"action": "wait", "seconds": 1}, {"action": "hide", "target": "Pulse"},
                                     {"action": "waitEvent", "event": "never"}]})"),
        graph("UnknownAction", R"({"steps": [{"action": "show", "target": "Shown"}, {"action": "dance"}]})"),
        graph("MissingTarget", R"({"steps": [{"action": "show", "target": "Nope"}]})"),
        graph("MissingClip", R"({"steps": [{"action": "play", "target": "Pulse", "animation": "spin"}]})"),
        graph("NotAList", R"([1, 2, 3])"),
        {.address = "Secret/Notes", .bytes = R"({"steps": []})", .file = "Secret/Notes.json"},
    };
}

class GamePlotTest : public orvel::test::UITest {
protected:
    // The catalog member already exists when this body starts, but the folder is still empty then,
    // so Initialize is called only after WriteAssetFolder. The types are registered before a panel
    // is opened because the prefab names its components by text.
    GamePlotTest() {
        ui::RegisterFrameworkTypes();
        plot::RegisterPlotTypes();
        orvel::test::WriteAssetFolder(m_dir.Path(), Assets());
        EXPECT_TRUE(m_catalog.Initialize());
        m_catalog.SetInstantiator(std::make_unique<platform::ui::UIPrefabInstantiator>(m_catalog));
        // The catalog is pumped once per frame, so a test has to run frames after an open before
        // it can expect the panel. The hook uses this fixture's catalog, so no frame may run once
        // the members are gone.
        m_engine.AddFrameHook(platform::FramePhase::AfterUpdate, [this] { m_catalog.Pump(); });
        ui::UIServices::SetCatalog(&m_catalog);
        m_canvas = MakeCanvas();
        m_manager = std::make_unique<ui::UIManager>(
            ui::UIManagerServices{.catalog = &m_catalog, .root = m_canvas, .canvas = m_canvas});
    }
    // Teardown goes from user to used: the manager goes first, while the canvas and catalog it was
    // given still exist, then the scene's objects. The static catalog pointer is cleared before
    // m_catalog is destroyed with the other members.
    ~GamePlotTest() override {
        m_manager.reset();
        Scene().Clear();
        ui::UIServices::SetCatalog(nullptr);
    }

    // Opens the panel for a step of plot `id` whose step list is `graph` (empty: none).
    UIKxGamePlot* Open(const std::string& graph, int32_t id = 1004) {
        // The open parameter carries a pointer to this step, so the step is kept in the fixture
        // and not in a local that would end with this call.
        cfg::PBKxPlot& step = m_steps.emplace_back();
        step.set_id(id);
        step.set_type(cfg::EKxPlotType_game);
        step.set_ui(kPanel);
        // The name of the step list travels in the step's backgroundpic field; the panel gets no
        // other hint of which list to run.
        step.set_backgroundpic(graph);
        EXPECT_TRUE(
            m_manager->Open(kPanel, std::any(UIKxGamePlot::OpenParam{.PlotData = &step, .PlotIndex = 2})).IsValid());
        m_engine.RunFrames(3);
        m_panel = m_manager->Get<UIKxGamePlot>(kPanel);
        if (m_panel == nullptr) {
            // Closed while it opened: still alive as a step panel.
            for (size_t i = 0; i < m_canvas->GetChildCount(); ++i) {
                GameObject* child = m_canvas->GetChild(i);
                // A panel released in the previous round of a loop can still be a child of the
                // canvas while its destruction is pending, and it must not be taken for the new
                // one. The loop has no break, so the last match wins.
                if (auto* panel = child->GetComponent<UIKxGamePlot>(); panel != nullptr && !child->IsDestroyPending()) {
                    m_panel = panel;
                }
            }
        }
        EXPECT_NE(m_panel.Get(), nullptr);
        return m_panel.Get();
    }
    // Answers false for a destroyed panel as well as for an open one. A test about a panel that
    // goes away has to check m_panel, or keep the Task from before.
    bool Closed() const {
        const UIKxGamePlot* panel = m_panel.Get();
        return panel != nullptr && panel->Task().IsCompleted();
    }
    // Needs a live panel in m_panel. The tests also look up Shown while it is inactive, so hidden
    // children have to be found too.
    GameObject* Find(std::string_view path) const { return m_panel.Get()->GetGameObject()->Find(path); }
    Vector2 ItemPosition() const {
        return Find("Stage/Item")->GetComponent<platform::ui::RectTransform>()->GetAnchoredPosition();
    }
    // Drags the item from where it is to `local` (a point of the stage, whose centre is the screen's).
    void DragItemTo(Vector2 local) {
        // At scale 1 a stage point becomes a screen point by adding the centre: the item at (0,
        // -400) is picked up at (540, 560). The start is read anew on each call, so a second drag
        // begins wherever the first one left the item.
        const Vector2 from = ItemPosition() + kCentre;
        m_ui.GetTestInput().Drag(from, local + kCentre, 8);
        m_engine.RunFrames(2);
    }
    void Tap(const char* child) {
        // A failed ASSERT returns only from this helper, not from the test that called it, so the
        // test still goes on to its own checks.
        ASSERT_TRUE(m_ui.GetTestInput().Tap(std::string("Canvas/") + kPanel + "/" + child));
        m_engine.RunFrames(2);
    }

    static constexpr Vector2 kCentre{540, 960};
    // Has to stay above m_catalog: members are initialised in the order of declaration, and the
    // catalog's options read m_dir.Path(). In reverse order the catalog is then destroyed before
    // the folder object.
    orvel::test::TempDir m_dir;
    platform::assets::AssetCatalog m_catalog{{.assetFolder = m_dir.Path(), .cacheFolder = {}}};
    GameObject* m_canvas = nullptr;
    std::unique_ptr<ui::UIManager> m_manager;
    // A deque because emplace_back leaves its existing elements where they are. In a vector a
    // second Open could move the steps that earlier panels point to.
    std::deque<cfg::PBKxPlot> m_steps;
    // Becomes null when the panel is destroyed, which the raw pointer returned by Open can't show.
    platform::ObjectRef<UIKxGamePlot> m_panel;
};

TEST_F(GamePlotTest, ADropCountsOnlyInsideTheRadiusAndAnyOtherDropGoesBackToTheStart) {
    struct Case {
        Vector2 drop;
        bool counts;
    };
    // The limit is the straight distance from the stage's centre, and the radius itself is already
    // outside: 99 and 99.5 count, 100 doesn't. (60, 80) is refused although both coordinates are
    // below 100, because the root of 3600 + 6400 is 100.
    const Case cases[] = {
        {{0, 0}, true},     {{99, 0}, true},   {{0, -99.5f}, true}, {{100, 0}, false},
        {{0, -100}, false}, {{60, 80}, false}, {{300, 200}, false}, {{-250, -10}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "drop at " << c.drop.x << ", " << c.drop.y);
        UIKxGamePlot* panel = Open("Drop");
        ASSERT_NE(panel, nullptr);
        const Vector2 start = ItemPosition();
        DragItemTo(c.drop);
        if (c.counts) {
            EXPECT_TRUE(Find("Shown")->IsActiveSelf()) << "the drop raised the list's event";
            EXPECT_FLOAT_EQ(ItemPosition().x, c.drop.x) << "it stays where it was dropped";
            EXPECT_FLOAT_EQ(ItemPosition().y, c.drop.y);
            // These frames have to last longer than the list's 0.5 second wait, or the close step
            // would not have run yet.
            m_engine.RunFrames(40);
            EXPECT_TRUE(Closed());
        } else {
            EXPECT_FALSE(Find("Shown")->IsActiveSelf());
            EXPECT_FLOAT_EQ(ItemPosition().x, start.x) << "back to the start";
            EXPECT_FLOAT_EQ(ItemPosition().y, start.y);
            // Scaling a refused point by 1.5 keeps it outside the radius: (60, 80) becomes (90,
            // 120), at a distance of 150.
            DragItemTo({c.drop.x * 1.5f, c.drop.y * 1.5f});
            EXPECT_FLOAT_EQ(ItemPosition().y, start.y) << "every time";
            EXPECT_FALSE(Closed());
        }
        // The next round needs a new panel with the item at its start and Shown hidden, so this
        // one is released and given frames to go.
        panel->Release();
        m_engine.RunFrames(2);
    }
}

TEST_F(GamePlotTest, EachButtonSetsWhatItsBranchSaysAndTheListsEndClosesThePanel) {
    struct Case {
        const char* button;
        bool result;
        bool skip;
    };
    // A's branch sets only the result and B's sets only the skip, so the true result expected for
    // B is the panel's default. Neither branch has a close step: the panel closes because nothing
    // follows the waitEvent.
    for (const Case& c : {Case{"A", false, false}, Case{"B", true, true}}) {
        SCOPED_TRACE(c.button);
        UIKxGamePlot* panel = Open("Buttons");
        ASSERT_NE(panel, nullptr);
        m_engine.RunFrames(5);
        EXPECT_FALSE(Closed()) << "waiting for a button";
        Tap(c.button);
        m_engine.RunFrames(3);
        ASSERT_TRUE(Closed());
        EXPECT_EQ(panel->Result(), c.result);
        EXPECT_EQ(panel->IsNeedSkip(), c.skip);
        panel->Release();
        m_engine.RunFrames(2);
    }
}

TEST_F(GamePlotTest, AnEventNobodyWaitsForIsDropped) {
    UIKxGamePlot* panel = Open("Buttons");
    ASSERT_NE(panel, nullptr);
    // Neither name is a key of the waiting step. "b " differs from "b" by its trailing space
    // alone, so names have to match exactly.
    panel->TriggerEvent("dropped");
    panel->TriggerEvent("b ");
    m_engine.RunFrames(5);
    EXPECT_FALSE(Closed());
    // The wait still answers its own event, which shows that the two unmatched ones neither ended
    // it nor used it up.
    panel->TriggerEvent("b");
    m_engine.RunFrames(3);
    EXPECT_TRUE(Closed());
    EXPECT_TRUE(panel->IsNeedSkip());
}

TEST_F(GamePlotTest, PlayStartsTheClipAndWaitsCountGameSeconds) {
    UIKxGamePlot* panel = Open("Pulse");
    ASSERT_NE(panel, nullptr);
    // The clip takes the x scale from 1 to 2 in 0.5 seconds. These frames have to carry it past
    // 1.2 and still end before the list's one-second wait does.
    m_engine.RunFrames(15);
    const float scale = Find("Pulse")->GetComponent<platform::ui::RectTransform>()->GetLocalScale().x;
    EXPECT_GT(scale, 1.2f) << "the clip plays";
    EXPECT_TRUE(Find("Pulse")->IsActiveSelf()) << "still within the second's wait";
    // Now the wait has run out and the hide step has run. The list then stands at its last
    // waitEvent, so the panel is still open.
    m_engine.RunFrames(60);
    EXPECT_FALSE(Find("Pulse")->IsActiveSelf());
    EXPECT_FALSE(Closed());
}

// The safe form: a step list is data only. Whatever is wrong with it, one log line, nothing of it runs, and
// the panel closes with Result true so the plot goes on.
TEST_F(GamePlotTest, AListThatCannotBeUsedIsRefusedWithOneLineAndThePlotGoesOn) {
    struct Case {
        const char* graph;
        const char* reason;
    };
    // "../Secret/Notes" would lead to a real file if it were resolved as a path. It is refused
    // because the name is only part of a catalog address, and no asset has the address
    // "PlotGraph/../Secret/Notes".
    const Case cases[] = {
        {"UnknownAction", "unknown action \"dance\""},
        {"MissingTarget", "no object Nope"},
        {"MissingClip", "no animation spin on Pulse"},
        {"NotAList", "not a JSON object"},
        {"NoSuchList", "not in the catalog"},
        {"../Secret/Notes", "not in the catalog"},
        {"../../UI/ui_plot_test", "not in the catalog"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.graph);
        // Has to start before Open, because the list may be refused during the frames that Open
        // runs. A new capture per round keeps the count of "refused" at one.
        log::Capture capture;
        UIKxGamePlot* panel = Open(c.graph);
        ASSERT_NE(panel, nullptr);
        m_engine.RunFrames(2);
        EXPECT_EQ(capture.Count("refused"), 1u);
        EXPECT_TRUE(capture.Contains(c.reason, log::Level::Error));
        EXPECT_FALSE(Find("Shown")->IsActiveSelf()) << "no step of a refused list runs";
        EXPECT_TRUE(Closed());
        EXPECT_TRUE(panel->Result());
        panel->Release();
        m_engine.RunFrames(2);
    }
}

TEST_F(GamePlotTest, AStepPanelStaysAfterItsCloseUntilReleasedAnyOtherOneGoes) {
    struct Case {
        int32_t stepId;
        bool kept;
    };
    // The step id decides who disposes of the panel: with 1004 it outlives its close until
    // Release, with 0 it goes with the close.
    for (const Case& c : {Case{1004, true}, Case{0, false}}) {
        SCOPED_TRACE(c.stepId);
        UIKxGamePlot* panel = Open("Buttons", c.stepId);
        ASSERT_NE(panel, nullptr);
        Tap("A");
        m_engine.RunFrames(3);
        // For id 0 the pointer from Open no longer points to a live object here, so the checks
        // from now on go through m_panel.
        EXPECT_EQ(m_panel.Get() != nullptr, c.kept);
        // The manager lets go of the panel at its close in both cases, so a kept panel can be
        // reached only through a reference taken earlier.
        EXPECT_FALSE(m_manager->IsLoaded(kPanel));
        if (c.kept) {
            EXPECT_FALSE(m_panel.Get()->Result()) << "its results stay readable";
            m_panel.Get()->Release();
            m_engine.RunFrames(2);
            EXPECT_EQ(m_panel.Get(), nullptr);
        }
    }
}

TEST_F(GamePlotTest, ReleasingAnOpenStepPanelClosesAndDisposesOfIt) {
    UIKxGamePlot* panel = Open("Buttons");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(m_catalog.IsLoaded("PlotGraph/Buttons")) << "the running list is the panel's own copy";
    // Taken before Release because the panel itself is gone when the result is checked, and
    // Closed() would then answer false.
    platform::Task<void> closed = panel->Task();
    panel->Release();
    m_engine.RunFrames(3);
    EXPECT_TRUE(closed.IsCompleted());
    EXPECT_EQ(m_panel.Get(), nullptr);
}

TEST(PlotGraphTest, OnlyTheClosedSetOfActionsWithTheirFieldsReads) {
    struct Case {
        const char* json;
        const char* error; // empty: reads
    };
    // Action names are case-sensitive, a wait of 0 reads but -1 doesn't, and a bad step is also
    // found inside an "on" branch. "buttons" may be left out, as the first case shows, but "steps"
    // may not, and an "on" without branches is refused.
    const Case cases[] = {
        {R"({"steps": []})", ""},
        {R"({"steps": [{"action": "show", "target": "A"}, {"action": "hide", "target": "B"},
                       {"action": "play", "target": "A", "animation": "x"}, {"action": "wait", "seconds": 0},
                       {"action": "waitEvent", "event": "e"}, {"action": "setResult", "value": false},
                       {"action": "setSkip"}, {"action": "close"}]})",
         ""},
        {R"({"steps": [{"action": "waitEvent", "on": {"a": [{"action": "launch"}]}}]})", "unknown action \"launch\""},
        {R"({"steps": [{"action": "Show", "target": "A"}]})", "unknown action \"Show\""},
        {R"({"steps": [{"target": "A"}]})", "\"action\""},
        {R"({"steps": [{"action": "show"}]})", "\"target\""},
        {R"({"steps": [{"action": "play", "target": "A"}]})", "\"animation\""},
        {R"({"steps": [{"action": "wait", "seconds": -1}]})", "\"seconds\""},
        {R"({"steps": [{"action": "wait"}]})", "\"seconds\""},
        {R"({"steps": [{"action": "waitEvent"}]})", "\"event\""},
        {R"({"steps": [{"action": "waitEvent", "on": {}}]})", "\"on\""},
        {R"({"steps": [{"action": "setResult", "value": "no"}]})", "\"value\""},
        {R"({"buttons": {"A": 3}, "steps": []})", "buttons.A"},
        {R"({"buttons": []})", "no \"steps\""},
        {R"({"steps": {}})", "steps are an array"},
        {"not json", "not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        const std::optional<PlotGraph> graph = PlotGraph::Parse(c.json, error);
        if (std::string_view(c.error).empty()) {
            EXPECT_TRUE(graph.has_value()) << error;
        } else {
            EXPECT_FALSE(graph.has_value());
            // Matched as a part of the message, so the wording around it may change as long as the
            // message still names the action or field at fault.
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}

TEST(PlotGraphTest, BranchesKeepTheirOrderAndEveryStepIsVisitedDepthFirst) {
    std::string error;
    // Z stands before A in both the buttons and the branches, so storage sorted by key would turn
    // the order round and fail here.
    const std::optional<PlotGraph> graph = PlotGraph::Parse(
        R"({"buttons": {"Z": "z", "A": "a"}, "steps": [{"action": "waitEvent", "on": {
              "z": [{"action": "show", "target": "Z1"}], "a": [{"action": "hide", "target": "A1"}]}},
              {"action": "show", "target": "End"}]})",
        error);
    ASSERT_TRUE(graph.has_value()) << error;
    ASSERT_EQ(graph->buttons.size(), 2u);
    EXPECT_EQ(graph->buttons[0].first, "Z");
    ASSERT_EQ(graph->steps[0].branches.size(), 2u);
    EXPECT_EQ(graph->steps[0].branches[0].first, "z");
    std::vector<std::string> visited;
    graph->ForEachStep([&](const PlotGraphStep& step) { visited.push_back(step.target); });
    // A step comes before the steps in its branches, and the branches come in file order. The
    // waitEvent has no target and gives the empty string, then come Z1 and A1 from its branches,
    // and End last.
    EXPECT_EQ(visited, (std::vector<std::string>{"", "Z1", "A1", "End"}));
}

} // namespace
} // namespace orvel::meta::story::gameplot::test
