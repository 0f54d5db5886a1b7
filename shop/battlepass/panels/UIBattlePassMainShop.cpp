/*
 * Lists the season's pass-shop offers as copies of a template row and shows the token balance. The
 * rows are built on the first open; the balance is read again on each open and through the
 * callbacks given to the rows and the token purchase view.
 */
#include "shop/battlepass/panels/UIBattlePassMainShop.h"

#include "shop/battlepass/Battlepass.h"
#include "shop/battlepass/panels/BattlepassPanels.h"
#include "shop/battlepass/panels/UIBattlePassShopItemWidget.h"
#include "shop/battlepass/panels/UIBattlepass.h"
#include "shop/token/UITokenPurchaseView.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/widgets/UIHelper.h"

namespace orvel::shop::battlepass {

using P = BattlepassPanels;

void UIBattlePassMainShop::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("BackButton", [this] {
        // OnClickBack is read at click time, so the host may set it after the button is bound.
        if (OnClickBack) {
            OnClickBack();
        }
    });
    BindButton("CoinButton", [this] { OnCoinButtonClick(); });
}

void UIBattlePassMainShop::OnOpen() {
    InitUIRefs();
    ui::SetActive(GetGameObject(), true);
    // RefreshUI appends copies without removing old ones, so a second run would double the list.
    if (!m_HadInit) {
        m_HadInit = true;
        RefreshUI();
    }
    RefreshCoinNum();
}

void UIBattlePassMainShop::OnClose() {
    InitUIRefs();
    ui::SetActive(GetGameObject(), false);
}

void UIBattlePassMainShop::RefreshUI() {
    const Battlepass* pass = P::Pass();
    auto* templ = GetUIRef<UIBattlePassShopItemWidget>("ShopItem");
    if (pass == nullptr || pass->Season() == nullptr || templ == nullptr) {
        return;
    }
    // The template stays hidden and serves only as the source of the copies, which are switched on
    // one by one.
    ui::SetActive(templ->GetGameObject(), false);
    // With four offers the loop makes rows 0 to 2; with one or none it makes no row. Writing i + 1
    // < size() avoids size() - 1, which would wrap around on an empty list.
    const auto& offers = pass->Season()->shop;
    // The last offer (the largest `sort`) is not shown.
    for (size_t i = 0; i + 1 < offers.size(); ++i) {
        platform::GameObject* copy = ui::UIHelper::ElemGenerator(*templ->GetGameObject());
        ui::SetActive(copy, true);
        auto* row = copy->GetComponent<UIBattlePassShopItemWidget>();
        row->RefreshShopItem(offers[i].row->goodsid(), [this] { RefreshCoinNum(); });
        m_rows.push_back(row);
    }
    RefreshCoinNum();
}

void UIBattlePassMainShop::RefreshCoinNum() {
    const Battlepass* pass = P::Pass();
    // Shows 0 when there is no pass.
    P::SetText(*this, "CoinNum", std::to_string(pass != nullptr ? pass->GetTokenNumber() : 0));
}

void UIBattlePassMainShop::OnCoinButtonClick() {
    const Battlepass* pass = P::Pass();
    // The panel manager comes from the enclosing UIBattlepass, so the button does nothing outside
    // that panel.
    auto* host = GetGameObject()->GetComponentInParent<UIBattlepass>();
    if (pass == nullptr || host == nullptr || host->PanelManager() == nullptr) {
        return;
    }
    // Set up before the push, so the activity id and the callback are in place when the view
    // opens.
    UITokenPurchaseView::SetupBattlepassToken(pass->ActivityConfig().id(), [this] { RefreshCoinNum(); });
    host->PanelManager()->Push(UITokenPurchaseView::kUIName);
}

} // namespace orvel::shop::battlepass
