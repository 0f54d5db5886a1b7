/*
 * Answers the engine's printer actions with animations, an effect and a completed flag, and sends
 * a receipt to the goal on each collection. OnAction does the printer's part first and then passes
 * every action on to ViewSpineConfig. The flag gates clicks only: fire actions and collections
 * still go through after completion.
 */
#include "match3/view/elements/ViewReceiptPrintConfig.h"

#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/Transform.h"

#include <limits>

namespace orvel::match3::view {

void RegisterViewReceiptPrintConfigType() {
    platform::ui::ComponentRegistry::Register<ViewReceiptPrintConfig>("ViewReceiptPrintConfig", "ViewSpineConfig")
        .Field("m_ReceiptAsset", &ViewReceiptPrintConfig::m_ReceiptAsset)
        .Field("m_FireAnimation1", &ViewReceiptPrintConfig::m_FireAnimation1)
        .Field("m_FireCompleteAnimation", &ViewReceiptPrintConfig::m_FireCompleteAnimation)
        .Field("m_CompeteEffect", &ViewReceiptPrintConfig::m_CompeteEffect);
}

void ViewReceiptPrintConfig::OnInit(View* viewOwner) {
    ViewSpineConfig::OnInit(viewOwner);
    // A pooled view reused for another printer starts uncompleted.
    m_IsCompleted = false;
}

void ViewReceiptPrintConfig::OnClick(EColor color, int32_t grade) {
    if (!m_IsCompleted) {
        ViewSpineConfig::OnClick(color, grade);
    }
}

// The colour and both grades are ignored, so the same receipt flies whatever was collected. It
// starts at the printer's position, or at a default Vector3 when there is no transform.
void ViewReceiptPrintConfig::OnCollect(EColor, int32_t, int32_t, const FlyGoalParam& flyParam,
                                       IFlyGoalAction* flyAction) {
    const platform::ui::Transform* transform = platform::ui::Transform::Of(GetGameObject());
    CollectGoal(m_ReceiptAsset, config::EColor_None,
                transform != nullptr ? transform->GetPosition() : platform::ui::Vector3(), flyParam, flyAction);
}

void ViewReceiptPrintConfig::OnAction(EChipActionType chipActionType, IActionParam* chipActionParam) {
    if (chipActionType == EChipActionType::FireReceiptPrinterComplete) {
        PlayAnimation(m_FireCompleteAnimation, false, std::numeric_limits<float>::quiet_NaN());
        SpawnEffect(m_CompeteEffect, {}, 0.0f, config::EColor_None);
        m_IsCompleted = true;
    } else if (chipActionType == EChipActionType::FireReceiptPrinter) {
        const auto* param = dynamic_cast<const FireReceiptPrinterParam*>(chipActionParam);
        // The cast gives null for a missing parameter or one of another type, so such an action
        // plays nothing here but still reaches the base call below.
        if (param != nullptr && param->NeedCollect && !m_FireAnimation1.empty()) {
            PlayAnimation(m_FireAnimation1, false, std::numeric_limits<float>::quiet_NaN());
        }
    }
    ViewSpineConfig::OnAction(chipActionType, chipActionParam);
}

} // namespace orvel::match3::view
