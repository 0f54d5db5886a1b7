/*
 * Checks the static helpers for MD5 digests, single bits of a 32-bit value, and conversion between
 * dates and Unix seconds. Most cases sit at the edges: bit positions outside 0 to 31, times before
 * 1970, and seconds beyond the calendar.
 */
#include "shell/common/CommonUtility.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace orvel::shell {
namespace {

using platform::DateTime;
using platform::DateTimeKind;

TEST(CommonUtilityTest, Md5IsTheLowerCaseDigestOfTheUtf8Bytes) {
    EXPECT_EQ(CommonUtility::MD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // The escapes spell out the UTF-8 bytes, so the digest does not depend on the encoding of this
    // source file.
    EXPECT_EQ(CommonUtility::MD5("h\xc3\xa9llo \xe4\xb8\x96\xe7\x95\x8c"), "43bc99102ce99a607b562e210927ab2c");
}

TEST(CommonUtilityTest, BitHelpers) {
    struct SetCase {
        uint32_t value;
        int pos;
        int bit;
        uint32_t expected;
    };
    // A bit of 1 or more sets the position and anything lower clears it: 15 with bit 0 cleared is
    // 14. A position outside 0 to 31 returns the value unchanged.
    const SetCase sets[] = {
        {0, 3, 1, 8},
        {15, 0, 0, 14},
        {5, 32, 1, 5},
        {5, -1, 1, 5},
        {0, 31, 1, 0x80000000u},
        {0xFFFFFFFFu, 31, 0, 0x7FFFFFFFu},
        {8, 3, 2, 8}, // any bit >= 1 sets
        {8, 3, -4, 0},
        {8, 3, 1, 8},
    };
    for (const auto& c : sets) {
        EXPECT_EQ(CommonUtility::SetBitValAt(c.value, c.pos, c.bit), c.expected)
            << c.value << " pos " << c.pos << " bit " << c.bit;
    }
    struct CheckCase {
        uint32_t value;
        int pos;
        bool expected;
    };
    // Position 35 guards against a shift count that wraps at 32: 35 would become 3, which is set
    // in 8, and the answer would wrongly be true.
    const CheckCase checks[] = {
        {8, 3, true},
        {8, 2, false},
        {8, 35, false},
        {0xFFFFFFFFu, -1, false},
        {0x80000000u, 31, true},
        {0xFFFFFFFFu, 32, false},
    };
    for (const auto& c : checks) {
        EXPECT_EQ(CommonUtility::CheckBitValAt(c.value, c.pos), c.expected) << c.value << " pos " << c.pos;
    }
}

TEST(CommonUtilityTest, TimestampsCountFromTheEpochOfTheDatesOwnClock) {
    struct Case {
        DateTime date;
        int64_t seconds;
    };
    // The date's kind plays no part, and fractions of a second are dropped toward zero: half a
    // second before the epoch is -0.5, which gives 0 and not -1.
    const Case cases[] = {
        {DateTime(1970, 1, 1, 0, 0, 0), 0},
        {DateTime(1970, 1, 2, 0, 0, 0), 86400},
        {DateTime(1970, 1, 2, 0, 0, 0, DateTimeKind::Local), 86400},     // no zone conversion
        {DateTime(1970, 1, 1, 0, 0, 0, 999, DateTimeKind::Utc), 0},      // truncated
        {DateTime(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc), 0}, // toward zero, not down
        {DateTime(1969, 12, 31, 0, 0, 0), -86400},
        {DateTime(2024, 3, 5, 14, 7, 9), 1709647629},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CommonUtility::GetTimestamp(c.date), c.seconds) << c.date.ToString();
    }
    EXPECT_EQ(CommonUtility::SecondsPerDay, 86400);
}

TEST(CommonUtilityTest, NewDateIsTheEpochPlusSecondsWithNoKind) {
    EXPECT_EQ(CommonUtility::NewDate(0), DateTime(1970, 1, 1));
    EXPECT_EQ(CommonUtility::NewDate(0).Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(CommonUtility::NewDate(1709647629), DateTime(2024, 3, 5, 14, 7, 9));
    // The round trip holds for seconds before the epoch as well.
    EXPECT_EQ(CommonUtility::GetTimestamp(CommonUtility::NewDate(-86400)), -86400);

    platform::log::Capture capture;
    // Seconds beyond the calendar are clamped to its nearest end, with one log line per call.
    EXPECT_EQ(CommonUtility::NewDate(INT64_MAX), DateTime::MaxValue());
    EXPECT_EQ(CommonUtility::NewDate(INT64_MIN), DateTime::MinValue());
    EXPECT_EQ(capture.Count("lie outside the calendar"), 2u);
}

} // namespace
} // namespace orvel::shell
