/*
 * Fills a two-pack panel from the config tables when it opens and runs the purchase of either pack
 * as a coroutine. OnOpen picks the running window's gifts and looks up their products, then calls
 * InitItems, InitPrice and ShowItemStatus; the first two read payLeft, payRight and the special
 * item fields, so these must be set before. InitItems also stores the content lists that the buy
 * handlers pass to Buy for the reward pop-up. WaittingPurchaseCallback links the buttons to Buy:
 * while it is set, a click starts no second purchase.
 */
#include "shop/birthday/UIBirthdayGift.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/input/WindowPosition.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "schema/config/BirthdayGiftTables.h"
#include "schema/config/ShopTables.h"
#include "schema/player/GiftPackRecords.h"
#include "sdk/core/SDK.h"
#include "shell/config/ConfigManager.h"
#include "shop/birthday/BirthdayGiftController.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/counters/AnimateRewardProcess.h"
#include "ui/framework/reward/CommonRewardPopPanel.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/giftpack/GiftPackHost.h"
#include "ui/level/screen/UIMatch3.h"

#include <fmt/format.h>

#include <exception>

namespace orvel::shop::birthday {

namespace {

using ui::SetActive;
constexpr int32_t kDiamond = 11;
// Slots 1 to 8 are shown; a ninth slot's item is granted but not listed.
constexpr int kShownSlots = 8;

// Splits off whole days first, then formats the rest. Fractions of a second are cut and a negative
// span counts as zero, so the text stops at 00:00:00. For example, 90061 seconds give 1 day and a
// rest of 3661, shown as "1d 01:01:01"; 3661 seconds alone give "01:01:01".
std::string Countdown(platform::TimeSpan left) {
    const int64_t seconds = std::max<int64_t>(0, static_cast<int64_t>(left.TotalSeconds()));
    const int64_t days = seconds / 86'400;
    const int64_t rest = seconds % 86'400;
    if (days > 0) {
        return fmt::format("{}d {:02}:{:02}:{:02}", days, rest / 3600, rest % 3600 / 60, rest % 60);
    }
    return fmt::format("{:02}:{:02}:{:02}", rest / 3600, rest % 3600 / 60, rest % 60);
}

} // namespace

// The name is tried as an object first and then as a component. A name bound as neither is passed
// over silently, so a prefab without that child still works.
void UIBirthdayGift::ShowRef(std::string_view name, bool shown) {
    if (auto* object = GetUIRef<platform::GameObject>(name)) {
        SetActive(object, shown);
    } else if (auto* part = GetUIRef<platform::Component>(name)) {
        SetActive(part->GetGameObject(), shown);
    }
}

void UIBirthdayGift::RegisterTypes() {
    platform::ui::ComponentRegistry::Register<UIBirthdayGift>("UIBirthdayGift", "UIBase");
}

// Looked up on each call and not kept, so callers must handle null whenever there is no player.
BirthdayGiftController* UIBirthdayGift::Controller() {
    player::PlayerData* player = ui::UIServices::Player();
    return player != nullptr ? BirthdayGiftController::Of(*player) : nullptr;
}

// Empty slots stay in the list, so its length is 9 without a bonus and 10 with one. Whoever shows
// or rewards from it has to drop entries without an id or a count, as Buy does.
std::vector<std::pair<int32_t, int32_t>> UIBirthdayGift::PackList(const cfg::PBKxPay& pay,
                                                                  std::optional<std::pair<int32_t, int32_t>> bonus) {
    std::vector<std::pair<int32_t, int32_t>> list = {{kDiamond, pay.diamond()}};
    if (bonus && bonus->first != 0 && bonus->second != 0) {
        list.push_back(*bonus);
    }
    for (int slot = 1; slot <= kShownSlots; ++slot) {
        const schema::config::ItemCount item = schema::config::PaySlot(pay, slot);
        list.emplace_back(item.itemId, item.count);
    }
    return list;
}

void UIBirthdayGift::InitUIRefs() {
    // OnOpen calls this at every opening; the flag limits the binding to the first call.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("CloseButton", [this] { Close(); });
    BindButton("BuyButtonLeft", [this] { OnBuyButtonLeftClick(); });
    BindButton("BuyButtonRight", [this] { OnBuyButtonRightClick(); });
    // This widget is only the template that InitItem copies, so it stays hidden itself.
    ShowRef("ItemWidget", false);
}

void UIBirthdayGift::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    WaittingPurchaseCallback = false;
    giftList.clear();
    // Hidden before the early returns below, so a reopened panel does not keep the marks of its
    // previous opening.
    ShowRef("leftBought", false);
    ShowRef("rightBought", false);
    BirthdayGiftController* controller = Controller();
    shell::ConfigManager* configs = ui::UIServices::Configs();
    // Version 0 means that no window is running; a missing controller is treated the same way.
    const int32_t version = controller != nullptr ? controller->GetAvailableActivityVersion() : 0;
    if (version == 0 || configs == nullptr) {
        return;
    }
    if (const auto* table = configs->Get<cfg::PBGiftPack>()) {
        for (const cfg::BirthdayGift& gift : table->gifts()) {
            if (gift.activityversion() == version) {
                giftList.push_back(gift);
            }
        }
    }
    // Table order decides the sides: the first matching gift is the left pack, the second the
    // right one, and further matches are not shown.
    if (giftList.size() < 2) {
        return;
    }
    const auto* pays = configs->Get<cfg::PBKxPays>();
    const cfg::PBKxPay* left = pays != nullptr ? schema::config::FindPay(*pays, giftList[0].payid()) : nullptr;
    const cfg::PBKxPay* right = pays != nullptr ? schema::config::FindPay(*pays, giftList[1].payid()) : nullptr;
    // The products are copied, so the later steps read the panel's own values and not pointers
    // into the config table.
    payLeft = left != nullptr ? std::optional(*left) : std::nullopt;
    payRight = right != nullptr ? std::optional(*right) : std::nullopt;
    // Only the right gift's token is read as a bonus; the left pack is listed without one.
    specialItemID = giftList[1].tokentype();
    specialItemNum = giftList[1].tokennum();
    // InitItems and InitPrice dereference both optionals without a test, so they may run only when
    // both products were found.
    if (payLeft && payRight) {
        InitItems();
        InitPrice();
        ShowItemStatus();
    }
}

void UIBirthdayGift::OnOpenCompleted() {
    UIBase::OnOpenCompleted();
    // For the scripts that click by the log.
    if (auto* close = GetUIRef<platform::ui::Button>("CloseButton")) {
        platform::log::Info("[UI] birthday packs shown, close {}", platform::ui::WindowPosition(*close->GetGameObject()));
    }
}

void UIBirthdayGift::OnClose() {
    UIBase::OnClose();
    WaittingPurchaseCallback = false;
}

void UIBirthdayGift::Update() {
    if (GetUIState() != EUIState::Opened && GetUIState() != EUIState::Opening) {
        return;
    }
    // Without a controller the label keeps its last text.
    if (BirthdayGiftController* controller = Controller()) {
        if (auto* label = GetUIRef<platform::ui::Text>("TimeLabel")) {
            label->SetText(Countdown(controller->GetSurplusTime()));
        }
    }
}

// Returns false and makes no cell for an unused slot (id or count below 1) or without the
// template. With no grid given, the cell goes under the template's own parent. Each new cell is
// recorded in m_cells, which is how InitItems finds it again to destroy it.
bool UIBirthdayGift::InitItem(int32_t itemId, int32_t count, platform::GameObject* parent) {
    auto* templ = GetUIRef<platform::GameObject>("ItemWidget");
    if (itemId <= 0 || count <= 0 || templ == nullptr) {
        return false;
    }
    platform::GameObject* cell = platform::ui::Instantiate(*templ, parent != nullptr ? parent : templ->GetParent());
    if (cell == nullptr) {
        return false;
    }
    // The copy is made from a template that InitUIRefs hid, so it has to be switched on.
    cell->SetActive(true);
    ui::level::FillGiftItemCell(*cell, itemId, count, true);
    m_cells.push_back(cell);
    return true;
}

void UIBirthdayGift::InitItems() {
    // Cells from an earlier opening go first; otherwise each reopening would add another set to
    // the grids.
    for (platform::GameObject* cell : m_cells) {
        platform::Destroy(cell);
    }
    m_cells.clear();
    RecordPacksLeft = PackList(*payLeft, std::nullopt);
    // The bonus can be passed untested, because PackList leaves it out when its id or count is 0.
    RecordPacksRight = PackList(*payRight, std::pair{specialItemID, specialItemNum});
    auto* leftGrid = GetUIRef<platform::GameObject>("giftleft");
    auto* rightGrid = GetUIRef<platform::GameObject>("giftRight");
    // The cells show the packs' items; the diamonds and the bonus have labels of their own.
    for (int slot = 1; slot <= kShownSlots; ++slot) {
        const schema::config::ItemCount left = schema::config::PaySlot(*payLeft, slot);
        const schema::config::ItemCount right = schema::config::PaySlot(*payRight, slot);
        InitItem(left.itemId, left.count, leftGrid);
        InitItem(right.itemId, right.count, rightGrid);
    }
}

void UIBirthdayGift::InitPrice() {
    const bool arabic = false;
    ui::SetText(GetUIRef<platform::ui::Text>("discountLeft"), schema::config::GetDiscountText(*payLeft, arabic));
    ui::SetText(GetUIRef<platform::ui::Text>("discountRight"),
                       schema::config::GetDiscountText(*payRight, arabic));
    ui::SetText(GetUIRef<platform::ui::Text>("priceLeft"), schema::config::GetPriceInfo(*payLeft));
    ui::SetText(GetUIRef<platform::ui::Text>("priceRight"), schema::config::GetPriceInfo(*payRight));
    ui::SetText(GetUIRef<platform::ui::Text>("diamondLeft"), std::to_string(payLeft->diamond()));
    ui::SetText(GetUIRef<platform::ui::Text>("diamondRight"), std::to_string(payRight->diamond()));
    // The same test as in PackList, so the label appears exactly when the bonus is in the right
    // pack's list.
    const bool bonus = specialItemID != 0 && specialItemNum != 0;
    ShowRef("specialItem", bonus);
    if (bonus) {
        ui::SetText(GetUIRef<platform::ui::Text>("specialItemnum"), fmt::format("x{}", specialItemNum));
    }
}

void UIBirthdayGift::ShowItemStatus() {
    player::PlayerData* player = ui::UIServices::Player();
    const cfg::PBKxPlayer* data = player != nullptr ? player->Data() : nullptr;
    // Without player data the button and timer states stay as they were.
    if (data == nullptr) {
        return;
    }
    const bool left = schema::player::IsBirthdayPackBought(*data, BirthdayGiftController::kLeftPack);
    const bool right = schema::player::IsBirthdayPackBought(*data, BirthdayGiftController::kRightPack);
    platform::log::Debug("ShowItemStatus: left {} right {}", left, right);
    // A pack's bought mark and its buy button exclude each other, and the timer goes only when
    // nothing is left to buy. With left bought and right not, the left mark, the right button and
    // the timer show.
    ShowRef("leftBought", left);
    ShowRef("BuyButtonLeft", !left);
    ShowRef("rightBought", right);
    ShowRef("BuyButtonRight", !right);
    ShowRef("timer", !(left && right));
}

void UIBirthdayGift::OnBuyButtonLeftClick() {
    // A click does nothing while a purchase is pending or when the pack has no product.
    if (payLeft && !WaittingPurchaseCallback) {
        m_purchase = Buy(*payLeft, RecordPacksLeft);
    }
}

void UIBirthdayGift::OnBuyButtonRightClick() {
    if (payRight && !WaittingPurchaseCallback) {
        m_purchase = Buy(*payRight, RecordPacksRight);
    }
}

// Both parameters are taken by value, so the coroutine owns its copies across the wait: the panel
// may be refilled or destroyed meanwhile without changing what is bought or listed.
platform::Task<void> UIBirthdayGift::Buy(cfg::PBKxPay pay, std::vector<std::pair<int32_t, int32_t>> shown) {
    // The panel may be gone when the store answers. After the wait it is reached only through this
    // reference, never through this, and each use tests for null.
    const platform::ObjectRef<UIBirthdayGift> self(this);
    try {
        WaittingPurchaseCallback = true;
        // Switched off before the wait, because the purchase grants its items before it returns
        // and the counters should not follow them yet.
        ui::AnimateRewardProcess::SetAutoSync(false);
        const sdk::SDK::PurchaseResult result =
            co_await sdk::SDK::Purchase(pay.id(), pay.price(), pay.product_id(), sdk::EPaymentSource::TimeLimitedPack);
        UIBirthdayGift* panel = self.Get();
        ui::UIManager* panels = panel != nullptr ? panel->Manager() : nullptr;
        if (result.success) {
            // The bought mark and the bonus were recorded by the purchase's grant, in its save.
            if (panels != nullptr) {
                ui::CommonRewardPopPanel::OpenParam param;
                // Drops the empty entries that PackList keeps: {11, 60}, {5, 0} and {0, 0} give a
                // single reward line.
                for (const auto& [id, count] : shown) {
                    if (id > 0 && count > 0) {
                        param.Rewards.emplace_back(id, count);
                    }
                }
                panels->Open(ui::CommonRewardPopPanel::kUIName, param);
            }
            if (ui::level::UIMatch3* screen = ui::level::UIMatch3::Current()) {
                screen->PushAction("UI_Reward", [] {});
            }
            // The pop-up is opened before this and does not need the panel; a success with the
            // panel already gone still shows its rewards.
            if (panel != nullptr) {
                panel->WaittingPurchaseCallback = false;
                panel->Close();
            }
            co_return;
        }
        if (panels != nullptr) {
            panels->ShowTip(panels->Localize(result.failKey));
        }
        if (ui::level::UIMatch3* screen = ui::level::UIMatch3::Current()) {
            screen->PushAction("ui_getpanel", [] {});
        }
        // No reward pop-up opens on this path, so the counters are switched back here.
        ui::AnimateRewardProcess::SetAutoSync(true);
        if (panel != nullptr) {
            panel->WaittingPurchaseCallback = false;
        }
    } catch (const std::exception& e) {
        platform::log::Error("[BirthdayGift] purchase of {}: {}", pay.id(), e.what());
        // Clearing the flag after an exception lets the buttons start a purchase again.
        if (UIBirthdayGift* panel = self.Get()) {
            panel->WaittingPurchaseCallback = false;
        }
    }
}

} // namespace orvel::shop::birthday
