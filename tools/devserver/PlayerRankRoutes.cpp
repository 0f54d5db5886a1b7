/*
 * Keeps one ranked group made of fixed world members and the players who upload a score, plus the
 * rewards each player took. The members are built once and never change; uploads and taken rewards
 * live in a ladder shared by the handlers under one mutex. Each upload or list request merges and
 * sorts the group afresh, so places follow the latest scores. Requests for other ranks and
 * activities go to the handlers passed in where there are any, and a taken reward changes the
 * activity state answered later.
 */
#include "PlayerRankRoutes.h"
#include "RouteReplies.h"

#include "PBActivity.pb.h"
#include "PBRanklist.pb.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string_view>
#include <utility>

namespace orvel::tools::devserver {

namespace {

using test::GameServerFake;
using Received = GameServerFake::Received;

// Members that fill the group after the world's ranked robots.
constexpr std::array<std::string_view, 30> kMemberNames = {
    "Amara", "Bea",   "Cleo", "Dina",  "Elif",  "Fleur", "Gwen",  "Hana",   "Ines",  "Jade",
    "Kira",  "Leona", "Maya", "Nadia", "Odile", "Pia",   "Quinn", "Rosa",   "Sana",  "Tess",
    "Uma",   "Vera",  "Wren", "Xenia", "Yara",  "Zoe",   "Ada",   "Bianca", "Carla", "Delia"};

// One row of the group, for a robot, a named filler or a player alike. `look` is sent as the row's
// `OtherData`.
struct Member {
    std::string userId;
    std::string name;
    int32_t score = 0;
    std::string look;
};

// `Group` reads this without locking, so callers hold `mutex`.
struct Ladder {
    std::mutex mutex;
    // Uploaded totals by user id.
    std::map<std::string, Member> players;
    // (user id, reward type) of the periods paid.
    std::set<std::pair<std::string, int32_t>> taken;
};

// Robots without a score for this rank are left out here, though their looks may still dress the
// fillers below.
std::vector<Member> WorldMembers(const DevWorld& world) {
    std::vector<Member> members;
    for (const WorldRobot& robot : world.robots) {
        const auto score = robot.scores.find(kPlayerRankId);
        if (score != robot.scores.end()) {
            members.push_back({robot.userId, robot.name, score->second, fmt::format("{}", fmt::join(robot.look, ","))});
        }
    }
    // Filled up with named members whose scores fall steadily, in the robots' looks.
    for (size_t i = 0; members.size() + 1 < static_cast<size_t>(kPlayerRankGroupSize) && i < kMemberNames.size(); ++i) {
        // Looks go round the robots: with 4 robots, filler 5 wears the look of robot 1. A world
        // without robots gives empty looks.
        const WorldRobot* robot = world.robots.empty() ? nullptr : &world.robots[i % world.robots.size()];
        members.push_back({fmt::format("RK{:06}", i + 1), std::string(kMemberNames[i]),
                           static_cast<int32_t>(1480 - 47 * static_cast<int32_t>(i)),
                           robot != nullptr ? fmt::format("{}", fmt::join(robot->look, ",")) : std::string()});
    }
    return members;
}

// The group by score, high first (a tie keeps the earlier member first).
std::vector<Member> Group(const std::vector<Member>& members, const Ladder& ladder) {
    std::vector<Member> group = members;
    for (const auto& [id, player] : ladder.players) {
        group.push_back(player);
    }
    // Stability matters because players are appended last: one who uploads 1480 stands below a
    // world member with 1480. Tied players keep the order of their user ids.
    std::stable_sort(group.begin(), group.end(), [](const Member& a, const Member& b) { return a.score > b.score; });
    return group;
}

// Places count from 1, which leaves 0 free to mean that the user is not in the group.
int32_t PlaceOf(const std::vector<Member>& group, std::string_view userId) {
    for (size_t i = 0; i < group.size(); ++i) {
        if (group[i].userId == userId) {
            return static_cast<int32_t>(i) + 1;
        }
    }
    return 0;
}

} // namespace

std::vector<std::string> AddPlayerRankRoutes(GameServerFake& server, const DevWorld& world,
                                             PlayerRankRouteOptions others) {
    auto ladder = std::make_shared<Ladder>();
    auto members = std::make_shared<const std::vector<Member>>(WorldMembers(world));

    server.Handle("brindle/updateranklist", [ladder, members](const Received& request) {
        const auto asked = Parsed<::pb::UpdateUserRankRequest>(request);
        ::pb::UpdateUserRankReply reply;
        reply.mutable_commonreply()->set_code(0);
        // Uploads for another rank, or without an account, get code 0 but store nothing and carry
        // no place.
        if (asked.rankid() != static_cast<uint32_t>(kPlayerRankId) || asked.accountid().empty()) {
            return GameServerFake::Reply(reply);
        }
        std::lock_guard lock(ladder->mutex);
        // Adds the player on the first upload and overwrites the same entry afterwards. The latest
        // score counts, even when it is lower than the one before.
        Member& player = ladder->players[asked.accountid()];
        player.userId = asked.accountid();
        player.name = asked.rankdata().base().name();
        player.score = asked.rankdata().base().score();
        player.look = asked.rankdata().otherdata();
        // Worked out after the store and under the same lock, so the place already reflects this
        // upload.
        reply.set_rank(PlaceOf(Group(*members, *ladder), asked.accountid()));
        reply.set_otherdata(kPlayerRankGroup);
        return GameServerFake::Reply(reply);
    });

    server.Handle("brindle/getranklist", [ladder, members, rankList = others.rankList](const Received& request) {
        const auto asked = Parsed<::pb::GetUserRankDataRequest>(request);
        if (asked.rankid() != static_cast<uint32_t>(kPlayerRankId)) {
            // Passed on before the ladder's lock is taken, so the other handler runs without it.
            // Without such a handler the reply is an empty one.
            return rankList ? rankList(request) : GameServerFake::Reply(::pb::GetUserRankDataReply());
        }
        ::pb::GetUserRankDataReply reply;
        reply.mutable_commonreply()->set_code(0);
        std::lock_guard lock(ladder->mutex);
        // A single sorted copy serves both the rows and the place below, so the two agree.
        const std::vector<Member> group = Group(*members, *ladder);
        for (const Member& member : group) {
            ::pb::PackRankData& row = *reply.add_rankdata();
            row.mutable_base()->set_userid(member.userId);
            row.mutable_base()->set_name(member.name);
            row.mutable_base()->set_score(member.score);
            row.set_otherdata(member.look);
        }
        // The asking player's place (0 for one who never uploaded).
        reply.set_rank(asked.accountid().empty() ? 0 : PlaceOf(group, asked.accountid()));
        return GameServerFake::Reply(reply);
    });

    server.Handle("brindle/activity/takerwd", [ladder](const Received& request) {
        const auto asked = Parsed<::pb::TakeActivityRankRewardRequest>(request);
        ::pb::TakeActivityRankRewardReply reply;
        std::lock_guard lock(ladder->mutex);
        // Each reward type is paid once per player, so taking type 0 leaves type 1 open.
        const auto key = std::make_pair(asked.accountid(), asked.rewardtype());
        // The check and the insert below share one lock, so two requests at once cannot both be
        // paid.
        if (asked.activityid() == kPlayerRankId && ladder->taken.contains(key)) {
            reply.mutable_commonreply()->set_code(kAlreadyTaken);
            return GameServerFake::Reply(reply);
        }
        reply.mutable_commonreply()->set_code(0);
        // Another activity's reward is answered with code 0 and not remembered, so it can be taken
        // again.
        if (asked.activityid() == kPlayerRankId) {
            ladder->taken.insert(key);
            ::pb::PersonRank& record = *reply.mutable_personrank();
            record.set_groupid(kPlayerRankGroup);
            // Read after the insert, so the record includes the reward just taken. Type 0 sets the
            // first flag and type 1 the second: a player who took just type 1 gets 0 and 1.
            record.set_hascaculate(ladder->taken.contains({asked.accountid(), 0}) ? 1 : 0);
            record.set_lasthascaculate(ladder->taken.contains({asked.accountid(), 1}) ? 1 : 0);
        }
        return GameServerFake::Reply(reply);
    });

    server.Handle("brindle/activity/state", [ladder, activityState = others.activityState](const Received& request) {
        // Asked first for every activity, since its answer also stands for this one until the
        // player has taken a reward.
        GameServerFake::Answer answer =
            activityState ? activityState(request) : GameServerFake::Reply(::pb::GetActivityStateReply());
        const auto asked = Parsed<::pb::GetActivityStateRequest>(request);
        if (asked.activityid() != kPlayerRankId) {
            return answer;
        }
        std::lock_guard lock(ladder->mutex);
        const bool current = ladder->taken.contains({asked.accountid(), 0});
        const bool previous = ladder->taken.contains({asked.accountid(), 1});
        // Nothing taken yet, so the answer from above goes out unchanged.
        if (!current && !previous) {
            return answer;
        }
        // The period a player took reads as taken from then on.
        ::pb::GetActivityStateReply reply;
        reply.mutable_commonreply()->set_code(0);
        reply.set_state(::pb::GetActivityStateReply::ActivityRwd);
        // The doubled braces are how fmt writes a literal brace. With just type 0 taken, the text
        // ends in "HasCaculate": 1, "LastHasCaculate": 0.
        reply.set_activitydata(fmt::format(R"({{"GroupID": {}, "HasCaculate": {}, "LastHasCaculate": {}}})",
                                           kPlayerRankGroup, current ? 1 : 0, previous ? 1 : 0));
        return GameServerFake::Reply(reply);
    });
    // The paths handled here, for the caller to tell them from the rest.
    return {"brindle/updateranklist", "brindle/getranklist", "brindle/activity/takerwd", "brindle/activity/state"};
}

} // namespace orvel::tools::devserver
