#pragma once
// The component at the root of a scene plot: its first child is the plot's root, and the scene actions on
// the plot's active objects (depth first, parents before children) are its script. Tap actions are left out
// of the script; the last stop action is the plot's end and stays in the script.
//
//   auto* plot = instance->AddComponent<ScenePlotManager>();
//   plot->CollectActions();
//   registry.Register(name, plot);           // removes itself from the registry when destroyed
//   plot->OnExecute(&context, false);        // the script runs on the process-wide runner
//   plot->ClearScenePlots();                 // the player skipped: stopped, undone, a replay removed
//   plot->ShowScenePlot(false, true);        // hidden, its end run
//
// The script waits each action's delay (one frame at least), reaching a stop action skips the comic step in
// use, and a nested plot is waited for until it ends however it ends. The script runs on the runner of
// ScenePlotServices, so hiding the plot does not pause it; the plot leaving the scene stops it. Main thread.

#include "meta/story/tasks/SceneActions.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"

#include <functional>
#include <memory>
#include <vector>

namespace orvel::meta::story::tasks {

class PlotContext;
class ScenePlotRegistry;

class ScenePlotManager final : public platform::Component {
public:
    // The plot component and every scene action, by class name, for "ScenePlot/" prefabs.
    static void RegisterTypes();

    void CollectActions();
    const std::vector<platform::ObjectRef<BaseSceneAction>>& Actions() const { return m_actions; }
    StopSceneAction* StopAction() const { return m_stopAction.Get(); }
    platform::GameObject* Root() const { return m_root.Get(); }

    // Starts the script for the plot that shows this step (the Play button goes off until the plot's end).
    void OnExecute(PlotContext* context, bool forceReplay);
    // The same with the context's comic link only (a plot that finished loading after its step began).
    void OnExecute(std::shared_ptr<std::function<void()>> comicAutoSkip, bool forceReplay);
    bool IsScriptRunning() const { return m_script.IsRunning(); }
    bool IsReplay() const { return m_forceReplay; }
    // Stops the script, stops every action, runs the end; a replayed plot then goes and the current one
    // shows again.
    void ClearScenePlots();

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
    static platform::Routine OnExecuteActions(platform::ObjectRef<ScenePlotManager> self,
                                              std::vector<platform::ObjectRef<BaseSceneAction>> actions);

    std::vector<platform::ObjectRef<BaseSceneAction>> m_actions;
    platform::ObjectRef<StopSceneAction> m_stopAction;
    platform::ObjectRef<platform::GameObject> m_root;
    ScenePlotRegistry* m_registry = nullptr;
    platform::RoutineHandle m_script;
    std::shared_ptr<std::function<void()>> m_comicAutoSkip;
    bool m_forceReplay = false;
};

} // namespace orvel::meta::story::tasks
