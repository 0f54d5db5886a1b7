#pragma once
// The reward day of the weekly make-up battle (activity 13) and the ranked battle (activity 27) in the
// development world: "brindle/activity/takerwd" of either pays a player's rank reward once per reward type,
// on the reward day only (a take before it is refused with kRankRewardNotDue, a second take with
// kAlreadyTaken), and the reward day's state of the activity reads the run settled for a player who
// took it (HasCaculate 1) from then on, so that a restarted game sees the take spent. Everything else goes on
// to the answers registered before.
//
//   AddRankRewardRoutes(server);       // after the routes it wraps (the activity states among them)
//
// Thread-safe.

#include "support/GameServerFake.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orvel::tools::devserver {

// The code of a take while the run is not on its reward day.
inline constexpr int32_t kRankRewardNotDue = 140;

// The paths now answered from here.
std::vector<std::string> AddRankRewardRoutes(test::GameServerFake& server);

} // namespace orvel::tools::devserver
