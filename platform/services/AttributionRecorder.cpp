/*
 * Answers device ids from a configured map and writes tracked events to a sink.
 */
#include "platform/services/AttributionRecorder.h"

namespace orvel::platform::services {

AttributionRecorder::AttributionRecorder(AttributionOptions options)
    : m_ids(std::move(options.ids)), m_sink("adjust", std::move(options.folder)) {}

std::optional<std::string> AttributionRecorder::DeviceId(std::string_view name) const {
    const auto it = m_ids.find(name);
    if (it == m_ids.end()) {
        return std::nullopt;
    }
    // An id configured as an empty string is still returned, unlike an absent one.
    return it->second;
}

void AttributionRecorder::TrackEvent(std::string_view token) {
    m_sink.Record("track", token, nlohmann::ordered_json{{"token", token}});
}

void AttributionRecorder::TrackRevenue(std::string_view token, double revenue, std::string_view currency,
                                       std::string_view orderId) {
    // Recorded under the same "track" kind as plain events; the extra fields tell them apart.
    m_sink.Record(
        "track", token,
        nlohmann::ordered_json{{"token", token}, {"revenue", revenue}, {"currency", currency}, {"order_id", orderId}});
}

} // namespace orvel::platform::services
