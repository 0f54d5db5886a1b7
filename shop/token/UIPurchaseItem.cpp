/*
 * Builds and runs one offer row of the token view. Create copies the template, stores the offer
 * with its pay row and draws it; from then on the presence of _payData decides how a click pays.
 * With a pay row the purchase goes through SDKPurchaseProcess and ends in OnStoreSuccess,
 * otherwise TokenPurchases takes the currency on the spot. Both roads raise the shared
 * OnPurchaseSuccess event and play the fly effect when they succeed. The success event and the
 * callback are shared by all rows.
 */
#include "shop/token/UIPurchaseItem.h"

#include "platform/core/Log.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "schema/config/ShopTables.h"
#include "shell/config/ConfigManager.h"
#include "shell/text/ArabicLocale.h"
#include "shop/mall/UIKxMall.h"
#include "shop/purchase/SDKPurchaseProcess.h"
#include "shop/token/TokenPurchases.h"
#include "shop/token/UITokenPurchaseView.h"
#include "ui/framework/GameLogic.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/reward/ItemCollectEffect.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/giftpack/GiftPackHost.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace orvel::shop {

namespace log = platform::log;
using ui::SetActive;
using ui::SetText;

namespace {

// Compared with an offer's costtype to choose between the not-enough notice and the mall.
constexpr int32_t kStarItemId = 12;
constexpr std::string_view kMakeupMoneyNotEnough = "UI_MakeupMoneyNotEnoughPanel";

// Switches the whole game object of the referenced component, and does nothing for an unset
// reference.
template <class T> void Show(const platform::ObjectRef<T>& ref, bool shown) {
    if (T* target = ref.Get()) {
        SetActive(target->GetGameObject(), shown);
    }
}

} // namespace

// The event is a function-local static, made on the first call and then the same for all rows, so
// listeners can be added before any row exists.
platform::ui::UIEvent<>& UIPurchaseItem::OnPurchaseSuccess() {
    static platform::ui::UIEvent<> event;
    return event;
}

void UIPurchaseItem::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIPurchaseItem>("UIPurchaseItem")
        .Field("icon", &UIPurchaseItem::icon)
        .Field("costicon", &UIPurchaseItem::costicon)
        .Field("number", &UIPurchaseItem::number)
        .Field("discountRoot1", &UIPurchaseItem::discountRoot1)
        .Field("discountRoot2", &UIPurchaseItem::discountRoot2)
        .Field("discountInfo1", &UIPurchaseItem::discountInfo1)
        .Field("discountInfo2", &UIPurchaseItem::discountInfo2)
        .Field("diamondButton", &UIPurchaseItem::diamondButton)
        .Field("diamondPrice", &UIPurchaseItem::diamondPrice)
        .Field("iapButton", &UIPurchaseItem::iapButton)
        .Field("iapPrice", &UIPurchaseItem::iapPrice)
        .Field("acculumateChargeDesc", &UIPurchaseItem::acculumateChargeDesc);
}

// Both buttons lead to the same handler: the road is chosen by _payData, not by the button
// pressed. The flag keeps a second wake-up from doubling the listeners.
void UIPurchaseItem::Awake() {
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    for (auto* button : {diamondButton.Get(), iapButton.Get()}) {
        if (button != nullptr) {
            button->OnClick().AddListener([this] { OnClickPurchase(); });
        }
    }
}

std::string UIPurchaseItem::DiscountText(std::string_view discount, bool arabic) {
    float value = 0.0f;
    // Parsed as the single-precision number the table means ("0.29" is 0.28999...).
    std::from_chars(discount.data(), discount.data() + discount.size(), value);
    // Text that isn't a number leaves value at 0, so empty, unreadable and zero discounts all end
    // here. RefreshUI hides the badge for the empty result.
    if (std::fabs(value) < 1e-6f) {
        return {};
    }
    // The product is taken at full precision before the whole part, as the table's authors see it.
    const int percent = static_cast<int>(static_cast<double>(value) * 100.0);
    return arabic ? fmt::format("{} %", percent) : fmt::format("{}%", percent);
}

// Makes a row beside the template, under the same parent. Returns null when the copy fails or
// carries no UIPurchaseItem.
UIPurchaseItem* UIPurchaseItem::Create(UITokenPurchaseView* view, const UIPurchaseItem& templ,
                                       const cfg::PurchaseItem& offer, sdk::EPaymentSource source,
                                       player::EItemReason reason, std::function<void()> callBack) {
    platform::GameObject* copy = platform::ui::Instantiate(*templ.GetGameObject(), templ.GetGameObject()->GetParent());
    auto* row = copy != nullptr ? copy->GetComponent<UIPurchaseItem>() : nullptr;
    if (row == nullptr) {
        return nullptr;
    }
    // The view hides its template before copying, so the copy has to be switched on.
    copy->SetActive(true);
    row->_purchaseData = offer;
    row->_payData.reset();
    // Only a giftpack above 0 names a store product. The pay row is copied into the row, and a
    // missing one is logged and leaves _payData empty.
    if (offer.giftpack() > 0) {
        shell::ConfigManager* configs = ui::UIServices::Configs();
        const auto* pays = configs != nullptr ? configs->Get<cfg::PBKxPays>() : nullptr;
        const cfg::PBKxPay* pay = pays != nullptr ? schema::config::FindPay(*pays, offer.giftpack()) : nullptr;
        if (pay != nullptr) {
            row->_payData = *pay;
        } else {
            log::Error("[UITokenPurchaseView] offer {} names pay row {}, which is missing", offer.listname(),
                       offer.giftpack());
        }
    }
    row->PaymentSource = source;
    row->ItemReason = reason;
    row->_rootUI = platform::ObjectRef<UITokenPurchaseView>(view);
    // Must follow the assignments above, since the drawing reads the offer and the pay row.
    row->RefreshUI();
    // One callback serves all rows, so the last row created sets it. The token view passes the
    // same one for each of its rows.
    _purchaseCallBack = std::move(callBack);
    return row;
}

// Null once the view is gone, so callers check before they open a panel or show a tip.
ui::UIManager* UIPurchaseItem::Panels() const {
    const UITokenPurchaseView* view = _rootUI.Get();
    return view != nullptr ? view->PanelManager() : nullptr;
}

void UIPurchaseItem::RefreshUI() {
    // The pay row's count wins over the offer's: with tokennum 50 and item_num1 60 the row reads
    // x60.
    SetText(number, fmt::format("x{}", _payData ? _payData->item_num1() : _purchaseData.tokennum()));
    if (ui::SpriteLoader* loader = icon.Get()) {
        loader->Load(_purchaseData.tokenitem());
    }
    if (ui::SpriteLoader* loader = costicon.Get()) {
        loader->Load(_purchaseData.costtype());
    }
    const std::string discount = DiscountText(_purchaseData.discount(), shell::IsArabic());
    SetText(discountInfo1, discount);
    SetText(discountInfo2, discount);
    SetActive(discountRoot1, !discount.empty());
    SetActive(discountRoot2, !discount.empty());
    // The two prices are shown independently: costnum above 0 shows the currency button, giftpack
    // above 0 the store button, and an offer with both shows both.
    Show(diamondButton, _purchaseData.costnum() > 0);
    SetText(diamondPrice, fmt::format("{}", _purchaseData.costnum()));
    Show(iapButton, _purchaseData.giftpack() > 0);
    SetText(iapPrice, _payData ? schema::config::GetPriceInfo(*_payData) : std::string());
    ui::level::ShowAccumulateChargeLine(acculumateChargeDesc.Get(), _payData ? &*_payData : nullptr);
}

// The store road returns early because its result comes later, and OnStoreSuccess runs the
// callback then. The currency road finishes within the call, so its callback follows directly.
void UIPurchaseItem::OnClickPurchase() {
    if (_payData) {
        PurchaseIAPItem();
        return;
    }
    PurchaseCommonItem();
    if (_purchaseCallBack) {
        _purchaseCallBack();
    }
}

// Needs _payData to be set, which OnClickPurchase has checked.
platform::Task<void> UIPurchaseItem::PurchaseIAPItem() {
    if (!ui::GameLogic::HasFlow(typeid(SDKPurchaseProcess))) {
        log::Error("[UITokenPurchaseView] no purchase flow: pay {} is not bought", _payData->id());
        co_return;
    }
    // The success callback can arrive after the row was destroyed; the reference then gives null
    // and nothing is called.
    platform::ObjectRef<UIPurchaseItem> self(this);
    try {
        platform::Task<void> purchase = ui::GameLogic::GetFlow<SDKPurchaseProcess>().Execute(
            *_payData, PaymentSource,
            [self] {
                if (UIPurchaseItem* row = self.Get()) {
                    row->OnStoreSuccess();
                }
            },
            {}, false, false, std::nullopt, false);
        co_await purchase;
    } catch (const std::exception& e) {
        // An exception from the purchase flow ends here as a log entry and a failure tip, and
        // doesn't leave the coroutine.
        log::Error("[UITokenPurchaseView] the store road failed: {}", e.what());
        if (ui::UIManager* manager = Panels()) {
            manager->ShowTip(manager->Localize("UI_Purchase_Fail"));
        }
    }
}

// Grants no tokens itself; it announces the purchase, plays the effect and runs the callback.
void UIPurchaseItem::OnStoreSuccess() {
    OnPurchaseSuccess().Invoke();
    ui::ItemCollectEffect::PlayFlyEffect(_purchaseData.tokenitem(), _purchaseData.tokennum(),
                                         icon.Get() != nullptr ? icon.Get()->GetGameObject() : GetGameObject());
    if (_purchaseCallBack) {
        _purchaseCallBack();
    }
}

void UIPurchaseItem::PurchaseCommonItem() {
    player::PlayerData* player = ui::UIServices::Player();
    if (player == nullptr) {
        return;
    }
    // On false nothing was paid, so all that is left is to point the player to more currency. The
    // success event below is raised only after a true answer.
    if (!TokenPurchases::BuyWithCurrency(*player, _purchaseData, ItemReason)) {
        ui::UIManager* manager = Panels();
        if (manager == nullptr) {
            return;
        }
        if (_purchaseData.costtype() == kStarItemId) {
            manager->Push(kMakeupMoneyNotEnough);
        } else {
            manager->Open(UIKxMall::kUIName, UIKxMall::OpenParam{.Source = sdk::EPaymentSource::None});
        }
        return;
    }
    OnPurchaseSuccess().Invoke();
    // The effect starts at the icon, or at the row itself when no icon is set.
    ui::ItemCollectEffect::PlayFlyEffect(_purchaseData.tokenitem(), _purchaseData.tokennum(),
                                         icon.Get() != nullptr ? icon.Get()->GetGameObject() : GetGameObject());
}

} // namespace orvel::shop
