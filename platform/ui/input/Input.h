#pragma once
// Raw polling of pointers, the way per-frame game code reads them:
//
//   if (Input::GetTouchCount() > 0) {
//       const Touch& touch = Input::GetTouch(0);
//       if (touch.phase == TouchPhase::Began) { ... touch.position ... }
//   }
//   if (Input::GetMouseButtonDown(0)) { ... Input::GetMousePosition() ... }
//
// Every pointer is a touch: fingers, and the mouse while a button is held (so touch-driven game code works
// with a mouse in a window). Touches are listed in the order they began. A touch that ended stays listed,
// with phase Ended, for the rest of the frame in which it ended. A touch released in the frame it began
// (a quick tap, a scripted tap) still shows as Began in that frame and as Ended in the next, so code that
// polls once a frame sees every press; the mouse button's down and up edges both fall in that first frame. Mouse button
// 0 follows the primary pointer (the mouse's left button, or the first finger), so mouse-style code works on a touch
// screen too. Positions are screen pixels, origin bottom-left, y up. Values change only in the input phase of a frame.
//
// Taps are counted per pointer: a press that begins within the multi-tap delay of the same pointer's last tap
// (its release) and within kMultiTapDistance of where that tap began carries the next tapCount; any other press
// starts again at 1. A tap whose finger strayed further than that distance, or that was canceled, starts no series.
//
//   Input::SetMultiTapDelay(0.1);
//   if (Input::GetPrimaryTouch().tapCount == 3) { ... }

#include "platform/ui/layout/UIMath.h"

#include <array>
#include <cstdint>
#include <vector>

namespace orvel::platform::ui {

enum class TouchPhase : uint8_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition; // since the previous frame
    Vector2 rawPosition;   // where it began
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1; // 2, 3, ... for the quick taps that follow one at the same spot
};

// The state behind Input, owned by the UI system and fed by its input phase.
class InputState {
public:
    static constexpr double kDefaultMultiTapDelay = 0.5;
    // Screen pixels.
    static constexpr float kMultiTapDistance = 30.0f;

    // Start of a frame's input at `now` (seconds, the clock the multi-tap delay is measured on): drops touches
    // that ended last frame, ends the ones released in the frame they began, turns Began and Moved into
    // Stationary, clears the per-frame button edges.
    void BeginFrame(double now = 0.0);

    // Longest wait between one tap's release and the next press of a multi-tap (seconds; negative reads as 0).
    void SetMultiTapDelay(double seconds) { m_multiTapDelay = seconds > 0.0 ? seconds : 0.0; }
    double GetMultiTapDelay() const { return m_multiTapDelay; }

    void PointerDown(int pointerId, Vector2 position, bool primary);
    void PointerMove(int pointerId, Vector2 position);
    void PointerUp(int pointerId, Vector2 position, bool canceled = false);
    // The mouse moved without a button held (no touch, but the mouse position follows).
    void MouseHover(Vector2 position) { m_mousePosition = position; }

    int GetTouchCount() const { return static_cast<int>(m_touches.size()); }
    // A default touch for an index out of range.
    const Touch& GetTouch(int index) const;
    // The latest touch of the primary pointer while it is listed; a default touch otherwise.
    const Touch& GetPrimaryTouch() const;
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vector2 GetMousePosition() const { return m_mousePosition; }

private:
    Touch* Find(int pointerId);

    // Beside each touch: its position at the start of the frame, and whether it was released in the frame it
    // began (it ends at the start of the next).
    struct Track {
        Vector2 frameStart;
        bool endNextFrame = false;
        bool strayed = false; // moved further than kMultiTapDistance from where it began
    };
    // The last tap of a pointer, which the next press may continue.
    struct LastTap {
        int pointerId = 0;
        double releasedAt = 0.0;
        Vector2 position;
        int count = 0;
    };
    bool IsLive(size_t index) const;
    int NextTapCount(int pointerId, Vector2 position) const;
    void RecordTap(const Touch& touch, bool counts);

    std::vector<Touch> m_touches;
    std::vector<Track> m_tracks;
    int m_primaryPointer = -1;
    bool m_primaryHeld = false;
    bool m_primaryDown = false;
    bool m_primaryUp = false;
    Vector2 m_mousePosition;
    std::vector<LastTap> m_lastTaps;
    double m_now = 0.0;
    double m_multiTapDelay = kDefaultMultiTapDelay;
};

// Static access to the running UI system's InputState (reads as nothing pressed when there is none).
class Input {
public:
    static int GetTouchCount();
    static Touch GetTouch(int index);
    static Touch GetPrimaryTouch();
    // Sets the running UI system's multi-tap delay (nothing without one).
    static void SetMultiTapDelay(double seconds);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 GetMousePosition();
};

} // namespace orvel::platform::ui
