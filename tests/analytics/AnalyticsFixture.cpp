/*
 * Gives each analytics test a known starting state: emptied SDK state, the content's token table,
 * and sources that answer with fixed values. The constructor installs these sources and the SDK
 * hooks, and a test then adds a player or the four wrappers only if it needs them. The wrappers
 * write into sinks owned by the fixture, and the player source points into a player fixture that
 * it also owns. The destructor therefore detaches the shared state before those members go away.
 * The free helpers supply the token table's text and the expected common keys.
 */
#include "analytics/AnalyticsFixture.h"

#include "analytics/SdkHooks.h"
#include "analytics/attribution/AdjustEventToken.h"
#include "analytics/items/ItemEvent.h"
#include "player/PlayerFixture.h"
#include "sdk/AdjustSDK.h"
#include "sdk/FacebookSDK.h"
#include "sdk/FirebaseSDK.h"
#include "sdk/ThinkingAnalyticsSDK.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace orvel::analytics::test {

AnalyticsTest::AnalyticsTest() {
    sdk::SDK::ResetForTests();
    ItemEvent::ResetForTests();
    std::string error;
    EXPECT_TRUE(AdjustEventToken::Load(TokenTableJson(), &error)) << error;
    const platform::DateTime now = platform::DateTime::FromUnixSeconds(kNowUnix);
    sources.localNow = [now] { return now; };
    sources.utcNow = [now] { return now; };
    sources.gameVersion = [] { return std::optional<std::string>("1.2.3"); };
    sources.resVersion = [] { return std::string("4.5.6"); };
    sources.platformVersion = [] { return std::string("1.2.3"); };
    sources.reachability = [] { return platform::device::NetworkReachability::ReachableViaLocalAreaNetwork; };
    sources.deviceModel = "Test Phone";
    sources.osDescription = "Linux 6 x86_64";
    sources.appId = "net.orvel.test";
    EventDataHelper::SetSources(sources);
    sdk::SDK::SetHooks(MakeSdkHooks());
}

// The body runs before the members are destroyed, so the SDK facade and the sources are reset
// while the sinks, `sentOnce` and the player still exist. Moving these calls past member
// destruction would leave the wrappers' callbacks and the player source dangling.
AnalyticsTest::~AnalyticsTest() {
    sdk::SDK::ResetForTests();
    ItemEvent::ResetForTests();
    AdjustEventToken::ResetForTests();
    EventDataHelper::SetSources({});
}

// Can be called in the middle of a test: what was built before the call saw no player. The
// returned reference lives as long as `playerFixture`, so a second call invalidates it.
player::PlayerData& AnalyticsTest::LoadPlayer() {
    playerFixture = std::make_unique<player::test::PlayerFixture>();
    playerFixture->SetUnix(kNowUnix);
    player::PlayerData& player = playerFixture->MakeLoaded();
    player.Data()->set_user_id("u-1");
    player.Data()->set_level(7);
    player.Data()->set_total_payment_prices(12.34f);
    player.Data()->set_last_task_id(11101);
    // Exactly one day before the fixed clock, so the expected install time is the same time of day
    // on 2026-03-13.
    player.Data()->mutable_install_time()->set_seconds(kNowUnix - 86400);
    sources.player = [&player] { return &player; };
    // The sources are handed over again because the player getter has just changed.
    EventDataHelper::SetSources(sources);
    return player;
}

void AnalyticsTest::RegisterWrappers() {
    sdk::SDK::Register<sdk::AdjustSDK>(
        attribution, sdk::AdjustEventStore{.has =
                                               [this](std::string_view token) {
                                                   // The once-only store is this plain vector, so a
                                                   // test can read `sentOnce` or fill it beforehand to
                                                   // make a token count as already sent.
                                                   return std::find(sentOnce.begin(), sentOnce.end(), token) !=
                                                          sentOnce.end();
                                               },
                                           .save = [this](std::string_view token) { sentOnce.emplace_back(token); }});
    sdk::SDK::Register<sdk::ThinkingAnalyticsSDK>(thinking);
    sdk::SDK::Register<sdk::FirebaseSDK>(firebase);
    sdk::SDK::Register<sdk::FacebookSDK>(facebook);
    // Clearing must follow the registration, so that a test sees only the lines it causes itself.
    facebook.ClearLines(); // its start line
}

// Reads the file anew on each call. If it can't be opened the result is an empty text, which the
// constructor's load check then has to report.
std::string TokenTableJson() {
    std::ifstream in(std::string(ORVEL_SOURCE_DIR) + "/content/Analytics/AdjustEventTokens.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string AnalyticsTest::Token(std::string_view eventName) {
    return AdjustEventToken::GetToken(eventName);
}

// In the list form each element must be an object with at least one entry, and its first key is
// taken: [{"uid":"u-1"},{"level":7}] gives uid, level. A key that occurs twice in the list is
// returned twice. A line without "params" throws.
std::vector<std::string> AnalyticsTest::ParamKeys(const nlohmann::ordered_json& line) {
    std::vector<std::string> keys;
    const auto& params = line.at("params");
    if (params.is_array()) {
        for (const auto& param : params) {
            keys.push_back(param.begin().key());
        }
    } else {
        for (const auto& [key, value] : params.items()) {
            keys.push_back(key);
        }
    }
    return keys;
}

// Tests rely on positions here as well as names: "level" must stay at index 5, and a record's own
// keys are expected from index 19 on.
const std::vector<std::string>& CommonKeys() {
    static const std::vector<std::string> keys = {"uid",
                                                  "ev_date",
                                                  "abtest",
                                                  "game_version",
                                                  "res_version",
                                                  "level",
                                                  "total_charge",
                                                  "network",
                                                  "ClientCountry",
                                                  "timeout",
                                                  "adjust_id",
                                                  "idfa",
                                                  "idfv",
                                                  "oaid",
                                                  "msa_oaid",
                                                  "android_id",
                                                  "advertising_id",
                                                  "imei",
                                                  "adjust_sdk_version"};
    return keys;
}

} // namespace orvel::analytics::test
