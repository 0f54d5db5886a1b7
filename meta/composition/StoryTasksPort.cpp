/*
 * Forwards task and chapter questions from the main screen and the widgets to the attached
 * managers, and gives a neutral answer (null, false, 0 or no value) while there is none. Task-end
 * listeners are kept here as subscriptions under numeric ids, so callers hold a plain number.
 */
#include "meta/composition/StoryTasksPort.h"

#include "meta/story/taskmap/UITaskMap.h"
#include "meta/story/tasks/ChapterManager.h"
#include "meta/story/tasks/TaskManager.h"

#include "PBKxTask.pb.h"

#include <vector>

namespace orvel::meta::composition {

namespace st = meta::story::tasks;
namespace cfg = ::Orvel::Match3::Config;

void StoryTasksPort::Attach(st::TaskManager* tasks, st::ChapterManager* chapters) {
    m_tasks = tasks;
    m_chapters = chapters;
}

void StoryTasksPort::ForceStop() {
    if (m_tasks != nullptr) {
        m_tasks->ForceStop();
    }
}

const cfg::PBKxTask* StoryTasksPort::GetNextTask() {
    return m_tasks != nullptr ? m_tasks->GetNextTask() : nullptr;
}

void StoryTasksPort::EnterTaskMap(bool fromMain) {
    meta::story::taskmap::UITaskMap::Enter(fromMain);
}

// The event belongs to the chapter manager, so the pointer must not be kept beyond that manager's
// life.
player::Event<int32_t>* StoryTasksPort::OnBeginChapter() {
    return m_chapters != nullptr ? &m_chapters->OnBeginChapter : nullptr;
}

bool StoryTasksPort::IsTaskComplete(int32_t taskId) const {
    return m_tasks != nullptr && m_tasks->IsTaskComplete(taskId);
}

uint64_t StoryTasksPort::SubscribeEndTask(std::function<void(int32_t taskId)> listener) {
    if (m_tasks == nullptr || !listener) {
        return 0;
    }
    // Ids count up from 1 and are not reused, which leaves 0 free to mean that nothing was
    // subscribed.
    const uint64_t id = ++m_lastEndTaskListener;
    m_endTaskListeners.emplace(
        id, m_tasks->OnEndTask.Subscribe(
                [listener = std::move(listener)](const cfg::PBKxTask& task) { listener(task.id()); }));
    return id;
}

void StoryTasksPort::UnsubscribeEndTask(uint64_t subscription) {
    // An unknown id, 0 included, erases nothing.
    m_endTaskListeners.erase(subscription);
}

std::optional<int32_t> StoryTasksPort::CouldRunTaskCount() const {
    const std::vector<const cfg::PBKxTask*>* list = m_tasks != nullptr ? m_tasks->GetCouldRunTaskData() : nullptr;
    // No value means there is no list; an empty list gives 0.
    return list != nullptr ? std::optional<int32_t>(static_cast<int32_t>(list->size())) : std::nullopt;
}

bool StoryTasksPort::CanExecuteNextTask() const {
    return m_tasks != nullptr && m_tasks->CanExecuteNextTask();
}

} // namespace orvel::meta::composition
