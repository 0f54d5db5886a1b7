/*
 * Checks the properties that accompany analytics events: the common keys, the user properties and
 * the A/B test report. A small probe record is filled into the object map, the text map and the
 * parameter list for several back ends, which shows the order of keys, the handling of a repeated
 * key and the conversion of values. Tests that compare both player states start without a player
 * and call LoadPlayer midway, and tests that change `sources` must pass them to SetSources again
 * before filling. The fixed clock makes dates and report expiries exact.
 */
#include "analytics/AnalyticsFixture.h"

#include "analytics/core/AbTest.h"
#include "analytics/core/EventDataHelper.h"
#include "analytics/core/UserInfoEventData.h"

#include "PBUser.pb.h"

#include <cmath>
#include <limits>

namespace orvel::analytics::test {
namespace {

using sdk::ESDKType;

// One field of each of four types. "level" is chosen because it is also a common key, which lets
// the tests see what happens when a record repeats one.
constexpr FieldSpec kProbeFields[] = {
    {"level", FieldType::Int}, {"own", FieldType::Text}, {"seed", FieldType::UInt}, {"rate", FieldType::Float}};
constexpr RecordSpec kProbe{"probe", kProbeFields};

// The values are picked to be telling: 42 differs from the common level in both player states (7
// and -1), 2147483653 is 6 above the largest int32_t, and 0.5 is exact in binary, so it can be
// compared for equality.
Record Probe(FieldValue own = std::string("x")) {
    return Record(kProbe, {int32_t{42}, std::move(own), uint32_t{2147483653u}, 0.5f});
}

std::vector<std::string> ListKeys(const sdk::ParameterList& list) {
    std::vector<std::string> keys;
    for (const auto& p : list) {
        keys.push_back(p.key);
    }
    return keys;
}

// Takes the first list by value, so the caller's list stays unchanged and calls can be nested.
std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Asks the record itself for its keys, so the order tests follow when a user property is added or
// moved.
std::vector<std::string> UserInfoKeys() {
    sdk::TextMap map;
    UserInfoEventData{}.Fill(map, ESDKType::Default);
    return map.Keys();
}

std::vector<std::string> Prefixed(const std::vector<std::string>& keys) {
    std::vector<std::string> result;
    for (const auto& key : keys) {
        result.push_back("user_info_" + key);
    }
    return result;
}

// Numbers from -1 to 1000 have shared entries. Comparing the pointers of two calls proves that the
// same entry comes back, not just an equal value.
TEST_F(AnalyticsTest, NumberCachesShareTheirEntriesOnlyInsideTheRange) {
    for (const int32_t value : {-1, 0, 1, 500, 1000}) {
        const sdk::ObjectValue* object = EventDataHelper::CachedIntObject(value);
        ASSERT_NE(object, nullptr) << value;
        EXPECT_EQ(object, EventDataHelper::CachedIntObject(value)) << value;
        EXPECT_EQ(std::get<int32_t>(*object), value);
        const std::string* text = EventDataHelper::CachedIntString(value);
        ASSERT_NE(text, nullptr) << value;
        EXPECT_EQ(text, EventDataHelper::CachedIntString(value));
        EXPECT_EQ(*text, std::to_string(value));
    }
    // Outside the range the cached getters return null, so callers must check. The Get variants
    // work for any of these values, with -2 and 1001 as the nearest ones on either side.
    for (const int32_t value : {-2, 1001, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
        EXPECT_EQ(EventDataHelper::CachedIntObject(value), nullptr) << value;
        EXPECT_EQ(EventDataHelper::CachedIntString(value), nullptr) << value;
        EXPECT_EQ(std::get<int32_t>(EventDataHelper::GetIntObject(value)), value);
        EXPECT_EQ(EventDataHelper::GetIntString(value), std::to_string(value));
    }
    EXPECT_EQ(EventDataHelper::GetIntString(-2), "-2");
}

// The common keys stand first, in order, whatever the player state; ThinkingAnalytics adds the user
// properties (and, in the object map, the nested "user_info"); a record key equal to a common key
// replaces it in the maps and stands twice in the list.
TEST_F(AnalyticsTest, CommonKeysOrderAndCountPerBackEndAndForm) {
    // "level" is missing here on purpose: in the maps it keeps its place among the common keys,
    // and only the list shows it again, before these three.
    const std::vector<std::string> own = {"own", "seed", "rate"};
    for (const bool withPlayer : {false, true}) {
        if (withPlayer) {
            LoadPlayer();
        }
        for (const ESDKType type : {ESDKType::Facebook, ESDKType::Firebase, ESDKType::ThinkingAnalytics}) {
            SCOPED_TRACE(::testing::Message() << "player " << withPlayer << " kind " << static_cast<int>(type));
            const bool ta = type == ESDKType::ThinkingAnalytics;
            std::vector<std::string> common = CommonKeys();
            if (ta) {
                common = Concat(common, Prefixed(UserInfoKeys()));
            }
            sdk::ObjectMap object;
            Probe().Fill(object, type);
            // The nested "user_info" follows the prefixed properties and comes before the record's
            // own keys, and only in the object map.
            EXPECT_EQ(object.Keys(), Concat(ta ? Concat(common, {"user_info"}) : common, own));
            // The record's value replaces the common one, although the key keeps its earlier
            // position.
            EXPECT_EQ(std::get<int32_t>(*object.Find("level")), 42);

            sdk::TextMap text;
            Probe().Fill(text, type);
            EXPECT_EQ(text.Keys(), Concat(common, own));
            EXPECT_EQ(*text.Find("level"), "42");

            sdk::ParameterList list;
            Probe().Fill(list, type);
            // The list does not merge keys, so "level" appears among the common ones and again as
            // the record's first field.
            EXPECT_EQ(ListKeys(list), Concat(Concat(common, {"level"}), own));
            EXPECT_EQ(list[5].key, "level");
            // The first "level" still holds the player's level, or -1 without a player. Integers
            // are widened to int64_t in the list.
            EXPECT_EQ(std::get<int64_t>(list[5].value), withPlayer ? 7 : -1);
            // The index just past the common keys is the record's first field, so this is the
            // second "level".
            EXPECT_EQ(std::get<int64_t>(list[common.size()].value), 42);
        }
    }
}

TEST_F(AnalyticsTest, CommonValuesWithAndWithoutPlayerData) {
    struct Expect {
        std::string uid;
        int32_t level;
        int32_t totalCharge;
        std::string country;
    };
    for (const bool withPlayer : {false, true}) {
        if (withPlayer) {
            LoadPlayer();
        }
        // Without a player the numbers are -1 and the texts empty. With one, 12.34 dollars become
        // 1234 cents, and the country reads "unKnown", spelled exactly so.
        const Expect e = withPlayer ? Expect{"u-1", 7, 1234, "unKnown"} : Expect{"", -1, -1, ""};
        sdk::ObjectMap map;
        EventDataHelper::FillCommonEventDataDictionary({}, map, ESDKType::Facebook);
        EXPECT_EQ(std::get<std::string>(*map.Find("uid")), e.uid);
        EXPECT_EQ(std::get<int32_t>(*map.Find("level")), e.level);
        EXPECT_EQ(std::get<int32_t>(*map.Find("total_charge")), e.totalCharge);
        EXPECT_EQ(std::get<std::string>(*map.Find("ClientCountry")), e.country);
        EXPECT_EQ(std::get<std::string>(*map.Find("abtest")), "");
        EXPECT_EQ(std::get<std::string>(*map.Find("game_version")), "1.2.3");
        EXPECT_EQ(std::get<std::string>(*map.Find("res_version")), "4.5.6");
        EXPECT_EQ(std::get<std::string>(*map.Find("network")), "WiFi");
        EXPECT_EQ(std::get<int32_t>(*map.Find("timeout")), 0);
        // The object map keeps the date as a date value, where the text map formats it.
        EXPECT_EQ(std::get<platform::DateTime>(*map.Find("ev_date")), platform::DateTime::FromUnixSeconds(kNowUnix));
        EXPECT_EQ(std::get<std::string>(*map.Find("adjust_id")), ""); // no attribution wrapper
    }
}

TEST_F(AnalyticsTest, NetworkTextsAndTimeout) {
    using platform::device::NetworkReachability;
    // The value 7 is cast to the enum to reach the fallback text, which covers whatever the other
    // three cases don't.
    const std::vector<std::pair<int, std::string>> cases = {{0, "断网"}, {1, "4G"}, {2, "WiFi"}, {7, "其他"}};
    for (const auto& [value, text] : cases) {
        // The init capture gives the lambda its own copy of the value, so it does not refer to the
        // loop's binding.
        sources.reachability = [v = value] { return static_cast<NetworkReachability>(v); };
        // The common key "timeout" reports this source. The fixture leaves it unset, and the value
        // is then 0.
        sources.lastUseTime = [] { return 312; };
        EventDataHelper::SetSources(sources);
        sdk::TextMap map;
        EventDataHelper::FillCommonEventDataDictionary({}, map, ESDKType::Facebook);
        EXPECT_EQ(*map.Find("network"), text) << value;
        EXPECT_EQ(*map.Find("timeout"), "312");
    }
}

TEST_F(AnalyticsTest, CentsAreTruncatedInSinglePrecision) {
    // The fraction is cut off, not rounded. 4.99f is stored slightly below 4.99, so times 100 it
    // stays under 499 and gives 498. Computing in double precision or rounding would change the
    // amounts reported. NaN gives 0, and negative amounts keep their sign.
    const std::vector<std::pair<float, int32_t>> cases = {{4.99f, 498}, {12.34f, 1234}, {0.0f, 0},     {0.99f, 99},
                                                          {1.99f, 199}, {9.99f, 999},   {-1.0f, -100}, {NAN, 0}};
    for (const auto& [dollars, cents] : cases) {
        EXPECT_EQ(sdk::SDK::Cents(dollars), cents) << dollars;
    }
}

TEST_F(AnalyticsTest, ValueConversionsPerForm) {
    // An empty value stands in for the text field, to show that it becomes an empty string in both
    // maps but stays empty in the list.
    const Record record = Probe(std::monostate{});
    sdk::ObjectMap object;
    record.Fill(object, ESDKType::Facebook);
    EXPECT_EQ(std::get<std::string>(*object.Find("own")), "");
    EXPECT_EQ(std::get<uint32_t>(*object.Find("seed")), 2147483653u);
    EXPECT_EQ(std::get<float>(*object.Find("rate")), 0.5f);

    sdk::TextMap text;
    record.Fill(text, ESDKType::Facebook);
    EXPECT_EQ(*text.Find("own"), "");
    EXPECT_EQ(*text.Find("seed"), "2147483653");
    EXPECT_EQ(*text.Find("rate"), "0.5");
    EXPECT_EQ(*text.Find("ev_date"), "03/14/2026 09:26:53");

    sdk::ParameterList list;
    record.Fill(list, ESDKType::Firebase);
    // Returns the first entry with the key and dereferences it unchecked, so the key must be in
    // the list.
    const auto find = [&](std::string_view key) {
        return std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.key == key; })->value;
    };
    EXPECT_TRUE(std::holds_alternative<std::monostate>(find("own")));
    // The list has one integer type, int64_t, which holds this unsigned value without wrapping to
    // a negative number.
    EXPECT_EQ(std::get<int64_t>(find("seed")), 2147483653);
    EXPECT_EQ(std::get<double>(find("rate")), 0.5);
    EXPECT_EQ(std::get<std::string>(find("ev_date")), "03/14/2026 09:26:53");
}

TEST_F(AnalyticsTest, RecordRefusesValuesThatDoNotFitItsKeys) {
    // A record needs one value for each field of its spec, so one value for four fields throws.
    EXPECT_THROW(Record(kProbe, {int32_t{1}}), std::invalid_argument);
    // The right number is not enough: a text in the integer field "level" throws, although "1"
    // could be read as a number.
    EXPECT_THROW(Record(kProbe, {std::string("1"), std::string("x"), uint32_t{1}, 0.5f}), std::invalid_argument);
    // An empty value is accepted in place of a text, which the conversion tests depend on.
    EXPECT_NO_THROW(Record(kProbe, {int32_t{1}, std::monostate{}, uint32_t{1}, 0.5f}));
}

// Keeps the entries in the order given. Group and treatment are derived from the key, so a report
// that mixes up entries shows it: key "7" has group "G7".
pb::AbTestCollection Tests(std::vector<std::tuple<std::string, std::string, int64_t>> entries) {
    pb::AbTestCollection collection;
    for (const auto& [key, name, expiry] : entries) {
        auto* entry = collection.add_testcollection();
        entry->set_key(key);
        entry->mutable_value()->set_experimentname(name);
        entry->mutable_value()->set_groupname("G" + key);
        // The quote in the treatment makes the report prove that it escapes text for JSON.
        entry->mutable_value()->set_treatment("t\"" + key);
        entry->mutable_value()->set_expiredtime(expiry);
        // Set so that the expected texts also show that this id is left out: "TestID" is the
        // entry's key.
        entry->mutable_value()->set_id(99);
    }
    return collection;
}

// A test is reported only while its expiry lies after the given time: one ending exactly at
// `kNowUnix` is dropped, one ending a second later stays and prints 09:26:54. An expiry of -1 does
// not mean endless and is dropped too. Entries keep the collection's order, so key 7 stands before
// key 3.
TEST_F(AnalyticsTest, AbReportTextOverCollectionsOfSeveralShapes) {
    const struct {
        std::string name;
        pb::AbTestCollection tests;
        std::string text;
    } cases[] = {
        {"empty", Tests({}), R"({"tests":[]})"},
        {"no end", Tests({{"1", "LvTest", -1}}), R"({"tests":[]})"},
        {"ends now", Tests({{"1", "LvTest", kNowUnix}}), R"({"tests":[]})"},
        {"two live, one expired",
         Tests({{"7", "Shop", kNowUnix + 1}, {"1", "Old", kNowUnix - 5}, {"3", "Lv", 1'800'000'000}}),
         R"({"tests":[{"TestID":"7","TestName":"Shop","GroupName":"G7","Treatment":"t\"7","ExpiredTime":"2026-03-14T09:26:54"},)"
         R"({"TestID":"3","TestName":"Lv","GroupName":"G3","Treatment":"t\"3","ExpiredTime":"2027-01-15T08:00:00"}]})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AbTestReportData::GenerateReport(c.tests, kNowUnix), c.text) << c.name;
    }
}

TEST_F(AnalyticsTest, AbReportOfTheSave) {
    EXPECT_EQ(AbTest::GetStr(), ""); // no player data
    player::PlayerData& player = LoadPlayer();
    // Clears the collection explicitly, so the check doesn't depend on what the loaded state
    // contains. GetStr then gives an empty string, whereas GenerateReport would give a report with
    // an empty list.
    player.Data()->clear_testcollection();
    EXPECT_EQ(AbTest::GetStr(), "");
    *player.Data()->mutable_testcollection() = Tests({{"5", "Live", kNowUnix + 3600}});
    // The two texts agree because the fixture's clock stands at `kNowUnix`, the time passed here.
    EXPECT_EQ(AbTest::GetStr(), AbTestReportData::GenerateReport(player.Data()->testcollection(), kNowUnix));
    sdk::ObjectMap map;
    EventDataHelper::FillCommonEventDataDictionary({}, map, ESDKType::Facebook);
    EXPECT_EQ(std::get<std::string>(*map.Find("abtest")), AbTest::GetStr());
}

// Without a player the record still has its 36 properties, filled with defaults, so the set of
// keys sent does not depend on the player state.
TEST_F(AnalyticsTest, UserPropertiesWithoutPlayerData) {
    sources.soundMute = [] { return true; };
    sources.musicMute = [] { return false; };
    EventDataHelper::SetSources(sources);
    sdk::ObjectMap map;
    UserInfoEventData{}.Fill(map, ESDKType::ThinkingAnalytics);
    ASSERT_EQ(map.Size(), 36u);
    EXPECT_EQ(map.Keys().front(), "uid");
    EXPECT_EQ(map.Keys().back(), "game_version");
    for (const char* key :
         {"life_li", "life_un", "user_gold", "ingame_hammer", "click", "last_task", "user_star", "last_level"}) {
        EXPECT_EQ(std::get<int32_t>(*map.Find(key)), -1) << key;
    }
    // The sources say "muted" while the properties say "on", so the value is inverted: a muted
    // sound gives 0 and unmuted music gives 1.
    EXPECT_EQ(std::get<int32_t>(*map.Find("sound")), 0);
    EXPECT_EQ(std::get<int32_t>(*map.Find("music")), 1);
    // The rating defaults to 0, unlike the total charge and the counts above, which use -1.
    EXPECT_EQ(std::get<float>(*map.Find("rate_score")), 0.0f);
    EXPECT_EQ(std::get<float>(*map.Find("user_totalcharge")), -1.0f);
    EXPECT_EQ(std::get<platform::DateTime>(*map.Find("user_installtime")), platform::DateTime::MinValue());
    EXPECT_EQ(std::get<std::string>(*map.Find("uid")), "");
    EXPECT_EQ(std::get<std::string>(*map.Find("game_version")), "1.2.3");
    // User properties are not an event, so asking this record for an event name throws.
    EXPECT_THROW((void)UserInfoEventData{}.EventName(), std::logic_error);
}

TEST_F(AnalyticsTest, UserPropertiesWithPlayerData) {
    player::PlayerData& player = LoadPlayer();
    player.Data()->set_match_click(true);
    sdk::TextMap map;
    UserInfoEventData{}.Fill(map, ESDKType::Default);
    EXPECT_EQ(*map.Find("uid"), "u-1");
    // Stays at -1 even with a loaded player, so it can't be used to tell whether player data was
    // present.
    EXPECT_EQ(*map.Find("life_un"), "-1");
    EXPECT_EQ(*map.Find("user_gold"), std::to_string(player.Diamond()));
    EXPECT_EQ(*map.Find("life_li"), std::to_string(player.Life()));
    // Flags are written as numbers: the one set above gives "1", and "combination", which the test
    // leaves alone, gives "0".
    EXPECT_EQ(*map.Find("click"), "1");
    EXPECT_EQ(*map.Find("combination"), "0");
    EXPECT_EQ(*map.Find("last_task"), "11101");
    EXPECT_EQ(*map.Find("last_level"), "7");
    EXPECT_EQ(*map.Find("user_totalcharge"), "12.34");
    EXPECT_EQ(*map.Find("user_installtime"), "03/13/2026 09:26:53");
    EXPECT_EQ(*map.Find("user_name"), player.UserName());
    // The items 5 to 8 in the order hammer, dart, bowling, refresh.
    const std::vector<std::string> keys = map.Keys();
    // Fixes the four item keys to positions 8 to 11, so a property inserted before them breaks
    // this check.
    EXPECT_EQ(std::vector<std::string>(keys.begin() + 8, keys.begin() + 12),
              (std::vector<std::string>{"ingame_hammer", "ingame_dart", "ingame_bowling", "ingame_refresh"}));

    // The ThinkingAnalytics extension carries the same properties, prefixed and nested.
    sdk::ObjectMap event;
    EventDataHelper::FillCommonEventDataDictionary({}, event, ESDKType::ThinkingAnalytics);
    // The nested map is held through a shared pointer to a const map, so readers can't change the
    // properties through it.
    const auto nested = std::get<std::shared_ptr<const sdk::ObjectMap>>(*event.Find("user_info"));
    EXPECT_EQ(nested->Keys(), keys);
    EXPECT_EQ(std::get<std::string>(*event.Find("user_info_uid")), "u-1");
}

} // namespace
} // namespace orvel::analytics::test
