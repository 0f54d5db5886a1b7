#include "meta/story/tasks/SceneActions.h"

namespace orvel::meta::story::tasks {

void BaseSceneAction::Execute() {
    for (const auto& object : hideList) {
        if (platform::GameObject* alive = object.Get()) {
            alive->SetActive(false);
        }
    }
    for (const auto& object : showList) {
        if (platform::GameObject* alive = object.Get()) {
            alive->SetActive(true);
        }
    }
    if (onExecute) {
        onExecute();
    }
}

void BaseSceneAction::StopExecute() {
    if (onStop) {
        onStop();
    }
}

} // namespace orvel::meta::story::tasks
