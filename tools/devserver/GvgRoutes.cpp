/*
 * Lays a guild event's scores over answers that were registered earlier on the same paths. Won
 * points come in through the increment route, and the member, rank, reward and state routes read
 * them back from one GvgWorld that the handlers share. The reward route also marks a player as
 * settled, which the state route then reports in the reward phase. Clubs and their members aren't
 * stored here: the handlers ask the earlier guild answers for them and add the scores. Requests
 * for another list or activity go on to the earlier handler, or get an empty success when there is
 * none.
 */
#include "GvgRoutes.h"

#include "RouteReplies.h"

#include "schema/protocol/UnpackReply.h"

#include "PBActivity.pb.h"
#include "PBGuild.pb.h"
#include "PBRanklist.pb.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <set>

namespace orvel::tools::devserver {

namespace {

using test::GameServerFake;
using Answer = GameServerFake::Answer;
using Received = GameServerFake::Received;

// Held by shared_ptr in the handlers, so it outlives AddGvgRoutes. The mutex guards both
// containers, and handlers run under it whenever they touch either.
struct GvgWorld {
    std::mutex mutex;
    // Event scores by user id; the seeded club members start with theirs.
    std::map<std::string, int32_t, std::less<>> scores{{"npc_ava", 140}, {"npc_lea", 85}, {"npc_sam", 0},
                                                       {"npc_noa", 260}, {"npc_ivy", 30}, {"npc_kim", 0}};
    // User ids whose reward take succeeded. Nothing removes an entry, so a player settles once for
    // as long as this world lives.
    std::set<std::string, std::less<>> settled;

    // The caller must hold the mutex. It looks up with find rather than operator[], so asking
    // about an unknown id gives 0 without adding a row.
    int32_t Score(std::string_view userId) {
        const auto it = scores.find(userId);
        return it != scores.end() ? it->second : 0;
    }
};

} // namespace

void AddGvgActivity(DevWorld& world) {
    world.AddActivity(kGvgActivityId, 1);
}

std::vector<std::string> AddGvgRoutes(GameServerFake& server) {
    auto world = std::make_shared<GvgWorld>();
    // The earlier handlers are fetched before any Handle call below replaces them. Fetched later,
    // a wrapper would find itself on its path and call itself without end.
    const GameServerFake::Handler ranks = server.HandlerOf("brindle/getranklist");
    const GameServerFake::Handler members = server.HandlerOf("brindle/guild/member");
    const GameServerFake::Handler clubs = server.HandlerOf("brindle/guild/ranklist");
    const GameServerFake::Handler states = server.HandlerOf("brindle/activity/state");
    const GameServerFake::Handler takes = server.HandlerOf("brindle/activity/takerwd");
    const GameServerFake::Handler increments = server.HandlerOf("brindle/incrranklist");

    server.Handle("brindle/incrranklist", [world, increments](const Received& r) {
        const auto q = Parsed<pb::IncrUserRankListRequest>(r);
        if (q.rankid() != static_cast<uint32_t>(kGvgActivityId)) {
            return increments ? increments(r) : Ok(pb::IncrUserRankListReply());
        }
        std::lock_guard lock(world->mutex);
        // operator[] starts a player without a score at 0.
        int32_t& score = world->scores[q.accountid()];
        // The sum is made in 64 bits and capped, so it can't wrap: 2147483600 plus 100 is stored
        // as 2147483647. A negative increment counts as 0, so a score never falls.
        score = static_cast<int32_t>(
            std::min<int64_t>(int64_t{score} + std::max(0, q.rankdata().base().score()), INT32_MAX));
        return Ok(pb::IncrUserRankListReply());
    });

    server.Handle("brindle/guild/member", [world, members](const Received& r) {
        const auto q = Parsed<pb::GetGuildMemberListRequest>(r);
        auto reply = Ask<pb::GetGuildMemberListReply>(members, r.path, q);
        if (!reply) {
            return Ok(pb::GetGuildMemberListReply());
        }
        // Without the flag the earlier answer passes through with its own scores untouched.
        if (q.gvgflag() == 1) {
            std::lock_guard lock(world->mutex);
            // Cleared first and refilled in member list order, because a score belongs to the
            // member at the same index.
            reply->clear_gvgscores();
            for (const pb::GuildMember& member : reply->memberlist()) {
                reply->add_gvgscores(world->Score(member.basedata().accountid()));
            }
        }
        return GameServerFake::Reply(*reply);
    });

    server.Handle("brindle/getranklist", [world, ranks, clubs, members](const Received& r) {
        const auto q = Parsed<pb::GetUserRankDataRequest>(r);
        if (q.rankid() != static_cast<uint32_t>(kGvgActivityId)) {
            return ranks ? ranks(r) : Ok(pb::GetUserRankDataReply());
        }
        // The club list is asked for in the name of the requesting player, through the earlier
        // guild handler and before the mutex is taken.
        pb::GetGuildRankListRequest asked;
        asked.set_accountid(q.accountid());
        const auto listed = Ask<pb::GetGuildRankListReply>(clubs, "brindle/guild/ranklist", asked);
        struct Row {
            pb::PackRankData data;
            bool own = false;
        };
        std::vector<Row> rows;
        // A named empty list makes both arms of the conditional lvalues of one type, so the loop
        // walks the reply's list in place without a copy.
        static const google::protobuf::RepeatedPtrField<pb::GuildElem> kNoClubs;
        for (const pb::GuildElem& club : listed ? listed->guildlist() : kNoClubs) {
            pb::GetGuildMemberListRequest membersAsked;
            membersAsked.set_accountid(q.accountid());
            membersAsked.set_guildid(club.guildbase().guildid());
            // Calls the captured earlier handler, not the wrapper registered above. The mutex is
            // taken after this call and released at the end of each club's turn, so it isn't held
            // while another handler runs.
            const auto mates = Ask<pb::GetGuildMemberListReply>(members, "brindle/guild/member", membersAsked);
            int64_t total = 0;
            bool own = false;
            std::lock_guard lock(world->mutex);
            static const google::protobuf::RepeatedPtrField<pb::GuildMember> kNoMembers;
            for (const pb::GuildMember& member : mates ? mates->memberlist() : kNoMembers) {
                // A club of npc_ava (140) and npc_lea (85) would total 225 at the start. The total
                // is 64-bit and is capped when it goes into the row.
                total += world->Score(member.basedata().accountid());
                // The player's own club is recognised by finding the player among its members.
                own = own || member.basedata().accountid() == q.accountid();
            }
            Row& row = rows.emplace_back();
            row.own = own;
            row.data.mutable_base()->set_userid(fmt::format("{}", club.guildbase().guildid()));
            row.data.mutable_base()->set_name(club.guildbase().name());
            row.data.mutable_base()->set_score(static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX)));
            row.data.mutable_base()->set_headurl(fmt::format("{}", club.guildbase().badgeid()));
        }
        // Stable, so clubs with equal totals keep the order of the guild list.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const Row& a, const Row& b) { return a.data.base().score() > b.data.base().score(); });
        pb::GetUserRankDataReply reply;
        for (size_t i = 0; i < rows.size(); ++i) {
            *reply.add_rankdata() = rows[i].data;
            // Places count from 1: with totals 260, 225 and 30 and the player in the second club,
            // the rank is 2. A player in no listed club leaves the rank unset.
            if (rows[i].own) {
                reply.set_rank(static_cast<int32_t>(i) + 1);
            }
        }
        return Ok(reply);
    });

    server.Handle("brindle/activity/takerwd", [world, takes](const Received& r) {
        const auto q = Parsed<pb::TakeActivityRankRewardRequest>(r);
        if (q.activityid() != kGvgActivityId) {
            return takes ? takes(r) : Ok(pb::TakeActivityRankRewardReply());
        }
        std::lock_guard lock(world->mutex);
        // insert both tests and marks under one lock, so of two simultaneous takes by one player
        // exactly one succeeds.
        if (!world->settled.insert(q.accountid()).second) {
            return Refuse<pb::TakeActivityRankRewardReply>(kAlreadyTaken, "the settlement was taken");
        }
        pb::TakeActivityRankRewardReply reply;
        reply.mutable_gvgdata()->set_hascaculate(1);
        reply.mutable_gvgdata()->set_scores(world->Score(q.accountid()));
        return Ok(reply);
    });

    server.Handle("brindle/activity/state", [world, states](const Received& r) {
        const auto q = Parsed<pb::GetActivityStateRequest>(r);
        if (q.activityid() != kGvgActivityId || !states) {
            return states ? states(r) : Ok(pb::GetActivityStateReply());
        }
        // The earlier answer decides the phase; this handler just replaces the activity data.
        auto reply = Ask<pb::GetActivityStateReply>(states, r.path, q);
        if (!reply) {
            return states(r);
        }
        std::lock_guard lock(world->mutex);
        if (reply->state() == pb::GetActivityStateReply::ActivityRwd) {
            // Doubled braces are literal braces to fmt. Once npc_noa has settled with the starting
            // score, this gives {"HasCaculate": 1, "Scores": 260}.
            reply->set_activitydata(fmt::format(R"({{"HasCaculate": {}, "Scores": {}}})",
                                                world->settled.contains(q.accountid()) ? 1 : 0,
                                                world->Score(q.accountid())));
        } else if (reply->state() == pb::GetActivityStateReply::ActivityOpen) {
            // While the event is open the flag is written as 0 without looking at `settled`. In
            // other phases the earlier data stays as it was.
            reply->set_activitydata(fmt::format(R"({{"HasCaculate": 0, "Scores": {}}})", world->Score(q.accountid())));
        }
        return GameServerFake::Reply(*reply);
    });

    // The guild rank list path is missing on purpose of scope: it is asked for the clubs but keeps
    // its earlier handler.
    return {"brindle/incrranklist", "brindle/guild/member", "brindle/getranklist", "brindle/activity/takerwd",
            "brindle/activity/state"};
}

} // namespace orvel::tools::devserver
