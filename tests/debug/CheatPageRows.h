#pragma once
// Finding a console page's rows by their titles, and their boxes and buttons.

#include "platform/core/GameObject.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/InputField.h"

#include <string>
#include <vector>

namespace orvel::debug::console_test {

// The row whose first child (its title, or its first control when it has none) is named `title`.
inline platform::GameObject* Row(platform::GameObject* page, const std::string& title) {
    for (size_t i = 0; i < page->GetChildCount(); ++i) {
        platform::GameObject* row = page->GetChild(i);
        if (row->GetChildCount() > 0 && row->GetChild(0)->GetName() == title) {
            return row;
        }
    }
    return nullptr;
}

inline platform::ui::InputField* Box(platform::GameObject* page, const std::string& title, size_t index = 0) {
    platform::GameObject* row = Row(page, title);
    return row != nullptr ? row->GetComponentsInChildren<platform::ui::InputField>().at(index) : nullptr;
}

// Presses the button named `button` in the row titled `title`; false when there is none.
inline bool Press(platform::GameObject* page, const std::string& title, const std::string& button) {
    platform::GameObject* row = Row(page, title);
    for (size_t i = 0; row != nullptr && i < row->GetChildCount(); ++i) {
        // The title is named like a button of the same text: the button is the child with the control.
        auto* control = row->GetChild(i)->GetComponent<platform::ui::Button>();
        if (control != nullptr && row->GetChild(i)->GetName() == button) {
            control->Press();
            return true;
        }
    }
    return false;
}

inline std::vector<std::string> Titles(platform::GameObject* page) {
    std::vector<std::string> titles;
    for (size_t i = 0; i < page->GetChildCount(); ++i) {
        titles.push_back(page->GetChild(i)->GetChild(0)->GetName());
    }
    return titles;
}

} // namespace orvel::debug::console_test
