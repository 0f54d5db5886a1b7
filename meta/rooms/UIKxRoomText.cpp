/*
 * Shows a room's name for the length of the panel's opening animation and reports the end through
 * a task. OnOpen starts a new task and fills the texts, OnOpenCompleted closes the panel and ends
 * the task, and OnDestroy ends it if that never happened.
 */
#include "meta/rooms/UIKxRoomText.h"

#include "platform/l10n/LocalizedString.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Text.h"

#include "PBKxTask.pb.h"

namespace orvel::meta::rooms {

void UIKxRoomText::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIKxRoomText>("UIKxRoomText", "UIBase");
}

void UIKxRoomText::OnOpen() {
    // Each opening gets its own source, so a task taken before this point belongs to the earlier
    // one.
    m_Source = platform::TaskCompletionSource<void>();
    UIBase::OnOpen();
    const auto* room = std::any_cast<::Orvel::Match3::Config::PBKxRoom>(&Param());
    if (room == nullptr) {
        return;
    }
    for (const char* name : {"Name", "NameShadow"}) {
        if (auto* text = GetUIRef<platform::ui::Text>(name)) {
            text->SetLocalizedString(platform::l10n::LocalizedString(std::string(kStringTable), room->name()));
        }
    }
}

void UIKxRoomText::OnOpenCompleted() {
    UIBase::OnOpenCompleted();
    Close();
    m_Source.TrySetResult();
}

void UIKxRoomText::OnDestroy() {
    // Releases a waiter when the panel goes before its opening ends; after a normal opening the
    // result is already set and this does nothing.
    m_Source.TrySetResult();
    UIBase::OnDestroy();
}

} // namespace orvel::meta::rooms
