#include "meta/story/tasks/ScenePlotManager.h"

#include "meta/story/tasks/ScenePlotRegistry.h"
#include "platform/core/GameObject.h"

namespace orvel::meta::story::tasks {

void ScenePlotManager::CollectActions() {
    platform::GameObject* self = GetGameObject();
    m_root = self->GetChildCount() > 0 ? self->GetChild(0) : nullptr;
    m_actions.clear();
    m_stopAction.Reset();
    self->ForEachComponentInChildren<BaseSceneAction>([&](BaseSceneAction& action) {
        if (action.Type() == SceneActionType::Click) {
            return;
        }
        if (action.Type() == SceneActionType::Stop) {
            m_stopAction = static_cast<StopSceneAction*>(&action);
        }
        m_actions.emplace_back(&action);
    });
}

void ScenePlotManager::ShowScenePlot(bool status, bool executeStopAnima) {
    if (platform::GameObject* root = m_root.Get()) {
        root->SetActive(status);
    }
    if (executeStopAnima) {
        OnExecuteStopAction();
    }
}

void ScenePlotManager::OnExecuteStopAction() {
    if (StopSceneAction* stop = m_stopAction.Get()) {
        stop->Execute();
    }
}

void ScenePlotManager::StopActions() {
    for (const auto& action : m_actions) {
        if (BaseSceneAction* alive = action.Get()) {
            alive->StopExecute();
        }
    }
    OnExecuteStopAction();
}

void ScenePlotManager::OnDestroy() {
    if (m_registry != nullptr) {
        m_registry->Remove(this);
    }
}

} // namespace orvel::meta::story::tasks
