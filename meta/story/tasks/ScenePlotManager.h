#pragma once
// The component at the root of a scene plot: its first child is the plot's root, and the scene actions on
// the plot's active objects (depth first, parents before children) are its script. Tap actions are left out
// of the script; the last stop action is the plot's end and stays in the script.
//
//   auto* plot = instance->AddComponent<ScenePlotManager>();
//   plot->CollectActions();
//   registry.Register(name, plot);           // removes itself from the registry when destroyed
//   plot->ShowScenePlot(false, true);        // hidden, its end run
//
// Main thread only.

#include "meta/story/tasks/SceneActions.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

#include <vector>

namespace orvel::meta::story::tasks {

class ScenePlotRegistry;

class ScenePlotManager final : public platform::Component {
public:
    void CollectActions();
    const std::vector<platform::ObjectRef<BaseSceneAction>>& Actions() const { return m_actions; }
    StopSceneAction* StopAction() const { return m_stopAction.Get(); }
    platform::GameObject* Root() const { return m_root.Get(); }

    void ShowScenePlot(bool status, bool executeStopAnima);
    // Runs the plot's end, when it has one.
    void OnExecuteStopAction();
    // Every action stopped in script order, then the end run.
    void StopActions();

    // Set by the registry that holds the plot.
    void SetRegistry(ScenePlotRegistry* registry) { m_registry = registry; }

protected:
    void OnDestroy() override;

private:
    std::vector<platform::ObjectRef<BaseSceneAction>> m_actions;
    platform::ObjectRef<StopSceneAction> m_stopAction;
    platform::ObjectRef<platform::GameObject> m_root;
    ScenePlotRegistry* m_registry = nullptr;
};

} // namespace orvel::meta::story::tasks
