#pragma once
// The weekly make-up battle's part of the development game server (activity and rank id 13): its rank list
// of the world's robots and battle players by their crowns, and the opponent draw, one of the battle players
// (the robots without any) in its look and wearing its suit.
//
//   if (asked.rankid() == kPveRankId) return Ok(PveRankList(world, asked));   // "/brindle/getranklist"
//   AddPveRoutes(server, world);                                              // "brindle/getpverank"
//
// The rows carry each robot's look as `OtherData` and a head picture key "robot/<user id>" (a cache key of
// the client's avatar cache, never an address); the player stands below every robot. Thread-safe.

#include "DevSeed.h"
#include "support/GameServerFake.h"

#include "PBRanklist.pb.h"
#include "PBUser.pb.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace orvel::tools::devserver {

inline constexpr int32_t kPveRankId = 13;

// The robots and battle players with a score under rank 13, most crowns first (ties in seed order).
::pb::GetUserRankDataReply PveRankList(const DevWorld& world, const ::pb::GetUserRankDataRequest& asked);
// The same list for the make-up battle of the asked rank id.
::pb::GetUserRankDataReply BattleRankList(const DevWorld& world, const ::pb::GetUserRankDataRequest& asked);

// One opponent draw of rank 13: a battle player (a robot without any), uniform by `pick`.
::pb::GetUserPVERankReply PveOpponent(const DevWorld& world, uint32_t pick);

// The paths now answered from here.
std::vector<std::string_view> AddPveRoutes(test::GameServerFake& server, const DevWorld& world);

} // namespace orvel::tools::devserver
