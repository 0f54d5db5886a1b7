#pragma once
// The "payment" record of each step of a store purchase ("on", "fail", "success", "cancel") and the
// purchase source texts.
//
//   SDK::SendEvent(PaymentEventData::Make(PaymentEventData::Action_On, {.price = 4.99f, .payId = 3, ...}));

#include "analytics/core/Record.h"
#include "sdk/core/SDKTypes.h"

#include <optional>
#include <string>

namespace orvel::analytics {

struct PaymentEventData {
    static constexpr std::string_view Action_On = "on";
    static constexpr std::string_view Action_Fail = "fail";
    static constexpr std::string_view Action_Success = "success";
    static constexpr std::string_view Action_Cancel = "cancel";

    struct Purchase {
        float price = 0.0f; // US dollars, as the shop gives it
        int32_t payId = 0;
        std::string productId = {};
        sdk::EPaymentSource source = sdk::EPaymentSource::None;
        // Set with the store's results only.
        std::optional<std::string> orderId = {};
        int32_t networkTime = 0;
    };

    static const RecordSpec& Spec();
    // "total_charge" (it replaces the common value in the maps) and "level_pos_id" come from the loaded
    // save; -1 without one.
    static Record Make(std::string_view action, const Purchase& purchase);

    // The source's analytics text; the decimal text for a value without one.
    static std::string GetSource(sdk::EPaymentSource source);
};

} // namespace orvel::analytics
