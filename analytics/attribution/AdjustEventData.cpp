/*
 * Builds the analytics record that mirrors an attribution event. Make collects the clock, device
 * texts and app id from the shared analytics sources, and takes the install time and user id from
 * whichever save SaveRecord picks. The values travel in a plain list whose order matches the field
 * table, because the fill later pairs them by position.
 */
#include "analytics/attribution/AdjustEventData.h"

#include "analytics/core/EventDataHelper.h"
#include "player/PlayerData.h"
#include "shell/storage/LocalData.h"

#include <stdexcept>

namespace orvel::analytics {
namespace {

constexpr FieldSpec kAdjustFields[] = {
    {"event_time", FieldType::Text},  {"install_time", FieldType::Text}, {"app_id", FieldType::Text},
    {"eventValue", FieldType::Int},   {"platform", FieldType::Text},     {"customer_user_id", FieldType::Text},
    {"device_type", FieldType::Text}, {"os", FieldType::Text},           {"app_version_name", FieldType::Text},
};
// The event name is blank here because one spec serves every attribution event; Make sets the real
// name on the record.
constexpr RecordSpec kAdjustSpec{"", kAdjustFields, true, ListForm::Empty};

constexpr std::string_view kTimeFormat = "yyyy-MM-dd HH:mm:ss.fff";

// The result points into the live player or the local save, so callers read it at once and don't
// keep it.
const ::Orvel::Match3::Config::PBKxPlayer* SaveRecord() {
    const AnalyticsSources& sources = EventDataHelper::Sources();
    player::PlayerData* player = sources.player ? sources.player() : nullptr;
    if (player != nullptr && player->Data() != nullptr) {
        return player->Data();
    }
    shell::LocalData* local = sources.local ? sources.local() : nullptr;
    return local != nullptr ? local->GetPlayerData() : nullptr;
}

} // namespace

const RecordSpec& AdjustEventData::Spec() {
    return kAdjustSpec;
}

std::string AdjustEventData::GetInstallTime() {
    const auto* save = SaveRecord();
    if (save == nullptr || !save->has_install_time()) {
        return {};
    }
    try {
        // A tick is 100 nanoseconds, hence the division: 123,000,000 nanos become 1,230,000 ticks,
        // printed as ".123".
        const platform::DateTime time = platform::DateTime::FromUnixSeconds(save->install_time().seconds())
                                            .AddTicks(save->install_time().nanos() / 100);
        return time.ToString(kTimeFormat);
    } catch (const std::out_of_range&) {
        return {};
    }
}

std::string AdjustEventData::GetAppId() {
    return EventDataHelper::Sources().appId;
}

std::string AdjustEventData::GetUserId() {
    const auto* save = SaveRecord();
    return save != nullptr ? save->user_id() : std::string();
}

Record AdjustEventData::Make(std::string eventName, int32_t value) {
    const AnalyticsSources& sources = EventDataHelper::Sources();
    const platform::DateTime now = sources.utcNow ? sources.utcNow() : platform::DateTime::MinValue();
    const std::string version = sources.platformVersion ? sources.platformVersion() : std::string();
    // The nine values must stay in the order of kAdjustFields; a wrong count makes the fill throw.
    Record record(kAdjustSpec, {now.ToString(kTimeFormat), GetInstallTime(), GetAppId(), value, GetPlatform(), GetUserId(),
                          sources.deviceModel, sources.osDescription, version});
    record.SetEventName(std::move(eventName));
    return record;
}

} // namespace orvel::analytics
