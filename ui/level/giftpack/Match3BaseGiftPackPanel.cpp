/*
 * Shows the product of one gift pack and carries its purchase from the tap to the store's result.
 * InitShowing sets the order: Store resolves the widgets and keeps the pack, the callbacks and the
 * product, then the parts chosen by the `shows` bits are filled, then the accumulated-purchase
 * line and the background. The Show methods read the stored `payConfig`, so they must run after
 * Store. OnBuyGiftPack announces the purchase to the controller, and the store's callback settles
 * it there as cancelled or bought, even if the panel has gone by then.
 */
#include "ui/level/giftpack/Match3BaseGiftPackPanel.h"

#include "platform/core/Log.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "player/FeatureInterfaces.h"
#include "player/PlayerData.h"
#include "schema/config/ShopTables.h"
#include "schema/config/TableText.h"
#include "shell/config/ConfigManager.h"
#include "shell/text/ArabicLocale.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/LevelPanelServices.h"
#include "ui/level/giftpack/GiftPackHost.h"
#include "ui/level/giftpack/Match3BaseGiftPack.h"
#include "ui/level/giftpack/Match3FailTriggerAddCoinsGiftPackPanel.h"
#include "ui/level/giftpack/Match3FailTriggerAddItemsGiftPackPanel.h"
#include "ui/level/giftpack/Match3FailTriggerAddLifesGiftPackPanel.h"
#include "ui/level/giftpack/Match3FailTriggerAddMoreItemsGiftPackPanel.h"
#include "ui/level/giftpack/Match3FailTriggerGiftPackPanel.h"
#include "ui/level/giftpack/Match3GiftPackCtr.h"
#include "ui/level/giftpack/Match3MainWeekGiftPackPanel.h"
#include "ui/level/giftpack/Match3WeekGiftPackPanel.h"
#include "ui/level/screen/UIMatch3.h"

#include "PBKxPay.pb.h"
#include "PBKxPlayer.pb.h"

#include <fmt/format.h>

namespace orvel::ui::level {

namespace {

namespace cfg = ::Orvel::Match3::Config;
// Slots are numbered from 1, so ShowItemList reads 1 to 9 inclusive.
constexpr int kPaySlots = 9;
constexpr std::string_view kGetPanel = "ui_getpanel";
// The content packs no 190-pixel item icons of their own ("Item_190/" has no atlas): the item icons.
constexpr shell::EIconSize kItemIconSize = shell::EIconSize::Default;

// Shows the child named `name` of a picture list and hides the others; nothing without such a child.
void ShowPictureNamed(platform::GameObject* list, std::string_view name) {
    // The name is looked up before anything is changed: hiding first would leave the list blank
    // when no picture has that name.
    if (list == nullptr || list->FindChild(name) == nullptr) {
        return;
    }
    for (size_t i = 0; i < list->GetChildCount(); ++i) {
        platform::GameObject* child = list->GetChild(i);
        SetActive(child, child->GetName() == name);
    }
}

} // namespace

void Match3BaseGiftPackPanel::RegisterTypes() {
    using platform::ui::ComponentRegistry;
    // LoadGiftPackPanel asks an instantiated asset for the base class, so the kinds registered
    // here need no case of their own there.
    ComponentRegistry::Register<Match3FailTriggerGiftPackPanel>("Match3FailTriggerGiftPackPanel", "UIWidget");
    ComponentRegistry::Register<Match3FailTriggerAddCoinsGiftPackPanel>("Match3FailTriggerAddCoinsGiftPackPanel",
                                                                        "UIWidget");
    ComponentRegistry::Register<Match3FailTriggerAddItemsGiftPackPanel>("Match3FailTriggerAddItemsGiftPackPanel",
                                                                        "UIWidget");
    ComponentRegistry::Register<Match3FailTriggerAddLifesGiftPackPanel>("Match3FailTriggerAddLifesGiftPackPanel",
                                                                        "UIWidget");
    ComponentRegistry::Register<Match3FailTriggerAddMoreItemsGiftPackPanel>(
        "Match3FailTriggerAddMoreItemsGiftPackPanel", "UIWidget");
    ComponentRegistry::Register<Match3WeekGiftPackPanel>("Match3WeekGiftPackPanel", "UIWidget");
    ComponentRegistry::Register<Match3MainWeekGiftPackPanel>("Match3MainWeekGiftPackPanel", "UIWidget");
}

void Match3BaseGiftPackPanel::InitUIRefs() {
    // Store calls this on every Init. The guard keeps the lookups and the button binding to one
    // run; without it a panel given a second pack would bind "getBtn" again.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    // The level-mode picture: a loader on the panel's own object, else its "modeIcon" child.
    spriteList = GetGameObject()->GetComponent<SpriteLoader>();
    if (spriteList == nullptr) {
        spriteList = GetUIRef<SpriteLoader>("modeIcon");
    }
    m_GetBtn = GetUIRef<platform::ui::Button>("getBtn");
    m_PriceText = GetUIRef<platform::ui::Text>("priceText");
    m_Disaccount = GetUIRef<platform::ui::Text>("disaccount");
    m_AccumulateChargeDesc = GetUIRef<platform::ui::Text>("acculumateChargeDesc");
    m_DiamondNum = GetUIRef<platform::ui::Text>("diamondNum");
    m_StepsNum = GetUIRef<platform::ui::Text>("stepsNum");
    m_StepIcon = GetUIRef<platform::GameObject>("stepIcon");
    m_ItemLoader = GetUIRef<SpriteLoader>("itemLoader");
    m_ItemNum = GetUIRef<platform::ui::Text>("itemNum");
    m_PackName = GetUIRef<platform::ui::Text>("packName");
    m_PropItem = GetUIRef<platform::GameObject>("propItem");
    m_ItemRoot = GetUIRef<platform::GameObject>("itemRoot");
    BindButton("getBtn", [this] { OnGetButtonClick(); });
}

void Match3BaseGiftPackPanel::ShowProduct(unsigned shows, int32_t addSteps) {
    // Without a product no part is touched, not even the moves, which need only `addSteps`.
    if (payConfig == nullptr) {
        return;
    }
    // Both discount bits write the same text, so they share one call and the percent form wins
    // when both are set. The two first-item bits below work the same way.
    if ((shows & (kDiscount | kDiscountPercent)) != 0) {
        ShowDiscount((shows & kDiscountPercent) != 0);
    }
    if ((shows & kPrice) != 0) {
        ShowPrice();
    }
    if ((shows & kDiamonds) != 0) {
        ShowDiamonds(m_DiamondNum);
    }
    if ((shows & kMoves) != 0) {
        ShowMoves(addSteps);
    }
    if ((shows & (kFirstItem | kFirstItemX)) != 0) {
        ShowFirstItem((shows & kFirstItemX) != 0);
    }
    if ((shows & kPackName) != 0) {
        ShowPackName();
    }
    if ((shows & kItemList) != 0) {
        ShowItemList();
    }
}

void Match3BaseGiftPackPanel::InitShowing(Match3BaseGiftPack* pack, Action onBuy, Action onBuyFail, int32_t addSteps,
                                          unsigned shows) {
    // Only a null pack stops here. A pack without a product goes on: ShowProduct returns at once,
    // the accumulated-purchase line is hidden and the background is still chosen.
    if (!Store(pack, std::move(onBuy), std::move(onBuyFail))) {
        return;
    }
    ShowProduct(shows, addSteps);
    ShowAccumulateCharge();
    OnMatchBackGround();
}

bool Match3BaseGiftPackPanel::Store(Match3BaseGiftPack* pack, Action onBuy, Action onBuyFail) {
    InitUIRefs();
    giftPackData = pack;
    buyAction = std::move(onBuy);
    buyFailAction = std::move(onBuyFail);
    // The product is resolved once and kept, so the price shown and the product bought stay the
    // same even if the player's recent spending changes while the panel is open.
    payConfig = pack != nullptr ? pack->GetGiftPackPayConfig() : nullptr;
    if (payConfig == nullptr) {
        platform::log::Error("[Match3BaseGiftPackPanel] pack {} has no product: its buy button does nothing",
                             pack != nullptr ? pack->config.id() : 0);
    }
    return pack != nullptr;
}

void Match3BaseGiftPackPanel::ShowDiscount(bool withPercent) {
    if (payConfig == nullptr) {
        return;
    }
    if (withPercent) {
        SetText(m_Disaccount, schema::config::GetDiscountText(*payConfig, shell::IsArabic()));
    } else {
        // The discount is stored as a fraction: 0.25 becomes 25.0 and shows as "25", with no
        // percent sign added here.
        SetText(m_Disaccount, fmt::format("{}", schema::config::RoundHalfEven(payConfig->discount() * 100.0)));
    }
}

void Match3BaseGiftPackPanel::ShowPrice() {
    if (payConfig != nullptr) {
        SetText(m_PriceText, schema::config::GetPriceInfo(*payConfig));
    }
}

void Match3BaseGiftPackPanel::ShowDiamonds(const platform::ObjectRef<platform::ui::Text>& text) {
    if (payConfig != nullptr) {
        SetText(text, fmt::format("x{}", payConfig->diamond()));
    }
}

void Match3BaseGiftPackPanel::ShowMoves(int32_t addSteps) {
    // A pack that grants no moves where it is shown (not an add-steps pack, or a host without a continue)
    // shows no "+0".
    SetActive(m_StepsNum, addSteps > 0);
    SetActive(m_StepIcon, addSteps > 0);
    SetText(m_StepsNum, Match3TextOf("UI_Activity_insideGift_des2", addSteps));
    // The picture is found by its text: 5 moves show the child "+5" and hide its siblings. A
    // number without a picture keeps the one already visible.
    ShowPictureNamed(m_StepIcon.Get(), fmt::format("+{}", addSteps));
}

void Match3BaseGiftPackPanel::ShowFirstItem(bool withX) {
    if (payConfig == nullptr) {
        return;
    }
    // The loader is optional, and the count is written even when there is no icon to load.
    if (SpriteLoader* loader = m_ItemLoader.Get()) {
        loader->Load(payConfig->item_id1(), kItemIconSize);
    }
    SetText(m_ItemNum, withX ? fmt::format("x{}", payConfig->item_num1()) : fmt::format("{}", payConfig->item_num1()));
}

void Match3BaseGiftPackPanel::ShowPackName() {
    if (payConfig != nullptr) {
        const std::string name = Match3Text(payConfig->text_name());
        // An empty result, or the key itself coming back, is taken as a missing text; the player
        // then sees "GiftPack" instead of a raw table key.
        SetText(m_PackName, name.empty() || name == payConfig->text_name() ? std::string("GiftPack") : name);
    }
}

void Match3BaseGiftPackPanel::ShowItemList() {
    platform::GameObject* templ = m_PropItem.Get();
    platform::GameObject* root = m_ItemRoot.Get();
    if (payConfig == nullptr || templ == nullptr || root == nullptr) {
        return;
    }
    // The template only serves as a source of copies, so it is hidden itself and each copy is
    // switched on after it is made.
    SetActive(templ, false);
    for (int slot = 1; slot <= kPaySlots; ++slot) {
        const schema::config::ItemCount item = schema::config::PaySlot(*payConfig, slot);
        // Unused slots leave no gap: counts of 3, 0 and 2 build two cells, in slot order.
        if (item.count <= 0) {
            continue;
        }
        platform::GameObject* cell = platform::ui::Instantiate(*templ, root);
        if (cell == nullptr) {
            continue;
        }
        cell->SetActive(true);
        FillGiftItemCell(*cell, item.itemId, item.count, true);
        // Counts the cells really built; empty slots and failed copies are not included.
        ++propCount;
    }
}

void Match3BaseGiftPackPanel::ShowAccumulateCharge() {
    ShowAccumulateChargeLine(m_AccumulateChargeDesc.Get(), payConfig);
}

void Match3BaseGiftPackPanel::ShowPicture(SpriteLoader* loader,
                                          const google::protobuf::RepeatedPtrField<std::string>& names, int index) {
    // Whenever the index is outside the list or the name is empty, the picture already on the
    // loader stays.
    if (loader != nullptr && index >= 0 && index < names.size() && !names.Get(index).empty()) {
        loader->Load(names.Get(index));
    }
}

int Match3BaseGiftPackPanel::WeeklyPictureIndex() const {
    player::PlayerData* player = UIServices::Player();
    const auto* data = player != nullptr ? player->Data() : nullptr;
    // The pictures rotate in fours: a stored number of 6 gives index 2 and 8 starts again at 0.
    // With no player data the first one is used. ShowPicture still checks the index against the
    // real list.
    return data != nullptr ? data->match3giftpackdata().weekendpacknum() % 4 : 0;
}

void Match3BaseGiftPackPanel::OnMatchBackGround() {
    if (spriteList == nullptr || giftPackData == nullptr || giftPackData->config.gift_pic2().empty()) {
        return;
    }
    player::PlayerData* player = UIServices::Player();
    shell::ConfigManager* configs = UIServices::Configs();
    // The mode of the player's current main level is the index into `gift_pic2`, so mode 2 takes
    // the third name. The starting 0 selects the first name when the player, the configs or the
    // level's row is missing.
    int mode = 0;
    if (player != nullptr && configs != nullptr) {
        if (const auto info = configs->GetLevelInfo(match3::ELevelType::Main, player->Level())) {
            mode = info->mode();
        }
    }
    ShowPicture(spriteList, giftPackData->config.gift_pic2(), mode);
}

void Match3BaseGiftPackPanel::SetBuyEnabled(bool enabled) {
    if (platform::ui::Button* button = m_GetBtn.Get()) {
        button->SetInteractable(enabled);
    }
}

void Match3BaseGiftPackPanel::OnBuyGiftPack() {
    // One purchase at a time: the flag refuses a second call until the store answers, whatever the
    // state of the button, which is disabled only as the visible side of this.
    if (payConfig == nullptr || m_Purchasing) {
        return;
    }
    m_Purchasing = true;
    SetBuyEnabled(false);
    player::PlayerData* player = UIServices::Player();
    if (Match3GiftPackCtr* ctr = player != nullptr ? Match3GiftPackCtr::Of(*player) : nullptr;
        ctr != nullptr && giftPackData != nullptr) {
        // Told before the store is called, so that a result, however quickly it arrives, finds the
        // purchase already begun.
        ctr->BeginPurchase(*giftPackData);
    }
    // The host may destroy the panel while the store is working, so the callback holds a checked
    // reference instead of `this`, and the pack's id instead of its pointer.
    const platform::ObjectRef<Match3BaseGiftPackPanel> self(this);
    const int32_t packId = giftPackData != nullptr ? giftPackData->config.id() : 0;
    // The two actions are copied into the callback, so they run even when the panel that held them
    // no longer exists. They must therefore not count on the panel being alive.
    LevelPanelServices::Store().Purchase(
        payConfig->id(), payConfig->price(), payConfig->product_id(), kPaymentSource,
        [self, packId, onBuy = buyAction, onFail = buyFailAction](PurchaseResult result) {
            // The lock is lifted first and on both outcomes, because the host's callback further
            // down may close the panel. A panel already gone has nothing to unlock.
            if (Match3BaseGiftPackPanel* panel = self.Get()) {
                panel->m_Purchasing = false;
                panel->SetBuyEnabled(true);
            }
            player::PlayerData* player = UIServices::Player();
            Match3GiftPackCtr* ctr = player != nullptr ? Match3GiftPackCtr::Of(*player) : nullptr;
            // The pack is looked up afresh by its id. If the player, the controller or the pack
            // cannot be found, only the controller's bookkeeping is skipped; the host's callback
            // still runs.
            const Match3BaseGiftPack* pack = ctr != nullptr ? ctr->FindPack(packId) : nullptr;
            // On failure the controller cancels the pending purchase before the host hears of it,
            // so `onFail` already sees it cancelled. The return keeps the success steps below from
            // running.
            if (!result.success) {
                if (pack != nullptr) {
                    ctr->CancelPurchase(*pack);
                }
                if (onFail) {
                    onFail();
                }
                if (UIMatch3* screen = UIMatch3::Current()) {
                    screen->PushAction(kGetPanel, [] {});
                }
                return;
            }
            // The order is the reverse of the failure path: the host reacts first and the
            // controller is told afterwards, so `onBuy` sees the controller before OnBuyGiftPack.
            // `pack` was found before this call and is used after it, so `onBuy` must leave the
            // controller's packs in place.
            if (onBuy) {
                onBuy();
            }
            if (pack != nullptr) {
                ctr->OnBuyGiftPack(*pack);
            }
        });
}

} // namespace orvel::ui::level
