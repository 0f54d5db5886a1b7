#pragma once
// Guild versus guild in the development world: activity 14 (version 1) joins the world's activities, one
// group holds every club of the guild world, and each player's event score grows with the increments a won
// level sends ("/brindle/incrranklist", list 14). The rank list 14 lists the clubs with the summed scores of
// their members (UserID: the club id, Name, Score, HeadUrl: the badge id), the guild member list with the
// event flag carries each member's score, and the reward take ("brindle/activity/takerwd" for 14) settles a
// player's reward once (a second take is refused), which the activity state then reports (HasCaculate 1). The
// seeded club members hold a few points from the start. Phases by the server clock as for every world
// activity (`--clock-shift` 864000: the reward day).
//
//   AddGvgActivity(seed.world);                          // before the routes read the world
//   for (const std::string& path : AddGvgRoutes(server)) ...   // after the guild world's routes
//
// It wraps the answers registered on its paths before it and hands them every other list and activity.
// Thread-safe.

#include "DevSeed.h"
#include "support/GameServerFake.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orvel::tools::devserver {

inline constexpr int32_t kGvgActivityId = 14;

// Adds the activity unless the seed lists it already.
void AddGvgActivity(DevWorld& world);

// The paths it answers.
std::vector<std::string> AddGvgRoutes(test::GameServerFake& server);

} // namespace orvel::tools::devserver
