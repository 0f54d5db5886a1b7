/*
 * Groups the child steps by key when the component wakes, then sends each request to the steps of
 * one key or to all of them. Setting up a chain goes from task id to task row to event row to key,
 * and every step under that key gets the task's state. Playing finds the steps by the same key but
 * awaits them one at a time. The map holds object references, not plain pointers, so each use
 * resolves them again and passes over steps that are gone.
 */
#include "meta/makeup/steps/TaskMakeUpTool.h"

#include "meta/makeup/steps/StepsServices.h"
#include "platform/core/GameObject.h"
#include "platform/ui/prefab/ComponentRegistry.h"

namespace orvel::meta::makeup::steps {

void TaskMakeUpTool::RegisterType() {
    platform::ui::ComponentRegistry::Register<TaskMakeUpTool>("TaskMakeUpTool");
}

// For example, key "lip" with subkey "red" gives "lip_red", and with an empty subkey just "lip".
std::string TaskMakeUpTool::EventKey(const cfg::PBKxMakeUpEvent& event) {
    return event.eventsubkey().empty() ? event.eventkey() : event.eventkey() + "_" + event.eventsubkey();
}

void TaskMakeUpTool::Awake() {
    RegisterMakeupTask();
}

void TaskMakeUpTool::RegisterMakeupTask() {
    // Cleared first, so that a second call rebuilds the map instead of listing each step twice.
    _makeupTask.clear();
    for (MakeUpBase* step : GetGameObject()->GetComponentsInChildren<MakeUpBase>(true)) {
        _makeupTask[step->makeUpKey()].emplace_back(step);
    }
}

void TaskMakeUpTool::SetSfx(const std::string& dragStart, const std::string& drag, const std::string& dragEnd,
                            const std::string& confirm) {
    for (auto& [key, steps] : _makeupTask) {
        for (const platform::ObjectRef<MakeUpBase>& ref : steps) {
            if (MakeUpBase* step = ref.Get()) {
                step->SetSFX(dragStart, drag, dragEnd, confirm);
            }
        }
    }
}

std::vector<MakeUpBase*> TaskMakeUpTool::Steps(std::string_view key) const {
    std::vector<MakeUpBase*> found;
    if (auto it = _makeupTask.find(key); it != _makeupTask.end()) {
        for (const platform::ObjectRef<MakeUpBase>& ref : it->second) {
            if (MakeUpBase* step = ref.Get()) {
                found.push_back(step);
            }
        }
    }
    return found;
}

void TaskMakeUpTool::InitTasksMakeUpStatus(const cfg::PBKxTasksChain& chain, int32_t token) {
    for (int32_t taskId : chain.taskid()) {
        const cfg::PBKxTask* task = StepsServices::Task(taskId);
        if (task == nullptr) {
            continue;
        }
        const bool done = StepsServices::TaskDone(taskId);
        const cfg::PBKxMakeUpEvent* event = StepsServices::Event(task->makeupeventid());
        if (event == nullptr) {
            continue;
        }
        InitMakeUp(event, done, task, token);
    }
}

void TaskMakeUpTool::InitMakeUp(const cfg::PBKxMakeUpEvent* event, bool status, const cfg::PBKxTask* task,
                                int32_t token) {
    if (event == nullptr) {
        return;
    }
    for (MakeUpBase* step : Steps(EventKey(*event))) {
        // The state goes in before AfterRigInit, which is a step's chance to finish its set-up;
        // ScratchCard updates its scratch bounds there.
        step->InitMakeUp(status, task, token);
        step->AfterRigInit();
    }
}

platform::Task<void> TaskMakeUpTool::MakeUp(const cfg::PBKxMakeUpEvent* event, IMakeUpStepOwner* owner) {
    if (event == nullptr) {
        return platform::Task<void>::CompletedTask();
    }
    auto it = _makeupTask.find(EventKey(*event));
    if (it == _makeupTask.end()) {
        return platform::Task<void>::CompletedTask();
    }
    return PlaySteps(it->second, owner);
}

// The list is taken by value: the coroutine keeps its own copy across suspensions, so rebuilding
// the map during a play does not disturb it. The owner is a plain pointer and must outlive the
// play.
platform::Task<void> TaskMakeUpTool::PlaySteps(std::vector<platform::ObjectRef<MakeUpBase>> steps,
                                               IMakeUpStepOwner* owner) {
    for (const platform::ObjectRef<MakeUpBase>& ref : steps) {
        // Resolved only when its turn comes, so a step destroyed while an earlier one played is
        // skipped.
        MakeUpBase* step = ref.Get();
        if (step == nullptr) {
            continue;
        }
        co_await step->MakeUp(owner);
    }
}

void TaskMakeUpTool::Cancel() {
    for (auto& [key, steps] : _makeupTask) {
        for (const platform::ObjectRef<MakeUpBase>& ref : steps) {
            if (MakeUpBase* step = ref.Get()) {
                step->Cancel();
            }
        }
    }
}

} // namespace orvel::meta::makeup::steps
