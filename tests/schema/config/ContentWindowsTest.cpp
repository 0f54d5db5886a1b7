// The sample content's time windows: every row of a timed table starts before its own end and runs to
// 2035 or later, so that the sample game shows its events on any date the suite may run at. Rows that are
// over on purpose (a past season, a room before the current one) are listed with their table.

#include "support/SchemaTestSupport.h"

#include "platform/core/DateTime.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <optional>
#include <set>
#include <string>

namespace orvel::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// 2035-01-01 00:00:00 UTC.
constexpr int64_t kWindowsRunTo = 2'051'222'400;

struct TimedTable {
    fs::path file;        // below the source tree
    std::string startKey; // the keys of an object that is one window, wherever it stands in the file
    std::string endKey;
    std::set<int64_t> endedRows = {}; // the windows' indexes (in file order) that are over on purpose
};

const TimedTable kTimedTables[] = {
    {"content/Configs/PBActivityBaseConfig.json", "start_time", "end_time"},
    {"content/Configs/PBEVSkillOveralls.json", "start_time", "end_time"},
    // The first collect window hands over to the second at the end of 2027.
    {"content/Configs/PBEVCollectOveralls.json", "start_time", "end_time", {0}},
    // Room 1 is the spring room of 2026.
    {"content/Configs/PBLimitedRoomData.json", "opentime", "endtime", {0}},
    {"content/Configs/PBGroup.json", "start_time", "end_time"},
    // The first issue window is the one before the current.
    {"content/Configs/PBKxIssue.json", "start_time", "end_time", {0}},
    // Season 1 is last year's.
    {"content/Configs/MakeupContestConfig.json", "TimeLowerLimit", "TimeHigherLimit", {0}},
    {"content/Configs/PBendlessGiftsOverall.json", "startTime", "endTime"},
    {"content/Configs/PBActivityBattlepassConfigs.json", "start_time", "end_time"},
    {"tools/devserver/seed.json", "STime", "ETime"},
};

// A window's time in Unix seconds: a number, digits in a string, or a date text as the tables write them
// ("12/31/2027 23:59:59", "2027-12-31 23:59:59", "2027-12-31T23:59:59Z").
std::optional<int64_t> WindowUnixSeconds(const json& value) {
    if (value.is_number_integer()) {
        return value.get<int64_t>();
    }
    if (!value.is_string()) {
        return std::nullopt;
    }
    const std::string text = value.get<std::string>();
    if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos) {
        return std::stoll(text);
    }
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char zone = 0;
    const bool read = std::sscanf(text.c_str(), "%d-%d-%d%*[ T]%d:%d:%d%c", &year, &month, &day, &hour, &minute,
                                  &second, &zone) >= 6 ||
                      std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d", &month, &day, &year, &hour, &minute, &second) == 6;
    if (!read || month < 1 || month > 12 || day < 1 || day > platform::DateTime::DaysInMonth(year, month)) {
        return std::nullopt;
    }
    return platform::DateTime(year, month, day, hour, minute, second, platform::DateTimeKind::Utc).ToUnixSeconds();
}

struct TimedWindow {
    std::optional<int64_t> start;
    std::optional<int64_t> end;
};

void CollectTimedWindows(const json& node, const TimedTable& table, std::vector<TimedWindow>& windows) {
    if (node.is_object()) {
        if (node.contains(table.endKey)) {
            windows.push_back({node.contains(table.startKey) ? WindowUnixSeconds(node[table.startKey]) : std::nullopt,
                               WindowUnixSeconds(node[table.endKey])});
        }
        for (const auto& [key, child] : node.items()) {
            CollectTimedWindows(child, table, windows);
        }
    } else if (node.is_array()) {
        for (const json& child : node) {
            CollectTimedWindows(child, table, windows);
        }
    }
}

TEST(ContentWindows, EveryTimedRowStartsBeforeItsEndAndRunsTo2035) {
    for (const TimedTable& table : kTimedTables) {
        SCOPED_TRACE(table.file.string());
        std::ifstream in(ContentDir().parent_path() / table.file);
        ASSERT_TRUE(in) << "cannot read the table";
        const json root = json::parse(in, nullptr, false);
        ASSERT_FALSE(root.is_discarded()) << "not JSON";
        std::vector<TimedWindow> windows;
        CollectTimedWindows(root, table, windows);
        ASSERT_FALSE(windows.empty()) << "no window with the key " << table.endKey;
        for (size_t i = 0; i < windows.size(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_TRUE(windows[i].end.has_value()) << "an end that reads as no time";
            if (windows[i].start) {
                EXPECT_LT(*windows[i].start, *windows[i].end) << "the window starts after its own end";
            }
            if (table.endedRows.contains(static_cast<int64_t>(i))) {
                EXPECT_LT(*windows[i].end, kWindowsRunTo) << "listed as over, but it runs on";
            } else {
                EXPECT_GE(*windows[i].end, kWindowsRunTo) << "ends before 2035-01-01";
            }
        }
    }
}

// The ranked battle's seasons: one after another, each starting after the last ended, into 2035.
TEST(ContentWindows, RankedBattleSeasonsFollowEachOtherInto2035) {
    std::ifstream in(ContentDir() / "Configs" / "PBRankPVPOpenTime.json");
    ASSERT_TRUE(in);
    const json root = json::parse(in, nullptr, false);
    ASSERT_TRUE(root.contains("configs"));
    int64_t lastEnd = 0;
    for (const json& entry : root["configs"]) {
        const std::optional<int64_t> begin = WindowUnixSeconds(entry["value"]["BeginTime"]);
        const std::optional<int64_t> end = WindowUnixSeconds(entry["value"]["EndTime"]);
        ASSERT_TRUE(begin && end) << entry.dump();
        EXPECT_LT(*begin, *end) << entry.dump();
        EXPECT_GE(*begin, lastEnd) << entry.dump();
        lastEnd = *end;
    }
    EXPECT_GE(lastEnd, kWindowsRunTo);
}

} // namespace
} // namespace orvel::test
