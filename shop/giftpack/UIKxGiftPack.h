#pragma once
// The novice pack "ui_special_deal", pushed without parameter from the level start panel: the new-level
// gift's view (diamonds, items of slots 1 to 8, discount, price, purchases made of those allowed, the
// accumulated-purchase points) over the novice pack's product; Buy runs the shared store flow (payment
// source NewPlayerGiftPack) and a success closes the panel. The purchase is counted by the purchase grant.
// Its item cells are UIGiftPackItemWidget (a timed item shows how long it lasts).
//
//   manager.Push("ui_special_deal");
//
// No novice product: the panel opens empty and Buy does nothing. Main thread only.

#include "ui/level/giftpack/UINewLevelGiftPanel.h"

#include <string_view>

namespace orvel::shop::giftpack {

class UIKxGiftPack : public ui::level::UINewLevelGiftPanel {
public:
    static constexpr std::string_view kClassName = "UIKxGiftPack";

    void OnBuyButtonClick() override;

    static void RegisterType();

protected:
    const ::Orvel::Match3::Config::PBKxPay* ProductToShow() const override;
    std::pair<int32_t, int32_t> Purchases() const override;
    void FillCell(platform::GameObject& cell, int32_t itemId, int32_t count) override;
    void OnShown() override {}
};

} // namespace orvel::shop::giftpack
