/*
 * Shows one highlight's picture and lock, and decides whether a press replays its plot or shakes
 * the lock. Open must come first, since it stores the ids OnClick works with. The two use
 * different tests: Open compares task groups through IsReached, while OnClick asks whether the
 * unlocking task itself is complete, so a highlight without a lock can still answer with a shake.
 */
#include "meta/story/taskmap/UIKxChapterItemWidget.h"

#include "meta/story/taskmap/TaskMapServices.h"
#include "meta/story/taskmap/TaskMapTypes.h"
#include "meta/story/tasks/ChapterManager.h"
#include "meta/story/tasks/PlotManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Image.h"
#include "player/PlayerData.h"
#include "ui/framework/UIManager.h"

#include "PBKxPlayer.pb.h"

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
    m_Animator = GetUIRef<platform::ui::Animator>("_animator");
    BindButton("Button", [this] { OnClick(); });
    BindButton("lockButton", [this] { ShakeLock(); });
}

// Works only while group ids rise along the story. With the player's last task in group 12, a task
// in group 10 or 12 is reached and one in group 13 is not. A missing service or missing player
// data counts as not reached.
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
    // Taken once per Open; later progress shows in the lock after the next Open.
    m_locked = !IsReached(unlockTaskId);
    view::SetPicture(m_Picture, picture.empty() ? std::string() : "Chapter/" + std::string(picture));
    view::SetActive(m_Lock, m_locked);
}

void UIKxChapterItemWidget::OnClick() {
    if (TaskMapServices::IsTaskComplete(m_unlockTaskId)) {
        tasks::ChapterManager* chapters = TaskMapServices::Current().chapters;
        if (chapters == nullptr) {
            return;
        }
        platform::log::Info("[UI] chapter card: replay plot {}", m_dialogueId);
        // The fade is optional: without a panel manager the plot still plays.
        if (ui::UIManager* panels = TaskMapServices::Current().panels) {
            panels->FadeTransition();
        }
        // Kept in a member so that the task outlives this call.
        m_replay = chapters->PlayChapter(m_dialogueId);
        return;
    }
    ShakeLock();
}

void UIKxChapterItemWidget::ShakeLock() {
    TaskMapServices::PostSound(kLockedSound);
    if (platform::ui::Animator* animator = m_Animator) {
        // Enabled first, so that an animator kept off at rest can act on the trigger.
        animator->SetEnabled(true);
        animator->SetTrigger(kLockTrigger);
    }
}

} // namespace orvel::meta::story::taskmap
