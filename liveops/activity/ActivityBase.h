#pragma once
// The client activities whose window comes from the activity config table (`ActivityBaseConfig` rows) rather
// than from the server's list: the row's start and end texts read as device wall-clock time, the flags of
// start, end and level gate, and a call of the subclass whenever one of them changes.
//
//   std::unique_ptr<ActivityBase> activity = ActivityFactory::CreateActivity(player, row);   // built and Init
//   activity->IsRunning;                       // as the subclass decides from the three flags
//   activity->GetSurplusTime();                // the countdown widget's time left
//
// Construction and Init are two steps: the constructor only keeps its arguments, Init computes the flags,
// calls InitActivityStatus and arms the timers and the level listener. Init with a new row first undoes
// what the previous row armed. An empty or unreadable date text is no bound on that side (an unreadable one
// is logged). Main thread only.

#include "player/ActivityWindow.h"
#include "player/FeatureInterfaces.h"

#include "PBKxActivity.pb.h"

#include <cstdint>
#include <memory>

namespace orvel::player {
class PlayerData;
}

namespace orvel::liveops::activity {

namespace cfg = ::Orvel::Match3::Config;

class ActivityBase : public player::IActivitySurplusTime {
public:
    // The largest tick count of a date-time (the last tick of the year 9999).
    static constexpr int64_t kMaxTicks = player::ActivityWindow::kMaxTicks;

    ActivityBase(player::PlayerData* data, const cfg::ActivityBaseConfig* config);
    ~ActivityBase() override;
    ActivityBase(const ActivityBase&) = delete;
    ActivityBase& operator=(const ActivityBase&) = delete;

    // Computes the flags for the row and arms its timers (InitStatus, then RegEvent).
    void Init(const cfg::ActivityBaseConfig& config);
    void UnRegEvent();

    int32_t Id() const { return currConfig.id(); }
    const cfg::ActivityBaseConfig& Config() const { return currConfig; }
    bool IsStartTimeDone() const { return m_window && m_window->IsStartTimeDone(); }
    bool IsEndTimeDone() const { return m_window && m_window->IsEndTimeDone(); }
    bool IsLevelDone() const { return m_window && m_window->IsLevelDone(); }
    // Seconds since 0001-01-01 on the local clock; the smallest and the largest value without a bound.
    int64_t StartTimeSeconds() const;
    int64_t EndTimeSeconds() const;

    platform::TimeSpan GetSurplusTime() const override;
    // 0 once ended; else the time to the end in ticks, within [0, kMaxTicks] (kMaxTicks without an end).
    int64_t GetSurplusTimeTicks() const;
    // 0 once ended; else the seconds to the end (negative between the end second and its timer; without an
    // end, EndTimeSeconds less now).
    int64_t GetSurplusTimeSeconds() const;

    virtual int CalculateRedDot() = 0;

    bool IsRunning = false;

protected:
    // After any flag changed.
    virtual void RefreshActivityStatus() = 0;
    // Once the flags are first computed for a row.
    virtual void InitActivityStatus() = 0;

    player::PlayerData* Data = nullptr;
    cfg::ActivityBaseConfig currConfig;

private:
    std::unique_ptr<player::ActivityWindow> m_window;
};

// Running while started, not ended and past the level gate.
class GeneralActivity final : public ActivityBase {
public:
    using ActivityBase::ActivityBase;
    int CalculateRedDot() override { return 0; }

protected:
    void RefreshActivityStatus() override;
    void InitActivityStatus() override { RefreshActivityStatus(); }
};

// The puzzle event (config id 4): running past the level gate; it keeps its own puzzle times.
class PuzzleActivity final : public ActivityBase {
public:
    using ActivityBase::ActivityBase;
    int CalculateRedDot() override { return 0; }

protected:
    void RefreshActivityStatus() override { IsRunning = IsLevelDone(); }
    void InitActivityStatus() override { RefreshActivityStatus(); }
};

class ActivityFactory {
public:
    static constexpr int32_t kPuzzleActivityId = 4;
    // A PuzzleActivity for config id 4, else a GeneralActivity; Init already ran.
    static std::unique_ptr<ActivityBase> CreateActivity(player::PlayerData& playerData,
                                                        const cfg::ActivityBaseConfig& config);
};

} // namespace orvel::liveops::activity
