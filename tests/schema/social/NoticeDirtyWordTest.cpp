// The notice table's schedules and the word filter table: building, reading and the filter walk.

#include "support/ScopedTimeZone.h"
#include "support/TableFixtures.h"

#include "platform/core/Log.h"
#include "schema/MessageEquality.h"
#include "schema/config/DirtyWordTable.h"
#include "schema/config/NoticeTable.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

namespace cfg = Orvel::Match3::Config;
namespace sc = schema::config;
using platform::DateTime;
using platform::DateTimeKind;
using platform::log::Capture;

// Runs the notice tests in a zone with a fixed offset, so that local and UTC readings differ predictably.
class NoticeScheduleTables : public ::testing::Test {
private:
    // POSIX zone strings count hours west of Greenwich as positive, so the minus sign means east.
    // Members are built in declaration order, so the zone is already set when m_now is built.
    ScopedTimeZone m_zone{"UTC-3"}; // three hours east of UTC, no daylight saving

protected:
    // Turns times into text at second precision, so a whole schedule compares in one step and
    // prints readably on failure. The text does not carry the kind, which needs a check of its
    // own.
    static std::vector<std::string> Texts(const std::vector<DateTime>& times) {
        std::vector<std::string> texts;
        for (const DateTime& t : times) {
            texts.push_back(t.ToString("yyyy-MM-dd HH:mm:ss"));
        }
        return texts;
    }

    // 2026-03-11 is a Wednesday.
    const DateTime m_now{2026, 3, 11, 8, 30, 0, DateTimeKind::Local};
};

// The first delivery is notify_time itself and the interval is added from there, so 3 repetitions
// span only two intervals: 09:00, 11:00, 13:00.
TEST_F(NoticeScheduleTables, RepetitionsAreSpacedByTheInterval) {
    const auto row = Table<cfg::NoticeConfig>(
        R"(id: 1 notify_time: "2026-03-12 09:00:00" time_interval: "02:00:00" day_of_week: -1 repeated: 3)");
    const auto times = sc::NoticeDeliveryTimes(row, m_now);
    ASSERT_TRUE(times);
    EXPECT_EQ(Texts(*times),
              (std::vector<std::string>{"2026-03-12 09:00:00", "2026-03-12 11:00:00", "2026-03-12 13:00:00"}));
    EXPECT_EQ((*times)[0].Kind(), DateTimeKind::Local);
}

// A text without a date takes its day from m_now. Weekdays count from Sunday as 0, so "20:00" with
// day 0 moves from Wednesday the 11th four days on to the 15th.
TEST_F(NoticeScheduleTables, WeekdayAndMonthDayRules) {
    struct Case {
        const char* row;
        const char* first;
    };
    // A date whose day differs from day_of_month lands in the following month: 10 March with day
    // 15 gives 15 April, not 15 March. 20 January with day 31 gives 28 February, cut to the length
    // of that month. With date_time_kind 1 the text is read as UTC, so 09:00 becomes 12:00 local.
    const Case cases[] = {
        {R"(notify_time: "20:00" day_of_week: 0 repeated: 1)", "2026-03-15 20:00:00"},           // Wednesday to Sunday
        {R"(notify_time: "3/15/2026 20:00" day_of_week: 0 repeated: 1)", "2026-03-15 20:00:00"}, // Sunday stays
        {R"(notify_time: "2026-03-10 07:00" day_of_week: -1 day_of_month: 15 repeated: 1)", "2026-04-15 07:00:00"},
        {R"(notify_time: "2026-03-15 07:00" day_of_week: -1 day_of_month: 15 repeated: 1)", "2026-03-15 07:00:00"},
        {R"(notify_time: "2026-01-20 07:00" day_of_week: -1 day_of_month: 31 repeated: 1)", "2026-02-28 07:00:00"},
        {R"(notify_time: "9:15 PM" day_of_week: -1 repeated: 1)", "2026-03-11 21:15:00"},
        {R"(notify_time: "2026-03-12 09:00" date_time_kind: 1 day_of_week: -1 repeated: 1)", "2026-03-12 12:00:00"},
    };
    for (const Case& c : cases) {
        const auto times = sc::NoticeDeliveryTimes(Table<cfg::NoticeConfig>(c.row), m_now);
        ASSERT_TRUE(times) << c.row;
        // Must stop here on a wrong size, because the next line reads element 0.
        ASSERT_EQ(times->size(), 1u) << c.row;
        EXPECT_EQ(Texts(*times)[0], c.first) << c.row;
    }
}

// Two outcomes must stay apart: nullopt for a row that cannot be read, and an empty list for a row
// that asks for no deliveries.
TEST_F(NoticeScheduleTables, RowsThatCannotBeScheduled) {
    // Built before the calls, so that it sees what they log.
    Capture capture;
    const char* const bad[] = {
        R"(id: 5 notify_time: "soon" repeated: 1)",
        R"(id: 6 notify_time: "10:00" time_interval: "two hours" repeated: 2)",
        R"(id: 7 notify_time: "2026-02-10 07:00" day_of_week: -1 day_of_month: 30 repeated: 1)", // no 30 February
    };
    for (const char* row : bad) {
        EXPECT_EQ(sc::NoticeDeliveryTimes(Table<cfg::NoticeConfig>(row), m_now), std::nullopt) << row;
    }
    // One log line for each bad row; counted before the next call so that only the three rows
    // above contribute.
    EXPECT_EQ(capture.Count("[Notice]"), 3u);
    // The same unreadable "soon" is no failure when repeated is 0.
    const auto none = sc::NoticeDeliveryTimes(Table<cfg::NoticeConfig>(R"(notify_time: "soon" repeated: 0)"), m_now);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty()) << "no repetitions ask for nothing";
}

TEST(NoticeTable, OwnScheduleLookupAndServerTimes) {
    // Id 3 appears twice, at positions 1 and 3, to show that the lookup returns the first row in
    // table order.
    const auto table = Table<cfg::PBNoticeConfigs>(R"(
        notices { id: 999 title: "T_lives" notify_time: "10:00" repeated: 1 }
        notices { id: 3 title: "T_server" }
        notices { id: 4 notify_time: "10:00" repeated: 1 }
        notices { id: 3 title: "T_second" })");
    EXPECT_EQ(sc::FindNotice(table, 3)->title(), "T_server");
    EXPECT_EQ(sc::FindNotice(table, 8), nullptr);
    // Row 0 has both a time and a repetition, so it is its id 999 that keeps it off the ordinary
    // schedule.
    EXPECT_FALSE(sc::NoticeHasOwnSchedule(table.notices(0))) << "the lives-full reminder";
    EXPECT_FALSE(sc::NoticeHasOwnSchedule(table.notices(1))) << "no notify_time: server notices only";
    EXPECT_TRUE(sc::NoticeHasOwnSchedule(table.notices(2)));

    // 25 hours after the epoch. The expected text has no zone shift and the kind is Unspecified,
    // so the result holds in whatever zone the test runs.
    const auto server = sc::ServerNoticeTime(86'400 + 3600);
    ASSERT_TRUE(server);
    EXPECT_EQ(server->ToString("yyyy-MM-dd HH:mm:ss"), "1970-01-02 01:00:00");
    EXPECT_EQ(server->Kind(), DateTimeKind::Unspecified);
    // A second count beyond the range of DateTime gives nothing instead of a wrapped date.
    EXPECT_EQ(sc::ServerNoticeTime(INT64_MAX), std::nullopt);
}

TEST(NoticeTable, TimeSpanTexts) {
    struct Case {
        const char* text;
        int64_t seconds; // -1: no span
    };
    // A lone number means days, so "3" is 3 * 86400 = 259200 seconds, and "1.02:00:00" is 86400 +
    // 7200. Two parts are hours and minutes. Hours stop at 23 and minutes at 59, so "25:00:00" and
    // "1:60" are refused, not carried over.
    const Case cases[] = {
        {"02:00:00", 7200},   {"2:30", 9000},    {"1.02:00:00", 93'600}, {"3", 259'200}, {" 00:00:30 ", 30},
        {"-01:00:00", -3600}, {"00:00:01.5", 1}, {"25:00:00", -1},       {"1:60", -1},   {"", -1},
        {"1.2", -1},          {"a:b", -1},
    };
    for (const Case& c : cases) {
        const auto span = sc::ParseNoticeTimeSpan(c.text);
        if (c.seconds == -1) {
            EXPECT_EQ(span, std::nullopt) << c.text;
        } else {
            ASSERT_TRUE(span) << c.text;
            // Integer division drops the fraction, which is why the 1.5 second case expects 1
            // here.
            EXPECT_EQ(span->Ticks() / platform::TimeSpan::TicksPerSecond, c.seconds) << c.text;
        }
    }
    // Checks the half second lost in the loop's division: at ten million ticks per second, 1.5
    // seconds are 15000000 ticks.
    EXPECT_EQ(sc::ParseNoticeTimeSpan("00:00:01.5")->Ticks(), 15'000'000);
}

// ---- word filter ----

cfg::PBDirtyWord Words(std::initializer_list<std::string> words) {
    const std::vector<std::string> list(words);
    return sc::BuildDirtyWordTable(list);
}

// The walk masks as soon as a stored word ends and then goes on behind it, so "abab" is masked
// twice, and "abc" is never reached in a table that also holds "ab".
TEST(DirtyWordTable, FilterWalk) {
    const auto table = Words({"ab", "abc"});
    struct Case {
        const char* text;
        const char* filtered;
    };
    // The accented case is split into separate literals because b is a hex digit and would
    // otherwise be read as part of the \x80 escape.
    const Case cases[] = {
        {"xabcx", "x**cx"}, // the shorter word ends first
        {"xABx", "x**x"},   // ASCII capitals fold
        {"xAbcX", "x**cX"}, // unmasked letters keep their case
        {"xa", "xa"},       // a word begun at the end is not masked
        {"abab", "****"},
        {"", ""},
        {"\xc3\x80"
         "b",
         "\xc3\x80"
         "b"}, // an accented capital is not folded
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sc::FilterDirtyWords(table, c.text), c.filtered) << c.text;
    }
}

// The return value tells the caller which text to use: on false the buffer still holds whatever an
// earlier call left there.
TEST(DirtyWordTable, UnmaskedTextIsReturnedAsItIsAndTheBufferIsReused) {
    const auto table = Words({"ab"});
    std::u16string buffer = u"left over";
    EXPECT_FALSE(sc::MaskDirtyWords(table, u"xyz", buffer));
    EXPECT_EQ(buffer, u"left over") << "nothing copied when nothing matched";
    EXPECT_TRUE(sc::MaskDirtyWords(table, u"zab", buffer));
    EXPECT_EQ(buffer, u"z**");
    EXPECT_TRUE(sc::MaskDirtyWords(table, u"ab", buffer));
    EXPECT_EQ(buffer, u"**") << "emptied at the start of a masking call";
    // The match length is for a word starting exactly at the given position; 0 means none starts
    // there, even if one starts a unit later.
    EXPECT_EQ(sc::DirtyWordMatchAt(table, u"xab", 1), 2u);
    EXPECT_EQ(sc::DirtyWordMatchAt(table, u"xab", 0), 0u);
}

TEST(DirtyWordTable, BuildingFoldsCapitalsAndCountsUtf16Units) {
    const auto table = Words({"BaD", "\xf0\x9f\x98\x80", "caf\xc3\xa9"}); // BaD, an emoji, café
    EXPECT_TRUE(table.tree().contains('b'));
    EXPECT_FALSE(table.tree().contains('B')) << "stored in lower case";
    EXPECT_EQ(sc::FilterDirtyWords(table, "so bad!"), "so ***!");
    // The emoji takes four UTF-8 bytes but two UTF-16 units, a surrogate pair, hence two
    // asterisks.
    EXPECT_EQ(sc::FilterDirtyWords(table, "x\xf0\x9f\x98\x80y"), "x**y") << "one mask per UTF-16 unit";
    EXPECT_EQ(sc::FilterDirtyWords(table, "CAF\xc3\xa9"), "****");
    EXPECT_EQ(sc::FilterDirtyWords(table, "caf\xc3\x89"), "caf\xc3\x89") << "only ASCII folds";

    // A table written with an upper-case key (not by this builder) never masks anything.
    cfg::PBDirtyWord upper;
    (*upper.mutable_tree())['A'].set_is_word(true);
    // The text is folded to 'a' before the lookup, so a key of 'A' can never be reached.
    EXPECT_EQ(sc::FilterDirtyWords(upper, "A a"), "A a");
}

TEST(DirtyWordTable, BadWordsAreLeftOut) {
    Capture capture;
    const std::string tooLong(sc::kDirtyWordMaxUnits + 1, 'q');
    // The empty word, the invalid UTF-8 and the word one unit over the limit are each logged and
    // dropped; the rest of the list is still built.
    const auto table = Words({"", "\xff\xfe", tooLong, "ok"});
    EXPECT_EQ(capture.Count("left out"), 3u);
    EXPECT_EQ(table.tree_size(), 1);
    // The text holds the listed "ok", yet one invalid byte leaves the whole text unfiltered.
    EXPECT_EQ(sc::FilterDirtyWords(table, "\xff ok"), "\xff ok") << "text that is not UTF-8 stands";
    // Word boundaries play no part: "ok" is masked inside "okay".
    EXPECT_EQ(sc::FilterDirtyWords(table, "okay"), "**ay");
}

TEST(DirtyWordTable, WordListLines) {
    // Both line endings are accepted, outer blanks are trimmed, inner ones kept, and blank lines
    // yield no word.
    EXPECT_EQ(sc::ParseDirtyWordList("alpha\r\n  beta gamma \n\n\tdelta\n"),
              (std::vector<std::string>{"alpha", "beta gamma", "delta"}));
    EXPECT_TRUE(sc::ParseDirtyWordList("").empty());
}

// Each letter of a word nests one level deeper in the message, so the longest permitted word sets
// the depth that a reader must accept.
TEST(DirtyWordTable, TheDeepestTableReadsBackWithTheRaisedLimitOnly) {
    const std::string longest(sc::kDirtyWordMaxUnits, 'z');
    // The second word branches off after the first z, so the comparison below covers a node with
    // two children.
    const auto table = Words({longest, "zq"});
    const std::string bytes = table.SerializeAsString();

    cfg::PBDirtyWord defaultLimit;
    EXPECT_FALSE(defaultLimit.ParseFromString(bytes)) << "deeper than the default nesting limit";
    cfg::PBDirtyWord parsed;
    ASSERT_TRUE(sc::ParseDirtyWordTable(bytes, parsed));
    EXPECT_TRUE(schema::MessageEquals(parsed, table));
    EXPECT_EQ(sc::FilterDirtyWords(parsed, "a" + longest), "a" + std::string(longest.size(), '*'));

    cfg::PBDirtyWord bad;
    EXPECT_FALSE(sc::ParseDirtyWordTable("\x0a\x05\x08", bad));
    // A failed read must not leave a partly filled table behind.
    EXPECT_EQ(bad.tree_size(), 0);
}

} // namespace
} // namespace orvel::test
