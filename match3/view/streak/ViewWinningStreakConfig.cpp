/*
 * Swaps chips on the board for boosters that first ride on a plate. OnOpen takes the replaced
 * chips out of the controller's table, spawns and registers the boosters and seats them in the
 * slots of one tier; OnOpenCompleted launches them, and DelayRemoveChipAction finishes each
 * landing. Three lists filled in OnOpen share one index: entry i of the replaced chips, the
 * boosters and the cells belongs to the same flight. The two completion methods are reached
 * through animation events, or directly when there is no animation or animator to play.
 */
#include "match3/view/streak/ViewWinningStreakConfig.h"

#include "match3/view/animation/BezierMove.h"
#include "match3/view/animation/ViewRotation.h"
#include "match3/view/animation/ViewScale.h"
#include "match3/view/core/ViewController.h"
#include "match3/view/spawn/ViewSpawner.h"
#include "match3/view/views/View.h"
#include "match3/view/views/ViewJson.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/effects/ParticleSystem.h"
#include "platform/ui/effects/TrailRenderer.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/Transform.h"

#include <algorithm>

namespace orvel::match3::view {

namespace {

using platform::ui::Json;
using platform::ui::PropertyContext;

// These must equal the function names of the events in the animation clips. With an open animation
// set, this class starts the flight only when the first name arrives.
constexpr std::string_view kOpenCompleted = "OnOpenCompleted";
constexpr std::string_view kCloseCompleted = "OnCloseCompleted";
// Boosters on the plate draw above it.
constexpr int kOnPlateSortingOrder = 10002;

// Reads the paths only; ResolveReferences turns them into objects later. The first bad entry stops
// the reading with false, and the tiers read before it stay in the list.
bool ReadPropRoots(const Json& json, std::vector<ViewWinningStreakConfig::PropConfigPaths>& tiers,
                   PropertyContext& context) {
    if (!json.is_array()) {
        context.Error("m_PropRoots is a list of tiers");
        return false;
    }
    tiers.clear();
    for (const Json& item : json) {
        if (!item.is_object()) {
            context.Error("a tier of m_PropRoots is an object");
            return false;
        }
        ViewWinningStreakConfig::PropConfigPaths tier;
        tier.Parent = item.value("Parent", std::string());
        if (item.contains("Roots") && !ReadTextList(item["Roots"], tier.Roots, context)) {
            return false;
        }
        tiers.push_back(std::move(tier));
    }
    return true;
}

platform::ui::Transform* TransformOf(const ViewChipHandle& chip) {
    return chip.IsVaild() ? chip.ViewChip()->GetTransform() : nullptr;
}

} // namespace

// One instance serves every flight, because it has no fields: all that a landing needs comes in as
// arguments of the tick.
DelayRemoveChipAction DelayRemoveChipAction::Instance;

// The replaced chip goes first, then the booster plays its spawn on the freed cell. An empty
// replaced handle is normal and means that the booster lands where no chip was found.
void DelayRemoveChipAction::OnTick(ViewController* viewController, ViewChipHandle viewChipHandle,
                                   ViewChipHandle spawnViewChip, bool isFirst) {
    if (viewChipHandle.IsVaild()) {
        viewChipHandle.RemoveReference();
    }
    if (spawnViewChip.IsVaild()) {
        ViewChip* booster = spawnViewChip.ViewChip();
        if (ViewConfig* config = booster->GetViewConfig()) {
            config->OnSpawn(booster->Color, booster->PatternId, booster->Grade);
        }
    }
    // The flag is set by the booster at index 0 alone, so several boosters landing together report
    // once.
    if (isFirst && viewController != nullptr) {
        viewController->Inputs().WinningStreakCompleteThisFrame = true;
    }
}

// The Copy step carries the slot paths to a cloned configuration. The resolved m_PropRoots are
// left out, since those pointers belong to the objects of one instance and ResolveReferences
// builds them anew.
void ViewWinningStreakConfig::RegisterType() {
    using C = ViewWinningStreakConfig;
    platform::ui::ComponentRegistry::Register<C>("ViewWinningStreakConfig", "ViewConfig")
        .Field("m_OpenAnimation", &C::m_OpenAnimation)
        .Field("m_CloseAnimation", &C::m_CloseAnimation)
        .Field("m_Animator", &C::m_AnimatorPath)
        .Custom("m_PropRoots",
                [](C& c, const Json& j, PropertyContext& ctx) { return ReadPropRoots(j, c.m_PropRootPaths, ctx); })
        .Copy([](const C& from, C& to) { to.m_PropRootPaths = from.m_PropRootPaths; });
}

// Returns an index into m_PropRoots, or -1 when there are no tiers. A streak of 5 gives clamp(4,
// 0, 2) = 2, the third tier; with only two tiers the result is then cut to 1.
int ViewWinningStreakConfig::TierOf(int32_t winningStreak, size_t tierCount) {
    if (tierCount == 0) {
        return -1;
    }
    // A streak below 1 (none reported) still shows the first tier rather than no plate at all.
    const int32_t tier = std::clamp(winningStreak - 1, 0, 2);
    return std::min(tier, static_cast<int32_t>(tierCount) - 1);
}

void ViewWinningStreakConfig::ResolveReferences() {
    ViewConfig::ResolveReferences();
    m_Animator = m_AnimatorPath.empty() ? nullptr : Resolve<platform::ui::Animator>(m_AnimatorPath, "m_Animator");
    // Emptied first, so resolving again does not append a second set of tiers.
    m_PropRoots.clear();
    platform::GameObject* self = GetGameObject();
    const auto find = [self](const std::string& path) -> platform::GameObject* {
        // An empty path and "." both stand for the plate's own object.
        platform::GameObject* object = path.empty() || path == "." ? self : self->Find(path);
        if (object == nullptr) {
            platform::log::Error("[Match3View] view \"{}\": m_PropRoots names \"{}\", which is not there",
                                 self->GetName(), path);
        }
        return object;
    };
    for (const PropConfigPaths& paths : m_PropRootPaths) {
        PropConfigs tier;
        tier.Parent = find(paths.Parent);
        for (const std::string& root : paths.Roots) {
            // A slot that was not found is stored as null rather than skipped, so the slots after
            // it keep their index and their booster.
            tier.Roots.push_back(find(root));
        }
        m_PropRoots.push_back(std::move(tier));
    }
}

void ViewWinningStreakConfig::OnOpen(int32_t winningStreak, std::span<const EPropId> winningStreakPropIds,
                                     std::span<const int32_t> replaceChipKeys,
                                     std::span<const ChipInfo> spawnChipInfos) {
    (void)winningStreakPropIds;
    ViewController* controller = GetViewController();
    Pool* pool = GetPool();
    if (controller == nullptr || pool == nullptr || m_ViewSpawner == nullptr) {
        return;
    }
    // Lists left from an earlier opening are given back before new ones are taken from the pool.
    ReleaseLists();
    m_HasTakenOff = false;
    m_ReplaceViewChips = pool->GetList<ViewChipHandle>();
    m_SpawnViewChips = pool->GetList<ViewChipHandle>();
    m_SpawnPoses = pool->GetList<int2>();

    // Replaced chips leave the table now and stay on the board until their booster lands.
    for (int32_t key : replaceChipKeys) {
        // The handle is copied to the list before RemoveChip, as the table entry may not outlive
        // that call. A key that is not in the table still adds an empty handle: for keys 5 and 99
        // with 99 missing, entry 1 is empty and the second booster keeps its own index.
        const auto entry = controller->Chips().find(key);
        if (entry != controller->Chips().end()) {
            m_ReplaceViewChips.Add(entry->second);
            controller->RemoveChip(key);
        } else {
            m_ReplaceViewChips.Add(ViewChipHandle());
        }
    }
    // Runs after all removals, so a booster that reuses the key of a replaced chip is not taken
    // out again by the loop above.
    for (const ChipInfo& info : spawnChipInfos) {
        ViewChipHandle booster = m_ViewSpawner->SpawnChip(info, nullptr);
        controller->AddChip(info.Key, booster);
        m_SpawnViewChips.Add(booster);
        m_SpawnPoses.Add(info.Pos);
    }

    // The index is -1 when the prefab has no tiers. The boosters are then not seated anywhere and
    // later fly from where they were spawned.
    m_ShownTier = TierOf(winningStreak, m_PropRoots.size());
    for (size_t i = 0; i < m_PropRoots.size(); ++i) {
        if (m_PropRoots[i].Parent != nullptr) {
            m_PropRoots[i].Parent->SetActive(static_cast<int>(i) == m_ShownTier);
        }
    }
    if (m_ShownTier >= 0) {
        const std::vector<platform::GameObject*>& slots = m_PropRoots[static_cast<size_t>(m_ShownTier)].Roots;
        // Stops at the shorter of the two lists. With three boosters and two slots the third gets
        // no slot but still takes off with the others in OnOpenCompleted.
        for (int i = 0; i < m_SpawnViewChips.Count() && i < static_cast<int>(slots.size()); ++i) {
            platform::ui::Transform* booster = TransformOf(m_SpawnViewChips[i]);
            platform::ui::Transform* slot = slots[static_cast<size_t>(i)] != nullptr
                                                ? platform::ui::Transform::Of(slots[static_cast<size_t>(i)])
                                                : nullptr;
            if (booster == nullptr || slot == nullptr) {
                continue;
            }
            // The booster takes over the slot's frame, so the zero position, zero angles and unit
            // scale below set it exactly on the slot, whatever pose it was spawned with.
            booster->SetParent(slot, false);
            booster->SetLocalPosition({0.0f, 0.0f, 0.0f});
            booster->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
            booster->SetLocalScale({1.0f, 1.0f, 1.0f});
            m_SpawnViewChips[i].ViewChip()->SetSortingOrder(kOnPlateSortingOrder);
        }
    }

    if (ISoundSystem* sound = controller->SoundSystem()) {
        sound->PlaySound("SE_UI_PlateFly");
    }
    if (m_OpenAnimation.empty() || m_Animator == nullptr) {
        // Nothing would call the end of an open animation: the boosters take off now.
        OnOpenCompleted();
        // Nothing more may be done with the plate here: without a close animation, OnOpenCompleted
        // has already given back its reference.
        return;
    }
    PlayState(m_OpenAnimation);
    // Particles that leave trails start clean, so no streak joins the plate's old place and its new one.
    for (platform::ui::WorldRenderer* renderer : m_ParticleSystemRenderers) {
        // The list holds renderers of several kinds; the cast gives null for those that are not
        // particle systems.
        auto* particles = dynamic_cast<platform::ui::ParticleSystem*>(renderer);
        if (particles != nullptr &&
            particles->GetGameObject()->GetComponent<platform::ui::TrailRenderer>() != nullptr) {
            particles->Clear(false);
        }
    }
}

void ViewWinningStreakConfig::OnOpenCompleted() {
    ViewController* controller = GetViewController();
    // The flag keeps a repeated event from launching the same boosters twice, and the list is
    // invalid until OnOpen has filled it.
    if (controller == nullptr || m_HasTakenOff || !m_SpawnViewChips.IsVaild()) {
        return;
    }
    m_HasTakenOff = true;
    platform::ui::Transform* root = m_ViewSpawner != nullptr && m_ViewSpawner->Root() != nullptr
                                        ? platform::ui::Transform::Of(m_ViewSpawner->Root())
                                        : nullptr;
    for (int i = 0; i < m_SpawnViewChips.Count(); ++i) {
        const ViewChipHandle& booster = m_SpawnViewChips[i];
        platform::ui::Transform* transform = TransformOf(booster);
        if (transform == nullptr) {
            continue;
        }
        // Keeps the world pose, so the booster does not jump as it leaves its slot. The start
        // position, scale and angle are read after this call because they must be relative to the
        // new parent.
        transform->SetParent(root, true);
        const platform::ui::Vector3 from = transform->GetLocalPosition();
        const platform::ui::Vector3 to = controller->GetPos(m_SpawnPoses[i]);
        BezierMove fly({from.x, from.y}, {to.x, to.y}, kFlySeconds);
        fly.HighSortingOrder = true;
        fly.PositionZ = 0.0f;
        // With fewer replaced chips than boosters, the extra boosters get an empty handle and
        // remove nothing when they land.
        const ViewChipHandle replaced = i < m_ReplaceViewChips.Count() ? m_ReplaceViewChips[i] : ViewChipHandle();
        // The tick carries the controller and both handles itself instead of pointing back to the
        // plate, which may be gone before the boosters land.
        fly.Callback =
            controller->GetPool().GetTick(DelayRemoveChipAction::Instance, controller, replaced, booster, i == 0);
        ViewChip* view = booster.ViewChip();
        controller->PlayAnimation(view, fly);
        // The seat may have left the booster with another scale or tilt under the root. Scaling
        // and turning last as long as the flight, so it arrives upright and at unit size.
        controller->PlayAnimation(
            view, ViewScale{.From = transform->GetLocalScale(), .To = {1.0f, 1.0f, 1.0f}, .Duration = kFlySeconds});
        controller->PlayAnimation(view, ViewRotation{.From = Quaternion::FromEulerZ(transform->GetLocalEulerAngles().z),
                                                     .To = Quaternion::FromEulerZ(0.0f),
                                                     .Duration = kFlySeconds});
    }
    if (ISoundSystem* sound = controller->SoundSystem()) {
        sound->PlaySound("SE_UI_PutIn");
    }
    if (m_CloseAnimation.empty() || m_Animator == nullptr) {
        // The plate goes while its boosters are still flying. They no longer hang under it, so
        // they do not go with it, and the method returns without touching its members again.
        OnCloseCompleted();
        return;
    }
    PlayState(m_CloseAnimation);
}

void ViewWinningStreakConfig::OnCloseCompleted() {
    if (ViewOwner != nullptr) {
        ViewOwner->RemoveReference();
    }
}

void ViewWinningStreakConfig::OnAnimationEvent(const platform::ui::AnimationEvent& event) {
    if (event.functionName == kOpenCompleted) {
        OnOpenCompleted();
    } else if (event.functionName == kCloseCompleted) {
        OnCloseCompleted();
    }
}

void ViewWinningStreakConfig::Recycle() {
    // A plate that goes before its boosters took off (the level ends) leaves them to the board rather than
    // taking their objects along.
    if (!m_HasTakenOff && m_SpawnViewChips.IsVaild() && m_ViewSpawner != nullptr && m_ViewSpawner->Root() != nullptr) {
        // Has to come before ReleaseLists, which drops the handles this loop needs. After a
        // take-off the step is skipped, as the boosters already hang under the root.
        platform::ui::Transform* root = platform::ui::Transform::Of(m_ViewSpawner->Root());
        for (const ViewChipHandle& booster : m_SpawnViewChips.List()) {
            if (platform::ui::Transform* transform = TransformOf(booster)) {
                transform->SetParent(root, true);
            }
        }
    }
    ReleaseLists();
    m_ShownTier = -1;
    m_HasTakenOff = false;
    ViewConfig::Recycle();
}

// Callers check m_Animator for null first. Starting layer 0 at time 0 plays the state from its
// beginning, also when the plate is shown again.
void ViewWinningStreakConfig::PlayState(const std::string& state) {
    m_Animator->SetEnabled(true);
    m_Animator->Play(state, 0, 0.0f);
}

// Each handle is replaced with an empty one after its release, so calling this again, as OnOpen
// does after a Recycle, releases nothing twice.
void ViewWinningStreakConfig::ReleaseLists() {
    for (ListHandle<ViewChipHandle>* list : {&m_ReplaceViewChips, &m_SpawnViewChips}) {
        if (list->IsVaild()) {
            list->RemoveReference();
        }
        *list = {};
    }
    if (m_SpawnPoses.IsVaild()) {
        m_SpawnPoses.RemoveReference();
    }
    m_SpawnPoses = {};
}

} // namespace orvel::match3::view
