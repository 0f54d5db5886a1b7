#pragma once
// The face rig of a make-up play panel: its child steps (MakeUpBase, hidden ones included) keyed by
// `makeUpKey`. It shows a chain's state when the panel opens and plays one make-up event's steps:
//
//   rig->SetSfx("SE_Brush_Start", "SE_Brush", "SE_Brush_End", "SE_Confirm");
//   rig->InitTasksMakeUpStatus(chain, token);     // done tasks made up, open (or running) tasks bare
//   co_await rig->MakeUp(event, owner);           // the event's steps one after the other
//   rig->Cancel();                                // the panel closes: a play under way ends as canceled
//
// The event's key is `eventkey`, or `eventkey` + "_" + `eventsubkey`. Steps are registered once, when the
// rig wakes; steps added later are not seen. Missing tasks, events and keys are skipped (a play of them
// ends at once). Main thread only. Registered in prefabs as "TaskMakeUpTool".

#include "meta/makeup/steps/MakeUpBase.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::meta::makeup::steps {

class TaskMakeUpTool : public platform::Component {
public:
    static void RegisterType();

    // The step key of a make-up event.
    static std::string EventKey(const cfg::PBKxMakeUpEvent& event);

    void RegisterMakeupTask();
    void SetSfx(const std::string& dragStart, const std::string& drag, const std::string& dragEnd,
                const std::string& confirm);
    void InitTasksMakeUpStatus(const cfg::PBKxTasksChain& chain, int32_t token);
    void InitMakeUp(const cfg::PBKxMakeUpEvent* event, bool status, const cfg::PBKxTask* task, int32_t token);
    platform::Task<void> MakeUp(const cfg::PBKxMakeUpEvent* event, IMakeUpStepOwner* owner);
    // Cancels every step's play under way.
    void Cancel();

    // The steps under a key (empty when none).
    std::vector<MakeUpBase*> Steps(std::string_view key) const;

protected:
    void Awake() override;

private:
    static platform::Task<void> PlaySteps(std::vector<platform::ObjectRef<MakeUpBase>> steps, IMakeUpStepOwner* owner);

    std::map<std::string, std::vector<platform::ObjectRef<MakeUpBase>>, std::less<>> _makeupTask;
};

} // namespace orvel::meta::makeup::steps
