/*
 * Hands out effect instances by asset key, reusing parked ones before building new ones, and takes
 * them back. An asset must first be requested through LoadAssetAsync, directly or by the scan of
 * view prefabs, and have finished loading; until then Spawn has nothing to build from. Timed
 * effects are listed in m_Effects and counted down by OnUpdate, while others go back when their
 * holder recycles them. Both ways end in Recycle, which raises the effect's version and then parks
 * or destroys the object. Warm-up fills the same pools ahead of use.
 */
#include "match3/view/effects/EffectSpawner.h"

#include "match3/engine/core/interface/Match3.h"
#include "match3/engine/core/runtime/HostRandom.h"
#include "match3/view/core/ViewController.h"
#include "match3/view/spawn/ViewSpawner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/effects/ParticleSystem.h"
#include "platform/ui/effects/TrailRenderer.h"
#include "platform/ui/prefab/Prefab.h"
#include "platform/ui/scene/Transform.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

namespace orvel::match3::view {
namespace {

// Empties the instance's trails before it is parked, so no streak joins its old and next place.
void ClearTrails(const platform::GameObject& object) {
    object.ForEachComponentInChildren<platform::ui::TrailRenderer>(
        [](platform::ui::TrailRenderer& trail) { trail.Clear(); }, true);
}

// A field that is missing, empty or not a string adds nothing and is not reported, since this is
// tried on every component whether or not it has such a field.
void AddString(const nlohmann::json& object, const char* field, std::vector<std::string>& out) {
    if (auto it = object.find(field); it != object.end() && it->is_string() && !it->get<std::string>().empty()) {
        out.push_back(it->get<std::string>());
    }
}

void AddStrings(const nlohmann::json& object, const char* field, std::vector<std::string>& out) {
    if (auto it = object.find(field); it != object.end() && it->is_array()) {
        for (const auto& entry : *it) {
            if (entry.is_string() && !entry.get<std::string>().empty()) {
                out.push_back(entry.get<std::string>());
            }
        }
    }
}

// Walks a view prefab's tree for the effects and views its configurations name, in the order the effect
// preload reads them: grades' destroy and click effects, the fly-trail and collect effects, then the
// preload list.
void CollectReferences(const nlohmann::json& node, std::vector<std::string>& effects, std::vector<std::string>& views) {
    // A node's own components come before its children. Names are not made unique here;
    // LoadAssetAsync drops repeated effects.
    if (!node.is_object()) {
        return;
    }
    if (auto components = node.find("components"); components != node.end() && components->is_array()) {
        for (const auto& c : *components) {
            if (!c.is_object()) {
                continue;
            }
            if (auto grades = c.find("m_Grades"); grades != c.end() && grades->is_array()) {
                for (const auto& grade : *grades) {
                    if (grade.is_object()) {
                        AddString(grade, "DestroyEffect", effects);
                        AddString(grade, "ClickEffect", effects);
                    }
                }
            }
            AddString(c, "m_FlyTrailEffect", effects);
            AddString(c, "m_CollectEffect", effects);
            // m_Views and m_Effects are read from this component type only, while the fields above
            // are taken from any component that has them.
            if (c.value("type", "") == "ViewResPreload") {
                AddStrings(c, "m_Views", views);
                AddStrings(c, "m_Effects", effects);
            }
        }
    }
    if (auto children = node.find("children"); children != node.end() && children->is_array()) {
        for (const auto& child : *children) {
            CollectReferences(child, effects, views);
        }
    }
}

} // namespace

EffectSpawner::DelaySpawnAction EffectSpawner::DelaySpawnAction::Instance;

// Takes the same path as an immediate timed spawn, so an asset that finished loading during the
// delay can still be shown.
void EffectSpawner::DelaySpawnAction::OnTick(EffectSpawner* spawner, std::string_view asset,
                                             platform::ui::Vector3 position, EColor color, int direction) {
    spawner->Spawn(asset, position, color, direction);
}

// Registers the effect types before this spawner can build a prefab. The seed source is set on the
// ParticleSystem class, not on one system, and its lambda captures nothing, so it holds no pointer
// to the spawner. The reserve lets 256 timed effects run before the list has to grow.
EffectSpawner::EffectSpawner(platform::GameObject* root) : m_Root(root) {
    Effect::RegisterTypes();
    platform::ui::ParticleSystem::SetSeedSource([] {
        return static_cast<uint32_t>(DefaultHostRandom::Current().Range(0, std::numeric_limits<int32_t>::max()));
    });
    m_Effects.reserve(256);
}

EffectSpawner::~EffectSpawner() {
    platform::ui::ParticleSystem::SetSeedSource(nullptr);
}

void EffectSpawner::PreloadViews() {
    if (m_ViewSpawner == nullptr) {
        return;
    }
    for (const auto& [key, asset] : m_ViewSpawner->Assets()) {
        // Only views that have loaded by now are read. One still loading adds nothing to this
        // pass, so views should be loaded before Preload is called.
        if (asset.load != nullptr && asset.load->IsDone() && asset.load->IsSucceeded()) {
            PreloadView(asset.load->Text());
        }
    }
}

void EffectSpawner::PreloadView(std::string_view viewPrefab) {
    // With exceptions switched off, malformed text gives a discarded value instead of a throw.
    const nlohmann::json document = nlohmann::json::parse(viewPrefab, nullptr, false);
    if (document.is_discarded()) {
        return; // the view spawner has reported the bad prefab
    }
    std::vector<std::string> effects;
    std::vector<std::string> views;
    CollectReferences(document, effects, views);
    if (!views.empty() && m_ViewSpawner != nullptr) {
        m_ViewSpawner->Preload(views);
    }
    for (const std::string& effect : effects) {
        LoadAssetAsync(effect);
    }
}

void EffectSpawner::Preload(const std::vector<std::string>& preloadEffects) {
    PreloadViews();
    for (const std::string& effect : preloadEffects) {
        LoadAssetAsync(effect);
    }
}

void EffectSpawner::LoadAssetAsync(std::string_view asset) {
    if (asset.empty() || m_Assets.count(asset) != 0) {
        return;
    }
    std::unique_ptr<IAssetLoad> load = Match3::AssetSource != nullptr ? Match3::AssetSource->Load(asset) : nullptr;
    if (load == nullptr) {
        platform::log::Error("[Match3View] effect \"{}\" cannot be loaded (no asset source)", asset);
    }
    // A null load is stored too. Its entry makes later requests for the key return early, so the
    // error is logged once until Unload; IsPreloadCompleted passes over it and Spawn returns null
    // for it.
    m_Assets.emplace(std::string(asset), std::move(load));
}

// Asks whether loading has ended, not whether it worked: a null load, or one that is done without
// success, does not hold up the caller. An empty table is complete as well.
bool EffectSpawner::IsPreloadCompleted() const {
    for (const auto& [asset, load] : m_Assets) {
        if (load != nullptr && !load->IsDone()) {
            return false;
        }
    }
    return true;
}

// Creates the pool on first use. ParkedCount and BuiltCount use find instead, so asking about an
// unknown key adds no entry.
EffectSpawner::KeyPool& EffectSpawner::PoolOf(std::string_view asset) {
    auto pool = m_Pools.find(asset);
    if (pool == m_Pools.end()) {
        pool = m_Pools.emplace(std::string(asset), KeyPool()).first;
    }
    return pool->second;
}

// Builds one instance under m_Root; callers still have to initialise it and, when handing it out,
// count it as live. built goes up before the outcome is known, so it also counts failed attempts,
// and destroying an instance does not lower it.
Effect* EffectSpawner::Instantiate(std::string_view asset, const IAssetLoad& load) {
    ++PoolOf(asset).built;
    // The prefab text is parsed once per asset, and later builds reuse the document until Unload.
    auto document = m_Documents.find(asset);
    if (document == m_Documents.end()) {
        document =
            m_Documents
                .emplace(std::string(asset),
                         std::make_shared<const nlohmann::json>(nlohmann::json::parse(load.Text(), nullptr, false)))
                .first;
    }
    platform::ui::PrefabResult built =
        platform::ui::PrefabBuilder::InstantiateDocument(asset, *document->second, m_Root);
    if (built.root == nullptr) {
        return nullptr;
    }
    auto* effect = built.root->GetComponent<Effect>();
    if (effect == nullptr) {
        // A content fault: one line, and the effect is not shown (the board goes on).
        platform::log::Error("[Match3View] effect \"{}\": Match Particle Need Effect Component", asset);
        platform::Destroy(built.root);
        return nullptr;
    }
    return effect;
}

// Returns null, without starting a load, when the asset was not requested, is still loading or has
// failed. Position, colour and timer are left to the caller.
Effect* EffectSpawner::Spawn(std::string_view asset) {
    if (asset.empty()) {
        return nullptr;
    }
    if (auto pool = m_Pools.find(asset); pool != m_Pools.end() && !pool->second.parked.empty()) {
        Effect* parked = pool->second.parked.back().Get();
        // Removed before it is tested, so a dead reference is not met again. The instance parked
        // last is taken first; if it is gone, this call builds a new one and leaves the other
        // entries alone.
        pool->second.parked.pop_back();
        if (parked != nullptr && !parked->GetGameObject()->IsDestroyPending()) {
            parked->GetGameObject()->SetActive(true);
            parked->OnInit(asset, this);
            ++m_Live;
            return parked;
        }
    }
    auto it = m_Assets.find(asset);
    if (it == m_Assets.end() || it->second == nullptr || !it->second->IsDone()) {
        return nullptr;
    }
    if (!it->second->IsSucceeded()) {
        return nullptr;
    }
    Effect* effect = Instantiate(asset, *it->second);
    if (effect == nullptr) {
        return nullptr;
    }
    effect->GetGameObject()->SetActive(true);
    effect->OnInit(asset, this);
    ++m_Live;
    return effect;
}

void EffectSpawner::Spawn(std::string_view asset, platform::ui::Vector3 position, EColor color, int direction) {
    if (asset.empty()) {
        return;
    }
    Effect* effect = Spawn(asset);
    if (effect == nullptr) {
        return;
    }
    if (effect->GetTransform() != nullptr) {
        effect->GetTransform()->SetPosition(position);
    }
    // With a duration of zero or less the effect is not listed, so OnUpdate does not end it.
    // RunTime is set after the inner Spawn because OnInit zeroes it.
    if (effect->m_Duration > 0.0f) {
        effect->RunTime = effect->m_Duration;
        m_Effects.emplace_back(effect);
    }
    if (color != config::EColor_None) {
        effect->SetColor(color);
    }
    // A negative direction is held back, since SetRotation would answer it with the default angles
    // and not leave the transform alone.
    if (direction >= 0) {
        effect->SetRotation(direction);
    }
}

// The effect is not timed: it stays out until it is recycled or passed to DelayRemove. A failed
// spawn empties the handle, so the caller does not go on steering the effect it held before.
bool EffectSpawner::Spawn(std::string_view asset, platform::ui::Vector3 position, EffectHandle& handle) {
    Effect* effect = Spawn(asset);
    if (effect == nullptr) {
        handle = EffectHandle();
        return false;
    }
    if (effect->GetTransform() != nullptr) {
        effect->GetTransform()->SetPosition(position);
    }
    handle = EffectHandle(effect);
    return true;
}

void EffectSpawner::DelaySpawn(std::string_view asset, platform::ui::Vector3 position, float delay, EColor color,
                               int direction) {
    if (asset.empty()) {
        return;
    }
    // Without a controller nothing can run the delay, so the effect appears at once.
    if (delay <= 0.0f || m_ViewController == nullptr) {
        Spawn(asset, position, color, direction);
        return;
    }
    m_ViewController->RegisterDelayTick(delay, m_ViewController->GetPool().GetTick(DelaySpawnAction::Instance, this,
                                                                                   asset, position, color, direction));
}

// The list keeps a versioned handle, so if the effect is recycled earlier the entry goes stale and
// OnUpdate drops it. With a duration of 0.5 and steps of 0.2, RunTime goes 0.3, 0.1, -0.1 and the
// effect goes back on the third update.
void EffectSpawner::DelayRemove(Effect& effect, float duration) {
    effect.RunTime = duration;
    m_Effects.emplace_back(&effect);
}

void EffectSpawner::OnUpdate() {
    OnUpdate(m_ViewController != nullptr ? m_ViewController->DeltaTime() : 0.0f);
}

void EffectSpawner::OnUpdate(float deltaTime) {
    // From the end, so entries can be removed in place.
    for (size_t i = m_Effects.size(); i-- > 0;) {
        // Copied, because the erase removes the slot before Recycle is called. Erasing shifts only
        // later entries, which this pass has already visited: with three entries, erasing index 1
        // moves the last one down and the loop goes on to 0.
        const EffectHandle handle = m_Effects[i];
        // Tested before Check, which looks only at whether the object exists and would otherwise
        // count down the RunTime of an effect that has already been spawned again.
        if (!handle.IsVaild()) {
            m_Effects.erase(m_Effects.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (handle.Check(deltaTime)) {
            m_Effects.erase(m_Effects.begin() + static_cast<std::ptrdiff_t>(i));
            handle.Recycle();
        }
    }
}

// Reached from Effect::RemoveReference, where key is a view of the effect's own m_Key, so that
// string must not change before Park has used it.
void EffectSpawner::Recycle(std::string_view key, Effect& effect) {
    platform::GameObject* object = effect.GetGameObject();
    if (m_Live > 0) {
        --m_Live;
    }
    // Objects whose name starts this way are destroyed, not parked, so their next spawn builds a
    // new instance.
    if (object->GetName().starts_with("chip_diamond_collect")) {
        // A handle must not see it alive until the end of the frame.
        effect.OnRecycle();
        platform::Destroy(object);
        return;
    }
    // The version goes up before parking, so no handle of the past use is valid once the instance
    // can be handed out again.
    effect.OnRecycle();
    Park(key, effect);
}

// Expects OnRecycle to have run already. The first park of a key reserves 32 slots, so that many
// instances can be parked before the list grows.
void EffectSpawner::Park(std::string_view key, Effect& effect) {
    ClearTrails(*effect.GetGameObject());
    effect.GetGameObject()->SetActive(false);
    std::vector<platform::ObjectRef<Effect>>& parked = PoolOf(key).parked;
    if (parked.capacity() == 0) {
        parked.reserve(32);
    }
    parked.emplace_back(&effect);
}

// Entries whose object has since been destroyed are counted too; Spawn drops them only when it
// reaches them.
size_t EffectSpawner::ParkedCount(std::string_view key) const {
    auto it = m_Pools.find(key);
    return it == m_Pools.end() ? 0 : it->second.parked.size();
}

size_t EffectSpawner::BuiltCount(std::string_view key) const {
    auto it = m_Pools.find(key);
    return it == m_Pools.end() ? 0 : it->second.built;
}

void EffectSpawner::ForEachPool(
    const std::function<void(std::string_view key, size_t parked, size_t built)>& visit) const {
    // visit runs inside the loop over m_Pools, so it must not do anything that adds or clears
    // pools.
    for (const auto& [key, pool] : m_Pools) {
        visit(key, pool.parked.size(), pool.built);
    }
}

// --- warm-up ---

void EffectSpawner::Prewarm(std::string_view asset, size_t count) {
    AskPrewarm(m_Prewarm, asset, count);
}

// Each count is a target for BuiltCount, not a number to add, and budget is shared by all assets
// in one call. With a target of 5, 2 already built and a budget of 2, this call builds 2 and
// returns false; the next builds 1 and returns true.
bool EffectSpawner::PrewarmStep(size_t budget) {
    for (auto& [asset, count] : m_Prewarm) {
        const auto load = m_Assets.find(asset);
        // An asset that is not loaded is passed over and does not make the result false, so true
        // does not promise that it was built.
        if (load == m_Assets.end() || load->second == nullptr || !load->second->IsDone() ||
            !load->second->IsSucceeded()) {
            continue;
        }
        while (BuiltCount(asset) < count) {
            if (budget == 0) {
                return false;
            }
            --budget;
            Effect* effect = Instantiate(asset, *load->second);
            if (effect == nullptr) {
                // Lowering the target also ends the retries. The failure raised built by one, so
                // from 0 a target of 3 would be tried twice more.
                count = 0; // not an effect prefab: logged once, nothing to park
                break;
            }
            // Takes its key now, so its first spawn copies no string.
            effect->OnInit(asset, this);
            // Same order as in Recycle, so the parked effect has no spawner. m_Live is not
            // touched, because the instance was not handed out.
            effect->OnRecycle();
            Park(asset, *effect);
        }
    }
    return true;
}

// Timed effects are recycled first, which parks them, so the loop over the pools then destroys
// them with the rest. Stale handles do nothing here.
void EffectSpawner::Unload() {
    for (const EffectHandle& handle : m_Effects) {
        handle.Recycle();
    }
    m_Effects.clear();
    for (auto& [key, pool] : m_Pools) {
        for (const auto& ref : pool.parked) {
            if (Effect* effect = ref.Get()) {
                effect->OnRecycle();
                platform::Destroy(effect->GetGameObject());
            }
        }
    }
    m_Pools.clear();
    m_Prewarm.clear();
    // Documents and loads go together, so an asset requested again is loaded and parsed anew.
    m_Documents.clear();
    m_Assets.clear();
}

} // namespace orvel::match3::view
