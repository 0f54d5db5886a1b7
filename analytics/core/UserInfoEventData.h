#pragma once
// The player's 36 user properties, read from the live player state, the sound switches, the local data
// and the platform when the record is filled. Sent only through SDK::SendUserInfo (the ThinkingAnalytics
// profile) and copied into every ThinkingAnalytics event; it has no event name.

#include "sdk/core/EventData.h"

#include <cstdint>
#include <string>

namespace orvel::analytics {

struct UserInfoEventData : sdk::IEventData {
    // The same test as CommonEventData::HasPlayerData.
    static bool IsVaild();
    // The held count of an item (0 when none is held); only called with player data.
    static int32_t GetPropCount(int32_t propId);

    // Throws std::logic_error: the record is never dispatched as an event.
    std::string EventName() const override;
    void Fill(sdk::ObjectMap& dict, sdk::ESDKType sdkType) const override;
    void Fill(sdk::TextMap& dict, sdk::ESDKType sdkType) const override;
    void Fill(sdk::ParameterList& parameters, sdk::ESDKType sdkType) const override;
};

} // namespace orvel::analytics
