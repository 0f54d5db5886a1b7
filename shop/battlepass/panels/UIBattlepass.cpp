/*
 * Hosts the reward track and the shop page and switches between them. Opening wires the callbacks
 * of both pages, opens the track and closes the shop, so the panel starts on the track. While open
 * it listens to the pass's status, and closing undoes the subscription, the track and the purchase
 * callbacks.
 */
#include "shop/battlepass/panels/UIBattlepass.h"

#include "shop/battlepass/Battlepass.h"
#include "shop/battlepass/panels/BattlepassPanels.h"
#include "shop/battlepass/panels/UIBattlePassMainShop.h"
#include "shop/battlepass/panels/UIBattlePassRewardStage.h"
#include "ui/framework/UIManager.h"

namespace orvel::shop::battlepass {

using P = BattlepassPanels;

void UIBattlepass::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("Exit", [this] { Close(); });
}

UIBattlePassRewardStage* UIBattlepass::Stage() {
    return GetUIRef<UIBattlePassRewardStage>("RewardStagePanel");
}

UIBattlePassMainShop* UIBattlepass::Shop() {
    return GetUIRef<UIBattlePassMainShop>("ShopPanel");
}

void UIBattlepass::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    Battlepass* pass = P::Pass();
    if (pass == nullptr) {
        return;
    }
    // Runs before the track opens, so the track draws the shop entry with its lock already up to
    // date.
    pass->TryUnlockShop(false);
    if (UIBattlePassRewardStage* stage = Stage()) {
        stage->OnClickActivate = [this] { OpenBattlePurchasePage(); };
        stage->OnClickShop = [this] { OpenShopPanel(); };
        stage->OnOpen();
        // Added on each opening and cleared in OnClose; without that clearing, reopening would
        // leave the track called several times per purchase.
        OnClickBuyHighLevelSuccess.push_back([stage] { stage->OnBuyHighSuccess(); });
    }
    if (UIBattlePassMainShop* shop = Shop()) {
        shop->OnClickBack = [this] { ShopPanelBack(); };
        shop->OnClose();
    }
    m_statusListener =
        pass->OnBattlePassStatusChange.Subscribe([this](bool from, bool to) { OnStatusChanged(from, to); });
}

void UIBattlepass::OnClose() {
    UIBase::OnClose();
    // Dropped first, so a status change can no longer reach the panel while the rest is torn down.
    m_statusListener.Reset();
    if (UIBattlePassRewardStage* stage = Stage()) {
        stage->OnClose();
    }
    OnClickBuyHighLevelSuccess.clear();
}

void UIBattlepass::OnStatusChanged(bool from, bool to) {
    // Only the change from running to stopped closes the panel; a season starting, or an unchanged
    // status, is ignored.
    if (from && !to) {
        Close();
    }
}

void UIBattlepass::OpenBattlePurchasePage() {
    const Battlepass* pass = P::Pass();
    // An owner of the paid track has nothing left to buy here, so the page is not pushed.
    if (pass != nullptr && !pass->OwnsPaidTrack() && Manager() != nullptr) {
        Manager()->Push(pass->ResConfig().purchaseprefab());
    }
}

void UIBattlepass::OpenShopPanel() {
    if (UIBattlePassRewardStage* stage = Stage()) {
        // Closing the track ends its animations, so they do not run on behind the shop;
        // ShopPanelBack opens it afresh.
        stage->OnClose();
    }
    if (UIBattlePassMainShop* shop = Shop()) {
        shop->OnOpen();
    }
}

void UIBattlepass::ShopPanelBack() {
    if (UIBattlePassRewardStage* stage = Stage()) {
        stage->OnOpen();
    }
    if (UIBattlePassMainShop* shop = Shop()) {
        shop->OnClose();
    }
}

} // namespace orvel::shop::battlepass
