/*
 * Shows a confirm button beside a tapped point and runs the caller's action when it is pressed.
 * One overlay can serve many callers: each call moves the button and replaces the previous
 * listener, and hiding the overlay drops it.
 */
#include "profile/widgets/UIUserCardTriggerConfirmPanel.h"

#include "platform/core/GameObject.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Button.h"

namespace orvel::profile::widgets {

void UIUserCardTriggerConfirmPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIUserCardTriggerConfirmPanel>(std::string(kClassName), "UIBase")
        .Field("BtnPosOffset", &UIUserCardTriggerConfirmPanel::BtnPosOffset);
}

// The button's size is measured once here and reused for each placement. The guard also keeps the
// background from getting a second Hide listener.
void UIUserCardTriggerConfirmPanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    if (const auto* trigger = GetUIRef<platform::ui::Button>("TriggerBtn")) {
        if (const auto* rect = platform::ui::RectTransform::Of(trigger->GetGameObject())) {
            btnWidth = rect->GetSize().x;
            btnHeight = rect->GetSize().y;
        }
    }
    if (auto* background = GetUIRef<platform::ui::Button>("BackgroundBtn")) {
        background->OnClick().AddListener([this] { Hide(); });
    }
}

void UIUserCardTriggerConfirmPanel::Hide() {
    GetGameObject()->SetActive(false);
}

void UIUserCardTriggerConfirmPanel::OnDisable() {
    UIBase::OnDisable();
    if (auto* trigger = GetUIRef<platform::ui::Button>("TriggerBtn")) {
        trigger->OnClick().RemoveAllListeners();
    }
}

void UIUserCardTriggerConfirmPanel::SetTriggerBtnListenerAndPosition(std::function<void()> listener,
                                                                     platform::ui::Vector3 worldPosition) {
    // Activation and InitUIRefs come first, since the placement below needs the measured button
    // size.
    GetGameObject()->SetActive(true);
    InitUIRefs();
    auto* panel = platform::ui::RectTransform::Of(GetGameObject());
    auto* anchor = GetUIRef<platform::GameObject>("BtnPos");
    auto* trigger = GetUIRef<platform::ui::Button>("TriggerBtn");
    if (panel == nullptr || anchor == nullptr || trigger == nullptr) {
        return;
    }
    if (auto* at = platform::ui::RectTransform::Of(anchor)) {
        at->SetPosition(worldPosition);
    }
    localPos = panel->InverseTransformPoint(worldPosition);
    adjustedPosX = btnWidth * 0.5f + BtnPosOffset.x;
    adjustedPosY = btnHeight * 0.5f + BtnPosOffset.y;
    const platform::ui::Vector2 half = panel->GetSize() * 0.5f;
    // The button goes to the right of and below the point unless it would cross the panel's edge.
    // With a 1000 by 2000 panel, a 200 by 80 button and offset (20, 10), the shifts are 120 and
    // 50. At local x 300, 300 + 200 + 20 exceeds 500, so x becomes -120; at local y -960, -960 -
    // 50 is under -1000, so y becomes +50.
    btnPosition.x = localPos.x + btnWidth + BtnPosOffset.x > half.x ? -adjustedPosX : adjustedPosX;
    btnPosition.y = localPos.y - adjustedPosY < -half.y ? adjustedPosY : -adjustedPosY;
    if (auto* rect = platform::ui::RectTransform::Of(trigger->GetGameObject())) {
        rect->SetAnchoredPosition(btnPosition);
    }
    // Cleared before adding, so a press runs only the latest caller's action even if the overlay
    // was still showing for another.
    trigger->OnClick().RemoveAllListeners();
    trigger->OnClick().AddListener([this, listener = std::move(listener)] {
        if (listener) {
            listener();
        }
        Hide();
    });
}

} // namespace orvel::profile::widgets
