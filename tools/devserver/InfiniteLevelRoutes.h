#pragma once
// The infinite level's part of the development game server (activity and rank id 20), over the routes
// already answered: "brindle/updateranklist" of rank 20 keeps a player's total, and the player joins the
// edition's board (the world's robots with a "20" score), which "brindle/getranklist" of rank 20 lists by
// score for both editions (the world keeps one board) with the place of an asking player on it; for a player on the
// board the state of activity 20 reads the previous edition unhandled until its reward is taken;
// "brindle/activity/takerwd" of activity 20 pays an edition once per player and type (a second take is
// refused) and the state reads a taken edition as handled from then on. Everything else goes on to the
// answers registered before.
//
//   AddInfiniteLevelRoutes(server);       // after the routes it wraps
//
// Thread-safe.

#include "support/GameServerFake.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orvel::tools::devserver {

inline constexpr int32_t kInfiniteLevelId = 20;

// The paths now answered from here.
std::vector<std::string> AddInfiniteLevelRoutes(test::GameServerFake& server);

} // namespace orvel::tools::devserver
