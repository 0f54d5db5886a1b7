/*
 * Shows one offer of the pass shop and buys it on a tap. The row keeps only the goods id and looks
 * the offer up again at each refresh, so price, limit and purchase count come from the current
 * season. After a purchase attempt the row redraws itself first and then tells its owner through
 * the callback, except when tokens are short, which only shows a toast.
 */
#include "shop/battlepass/panels/UIBattlePassShopItemWidget.h"

#include "shop/battlepass/Battlepass.h"
#include "shop/battlepass/panels/BattlepassPanels.h"
#include "shop/battlepass/panels/UIBattlepass.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/loaders/SpriteLoader.h"

#include <fmt/format.h>

namespace orvel::shop::battlepass {

using P = BattlepassPanels;

namespace {

// Returns a pointer into the season's shop table, or null without a season or a match. Callers use
// it at once and do not keep it.
const schema::config::BattlePassGoods* FindGoods(const Battlepass& pass, int32_t goodsId) {
    if (pass.Season() == nullptr) {
        return nullptr;
    }
    // Must stay a reference: the address of the element is returned, and that of a loop copy would
    // dangle.
    for (const auto& offer : pass.Season()->shop) {
        if (offer.row->goodsid() == goodsId) {
            return &offer;
        }
    }
    return nullptr;
}

} // namespace

void UIBattlePassShopItemWidget::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("BuyButton", [this] { OnBuyButtonClick(); });
}

void UIBattlePassShopItemWidget::RefreshShopItem(int32_t goodsId, std::function<void()> buyClick) {
    InitUIRefs();
    m_goodsId = goodsId;
    m_buyClick = std::move(buyClick);
    RefreshUI();
}

void UIBattlePassShopItemWidget::RefreshUI() {
    const Battlepass* pass = P::Pass();
    const schema::config::BattlePassGoods* goods = pass != nullptr ? FindGoods(*pass, m_goodsId) : nullptr;
    if (goods == nullptr) {
        return;
    }
    const int32_t bought = pass->ShopBuyCount(m_goodsId);
    // Without a named icon the first item supplies both icon and count; a named icon stands for
    // the whole offer and reads "x1".
    if (goods->row->goodsicon().empty()) {
        if (!goods->goods.empty()) {
            P::LoadItemIcon(*this, "Icon", goods->goods.front().itemId);
            P::SetText(*this, "NumText ", fmt::format("x{}", goods->goods.front().count));
        }
    } else {
        if (auto* icon = GetUIRef<ui::SpriteLoader>("Icon")) {
            icon->Load("Reward/" + goods->row->goodsicon());
        }
        P::SetText(*this, "NumText ", "x1");
    }
    P::SetText(*this, "CostText", std::to_string(goods->row->goodscost()));
    P::SetText(*this, "LimitText", fmt::format("{}/{}", bought, goods->row->goodslimit()));
    // With a limit of 3, two purchases show "2/3" and the buy button; the third shows "3/3" and
    // swaps it for the sold-out mark.
    const bool canBuy = bought < goods->row->goodslimit();
    P::SetShown(*this, "BuyButton", canBuy);
    P::SetShown(*this, "NotBuy", !canBuy);
}

void UIBattlePassShopItemWidget::OnBuyButtonClick() {
    Battlepass* pass = P::Pass();
    if (pass == nullptr) {
        return;
    }
    const Battlepass::ShopResult result = pass->PurchaseShopItem(m_goodsId);
    if (result == Battlepass::ShopResult::NotEnoughTokens) {
        if (auto* host = GetGameObject()->GetComponentInParent<UIBattlepass>(); host && host->PanelManager()) {
            host->PanelManager()->ShowTip(host->PanelManager()->Localize("ui_Newbattlepass_purchase_notenough"));
        }
        return;
    }
    // Reached for every result except NotEnoughTokens, so the callback does not by itself mean
    // that something was bought.
    RefreshUI();
    if (m_buyClick) {
        m_buyClick();
    }
}

} // namespace orvel::shop::battlepass
