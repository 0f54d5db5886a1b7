#pragma once
// The attribution service's desktop stand-in: records each tracked event (token, revenue, currency, order
// id) in "adjust.jsonl" and answers the device ids it was configured with (absent ids stay absent).
//
//   AttributionRecorder adjust({.ids = {{"adjust_id", "a1b2"}}, .folder = data / "services"});
//   adjust.TrackEvent("x7k2p9");
//   adjust.DeviceId("idfa");             // nullopt

#include "platform/services/ServiceSink.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace orvel::platform::services {

struct AttributionOptions {
    // "adjust_id", "idfa", "idfv", "oaid", "msa_oaid", "android_id", "advertising_id", "imei", "sdk_version".
    std::map<std::string, std::string, std::less<>> ids;
    std::optional<std::filesystem::path> folder;
};

class AttributionRecorder {
public:
    explicit AttributionRecorder(AttributionOptions options = {});

    std::optional<std::string> DeviceId(std::string_view name) const;

    void TrackEvent(std::string_view token);
    void TrackRevenue(std::string_view token, double revenue, std::string_view currency, std::string_view orderId);

    ServiceSink& Sink() { return m_sink; }
    const ServiceSink& Sink() const { return m_sink; }

private:
    std::map<std::string, std::string, std::less<>> m_ids;
    ServiceSink m_sink;
};

} // namespace orvel::platform::services
