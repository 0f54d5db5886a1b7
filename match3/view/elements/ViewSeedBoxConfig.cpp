/*
 * Throws an effect from the box to each target cell and keeps the chip there hidden until the
 * effect arrives. OnAction handles the same spawn and complete actions as the magic hat; for a
 * spawn it calls OnFlyChip per chip, which hides the chip, spawns the effect and plays its move.
 * The move's callback, FlyCallback, shows the chip again and schedules the effect's removal.
 * m_IsCompleted holds back grade changes from completion until OnInit.
 */
#include "match3/view/elements/ViewSeedBoxConfig.h"

#include "match3/view/animation/BezierMove.h"
#include "match3/view/config/Match3ViewConfig.h"
#include "match3/view/core/ViewController.h"
#include "match3/view/effects/EffectSpawner.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/Transform.h"

namespace orvel::match3::view {

void RegisterViewSeedBoxConfigType() {
    platform::ui::ComponentRegistry::Register<ViewSeedBoxConfig>("ViewSeedBoxConfig", "ViewAnimatorConfig")
        .Field("m_FlyEffect", &ViewSeedBoxConfig::m_FlyEffect);
}

ViewSeedBoxConfig::FlyCallback ViewSeedBoxConfig::FlyCallback::Instance;

void ViewSeedBoxConfig::FlyCallback::OnTick(ViewChipHandle chip, EffectSpawner* spawner, EffectHandle effect) {
    // The two halves are independent: if the chip's view is gone, the effect must still be removed
    // or it would stay on the board.
    if (chip.IsVaild()) {
        chip.ViewChip()->SetVisible(true);
    }
    if (spawner != nullptr) {
        spawner->DelayRemove(effect.Get(), 1.0f);
    }
}

void ViewSeedBoxConfig::OnInit(View* viewOwner) {
    ViewAnimatorConfig::OnInit(viewOwner);
    // A pooled view reused for another box starts uncompleted.
    m_IsCompleted = false;
}

void ViewSeedBoxConfig::OnMinusGrade(EColor color, uint32_t patternId, int32_t prevGrade, int32_t currGrade) {
    if (!m_IsCompleted) {
        ViewAnimatorConfig::OnMinusGrade(color, patternId, prevGrade, currGrade);
    }
}

void ViewSeedBoxConfig::OnAction(EChipActionType chipActionType, IActionParam* chipActionParam) {
    auto* chip = dynamic_cast<ViewChip*>(ViewOwner);
    if (chipActionType == EChipActionType::FireMagicHatComplete) {
        // The flag is set before the grade drops to -1, so a grade loss reported from inside
        // SetGrade is already ignored.
        m_IsCompleted = true;
        if (chip != nullptr) {
            chip->SetGrade(-1);
        }
        return;
    }
    if (chipActionType != EChipActionType::FireMagicHatSpawnChip) {
        return;
    }
    const auto* param = dynamic_cast<const MagicHatSpawnChipParam*>(chipActionParam);
    if (param == nullptr) {
        return;
    }
    const Match3ViewConfig* tuning = Config();
    // The tuning's frames lengthen the flight instead of postponing it: a FlyFrame of 30 with a
    // tuning of 6 gives 36 frames, which OnFlyChip turns into 0.6 seconds.
    const int32_t flyFrame = param->FlyFrame + (tuning != nullptr ? tuning->SeedBoxDelayFlyFrame : 0);
    const std::pair<int2, int32_t> throws[] = {{param->TargetPos1, param->ChipKey1},
                                               {param->TargetPos2, param->ChipKey2},
                                               {param->TargetPos3, param->ChipKey3}};
    for (const auto& [target, key] : throws) {
        if (key >= 1) {
            OnFlyChip(target, key, flyFrame);
        }
    }
    // Chips are thrown even from a completed box; only its grade stays as completion left it.
    if (!m_IsCompleted && chip != nullptr) {
        chip->SetGrade(param->MagicHatGrade);
    }
}

void ViewSeedBoxConfig::OnFlyChip(int2 targetPos, int32_t chipKey, int32_t flyFrame) {
    ViewController* controller = GetViewController();
    ViewChip* chip = controller != nullptr ? controller->GetChip(chipKey) : nullptr;
    // The spawner is checked before the chip is hidden, since without an effect no callback would
    // ever show the chip again.
    if (chip == nullptr || m_EffectSpawner == nullptr) {
        return;
    }
    chip->SetVisible(false);
    const platform::ui::Transform* transform = platform::ui::Transform::Of(GetGameObject());
    const platform::ui::Vector3 from = transform != nullptr ? transform->GetPosition() : platform::ui::Vector3();
    const platform::ui::Vector3 to =
        controller->GetPos(static_cast<float>(targetPos.x), static_cast<float>(targetPos.y));
    EffectHandle effect;
    const ViewChipHandle chipHandle{Handle<ViewChip>(*chip)};
    if (m_FlyEffect.empty() || !m_EffectSpawner->Spawn(m_FlyEffect, from, effect) || effect.Get() == nullptr) {
        // Nothing flies: the chip shows at once.
        chip->SetVisible(true);
        return;
    }
    BezierMove move({from.x, from.y}, {to.x, to.y}, static_cast<float>(flyFrame) / 60.0f);
    const Match3ViewConfig* tuning = Config();
    move.Curve = tuning != nullptr ? &tuning->SeedBoxFlyCurve : nullptr;
    // The callback carries handles, because the chip's view can go while the effect is in flight.
    move.Callback = controller->GetPool().GetTick(FlyCallback::Instance, chipHandle, m_EffectSpawner, effect);
    controller->PlayAnimation(effect.Get(), move);
}

} // namespace orvel::match3::view
