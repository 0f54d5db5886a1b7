#pragma once
// The time window and level gate of a client activity (the battle pass, the winning-streak reward): the
// row's start and end read as UTC, flags kept on the game's UTC clock, one-shot timers tagged "{id}-Start"
// and "{id}-End" at the two edges, and the player's level changes. Each change calls `onChange`.
//
//   ActivityWindow window(row, player, [this] { RefreshActivityStatus(); });
//   if (window.IsOpen()) { ... }                  // level done, started and not ended
//   window.SurplusSeconds();                      // 0 once ended or without an end
//
// One clock for everything: the start and end flags, the timers and the choice of the season all read the
// UTC clock (TimeManager::LocalTimeUtcNow), so a device away from UTC sees the window the server meant.
// The activities of the config table read the same texts as device wall-clock time instead
// (ActivityClock::Local: TimeManager::LocalTimeNow and local timers).
// An empty or unreadable start is no lower bound, an empty or unreadable end no upper bound (an unreadable
// text is one error line). A window going away removes only its own
// timers, never those of another window of the same row id. Main thread only.

#include "player/Event.h"

#include "PBKxActivity.pb.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace orvel::player {

class PlayerData;

namespace cfg = ::Orvel::Match3::Config;

enum class ActivityClock { Utc = 0, Local = 1 };

class ActivityWindow {
public:
    // The largest tick count of a date-time (the last tick of the year 9999).
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

    ActivityWindow(const cfg::ActivityBaseConfig& row, PlayerData& player, std::function<void()> onChange,
                   ActivityClock clock = ActivityClock::Utc);
    ~ActivityWindow();
    ActivityWindow(const ActivityWindow&) = delete;
    ActivityWindow& operator=(const ActivityWindow&) = delete;

    int32_t Id() const { return m_id; }
    // Unix seconds (UTC; with the local clock the wall-clock time written as if it were UTC); the smallest
    // and the largest value for an empty text.
    int64_t StartUnix() const { return m_start; }
    int64_t EndUnix() const { return m_end; }
    bool IsLevelDone() const { return m_levelDone; }
    bool IsStartTimeDone() const { return m_startDone; }
    bool IsEndTimeDone() const { return m_endDone; }
    bool IsOpen() const { return m_levelDone && m_startDone && !m_endDone; }
    int64_t SurplusSeconds() const;
    // The countdown's time left in ticks: 0 once ended, kMaxTicks without an end, else within [0, kMaxTicks].
    int64_t SurplusTicks() const;
    // The clock the edges are compared with, in the same seconds as StartUnix and EndUnix.
    int64_t NowUnix() const;

    // Reads the flags again from the clock and the level (without calling `onChange`).
    void Refresh();

private:
    void Arm();

    PlayerData& m_player;
    std::function<void()> m_onChange;
    ActivityClock m_clock = ActivityClock::Utc;
    int32_t m_id = 0;
    int32_t m_level = 0;
    int64_t m_start = 0;
    int64_t m_end = 0;
    bool m_levelDone = false;
    bool m_startDone = false;
    bool m_endDone = false;
    std::string m_startTag;
    std::string m_endTag;
    platform::Subscription m_levelListener;
    std::vector<uint64_t> m_timers; // the ids of the edge timers this window registered
};

} // namespace orvel::player
