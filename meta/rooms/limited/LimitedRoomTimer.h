#pragma once
// The remaining time of a limited room's window or of its shop's next free refresh, as countdown widgets
// read it.
//
//   LimitedRoomTimer timer;
//   timer.EndTime = closingSecond;              // seconds since year 1 on the game's UTC clock
//   label = timer.GetSurplusTime(clock.LocalTimeUtcNow()).ToString("hh\\:mm\\:ss");
//   timer.Now = [&] { return clock.LocalTimeUtcNow(); };   // for the countdown widget's GetSurplusTime()
//
// Main thread only.

#include "platform/core/TimeSpan.h"
#include "player/FeatureInterfaces.h"

#include <functional>

#include <cstdint>

namespace orvel::meta::rooms::limited {

class LimitedRoomTimer final : public player::IActivitySurplusTime {
public:
    // Seconds since year 1 on the clock of TimeManager::LocalTimeUtcNow; 0: no end (no time left).
    int64_t EndTime = 0;
    // That clock; without one no time is left.
    std::function<int64_t()> Now = {};

    // Whole seconds from `nowSeconds` (same clock) to EndTime while now is before it, else zero.
    platform::TimeSpan GetSurplusTime(int64_t nowSeconds) const;
    platform::TimeSpan GetSurplusTime() const override { return Now ? GetSurplusTime(Now()) : platform::TimeSpan{}; }
};

} // namespace orvel::meta::rooms::limited
