#pragma once
// The pass shop page inside the main panel: a row per offer of the season's shop list except the last one
// (the list in ascending `sort`), the tokens held, the back button and the button to buy more tokens.
//
//   shop->OnClickBack = [&] { ShopPanelBack(); };
//   shop->OnOpen();                  // shown; the rows are built the first time
//
// Children bound by name: "BackButton", "CoinButton" (buttons), "CoinNum" (text), "ShopItem" (the row
// template, a UIBattlePassShopItemWidget). Main thread only.

#include "ui/framework/UIWidget.h"

#include <functional>
#include <vector>

namespace orvel::shop::battlepass {

class UIBattlePassShopItemWidget;

class UIBattlePassMainShop : public ui::UIWidget {
public:
    std::function<void()> OnClickBack;

    void OnOpen();
    void OnClose();
    void RefreshUI();
    void RefreshCoinNum();
    void OnCoinButtonClick();
    const std::vector<UIBattlePassShopItemWidget*>& Rows() const { return m_rows; }

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    bool m_HadInit = false;
    std::vector<UIBattlePassShopItemWidget*> m_rows;
};

} // namespace orvel::shop::battlepass
