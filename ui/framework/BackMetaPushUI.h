#pragma once
// Panels recorded to be pushed later, one per call, when the player is back on the meta screens.
//
//   BackMetaPushUI pending(manager);
//   pending.RecordUI<UIKxMall>(UIKxMall::OpenParam{});   // a name already queued is ignored
//   pending.TryPushUI();                                 // pushes the oldest entry, if any
//
// The queue lives for the process and is not saved. Main thread only.

#include "ui/framework/UIManager.h"

#include <any>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_set>

namespace orvel::ui {

class BackMetaPushUI {
public:
    struct RecordUIStruct {
        std::string uiName;
        std::any openParam;
    };

    explicit BackMetaPushUI(UIManager& manager) : m_manager(manager) {}

    void RecordUI(std::string_view name, std::any param);
    // Throws like UIManager::GetUIName<T> for a class without a name.
    template <class T> void RecordUI(std::any param) { RecordUI(UIManager::GetUIName<T>(), std::move(param)); }
    // Pushes the oldest recorded panel; false when none was queued.
    bool TryPushUI();

    size_t Count() const { return RecordUis.size(); }

private:
    UIManager& m_manager;
    std::deque<RecordUIStruct> RecordUis;
    std::unordered_set<std::string> ExistCheck;
};

} // namespace orvel::ui
