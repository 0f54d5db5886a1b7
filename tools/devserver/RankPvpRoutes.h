#pragma once
// The ranked make-up battle's part of the development game server (activity and rank id 27): its opponent
// draw, one of the world's ranked players (the robots with a score under rank 27) in its look. The draws of
// every other battle go on to the weekly battle's draw. The season's entry, its state and its rank list are
// the world's (seed.json: the activity 27 and the robots' "27" scores).
//
//   AddRankPvpRoutes(server, world);   // after AddPveRoutes: "brindle/getpverank" of rank 27
//
// Thread-safe.

#include "DevSeed.h"
#include "support/GameServerFake.h"

#include "PBRanklist.pb.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace orvel::tools::devserver {

inline constexpr int32_t kRankPvpRankId = 27;

// One ranked opponent, uniform by `pick`; a world without ranked players draws as the weekly battle does.
::pb::GetUserPVERankReply RankPvpOpponent(const DevWorld& world, uint32_t pick);

// The paths now answered from here.
std::vector<std::string_view> AddRankPvpRoutes(test::GameServerFake& server, const DevWorld& world);

} // namespace orvel::tools::devserver
