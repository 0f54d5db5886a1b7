#pragma once
// Starts the menu tutorial `key` when its object appears: at its start and at every activation, when the
// tutorial exists and is not completed, the trigger registers under its key (a button on the same object
// registers again) and asks the controller to start the tutorial (which checks the tutorial's
// conditions). After every finished story task UpdateTrigger() asks the live, enabled triggers again.
//
//   { "type": "TutorialTrigger", "key": "tutorial_taskmap" }    // on the task map's entry
//   TutorialTrigger::UpdateTrigger();                           // the task manager, after a task
//
// A destroyed trigger leaves its entry behind; UpdateTrigger drops one such entry per call. Main thread.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

#include <string>
#include <utility>
#include <vector>

namespace orvel::meta::story::tutorial {

class TutorialTrigger : public platform::Component {
public:
    using Entries = std::vector<std::pair<std::string, platform::ObjectRef<TutorialTrigger>>>;

    std::string key;

    void TriggerTutorial();
    void CompleteTutorial() {}
    // Walks the triggers in the order their keys were first registered: at the first one whose object is
    // gone the entry goes and the walk stops; the live, active and enabled ones before it trigger.
    static void UpdateTrigger();
    // Every registered key with its trigger (for the walk and for tests); lives for the process.
    static Entries& TutorialTriggers();

    // Registers "TutorialTrigger".
    static void RegisterType();

protected:
    void Start() override;
    void OnEnable() override;

private:
    void OnAppear();

    bool m_started = false;
};

} // namespace orvel::meta::story::tutorial
