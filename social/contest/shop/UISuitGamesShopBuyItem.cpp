/*
 * Sells one contest offer and keeps its shop tile in step with what the player holds. SetData
 * turns a config row into the tile's display values, and BuyClick hands that row to
 * BuyContestOffer and turns the result into a callback, a tip or a redraw. Held is the one
 * sold-out test behind the first fill, the purchase and Refresh, so the mark on the tile and the
 * refusal to sell follow the same rule.
 */
#include "social/contest/shop/UISuitGamesShopBuyItem.h"

#include "social/contest/SuitGamesCtrl.h"
#include "social/contest/UISuitGamesPanels.h"
#include "social/contest/vote/VoteRewardBlock.h"

#include "platform/core/Log.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "player/PlayerData.h"
#include "schema/config/ContestTables.h"
#include "schema/config/ItemTables.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/counters/AnimateRewardProcess.h"
#include "ui/framework/reward/CommonRewardPopPanel.h"
#include "ui/framework/seams/UIServices.h"

namespace orvel::social::contest {

namespace cfg = ::Orvel::Match3::Config;

namespace {

// A suit is granted as its pieces and never counted itself: it is held once every piece is, so that a
// complete suit is not sold again.
bool Held(int32_t itemId) {
    const player::PlayerData* player = ui::UIServices::Player();
    if (player == nullptr) {
        return false;
    }
    shell::ConfigManager* configs = ui::UIServices::Configs();
    // With no config manager or no row for the id, the suit test is skipped and the plain item
    // count below decides.
    const cfg::PBItem* item = configs != nullptr ? configs->GetItem(itemId) : nullptr;
    if (item != nullptr && schema::config::IsSuit(*item)) {
        return player->IsSuitHave(itemId);
    }
    return player->GetProp(itemId) > 0;
}

} // namespace

ContestPurchase BuyContestOffer(const cfg::MakeupContestShopItem& offer, ui::UIManager* panels) {
    player::PlayerData* player = ui::UIServices::Player();
    const std::optional<schema::config::ItemCount> goods = schema::config::ContestOfferGoods(offer);
    const std::optional<schema::config::ItemCount> cost = schema::config::ContestOfferCost(offer);
    // Every refusal returns before the first change to player state. NoPlayer also stands for a
    // row whose goods or price could not be read.
    if (player == nullptr || !goods || !cost) {
        platform::log::Warning("[SuitGamesShop] offer {0} not bought: no player state or no goods and price",
                               offer.id());
        return ContestPurchase::NoPlayer;
    }
    // Ownership is tested before the price, so a holder who is also short of tokens gets SoldOut,
    // not NotEnoughTokens.
    if (Held(goods->itemId)) {
        return ContestPurchase::SoldOut;
    }
    // An exact balance is enough: 30 tokens buy an offer priced 30, 29 do not.
    if (player->GetProp(cost->itemId) < cost->count) {
        return ContestPurchase::NotEnoughTokens;
    }
    // The screen's counters hold their numbers until the reward pop-up lets the item fly in.
    ui::AnimateRewardProcess::SetAutoSync(false);
    // The counters have to be on hold before this call, as it changes the counts they show.
    SuitGamesCtrl::BuyShopOffer(*player, *goods, *cost);
    platform::log::Info("[SuitGamesShop] offer {0}: {1} of item {2} for {3} of item {4}", offer.id(), goods->count,
                        goods->itemId, cost->count, cost->itemId);
    // With no manager there is no pop-up to release the counters, so they are released here.
    if (panels == nullptr) {
        ui::AnimateRewardProcess::SetAutoSync(true);
        return ContestPurchase::Bought;
    }
    panels->Open(ui::CommonRewardPopPanel::kUIName,
                 ui::CommonRewardPopPanel::OpenParam{.Rewards = {{goods->itemId, goods->count}}, .TitleKey = ""});
    return ContestPurchase::Bought;
}

void UISuitGamesShopBuyItem::RegisterType() {
    auto builder = platform::ui::ComponentRegistry::Register<UISuitGamesShopBuyItem>(std::string(kClassName));
    RegisterFields(builder);
}

void UISuitGamesShopBuyItem::SetData(const cfg::MakeupContestShopItem& config, ShowCallBack showCallBack,
                                     std::function<void()> buyCallBack_) {
    // Tiles are reused for other offers, so the old highlight goes first, while the old row and
    // callbacks are still in place.
    OnUnSelect();
    _config = config;
    _showCallBack = std::move(showCallBack);
    buyCallBack = std::move(buyCallBack_);
    // Both lists are read as item id, then count. Goods of [501, 3] show three of item 501, [501]
    // shows one, and an empty list gives item 0; a missing price shows as 0.
    const int32_t itemId = config.goods_info_size() > 0 ? config.goods_info(0) : 0;
    Fill({.offerId = config.id(),
          .itemId = itemId,
          .count = config.goods_info_size() > 1 ? config.goods_info(1) : 1,
          .price = config.goods_cost_size() > 1 ? config.goods_cost(1) : 0,
          .soldOut = Held(itemId),
          .tag = "SuitGamesShop"});
}

void UISuitGamesShopBuyItem::Shown(bool highlighted) {
    if (_showCallBack) {
        _showCallBack(item(), highlighted, *this);
    }
}

void UISuitGamesShopBuyItem::BuyClick() {
    SuitGamesCtrl* ctrl = ContestController();
    // The purchase checks the player's state anew and does not rely on the sold-out mark drawn
    // earlier.
    switch (BuyContestOffer(_config, m_panels)) {
    case ContestPurchase::Bought:
        if (buyCallBack) {
            buyCallBack();
        }
        Refresh();
        return;
    case ContestPurchase::SoldOut:
        if (ctrl != nullptr) {
            VoteShowTip(*ctrl, "pve_buyitem_soldout");
        }
        // The item may have been gained elsewhere since the tile was filled, so the mark is
        // brought up to date.
        Refresh();
        return;
    case ContestPurchase::NotEnoughTokens:
        if (ctrl != nullptr) {
            VoteShowTip(*ctrl, "Tips_CantBuySuitGameCoin");
        }
        // Nothing was bought and ownership is unchanged, so the tile needs no redraw.
        return;
    case ContestPurchase::NoPlayer:
        return;
    }
}

void UISuitGamesShopBuyItem::Refresh() {
    // Worked out from the player's state each time, so repeated calls do no harm. A suit turns
    // sold out here only once it counts as complete.
    SetSoldOut(Held(item().id()));
}

} // namespace orvel::social::contest
