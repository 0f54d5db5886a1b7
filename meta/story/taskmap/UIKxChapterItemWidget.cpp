#include "meta/story/taskmap/UIKxChapterItemWidget.h"

#include "meta/story/taskmap/TaskMapServices.h"
#include "meta/story/taskmap/TaskMapTypes.h"
#include "meta/story/tasks/ChapterManager.h"
#include "meta/story/tasks/PlotManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/animation/Tween.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/widgets/Image.h"
#include "player/PlayerData.h"

namespace orvel::meta::story::taskmap {

void UIKxChapterItemWidget::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIKxChapterItemWidget>("UIKxChapterItemWidget", "UIWidget");
}

void UIKxChapterItemWidget::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_Picture = GetUIRef<platform::ui::Image>("Picture");
    m_Lock = view::RefObject(*this, "Lock");
    BindButton("Button", [this] { OnClick(); });
}

bool UIKxChapterItemWidget::IsReached(int32_t unlockTaskId) {
    const TaskMapServices& services = TaskMapServices::Current();
    if (services.chapters == nullptr || services.player == nullptr || services.player->Data() == nullptr) {
        return false;
    }
    const auto* last = services.chapters->GetTaskGroupViaTask(services.player->Data()->last_task_id());
    const auto* needed = services.chapters->GetTaskGroupViaTask(unlockTaskId);
    return last != nullptr && needed != nullptr && last->group_id() >= needed->group_id();
}

void UIKxChapterItemWidget::Open(std::string_view picture, int32_t dialogueId, int32_t unlockTaskId) {
    InitUIRefs();
    m_dialogueId = dialogueId;
    m_unlockTaskId = unlockTaskId;
    m_locked = !IsReached(unlockTaskId);
    view::SetPicture(m_Picture, picture.empty() ? std::string() : "Chapter/" + std::string(picture));
    view::SetActive(m_Lock, m_locked);
}

void UIKxChapterItemWidget::OnClick() {
    tasks::PlotManager* plots = TaskMapServices::Current().plots;
    if (TaskMapServices::IsTaskComplete(m_unlockTaskId)) {
        if (plots != nullptr) {
            platform::log::Info("[UI] chapter card: replay plot {}", m_dialogueId);
            m_replay = plots->PlayPlot(m_dialogueId, true);
        }
        return;
    }
    TaskMapServices::PostSound(kLockedSound);
    if (m_Lock != nullptr) {
        platform::ui::Tweens::Kill(m_Lock);
        platform::ui::Tweens::DOPunchScale(platform::ui::Transform::Of(m_Lock), {0.2f, 0.2f, 0.0f}, 0.4f)
            .SetTarget(m_Lock);
    }
}

} // namespace orvel::meta::story::taskmap
