/*
 * Keeps the touch list and mouse button state that game code polls, built from pointer events.
 * BeginFrame must run before a frame's pointer calls, because it retires finished touches and sets
 * the time and start positions those calls measure from. PointerDown adds a touch, PointerMove and
 * PointerUp update the live one with the same pointer id, and each release feeds the tap history
 * that the next press consults. m_touches and m_tracks are parallel vectors, so an index means the
 * same touch in both. The static Input functions forward to the current UI system's state and
 * return defaults when there is no system.
 */
#include "platform/ui/input/Input.h"

#include "platform/ui/scene/UISystem.h"

#include <algorithm>

namespace orvel::platform::ui {

void InputState::BeginFrame(double now) {
    m_now = now;
    // Both vectors lose the same index to stay aligned, and i stays put after an erase because the
    // next touch has slid into its place.
    for (size_t i = 0; i < m_touches.size();) {
        const TouchPhase phase = m_touches[i].phase;
        if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) {
            m_touches.erase(m_touches.begin() + static_cast<std::ptrdiff_t>(i));
            m_tracks.erase(m_tracks.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // A touch pressed and released in frame 1 reads Began there, becomes Ended here in frame 2
        // and is erased by this loop in frame 3.
        m_touches[i].phase = m_tracks[i].endNextFrame ? TouchPhase::Ended : TouchPhase::Stationary;
        m_touches[i].deltaPosition = {};
        m_tracks[i].frameStart = m_touches[i].position;
        m_tracks[i].endNextFrame = false;
        ++i;
    }
    // Only the edges are cleared; m_primaryHeld lasts until the primary pointer goes up.
    m_primaryDown = false;
    m_primaryUp = false;
}

// A touch waiting for its deferred end already counts as finished, so a second press of the same
// pointer within that frame adds a new touch and does not cancel the first.
bool InputState::IsLive(size_t index) const {
    const TouchPhase phase = m_touches[index].phase;
    return phase != TouchPhase::Ended && phase != TouchPhase::Canceled && !m_tracks[index].endNextFrame;
}

// The pointer goes into m_touches, so it must not be used after a push_back or erase.
Touch* InputState::Find(int pointerId) {
    for (size_t i = 0; i < m_touches.size(); ++i) {
        if (m_touches[i].fingerId == pointerId && IsLive(i)) {
            return &m_touches[i];
        }
    }
    return nullptr;
}

void InputState::PointerDown(int pointerId, Vector2 position, bool primary) {
    if (Touch* existing = Find(pointerId)) {
        // A second down without an up: the old touch is cut short.
        existing->phase = TouchPhase::Canceled;
    }
    Touch touch;
    touch.fingerId = pointerId;
    touch.position = position;
    touch.rawPosition = position;
    touch.phase = TouchPhase::Began;
    touch.tapCount = NextTapCount(pointerId, position);
    m_touches.push_back(touch);
    m_tracks.push_back({position, false, false});
    // With nothing held, any pointer becomes primary; while one is held, only a press flagged
    // primary takes over, so a second finger leaves button 0 with the first.
    if (primary || !m_primaryHeld) {
        m_primaryPointer = pointerId;
        m_primaryHeld = true;
        m_primaryDown = true;
    }
    m_mousePosition = position;
}

void InputState::PointerMove(int pointerId, Vector2 position) {
    // The id is -1 until the first press and is not reset on release, so afterwards only the
    // latest primary pointer moves the mouse position here.
    if (pointerId == m_primaryPointer || m_primaryPointer < 0) {
        m_mousePosition = position;
    }
    for (size_t i = 0; i < m_touches.size(); ++i) {
        Touch& touch = m_touches[i];
        if (touch.fingerId != pointerId || !IsLive(i)) {
            continue;
        }
        touch.position = position;
        // Measured from the start of the frame, so several moves add up: from x 100 to 110 and
        // then 125 gives 25, not 15.
        touch.deltaPosition = position - m_tracks[i].frameStart;
        // This flag is never lowered again, so a finger that wanders 40 pixels away and comes back
        // is still not a tap.
        if (Vector2::Distance(position, touch.rawPosition) > kMultiTapDistance) {
            m_tracks[i].strayed = true;
        }
        // Began survives moves within its first frame, otherwise a poller could miss the press.
        if (touch.phase != TouchPhase::Began) {
            touch.phase = touch.deltaPosition == Vector2{} ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        return;
    }
}

void InputState::PointerUp(int pointerId, Vector2 position, bool canceled) {
    for (size_t i = 0; i < m_touches.size(); ++i) {
        Touch& touch = m_touches[i];
        if (touch.fingerId != pointerId || !IsLive(i)) {
            continue;
        }
        touch.position = position;
        touch.deltaPosition = position - m_tracks[i].frameStart;
        // The release point is checked too, since it may be far from the last reported move.
        const bool strayed = m_tracks[i].strayed || Vector2::Distance(position, touch.rawPosition) > kMultiTapDistance;
        RecordTap(touch, !canceled && !strayed);
        // A cancel is not deferred: even in its first frame the touch shows Canceled at once.
        if (touch.phase == TouchPhase::Began && !canceled) {
            // Released in the frame it began: Began now, Ended next frame.
            m_tracks[i].endNextFrame = true;
        } else {
            touch.phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
        }
        break;
    }
    // A cancel raises the up edge as well. The pointer id is kept so that GetPrimaryTouch can
    // still find the touch while it is listed as ended.
    if (pointerId == m_primaryPointer && m_primaryHeld) {
        m_primaryHeld = false;
        m_primaryUp = true;
        m_mousePosition = position;
    }
}

int InputState::NextTapCount(int pointerId, Vector2 position) const {
    for (const LastTap& last : m_lastTaps) {
        if (last.pointerId == pointerId) {
            // Both times come from BeginFrame, not from the events themselves. With a delay of
            // 0.5, a tap of count 1 released at 1.0 makes a nearby press at 1.4 count 2, while one
            // at 1.6 starts again at 1.
            const bool inTime = m_now - last.releasedAt <= m_multiTapDelay;
            const bool inPlace = Vector2::Distance(position, last.position) <= kMultiTapDistance;
            return inTime && inPlace ? last.count + 1 : 1;
        }
    }
    return 1;
}

void InputState::RecordTap(const Touch& touch, bool counts) {
    auto it = std::find_if(m_lastTaps.begin(), m_lastTaps.end(),
                           [&](const LastTap& last) { return last.pointerId == touch.fingerId; });
    if (!counts) {
        // Forgetting the pointer's entry makes its next press start at 1.
        if (it != m_lastTaps.end()) {
            m_lastTaps.erase(it);
        }
        return;
    }
    // Stores where the press began, so each tap in a series is compared with the one before it,
    // not with the first.
    const LastTap tap{touch.fingerId, m_now, touch.rawPosition, touch.tapCount};
    if (it != m_lastTaps.end()) {
        *it = tap;
    } else {
        m_lastTaps.push_back(tap);
    }
}

const Touch& InputState::GetPrimaryTouch() const {
    static const Touch none{};
    // Searched from the newest, because a finished touch and a fresh one of the same pointer can
    // be listed together.
    for (auto it = m_touches.rbegin(); it != m_touches.rend(); ++it) {
        if (it->fingerId == m_primaryPointer) {
            return *it;
        }
    }
    return none;
}

const Touch& InputState::GetTouch(int index) const {
    static const Touch none{};
    if (index < 0 || index >= static_cast<int>(m_touches.size())) {
        return none;
    }
    return m_touches[static_cast<size_t>(index)];
}

bool InputState::GetMouseButton(int button) const {
    return button == 0 && m_primaryHeld;
}

// For a tap within one frame, this and GetMouseButtonUp are both true while GetMouseButton is
// already false.
bool InputState::GetMouseButtonDown(int button) const {
    return button == 0 && m_primaryDown;
}

bool InputState::GetMouseButtonUp(int button) const {
    return button == 0 && m_primaryUp;
}

namespace {
const InputState* CurrentInputState() {
    const UISystem* ui = UISystem::Current();
    return ui != nullptr ? &ui->GetInput() : nullptr;
}
} // namespace

int Input::GetTouchCount() {
    const InputState* s = CurrentInputState();
    return s != nullptr ? s->GetTouchCount() : 0;
}

// Returns a copy, which stays valid when the next frame changes the list that InputState's
// reference points into.
Touch Input::GetTouch(int index) {
    const InputState* s = CurrentInputState();
    return s != nullptr ? s->GetTouch(index) : Touch{};
}

Touch Input::GetPrimaryTouch() {
    const InputState* s = CurrentInputState();
    return s != nullptr ? s->GetPrimaryTouch() : Touch{};
}

void Input::SetMultiTapDelay(double seconds) {
    if (UISystem* ui = UISystem::Current()) {
        ui->GetInput().SetMultiTapDelay(seconds);
    }
}

bool Input::GetMouseButton(int button) {
    const InputState* s = CurrentInputState();
    return s != nullptr && s->GetMouseButton(button);
}

bool Input::GetMouseButtonDown(int button) {
    const InputState* s = CurrentInputState();
    return s != nullptr && s->GetMouseButtonDown(button);
}

bool Input::GetMouseButtonUp(int button) {
    const InputState* s = CurrentInputState();
    return s != nullptr && s->GetMouseButtonUp(button);
}

Vector2 Input::GetMousePosition() {
    const InputState* s = CurrentInputState();
    return s != nullptr ? s->GetMousePosition() : Vector2{};
}

} // namespace orvel::platform::ui
