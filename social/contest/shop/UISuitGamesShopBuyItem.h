#pragma once
// One offer of the contest shop: an item in a count, its price in the season's tokens, its rarity and
// sold-out mark. A press highlights it (and asks the shop to try it on); the buy button, shown while
// highlighted and not sold out, buys it with the offer's currency.
//
//   tile->SetData(offer, [this](const cfg::PBItem& item, bool show, UISuitGamesShopBuyItem& t) { ... },
//                 [this] { ShowTokenCount(); });
//
// Sold out: the player holds the item. A purchase is one player action with one save: the price taken and
// the item added together, then the reward pop-up shows it. Registered in prefabs as "UISuitGamesShopBuyItem".
// Main thread only.

#include "liveops/makeup_battle/shop/ShopOfferTile.h"

#include "PBItem.pb.h"
#include "PBKxMakeupContest.pb.h"

#include <functional>
#include <string_view>

namespace orvel::ui {
class UIManager;
}

namespace orvel::social::contest {

enum class ContestPurchase { Bought = 0, SoldOut = 1, NotEnoughTokens = 2, NoPlayer = 3 };

// Buys an offer for the player: the price of `goods_cost` taken and `goods_info` added in one save, then the
// common reward pop-up (fly animations on) when a panel manager is given. Refused when the player holds the
// item or lacks the price; nothing changes then.
ContestPurchase BuyContestOffer(const ::Orvel::Match3::Config::MakeupContestShopItem& offer, ui::UIManager* panels);

class UISuitGamesShopBuyItem : public liveops::makeup_battle::ShopOfferTile {
public:
    using ShowCallBack =
        std::function<void(const ::Orvel::Match3::Config::PBItem& item, bool show, UISuitGamesShopBuyItem& tile)>;
    static constexpr std::string_view kClassName = "UISuitGamesShopBuyItem";
    static void RegisterType();

    void SetData(const ::Orvel::Match3::Config::MakeupContestShopItem& config, ShowCallBack showCallBack,
                 std::function<void()> buyCallBack);
    void BuyClick() override;
    void Refresh();
    // Where the reward pop-up of a purchase opens (the shop's panel manager).
    void SetPanels(ui::UIManager* panels) { m_panels = panels; }

    const ::Orvel::Match3::Config::MakeupContestShopItem& Config() const { return _config; }

protected:
    void Shown(bool highlighted) override;

private:
    ::Orvel::Match3::Config::MakeupContestShopItem _config;
    ShowCallBack _showCallBack;
    std::function<void()> buyCallBack;
    ui::UIManager* m_panels = nullptr;
};

} // namespace orvel::social::contest
