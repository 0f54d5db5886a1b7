#pragma once
// The one source of "now" for the whole program. Every game clock reads the device time and the real time
// through a Clock, so that tests and headless runs decide what time it is.
//
//   RealClock   the machine's clocks (wall clock for UtcNow, steady clock for RealSeconds), the wall clock
//               moved by the run's clock setting (see RunClockOffsetSeconds).
//   ManualClock a clock that only moves when told to; SleepFor advances it, so real-time pacing can be
//               tested without waiting.

#include "platform/core/DateTime.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

namespace orvel::platform {

// The run's clock setting, the environment variable ORVEL_CLOCK, shared by the game, the development server and
// the tools (a program started by another inherits it):
//   unset or empty          the wall clock
//   +S or -S                the wall clock S whole seconds ahead or behind
//   2027-03-05T07:59:59Z    the wall clock reads that instant when the program first asks (a UTC instant; an
//                           offset "+05:30" in place of "Z" is allowed), and runs on in real time from there
// An instant is turned into seconds ahead or behind at the first reading and written back into ORVEL_CLOCK,
// so that programs started later by this one agree with it to the second. A setting that reads as neither is
// one error line and the wall clock. The time zone is the process's own (TZ).
int64_t RunClockOffsetSeconds();
// Parses a setting as above against `wallUnixSeconds`; nullopt for text that reads as neither form.
std::optional<int64_t> ParseRunClockSetting(std::string_view setting, int64_t wallUnixSeconds);
// The run's clock now, in Unix seconds (UTC).
int64_t RunClockUnixSeconds();

class Clock {
public:
    virtual ~Clock() = default;

    // The device's wall clock, kind Utc. It may jump (the user can change it).
    virtual DateTime UtcNow() const = 0;
    // Monotonic seconds from an arbitrary origin; never goes back.
    virtual double RealSeconds() const = 0;
    // Blocks the calling thread for `seconds` of real time (no-op for zero or less).
    virtual void SleepFor(double seconds) = 0;

    // The device's wall clock in local time.
    DateTime Now() const { return UtcNow().ToLocalTime(); }
};

class RealClock final : public Clock {
public:
    RealClock();
    DateTime UtcNow() const override;
    double RealSeconds() const override;
    void SleepFor(double seconds) override;

private:
    std::chrono::steady_clock::time_point m_origin;
};

class ManualClock final : public Clock {
public:
    // Starts at 2024-01-01 00:00:00 UTC and real time 0 unless told otherwise.
    ManualClock();
    explicit ManualClock(DateTime utcNow, double realSeconds = 0.0);

    DateTime UtcNow() const override { return m_utcNow; }
    double RealSeconds() const override { return m_realSeconds; }
    // Advances both clocks.
    void SleepFor(double seconds) override;

    // Moves the wall clock only, as a user changing the device time does.
    void SetUtcNow(DateTime utcNow) { m_utcNow = DateTime::SpecifyKind(utcNow, DateTimeKind::Utc); }
    // Advances both clocks by `span` (must not be negative).
    void Advance(TimeSpan span);
    void AdvanceSeconds(double seconds);

private:
    DateTime m_utcNow;
    double m_realSeconds = 0.0;
};

} // namespace orvel::platform
