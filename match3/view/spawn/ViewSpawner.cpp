/*
 * Loads a level's view prefabs, turns them into view instances and keeps used ones for later
 * spawns. The Preload overloads fill m_Assets and m_AssetLocations; IsPreloadCompleted, polled
 * until true, moves finished lookups into m_Assets and fills the set of pooled keys. SpawnView,
 * through TakeInstance, then prefers a parked instance, next a new one from the parsed prefab,
 * last a placeholder. Recycle parks or destroys according to that set, and PrewarmStep fills the
 * same pools ahead of play. SetViewController has to come before Preload, since sounds and the
 * activity view are requested only through a controller.
 */
#include "match3/view/spawn/ViewSpawner.h"

#include "match3/engine/core/interface/Match3.h"
#include "match3/engine/core/util/TutorialUtility.h"
#include "match3/view/config/Match3ViewConfig.h"
#include "match3/view/core/ViewController.h"
#include "match3/view/effects/EffectSpawner.h"
#include "match3/view/elements/ViewBowGroup.h"
#include "match3/view/roads/ViewMusicBlanketGroup.h"
#include "match3/view/spanning/ViewColatrayGroup.h"
#include "match3/view/views/ViewChipGroup.h"
#include "match3/view/views/ViewConfig.h"
#include "match3/view/yoga/ViewYogaMatGroup.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/ui/prefab/Prefab.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/scene/WorldRenderer.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace orvel::match3::view {

namespace log = platform::log;

namespace {

// Where parked instances wait, far outside the board.
constexpr platform::ui::Vector3 kParkedPosition{10000.0f, 10000.0f, 0.0f};

// The chip type a chip of this type spawns or leaves behind, whose view loads with it.
EChipType CompanionType(EChipType chipType) {
    // One step only: the companion's own companion is not followed. EChipType_None tells Load that
    // there is nothing more to request.
    switch (chipType) {
    case config::EChipType_IceSculpture:
    case config::EChipType_SeedBox:
        return config::EChipType_GroundIce;
    case config::EChipType_CollectionCreator:
        return config::EChipType_Collection;
    case config::EChipType_Bow:
        return config::EChipType_BowButton;
    case config::EChipType_Cauldron:
        return config::EChipType_Pumpkins;
    case config::EChipType_BubblePot:
        return config::EChipType_BubbleBag;
    case config::EChipType_TinBox:
        return config::EChipType_Tin;
    case config::EChipType_DivingHelmet:
        return config::EChipType_GroundWater;
    default:
        return config::EChipType_None;
    }
}

// What stands in for a view asset that is missing or not loaded: a labelled picture that, when it is a goal
// piece, flies to its goal at once, so a counted flight still lands and the level can end.
class PlaceholderViewConfig final : public ViewConfig {
public:
    // Init comes before Fly, as the action is set up for this view and then started. Without
    // tuning the flight gets a duration of 0 rather than being dropped, because the goal waits for
    // it to land.
    void OnCollect(EColor color, int32_t prevGrade, int32_t currGrade, const FlyGoalParam& flyParam,
                   IFlyGoalAction* flyAction) override {
        ViewConfig::OnCollect(color, prevGrade, currGrade, flyParam, flyAction);
        if (flyAction != nullptr && ViewOwner != nullptr) {
            const Match3ViewConfig* tuning = Config();
            flyAction->Init(*ViewOwner, flyParam);
            flyAction->Fly(*ViewOwner, tuning != nullptr ? tuning->CollectDuration : 0.0f, flyParam);
        }
    }
};

} // namespace

ViewSpawner::ViewSpawner(bool isEditor, Pool& pool, Match3ViewConfig& config, IPatternProvider* patternProvider,
                         IView9GridContainer* view9GridContainer, platform::GameObject* root)
    : m_IsEditor(isEditor), m_Pool(pool), m_Config(config), m_PatternProvider(patternProvider),
      m_View9GridContainer(view9GridContainer), m_Root(root) {}

// The loads go with the members, but parked instances are scene objects held by weak references,
// so destroying those takes a call to Unload.
ViewSpawner::~ViewSpawner() = default;

// --- loading ---

bool ViewSpawner::Load(std::string_view asset) {
    // Callers may ask for the same key as often as they like; the false result also tells
    // Load(chipId) that this view has been dealt with before.
    if (asset.empty() || m_Assets.count(asset) != 0) {
        return false;
    }
    AssetLoad entry;
    if (Match3::AssetSource != nullptr) {
        entry.load = Match3::AssetSource->Load(asset);
    }
    if (entry.load == nullptr) {
        log::Error("[Match3View] view \"{}\" could not be requested (no asset source)", asset);
        entry.reported = true;
    }
    // The entry is stored even without a load. That makes the next request for the key return
    // early, so the error above is written once, and spawning the key finds the entry and gives a
    // placeholder.
    m_Assets.emplace(std::string(asset), std::move(entry));
    return true;
}

void ViewSpawner::Load(uint32_t chipId) {
    const PBChip* chip = m_Config.GetChip(chipId);
    if (chip == nullptr) {
        log::Error("[Match3View] the level names chip {}, which is not in the chip table: it has no view", chipId);
        return;
    }
    // Sounds are requested before the view because the view's early return below would skip them:
    // two chips can share one view and still name different sounds.
    if (ISoundSystem* sounds = m_ViewController != nullptr ? m_ViewController->SoundSystem() : nullptr) {
        for (const std::string& sound : chip->destroy_sounds()) {
            sounds->Preload(sound);
        }
        sounds->Preload(chip->collect_sounds());
        sounds->Preload(chip->click_sounds());
    }
    if (!Load(chip->res())) {
        return;
    }
    const EChipType companion = CompanionType(chip->chip_type());
    if (companion != config::EChipType_None) {
        // The companion is loaded by its view key, not its chip id, so its sounds are not
        // requested here. A SeedBox chip, for example, brings in the GroundIce view as well.
        if (const PBChip* other = m_Config.GetChip(companion)) {
            Load(other->res());
        }
    }
}

void ViewSpawner::Preload(const PBLevelDef& levelData) {
    if (const PBChip* grid = m_Config.GetChip(config::EChipType_Grid)) {
        Load(grid->res());
    }
    if (levelData.chessboard().cross_cells_size() > 0) {
        if (const PBChip* cross = m_Config.GetChip(config::EChipType_CrossGrid)) {
            Load(cross->res());
        }
    }
    // The standard pieces are loaded whatever the level's cells contain, since they can appear
    // during play. Going through the chip id rather than the view key brings their sounds along.
    if (const auto* colors = m_Config.GetChips(config::EChipType_Color)) {
        for (const PBChip* chip : *colors) {
            Load(chip->chip_id());
        }
    }
    for (EChipType type : {config::EChipType_H_Rocket, config::EChipType_V_Rocket, config::EChipType_Kite,
                           config::EChipType_Bomb, config::EChipType_Rainbow, config::EChipType_Gold}) {
        if (const PBChip* chip = m_Config.GetChip(type)) {
            Load(chip->chip_id());
        }
    }
    // Many cells name the same chip; the repeats cost a lookup, as Load turns down a key it
    // already has.
    for (const config::PBCell& cell : levelData.chessboard().cells()) {
        for (const PBCellLayer& layer : cell.layers()) {
            Load(layer.chip_id());
        }
    }
    // Chips that a birth pattern can bring in later may be in no starting cell, so the patterns
    // are walked separately.
    for (const PBBirthPatternGroup& group : levelData.pattern_group()) {
        for (const PBBirthPattern& pattern : group.patterns()) {
            for (const PBChipInfo& chip : pattern.chips()) {
                Load(chip.chip_id());
            }
        }
    }
    if (levelData.has_tutorial() && !TutorialUtility::IsFrontPropTutorial(&levelData.tutorial())) {
        Load("tutorial");
        Load("grid_tutorial");
    }
    if (m_ViewController != nullptr && m_ViewController->HasActivity(EMatchActivity::LightningRust)) {
        Load("lightning_rush");
    }
}

void ViewSpawner::Preload(const std::vector<std::string>& preloadViews) {
    for (const std::string& reference : preloadViews) {
        // The same reference named twice (the tuning's list and a view's own) is looked up once.
        if (reference.empty() || m_AssetLocations.count(reference) != 0) {
            continue;
        }
        // A reference waits in m_AssetLocations until its load has ended, because only a
        // successful one becomes a key that can be spawned.
        Location location;
        if (Match3::AssetSource != nullptr) {
            location.load = Match3::AssetSource->Load(reference);
        }
        // A lookup that got no load is over at once and has failed. Marking it done keeps
        // IsPreloadCompleted from dereferencing the null load, and GetResKey answers with an empty
        // key.
        if (location.load == nullptr) {
            location.done = true;
        }
        m_AssetLocations.emplace(reference, std::move(location));
    }
}

void ViewSpawner::Preload() {
    for (const PBChip* chip : m_Config.GetChips()) {
        Load(chip->chip_id());
    }
    Load("tutorial");
    Load("grid_tutorial");
}

// Polling is cheap to repeat: a finished lookup is marked done and skipped next time, and the
// first unfinished load ends the call. Errors about failed assets wait until nothing is pending.
bool ViewSpawner::IsPreloadCompleted() {
    for (auto& [reference, location] : m_AssetLocations) {
        if (location.done) {
            continue;
        }
        if (!location.load->IsDone()) {
            return false;
        }
        location.done = true;
        location.succeeded = location.load->IsSucceeded();
        if (!location.succeeded) {
            log::Error("[Match3View] view \"{}\" is not in the catalog: spawning it gives nothing", reference);
        } else if (m_Assets.count(reference) == 0) {
            // The lookup holds the asset: it becomes the key's load.
            AssetLoad entry;
            entry.load = std::move(location.load);
            m_Assets.emplace(reference, std::move(entry));
        }
        // Empties the slot in each case: after a failure, or when m_Assets already held the key
        // and this second load is not needed. After the move above it does nothing.
        location.load.reset();
    }
    for (auto& [key, entry] : m_Assets) {
        if (entry.load != nullptr && !entry.load->IsDone()) {
            return false;
        }
    }
    // A load that failed counts as finished; its views spawn as placeholders.
    for (auto& [key, entry] : m_Assets) {
        if (!entry.reported && entry.load != nullptr && !entry.load->IsSucceeded()) {
            log::Error("[Match3View] view \"{}\" failed to load: it shows as a placeholder", key);
            entry.reported = true;
        }
    }
    // Has to follow both loops, since it reads the lookup results and m_Assets. Later polls run it
    // again, which the set absorbs.
    FillCacheResKeys();
    return true;
}

std::string_view ViewSpawner::GetResKey(std::string_view reference) const {
    const auto it = m_AssetLocations.find(reference);
    if (it == m_AssetLocations.end() || !it->second.done || !it->second.succeeded) {
        return {};
    }
    return it->first;
}

void ViewSpawner::FillCacheResKeys() {
    for (EChipType type :
         {config::EChipType_Color, config::EChipType_Kite, config::EChipType_H_Rocket, config::EChipType_V_Rocket,
          config::EChipType_Bomb, config::EChipType_Rainbow, config::EChipType_Gold}) {
        if (const PBChip* chip = m_Config.GetChip(type)) {
            m_CacheResKeys.insert(chip->res());
        }
    }
    // Every colour, not only the first: all five colours are spawned all the time.
    if (const auto* colors = m_Config.GetChips(config::EChipType_Color)) {
        for (const PBChip* chip : *colors) {
            m_CacheResKeys.insert(chip->res());
        }
    }
    // A reference whose lookup failed gives an empty key and is left out of the pooled set.
    for (const std::string* reference :
         {&m_Config.GridGlowView, &m_Config.ChoseView, &m_Config.MatchHintSingleView, &m_Config.MatchHintHorizontalView,
          &m_Config.MatchHintVerticalView, &m_Config.FlyPropsView}) {
        if (const std::string_view key = GetResKey(*reference); !key.empty()) {
            m_CacheResKeys.emplace(key);
        }
    }
    m_CacheResKeys.insert("grid_tutorial");
    m_CacheResKeys.insert("lightning_rush");
    // The views the tuning builds ahead are pooled too, or their instances would go at the first recycle.
    for (const auto& [key, count] : m_Config.PoolSizes) {
        if (m_Assets.count(key) != 0) {
            m_CacheResKeys.insert(key);
        }
    }
}

// --- spawning ---

ViewSpawner::KeyPool& ViewSpawner::PoolOf(std::string_view key) {
    // Searches with the string_view first, so a std::string is built only when a key is met for
    // the first time. References to the pool stay valid while other keys are added, as map nodes
    // do not move.
    auto pool = m_Pools.find(key);
    if (pool == m_Pools.end()) {
        pool = m_Pools.emplace(std::string(key), KeyPool()).first;
    }
    return pool->second;
}

ViewConfig* ViewSpawner::TakeInstance(std::string_view key) {
    KeyPool& pool = PoolOf(key);
    // Parked references are weak, so the scene may have destroyed an instance meanwhile or be
    // about to. Such entries are dropped until a usable one turns up or the list is empty.
    while (!pool.parked.empty()) {
        ViewConfig* parked = pool.parked.back().Get();
        pool.parked.pop_back();
        if (parked != nullptr && !parked->GetGameObject()->IsDestroyPending()) {
            return parked;
        }
    }
    // Counted before the asset is looked up, so placeholders are part of the built count too.
    ++pool.built;
    const auto asset = m_Assets.find(key);
    if (asset == m_Assets.end()) {
        log::Error("{} Need Preload", key);
        return MakePlaceholder(key, "not preloaded");
    }
    return Instantiate(key, &asset->second);
}

ViewConfig* ViewSpawner::Instantiate(std::string_view key, const AssetLoad* asset) {
    if (asset->load == nullptr || !asset->load->IsDone() || !asset->load->IsSucceeded()) {
        return MakePlaceholder(key, "not loaded");
    }
    // Parsed once per asset and kept, so later instances skip the parsing. With exceptions turned
    // off, malformed text yields a discarded JSON value instead of a throw.
    if (asset->document == nullptr) {
        asset->document =
            std::make_shared<const nlohmann::json>(nlohmann::json::parse(asset->load->Text(), nullptr, false));
    }
    const platform::ui::PrefabResult built =
        platform::ui::PrefabBuilder::InstantiateDocument(key, *asset->document, m_Root);
    ViewConfig* config = built.root != nullptr ? built.root->GetComponent<ViewConfig>() : nullptr;
    if (config == nullptr) {
        log::Error("{} Need ViewConfig Component", key);
        // The object built without a ViewConfig is removed, or it would stay in the scene beside
        // the placeholder.
        if (built.root != nullptr) {
            platform::Destroy(built.root);
        }
        return MakePlaceholder(key, "no ViewConfig");
    }
    config->Key = std::string(key);
    config->m_ViewSpawner = this;
    // Copies the link as it stands at build time; a later SetEffectSpawner does not update
    // instances built before it.
    config->m_EffectSpawner = m_EffectSpawner;
    return config;
}

ViewConfig* ViewSpawner::MakePlaceholder(std::string_view key, std::string_view reason) {
    platform::GameObject* object = m_Root != nullptr
                                       ? m_Root->CreateChild(std::string(key))
                                       : platform::Engine::Current()->GetScene().CreateObject(std::string(key));
    object->SetName(fmt::format("{} ({})", key, reason));
    object->AddComponent<platform::ui::Transform>();
    // A sprite of an image nobody loaded draws as the renderer's labelled placeholder.
    auto* renderer = object->AddComponent<platform::ui::SpriteRenderer>();
    renderer->SetSprite(platform::ui::Sprite::Create(std::string(key)));
    ViewConfig* config = object->AddComponent<PlaceholderViewConfig>();
    // There is no prefab to fill the renderer lists, so they are set by hand, and before
    // InitSubSortingOrders runs.
    config->m_SpriteRenderers = {renderer};
    config->m_Renders = {ViewRender{"", {renderer}, nullptr}};
    config->InitSubSortingOrders();
    config->Key = std::string(key);
    config->m_ViewSpawner = this;
    config->m_EffectSpawner = m_EffectSpawner;
    return config;
}

ViewChipHandle ViewSpawner::SpawnChip(const ChipInfo& chipInfo, IView9GridContainer* view9GridContainer) {
    const PBChip* chip = m_Config.GetChip(chipInfo.ChipId);
    const std::string_view key = chip != nullptr ? std::string_view(chip->res()) : std::string_view("missing_chip");
    ViewChipHandle handle(SpawnView<ViewChip>(key));
    if (ViewConfig* config = handle.ViewChip()->GetViewConfig()) {
        // The container is in place before Init runs. A null argument means the spawner's own
        // container, which is what the tray group gets.
        config->View9GridContainer = view9GridContainer != nullptr ? view9GridContainer : m_View9GridContainer;
    }
    handle.ViewChip()->Init(chipInfo);
    return handle;
}

Handle<ViewCell> ViewSpawner::SpawnCell(EChipType chipType) {
    const PBChip* chip = m_Config.GetChip(chipType);
    return SpawnView<ViewCell>(chip != nullptr ? std::string_view(chip->res()) : std::string_view("missing_cell"));
}

std::unique_ptr<ViewChipGroup> ViewSpawner::SpawnChipGroup(EChipType chipType, int32_t groupId,
                                                           const std::vector<ChipInfo>& chipInfos) {
    std::unique_ptr<ViewChipGroup> group;
    switch (chipType) {
    case config::EChipType_Bow:
        group = std::make_unique<ViewBowGroup>(chipType, groupId, *this);
        break;
    case config::EChipType_YogaMat:
    case config::EChipType_MetalTube:
        group = std::make_unique<ViewYogaMatGroup>(chipType, groupId, *this);
        break;
    case config::EChipType_RoadPath:
        group = std::make_unique<ViewMusicBlanketGroup>(chipType, groupId, *this);
        break;
    case config::EChipType_Continuity:
        group = std::make_unique<ViewColatrayGroup>(chipType, groupId, *this);
        break;
    default:
        group = std::make_unique<ViewChipPathGroup>(chipType, groupId, *this);
        break;
    }
    // Called once the group is fully constructed, as OnInit is virtual and may call back into this
    // spawner, like the tray group does with SpawnChip.
    group->OnInit(chipInfos);
    return group;
}

void ViewSpawner::Recycle(std::string_view key, ViewConfig& viewConfig) {
    platform::GameObject* object = viewConfig.GetGameObject();
    // The pooled set is filled when IsPreloadCompleted first succeeds; until then, recycled
    // instances are destroyed.
    if (m_CacheResKeys.count(key) == 0) {
        platform::Destroy(object);
        return;
    }
    Park(key, viewConfig);
}

void ViewSpawner::Park(std::string_view key, ViewConfig& viewConfig) {
    if (auto* transform = platform::ui::Transform::Of(viewConfig.GetGameObject())) {
        // Undoes what the last use may have left on the transform, so the next view to take this
        // instance starts unrotated and at unit scale.
        transform->SetLocalRotation(0.0f);
        transform->SetLocalScale(platform::ui::Vector3::One());
        transform->SetPosition(kParkedPosition);
    }
    // Switched off as well: a board's worth of parked views would otherwise be walked by every frame's
    // updates, animation and canvas passes. SpawnView switches it on again (SetVisible).
    viewConfig.GetGameObject()->SetActive(false);
    std::vector<platform::ObjectRef<ViewConfig>>& parked = PoolOf(key).parked;
    // The first parking of a key reserves room for 32 entries, which spares the list its early
    // regrowth.
    if (parked.capacity() == 0) {
        parked.reserve(32);
    }
    parked.emplace_back(&viewConfig);
}

size_t ViewSpawner::ParkedCount(std::string_view key) const {
    // Uses find rather than PoolOf, so asking about an unknown key adds no empty pool. The count
    // can include instances the scene has since destroyed, as those entries leave only in
    // TakeInstance.
    const auto it = m_Pools.find(key);
    return it != m_Pools.end() ? it->second.parked.size() : 0;
}

size_t ViewSpawner::BuiltCount(std::string_view key) const {
    const auto it = m_Pools.find(key);
    return it != m_Pools.end() ? it->second.built : 0;
}

void ViewSpawner::ForEachPool(
    const std::function<void(std::string_view key, size_t parked, size_t built)>& visit) const {
    for (const auto& [key, pool] : m_Pools) {
        visit(key, pool.parked.size(), pool.built);
    }
}

// --- warm-up ---

void ViewSpawner::Prewarm(std::string_view key, size_t count) {
    AskPrewarm(m_Prewarm, key, count);
}

// Call it after IsPreloadCompleted has returned true: before that the pooled set is empty, each
// key is skipped and the result is true with nothing built. With 40 and 20 asked for and a budget
// of 48, the first call builds 40 and 8 and returns false; the second builds the other 12 and
// returns true.
bool ViewSpawner::PrewarmStep(size_t budget) {
    for (const auto& [key, count] : m_Prewarm) {
        const auto asset = m_Assets.find(key);
        if (m_CacheResKeys.count(key) == 0 || asset == m_Assets.end() || asset->second.load == nullptr ||
            !asset->second.load->IsDone() || !asset->second.load->IsSucceeded()) {
            continue;
        }
        KeyPool& pool = PoolOf(key);
        // Compares with all instances built so far, not with those parked, so ones already made by
        // spawning count towards the request.
        while (pool.built < count) {
            if (budget == 0) {
                return false;
            }
            --budget;
            ++pool.built;
            ViewConfig* config = Instantiate(key, &asset->second);
            // Its animator takes its first state now (sizing its parameter store), not at its first spawn.
            config->SetGrade(config::EColor_None, 0, 0);
            Park(key, *config);
        }
    }
    return true;
}

// Destroys parked instances only; views still in use are not touched. The pools go with their
// counts, so BuiltCount is 0 afterwards, and clearing m_Assets drops the spawner's hold on the
// parsed prefabs.
void ViewSpawner::Unload() {
    for (auto& [key, pool] : m_Pools) {
        for (const auto& ref : pool.parked) {
            if (ViewConfig* config = ref.Get()) {
                platform::Destroy(config->GetGameObject());
            }
        }
    }
    m_Pools.clear();
    m_Prewarm.clear();
    m_AssetLocations.clear();
    m_Assets.clear();
}

} // namespace orvel::match3::view
