#pragma once
// The scene plots placed in the rooms, by name, and the one that belongs to the current story state. The
// plot manager registers each scene plot it loads; a scene plot leaving the scene removes itself.
//
//   registry.Register("ScenePlot_11101", plot);  // a second plot under a name replaces the first
//   registry.SetCurrent(plot);                   // not while a plot is replayed
//   registry.Destroy("ScenePlot_11101");         // a task's destroyAnima: gone, and no longer current
//
// Entries whose object is gone read as missing. Main thread only.

#include "platform/core/ObjectRef.h"

#include <map>
#include <string>
#include <string_view>

namespace orvel::meta::story::tasks {

class ScenePlotManager;

class ScenePlotRegistry {
public:
    ScenePlotRegistry() = default;
    ScenePlotRegistry(const ScenePlotRegistry&) = delete;
    ScenePlotRegistry& operator=(const ScenePlotRegistry&) = delete;
    ~ScenePlotRegistry();

    void Register(const std::string& name, ScenePlotManager* plot);
    // The live plot under the name, or null.
    ScenePlotManager* Find(std::string_view name) const;
    // Removes the first entry holding `plot` (and the current mark when it is the current one).
    void Remove(const ScenePlotManager* plot);
    // Destroys the plot under the name (its entry goes with it).
    void Destroy(std::string_view name);

    ScenePlotManager* Current() const { return m_current.Get(); }
    void SetCurrent(ScenePlotManager* plot) { m_current = plot; }
    // Shows or hides every live plot without running stop actions (the room's switch).
    void ShowAll(bool show) const;
    size_t Size() const { return m_plots.size(); }

private:
    std::map<std::string, platform::ObjectRef<ScenePlotManager>, std::less<>> m_plots;
    platform::ObjectRef<ScenePlotManager> m_current;
};

} // namespace orvel::meta::story::tasks
