/*
 * Keeps the two-way table between event names and tokens, and picks the tokens that fit a login
 * day, an ad placement, a spend or a level. Load validates a whole JSON table into a local copy
 * and swaps it in at the end, so the lookups see either the old table or a complete new one. The
 * choosers work on event names and pass each through GetToken, so before a load they return empty
 * strings, and the list choosers return lists that hold empty strings. The table is one static
 * object shared by all callers, with no locking here.
 */
#include "analytics/attribution/AdjustEventToken.h"

#include "platform/core/Log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace orvel::analytics {
namespace {

// Load demands exactly these names, so adding or removing one means changing kEventCount and the
// deployed table together. The names used by the choosers below must also occur here, or their
// lookups give empty text.
constexpr std::array<std::string_view, AdjustEventToken::kEventCount> kEventNames = {
    // install and start
    "Start", "Install", "Uninstall", "app_first_launch", "First_Session15", "Login", "Push", "Screenshot",
    // login days
    "Login_02", "Login_03", "Login_04", "Login_05", "Login_06", "Login_07", "Login_08", "Login_09", "Login_10",
    "Login_11", "Login_12", "Login_13", "Login_14", "Login_15", "Login_16", "Login_17", "Login_18", "Login_19",
    "Login_20", "Login_21", "Login_28", "Login_30",
    // return buckets
    "Login_2nd", "Login_4th", "Login_8th",
    // progress
    "Tutorial_Complete", "Gameplay_Complete",
    // level milestones
    "Be_Level_5", "Be_Level_7", "Be_Level_10", "Be_Level_14", "Be_Level_15", "Be_Level_16", "Be_Level_17",
    "Be_Level_18", "Be_Level_19", "Be_Level_20", "Be_Level_25", "Be_Level_30", "Be_Level_40", "Be_Level_50",
    "Be_Level_100",
    // diamonds and moves
    "Gain_Gold", "Use_Gold", "Extra_step", "Day3_Extrastep_5",
    // purchases
    "Payment_Start", "Payment_Complete", "First_Purchase",
    // cumulative spend, in US cents
    "TotalPayment_10", "TotalPayment_118", "TotalPayment_236", "TotalPayment_354", "TotalPayment_472",
    "TotalPayment_590", "TotalPayment_708", "TotalPayment_826", "TotalPayment_944", "TotalPayment_1062",
    "TotalPayment_1180", "TotalPayment_1298", "TotalPayment_1416", "TotalPayment_1534", "TotalPayment_1652",
    "TotalPayment_1770", "TotalPayment_1888", "TotalPayment_2006", "TotalPayment_2124", "TotalPayment_2242",
    "TotalPayment_2360", "TotalPayment_2478", "TotalPayment_2596", "TotalPayment_2714", "TotalPayment_2832",
    "TotalPayment_2950", "TotalPayment_3068", "TotalPayment_3186", "TotalPayment_3304", "TotalPayment_3422",
    "TotalPayment_3540", "TotalPayment_3658", "TotalPayment_3776", "TotalPayment_4012", "TotalPayment_4248",
    "TotalPayment_4484", "TotalPayment_4720", "TotalPayment_4956", "TotalPayment_5192", "TotalPayment_5428",
    "TotalPayment_5664", "TotalPayment_5900", "TotalPayment_6136", "TotalPayment_6372", "TotalPayment_6608",
    "TotalPayment_6844", "TotalPayment_7080", "TotalPayment_7316", "TotalPayment_7552", "TotalPayment_7788",
    "TotalPayment_8024", "TotalPayment_10000", "TotalPayment_12500", "TotalPayment_15000", "TotalPayment_17500",
    "TotalPayment_20000", "TotalPayment_25000", "TotalPayment_30000",
    // rewarded ads
    "AD_level_get_buff_start", "AD_level_get_buff_complete", "AD_level_get_step_start", "AD_level_get_step_complete",
    "AD_lives_free_start", "AD_lives_free_complete", "AD_level_balloon_bonus_start", "AD_level_balloon_bonus_complete",
    "AD_vender_spin_free_start", "AD_vender_spin_free_complete", "AD_level_get_tool_start",
    "AD_level_get_tool_complete",
    // guild
    "Join_Alliance", "alliance_help"};

// Both directions are stored so that either lookup is a single map search. The transparent
// comparator std::less<> lets find and contains take a string_view without building a std::string.
struct Table {
    std::map<std::string, std::string, std::less<>> tokenOfName;
    std::map<std::string, std::string, std::less<>> nameOfToken;
};

// The function-local static is built on first use, so code that runs during static initialisation
// can call it too.
Table& GetTable() {
    static Table table;
    return table;
}

// Spelled-out ranges keep the test independent of the locale and reject upper case, which
// std::isalnum would accept.
bool ValidToken(std::string_view token) {
    return token.size() == AdjustEventToken::kTokenLength && std::all_of(token.begin(), token.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
           });
}

// Ties a login day to its event name; the days are not contiguous, so the name can't be derived by
// counting.
struct LoginDay {
    int32_t day;
    std::string_view name;
};
// Must stay sorted by day, since GetLoginTokens stops at the first entry that lies in the future.
constexpr std::array<LoginDay, 22> kLoginDays = {
    {{2, "Login_02"},  {3, "Login_03"},  {4, "Login_04"},  {5, "Login_05"},  {6, "Login_06"},  {7, "Login_07"},
     {8, "Login_08"},  {9, "Login_09"},  {10, "Login_10"}, {11, "Login_11"}, {12, "Login_12"}, {13, "Login_13"},
     {14, "Login_14"}, {15, "Login_15"}, {16, "Login_16"}, {17, "Login_17"}, {18, "Login_18"}, {19, "Login_19"},
     {20, "Login_20"}, {21, "Login_21"}, {28, "Login_28"}, {30, "Login_30"}}};

// The start and complete events of one placement, kept together so that both ad choosers share one
// index.
struct AdPlacement {
    std::string_view start;
    std::string_view complete;
};
// By AdRewardType 1..6.
constexpr std::array<AdPlacement, 6> kAdPlacements = {{
    {"AD_level_get_buff_start", "AD_level_get_buff_complete"},
    {"AD_level_get_step_start", "AD_level_get_step_complete"},
    {"AD_lives_free_start", "AD_lives_free_complete"},
    {"AD_level_balloon_bonus_start", "AD_level_balloon_bonus_complete"},
    {"AD_vender_spin_free_start", "AD_vender_spin_free_complete"},
    {"AD_level_get_tool_start", "AD_level_get_tool_complete"},
}};

// The limit is kept in dollars because that is the unit of the spend compared with it, while the
// name carries cents.
struct Threshold {
    std::string name;
    float dollars;
};

// The 58 spend thresholds, in the ordinal order of their event names.
const std::vector<Threshold>& Thresholds() {
    // Built once, on first use. The steps below give 1 + 32 + 18 + 7 = 58 entries, and every
    // generated name has to match a TotalPayment entry of kEventNames.
    static const std::vector<Threshold> thresholds = [] {
        std::vector<int32_t> cents{10};
        // Multiples of 118 without gaps, from 118 to 3776.
        for (int32_t k = 1; k <= 32; ++k) {
            cents.push_back(118 * k);
        }
        // From here on just the even multiples are used: 118 * 34 = 4012 up to 118 * 68 = 8024.
        for (int32_t k = 34; k <= 68; k += 2) {
            cents.push_back(118 * k);
        }
        for (const int32_t dollars : {100, 125, 150, 175, 200, 250, 300}) {
            cents.push_back(dollars * 100);
        }
        std::vector<Threshold> result;
        // The division is done in double and rounded to float once, so 118 gives the same float as
        // the literal 1.18f and a spend of exactly that value reaches the threshold.
        for (const int32_t c : cents) {
            result.push_back({fmt::format("TotalPayment_{}", c), static_cast<float>(c / 100.0)});
        }
        // Sorting by text rather than amount gives TotalPayment_10, TotalPayment_10000,
        // TotalPayment_1062, TotalPayment_118 and so on. The order of the returned tokens follows
        // from this, so they are not ascending by amount.
        std::sort(result.begin(), result.end(), [](const Threshold& a, const Threshold& b) { return a.name < b.name; });
        return result;
    }();
    return thresholds;
}

} // namespace

const std::array<std::string_view, AdjustEventToken::kEventCount>& AdjustEventToken::EventNames() {
    return kEventNames;
}

bool AdjustEventToken::Load(std::string_view json, std::string* error) {
    // Returns false so that each check can report and leave in one statement; a null error pointer
    // means that the caller doesn't want the reason.
    auto fail = [&](std::string why) {
        if (error != nullptr) {
            *error = std::move(why);
        }
        return false;
    };
    // With exceptions off, malformed text yields a discarded value, which is not an object either,
    // so the next test covers both cases.
    const nlohmann::json table = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (!table.is_object()) {
        return fail("not a JSON object");
    }
    // The views point at the string literals of kEventNames, so the set copies no text.
    const std::set<std::string_view> known(kEventNames.begin(), kEventNames.end());
    Table loaded;
    for (const auto& [name, value] : table.items()) {
        if (!known.contains(name)) {
            return fail(fmt::format("unknown event name \"{}\"", name));
        }
        // The type is tested first because get_ref throws on a value that is not a string.
        if (!value.is_string() || !ValidToken(value.get_ref<const std::string&>())) {
            return fail(fmt::format("the token of \"{}\" is not 6 characters a-z or 0-9", name));
        }
        const std::string& token = value.get_ref<const std::string&>();
        // emplace refuses a token that is already present. Without this check the reverse lookup
        // would know just one of the two names; the message names the earlier holder and the
        // current one.
        if (!loaded.nameOfToken.emplace(token, name).second) {
            return fail(fmt::format("\"{}\" and \"{}\" share a token", loaded.nameOfToken[token], name));
        }
        loaded.tokenOfName.emplace(name, token);
    }
    // Unknown names were refused above, so once this loop passes, the table holds exactly the
    // names of kEventNames.
    for (const std::string_view name : kEventNames) {
        if (!loaded.tokenOfName.contains(name)) {
            return fail(fmt::format("no token for \"{}\"", name));
        }
    }
    // The first change to the shared table. Every failure returns before it, which is what keeps
    // the previous table intact.
    GetTable() = std::move(loaded);
    return true;
}

bool AdjustEventToken::IsLoaded() {
    // Load stores nothing but complete tables, so a table that is not empty is a full one.
    return !GetTable().tokenOfName.empty();
}
void AdjustEventToken::ResetForTests() {
    GetTable() = {};
}

// Returns a copy, so the result stays valid when the table is replaced later.
std::string AdjustEventToken::GetToken(std::string_view eventName) {
    const auto& map = GetTable().tokenOfName;
    const auto it = map.find(eventName);
    return it != map.end() ? it->second : std::string();
}

std::string AdjustEventToken::GetEventName(std::string_view token) {
    const auto& map = GetTable().nameOfToken;
    const auto it = map.find(token);
    return it != map.end() ? it->second : std::string();
}

// Collects every milestone up to the given day, not just the latest: day 4 gives the tokens of
// Login_02, Login_03 and Login_04. Day 1 or less gives an empty list.
std::vector<std::string> AdjustEventToken::GetLoginTokens(int32_t day) {
    std::vector<std::string> tokens;
    for (const LoginDay& entry : kLoginDays) {
        if (entry.day > day) {
            break;
        }
        tokens.push_back(GetToken(entry.name));
    }
    return tokens;
}

// Counts UTC calendar days, not spans of 24 hours. An account created at second 100000 falls on
// day index 1; at second 172800 the index is 2, so this is login day 2 after 72800 seconds.
std::vector<std::string> AdjustEventToken::GetSecondLoginToken(int64_t createUserIdUnixSeconds,
                                                               platform::DateTime utcNow) {
    constexpr int64_t kSecondsPerDay = 86400;
    // C++ division truncates toward zero, which would put second -1 on day 0 together with second
    // 1. Rounding down puts it on day -1.
    auto floorDiv = [](int64_t a, int64_t b) { return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0); };
    const int64_t created = floorDiv(createUserIdUnixSeconds, kSecondsPerDay);
    const int64_t today = floorDiv(utcNow.ToUnixSeconds(), kSecondsPerDay);
    const int64_t day64 = today - created + 1;
    // The clamp runs in 64 bits before the cast, so an extreme creation time can't wrap round to a
    // plausible day. A clock earlier than the creation day gives 0 or less and thus no tokens.
    const int32_t day = static_cast<int32_t>(std::clamp<int64_t>(day64, INT32_MIN / 2, INT32_MAX / 2));
    std::vector<std::string> tokens = GetLoginTokens(day);
    // The buckets don't overlap, so at most one is added. Day 5 gives Login_02 to Login_05 and
    // then Login_4th; from day 15 on there is no bucket.
    if (day >= 2 && day <= 3) {
        tokens.push_back(GetToken("Login_2nd"));
    } else if (day >= 4 && day <= 7) {
        tokens.push_back(GetToken("Login_4th"));
    } else if (day >= 8 && day <= 14) {
        tokens.push_back(GetToken("Login_8th"));
    }
    return tokens;
}

std::string AdjustEventToken::GetAdStartToken(int32_t adRewardType) {
    // Types start at 1 and the array at 0. The unsigned cast turns type 0 into 4294967295, so the
    // single size test rejects it as well as types above 6.
    const auto index = static_cast<uint32_t>(adRewardType - 1);
    return index < kAdPlacements.size() ? GetToken(kAdPlacements[index].start) : std::string();
}

std::string AdjustEventToken::GetAdCompleteToken(int32_t adRewardType) {
    const auto index = static_cast<uint32_t>(adRewardType - 1);
    return index < kAdPlacements.size() ? GetToken(kAdPlacements[index].complete) : std::string();
}

// Returns every threshold reached, not just the highest: 2.5 gives the tokens of TotalPayment_10,
// TotalPayment_118 and TotalPayment_236. Nothing here remembers which were returned before.
std::vector<std::string> AdjustEventToken::GetTotalPaymentTokens(float value) {
    std::vector<std::string> tokens;
    for (const Threshold& threshold : Thresholds()) {
        if (value >= threshold.dollars) { // false for a value that is not a number
            tokens.push_back(GetToken(threshold.name));
        }
    }
    return tokens;
}

std::string AdjustEventToken::GetBeLevelToken(int32_t value) {
    struct Milestone {
        int32_t from;
        std::string_view name;
    };
    // Must stay in descending order, because the first entry not above the value wins: level 22
    // skips 100 to 25 and gives Be_Level_20. In ascending order every level from 5 up would give
    // Be_Level_5.
    static constexpr std::array<Milestone, 15> kMilestones = {{{100, "Be_Level_100"},
                                                               {50, "Be_Level_50"},
                                                               {40, "Be_Level_40"},
                                                               {30, "Be_Level_30"},
                                                               {25, "Be_Level_25"},
                                                               {20, "Be_Level_20"},
                                                               {19, "Be_Level_19"},
                                                               {18, "Be_Level_18"},
                                                               {17, "Be_Level_17"},
                                                               {16, "Be_Level_16"},
                                                               {15, "Be_Level_15"},
                                                               {14, "Be_Level_14"},
                                                               {10, "Be_Level_10"},
                                                               {7, "Be_Level_7"},
                                                               {5, "Be_Level_5"}}};
    for (const Milestone& milestone : kMilestones) {
        if (value >= milestone.from) {
            return GetToken(milestone.name);
        }
    }
    // Levels below 5 have no milestone.
    return {};
}

} // namespace orvel::analytics
