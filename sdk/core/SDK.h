#pragma once
// The static SDK facade: the registered wrappers and the fan-out of analytics records and attribution
// events to them. Main thread only.
//
//   SDK::SetHooks({.attributionRecord = ..., .userInfoRecord = ..., .totalPaymentTokens = ...});
//   SDK::Register<ThinkingAnalyticsSDK>(sink);   // Init, then filed under its roles, in this order
//   SDK::SendEvent(LoginEventData{...});         // every analytics back end, each in its own form
//   SDK::SendAdjustEvent(token, /*onlyFirst=*/true);
//   LoginResult r = co_await SDK::LoginAsync(ESDKType::Google);   // faults "Google LoginHander No Init"
//
// Nothing here throws to the caller except Register and the handler calls without a handler: a back end
// that throws is logged under "[SDK]" and the others still get the record. The facade knows no game code; the records
// it builds itself (the attribution mirror, the user properties) and the spend tokens come from the hooks.

#include "sdk/core/EventData.h"
#include "sdk/core/SDKInterfaces.h"
#include "sdk/core/SDKTypes.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace orvel::sdk {

class SDK {
public:
    using LoginResult = sdk::LoginResult;
    using ShareResult = sdk::ShareResult;
    using PaymentResult = sdk::PaymentResult;
    // A store purchase's end for the shop: success, or the "Match3" text key of the failure.
    struct PurchaseResult {
        bool success = false;
        std::string failKey = {};
    };

    struct Hooks {
        // The analytics mirror of a tracked attribution event (eventValue in cents); null when the token
        // has no event name.
        std::function<std::unique_ptr<IEventData>(std::string_view token, int32_t value)> attributionRecord = {};
        // The player's user properties; null while no player data is loaded (nothing is sent then).
        std::function<std::unique_ptr<IEventData>()> userInfoRecord = {};
        // The cumulative-spend tokens of the loaded save, in send order; empty without a save.
        std::function<std::vector<std::string>()> totalPaymentTokens = {};
        // The store purchase flow; none: every purchase fails with "UI_Purchase_Fail".
        std::function<platform::Task<PurchaseResult>(int32_t payId, float price, std::string productId,
                                                     EPaymentSource source)>
            purchase = {};
        // The start-up reports once the wrappers are registered.
        std::function<void()> onInitialized = {};
    };

    static void SetHooks(Hooks hooks);
    // Only the purchase flow of the hooks, leaving the others as they are.
    static void SetPurchaseFlow(decltype(Hooks::purchase) purchase);

    // Makes a T, runs its Init and files it under each role it has. A kind registered twice, or an Init
    // that throws, throws (the wrapper is then not filed).
    template <class T, class... Args> static T& Register(Args&&... args) {
        static_assert(std::is_base_of_v<ISDKWrapper, T>, "an SDK wrapper");
        auto wrapper = std::make_unique<T>(std::forward<Args>(args)...);
        if (IsRegistered(wrapper->Type())) {
            throw std::logic_error("SDK kind registered twice: " + ToString(wrapper->Type()));
        }
        wrapper->Init();
        T& ref = *wrapper;
        Roles roles;
        if constexpr (std::is_base_of_v<IBI, T>) {
            roles.bi = &ref;
        }
        if constexpr (std::is_base_of_v<IAdjust, T>) {
            roles.adjust = &ref;
        }
        if constexpr (std::is_base_of_v<ILoginHandler, T>) {
            roles.login = &ref;
        }
        if constexpr (std::is_base_of_v<IShareHandler, T>) {
            roles.share = &ref;
        }
        if constexpr (std::is_base_of_v<IPaymentHandler, T>) {
            roles.payment = &ref;
        }
        if constexpr (std::is_base_of_v<ISupportHandler, T>) {
            roles.support = &ref;
        }
        File(std::move(wrapper), roles);
        return ref;
    }
    static bool IsRegistered(ESDKType type);
    // Forgets every wrapper, the hooks and the flag.
    static void ResetForTests();

    // The handlers of a kind, or null.
    static ILoginHandler* LoginHandler(ESDKType type);
    static IShareHandler* ShareHandler(ESDKType type);
    static IPaymentHandler* PaymentHandler(ESDKType type);

    // ----- sign-in -----
    // The kind's sign-in. Without a login handler the task faults with "<kind> LoginHander No Init".
    static platform::Task<LoginResult> LoginAsync(ESDKType type);

    // ----- purchases -----
    // One store purchase (pay id, price in US dollars, store product id, where it started). Never faults.
    static platform::Task<PurchaseResult> Purchase(int32_t payId, float price, std::string productId,
                                                   EPaymentSource source);
    // The kind's missed-order check (nothing without a payment handler of that kind).
    static void ResumePurchasedOrder(ESDKType type);

    // ----- start-up and support -----
    // After the wrappers are registered: the start-up reports.
    static void OnInitialized();
    // Opens the support conversation when a support wrapper is registered.
    static void ShowAIHelp();
    static bool IsAIHelpInitSuccess();

    // ----- analytics -----
    static void SendEvent(const IEventData& eventData);
    static void SendEvent(const IEventBatch& batch);
    static void SendLogin(std::string_view userId);
    static void SendUserInfo();
    // Asks the game tick for a user-property send.
    static inline bool UserInfoDirty = false;

    // ----- attribution -----
    static IAdjust* Adjust();
    static void SendAdjustEvent(std::string_view token, bool onlyFirst);
    static void SendAdjustPurchaseEvent(std::string_view token, float amount, std::string_view currency,
                                        std::string_view orderId);
    static void SendTotalPaymentEvents();

    // Money in US cents: dollars times 100 in single precision, truncated toward zero (4.99 gives 498).
    static int32_t Cents(float dollars);

private:
    struct Roles {
        IBI* bi = nullptr;
        IAdjust* adjust = nullptr;
        ILoginHandler* login = nullptr;
        IShareHandler* share = nullptr;
        IPaymentHandler* payment = nullptr;
        ISupportHandler* support = nullptr;
    };
    static void File(std::unique_ptr<ISDKWrapper> wrapper, const Roles& roles);
    static void Mirror(std::string_view token, int32_t value);
};

} // namespace orvel::sdk
