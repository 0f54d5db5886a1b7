#pragma once
// Routes pointer, text and key input to the objects under the pointers, the way a finger works:
//
// - down: the topmost hit receives OnPointerDown (the nearest handler on it or above it); the object that
//   took the down, or else the nearest click handler, becomes the press; the nearest drag handler is
//   remembered and told OnInitializePotentialDrag. The pressed object becomes the selection.
// - move: enter / exit follow the topmost hit; once the pointer has moved `pixelDragThreshold` pixels from
//   the press, the drag handler gets OnBeginDrag, then OnDrag on each move; a drag that starts takes the
//   press away (no click follows).
// - up: the press gets OnPointerUp; it gets OnPointerClick when the pointer is released over the same
//   click handler; a drag gets OnDrop (on the object under the pointer) and OnEndDrag; touches then exit.
//
// Each pointer keeps its own state, so several fingers work at once. Disabled (SetEnabled(false)), the
// system routes nothing; raw Input polling still works. A touch filter, when set, is asked at each down:
// a touch it keeps reaches nothing, neither its moves nor its release. One per UI system (UISystem::GetEventSystem).

#include "platform/ui/input/EventData.h"

#include <functional>
#include <map>
#include <set>
#include <string_view>
#include <vector>

namespace orvel::platform::ui {

class UISystem;

class EventSystem {
public:
    explicit EventSystem(UISystem& ui) : m_ui(ui) {}

    // The running UI system's event system, or null.
    static EventSystem* Current();

    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    int GetPixelDragThreshold() const { return m_dragThreshold; }
    void SetPixelDragThreshold(int pixels) { m_dragThreshold = pixels; }
    // Asked at each pointer down with its screen point: false keeps the touch from the UI. Empty: none.
    void SetTouchFilter(std::function<bool(Vector2 screenPoint)> filter) { m_touchFilter = std::move(filter); }

    // --- selection (text and keys go to the selected object) ---
    GameObject* GetCurrentSelectedGameObject() const { return m_selected.Get(); }
    // Sends OnDeselect to the old selection and OnSelect to the new one.
    void SetSelectedGameObject(GameObject* object);

    // --- queries ---
    // Every hit under a screen point, topmost first.
    void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& hits);
    // The topmost object under a screen point, or null.
    GameObject* RaycastTop(Vector2 screenPoint);
    // Whether the pointer (any pointer for -2) is over an object that some raycaster hits.
    bool IsPointerOverGameObject(int pointerId = -2) const;
    const PointerEventData* GetPointerData(int pointerId) const;
    // The object that received the last click (null when none, or when it is gone).
    GameObject* GetLastClicked() const { return m_lastClicked.Get(); }

    // --- input (called by the UI system's input phase) ---
    void PointerDown(int pointerId, Vector2 position);
    void PointerMove(int pointerId, Vector2 position);
    void PointerUp(int pointerId, Vector2 position, bool canceled);
    void Scroll(Vector2 position, Vector2 delta);
    void TextInput(std::string_view text);
    void Key(KeyCode key);

private:
    PointerEventData& Data(int pointerId);
    void UpdateEnterExit(PointerEventData& data, GameObject* newEnter);
    void ProcessDrag(PointerEventData& data);
    void Raycast(PointerEventData& data);

    UISystem& m_ui;
    bool m_enabled = true;
    int m_dragThreshold = 10;
    ObjectRef<GameObject> m_selected;
    ObjectRef<GameObject> m_lastClicked;
    std::map<int, PointerEventData> m_pointers;
    std::function<bool(Vector2)> m_touchFilter;
    // Pointers whose touch the filter kept, until they are released.
    std::set<int> m_keptPointers;
    std::vector<RaycastResult> m_hits;
};

} // namespace orvel::platform::ui
