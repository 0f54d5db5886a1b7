#pragma once
// The limited make-up event's part of the development game server (activity 18): its entry in the world's
// activity list, in the version of the sample edition, unless the seed lists the activity itself. The event
// runs on the device, so the server answers nothing else for it.
//
//   AddLimitMakeUpWorld(seed.world);    // before the server answers its first activity list
//
// With the world's window (3 days before the server's start to 10 days after) the event's phases fall at
// these clock shifts: -200000 its 48-hour preview, 0 its running window, 700000 the 72-hour reward tail
// before its end, 900000 its end.

#include "DevSeed.h"

#include <cstdint>

namespace orvel::tools::devserver {

inline constexpr int32_t kLimitMakeUpActivity = 18;
inline constexpr int32_t kLimitMakeUpVersion = 1;

void AddLimitMakeUpWorld(DevWorld& world);

} // namespace orvel::tools::devserver
