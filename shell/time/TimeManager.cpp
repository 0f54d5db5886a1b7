/*
 * Runs one-shot timers that fall due at a local or a UTC second, and keeps a base second for each
 * of the two clocks in the preferences. Registered timers wait in two lists sorted latest first,
 * so the next one due is at the back. OnUpdate reads the elapsed real time, moves the due timers
 * into m_worker in one merged order and then runs them. The constructor loads the bases, so the
 * preferences and the device clock must be usable by then.
 */
#include "shell/time/TimeManager.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/prefs/Preferences.h"
#include "schema/config/TableDates.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <optional>
#include <utility>

namespace orvel::shell {
namespace {

namespace log = platform::log;
using platform::DateTime;
using platform::DateTimeKind;

constexpr size_t kInitialCapacity = 2;

// The whole decimal number the text holds, or nothing (blank, signs other than '-', trailing text).
std::optional<int64_t> ParseStoredSeconds(std::string_view text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // A number too large for int64_t also ends here, through `ec`; "12x" ends here because `ptr`
    // stops at the x.
    if (text.empty() || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

// Clamps to the range DateTime can hold. The limit is divided rather than `seconds` multiplied, so
// the check itself cannot overflow.
DateTime FromSeconds(int64_t seconds, DateTimeKind kind) {
    if (seconds < 0) {
        return DateTime(0, kind);
    }
    if (seconds > DateTime::MaxTicks / TimeManager::kTicksPerSecond) {
        return DateTime(DateTime::MaxTicks, kind);
    }
    return DateTime(seconds * TimeManager::kTicksPerSecond, kind);
}

} // namespace

TimeManager::TimeManager(platform::prefs::Preferences& prefs, const platform::Clock& deviceClock,
                         std::function<double()> realtimeSinceStartup)
    : m_prefs(prefs), m_deviceClock(deviceClock), m_realtime(std::move(realtimeSinceStartup)) {
    m_utcCheckers.reserve(kInitialCapacity);
    m_localCheckers.reserve(kInitialCapacity);
    m_worker.reserve(kInitialCapacity);
    RefreshRecordTime();
}

DateTime TimeManager::LocalDateTimeNow() const {
    return FromSeconds(LocalTimeNow(), DateTimeKind::Local);
}

DateTime TimeManager::UtcDateTimeNow() const {
    return FromSeconds(LocalTimeUtcNow(), DateTimeKind::Utc);
}

int64_t TimeManager::ParseTimeTick(std::string_view text) {
    if (text.empty()) {
        return 0;
    }
    // The table reader takes a text without a zone as UTC, which is the same as taking its ticks as they stand.
    const std::optional<int64_t> unixSeconds = schema::config::ParseTableDateTime(text);
    if (!unixSeconds) {
        log::Error("Parse time error : {}\n\t{}", text, "not a date and time of the en-US culture");
        return 0;
    }
    return (*unixSeconds + DateTime::UnixEpochSeconds) * kTicksPerSecond;
}

// Gives Unix seconds: text for ten seconds after the epoch gives 10. Blank or unreadable text
// counts as tick 0 and so gives a large negative number, not 0.
int64_t TimeManager::ParseTimeFromUtc(std::string_view text) {
    return (ParseTimeTick(text) - DateTime::UnixEpochTicks) / kTicksPerSecond;
}

// A timer whose second has already passed is accepted and fires at the next OnUpdate. That also
// holds for one registered from a callback, since it enters the list and not the batch being run.
uint64_t TimeManager::RegSecondsTimeCheck(int64_t dueSeconds, Callback callback, std::string_view tag, bool utc) {
    CheckerList& list = utc ? m_utcCheckers : m_localCheckers;
    const uint64_t id = m_nextSequence++;
    TimeChecker checker{dueSeconds, std::move(callback), std::string(tag), utc, id};
    // Latest first: a new timer goes in front of those due at the same second, so that among equals the one
    // registered first stays nearer the back and fires first.
    const auto at = std::upper_bound(list.begin(), list.end(), dueSeconds,
                                     [](int64_t due, const TimeChecker& c) { return due >= c.timeTicks; });
    list.insert(at, std::move(checker));
    return id;
}

void TimeManager::UnregByTag(std::string_view tag) {
    // Without this check an empty tag would match, and remove, every timer registered without one.
    if (tag.empty()) {
        return;
    }
    for (CheckerList* list : {&m_utcCheckers, &m_localCheckers}) {
        std::erase_if(*list, [tag](const TimeChecker& c) { return c.tag == tag; });
    }
}

void TimeManager::Unreg(uint64_t id) {
    for (CheckerList* list : {&m_utcCheckers, &m_localCheckers}) {
        std::erase_if(*list, [id](const TimeChecker& c) { return c.sequence == id; });
    }
}

bool TimeManager::BackIsDue(const CheckerList& list, bool utc) const {
    return !list.empty() && (utc ? LocalTimeUtcNow() : LocalTimeNow()) >= list.back().timeTicks;
}

// With the local base 7200 seconds ahead of the UTC base, a local timer due at 10000 compares as
// 2800.
int64_t TimeManager::OnUtcTimeline(const TimeChecker& checker) const {
    // Both clocks advance together, so a local second lies a fixed distance from its UTC second.
    return checker.utc ? checker.timeTicks : checker.timeTicks - (m_recordTimeSeconds - m_recordUtcTimeSeconds);
}

void TimeManager::OnUpdate() {
    // A nested call would clear m_worker while the loop below is still walking through it.
    if (m_firing) {
        log::Warning("TimeManager.OnUpdate called from a timed callback; ignored");
        return;
    }
    m_realtimeSinceStartup = static_cast<int64_t>(std::floor(m_realtime ? m_realtime() : 0.0));
    m_worker.clear();

    // Merge the due timers of both lists, earliest first.
    for (;;) {
        const bool utcDue = BackIsDue(m_utcCheckers, true);
        const bool localDue = BackIsDue(m_localCheckers, false);
        if (!utcDue && !localDue) {
            break;
        }
        bool takeUtc = utcDue;
        if (utcDue && localDue) {
            const TimeChecker& u = m_utcCheckers.back();
            const TimeChecker& l = m_localCheckers.back();
            const int64_t ut = OnUtcTimeline(u);
            const int64_t lt = OnUtcTimeline(l);
            takeUtc = ut < lt || (ut == lt && u.sequence < l.sequence);
        }
        CheckerList& from = takeUtc ? m_utcCheckers : m_localCheckers;
        m_worker.push_back(std::move(from.back()));
        from.pop_back();
    }

    m_firing = true;
    for (TimeChecker& checker : m_worker) {
        if (!checker.timeDone) {
            continue;
        }
        // A throwing callback must not keep the rest of the batch from running or leave m_firing
        // set, which would make later updates return at once.
        try {
            checker.timeDone();
        } catch (const std::exception& e) {
            log::Error("TimeManager: timed callback \"{}\" failed: {}", checker.tag, e.what());
        } catch (...) {
            log::Error("TimeManager: timed callback \"{}\" failed", checker.tag);
        }
    }
    m_firing = false;
    m_worker.clear();
}

int64_t TimeManager::DeviceUtcSeconds() const {
    return m_deviceClock.UtcNow().Ticks() / kTicksPerSecond;
}

int64_t TimeManager::DeviceLocalSeconds() const {
    return m_deviceClock.Now().Ticks() / kTicksPerSecond;
}

// The later of the stored and the device second wins and is written back: stored 500 with device
// 450 stays 500, with device 600 becomes 600. A device clock set back therefore does not lower the
// base.
int64_t TimeManager::RefreshBase(std::string_view key, int64_t deviceSeconds) {
    const std::string stored = m_prefs.GetString(key, "");
    int64_t base = deviceSeconds;
    if (!stored.empty()) {
        if (const std::optional<int64_t> value = ParseStoredSeconds(stored)) {
            base = std::max(*value, deviceSeconds);
        } else {
            log::Warning("TimeManager: stored {} \"{}\" is not a number; the device time is used", key, stored);
        }
    }
    m_prefs.SetString(key, std::to_string(base));
    return base;
}

void TimeManager::RefreshRecordTime() {
    m_recordUtcTimeSeconds = RefreshBase(kLoginUtcTimeKey, DeviceUtcSeconds());
    m_recordTimeSeconds = RefreshBase(kLoginLocalTimeKey, DeviceLocalSeconds());
}

// Takes the device time even when it is earlier than the stored base. The elapsed seconds are
// subtracted so that base plus elapsed meets the device clock: device 1000 with 40 elapsed gives
// 960.
void TimeManager::ResetTime() {
    m_recordUtcTimeSeconds = DeviceUtcSeconds() - m_realtimeSinceStartup;
    m_recordTimeSeconds = DeviceLocalSeconds() - m_realtimeSinceStartup;
    StoreBases();
}

// Moves both bases by the same amount, which keeps the distance OnUtcTimeline relies on. Nothing
// is saved until StoreBases runs.
void TimeManager::ShiftBases(int64_t seconds) {
    m_recordUtcTimeSeconds += seconds;
    m_recordTimeSeconds += seconds;
}

void TimeManager::StoreBases() {
    m_prefs.SetString(kLoginUtcTimeKey, std::to_string(m_recordUtcTimeSeconds));
    m_prefs.SetString(kLoginLocalTimeKey, std::to_string(m_recordTimeSeconds));
}

} // namespace orvel::shell
