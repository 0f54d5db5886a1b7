#pragma once
// The store purchase flow behind SDK::Purchase: the waiting panel, the "payment" records and attribution
// events around the Google payment handler's purchase, and the failure texts.
//
//   SDK::SetPurchaseFlow(MakePurchaseFlow({.openPayLoading = ..., .closePayLoading = ..., .showTip = ...}));
//   auto [success, failKey] = co_await SDK::Purchase(3, 4.99f, "gems_3", EPaymentSource::ExtraStep);
//
// One purchase at a time: a second one while the first runs returns (false, "UI_Purchase_Fail") without
// reaching the store. Nothing faults; the panel is closed on every path on which it was opened.
// Main thread only.

#include "sdk/core/SDK.h"

#include <functional>
#include <string>
#include <string_view>

namespace orvel::sdk_startup {

struct PurchaseFlowOptions {
    // Opens "UI_PayLoading"; the task completes once it is loaded. Empty: no panel.
    std::function<platform::Task<void>()> openPayLoading = {};
    std::function<void()> closePayLoading = {};
    // A tip of a "Match3" text key; `argument` is its {0}. Empty: logged only.
    std::function<void(std::string_view key, std::string_view argument)> showTip = {};
    // A session token is held; without one the game is entered again first.
    std::function<bool()> hasSessionToken = {};
    std::function<platform::Task<void>()> reenterGame = {};
    // Milliseconds of the server transport's last successful request.
    std::function<int32_t()> lastUseTime = {};
    // The save's cumulative payments in US dollars.
    std::function<float()> totalPayment = {};
};

decltype(sdk::SDK::Hooks::purchase) MakePurchaseFlow(PurchaseFlowOptions options);

// The flow itself (what MakePurchaseFlow's function runs).
platform::Task<sdk::SDK::PurchaseResult> RunPurchase(PurchaseFlowOptions options, int32_t payId, float price,
                                                     std::string productId, sdk::EPaymentSource source);

} // namespace orvel::sdk_startup
