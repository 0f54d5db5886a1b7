/*
 * Registers both money panels and wires the buttons of the not-enough one; the other panel takes
 * its button handling from CloseOnlyPanel.
 */
#include "meta/makeup/suits/MakeUpMoneyPanels.h"

#include "platform/ui/prefab/ComponentRegistry.h"
#include "ui/framework/UIManager.h"

namespace orvel::meta::makeup::suits {

void MakeupMoneyNotEnoughPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<MakeupMoneyNotEnoughPanel>("MakeupMoneyNotEnoughPanel", "UIBase");
}

void MakeupMoneyNotEnoughPanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("ContinueBtn", [this] { OnContinueBtnClick(); });
    BindButton("CloseBtn", [this] { Close(); });
}

void MakeupMoneyNotEnoughPanel::OnContinueBtnClick() {
    // Fetched before Close, so the push does not depend on the state closing leaves this panel in.
    ui::UIManager* manager = Manager();
    Close();
    if (manager != nullptr) {
        manager->Push(kLevelStartPanel);
    }
}

void UIMatch3MakeUpMoneyPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIMatch3MakeUpMoneyPanel>("UIMatch3MakeUpMoneyPanel", "UIBase");
}

} // namespace orvel::meta::makeup::suits
