/*
 * Holds the registered wrappers in one per-context state and sends each facade call to the
 * wrappers filed for that role. Registration ends in File, which stores ownership once and raw
 * role pointers beside it. Analytics calls loop over every back end with a guard around each one,
 * while login, share and payment look up one handler by kind. Attribution events go to the single
 * adjust slot first, and a tracked one is then mirrored to analytics through a hook.
 */
#include "sdk/core/SDK.h"

#include "platform/core/Context.h"
#include "platform/core/Log.h"

#include <cmath>
#include <exception>
#include <stdexcept>

namespace orvel::sdk {
namespace {

template <class Handler> using Registry = std::vector<std::pair<ESDKType, Handler*>>;

// Only wrappers owns anything; the other pointers refer to the same objects and are valid only as
// long as their wrapper stays in that list. One wrapper can appear under several roles.
struct SDKState {
    std::vector<std::unique_ptr<ISDKWrapper>> wrappers;
    std::vector<IBI*> analytics;
    Registry<ILoginHandler> login;
    Registry<IShareHandler> share;
    Registry<IPaymentHandler> payment;
    IAdjust* adjust = nullptr;
    ISupportHandler* support = nullptr;
    SDK::Hooks hooks;
};
using State = SDKState;

State& GetState() {
    return platform::ContextSlot<State>();
}

// Runs one back end's part; a throw is logged and swallowed.
template <class F> void Guarded(std::string_view what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        platform::log::Error("[SDK] {} failed: {}", what, e.what());
    } catch (...) {
        platform::log::Error("[SDK] {} failed", what);
    }
}

// A linear search returning the first match, or null. Register refuses a kind that is already
// filed, so a second entry of the same kind is not expected.
template <class Handler> Handler* Find(const Registry<Handler>& registry, ESDKType type) {
    for (const auto& [kind, handler] : registry) {
        if (kind == type) {
            return handler;
        }
    }
    return nullptr;
}

} // namespace

void IBI::SendItemEvents(const IEventBatch& batch) {
    for (size_t i = 0; i < batch.Count(); ++i) {
        // The guard sits inside the loop: if record 1 of 0, 1 and 2 throws, record 2 is still
        // sent.
        Guarded("item record", [&] { SendEvent(batch.At(i)); });
    }
}

void SDK::SetHooks(Hooks hooks) {
    // Replaces the whole set, including a purchase flow installed earlier, so SetPurchaseFlow has
    // to come after this call to last.
    GetState().hooks = std::move(hooks);
}

void SDK::SetPurchaseFlow(decltype(Hooks::purchase) purchase) {
    GetState().hooks.purchase = std::move(purchase);
}

bool SDK::IsRegistered(ESDKType type) {
    for (const auto& wrapper : GetState().wrappers) {
        if (wrapper->Type() == type) {
            return true;
        }
    }
    return false;
}

void SDK::File(std::unique_ptr<ISDKWrapper> wrapper, const Roles& roles) {
    State& state = GetState();
    // Read before the move at the end, which leaves the local pointer null.
    const ESDKType type = wrapper->Type();
    if (roles.bi != nullptr) {
        state.analytics.push_back(roles.bi);
    }
    // Adjust and support have one slot each, so a later wrapper with that role replaces the
    // earlier one, though both stay owned.
    if (roles.adjust != nullptr) {
        state.adjust = roles.adjust;
    }
    if (roles.login != nullptr) {
        state.login.emplace_back(type, roles.login);
    }
    if (roles.share != nullptr) {
        state.share.emplace_back(type, roles.share);
    }
    if (roles.payment != nullptr) {
        state.payment.emplace_back(type, roles.payment);
    }
    if (roles.support != nullptr) {
        state.support = roles.support;
    }
    // Moving the unique_ptr does not move the object, so the role pointers stored above remain
    // valid.
    state.wrappers.push_back(std::move(wrapper));
}

ILoginHandler* SDK::LoginHandler(ESDKType type) {
    return Find(GetState().login, type);
}

IShareHandler* SDK::ShareHandler(ESDKType type) {
    return Find(GetState().share, type);
}

IPaymentHandler* SDK::PaymentHandler(ESDKType type) {
    return Find(GetState().payment, type);
}

platform::Task<LoginResult> SDK::LoginAsync(ESDKType type) {
    ILoginHandler* handler = LoginHandler(type);
    if (handler == nullptr) {
        // The missing handler is reported inside the task, so it surfaces when the task is awaited
        // and not at the call.
        return platform::Task<LoginResult>::FromException(
            std::make_exception_ptr(std::runtime_error(ToString(type) + " LoginHander No Init")));
    }
    return handler->LoginAsync();
}

void SDK::ResetForTests() {
    State& state = GetState();
    // Role pointers go before the wrappers they point to, so none dangles while the wrapper
    // destructors run.
    state.analytics.clear();
    state.login.clear();
    state.share.clear();
    state.payment.clear();
    state.adjust = nullptr;
    state.support = nullptr;
    state.wrappers.clear();
    state.hooks = {};
    UserInfoDirty = false;
}

namespace {

// Throws at the call itself, before any task exists, unlike LoginAsync. A caller has to cover the
// share call as well as the await.
IShareHandler& RequireShareHandler(ESDKType type) {
    IShareHandler* handler = SDK::ShareHandler(type);
    if (handler == nullptr) {
        const std::string message = ToString(type) + " ShareHander No Init";
        platform::log::Error("[SDK] {}", message);
        throw std::runtime_error(message);
    }
    return *handler;
}

} // namespace

platform::Task<ShareResult> SDK::ShareImageAsync(ESDKType type, std::string caption, std::string png) {
    return RequireShareHandler(type).ShareImageAsync(std::move(caption), std::move(png));
}

// Chosen by argument count: one string after the kind is a file path, two are a caption and PNG
// bytes.
platform::Task<ShareResult> SDK::ShareImageAsync(ESDKType type, std::string path) {
    return RequireShareHandler(type).ShareImageFileAsync(std::move(path));
}

platform::Task<ShareResult> SDK::ShareLinkAsync(ESDKType type, std::string url, std::string title,
                                                std::string description) {
    return RequireShareHandler(type).ShareLinkAsync(std::move(url), std::move(title), std::move(description));
}

platform::Task<SDK::PurchaseResult> SDK::Purchase(int32_t payId, float price, std::string productId,
                                                  EPaymentSource source) {
    const auto& flow = GetState().hooks.purchase;
    if (!flow) {
        platform::log::Error("[SDK] no store purchase flow; pay {} fails", payId);
        // A finished result carrying a text key, so the shop handles it like an ordinary failed
        // purchase.
        return platform::Task<PurchaseResult>::FromResult({false, "UI_Purchase_Fail"});
    }
    return flow(payId, price, std::move(productId), source);
}

void SDK::ResumePurchasedOrder(ESDKType type) {
    if (IPaymentHandler* handler = PaymentHandler(type)) {
        Guarded("ResumePurchasedOrder", [&] { handler->ResumePurchasedOrder(); });
    }
}

void SDK::OnInitialized() {
    if (const auto& reports = GetState().hooks.onInitialized) {
        Guarded("OnInitialized", reports);
    }
}

void SDK::ShowAIHelp() {
    if (ISupportHandler* support = GetState().support) {
        Guarded("ShowAIHelp", [&] { support->Show(); });
    }
}

bool SDK::IsAIHelpInitSuccess() {
    const ISupportHandler* support = GetState().support;
    return support != nullptr && support->IsInitSuccess();
}

void SDK::SendEvent(const IEventData& eventData) {
    for (IBI* bi : GetState().analytics) {
        Guarded("SendEvent", [&] { bi->SendEvent(eventData); });
    }
}

void SDK::SendEvent(const IEventBatch& batch) {
    for (IBI* bi : GetState().analytics) {
        // The virtual call lets a back end send the batch as one event or fall back to one per
        // record. This guard catches what the per-record guard does not cover, such as a throw
        // from an override.
        Guarded("SendItemEvents", [&] { bi->SendItemEvents(batch); });
    }
}

void SDK::SendLogin(std::string_view userId) {
    for (IBI* bi : GetState().analytics) {
        Guarded("SendLogin", [&] { bi->SendLogin(userId); });
    }
}

void SDK::SendUserInfo() {
    State& state = GetState();
    if (!state.hooks.userInfoRecord) {
        return;
    }
    std::unique_ptr<IEventData> userInfo;
    // The record is built once and shared by all back ends. If the hook throws, the pointer stays
    // null and the check below ends the send.
    Guarded("user properties", [&] { userInfo = state.hooks.userInfoRecord(); });
    if (userInfo == nullptr) {
        return;
    }
    for (IBI* bi : state.analytics) {
        Guarded("SendUserInfo", [&] { bi->SendUserInfo(*userInfo); });
    }
}

IAdjust* SDK::Adjust() {
    return GetState().adjust;
}

// Has no guard of its own; both callers run it inside theirs. The attribution event is already
// tracked by then, so a throw here loses only the analytics copy.
void SDK::Mirror(std::string_view token, int32_t value) {
    State& state = GetState();
    if (!state.hooks.attributionRecord) {
        return;
    }
    std::unique_ptr<IEventData> record = state.hooks.attributionRecord(token, value);
    if (record != nullptr) {
        SendEvent(*record);
    }
}

void SDK::SendAdjustEvent(std::string_view token, bool onlyFirst) {
    IAdjust* adjust = Adjust();
    if (adjust == nullptr) {
        return;
    }
    Guarded("SendAdjustEvent", [&] {
        // A token skipped by onlyFirst returns false and is not mirrored either. The mirrored
        // value is 0 because no money is involved.
        if (adjust->SendEvent(token, onlyFirst)) {
            Mirror(token, 0);
        }
    });
}

void SDK::SendAdjustPurchaseEvent(std::string_view token, float amount, std::string_view currency,
                                  std::string_view orderId) {
    IAdjust* adjust = Adjust();
    if (token.empty() || adjust == nullptr) {
        return;
    }
    Guarded("SendAdjustPurchaseEvent", [&] {
        if (adjust->SendRevenueEvent(token, amount, currency, orderId)) {
            Mirror(token, Cents(amount));
        }
    });
}

void SDK::SendTotalPaymentEvents() {
    State& state = GetState();
    if (!state.hooks.totalPaymentTokens) {
        return;
    }
    std::vector<std::string> tokens;
    // A throwing hook leaves the list empty, so the loop sends nothing.
    Guarded("total payment tokens", [&] { tokens = state.hooks.totalPaymentTokens(); });
    for (const std::string& token : tokens) {
        // With onlyFirst set, tokens already recorded are skipped, so passing the full cumulative
        // list again sends only the new ones.
        SendAdjustEvent(token, true);
    }
}

int32_t SDK::Cents(float dollars) {
    // The product stays in single precision before the truncation. Out of range (or not a number) is 0
    // rather than an undefined conversion.
    const float cents = dollars * 100.0f;
    // Written as a negated range test because comparisons with NaN are false, which sends NaN to 0
    // too. The upper bound is 2^31, which a float holds exactly, unlike the largest int32_t. For
    // example, 30000000 dollars is 3000000000 cents and gives 0.
    if (!(cents > -2147483648.0f && cents < 2147483648.0f)) {
        return 0;
    }
    return static_cast<int32_t>(cents);
}

} // namespace orvel::sdk
