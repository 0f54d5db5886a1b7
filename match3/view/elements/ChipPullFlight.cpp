/*
 * Sends one chip view along a curve to a target and runs the caller's tick at the end. The view
 * comes from the controller's table or newly from the spawner, and from there both take the same
 * path through one BezierMove.
 */
#include "match3/view/elements/ChipPullFlight.h"

#include "match3/view/animation/BezierMove.h"
#include "match3/view/core/ViewController.h"
#include "match3/view/spawn/ViewSpawner.h"
#include "match3/view/views/ViewConfig.h"
#include "platform/ui/scene/Transform.h"

namespace orvel::match3::view {

bool FlyChipIn(ViewConfig& element, const CollectChipParam& param, platform::ui::Vector3 target,
               const platform::ui::AnimationCurve* curve, ITick<>& landed) {
    ViewController* controller = element.GetViewController();
    // Tested before the chip table is touched, so a false answer leaves the table as it was and
    // landed is not passed on.
    if (controller == nullptr || element.m_ViewSpawner == nullptr) {
        return false;
    }
    ViewChip* chip = controller->GetChip(param.Info.Key);
    if (chip != nullptr) {
        // The chip's own view flies; the flight gives back the table's reference when it lands.
        controller->RemoveChip(param.Info.Key);
    } else {
        ViewChipHandle fresh = element.m_ViewSpawner->SpawnChip(param.Info, nullptr);
        chip = fresh.ViewChip();
        chip->SetPosition(controller->GetPos(static_cast<float>(param.Info.Pos.x), static_cast<float>(param.Info.Pos.y),
                                             param.Info.ChipId));
    }
    // Read after the placing above, so a fresh view starts from its cell and an existing one from
    // wherever it stands now.
    const platform::ui::Transform* transform = chip->GetTransform();
    const platform::ui::Vector3 from = transform != nullptr ? transform->GetPosition() : platform::ui::Vector3();
    BezierMove move({from.x, from.y}, {target.x, target.y},
                    ViewController::GetTime(static_cast<float>(param.FlyFrame)));
    move.Curve = curve;
    move.CompleteRecycleView = true;
    move.HighSortingOrder = true;
    move.Callback = controller->GetPool().GetTick(landed);
    controller->PlayAnimation(chip, move);
    return true;
}

} // namespace orvel::match3::view
