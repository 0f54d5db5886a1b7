/*
 * Shows six consecutive steps of the gift chain and carries a press on the first cell through to
 * the redrawn panel. Opening fills the cells from the controller; a press in OnBuy then either
 * takes a free step at once or starts the store purchase in BuyPaid, and both successes end in
 * BuySuccessRefresh, which reports the claim, plays the clips and redraws. The chain has already
 * advanced by then, so the redraw moves the steps along the cells. canBuy and HasEndRefresh
 * together hold off further presses, and a path that fails has to set HasEndRefresh back itself.
 */
#include "shop/endless/UIEndlessGift.h"

#include "analytics/core/Record.h"
#include "analytics/records/LiveOpsEvents.h"
#include "platform/core/Context.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/input/WindowPosition.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/widgets/Button.h"
#include "player/PlayerData.h"
#include "schema/config/ShopTables.h"
#include "schema/player/SaveTime.h"
#include "sdk/core/SDK.h"
#include "shell/config/ConfigManager.h"
#include "shop/endless/EndlessGiftController.h"
#include "shop/endless/UIEndlessGiftItemWidget.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/popups/ViewManager.h"
#include "ui/framework/popups/ViewManagerInstall.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/widgets/UIPropWidet.h"
#include "ui/level/screen/UIMatch3.h"

#include "PBKxPlayer.pb.h"

#include <fmt/format.h>

#include <exception>

namespace orvel::shop::endless {

namespace {

namespace cfg = ::Orvel::Match3::Config;
using ui::SetActive;
// In chain order: the cell found first shows the current step and the others the steps after it.
constexpr std::string_view kWidgetNames[] = {"ItemWidget",  "ItemWidget1", "ItemWidget2",
                                             "ItemWidget3", "ItemWidget4", "ItemWidget5"};
constexpr std::string_view kStripClip = "ui_endless_gift_prop_item";

struct UIEndlessGiftOfflineCheckSeam {
    std::function<bool()> value;
};
// Returns a reference into the platform context's slot, so SetOfflineCheck assigns through the
// same call that OnBuy reads.
std::function<bool()>& OfflineCheck() {
    return platform::ContextSlot<UIEndlessGiftOfflineCheckSeam>().value;
}

// The save's start of the run in the device's sortable local form; empty without one.
std::string StartText() {
    player::PlayerData* player = ui::UIServices::Player();
    const cfg::PBKxPlayer* data = player != nullptr ? player->Data() : nullptr;
    if (data == nullptr || !data->endlessgift().has_start_time()) {
        return {};
    }
    return schema::player::AsLocal(schema::player::FromTimestamp(data->endlessgift().start_time()))
        .ToString("yyyy-MM-dd'T'HH:mm:ss");
}

} // namespace

void UIEndlessGift::SetOfflineCheck(std::function<bool()> isOffline) {
    OfflineCheck() = std::move(isOffline);
}

void UIEndlessGift::RegisterTypes() {
    platform::ui::ComponentRegistry::Register<UIEndlessGift>("UIEndlessGift", "UIBase");
    UIEndlessGiftItemWidget::RegisterType();
}

EndlessGiftController* UIEndlessGift::Controller() {
    player::PlayerData* player = ui::UIServices::Player();
    return player != nullptr ? EndlessGiftController::Of(*player) : nullptr;
}

void UIEndlessGift::InitUIRefs() {
    // OnOpen calls this on each opening; the guard keeps the references and button handlers from
    // being set up again.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    IcondIsplay = GetUIRef<platform::GameObject>("IcondIsplay");
    IconListdispaly = GetUIRef<platform::GameObject>("IconListdispaly");
    BindButton("CloseButton", [this] { Close(); });
    // The panel's own buy button does nothing: each step's cell buys.
    BindButton("BuyButton", [] {});
    // The template for the strip's icons stays hidden; ShowIcons activates the copies it makes.
    SetActive(IcondIsplay, false);
}

void UIEndlessGift::OnOpenCompleted() {
    UIBase::OnOpenCompleted();
    // For the scripts that click by the log.
    if (auto* close = GetUIRef<platform::ui::Button>("CloseButton")) {
        platform::log::Info("[UI] endless gift shown, close {}", platform::ui::WindowPosition(*close->GetGameObject()));
    }
}

void UIEndlessGift::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    WaittingPurchaseCallback = false;
    EndlessGiftController* controller = Controller();
    version = controller != nullptr ? controller->GetAvailableActivityVersion() : 0;
    // Version 0 means there is no controller or it has found no run, so nothing is reported and
    // the cells are left as they are.
    if (version == 0) {
        return;
    }
    analytics::PostRecord(analytics::kEndlessGiftClickEvent, {version, StartText()});
    // A reopened panel collects its cells afresh; without the clear each cell would be listed
    // twice and get two positions.
    widgetList.clear();
    for (const std::string_view name : kWidgetNames) {
        if (auto* widget = GetUIRef<UIEndlessGiftItemWidget>(name)) {
            widgetList.push_back(widget);
        }
    }
    refreshItems();
    if (ui::ViewManager* views = ui::ViewManagerInstall::Current()) {
        views->UnregisterFromView(ui::ViewSourceType::EndlessGift, ui::ViewType::ActivityOpen);
    }
}

void UIEndlessGift::OnClose() {
    UIBase::OnClose();
    WaittingPurchaseCallback = false;
}

void UIEndlessGift::refreshItems() {
    EndlessGiftController* controller = Controller();
    if (controller == nullptr) {
        return;
    }
    // With the chain at position 7, six cells ask for positions 7 to 12 and only the first is
    // unlocked. Past the end of a chain that does not repeat, ItemAt gives null and Init hides
    // that cell.
    const int32_t position = controller->LastID();
    for (size_t i = 0; i < widgetList.size(); ++i) {
        widgetList[i]->Init(controller->ItemAt(position + static_cast<int32_t>(i)), i != 0, [this] { OnBuy(); });
    }
    // The strip is filled now, while the step is still current, but shown only by PlayAnimation
    // after the step is taken. The chain has moved on by then, so filling it there would show the
    // next step's rewards.
    RecordPacks.clear();
    if (const cfg::EndlessGiftItem* current = controller->CurrentItem()) {
        shell::ConfigManager* configs = ui::UIServices::Configs();
        const auto* pays = configs != nullptr ? configs->Get<cfg::PBKxPays>() : nullptr;
        const cfg::PBKxPay* pay =
            current->pay_id() != 0 && pays != nullptr ? schema::config::FindPay(*pays, current->pay_id()) : nullptr;
        RecordPacks = UIEndlessGiftItemWidget::Rewards(*current, pay);
    }
    UIEndlessGiftItemWidget::ShowIcons(pool, IcondIsplay.Get(), IconListdispaly.Get(), RecordPacks);
    SetActive(IconListdispaly, false);
}

void UIEndlessGift::WithdrawRewardPopup() {
    EndlessGiftController* controller = Controller();
    // The chain may have advanced onto another free step; its reward still waits, so the pop-up
    // stays queued. Call this after the advance, or it judges the step just taken.
    if (controller != nullptr && controller->HasRewardUnTaken()) {
        return;
    }
    if (ui::ViewManager* views = ui::ViewManagerInstall::Current()) {
        views->UnregisterFromView(ui::ViewSourceType::EndlessGift, ui::ViewType::Reward);
    }
}

void UIEndlessGift::OnBuy() {
    EndlessGiftController* controller = Controller();
    // canBuy comes back when the clips have been started, HasEndRefresh only after the redraw, so
    // a press between the two cannot act on cells that still show the old steps.
    if (!canBuy || !HasEndRefresh || controller == nullptr) {
        return;
    }
    const cfg::EndlessGiftItem* step = controller->CurrentItem();
    if (step == nullptr) {
        return;
    }
    // Closed before either road starts. A success reopens it at the end of BuySuccessRefresh, the
    // other exits reopen it on the spot.
    HasEndRefresh = false;
    if (step->pay_id() == 0) {
        if (!controller->TakeFreeStep()) {
            HasEndRefresh = true;
            return;
        }
        StartRoutine(BuySuccessRefresh(""));
        WithdrawRewardPopup();
        return;
    }
    // The first call tests whether a check is installed, the second pair of brackets runs it.
    if (OfflineCheck() && OfflineCheck()()) {
        if (ui::UIManager* panels = Manager()) {
            panels->PromptOffline(true, true);
        }
        HasEndRefresh = true;
        return;
    }
    // Kept in a member so that the task object outlives this call while the store is still
    // answering.
    m_purchase = BuyPaid(step->pay_id());
}

platform::Task<void> UIEndlessGift::BuyPaid(int32_t payId) {
    // The panel may be destroyed while the store answers, so after the co_await it is reached
    // through this reference and not through `this`.
    const platform::ObjectRef<UIEndlessGift> self(this);
    try {
        shell::ConfigManager* configs = ui::UIServices::Configs();
        const auto* pays = configs != nullptr ? configs->Get<cfg::PBKxPays>() : nullptr;
        const cfg::PBKxPay* row = pays != nullptr ? schema::config::FindPay(*pays, payId) : nullptr;
        if (row == nullptr) {
            platform::log::Error("[EndlessGift] step product {} has no row: nothing is sold", payId);
            HasEndRefresh = true;
            co_return;
        }
        // A copy, so the price used after the wait does not depend on the config table's row
        // staying in place.
        const cfg::PBKxPay pay = *row;
        WaittingPurchaseCallback = true;
        const sdk::SDK::PurchaseResult result =
            co_await sdk::SDK::Purchase(pay.id(), pay.price(), pay.product_id(), sdk::EPaymentSource::EndlessGiftPack);
        UIEndlessGift* panel = self.Get();
        if (panel == nullptr) {
            co_return;
        }
        // Success leaves HasEndRefresh closed for the routine to reopen; a failure has no routine,
        // so it reopens it below.
        if (result.success) {
            panel->StartRoutine(panel->BuySuccessRefresh(fmt::format("{}", pay.price())));
        } else {
            if (ui::UIManager* panels = panel->Manager()) {
                panels->ShowTip(panels->Localize(result.failKey));
            }
            if (ui::level::UIMatch3* screen = ui::level::UIMatch3::Current()) {
                screen->PushAction("ui_getpanel", [] {});
            }
            panel->HasEndRefresh = true;
        }
        panel->WaittingPurchaseCallback = false;
        panel->WithdrawRewardPopup();
    } catch (const std::exception& e) {
        platform::log::Error("[EndlessGift] purchase of step product {}: {}", payId, e.what());
        // The exception may arrive after the wait, so the panel is looked up again before its
        // flags are reset.
        if (UIEndlessGift* panel = self.Get()) {
            panel->WaittingPurchaseCallback = false;
            panel->HasEndRefresh = true;
            panel->WithdrawRewardPopup();
        }
    }
}

void UIEndlessGift::SendClaim(const std::string& productPrice) {
    EndlessGiftController* controller = Controller();
    // LastID is read after the advance, so the record carries the chain's new position. The price
    // is empty for a free step.
    analytics::PostRecord(analytics::kEndlessGiftClaimEvent,
                          {version, StartText(), controller != nullptr ? controller->LastID() : 0, productPrice});
}

// Takes the price by value because the coroutine goes on after the caller's string is gone. With
// six cells the clips start over about 1 second (0.5 + 5 × 0.1), and the redraw follows 1 second
// later.
platform::Routine UIEndlessGift::BuySuccessRefresh(std::string productPrice) {
    canBuy = false;
    SendClaim(productPrice);
    co_await PlayAnimation();
    co_await platform::Seconds{1.0};
    refreshItems();
    HasEndRefresh = true;
}

platform::Routine UIEndlessGift::PlayAnimation() {
    SetActive(IconListdispaly, true);
    if (platform::GameObject* strip = IconListdispaly.Get()) {
        if (auto* clips = strip->GetComponent<platform::ui::Animation>();
            clips != nullptr && clips->GetClip(kStripClip) != nullptr) {
            clips->Play(kStripClip);
        }
    }
    co_await platform::Seconds{0.5};
    for (size_t a = 0; a < widgetList.size(); ++a) {
        // The cells keep their places: the first one shows the new current step and unlocks.
        widgetList[a]->PlayAnima(static_cast<int>(widgetList.size() - 1 - a), a == 0);
        if (a + 1 < widgetList.size()) {
            co_await platform::Seconds{0.1};
        }
    }
    // The clips play in place; the refresh moves the steps along the cells.
    canBuy = true;
}

} // namespace orvel::shop::endless
