/*
 * Answers the spawn-collection action by flying the created chip from near its current position to
 * its target cell. OnAction attaches the trail, starts the animation and hands the controller a
 * move whose callback, FlyCallback, cleans up on landing.
 */
#include "match3/view/elements/ViewTinBoxConfig.h"

#include "match3/view/animation/BezierMove.h"
#include "match3/view/config/Match3ViewConfig.h"
#include "match3/view/core/ViewController.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/Transform.h"

#include <limits>

namespace orvel::match3::view {

void RegisterViewTinBoxConfigType() {
    platform::ui::ComponentRegistry::Register<ViewTinBoxConfig>("ViewTinBoxConfig", "ViewSpineConfig");
}

ViewTinBoxConfig::FlyCallback ViewTinBoxConfig::FlyCallback::Instance;

// The chip may be recycled during the flight, so its handle is checked before the trail is
// released and grade 0 is shown.
void ViewTinBoxConfig::FlyCallback::OnTick(ViewChipHandle chip) {
    if (chip.IsVaild()) {
        chip.ViewChip()->ReleaseEffects();
        chip.ViewChip()->SetGrade(0);
    }
}

void ViewTinBoxConfig::OnAction(EChipActionType chipActionType, IActionParam* chipActionParam) {
    // Any other action type leaves param null, which ends in the same early return as a chip that
    // cannot be found.
    const auto* param = chipActionType == EChipActionType::CollectionCreator_SpawnCollection
                            ? dynamic_cast<const CollectionCreatorSpawnCollection*>(chipActionParam)
                            : nullptr;
    ViewController* controller = GetViewController();
    ViewChip* chip = param != nullptr && controller != nullptr ? controller->GetChip(param->ChipKey) : nullptr;
    if (chip == nullptr) {
        return;
    }
    const platform::ui::Transform* transform = chip->GetTransform();
    const platform::ui::Vector3 at = transform != nullptr ? transform->GetPosition() : platform::ui::Vector3();
    const platform::ui::Vector3 to = controller->GetPos(static_cast<float>(param->TargetPos.x),
                                                        static_cast<float>(param->TargetPos.y), chip->ChipId);
    if (!m_FlyTrailEffect.empty()) {
        chip->AttachEffect(m_FlyTrailEffect);
    }
    // ViewSpineConfig::PlayAnimation takes a NaN length as none given and keeps the authored
    // speed.
    chip->PlayAnimation("tin_fly", false, std::numeric_limits<float>::quiet_NaN());
    // Both axes are shifted by 0.58, so a chip at (3, 2) starts its flight from (3.58, 2.58).
    BezierMove move({at.x + 0.58f, at.y + 0.58f}, {to.x, to.y},
                    ViewController::GetTime(static_cast<float>(param->FlyFrame)));
    move.Curve = &controller->Config().CollectionCreatorFlyCurve;
    move.HighSortingOrder = true;
    move.Callback = controller->GetPool().GetTick(FlyCallback::Instance, ViewChipHandle(Handle<ViewChip>(*chip)));
    controller->PlayAnimation(chip, move);
}

} // namespace orvel::match3::view
