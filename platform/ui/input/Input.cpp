#include "platform/ui/input/Input.h"

#include "platform/ui/scene/UISystem.h"

namespace orvel::platform::ui {

void InputState::BeginFrame() {
    for (size_t i = 0; i < m_touches.size();) {
        const TouchPhase phase = m_touches[i].phase;
        if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) {
            m_touches.erase(m_touches.begin() + static_cast<std::ptrdiff_t>(i));
            m_frameStart.erase(m_frameStart.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        m_touches[i].phase = TouchPhase::Stationary;
        m_touches[i].deltaPosition = {};
        m_frameStart[i] = m_touches[i].position;
        ++i;
    }
    m_primaryDown = false;
    m_primaryUp = false;
}

Touch* InputState::Find(int pointerId) {
    for (Touch& touch : m_touches) {
        if (touch.fingerId == pointerId && touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled) {
            return &touch;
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
    m_touches.push_back(touch);
    m_frameStart.push_back(position);
    if (primary || !m_primaryHeld) {
        m_primaryPointer = pointerId;
        m_primaryHeld = true;
        m_primaryDown = true;
    }
    m_mousePosition = position;
}

void InputState::PointerMove(int pointerId, Vector2 position) {
    if (pointerId == m_primaryPointer || m_primaryPointer < 0) {
        m_mousePosition = position;
    }
    for (size_t i = 0; i < m_touches.size(); ++i) {
        Touch& touch = m_touches[i];
        if (touch.fingerId != pointerId || touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            continue;
        }
        touch.position = position;
        touch.deltaPosition = position - m_frameStart[i];
        if (touch.phase != TouchPhase::Began) {
            touch.phase = touch.deltaPosition == Vector2{} ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        return;
    }
}

void InputState::PointerUp(int pointerId, Vector2 position, bool canceled) {
    for (size_t i = 0; i < m_touches.size(); ++i) {
        Touch& touch = m_touches[i];
        if (touch.fingerId != pointerId || touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            continue;
        }
        touch.position = position;
        touch.deltaPosition = position - m_frameStart[i];
        touch.phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
        break;
    }
    if (pointerId == m_primaryPointer && m_primaryHeld) {
        m_primaryHeld = false;
        m_primaryUp = true;
        m_mousePosition = position;
    }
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

bool InputState::GetMouseButtonDown(int button) const {
    return button == 0 && m_primaryDown;
}

bool InputState::GetMouseButtonUp(int button) const {
    return button == 0 && m_primaryUp;
}

namespace {
const InputState* State() {
    const UISystem* ui = UISystem::Current();
    return ui != nullptr ? &ui->GetInput() : nullptr;
}
} // namespace

int Input::GetTouchCount() {
    const InputState* s = State();
    return s != nullptr ? s->GetTouchCount() : 0;
}

Touch Input::GetTouch(int index) {
    const InputState* s = State();
    return s != nullptr ? s->GetTouch(index) : Touch{};
}

bool Input::GetMouseButton(int button) {
    const InputState* s = State();
    return s != nullptr && s->GetMouseButton(button);
}

bool Input::GetMouseButtonDown(int button) {
    const InputState* s = State();
    return s != nullptr && s->GetMouseButtonDown(button);
}

bool Input::GetMouseButtonUp(int button) {
    const InputState* s = State();
    return s != nullptr && s->GetMouseButtonUp(button);
}

Vector2 Input::GetMousePosition() {
    const InputState* s = State();
    return s != nullptr ? s->GetMousePosition() : Vector2{};
}

} // namespace orvel::platform::ui
