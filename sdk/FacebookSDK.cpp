/*
 * Records app events and logins in the service sink, with one "init" record ahead of them. Every
 * path that records or signs in passes through EnsureInitialized, so calling Init first is
 * optional and calling it again adds nothing.
 */
#include "sdk/FacebookSDK.h"

#include "sdk/EventJson.h"
#include "sdk/SignInLogin.h"

namespace orvel::sdk {

void FacebookSDK::EnsureInitialized() {
    if (!m_initialized) {
        m_initialized = true;
        m_sink.Record("init", "", {});
    }
}

void FacebookSDK::SendEvent(const IEventData& eventData) {
    EnsureInitialized();
    ObjectMap map;
    eventData.Fill(map, ESDKType::Facebook);
    m_sink.Record("app_event", eventData.EventName(), ToJson(map));
}

void FacebookSDK::SendLogin(std::string_view userId) {
    EnsureInitialized();
    m_sink.Record("login", userId, {});
}

platform::Task<LoginResult> FacebookSDK::LoginAsync() {
    EnsureInitialized();
    return SignInLogin(m_signIn, ESDKType::Facebook);
}

} // namespace orvel::sdk
