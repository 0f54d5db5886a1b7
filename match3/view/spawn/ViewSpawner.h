#pragma once
// The per-level owner of the board's view assets. Before the first tick it starts loading every view the
// level can need (Preload), reports when all loads are done (IsPreloadCompleted, polled once per frame),
// spawns chip, cell, group and tutorial views during the level, parks recycled instances of the pooled keys
// in per-key free lists, and releases everything at the end (Unload). Before play it can also build parked
// instances of pooled keys (Prewarm, PrewarmStep: the tuning's PoolSizes), so that a busy board takes those
// instead of building new ones from their prefabs.
//
//   ViewSpawner spawner(false, pool, config, patterns, controller, root);
//   spawner.Preload(level);                          // loads start (Match3::AssetSource)
//   spawner.Preload(config.PreloadViews);            // the shared views, by address
//   while (!spawner.IsPreloadCompleted()) { ... }    // later frames
//   spawner.Prewarm("Match3Chips/Color1", 40);
//   while (!spawner.PrewarmStep(48)) { ... }         // at most 48 instances built per call
//   ViewChipHandle chip = spawner.SpawnChip(info, nullptr);
//   ...
//   spawner.Unload();                                // parked instances destroyed, loads released
//
// View keys are catalog addresses of prefab documents (Prefab.h) whose root carries a ViewConfig: a chip
// definition names its view in `res`; the fixed keys are "tutorial", "grid_tutorial" and "lightning_rush";
// the tuning's view references are addresses too. Spawning a key whose asset failed to load (one error line
// when the load ends), or whose prefab has no ViewConfig, gives a labelled placeholder view instead of an
// exception; spawning a key that was never loaded does too, with an error line each time.

#include "match3/engine/core/config/ConfigTypes.h"
#include "match3/engine/core/interface/ActionParam.h"
#include "match3/engine/core/interface/Providers.h"
#include "match3/engine/core/runtime/Handle.h"
#include "match3/view/spawn/PrewarmSizes.h"
#include "match3/view/views/ViewChip.h"
#include "platform/core/ObjectRef.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orvel::platform {
class GameObject;
}

namespace orvel::match3::view {

class EffectSpawner;
class IView9GridContainer;
class Match3ViewConfig;
class ViewChipGroup;
class ViewConfig;
class ViewController;

// The level's spawn patterns by (chip type, pattern id), for the views that read pattern sizes.
class IPatternProvider {
public:
    virtual ~IPatternProvider() = default;
    // Null when the level has no such pattern.
    virtual const PBBirthPattern* Get(EChipType chipType, uint32_t patternId) const = 0;
};

class ViewSpawner {
public:
    ViewSpawner(bool isEditor, Pool& pool, Match3ViewConfig& config, IPatternProvider* patternProvider,
                IView9GridContainer* view9GridContainer, platform::GameObject* root);
    ~ViewSpawner();
    ViewSpawner(const ViewSpawner&) = delete;
    ViewSpawner& operator=(const ViewSpawner&) = delete;

    // --- loading ---
    // Starts loading one view asset; false for an empty key or one already started.
    bool Load(std::string_view asset);
    // The view and sounds of one chip definition, and the view of the companion type it leaves behind.
    void Load(uint32_t chipId);
    // Everything one level needs.
    void Preload(const PBLevelDef& levelData);
    // Views named by the tuning (PreloadViews) or by a loaded view's own preload list.
    void Preload(const std::vector<std::string>& preloadViews);
    // The view of every chip definition, then "tutorial" and "grid_tutorial".
    void Preload();
    bool IsPreloadCompleted();
    // The key of a view reference: the address once its lookup succeeded, else "". It lives as long as the
    // spawner's loads (until Unload).
    std::string_view GetResKey(std::string_view reference) const;
    bool ContainsAsset(std::string_view assetKey) const { return m_Assets.count(assetKey) != 0; }
    // Loaded view assets by key (prefab text once done).
    struct AssetLoad {
        std::unique_ptr<IAssetLoad> load;
        bool reported = false; // the failure line is written once
        // The prefab as read at its first instance; every later instance is built from it.
        mutable std::shared_ptr<const nlohmann::json> document;
    };
    const std::map<std::string, AssetLoad, std::less<>>& Assets() const { return m_Assets; }

    // --- spawning ---
    template <class T> Handle<T> SpawnView(std::string_view key);
    template <class T> Handle<T> SpawnViewByReference(std::string_view reference);
    ViewChipHandle SpawnChip(const ChipInfo& chipInfo, IView9GridContainer* view9GridContainer);
    Handle<ViewCell> SpawnCell(EChipType chipType);
    Handle<ViewCell> SpawnCellTutorial() { return SpawnView<ViewCell>("grid_tutorial"); }
    Handle<View> SpawnTutorial() { return SpawnView<View>("tutorial"); }
    // Bow, yoga mat and metal tube, road path and continuity groups have views of their own; any other group
    // type is a path group.
    std::unique_ptr<ViewChipGroup> SpawnChipGroup(EChipType chipType, int32_t groupId,
                                                  const std::vector<ChipInfo>& chipInfos);

    // Takes an instance back: parked under the pooled keys, destroyed otherwise.
    void Recycle(std::string_view key, ViewConfig& viewConfig);
    void Unload();

    // --- links ---
    ViewController* GetViewController() const { return m_ViewController; }
    void SetViewController(ViewController* controller) { m_ViewController = controller; }
    view::EffectSpawner* GetEffectSpawner() const { return m_EffectSpawner; }
    void SetEffectSpawner(view::EffectSpawner* effectSpawner) { m_EffectSpawner = effectSpawner; }
    Pool& GetPool() const { return m_Pool; }
    Match3ViewConfig& Config() const { return m_Config; }
    IPatternProvider* PatternProvider() const { return m_PatternProvider; }
    platform::GameObject* Root() const { return m_Root; }
    bool IsEditor() const { return m_IsEditor; }
    bool IsCached(std::string_view key) const { return m_CacheResKeys.count(key) != 0; }
    // Instances parked for a key (tests and diagnostics).
    size_t ParkedCount(std::string_view key) const;
    // Instances built for a key over the level (live, parked or destroyed since).
    size_t BuiltCount(std::string_view key) const;
    // Every key spawned or recycled so far, with its parked and built counts (diagnostics).
    void ForEachPool(const std::function<void(std::string_view key, size_t parked, size_t built)>& visit) const;

    // --- warm-up ---
    // Asks for `count` instances of a pooled key to exist before play; they are built parked by PrewarmStep.
    // Keys outside the pooled set, or not loaded, are skipped.
    void Prewarm(std::string_view key, size_t count);
    // Builds at most `budget` of the asked-for instances; true once none is left to build.
    bool PrewarmStep(size_t budget);

private:
    // The element instance for a key: the last parked one, else a new instance of the loaded prefab, else
    // a placeholder; never null.
    ViewConfig* TakeInstance(std::string_view key);
    ViewConfig* Instantiate(std::string_view key, const AssetLoad* asset);
    ViewConfig* MakePlaceholder(std::string_view key, std::string_view reason);
    void FillCacheResKeys();
    // Parks an instance: upright, unit scale, far outside the board.
    void Park(std::string_view key, ViewConfig& viewConfig);

    // The instances of one key: parked ones (last parked on top; weak, as the scene may destroy them first,
    // e.g. when it is cleared) and how many were built.
    struct KeyPool {
        std::vector<platform::ObjectRef<ViewConfig>> parked;
        size_t built = 0;
    };
    KeyPool& PoolOf(std::string_view key);

    std::map<std::string, AssetLoad, std::less<>> m_Assets;
    // A view reference's lookup: its load until it is done (then handed to m_Assets), and how it ended.
    struct Location {
        std::unique_ptr<IAssetLoad> load;
        bool done = false;
        bool succeeded = false;
    };
    std::map<std::string, Location, std::less<>> m_AssetLocations;
    std::map<std::string, KeyPool, std::less<>> m_Pools;
    // Keys asked for by Prewarm with their instance counts, in the order asked.
    PrewarmSizes m_Prewarm;
    std::set<std::string, std::less<>> m_CacheResKeys;
    bool m_IsEditor = false;
    Pool& m_Pool;
    Match3ViewConfig& m_Config;
    IPatternProvider* m_PatternProvider = nullptr;
    IView9GridContainer* m_View9GridContainer = nullptr;
    platform::GameObject* m_Root = nullptr;
    ViewController* m_ViewController = nullptr;
    view::EffectSpawner* m_EffectSpawner = nullptr;
};

template <class T> Handle<T> ViewSpawner::SpawnView(std::string_view key) {
    Handle<T> view = m_Pool.Get<T>();
    ViewConfig* config = TakeInstance(key);
    view.Item->OnInit(config, &m_Config);
    view.Item->SetVisible(true);
    return view;
}

template <class T> Handle<T> ViewSpawner::SpawnViewByReference(std::string_view reference) {
    const std::string_view key = GetResKey(reference);
    if (key.empty()) {
        return Handle<T>();
    }
    return SpawnView<T>(key);
}

} // namespace orvel::match3::view
