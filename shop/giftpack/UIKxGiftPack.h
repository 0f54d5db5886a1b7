#pragma once
// The novice pack "ui_special_deal", pushed without parameter from the level start panel: the novice pack's
// product with its diamonds and items (slots 1 to 8), discount, price, purchases made of those allowed, and
// the accumulated-purchase points; Buy runs the shared store flow (payment source NewPlayerGiftPack) and a
// success closes the panel. The purchase is counted by the purchase grant.
//
//   manager.Push("ui_special_deal");
//
// No novice product: the panel opens empty and Buy does nothing. Main thread only.

#include "ui/framework/UIBase.h"

#include "platform/core/ObjectRef.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Orvel::Match3::Config {
class PBKxPay;
}
namespace orvel::platform::ui {
class Text;
}

namespace orvel::shop::giftpack {

class UIKxGiftPack : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIKxGiftPack";
    static constexpr int kItemSlots = 8;

    void OnOpen() override;
    void OnClose() override;
    void OnBuyButtonClick();

    const ::Orvel::Match3::Config::PBKxPay* PayConfig() const { return payConfig; }
    int ItemCount() const { return static_cast<int>(m_Cells.size()); }

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    void InitItems(const ::Orvel::Match3::Config::PBKxPay& pay);
    bool InitItem(int32_t id, int32_t number, platform::GameObject* slot);
    void InitPrice(const ::Orvel::Match3::Config::PBKxPay& pay);
    void ClearItems();

    bool m_IsInit = false;
    bool m_Purchasing = false;
    const ::Orvel::Match3::Config::PBKxPay* payConfig = nullptr;
    std::array<platform::ObjectRef<platform::GameObject>, kItemSlots> itemRoot;
    std::vector<platform::ObjectRef<platform::GameObject>> m_Cells;
    platform::ObjectRef<platform::GameObject> m_ItemWidget;
    platform::ObjectRef<platform::ui::Text> m_DiamondLabel;
    platform::ObjectRef<platform::ui::Text> m_PriceLabel;
    platform::ObjectRef<platform::ui::Text> m_DiscountLabel;
    platform::ObjectRef<platform::ui::Text> m_Avaliable;
    platform::ObjectRef<platform::ui::Text> m_AccumulateChargeDesc;
};

} // namespace orvel::shop::giftpack
