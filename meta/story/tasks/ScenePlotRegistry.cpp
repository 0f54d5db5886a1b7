/*
 * Keeps scene plots by name, along with the current one, through references that read as null once
 * the plot is destroyed. Plots hold a plain pointer back to the registry, so registering,
 * replacing, destroying and the registry's own end keep that pointer in step with the list.
 */
#include "meta/story/tasks/ScenePlotRegistry.h"

#include "meta/story/tasks/ScenePlotManager.h"
#include "platform/core/GameObject.h"

namespace orvel::meta::story::tasks {

// Plots can outlive the registry; without this their OnDestroy would call into a destroyed object.
ScenePlotRegistry::~ScenePlotRegistry() {
    for (const auto& [name, plot] : m_plots) {
        if (ScenePlotManager* alive = plot.Get()) {
            alive->SetRegistry(nullptr);
        }
    }
}

void ScenePlotRegistry::Register(const std::string& name, ScenePlotManager* plot) {
    if (plot == nullptr) {
        return;
    }
    platform::ObjectRef<ScenePlotManager>& entry = m_plots[name];
    ScenePlotManager* replaced = entry.Get();
    entry = plot;
    plot->SetRegistry(this);
    // A plot no longer listed must not reach back into this registry when it goes.
    if (replaced != nullptr && replaced != plot) {
        const platform::ObjectRef<ScenePlotManager> ref(replaced);
        // One plot may be listed under several names: if it is replaced under one but still held
        // under another, it keeps its link.
        bool listed = false;
        for (const auto& [other, held] : m_plots) {
            listed = listed || held == ref;
        }
        if (!listed) {
            replaced->SetRegistry(nullptr);
        }
    }
}

ScenePlotManager* ScenePlotRegistry::Find(std::string_view name) const {
    auto it = m_plots.find(name);
    return it != m_plots.end() ? it->second.Get() : nullptr;
}

void ScenePlotRegistry::Remove(const ScenePlotManager* plot) {
    // The cast only serves to build a reference for comparing; the plot is not changed.
    const platform::ObjectRef<ScenePlotManager> ref(const_cast<ScenePlotManager*>(plot));
    for (auto it = m_plots.begin(); it != m_plots.end(); ++it) {
        if (it->second == ref) {
            m_plots.erase(it);
            break;
        }
    }
    // Done even when no entry matched, so a removed plot never stays current.
    if (m_current == ref) {
        m_current.Reset();
    }
}

void ScenePlotRegistry::Destroy(std::string_view name) {
    ScenePlotManager* plot = Find(name);
    if (plot == nullptr) {
        return;
    }
    // Gone from the registry at once, though the object itself goes at the end of the frame.
    Remove(plot);
    // With the link cleared, the later OnDestroy does not come back here for a plot already
    // removed.
    plot->SetRegistry(nullptr);
    platform::Destroy(plot->GetGameObject());
}

void ScenePlotRegistry::ShowAll(bool show) const {
    for (const auto& [name, plot] : m_plots) {
        if (ScenePlotManager* alive = plot.Get()) {
            // Passing false changes visibility alone and does not run the plots' stop actions.
            alive->ShowScenePlot(show, false);
        }
    }
}

} // namespace orvel::meta::story::tasks
