#pragma once
// The diamond pack "ui_giftPack", pushed by the lives panel with a product id (11001) when the player has
// too few diamonds for lives: the product's diamonds, its price and its accumulated-purchase points; Buy
// asks the store directly (payment source LifeGiftPack). A success closes the panel and shows the diamonds
// received; a failure shows the store's failure text. The goods are granted by the store road.
//
//   manager.Push("ui_giftPack", std::any(int32_t{11001}));
//
// Opened without a parameter it shows the lives panel's pack (11001). No product row for the id: no diamonds, the price
// of an empty row, and the store refuses the purchase. Main thread only.

#include "ui/framework/UIBase.h"

#include "platform/core/ObjectRef.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Orvel::Match3::Config {
class PBKxPay;
}
namespace orvel::platform::ui {
class Text;
}

namespace orvel::shop::giftpack {

class UIKxGiftPack2 : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIKxGiftPack2";
    static constexpr int32_t kLivesDiamondPackId = 11001;

    void OnOpen() override;
    void OnBuyButtonClick();

    int32_t Diamond() const { return m_Diamond; }
    int32_t PayId() const { return m_PayId; }

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    bool m_Purchasing = false;
    int32_t m_GiftPackId = 0;
    std::string m_ProductId;
    int32_t m_PayId = 0;
    float m_Price = 0;
    int32_t m_Diamond = 0;
    platform::ObjectRef<platform::ui::Text> m_BuyText;
    platform::ObjectRef<platform::ui::Text> m_DiamondText;
    platform::ObjectRef<platform::ui::Text> m_AccumulateChargeDesc;
};

} // namespace orvel::shop::giftpack
