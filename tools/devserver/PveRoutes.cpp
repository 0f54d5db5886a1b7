/*
 * Answers opponent draws and rank lists straight from the seeded world, holding no state but a
 * random source. Both rank list functions share one body: the weekly one only fixes the rank id
 * and hands over. The registered handler draws a number under the mutex and leaves the choice of
 * robot to PveOpponent, so the same number on the same world gives the same opponent. Rank rows
 * and opponent cards are filled from the same robot fields, so a robot looks alike in both.
 */
#include "PveRoutes.h"
#include "RouteReplies.h"

#include "PBUser.pb.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <random>

namespace orvel::tools::devserver {

namespace {

using test::GameServerFake;

// Joins the parts of the look with commas: 3, 7 and 12 become "3,7,12", and an empty look becomes
// an empty text.
std::string LookText(const WorldRobot& robot) {
    return fmt::format("{}", fmt::join(robot.look, ","));
}

// The score is passed in because it depends on the rank asked for, and a robot may have none under
// that rank.
void FillBase(const WorldRobot& robot, int32_t score, ::pb::PackRankData& row) {
    row.mutable_base()->set_userid(robot.userId);
    row.mutable_base()->set_name(robot.name);
    row.mutable_base()->set_score(score);
    row.mutable_base()->set_headurl("robot/" + robot.userId);
    row.set_otherdata(LookText(robot));
}

} // namespace

::pb::GetUserRankDataReply PveRankList(const DevWorld& world, const ::pb::GetUserRankDataRequest& asked) {
    ::pb::GetUserRankDataRequest weekly = asked;
    // Works on a copy with the id overwritten, so the answer is rank 13 whatever id the caller
    // sent.
    weekly.set_rankid(static_cast<uint32_t>(kPveRankId));
    return BattleRankList(world, weekly);
}

::pb::GetUserRankDataReply BattleRankList(const DevWorld& world, const ::pb::GetUserRankDataRequest& asked) {
    // The id is unsigned in the request but signed as a key of the scores, hence the cast.
    const auto rankId = static_cast<int32_t>(asked.rankid());
    // Pointers into the world's own lists, so no robot is copied; they hold as long as those lists
    // do not change during the call.
    std::vector<const WorldRobot*> ranked;
    for (const auto* list : {&world.robots, &world.pveRobots}) {
        for (const WorldRobot& robot : *list) {
            if (robot.scores.contains(rankId)) {
                ranked.push_back(&robot);
            }
        }
    }
    // The stable sort keeps equal scores in the order collected above: robots before battle
    // players, each in list order. The lookups by at() cannot throw, since a robot without this
    // score was never collected.
    std::stable_sort(ranked.begin(), ranked.end(), [rankId](const WorldRobot* a, const WorldRobot* b) {
        return a->scores.at(rankId) > b->scores.at(rankId);
    });
    ::pb::GetUserRankDataReply reply;
    reply.mutable_commonreply()->set_code(0);
    for (const WorldRobot* robot : ranked) {
        FillBase(*robot, robot->scores.at(rankId), *reply.add_rankdata());
    }
    // With 12 ranked robots the player's place is 13; with none it is 1 and the list is empty.
    reply.set_rank(static_cast<int32_t>(ranked.size()) + 1);
    return reply;
}

::pb::GetUserPVERankReply PveOpponent(const DevWorld& world, uint32_t pick) {
    ::pb::GetUserPVERankReply reply;
    reply.mutable_commonreply()->set_code(0);
    // The two lists are never mixed: one battle player is enough to keep the plain robots out of
    // the draw.
    const std::vector<WorldRobot>& players = world.pveRobots.empty() ? world.robots : world.pveRobots;
    // The check also guards the modulo below against a division by zero; an empty world answers
    // code 0 with no opponent set.
    if (!players.empty()) {
        // The remainder keeps any pick in range: pick 17 among 5 players takes index 2.
        const WorldRobot& robot = players[pick % players.size()];
        reply.set_isrobot(1);
        // A plain robot may lack a score under rank 13 and then shows 0.
        FillBase(robot, robot.scores.contains(kPveRankId) ? robot.scores.at(kPveRankId) : 0, *reply.mutable_rankdata());
        ::pb::SimpleUser& card = *reply.mutable_simpleuser();
        card.set_accountid(robot.userId);
        card.set_name(robot.name);
        card.set_level(robot.level);
        card.set_avatar(LookText(robot));
        card.set_headurl("robot/" + robot.userId);
        card.set_suitid(robot.suit);
    }
    return reply;
}

std::vector<std::string_view> AddPveRoutes(GameServerFake& server, const DevWorld& world) {
    // The handler's copy of the pointer keeps the generator alive after this function returns. The
    // world is held by reference and must outlive the handler.
    auto draws = std::make_shared<Draws>();
    server.Handle("brindle/getpverank", [&world, draws](const GameServerFake::Received&) {
        uint32_t pick = 0;
        {
            // Drawing changes the generator's state, so it needs the lock; the reply is built
            // after the lock is released.
            std::lock_guard lock(draws->mutex);
            pick = draws->random();
        }
        return GameServerFake::Reply(PveOpponent(world, pick));
    });
    return {"brindle/getpverank"};
}

} // namespace orvel::tools::devserver
