#pragma once
// Loads and pools the board's effects for one level. Effect assets are catalog addresses of prefab documents
// whose root carries an Effect (Effect.h). Before the level starts the spawner loads the effects that the
// loaded views name and the tuning's shared list; during play it hands out instances from a free list per
// address (last parked first), times the effects that end by themselves, spawns delayed effects through the
// controller's delayed calls, and at the end destroys every instance and releases the loads.
//
//   spawner.Preload(viewSpawner.Assets());          // destroy, click and collect effects of the views
//   spawner.Preload(config.PreloadEffects);         // then poll IsPreloadCompleted()
//   spawner.Spawn(config.BombRowFireEffect, pos, config::EColor_None, -1);    // removes itself
//   EffectHandle loop;
//   spawner.Spawn(config.SpecialColoredBallsLoopEffect, pos, loop);          // the caller ends it
//   loop.Recycle();
//   spawner.OnUpdate();                             // every frame, also while paused
//
// An effect that was never preloaded, or whose load failed, is not shown (Spawn answers null / an empty
// handle). An effect prefab without an Effect component is logged ("Match Particle Need Effect Component")
// and not shown either. Instances are parked with their trails emptied, so no stale trail is reused; diamond
// collects are destroyed instead of parked.
//
// Particle seeds: while a spawner lives, automatic particle seeds come from the host random source
// (Match3::HostRandom), so a run with a fixed host random draws the same particles.
//
// Main thread only; owned by the ViewController, unloaded in ViewController::OnDestroy.

#include "match3/engine/core/config/ConfigTypes.h"
#include "match3/engine/core/interface/Providers.h"
#include "match3/engine/core/runtime/RecycleTick.h"
#include "match3/view/effects/Effect.h"
#include "match3/view/spawn/PrewarmSizes.h"
#include "platform/ui/layout/UIMath.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform {
class GameObject;
}

namespace orvel::match3::view {

class ViewController;
class ViewSpawner;

class EffectSpawner {
public:
    // The stateless delayed spawn: (spawner, asset, position, colour, direction). The asset text is not
    // copied: it must outlive the delay (tuning fields and view configurations do).
    struct DelaySpawnAction final : ITick<EffectSpawner*, std::string_view, platform::ui::Vector3, EColor, int> {
        static DelaySpawnAction Instance;
        void OnTick(EffectSpawner* spawner, std::string_view asset, platform::ui::Vector3 position, EColor color,
                    int direction) override;
    };

    explicit EffectSpawner(platform::GameObject* root);
    virtual ~EffectSpawner();
    EffectSpawner(const EffectSpawner&) = delete;
    EffectSpawner& operator=(const EffectSpawner&) = delete;

    void SetViewController(ViewController* controller) { m_ViewController = controller; }
    void SetViewSpawner(ViewSpawner* spawner) { m_ViewSpawner = spawner; }
    platform::GameObject* Root() const { return m_Root; }

    // --- loading ---
    // The effects of every view the view spawner loaded (grades' destroy and click effects, collect and
    // fly-trail effects, preload lists), then the given list (the tuning's PreloadEffects).
    void Preload(const std::vector<std::string>& preloadEffects);
    void PreloadViews();
    // The effects named by one loaded view prefab (its text).
    void PreloadView(std::string_view viewPrefab);
    // Starts loading one effect; nothing for an empty address or one already started.
    void LoadAssetAsync(std::string_view asset);
    bool IsPreloadCompleted() const;
    bool IsLoading(std::string_view asset) const { return m_Assets.count(asset) != 0; }

    // --- spawning ---
    // An instance (parked or new), activated and initialised; null when the asset was never loaded or failed.
    Effect* Spawn(std::string_view asset);
    // Timed: placed, removed after its own duration when that is above 0, tinted unless None, turned when
    // direction >= 0 (an EDirection).
    void Spawn(std::string_view asset, platform::ui::Vector3 position, EColor color, int direction);
    // Untimed: placed; the caller ends it through the handle (empty when nothing spawned).
    bool Spawn(std::string_view asset, platform::ui::Vector3 position, EffectHandle& handle);
    // Timed spawn after `delay` seconds of the controller's delayed calls; at once when not above 0.
    void DelaySpawn(std::string_view asset, platform::ui::Vector3 position, float delay, EColor color, int direction);
    // Removes the effect after `duration` seconds.
    void DelayRemove(Effect& effect, float duration);
    void DelayRemove(Effect* effect, float duration) {
        if (effect != nullptr) {
            DelayRemove(*effect, duration);
        }
    }

    // --- per frame and end ---
    // Counts the timed effects down by the frame's time (also while paused) and removes the used-up ones.
    void OnUpdate();
    void OnUpdate(float deltaTime);
    // Parks an instance under its key (its trails emptied), or destroys it (diamond collects).
    void Recycle(std::string_view key, Effect& effect);
    // Every timed effect recycled, every parked instance destroyed, every load released.
    void Unload();

    // --- for tests and diagnostics ---
    size_t TimedCount() const { return m_Effects.size(); }
    size_t ParkedCount(std::string_view key) const;
    // Instances built for an asset over the level (live, parked or destroyed since).
    size_t BuiltCount(std::string_view key) const;
    size_t LiveCount() const { return m_Live; }
    // Every asset spawned or recycled so far, with its parked and built counts.
    void ForEachPool(const std::function<void(std::string_view key, size_t parked, size_t built)>& visit) const;

    // --- warm-up ---
    // Asks for `count` instances of an effect to exist before play; PrewarmStep builds them parked. Effects
    // not loaded, or that failed, are skipped.
    void Prewarm(std::string_view asset, size_t count);
    // Builds at most `budget` of the asked-for instances; true once none is left to build.
    bool PrewarmStep(size_t budget);

private:
    // The instances of one asset: parked ones (last parked on top) and how many were built.
    struct KeyPool {
        std::vector<platform::ObjectRef<Effect>> parked;
        size_t built = 0;
    };
    KeyPool& PoolOf(std::string_view asset);
    Effect* Instantiate(std::string_view asset, const IAssetLoad& load);
    // Inactive, its trails emptied, on top of its asset's free list.
    void Park(std::string_view key, Effect& effect);

    std::map<std::string, std::unique_ptr<IAssetLoad>, std::less<>> m_Assets;
    // Each effect prefab as read at its first instance; every later instance is built from it.
    std::map<std::string, std::shared_ptr<const nlohmann::json>, std::less<>> m_Documents;
    std::vector<EffectHandle> m_Effects;
    std::map<std::string, KeyPool, std::less<>> m_Pools;
    PrewarmSizes m_Prewarm;
    platform::GameObject* m_Root = nullptr;
    ViewController* m_ViewController = nullptr;
    ViewSpawner* m_ViewSpawner = nullptr;
    // Instances handed out and not yet parked or destroyed.
    size_t m_Live = 0;
};

} // namespace orvel::match3::view
