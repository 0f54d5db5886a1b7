/*
 * Turns raw pointer, wheel, text and key input into handler calls on game objects. Pointer events
 * raycast first, then move the enter/exit state, then send press, drag, click or drop calls, all
 * working on one PointerEventData per pointer that persists between events. A press stores the
 * press and drag targets that later moves and the release act on, so calls for one pointer must
 * arrive in that order. Handlers may destroy objects while an event is routed, so targets are held
 * as weak references and read again after handlers run. Text and keys skip the raycast and go
 * straight to the selection.
 */
#include "platform/ui/input/EventSystem.h"

#include "platform/ui/input/EventHandlers.h"
#include "platform/ui/input/GraphicRaycaster.h"
#include "platform/ui/scene/DrawOrder.h"
#include "platform/ui/scene/UISystem.h"

#include <algorithm>

namespace orvel::platform::ui {
namespace {

// Measured from press to press, because clickTime is taken in PointerDown and not on release.
constexpr double kDoubleClickSeconds = 0.3;

// Climbs from `a` and returns the first ancestor that also holds `b`. Null when `b` is null or the
// two share no ancestor, which makes UpdateEnterExit walk all the way to the root.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    for (GameObject* x = a; x != nullptr; x = x->GetParent()) {
        if (b != nullptr && b->IsChildOf(*x)) {
            return x;
        }
    }
    return nullptr;
}

} // namespace

EventSystem* EventSystem::Current() {
    UISystem* ui = UISystem::Current();
    return ui != nullptr ? &ui->GetEventSystem() : nullptr;
}

// Creates the state on a pointer's first event. The reference stays valid while handlers run, even
// if another pointer is added meanwhile, because std::map does not move its elements.
PointerEventData& EventSystem::Data(int pointerId) {
    PointerEventData& data = m_pointers[pointerId];
    data.pointerId = pointerId;
    return data;
}

// Uses find rather than operator[], so asking about an unknown pointer gives null and adds no
// entry.
const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    const auto it = m_pointers.find(pointerId);
    return it != m_pointers.end() ? &it->second : nullptr;
}

// Answers from the enter state left by the last routed event, without a new raycast.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    for (const auto& [id, data] : m_pointers) {
        if ((pointerId == -2 || id == pointerId) && data.pointerEnter.Get() != nullptr) {
            return true;
        }
    }
    return false;
}

// During OnDeselect the old object is still the current selection; during OnSelect the new one
// already is. Selecting the same object again sends nothing.
void EventSystem::SetSelectedGameObject(GameObject* object) {
    GameObject* old = m_selected.Get();
    if (old == object) {
        return;
    }
    BaseEventData data;
    if (old != nullptr) {
        ExecuteEvents::Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(data); });
    }
    m_selected = object;
    if (object != nullptr) {
        // One event object serves both calls, so a Use() in OnDeselect must not show up as used in
        // OnSelect.
        data.Reset();
        ExecuteEvents::Execute<ISelectHandler>(object, [&](ISelectHandler& h) { h.OnSelect(data); });
    }
}

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& hits) {
    hits.clear();
    // Raycasters turn what they hit into ranks in this order, so it has to be built before any of
    // them runs.
    const DrawOrder& order = m_ui.BuildDrawOrder();
    // Copy: a raycaster could be disabled by a handler while we iterate (not here, but cheaply safe).
    const std::vector<BaseRaycaster*> raycasters = m_ui.GetRaycasters();
    for (BaseRaycaster* raycaster : raycasters) {
        if (raycaster->IsActiveAndEnabled()) {
            raycaster->Raycast(data, order, hits);
        }
    }
    // Higher sortKey first, then higher depth, then the smaller distance. Hits with (sortKey,
    // depth) of (3,1), (5,0) and (3,4) come out as (5,0), (3,4), (3,1). Full ties keep the order
    // in which the raycasters reported them.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.sortKey != b.sortKey) {
            return a.sortKey > b.sortKey;
        }
        if (a.depth != b.depth) {
            return a.depth > b.depth;
        }
        return a.distance < b.distance;
    });
}

GameObject* EventSystem::RaycastTop(Vector2 screenPoint) {
    // A throwaway event, so the query leaves the state of real pointers alone.
    PointerEventData probe;
    probe.position = screenPoint;
    RaycastAll(probe, m_hits);
    return m_hits.empty() ? nullptr : m_hits.front().gameObject.Get();
}

void EventSystem::Raycast(PointerEventData& data) {
    RaycastAll(data, m_hits);
    if (m_hits.empty()) {
        data.pointerCurrentRaycast.Clear();
    } else {
        // Copied out, because m_hits is a shared buffer that the next raycast overwrites,
        // including one started from a handler.
        data.pointerCurrentRaycast = m_hits.front();
    }
}

void EventSystem::UpdateEnterExit(PointerEventData& data, GameObject* newEnter) {
    if (newEnter == nullptr || data.pointerEnter.Get() == nullptr) {
        std::vector<ObjectRef<GameObject>> hovered;
        // Swapped out first, so the list is already empty while exit handlers run. Objects
        // destroyed since they were entered read as null and are skipped by Execute.
        hovered.swap(data.hovered);
        for (const auto& ref : hovered) {
            ExecuteEvents::Execute<IPointerExitHandler>(ref.Get(),
                                                        [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
        }
        if (newEnter == nullptr) {
            data.pointerEnter.Reset();
            return;
        }
    }
    GameObject* oldEnter = data.pointerEnter.Get();
    if (oldEnter == newEnter) {
        return;
    }
    // Objects from the common ancestor up contain both ends and get neither call. Moving from
    // button A to button B in the same panel exits A and enters B, while the panel stays hovered.
    GameObject* common = CommonRoot(newEnter, oldEnter);
    if (oldEnter != nullptr) {
        for (GameObject* t = oldEnter; t != nullptr && t != common; t = t->GetParent()) {
            ExecuteEvents::Execute<IPointerExitHandler>(t, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
            std::erase(data.hovered, ObjectRef<GameObject>(t));
        }
    }
    data.pointerEnter = newEnter;
    for (GameObject* t = newEnter; t != nullptr && t != common; t = t->GetParent()) {
        ExecuteEvents::Execute<IPointerEnterHandler>(t, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
        // Recorded whether or not the object has an enter handler; the exit pass skips those
        // without an exit handler.
        data.hovered.emplace_back(t);
    }
}

void EventSystem::PointerDown(int pointerId, Vector2 position) {
    if (!m_enabled) {
        return;
    }
    // A release that arrives while the system is disabled returns before it clears the mark, so
    // each press starts by dropping a leftover one.
    m_keptPointers.erase(pointerId);
    if (m_touchFilter && !m_touchFilter(position)) {
        m_keptPointers.insert(pointerId);
        return;
    }
    PointerEventData& data = Data(pointerId);
    data.Reset();
    data.delta = {};
    data.position = position;
    data.pressPosition = position;
    data.dragging = false;
    // Restored before any handler runs, so OnInitializePotentialDrag can switch the threshold off
    // for this press alone.
    data.useDragThreshold = true;
    Raycast(data);
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
    UpdateEnterExit(data, over);

    // Pressing elsewhere drops the selection.
    if (GameObject* selected = m_selected.Get();
        selected != nullptr && ExecuteEvents::GetEventHandler<ISelectHandler>(over) != selected) {
        // Done before the down handlers, so one that selects its own object keeps that selection.
        // A press on a child whose nearest select handler is the selected object does not get
        // here.
        SetSelectedGameObject(nullptr);
    }

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        over, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    if (pressed == nullptr) {
        // An object with only a click handler still becomes the press, otherwise the release could
        // not click it.
        pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    }
    const double now = m_ui.GetEngine().GetTime().RealtimeSinceStartup();
    // pointerClick is set only by a completed click, so a press that ended elsewhere does not
    // count. Presses on one button at 1.0 s, 1.2 s and 1.6 s give counts 1, 2 and 1, as the last
    // gap of 0.4 s is too long.
    if (pressed != nullptr && pressed == data.pointerClick.Get() && now - data.clickTime < kDoubleClickSeconds) {
        ++data.clickCount;
    } else {
        data.clickCount = 1;
    }
    data.clickTime = now;
    data.pointerPress = pressed;
    data.rawPointerPress = over;
    data.eligibleForClick = true;
    // Looked up apart from the press, so a button can be the press while a scroll view above it is
    // the drag target.
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    if (GameObject* drag = data.pointerDrag.Get()) {
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
    }
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    GameObject* drag = data.pointerDrag.Get();
    if (drag == nullptr) {
        return;
    }
    if (!data.dragging) {
        const float threshold = static_cast<float>(m_dragThreshold);
        // Compares squares to avoid a root. With a threshold of 10, a move of (6,7) gives 85 and
        // waits, while (6,8) gives 100 and starts the drag.
        if (data.useDragThreshold && (data.pressPosition - data.position).SqrLength() < threshold * threshold) {
            return;
        }
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
    }
    // The press is released early when another object takes the drag. An object that is both press
    // and drag target keeps its press and can still be clicked.
    if (GameObject* press = data.pointerPress.Get(); press != nullptr && press != data.pointerDrag.Get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        data.pointerPress.Reset();
        data.rawPointerPress.Reset();
    }
    if (GameObject* target = data.pointerDrag.Get()) {
        ExecuteEvents::Execute<IDragHandler>(target, [&](IDragHandler& h) { h.OnDrag(data); });
    }
}

void EventSystem::PointerMove(int pointerId, Vector2 position) {
    if (!m_enabled || m_keptPointers.contains(pointerId)) {
        return;
    }
    PointerEventData& data = Data(pointerId);
    data.Reset();
    // Must come before position is overwritten, since it needs the previous one.
    data.delta = position - data.position;
    data.position = position;
    // All three are needed: rawPointerPress covers a hit that nothing handled, and pointerDrag is
    // the only one left once a drag has taken the press away.
    const bool pressed = data.pointerPress.Get() != nullptr || data.pointerDrag.Get() != nullptr ||
                         data.rawPointerPress.Get() != nullptr;
    // Fingers only exist while touching; the mouse also hovers.
    if (!pressed && pointerId != -1) {
        return;
    }
    Raycast(data);
    UpdateEnterExit(data, data.pointerCurrentRaycast.gameObject.Get());
    ProcessDrag(data);
}

// A canceled release still sends OnPointerUp and OnEndDrag, so handlers can undo their pressed or
// dragged look, but it sends no click and no drop.
void EventSystem::PointerUp(int pointerId, Vector2 position, bool canceled) {
    if (!m_enabled || m_keptPointers.erase(pointerId) > 0) {
        return;
    }
    PointerEventData& data = Data(pointerId);
    data.Reset();
    data.delta = position - data.position;
    data.position = position;
    Raycast(data);
    GameObject* over = data.pointerCurrentRaycast.gameObject.Get();

    if (GameObject* press = data.pointerPress.Get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    }
    // Read again, as OnPointerUp may have destroyed the object.
    GameObject* press = data.pointerPress.Get();
    GameObject* upHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // Releasing on a button's label still clicks the button, because the nearest click handler
    // above the label is the button.
    if (!canceled && press != nullptr && press == upHandler && data.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        data.pointerClick = press;
        m_lastClicked = press;
    }
    // Drop goes out before OnEndDrag and before pointerDrag is reset, so the drop handler can
    // still see what was dragged.
    if (!canceled && data.dragging && data.pointerDrag.Get() != nullptr) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, [&](IDropHandler& h) { h.OnDrop(data); });
    }
    data.eligibleForClick = false;
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
    if (data.dragging) {
        if (GameObject* drag = data.pointerDrag.Get()) {
            ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
        }
    }
    data.dragging = false;
    data.pointerDrag.Reset();
    // A lifted finger leaves everything; the mouse stays where it is.
    UpdateEnterExit(data, pointerId == -1 && !canceled ? over : nullptr);
}

void EventSystem::Scroll(Vector2 position, Vector2 delta) {
    if (!m_enabled) {
        return;
    }
    // The wheel shares the mouse's state under id -1.
    PointerEventData& data = Data(-1);
    data.Reset();
    data.position = position;
    data.scrollDelta = delta;
    Raycast(data);
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(data.pointerCurrentRaycast.gameObject.Get(),
                                                    [&](IScrollHandler& h) { h.OnScroll(data); });
    // Cleared so that later mouse events do not carry an old wheel movement.
    data.scrollDelta = {};
}

void EventSystem::TextInput(std::string_view text) {
    if (!m_enabled) {
        return;
    }
    TextEventData data;
    data.text = std::string(text);
    // With nothing selected the target is null and Execute does nothing.
    ExecuteEvents::Execute<ITextInputHandler>(m_selected.Get(), [&](ITextInputHandler& h) { h.OnTextInput(data); });
}

void EventSystem::Key(KeyCode key) {
    if (!m_enabled) {
        return;
    }
    KeyEventData data;
    data.key = key;
    ExecuteEvents::Execute<IKeyHandler>(m_selected.Get(), [&](IKeyHandler& h) { h.OnKey(data); });
}

} // namespace orvel::platform::ui
