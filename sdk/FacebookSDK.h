#pragma once
// The Facebook back end. Analytics: its service is started at the first event when needed, then each
// event is a new object map filled for kind 1 and logged as an app event (no value to sum); no user
// properties. Sign-in over the platform's Facebook sign-in.

#include "platform/services/ServiceSink.h"
#include "platform/services/SignInStandIn.h"
#include "sdk/core/SDKInterfaces.h"

namespace orvel::sdk {

class FacebookSDK : public ISDKWrapper, public IBI, public ILoginHandler {
public:
    // `signIn` null: a sign-in faults.
    explicit FacebookSDK(platform::services::ServiceSink& sink, platform::services::SignInStandIn* signIn = nullptr)
        : m_sink(sink), m_signIn(signIn) {}

    ESDKType Type() const override { return ESDKType::Facebook; }
    void Init() override { EnsureInitialized(); }
    void SendEvent(const IEventData& eventData) override;
    void SendUserInfo(const IEventData&) override {}
    void SendLogin(std::string_view userId) override;

    platform::Task<LoginResult> LoginAsync() override;

private:
    void EnsureInitialized();

    platform::services::ServiceSink& m_sink;
    platform::services::SignInStandIn* m_signIn;
    bool m_initialized = false;
};

} // namespace orvel::sdk
