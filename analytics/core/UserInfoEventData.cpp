/*
 * Passes each fill to EventDataHelper together with the object, which has no data members, so one
 * object filled twice can give different values if the player's state changed in between.
 */
#include "analytics/core/UserInfoEventData.h"

#include "analytics/core/EventDataHelper.h"

#include <stdexcept>

namespace orvel::analytics {

// Static, so it can be asked before an object is made.
bool UserInfoEventData::IsVaild() {
    return CommonEventData::HasPlayerData();
}

std::string UserInfoEventData::EventName() const {
    throw std::logic_error("UserInfoEventData has no event name");
}

void UserInfoEventData::Fill(sdk::ObjectMap& dict, sdk::ESDKType sdkType) const {
    EventDataHelper::FillUserInfoEventDataDictionary(*this, dict, sdkType);
}

void UserInfoEventData::Fill(sdk::TextMap& dict, sdk::ESDKType sdkType) const {
    EventDataHelper::FillUserInfoEventDataDictionary(*this, dict, sdkType);
}

void UserInfoEventData::Fill(sdk::ParameterList& parameters, sdk::ESDKType sdkType) const {
    EventDataHelper::FillUserInfoEventDataList(*this, parameters, sdkType);
}

} // namespace orvel::analytics
