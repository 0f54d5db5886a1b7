/*
 * Checks the contest state kept between server replies, and the rules for voting, tickets and
 * timers. Data replies select the season and may fill the player's own entry; login, vote and
 * sign-up replies update the record or look held by the same state object. Because that object
 * carries over from step to step, the order of calls within a case matters. The season table
 * supplies the time windows and the task that can lock a season.
 */
#include "schema/protocol/ContestRules.h"

#include "ProtocolTestSupport.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using namespace schema::protocol;
namespace cfg = ::Orvel::Match3::Config;

// Season 1 runs from 1000 to 1900 and season 2 from 2000 to 2900. Only season 2 names a task, 77,
// so a test can lock it while season 1 stays open.
cfg::MakeupContestConfig Seasons() {
    cfg::MakeupContestConfig seasons;
    for (int32_t id : {1, 2}) {
        auto* entry = seasons.add_items();
        entry->set_key(id);
        entry->mutable_value()->set_id(id);
        entry->mutable_value()->set_timelowerlimit(id * 1000);
        entry->mutable_value()->set_timehigherlimit(id * 1000 + 900);
    }
    seasons.mutable_items(1)->mutable_value()->set_taskid(77);
    return seasons;
}

// Without a look the reply has no rank data at all, which is different from rank data with empty
// values: the first leaves an existing own entry alone within a season. The likes are carried in
// the score of the base data.
pb::GetMatchContestDataReply Data(int32_t season, int32_t rank, const char* look = nullptr, int32_t likes = 0) {
    pb::GetMatchContestDataReply reply;
    reply.mutable_commonreply();
    reply.mutable_matchcontest()->set_seasonid(season);
    reply.set_rank(rank);
    if (look != nullptr) {
        reply.mutable_rankdata()->set_otherdata(look);
        reply.mutable_rankdata()->mutable_base()->set_score(likes);
    }
    return reply;
}

TEST(ContestRules, ANewSeasonClearsTheOwnEntryBeforeTheReplyIsApplied) {
    const cfg::MakeupContestConfig seasons = Seasons();
    const auto done = [](int32_t) { return true; };
    ContestState state;
    // The first reply already counts as a new season. The look is a comma-separated list of ids,
    // and the part that is not a number is skipped without losing those after it.
    EXPECT_EQ(state.ApplyDataReply(Data(1, 4, "110000,x,150001", 12), seasons, done), ContestDataOutcome::NewSeason);
    EXPECT_EQ(state.Look(), (std::vector<int32_t>{110000, 150001}));
    EXPECT_EQ(state.Likes(), 12);
    EXPECT_EQ(state.Rank(), 4);

    EXPECT_EQ(state.ApplyDataReply(Data(1, 3), seasons, done), ContestDataOutcome::Applied);
    EXPECT_EQ(state.Likes(), 12) << "no RankData: the entry stays";
    EXPECT_NE(state.OwnEntry(), nullptr);

    // This reply brings no rank data, so nothing can refill the own entry. The empty look and 0
    // likes therefore come from the clearing at the season change, and rank 0 is shown as "--".
    EXPECT_EQ(state.ApplyDataReply(Data(2, 0), seasons, done), ContestDataOutcome::NewSeason);
    EXPECT_EQ(state.OwnEntry(), nullptr);
    EXPECT_TRUE(state.Look().empty());
    EXPECT_EQ(state.Likes(), 0);
    EXPECT_EQ(ContestRankText(state.Rank()), "--");
    EXPECT_EQ(ContestRankText(7), "7");
}

TEST(ContestRules, DataRepliesThatAreNotUsed) {
    const cfg::MakeupContestConfig seasons = Seasons();
    ContestState state;
    ASSERT_EQ(state.ApplyDataReply(Data(1, 4, "5", 1), seasons, [](int32_t) { return true; }),
              ContestDataOutcome::NewSeason);
    // The reply for season 2 is turned down because task 77 is reported as not done. It carries
    // its own look and 9 likes, so the old season and 1 like prove that nothing was taken from it.
    EXPECT_EQ(state.ApplyDataReply(Data(2, 1, "6", 9), seasons, [](int32_t task) { return task != 77; }),
              ContestDataOutcome::Locked);
    EXPECT_EQ(state.SeasonInUse(), 1);
    EXPECT_EQ(state.Likes(), 1);

    pb::GetMatchContestDataReply closed = Data(2, 1);
    closed.mutable_commonreply()->set_code(139);
    // Both failing codes are settled without asking about the task, so no predicate is needed.
    // Code 139 has its own outcome, while 5 is a general failure; neither replaces the record of
    // season 1.
    EXPECT_EQ(state.ApplyDataReply(closed, seasons, nullptr), ContestDataOutcome::NoSeasonOpen);
    closed.mutable_commonreply()->set_code(5);
    EXPECT_EQ(state.ApplyDataReply(closed, seasons, nullptr), ContestDataOutcome::Failed);
    EXPECT_EQ(state.Record()->seasonid(), 1);

    // At 1500 season 2 is still to come, as it starts at 2000. At 2500 no later season exists, so
    // the pointer is null and callers must check it before use.
    EXPECT_EQ(ContestClosed(seasons, 1500).nextSeason->id(), 2);
    EXPECT_EQ(ContestClosed(seasons, 2500).nextSeason, nullptr);
    EXPECT_EQ(ContestClosed(seasons, 2500).toast, "ERRORCODE_139");
}

TEST(ContestRules, RecordRepliesReplaceTheRecordOnlyWhenTheyCarryOne) {
    ContestState state;
    pb::MatchContest login;
    login.set_tickets(3);
    state.TakeFromLogin(&login);
    pb::MatchContest later;
    later.set_tickets(9);
    state.TakeFromLogin(&later);
    EXPECT_EQ(state.Record()->tickets(), 3) << "only the first enter-game record initialises the contest";

    pb::MatchContestPraiseReply vote;
    vote.mutable_commonreply();
    EXPECT_TRUE(state.ApplyPraiseReply(vote));
    EXPECT_EQ(state.Record()->tickets(), 3) << "no record: kept";
    vote.mutable_matchcontest()->set_tickets(2);
    EXPECT_TRUE(state.ApplyPraiseReply(vote));
    EXPECT_EQ(state.Record()->tickets(), 2);
    // The refused reply carries a record with 0 tickets; the state must stay at 2.
    vote.mutable_commonreply()->set_code(1);
    vote.mutable_matchcontest()->set_tickets(0);
    EXPECT_FALSE(state.ApplyPraiseReply(vote));
    EXPECT_EQ(state.Record()->tickets(), 2);

    // A sign-up without an own entry changes only the look.
    const auto sent = BuildContestSignUpRequest(kIdentity, "1,2");
    // The reply holds no look, so the new one, 1 and 2, is taken from the request that was sent.
    // This is why the request has to be kept until the reply arrives.
    pb::MatchContestSignUpReply signedUp;
    signedUp.mutable_commonreply();
    EXPECT_TRUE(state.ApplySignUpReply(signedUp, sent));
    EXPECT_EQ(state.Look(), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(state.OwnEntry(), nullptr);
}

TEST(ContestRules, VotesTicketsAndTimers) {
    pb::MatchContest record;
    std::string_view tip;
    EXPECT_FALSE(BuildContestVoteRequest(kIdentity, record, "m2", 0, &tip).has_value());
    EXPECT_EQ(tip, kContestNoTicketsTip);
    record.set_tickets(1);
    (*record.mutable_guildpraises())["m2"] = "";
    // The entry for "m2" has an empty value, so it is the key that marks a mate as already voted
    // for. The mark blocks only vote kind 1, and only for that mate: "m3" is still open.
    EXPECT_FALSE(BuildContestVoteRequest(kIdentity, record, "m2", 1, &tip).has_value());
    EXPECT_EQ(tip, kContestMateVotedTip);
    EXPECT_TRUE(BuildContestVoteRequest(kIdentity, record, "m2", 0).has_value()) << "the public vote ignores it";
    EXPECT_TRUE(BuildContestVoteRequest(kIdentity, record, "m3", 1).has_value());

    record.set_tickets(9);
    EXPECT_FALSE(ContestRedDot(record, true));
    // The red dot needs at least 10 tickets as well as the flag; 9 tickets or a false flag hides
    // it.
    record.set_tickets(10);
    EXPECT_TRUE(ContestRedDot(record, true));
    EXPECT_FALSE(ContestRedDot(record, false));

    cfg::MakeupContestConfigItem season;
    season.set_ticketnum(10);
    season.set_recovertime(3600);
    // The countdown is the recovery time less the time since the last calculation: at 4595 it is
    // 3600 - 3595 = 5 seconds. From 4600 on it stays at "00:00" and does not go negative.
    record.set_lastcaculatetime(1000);
    EXPECT_EQ(TicketCountdownText(record, season, 1000), std::nullopt) << "at the ticket limit";
    record.set_tickets(4);
    EXPECT_EQ(TicketCountdownText(record, season, 1000), "60:00");
    EXPECT_EQ(TicketCountdownText(record, season, 4595), "00:05");
    EXPECT_EQ(TicketCountdownText(record, season, 4600), "00:00");
    EXPECT_EQ(TicketCountdownText(record, season, 9000), "00:00");

    // The cooldown lasts 600 seconds with its end excluded: 599 seconds after the sign-up it still
    // holds, at 600 it is over. A sign-up time of 0 must be treated separately, as 10 seconds
    // after it would otherwise fall inside the cooldown.
    EXPECT_TRUE(SignUpCoolingDown(1000, 1599));
    EXPECT_FALSE(SignUpCoolingDown(1000, 1600));
    EXPECT_FALSE(SignUpCoolingDown(0, 10)) << "never signed up";
}

} // namespace
} // namespace orvel::test
