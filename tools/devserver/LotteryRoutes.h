#pragma once
// The development server's lucky draw: each player's two lottery machines (their free draws and the time of
// the last free single draw), draws from a fixed prize pool per machine and the recent winners, in memory.
//
//   for (const std::string& path : AddLotteryRoutes(server, [&] { return dev.Now(); }))   // after the defaults
//       storePaths.insert(path);                                                           // the paths answered
//
// A single draw is free once the machine's wait is over (a day on the classic machine, two on the deluxe
// one); the classic machine's free ten-draw needs ten free draws held; everything else is paid by the client
// after the reply. A draw with an id (`DrawID`) is kept with its reply (the player's last 64): the same id
// again gets that reply, nothing drawn or spent again; every draw reply echoes the request's id. Thread-safe.

#include "support/GameServerFake.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace orvel::tools::devserver {

// A prize of a machine's pool: the item, its count and its weight among the pool's.
struct LotteryPrize {
    int32_t id, num, weight;
};
// The pool of a machine (0: classic, 1: deluxe); another type gets the classic pool.
const std::vector<LotteryPrize>& LotteryPool(int type);

// What the machines drew for a player: the draws made (an id sent again is no new draw) and their prizes
// summed per item.
struct LotteryTally {
    int64_t draws = 0;
    int64_t repeats = 0; // draws sent again with an id the server had drawn: answered with the first reply
    std::map<int32_t, int64_t> prizes;
};
using LotteryTallies = std::function<LotteryTally(const std::string& userId)>;

// `tallies`, when given, is set to the routes' tally of a player.
std::vector<std::string> AddLotteryRoutes(test::GameServerFake& server, std::function<int64_t()> now,
                                          LotteryTallies* tallies = nullptr);

} // namespace orvel::tools::devserver
