#pragma once
// The development server's contest votes: each player's contest record (tickets, the time ticket recovery
// counts from, votes toward the next vote reward, guild mates voted for), the pairs of entries drawn from the
// world's robots, votes and the vote reward's take, in memory.
//
//   for (const std::string& path : AddContestVoteRoutes(server, {.now = ..., .robots = world.robots}))
//       storePaths.insert(path);
//   reply.mutable_user()->mutable_matchcontest()->CopyFrom(ContestVoteRecord(accountId, now));  // entering
//
// A player starts the season with 10 tickets and 18 counted votes, so that two votes open a vote reward; a
// ticket comes back every 600 s up to 10. A vote costs a ticket and counts toward the reward; a guild mate
// takes one vote a season. The reward's take needs 20 counted votes and takes them (the client draws the
// reward). Thread-safe.

#include "DevSeed.h"
#include "support/GameServerFake.h"

#include "PBUser.pb.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::tools::devserver {

struct ContestVoteOptions {
    std::function<int64_t()> now;
    // The entries of the pairs: their names, looks and "3000" scores.
    std::vector<WorldRobot> robots;
};

std::vector<std::string> AddContestVoteRoutes(test::GameServerFake& server, ContestVoteOptions options);

// The contest record of a player now (created on first use) in the world of the last AddContestVoteRoutes,
// for the enter-game reply.
pb::MatchContest ContestVoteRecord(std::string_view accountId, int64_t now);

} // namespace orvel::tools::devserver
