// A window's events as the engine's input events, and the text input.
#include "platform/render/WindowInput.h"

#include "platform/render/RendererShared.h"
#include <SDL.h>
#include <algorithm>

namespace orvel::platform::render {

using namespace detail;

WindowInput::WindowInput(SDL_Window* window, SDL_Renderer* renderer) : m_window(window), m_renderer(renderer) {}

// Control leaves the switch in one of two ways: `break` reaches the push at the bottom and hands
// the event on, while `continue` drops it after at most a change to `changes` or the window's
// state. `size` is a copy, so a resize met here affects the rest of this drain and not the
// caller's value.
WindowInput::Changes WindowInput::Poll(std::vector<InputEvent>& events, SizeI size) {
    events.clear();
    Changes changes;
    // Checked after the clear, so a caller without a window gets an empty list and not the last
    // frame's input.
    if (m_window == nullptr) {
        return changes;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        InputEvent event;
        event.timestampMs = e.common.timestamp;
        switch (e.type) {
        case SDL_QUIT:
            event.type = InputEventType::Quit;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                // Later touches in the same drain are scaled by this new size, earlier ones by the
                // old: a touch at 0.5 lands at 400 on a width of 800, and at 500 once the width is
                // 1000.
                SDL_GetRendererOutputSize(m_renderer, &size.w, &size.h);
                changes.resized = true;
                changes.presentDue = true;
                continue;
            case SDL_WINDOWEVENT_EXPOSED:
                changes.presentDue = true;
                continue;
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_HIDDEN:
                // Each window event tells one half of the state, so the other half is passed back
                // unchanged.
                NoteState(e.window.event == SDL_WINDOWEVENT_SHOWN, m_focused, changes);
                continue;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_FOCUS_LOST:
                event.type = InputEventType::Focus;
                event.active = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                NoteState(m_shown, event.active, changes);
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_RESTORED:
                event.type = InputEventType::Pause;
                event.active = e.window.event == SDL_WINDOWEVENT_MINIMIZED;
                // Minimized counts as not shown, so the flag is the reverse of the Pause event's
                // `active`.
                NoteState(!event.active, m_focused, changes);
                break;
            default:
                continue;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            event.type = InputEventType::Pause;
            event.active = e.type == SDL_APP_WILLENTERBACKGROUND;
            NoteState(!event.active, m_focused, changes);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) {
                continue;
            }
            event.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown : InputEventType::PointerUp;
            TakeFocusFromPress(event.type, changes);
            event.x = static_cast<float>(e.button.x);
            event.y = static_cast<float>(e.button.y);
            event.button = e.button.button;
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) {
                continue;
            }
            event.type = InputEventType::PointerMove;
            event.x = static_cast<float>(e.motion.x);
            event.y = static_cast<float>(e.motion.y);
            // A motion event carries a mask of the buttons held, not one button, so it is reduced
            // to a single one.
            event.button = LowestButton(e.motion.state);
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) {
                continue;
            }
            int mx = 0;
            int my = 0;
            // The wheel event is placed where SDL last saw the mouse.
            SDL_GetMouseState(&mx, &my);
            event.type = InputEventType::Wheel;
            event.x = static_cast<float>(mx);
            event.y = static_cast<float>(my);
            event.wheelX = e.wheel.preciseX;
            event.wheelY = e.wheel.preciseY;
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const int64_t finger = static_cast<int64_t>(e.tfinger.fingerId);
            auto it = m_fingerIds.find(finger);
            if (it == m_fingerIds.end()) {
                if (e.type != SDL_FINGERDOWN) {
                    continue; // motion or lift of a touch that started before the window had focus
                }
                // The lowest id no live finger has.
                int id = 0;
                // Ids freed by a lift are used again: with fingers on 0 and 1, lifting the first
                // gives the next touch 0, not 2. The search ends because n live fingers can't fill
                // n + 1 ids.
                while (std::any_of(m_fingerIds.begin(), m_fingerIds.end(),
                                   [id](const auto& entry) { return entry.second == id; })) {
                    ++id;
                }
                it = m_fingerIds.emplace(finger, id).first;
            }
            event.type = e.type == SDL_FINGERDOWN ? InputEventType::PointerDown
                         : e.type == SDL_FINGERUP ? InputEventType::PointerUp
                                                  : InputEventType::PointerMove;
            TakeFocusFromPress(event.type, changes);
            event.pointerId = it->second;
            // SDL gives finger positions as fractions of the window, unlike the mouse's
            // coordinates.
            event.x = e.tfinger.x * static_cast<float>(size.w);
            event.y = e.tfinger.y * static_cast<float>(size.h);
            event.button = 1;
            if (e.type == SDL_FINGERUP) {
                // Erased only now, since the lift itself must still carry the finger's id, read
                // through `it` above.
                m_fingerIds.erase(it);
            }
            break;
        }
        case SDL_TEXTINPUT:
            event.type = InputEventType::Text;
            event.text = e.text.text;
            break;
        case SDL_KEYDOWN:
            event.type = InputEventType::KeyDown;
            event.key = MapKey(e.key.keysym.sym);
            // Keys without a mapping make no event. Repeats of a held key aren't filtered, so they
            // arrive as further KeyDowns.
            if (event.key == Key::Unknown) {
                continue;
            }
            break;
        default:
            continue;
        }
        events.push_back(std::move(event));
    }
    return changes;
}

// Compares Draws() before and after the change, so only the step from not drawing to drawing is
// noted. A window both hidden and unfocused notes nothing when shown, then notes it when focus
// comes. The flags are never cleared here, so they stay set even if a later event of the same
// drain hides the window again.
void WindowInput::NoteState(bool shown, bool focused, Changes& changes) {
    const bool drew = Draws();
    m_shown = shown;
    m_focused = focused;
    if (!drew && Draws()) {
        changes.presentDue = true;
        changes.drawsAgain = true;
    }
}

void WindowInput::TakeFocusFromPress(InputEventType type, Changes& changes) {
    // A press in a window the window manager did not focus (or where none runs) is the player using it.
    if (type == InputEventType::PointerDown && !m_focused) {
        // Only the focus half changes: a press doesn't mark a hidden window as shown. A focus
        // event that follows finds the state already set and notes nothing more, though it still
        // reaches the caller.
        NoteState(m_shown, true, changes);
    }
}

// SDL2's text input switch is global, not per window; the window serves only as the check that
// there is one.
void WindowInput::SetTextActive(bool active) {
    if (m_window == nullptr) {
        return;
    }
    if (active) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

} // namespace orvel::platform::render
