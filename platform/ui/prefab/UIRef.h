#pragma once
// A named reference authored with a prefab: a widget binds the child elements it needs by name from a
// list of these (see Prefab.h for how a prefab writes them). ObjectRefList is the plain form: references by
// position, for components that read "the object at index i".
//
//   const UIRefList& refs = ...;                          // a prefab-set field
//   Button* close = FindUIRef<Button>(refs, "closeBtn");  // null for an unknown name or another type

#include "platform/core/Object.h"
#include "platform/core/ObjectRef.h"

#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform::ui {

struct UIRef {
    std::string Name;
    // A child object, one of its components, or null when the prefab's reference could not be resolved.
    ObjectRef<platform::Object> Object;
};

using UIRefList = std::vector<UIRef>;
// An entry whose reference could not be resolved stays in the list, empty, so later positions hold.
using ObjectRefList = std::vector<ObjectRef<platform::Object>>;

// The object named `name` when it is a T (dynamic type), else null.
template <class T> T* FindUIRef(const UIRefList& refs, std::string_view name) {
    for (const UIRef& ref : refs) {
        if (ref.Name == name) {
            return dynamic_cast<T*>(ref.Object.Get());
        }
    }
    return nullptr;
}

} // namespace orvel::platform::ui
