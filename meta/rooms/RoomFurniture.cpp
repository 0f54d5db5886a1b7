/*
 * Plays the adding and removing of one furniture piece as coroutines. RunAddTask and RunDeleteTask
 * both wait for RunFx, which loads an effect beside the piece, places it and holds for the planned
 * time; after that the piece is shown with its add state, or DeleteProcess plays the delete state
 * and hides it. The effect's handle is kept on the piece from the start of loading, so
 * ReleaseEffects can return it when the piece is disabled or destroyed. Since the piece can vanish
 * during a wait, the tasks hold an ObjectRef and look it up again before going on.
 */
#include "meta/rooms/RoomFurniture.h"

#include "meta/rooms/RoomFurnitureEffect.h"
#include "meta/rooms/RoomServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/scene/WorldRenderer.h"

#include <array>
#include <cmath>

namespace orvel::meta::rooms {
namespace {

using platform::ui::Vector3;

// Indexed by the value of RunTaskFx, so the order must match the enum: 7 gives
// "vfx_furniture_broom", and the empty name at 11 makes RunFx return without loading.
constexpr std::array<std::string_view, 12> kEffectNames = {
    "vfx_furniture",
    "vfx_furniture_box_close",
    "vfx_furniture_box_open",
    "vfx_furniture_hammer_screwdriver",
    "vfx_furniture_room_broom",
    "vfx_furniture_somke", // the asset's name as it is spelled
    "vfx_furniture_vacuum_cleaner",
    "vfx_furniture_broom",
    "vfx_furniture_ladder",
    "vfx_furniture_Roller_brush",
    "vfx_furniture_room_mop",
    "",
};

// Rounds to the nearest millisecond, because a float such as 0.7f is slightly below 0.7 and
// truncating would give 699 instead of 700.
int64_t Milliseconds(double seconds) {
    return static_cast<int64_t>(std::llround(seconds * 1000.0));
}

} // namespace

std::string_view RoomFurniture::EffectName(RunTaskFx fx) {
    // The unsigned cast turns a negative value into a huge index, so one bounds check covers both
    // ends: -1 becomes 4294967295 and gets the default.
    const auto index = static_cast<uint32_t>(fx);
    return index < kEffectNames.size() ? kEffectNames[index] : kDefaultFx;
}

void RoomFurniture::RegisterType() {
    // The numbers repeat the values of RunTaskFx; a new effect needs an entry there, here and in
    // kEffectNames.
    const std::vector<std::pair<std::string, int64_t>> fxNames = {
        {"VFXFurniture", 0}, {"VFXBoxClose", 1},    {"VFXBoxOpen", 2},       {"VFXHammerScrewdriver", 3},
        {"VFXRoomBroom", 4}, {"VFXSmoke", 5},       {"VFXVacuumCleaner", 6}, {"VFXBroom", 7},
        {"VFXLadder", 8},    {"VFXRollerBrush", 9}, {"VFXRoomMop", 10},      {"None", 11}};
    platform::ui::ComponentRegistry::Register<RoomFurniture>("RoomFurniture")
        .Field("m_RunTaskAnimationState", &RoomFurniture::m_RunTaskAnimationState)
        .Field("m_RunDeleteAnimationState", &RoomFurniture::m_RunDeleteAnimationState)
        .EnumField("mRunStartFX", &RoomFurniture::mRunStartFX, fxNames)
        .EnumField("mRunDeleteFX", &RoomFurniture::mRunDeleteFX, fxNames)
        .Field("fxAddPosition", &RoomFurniture::fxAddPosition)
        .Field("fxDeletePosition", &RoomFurniture::fxDeletePosition)
        .Field("fxAddScale", &RoomFurniture::fxAddScale)
        .Field("fxDeleteScale", &RoomFurniture::fxDeleteScale)
        .Field("addAnimTime", &RoomFurniture::addAnimTime)
        .Field("deleteAnimTime", &RoomFurniture::deleteAnimTime)
        .Field("m_Image", &RoomFurniture::m_Image);
}

void RoomFurniture::Awake() {
    m_Animator = GetGameObject()->GetComponent<platform::ui::Animator>();
}

// Until this has run both strings hold kDefaultFx, so an effect started earlier plays that one,
// even where the authored value is None.
void RoomFurniture::Start() {
    _mRunStartFxString = std::string(EffectName(mRunStartFX));
    _mRunDeleteFXString = std::string(EffectName(mRunDeleteFX));
}

void RoomFurniture::OnDisable() {
    ReleaseEffects();
}

void RoomFurniture::OnDestroy() {
    ReleaseEffects();
}

// The effects are siblings of the piece, not children, so hiding or destroying the piece does not
// take them along; they have to be given back here.
void RoomFurniture::ReleaseEffects() {
    RoomServices::ReleaseInstance(_mAddFxHandle);
    RoomServices::ReleaseInstance(_mDeleteFxHandle);
}

void RoomFurniture::InitAddState(bool isTaskCompleted) {
    GetGameObject()->SetActive(isTaskCompleted);
}

// Only ever hides: with false the piece stays as it is, while InitAddState sets it either way.
void RoomFurniture::InitDeleteState(bool isTaskCompleted) {
    if (isTaskCompleted) {
        GetGameObject()->SetActive(false);
    }
}

float RoomFurniture::PlayState(const std::string& state) {
    platform::ui::Animator* animator = m_Animator.Get();
    // Without an animator the length is 0, so RunAddTask goes on with a wait of 0 ms.
    if (animator == nullptr) {
        return 0.0f;
    }
    animator->SetEnabled(true);
    animator->Play(state);
    return animator->GetCurrentAnimatorStateInfo(0).length;
}

platform::Task<void> RoomFurniture::RunAddTask() {
    platform::ObjectRef<RoomFurniture> self(this);
    co_await RunAddFx();
    RoomFurniture* piece = self.Get();
    if (piece == nullptr) {
        co_return;
    }
    // Reached whether or not an effect played, since RunFx also completes when there is no name,
    // no catalog or a failed load.
    piece->GetGameObject()->SetActive(true);
    if (!piece->m_RunTaskAnimationState.empty()) {
        const float length = piece->PlayState(piece->m_RunTaskAnimationState);
        // A length of 0.8334 s is 833.4 ms and waits 834, so the wait is not shorter than the
        // state.
        const auto wait = static_cast<int64_t>(std::ceil(static_cast<double>(length) * 1000.0));
        co_await platform::Delay(wait);
    }
}

platform::Task<void> RoomFurniture::RunAddFx() {
    return RunFx(platform::ObjectRef<RoomFurniture>(this),
                 {_mRunStartFxString, fxAddPosition, fxAddScale, addAnimTime, false}, &RoomFurniture::_mAddFxHandle);
}

platform::Task<void> RoomFurniture::RunDeleteFx() {
    return RunFx(platform::ObjectRef<RoomFurniture>(this),
                 {_mRunDeleteFXString, fxDeletePosition, fxDeleteScale, deleteAnimTime, true},
                 &RoomFurniture::_mDeleteFxHandle);
}

// The plan is taken by value, so the coroutine owns its copy and needs no field of the piece after
// a wait. The member pointer says which of the two handles this run fills.
platform::Task<void> RoomFurniture::RunFx(platform::ObjectRef<RoomFurniture> self, FxPlan plan,
                                          platform::assets::InstantiateHandle RoomFurniture::*slot) {
    if (plan.name.empty()) {
        co_return;
    }
    platform::assets::AssetCatalog* catalog = RoomServices::Current().catalog;
    if (catalog == nullptr) {
        platform::log::Warning("[Room] no asset catalog: effect '{}' is not played", plan.name);
        co_return;
    }
    platform::GameObject* parent = self->GetGameObject()->GetParent();
    platform::assets::InstantiateHandle handle =
        catalog->InstantiateAsync(std::string(kAssetFolder) + plan.name, parent);
    // Stored before the wait, so a piece hidden during loading can already give the effect back.
    self.Get()->*slot = handle;
    co_await handle;
    RoomFurniture* piece = self.Get();
    if (piece == nullptr) {
        // The piece and its slot are gone, so the local copy of the handle is the one left to
        // release.
        RoomServices::ReleaseInstance(handle);
        co_return;
    }
    // Comes before the load result is checked: a removal shows the piece even when its effect
    // failed.
    if (plan.showOnLoad) {
        piece->GetGameObject()->SetActive(true);
    }
    platform::GameObject* effect =
        handle.Status() == platform::assets::AsyncStatus::Succeeded ? handle.Result().Get() : nullptr;
    if (effect == nullptr) {
        RoomServices::ReleaseInstance(handle);
        co_return;
    }
    if (auto* transform = effect->GetComponent<platform::ui::Transform>()) {
        transform->SetLocalPosition(Vector3{plan.position.x, plan.position.y, 0.0f});
        transform->SetLocalScale(Vector3{plan.scale, plan.scale, plan.scale});
        transform->SetLocalRotation(0.0f);
    }
    if (auto* fx = effect->GetComponent<RoomFurnitureEffect>()) {
        if (platform::ui::SpriteRenderer* image = piece->m_Image.Get()) {
            fx->SetShape(image->GetSprite());
        }
        // Two separate clocks start here: the effect is released after its own m_Duration, while
        // this task ends after plan.waitSeconds.
        fx->DelayRelease(handle);
    } else {
        platform::log::Warning("[Room] effect '{}' has no RoomFurnitureEffect", plan.name);
    }
    co_await platform::Delay(Milliseconds(plan.waitSeconds));
}

platform::Task<void> RoomFurniture::RunDeleteTask() {
    platform::ObjectRef<RoomFurniture> self(this);
    co_await RunDeleteFx();
    RoomFurniture* piece = self.Get();
    if (piece == nullptr) {
        co_return;
    }
    platform::log::Info("删除物件 {}", piece->GetGameObject()->GetName());
    if (piece->m_RunDeleteAnimationState.empty()) {
        piece->GetGameObject()->SetActive(false);
        co_return;
    }
    // RunFx shows the piece only once it has a name and a catalog; this covers the runs that
    // returned before that.
    piece->GetGameObject()->SetActive(true);
    piece->StartRoutine(piece->DeleteProcess());
}

platform::Routine RoomFurniture::DeleteProcess() {
    platform::ui::Animator* animator = m_Animator.Get();
    if (animator != nullptr) {
        animator->SetEnabled(true);
        animator->Play(m_RunDeleteAnimationState);
    }
    platform::log::Info("删除动画 {}", m_RunDeleteAnimationState);
    co_await platform::NextFrame{};
    // Looked up again because the animator may have been destroyed during the frame's wait. A
    // length of 1.2 s then hides the piece after 2 s; no animator gives 0.
    animator = m_Animator.Get();
    const float length = animator != nullptr ? animator->GetCurrentAnimatorStateInfo(0).length : 0.0f;
    co_await platform::Seconds{std::ceil(static_cast<double>(length))};
    GetGameObject()->SetActive(false);
}

} // namespace orvel::meta::rooms
