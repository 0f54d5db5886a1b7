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

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/layout/UIMath.h"
#include "platform/ui/widgets/Sprite.h"

#include "PBItem.pb.h"
#include "PBKxPve.pb.h"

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
}

namespace orvel::liveops::makeup_battle {

class PVEShopBuyItem : public platform::Component {
public:
    using ShowCallBack = std::function<void(const ::Orvel::Match3::Config::PBItem& item, bool show, PVEShopBuyItem& tile)>;
    static constexpr std::string_view kClassName = "PVEShopBuyItem";
    static constexpr platform::ui::Vector2 kCoinAtSelected{0, -25};
    static constexpr platform::ui::Vector2 kCoinAtRest{0, -90};
    static void RegisterType();

    // Sold out by the shop's rule, over the installed player state and purchase counts.
    static bool IsSoldOut(const ::Orvel::Match3::Config::PveShopItem& offer);

    void SetData(const ::Orvel::Match3::Config::PveShopItem& data, ShowCallBack showCallBack,
                 std::function<void()> buyCallBack);
    void OnShowClick();
    void OnUnSelect();
    void BuyClick();
    void Refresh();

    const ::Orvel::Match3::Config::PveShopItem& Config() const { return _config; }
    const ::Orvel::Match3::Config::PBItem& item() const { return m_item; }
    bool Highlighted() const { return _highlight; }
    bool SoldOut() const { return _soldOut; }

    // --- authored on the tile ---
    platform::ObjectRef<ui::SpriteLoader> icon;
    platform::ObjectRef<platform::ui::Text> countText, costText, limitTime;
    platform::ObjectRef<platform::ui::Button> click, buyClick;
    platform::ObjectRef<platform::GameObject> soldOut, selectObj, CoinRoot, lockIcon;
    platform::ObjectRef<platform::ui::Image> select, rarityIcon;
    std::vector<platform::ui::SpritePtr> raritySprites;
    platform::ui::Color normalColor{1, 1, 1, 80.0f / 255.0f};
    platform::ui::Color selectColor{1, 177.0f / 255.0f, 253.0f / 255.0f, 80.0f / 255.0f};

protected:
    void Awake() override;

private:
    void PlaceCoins(bool highlighted);

    ::Orvel::Match3::Config::PveShopItem _config;
    ::Orvel::Match3::Config::PBItem m_item;
    bool _highlight = false;
    bool _soldOut = false;
    ShowCallBack _showCallBack;
    std::function<void()> buyCallBack;
};

} // namespace orvel::liveops::makeup_battle
