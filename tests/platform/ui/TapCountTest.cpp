/*
 * Records the tap count of each press as it begins and checks how quick taps add up to a series. A
 * recorder component polls the touches in its Update and appends to a list owned by the fixture;
 * the tests queue pointer input, run engine frames and compare that list, or the primary touch,
 * with the expected counts. Input is seen only when a frame runs, so the number of frames between
 * two taps sets the time between them.
 */
#include "UITestSupport.h"

#include "platform/core/Component.h"
#include "platform/ui/input/Input.h"

#include <functional>
#include <utility>
#include <vector>

using namespace orvel::platform;
using namespace orvel::platform::ui;

namespace {

// The tap count of every press, in the frame it began: (finger, count).
using Presses = std::vector<std::pair<int, int>>;

class PressRecorder : public Component {
public:
    explicit PressRecorder(Presses* out) : m_out(out) {}
    void Update() override {
        for (int i = 0; i < Input::GetTouchCount(); ++i) {
            const Touch touch = Input::GetTouch(i);
            if (touch.phase == TouchPhase::Began) {
                m_out->emplace_back(touch.fingerId, touch.tapCount);
            }
        }
    }

private:
    // Not owned: this points at the fixture's list, which is destroyed before the engine in the
    // base class, so nothing may write through it during teardown.
    Presses* m_out;
};

class TapCountTest : public orvel::test::UITest {
protected:
    // The recorder is in the scene before the first frame, so no press of a test can be missed.
    TapCountTest() { Scene().CreateObject("Recorder")->AddComponent<PressRecorder>(&m_presses); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            m_engine.RunFrame();
        }
    }

    Presses m_presses;
};

TEST_F(TapCountTest, CountsQuickTapsOfOnePointerAtOneSpot) {
    // Frames last 1/60 s; the delay runs from a tap's release to the next press.
    TestInput& input = m_ui.GetTestInput();
    const Vector2 a{100, 100};
    const Vector2 near{110, 120}; // 22 px away
    const Vector2 far{100, 160};  // 60 px away
    struct Case {
        const char* name;
        double delay;
        std::function<void()> run;
        Presses expected;
    };
    // A tap's press begins in the first frame after the call and its release comes one frame
    // later. Waiting n frames therefore leaves n - 1 frames between the release and the next
    // press, and the closing waits of 2 let the last release arrive.
    const auto tapThenWait = [&](Vector2 at, int frames, int pointer = 0) {
        input.TapAt(at, pointer);
        Frames(frames);
    };
    const std::vector<Case> cases = {
        {"three taps in three frames",
         0.1,
         [&] {
             tapThenWait(a, 1);
             tapThenWait(a, 1);
             tapThenWait(a, 2);
         },
         {{0, 1}, {0, 2}, {0, 3}}},
        {"a fourth tap counts on",
         0.1,
         [&] {
             for (int i = 0; i < 4; ++i)
                 tapThenWait(a, 1);
         },
         {{0, 1}, {0, 2}, {0, 3}, {0, 4}}},
        {"inside the delay",
         0.1,
         [&] {
             // Release in frame 2, next press in frame 6: 4 frames, or 0.067 s, is within 0.1 s.
             tapThenWait(a, 5);
             tapThenWait(a, 2);
         },
         {{0, 1}, {0, 2}}},
        {"after the delay",
         0.1,
         [&] {
             // Release in frame 2, next press in frame 9: 7 frames, or 0.117 s, is past 0.1 s, so
             // the count falls back to 1.
             tapThenWait(a, 8);
             tapThenWait(a, 2);
         },
         {{0, 1}, {0, 1}}},
        {"after the delay the series starts again",
         0.1,
         [&] {
             tapThenWait(a, 1);
             tapThenWait(a, 8);
             tapThenWait(a, 1);
             tapThenWait(a, 2);
         },
         {{0, 1}, {0, 2}, {0, 1}, {0, 2}}},
        {"the default delay is longer",
         InputState::kDefaultMultiTapDelay,
         [&] {
             // 19 frames from release to press are about 0.317 s, which would end a series under
             // the 0.1 s delay of the other cases.
             tapThenWait(a, 20);
             tapThenWait(a, 2);
         },
         {{0, 1}, {0, 2}}},
        {"a little off the first spot",
         0.1,
         [&] {
             tapThenWait(a, 1);
             tapThenWait(near, 2);
         },
         {{0, 1}, {0, 2}}},
        {"too far from the first spot",
         0.1,
         [&] {
             tapThenWait(a, 1);
             tapThenWait(far, 2);
         },
         {{0, 1}, {0, 1}}},
        {"a finger that moved away starts no series",
         0.1,
         [&] {
             // Each press here lands where the previous one was released, yet all count 1: being
             // close to the last release point is not enough to continue a series.
             input.Drag(a, far, 3);
             Frames(1);
             input.Drag(far, a, 3);
             Frames(1);
             tapThenWait(a, 2);
         },
         {{0, 1}, {0, 1}, {0, 1}}},
        {"a held press counts from its release",
         0.1,
         [&] {
             // The hold lasts 30 frames, or 0.5 s, five times the delay. The second press still
             // counts 2 because only the single frame after the release matters.
             input.PointerDown(a);
             Frames(30);
             input.PointerUp(a);
             Frames(1);
             tapThenWait(a, 2);
         },
         {{0, 1}, {0, 2}}},
        {"two fingers count apart",
         0.1,
         [&] {
             // Both fingers tap the same spot in turn, so a counter shared between pointers would
             // give 1, 2, 3, 4 instead of 1, 1, 2, 2.
             tapThenWait(a, 1, 0);
             tapThenWait(a, 1, 1);
             tapThenWait(a, 1, 0);
             tapThenWait(a, 2, 1);
         },
         {{0, 1}, {1, 1}, {0, 2}, {1, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The delay is set anew for each case because one of them uses the default, and the list
        // is cleared because the recorder keeps appending to it.
        m_ui.GetInput().SetMultiTapDelay(c.delay);
        m_presses.clear();
        c.run();
        EXPECT_EQ(m_presses, c.expected);
        Frames(60); // the next case starts a fresh series
    }
}

TEST_F(TapCountTest, PrimaryTouchIsTheLatestPressOfThePrimaryPointer) {
    TestInput& input = m_ui.GetTestInput();
    // Set through the static Input and read back through the UI system's own input state, which
    // shows that both reach the same setting.
    Input::SetMultiTapDelay(0.1);
    EXPECT_EQ(m_ui.GetInput().GetMultiTapDelay(), 0.1);
    std::vector<int> counts;
    for (int i = 0; i < 3; ++i) {
        input.TapAt({40, 40});
        m_engine.RunFrame();
        counts.push_back(Input::GetPrimaryTouch().tapCount);
    }
    // The last tap ends in the next frame and is still listed there; then nothing is.
    m_engine.RunFrame();
    counts.push_back(Input::GetPrimaryTouch().tapCount);
    EXPECT_EQ(Input::GetPrimaryTouch().phase, TouchPhase::Ended);
    // With no touch left to list, the primary touch reports a tap count of 1, not 0 and not the 3
    // of the finished series.
    m_engine.RunFrame();
    counts.push_back(Input::GetPrimaryTouch().tapCount);
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 3, 1}));
}

} // namespace
