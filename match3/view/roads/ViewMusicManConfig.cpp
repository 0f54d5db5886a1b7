/*
 * Turns a road step into motion: OnAction lets only RoadBegin_Move through, and OnMove moves the
 * man and the chip he swaps with over the same time. On the completing step the man is handed to
 * the music box and aimed at a point near it, with m_JumpAnimation played in place of
 * m_FireAnimation.
 */
#include "match3/view/roads/ViewMusicManConfig.h"

#include "match3/view/animation/ViewMove.h"
#include "match3/view/core/ViewController.h"
#include "match3/view/roads/ViewMusicBoxConfig.h"
#include "match3/view/views/ViewChip.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/Transform.h"

namespace orvel::match3::view {

namespace {

// A straight move over `duration` seconds; at once when there is no time to move in.
void MoveTo(ViewController& controller, ViewChip& view, platform::ui::Vector3 target, float duration) {
    if (duration > 0.0f) {
        controller.PlayAnimation(&view, ViewMove(float2{target.x, target.y}, duration, nullptr, nullptr));
        return;
    }
    // The timed move is given only x and y, so the immediate placement likewise keeps the view's
    // present z.
    platform::ui::Vector3 position = target;
    if (const auto* transform = view.GetTransform()) {
        position.z = transform->GetPosition().z;
    }
    view.SetPosition(position);
}

} // namespace

void ViewMusicManConfig::RegisterType() {
    platform::ui::ComponentRegistry::Register<ViewMusicManConfig>("ViewMusicManConfig", "ViewAnimatorConfig")
        .Field("m_FireAnimation", &ViewMusicManConfig::m_FireAnimation)
        .Field("m_JumpAnimation", &ViewMusicManConfig::m_JumpAnimation);
}

void ViewMusicManConfig::OnAction(EChipActionType chipActionType, IActionParam* chipActionParam) {
    if (chipActionType != EChipActionType::RoadBegin_Move) {
        return;
    }
    if (const auto* param = dynamic_cast<const RoadBeginMoveParam*>(chipActionParam)) {
        OnMove(*param);
    }
}

void ViewMusicManConfig::OnMove(const RoadBeginMoveParam& param) {
    ViewController* controller = GetViewController();
    auto* man = dynamic_cast<ViewChip*>(ViewOwner);
    if (controller == nullptr || man == nullptr) {
        return;
    }
    const float duration = ViewController::GetTime(static_cast<float>(param.Frame));
    // Keys below 1 stand for no swap. Otherwise the chip goes to the cell the man is leaving.
    if (param.SwapChipKey >= 1) {
        if (ViewChip* swapped = controller->GetChip(param.SwapChipKey)) {
            MoveTo(*controller, *swapped, controller->GetPos(param.FromPos), duration);
        }
    }
    platform::ui::Vector3 target = controller->GetPos(param.ToPos);
    if (param.IsCompleted) {
        if (ViewChip* box = controller->GetChip(param.MusicBoxKey)) {
            if (auto* boxConfig = dynamic_cast<ViewMusicBoxConfig*>(box->GetViewConfig())) {
                // The box takes the man over before his key is removed from the controller, as
                // this method still moves him at the end.
                boxConfig->AddViewMan(man);
            }
            controller->RemoveChip(man->Key);
            // The jump ends 0.3 above the target cell and then 30 percent of the way from there to
            // the box. With the cell at y 2.0 and the box at y 4.0 that is 2.3 + 1.7 * 0.3 = 2.81.
            // A box without a transform leaves the lifted point as it is.
            const platform::ui::Vector3 lifted{target.x, target.y + 0.3f, target.z};
            const platform::ui::Vector3 boxPosition =
                box->GetTransform() != nullptr ? box->GetTransform()->GetPosition() : lifted;
            target = lifted + (boxPosition - lifted) * 0.3f;
        }
        // IsCompleted alone selects the jump: when no box is found the man still jumps, but to the
        // plain cell position.
        if (!m_JumpAnimation.empty()) {
            Play(m_JumpAnimation);
        }
    } else if (!m_FireAnimation.empty()) {
        Play(m_FireAnimation);
    }
    MoveTo(*controller, *man, target, duration);
}

} // namespace orvel::match3::view
