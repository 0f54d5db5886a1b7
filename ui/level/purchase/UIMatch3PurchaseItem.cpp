/*
 * Shows one shop row and carries out its purchase. Set chooses between three ways to pay, in the
 * order rewarded video, store product, diamonds, and OnClickPurchase tests them in the same order.
 * Video and store answers arrive through callbacks that hold an ObjectRef, since the row may be
 * gone by then. Each way that succeeds ends in OnSuccess, which leaves isBuying set; a listener of
 * OnPurchaseSuccess has to call SetBuying(false).
 */
#include "ui/level/purchase/UIMatch3PurchaseItem.h"

#include "analytics/attribution/AdjustEventToken.h"
#include "platform/core/Log.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "player/ItemEnums.h"
#include "player/PlayerData.h"
#include "sdk/core/SDK.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/DataUtility.h"
#include "shell/sound/SoundSystem.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/LevelItemIds.h"
#include "ui/level/LevelPanelServices.h"
#include "ui/level/LevelRewards.h"
#include "ui/level/start/UIMatch3StartPanel.h"
#include "ui/level/start/UIMatch3StartPropWidget.h"

#include "PBKxPay.pb.h"

#include <fmt/format.h>

namespace orvel::ui::level {

namespace cfg = ::Orvel::Match3::Config;

namespace {

void LoadIcon(const platform::ObjectRef<platform::GameObject>& object, int32_t itemId) {
    platform::GameObject* target = object.Get();
    // An object without a SpriteLoader, or no object at all, is passed over.
    if (auto* loader = target != nullptr ? target->GetComponent<SpriteLoader>() : nullptr) {
        loader->Load(itemId);
    }
}

void OpenMall(int32_t source) {
    UIManager* manager = LevelPanelServices::Manager();
    const PanelNames* names = PanelNameTable::Find("UIKxMall");
    if (manager == nullptr || names == nullptr) {
        return;
    }
    // The mall takes its payment source as its open parameter.
    manager->Push(names->Name, std::any(source));
}

} // namespace

void UIMatch3PurchaseItem::RegisterType() {
    // The strings are the field names the row's asset uses, so a spelling changed here alone would
    // leave that field unset.
    platform::ui::ComponentRegistry::Register<UIMatch3PurchaseItem>("UIMatch3PurchaseItem")
        .Field("AdRewardRoot", &UIMatch3PurchaseItem::AdRewardRoot)
        .Field("AdRewardButton", &UIMatch3PurchaseItem::AdRewardButton)
        .Field("coinIcon", &UIMatch3PurchaseItem::coinIcon)
        .Field("sprite", &UIMatch3PurchaseItem::sprite)
        .Field("number", &UIMatch3PurchaseItem::number)
        .Field("price", &UIMatch3PurchaseItem::price)
        .Field("discount", &UIMatch3PurchaseItem::discount)
        .Field("discountRoot", &UIMatch3PurchaseItem::discountRoot)
        .Field("purchaseButton", &UIMatch3PurchaseItem::purchaseButton)
        .Field("background", &UIMatch3PurchaseItem::background)
        .Field("normalColor", &UIMatch3PurchaseItem::normalColor)
        .Field("emphasizeColor", &UIMatch3PurchaseItem::emphasizeColor)
        .Field("acculumateChargeDesc", &UIMatch3PurchaseItem::acculumateChargeDesc)
        .Field("limitedTime", &UIMatch3PurchaseItem::limitedTime);
}

void UIMatch3PurchaseItem::Awake() {
    if (platform::ui::Button* button = purchaseButton.Get()) {
        // Both buttons share one handler; the shop row, not the button, decides how the pack is
        // paid.
        button->OnClick().AddListener([this] { OnClickPurchase(); });
    }
    if (platform::ui::Button* button = AdRewardButton.Get()) {
        button->OnClick().AddListener([this] { OnClickPurchase(); });
    }
}

void UIMatch3PurchaseItem::Set(const cfg::PBItemShop& config, bool emphasize) {
    _shopItem = config;
    // Needed when a row is set again: OnClickPurchase goes by _iapData, so a product left from the
    // last offer would send a diamond offer to the store.
    _iapData.reset();
    SetActive(AdRewardRoot, config.ad_reward_type() > 0);
    // An offer without its own item id sells the catalogue item: item_id 0 with catalogue 3 gives
    // 3, while item_id 1203 gives 1203.
    const int32_t item = config.item_id() > 0 ? config.item_id() : config.item_catalog();
    SetData(item, config.num());
    CatalogID = item;
    Num = config.num();
    if (platform::ui::Image* image = background.Get()) {
        image->SetColor(emphasize ? emphasizeColor : normalColor);
    }
    // Tested first, so an offer with both a video type and a store product is a video offer.
    if (config.ad_reward_type() > 0) {
        SetActive(coinIcon, false);
        SetActive(purchaseButton, false);
        SetActive(discountRoot, config.discount() > 0);
        if (platform::ui::Button* button = AdRewardButton.Get()) {
            button->SetInteractable(LevelPanelServices::Ads().IsRewardVideoAvailable(config.ad_reward_type()));
        }
        return;
    }
    if (config.iap_id() != 0) {
        shell::ConfigManager* configs = UIServices::Configs();
        if (const auto* pays = configs != nullptr ? configs->Get<cfg::PBKxPays>() : nullptr) {
            for (const auto& pay : pays->pays()) {
                if (pay.id() == config.iap_id()) {
                    // A copy, so the purchase later uses the product found here without searching
                    // the table again.
                    _iapData = pay;
                    break;
                }
            }
        }
        SetActive(coinIcon, false);
        SetActive(discountRoot, _iapData && _iapData->discount() > 0);
        const platform::ui::UISystem* ui = platform::ui::UISystem::Current();
        // The discount text is built from the localization, so it is left as it is when no UI
        // system or localization is there.
        if (_iapData && _iapData->discount() > 0 && ui != nullptr && ui->GetLocalization() != nullptr) {
            SetText(discount, shell::DataUtility::GetDiscountText(*_iapData, *ui->GetLocalization()));
        }
        // Without a product the price is cleared, so no price of an earlier offer stays on the
        // row.
        SetText(price, _iapData ? shell::DataUtility::GetPriceInfo(*_iapData) : std::string());
        if (!_iapData) {
            platform::log::Error("UIMatch3PurchaseItem, store product not found: {}", config.iap_id());
        }
        return;
    }
    SetActive(coinIcon, true);
    LoadIcon(coinIcon, kDiamondItem);
    SetActive(discountRoot, config.discount() > 0);
    SetText(discount, fmt::format("{}%", config.discount()));
    SetText(price, fmt::format("{}", config.price()));
}

void UIMatch3PurchaseItem::SetData(int32_t id, int32_t count) {
    shell::ConfigManager* configs = UIServices::Configs();
    const cfg::PBItem* row = configs != nullptr ? configs->GetItem(id) : nullptr;
    // Returns before any widget is touched, so picture and count keep what they showed; Set still
    // stores the id and count afterwards.
    if (row == nullptr) {
        platform::log::Error("UIMatch3PurchaseItem, Item not found: {}", id);
        return;
    }
    SetActive(sprite, true);
    LoadIcon(sprite, id);
    // An item without a valid time gets an empty text, which also clears the time of an earlier
    // offer.
    SetText(limitedTime,
            row->validtime() > 0 ? UIMatch3StartPropWidget::ConvertTimeFormat(row->validtime(), false) : std::string());
    SetText(number, fmt::format("x{}", count));
}

int32_t UIMatch3PurchaseItem::TargetMountID() const {
    // Finds where the bought pack flies to. A pack without an item id uses its catalogue, a Prop
    // item its subtype, and other items their own id; so a Prop item of subtype 3 flies to the
    // same target as a plain pack of catalogue 3.
    if (_shopItem.item_id() == 0) {
        return _shopItem.item_catalog();
    }
    shell::ConfigManager* configs = UIServices::Configs();
    const cfg::PBItem* row = configs != nullptr ? configs->GetItem(_shopItem.item_id()) : nullptr;
    if (row != nullptr && row->type() == cfg::EItemType_Prop) {
        return row->subtype();
    }
    return _shopItem.item_id();
}

int32_t UIMatch3PurchaseItem::GetPaymentSource() const {
    const int32_t catalog = _shopItem.item_catalog();
    // Shifts catalogues 1 to 8 to sources 5 to 12, so 1 gives 5 and 8 gives 12; a catalogue
    // outside that range gives 0.
    return catalog >= 1 && catalog <= 8 ? catalog + 4 : 0;
}

void UIMatch3PurchaseItem::SetBuying(bool buying) {
    isBuying = buying;
    if (platform::ui::Button* button = purchaseButton.Get()) {
        button->SetInteractable(!buying);
    }
    // A video row stays off once its day's videos are used up.
    if (platform::ui::Button* button = AdRewardButton.Get()) {
        button->SetInteractable(!buying &&
                                (_shopItem.ad_reward_type() <= 0 ||
                                 LevelPanelServices::Ads().IsRewardVideoAvailable(_shopItem.ad_reward_type())));
    }
}

void UIMatch3PurchaseItem::OnClickPurchase() {
    player::PlayerData* player = UIServices::Player();
    // The flag is checked here as well as on the buttons, since this method is public and can be
    // called without a tap.
    if (isBuying || player == nullptr) {
        return;
    }
    // The callbacks below can run after the row is destroyed; they ask this reference for the row
    // each time instead of capturing this.
    const platform::ObjectRef<UIMatch3PurchaseItem> self(this);
    if (_shopItem.ad_reward_type() > 0) {
        // The row takes no second tap while its video plays (a video that cannot play closes at once).
        SetBuying(true);
        // Item id and count are copied into the reward callback, so the grant needs nothing from
        // the row.
        const bool started = LevelPanelServices::Ads().TryShowRewardVideo(
            _shopItem.ad_reward_type(),
            [self, id = CatalogID, num = Num] {
                // A watched video pays even when its row closed meanwhile.
                if (player::PlayerData* player = UIServices::Player()) {
                    LevelRewards::GrantVideoBooster(*player, id, num);
                }
                if (UIMatch3PurchaseItem* row = self.Get()) {
                    // Sets the flag again in case the other callback has already cleared it, so
                    // OnSuccess runs on a blocked row as in the other two ways to pay.
                    row->SetBuying(true);
                    row->OnSuccess();
                }
            },
            [self] {
                if (UIMatch3PurchaseItem* row = self.Get()) {
                    row->SetBuying(false);
                }
            });
        if (!started) {
            SetBuying(false);
        }
        return;
    }
    if (_iapData) {
        // Set before the call, so an answer that comes back at once is not overwritten by a later
        // SetBuying(true).
        SetBuying(true);
        LevelPanelServices::Store().Purchase(
            _iapData->id(), _iapData->price(), _iapData->product_id(), GetPaymentSource(),
            [self](PurchaseResult result) {
                UIMatch3PurchaseItem* row = self.Get();
                if (row == nullptr) {
                    return;
                }
                if (result.success) {
                    row->OnSuccess();
                    return;
                }
                row->SetBuying(false);
                if (UIManager* manager = LevelPanelServices::Manager()) {
                    // The store's own failure key is used if it gives one, otherwise the general
                    // failure text.
                    manager->ShowTip(Match3Text(result.failKey.empty() ? "UI_Purchase_Fail" : result.failKey));
                }
            });
        return;
    }
    // Only a negative price stops here; a price of 0 goes on to BuyBooster.
    if (_shopItem.price() < 0) {
        return; // not sold for diamonds
    }
    SetBuying(true);
    if (!LevelRewards::BuyBooster(*player, CatalogID, Num, _shopItem.price())) {
        // Unlocked before the shop opens, so the player can try this row again after coming back.
        SetBuying(false);
        OpenMall(GetPaymentSource()); // too few diamonds
        return;
    }
    OnSuccess();
}

// The order matters at the end: OnPurchaseSuccess comes last because its listener may unlock the
// row, and by then the level, the sound and the other listeners have been served.
// OnClickPurchaseComplete carries the number of items in the pack, not the item id.
void UIMatch3PurchaseItem::OnSuccess() {
    UIMatch3StartPanel::UpdateStackUIStateIfNeed(static_cast<match3::EPropId>(CatalogID));
    LevelPanelServices::LevelScreen().OnBuyProps(CatalogID, Num);
    shell::SoundSystem::Post("SE_UI_Buy_Success", platform::ObjectRef<platform::GameObject>(GetGameObject()));
    sdk::SDK::SendAdjustEvent(analytics::AdjustEventToken::GetPayPropToken(CatalogID), false);
    OnClickPurchaseComplete.Invoke(Num);
    OnPurchaseSuccess.Invoke(*this);
}

} // namespace orvel::ui::level
