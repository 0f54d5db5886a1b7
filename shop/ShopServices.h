#pragma once
// The shop's part of the composition root: the store road's billing client and purchase listener (in place
// of the bridge's defaults), the shared purchase flow over the UI manager, and the grant hooks that record
// a purchase's shop counts in the grant's own save.
//
//   PanelStorePrompts prompts(uiManager);
//   analytics.InstallStore(pays, network, &prompts, shop::StoreFactories());
//   shop::InstallPurchaseProcess({.ui = &uiManager, .player = ..., .isOffline = ...});
//   shop::InstallPurchaseGrantHooks(player, [&] { return configs.Get<cfg::PBBankGiftPacks>(); });

#include "sdk_startup/SDKStore.h"
#include "shop/purchase/SDKPurchaseProcess.h"

#include "PBBankGiftPacks.pb.h"

#include <functional>

namespace orvel::ui {
class UIManager;
}

namespace orvel::shop {

// The shop's panel and widget types, for the prefabs.
void RegisterShopTypes();

sdk_startup::StoreFactories StoreFactories();

// The store flow's waiting overlay ("UI_PayLoading"), tips and resumed orders' reward pop-up over the panel
// manager.
class PanelStorePrompts final : public sdk_startup::IStorePrompts {
public:
    explicit PanelStorePrompts(ui::UIManager& panels) : m_panels(panels) {}
    platform::Task<void> OpenPayLoading() override;
    void ClosePayLoading() override;
    void ShowTip(std::string_view key, std::string_view argument) override;
    void OnResumeOrder(const std::vector<cfg::PBKxPay>& pays) override;

private:
    ui::UIManager& m_panels;
};

struct PurchaseProcessOptions {
    ui::UIManager* ui = nullptr;
    std::function<player::PlayerData*()> player = {};
    // Network.IsOffline; empty: online.
    std::function<bool()> isOffline = {};
    // AccumulateChargeControler.IsOpenInMatch; empty: not shown.
    std::function<bool()> isAccumulateOpen = {};
};

// The flow's services over the UI manager (the reward pop-up, the offline notice, the failure notice).
SDKPurchaseProcess::Services PurchaseProcessServices(PurchaseProcessOptions options);
// Adds the shared purchase flow to GameLogic.
void InstallPurchaseProcess(PurchaseProcessOptions options);

// A bought mall offer's count (`has_buy` of the bank record, when the record exists), per granted pay row
// that a mall offer sells; kept in the grant's save, so a purchase recovered at the next start counts too.
void InstallPurchaseGrantHooks(player::PlayerData& player, std::function<const cfg::PBBankGiftPacks*()> bankPacks);

} // namespace orvel::shop
