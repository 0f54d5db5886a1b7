#pragma once
// The wrapper roles the facade files its registered wrappers under, and what their operations answer.

#include "platform/core/Task.h"
#include "sdk/core/EventData.h"
#include "sdk/core/SDKTypes.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace orvel::sdk {

// A platform sign-in: the account id, or an error text ("kind:text"; callers show what follows the ':').
struct LoginResult {
    std::string UserId = {};
    std::string Error = {}; // empty on success
};

// A share sheet's answer: empty on success, else the cancel or failure text.
struct ShareResult {
    std::string Error = {};
};

// A store purchase's end: the order id, or an error and whether the player cancelled.
struct PaymentResult {
    std::string OrderId = {};
    std::string Error = {}; // empty on success
    bool IsCancel = false;
};

// Every wrapper: its kind, and its start, run once by SDK::Register before it is filed.
class ISDKWrapper {
public:
    virtual ~ISDKWrapper() = default;
    virtual ESDKType Type() const = 0;
    virtual void Init() {}
};

// A platform sign-in. The task faults when the vendor SDK throws.
class ILoginHandler {
public:
    virtual ~ILoginHandler() = default;
    virtual platform::Task<LoginResult> LoginAsync() = 0;
};

// A platform share sheet: an image (drawn pixels or a file) or a link.
class IShareHandler {
public:
    virtual ~IShareHandler() = default;
    // An image in memory (PNG bytes) with a caption.
    virtual platform::Task<ShareResult> ShareImageAsync(std::string caption, std::string png) = 0;
    virtual platform::Task<ShareResult> ShareImageFileAsync(std::string path) = 0;
    virtual platform::Task<ShareResult> ShareLinkAsync(std::string url, std::string title, std::string description) = 0;
};

// A store: one purchase at a time, and the check for owned purchases never granted.
class IPaymentHandler {
public:
    virtual ~IPaymentHandler() = default;
    virtual platform::Task<PaymentResult> Purchase(std::string productId) = 0;
    virtual void ResumePurchasedOrder() = 0;
};

// The grant of verified store purchases (the shop's listener). A product id without a config row must not
// be consumed, and an order granted once (by its key: the order id, else the token) is never granted again.
class IPurchaseListener {
public:
    virtual ~IPurchaseListener() = default;
    virtual bool HasRows(std::span<const std::string> productIds) const = 0;
    virtual bool WasGranted(std::string_view orderKey) const = 0;
    // A live purchase, verified; false when nothing was granted.
    virtual bool OnPurchaseCompleted(std::span<const std::string> productIds, std::string_view orderKey) = 0;
    // A purchase found again at the missed-order check, verified; false when nothing was granted.
    virtual bool OnResumePurchasedCompleted(std::span<const std::string> productIds, std::string_view orderKey) = 0;
};

// The customer-support conversation.
class ISupportHandler {
public:
    virtual ~ISupportHandler() = default;
    virtual void Show() = 0;
    virtual bool IsInitSuccess() const = 0;
};

// An analytics back end.
class IBI {
public:
    virtual ~IBI() = default;
    virtual void SendEvent(const IEventData& eventData) = 0;
    // The player's user properties (a UserInfoEventData); back ends without profiles ignore them.
    virtual void SendUserInfo(const IEventData& userInfo) = 0;
    virtual void SendLogin(std::string_view userId) = 0;
    // One level's reward records. By default each goes through SendEvent, in order; a record that fails is
    // logged and the rest go on.
    virtual void SendItemEvents(const IEventBatch& batch);
};

// The attribution service. The device ids are absent where the platform has none.
class IAdjust {
public:
    virtual ~IAdjust() = default;
    virtual std::optional<std::string> adjust_id() const = 0;
    virtual std::optional<std::string> idfa() const = 0;
    virtual std::optional<std::string> idfv() const = 0;
    virtual std::optional<std::string> oaid() const = 0;
    virtual std::optional<std::string> msa_oaid() const = 0;
    virtual std::optional<std::string> android_id() const = 0;
    virtual std::optional<std::string> advertising_id() const = 0;
    virtual std::optional<std::string> imei() const = 0;
    virtual std::optional<std::string> sdk_version() const = 0;

    // Tracks the event of a token. An empty token is ignored; with onlyFirst a token already recorded is
    // skipped, and a tracked one is recorded. True when the event was tracked.
    virtual bool SendEvent(std::string_view token, bool onlyFirst) = 0;
    // Tracks a revenue event (amount in the currency, the store's order id). True when tracked.
    virtual bool SendRevenueEvent(std::string_view token, float amount, std::string_view currency,
                                  std::string_view orderId) = 0;
};

} // namespace orvel::sdk
