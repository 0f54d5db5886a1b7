/*
 * Checks how event names, tokens and game values are turned into one another, and what an
 * attribution record holds. The token table is tested first, for what it refuses at load and for
 * lookups in both directions. The chooser tests then feed in days, ad types, levels and payments,
 * and translate the resulting tokens back to names, so that no expectation depends on a token's
 * text. The last test fills one record into the text map, the object map and the parameter list,
 * without and with a player.
 */
#include "analytics/AnalyticsFixture.h"

#include "analytics/attribution/AdjustEventData.h"
#include "analytics/attribution/AdjustEventToken.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace orvel::analytics::test {
namespace {

// Keeps order and duplicates. A token without a name becomes an empty string instead of being
// dropped, so the sizes of the two lists stay equal.
std::vector<std::string> Names(const std::vector<std::string>& tokens) {
    std::vector<std::string> names;
    for (const auto& token : tokens) {
        names.push_back(AdjustEventToken::GetEventName(token));
    }
    return names;
}

// The fixture has already loaded the good table, so each refused load can also be checked for
// leaving that table in place.
TEST_F(AnalyticsTest, TokenTableIsCheckedAtLoad) {
    nlohmann::json good = nlohmann::json::parse(TokenTableJson());
    // Each case starts from a fresh copy of the good table and gets a single change, so a refusal
    // can only come from that change.
    auto with = [&](auto change) {
        nlohmann::json table = good;
        change(table);
        return table.dump();
    };
    const std::string loginToken = good["Login"];
    // The cases cover the form of the text, the form of a token and the set of names. "Push" is
    // given Login's token because one token for two names would make the lookup from token to name
    // ambiguous.
    const struct {
        std::string name;
        std::string json;
    } bad[] = {
        {"not an object", "[1, 2]"},
        {"not JSON", "{"},
        {"short token", with([](auto& t) { t["Login"] = "abc12"; })},
        {"upper case", with([](auto& t) { t["Login"] = "ABC123"; })},
        {"not a text", with([](auto& t) { t["Login"] = 123456; })},
        {"shared token", with([&](auto& t) { t["Push"] = loginToken; })},
        {"missing name", with([](auto& t) { t.erase("Screenshot"); })},
        {"unknown name", with([](auto& t) { t["aj_set"] = "zzzzzz"; })},
    };
    for (const auto& c : bad) {
        std::string error;
        EXPECT_FALSE(AdjustEventToken::Load(c.json, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_EQ(AdjustEventToken::GetToken("Login"), loginToken) << c.name << ": the loaded table stays";
    }
    AdjustEventToken::ResetForTests();
    // After a reset a known name gives an empty token, the same answer as for an unknown name.
    EXPECT_EQ(AdjustEventToken::GetToken("Login"), "");
}

// The set drops duplicates, so a size of 129 proves both the number of names and that no two share
// a token. Adding an event name means changing this number.
TEST_F(AnalyticsTest, BothLookupsForEveryPair) {
    std::set<std::string> tokens;
    for (const std::string_view name : AdjustEventToken::EventNames()) {
        const std::string token = AdjustEventToken::GetToken(name);
        ASSERT_EQ(token.size(), 6u) << name;
        EXPECT_EQ(AdjustEventToken::GetEventName(token), name);
        tokens.insert(token);
    }
    EXPECT_EQ(tokens.size(), 129u);
    // Lookup is exact: a different case, as in "login" or "LOGIN", finds nothing, and unknown text
    // gives an empty string in both directions.
    for (const char* other : {"login", "aj_set", "", "TotalPayment_1000", "LOGIN"}) {
        EXPECT_EQ(AdjustEventToken::GetToken(other), "") << other;
        EXPECT_EQ(AdjustEventToken::GetEventName(other), "") << other;
    }
}

// The deployment's tokens live in the content table only.
TEST_F(AnalyticsTest, NoTokenIsALiteralInCode) {
    const std::filesystem::path root(ORVEL_SOURCE_DIR);
    std::set<std::string> tokens;
    for (const std::string_view name : AdjustEventToken::EventNames()) {
        // The quotes are part of the search text, so only a whole string literal counts. Six plain
        // characters could also turn up inside a longer identifier or word.
        tokens.insert("\"" + AdjustEventToken::GetToken(name) + "\"");
    }
    for (const char* folder : {"analytics", "sdk", "app", "player", "net", "ui"}) {
        // The iterator throws if a folder does not exist, so renaming one of them fails the test
        // instead of silently skipping its sources.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            if (!entry.is_regular_file()) {
                continue;
            }
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string source = text.str();
            for (const std::string& token : tokens) {
                EXPECT_EQ(source.find(token), std::string::npos) << token << " in " << entry.path();
            }
        }
    }
}

// Login tokens add up: a day yields its own token and those of the earlier steps. Days 2 to 21
// give 20 tokens, then only 28 and 30 add one, so day 27 still ends at Login_21 and day 400 at
// Login_30 with 22. Day 1 and negative days give none.
TEST_F(AnalyticsTest, LoginDayChoosers) {
    const struct {
        int32_t day;
        size_t count;
        std::string last;
    } days[] = {{1, 0, ""},           {2, 1, "Login_02"},    {21, 20, "Login_21"},
                {27, 20, "Login_21"}, {28, 21, "Login_28"},  {29, 21, "Login_28"},
                {30, 22, "Login_30"}, {400, 22, "Login_30"}, {-5, 0, ""}};
    for (const auto& c : days) {
        const std::vector<std::string> names = Names(AdjustEventToken::GetLoginTokens(c.day));
        EXPECT_EQ(names.size(), c.count) << c.day;
        EXPECT_EQ(names.empty() ? "" : names.back(), c.last) << c.day;
    }

    const platform::DateTime now = platform::DateTime::FromUnixSeconds(kNowUnix); // 09:26 UTC
    const int64_t day = 86400;
    // Here the day comes from the creation time and counts calendar dates, with the creation date
    // as day 1. An account made 9 hours 28 minutes before 09:26 is already on day 2, because
    // midnight lies between. A creation time in the future gives nothing. The ordinal names depend
    // on the day: Login_2nd comes with days 2 and 3, Login_4th with day 4 and Login_8th with day
    // 8, after the numbered names.
    const struct {
        int64_t created;
        std::vector<std::string> names;
    } created[] = {
        {kNowUnix, {}},
        {kNowUnix - day, {"Login_02", "Login_2nd"}},
        {kNowUnix - 2 * day, {"Login_02", "Login_03", "Login_2nd"}},
        {kNowUnix - 3 * day, {"Login_02", "Login_03", "Login_04", "Login_4th"}},
        {kNowUnix - 7 * day,
         {"Login_02", "Login_03", "Login_04", "Login_05", "Login_06", "Login_07", "Login_08", "Login_8th"}},
        {kNowUnix + day, {}},
        // 23:59 UTC yesterday is day 2 this morning.
        {kNowUnix - (9 * 3600 + 27 * 60) - 60, {"Login_02", "Login_2nd"}},
    };
    for (const auto& c : created) {
        EXPECT_EQ(Names(AdjustEventToken::GetSecondLoginToken(c.created, now)), c.names) << c.created;
    }
    // Fourteen days back is day 15: Login_02 to Login_15 make 14 names, which leaves no room for
    // an ordinal one.
    const auto day15 = Names(AdjustEventToken::GetSecondLoginToken(kNowUnix - 14 * day, now));
    EXPECT_EQ(day15.size(), 14u);
    EXPECT_EQ(day15.back(), "Login_15");
    // Twenty-nine days back is day 30, with the same 22 tokens as the plain day chooser gives
    // there.
    EXPECT_EQ(AdjustEventToken::GetSecondLoginToken(kNowUnix - 29 * day, now).size(), 22u);
}

TEST_F(AnalyticsTest, AdPlacementAndLevelChoosers) {
    // Types 1 to 6 each have a start and a complete event. Other types give a token without a
    // name, which the reverse lookup turns into an empty string.
    const std::vector<std::tuple<int32_t, std::string, std::string>> ads = {
        {0, "", ""},
        {1, "AD_level_get_buff_start", "AD_level_get_buff_complete"},
        {2, "AD_level_get_step_start", "AD_level_get_step_complete"},
        {3, "AD_lives_free_start", "AD_lives_free_complete"},
        {4, "AD_level_balloon_bonus_start", "AD_level_balloon_bonus_complete"},
        {5, "AD_vender_spin_free_start", "AD_vender_spin_free_complete"},
        {6, "AD_level_get_tool_start", "AD_level_get_tool_complete"},
        {7, "", ""},
        {9, "", ""},
        {-1, "", ""}};
    for (const auto& [type, start, complete] : ads) {
        EXPECT_EQ(AdjustEventToken::GetEventName(AdjustEventToken::GetAdStartToken(type)), start) << type;
        EXPECT_EQ(AdjustEventToken::GetEventName(AdjustEventToken::GetAdCompleteToken(type)), complete) << type;
    }
    // Unlike the login days, a level gives a single token, that of the highest step reached: 13
    // falls back to Be_Level_10, while 14 has its own step. Below 5 there is none, and from 100 on
    // it stays Be_Level_100.
    const std::vector<std::pair<int32_t, std::string>> levels = {{4, ""},
                                                                 {5, "Be_Level_5"},
                                                                 {6, "Be_Level_5"},
                                                                 {7, "Be_Level_7"},
                                                                 {13, "Be_Level_10"},
                                                                 {14, "Be_Level_14"},
                                                                 {19, "Be_Level_19"},
                                                                 {24, "Be_Level_20"},
                                                                 {29, "Be_Level_25"},
                                                                 {99, "Be_Level_50"},
                                                                 {100, "Be_Level_100"},
                                                                 {5000, "Be_Level_100"},
                                                                 {-3, ""}};
    for (const auto& [level, name] : levels) {
        EXPECT_EQ(AdjustEventToken::GetEventName(AdjustEventToken::GetBeLevelToken(level)), name) << level;
    }
}

TEST_F(AnalyticsTest, TotalPaymentChooserInNameOrder) {
    EXPECT_TRUE(AdjustEventToken::GetTotalPaymentTokens(0.05f).empty());
    EXPECT_TRUE(AdjustEventToken::GetTotalPaymentTokens(NAN).empty());
    EXPECT_EQ(Names(AdjustEventToken::GetTotalPaymentTokens(0.1f)), std::vector<std::string>{"TotalPayment_10"});
    EXPECT_EQ(Names(AdjustEventToken::GetTotalPaymentTokens(2.36f)),
              (std::vector<std::string>{"TotalPayment_10", "TotalPayment_118", "TotalPayment_236"}));
    // 1.18 x 32 is 37.76 and the next multiple, 38.94, is above 38, which gives 32 tokens plus the
    // one for 0.1.
    EXPECT_EQ(AdjustEventToken::GetTotalPaymentTokens(38.0f).size(), 33u); // 0.1 and 1.18 x 1..32
    const auto all = Names(AdjustEventToken::GetTotalPaymentTokens(1000.0f));
    // Stops here if the count is wrong, since the lines below index into the list.
    ASSERT_EQ(all.size(), 58u);
    EXPECT_EQ(all.front(), "TotalPayment_10");
    // The order is that of the names as text, not of the amounts, so 10000 stands before 1062 and
    // 944 comes last.
    EXPECT_EQ(all[1], "TotalPayment_10000");
    EXPECT_EQ(all[2], "TotalPayment_1062");
    EXPECT_EQ(all.back(), "TotalPayment_944");
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
}

TEST_F(AnalyticsTest, AttributionRecordInItsThreeForms) {
    // The pass without a player must come first, because LoadPlayer changes the sources for the
    // rest of the test.
    for (const bool withPlayer : {false, true}) {
        if (withPlayer) {
            LoadPlayer();
        }
        const Record record = AdjustEventData::Make("Payment_Complete", 498);
        EXPECT_EQ(record.EventName(), "Payment_Complete");
        sdk::TextMap map;
        record.Fill(map, sdk::ESDKType::Facebook);
        const std::vector<std::string> keys = map.Keys();
        // Skips the 19 common keys. This offset holds for Facebook, whereas ThinkingAnalytics
        // would put the user properties in between.
        EXPECT_EQ(std::vector<std::string>(keys.begin() + 19, keys.end()),
                  (std::vector<std::string>{"event_time", "install_time", "app_id", "eventValue", "platform",
                                            "customer_user_id", "device_type", "os", "app_version_name"}));
        EXPECT_EQ(*map.Find("event_time"), "2026-03-14 09:26:53.000");
        EXPECT_EQ(*map.Find("install_time"), withPlayer ? "2026-03-13 09:26:53.000" : "");
        EXPECT_EQ(*map.Find("customer_user_id"), withPlayer ? "u-1" : "");
        EXPECT_EQ(*map.Find("eventValue"), "498");
        EXPECT_EQ(*map.Find("platform"), "android");
        EXPECT_EQ(*map.Find("app_id"), "net.orvel.test");
        EXPECT_EQ(*map.Find("device_type"), "Test Phone");
        EXPECT_EQ(*map.Find("os"), "Linux 6 x86_64");
        EXPECT_EQ(*map.Find("app_version_name"), "1.2.3");

        sdk::ObjectMap object;
        record.Fill(object, sdk::ESDKType::ThinkingAnalytics);
        // The object map keeps the value as an integer, where the text map holds "498".
        EXPECT_EQ(std::get<int32_t>(*object.Find("eventValue")), 498);
        sdk::ParameterList list;
        record.Fill(list, sdk::ESDKType::Firebase);
        // The list form of this record stays empty, without even the common keys.
        EXPECT_TRUE(list.empty());
    }
}

} // namespace
} // namespace orvel::analytics::test
