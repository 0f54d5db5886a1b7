/*
 * Routes an entry's show, in-use and badge requests to its expandable member component or to the
 * object itself, so callers need not know which kind they hold.
 */
#include "meta/main_screen/entries/EntryViewHelpers.h"

#include "platform/core/GameObject.h"
#include "ui/framework/widgets/ExpandableUIController.h"

namespace orvel::meta::main_screen::entryview {

void SetControl(platform::GameObject* object, bool control) {
    if (object == nullptr) {
        return;
    }
    if (auto* member = object->GetComponent<ui::ExpandableUIWidget>()) {
        member->SetControl(control);
        // Returning here leaves the active flag to the group, which may be keeping the member
        // folded.
        return;
    }
    object->SetActive(control);
}

bool IsInUse(const platform::GameObject* object) {
    if (object == nullptr) {
        return false;
    }
    if (const auto* member = object->GetComponent<ui::ExpandableUIWidget>()) {
        return member->control;
    }
    return object->IsActiveSelf();
}

void SetBadge(platform::GameObject* object, bool show) {
    if (auto* member = object != nullptr ? object->GetComponent<ui::ExpandableUIWidget>() : nullptr) {
        member->SetBadge(show);
    }
}

} // namespace orvel::meta::main_screen::entryview
