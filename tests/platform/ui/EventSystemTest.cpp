/*
 * Drives the UI with simulated touches, keys and window events and checks which objects react and
 * in what order. Input is only queued at first; m_engine.RunFrame() delivers it, so each check
 * follows a frame. Results are gathered in click counters, in journals of pointer events or by
 * components that poll Input in Update. Screen coordinates start at the bottom-left of a 1080 x
 * 1920 screen, while MakeRect offsets count from the parent's centre, so an offset of (-200, 0) on
 * a canvas is the screen point (340, 960).
 */
#include "UITestSupport.h"

#include "platform/core/Log.h"
#include "platform/render/InputEvent.h"
#include "platform/ui/input/EventSystem.h"
#include "platform/ui/input/TestInput.h"
#include "platform/ui/scene/CanvasGroup.h"
#include "platform/ui/scene/WorldRenderer.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/InputField.h"
#include "platform/ui/widgets/MeshGraphic.h"
#include "platform/ui/widgets/Slider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace orvel::test {
namespace {

using platform::GameObject;
using namespace platform::ui;
using ::testing::ElementsAre;

// Records the pointer events its object receives.
class Recorder : public platform::Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    // The journal is borrowed and must outlive the component. Several recorders may share one,
    // which then shows the order of events across objects.
    explicit Recorder(std::vector<std::string>* journal) : m_journal(journal) {}
    void OnPointerDown(PointerEventData&) override { Log("down"); }
    void OnPointerUp(PointerEventData&) override { Log("up"); }
    void OnPointerClick(PointerEventData&) override { Log("click"); }
    void OnPointerEnter(PointerEventData&) override { Log("enter"); }
    void OnPointerExit(PointerEventData&) override { Log("exit"); }
    void OnBeginDrag(PointerEventData&) override { Log("begin-drag"); }
    // Only the x position is logged, cut to a whole number, so a drag to (740, 960) reads "drag
    // 740".
    void OnDrag(PointerEventData& data) override { Log("drag " + std::to_string(static_cast<int>(data.position.x))); }
    void OnEndDrag(PointerEventData&) override { Log("end-drag"); }

private:
    void Log(const std::string& what) { m_journal->push_back(GetGameObject()->GetName() + ":" + what); }
    std::vector<std::string>* m_journal;
};

class EventSystemTest : public UITest {
protected:
    // A full-screen panel on its own canvas with a 200 x 100 button at the screen's centre.
    struct Panel {
        GameObject* canvas;
        GameObject* button;
        int clicks = 0;
    };
    // The click listener keeps a raw pointer to the Panel, so the Panel lives on the heap at a
    // fixed address and the caller must hold it for as long as the button can be clicked.
    std::unique_ptr<Panel> MakePanel(const std::string& name, int sortingOrder) {
        auto panel = std::make_unique<Panel>();
        panel->canvas = MakeCanvas(name, sortingOrder);
        GameObject* background = MakeRect(panel->canvas, "Background", {1080, 1920});
        // A fully transparent image is still a raycast target, so the background stops touches
        // across the whole screen. The button is created after it and therefore lies on top.
        background->AddComponent<Image>()->SetColor(Color::Clear());
        panel->button = MakeRect(panel->canvas, "Button", {200, 100});
        panel->button->AddComponent<Image>();
        Panel* raw = panel.get();
        panel->button->AddComponent<Button>()->OnClick().AddListener([raw] { ++raw->clicks; });
        return panel;
    }

    // TapAt only queues the press and release; the frame that follows delivers both, so clicks can
    // be checked on return.
    void Tap(Vector2 point) {
        m_ui.GetTestInput().TapAt(point);
        m_engine.RunFrame();
    }
    // A 100 x 100 picture `x` pixels right of the screen's centre that journals the pointer events it gets.
    GameObject* RecordedRect(GameObject* canvas, const std::string& name, float x, std::vector<std::string>& journal) {
        GameObject* rect = MakeRect(canvas, name, {100, 100}, {x, 0});
        rect->AddComponent<Image>();
        rect->AddComponent<Recorder>(&journal);
        return rect;
    }

    static constexpr Vector2 kCentre{540, 960};
};

// Both buttons share the same spot, so only the canvas order and the raycaster's state decide
// which one gets the tap.
TEST_F(EventSystemTest, TapReachesTheTopmostEnabledButtonAndFallsThroughADisabledRaycaster) {
    auto lower = MakePanel("Lower", 0);
    auto upper = MakePanel("Upper", 10);

    Tap(kCentre);
    EXPECT_EQ(upper->clicks, 1);
    EXPECT_EQ(lower->clicks, 0);
    EXPECT_EQ(m_ui.GetEventSystem().GetLastClicked(), upper->button);

    // A panel that is opening has its raycaster off: the touch goes to what lies below.
    upper->canvas->GetComponent<GraphicRaycaster>()->SetEnabled(false);
    Tap(kCentre);
    EXPECT_EQ(upper->clicks, 1);
    EXPECT_EQ(lower->clicks, 1);

    // Sort order decides, not creation order.
    upper->canvas->GetComponent<GraphicRaycaster>()->SetEnabled(true);
    // With its raycaster back on, the upper panel loses only through its order: -5 puts it below
    // the other panel's 0.
    upper->canvas->GetComponent<Canvas>()->SetSortingOrder(-5);
    Tap(kCentre);
    EXPECT_EQ(lower->clicks, 2);

    // A tap beside the buttons lands on the invisible full-screen background of the top panel: nothing clicks.
    Tap({100, 100});
    EXPECT_EQ(lower->clicks, 2);
    EXPECT_EQ(upper->clicks, 1);
}

// Each row changes one thing on the upper panel, taps the shared centre and undoes the change. A
// row with 0 and 0 means the touch was taken without a click, while 0 and 1 means it passed
// through to the lower panel.
TEST_F(EventSystemTest, GroupsTargetsAndInteractabilityDecideWhatATouchHits) {
    auto lower = MakePanel("Lower", 0);
    auto upper = MakePanel("Upper", 10);
    struct Case {
        const char* name;
        std::function<void()> change;
        std::function<void()> undo;
        int upperClicks, lowerClicks;
    };
    auto* group = upper->canvas->AddComponent<CanvasGroup>();
    auto* upperButton = upper->button->GetComponent<Button>();
    auto* upperBackground = upper->canvas->Find("Background")->GetComponent<Image>();
    auto* upperImage = upper->button->GetComponent<Image>();
    const Case cases[] = {
        {"group lets touches through", [&] { group->SetBlocksRaycasts(false); },
         [&] { group->SetBlocksRaycasts(true); }, 0, 1},
        {"non-interactable group still blocks", [&] { group->SetInteractable(false); },
         [&] { group->SetInteractable(true); }, 0, 0},
        {"graphics that are no raycast targets",
         [&] {
             // Both graphics have to be switched off, because the full-screen background alone
             // would still stop the touch.
             upperBackground->SetRaycastTarget(false);
             upperImage->SetRaycastTarget(false);
         },
         [&] {
             upperBackground->SetRaycastTarget(true);
             upperImage->SetRaycastTarget(true);
         },
         0, 1},
        {"a non-interactable button takes the touch but does not click", [&] { upperButton->SetInteractable(false); },
         [&] { upperButton->SetInteractable(true); }, 0, 0},
        {"a hidden panel", [&] { upper->canvas->SetActive(false); }, [&] { upper->canvas->SetActive(true); }, 0, 1},
        {"nothing changed", [] {}, [] {}, 1, 0},
    };
    // Every row relies on the undo of the rows before it; the last one changes nothing and so
    // confirms that the upper button clicks again.
    for (const Case& c : cases) {
        // The counters run on over all rows, so each row is judged by the difference from its
        // start.
        const int u = upper->clicks, l = lower->clicks;
        c.change();
        Tap(kCentre);
        EXPECT_EQ(upper->clicks - u, c.upperClicks) << c.name;
        EXPECT_EQ(lower->clicks - l, c.lowerClicks) << c.name;
        c.undo();
    }
}

TEST_F(EventSystemTest, ClicksNeedTheReleaseOverThePressedObjectAndDragsCancelThem) {
    std::vector<std::string> journal;
    GameObject* canvas = MakeCanvas();
    // A covers x 290 to 390 and B covers 690 to 790, so 340 and 740 are their centres.
    RecordedRect(canvas, "A", -200, journal);
    RecordedRect(canvas, "B", 200, journal);
    TestInput& input = m_ui.GetTestInput();

    input.TapAt({340, 960});
    m_engine.RunFrame();
    // The exit comes last even though the pointer did not move: once the touch is lifted, nothing
    // is under it any more.
    EXPECT_THAT(journal, ElementsAre("A:enter", "A:down", "A:up", "A:click", "A:exit"));

    // Pressed on A, released on B: no click anywhere. The drag starts once past the 10-pixel threshold.
    journal.clear();
    input.PointerDown({340, 960});
    // Five pixels stay within the threshold, so this move logs nothing. The next one, to 740,
    // starts the drag.
    input.PointerMove({345, 960});
    input.PointerMove({740, 960});
    input.PointerUp({740, 960});
    m_engine.RunFrame();
    // A takes both the press and the drag, so it keeps the press until the release (which is not over it).
    EXPECT_THAT(journal, ElementsAre("A:enter", "A:down", "A:exit", "B:enter", "A:begin-drag", "A:drag 740", "A:up",
                                     "A:end-drag", "B:exit"));

    // A press that comes back to its object after wandering off still clicks (no drag handler there).
    journal.clear();
    // C is centred at y = 960 + 400 = 1360 and covers 1310 to 1410, so the move to 1000 leaves it
    // and 1362 is back on it.
    GameObject* c = MakeRect(canvas, "C", {100, 100}, {0, 400});
    c->AddComponent<Image>();
    int clicks = 0;
    c->AddComponent<Button>()->OnClick().AddListener([&] { ++clicks; });
    input.PointerDown({540, 1360});
    input.PointerMove({540, 1000});
    input.PointerMove({540, 1362});
    input.PointerUp({540, 1362});
    m_engine.RunFrame();
    // The pointer went 360 pixels away, far past the drag threshold, but C has only a Button and
    // nothing that takes the drag, so the press stays valid.
    EXPECT_EQ(clicks, 1);
}

// The filter is asked once, when a touch begins, and its answer holds for that touch until the
// release. Returning false keeps the touch from every object.
TEST_F(EventSystemTest, ATouchTheFilterKeepsReachesNothingUntilItsRelease) {
    std::vector<std::string> journal;
    GameObject* canvas = MakeCanvas();
    RecordedRect(canvas, "A", -200, journal);
    RecordedRect(canvas, "B", 200, journal);
    TestInput& input = m_ui.GetTestInput();
    // Only touches on B's half of the screen go through.
    std::vector<Vector2> asked;
    m_ui.GetEventSystem().SetTouchFilter([&](Vector2 point) {
        asked.push_back(point);
        return point.x > 540;
    });

    // Kept at its down: its drag over B and its release there reach nobody.
    input.PointerDown({340, 960});
    input.PointerMove({740, 960});
    // The release is on B's side, where the filter would say yes, so this shows that moves and
    // releases are not asked about again.
    input.PointerUp({740, 960});
    m_engine.RunFrame();
    // The message after the check is evaluated only on failure, so front() is not called on an
    // empty journal.
    EXPECT_TRUE(journal.empty()) << journal.front();
    ASSERT_EQ(asked.size(), 1u) << "asked once, at the down";
    EXPECT_EQ(asked[0].x, 340);

    // The next touch is asked anew: this one goes through.
    input.TapAt({740, 960});
    m_engine.RunFrame();
    EXPECT_THAT(journal, ElementsAre("B:enter", "B:down", "B:up", "B:click", "B:exit"));

    journal.clear();
    // An empty function removes the filter, so A's half of the screen reacts again.
    m_ui.GetEventSystem().SetTouchFilter({});
    input.TapAt({340, 960});
    m_engine.RunFrame();
    EXPECT_THAT(journal, ElementsAre("A:enter", "A:down", "A:up", "A:click", "A:exit"));
}

TEST_F(EventSystemTest, TapByPathGoesWhereAFingerWouldAndReportsMissingObjects) {
    auto panel = MakePanel("Panel", 0);
    // Collects log output while it is in scope, so the reasons for refused taps can be checked.
    platform::log::Capture capture;
    // The result tells whether the object was found and active and the tap was queued. It does not
    // promise a click, as the covered button below shows.
    EXPECT_TRUE(m_ui.GetTestInput().Tap("Panel/Button"));
    m_engine.RunFrame();
    EXPECT_EQ(panel->clicks, 1);

    EXPECT_FALSE(m_ui.GetTestInput().Tap("Panel/NoSuchButton"));
    EXPECT_TRUE(capture.Contains("no object at 'Panel/NoSuchButton'"));
    panel->button->SetActive(false);
    EXPECT_FALSE(m_ui.GetTestInput().Tap("Panel/Button"));
    EXPECT_TRUE(capture.Contains("'Panel/Button' is not active"));

    // A cover drawn over the button takes the tap meant for it.
    panel->button->SetActive(true);
    // A later sibling draws on top, so the cover, larger than the button, is hit at the button's
    // centre.
    GameObject* cover = MakeRect(panel->canvas, "Cover", {400, 400});
    cover->AddComponent<Image>();
    EXPECT_TRUE(m_ui.GetTestInput().Tap("Panel/Button"));
    m_engine.RunFrame();
    EXPECT_EQ(panel->clicks, 1);
}

// Input is polled from a component's Update, as game code would do. Five frames are run: press, no
// input, move, release and no input, and each adds one entry to the list.
TEST_F(EventSystemTest, RawTouchPollingReportsPhasesFrameByFrame) {
    struct Seen {
        int count;
        TouchPhase phase;
        Vector2 position;
        bool held, down, up;
    };
    std::vector<Seen> seen;
    class Poller : public platform::Component {
    public:
        explicit Poller(std::vector<Seen>* out) : m_out(out) {}
        void Update() override {
            const int n = Input::GetTouchCount();
            const Touch t = Input::GetTouch(0);
            m_out->push_back({n, t.phase, t.position, Input::GetMouseButton(0), Input::GetMouseButtonDown(0),
                              Input::GetMouseButtonUp(0)});
        }
        std::vector<Seen>* m_out;
    };
    Scene().CreateObject("Poller")->AddComponent<Poller>(&seen);
    TestInput& input = m_ui.GetTestInput();
    input.PointerDown({10, 20});
    m_engine.RunFrame();
    m_engine.RunFrame();
    input.PointerMove({15, 25});
    m_engine.RunFrame();
    input.PointerUp({15, 25});
    m_engine.RunFrame();
    m_engine.RunFrame();
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].phase, TouchPhase::Began);
    EXPECT_TRUE(seen[0].down);
    EXPECT_TRUE(seen[0].held);
    // With no new input the touch stays down and turns Stationary, and the button's down edge is
    // gone after its single frame.
    EXPECT_EQ(seen[1].phase, TouchPhase::Stationary);
    EXPECT_FALSE(seen[1].down);
    EXPECT_EQ(seen[2].phase, TouchPhase::Moved);
    EXPECT_EQ(seen[2].position, (Vector2{15, 25}));
    EXPECT_EQ(seen[3].phase, TouchPhase::Ended);
    EXPECT_TRUE(seen[3].up);
    // In the frame of the release the up edge is set and the button no longer counts as held.
    EXPECT_FALSE(seen[3].held);
    EXPECT_EQ(seen[4].count, 0);
}

// A press released within one frame (a quick click, a scripted tap) must still be seen as a press by code that
// polls touches once a frame: Began in that frame, Ended in the next.
TEST_F(EventSystemTest, ATouchReleasedInTheFrameItBeganIsSeenBeganThenEnded) {
    using Frame = std::vector<std::pair<TouchPhase, Vector2>>; // the touches one poll sees, in order
    std::vector<Frame> seen;
    std::vector<std::array<bool, 3>> mouse; // held, down, up
    class Poller : public platform::Component {
    public:
        Poller(std::vector<Frame>* touches, std::vector<std::array<bool, 3>>* mouse)
            : m_touches(touches), m_mouse(mouse) {}
        // Stores every touch the frame reports, including an empty list when there are none, so
        // the entries match the frames one to one.
        void Update() override {
            Frame frame;
            for (int i = 0; i < Input::GetTouchCount(); ++i) {
                frame.emplace_back(Input::GetTouch(i).phase, Input::GetTouch(i).position);
            }
            m_touches->push_back(frame);
            m_mouse->push_back({Input::GetMouseButton(0), Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0)});
        }
        std::vector<Frame>* m_touches;
        std::vector<std::array<bool, 3>>* m_mouse;
    };
    Scene().CreateObject("Poller")->AddComponent<Poller>(&seen, &mouse);
    TestInput& input = m_ui.GetTestInput();
    const Vector2 a{10, 20};
    const Vector2 b{60, 20};
    using P = TouchPhase;
    struct Case {
        const char* name;
        // One frame is run for each function, so an empty one lets a frame pass without input, and
        // expected needs exactly as many entries.
        std::vector<std::function<void()>> frames; // input queued before each frame
        std::vector<Frame> expected;
    };
    // Two rows need care. A drag finished in one frame is seen as Began at its end point b, since
    // the poll comes after all the moves. With taps in two frames running, the second poll sees
    // two touches: the first tap's Ended, then the second tap's Began.
    const std::vector<Case> cases = {
        {"a tap", {[&] { input.TapAt(a); }, [] {}, [] {}}, {{{P::Began, a}}, {{P::Ended, a}}, {}}},
        {"a drag", {[&] { input.Drag(a, b, 3); }, [] {}}, {{{P::Began, b}}, {{P::Ended, b}}}},
        {"a cancel ends at once",
         {[&] {
              input.PointerDown(a);
              // The last argument marks the release as a cancel, which is reported as Canceled in
              // the same frame, with no Ended in the next.
              m_ui.QueuePointerUp(0, a, true);
          },
          [] {}},
         {{{P::Canceled, a}}, {}}},
        {"taps in two frames running",
         {[&] { input.TapAt(a); }, [&] { input.TapAt(b); }, [] {}, [] {}},
         {{{P::Began, a}}, {{P::Ended, a}, {P::Began, b}}, {{P::Ended, b}}, {}}},
        {"a press over frames ends when released",
         {[&] { input.PointerDown(a); }, [&] { input.PointerUp(a); }, [] {}},
         {{{P::Began, a}}, {{P::Ended, a}}, {}}},
    };
    for (const Case& c : cases) {
        // Both lists are emptied before each row, because the one poller keeps adding to them
        // throughout the test.
        seen.clear();
        mouse.clear();
        for (const auto& queue : c.frames) {
            queue();
            m_engine.RunFrame();
        }
        EXPECT_EQ(seen, c.expected) << c.name;
    }
    // The mouse button's edges of a one-frame tap both fall in its frame.
    seen.clear();
    mouse.clear();
    input.TapAt(a);
    m_engine.RunFrame();
    m_engine.RunFrame();
    // The button is no longer held by the time Update runs, yet both edges are set. In the second
    // frame all three are false, although the touch itself is reported as Ended there.
    EXPECT_EQ(mouse, (std::vector<std::array<bool, 3>>{{false, true, true}, {false, false, false}}));
}

TEST_F(EventSystemTest, WindowEventsArriveFlippedIntoScreenSpace) {
    auto panel = MakePanel("Panel", 0);
    // Render pixels have their origin at the top-left corner: (540, 960) is the centre either way; a point
    // 100 px from the top is 1820 px up the screen.
    std::vector<platform::render::InputEvent> events(2);
    events[0].type = platform::render::InputEventType::PointerDown;
    events[0].pointerId = platform::render::kMousePointerId;
    events[0].x = 540;
    events[0].y = 960;
    // Copying the press gives the release the same pointer and position, so the pair makes a click
    // at the centre.
    events[1] = events[0];
    events[1].type = platform::render::InputEventType::PointerUp;
    m_ui.HandleInputEvents(events);
    m_engine.RunFrame();
    EXPECT_EQ(panel->clicks, 1);

    // Handed over by a hook of the input phase that runs after the UI's own (as the renderer's does): the
    // click lands in that same frame.
    bool deliver = true;
    // The hook stays registered and would run in every later frame, so the flag limits it to one
    // delivery; a repeat would add another click in the frame below.
    m_engine.AddFrameHook(platform::FramePhase::Input, [&] {
        if (deliver) {
            deliver = false;
            m_ui.HandleInputEvents(events);
        }
    });
    m_engine.RunFrame();
    EXPECT_EQ(panel->clicks, 2);

    events[0].y = 100;
    events[0].type = platform::render::InputEventType::PointerMove;
    // Passes only the rewritten move and leaves out the release that still sits in events[1].
    m_ui.HandleInputEvents(std::span(events).first(1));
    m_engine.RunFrame();
    // The y axis is flipped over the 1920 pixel height: 1920 - 100 = 1820.
    EXPECT_EQ(Input::GetMousePosition(), (Vector2{540, 1820}));
}

TEST_F(EventSystemTest, InputFieldTakesTextWithinItsLimitAndEndsItsEdit) {
    GameObject* canvas = MakeCanvas();
    GameObject* fieldObject = MakeRect(canvas, "Name", {400, 80});
    fieldObject->AddComponent<Image>();
    GameObject* labelObject = MakeRect(fieldObject, "Text", {380, 60});
    auto* label = labelObject->AddComponent<Text>();
    // The label lies over the field, so it is taken out of hit testing and the tap lands on the
    // field itself.
    label->SetRaycastTarget(false);
    auto* field = fieldObject->AddComponent<InputField>();
    field->SetTextComponent(label);
    // The limit counts characters, not bytes: "Déjàv" fits although it takes seven bytes in UTF-8.
    field->SetCharacterLimit(5);
    std::vector<std::string> changes, ends;
    field->OnValueChanged().AddListener([&](const std::string& s) { changes.push_back(s); });
    field->OnEndEdit().AddListener([&](const std::string& s) { ends.push_back(s); });
    TestInput& input = m_ui.GetTestInput();

    input.TypeText("ignored"); // not focused yet
    // The tap and the typing are all queued for one frame and handled in order, so the field has
    // focus by the time the next text arrives.
    input.Tap(*fieldObject);
    input.TypeText("Dé");             // two characters, three bytes
    input.TypeText("j\x01\u00e0vu!"); // the control character is dropped; the limit cuts after five characters
    // Removes the whole last character, turning "Déjàv" into "Déjà".
    input.PressKey(KeyCode::Backspace);
    m_engine.RunFrame();
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(field->GetText(), "Déjà");
    EXPECT_EQ(label->GetText(), "Déjà");
    // There is one notification for each text or key that changed the field, not one per
    // character, and none for the text typed before it had focus.
    EXPECT_THAT(changes, ElementsAre("D\u00e9", "D\u00e9j\u00e0v", "D\u00e9j\u00e0"));

    input.PressKey(KeyCode::Return);
    m_engine.RunFrame();
    EXPECT_FALSE(field->IsFocused());
    EXPECT_THAT(ends, ElementsAre("Déjà"));

    // Tapping elsewhere also ends an edit.
    input.Tap(*fieldObject);
    input.TapAt({10, 10});
    m_engine.RunFrame();
    // The edit ends with a second notification even though the text did not change after the field
    // was tapped again.
    EXPECT_EQ(ends.size(), 2u);

    field->SetContentType(InputField::ContentType::IntegerNumber);
    field->SetText("-12a3-");
    // Text set from code is filtered too: the letter is dropped and a minus is kept only at the
    // front.
    EXPECT_EQ(field->GetText(), "-123");
}

TEST_F(EventSystemTest, ToggleGroupKeepsOneOnAndSliderFollowsThePointer) {
    GameObject* canvas = MakeCanvas();
    auto* group = canvas->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        // The tabs stand at x offsets -300, 0 and 300, so their 100 pixel squares do not overlap.
        GameObject* object = MakeRect(canvas, "Tab" + std::to_string(i), {100, 100}, {-300.0f + 300.0f * i, 600});
        object->AddComponent<Image>();
        auto* toggle = object->AddComponent<Toggle>();
        toggle->SetGroup(group);
        // The index is captured by value so that each listener reports its own toggle; the shared
        // journal is captured by reference.
        toggle->OnValueChanged().AddListener(
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(toggle);
    }
    toggles[0]->SetIsOn(true);
    m_ui.GetTestInput().Tap("Canvas/Tab2");
    m_engine.RunFrame();
    m_ui.GetTestInput().Tap("Canvas/Tab2"); // the only one on stays on
    m_engine.RunFrame();
    // Switching on from code notifies as well. The tap on Tab2 turns the old toggle off before the
    // new one reports on, and the second tap adds nothing.
    EXPECT_THAT(changes, ElementsAre("0+", "0-", "2+"));
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[2]->IsOn());

    GameObject* sliderObject = MakeRect(canvas, "Slider", {400, 40}, {0, -600});
    sliderObject->AddComponent<Image>();
    GameObject* fill = MakeRect(sliderObject, "Fill", {0, 0});
    auto* slider = sliderObject->AddComponent<Slider>();
    // The slider shows its value by moving this rectangle's upper right anchor, so the fill needs
    // no size of its own.
    slider->SetFillRect(fill->GetComponent<RectTransform>());
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    std::vector<float> values;
    slider->OnValueChanged().AddListener([&](float v) { values.push_back(v); });
    // The slider spans x 340..740 on screen.
    TestInput& input = m_ui.GetTestInput();
    // The slider's centre is at (540, 360), so x = 440 gives (440 - 340) / 400 = 0.25, or 2.5 on
    // the range up to 10. Halves go to the even number here: 2.5 becomes 2 and 7.5 becomes 8.
    input.PointerDown({440, 360}); // a quarter: 2.5 rounds to 2
    input.PointerMove({640, 360}); // three quarters: 7.5 rounds to 8
    input.PointerMove({900, 360}); // past the end: 10
    input.PointerUp({900, 360});
    m_engine.RunFrame();
    EXPECT_THAT(values, ElementsAre(2.0f, 8.0f, 10.0f));
    EXPECT_EQ(fill->GetComponent<RectTransform>()->GetAnchorMax(), (Vector2{1, 1}));
    slider->SetValue(5);
    // A value set from code moves the fill as well: 5 of 10 puts the anchor at half the width.
    EXPECT_EQ(fill->GetComponent<RectTransform>()->GetAnchorMax(), (Vector2{0.5f, 1}));
}

TEST_F(EventSystemTest, ButtonsShowPressedAndDisabledStatesByTintOrSprite) {
    auto panel = MakePanel("Panel", 0);
    auto* button = panel->button->GetComponent<Button>();
    auto* image = panel->button->GetComponent<Image>();
    // A first frame lets the button apply its normal tint before it is read.
    m_engine.RunFrame();
    const Selectable::ColorBlock colors = button->GetColors();
    EXPECT_EQ(image->GetTint(), colors.normalColor);

    // Tint: pressed fades in over the fade duration (0.1 s, unscaled: it runs with the game paused).
    m_engine.GetTime().SetTimeScale(0.0);
    m_ui.GetTestInput().PointerDown(kCentre);
    // The frames must add up to at least the fade time, because the tint is compared exactly with
    // its final colour.
    for (int i = 0; i < 6; ++i) {
        m_engine.RunFrame();
    }
    EXPECT_EQ(button->GetCurrentSelectionState(), Selectable::SelectionState::Pressed);
    EXPECT_EQ(image->GetTint(), colors.pressedColor);
    m_ui.GetTestInput().PointerUp(kCentre);
    m_engine.RunFrame();
    m_engine.GetTime().SetTimeScale(1.0);
    button->SetInteractable(false);
    for (int i = 0; i < 6; ++i) {
        m_engine.RunFrame();
    }
    EXPECT_EQ(image->GetTint(), colors.disabledColor);
    // A canvas group that forbids interaction greys the button the same way.
    button->SetInteractable(true);
    panel->canvas->AddComponent<CanvasGroup>()->SetInteractable(false);
    for (int i = 0; i < 7; ++i) {
        m_engine.RunFrame();
    }
    // The button's own flag is on again, so the Disabled state comes from the group on its canvas.
    EXPECT_EQ(button->GetCurrentSelectionState(), Selectable::SelectionState::Disabled);
    EXPECT_EQ(image->GetTint(), colors.disabledColor);
    // Interaction has to be allowed again, or the button would stay disabled and not show its
    // pressed sprite below.
    panel->canvas->GetComponent<CanvasGroup>()->SetInteractable(true);

    // Sprite swap: the state's sprite while pressed, the own sprite otherwise.
    const SpritePtr normal = Sprite::Create("UI/Btn");
    const SpritePtr pressed = Sprite::Create("UI/Btn_Pressed");
    image->SetSprite(normal);
    button->SetTransition(Selectable::Transition::SpriteSwap);
    // Only the pressed sprite is given; the other states are left unset.
    button->SetSpriteState({.pressedSprite = pressed});
    m_ui.GetTestInput().PointerDown(kCentre);
    // One frame is enough here, since swapping a sprite involves no fade.
    m_engine.RunFrame();
    EXPECT_EQ(image->GetSprite(), pressed);
    m_ui.GetTestInput().PointerUp(kCentre);
    m_engine.RunFrame();
    EXPECT_EQ(image->GetSprite(), normal);
}

TEST_F(EventSystemTest, WorldCollidersAreHitThroughTheirCameraBelowOverlayCanvases) {
    GameObject* cameraObject = Scene().CreateObject("RoomCamera");
    cameraObject->AddComponent<Transform>()->SetLocalPosition({0, 0, -10});
    // The view is 2 * 9.6 = 19.2 units high over 1920 pixels, so one unit is 100 pixels and the
    // screen's centre is the world origin.
    cameraObject->AddComponent<Camera>()->SetOrthographicSize(9.6f);
    // Colliders are hit through this raycaster on the camera, much as graphics are hit through the
    // raycaster on their canvas.
    cameraObject->AddComponent<Physics2DRaycaster>();
    std::vector<std::string> journal;
    GameObject* character = Scene().CreateObject("Character");
    character->AddComponent<Transform>()->SetLocalPosition({1, 0, 0});
    // Around (1, 0) the box covers screen x 540 to 740 and y 860 to 1060, with the tap at its
    // centre.
    character->AddComponent<BoxCollider2D>()->SetSize({2, 2});
    character->AddComponent<Recorder>(&journal);

    Tap({640, 960}); // world (1, 0)
    EXPECT_THAT(journal,
                ElementsAre("Character:enter", "Character:down", "Character:up", "Character:click", "Character:exit"));
    // Disabling the collider makes the character untouchable (what a fade-in does).
    journal.clear();
    character->GetComponent<BoxCollider2D>()->SetEnabled(false);
    Tap({640, 960});
    EXPECT_TRUE(journal.empty());
    // An overlay panel is on top of the world.
    character->GetComponent<BoxCollider2D>()->SetEnabled(true);
    // The panel's transparent background spans the screen, so it takes the tap before the world is
    // reached, with the collider enabled again.
    auto panel = MakePanel("Panel", 0);
    Tap({640, 960});
    EXPECT_TRUE(journal.empty());
}

} // namespace
} // namespace orvel::test
