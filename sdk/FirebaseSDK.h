#pragma once
// The Firebase back end: while its service is available, one kept parameter list is emptied, filled for
// kind 5 and logged with the event name; while it is not, events are dropped before any fill. No user
// properties.

#include "platform/services/ServiceSink.h"
#include "sdk/core/SDKInterfaces.h"

namespace orvel::sdk {

class FirebaseSDK : public ISDKWrapper, public IBI {
public:
    explicit FirebaseSDK(platform::services::ServiceSink& sink) : m_sink(sink) {}

    ESDKType Type() const override { return ESDKType::Firebase; }
    void SendEvent(const IEventData& eventData) override;
    void SendUserInfo(const IEventData&) override {}
    void SendLogin(std::string_view userId) override;

private:
    platform::services::ServiceSink& m_sink;
    ParameterList m_parameters;
};

} // namespace orvel::sdk
