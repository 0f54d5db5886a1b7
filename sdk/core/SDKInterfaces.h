#pragma once
// The wrapper roles the facade files its registered wrappers under.

#include "sdk/core/EventData.h"
#include "sdk/core/SDKTypes.h"

#include <optional>
#include <string>
#include <string_view>

namespace orvel::sdk {

// Every wrapper: its kind, and its start, run once by SDK::Register before it is filed.
class ISDKWrapper {
public:
    virtual ~ISDKWrapper() = default;
    virtual ESDKType Type() const = 0;
    virtual void Init() {}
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
