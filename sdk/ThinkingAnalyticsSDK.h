#pragma once
// The ThinkingAnalytics back end: each event a new object map filled for kind 4 (common properties, the
// user properties under "user_info_..." and nested under "user_info", then the record's keys) and tracked;
// the user properties set on the player's profile; a level's reward records as one batch event.
//
//   auto& ta = SDK::Register<ThinkingAnalyticsSDK>(sink);
//   sink.Lines().back()["op"];      // "track", "user_set" or "login"

#include "platform/services/ServiceSink.h"
#include "sdk/core/SDKInterfaces.h"

namespace orvel::sdk {

class ThinkingAnalyticsSDK : public ISDKWrapper, public IBI {
public:
    explicit ThinkingAnalyticsSDK(platform::services::ServiceSink& sink) : m_sink(sink) {}

    ESDKType Type() const override { return ESDKType::ThinkingAnalytics; }
    void SendEvent(const IEventData& eventData) override;
    void SendUserInfo(const IEventData& userInfo) override;
    void SendLogin(std::string_view userId) override;
    // Nothing for an empty batch.
    void SendItemEvents(const IEventBatch& batch) override;

private:
    platform::services::ServiceSink& m_sink;
};

} // namespace orvel::sdk
