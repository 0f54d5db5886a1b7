/*
 * Fills one theme pack bundle's view and sells it. SetView stores the bundle first and then fills
 * suit, rewards, price and buttons from it; the later steps and both click handlers read that
 * stored copy. Bought or not is decided by the LimitedThemePackManager of the current player,
 * asked again at each use, so the widget holds no bought flag of its own. A purchase runs through
 * SDKPurchaseProcess and returns to OnSuccess, which settles the record and then redraws the
 * buttons.
 */
#include "shop/themepack/UICosmeticPackWidget.h"

#include "platform/core/CompilerWarnings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "schema/config/MakeUpTables.h"
#include "schema/config/ShopTables.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/DataUtility.h"
#include "shell/text/ArabicLocale.h"
#include "shop/purchase/SDKPurchaseProcess.h"
#include "shop/themepack/LimitedThemePackManager.h"
#include "shop/themepack/PayRows.h"
#include "shop/themepack/SuitWidgetView.h"
#include "ui/framework/GameLogic.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/widgets/ItemSimpleView.h"
#include "ui/level/giftpack/GiftPackHost.h"

namespace orvel::shop::themepack {

namespace log = platform::log;
using platform::ObjectRef;
using ui::SetActive;
using ui::SetKey;
using ui::SetText;

namespace {

// Null while there is no player, so callers check the result before using it.
LimitedThemePackManager* Manager() {
    player::PlayerData* player = ui::UIServices::Player();
    return player != nullptr ? LimitedThemePackManager::Of(*player) : nullptr;
}

} // namespace

void UICosmeticPackWidget::RegisterType() {
    platform::ui::ComponentRegistry::Register<UICosmeticPackWidget>("UICosmeticPackWidget")
        .Field("prefab", &UICosmeticPackWidget::prefab)
        .Field("suitTitle", &UICosmeticPackWidget::suitTitle)
        .Field("detailPage", &UICosmeticPackWidget::detailPage)
        .Field("suitView", &UICosmeticPackWidget::suitView)
        .ObjectRefs("extraRewards", &UICosmeticPackWidget::extraRewards)
        .Field("discountText", &UICosmeticPackWidget::discountText)
        .Field("priceText", &UICosmeticPackWidget::priceText)
        .Field("purchaseButton", &UICosmeticPackWidget::purchaseButton)
        .Field("purchasedButton", &UICosmeticPackWidget::purchasedButton)
        .Field("detailButton", &UICosmeticPackWidget::detailButton)
        .Field("detailCloseButton", &UICosmeticPackWidget::detailCloseButton)
        .Field("acculumateChargeDesc", &UICosmeticPackWidget::acculumateChargeDesc);
}

// The m_Wired guard keeps a second wake-up from adding the listeners twice, which would make one
// click start two purchases. A button that is not set in the asset is skipped.
void UICosmeticPackWidget::Awake() {
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    if (platform::ui::Button* button = purchaseButton.Get()) {
        button->OnClick().AddListener([this] { (void)OnClickPurchase(); });
    }
    if (platform::ui::Button* button = detailButton.Get()) {
        button->OnClick().AddListener([this] { OnClickDetail(); });
    }
    if (platform::ui::Button* button = detailCloseButton.Get()) {
        button->OnClick().AddListener([this] { SetActive(detailPage, false); });
    }
}

void UICosmeticPackWidget::SetView(const cfg::ThemePackGoodsConfig& config) {
    // Copied before anything else: SetSuitView and SetPriceView name this bundle in their errors,
    // and SetPurchaseButton looks up its id.
    _themePackConfig = config;
    SetSuitView(config.pack_id());
    // Item ids and counts come as two separate lists and are paired here. When they can't be
    // parsed, the empty fallback makes SetRewardView hide all the extra slots.
    const auto rewards = shell::DataUtility::ParseItemList(config.item_id_list(), config.item_num_list());
    std::vector<std::pair<int32_t, int32_t>> pairs;
    for (const shell::ItemCount& item : rewards.value_or(std::vector<shell::ItemCount>{})) {
        pairs.emplace_back(item.itemId, item.count);
    }
    SetRewardView(pairs);
    SetPriceView(config.pay_id());
    SetPurchaseButton();
}

// Looks the suit up in the item catalogue and passes it to the overload below. An unknown id is
// logged and leaves the earlier title, picture and suitItem as they were.
void UICosmeticPackWidget::SetSuitView(int32_t suitId) {
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const cfg::PBItem* item = configs != nullptr ? configs->GetItem(suitId) : nullptr;
    if (item == nullptr) {
        log::Error("[theme pack] bundle {}: suit {} is not in the catalogue", _themePackConfig.id(), suitId);
        return;
    }
    SetSuitView(*item);
}

void UICosmeticPackWidget::SetSuitView(const cfg::PBItem& suit) {
    // Kept for OnClickDetail, which has no argument to tell it which suit is on display.
    suitItem = suit;
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const auto* suits = configs != nullptr ? configs->Get<cfg::PBKxMakeUpSuits>() : nullptr;
    // The name comes from the suit table, not from the item. Without a row there the title keeps
    // its text, while the picture is still drawn.
    if (const cfg::PBKxMakeUpSuit* row = suits != nullptr ? schema::config::FindSuit(*suits, suit.id()) : nullptr) {
        SetKey(suitTitle, row->name());
    }
    if (SuitWidgetView* view = suitView.Get()) {
        view->DisplaySuit(suit);
    }
}

void UICosmeticPackWidget::SetRewardView(const std::vector<std::pair<int32_t, int32_t>>& rewards) {
    if (extraRewards.empty()) {
        return;
    }
    // All slots are hidden first, so a bundle with fewer rewards doesn't keep slots of the one
    // shown before.
    for (const auto& ref : extraRewards) {
        if (auto* object = dynamic_cast<platform::GameObject*>(ref.Get())) {
            object->SetActive(false);
        }
    }
    // Reward i goes to slot i until either list ends: one reward on three slots shows slot 0 only,
    // and four rewards on three slots drop the last. A slot without an ItemSimpleView stays hidden
    // and its reward isn't moved to the next one.
    for (size_t i = 0; i < rewards.size() && i < extraRewards.size(); ++i) {
        auto* object = dynamic_cast<platform::GameObject*>(extraRewards[i].Get());
        auto* view = object != nullptr ? object->GetComponent<ui::ItemSimpleView>() : nullptr;
        if (view != nullptr) {
            object->SetActive(true);
            view->SetData(rewards[i].first, rewards[i].second);
        }
    }
}

// Price, discount and the accumulate charge line all come from the one pay row. If the row is
// missing, both texts are emptied so that the price of an earlier bundle can't stand beside this
// one.
void UICosmeticPackWidget::SetPriceView(int32_t payId) {
    const cfg::PBKxPay* pay = PayRow(payId);
    if (pay == nullptr) {
        log::Error("[theme pack] bundle {}: no store product {}", _themePackConfig.id(), payId);
        SetText(priceText, "");
        SetText(discountText, "");
        return;
    }
    SetText(discountText, schema::config::GetDiscountText(*pay, shell::IsArabic()));
    SetText(priceText, schema::config::GetPriceInfo(*pay));
    ui::level::ShowAccumulateChargeLine(acculumateChargeDesc.Get(), pay);
}

// Exactly one of the two states is shown. Without a manager the bundle counts as not bought, but a
// click then still sells nothing, since OnClickPurchase stops on a null manager.
void UICosmeticPackWidget::SetPurchaseButton() {
    const LimitedThemePackManager* manager = Manager();
    const bool bought = manager != nullptr && manager->IsThemePackPurchased(_themePackConfig.id());
    SetActive(purchaseButton, !bought);
    SetActive(purchasedButton, bought);
}

void UICosmeticPackWidget::OnClickDetail() {
    ShowSuitDetail(suitItem);
}

// Rebuilds the detail page from the suit's row: the old copies go, then each piece gets a copy of
// the template under the template's own parent. With no row or no template the page still opens,
// without pieces.
void UICosmeticPackWidget::ShowSuitDetail(const cfg::PBItem& suit) {
    // The copies of the previous call are destroyed before the list is cleared, because _items is
    // what this widget finds them by. A reference whose view is already gone gives null and is
    // skipped.
    for (const auto& item : _items) {
        if (ui::ItemSimpleView* view = item.Get()) {
            platform::Destroy(view->GetGameObject());
        }
    }
    _items.clear();
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const auto* suits = configs != nullptr ? configs->Get<cfg::PBKxMakeUpSuits>() : nullptr;
    const cfg::PBKxMakeUpSuit* row = suits != nullptr ? schema::config::FindSuit(*suits, suit.id()) : nullptr;
    ui::ItemSimpleView* templ = prefab.Get();
    if (row != nullptr && templ != nullptr) {
        platform::GameObject* parent = templ->GetGameObject()->GetParent();
        for (int32_t pieceId : row->items()) {
            platform::GameObject* copy = platform::ui::Instantiate(*templ->GetGameObject(), parent);
            auto* view = copy != nullptr ? copy->GetComponent<ui::ItemSimpleView>() : nullptr;
            if (view == nullptr) {
                continue;
            }
            // A suit holds each listed piece once, hence the fixed count of 1.
            view->SetData(pieceId, 1);
            copy->SetActive(true);
            _items.emplace_back(view);
        }
    }
    SetActive(detailPage, true);
}

// Checks again that the bundle isn't bought, as the button may show an older state than the
// manager. Both the pay row and a registered purchase flow are needed; lacking either, it logs and
// ends without opening the store.
platform::Task<void> UICosmeticPackWidget::OnClickPurchase() {
    LimitedThemePackManager* manager = Manager();
    if (manager == nullptr || manager->IsThemePackPurchased(_themePackConfig.id())) {
        co_return;
    }
    const cfg::PBKxPay* pay = PayRow(_themePackConfig.pay_id());
    if (pay == nullptr || !ui::GameLogic::HasFlow(typeid(SDKPurchaseProcess))) {
        log::Error("[theme pack] bundle {}: nothing to sell (pay {})", _themePackConfig.id(),
                   _themePackConfig.pay_id());
        co_return;
    }
    // The widget may be destroyed while the store is open, so the callbacks hold an ObjectRef
    // instead of `this` and do nothing once it is gone.
    ObjectRef<UICosmeticPackWidget> self(this);
    co_await ui::GameLogic::GetFlow<SDKPurchaseProcess>().Execute(
        *pay, sdk::EPaymentSource::LimitedThemePack,
        [self] {
            if (UICosmeticPackWidget* widget = self.Get()) {
                widget->OnSuccess();
            }
        },
        [self] {
            if (UICosmeticPackWidget* widget = self.Get()) {
                widget->OnFail();
            }
        },
        true, false, std::nullopt, false);
    ORVEL_GCC12_SUBOBJECT_LINKAGE_BEGIN
}
ORVEL_WARNINGS_END

void UICosmeticPackWidget::OnSuccess() {
    // The record is checked first so that a bundle already recorded by the grant isn't added a
    // second time.
    if (LimitedThemePackManager* manager = Manager()) {
        if (!manager->IsThemePackPurchased(_themePackConfig.id())) {
            manager->AddThemePackRecord(_themePackConfig.id());
        } else {
            manager->OnUpdate.Invoke(); // recorded by the grant: the main screen's button follows
        }
    }
    // Comes last because it reads the purchase record that the lines above may have just written.
    SetPurchaseButton();
}

} // namespace orvel::shop::themepack
