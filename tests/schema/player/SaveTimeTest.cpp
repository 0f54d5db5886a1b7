// Times of the save record: Timestamp and Unix-second conversions, clamping of stored values far out of
// range, whole-date comparison and the 05:00 UTC daily resets.

#include "PlayerTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace orvel::test {
namespace {

using namespace schema::player;

TEST(SaveTime, TimestampsKeepTheInstantToTheTick) {
    const DateTime t = Utc(2024, 2, 29, 23, 59, 59).AddTicks(1234567);
    const google::protobuf::Timestamp stamp = ToTimestamp(t);
    EXPECT_EQ(stamp.seconds(), 1'709'251'199);
    EXPECT_EQ(stamp.nanos(), 123'456'700);
    EXPECT_EQ(FromTimestamp(stamp), t);

    // Before 1970 the nanoseconds stay positive and the seconds carry the sign.
    const DateTime early = Utc(1969, 12, 31, 23, 59, 59).AddTicks(5'000'000);
    EXPECT_EQ(ToTimestamp(early).seconds(), -1);
    EXPECT_EQ(ToTimestamp(early).nanos(), 500'000'000);
    EXPECT_EQ(FromTimestamp(ToTimestamp(early)), early);
}

TEST(SaveTime, LocalValuesAreStoredAsUtc) {
    ScopedTimeZone tokyo("UTC-9");
    const DateTime local(2024, 5, 1, 9, 0, 0, platform::DateTimeKind::Local);
    EXPECT_EQ(FromTimestamp(ToTimestamp(local)), Utc(2024, 5, 1, 0, 0, 0));
    EXPECT_EQ(ToUnixSeconds(local), ToUnixSeconds(Utc(2024, 5, 1)));
}

TEST(SaveTime, StoredValuesOutOfRangeClampInsteadOfThrowing) {
    google::protobuf::Timestamp far;
    far.set_seconds(INT64_MAX);
    EXPECT_EQ(FromTimestamp(far).Ticks(), DateTime::MaxTicks);
    far.set_seconds(INT64_MIN);
    EXPECT_EQ(FromTimestamp(far).Ticks(), 0);
    EXPECT_EQ(FromUnixSeconds(INT64_MAX).Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(AddSecondsClamped(Utc(2024, 1, 1), INT64_MAX).Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(AddSecondsClamped(Utc(2024, 1, 1), INT64_MIN).Ticks(), 0);
    // An absent Timestamp is the Unix epoch.
    EXPECT_EQ(FromTimestamp(google::protobuf::Timestamp()), Utc(1970, 1, 1));
}

TEST(SaveTime, SameDateComparesTheWholeDate) {
    struct Case {
        DateTime a, b;
        bool same;
    };
    const Case cases[] = {
        {Utc(2024, 3, 5, 0, 0, 0), Utc(2024, 3, 5, 23, 59, 59), true},
        {Utc(2024, 3, 5, 23, 59, 59), Utc(2024, 3, 6, 0, 0, 0), false},
        {Utc(2024, 3, 5), Utc(2024, 4, 5), false}, // same day of the month
        {Utc(2023, 3, 5), Utc(2024, 3, 4), false}, // same day of the year (64th)
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsSameUtcDate(c.a, c.b), c.same) << c.a.ToString() << " " << c.b.ToString();
    }
}

TEST(SaveTime, DailyResetsAtFiveUtc) {
    EXPECT_EQ(Next0500Utc(Utc(2024, 3, 5, 4, 59, 59)), Utc(2024, 3, 5, 5));
    EXPECT_EQ(Next0500Utc(Utc(2024, 3, 5, 5, 0, 0)), Utc(2024, 3, 6, 5));
    EXPECT_EQ(Next0500UtcAfterToday(Utc(2024, 3, 5, 1)), Utc(2024, 3, 6, 5));
    EXPECT_EQ(Next0500UtcAfterToday(Utc(2024, 2, 28, 23)), Utc(2024, 2, 29, 5));
}

} // namespace
} // namespace orvel::test
