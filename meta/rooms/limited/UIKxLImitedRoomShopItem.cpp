/*
 * Shows one shop offer and buys it on a click. A refresh fills the texts and the item widget,
 * keeps a copy of the offer, and greys the cell out if the save's order history already holds its
 * id. A click buys that kept offer and then refreshes again, so the bought state is read from the
 * save and not tracked here. Awake gathers the graphics and buttons that the grey state acts on.
 */
#include "meta/rooms/limited/UIKxLImitedRoomShopItem.h"

#include "meta/rooms/limited/LimitedRoom.h"

#include "platform/core/GameObject.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Graphic.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "schema/config/RoomTables.h"
#include "schema/config/TableText.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/widgets/UIPropWidet.h"

#include "PBKxPlayer.pb.h"

#include <cmath>
#include <string>

namespace orvel::meta::rooms::limited {

namespace cfg = ::Orvel::Match3::Config;
using platform::ui::Color;

int32_t UIKxLImitedRoomShopItem::Price(const PBShopItem& offer) {
    return schema::config::ShopItemPrice(offer);
}

std::string UIKxLImitedRoomShopItem::DiscountText(const PBShopItem& offer) {
    // A discount of 20 reads "20% OFF".
    return schema::config::FormatFloat(offer.discount()) + "% OFF";
}

void UIKxLImitedRoomShopItem::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIKxLImitedRoomShopItem>("UIKxLImitedRoomShopItem")
        .Field("discountText", &UIKxLImitedRoomShopItem::discountText)
        .Field("costText", &UIKxLImitedRoomShopItem::costText)
        .Field("PropWidet", &UIKxLImitedRoomShopItem::PropWidet)
        .Field("buyButton", &UIKxLImitedRoomShopItem::buyButton);
}

void UIKxLImitedRoomShopItem::Awake() {
    // Collected once: graphics or buttons added under the cell later are not tinted or disabled.
    for (platform::ui::Graphic* graphic : GetGameObject()->GetComponentsInChildren<platform::ui::Graphic>(true)) {
        _graphics.emplace_back(graphic);
    }
    for (platform::ui::Button* button : GetGameObject()->GetComponentsInChildren<platform::ui::Button>(true)) {
        _buttons.emplace_back(button);
    }
    if (platform::ui::Button* button = buyButton.Get()) {
        button->OnClick().AddListener([this] { OnClickPurchase(); });
    }
}

void UIKxLImitedRoomShopItem::RefreshUI(const PBShopItem& offer) {
    if (platform::ui::Text* badge = discountText.Get()) {
        if (platform::GameObject* root = badge->GetGameObject()->GetParent()) {
            // A float test for "not zero": a discount of 0.5 shows the badge, 0.00005 does not.
            root->SetActive(std::abs(offer.discount()) >= 1e-4f);
        }
        badge->SetText(DiscountText(offer));
    }
    if (platform::ui::Text* cost = costText.Get()) {
        cost->SetText(std::to_string(Price(offer)));
    }
    if (ui::UIPropWidet* prop = PropWidet.Get()) {
        prop->RefreshUI(offer.item(), std::to_string(offer.itemnum()), nullptr);
    }
    // The offer may be _itemData itself, as after a purchase; assigning a protobuf message to
    // itself changes nothing.
    _itemData = offer;
    SetActivate(!IsBought(offer.id()));
}

void UIKxLImitedRoomShopItem::SetActivate(bool active) {
    m_active = active;
    // Both states set the colour outright, so greying a cell twice does not darken it further.
    const Color tint = active ? Color{1, 1, 1, 1} : Color{0.5f, 0.5f, 0.5f, 1};
    for (const auto& graphic : _graphics) {
        if (platform::ui::Graphic* g = graphic.Get()) {
            g->SetColor(tint);
        }
    }
    for (const auto& button : _buttons) {
        if (platform::ui::Button* b = button.Get()) {
            b->SetInteractable(active);
        }
    }
}

bool UIKxLImitedRoomShopItem::IsBought(int32_t offerId) const {
    const player::PlayerData* player = ui::UIServices::Player();
    // Without player data the offer counts as not bought and the cell stays active;
    // OnClickPurchase then returns before buying.
    if (player == nullptr || player->Data() == nullptr) {
        return false;
    }
    for (const auto& order : player->Data()->limitedroom_data().order_history()) {
        if (order.id() == offerId) {
            return true;
        }
    }
    return false;
}

void UIKxLImitedRoomShopItem::OnClickPurchase() {
    player::PlayerData* player = ui::UIServices::Player();
    if (player == nullptr || player->Data() == nullptr) {
        return;
    }
    // The price charged is worked out from the kept offer, as the shown one is. A refusal leaves
    // the cell unchanged.
    if (!LimitedRoom::BuyShopOffer(*player, _itemData, Price(_itemData))) {
        if (onLackOfPrice) {
            onLackOfPrice();
        }
        return;
    }
    RefreshUI(_itemData);
}

} // namespace orvel::meta::rooms::limited
