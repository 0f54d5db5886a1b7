#include "social/contest/shop/UISuitGamesShopBuyItem.h"

#include "social/contest/SuitGamesCtrl.h"
#include "social/contest/vote/VoteRewardBlock.h"

#include "meta/makeup/looks/OutfitTileRules.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "schema/config/ContestTables.h"
#include "schema/config/ItemTables.h"
#include "schema/config/MakeUpTables.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/counters/AnimateRewardProcess.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/reward/CommonRewardPopPanel.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/widgets/UISpriteList.h"
#include "ui/level/start/UIMatch3StartPropWidget.h"

#include <fmt/format.h>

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
    if (player == nullptr || !goods || !cost) {
        platform::log::Warning("[SuitGamesShop] offer {0} not bought: no player state or no goods and price",
                               offer.id());
        return ContestPurchase::NoPlayer;
    }
    if (Held(goods->itemId)) {
        return ContestPurchase::SoldOut;
    }
    if (player->GetProp(cost->itemId) < cost->count) {
        return ContestPurchase::NotEnoughTokens;
    }
    // The screen's counters hold their numbers until the reward pop-up lets the item fly in.
    ui::AnimateRewardProcess::SetAutoSync(false);
    player->AddItemNoSave(goods->itemId, goods->count, player::EItemReason::SuitGames);
    // The one save of the purchase: the price taken together with the item added above.
    player->MinusItem(cost->itemId, cost->count, player::EItemReason::SuitGames);
    player->FireItemChangeEvent(goods->itemId);
    platform::log::Info("[SuitGamesShop] offer {0}: {1} of item {2} for {3} of item {4}", offer.id(), goods->count,
                        goods->itemId, cost->count, cost->itemId);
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
    builder.Field("icon", &UISuitGamesShopBuyItem::icon)
        .Field("countText", &UISuitGamesShopBuyItem::countText)
        .Field("costText", &UISuitGamesShopBuyItem::costText)
        .Field("click", &UISuitGamesShopBuyItem::click)
        .Field("buyClick", &UISuitGamesShopBuyItem::buyClick)
        .Field("soldOut", &UISuitGamesShopBuyItem::soldOut)
        .Field("select", &UISuitGamesShopBuyItem::select)
        .Field("limitTime", &UISuitGamesShopBuyItem::limitTime)
        .Field("selectObj", &UISuitGamesShopBuyItem::selectObj)
        .Field("rarityIcon", &UISuitGamesShopBuyItem::rarityIcon)
        .Field("CoinRoot", &UISuitGamesShopBuyItem::CoinRoot)
        .Field("normalColor", &UISuitGamesShopBuyItem::normalColor)
        .Field("selectColor", &UISuitGamesShopBuyItem::selectColor);
    ui::SpriteListField(builder, "raritySprites", &UISuitGamesShopBuyItem::raritySprites);
}

void UISuitGamesShopBuyItem::Awake() {
    if (platform::ui::Button* tile = click.Get()) {
        tile->OnClick().AddListener([this] { OnShowClick(); });
    }
    if (platform::ui::Button* buy = buyClick.Get()) {
        buy->OnClick().AddListener([this] { OnBuyClick(); });
    }
}

void UISuitGamesShopBuyItem::SetData(const cfg::MakeupContestShopItem& config, ShowCallBack showCallBack,
                                     std::function<void()> buyCallBack_) {
    OnUnSelect();
    _config = config;
    _showCallBack = std::move(showCallBack);
    buyCallBack = std::move(buyCallBack_);
    const int32_t itemId = config.goods_info_size() > 0 ? config.goods_info(0) : 0;
    const int32_t count = config.goods_info_size() > 1 ? config.goods_info(1) : 1;
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const cfg::PBItem* row = configs != nullptr ? configs->GetItem(itemId) : nullptr;
    if (row == nullptr) {
        platform::log::Warning("[SuitGamesShop] offer {0}: no item {1}", config.id(), itemId);
        m_item = cfg::PBItem();
        m_item.set_id(itemId);
    } else {
        m_item = *row;
    }
    GetGameObject()->SetName(fmt::format("{}", itemId));
    if (platform::ui::Text* text = countText.Get()) {
        text->GetGameObject()->SetActive(count > 1);
        text->SetText(fmt::format("x{}", count));
    }
    if (platform::ui::Text* text = limitTime.Get()) {
        text->GetGameObject()->SetActive(m_item.validtime() > 0);
        if (m_item.validtime() > 0) {
            text->SetText(ui::level::UIMatch3StartPropWidget::ConvertTimeFormat(m_item.validtime(), true));
        }
    }
    if (ui::SpriteLoader* loader = icon.Get()) {
        loader->Load("Item/" + m_item.icon());
    }
    if (platform::ui::Text* text = costText.Get()) {
        text->SetText(fmt::format("{}", config.goods_cost_size() > 1 ? config.goods_cost(1) : 0));
    }
    _soldOut = Held(itemId);
    meta::makeup::looks::SetShown(soldOut, _soldOut);
    meta::makeup::looks::SetShown(CoinRoot, !_soldOut);
    const cfg::PBKxMakeUpEvents* events = configs != nullptr ? configs->Get<cfg::PBKxMakeUpEvents>() : nullptr;
    const bool rated = events != nullptr && schema::config::ItemRarity(*events, itemId).has_value();
    if (platform::ui::Image* rarity = rarityIcon.Get()) {
        rarity->GetGameObject()->SetActive(rated);
        if (rated && !raritySprites.empty()) {
            rarity->SetSprite(raritySprites[static_cast<size_t>(
                meta::makeup::looks::OutfitRarityIndex(itemId, static_cast<int>(raritySprites.size())))]);
        }
    }
}

void UISuitGamesShopBuyItem::Place(bool highlighted) {
    if (platform::GameObject* coins = CoinRoot.Get()) {
        if (auto* rect = platform::ui::RectTransform::Of(coins)) {
            rect->SetAnchoredPosition(highlighted ? kCoinAtSelected : kCoinAtRest);
        }
        coins->SetActive(!_soldOut);
    }
    if (platform::ui::Image* mark = select.Get()) {
        mark->SetColor(highlighted ? selectColor : normalColor);
    }
    meta::makeup::looks::SetShown(selectObj, highlighted);
    if (platform::ui::Button* buy = buyClick.Get()) {
        buy->GetGameObject()->SetActive(highlighted && !_soldOut);
    }
}

void UISuitGamesShopBuyItem::OnShowClick() {
    _highlight = !_highlight;
    if (_showCallBack) {
        _showCallBack(m_item, _highlight, *this);
    }
    Place(_highlight);
}

void UISuitGamesShopBuyItem::OnUnSelect() {
    _highlight = false;
    Place(false);
}

void UISuitGamesShopBuyItem::OnBuyClick() {
    SuitGamesCtrl* ctrl = ContestOfPlayer();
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
        Refresh();
        return;
    case ContestPurchase::NotEnoughTokens:
        if (ctrl != nullptr) {
            VoteShowTip(*ctrl, "Tips_CantBuySuitGameCoin");
        }
        return;
    case ContestPurchase::NoPlayer:
        return;
    }
}

void UISuitGamesShopBuyItem::Refresh() {
    _soldOut = Held(m_item.id());
    meta::makeup::looks::SetShown(soldOut, _soldOut);
    meta::makeup::looks::SetShown(CoinRoot, !_soldOut);
    if (platform::ui::Button* buy = buyClick.Get()) {
        buy->GetGameObject()->SetActive(!_soldOut && _highlight);
    }
}

} // namespace orvel::social::contest
