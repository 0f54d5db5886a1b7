#pragma once
// Handler interfaces for pointer, selection and keyboard events, and how events find their handlers.
//
// A component receives an event by implementing the interface:
//
//   class Card : public Component, public IPointerClickHandler {
//       void OnPointerClick(PointerEventData& data) override { ... }
//   };
//
// Pointer events start at the object under the pointer and go to the nearest object on it or above it that
// has an active, enabled component implementing the handler (ExecuteHierarchy); every such component of
// that object receives it, in component order. So a button's child image routes the click to the button,
// and a drag that starts on a button inside a scroll view reaches the scroll view.

#include "platform/core/GameObject.h"
#include "platform/ui/input/EventData.h"

#include <vector>

namespace orvel::platform::ui {

class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};

class IPointerEnterHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
// Sent on press to the object that will get drag events, before any drag starts.
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
class IDropHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrop(PointerEventData& data) = 0;
};
class IScrollHandler : public virtual IEventSystemHandler {
public:
    virtual void OnScroll(PointerEventData& data) = 0;
};
class ISelectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnSelect(BaseEventData& data) = 0;
};
class IDeselectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDeselect(BaseEventData& data) = 0;
};
// Text and keys go to the selected object.
class ITextInputHandler : public virtual IEventSystemHandler {
public:
    virtual void OnTextInput(TextEventData& data) = 0;
};
class IKeyHandler : public virtual IEventSystemHandler {
public:
    virtual void OnKey(KeyEventData& data) = 0;
};

namespace ExecuteEvents {

// True when the component is a live handler of H (active, enabled, and implementing H).
template <class H> H* AsHandler(Component* component) {
    auto* handler = dynamic_cast<H*>(component);
    return handler != nullptr && component->IsActiveAndEnabled() ? handler : nullptr;
}

template <class H> bool HasHandler(const GameObject* object) {
    if (object == nullptr || !object->IsActiveInHierarchy()) {
        return false;
    }
    for (size_t i = 0; i < object->GetComponentCount(); ++i) {
        if (AsHandler<H>(object->GetComponentAt(i)) != nullptr) {
            return true;
        }
    }
    return false;
}

// Calls `call(handler)` on every live handler of H on `target`; true when there was one. The handlers are
// gathered first, so a handler that adds or removes components does not disturb the walk.
template <class H, class Call> bool Execute(GameObject* target, Call&& call) {
    if (target == nullptr || !target->IsActiveInHierarchy()) {
        return false;
    }
    std::vector<ObjectRef<Component>> handlers;
    for (size_t i = 0; i < target->GetComponentCount(); ++i) {
        if (AsHandler<H>(target->GetComponentAt(i)) != nullptr) {
            handlers.emplace_back(target->GetComponentAt(i));
        }
    }
    for (const ObjectRef<Component>& ref : handlers) {
        if (Component* component = ref.Get()) {
            if (H* handler = AsHandler<H>(component)) {
                call(*handler);
            }
        }
    }
    return !handlers.empty();
}

// The nearest object, from `root` up, with a live handler of H; null when none.
template <class H> GameObject* GetEventHandler(GameObject* root) {
    for (GameObject* o = root; o != nullptr; o = o->GetParent()) {
        if (HasHandler<H>(o)) {
            return o;
        }
    }
    return nullptr;
}

// Execute on GetEventHandler<H>(root); returns the object that handled it, or null.
template <class H, class Call> GameObject* ExecuteHierarchy(GameObject* root, Call&& call) {
    GameObject* handlerObject = GetEventHandler<H>(root);
    if (handlerObject != nullptr) {
        Execute<H>(handlerObject, std::forward<Call>(call));
    }
    return handlerObject;
}

} // namespace ExecuteEvents

} // namespace orvel::platform::ui
