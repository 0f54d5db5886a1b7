/*
 * Shows one diamond product and buys it directly from the store. Opening resolves the product id
 * to a config row and keeps its id, price, store id and diamond amount; a press on Buy sends those
 * kept values, and the result callback unlocks the button and closes the panel when the purchase
 * went through.
 */
#include "shop/giftpack/UIKxGiftPack2.h"

#include "platform/core/Log.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Text.h"
#include "schema/config/ShopTables.h"
#include "shell/config/ConfigManager.h"
#include "shop/giftpack/DirectPurchase.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/giftpack/GiftPackHost.h"

#include "PBKxPay.pb.h"

#include <fmt/format.h>

namespace orvel::shop::giftpack {

namespace cfg = ::Orvel::Match3::Config;

void UIKxGiftPack2::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIKxGiftPack2>(std::string(kClassName), "UIBase");
}

void UIKxGiftPack2::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_BuyText = GetUIRef<platform::ui::Text>("BuyText");
    m_DiamondText = GetUIRef<platform::ui::Text>("DiamondText");
    m_AccumulateChargeDesc = GetUIRef<platform::ui::Text>("acculumateChargeDesc");
    // Bound inside the one-time block, so opening the panel again does not bind the buttons a
    // second time.
    BindButton("BuyButton", [this] { OnBuyButtonClick(); });
    BindButton("CloseButton", [this] { Close(); });
}

void UIKxGiftPack2::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    m_Purchasing = false;
    // The pointer form of any_cast gives null both for an empty parameter and for one of another
    // type. A push with an int64_t therefore shows the default pack, so callers must pass exactly
    // an int32_t.
    const auto* id = std::any_cast<int32_t>(&Param());
    // Without a parameter (the debug opening): the lives panel's diamond pack.
    m_GiftPackId = id != nullptr ? *id : kLivesDiamondPackId;
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const auto* pays = configs != nullptr ? configs->Get<cfg::PBKxPays>() : nullptr;
    const cfg::PBKxPay* pay = pays != nullptr ? schema::config::FindPay(*pays, m_GiftPackId) : nullptr;
    if (pay != nullptr) {
        m_ProductId = pay->product_id();
        m_PayId = pay->id();
        m_Price = pay->price();
    } else {
        platform::log::Warning("[UIKxGiftPack2] no product {}", m_GiftPackId);
    }
    ui::level::ShowAccumulateChargeLine(m_AccumulateChargeDesc.Get(), pay);
    m_Diamond = pay != nullptr ? pay->diamond() : 0;
    ui::SetText(m_DiamondText, fmt::format("{}", m_Diamond));
    // An empty row stands in when the product is unknown, because the price text needs a row to
    // read.
    ui::SetText(m_BuyText, schema::config::GetPriceInfo(pay != nullptr ? *pay : cfg::PBKxPay()));
}

void UIKxGiftPack2::OnBuyButtonClick() {
    if (m_Purchasing) {
        return;
    }
    m_Purchasing = true;
    const platform::ObjectRef<UIKxGiftPack2> self(this);
    ui::UIManager* manager = Manager();
    const int32_t diamonds = m_Diamond;
    // The last list is what the purchase is to show as received: item id 11 carries the diamond
    // amount, as in the stage panel. A product of 60 diamonds gives the single entry {11, 60}.
    BuyDirect(manager, {m_PayId, m_Price, m_ProductId}, sdk::EPaymentSource::LifeGiftPack, {{11, diamonds}},
              [self](bool bought) {
                  // The answer may come after the panel was destroyed; then there is no flag to
                  // clear and nothing to close.
                  if (UIKxGiftPack2* panel = self.Get()) {
                      panel->m_Purchasing = false;
                      if (bought) {
                          panel->Close();
                      }
                  }
              });
}

} // namespace orvel::shop::giftpack
