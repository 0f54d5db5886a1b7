/*
 * Implements once-only gates on a preferences store and supplies the clock and user id texts that
 * event code needs. A gate is one stored key: the Take functions test it, write the closing value
 * and flush, so the closed state outlasts the process. The other functions read the player through
 * the shared sources and fall back when there is none.
 */
#include "analytics/records/EventGates.h"

#include "analytics/core/EventDataHelper.h"
#include "platform/prefs/Preferences.h"
#include "player/PlayerData.h"

namespace orvel::analytics {

bool IsTextGateOpen(const platform::prefs::Preferences& prefs, std::string_view key) {
    return prefs.GetString(key).empty();
}

// The mark must not be empty, because an empty value reads as open.
void CloseTextGate(platform::prefs::Preferences& prefs, std::string_view key, std::string_view mark) {
    prefs.SetString(key, mark);
    prefs.Save();
}

bool TakeTextGate(platform::prefs::Preferences& prefs, std::string_view key, std::string_view mark) {
    if (!IsTextGateOpen(prefs, key)) {
        return false;
    }
    CloseTextGate(prefs, key, mark);
    return true;
}

bool TakeIntGate(platform::prefs::Preferences& prefs, std::string_view key) {
    if (prefs.GetInt(key) != 0) {
        return false;
    }
    prefs.SetInt(key, 1);
    prefs.Save();
    return true;
}

// Three steps: the loaded player's clock, then the device clock source, then the minimum date when
// neither is set.
std::string LocalClockText() {
    const AnalyticsSources& sources = EventDataHelper::Sources();
    player::PlayerData* player = sources.player ? sources.player() : nullptr;
    if (player != nullptr && player->Data() != nullptr) {
        return EventDataHelper::DefaultText(player->LocalTimeNow().LocalDateTimeNow());
    }
    return EventDataHelper::DefaultText(sources.localNow ? sources.localNow() : platform::DateTime::MinValue());
}

// The fields run from year to second at fixed width, so text order is time order.
std::string SortableText(const platform::DateTime& time) {
    return time.ToString("yyyy'-'MM'-'dd'T'HH':'mm':'ss");
}

std::string CurrentUserId() {
    const AnalyticsSources& sources = EventDataHelper::Sources();
    player::PlayerData* player = sources.player ? sources.player() : nullptr;
    return player != nullptr ? player->UserId() : std::string();
}

} // namespace orvel::analytics
