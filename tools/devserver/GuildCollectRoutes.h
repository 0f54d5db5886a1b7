#pragma once
// Guild collect in the development world: activity 15 (version 1) joins the world's activities, and each
// club of the guild world collects donuts: every won level's donuts reach the player's score through
// "/brindle/incrranklist" (list 15). The rank list 15 is the ranking of the asking player's own club: the
// members with donuts, most first (UserID, Name, Score), with the club's total in OtherData; the seeded club
// members hold a few donuts from the start. The rank reward take ("brindle/activity/takerwd" for 15)
// settles the player's reward, which the activity state then reports (HasCaculate 1). Phases by the server
// clock as for every world activity (`--clock-shift` 864000: the reward day).
//
//   AddGuildCollectActivity(seed.world);                          // before the routes read the world
//   for (const std::string& path : AddGuildCollectRoutes(server)) ...   // after the guild world's routes
//
// It wraps the answers registered on its paths before it and hands them every other list and activity.
// Thread-safe.

#include "DevSeed.h"
#include "support/GameServerFake.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orvel::tools::devserver {

inline constexpr int32_t kGuildCollectActivityId = 15;

// Adds the activity unless the seed lists it already.
void AddGuildCollectActivity(DevWorld& world);

// The paths it answers.
std::vector<std::string> AddGuildCollectRoutes(test::GameServerFake& server);

} // namespace orvel::tools::devserver
