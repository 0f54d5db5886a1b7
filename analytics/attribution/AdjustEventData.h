#pragma once
// The analytics mirror of an attribution event the attribution service took: its event name, the UTC
// time, install time, app id, value (cents for revenue, else 0), platform, user id and device. Its
// parameter list form writes nothing at all.
//
//   SDK::SendEvent(AdjustEventData::Make("Gain_Gold", 0));

#include "analytics/core/Record.h"

#include <string>

namespace orvel::analytics {

struct AdjustEventData {
    static const RecordSpec& Spec();
    static Record Make(std::string eventName, int32_t value);

    // The save's install time as "yyyy-MM-dd HH:mm:ss.fff" (UTC): the live save when one is loaded, else
    // the local save file's; "" without one or without an install time in the one chosen.
    static std::string GetInstallTime();
    static std::string GetAppId();
    static std::string GetPlatform() { return "android"; }
    // The live player's user id, else the local save file's, else "".
    static std::string GetUserId();
};

} // namespace orvel::analytics
