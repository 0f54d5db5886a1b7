#pragma once
// Synthetic pointers and text, for tests and scripted runs. They go through the same path as a finger:
// queued into the UI system, routed in the next input phase by raycasts against what is drawn, so a
// button covered by a panel, or behind a disabled raycaster, behaves exactly as it would on a phone.
//
//   ui.GetTestInput().Tap("Canvas/UI_Login/BtnStart");   // at the centre of the object's rectangle
//   engine.RunFrame();                                    // down and up are routed here
//   ui.GetTestInput().TapAt({540, 960});
//   ui.GetTestInput().TypeText("Alice");                  // to the selected input field
//
// Screen points are pixels, origin bottom-left, y up.

#include "platform/ui/input/EventData.h"
#include "platform/ui/layout/UIMath.h"

#include <optional>
#include <string>
#include <string_view>

namespace orvel::platform::ui {

class UISystem;

class TestInput {
public:
    explicit TestInput(UISystem& ui) : m_ui(ui) {}

    // A press and a release at one point.
    void TapAt(Vector2 screenPoint, int pointerId = 0);
    // Taps the centre of the object at `path` (a scene path "Root/Child/..."); false, with a log line, when
    // there is no such active object or it has no position on screen. The tap lands on whatever is on top
    // there, which need not be that object.
    bool Tap(std::string_view path);
    bool Tap(const GameObject& object);

    void PointerDown(Vector2 screenPoint, int pointerId = 0);
    void PointerMove(Vector2 screenPoint, int pointerId = 0);
    void PointerUp(Vector2 screenPoint, int pointerId = 0);
    // Down at `from`, `steps` moves to `to`, up: all routed in one input phase.
    void Drag(Vector2 from, Vector2 to, int steps = 5, int pointerId = 0);
    void TypeText(std::string text);
    void PressKey(KeyCode key);

    // The screen point at the centre of an object: its rectangle's centre for UI objects (through its
    // canvas's camera), its position through the first camera that sees it for world objects.
    static std::optional<Vector2> ScreenCenterOf(const GameObject& object);

private:
    UISystem& m_ui;
};

} // namespace orvel::platform::ui
