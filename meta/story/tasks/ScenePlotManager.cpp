/*
 * Runs a scene plot's script and takes it down again. CollectActions must come first: it fills the
 * list that OnExecute hands to a routine, which waits out the delays, executes the actions in turn
 * and holds at nested plots. Reaching the stop action there only ends the comic step; the stop
 * action's own Execute comes from StopActions or OnExecuteStopAction. Clearing stops the script
 * before undoing the actions, and a replayed plot also leaves the registry and is destroyed.
 */
#include "meta/story/tasks/ScenePlotManager.h"

#include "meta/story/tasks/PlotContext.h"
#include "meta/story/tasks/ScenePlotRegistry.h"
#include "platform/core/CompilerWarnings.h"
#include "platform/core/GameObject.h"

namespace orvel::meta::story::tasks {

void ScenePlotManager::CollectActions() {
    platform::GameObject* self = GetGameObject();
    m_root = self->GetChildCount() > 0 ? self->GetChild(0) : nullptr;
    // Reset first, so collecting again rebuilds the script instead of appending to it.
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

// A null context becomes a null link, which the script tests before use.
void ScenePlotManager::OnExecute(PlotContext* context, bool forceReplay) {
    OnExecute(context != nullptr ? context->ComicAutoSkip : nullptr, forceReplay);
}

void ScenePlotManager::OnExecute(std::shared_ptr<std::function<void()>> comicAutoSkip, bool forceReplay) {
    m_comicAutoSkip = std::move(comicAutoSkip);
    m_forceReplay = forceReplay;
    if (const auto& enable = ScenePlotServices::Current().enablePlayButton) {
        enable(false);
    }
    // Only one script runs per plot: starting again drops the previous run wherever it was
    // waiting.
    m_script.Stop();
    // The routine receives a copy of m_actions, so collecting again does not disturb the loop of a
    // script already under way.
    m_script = ScenePlotServices::Runner(*GetGameObject())
                   .StartRoutine(OnExecuteActions(platform::ObjectRef<ScenePlotManager>(this), m_actions));
}

platform::Routine ScenePlotManager::OnExecuteActions(platform::ObjectRef<ScenePlotManager> self,
                                                     std::vector<platform::ObjectRef<BaseSceneAction>> actions) {
    for (const auto& ref : actions) {
        if (ref.Get() == nullptr) {
            continue;
        }
        // Delays add up along the script; a zero delay still waits a frame.
        co_await platform::Seconds{ref.Get()->DelayTime()};
        // Plot and action are both looked up after the wait: a lost plot ends the script, a lost
        // action is just passed over.
        ScenePlotManager* plot = self.Get();
        BaseSceneAction* action = ref.Get();
        if (plot == nullptr) {
            co_return;
        }
        if (action == nullptr) {
            continue;
        }
        if (action->Type() == SceneActionType::Stop) {
            // The end of the script: the comic step in use ends as if skipped; the end itself runs later.
            if (plot->m_comicAutoSkip && *plot->m_comicAutoSkip) {
                // Called through a copy, because the call may replace or empty the shared function
                // while it is still running.
                const std::function<void()> autoSkip = *plot->m_comicAutoSkip;
                autoSkip();
            }
            continue;
        }
        auto* nested = action->Type() == SceneActionType::Plot ? static_cast<ScenePlotAction*>(action) : nullptr;
        if (nested != nullptr) {
            // Cleared before Execute, which can set it at once when there is no plot player;
            // clearing it afterwards would lose that and block the script.
            nested->PlotFinish = false;
        }
        action->Execute();
        if (nested != nullptr) {
            const platform::ObjectRef<ScenePlotAction> waited(nested);
            // A destroyed action also ends the wait, since nothing could set its flag any more.
            co_await platform::Until{[waited] {
                const ScenePlotAction* alive = waited.Get();
                return alive == nullptr || alive->PlotFinish;
            }};
        }
    }
    ORVEL_GCC12_SUBOBJECT_LINKAGE_BEGIN
}
ORVEL_WARNINGS_END

void ScenePlotManager::ClearScenePlots() {
    // Stopped before the actions are, so the script cannot execute another one after they have
    // been undone.
    m_script.Stop();
    m_script = {};
    StopActions();
    if (!m_forceReplay) {
        return;
    }
    // Kept in a local because the member is cleared below, which also stops OnDestroy from
    // removing the plot a second time.
    ScenePlotRegistry* registry = m_registry;
    if (registry != nullptr) {
        registry->Remove(this);
        m_registry = nullptr;
    }
    platform::Destroy(GetGameObject());
    // Asked after the removal, so this plot cannot be returned as the current one and shown again.
    if (ScenePlotManager* current = registry != nullptr ? registry->Current() : nullptr) {
        if (platform::GameObject* root = current->Root()) {
            root->SetActive(true);
        }
    }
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

// The script may be running on another object's runner, so it has to be stopped here explicitly.
void ScenePlotManager::OnDestroy() {
    m_script.Stop();
    if (m_registry != nullptr) {
        m_registry->Remove(this);
    }
}

} // namespace orvel::meta::story::tasks
