/*
 * Turns an end second into the time left, e.g. end 100 at 40 gives 60 seconds; never negative.
 */
#include "meta/rooms/limited/LimitedRoomTimer.h"

namespace orvel::meta::rooms::limited {

platform::TimeSpan LimitedRoomTimer::GetSurplusTime(int64_t nowSeconds) const {
    if (nowSeconds >= EndTime) {
        return {};
    }
    return platform::TimeSpan((EndTime - nowSeconds) * platform::TimeSpan::TicksPerSecond);
}

} // namespace orvel::meta::rooms::limited
