// The texts rows pack values into: numbers, lists, "id:count" entries and date-times.

#include "schema/config/TableText.h"
#include "platform/core/Log.h"
#include "schema/config/TableDates.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

namespace orvel::schema::config {
namespace {

using platform::log::Capture;

// Feeds packed table texts to the parsers and compares the results with literal values, mostly in
// loops over case tables that print the failing text. The parsers differ in how they treat bad
// input: numbers, item lists and dates come back empty, while a single id and count entry falls
// back to zeros. Rounding and the UTC day functions are checked at their edges, where plain casts
// or divisions would give other answers.
TEST(TableText, Int32AcceptsBlanksAndOneSignOnly) {
    struct Case {
        const char* text;
        std::optional<int32_t> value;
    };
    const Case cases[] = {
        {"42", 42},
        {" -7 ", -7},
        {"+3", 3},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"1.5", std::nullopt},
        {"x5", std::nullopt},
        {"--1", std::nullopt},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"1 2", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseInt32(c.text), c.value) << "\"" << c.text << "\"";
    }
}

TEST(TableText, DecimalReadsFractionsAndRejectsTheRest) {
    EXPECT_DOUBLE_EQ(*ParseDecimal("0.15"), 0.15);
    EXPECT_DOUBLE_EQ(*ParseDecimal(" 25 "), 25.0);
    EXPECT_DOUBLE_EQ(*ParseDecimal("-1.5"), -1.5);
    EXPECT_FALSE(ParseDecimal(""));
    // A comma is neither a decimal point nor a group separator, so the whole text is refused.
    EXPECT_FALSE(ParseDecimal("1,5"));
    EXPECT_FALSE(ParseDecimal("abc"));
}

TEST(TableText, ItemListPairsIdsWithCountsAndRejectsAnyBadPart) {
    EXPECT_EQ(*ParseItemList("11;12", "50;3"), (std::vector<ItemCount>{{11, 50}, {12, 3}}));
    // Counts past the last id are ignored.
    EXPECT_EQ(*ParseItemList("11", "50;3"), (std::vector<ItemCount>{{11, 50}}));

    // Started before the failing calls so that it catches their log line, which repeats both
    // source texts.
    Capture capture;
    EXPECT_FALSE(ParseItemList("11;12", "50")) << "fewer counts than ids";
    EXPECT_TRUE(capture.Contains("itemType:11;12 itemNum:50 parse error:  "));
    EXPECT_FALSE(ParseItemList("11;", "50;1")) << "a trailing ; is an empty part";
    EXPECT_FALSE(ParseItemList("", "")) << "an empty text is one empty part";
    EXPECT_FALSE(ParseItemList("11;x", "1;1"));
}

TEST(TableText, IdAndNumNeverFails) {
    struct Case {
        const char* entry;
        ItemCount value;
    };
    // Each side falls back to 0 on its own, so "x:5" keeps its count and "7:y" keeps its id.
    const Case cases[] = {
        {"11:50", {11, 50}}, {"11", {11, 0}}, {"", {0, 0}}, {"x:5", {0, 5}}, {"7:y", {7, 0}}, {" 3 : 4 ", {3, 4}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseIdAndNum(c.entry), c.value) << "\"" << c.entry << "\"";
    }
}

TEST(TableText, RoundingSendsHalvesToTheEvenNeighbour) {
    EXPECT_EQ(RoundHalfEven(12.5), 12);
    EXPECT_EQ(RoundHalfEven(37.5), 38);
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(-0.5), 0);
    EXPECT_EQ(RoundHalfEven(2.51), 3);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    EXPECT_EQ(RoundHalfEven(-3.5), -4);

    // The process's rounding mode does not move the halves (volatile: no value is folded at compile time).
    volatile double values[] = {12.5, 2.2, 37.5, 2.7};
    // The mode is process state, so it is saved here and restored before the checks. The results
    // are held in arrays meanwhile.
    const int mode = std::fegetround();
    std::fesetround(FE_UPWARD);
    // Rounding by the current mode would turn 12.5 into 13 and 2.2 into 3 here.
    const int64_t upward[] = {RoundHalfEven(values[0]), RoundHalfEven(values[1])};
    std::fesetround(FE_DOWNWARD);
    const int64_t downward[] = {RoundHalfEven(values[2]), RoundHalfEven(values[3])};
    std::fesetround(mode);
    EXPECT_EQ(upward[0], 12);
    EXPECT_EQ(upward[1], 2);
    EXPECT_EQ(downward[0], 38);
    EXPECT_EQ(downward[1], 3);

    // NaN becomes 0 and values beyond the range stop at its limits. A direct cast to int64_t would
    // be undefined for all three.
    EXPECT_EQ(RoundHalfEven(std::nan("")), 0);
    EXPECT_EQ(RoundHalfEven(1e300), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(RoundHalfEven(-1e300), std::numeric_limits<int64_t>::min());
}

TEST(TableDates, EnUsFormsReadAsUtc) {
    constexpr int64_t kJan31Noon = 1706702400; // 2024-01-31 12:00:00 UTC
    struct Case {
        const char* text;
        std::optional<int64_t> value;
    };
    // 12 AM is midnight, hence noon minus 12 hours. A final Z is accepted but a numeric offset is
    // not, a missing time means midnight, and in slash dates that start with a number up to 12
    // places the month comes first, so month 31 fails.
    const Case cases[] = {
        {"2024-01-31 12:00:00", kJan31Noon},
        {"2024-01-31 12:00", kJan31Noon},
        {"2024-01-31T12:00:00", kJan31Noon},
        {"2024/1/31 12:00:00", kJan31Noon},
        {"1/31/2024 12:00:00 PM", kJan31Noon},
        {"1/31/2024 12:00:00 AM", kJan31Noon - 12 * 3600},
        {"  2024-01-31 12:00:00Z ", kJan31Noon},
        {"2024-01-31", kJan31Noon - 12 * 3600},
        {"0001-01-01 00:00:00", kYearOneUnixSeconds},
        {"2024-02-29 00:00:00", 1709164800},
        {"2023-02-29 00:00:00", std::nullopt},
        {"2024-01-31 24:00:00", std::nullopt},
        {"31/1/2024", std::nullopt},
        {"2024-01-31 12:00:00 +08:00", std::nullopt},
        {"", std::nullopt},
        {"soon", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseTableDateTime(c.text), c.value) << "\"" << c.text << "\"";
    }
}

TEST(TableDates, WeekdaysAndHoursOfUtcInstants) {
    constexpr int64_t kFriday = 1767312000; // 2026-01-02 00:00:00 UTC, a Friday
    EXPECT_EQ(UtcIsoWeekday(kFriday), 5);
    // ISO weekdays run from Monday as 1 to Sunday as 7, so three days after Friday wraps round to
    // 1.
    EXPECT_EQ(UtcIsoWeekday(kFriday + 3 * kSecondsPerDay), 1);
    EXPECT_EQ(UtcIsoWeekday(kFriday - 1), 4);
    EXPECT_EQ(UtcHour(kFriday + 8 * 3600 + 59), 8);
    // Division that truncates toward zero would give day 0 for -1, so the day has to be rounded
    // down.
    EXPECT_EQ(UtcDay(-1), -1) << "instants before 1970 fall on the day before";
}

} // namespace
} // namespace orvel::schema::config
