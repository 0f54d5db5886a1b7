#pragma once
// The analytics and attribution back ends of the SDK tests, in memory: ThinkingAnalytics over a sink and
// the attribution wrapper over a recorder, with the content's token table loaded and a once-only store.
//
//   SdkRecorders recorders;          // registers both with the facade; unregisters everything at the end
//   recorders.PaymentActions();      // {"on", "success GPA.1"}
//   recorders.Attribution();         // {"Payment_Start", "Payment_Complete 4.99", "First_Purchase"}

#include "platform/services/AttributionRecorder.h"
#include "platform/services/ServiceSink.h"

#include <set>
#include <string>
#include <vector>

namespace orvel::sdk::test {

class SdkRecorders {
public:
    SdkRecorders();
    ~SdkRecorders();

    // Forgets every wrapper and registers the two back ends again (the once-only marks stay).
    void Register();
    void Clear();

    // "action" of each "payment" record, then " " and its order id when it has one.
    std::vector<std::string> PaymentActions() const;
    // The attribution events by name; a revenue one with its amount.
    std::vector<std::string> Attribution() const;

    platform::services::ServiceSink analytics{"thinkingdata", std::nullopt};
    platform::services::AttributionRecorder attribution;
    std::set<std::string> once;
};

} // namespace orvel::sdk::test
