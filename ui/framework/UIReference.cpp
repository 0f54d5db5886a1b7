/*
 * Turns a position in a prefab's object list into a game object, whether the entry is that object
 * or one of its components. The header's Get then picks the requested type from it.
 */
#include "ui/framework/UIReference.h"

#include "platform/ui/prefab/ComponentRegistry.h"

#include <string>

namespace orvel::ui {

void UIReference::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIReference>("UIReference").ObjectRefs("uirefs", &UIReference::uirefs);
}

platform::GameObject* UIReference::ObjectAt(int index) const {
    if (index < 0) {
        throw std::out_of_range("UIReference.Get: negative index " + std::to_string(index));
    }
    if (static_cast<size_t>(index) >= uirefs.size()) {
        return nullptr;
    }
    platform::Object* object = uirefs[static_cast<size_t>(index)].Get();
    // When the reference is empty, both casts give null and so does the result.
    if (auto* gameObject = dynamic_cast<platform::GameObject*>(object)) {
        return gameObject;
    }
    auto* component = dynamic_cast<platform::Component*>(object);
    return component != nullptr ? component->GetGameObject() : nullptr;
}

} // namespace orvel::ui
