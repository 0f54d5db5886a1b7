#pragma once
// Scene objects listed by position with an asset, for assets that are not widgets: a component reads "the
// raw image at 0, the text at 2".
//
//   { "type": "UIReference", "uirefs": [ "LeftBg", "RightBg", "LeftName", "RightName" ] }   // in a prefab
//
//   auto* refs = object->GetComponent<UIReference>();
//   RawImage* left = refs->Get<RawImage>(0);       // null past the end, or when the object has none
//
// An entry whose object is gone (or could not be resolved in the prefab) keeps its place and gives null.
// A negative index is a caller error (std::out_of_range). Main thread only.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/prefab/UIRef.h"

#include <stdexcept>
#include <type_traits>

namespace orvel::ui {

class UIReference : public platform::Component {
public:
    template <class T> T* Get(int index) const {
        platform::GameObject* object = ObjectAt(index);
        if (object == nullptr) {
            return nullptr;
        }
        if constexpr (std::is_same_v<T, platform::GameObject>) {
            return object;
        } else {
            return object->GetComponent<T>();
        }
    }

    // Registers "UIReference" with its prefab fields.
    static void RegisterType();

    platform::ui::ObjectRefList uirefs;

private:
    // The object at `index` (the object of a listed component); null past the end.
    platform::GameObject* ObjectAt(int index) const;
};

} // namespace orvel::ui
