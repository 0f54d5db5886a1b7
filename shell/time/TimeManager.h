#pragma once
// The game clock and its timed callbacks.
//
// Two clocks, local and UTC, in whole seconds since 0001-01-01 00:00:00: each is a base taken from the device
// when the manager is made plus the engine's real time since start, so moving the device clock during play
// does not move the game's time. The bases are kept in the preferences ("login_utc_time",
// "login_local_time") and never go back behind the values of the previous start: a device clock set back
// does not set the game back.
//
//   TimeManager clock(prefs, engine.GetClock(), [&] { return engine.GetTime().RealtimeSinceStartup(); });
//   clock.RegSecondsTimeCheck(clock.LocalTimeUtcNow() + 60, [] { ... }, "42-End", /*utc=*/true);
//   clock.OnUpdate();                          // once per frame, from the player state's tick
//
// Timers: the timers of each clock are kept apart, each list sorted by due second. A tick fires every timer
// that is due on its own clock, earliest first across both clocks (a local due second is placed on the UTC
// timeline by the fixed offset between the two bases), timers registered earlier first among equals.
// Callbacks may register or remove timers; those changes apply from the next tick. A callback that throws is
// logged and the others still run.
//
// Main thread only.

#include "platform/core/DateTime.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform {
class Clock;
}
namespace orvel::platform::prefs {
class Preferences;
}

namespace orvel::shell {

class TimeManager {
public:
    using Callback = std::function<void()>;

    static constexpr std::string_view kLoginUtcTimeKey = "login_utc_time";
    static constexpr std::string_view kLoginLocalTimeKey = "login_local_time";
    static constexpr int64_t kTicksPerSecond = 10'000'000;

    // `realtimeSinceStartup`: the engine's real seconds since the application started. Reads and stores the
    // bases at once (RefreshRecordTime).
    TimeManager(platform::prefs::Preferences& prefs, const platform::Clock& deviceClock,
                std::function<double()> realtimeSinceStartup);
    TimeManager(const TimeManager&) = delete;
    TimeManager& operator=(const TimeManager&) = delete;

    // --- the clocks (seconds since year 1) ---
    int64_t LocalTimeNow() const { return m_recordTimeSeconds + m_realtimeSinceStartup; }
    int64_t LocalTimeUtcNow() const { return m_recordUtcTimeSeconds + m_realtimeSinceStartup; }
    // The UTC clock in Unix seconds.
    int64_t LocalTimeUtcNow2UnixTimeStamp() const { return LocalTimeUtcNow() - platform::DateTime::UnixEpochSeconds; }
    // As date-times (kind Local and Utc); the largest date-time when the clock lies beyond it.
    platform::DateTime LocalDateTimeNow() const;
    platform::DateTime UtcDateTimeNow() const;

    int64_t RecordUtcTimeSeconds() const { return m_recordUtcTimeSeconds; }
    int64_t RecordTimeSeconds() const { return m_recordTimeSeconds; }
    // Whole seconds of the engine's real time at the last tick; 0 before the first.
    int64_t RealtimeSinceStartup() const { return m_realtimeSinceStartup; }

    // --- conversions and date texts ---
    static int64_t SecondsToTicks(int64_t seconds) { return seconds * kTicksPerSecond; }
    // Rounded toward zero: -15,000,000 ticks is -1 second.
    static int64_t TicksToSeconds(int64_t ticks) { return ticks / kTicksPerSecond; }
    // The ticks of a date-time text read as the en-US culture writes it ("1/31/2024 12:00:00 PM",
    // "2024-01-31 12:00:00", ...), taken as it stands (no zone conversion). Empty text gives 0; unreadable
    // text gives 0 with an error line.
    static int64_t ParseTimeTick(std::string_view text);
    static int64_t ParseTimeSecond(std::string_view text) { return ParseTimeTick(text) / kTicksPerSecond; }
    // The text read as UTC, in Unix seconds.
    static int64_t ParseTimeFromUtc(std::string_view text);
    // The clock has reached the text's second (true for empty or unreadable text, which reads as year 1).
    bool IsOverdue(std::string_view text) const { return LocalTimeNow() >= ParseTimeSecond(text); }
    bool IsUtcOverdue(std::string_view text) const { return LocalTimeUtcNow() >= ParseTimeSecond(text); }

    // --- timed callbacks ---
    // Runs `callback` on the first tick at which the chosen clock reads `dueSeconds` or later. The same
    // callback or tag may be registered any number of times. Returns the timer's own id, for Unreg.
    uint64_t RegSecondsTimeCheck(int64_t dueSeconds, Callback callback, std::string_view tag, bool utc);
    // Removes every pending timer with exactly this tag; an empty tag removes nothing. Timers already taken
    // in the current tick still run. Tags are shared by everything that uses the same name: an owner that
    // removes only what it registered uses Unreg.
    void UnregByTag(std::string_view tag);
    // Removes the one pending timer of that id (none once it fired or was removed).
    void Unreg(uint64_t id);
    size_t PendingCount() const { return m_utcCheckers.size() + m_localCheckers.size(); }

    // --- per frame ---
    void OnUpdate();

    // --- bases ---
    // Reads the stored bases, keeps the later of each and the device's time, and stores them.
    void RefreshRecordTime();
    // Debug: both clocks equal the device clock again; the bases are stored.
    void ResetTime();
    // Debug: both clocks move by n days, hours or minutes, for this process only.
    void OnDayChanged(int64_t n) { ShiftBases(n * 86'400); }
    void OnHourChanged(int64_t n) { ShiftBases(n * 3'600); }
    void OnMinuteChanged(int64_t n) { ShiftBases(n * 60); }

private:
    struct TimeChecker {
        int64_t timeTicks = 0; // the due second (seconds, despite the name)
        Callback timeDone;
        std::string tag;
        bool utc = false;
        uint64_t sequence = 0; // registration order
    };
    using CheckerList = std::vector<TimeChecker>; // sorted latest first: the earliest due is at the back

    int64_t DeviceUtcSeconds() const;
    int64_t DeviceLocalSeconds() const;
    int64_t RefreshBase(std::string_view key, int64_t deviceSeconds);
    void ShiftBases(int64_t seconds);
    void StoreBases();
    // Whether the earliest timer of `list` is due on its own clock.
    bool BackIsDue(const CheckerList& list, bool utc) const;
    int64_t OnUtcTimeline(const TimeChecker& checker) const;

    platform::prefs::Preferences& m_prefs;
    const platform::Clock& m_deviceClock;
    std::function<double()> m_realtime;

    int64_t m_recordUtcTimeSeconds = 0;
    int64_t m_recordTimeSeconds = 0;
    int64_t m_realtimeSinceStartup = 0;

    CheckerList m_utcCheckers;
    CheckerList m_localCheckers;
    std::vector<TimeChecker> m_worker; // taken in the current tick; its capacity is reused
    uint64_t m_nextSequence = 0;
    bool m_firing = false;
};

} // namespace orvel::shell
