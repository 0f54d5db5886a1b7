#pragma once
// The analytics records under test: the real wrappers over in-memory sinks, the content's token table, a
// fixed device clock, and (on request) a loaded player state from the player tests' fixture. Every test
// starts and ends with the SDK facade and the item scope empty.

#include "analytics/core/EventDataHelper.h"
#include "platform/services/AttributionRecorder.h"
#include "platform/services/ServiceSink.h"
#include "player/PlayerData.h"
#include "sdk/core/SDK.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace orvel::player::test {
class PlayerFixture;
}

namespace orvel::analytics::test {

// 2026-03-14 09:26:53 UTC.
inline constexpr int64_t kNowUnix = 1'773'480'413;

class AnalyticsTest : public ::testing::Test {
protected:
    AnalyticsTest();
    ~AnalyticsTest() override;

    // A loaded player state as the sources' player (user id "u-1", level 7, 12.34 dollars paid).
    player::PlayerData& LoadPlayer();
    // Registers the four wrappers over the sinks below (attribution, ThinkingAnalytics, Firebase, Facebook).
    void RegisterWrappers();
    static std::string Token(std::string_view eventName);

    // The keys of a sink line's params, in order (the list form's too).
    static std::vector<std::string> ParamKeys(const nlohmann::ordered_json& line);

    AnalyticsSources sources;
    platform::services::ServiceSink thinking{"thinkingdata"};
    platform::services::ServiceSink firebase{"firebase"};
    platform::services::ServiceSink facebook{"facebook"};
    platform::services::AttributionRecorder attribution;
    std::vector<std::string> sentOnce; // the once-only store
    std::unique_ptr<player::test::PlayerFixture> playerFixture;
};

// The content's token table.
std::string TokenTableJson();

// The 19 common keys, in order.
const std::vector<std::string>& CommonKeys();

} // namespace orvel::analytics::test
