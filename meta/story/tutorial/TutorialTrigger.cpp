/*
 * Links the appearance of a scene object to the start of a tutorial and keeps one process-wide
 * list of such objects. Start and later activations meet in OnAppear, which lists the trigger and
 * then asks the controller; UpdateTrigger repeats only the asking, for triggers already listed.
 */
#include "meta/story/tutorial/TutorialTrigger.h"

#include "meta/story/tutorial/TutorialTargets.h"
#include "meta/story/tutorial/UITutorialButton.h"
#include "platform/core/GameObject.h"
#include "platform/ui/prefab/ComponentRegistry.h"

#include <algorithm>

namespace orvel::meta::story::tutorial {

void TutorialTrigger::RegisterType() {
    platform::ui::ComponentRegistry::Register<TutorialTrigger>("TutorialTrigger").Field("key", &TutorialTrigger::key);
}

TutorialTrigger::Entries& TutorialTrigger::TutorialTriggers() {
    static Entries entries;
    return entries;
}

void TutorialTrigger::Start() {
    m_started = true;
    OnAppear();
}

void TutorialTrigger::OnEnable() {
    // The first activation is the start's.
    if (m_started) {
        OnAppear();
    }
}

void TutorialTrigger::OnAppear() {
    tasks::UITutorialController* controller = TutorialTargets::Controller();
    if (controller == nullptr || !controller->IsTriggerValid(key)) {
        return;
    }
    Entries& entries = TutorialTriggers();
    const auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& entry) { return entry.first == key; });
    if (it != entries.end()) {
        // A second trigger with the same key takes over the entry in place, so the key keeps its
        // position in the walk and the earlier trigger is no longer asked by it.
        it->second = this;
    } else {
        entries.emplace_back(key, this);
    }
    // The button goes first, so that a tutorial started just below already finds its target under
    // the key.
    if (auto* button = GetGameObject()->GetComponent<UITutorialButton>()) {
        button->Register();
    }
    TriggerTutorial();
}

void TutorialTrigger::TriggerTutorial() {
    if (tasks::UITutorialController* controller = TutorialTargets::Controller()) {
        controller->TriggerTutorial(key);
    }
}

void TutorialTrigger::UpdateTrigger() {
    Entries& entries = TutorialTriggers();
    // The live ones first noted, then asked: a trigger may change the list while it starts a tutorial.
    std::vector<platform::ObjectRef<TutorialTrigger>> live;
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->second.Get() == nullptr) {
            // Erasing invalidates the iterator, so the loop has to end here.
            entries.erase(it);
            break;
        }
        live.push_back(it->second);
    }
    for (const auto& ref : live) {
        TutorialTrigger* trigger = ref.Get();
        // Looked up again because a tutorial started by an earlier trigger in this loop may have
        // destroyed or disabled this one.
        if (trigger != nullptr && trigger->IsActiveAndEnabled()) {
            trigger->TriggerTutorial();
        }
    }
}

} // namespace orvel::meta::story::tutorial
