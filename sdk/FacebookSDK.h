#pragma once
// The Facebook back end's analytics side: its service is started at the first event when needed, then
// each event is a new object map filled for kind 1 and logged as an app event (no value to sum). No user
// properties.

#include "platform/services/ServiceSink.h"
#include "sdk/core/SDKInterfaces.h"

namespace orvel::sdk {

class FacebookSDK : public ISDKWrapper, public IBI {
public:
    explicit FacebookSDK(platform::services::ServiceSink& sink) : m_sink(sink) {}

    ESDKType Type() const override { return ESDKType::Facebook; }
    void Init() override { EnsureInitialized(); }
    void SendEvent(const IEventData& eventData) override;
    void SendUserInfo(const IEventData&) override {}
    void SendLogin(std::string_view userId) override;

private:
    void EnsureInitialized();

    platform::services::ServiceSink& m_sink;
    bool m_initialized = false;
};

} // namespace orvel::sdk
