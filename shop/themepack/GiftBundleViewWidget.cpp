/*
 * Shows one gift bundle with its price, discount and purchase limit, and runs its purchase on a
 * click. Set stores the bundle and its payment source, and UpdateView draws from them.
 * OnClickPurchase announces the bundle to GiftBundleGrant, then awaits the shared purchase flow,
 * whose callbacks lead to OnSuccess or OnFail. Whether the bundle is bought is read from the
 * player data each time and not kept in the widget.
 */
#include "shop/themepack/GiftBundleViewWidget.h"

#include "platform/core/CompilerWarnings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "schema/config/ShopTables.h"
#include "schema/player/PurchaseRecords.h"
#include "shell/config/ConfigManager.h"
#include "shell/text/ArabicLocale.h"
#include "shop/purchase/SDKPurchaseProcess.h"
#include "shop/themepack/GiftBundleGrant.h"
#include "shop/themepack/PayRows.h"
#include "ui/framework/GameLogic.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/giftpack/GiftPackHost.h"

namespace orvel::shop::themepack {

namespace log = platform::log;
using platform::ObjectRef;
using ui::SetActive;
using ui::SetText;

void GiftBundleViewWidget::RegisterType() {
    platform::ui::ComponentRegistry::Register<GiftBundleViewWidget>("GiftBundleViewWidget")
        .Field("productImage", &GiftBundleViewWidget::productImage)
        .Field("priceText", &GiftBundleViewWidget::priceText)
        .Field("discountRoot", &GiftBundleViewWidget::discountRoot)
        .Field("discountText", &GiftBundleViewWidget::discountText)
        .Field("numberText", &GiftBundleViewWidget::numberText)
        .Field("limitText", &GiftBundleViewWidget::limitText)
        .Field("purchaseButton", &GiftBundleViewWidget::purchaseButton)
        .Field("acculumateChargeDesc", &GiftBundleViewWidget::acculumateChargeDesc)
        .Field("purchasedRoot", &GiftBundleViewWidget::purchasedRoot)
        .Field("soldoutRoot", &GiftBundleViewWidget::soldoutRoot);
}

void GiftBundleViewWidget::Awake() {
    // A second listener would start OnClickPurchase twice for one click.
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    if (platform::ui::Button* button = purchaseButton.Get()) {
        // The returned task is dropped, so nothing here waits for the purchase; its outcome
        // arrives through the callbacks.
        button->OnClick().AddListener([this] { (void)OnClickPurchase(); });
    }
}

void GiftBundleViewWidget::Set(const cfg::LimitGiftBundle& bundle, const std::string& picture,
                               sdk::EPaymentSource source) {
    // An empty picture name leaves the image as it is.
    if (ui::SpriteLoader* image = productImage.Get(); image != nullptr && !picture.empty()) {
        image->Load(picture);
    }
    // Both values must be stored before UpdateView, which uses them for the pay row and the bought
    // test.
    _giftPackData = bundle;
    _paymentSource = source;
    UpdateView();
}

bool GiftBundleViewWidget::IsBought() const {
    const player::PlayerData* player = ui::UIServices::Player();
    // Without a player state the bundle reads as not bought.
    return player != nullptr && GiftBundleGrant::IsBought(*player, _giftPackData, _paymentSource);
}

void GiftBundleViewWidget::UpdateView() {
    const cfg::PBKxPay* pay = PayRow(_giftPackData.bundle_id());
    // A missing row does not stop the drawing: the number becomes 0, the price and discount texts
    // are emptied, the discount root is hidden and the button is disabled.
    if (pay == nullptr) {
        log::Error("[gift bundle] bundle {}: no store product {}", _giftPackData.id(), _giftPackData.bundle_id());
    }
    if (platform::ui::Text* number = numberText.Get()) {
        // A localized text gets the number as its variable and keeps its wording; a plain one is
        // replaced by the bare number.
        if (platform::l10n::LocalizedString* localized = number->GetLocalizedString()) {
            localized->SetVariable("num", pay != nullptr ? pay->item_num1() : 0);
            number->RefreshLocalized();
        } else {
            number->SetText(std::to_string(pay != nullptr ? pay->item_num1() : 0));
        }
    }
    SetText(priceText, pay != nullptr ? schema::config::GetPriceInfo(*pay) : std::string());
    SetActive(discountRoot, pay != nullptr && pay->discount() > 0);
    SetText(discountText, pay != nullptr ? schema::config::GetDiscountText(*pay, shell::IsArabic()) : std::string());
    const bool bought = IsBought();
    // The buy face while it can be bought, the sold-out face once it is.
    SetActive(purchasedRoot, !bought);
    SetActive(soldoutRoot, bought);
    SetText(limitText, bought ? "0/1" : "1/1");
    if (platform::ui::Button* button = purchaseButton.Get()) {
        // Needs both conditions: an unbought bundle without a pay row still shows the buy face,
        // but cannot be clicked.
        button->SetInteractable(!bought && pay != nullptr);
    }
    ui::level::ShowAccumulateChargeLine(acculumateChargeDesc.Get(), pay);
}

platform::Task<void> GiftBundleViewWidget::OnClickPurchase() {
    const cfg::PBKxPay* pay = PayRow(_giftPackData.bundle_id());
    // Tested again at the click, because the player data may have changed since UpdateView last
    // set the button. HasFlow comes before the GetFlow call below.
    if (pay == nullptr || IsBought() || !ui::GameLogic::HasFlow(typeid(SDKPurchaseProcess))) {
        co_return;
    }
    // Must come before Execute: the grant runs inside the purchase, and Record would otherwise
    // find no expectation and fall back to its table search.
    GiftBundleGrant::Expect(_giftPackData, _paymentSource);
    // The purchase can outlast the widget, so the callbacks hold this reference instead of the raw
    // pointer and do nothing once it yields null.
    ObjectRef<GiftBundleViewWidget> self(this);
    // The closing arguments ask for the reward pop-up, opened and not pushed, with no extra
    // rewards and without the simple view.
    co_await ui::GameLogic::GetFlow<SDKPurchaseProcess>().Execute(
        *pay, _paymentSource,
        [self] {
            if (GiftBundleViewWidget* widget = self.Get()) {
                widget->OnSuccess();
            }
        },
        [self] {
            if (GiftBundleViewWidget* widget = self.Get()) {
                widget->OnFail();
            }
        },
        true, false, std::nullopt, false);
    ORVEL_GCC12_SUBOBJECT_LINKAGE_BEGIN
}
ORVEL_WARNINGS_END

void GiftBundleViewWidget::OnSuccess() {
    // Clears an expectation that the grant did not use up, so that a later grant of the same pay
    // row is not credited to it.
    GiftBundleGrant::Forget();
    if (player::PlayerData* player = ui::UIServices::Player()) {
        // When the grant has already written the record, IsBought is true and nothing is added;
        // otherwise the record is made here.
        if (cfg::PBKxPlayer* data = player->Data(); data != nullptr && !IsBought()) {
            schema::player::RecordGiftBundle(*data, static_cast<int32_t>(_paymentSource), _giftPackData.id(),
                                             player->UtcNow());
        }
        // Runs whether or not a record was just added.
        player->Save(false);
    }
    // Comes after the record, which it reads: the limit turns from 1/1 to 0/1 and the button is
    // disabled.
    UpdateView();
}

void GiftBundleViewWidget::OnFail() {
    // A failed purchase must not leave its bundle waiting for the next grant. The view stays as it
    // is, since nothing is recorded here.
    GiftBundleGrant::Forget();
}

} // namespace orvel::shop::themepack
