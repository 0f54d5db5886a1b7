#pragma once
// The object behind a name of a widget's reference list, whether the list names the object itself or one of
// its components: null for an unknown name.
//
//   if (platform::GameObject* mark = ui::RefObject(*this, "selectObj")) mark->SetActive(true);

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "ui/framework/UIWidget.h"

#include <string_view>

namespace orvel::ui {

inline platform::GameObject* RefObject(UIWidget& widget, std::string_view name) {
    if (auto* object = widget.GetUIRef<platform::GameObject>(name)) {
        return object;
    }
    auto* component = widget.GetUIRef<platform::Component>(name);
    return component != nullptr ? component->GetGameObject() : nullptr;
}

} // namespace orvel::ui
