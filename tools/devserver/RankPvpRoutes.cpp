/*
 * Serves opponent draws for rank 27 from the robots that hold a score there, and hands every other
 * draw to the weekly battle's PveOpponent. The handler takes the same path as the weekly one,
 * which is why it must be registered later and must cover the weekly case itself. The random
 * number is drawn before the rank decides who uses it, and the reply is built from the unchanging
 * world outside the lock.
 */
#include "RankPvpRoutes.h"
#include "RouteReplies.h"

#include "PveRoutes.h"

#include <fmt/format.h>

#include <memory>
#include <mutex>
#include <random>

namespace orvel::tools::devserver {

namespace {

using test::GameServerFake;

} // namespace

::pb::GetUserPVERankReply RankPvpOpponent(const DevWorld& world, uint32_t pick) {
    std::vector<const WorldRobot*> ranked;
    for (const WorldRobot& robot : world.robots) {
        // A robot needs both a score and a look to be drawn, since the look is sent as the row's
        // other data.
        if (robot.scores.contains(kRankPvpRankId) && !robot.look.empty()) {
            ranked.push_back(&robot);
        }
    }
    // Falling back here also keeps the modulo below from dividing by zero. The same pick is passed
    // on, so the result still depends on the arguments alone.
    if (ranked.empty()) {
        return PveOpponent(world, pick);
    }
    // With 4 ranked robots, pick 10 takes index 2, in the order of the world's list.
    const WorldRobot& robot = *ranked[pick % ranked.size()];
    ::pb::GetUserPVERankReply reply;
    reply.mutable_commonreply()->set_code(0);
    reply.set_isrobot(1);
    ::pb::PackRankData& row = *reply.mutable_rankdata();
    row.mutable_base()->set_userid(robot.userId);
    row.mutable_base()->set_name(robot.name);
    row.mutable_base()->set_score(robot.scores.at(kRankPvpRankId));
    row.mutable_base()->set_headurl("robot/" + robot.userId);
    row.set_otherdata(fmt::format("{}", fmt::join(robot.look, ",")));
    ::pb::SimpleUser& card = *reply.mutable_simpleuser();
    card.set_accountid(robot.userId);
    card.set_name(robot.name);
    card.set_level(robot.level);
    card.set_headurl("robot/" + robot.userId);
    return reply;
}

std::vector<std::string_view> AddRankPvpRoutes(GameServerFake& server, const DevWorld& world) {
    auto draws = std::make_shared<Draws>();
    server.Handle("brindle/getpverank", [&world, draws](const GameServerFake::Received& received) {
        ::pb::GetUserPVERankRequest asked;
        // An empty body leaves the rank id at 0, which is not 27, so such a request gets the
        // weekly draw.
        asked.ParseFromString(received.body);
        uint32_t pick = 0;
        {
            // Held for the draw alone, so requests on other threads do not wait while a reply is
            // built.
            std::lock_guard lock(draws->mutex);
            pick = draws->random();
        }
        const bool ranked = asked.rankid() == static_cast<uint32_t>(kRankPvpRankId);
        return GameServerFake::Reply(ranked ? RankPvpOpponent(world, pick) : PveOpponent(world, pick));
    });
    return {"brindle/getpverank"};
}

} // namespace orvel::tools::devserver
