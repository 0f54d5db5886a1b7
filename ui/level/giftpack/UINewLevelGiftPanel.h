#pragma once
// The new-level gift "UI_NewLevelGiftPanel": the gift's store product with its items (slots 1 to 8), diamonds,
// discount, price and how many of the allowed purchases were made; Buy runs the store purchase (payment
// source NewLevelGiftPack) and a success counts it and closes the panel.
//
//   manager.Push<UINewLevelGiftPanel>(std::any(pay));        // const PBKxPay*: the start panel's gift page
//
// Opening clears the start panel's new-gift mark. While the purchase is pending Buy takes no taps. Main
// thread only.
//
// The novice pack's panel is the same view over another product and purchase road: a subclass names its
// product, its purchases made and allowed, how a cell shows an item, what opening marks, and how it buys.

#include "ui/framework/UIBase.h"

#include "platform/core/ObjectRef.h"
#include "platform/ui/layout/UIMath.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace Orvel::Match3::Config {
class PBKxPay;
}
namespace orvel::platform::ui {
class Button;
class Text;
} // namespace orvel::platform::ui

namespace orvel::ui::level {

class UINewLevelGiftPanel : public UIBase {
public:
    static constexpr std::string_view kClassName = "UINewLevelGiftPanel";
    static constexpr int32_t kPaymentSource = 25;
    static constexpr int kItemSlots = 8;

    void OnOpen() override;
    void OnClose() override;
    virtual void OnBuyButtonClick();

    const ::Orvel::Match3::Config::PBKxPay* PayConfig() const { return payConfig; }
    int ItemCount() const { return m_ItemCount; }
    bool IsPurchasing() const { return m_Purchasing; }

    static void RegisterType();

protected:
    void InitUIRefs() override;

    // The product shown (default: the open parameter).
    virtual const ::Orvel::Match3::Config::PBKxPay* ProductToShow() const;
    // Purchases made and allowed, for "UI_NovicePack_Avaliable".
    virtual std::pair<int32_t, int32_t> Purchases() const;
    // Fills a cell copied from "ItemWidget".
    virtual void FillCell(platform::GameObject& cell, int32_t itemId, int32_t count);
    // Once shown (default: clears the start panel's new-gift mark).
    virtual void OnShown();

    bool m_Purchasing = false;
    const ::Orvel::Match3::Config::PBKxPay* payConfig = nullptr;
    platform::ObjectRef<platform::ui::Button> m_BuyButton;

private:
    void ClearItems();
    // The shown slots, in order, as rows of the authored grid: each row centred, a single row in the middle
    // of the grid's height.
    void ArrangeShownSlots();

    bool m_IsInit = false;
    int m_ItemCount = 0;
    std::array<platform::ObjectRef<platform::GameObject>, kItemSlots> itemRoot;
    // The slots' authored places (the grid ArrangeShownSlots lays rows on).
    std::array<platform::ui::Vector2, kItemSlots> m_SlotPlaces{};
    std::vector<platform::ObjectRef<platform::GameObject>> m_Cells;
    platform::ObjectRef<platform::GameObject> m_ItemWidget;
    platform::ObjectRef<platform::ui::Text> m_DiamondLabel;
    platform::ObjectRef<platform::ui::Text> m_PriceLabel;
    platform::ObjectRef<platform::ui::Text> m_DiscountLabel;
    platform::ObjectRef<platform::ui::Text> m_Avaliable;
    platform::ObjectRef<platform::ui::Text> m_AccumulateChargeDesc;
};

} // namespace orvel::ui::level
