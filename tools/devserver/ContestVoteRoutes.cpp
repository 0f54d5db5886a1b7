/*
 * Keeps each player's contest record in memory and answers three contest paths from it, with the
 * robots that have a look as the entries to vote on. AddContestVoteRoutes builds a new Votes, puts
 * it in World() and hands the same pointer to its handlers, while ContestVoteRecord reads the
 * world installed last. The three handlers and ContestVoteRecord all go through Record, which
 * creates the player and brings the tickets up to date, so a vote is judged on recovered tickets.
 * The mutex in Votes covers records, entries and the rotation of pairs, and callers of Record and
 * Pair must hold it.
 */
#include "ContestVoteRoutes.h"

#include "platform/core/Log.h"

#include "PBMatchContest.pb.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace orvel::tools::devserver {

namespace {

using test::GameServerFake;

constexpr int32_t kTicketNum = 10;
constexpr int64_t kRecoverSeconds = 600;
constexpr int32_t kPerReward = 20;
constexpr int32_t kStartVotes = 18;
constexpr int32_t kContestRankId = 3000;

// The sample content's seasons: their starts in Unix seconds, each running until the next one starts.
struct Season {
    int32_t id;
    int64_t start;
};
// The starts must stay in ascending order, since SeasonAt keeps the last one that matches:
// 1800000000 gives season 2, and a time before the first start falls back to season 1.
constexpr Season kSeasons[] = {{1, 1735689600}, {2, 1767225600}, {3, 2082758400}};

int32_t SeasonAt(int64_t now) {
    int32_t season = kSeasons[0].id;
    for (const Season& s : kSeasons) {
        if (now > s.start) {
            season = s.id;
        }
    }
    return season;
}

struct Votes {
    std::mutex mutex;
    std::map<std::string, pb::MatchContest, std::less<>> players;
    std::vector<pb::PackRankData> entries;
    size_t nextPair = 0;
    std::function<int64_t()> now;

    // The record with the tickets recovered up to now.
    pb::MatchContest& Record(std::string_view accountId, int64_t at) {
        auto it = players.find(accountId);
        if (it == players.end()) {
            pb::MatchContest fresh;
            fresh.set_seasonid(SeasonAt(at));
            fresh.set_tickets(kTicketNum);
            fresh.set_lastcaculatetime(at);
            fresh.set_votetimes(kStartVotes);
            it = players.emplace(std::string(accountId), std::move(fresh)).first;
        }
        pb::MatchContest& record = it->second;
        // At the cap no time is saved up: the recovery clock moves along with each call, so the
        // first ticket spent takes its full 600 s to come back.
        if (record.tickets() >= kTicketNum) {
            record.set_lastcaculatetime(at);
        } else {
            // Only whole steps are paid out and the rest keeps counting: 7 tickets counted from
            // 1000 and read at 2500 give back 2, so 9 tickets counted from 2200. A clock that went
            // backwards gives back nothing.
            const int64_t back = (at - record.lastcaculatetime()) / kRecoverSeconds;
            if (back > 0) {
                // The sum is capped in 64 bits before it is narrowed, so a very long absence
                // cannot overflow the ticket count.
                const int32_t tickets = static_cast<int32_t>(std::min<int64_t>(kTicketNum, record.tickets() + back));
                record.set_tickets(tickets);
                record.set_lastcaculatetime(tickets >= kTicketNum ? at
                                                                  : record.lastcaculatetime() + back * kRecoverSeconds);
            }
        }
        return record;
    }
    // Deals copies of the next two entries in a rotation shared by all players: with A, B and C
    // the pairs are A B, C A, B C. Fewer than two entries give an empty pair, which also keeps the
    // modulo away from zero.
    std::vector<pb::PackRankData> Pair() {
        std::vector<pb::PackRankData> pair;
        for (size_t i = 0; i < 2 && entries.size() >= 2; ++i) {
            pair.push_back(entries[nextPair % entries.size()]);
            ++nextPair;
        }
        return pair;
    }
};

std::shared_ptr<Votes>& World() {
    static std::shared_ptr<Votes> world = std::make_shared<Votes>();
    return world;
}

template <class Request> Request Parsed(const GameServerFake::Received& received) {
    Request request;
    request.ParseFromString(received.body);
    return request;
}

template <class Reply> GameServerFake::Answer Answer(Reply reply, int32_t code = 0) {
    reply.mutable_commonreply()->set_code(code);
    return GameServerFake::Reply(reply);
}

std::string LookText(const std::vector<int32_t>& look) {
    std::string text;
    for (const int32_t id : look) {
        text += (text.empty() ? "" : ",") + std::to_string(id);
    }
    return text;
}

} // namespace

// Works before any routes are added too, on an empty world, because the time comes from the caller
// and the world's own clock is not used. The result is copied out while the lock is held.
pb::MatchContest ContestVoteRecord(std::string_view accountId, int64_t now) {
    const std::shared_ptr<Votes> votes = World();
    std::lock_guard lock(votes->mutex);
    return votes->Record(accountId, now);
}

std::vector<std::string> AddContestVoteRoutes(GameServerFake& server, ContestVoteOptions options) {
    std::shared_ptr<Votes> votes = std::make_shared<Votes>();
    World() = votes;
    votes->now = std::move(options.now);
    // The handlers keep their own pointer to this world, so installing another one later does not
    // pull it from under them.
    for (size_t i = 0; i < options.robots.size(); ++i) {
        const WorldRobot& robot = options.robots[i];
        if (robot.look.empty()) {
            continue;
        }
        pb::PackRankData entry;
        entry.mutable_base()->set_userid(robot.userId);
        entry.mutable_base()->set_name(robot.name);
        const auto score = robot.scores.find(kContestRankId);
        // A robot without a contest score gets one from its place in the seed list, where robots
        // without a look count too: index 2 gives 8 + 2 * 3 = 14.
        entry.mutable_base()->set_score(score != robot.scores.end() ? score->second : 8 + static_cast<int32_t>(i) * 3);
        entry.set_otherdata(LookText(robot.look));
        votes->entries.push_back(std::move(entry));
    }

    server.Handle("brindle/contest/lookup", [votes](const GameServerFake::Received& received) {
        const auto request = Parsed<pb::GetMatchContestPartnerRequest>(received);
        std::lock_guard lock(votes->mutex);
        pb::GetMatchContestPartnerReply reply;
        *reply.mutable_matchcontest() = votes->Record(request.accountid(), votes->now());
        // The guild mates' list is the guild world's; this world has no guild mates with entries.
        if (request.praisetype() == 0) {
            for (pb::PackRankData& entry : votes->Pair()) {
                *reply.add_partners() = std::move(entry);
            }
        }
        return Answer(reply);
    });
    server.Handle("brindle/contest/vote", [votes](const GameServerFake::Received& received) {
        const auto request = Parsed<pb::MatchContestPraiseRequest>(received);
        std::lock_guard lock(votes->mutex);
        pb::MatchContestPraiseReply reply;
        pb::MatchContest& record = votes->Record(request.accountid(), votes->now());
        const bool mate = request.praisetype() == 1;
        int32_t code = 0;
        // Tickets are checked first, so a player with none who votes again for the same mate gets
        // code 1, not 2. A refusal changes nothing but still returns the current record.
        if (record.tickets() <= 0) {
            code = 1;
        } else if (mate && record.guildpraises().contains(request.targetid())) {
            code = 2;
        }
        if (code == 0) {
            if (record.tickets() >= kTicketNum) {
                record.set_lastcaculatetime(votes->now());
            }
            record.set_tickets(record.tickets() - 1);
            record.set_votetimes(record.votetimes() + 1);
            if (mate) {
                (*record.mutable_guildpraises())[request.targetid()] = "1";
            } else {
                for (pb::PackRankData& entry : votes->Pair()) {
                    *reply.add_partners() = std::move(entry);
                }
            }
            // The score lives in the entry itself, so later pairs show the new value to every
            // player. A target that is not an entry changes no score, and the vote still counts.
            for (pb::PackRankData& entry : votes->entries) {
                if (entry.base().userid() == request.targetid()) {
                    entry.mutable_base()->set_score(entry.base().score() + 1);
                }
            }
            platform::log::Info("[devserver] {} voted for {} ({} tickets left, {} votes counted)", request.accountid(),
                                request.targetid(), record.tickets(), record.votetimes());
        }
        *reply.mutable_matchcontest() = record;
        return Answer(reply, code);
    });
    server.Handle("brindle/contest/takerwd", [votes](const GameServerFake::Received& received) {
        const auto request = Parsed<pb::TakeMatchContestRewardRequest>(received);
        std::lock_guard lock(votes->mutex);
        pb::TakeMatchContestRewardReply reply;
        pb::MatchContest& record = votes->Record(request.accountid(), votes->now());
        const bool ready = record.votetimes() >= kPerReward;
        if (ready) {
            // Votes beyond the price stay for the next reward: 23 counted votes leave 3.
            record.set_votetimes(record.votetimes() - kPerReward);
            platform::log::Info("[devserver] {} took a vote reward", request.accountid());
        }
        *reply.mutable_matchcontest() = record;
        return Answer(reply, ready ? 0 : 1);
    });
    return {"brindle/contest/lookup", "brindle/contest/vote", "brindle/contest/takerwd"};
}

} // namespace orvel::tools::devserver
