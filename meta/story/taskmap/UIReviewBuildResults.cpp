/*
 * Puts the room into a reviewed build group's state on opening and gives it back on closing,
 * through two optional callbacks of TaskMapServices.
 */
#include "meta/story/taskmap/UIReviewBuildResults.h"

#include "meta/story/taskmap/TaskMapServices.h"
#include "platform/ui/prefab/ComponentRegistry.h"

namespace orvel::meta::story::taskmap {

void UIReviewBuildResults::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIReviewBuildResults>("UIReviewBuildResults", "UIBase");
}

void UIReviewBuildResults::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("CloseButton", [this] { Close(); });
}

void UIReviewBuildResults::OnOpen() {
    UIBase::OnOpen();
    const auto* param = std::any_cast<OpenParam>(&Param());
    const TaskMapServices& services = TaskMapServices::Current();
    // The pointer form of any_cast gives null for another type, so opening without an OpenParam
    // leaves the room unchanged.
    if (param != nullptr && services.reviewRoomState) {
        services.reviewRoomState(param->firstTask);
    }
    m_reviewing = true;
}

void UIReviewBuildResults::OnClose() {
    UIBase::OnClose();
    // The player's own room comes back however the panel closes, once.
    if (m_reviewing) {
        // Cleared before the callback, so a close triggered from inside it does not restore twice.
        m_reviewing = false;
        if (const auto& restore = TaskMapServices::Current().restoreRoom) {
            restore();
        }
    }
}

} // namespace orvel::meta::story::taskmap
