/*
 * Turns the JSON description of a view asset into live component pointers and supplies the default
 * reaction to each board event. Loading happens in two stages: the registered readers store plain
 * path texts, then Awake resolves them into renderer and mesh pointers and records their sorting
 * orders. Colour, alpha and sorting work on those resolved lists, so they have nothing to act on
 * before Awake. Most event operations here are empty or funnel into SetGrade, leaving the picture
 * to subclasses. Access to the configuration, controller and pool goes through the spawner
 * pointer, which may be null.
 */
#include "match3/view/views/ViewConfig.h"

#include "match3/view/config/Match3ViewConfig.h"
#include "match3/view/core/ViewController.h"
#include "match3/view/photo/ViewPhotoCameraConfig.h"
#include "match3/view/photo/ViewPhotoConfig.h"
#include "match3/view/photo/ViewPhotoFrameConfig.h"
#include "match3/view/photo/ViewPhotoGrainMesh.h"
#include "match3/view/props/ViewPropBowlingConfig.h"
#include "match3/view/props/ViewPropConfig.h"
#include "match3/view/props/ViewPropDartConfig.h"
#include "match3/view/props/ViewSwapClawsConfig.h"
#include "match3/view/roads/ViewMusicBlanketConfig.h"
#include "match3/view/roads/ViewMusicBoxConfig.h"
#include "match3/view/roads/ViewMusicManConfig.h"
#include "match3/view/roads/ViewPathMesh.h"
#include "match3/view/spawn/ViewSpawner.h"
#include "match3/view/specials/ViewLightningRushConfig.h"
#include "match3/view/streak/ViewWinningStreakConfig.h"
#include "match3/view/tutorial/ViewTutorialConfig.h"
#include "match3/view/views/View.h"
#include "match3/view/views/ViewJson.h"
#include "match3/view/yoga/ViewYogaMatConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/scene/WorldRenderer.h"

#include <nlohmann/json.hpp>

namespace orvel::match3::view {

namespace log = platform::log;
using platform::ui::Json;
using platform::ui::PropertyContext;

namespace {

// Applies the same rules as ReadTextList; the paths are not looked up here, so a wrong one is
// noticed only in ResolveReferences.
bool ReadPaths(const Json& json, std::vector<std::string>& paths, PropertyContext& context) {
    return ReadTextList(json, paths, context);
}

// A value that is not a list leaves the old groups untouched, while a bad entry further on returns
// false with the groups before it already stored. An entry without "Renders" is accepted and gives
// a group with no renderers.
bool ReadRenders(const Json& json, std::vector<ViewConfig::RenderPaths>& renders, PropertyContext& context) {
    if (!json.is_array()) {
        context.Error("m_Renders is a list of {\"Name\", \"Renders\", \"SortingGroup\"}");
        return false;
    }
    renders.clear();
    for (const Json& item : json) {
        if (!item.is_object()) {
            context.Error("an m_Renders entry is an object");
            return false;
        }
        ViewConfig::RenderPaths render;
        render.Name = item.value("Name", std::string());
        if (const auto list = item.find("Renders"); list != item.end() && !ReadPaths(*list, render.Renders, context)) {
            return false;
        }
        // A SortingGroup that is not a text is skipped without an error and counts as empty, which
        // ResolveReferences takes to mean no sorting group.
        if (const auto group = item.find("SortingGroup"); group != item.end() && group->is_string()) {
            render.SortingGroup = group->get<std::string>();
        }
        renders.push_back(std::move(render));
    }
    return true;
}

// Entry i belongs to particle renderer i, so the order of the list matters. Each entry needs
// exactly three numbers: [0, 0.2, 0] is taken, [0, 0.2] is an error. The count is not compared
// with the renderers here; SetAlpha does that.
bool ReadPositions(const Json& json, std::vector<platform::ui::Vector3>& positions, PropertyContext& context) {
    if (!json.is_array()) {
        context.Error("a list of [x, y, z]");
        return false;
    }
    positions.clear();
    for (const Json& item : json) {
        if (!item.is_array() || item.size() != 3 || !item[0].is_number() || !item[1].is_number() ||
            !item[2].is_number()) {
            context.Error("a position is [x, y, z]");
            return false;
        }
        positions.push_back({item[0].get<float>(), item[1].get<float>(), item[2].get<float>()});
    }
    return true;
}

} // namespace

// The target is cleared only once the value is known to be a list, so a wrong kind of value keeps
// the previous texts. A later entry that is not a text stops the reading and leaves the entries
// before it in place.
bool ReadTextList(const Json& json, std::vector<std::string>& texts, PropertyContext& context) {
    if (!json.is_array()) {
        context.Error("a list of texts");
        return false;
    }
    texts.clear();
    for (const Json& item : json) {
        if (!item.is_string()) {
            context.Error("a list entry is a text");
            return false;
        }
        texts.push_back(item.get<std::string>());
    }
    return true;
}

// An empty key means no sprite and gives null. With a current UI system the key goes through its
// lookup; without one the sprite is created directly from the key.
platform::ui::SpritePtr ResolveSpriteKey(const std::string& key) {
    if (key.empty()) {
        return nullptr;
    }
    const auto* ui = platform::ui::UISystem::Current();
    return ui != nullptr ? ui->ResolveSprite(key) : platform::ui::Sprite::Create(key);
}

// Accepts the enum's number or its name. A number is cast without checking that the enum has such
// a value; an unknown name, or any other kind of JSON value, gives EColor_None without an error.
config::EColor ReadColor(const Json& json) {
    if (json.is_number_integer()) {
        return static_cast<config::EColor>(json.get<int>());
    }
    config::EColor color = config::EColor_None;
    if (json.is_string() && config::EColor_Parse(json.get<std::string>(), &color)) {
        return color;
    }
    return config::EColor_None;
}

// The item has to be a JSON object, because value() throws on other kinds. Absent keys give empty
// effect names and a delay of 0.
GradeEffects ReadGradeEffects(const Json& item) {
    GradeEffects effects;
    effects.DestroyEffect = item.value("DestroyEffect", std::string());
    // Only a pair of numbers replaces the default offset: [0.5, 1] is stored as is, while [0.5] or
    // [0.5, "1"] is passed over without an error.
    if (const auto offset = item.find("DestroyEffectOffset"); offset != item.end() && offset->is_array() &&
                                                              offset->size() == 2 && (*offset)[0].is_number() &&
                                                              (*offset)[1].is_number()) {
        effects.DestroyEffectOffset = {(*offset)[0].get<float>(), (*offset)[1].get<float>()};
    }
    effects.DestroyEffectDelay = item.value("DestroyEffectDelay", 0.0f);
    effects.ClickEffect = item.value("ClickEffect", std::string());
    return effects;
}

// Each Custom reader is paired with a Copy that carries over the authored paths or positions, but
// not the resolved pointers, since those point at components of the source instance. A new
// authored list needs both halves, or copies of a prefab would lack it.
void RegisterViewConfigType() {
    platform::ui::ComponentRegistry::Register<ViewConfig>("ViewConfig")
        .Custom("m_Renders",
                [](ViewConfig& c, const Json& j, PropertyContext& ctx) { return ReadRenders(j, c.m_RenderPaths, ctx); })
        .Copy([](const ViewConfig& from, ViewConfig& to) { to.m_RenderPaths = from.m_RenderPaths; })
        .Custom("m_SpriteRenderers", [](ViewConfig& c, const Json& j,
                                        PropertyContext& ctx) { return ReadPaths(j, c.m_SpriteRendererPaths, ctx); })
        .Copy([](const ViewConfig& from, ViewConfig& to) { to.m_SpriteRendererPaths = from.m_SpriteRendererPaths; })
        .Custom("m_ParticleSystemRenderers",
                [](ViewConfig& c, const Json& j, PropertyContext& ctx) { return ReadPaths(j, c.m_ParticlePaths, ctx); })
        .Copy([](const ViewConfig& from, ViewConfig& to) { to.m_ParticlePaths = from.m_ParticlePaths; })
        .Custom("m_ParticleSystemLocalPositions",
                [](ViewConfig& c, const Json& j, PropertyContext& ctx) {
                    return ReadPositions(j, c.m_ParticleSystemLocalPositions, ctx);
                })
        .Copy([](const ViewConfig& from, ViewConfig& to) {
            to.m_ParticleSystemLocalPositions = from.m_ParticleSystemLocalPositions;
        })
        .Custom("m_ViewMeshs",
                [](ViewConfig& c, const Json& j, PropertyContext& ctx) { return ReadPaths(j, c.m_ViewMeshPaths, ctx); })
        .Copy([](const ViewConfig& from, ViewConfig& to) { to.m_ViewMeshPaths = from.m_ViewMeshPaths; })
        .Field("m_HasCollectAnimation", &ViewConfig::m_HasCollectAnimation);
}

// Defined beside their classes.
void RegisterViewAnimatorConfigType();
// Each function declared here also needs its call in RegisterTypes; a declaration alone registers
// nothing, and a missing definition shows up only when linking.
void RegisterViewCellConfigTypes();
void RegisterView9GridConfigTypes();
void RegisterViewChainConfigType();
void RegisterViewBowTieConfigType();
void RegisterViewColoredCaseConfigType();
void RegisterViewSpineConfigType();
void RegisterViewSeedBoxConfigType();
void RegisterViewReceiptPrintConfigType();
// Chip-flying and skeletal elements.
void RegisterViewResPreloadType();
void RegisterViewSpineBakeAnimationType();
void RegisterViewCurtainConfigType();
void RegisterViewDrillConfigType();
void RegisterViewMagicHatConfigType();
void RegisterViewTinBoxConfigType();
void RegisterViewCookieJarConfigType();
// Spanning and collection elements.
void RegisterViewBubblePotConfigType();
void RegisterViewBubblePotEffectConfigType();
void RegisterViewColatrayConfigType();
void RegisterViewChickenConfigType();
void RegisterViewCollectionCreatorConfigType();
void RegisterViewCollectPointConfigType();

void ViewConfig::RegisterTypes() {
    // The initialiser of a function-local static runs once, even when several threads arrive
    // together, so later calls skip the whole list. The variable exists only for that effect,
    // hence the cast to void below.
    static const bool registered = [] {
        RegisterViewConfigType();
        RegisterViewAnimatorConfigType();
        RegisterViewCellConfigTypes();
        RegisterView9GridConfigTypes();
        RegisterViewChainConfigType();
        RegisterViewBowTieConfigType();
        RegisterViewColoredCaseConfigType();
        RegisterViewSpineConfigType();
        RegisterViewSeedBoxConfigType();
        RegisterViewReceiptPrintConfigType();
        RegisterViewResPreloadType();
        RegisterViewSpineBakeAnimationType();
        RegisterViewCurtainConfigType();
        RegisterViewDrillConfigType();
        RegisterViewMagicHatConfigType();
        RegisterViewTinBoxConfigType();
        RegisterViewCookieJarConfigType();
        RegisterViewBubblePotConfigType();
        RegisterViewBubblePotEffectConfigType();
        RegisterViewColatrayConfigType();
        RegisterViewChickenConfigType();
        RegisterViewCollectionCreatorConfigType();
        RegisterViewCollectPointConfigType();
        ViewTutorialConfig::RegisterType();
        ViewLightningRushConfig::RegisterType();
        ViewYogaMatConfig::RegisterType();
        ViewPathMesh::RegisterType();
        ViewMusicBlanketConfig::RegisterType();
        ViewMusicManConfig::RegisterType();
        ViewMusicBoxConfig::RegisterType();
        ViewPhotoConfig::RegisterType();
        ViewPhotoFrameConfig::RegisterType();
        ViewPhotoCameraConfig::RegisterType();
        ViewPhotoGrainMesh::RegisterType();
        // Booster props and the winning-streak plate.
        ViewPropConfig::RegisterType();
        ViewPropDartConfig::RegisterType();
        ViewPropBowlingConfig::RegisterType();
        ViewSwapClawsConfig::RegisterType();
        ViewWinningStreakConfig::RegisterType();
        return true;
    }();
    (void)registered;
}

// --- set-up ---

void ViewConfig::Awake() {
    // Has to come before InitSubSortingOrders, which walks the m_Renders list built here; in the
    // other order no sorting orders would be recorded.
    ResolveReferences();
    IsParticleVisible = true;
    InitSubSortingOrders();
}

// The part of Resolve that does not depend on the type: the template passes a captureless lambda
// as pick, which asks the object for a T. Resolve can therefore cast the result back to T
// statically, and a null stays null. An empty path or "." means the object itself, and a missing
// object and a missing component are reported by the same error line.
platform::Component* ViewConfig::FindComponent(std::string_view path, std::string_view field,
                                               platform::Component* (*pick)(platform::GameObject&)) {
    platform::GameObject* self = GetGameObject();
    platform::GameObject* target = path.empty() || path == "." ? self : self->Find(path);
    platform::Component* component = target != nullptr ? pick(*target) : nullptr;
    if (component == nullptr) {
        log::Error("[Match3View] view \"{}\": {} names \"{}\", which has no such component", self->GetName(), field,
                   path);
    }
    return component;
}

void ViewConfig::ResolveReferences() {
    // Every list is cleared before it is filled, so resolving again replaces the pointers instead
    // of doubling them.
    m_Renders.clear();
    for (const RenderPaths& paths : m_RenderPaths) {
        ViewRender render;
        render.Name = paths.Name;
        for (const std::string& path : paths.Renders) {
            if (auto* renderer = Resolve<platform::ui::WorldRenderer>(path, "m_Renders")) {
                render.Renders.push_back(renderer);
            }
        }
        if (!paths.SortingGroup.empty()) {
            render.SortingGroup = Resolve<platform::Component>(paths.SortingGroup, "m_Renders.SortingGroup");
        }
        // The group is kept even when none of its paths resolved, so m_Renders has the same
        // indices as m_RenderPaths. The flat lists below drop failed entries, and their indices
        // can shift.
        m_Renders.push_back(std::move(render));
    }
    m_SpriteRenderers.clear();
    for (const std::string& path : m_SpriteRendererPaths) {
        if (auto* renderer = Resolve<platform::ui::SpriteRenderer>(path, "m_SpriteRenderers")) {
            m_SpriteRenderers.push_back(renderer);
        }
    }
    m_ParticleSystemRenderers.clear();
    for (const std::string& path : m_ParticlePaths) {
        if (auto* renderer = Resolve<platform::ui::WorldRenderer>(path, "m_ParticleSystemRenderers")) {
            m_ParticleSystemRenderers.push_back(renderer);
        }
    }
    m_ViewMeshs.clear();
    for (const std::string& path : m_ViewMeshPaths) {
        if (auto* mesh = Resolve<ViewMeshBase>(path, "m_ViewMeshs")) {
            m_ViewMeshs.push_back(mesh);
        }
    }
}

// Records the orders as they are at the moment of the call. Calling it again after orders were
// changed at run time would store the changed values as the authored ones.
void ViewConfig::InitSubSortingOrders() {
    m_SubSortingOrders.clear();
    for (const ViewRender& render : m_Renders) {
        for (const platform::ui::WorldRenderer* renderer : render.Renders) {
            if (renderer != nullptr) {
                // The component's address is the key, so a renderer named by two groups has one
                // entry.
                m_SubSortingOrders[renderer] = renderer->GetSortingOrder();
            }
        }
        if (render.SortingGroup != nullptr) {
            m_SubSortingOrders[render.SortingGroup] = GetSortingGroupOrder(*render.SortingGroup);
        }
    }
}

// --- accessors ---

Match3ViewConfig* ViewConfig::Config() const {
    return m_ViewSpawner != nullptr ? &m_ViewSpawner->Config() : nullptr;
}

ViewController* ViewConfig::GetViewController() const {
    return m_ViewSpawner != nullptr ? m_ViewSpawner->GetViewController() : nullptr;
}

// Config and GetPool take the address of a reference, so null from them means only that there is
// no spawner. GetViewController and PatternProvider pass on the spawner's own pointer, which
// callers have to check as well.
Pool* ViewConfig::GetPool() const {
    return m_ViewSpawner != nullptr ? &m_ViewSpawner->GetPool() : nullptr;
}

IPatternProvider* ViewConfig::PatternProvider() const {
    return m_ViewSpawner != nullptr ? m_ViewSpawner->PatternProvider() : nullptr;
}

// --- look ---

void ViewConfig::SetColor(platform::ui::Color color) {
    // The whole colour is written, alpha included, so a fade set earlier through SetAlpha is
    // replaced by color.a. No null check is needed because ResolveReferences stores only
    // components it found.
    for (platform::ui::SpriteRenderer* renderer : m_SpriteRenderers) {
        renderer->SetColor(color);
    }
    for (ViewMeshBase* mesh : m_ViewMeshs) {
        mesh->SetColor(color);
    }
}

// Sprites keep their red, green and blue and change only alpha. Particle renderers are not faded
// but moved, and only when the alpha crosses the threshold. Going 1.0, 0.5, 0.2, 1.0 parks them at
// 0.5, does nothing at 0.2 and puts them back at the last step.
void ViewConfig::SetAlpha(float alpha) {
    for (platform::ui::SpriteRenderer* renderer : m_SpriteRenderers) {
        platform::ui::Color color = renderer->GetColor();
        color.a = alpha;
        renderer->SetColor(color);
    }
    // Particles are parked far away while the element is faded and put back when it is nearly opaque.
    const bool visible = alpha > 0.9f;
    // Positions are matched to renderers by index, so the two counts have to agree. If two
    // particle paths are authored with two positions and one path fails to resolve, the counts are
    // 1 and 2, and the particles are left where they are at any alpha.
    if (!m_ParticleSystemRenderers.empty() &&
        m_ParticleSystemRenderers.size() == m_ParticleSystemLocalPositions.size() && visible != IsParticleVisible) {
        for (size_t i = 0; i < m_ParticleSystemRenderers.size(); ++i) {
            if (auto* transform = platform::ui::Transform::Of(m_ParticleSystemRenderers[i]->GetGameObject())) {
                transform->SetLocalPosition(visible ? m_ParticleSystemLocalPositions[i]
                                                    : platform::ui::Vector3(10000.0f, 10000.0f, 10000.0f));
            }
        }
        // Set only after the move, so the flag describes where the particles are; with unequal
        // counts it keeps its value.
        IsParticleVisible = visible;
    }
    for (ViewMeshBase* mesh : m_ViewMeshs) {
        mesh->SetAlpha(alpha);
    }
}

// --- life ---

void ViewConfig::OnInit(View* viewOwner) {
    // Stores a plain pointer without taking ownership; Recycle clears it.
    ViewOwner = viewOwner;
}

// The owner and the fly action are cleared first on both paths, so an instance waiting for reuse
// holds no pointer to the view or flight it served. Without a key or a spawner there is no free
// list to return to, and the object is only deactivated.
void ViewConfig::Recycle() {
    ViewOwner = nullptr;
    m_CollectFlyAction = nullptr;
    if (Key.empty() || m_ViewSpawner == nullptr) {
        GetGameObject()->SetActive(false);
        return;
    }
    m_ViewSpawner->Recycle(Key, *this);
}

void ViewConfig::SetGrade(EColor, uint32_t, int32_t) {}

// Both grade changes end in SetGrade with the new grade, and the previous one is ignored. A
// subclass that only has to show the current grade overrides SetGrade alone; one that animates the
// change overrides these, and then has to call SetGrade itself if it still wants the new look.
void ViewConfig::OnMinusGrade(EColor color, uint32_t patternId, int32_t, int32_t currGrade) {
    SetGrade(color, patternId, currGrade);
}

void ViewConfig::OnAddGrade(EColor color, uint32_t patternId, int32_t, int32_t currGrade) {
    SetGrade(color, patternId, currGrade);
}

void ViewConfig::OnClick(EColor, int32_t) {}
void ViewConfig::OnClickStart() {}
void ViewConfig::OnClickEnd() {}

// Only remembers the flight's data; nothing is launched and the action is not called here. The
// parameter is copied, while the action stays a borrowed pointer that has to outlive its use or be
// dropped by Recycle.
void ViewConfig::OnCollect(EColor, int32_t, int32_t, const FlyGoalParam& flyParam, IFlyGoalAction* flyAction) {
    m_CollectFlyParam = flyParam;
    m_CollectFlyAction = flyAction;
}

void ViewConfig::OnSpawn(EColor, uint32_t, int32_t) {}

// Writes useTime even though nothing plays, so a caller that adds up or waits for the time does
// not read a leftover value.
bool ViewConfig::OnAppear(int2, EColor, uint32_t, int32_t, float& useTime) {
    useTime = 0.0f;
    return false;
}

void ViewConfig::OnBeginFadeOut() {}
void ViewConfig::OnBeginFalling() {}
void ViewConfig::OnEndFalling() {}
void ViewConfig::PlayAnimation(std::string_view, bool, float) {}
void ViewConfig::StopAnimation() {}
void ViewConfig::OnAction(EChipActionType, IActionParam*) {}
void ViewConfig::OnInitChipInfo() {}

// Spawns a separate view, dresses it in the colour and hands it the collect message, so the piece
// flies on its own while this element stays. Null means that no piece was spawned, and in that
// case flyAction has not been passed to anything.
View* ViewConfig::CollectGoal(std::string_view asset, EColor color, platform::ui::Vector3 fromPos,
                              const FlyGoalParam& flyParam, IFlyGoalAction* flyAction) {
    if (m_ViewSpawner == nullptr) {
        return nullptr;
    }
    Handle<View> view = m_ViewSpawner->SpawnViewByReference<View>(asset);
    // An empty asset name gets no second attempt and ends in the null return below.
    if (!view.IsVaild() && !asset.empty()) {
        // Not loaded (one error line): the labelled stand-in flies instead, so the counted flight still lands.
        view = m_ViewSpawner->SpawnView<View>(asset);
    }
    if (!view.IsVaild()) {
        return nullptr;
    }
    // Position, sorting order and colour are set before OnCollect, so the piece already stands at
    // fromPos with its final look when the collect message reaches it.
    view.Item->SetPosition(fromPos);
    view.Item->SetSortingOrder(10000);
    if (ViewConfig* config = view.Item->GetViewConfig()) {
        config->SetGrade(color, 0, 0);
    }
    // The piece was shown at grade 0 just above, so its collection is reported as a step from 0 to
    // -1.
    view.Item->OnCollect(0, -1, flyParam, flyAction);
    return view.Item;
}

} // namespace orvel::match3::view
