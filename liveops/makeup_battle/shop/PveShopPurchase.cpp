/*
 * Carries out a token shop purchase for both the single tiles and the suit cards. `Buy` checks the
 * player and the currency before it changes anything, then grants, counts, charges, fires the
 * change events and opens the reward pop-up. Too little currency leads to `OpenMakeUpMoneyStore`
 * instead.
 */
#include "liveops/makeup_battle/shop/PveShopPurchase.h"

#include "liveops/activity/PVEManager.h"
#include "liveops/makeup_battle/tiles/BattleTileServices.h"
#include "platform/core/Log.h"
#include "platform/l10n/LocalizedString.h"
#include "player/Grants.h"
#include "player/PlayerData.h"
#include "schema/config/PveTables.h"
#include "shop/token/UITokenPurchaseView.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/canvas/UICanvasData.h"
#include "ui/framework/counters/AnimateRewardProcess.h"
#include "ui/framework/reward/CommonRewardPopPanel.h"
#include "ui/framework/seams/UIServices.h"

namespace orvel::liveops::makeup_battle {

namespace cfg = ::Orvel::Match3::Config;

bool PveShopPurchase::Buy(ui::UIManager* ui, const cfg::PveShopItem& offer, int64_t price, const Rewards& rewards,
                          bool push) {
    player::PlayerData* player = ui::UIServices::Player();
    if (player == nullptr) {
        platform::log::Warning("[PveShop] no player state: offer {0} not bought", offer.id());
        return false;
    }
    const int32_t currency = offer.goods_cost_size() > 0 ? offer.goods_cost(0) : 0;
    // Holding exactly the price is enough: with a price of 300, 300 goes on and 299 opens the
    // store. Both failure returns come before the counters are held, so they need no undoing.
    if (player->GetProp(currency) < price) {
        OpenMakeUpMoneyStore(ui);
        return false;
    }
    // The counters hold their numbers until the pop-up lets the rewards fly in.
    ui::AnimateRewardProcess::SetAutoSync(false);
    for (const auto& [id, count] : rewards) {
        player::Grants(*player).AddItemNoSave(id, count, player::EItemReason::PveBuy);
    }
    if (activity::PVEManager* pve = BattleTileServices::Pve()) {
        pve->SaveOrder(offer);
    }
    // The one save of the purchase, with the grants and the count above.
    player::Grants(*player).MinusItem(currency, static_cast<int32_t>(price), player::EItemReason::PveBuy);
    // Fired after the price is taken, so a listener that reads the player sees the grants and the
    // payment together.
    for (const auto& reward : rewards) {
        player->FireItemChangeEvent(reward.first);
    }
    // Without a UI manager no pop-up will release the counters, so they are released here; the
    // purchase itself still succeeded.
    if (ui == nullptr) {
        ui::AnimateRewardProcess::SetAutoSync(true);
        return true;
    }
    ui::CommonRewardPopPanel::OpenParam param{.Rewards = rewards, .TitleKey = "", .CloseCallBack = {}, .IgnoreFlyAnim = false};
    if (push) {
        ui->Push(ui::CommonRewardPopPanel::kUIName, param);
    } else {
        ui->Open(ui::CommonRewardPopPanel::kUIName, param);
    }
    return true;
}

void PveShopPurchase::ShowSoldOut(ui::UIManager* ui) {
    if (ui != nullptr) {
        ui->ShowTip(platform::l10n::LocalizedString("Match3", "pve_buyitem_soldout"));
    }
}

void PveShopPurchase::OpenMakeUpMoneyStore(ui::UIManager* ui) {
    if (ui::UICanvasData* canvas = ui::UICanvasData::Instance()) {
        canvas->ToggleUIBlurBackground(true);
    }
    // The view is set up for the make-up token before it is opened.
    shop::UITokenPurchaseView::SetupMakeupToken();
    if (ui != nullptr) {
        ui->Open(shop::UITokenPurchaseView::kUIName, {});
    }
}

} // namespace orvel::liveops::makeup_battle
