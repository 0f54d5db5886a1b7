// Network: store purchase verification and the purchase flow.
#include "net/Network.h"

#include "platform/core/Log.h"
#include "schema/protocol/PaymentRules.h"

namespace orvel::net {

namespace log = platform::log;
using platform::Task;

Task<bool> Network::GetPayVarify(std::string token, std::string productedId, ErrorCallback errCallBack,
                                 ReplyCallback<pb::PayVarifyReply> finishCallBack) {
    // The login is awaited before the request is built because Identity() is read on the next
    // line; in the other order the request would carry the identity from before the login.
    co_await EnsureLogin();
    const pb::PayVarifyRequest request = schema::protocol::BuildGooglePlayVerifyRequest(Identity(), productedId, token);
    co_return co_await Call<pb::PayVarifyReply>(
        {.path = kChargeVerifyPath, .sender = Sender::Get, .form = RequestForm::Caught}, request,
        std::move(errCallBack), std::move(finishCallBack));
}

Task<bool> Network::VerifyPayment(std::string receipt, std::string transaction, std::string productID,
                                  ErrorCallback errCallBack, ReplyCallback<pb::PayVarifyReply> finishCallBack) {
    co_await EnsureLogin();
    const pb::PayVarifyRequest request = schema::protocol::BuildAppStoreVerifyRequest(Identity(), transaction, receipt);
    // Goes to the same path as GetPayVarify, but with the default sender and marked as back-end.
    co_return co_await Call<pb::PayVarifyReply>(
        {.path = kChargeVerifyPath, .form = RequestForm::Caught, .isBackEnd = true}, request, std::move(errCallBack),
        std::move(finishCallBack));
}

void Network::OnPurchase(int32_t payId, float price, std::string productId, int32_t source,
                         std::function<void(const std::string&)> errCalllback, std::function<void()> succCallback) {
    // The task is dropped, so no caller can see an exception from it; RunPurchase has to turn
    // failures into a callback or a panel itself.
    RunPurchase(payId, price, std::move(productId), source, std::move(errCalllback), std::move(succCallback));
}

// A failure takes one of two ways. A result without success hands its key to errCalllback and
// opens no panel here; an exception from the flow opens the panel and does not reach errCalllback.
Task<void> Network::RunPurchase(int32_t payId, float price, std::string productId, int32_t source,
                                std::function<void(const std::string&)> errCalllback,
                                std::function<void()> succCallback) {
    std::string failKey;
    try {
        const PurchaseResult result = co_await Hooks().Purchase(payId, price, std::move(productId), source);
        if (result.success) {
            if (succCallback)
                succCallback();
        } else if (errCalllback) {
            errCalllback(result.failKey);
        }
        co_return;
    } catch (const HttpException& failure) {
        log::Error("[Network] purchase failed: {}", failure.what());
        // The handlers only choose the key, and the shared panel call follows them. The HTTP
        // handler stands first so that the general one cannot take its failures.
        failKey = "SDK_Payment_Fail_01";
    } catch (const std::exception& failure) {
        log::Error("[Network] purchase failed: {}", failure.what());
        failKey = "UI_Purchase_Fail";
    }
    Hooks().OpenPurchaseFailed("Match3", failKey);
}

} // namespace orvel::net
