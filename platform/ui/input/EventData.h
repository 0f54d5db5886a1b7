#pragma once
// What pointer and keyboard handlers receive.
//
// Objects named in event data are weak references (they may be destroyed between frames); read them with
// .Get(), which gives null once the object is gone.

#include "platform/core/GameObject.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/layout/UIMath.h"

#include <string>
#include <vector>

namespace orvel::platform::ui {

class GraphicRaycaster;
class EventSystem;

// One object under a pointer. `sortKey` orders hits across canvases and cameras: the higher key is drawn
// later (on top); `depth` orders hits inside one sorting unit the same way.
struct RaycastResult {
    ObjectRef<GameObject> gameObject;
    const void* module = nullptr; // the raycaster that found it (identity only)
    int64_t sortKey = 0;
    int depth = 0;
    float distance = 0.0f;
    Vector2 screenPosition;
    Vector3 worldPosition;

    bool IsValid() const { return gameObject.Get() != nullptr; }
    void Clear() { *this = RaycastResult{}; }
};

class BaseEventData {
public:
    virtual ~BaseEventData() = default;
    // A handler marks the event used to tell the ones after it that it was consumed.
    void Use() { m_used = true; }
    bool IsUsed() const { return m_used; }
    void Reset() { m_used = false; }

private:
    bool m_used = false;
};

class PointerEventData : public BaseEventData {
public:
    enum class InputButton : uint8_t { Left = 0, Right = 1, Middle = 2 };

    int pointerId = 0;
    InputButton button = InputButton::Left;
    Vector2 position;      // screen pixels, origin bottom-left
    Vector2 delta;         // since the previous event of this pointer
    Vector2 pressPosition; // where the press began
    Vector2 scrollDelta;   // wheel movement of a scroll event

    ObjectRef<GameObject> pointerEnter;         // the object the pointer is over (the handler of enter, or the hit)
    ObjectRef<GameObject> pointerPress;         // the object that received the press (down or click handler)
    ObjectRef<GameObject> rawPointerPress;      // the object hit by the press, handler or not
    ObjectRef<GameObject> pointerDrag;          // the object that receives drag events
    ObjectRef<GameObject> pointerClick;         // the object that received the last click
    std::vector<ObjectRef<GameObject>> hovered; // objects that received enter and not yet exit

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = 0.0; // unscaled seconds since start-up of the last click

    bool IsPointerMoving() const { return delta.SqrLength() > 0.0f; }
    bool IsDragging() const { return dragging; }
};

// Text typed while an object is selected (an input field); composed text arrives as UTF-8.
class TextEventData : public BaseEventData {
public:
    std::string text;
};

enum class KeyCode : uint16_t {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Delete = 127,
    Left,
    Right,
    Home,
    End
};

class KeyEventData : public BaseEventData {
public:
    KeyCode key = KeyCode::None;
};

} // namespace orvel::platform::ui
