#pragma once
// The task manager as the main screen and the shared widgets see it. Attached once the managers exist; until
// then (and after Attach(nullptr, nullptr)) it answers as if there were no story.

#include "meta/story/seams/StoryServices.h"
#include "platform/core/Subscription.h"
#include "ui/framework/seams/UIServices.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

namespace orvel::meta::story::tasks {
class ChapterManager;
class TaskManager;
} // namespace orvel::meta::story::tasks

namespace orvel::meta::composition {

class StoryTasksPort final : public meta::story::IStoryTasks, public ui::ITaskProgress {
public:
    void Attach(meta::story::tasks::TaskManager* tasks, meta::story::tasks::ChapterManager* chapters);

    // --- the main screen ---
    void ForceStop() override;
    const ::Orvel::Match3::Config::PBKxTask* GetNextTask() override;
    // From the main screen: a group already begun goes on at once, any other press opens the task map.
    void EnterTaskMap(bool fromMain) override;
    player::Event<int32_t>* OnBeginChapter() override;

    // --- the shared widgets ---
    bool IsTaskComplete(int32_t taskId) const override;
    uint64_t SubscribeEndTask(std::function<void(int32_t taskId)> listener) override;
    void UnsubscribeEndTask(uint64_t subscription) override;
    std::optional<int32_t> CouldRunTaskCount() const override;
    bool CanExecuteNextTask() const override;

private:
    meta::story::tasks::TaskManager* m_tasks = nullptr;
    meta::story::tasks::ChapterManager* m_chapters = nullptr;
    // The task ends' listeners by the ids handed out (from 1); those left end with the port.
    std::map<uint64_t, platform::Subscription> m_endTaskListeners;
    uint64_t m_lastEndTaskListener = 0;
};

} // namespace orvel::meta::composition
