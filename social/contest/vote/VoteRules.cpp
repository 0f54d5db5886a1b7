/*
 * Adds the vote to the scores before comparing them, so 5 and 5 with a right vote become 5 and 6
 * and the right side leads.
 */
#include "social/contest/vote/VoteRules.h"

namespace orvel::social::contest {

VoteReveal RevealVote(int32_t leftScore, int32_t rightScore, VoteSide voted) {
    VoteReveal reveal{.leftCount = leftScore + (voted == VoteSide::Left ? 1 : 0),
                      .rightCount = rightScore + (voted == VoteSide::Right ? 1 : 0)};
    // Without a vote the lead stays None even when the scores differ.
    if (voted == VoteSide::None) {
        return reveal;
    }
    if (reveal.leftCount != reveal.rightCount) {
        reveal.lead = reveal.leftCount > reveal.rightCount ? VoteSide::Left : VoteSide::Right;
    } else {
        reveal.lead = voted;
    }
    return reveal;
}

} // namespace orvel::social::contest
