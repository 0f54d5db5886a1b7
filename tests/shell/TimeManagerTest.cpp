/*
 * Exercises a game clock that starts from a stored base, adds whole seconds of real time on each
 * update, and fires one-shot timers against a UTC and a local reading. The fixture supplies its
 * inputs: a manual device clock, preferences in a temporary folder, and a real-time value that
 * Tick sets before it calls OnUpdate. A change of the device clock shows only in a newly built
 * manager or after ResetTime; in between, time moves through Tick and the debug shifts. Absolute
 * second counts start at year 1, except in the Unix time conversions.
 */
#include "shell/time/TimeManager.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/prefs/Preferences.h"
#include "support/ScopedTimeZone.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvel::shell {
namespace {

using platform::DateTime;
using platform::DateTimeKind;
using ::testing::ElementsAre;

constexpr int64_t kDay = 86'400;
// Local time is five hours behind UTC here ("UTC+5" in POSIX notation), so raw local seconds are smaller than
// the UTC seconds of the same moment.
constexpr int64_t kLocalBehind = 5 * 3'600;

// A second has 10,000,000 ticks; the division drops the part below a whole second.
int64_t Seconds(const DateTime& t) {
    return t.Ticks() / TimeManager::kTicksPerSecond;
}

class TimeManagerTest : public ::testing::Test {
protected:
    // The lambda reads m_realtime at each call, so a test can move time after the manager is
    // built. A captured value would stay at its first reading.
    std::unique_ptr<TimeManager> Make() {
        return std::make_unique<TimeManager>(m_prefs, m_device, [this] { return m_realtime; });
    }
    // The new time has to be in place before OnUpdate, because the clocks take up real time in the
    // update and not when they are read.
    void Tick(TimeManager& clock, double realtime) {
        m_realtime = realtime;
        clock.OnUpdate();
    }

    // Members are built in this order and destroyed in reverse: the time zone is in force before
    // local time is asked for, and the folder exists before the preferences name a file in it.
    orvel::test::ScopedTimeZone m_zone{"UTC+5"};
    orvel::test::TempDir m_dir;
    platform::prefs::Preferences m_prefs{m_dir / "prefs.json"};
    platform::ManualClock m_device{DateTime(2024, 3, 1, 12, 0, 0, DateTimeKind::Utc)};
    const int64_t m_deviceUtc = Seconds(DateTime(2024, 3, 1, 12, 0, 0));
    double m_realtime = 0.0;
};

TEST_F(TimeManagerTest, BasesNeverGoBackBehindTheStoredOnes) {
    struct Case {
        const char* name;
        std::optional<std::string> stored;
        int64_t expectedBase;
    };
    // The larger of the stored base and the device time wins, so winding the device clock back
    // between runs does not turn the game's time back.
    const std::vector<Case> cases = {
        {"fresh install: the device time", std::nullopt, m_deviceUtc},
        {"stored a day ahead: kept", std::to_string(m_deviceUtc + kDay), m_deviceUtc + kDay},
        {"stored behind: the device time", std::to_string(m_deviceUtc - kDay), m_deviceUtc},
        {"not a number: taken as absent", "12x", m_deviceUtc},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each manager writes its bases to the preferences, so without this the bases of one case
        // would decide the next.
        m_prefs.DeleteAll();
        if (c.stored) {
            m_prefs.SetString(TimeManager::kLoginUtcTimeKey, *c.stored);
        }
        auto clock = Make();
        EXPECT_EQ(clock->RecordUtcTimeSeconds(), c.expectedBase);
        EXPECT_EQ(clock->LocalTimeUtcNow(), c.expectedBase);
        EXPECT_EQ(m_prefs.GetString(TimeManager::kLoginUtcTimeKey), std::to_string(c.expectedBase));
        // The local base is not preset in any case, so it is the device's local time throughout:
        // 12:00 UTC is 07:00 here.
        EXPECT_EQ(clock->RecordTimeSeconds(), m_deviceUtc - kLocalBehind);
        EXPECT_EQ(m_prefs.GetString(TimeManager::kLoginLocalTimeKey), std::to_string(m_deviceUtc - kLocalBehind));
    }
}

TEST_F(TimeManagerTest, ClocksAddWholeSecondsOfRealTimeFromTheFirstTick) {
    m_realtime = 7.5; // start-up time before the first tick is not counted yet
    auto clock = Make();
    EXPECT_EQ(clock->LocalTimeUtcNow(), m_deviceUtc);
    // The first tick takes in the whole time since start-up, including the 7.5 seconds from before
    // it, and 9.99 counts as 9.
    Tick(*clock, 9.99);
    EXPECT_EQ(clock->RealtimeSinceStartup(), 9);
    EXPECT_EQ(clock->LocalTimeUtcNow(), m_deviceUtc + 9);
    EXPECT_EQ(clock->LocalTimeNow(), m_deviceUtc - kLocalBehind + 9);

    m_device.SetUtcNow(DateTime(2030, 1, 1)); // the player moves the device clock: the game's time stays
    Tick(*clock, 10.0);
    EXPECT_EQ(clock->LocalTimeUtcNow(), m_deviceUtc + 10);
    EXPECT_EQ(clock->UtcDateTimeNow(), DateTime(2024, 3, 1, 12, 0, 10));
    EXPECT_EQ(clock->UtcDateTimeNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(clock->LocalDateTimeNow(), DateTime(2024, 3, 1, 7, 0, 10));
    EXPECT_EQ(clock->LocalDateTimeNow().Kind(), DateTimeKind::Local);
}

TEST_F(TimeManagerTest, UnixTimeAndDateTimeEdges) {
    m_device.SetUtcNow(DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc));
    auto clock = Make();
    EXPECT_EQ(clock->LocalTimeUtcNow2UnixTimeStamp(), 0);

    // A base beyond the last representable second reads as the largest date-time.
    m_prefs.SetString(TimeManager::kLoginUtcTimeKey, "400000000000");
    // The stored base is ahead of the device's 1970 and is therefore kept. It lies more than
    // 12,000 years after year 1, and the conversion clamps it instead of overflowing.
    auto far = Make();
    EXPECT_EQ(far->UtcDateTimeNow(), DateTime::MaxValue());
}

TEST(TimeManagerStatic, ConversionsAndDateTexts) {
    // This is -1.5 seconds, and the result is cut toward zero; rounding down would give -2.
    EXPECT_EQ(TimeManager::TicksToSeconds(-15'000'000), -1);
    EXPECT_EQ(TimeManager::TicksToSeconds(19'999'999), 1);
    EXPECT_EQ(TimeManager::SecondsToTicks(3), 30'000'000);

    struct Case {
        const char* text;
        int64_t ticks;
    };
    // With slashes the month comes first. 12 PM is noon, 12 AM is midnight, and a date alone means
    // midnight.
    const std::vector<Case> cases = {
        {"", 0},
        {"1/31/2024 12:00:00 PM", DateTime(2024, 1, 31, 12, 0, 0).Ticks()},
        {"1/31/2024 12:00:00 AM", DateTime(2024, 1, 31, 0, 0, 0).Ticks()},
        {"2024-01-31 08:30:15", DateTime(2024, 1, 31, 8, 30, 15).Ticks()},
        {"1/31/2024", DateTime(2024, 1, 31).Ticks()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeManager::ParseTimeTick(c.text), c.ticks) << c.text;
    }
    // The two calls differ in their zero: the first counts from year 1, the second from the start
    // of 1970.
    EXPECT_EQ(TimeManager::ParseTimeSecond("1/1/0001 00:00:01"), 1);
    EXPECT_EQ(TimeManager::ParseTimeFromUtc("1/1/1970 00:01:00"), 60);

    platform::log::Capture capture;
    // A text that cannot be read gives 0, just as the empty text does, so the value alone does not
    // tell them apart; the log line names the text.
    EXPECT_EQ(TimeManager::ParseTimeTick("31.01.2024 noon"), 0);
    EXPECT_TRUE(capture.Contains("Parse time error : 31.01.2024 noon", platform::log::Level::Error));
}

TEST_F(TimeManagerTest, OverdueTextsCompareWithTheirClock) {
    auto clock = Make();
    EXPECT_TRUE(clock->IsOverdue("")) << "an empty text reads as year 1";
    // The clock reads exactly 12:00:00 UTC and 07:00:00 local. A time equal to now already counts
    // as overdue, one second later does not.
    EXPECT_TRUE(clock->IsUtcOverdue("3/1/2024 12:00:00"));
    EXPECT_FALSE(clock->IsUtcOverdue("3/1/2024 12:00:01"));
    EXPECT_TRUE(clock->IsOverdue("3/1/2024 07:00:00"));
    EXPECT_FALSE(clock->IsOverdue("3/1/2024 07:00:01"));
}

TEST_F(TimeManagerTest, TimerFiresOnTheFirstTickAtOrAfterItsSecond) {
    auto clock = Make();
    const int64_t due = clock->LocalTimeNow() + 3;
    int fired = 0;
    clock->RegSecondsTimeCheck(
        due, [&] { ++fired; }, "", false);
    // 2.999 is cut to 2 whole seconds, one short of the due second.
    Tick(*clock, 2.999);
    EXPECT_EQ(fired, 0);
    Tick(*clock, 3.0);
    EXPECT_EQ(fired, 1);
    Tick(*clock, 10.0);
    EXPECT_EQ(fired, 1) << "a timer fires once";
    EXPECT_EQ(clock->PendingCount(), 0u);
}

TEST_F(TimeManagerTest, TimersRegisteredOutOfOrderFireInTimeOrderOnBothClocks) {
    auto clock = Make();
    const int64_t local = clock->LocalTimeNow();
    const int64_t utc = clock->LocalTimeUtcNow();
    std::vector<std::string> fired;
    // The name is captured by value because the parameter ends when record returns, while the list
    // is shared by reference.
    const auto record = [&](std::string name) { return [&fired, name] { fired.push_back(name); }; };
    clock->RegSecondsTimeCheck(utc + 9, record("utc+9"), "", true);
    clock->RegSecondsTimeCheck(local + 5, record("local+5"), "", false);
    clock->RegSecondsTimeCheck(utc + 2, record("utc+2"), "", true);
    clock->RegSecondsTimeCheck(local + 7, record("local+7"), "", false);
    clock->RegSecondsTimeCheck(local + 2, record("local+2"), "", false); // same moment as utc+2, registered later
    clock->RegSecondsTimeCheck(utc + 30, record("utc+30"), "", true);

    // One tick jumps ten seconds, so five timers fall due together and must be ordered by moment.
    // Raw values would mislead: local seconds are 18,000 smaller, which would put local+7 ahead of
    // utc+2.
    Tick(*clock, 10.0);
    EXPECT_THAT(fired, ElementsAre("utc+2", "local+2", "local+5", "local+7", "utc+9"));
    EXPECT_EQ(clock->PendingCount(), 1u);
}

TEST_F(TimeManagerTest, DueTimerIsNotHeldBackByAPendingTimerOfTheOtherClock) {
    // Local seconds are smaller numbers than UTC seconds here: a local timer far in the future can still
    // have a smaller raw value than a UTC timer due now.
    auto clock = Make();
    bool utcFired = false;
    bool localFired = false;
    // Its raw value is 18,000 - 3,600 = 14,400 below the current UTC seconds. A single queue
    // sorted by raw value would have this timer in front and could stop there, leaving the UTC
    // timer waiting.
    clock->RegSecondsTimeCheck(
        clock->LocalTimeNow() + 3'600, [&] { localFired = true; }, "", false);
    clock->RegSecondsTimeCheck(
        clock->LocalTimeUtcNow() + 5, [&] { utcFired = true; }, "", true);
    Tick(*clock, 5.0);
    EXPECT_TRUE(utcFired);
    EXPECT_FALSE(localFired);
    Tick(*clock, 3'600.0);
    EXPECT_TRUE(localFired);
}

TEST_F(TimeManagerTest, EqualDueSecondsFireInRegistrationOrder) {
    auto clock = Make();
    const int64_t due = clock->LocalTimeNow() + 1;
    std::vector<int> fired;
    // The order among equal seconds has to be kept on purpose; a sort that is not stable could
    // shuffle these six.
    for (int i = 0; i < 6; ++i) {
        clock->RegSecondsTimeCheck(
            due, [&fired, i] { fired.push_back(i); }, "", false);
    }
    Tick(*clock, 1.0);
    EXPECT_THAT(fired, ElementsAre(0, 1, 2, 3, 4, 5));
}

TEST_F(TimeManagerTest, UnregByTagRemovesExactTagsOnly) {
    auto clock = Make();
    const int64_t due = clock->LocalTimeUtcNow() + 1;
    std::vector<std::string> fired;
    // Two timers share a tag and one differs from it in case only, so removing "7-Start" has to
    // take exactly two of the five.
    for (const char* tag : {"7-Start", "7-Start", "7-End", "7-start", ""}) {
        clock->RegSecondsTimeCheck(
            due, [&fired, tag] { fired.emplace_back(tag); }, tag, true);
    }
    clock->UnregByTag("");
    EXPECT_EQ(clock->PendingCount(), 5u) << "an empty tag removes nothing";
    clock->UnregByTag("7-Start");
    EXPECT_EQ(clock->PendingCount(), 3u);
    Tick(*clock, 1.0);
    EXPECT_THAT(fired, ElementsAre("7-End", "7-start", ""));
}

TEST_F(TimeManagerTest, CallbacksMayRegisterAndFailWithoutStoppingTheTick) {
    auto clock = Make();
    const int64_t now = clock->LocalTimeNow();
    std::vector<std::string> fired;
    // All these timers are due at the present second, so the tick at 0.0 takes them as one batch,
    // and this one runs first because it was registered first.
    clock->RegSecondsTimeCheck(
        now,
        [&] {
            fired.emplace_back("first");
            // Due already, but taken from the next tick on.
            clock->RegSecondsTimeCheck(
                now, [&] { fired.emplace_back("added"); }, "", false);
            clock->UnregByTag("third"); // already taken in this tick: still runs
        },
        "", false);
    // Stands between two working timers: the exception is caught per callback and logged with the
    // tag, and "third" still runs.
    clock->RegSecondsTimeCheck(
        now, [] { throw std::runtime_error("broken"); }, "thrower", false);
    clock->RegSecondsTimeCheck(
        now, [&] { fired.emplace_back("third"); }, "third", false);
    // A timer without a callback is accepted and must not disturb the others when it falls due.
    clock->RegSecondsTimeCheck(now, nullptr, "no callback", false);

    platform::log::Capture capture;
    Tick(*clock, 0.0);
    EXPECT_THAT(fired, ElementsAre("first", "third"));
    EXPECT_TRUE(capture.Contains("\"thrower\" failed: broken", platform::log::Level::Error));
    Tick(*clock, 0.0);
    EXPECT_THAT(fired, ElementsAre("first", "third", "added"));
}

TEST_F(TimeManagerTest, DebugShiftsMoveBothClocksAndResetStoresTheDeviceTime) {
    auto clock = Make();
    Tick(*clock, 100.0);
    clock->OnDayChanged(1);
    clock->OnHourChanged(-2);
    clock->OnMinuteChanged(3);
    // 86,400 - 7,200 + 180 = 79,380 seconds, applied to both clocks on top of the 100 seconds of
    // real time.
    const int64_t shift = kDay - 2 * 3'600 + 3 * 60;
    EXPECT_EQ(clock->LocalTimeUtcNow(), m_deviceUtc + 100 + shift);
    EXPECT_EQ(clock->LocalTimeNow(), m_deviceUtc - kLocalBehind + 100 + shift);
    EXPECT_EQ(m_prefs.GetString(TimeManager::kLoginUtcTimeKey), std::to_string(m_deviceUtc)) << "shifts are not stored";

    m_device.SetUtcNow(DateTime(2024, 3, 1, 12, 30, 0, DateTimeKind::Utc));
    // The reset drops the shifts too: both clocks read the device time again, 30 minutes after the
    // start.
    clock->ResetTime();
    EXPECT_EQ(clock->LocalTimeUtcNow(), m_deviceUtc + 1'800);
    EXPECT_EQ(clock->LocalTimeNow(), m_deviceUtc + 1'800 - kLocalBehind);
    // The stored base is the device time less the 100 seconds already elapsed, because the clock
    // adds those again: 1,700 + 100 = 1,800. Storing the plain device time would put the clock 100
    // seconds ahead.
    EXPECT_EQ(m_prefs.GetString(TimeManager::kLoginUtcTimeKey), std::to_string(m_deviceUtc + 1'800 - 100));
}

} // namespace
} // namespace orvel::shell
