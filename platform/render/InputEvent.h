#pragma once
// Device input as the window reports it, in arrival order: Renderer::PollInputEvents() drains the queue
// once a frame, and the UI's EventSystem turns these into pointer events on widgets.
//
// The mouse is pointer kMousePointerId and fingers have ids from 0 up (the order they touched, reused
// once lifted), so "the first touch" is the lowest live pointer id or the mouse. Touch events that SDL
// also reports as mouse events arrive once, as finger events.

#include <cstdint>
#include <string>

namespace orvel::platform::render {

enum class InputEventType : uint8_t {
    PointerDown = 0,
    PointerUp = 1,
    // Motion of a pressed or hovering pointer (hover only for the mouse).
    PointerMove = 2,
    // Committed UTF-8 text (typing, IME).
    Text = 3,
    KeyDown = 4,
    // Window closed or the process asked to stop.
    Quit = 5,
    // Mouse wheel, in `wheel` (scroll views).
    Wheel = 6,
    // The window gained (`active` true) or lost keyboard focus.
    Focus = 7,
    // The application went to the background or was minimised (`active` true: paused), or came back.
    Pause = 8,
};

// The few keys the UI acts on; everything else is ignored.
enum class Key : uint8_t {
    Unknown = 0,
    Backspace = 1,
    Delete = 2,
    Enter = 3,
    Escape = 4,
    Left = 5,
    Right = 6,
    Tab = 7
};

inline constexpr int kMousePointerId = -1;

struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    int pointerId = kMousePointerId;
    // Render pixels, origin top left (finger positions are scaled from SDL's 0..1 to the window).
    float x = 0.0f;
    float y = 0.0f;
    // 1 left, 2 middle, 3 right for the mouse; 1 for fingers.
    int button = 1;
    float wheelX = 0.0f;
    float wheelY = 0.0f;
    Key key = Key::Unknown;
    std::string text{};
    // Focus: focused; Pause: paused.
    bool active = false;
    // Milliseconds since SDL started (SDL_GetTicks of the event).
    uint32_t timestampMs = 0;
};

} // namespace orvel::platform::render
