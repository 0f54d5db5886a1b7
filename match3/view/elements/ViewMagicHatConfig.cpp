/*
 * Turns the engine's hat actions into chip flights, skeleton animations, sound and effects. A
 * spawn action passes from OnAction to OnSpawnChip, which hands the chips to OnFlyChip and then
 * plays the hat's own animation; a flight starts later, when the controller's delay tick calls
 * DelayFlyChip. m_NeedReset joins two paths: OnSpawnChip arms it together with a delay tick, and
 * whichever of OnTick and OnMinusGrade comes first clears it. OnComplete sets m_IsCompleted, which
 * the other methods check before they touch idle, click or reset.
 */
#include "match3/view/elements/ViewMagicHatConfig.h"

#include "match3/engine/core/interface/Providers.h"
#include "match3/view/animation/BezierMove.h"
#include "match3/view/config/Match3ViewConfig.h"
#include "match3/view/core/ViewController.h"
#include "platform/ui/animation/Skeleton.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/Transform.h"

namespace orvel::match3::view {

namespace {

// GetIdleAnimation returns a reference, so the string it hands out for a completed hat needs
// static lifetime; a local one would dangle.
const std::string kNoIdle;

} // namespace

void RegisterViewMagicHatConfigType() {
    platform::ui::ComponentRegistry::Register<ViewMagicHatConfig>("ViewMagicHatConfig", "ViewSpineConfig")
        .Field("m_ResetAnimation", &ViewMagicHatConfig::m_ResetAnimation)
        .Field("m_DefualtIdleAnimation", &ViewMagicHatConfig::m_DefualtIdleAnimation)
        .Field("m_CompleteIdleAnimation", &ViewMagicHatConfig::m_CompleteIdleAnimation)
        .Field("m_CompleteEffect", &ViewMagicHatConfig::m_CompleteEffect);
}

// One instance serves every pending throw: it has no fields of its own, and the data of each
// flight travels in the tick's arguments.
ViewMagicHatConfig::DelayFlyChip ViewMagicHatConfig::DelayFlyChip::Instance;

void ViewMagicHatConfig::DelayFlyChip::OnTick(ViewController* controller, ViewChipHandle chip,
                                              platform::ui::Vector3 from, platform::ui::Vector3 to, float flyTime) {
    // The tick runs some time after the throw, so the handle is checked before the chip behind it
    // is used.
    if (controller == nullptr || !chip.IsVaild()) {
        return;
    }
    BezierMove move({from.x, from.y}, {to.x, to.y}, flyTime);
    // The curve is passed by address and stays in the controller's configuration.
    move.Curve = &controller->Config().MagicHatFlyCurve;
    move.HighSortingOrder = true;
    controller->PlayAnimation(chip.ViewChip(), move);
}

void ViewMagicHatConfig::OnInit(View* viewOwner) {
    ViewSpineConfig::OnInit(viewOwner);
    m_IsCompleted = false;
    m_NeedReset = false;
}

// The grade entry is ignored: one idle animation serves all grades until completion.
const std::string& ViewMagicHatConfig::GetIdleAnimation(const ViewSpineGrade&) const {
    return m_IsCompleted ? kNoIdle : m_DefualtIdleAnimation;
}

void ViewMagicHatConfig::OnClick(EColor color, int32_t grade) {
    if (!m_IsCompleted) {
        ViewSpineConfig::OnClick(color, grade);
    }
}

void ViewMagicHatConfig::OnMinusGrade(EColor color, uint32_t patternId, int32_t prevGrade, int32_t currGrade) {
    // Clearing the flag here turns the delay tick that is still registered into a no-op, so the
    // reset does not play twice. The reset goes before the base call, so whatever the base does
    // for the lost grade comes on top of it.
    if (m_NeedReset) {
        m_NeedReset = false;
        PlayResetAnimation();
    }
    ViewSpineConfig::OnMinusGrade(color, patternId, prevGrade, currGrade);
}

void ViewMagicHatConfig::OnTick() {
    if (m_NeedReset) {
        m_NeedReset = false;
        PlayResetAnimation();
    }
}

void ViewMagicHatConfig::PlayResetAnimation() {
    // A tick registered before completion can arrive after it; without this check the reset would
    // run over the complete idle.
    if (m_IsCompleted || m_ResetAnimation.empty()) {
        return;
    }
    // The setup pose comes first so that the reset does not start from the pose the destroy
    // animation ended in.
    if (m_Skeleton != nullptr) {
        m_Skeleton->SetToSetupPose();
    }
    SetAnimation(ETrackIndex::Grade, m_ResetAnimation);
}

// Both handled actions end here, and any other action is dropped without reaching the base class.
void ViewMagicHatConfig::OnAction(EChipActionType chipActionType, IActionParam* chipActionParam) {
    if (chipActionType == EChipActionType::FireMagicHatSpawnChip) {
        if (const auto* param = dynamic_cast<const MagicHatSpawnChipParam*>(chipActionParam)) {
            OnSpawnChip(*param);
        }
    } else if (chipActionType == EChipActionType::FireMagicHatComplete) {
        OnComplete();
    }
}

void ViewMagicHatConfig::OnSpawnChip(const MagicHatSpawnChipParam& param) {
    const std::pair<int2, int32_t> throws[] = {
        {param.TargetPos1, param.ChipKey1}, {param.TargetPos2, param.ChipKey2}, {param.TargetPos3, param.ChipKey3}};
    for (const auto& [target, key] : throws) {
        // A key below 1 marks an unused slot: keys 12, 0 and 7 throw the first and third chip
        // only.
        if (key >= 1) {
            OnFlyChip(target, key, param.FlyFrame);
        }
    }
    auto* chip = dynamic_cast<ViewChip*>(ViewOwner);
    if (chip != nullptr) {
        chip->SetGrade(param.MagicHatGrade);
    }
    const EColor color = chip != nullptr ? chip->Color : config::EColor_None;
    if (const ViewSpineGrade* entry = TryGetGradeConfig(0, color)) {
        // Working on a copy keeps the names and offsets valid to the end of the block, whatever
        // the calls in between do to the list that entry points into.
        const ViewSpineGrade grade = *entry;
        const platform::ui::SkeletonAnimationInfo* destroy =
            !grade.DestroyAnimation.empty() && m_Skeleton != nullptr && m_Skeleton->GetSkeletonData() != nullptr
                ? m_Skeleton->GetSkeletonData()->FindAnimation(grade.DestroyAnimation)
                : nullptr;
        // Without a name, a skeleton or a matching animation there is no length to wait for, so no
        // reset is armed either; the effect below still spawns.
        if (destroy != nullptr) {
            SetAnimation(ETrackIndex::Grade, grade.DestroyAnimation);
            ViewController* controller = GetViewController();
            if (param.NeedReset && controller != nullptr) {
                m_NeedReset = true;
                controller->RegisterDelayTick(destroy->duration, controller->GetPool().GetTick(*this));
            }
        }
        SpawnEffect(grade.DestroyEffect, {grade.DestroyEffectOffset.x, grade.DestroyEffectOffset.y, 0.0f},
                    grade.DestroyEffectDelay, color);
    }
    if (ViewController* controller = GetViewController(); controller != nullptr && chip != nullptr) {
        controller->PlayDestroySound(chip->ChipId, 0);
    }
}

void ViewMagicHatConfig::OnComplete() {
    // Set before anything else, so a reset still pending from an earlier throw finds the hat
    // completed.
    m_IsCompleted = true;
    const auto* chip = dynamic_cast<const ViewChip*>(ViewOwner);
    // Only the sound depends on the chip type; the animation and effect below run for any owner.
    if (chip != nullptr && chip->ChipType == config::EChipType_MagicHat) {
        if (ISoundSystem* sound = chip->SoundSystem()) {
            sound->PlaySound("SE_Obstacle_Shoebox_32");
        }
    }
    if (m_Skeleton != nullptr) {
        m_Skeleton->GetAnimationState().ClearTracks();
        m_Skeleton->SetToSetupPose();
    }
    SetAnimation(ETrackIndex::Default, m_CompleteIdleAnimation);
    SpawnEffect(m_CompleteEffect, {}, 0.0f, config::EColor_None);
}

void ViewMagicHatConfig::OnFlyChip(int2 targetPos, int32_t chipKey, int32_t flyFrame) {
    ViewController* controller = GetViewController();
    ViewChip* chip = controller != nullptr ? controller->GetChip(chipKey) : nullptr;
    if (chip == nullptr) {
        return;
    }
    const platform::ui::Transform* transform = chip->GetTransform();
    // Read before the chip is parked, or the flight would start from the parking position.
    const platform::ui::Vector3 from = transform != nullptr ? transform->GetPosition() : platform::ui::Vector3();
    const platform::ui::Vector3 to =
        controller->GetPos(static_cast<float>(targetPos.x), static_cast<float>(targetPos.y), chip->ChipId);
    chip->SetPosition({ParkedAt, ParkedAt, 0.0f});
    const Match3ViewConfig& tuning = controller->Config();
    // Two separate times are in play: the tuning's frames delay the start, while flyFrame becomes
    // the length of the flight. The chip goes in as a handle because its view may be gone when the
    // tick fires.
    controller->RegisterDelayTick(ViewController::GetTime(static_cast<float>(tuning.MagicHatDelayFlyFrame)),
                                  controller->GetPool().GetTick(DelayFlyChip::Instance, controller,
                                                                ViewChipHandle(Handle<ViewChip>(*chip)), from, to,
                                                                ViewController::GetTime(static_cast<float>(flyFrame))));
}

} // namespace orvel::match3::view
