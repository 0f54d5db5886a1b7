#pragma once
// The flip-card treasure hunt in the development world: activity 30 (version 1, the sample settings row)
// joins the world's activities, so its entry runs from 3 days before the server's start to 10 days after.
// The event runs on the device; the server only lists it. Phases by the server clock (`--clock-shift`
// seconds): -150000 the two-day preview, 0 the running hunt, 700000 the three-day reward tail,
// 900000 after the end.
//
//   AddFlipCardActivity(seed.world);     // before the routes read the world

#include "DevSeed.h"

namespace orvel::tools::devserver {

inline constexpr int32_t kFlipCardActivityId = 30;

// Adds the activity unless the seed lists it already.
void AddFlipCardActivity(DevWorld& world);

} // namespace orvel::tools::devserver
