/*
 * Keeps the level, start and end flags that decide whether an activity is open. The constructor
 * turns the row's two times into Unix seconds, reads the flags, then registers what keeps them
 * current: a level listener and a one-shot timer for each edge still ahead. These callbacks
 * refresh the flags before calling m_onChange, so the owner sees new values there. In between, the
 * flags stand still unless Refresh is called, while the time left is worked out from the clock
 * when asked.
 */
#include "player/ActivityWindow.h"

#include "platform/core/DateTime.h"
#include "platform/core/Log.h"
#include "platform/core/TimeSpan.h"
#include "player/PlayerData.h"
#include "schema/config/TableDates.h"

#include <fmt/format.h>

#include <limits>

namespace orvel::player {

namespace {

// As the extremes of the range these need no special case in Refresh: any clock value is at or
// past kAlways.
constexpr int64_t kNever = std::numeric_limits<int64_t>::max();
constexpr int64_t kAlways = std::numeric_limits<int64_t>::min();

// An unreadable text is logged and counts as missing: no start is always started, no end never ends.
int64_t ReadEdge(const std::string& text, int64_t emptyValue, int32_t id, const char* side) {
    if (text.empty()) {
        return emptyValue;
    }
    if (const auto seconds = schema::config::ParseTableDateTime(text)) {
        return *seconds;
    }
    platform::log::Error("[Activity] activity {}: the {} time \"{}\" does not read; it counts as missing", id, side,
                         text);
    return emptyValue;
}

} // namespace

ActivityWindow::ActivityWindow(const cfg::ActivityBaseConfig& row, PlayerData& player, std::function<void()> onChange,
                               ActivityClock clock)
    : m_player(player), m_onChange(std::move(onChange)), m_clock(clock), m_id(row.id()), m_level(row.level()),
      m_start(ReadEdge(row.start_time(), kAlways, row.id(), "start")),
      m_end(ReadEdge(row.end_time(), kNever, row.id(), "end")), m_startTag(fmt::format("{}-Start", row.id())),
      m_endTag(fmt::format("{}-End", row.id())) {
    // Arm registers timers according to these flags, so they must be read first.
    Refresh();
    if (m_level > 0) {
        m_levelListener = m_player.OnLevelChanged.Subscribe([this] {
            Refresh();
            if (m_onChange) {
                m_onChange();
            }
        });
    }
    Arm();
}

ActivityWindow::~ActivityWindow() {
    // The listener and the timer callbacks hold a raw `this`, so they are removed before the
    // members go.
    m_levelListener.Reset();
    // Only this window's own timers: the tags are shared with every other window of the same row id.
    for (const uint64_t timer : m_timers) {
        m_player.LocalTimeNow().Unreg(timer);
    }
}

int64_t ActivityWindow::NowUnix() const {
    const shell::TimeManager& time = m_player.LocalTimeNow();
    // The local reading includes the UnixEpochSeconds offset. Taking it off gives the scale of
    // m_start and m_end; Arm adds it back for the timers.
    return m_clock == ActivityClock::Local ? time.LocalTimeNow() - platform::DateTime::UnixEpochSeconds
                                           : time.LocalTimeUtcNow2UnixTimeStamp();
}

void ActivityWindow::Refresh() {
    const int64_t now = NowUnix();
    // The comparison is strict: a row level of 10 is done from player level 11.
    m_levelDone = m_level < m_player.Level();
    m_startDone = now >= m_start;
    m_endDone = now >= m_end;
}

int64_t ActivityWindow::SurplusSeconds() const {
    // A window without an end gives 0 here, as an ended one does, whereas SurplusTicks gives
    // kMaxTicks.
    if (m_endDone || m_end <= 0 || m_end == kNever) {
        return 0;
    }
    return m_end - NowUnix();
}

int64_t ActivityWindow::SurplusTicks() const {
    if (m_endDone) {
        return 0;
    }
    if (m_end == kNever) {
        return kMaxTicks;
    }
    const int64_t seconds = m_end - NowUnix();
    // m_endDone is as old as the last Refresh, so the clock may already have passed the end.
    if (seconds <= 0) {
        return 0;
    }
    // Dividing the limit avoids the multiplication that could overflow.
    return seconds > kMaxTicks / platform::TimeSpan::TicksPerSecond ? kMaxTicks
                                                                    : seconds * platform::TimeSpan::TicksPerSecond;
}

void ActivityWindow::Arm() {
    shell::TimeManager& time = m_player.LocalTimeNow();
    const auto fire = [this] {
        Refresh();
        if (m_onChange) {
            m_onChange();
        }
    };
    const bool utc = m_clock == ActivityClock::Utc;
    if (!m_startDone && m_start != kNever) {
        m_timers.push_back(
            time.RegSecondsTimeCheck(m_start + platform::DateTime::UnixEpochSeconds, fire, m_startTag, utc));
    }
    // A missing end never sets m_endDone, so kNever is tested too; adding the epoch offset to it
    // would overflow.
    if (!m_endDone && m_end != kNever) {
        m_timers.push_back(time.RegSecondsTimeCheck(m_end + platform::DateTime::UnixEpochSeconds, fire, m_endTag, utc));
    }
}

} // namespace orvel::player
