/*
 * Takes one store purchase from the waiting panel to a success flag and a failure key, with the
 * Google payment handler doing the buying. MakePurchaseFlow binds the options into the function
 * the SDK facade calls, and RunPurchase is the coroutine behind it. One `record` is completed as
 * the flow advances and goes into each payment event. Exceptions from opening the panel, entering
 * the game again or the handler's purchase become failed results here.
 */
#include "sdk_startup/SDKPurchase.h"

#include "analytics/attribution/AdjustEventToken.h"
#include "analytics/items/PaymentEventData.h"
#include "net/Http.h"
#include "platform/core/CompilerWarnings.h"
#include "platform/core/Log.h"

#include <exception>
#include <memory>
#include <utility>

namespace orvel::sdk_startup {

using sdk::EPaymentSource;
using sdk::ESDKType;
using sdk::IPaymentHandler;
using sdk::PaymentResult;
using sdk::SDK;

namespace {

namespace log = platform::log;
using analytics::AdjustEventToken;
using analytics::PaymentEventData;

// The first two also go back to the caller as failure keys; the last is only shown as a tip, with
// the exception's text, or an empty one, as its argument.
constexpr std::string_view kPurchaseFail = "UI_Purchase_Fail";
constexpr std::string_view kPaymentFail01 = "SDK_Payment_Fail_01";
constexpr std::string_view kPaymentFail = "SDK_Payment_Fail";

// The cumulative-spend events the flow sends itself after a success (once per installation).
struct SpendStep {
    float dollars;
    std::string_view eventName;
};
// The number in each name is a hundred times the dollars beside it.
constexpr SpendStep kSpendSteps[] = {{10.0f, "TotalPayment_1000"},
                                     {20.0f, "TotalPayment_2000"},
                                     {50.0f, "TotalPayment_5000"},
                                     {100.0f, "TotalPayment_10000"}};

// Stays set while a flow is suspended, which is what turns a second call away. A plain bool is
// enough because the flow runs on the main thread only.
bool g_running = false;

void ShowTip(const PurchaseFlowOptions& options, std::string_view key, std::string_view argument = {}) {
    if (options.showTip) {
        options.showTip(key, argument);
    } else {
        log::Info("[SDK] tip {} {}", key, argument);
    }
}

} // namespace

decltype(SDK::Hooks::purchase) MakePurchaseFlow(PurchaseFlowOptions options) {
    // Not a coroutine itself: it passes a copy of the options to RunPurchase, whose by-value
    // parameters live in the coroutine frame. A suspended purchase keeps its callbacks even when
    // this function object is destroyed meanwhile.
    return [options = std::move(options)](int32_t payId, float price, std::string productId, EPaymentSource source) {
        return RunPurchase(options, payId, price, std::move(productId), source);
    };
}

platform::Task<SDK::PurchaseResult> RunPurchase(PurchaseFlowOptions options, int32_t payId, float price,
                                                std::string productId, EPaymentSource source) {
    PaymentEventData::Purchase record{.price = price, .payId = payId, .productId = productId, .source = source};
    IPaymentHandler* handler = SDK::PaymentHandler(ESDKType::Google);
    if (handler == nullptr) {
        log::Error("[SDK] no Google payment handler; pay {} fails", payId);
        SDK::SendEvent(PaymentEventData::Make(PaymentEventData::Action_Fail, record));
        ShowTip(options, kPurchaseFail);
        co_return SDK::PurchaseResult{false, std::string(kPurchaseFail)};
    }
    // Returns before `running` is built, so a refused call cannot clear the first one's flag. It
    // sends no event and shows no tip, unlike the missing handler above.
    if (g_running) {
        log::Warning("[SDK] pay {} refused: a purchase is running", payId);
        co_return SDK::PurchaseResult{false, std::string(kPurchaseFail)};
    }
    // Cleared however the flow ends. The panel is closed on each path that ends here, not by a destructor:
    // a flow abandoned at shutdown must not reach the UI, which may be gone.
    struct Running {
        Running() { g_running = true; }
        ~Running() { g_running = false; }
    } running;
    bool panelOpen = false;
    const auto closePanel = [&options, &panelOpen] {
        if (std::exchange(panelOpen, false) && options.closePayLoading) {
            options.closePayLoading();
        }
    };

    PaymentResult result;
    std::string failKey;
    try {
        if (options.openPayLoading) {
            // Set before the wait, so that a throw while the panel is opening still closes it.
            panelOpen = true;
            co_await options.openPayLoading();
        }
        SDK::SendEvent(PaymentEventData::Make(PaymentEventData::Action_On, record));
        SDK::SendAdjustEvent(AdjustEventToken::GetToken("Payment_Start"), false);
        if (options.hasSessionToken && !options.hasSessionToken() && options.reenterGame) {
            co_await options.reenterGame();
        }
        result = co_await handler->Purchase(productId);
    } catch (const net::HttpException& e) {
        log::Error("[SDK] pay {} failed: {}", payId, e.what());
        ShowTip(options, kPaymentFail01);
        failKey = kPaymentFail01;
    } catch (const std::exception& e) {
        log::Error("[SDK] pay {} failed: {}", payId, e.what());
        ShowTip(options, kPaymentFail, e.what());
        failKey = kPurchaseFail;
    } catch (...) {
        log::Error("[SDK] pay {} failed", payId);
        ShowTip(options, kPaymentFail, "");
        failKey = kPurchaseFail;
    }
    closePanel();
    // Set only by the handlers above, so a key here means the handler gave no result to read.
    if (!failKey.empty()) {
        SDK::SendEvent(PaymentEventData::Make(PaymentEventData::Action_Fail, record));
        co_return SDK::PurchaseResult{false, failKey};
    }

    record.orderId = result.OrderId;
    record.networkTime = options.lastUseTime ? options.lastUseTime() : 0;
    // An empty Error alone decides success; IsCancel is looked at only when there is one.
    if (result.Error.empty()) {
        SDK::SendEvent(PaymentEventData::Make(PaymentEventData::Action_Success, record));
        SDK::SendUserInfo();
        SDK::SendAdjustPurchaseEvent(AdjustEventToken::GetToken("Payment_Complete"), price, "USD", result.OrderId);
        SDK::SendAdjustEvent(AdjustEventToken::GetToken("First_Purchase"), true);
        const float total = options.totalPayment ? options.totalPayment() : 0.0f;
        // Each step reached is offered, not just the highest: a total of 25.0 sends
        // TotalPayment_1000 and TotalPayment_2000 and skips the other two.
        for (const SpendStep& step : kSpendSteps) {
            if (total >= step.dollars) {
                SDK::SendAdjustEvent(AdjustEventToken::GetToken(step.eventName), true);
            }
        }
        co_return SDK::PurchaseResult{true, ""};
    }
    log::Warning("[SDK] pay {} of {} ended: {}", payId, productId, result.Error);
    // A cancel differs from a failure only in this event; the caller gets the same key for both.
    SDK::SendEvent(PaymentEventData::Make(
        result.IsCancel ? PaymentEventData::Action_Cancel : PaymentEventData::Action_Fail, record));
    co_return SDK::PurchaseResult{false, std::string(kPurchaseFail)};
    ORVEL_GCC12_SUBOBJECT_LINKAGE_BEGIN
}
ORVEL_WARNINGS_END

} // namespace orvel::sdk_startup
