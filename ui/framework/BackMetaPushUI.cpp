/*
 * Keeps a first-in, first-out queue in which a name waits at most once; the param recorded first
 * is the one kept.
 */
#include "ui/framework/BackMetaPushUI.h"

namespace orvel::ui {

void BackMetaPushUI::RecordUI(std::string_view name, std::any param) {
    if (!ExistCheck.emplace(name).second) {
        return;
    }
    RecordUis.push_back({std::string(name), std::move(param)});
}

bool BackMetaPushUI::TryPushUI() {
    if (RecordUis.empty()) {
        return false;
    }
    RecordUIStruct entry = std::move(RecordUis.front());
    RecordUis.pop_front();
    // Erased before Push, so the same name can be recorded again from here on.
    ExistCheck.erase(entry.uiName);
    m_manager.Push(entry.uiName, std::move(entry.openParam));
    return true;
}

} // namespace orvel::ui
