#include "liveops/makeup_battle/shop/PVEShopBuyItem.h"

#include "liveops/activity/PVEManager.h"
#include "liveops/makeup_battle/shop/PveShopPurchase.h"
#include "liveops/makeup_battle/tiles/BattleTileServices.h"
#include "meta/makeup/looks/OutfitTileRules.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "schema/config/MakeUpTables.h"
#include "schema/config/PveTables.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/widgets/UISpriteList.h"
#include "ui/level/start/UIMatch3StartPropWidget.h"

#include <fmt/format.h>

namespace orvel::liveops::makeup_battle {

namespace cfg = ::Orvel::Match3::Config;

void PVEShopBuyItem::RegisterType() {
    auto builder = platform::ui::ComponentRegistry::Register<PVEShopBuyItem>(std::string(kClassName));
    builder
        .Field("icon", &PVEShopBuyItem::icon)
        .Field("countText", &PVEShopBuyItem::countText)
        .Field("costText", &PVEShopBuyItem::costText)
        .Field("click", &PVEShopBuyItem::click)
        .Field("buyClick", &PVEShopBuyItem::buyClick)
        .Field("soldOut", &PVEShopBuyItem::soldOut)
        .Field("select", &PVEShopBuyItem::select)
        .Field("limitTime", &PVEShopBuyItem::limitTime)
        .Field("selectObj", &PVEShopBuyItem::selectObj)
        .Field("rarityIcon", &PVEShopBuyItem::rarityIcon)
        .Field("CoinRoot", &PVEShopBuyItem::CoinRoot)
        .Field("lockIcon", &PVEShopBuyItem::lockIcon)
        .Field("normalColor", &PVEShopBuyItem::normalColor)
        .Field("selectColor", &PVEShopBuyItem::selectColor);
    ui::SpriteListField(builder, "raritySprites", &PVEShopBuyItem::raritySprites);
}

void PVEShopBuyItem::Awake() {
    if (platform::ui::Button* tile = click.Get()) {
        tile->OnClick().AddListener([this] { OnShowClick(); });
    }
    if (platform::ui::Button* buy = buyClick.Get()) {
        buy->OnClick().AddListener([this] { BuyClick(); });
    }
}

bool PVEShopBuyItem::IsSoldOut(const cfg::PveShopItem& offer) {
    const int32_t itemId = schema::config::PveGoodsItemId(offer);
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const cfg::PBItem* item = configs != nullptr ? configs->GetItem(itemId) : nullptr;
    if (item != nullptr && item->type() == cfg::EItemType_MakeUp && meta::makeup::looks::HeldCount(itemId) > 0) {
        return true;
    }
    const activity::PVEManager* pve = BattleTileServices::Pve();
    return pve != nullptr && pve->IsProductSoldOut(offer);
}

void PVEShopBuyItem::SetData(const cfg::PveShopItem& data, ShowCallBack showCallBack, std::function<void()> buyCallBack_) {
    OnUnSelect();
    _config = data;
    _showCallBack = std::move(showCallBack);
    buyCallBack = std::move(buyCallBack_);
    const int32_t itemId = schema::config::PveGoodsItemId(data);
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const cfg::PBItem* row = configs != nullptr ? configs->GetItem(itemId) : nullptr;
    if (row == nullptr) {
        platform::log::Warning("[PVEShopBuyItem] offer {0}: no item {1}", data.id(), itemId);
        m_item = cfg::PBItem();
        m_item.set_id(itemId);
    } else {
        m_item = *row;
    }
    GetGameObject()->SetName(fmt::format("{}", itemId));
    const int32_t count = data.goods_info_size() > 1 ? data.goods_info(1) : 1;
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
        text->SetText(fmt::format("{}", schema::config::PveGoodsPrice(data)));
    }
    _soldOut = IsSoldOut(data);
    meta::makeup::looks::SetShown(soldOut, _soldOut);
    // A reused tile may come from a sold-out offer: the price shows again for one on sale.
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

void PVEShopBuyItem::PlaceCoins(bool highlighted) {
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

void PVEShopBuyItem::OnShowClick() {
    _highlight = !_highlight;
    if (_showCallBack) {
        _showCallBack(m_item, _highlight, *this);
    }
    PlaceCoins(_highlight);
}

void PVEShopBuyItem::OnUnSelect() {
    _highlight = false;
    PlaceCoins(false);
}

void PVEShopBuyItem::BuyClick() {
    ui::UIManager* ui = BattleTileServices::Panels();
    if (_soldOut) {
        PveShopPurchase::ShowSoldOut(ui);
        return;
    }
    const int32_t count = _config.goods_info_size() > 1 ? _config.goods_info(1) : 1;
    if (!PveShopPurchase::Buy(ui, _config, schema::config::PveGoodsPrice(_config), {{m_item.id(), count}}, false)) {
        return;
    }
    if (buyCallBack) {
        buyCallBack();
    }
    Refresh();
}

void PVEShopBuyItem::Refresh() {
    _soldOut = IsSoldOut(_config);
    meta::makeup::looks::SetShown(soldOut, _soldOut);
    meta::makeup::looks::SetShown(CoinRoot, !_soldOut);
    if (platform::ui::Button* buy = buyClick.Get()) {
        buy->GetGameObject()->SetActive(!_soldOut && _highlight);
    }
}

} // namespace orvel::liveops::makeup_battle
