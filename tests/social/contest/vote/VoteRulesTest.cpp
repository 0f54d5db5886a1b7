// The reveal of a pair vote: the counts with the vote added and the side that leads.

#include "social/contest/vote/VoteRules.h"

#include <gtest/gtest.h>

namespace orvel::social::contest {
namespace {

TEST(VoteReveal, CountsTheVoteAndLeadsOnTheHigherOrTheVotedSide) {
    struct Case {
        int32_t left, right;
        VoteSide voted;
        int32_t leftCount, rightCount;
        VoteSide lead;
    };
    // With 10 against 12, a left vote gives 11 against 12 and the right still leads. With 11
    // against 12 it gives a tie at 12, which goes to the voted side. `None` adds nothing and names
    // no leader, even at 5 against 7.
    for (const Case& c : {Case{10, 12, VoteSide::Left, 11, 12, VoteSide::Right},
                          {11, 12, VoteSide::Left, 12, 12, VoteSide::Left},
                          {12, 11, VoteSide::Right, 12, 12, VoteSide::Right},
                          {12, 11, VoteSide::Left, 13, 11, VoteSide::Left},
                          {0, 0, VoteSide::Right, 0, 1, VoteSide::Right},
                          {5, 7, VoteSide::None, 5, 7, VoteSide::None}}) {
        const VoteReveal r = RevealVote(c.left, c.right, c.voted);
        // The message shows the starting counts only; the two rows that start at 12 and 11 differ
        // in the voted side.
        EXPECT_EQ(r.leftCount, c.leftCount) << c.left << " " << c.right;
        EXPECT_EQ(r.rightCount, c.rightCount) << c.left << " " << c.right;
        EXPECT_EQ(r.lead, c.lead) << c.left << " " << c.right;
    }
}

} // namespace
} // namespace orvel::social::contest
