#pragma once
// The new make-up battle's part of the development game server (activity and rank id 32): its rank list of
// the world's robots and the weekly battle's players by their duel points, in the weekly list's form (looks
// as `OtherData`, head picture keys "robot/<user id>"). The battle's activity entry is a world activity of
// the seed; its opponents come from the weekly battle's draw.
//
//   if (asked.rankid() == kNewPveRankId) return Ok(NewPveRankList(world, asked));   // "/brindle/getranklist"
//
// Thread-safe.

#include "DevSeed.h"

#include "PBRanklist.pb.h"

#include <cstdint>

namespace orvel::tools::devserver {

inline constexpr int32_t kNewPveRankId = 32;

// The robots' points of the seed and the weekly battle's players' points below, most first; the player
// stands below them all.
::pb::GetUserRankDataReply NewPveRankList(const DevWorld& world, const ::pb::GetUserRankDataRequest& asked);

} // namespace orvel::tools::devserver
