/*
 * Restyles a task tab for its selected or unselected state.
 */
#include "shop/battlepass/panels/UIBattlepassTaskTabWidget.h"

#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"

namespace orvel::shop::battlepass {

void UIBattlepassTaskTabWidget::Refresh(bool selected) {
    // The colour stays white and only the alpha changes, 1.0 or 0.6, so icon and text fade
    // together; missing children are skipped.
    const platform::ui::Color colour{1.0f, 1.0f, 1.0f, selected ? 1.0f : kUnselectedAlpha};
    if (auto* base = GetUIRef<platform::ui::Image>("BaseImg")) {
        base->SetEnabled(selected);
    }
    if (auto* icon = GetUIRef<platform::ui::Image>("IconImg")) {
        icon->SetColor(colour);
    }
    if (auto* text = GetUIRef<platform::ui::Text>("Text")) {
        text->SetColor(colour);
    }
}

} // namespace orvel::shop::battlepass
