/*
 * Turns the A/B tests of the loaded save into a JSON text. GetStr finds the player through the
 * analytics sources and passes its test collection and clock to GenerateReport, which lets the
 * schema rules choose the tests and serialises what they return.
 */
#include "analytics/core/AbTest.h"

#include "analytics/core/EventDataHelper.h"
#include "player/PlayerData.h"
#include "schema/protocol/AbTestRules.h"

#include "PBKxPlayer.pb.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace orvel::analytics {
namespace {

std::string ExpiryText(int64_t unixSeconds) {
    platform::DateTime time;
    try {
        time = platform::DateTime::FromUnixSeconds(unixSeconds);
    } catch (const std::out_of_range&) {
        // An expiry too large for a date is reported as the latest possible date, so one such test
        // doesn't lose the whole report.
        time = platform::DateTime::MaxValue();
    }
    return time.ToString("yyyy'-'MM'-'dd'T'HH':'mm':'ss");
}

} // namespace

std::string AbTestReportData::GenerateReport(const pb::AbTestCollection& tests, int64_t nowUnix) {
    // The ordered JSON type keeps keys in insertion order; the plain one would sort them.
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const schema::protocol::AbTestReport& test : schema::protocol::AbTestsToReport(&tests, nowUnix)) {
        items.push_back({{"TestID", test.key},
                         {"TestName", test.experimentName},
                         {"GroupName", test.groupName},
                         {"Treatment", test.treatment},
                         {"ExpiredTime", ExpiryText(test.expiredTime)}});
    }
    const nlohmann::ordered_json report{{"tests", std::move(items)}};
    // An indent of -1 gives compact output. The replace handler puts U+FFFD in place of invalid
    // UTF-8, where the default handler would throw.
    return report.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string AbTest::GetStr() {
    const auto& source = EventDataHelper::Sources().player;
    player::PlayerData* player = source ? source() : nullptr;
    if (player == nullptr || player->Data() == nullptr || !player->Data()->has_testcollection()) {
        return {};
    }
    return AbTestReportData::GenerateReport(player->Data()->testcollection(),
                                            player->LocalTimeNow().LocalTimeUtcNow2UnixTimeStamp());
}

} // namespace orvel::analytics
