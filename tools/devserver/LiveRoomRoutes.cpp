/*
 * Answers for a live room whose coins grow with time and can be collected by the player or robbed
 * by robots. No timer runs: RoomOf creates a room on first use and brings its coins and daily
 * counters up to the present, so handlers go through it before they read or change a room. Rooms,
 * robots and the random source sit in one LiveWorld, and the room handlers hold its mutex from
 * start to end. Robots have no stored room, just coins fixed by their position in the list. The
 * theme route depends on the clock alone.
 */
#include "LiveRoomRoutes.h"

#include "RouteReplies.h"

#include "platform/core/Log.h"

#include "PBLive.pb.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <random>

namespace orvel::tools::devserver {

namespace {

using test::GameServerFake;
using Answer = GameServerFake::Answer;
using Received = GameServerFake::Received;
namespace log = platform::log;

constexpr int64_t kDay = 86400;
// The limit for `attacktimes`, which counts attempts used, not attempts left.
constexpr int32_t kFreeAttempts = 5;
// By the number of purchases already made that day; the last price holds for all later ones.
constexpr int32_t kAttemptPrices[] = {20, 40, 80};
constexpr int32_t kFirstCoins = 20;
// The coins in each robot's room, by seed position.
constexpr int32_t kRobotCoins[] = {90, 60, 45, 75};
// The buff type that keeps robbers from taking coins.
constexpr int32_t kShield = 3;

// `day` is the UTC day number that the stream's daily counters belong to. `names` holds a name for
// the robbers in the stream's attacker map and is sent beside it.
struct Room {
    pb::LiveStream stream;
    int64_t day = 0;
    std::map<std::string, std::string> names;
};

// The mutex must be held for `rooms` and `random`. `options` is set before the routes are
// registered and not changed afterwards, so the theme route reads the clock without locking.
struct LiveWorld {
    std::mutex mutex;
    std::mt19937 random{std::random_device{}()};
    LiveRoomWorldOptions options;
    std::map<std::string, Room> rooms;

    // Without a clock time stands at 0, so rooms earn nothing and the day never changes.
    int64_t Now() const { return options.now ? options.now() : 0; }

    // The player's room, filled up to now and with the day's counters reset on a new UTC date.
    Room& RoomOf(const std::string& userId) {
        const int64_t now = Now();
        // References into a std::map stay valid when other rooms are added, so the returned room
        // can be used for as long as the caller holds the lock.
        auto [it, made] = rooms.try_emplace(userId);
        Room& room = it->second;
        pb::LiveStream& s = room.stream;
        if (made) {
            s.set_score(kFirstCoins);
            s.set_maxscore(kLiveRoomCap);
            s.set_lastcaculatetime(now);
            s.set_lastrefreshtime(now);
            room.day = now / kDay;
        }
        if (now / kDay != room.day) {
            room.day = now / kDay;
            s.set_attacktimes(0);
            s.set_buytimes(0);
            s.set_hasbufftoday(0);
        }
        // Whole coins only. A clock that went backwards counts as no time passed, so coins are
        // never taken away.
        const int64_t earned = std::max<int64_t>(0, now - s.lastcaculatetime()) / kLiveSecondsPerCoin;
        if (earned > 0) {
            s.set_score(static_cast<int32_t>(std::min<int64_t>(s.maxscore(), s.score() + earned)));
            // Moves on by the time paid for, not to `now`, so the remainder counts toward the next
            // coin. At 60 seconds a coin, 150 seconds would pay 2 coins, advance 120 and keep 30.
            s.set_lastcaculatetime(s.lastcaculatetime() + earned * kLiveSecondsPerCoin);
        }
        // A full room saves up no time. Otherwise the hours spent full would turn into coins at
        // once after a collection or robbery.
        if (s.score() >= s.maxscore()) {
            s.set_lastcaculatetime(now);
        }
        s.set_lastrefreshtime(now);
        return room;
    }

    // Returns null for an unknown id and leaves `index` untouched. The pointer goes into
    // `options.robots`, which stays as it is after setup.
    const WorldRobot* Robot(std::string_view id, size_t* index = nullptr) const {
        for (size_t i = 0; i < options.robots.size(); ++i) {
            if (options.robots[i].userId == id) {
                if (index != nullptr) {
                    *index = i;
                }
                return &options.robots[i];
            }
        }
        return nullptr;
    }
};

int32_t RobotCoins(size_t index) {
    // The amounts repeat over a longer list: the fifth robot, index 4, has 90 again.
    return kRobotCoins[index % std::size(kRobotCoins)];
}

} // namespace

int32_t LiveThemeOfDay(int64_t unixSeconds) {
    // Cycles through 1, 2 and 3, changing at midnight UTC. 1728000000 is day 20000, and 20000 % 3
    // is 2, so the theme is 3.
    return static_cast<int32_t>((unixSeconds / kDay) % 3) + 1;
}

std::vector<std::string> AddLiveRoomRoutes(GameServerFake& server, LiveRoomWorldOptions options) {
    auto world = std::make_shared<LiveWorld>();
    world->options = std::move(options);

    server.Handle("brindle/user/suittheme", [world](const Received&) {
        pb::GetEveryDaySuitThemeReply reply;
        reply.set_themeid(LiveThemeOfDay(world->Now()));
        return Ok(reply);
    });

    server.Handle("brindle/live/streamdata", [world](const Received& r) {
        const auto asked = Parsed<pb::GetLiveStreamingDataRequest>(r);
        std::lock_guard lock(world->mutex);
        // Asking for the data is enough to create a new player's room.
        Room& room = world->RoomOf(asked.accountid());
        pb::GetLiveStreamingDataReply reply;
        *reply.mutable_livestream() = room.stream;
        for (const auto& [id, name] : room.names) {
            (*reply.mutable_names())[id] = name;
        }
        return Ok(reply);
    });

    server.Handle("brindle/live/takerwd", [world](const Received& r) {
        const auto asked = Parsed<pb::TakeLiveStreamScoreRequest>(r);
        std::lock_guard lock(world->mutex);
        Room& room = world->RoomOf(asked.accountid());
        pb::LiveStream& s = room.stream;
        if (s.score() <= 0) {
            return Refuse<pb::TakeLiveStreamScoreReply>(kLiveRefused, "nothing to collect");
        }
        pb::TakeLiveStreamScoreReply reply;
        reply.set_score(s.score());
        // Read before the score is set to 0 below; a full room earns the extra gift.
        reply.set_hasextragift(s.score() >= s.maxscore() ? 1 : 0);
        const int64_t now = world->Now();
        s.set_score(0);
        s.set_lasttakentime(now);
        // Growth starts afresh from the collection, so part of a coin earned before it is dropped.
        s.set_lastcaculatetime(now);
        // The first collection of a UTC day grants a buff; RoomOf clears the mark on the next day.
        if (s.hasbufftoday() == 0) {
            // The type goes by day from 1 to 4: day 20000 gives 1, and day 20002 gives 3, the
            // shield.
            s.set_bufftype(static_cast<int32_t>((now / kDay) % 4) + 1);
            s.set_buffgettime(now);
            s.set_hasbufftoday(1);
        }
        *reply.mutable_livestream() = s;
        return Ok(reply);
    });

    server.Handle("brindle/live/buytimes", [world](const Received& r) {
        const auto asked = Parsed<pb::BuyAttackTimesRequest>(r);
        std::lock_guard lock(world->mutex);
        pb::LiveStream& s = world->RoomOf(asked.accountid()).stream;
        // With no attempt used there is nothing to give back.
        if (s.attacktimes() <= 0) {
            return Refuse<pb::BuyAttackTimesReply>(kLiveRefused, "every attempt of the day is still free");
        }
        const size_t bought = static_cast<size_t>(std::max(0, s.buytimes()));
        // Purchases cost 20, 40 and 80; a fourth has `bought` 3, is held to index 2 and costs 80
        // too. The next day starts at 20 again.
        const int32_t price = kAttemptPrices[std::min(bought, std::size(kAttemptPrices) - 1)];
        // A purchase takes back one used attempt and leaves the limit alone: 5 used becomes 4,
        // which allows one more attack.
        s.set_attacktimes(s.attacktimes() - 1);
        s.set_buytimes(s.buytimes() + 1);
        pb::BuyAttackTimesReply reply;
        // The price is just reported; no balance is changed here.
        reply.set_cost(price);
        *reply.mutable_livestream() = s;
        return Ok(reply);
    });

    server.Handle("brindle/live/streamroom", [world](const Received& r) {
        const auto asked = Parsed<pb::GetLiveStreamingRoomRequest>(r);
        std::lock_guard lock(world->mutex);
        // Also keeps the modulo below from dividing by zero.
        if (world->options.robots.empty()) {
            return Refuse<pb::GetLiveStreamingRoomReply>(kLiveRefused, "no room to visit");
        }
        size_t index = 0;
        const WorldRobot* robot = nullptr;
        // An empty target picks a random room, a given one must be a known robot's.
        if (asked.targetid().empty()) {
            index = world->random() % world->options.robots.size();
            robot = &world->options.robots[index];
        } else {
            robot = world->Robot(asked.targetid(), &index);
        }
        if (robot == nullptr) {
            return Refuse<pb::GetLiveStreamingRoomReply>(kLiveRefused, "no such room");
        }
        // Visiting a robot by id strikes it from the player's attackers. Its name goes with it, so
        // the two maps keep the same ids.
        if (!asked.targetid().empty()) {
            Room& own = world->RoomOf(asked.accountid());
            own.stream.mutable_beattackers()->erase(robot->userId);
            own.names.erase(robot->userId);
        }
        const int32_t coins = RobotCoins(index);
        pb::GetLiveStreamingRoomReply reply;
        reply.set_score(coins);
        reply.set_maxscore(kLiveRoomCap);
        // Whole-number third: 90 coins offer 30, 45 offer 15. The robot's own amount doesn't fall
        // after a visit.
        reply.set_attackscores(coins / 3);
        pb::SimpleUser& user = *reply.mutable_user();
        user.set_accountid(robot->userId);
        user.set_name(robot->name);
        user.set_level(robot->level);
        user.set_avatar(fmt::format("{}", fmt::join(robot->look, ",")));
        user.set_headurl("robot/" + robot->userId);
        return Ok(reply);
    });

    server.Handle("brindle/live/attack", [world](const Received& r) {
        const auto asked = Parsed<pb::AttackPersonRequest>(r);
        std::lock_guard lock(world->mutex);
        pb::LiveStream& s = world->RoomOf(asked.accountid()).stream;
        if (s.attacktimes() >= kFreeAttempts) {
            return Refuse<pb::AttackPersonReply>(kLiveRefused, "no rob attempts left today");
        }
        // The attack uses up an attempt but leaves the room's coins as they are.
        s.set_attacktimes(s.attacktimes() + 1);
        pb::AttackPersonReply reply;
        *reply.mutable_livestream() = s;
        return Ok(reply);
    });

    server.Handle("brindle/live/beattacked", [world](const Received& r) {
        const auto asked = Parsed<pb::BeAttackedRequest>(r);
        std::lock_guard lock(world->mutex);
        if (world->options.robots.empty()) {
            return Refuse<pb::BeAttackedReply>(kLiveRefused, "nobody to rob the room");
        }
        Room& room = world->RoomOf(asked.accountid());
        pb::LiveStream& s = room.stream;
        const WorldRobot& robber = world->options.robots[world->random() % world->options.robots.size()];
        // The shield lasts 14400 seconds, four hours, from when the buff was granted, the last
        // second included.
        const bool shielded = s.bufftype() == kShield && world->Now() - s.buffgettime() <= 14400;
        // A fifth, but at least one coin if there are some: 90 loses 18, 3 loses 1. A shielded or
        // empty room loses nothing, yet the robbery is still counted and recorded below.
        const int32_t taken = shielded || s.score() <= 0 ? 0 : std::max(1, s.score() / 5);
        s.set_score(s.score() - taken);
        s.set_beattacktimes(s.beattacktimes() + 1);
        s.set_beattackscores(s.beattackscores() + taken);
        // operator[] makes the entry on a robot's first robbery; later ones add to its coins and
        // move its time forward.
        pb::LiveStreamAttack& attack = (*s.mutable_beattackers())[robber.userId];
        attack.set_id(robber.userId);
        attack.set_scores(attack.scores() + taken);
        attack.set_attacktime(world->Now());
        room.names[robber.userId] = robber.name;
        log::Info("[devserver] live room of '{}' robbed by {}: {} coins", asked.accountid(), robber.name, taken);
        pb::BeAttackedReply reply;
        *reply.mutable_livestream() = s;
        reply.set_attackscores(taken);
        reply.set_attackname(robber.name);
        reply.set_attackid(robber.userId);
        return Ok(reply);
    });

    return {"brindle/user/suittheme",  "brindle/live/streamdata", "brindle/live/takerwd",   "brindle/live/buytimes",
            "brindle/live/streamroom", "brindle/live/attack",     "brindle/live/beattacked"};
}

} // namespace orvel::tools::devserver
