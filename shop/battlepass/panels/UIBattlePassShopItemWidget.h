#pragma once
// One row of the pass shop: the goods' icon and count, the price in tokens, the purchases left this season
// and the buy button, or the sold-out mark once the limit is reached.
//
//   row->RefreshShopItem(goodsId, [&] { RefreshCoinNum(); });
//
// Children bound by name: "Icon" (icon loader), "NumText " (the name ends with a space), "LimitText",
// "CostText" (texts), "BuyButton", "NotBuy". Main thread only.

#include "ui/framework/UIWidget.h"

#include <cstdint>
#include <functional>

namespace orvel::shop::battlepass {

class UIBattlePassShopItemWidget : public ui::UIWidget {
public:
    void RefreshShopItem(int32_t goodsId, std::function<void()> buyClick);
    void RefreshUI();
    void OnBuyButtonClick();
    int32_t GoodsId() const { return m_goodsId; }

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    int32_t m_goodsId = 0;
    std::function<void()> m_buyClick;
};

} // namespace orvel::shop::battlepass
