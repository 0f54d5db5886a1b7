#pragma once
// A window's SDL events as the engine's input events, and the window's state they tell of (shown, focused,
// resized, exposed):
//
//   WindowInput input(window, sdlRenderer);                     // a null window polls nothing
//   const WindowInput::Changes changes = input.Poll(events, {width, height});
//   if (changes.resized) { /* the drawable size changed */ }
//
// Touches arrive as finger events only (mouse events SDL makes of them are dropped); each live finger gets the
// lowest pointer id no other has. Main thread only.

#include "platform/render/DrawList.h"
#include "platform/render/InputEvent.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Window;

namespace orvel::platform::render {

class WindowInput {
public:
    // What the events polled told of the window besides input.
    struct Changes {
        bool resized = false;
        // The window must present its next frame whatever it draws (resized, exposed, drawing again).
        bool presentDue = false;
        // The window draws again after it was hidden or had lost the focus.
        bool drawsAgain = false;
    };

    WindowInput(SDL_Window* window, SDL_Renderer* renderer);

    // Drains the window's events into `events` (cleared first; nothing without a window). Touches are placed
    // on a drawable of `size` pixels, or of its new size after a resize among the events.
    Changes Poll(std::vector<InputEvent>& events, SizeI size);
    // Whether the window draws: shown and not left unfocused (always without a window).
    bool Draws() const { return m_shown && m_focused; }
    // Whether typing produces Text events. On by default.
    void SetTextActive(bool active);

private:
    // The window's shown and focus state; one that makes it draw again is noted in `changes`.
    void NoteState(bool shown, bool focused, Changes& changes);
    // A press in the window draws it again though it has no focus.
    void TakeFocusFromPress(InputEventType type, Changes& changes);

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    bool m_shown = true;
    bool m_focused = true;
    // SDL's finger ids to the pointer ids given them, while they touch.
    std::unordered_map<int64_t, int> m_fingerIds;
};

} // namespace orvel::platform::render
