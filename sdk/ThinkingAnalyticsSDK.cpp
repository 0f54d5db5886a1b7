/*
 * Turns analytics calls into sink lines: each record fills a fresh ObjectMap for this back end,
 * and its JSON is recorded under an operation name. Nothing is kept between calls except the sink
 * reference.
 */
#include "sdk/ThinkingAnalyticsSDK.h"

#include "sdk/EventJson.h"

namespace orvel::sdk {

void ThinkingAnalyticsSDK::SendEvent(const IEventData& eventData) {
    ObjectMap map;
    eventData.Fill(map, ESDKType::ThinkingAnalytics);
    m_sink.Record("track", eventData.EventName(), ToJson(map));
}

void ThinkingAnalyticsSDK::SendUserInfo(const IEventData& userInfo) {
    ObjectMap map;
    userInfo.Fill(map, ESDKType::ThinkingAnalytics);
    m_sink.Record("user_set", "", ToJson(map));
}

void ThinkingAnalyticsSDK::SendLogin(std::string_view userId) {
    // The user id takes the argument that holds the event name in a "track" line.
    m_sink.Record("login", userId, {});
}

void ThinkingAnalyticsSDK::SendItemEvents(const IEventBatch& batch) {
    if (batch.Count() == 0) {
        return;
    }
    ObjectMap map;
    batch.FillBatch(map, ESDKType::ThinkingAnalytics);
    m_sink.Record("track", batch.EventName(), ToJson(map));
}

} // namespace orvel::sdk
