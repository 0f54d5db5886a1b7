#pragma once
// One token gift bundle of UILimitGiftBundlePanel: its picture, token count, price, discount badge, the
// "1/1" or "0/1" limit and the purchase on the store road; a bought bundle shows as sold out.
//
//   widget->Set(bundle, "Shop/token_pack_1", EPaymentSource::FlipCard);    // by the panel
//
// The big exchange's bundles count in its own record map, every other source in the flip card's. The
// purchase's grant records the bundle (GiftBundleGrant), in the grant's save; OnSuccess saves and shows
// it sold out. A bundle whose product has no row shows no price and sells nothing. Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Task.h"
#include "sdk/core/SDKTypes.h"

#include "PBActivityBigExchange.pb.h"

#include <string>

namespace orvel::platform::ui {
class Button;
class Text;
} // namespace orvel::platform::ui
namespace orvel::ui {
class SpriteLoader;
}

namespace orvel::shop::themepack {

namespace cfg = ::Orvel::Match3::Config;

class GiftBundleViewWidget : public platform::Component {
public:
    void Set(const cfg::LimitGiftBundle& bundle, const std::string& picture, sdk::EPaymentSource source);
    void UpdateView();
    platform::Task<void> OnClickPurchase();
    void OnSuccess();
    void OnFail();

    bool IsBought() const;
    const cfg::LimitGiftBundle& Bundle() const { return _giftPackData; }

    // Set in the asset.
    platform::ObjectRef<ui::SpriteLoader> productImage;
    platform::ObjectRef<platform::ui::Text> priceText;
    platform::ObjectRef<platform::GameObject> discountRoot;
    platform::ObjectRef<platform::ui::Text> discountText;
    platform::ObjectRef<platform::ui::Text> numberText;
    platform::ObjectRef<platform::ui::Text> limitText;
    platform::ObjectRef<platform::ui::Button> purchaseButton;
    platform::ObjectRef<platform::ui::Text> acculumateChargeDesc;
    platform::ObjectRef<platform::GameObject> purchasedRoot;
    platform::ObjectRef<platform::GameObject> soldoutRoot;

    static void RegisterType();

protected:
    void Awake() override;

private:
    bool m_Wired = false;
    cfg::LimitGiftBundle _giftPackData;
    sdk::EPaymentSource _paymentSource = sdk::EPaymentSource::None;
};

} // namespace orvel::shop::themepack
