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

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/layout/UIMath.h"
#include "platform/ui/widgets/Sprite.h"

#include "PBItem.pb.h"
#include "PBKxMakeupContest.pb.h"

#include <functional>
#include <string_view>
#include <vector>

namespace orvel::platform::ui {
class Button;
class Image;
class Text;
} // namespace orvel::platform::ui
namespace orvel::ui {
class SpriteLoader;
class UIManager;
} // namespace orvel::ui

namespace orvel::social::contest {

enum class ContestPurchase { Bought = 0, SoldOut = 1, NotEnoughTokens = 2, NoPlayer = 3 };

// Buys an offer for the player: the price of `goods_cost` taken and `goods_info` added in one save, then the
// common reward pop-up (fly animations on) when a panel manager is given. Refused when the player holds the
// item or lacks the price; nothing changes then.
ContestPurchase BuyContestOffer(const ::Orvel::Match3::Config::MakeupContestShopItem& offer, ui::UIManager* panels);

class UISuitGamesShopBuyItem : public platform::Component {
public:
    using ShowCallBack =
        std::function<void(const ::Orvel::Match3::Config::PBItem& item, bool show, UISuitGamesShopBuyItem& tile)>;
    static constexpr std::string_view kClassName = "UISuitGamesShopBuyItem";
    static constexpr platform::ui::Vector2 kCoinAtSelected{0, -25};
    static constexpr platform::ui::Vector2 kCoinAtRest{0, -90};
    static void RegisterType();

    void SetData(const ::Orvel::Match3::Config::MakeupContestShopItem& config, ShowCallBack showCallBack,
                 std::function<void()> buyCallBack);
    void OnShowClick();
    void OnUnSelect();
    void OnBuyClick();
    void Refresh();
    // Where the reward pop-up of a purchase opens (the shop's panel manager).
    void SetPanels(ui::UIManager* panels) { m_panels = panels; }

    const ::Orvel::Match3::Config::MakeupContestShopItem& Config() const { return _config; }
    const ::Orvel::Match3::Config::PBItem& item() const { return m_item; }
    bool Highlighted() const { return _highlight; }
    bool SoldOut() const { return _soldOut; }

    // --- authored on the tile ---
    platform::ObjectRef<ui::SpriteLoader> icon;
    platform::ObjectRef<platform::ui::Text> countText, costText, limitTime;
    platform::ObjectRef<platform::ui::Button> click, buyClick;
    platform::ObjectRef<platform::GameObject> soldOut, selectObj, CoinRoot;
    platform::ObjectRef<platform::ui::Image> select, rarityIcon;
    std::vector<platform::ui::SpritePtr> raritySprites;
    platform::ui::Color normalColor{1, 1, 1, 80.0f / 255.0f};
    platform::ui::Color selectColor{1, 177.0f / 255.0f, 253.0f / 255.0f, 80.0f / 255.0f};

protected:
    void Awake() override;

private:
    void Place(bool highlighted);

    ::Orvel::Match3::Config::MakeupContestShopItem _config;
    ::Orvel::Match3::Config::PBItem m_item;
    bool _highlight = false;
    bool _soldOut = false;
    ShowCallBack _showCallBack;
    std::function<void()> buyCallBack;
    ui::UIManager* m_panels = nullptr;
};

} // namespace orvel::social::contest
