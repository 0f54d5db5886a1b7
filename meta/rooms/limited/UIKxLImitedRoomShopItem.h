#pragma once
// One cell of the limited room shop: an offer's item with its count, its discount badge and its price in
// the offer's currency (normally the room token), and the buy button.
//
//   cell->RefreshUI(offer);                          // greyed out while the save records it as bought
//   cell->onLackOfPrice = [] { /* open the token purchase */ };
//   cell->OnClickPurchase();                         // what the buy button does
//
// The price is price_num, or floor((100 - discount) x 0.01 x price_num) for a discounted offer. A bought
// offer is recorded in the save's limited room order history with the device's UTC time and saved with an
// upload at once; a purchase the player cannot pay runs `onLackOfPrice` and changes nothing. Reads the
// player state installed in UIServices. Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

#include "PBLimitedRoom.pb.h"

#include <functional>
#include <vector>

namespace orvel::platform::ui {
class Button;
class Graphic;
class Text;
} // namespace orvel::platform::ui
namespace orvel::ui {
class UIPropWidet;
}

namespace orvel::meta::rooms::limited {

class UIKxLImitedRoomShopItem : public platform::Component {
public:
    using PBShopItem = ::Orvel::Match3::Config::PBShopItem;

    // The price of an offer by the rule above.
    static int32_t Price(const PBShopItem& offer);
    // "{0}% OFF" with the discount in its shortest decimal form.
    static std::string DiscountText(const PBShopItem& offer);

    void RefreshUI(const PBShopItem& offer);
    // Active: every graphic white and every button interactable; inactive: grey and not interactable.
    void SetActivate(bool active);
    void OnClickPurchase();

    const PBShopItem& ItemData() const { return _itemData; }
    bool IsActivated() const { return m_active; }

    static void RegisterType();

    // --- set on the asset template ---
    platform::ObjectRef<platform::ui::Text> discountText; // its parent object is the badge
    platform::ObjectRef<platform::ui::Text> costText;
    platform::ObjectRef<ui::UIPropWidet> PropWidet;
    platform::ObjectRef<platform::ui::Button> buyButton;

    // Run when the player holds less than the price (the panel opens the token purchase).
    std::function<void()> onLackOfPrice;

protected:
    void Awake() override;

private:
    bool IsBought(int32_t offerId) const;

    PBShopItem _itemData;
    bool m_active = true;
    std::vector<platform::ObjectRef<platform::ui::Graphic>> _graphics;
    std::vector<platform::ObjectRef<platform::ui::Button>> _buttons;
};

} // namespace orvel::meta::rooms::limited
