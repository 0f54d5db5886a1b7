#pragma once
// One offer row of the token purchase view: the token's icon and count, a discount badge and a price
// button (a currency price, a store price, or both; a click takes the store road when there is a store
// product). Its parts are fields set in the row's asset.
//
//   UIPurchaseItem::Create(view, templ, offer, EPaymentSource::MAKE_UP_STORE, EItemReason::MAKE_UP_STORE, {});
//   UIPurchaseItem::OnPurchaseSuccess().AddListener([] { ... });   // the main screen's counters
//
// Too few of the currency: the not-enough notice for stars (12), the mall for anything else; nothing is
// paid. Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Task.h"
#include "platform/ui/input/UIEvent.h"
#include "player/ItemEnums.h"
#include "sdk/core/SDKTypes.h"

#include "PBKxPay.pb.h"

#include <functional>
#include <optional>
#include <string>

namespace orvel::platform::ui {
class Button;
class Text;
} // namespace orvel::platform::ui
namespace orvel::ui {
class SpriteLoader;
class UIManager;
} // namespace orvel::ui

namespace orvel::shop {

namespace cfg = ::Orvel::Match3::Config;
class UITokenPurchaseView;

class UIPurchaseItem : public platform::Component {
public:
    static platform::ui::UIEvent<>& OnPurchaseSuccess();
    static inline std::function<void()> _purchaseCallBack;

    static UIPurchaseItem* Create(UITokenPurchaseView* view, const UIPurchaseItem& templ,
                                  const cfg::PurchaseItem& offer, sdk::EPaymentSource source,
                                  player::EItemReason reason, std::function<void()> callBack);
    void RefreshUI();
    void OnClickPurchase();

    // The discount text of an offer ("28%" for "0.29", "" when there is none).
    static std::string DiscountText(std::string_view discount, bool arabic);

    const cfg::PurchaseItem& Offer() const { return _purchaseData; }
    bool HasPayData() const { return _payData.has_value(); }

    platform::ObjectRef<ui::SpriteLoader> icon;
    platform::ObjectRef<ui::SpriteLoader> costicon;
    platform::ObjectRef<platform::ui::Text> number;
    platform::ObjectRef<platform::GameObject> discountRoot1;
    platform::ObjectRef<platform::GameObject> discountRoot2;
    platform::ObjectRef<platform::ui::Text> discountInfo1;
    platform::ObjectRef<platform::ui::Text> discountInfo2;
    platform::ObjectRef<platform::ui::Button> diamondButton;
    platform::ObjectRef<platform::ui::Text> diamondPrice;
    platform::ObjectRef<platform::ui::Button> iapButton;
    platform::ObjectRef<platform::ui::Text> iapPrice;
    platform::ObjectRef<platform::ui::Text> acculumateChargeDesc;

    sdk::EPaymentSource PaymentSource = sdk::EPaymentSource::None;
    player::EItemReason ItemReason = player::EItemReason::None;

    static void RegisterType();

protected:
    void Awake() override;

private:
    platform::Task<void> PurchaseIAPItem();
    void PurchaseCommonItem();
    void OnStoreSuccess();
    ui::UIManager* Panels() const;

    cfg::PurchaseItem _purchaseData;
    std::optional<cfg::PBKxPay> _payData;
    platform::ObjectRef<UITokenPurchaseView> _rootUI;
    bool m_Wired = false;
};

} // namespace orvel::shop
