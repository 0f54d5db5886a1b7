/*
 * Tracks whether an activity is open from its start time, end time and the player's level. The
 * constructor reads the edges, takes a first reading and then arms listeners; each later event
 * refreshes the cached flags before calling onChange. Edges are held as Unix seconds, and the
 * chosen clock must be the same for reading the time and for arming the timers.
 */
#include "shop/battlepass/ActivityWindow.h"

#include "platform/core/DateTime.h"
#include "platform/core/Log.h"
#include "player/PlayerData.h"
#include "schema/config/TableDates.h"

#include <fmt/format.h>

#include <limits>

namespace orvel::shop::battlepass {

namespace {

// Sentinels for a missing edge: an empty start has always passed and an empty end never comes.
constexpr int64_t kNever = std::numeric_limits<int64_t>::max();
constexpr int64_t kAlways = std::numeric_limits<int64_t>::min();

// An unreadable text closes the window on that side (logged): a row that cannot be read never runs.
int64_t ReadEdge(const std::string& text, int64_t emptyValue, int32_t id, const char* side) {
    if (text.empty()) {
        return emptyValue;
    }
    if (const auto seconds = schema::config::ParseTableDateTime(text)) {
        return *seconds;
    }
    platform::log::Error("[Activity] activity {}: the {} time \"{}\" does not read; the activity stays closed", id,
                         side, text);
    // A bad start becomes kNever and a bad end becomes kAlways, so either one keeps the window
    // shut.
    return side[0] == 's' ? kNever : kAlways;
}

} // namespace

ActivityWindow::ActivityWindow(const cfg::ActivityBaseConfig& row, player::PlayerData& player,
                               std::function<void()> onChange, ActivityClock clock)
    : m_player(player), m_onChange(std::move(onChange)), m_clock(clock), m_id(row.id()), m_level(row.level()),
      m_start(ReadEdge(row.start_time(), kAlways, row.id(), "start")),
      m_end(ReadEdge(row.end_time(), kNever, row.id(), "end")), m_startTag(fmt::format("{}-Start", row.id())),
      m_endTag(fmt::format("{}-End", row.id())) {
    Refresh();
    if (m_level > 0) {
        m_levelListener = m_player.OnLevelChanged.Add([this] {
            Refresh();
            if (m_onChange) {
                m_onChange();
            }
        });
    }
    Arm();
}

// The listener and both timers capture this, so they must be gone before the object is.
ActivityWindow::~ActivityWindow() {
    if (m_levelListener != 0) {
        m_player.OnLevelChanged.Remove(m_levelListener);
    }
    m_player.LocalTimeNow().UnregByTag(m_startTag);
    m_player.LocalTimeNow().UnregByTag(m_endTag);
}

int64_t ActivityWindow::NowUnix() const {
    const shell::TimeManager& time = m_player.LocalTimeNow();
    // The local clock counts from an earlier epoch, so the offset is taken off to compare with the
    // edges.
    return m_clock == ActivityClock::Local ? time.LocalTimeNow() - platform::DateTime::UnixEpochSeconds
                                           : time.LocalTimeUtcNow2UnixTimeStamp();
}

void ActivityWindow::Refresh() {
    const int64_t now = NowUnix();
    // The comparison is strict: a row level of 10 is met at player level 11, not at 10.
    m_levelDone = m_level < m_player.Level();
    m_startDone = now >= m_start;
    m_endDone = now >= m_end;
}

int64_t ActivityWindow::SurplusSeconds() const {
    // Zero stands for ended as well as for no end time.
    if (m_endDone || m_end <= 0 || m_end == kNever) {
        return 0;
    }
    return m_end - NowUnix();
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
    // Edges already passed need no timer. Skipping kNever also keeps the epoch offset from
    // overflowing the largest int64.
    if (!m_startDone && m_start != kNever) {
        time.RegSecondsTimeCheck(m_start + platform::DateTime::UnixEpochSeconds, fire, m_startTag, utc);
    }
    if (!m_endDone && m_end != kNever) {
        time.RegSecondsTimeCheck(m_end + platform::DateTime::UnixEpochSeconds, fire, m_endTag, utc);
    }
}

} // namespace orvel::shop::battlepass
