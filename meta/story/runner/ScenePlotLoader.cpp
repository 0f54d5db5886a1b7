/*
 * A scene plot the registry already knows is run at once; an unknown one is instantiated from the
 * catalog and run when that completes. Both paths end in Run, so a registered plot and a fresh one
 * start the same way. m_loading holds one request per name while its load is under way, and the
 * lifetime token tells a completion whether the loader still exists.
 */
#include "meta/story/runner/ScenePlotLoader.h"

#include "meta/story/tasks/ScenePlotManager.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace orvel::meta::story::runner {

namespace log = platform::log;

ScenePlotLoader::ScenePlotLoader(ScenePlotLoaderServices services) : m_services(std::move(services)) {}

ScenePlotLoader::~ScenePlotLoader() {
    // A completion that arrives after this finds its watch expired and leaves before it touches a
    // member.
    m_lifetime.Reset();
}

platform::GameObject* ScenePlotLoader::Root() {
    if (m_services.plotRoot) {
        if (platform::GameObject* room = m_services.plotRoot()) {
            return room;
        }
    }
    // The own root is made on first need and reused for as long as the reference still resolves.
    // With neither a room root nor a scene the result is null, and the load then passes a null
    // parent.
    if (m_ownRoot.Get() == nullptr && m_services.scene != nullptr) {
        m_ownRoot = m_services.scene->CreateObject("ScenePlots");
    }
    return m_ownRoot.Get();
}

void ScenePlotLoader::PlayScenePlot(const cfg::PBKxPlot& step, tasks::PlotContext* context, bool forceReplay,
                                    bool executeEnd) {
    const std::string& name = step.sceneplot();
    if (name.empty() || m_services.registry == nullptr) {
        return;
    }
    // The context pointer itself is not kept, because a load finishes after this call has
    // returned. The request takes the shared auto-skip function and a flag saying that a context
    // was given.
    Request request{.comicAutoSkip = context != nullptr ? context->ComicAutoSkip : nullptr,
                    .withContext = context != nullptr,
                    .forceReplay = forceReplay,
                    .executeEnd = executeEnd};
    if (tasks::ScenePlotManager* plot = m_services.registry->Find(name)) {
        Run(*plot, request);
        return;
    }
    Load(name, std::move(request));
}

void ScenePlotLoader::Load(const std::string& name, Request request) {
    // A second request during the load replaces the first instead of starting another instance. If
    // a step asks for a start and the next one for a start with executeEnd, only the latter runs,
    // once.
    if (auto pending = m_loading.find(name); pending != m_loading.end()) {
        pending->second = std::move(request);
        return;
    }
    const std::string address = std::string(kAddressFolder) + name;
    platform::assets::AssetCatalog* catalog = m_services.catalog;
    if (catalog == nullptr || catalog->Find(address) == nullptr) {
        // insert reports true only for a name not seen before, so a step that repeats does not
        // repeat the warning.
        if (m_reported.insert(name).second) {
            log::Warning("[Story] no scene plot {}: the step plays without it", address);
        }
        return;
    }
    m_loading.emplace(name, std::move(request));
    platform::assets::InstantiateHandle handle = catalog->InstantiateAsync(address, Root());
    handle.OnCompleted([this, alive = m_lifetime.Watch(), handle, name, catalog]() mutable {
        platform::GameObject* object = handle.Result().Get();
        // The object is taken from the handle before the release. The catalog is captured by
        // value, so the release needs nothing from the loader, which may be gone by now.
        catalog->Release(handle);
        if (alive.expired()) {
            return;
        }
        const auto pending = m_loading.find(name);
        // The request is copied out and its entry erased before the result is checked, so a failed
        // load also frees the name for another try.
        const Request latest = pending != m_loading.end() ? pending->second : Request{};
        if (pending != m_loading.end()) {
            m_loading.erase(pending);
        }
        if (object == nullptr) {
            log::Error("[Story] the scene plot {}{} did not load", kAddressFolder, name);
            return;
        }
        auto* plot = object->GetComponent<tasks::ScenePlotManager>();
        if (plot == nullptr) {
            plot = object->AddComponent<tasks::ScenePlotManager>();
        }
        plot->CollectActions();
        m_services.registry->Register(name, plot);
        Run(*plot, latest);
    });
}

void ScenePlotLoader::Run(tasks::ScenePlotManager& plot, const Request& request) {
    tasks::ScenePlotRegistry& registry = *m_services.registry;
    // A replayed plot does not become the current one; the current plot, if it is a different one,
    // gets ShowScenePlot(false, true) instead.
    if (!request.forceReplay) {
        registry.SetCurrent(&plot);
    } else if (tasks::ScenePlotManager* current = registry.Current(); current != nullptr && current != &plot) {
        current->ShowScenePlot(false, true);
    }
    if (request.withContext) {
        plot.OnExecute(request.comicAutoSkip, request.forceReplay);
    }
    // Comes after the start, since one request can ask for both.
    if (request.executeEnd) {
        plot.OnExecuteStopAction();
    }
}

void ScenePlotLoader::Clear(std::string_view name) {
    if (m_services.registry == nullptr) {
        return;
    }
    if (tasks::ScenePlotManager* plot = m_services.registry->Find(name)) {
        plot->ClearScenePlots();
    }
}

} // namespace orvel::meta::story::runner
