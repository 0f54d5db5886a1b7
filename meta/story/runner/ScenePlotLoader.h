#pragma once
// The scene plots the plot steps name: "ScenePlot/" + the step's `sceneplot`, loaded once per name under the
// room's plot root (a plain root of its own while no room gives one), registered by name, made the current
// scene plot unless the plot is replayed, and started with the step's plot.
//
//   ScenePlotLoader scenes({.catalog = &catalog, .registry = &registry});
//   scenes.PlayScenePlot(step, &context, context.Replay, false);   // loads on a later frame the first time
//   scenes.Clear("ScenePlot_Intro");                                // the comic panel's skip
//
// A name is only ever a catalog address under "ScenePlot/": one that is not listed is one log line and
// nothing is placed. A prefab without a ScenePlotManager at its root gets one. Main thread only.

#include "meta/story/tasks/PlotContext.h"
#include "meta/story/tasks/ScenePlotRegistry.h"
#include "platform/core/LifetimeToken.h"
#include "platform/core/ObjectRef.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace orvel::platform {
class GameObject;
class Scene;
} // namespace orvel::platform
namespace orvel::platform::assets {
class AssetCatalog;
}

namespace orvel::meta::story::runner {

namespace cfg = ::Orvel::Match3::Config;

struct ScenePlotLoaderServices {
    platform::assets::AssetCatalog* catalog = nullptr;
    tasks::ScenePlotRegistry* registry = nullptr;
    // The current room's plot root; empty or null: the loader's own root in `scene` (none: scene roots).
    std::function<platform::GameObject*()> plotRoot{};
    platform::Scene* scene = nullptr;
};

class ScenePlotLoader {
public:
    static constexpr std::string_view kAddressFolder = "ScenePlot/";

    explicit ScenePlotLoader(ScenePlotLoaderServices services);
    ~ScenePlotLoader();
    ScenePlotLoader(const ScenePlotLoader&) = delete;
    ScenePlotLoader& operator=(const ScenePlotLoader&) = delete;

    // Nothing for a step without a scene plot. With a context the script starts; with executeEnd the
    // plot's end runs.
    void PlayScenePlot(const cfg::PBKxPlot& step, tasks::PlotContext* context, bool forceReplay, bool executeEnd);
    // Stops and undoes the scene plot under the name (nothing when there is none).
    void Clear(std::string_view name);
    bool IsLoading(std::string_view name) const { return m_loading.contains(std::string(name)); }

private:
    struct Request {
        std::shared_ptr<std::function<void()>> comicAutoSkip;
        bool withContext = false;
        bool forceReplay = false;
        bool executeEnd = false;
    };
    void Load(const std::string& name, Request request);
    void Run(tasks::ScenePlotManager& plot, const Request& request);
    platform::GameObject* Root();

    ScenePlotLoaderServices m_services;
    platform::ObjectRef<platform::GameObject> m_ownRoot;
    // The latest request of each name whose load is under way.
    std::map<std::string, Request> m_loading;
    std::set<std::string> m_reported;
    platform::LifetimeToken m_lifetime;
};

} // namespace orvel::meta::story::runner
