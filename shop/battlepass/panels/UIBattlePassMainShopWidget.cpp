/*
 * Fills a card row in one of two forms, item and count or sprite and text key. Both write the same
 * two children, so the latest call decides what shows.
 */
#include "shop/battlepass/panels/UIBattlePassMainShopWidget.h"

#include "platform/l10n/LocalizedString.h"
#include "platform/ui/widgets/Text.h"
#include "shop/battlepass/panels/BattlepassPanels.h"
#include "ui/framework/loaders/SpriteLoader.h"

#include <string>

namespace orvel::shop::battlepass {

using P = BattlepassPanels;

void UIBattlePassMainShopWidget::RefreshUI(int32_t itemId, int32_t count) {
    P::LoadItemIcon(*this, "PropImg", itemId);
    P::SetText(*this, "PropNum", std::to_string(count));
}

void UIBattlePassMainShopWidget::RefreshUI(std::string_view sprite, std::string_view textKey) {
    // "perk_levels" loads "BattlepassUI/perk_levels". Image and label are looked up separately, so
    // a missing one leaves the other working.
    if (auto* loader = GetUIRef<ui::SpriteLoader>("PropImg")) {
        loader->Load("BattlepassUI/" + std::string(sprite));
    }
    if (auto* label = GetUIRef<platform::ui::Text>("PropNum")) {
        label->SetLocalizedString(platform::l10n::LocalizedString("Match3", std::string(textKey)));
    }
}

} // namespace orvel::shop::battlepass
