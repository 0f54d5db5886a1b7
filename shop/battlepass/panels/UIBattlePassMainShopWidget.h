#pragma once
// One row of a pass grade's card (UIBattlePassPassCheckWidget): an icon and a count, or a sprite of the
// "BattlepassUI" atlas and a text.
//
//   row->RefreshUI(11, 50);                           // diamonds x50: the item's icon, "50"
//   row->RefreshUI("perk_levels", "ui_Newbattlepass_perk_levels");
//
// Children bound by name: "PropImg" (image loader), "PropNum" (text). Main thread only.

#include "ui/framework/UIWidget.h"

#include <cstdint>
#include <string_view>

namespace orvel::shop::battlepass {

class UIBattlePassMainShopWidget : public ui::UIWidget {
public:
    void RefreshUI(int32_t itemId, int32_t count);
    void RefreshUI(std::string_view sprite, std::string_view textKey);
};

} // namespace orvel::shop::battlepass
