/*
 * Turns one config row into a running flag and a countdown: it keeps an ActivityWindow for the row
 * and decides the flag again when the window calls back. Before Init, and after UnRegEvent, there
 * is no window, so the bounds read as open and the time left as 0. Bounds leave here as seconds
 * since 0001-01-01, while the window counts from the Unix epoch.
 */
#include "liveops/activity/ActivityBase.h"

#include "platform/core/DateTime.h"
#include "player/PlayerData.h"

#include <limits>

namespace orvel::liveops::activity {

namespace {

constexpr int64_t kNever = std::numeric_limits<int64_t>::max();
constexpr int64_t kAlways = std::numeric_limits<int64_t>::min();

} // namespace

ActivityBase::ActivityBase(player::PlayerData* data, const cfg::ActivityBaseConfig* config) : Data(data) {
    if (config != nullptr) {
        currConfig = *config;
    }
}

ActivityBase::~ActivityBase() = default;

void ActivityBase::Init(const cfg::ActivityBaseConfig& config) {
    // The old row's timers share their tags with the new one's when the id is the same: they go first.
    UnRegEvent();
    currConfig = config;
    if (Data == nullptr) {
        return;
    }
    m_window = std::make_unique<player::ActivityWindow>(
        currConfig, *Data, [this] { RefreshActivityStatus(); }, player::ActivityClock::Local);
    InitActivityStatus();
}

void ActivityBase::UnRegEvent() {
    m_window.reset();
}

int64_t ActivityBase::StartTimeSeconds() const {
    // The two unbounded values skip the shift, because adding the epoch offset to the largest
    // int64 would overflow. No window reads as no start bound.
    if (!m_window || m_window->StartUnix() == kAlways || m_window->StartUnix() == kNever) {
        return m_window ? m_window->StartUnix() : kAlways;
    }
    return m_window->StartUnix() + platform::DateTime::UnixEpochSeconds;
}

int64_t ActivityBase::EndTimeSeconds() const {
    if (!m_window || m_window->EndUnix() == kAlways || m_window->EndUnix() == kNever) {
        return m_window ? m_window->EndUnix() : kNever;
    }
    return m_window->EndUnix() + platform::DateTime::UnixEpochSeconds;
}

int64_t ActivityBase::GetSurplusTimeSeconds() const {
    const int64_t end = EndTimeSeconds();
    // The flag decides, not the clock, so a window that has ended gives 0 and not a growing
    // negative number.
    if (!m_window || IsEndTimeDone() || end <= 0) {
        return 0;
    }
    // Without an end this is the largest value less now: far more than any countdown shows.
    return end - (m_window->NowUnix() + platform::DateTime::UnixEpochSeconds);
}

int64_t ActivityBase::GetSurplusTimeTicks() const {
    return m_window ? m_window->SurplusTicks() : 0;
}

platform::TimeSpan ActivityBase::GetSurplusTime() const {
    return platform::TimeSpan(GetSurplusTimeTicks());
}

void GeneralActivity::RefreshActivityStatus() {
    IsRunning = IsStartTimeDone() && !IsEndTimeDone() && IsLevelDone();
}

std::unique_ptr<ActivityBase> ActivityFactory::CreateActivity(player::PlayerData& playerData,
                                                              const cfg::ActivityBaseConfig& config) {
    std::unique_ptr<ActivityBase> activity;
    if (config.id() == kPuzzleActivityId) {
        activity = std::make_unique<PuzzleActivity>(&playerData, &config);
    } else {
        activity = std::make_unique<GeneralActivity>(&playerData, &config);
    }
    // Init runs on the finished object because it calls the subclass's virtuals, which a base
    // constructor could not reach.
    activity->Init(config);
    return activity;
}

} // namespace orvel::liveops::activity
