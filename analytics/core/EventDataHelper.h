#pragma once
// The fills of the analytics records: the common properties (19 keys, then for ThinkingAnalytics the 36
// user properties prefixed "user_info_" and, in the object map, the nested "user_info" map), the user
// properties, and the generic fill of a record declared as data.
//
//   EventDataHelper::SetSources(sources);               // once, by the composition root
//   ObjectMap map;
//   EventDataHelper::FillCommonEventDataDictionary({}, map, ESDKType::Facebook);
//
// Value conversions per form: ints through the number caches (-1..1000 shared), longs and unsigned ints
// boxed or in decimal, floats and doubles boxed or in their default text, date-times boxed or in the
// default text ("MM/dd/yyyy HH:mm:ss", the invariant culture's general pattern), absent texts as empty
// text in the maps and absent in the list. Main thread only (the caches may be read anywhere).

#include "analytics/core/AnalyticsSources.h"
#include "analytics/core/CommonEventData.h"
#include "analytics/core/Record.h"
#include "analytics/core/UserInfoEventData.h"
#include "sdk/core/EventData.h"
#include "sdk/core/SDKTypes.h"

#include <span>
#include <string>

namespace orvel::analytics {

class EventDataHelper {
public:
    static constexpr int32_t kCacheMin = -1;
    static constexpr int32_t kCacheMax = 1000;

    static void SetSources(AnalyticsSources sources);
    static const AnalyticsSources& Sources();

    // The cached entry for -1..1000, else null.
    static const sdk::ObjectValue* CachedIntObject(int32_t value);
    static const std::string* CachedIntString(int32_t value);
    // The value as an object map value / its decimal text (from the caches when in range).
    static sdk::ObjectValue GetIntObject(int32_t value);
    static std::string GetIntString(int32_t value);

    static std::string DefaultText(float value);
    static std::string DefaultText(double value);
    static std::string DefaultText(const platform::DateTime& value);

    static void FillCommonEventDataDictionary(const CommonEventData& common, sdk::ObjectMap& dict,
                                              sdk::ESDKType sdkType);
    static void FillCommonEventDataDictionary(const CommonEventData& common, sdk::TextMap& dict, sdk::ESDKType sdkType);
    static void FillCommonEventDataList(const CommonEventData& common, sdk::ParameterList& parameters,
                                        sdk::ESDKType sdkType);

    static void FillUserInfoEventDataDictionary(const UserInfoEventData& data, sdk::ObjectMap& dict,
                                                sdk::ESDKType sdkType);
    static void FillUserInfoEventDataDictionary(const UserInfoEventData& data, sdk::TextMap& dict,
                                                sdk::ESDKType sdkType);
    static void FillUserInfoEventDataList(const UserInfoEventData& data, sdk::ParameterList& parameters,
                                          sdk::ESDKType sdkType);

    // A record declared as data: the common properties (when the spec has them), then its own keys.
    static void FillRecordDictionary(const RecordSpec& spec, std::span<const FieldValue> values, sdk::ObjectMap& dict,
                                     sdk::ESDKType sdkType);
    static void FillRecordDictionary(const RecordSpec& spec, std::span<const FieldValue> values, sdk::TextMap& dict,
                                     sdk::ESDKType sdkType);
    static void FillRecordList(const RecordSpec& spec, std::span<const FieldValue> values,
                               sdk::ParameterList& parameters, sdk::ESDKType sdkType);
};

} // namespace orvel::analytics
