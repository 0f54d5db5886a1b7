#pragma once
// The limited room's shop, "UI_ZoridStore": the room controller's current offer in fixed cells, the time
// to the next free refresh, the player's room tokens, and a refresh that buys a new offer for diamonds.
//
//   panels.Push<UIKxLimitedRoomShop>();     // from the limited room screen or the main screen's shop button
//
// The cells redraw when the panel opens, after a paid refresh, and when the offer changes while the panel is
// open (the daily free refresh runs on the game's tick), so a cell never sells an offer that has gone; the
// countdown redraws every frame. A paid refresh
// the player cannot pay opens the mall instead; an offer the player cannot pay, or the token button, opens
// the room's token purchase. Reads the player state installed in UIServices and its limited room
// controller; without them the panel shows its template. Main thread only.

#include "platform/core/ObjectRef.h"
#include "platform/core/Subscription.h"
#include "player/Event.h"
#include "ui/framework/UIBase.h"

#include <string_view>
#include <vector>

namespace orvel::platform::ui {
class Text;
}

namespace orvel::meta::rooms::limited {

class LimitedRoom;
class UIKxLImitedRoomShopItem;

class UIKxLimitedRoomShop : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIKxLimitedRoomShop";

    void OnOpen() override;
    void OnClose() override;
    void Update() override;

    // The refresh button: a paid refresh of the offer.
    void OnClickRefresh();
    void OnClickMoney();
    void OnClickExit() { Close(); }

    // The room's token purchase (the token offers of the room's activity id).
    void OpenTokenPurchase();

    static void RegisterType();

    // --- set on the asset template ---
    platform::ObjectRef<platform::ui::Text> refreshCost;
    platform::ui::ObjectRefList ShopItems; // UIKxLImitedRoomShopItem, one per cell, in display order

protected:
    void InitUIRefs() override;

private:
    static LimitedRoom* Room();
    UIKxLImitedRoomShopItem* Cell(size_t index) const;
    void RefreshCells();
    void HideCellsFrom(size_t first);
    // The offer's ids and its next free refresh, as the cells show them.
    std::vector<int64_t> OfferStamp() const;
    bool ShowsCurrentOffer() const;
    void ShowMoney(int32_t count);
    void Unsubscribe();

    bool m_IsInit = false;
    platform::Subscription m_propListener;
    std::vector<int64_t> m_shownOffer;
    platform::ObjectRef<platform::ui::Text> m_title;
    platform::ObjectRef<platform::ui::Text> m_timer;
    platform::ObjectRef<platform::ui::Text> m_moneyCount;
};

} // namespace orvel::meta::rooms::limited
