#pragma once
// What the make-up shops' offer tiles share: an item in a count, its price, rarity, time limit and sold-out
// mark, the highlight a press toggles, and the buy button shown while highlighted and not sold out. A shop's
// tile derives from it, fills it from its own offer row and buys by its own rule.
//
//   class MyTile : public ShopOfferTile {
//       void SetData(const Offer& offer) { OnUnSelect(); Fill({.itemId = ..., .count = ..., .price = ...}); }
//       void BuyClick() override { ... }
//       void Shown(bool highlighted) override { ... }   // tell the host
//   };
//   auto builder = ComponentRegistry::Register<MyTile>("MyTile");
//   ShopOfferTile::RegisterFields(builder);
//
// Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/layout/UIMath.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Sprite.h"
#include "platform/ui/widgets/Text.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/widgets/UISpriteList.h"

#include "PBItem.pb.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace orvel::liveops::makeup_battle {

class ShopOfferTile : public platform::Component {
public:
    // Where the price row sits while the tile is selected; at rest it keeps its place in the tile's layout (a
    // piece's row sits higher in its shorter tile than an offer's).
    static constexpr platform::ui::Vector2 kCoinAtSelected{0, -25};

    // The tile's authored fields, for a derived tile's registration.
    template <class T> static void RegisterFields(platform::ui::ComponentTypeBuilder<T>& builder);

    void OnShowClick();
    void OnUnSelect();
    virtual void BuyClick() = 0;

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
    // The price row's place in the layout, read before the tile first moves it.
    std::optional<platform::ui::Vector2> m_coinAtRest;

protected:
    struct Offer {
        int32_t offerId = 0;
        int32_t itemId = 0;
        int32_t count = 1;
        int32_t price = 0;
        bool soldOut = false;
        // The log tag of a warning about an unknown item.
        std::string_view tag;
    };

    void Awake() override;
    // Shows the offer: its item row (an unknown id shows a bare item), count, time limit, icon, price,
    // rarity and sold-out mark. The tile is named after the item.
    void Fill(const Offer& offer);
    // The sold-out mark and the price and buy button that follow it.
    void SetSoldOut(bool soldOut);
    // After a press toggled the highlight: the host is told.
    virtual void Shown(bool highlighted) = 0;

private:
    template <class T, class V> static V T::*Member(V ShopOfferTile::*member) { return member; }
    void PlaceCoins(bool highlighted);

    ::Orvel::Match3::Config::PBItem m_item;
    bool _highlight = false;
    bool _soldOut = false;
};

template <class T> void ShopOfferTile::RegisterFields(platform::ui::ComponentTypeBuilder<T>& builder) {
    builder.Field("icon", Member<T>(&ShopOfferTile::icon))
        .Field("countText", Member<T>(&ShopOfferTile::countText))
        .Field("costText", Member<T>(&ShopOfferTile::costText))
        .Field("click", Member<T>(&ShopOfferTile::click))
        .Field("buyClick", Member<T>(&ShopOfferTile::buyClick))
        .Field("soldOut", Member<T>(&ShopOfferTile::soldOut))
        .Field("select", Member<T>(&ShopOfferTile::select))
        .Field("limitTime", Member<T>(&ShopOfferTile::limitTime))
        .Field("selectObj", Member<T>(&ShopOfferTile::selectObj))
        .Field("rarityIcon", Member<T>(&ShopOfferTile::rarityIcon))
        .Field("CoinRoot", Member<T>(&ShopOfferTile::CoinRoot))
        .Field("lockIcon", Member<T>(&ShopOfferTile::lockIcon))
        .Field("normalColor", Member<T>(&ShopOfferTile::normalColor))
        .Field("selectColor", Member<T>(&ShopOfferTile::selectColor));
    ui::SpriteListField(builder, "raritySprites", Member<T>(&ShopOfferTile::raritySprites));
}

} // namespace orvel::liveops::makeup_battle
