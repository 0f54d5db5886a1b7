#pragma once
// One offer of the make-up token shop: an item in a count, its price, rarity and sold-out mark. A press
// highlights it (and asks the host to try it on); the buy button, shown while highlighted and not sold out,
// buys it. Used in the goods lists and as the piece tiles of a suit card.
//
//   tile->SetData(offer, [this](const cfg::PBItem& item, bool show, PVEShopBuyItem& t) { ... },
//                 [this] { OnBuyShopItemFinish(); });
//
// Sold out: a make-up item the player holds, or an offer whose purchase count reached its positive limit.
// Registered in prefabs as "PVEShopBuyItem". Main thread only.

#include "liveops/makeup_battle/shop/ShopOfferTile.h"

#include "PBItem.pb.h"
#include "PBKxPve.pb.h"

#include <functional>
#include <string_view>

namespace orvel::liveops::makeup_battle {

class PVEShopBuyItem : public ShopOfferTile {
public:
    using ShowCallBack = std::function<void(const ::Orvel::Match3::Config::PBItem& item, bool show, PVEShopBuyItem& tile)>;
    static constexpr std::string_view kClassName = "PVEShopBuyItem";
    static void RegisterType();

    // Sold out by the shop's rule, over the installed player state and purchase counts.
    static bool IsSoldOut(const ::Orvel::Match3::Config::PveShopItem& offer);

    void SetData(const ::Orvel::Match3::Config::PveShopItem& data, ShowCallBack showCallBack,
                 std::function<void()> buyCallBack);
    void BuyClick() override;
    void Refresh();

    const ::Orvel::Match3::Config::PveShopItem& Config() const { return _config; }

protected:
    void Shown(bool highlighted) override;

private:
    ::Orvel::Match3::Config::PveShopItem _config;
    ShowCallBack _showCallBack;
    std::function<void()> buyCallBack;
};

} // namespace orvel::liveops::makeup_battle
