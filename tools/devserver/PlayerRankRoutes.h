#pragma once
// The player rank ladder's part of the development game server (activity and rank id 16): one group of the
// ladder, made of the world's ranked members (the robots with a "16" score, then named members to fill the
// group) and every player who uploaded a total; "/brindle/updateranklist" keeps a player's total and answers
// the place and the group; "brindle/getranklist" of rank 16 lists the group by score with the asking
// player's place; "brindle/activity/takerwd" of activity 16 pays a period once per player and type (a second take is
// refused); the state of activity 16 tells a player whose period was taken so. Other ranks and activities go on to
// `others`.
//
//   AddPlayerRankRoutes(server, world, {.rankList = ..., .activityState = ...});
//
// Thread-safe.

#include "DevSeed.h"
#include "support/GameServerFake.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace orvel::tools::devserver {

inline constexpr int32_t kPlayerRankId = 16;
inline constexpr int32_t kPlayerRankGroup = 1;
inline constexpr int32_t kPlayerRankGroupSize = 30;

struct PlayerRankRouteOptions {
    // The answers of the other ranks' lists and the other activities' states.
    test::GameServerFake::Handler rankList = {};
    test::GameServerFake::Handler activityState = {};
};

// The paths now answered from here.
std::vector<std::string> AddPlayerRankRoutes(test::GameServerFake& server, const DevWorld& world,
                                             PlayerRankRouteOptions others);

} // namespace orvel::tools::devserver
