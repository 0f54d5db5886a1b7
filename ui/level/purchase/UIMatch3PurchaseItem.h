#pragma once
// One offer row of the booster purchase panel: a pack of an item for diamonds, a store product or a
// rewarded video. Its children are fields set in the row's asset.
//
//   row->Set(shopRow, /*emphasize=*/isLast);
//   row->OnPurchaseSuccess.AddListener([](UIMatch3PurchaseItem& row) { ... });   // then clear isBuying
//
// `isBuying` blocks a second purchase, and the row's buttons are disabled while it is set, until the panel
// has flown the bought pack. Too few diamonds opens the shop; a failed store purchase opens the get panel
// with the failure text. Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/input/UIEvent.h"
#include "platform/ui/widgets/Graphic.h"

#include "PBItem.pb.h"
#include "PBKxPay.pb.h"

#include <optional>

namespace orvel::platform::ui {
class Button;
class Image;
class Text;
} // namespace orvel::platform::ui

namespace orvel::ui::level {

class UIMatch3PurchaseItem : public platform::Component {
public:
    void Set(const ::Orvel::Match3::Config::PBItemShop& config, bool emphasize);
    void SetData(int32_t id, int32_t count);
    int32_t TargetMountID() const;
    int32_t GetPaymentSource() const;
    void OnClickPurchase();
    void SetBuying(bool buying);
    bool IsBuying() const { return isBuying; }

    static void RegisterType();

    platform::ObjectRef<platform::GameObject> AdRewardRoot;
    platform::ObjectRef<platform::ui::Button> AdRewardButton;
    platform::ObjectRef<platform::GameObject> coinIcon;
    platform::ObjectRef<platform::GameObject> sprite;
    platform::ObjectRef<platform::ui::Text> number;
    platform::ObjectRef<platform::ui::Text> price;
    platform::ObjectRef<platform::ui::Text> discount;
    platform::ObjectRef<platform::GameObject> discountRoot;
    platform::ObjectRef<platform::ui::Button> purchaseButton;
    platform::ObjectRef<platform::ui::Image> background;
    platform::ui::Color normalColor{1, 1, 1, 1};
    platform::ui::Color emphasizeColor{1, 0.9f, 0.6f, 1};
    platform::ObjectRef<platform::ui::Text> acculumateChargeDesc;
    platform::ObjectRef<platform::ui::Text> limitedTime;

    int32_t CatalogID = 0;
    int32_t Num = 0;
    platform::ui::UIEvent<int32_t> OnClickPurchaseComplete;
    platform::ui::UIEvent<UIMatch3PurchaseItem&> OnPurchaseSuccess;

protected:
    void Awake() override;

private:
    void OnSuccess();

    bool isBuying = false;
    ::Orvel::Match3::Config::PBItemShop _shopItem;
    std::optional<::Orvel::Match3::Config::PBKxPay> _iapData;
};

} // namespace orvel::ui::level
