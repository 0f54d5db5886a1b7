/*
 * Fills one shop tile from an offer and carries out its purchase. `SetData` stores the offer and
 * callbacks, `Shown` passes highlight changes to the host, and `BuyClick` hands the stored offer
 * to `PveShopPurchase::Buy`. After a purchase the owner is told first and then the tile works out
 * its sold-out mark again.
 */
#include "liveops/makeup_battle/shop/PVEShopBuyItem.h"

#include "liveops/activity/PVEManager.h"
#include "liveops/makeup_battle/shop/PveShopPurchase.h"
#include "liveops/makeup_battle/tiles/BattleTileServices.h"
#include "meta/makeup/looks/OutfitTileRules.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "schema/config/PveTables.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/seams/UIServices.h"

namespace orvel::liveops::makeup_battle {

namespace cfg = ::Orvel::Match3::Config;

void PVEShopBuyItem::RegisterType() {
    auto builder = platform::ui::ComponentRegistry::Register<PVEShopBuyItem>(std::string(kClassName));
    RegisterFields(builder);
}

bool PVEShopBuyItem::IsSoldOut(const cfg::PveShopItem& offer) {
    const int32_t itemId = schema::config::PveGoodsItemId(offer);
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const cfg::PBItem* item = configs != nullptr ? configs->GetItem(itemId) : nullptr;
    // Ownership closes an offer only for make-up items; another item type stays on sale while
    // held, until the purchase count check below says otherwise.
    if (item != nullptr && item->type() == cfg::EItemType_MakeUp && meta::makeup::looks::HeldCount(itemId) > 0) {
        return true;
    }
    const activity::PVEManager* pve = BattleTileServices::Pve();
    return pve != nullptr && pve->IsProductSoldOut(offer);
}

void PVEShopBuyItem::SetData(const cfg::PveShopItem& data, ShowCallBack showCallBack, std::function<void()> buyCallBack_) {
    // Runs while the tile still has its previous offer and callbacks, so the old binding is
    // deselected, not the new one.
    OnUnSelect();
    _config = data;
    _showCallBack = std::move(showCallBack);
    buyCallBack = std::move(buyCallBack_);
    Fill({.offerId = data.id(),
          .itemId = schema::config::PveGoodsItemId(data),
          .count = data.goods_info_size() > 1 ? data.goods_info(1) : 1,
          .price = schema::config::PveGoodsPrice(data),
          .soldOut = IsSoldOut(data),
          .tag = kClassName});
}

void PVEShopBuyItem::Shown(bool highlighted) {
    if (_showCallBack) {
        _showCallBack(item(), highlighted, *this);
    }
}

void PVEShopBuyItem::BuyClick() {
    ui::UIManager* ui = BattleTileServices::Panels();
    if (SoldOut()) {
        PveShopPurchase::ShowSoldOut(ui);
        return;
    }
    const int32_t count = _config.goods_info_size() > 1 ? _config.goods_info(1) : 1;
    // False covers both a missing player state and too little currency; the tile then stays as it
    // was and `buyCallBack` is not run.
    if (!PveShopPurchase::Buy(ui, _config, schema::config::PveGoodsPrice(_config), {{item().id(), count}}, false)) {
        return;
    }
    if (buyCallBack) {
        buyCallBack();
    }
    Refresh();
}

void PVEShopBuyItem::Refresh() {
    // Works from the stored copy of the offer, so the owner can call it without binding again.
    SetSoldOut(IsSoldOut(_config));
}

} // namespace orvel::liveops::makeup_battle
