/*
 * Records the support service's start and each opened conversation in a sink; the result is fixed
 * at construction, so Init reports it and Show obeys it.
 */
#include "sdk/AIHelpSDK.h"

#include "platform/core/Log.h"

namespace orvel::sdk {

void AIHelpSDK::Init() {
    m_sink.Record("init", "", nlohmann::ordered_json{{"success", m_initSuccess}});
    if (!m_initSuccess) {
        platform::log::Warning("[SDK] support service did not start");
    }
}

void AIHelpSDK::Show() {
    if (!m_initSuccess) {
        platform::log::Warning("[SDK] support conversation not opened: the service did not start");
        return;
    }
    m_sink.Record("open", "conversation", nlohmann::ordered_json::object());
}

} // namespace orvel::sdk
