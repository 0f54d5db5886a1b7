#pragma once
// The reveal of a vote on the pair panel: both counts with the player's vote added, and the leading side.
//
//   VoteReveal r = RevealVote(10, 12, VoteSide::Left);      // 11 and 12, the lead on the right
//   VoteReveal e = RevealVote(11, 12, VoteSide::Left);      // 12 and 12, the lead on the voted side
//
// The vote reward's readiness and weighted draw and the ticket countdown are the contest tables' and
// records' own rules (schema/config/ContestTables.h, schema/protocol/ContestRules.h).

#include <cstdint>

namespace orvel::social::contest {

enum class VoteSide : int32_t { None = -1, Left = 0, Right = 1 };

struct VoteReveal {
    int32_t leftCount = 0;
    int32_t rightCount = 0;
    // The side with the higher count; on equal counts the side voted for. None when nothing was voted.
    VoteSide lead = VoteSide::None;
};
VoteReveal RevealVote(int32_t leftScore, int32_t rightScore, VoteSide voted);

} // namespace orvel::social::contest
