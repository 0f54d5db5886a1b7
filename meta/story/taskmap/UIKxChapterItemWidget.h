#pragma once
// One highlight scene on a chapter card: its picture, a lock while the story has not reached it, and a
// press that replays its chapter story once its task is complete (the panels' fade, then
// ChapterManager::PlayChapter); before that the press, like a press on the lock, shakes the lock (the
// animator trigger "click_lock") with "SE_UI_Unlock".
//
//   widget->Open("chapter_1_high_1", 1003, 11101);   // picture under "Chapter/", plot, unlocking task
//
// The highlight shows as reached when the group of the player's last completed task has a group id at least
// that of the group of the unlocking task; a task in no group keeps it locked. Main thread only.

#include "platform/core/Task.h"
#include "ui/framework/UIWidget.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace orvel::platform::ui {
class Animator;
class Image;
} // namespace orvel::platform::ui

namespace orvel::meta::story::taskmap {

class UIKxChapterItemWidget : public ui::UIWidget {
public:
    static constexpr std::string_view kLockedSound = "SE_UI_Unlock";
    static constexpr std::string_view kLockTrigger = "click_lock";

    void Open(std::string_view picture, int32_t dialogueId, int32_t unlockTaskId);
    void OnClick();
    void ShakeLock();

    // Whether the story reached the highlight of this task (see the header).
    static bool IsReached(int32_t unlockTaskId);
    bool IsLocked() const { return m_locked; }
    int32_t DialogueId() const { return m_dialogueId; }

    // Registers "UIKxChapterItemWidget" (base "UIWidget").
    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    platform::ui::Image* m_Picture = nullptr;
    platform::GameObject* m_Lock = nullptr;
    platform::ui::Animator* m_Animator = nullptr;
    int32_t m_dialogueId = 0;
    int32_t m_unlockTaskId = 0;
    bool m_locked = true;
    platform::Task<bool> m_replay;
};

} // namespace orvel::meta::story::taskmap
