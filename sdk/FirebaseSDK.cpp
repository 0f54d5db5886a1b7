/*
 * Records events and logins in the service sink, and only while that sink reports itself
 * available.
 */
#include "sdk/FirebaseSDK.h"

#include "sdk/EventJson.h"

namespace orvel::sdk {

void FirebaseSDK::SendEvent(const IEventData& eventData) {
    if (!m_sink.IsAvailable()) {
        return;
    }
    // The list is a member, so the previous event's entries must go first.
    m_parameters.clear();
    eventData.Fill(m_parameters, ESDKType::Firebase);
    m_sink.Record("log_event", eventData.EventName(), ToJson(m_parameters));
}

void FirebaseSDK::SendLogin(std::string_view userId) {
    if (m_sink.IsAvailable()) {
        m_sink.Record("login", userId, {});
    }
}

} // namespace orvel::sdk
