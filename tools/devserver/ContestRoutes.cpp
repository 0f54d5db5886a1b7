/*
 * Plays the contest in memory: each player's tickets, votes and look, and the likes that players
 * give to the robots. Requests reach handlers that take the state's mutex and, where a player is
 * concerned, call PlayerOf, which first brings that player's record up to the current time. A vote
 * spends a ticket and raises the vote count, which takerwd then trades for rewards. The handlers
 * keep a raw pointer to the world's state, so the ContestWorld must outlive the server's use of
 * them.
 */
#include "ContestRoutes.h"

#include "RouteReplies.h"

#include "platform/core/CompilerWarnings.h"
#include "platform/core/Log.h"

#include "PBMatchContest.pb.h"

#include <fmt/format.h>

#include <algorithm>

namespace orvel::tools::devserver {

namespace {

using test::GameServerFake;
using Answer = GameServerFake::Answer;
using Received = GameServerFake::Received;
namespace log = platform::log;

// The sample content's seasons: id, start and end (both exclusive).
struct Season {
    int32_t id;
    int64_t from;
    int64_t to;
};
// Adjacent seasons share a boundary that belongs to neither: 1767225599 is in season 1, 1767225600
// in none and 1767225601 in season 2.
constexpr Season kSeasons[] = {{1, 1735689600, 1767225600}, {2, 1767225600, 2082758400}, {3, 2082758400, 2114380800}};

// Joins the parts of the look with commas into one string, which goes into the same `otherdata`
// field as a player's own look.
std::string LookOf(const WorldRobot& robot) {
    return fmt::format("{}", fmt::join(robot.look, ","));
}

} // namespace

// Returns 0 when no season is open. PlayerOf stores that 0 as the season id as well, so a record
// can belong to "no season".
int32_t ContestSeasonAt(int64_t unixSeconds) {
    for (const Season& season : kSeasons) {
        if (unixSeconds > season.from && unixSeconds < season.to) {
            return season.id;
        }
    }
    return 0;
}

// `record` is the part sent to the client as it is; the other fields stay on the server and shape
// its replies.
struct Player {
    pb::MatchContest record;
    // Needed because a blank record has season id 0, the same as "no season open": without the
    // flag, a player first seen outside a season would not get the starting tickets and votes.
    bool initialised = false;
    std::string look; // empty: no entry this season
    std::string name;
    int32_t likes = 0;
    // Once set by the takecaculaterwd handler, AddResults adds nothing more for this player.
    bool resultTaken = false;
    // Keeps counting up; Pair reduces it modulo the number of robots when it picks one.
    size_t nextPartner = 0;
};

struct ContestWorld::State {
    // Guards the players and the robots' likes. The methods of State do not lock; their callers
    // do. Locking inside them would deadlock, since std::mutex is not recursive and List calls
    // PlayerOf.
    std::mutex mutex;
    ContestWorldOptions options;
    std::map<std::string, Player> players;
    // Votes received since the start, by robot id, on top of the robot's own `praise`. They are
    // shared by all players.
    std::map<std::string, int32_t> robotLikes;

    // Without a clock the time is 0, which lies in no season.
    int64_t Now() const { return options.now ? options.now() : 0; }

    // The player's record, its tickets recovered up to now and reset at a new season.
    Player& PlayerOf(const std::string& userId) {
        const int64_t now = Now();
        const int32_t season = ContestSeasonAt(now);
        Player& player = players[userId];
        pb::MatchContest& r = player.record;
        // A new season id also covers the step into or out of a gap between seasons, as 0 differs
        // from any real id.
        if (!player.initialised || r.seasonid() != season) {
            player.initialised = true;
            // Clearing also empties `guildpraises`, so guild mates can be voted for again in the
            // new season.
            r.Clear();
            r.set_seasonid(season);
            r.set_tickets(kContestTicketCap);
            r.set_votetimes(options.startVotes);
            r.set_lastcaculatetime(now);
            r.set_lastrefreshtime(now);
            player.look.clear();
            player.likes = 0;
        }
        // The stamp moves by whole intervals rather than to `now`, so a partly elapsed interval is
        // not lost: after 2.5 intervals two tickets are added and half an interval still counts
        // towards the next.
        while (r.tickets() < kContestTicketCap && now - r.lastcaculatetime() >= kContestRecoverSeconds) {
            r.set_tickets(r.tickets() + 1);
            r.set_lastcaculatetime(r.lastcaculatetime() + kContestRecoverSeconds);
        }
        // A full player gathers no waiting time; otherwise hours spent at the cap would turn into
        // instant tickets after the next vote.
        if (r.tickets() >= kContestTicketCap) {
            r.set_lastcaculatetime(now);
        }
        return player;
    }

    int32_t LikesOf(const WorldRobot& robot) const {
        const auto it = robotLikes.find(robot.userId);
        return robot.praise + (it != robotLikes.end() ? it->second : 0);
    }

    pb::PackRankData Entry(const WorldRobot& robot) const {
        pb::PackRankData row;
        row.mutable_base()->set_userid(robot.userId);
        row.mutable_base()->set_name(robot.name);
        row.mutable_base()->set_score(LikesOf(robot));
        row.set_otherdata(LookOf(robot));
        return row;
    }

    // The name is the one last seen by FillEnterGame, and is empty before that.
    pb::PackRankData OwnEntry(const std::string& userId, const Player& player) const {
        pb::PackRankData row;
        row.mutable_base()->set_userid(userId);
        row.mutable_base()->set_name(player.name);
        row.mutable_base()->set_score(player.likes);
        row.set_otherdata(player.look);
        return row;
    }

    // The next two robots for the public vote, in turn.
    void Pair(Player& player, google::protobuf::RepeatedPtrField<pb::PackRankData>& partners) {
        // With three robots, successive calls give the first and second, then the third and first.
        // A single robot is given twice; with none the loop does not run, which also avoids a
        // modulo by zero.
        const auto& robots = options.robots;
        for (size_t i = 0; i < 2 && !robots.empty(); ++i) {
            *partners.Add() = Entry(robots[player.nextPartner++ % robots.size()]);
        }
    }

    // Builds the ranking afresh on each call from the robots and, if the player has entered a
    // look, the player's own row.
    pb::GetUserRankDataReply List(const std::string& userId) {
        struct Row {
            pb::PackRankData data;
            bool own = false;
        };
        std::vector<Row> rows;
        for (const WorldRobot& robot : options.robots) {
            rows.push_back({Entry(robot)});
        }
        // This may insert the player. References into a std::map survive insertions, so a caller
        // may hold its own Player reference across this call.
        Player& player = PlayerOf(userId);
        if (!player.look.empty()) {
            rows.push_back({OwnEntry(userId, player), true});
        }
        // The player's row was added last and the sort is stable, so on equal scores the player
        // ranks below the robots.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const Row& a, const Row& b) { return a.data.base().score() > b.data.base().score(); });
        pb::GetUserRankDataReply reply;
        reply.mutable_commonreply()->set_code(0);
        for (size_t i = 0; i < rows.size(); ++i) {
            *reply.add_rankdata() = rows[i].data;
            if (rows[i].own) {
                // Ranks count from 1, and the percentage is rounded down: third of five rows gives
                // 3 * 100 / 5 = 60.
                reply.set_rank(static_cast<int32_t>(i) + 1);
                reply.set_selfscore(player.likes);
                reply.set_percent(static_cast<int32_t>((i + 1) * 100 / rows.size()));
            }
        }
        // Without an entry the rank is left at its default of 0 and the percentage is 100.
        if (player.look.empty()) {
            reply.set_percent(100);
        }
        return reply;
    }
};

ContestWorld::ContestWorld(ContestWorldOptions options) : m_state(std::make_unique<State>()) {
    m_state->options = std::move(options);
}

ContestWorld::~ContestWorld() = default;

void ContestWorld::FillEnterGame(const std::string& userId, pb::UserDB& user) {
    std::lock_guard lock(m_state->mutex);
    Player& player = m_state->PlayerOf(userId);
    // `user` must already carry its base name when it is passed in, because this is where the
    // contest learns it.
    player.name = user.base().name();
    *user.mutable_matchcontest() = player.record;
}

void ContestWorld::AddResults(const std::string& userId, pb::GetUserCaculateResultReply& reply) {
    std::lock_guard lock(m_state->mutex);
    Player& player = m_state->PlayerOf(userId);
    // Read after PlayerOf, so it is the season of this moment. Seasons 0 and 1 have no earlier
    // season to report on.
    const int32_t season = player.record.seasonid();
    // Only a player who took part (entered a look) has a settled result to see.
    if (player.resultTaken || season <= 1 || player.look.empty()) {
        return;
    }
    // The previous season was settled with the player outside the ranked places.
    pb::CaculateResult& result = *reply.add_results();
    result.set_rankid(kContestRankId);
    // In season 2 the result is for season 1, named both here and in `extradata`.
    result.set_secondrankid(static_cast<uint32_t>(season - 1));
    result.set_rank(0);
    result.set_percent(12);
    result.set_extradata(season - 1);
    result.set_stime(m_state->Now());
    result.mutable_rankdata()->mutable_base()->set_userid(userId);
    result.mutable_rankdata()->mutable_base()->set_name(player.name);
    result.mutable_rankdata()->mutable_base()->set_score(6);
}

pb::GetUserRankDataReply ContestWorld::RankList(const std::string& userId) {
    std::lock_guard lock(m_state->mutex);
    return m_state->List(userId);
}

std::vector<std::string> AddContestRoutes(GameServerFake& server, ContestWorld& world) {
    ContestWorld::State* state = world.m_state.get();

    server.Handle("brindle/contest/data", [state](const Received& received) {
        const auto asked = Parsed<pb::GetMatchContestDataRequest>(received);
        std::lock_guard lock(state->mutex);
        // Tested before PlayerOf, so asking while the contest is closed neither creates nor resets
        // a record.
        if (ContestSeasonAt(state->Now()) == 0) {
            return Refuse<pb::GetMatchContestDataReply>(kContestClosedCode, "no season is open");
        }
        Player& player = state->PlayerOf(asked.accountid());
        pb::GetMatchContestDataReply reply;
        *reply.mutable_matchcontest() = player.record;
        if (!player.look.empty()) {
            *reply.mutable_rankdata() = state->OwnEntry(asked.accountid(), player);
            // The rank is not stored; it is worked out from the whole list, under the lock already
            // held.
            reply.set_rank(state->List(asked.accountid()).rank());
        }
        return Ok(reply);
    });

    server.Handle("brindle/contest/signup", [state](const Received& received) {
        const auto asked = Parsed<pb::MatchContestSignUpRequest>(received);
        std::lock_guard lock(state->mutex);
        Player& player = state->PlayerOf(asked.accountid());
        // Signing up again replaces the look and costs no ticket.
        player.look = asked.makeups();
        log::Info("[devserver] {} entered the contest with {}", asked.accountid(), player.look);
        pb::MatchContestSignUpReply reply;
        *reply.mutable_matchcontest() = player.record;
        return Ok(reply);
    });

    server.Handle("brindle/contest/lookup", [state](const Received& received) {
        const auto asked = Parsed<pb::GetMatchContestPartnerRequest>(received);
        std::lock_guard lock(state->mutex);
        Player& player = state->PlayerOf(asked.accountid());
        pb::GetMatchContestPartnerReply reply;
        // Type 1 lists every robot and leaves the turn alone; any other type gets the next pair
        // and so moves the turn on.
        if (asked.praisetype() == 1) {
            // The guild mates: every robot stands in for one.
            for (const WorldRobot& robot : state->options.robots) {
                *reply.add_partners() = state->Entry(robot);
            }
        } else {
            state->Pair(player, *reply.mutable_partners());
        }
        *reply.mutable_matchcontest() = player.record;
        return Ok(reply);
    });

    server.Handle("brindle/contest/vote", [state](const Received& received) {
        const auto asked = Parsed<pb::MatchContestPraiseRequest>(received);
        std::lock_guard lock(state->mutex);
        Player& player = state->PlayerOf(asked.accountid());
        pb::MatchContest& r = player.record;
        // All refusals come before the first change of the vote itself, so a refused vote costs no
        // ticket and gives no like.
        if (r.tickets() <= 0) {
            return Refuse<pb::MatchContestPraiseReply>(kContestNoTicketsCode, "no tickets left");
        }
        // Applies to guild votes alone: one per mate until the record is cleared, while a public
        // vote may go to the same robot again.
        if (asked.praisetype() == 1 && r.guildpraises().contains(asked.targetid())) {
            return Refuse<pb::MatchContestPraiseReply>(kContestMateVotedCode, "guild mate already voted for");
        }
        const auto& robots = state->options.robots;
        const bool known = std::any_of(robots.begin(), robots.end(),
                                       [&](const WorldRobot& robot) { return robot.userId == asked.targetid(); });
        if (!known) {
            return Refuse<pb::MatchContestPraiseReply>(1, "unknown entry");
        }
        // Has to come before the ticket is taken, as the count is below the cap afterwards.
        if (r.tickets() >= kContestTicketCap) {
            r.set_lastcaculatetime(state->Now()); // recovery starts with the first ticket spent
        }
        r.set_tickets(r.tickets() - 1);
        r.set_votetimes(r.votetimes() + 1);
        // A robot without votes yet starts at 0 here. The like shows in its score for every
        // player.
        ++state->robotLikes[asked.targetid()];
        // Only the presence of the key is tested by the check above, not the value stored under
        // it.
        if (asked.praisetype() == 1) {
            ORVEL_GCC12_STRING_COPY_BEGIN(*r.mutable_guildpraises())
            [asked.targetid()] = "1";
            ORVEL_WARNINGS_END
        }
        pb::MatchContestPraiseReply reply;
        // A public vote brings the next pair along, so the client can go on without another
        // lookup.
        if (asked.praisetype() == 0) {
            state->Pair(player, *reply.mutable_partners());
        }
        *reply.mutable_matchcontest() = r;
        return Ok(reply);
    });

    server.Handle("brindle/contest/takerwd", [state](const Received& received) {
        const auto asked = Parsed<pb::TakeMatchContestRewardRequest>(received);
        std::lock_guard lock(state->mutex);
        Player& player = state->PlayerOf(asked.accountid());
        if (player.record.votetimes() < kContestVotesPerReward) {
            return Refuse<pb::TakeMatchContestRewardReply>(kContestRewardNotReadyCode, "too few votes");
        }
        // Only one reward's worth is taken off, so surplus votes count towards the next: two votes
        // over the threshold leave two.
        player.record.set_votetimes(player.record.votetimes() - kContestVotesPerReward);
        pb::TakeMatchContestRewardReply reply;
        *reply.mutable_matchcontest() = player.record;
        return Ok(reply);
    });

    server.Handle("brindle/user/caculateranklist", [state](const Received& received) {
        const auto asked = Parsed<pb::GetUserCaculateResultRankListRequest>(received);
        pb::GetUserCaculateResultRankListReply reply;
        // Any other rank id gets a successful reply with an empty list. The robots are sent in
        // their stored order, not sorted by likes.
        if (asked.rankid() == static_cast<uint32_t>(kContestRankId)) {
            std::lock_guard lock(state->mutex);
            for (const WorldRobot& robot : state->options.robots) {
                *reply.add_rankdata() = state->Entry(robot);
            }
        }
        return Ok(reply);
    });

    server.Handle("brindle/user/takecaculaterwd", [state](const Received& received) {
        const auto asked = Parsed<pb::TakeUserCaculateResultRewardRequest>(received);
        // For other rank ids the reply is a plain success and nothing is remembered; for the
        // contest a second request is refused.
        if (asked.rankid() == static_cast<uint32_t>(kContestRankId)) {
            std::lock_guard lock(state->mutex);
            Player& player = state->PlayerOf(asked.accountid());
            if (player.resultTaken) {
                return Refuse<pb::TakeUserCaculateResultRewardReply>(1, "result reward already taken");
            }
            player.resultTaken = true;
        }
        return Ok(pb::TakeUserCaculateResultRewardReply());
    });

    // These repeat the paths registered above, so a route that is added or renamed must be changed
    // in both places.
    return {"brindle/contest/data",        "brindle/contest/signup",  "brindle/contest/lookup",
            "brindle/contest/vote",        "brindle/contest/takerwd", "brindle/user/caculateranklist",
            "brindle/user/takecaculaterwd"};
}

} // namespace orvel::tools::devserver
