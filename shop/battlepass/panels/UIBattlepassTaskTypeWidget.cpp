/*
 * Switches one task type entry between its two looks and reports taps to its owner. A tap changes
 * nothing here by itself: the owner gets the widget through the callback and calls ExchangeStatus
 * on the entries concerned.
 */
#include "shop/battlepass/panels/UIBattlepassTaskTypeWidget.h"

#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "shop/battlepass/panels/BattlepassPanels.h"

namespace orvel::shop::battlepass {

using P = BattlepassPanels;

void UIBattlepassTaskTypeWidget::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("Select", [this] { OnSelectClick(); });
}

void UIBattlepassTaskTypeWidget::RefreshUI(std::function<void(UIBattlepassTaskTypeWidget&)> onSelect) {
    InitUIRefs();
    OnSelect = std::move(onSelect);
}

void UIBattlepassTaskTypeWidget::ExchangeStatus(bool selected) {
    InitUIRefs();
    if (auto* base = GetUIRef<platform::ui::Image>("BaseImg")) {
        base->SetEnabled(selected);
    }
    if (auto* select = GetUIRef<platform::ui::Button>("Select")) {
        // The selected entry's button is off, so it cannot be chosen again until it is deselected.
        select->SetEnabled(!selected);
    }
    P::SetShown(*this, "SelectModel", selected);
    P::SetShown(*this, "UnselectModel", !selected);
}

void UIBattlepassTaskTypeWidget::OnSelectClick() {
    // Calling an empty std::function throws, and the callback is unset until RefreshUI has run.
    if (OnSelect) {
        OnSelect(*this);
    }
}

} // namespace orvel::shop::battlepass
