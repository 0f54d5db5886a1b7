/*
 * Supplies the pieces a purchase needs from the shop: makers for the billing client and listener,
 * prompts drawn through the panel manager, the services of the shared purchase flow, and a hook
 * that records bought bank packs. The flow's reward display is a coroutine that resumes its caller
 * after the pop-up has closed. The manager, player and pay table are held by pointer or reference,
 * so their owners must outlive these objects.
 */
#include "shop/ShopServices.h"

#include "platform/core/Log.h"
#include "player/PlayerData.h"
#include "schema/player/GiftPackRecords.h"
#include "shop/UIPayLoading.h"
#include "shop/billing/BillingClient.h"
#include "shop/mall/UIKxMall.h"
#include "shop/packs/ShopPacks.h"
#include "shop/packs/UIKxGetPanel.h"
#include "shop/purchase/PurchaseListener.h"
#include "shop/token/UITokenPurchaseView.h"
#include "ui/framework/PanelNameTable.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/reward/CommonRewardPopPanel.h"
#include "ui/framework/seams/UIServices.h"

#include <algorithm>
#include <memory>

namespace orvel::shop {

namespace log = platform::log;

void RegisterShopTypes() {
    UIKxMall::RegisterTypes();
    UITokenPurchaseView::RegisterTypes();
    packs::RegisterShopPacksTypes();
}

// Neither maker captures anything, so the returned value can be copied and kept freely; each call
// makes a new object that the caller owns.
sdk_startup::StoreFactories StoreFactories() {
    return {
        .client =
            [](platform::services::StoreStandIn& store, platform::MainThreadQueue& queue,
               sdk::billing::IBillingClient::PurchasesUpdated updated) {
                return std::make_unique<BillingClient>(store, queue, std::move(updated));
            },
        .listener =
            [](cfg::PBKxPays& pays, player::PlayerData& player, PurchaseListener::Hooks hooks) {
                // The listener keeps the address of `pays`, not a copy, so the table must stay in
                // place while the listener lives.
                return std::make_unique<PurchaseListener>(
                    sdk::ESDKType::Google, [rows = &pays] { return rows; }, player, std::move(hooks));
            },
    };
}

// Finishes once the open operation has completed. An invalid handle is not awaited, so the store
// flow continues without the overlay.
platform::Task<void> PanelStorePrompts::OpenPayLoading() {
    ui::UIManager::Handle handle = m_panels.Open(UIPayLoading::kUIName);
    if (handle.IsValid()) {
        co_await handle;
    }
}

void PanelStorePrompts::ClosePayLoading() {
    m_panels.Close(UIPayLoading::kUIName);
}

void PanelStorePrompts::ShowTip(std::string_view key, std::string_view argument) {
    std::string text = m_panels.Localize(key);
    // Fills the first placeholder only: "Got {0}" with "5" becomes "Got 5". A text without "{0}"
    // is shown unchanged and the argument is dropped.
    if (const size_t at = text.find("{0}"); at != std::string::npos) {
        text.replace(at, 3, argument);
    }
    m_panels.ShowTip(std::move(text));
}

void PanelStorePrompts::OnResumeOrder(const std::vector<cfg::PBKxPay>& pays) {
    m_panels.OnResumeOrder(pays);
}

namespace {

// Opens (or pushes) the reward pop-up and waits until that pop-up has closed.
platform::Task<void> ShowRewards(ui::UIManager* manager, std::vector<SDKPurchaseProcess::Reward> rewards, bool push) {
    // Without a manager the task simply completes, so a caller awaiting it is not held up.
    if (manager == nullptr) {
        co_return;
    }
    const std::string_view name = ui::CommonRewardPopPanel::kUIName;
    ui::CommonRewardPopPanel::OpenParam param;
    param.Rewards = std::move(rewards);
    // `param` is passed as an lvalue and stays in the coroutine frame, where the log line after
    // the wait still reads its reward count.
    ui::UIManager::Handle handle = push ? manager->Push(name, param) : manager->Open(name, param);
    if (!handle.IsValid()) {
        co_return;
    }
    co_await handle;
    log::Info("[Shop] the reward pop-up shows {} reward(s)", param.Rewards.size());
    // A load that did not succeed gives a null instance; the wait for closing is then skipped and
    // the task still ends.
    platform::GameObject* instance =
        handle.Status() == platform::assets::AsyncStatus::Succeeded ? handle.Result().Get() : nullptr;
    auto* popup = instance != nullptr ? instance->GetComponent<ui::CommonRewardPopPanel>() : nullptr;
    if (popup != nullptr) {
        // The task is held in a named local so that it lives in the coroutine frame until the wait
        // is over.
        const platform::Task<void> closed = popup->Task();
        co_await closed;
    }
    log::Info("[Shop] the reward pop-up closed");
}

} // namespace

SDKPurchaseProcess::Services PurchaseProcessServices(PurchaseProcessOptions options) {
    ui::UIManager* manager = options.ui;
    return {
        .isOffline = options.isOffline,
        .promptOffline =
            [manager] {
                if (manager != nullptr) {
                    manager->PromptOffline(true, true);
                }
            },
        .player = options.player,
        .isAccumulateOpen = options.isAccumulateOpen,
        .showRewards = [manager](std::vector<SDKPurchaseProcess::Reward> rewards,
                                 bool push) { return ShowRewards(manager, std::move(rewards), push); },
        .showFailed = [manager](std::string_view table,
                                std::string_view key) { packs::UIKxGetPanel::OpenFailed(manager, table, key); },
        .playCounters = [] { ui::UIServices::MainScreen().PlayAnimateText(ui::EUIMainIcon::All); },
    };
}

// Ownership of the flow passes to GameLogic, and each call adds another flow, so one call per
// program run is enough.
void InstallPurchaseProcess(PurchaseProcessOptions options) {
    ui::GameLogic::AddFlow(std::make_unique<SDKPurchaseProcess>(PurchaseProcessServices(std::move(options))));
}

void InstallPurchaseGrantHooks(player::PlayerData& player, std::function<const cfg::PBBankGiftPacks*()> bankPacks) {
    player.AddPurchaseGrantHook(
        [bankPacks = std::move(bankPacks)](player::PlayerData& granted, const cfg::PBKxPay& pay) {
            // Asked at each grant; an empty function counts as no table, and nothing is recorded.
            const cfg::PBBankGiftPacks* packs = bankPacks ? bankPacks() : nullptr;
            auto* data = granted.Data();
            if (packs == nullptr || data == nullptr || !data->has_bankgiftpack()) {
                return;
            }
            // One grant adds at most one record, even if several offers share the pay row. With
            // offers for rows 5 and 7, a grant of row 7 records 7 once and a grant of row 9
            // records nothing.
            const bool sold = std::any_of(packs->gifts().begin(), packs->gifts().end(),
                                          [&](const cfg::BankGiftPack& offer) { return offer.payid() == pay.id(); });
            if (sold) {
                schema::player::AddBankPackPurchase(*data, pay.id());
            }
        });
}

} // namespace orvel::shop
