/*
 * Keeps donut scores and settled rewards for the guild collect activity and lays its answers over
 * handlers registered earlier. Those handlers are fetched first, then wrapped: a request for
 * another list or activity goes to the earlier one, and the ranking asks the guild handlers for
 * the player's club and its members. The wrappers share one CollectWorld, and its mutex is taken
 * after any earlier handler has answered, so the two worlds' locks are not nested. A won level
 * raises the score, the ranking reads it, and the reward take marks the player for the state
 * answer.
 */
#include "GuildCollectRoutes.h"

#include "RouteReplies.h"

#include "schema/protocol/UnpackReply.h"

#include "PBActivity.pb.h"
#include "PBGuild.pb.h"
#include "PBRanklist.pb.h"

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

// Shared by the handlers below; the mutex guards both containers.
struct CollectWorld {
    std::mutex mutex;
    // Donuts by user id; the seeded club members start with theirs.
    std::map<std::string, int32_t, std::less<>> donuts{{"npc_ava", 120}, {"npc_lea", 64}, {"npc_noa", 210},
                                                       {"npc_ivy", 35}};
    // User ids whose reward take has arrived. Nothing removes them, so a settled player stays
    // settled as long as the handlers live.
    std::set<std::string, std::less<>> settled;

    // Call with the mutex held. It uses find, so asking about an unknown user gives 0 without
    // adding an entry.
    int32_t Donuts(std::string_view userId) {
        const auto it = donuts.find(userId);
        return it != donuts.end() ? it->second : 0;
    }
};

} // namespace

void AddGuildCollectActivity(DevWorld& world) {
    world.AddActivity(kGuildCollectActivityId, 1);
}

std::vector<std::string> AddGuildCollectRoutes(GameServerFake& server) {
    auto world = std::make_shared<CollectWorld>();
    // Fetch these before the Handle calls below: asked for later, a wrapped path would yield the
    // wrapper itself.
    const GameServerFake::Handler ranks = server.HandlerOf("brindle/getranklist");
    const GameServerFake::Handler guilds = server.HandlerOf("brindle/guild/data");
    const GameServerFake::Handler members = server.HandlerOf("brindle/guild/member");
    const GameServerFake::Handler states = server.HandlerOf("brindle/activity/state");
    const GameServerFake::Handler takes = server.HandlerOf("brindle/activity/takerwd");
    const GameServerFake::Handler increments = server.HandlerOf("brindle/incrranklist");

    server.Handle("brindle/incrranklist", [world, increments](const Received& r) {
        const auto q = Parsed<pb::IncrUserRankListRequest>(r);
        if (q.rankid() != static_cast<uint32_t>(kGuildCollectActivityId)) {
            return increments ? increments(r) : Ok(pb::IncrUserRankListReply());
        }
        std::lock_guard lock(world->mutex);
        int32_t& score = world->donuts[q.accountid()];
        // A negative score counts as 0, and the sum is made in 64 bits and capped: 2147483600 plus
        // 100 is stored as 2147483647.
        score = static_cast<int32_t>(
            std::min<int64_t>(int64_t{score} + std::max(0, q.rankdata().base().score()), INT32_MAX));
        return Ok(pb::IncrUserRankListReply());
    });

    server.Handle("brindle/getranklist", [world, ranks, guilds, members](const Received& r) {
        const auto q = Parsed<pb::GetUserRankDataRequest>(r);
        if (q.rankid() != static_cast<uint32_t>(kGuildCollectActivityId)) {
            return ranks ? ranks(r) : Ok(pb::GetUserRankDataReply());
        }
        pb::GetUserRankDataReply reply;
        // The asking player's club and its members.
        pb::GetGuildDataRequest own;
        own.set_accountid(q.accountid());
        const auto club = Ask<pb::GetGuildDataReply>(guilds, "brindle/guild/data", own);
        if (!club || !club->has_guild()) {
            return Ok(reply); // in no club: an empty ranking
        }
        pb::GetGuildMemberListRequest asked;
        asked.set_accountid(q.accountid());
        asked.set_guildid(club->guild().guildbase().guildid());
        const auto listed = Ask<pb::GetGuildMemberListReply>(members, "brindle/guild/member", asked);
        // The pointers lead into `listed`, which has to outlive the rows.
        std::vector<std::pair<const pb::SimpleUser*, int32_t>> rows;
        int64_t total = 0;
        {
            std::lock_guard lock(world->mutex);
            if (listed) {
                for (const pb::GuildMember& member : listed->memberlist()) {
                    const int32_t donuts = world->Donuts(member.basedata().accountid());
                    total += donuts;
                    if (donuts > 0) {
                        rows.emplace_back(&member.basedata(), donuts);
                    }
                }
            }
        }
        // Equal scores keep the member list's order. With the seeded Ava 120, Lea 64 and Sam
        // without donuts, the rows are Ava, Lea and the total is 184.
        std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        for (const auto& [user, donuts] : rows) {
            pb::PackRankData& row = *reply.add_rankdata();
            row.mutable_base()->set_userid(user->accountid());
            row.mutable_base()->set_name(user->name());
            row.mutable_base()->set_score(donuts);
            row.set_otherdata(user->avatar());
            row.set_endlevel(user->endlevel());
        }
        reply.set_otherdata(static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX)));
        return Ok(reply);
    });

    server.Handle("brindle/activity/takerwd", [world, takes](const Received& r) {
        const auto q = Parsed<pb::TakeActivityRankRewardRequest>(r);
        if (q.activityid() != kGuildCollectActivityId) {
            return takes ? takes(r) : Ok(pb::TakeActivityRankRewardReply());
        }
        std::lock_guard lock(world->mutex);
        // Taking again changes nothing and gets the same reply.
        world->settled.insert(q.accountid());
        pb::TakeActivityRankRewardReply reply;
        reply.mutable_guildactive()->set_hascaculate(1);
        return Ok(reply);
    });

    server.Handle("brindle/activity/state", [world, states](const Received& r) {
        const auto q = Parsed<pb::GetActivityStateRequest>(r);
        auto reply = Ask<pb::GetActivityStateReply>(states, r.path, q);
        if (!reply) {
            return Ok(pb::GetActivityStateReply());
        }
        // A closed activity keeps the earlier answer's data; otherwise the data text is replaced
        // whole.
        if (q.activityid() == kGuildCollectActivityId && reply->state() != pb::GetActivityStateReply::ActivityClose) {
            std::lock_guard lock(world->mutex);
            reply->set_activitydata(world->settled.contains(q.accountid()) ? R"({"HasCaculate": 1})"
                                                                            : R"({"HasCaculate": 0})");
        }
        return GameServerFake::Reply(*reply);
    });

    // The two guild paths are asked but not replaced, so they are not listed.
    return {"brindle/incrranklist", "brindle/getranklist", "brindle/activity/takerwd", "brindle/activity/state"};
}

} // namespace orvel::tools::devserver
