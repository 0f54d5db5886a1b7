/*
 * Answers the lucky draw paths from one shared state that each handler holds by shared pointer, so
 * the state lives as long as the handlers do. A draw is checked first, then looked up among the
 * player's earlier draw ids, and after that it changes anything: the free draw's time, the prizes,
 * the tally and the winners. The finished reply is stored under its id, which is what lets a
 * repeat get the same answer. One mutex guards the players, the winners and the random generator.
 */
#include "LotteryRoutes.h"
#include "RouteReplies.h"

#include "platform/core/Log.h"

#include "PBLottery.pb.h"

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace orvel::tools::devserver {

namespace {

using test::GameServerFake;

// Seconds from one free single draw to the next, indexed by machine type.
constexpr int64_t kFreeWait[] = {86400, 172800};
constexpr size_t kLuckyKept = 8;

using Prize = LotteryPrize;
// Items of the sample content's showcase.
const std::vector<Prize> kPool[] = {
    {{3032, 1, 2}, {3031, 1, 5}, {1, 2, 20}, {11, 20, 25}, {2, 1, 48}},
    {{3041, 1, 2}, {3022, 1, 3}, {11, 100, 35}, {56, 100, 60}},
};

// Per player. Once a 65th id is stored the oldest is dropped, and that id sent again would count
// as a new draw.
constexpr size_t kDrawsKept = 64;

struct Machines {
    int32_t freeTimes[2] = {0, 0};
    int64_t lastFree[2] = {0, 0};
    LotteryTally tally;
    // The player's last draws by their id, oldest first, with the reply each got.
    std::deque<std::pair<std::string, ::pb::DrawLotteryReply>> draws;

    // Null when the id is not held. The pointer leads into `draws`, so use it under the lock and
    // before the list changes.
    const ::pb::DrawLotteryReply* Drawn(const std::string& drawId) const {
        for (const auto& [id, reply] : draws) {
            if (id == drawId) {
                return &reply;
            }
        }
        return nullptr;
    }
};

// The handlers lock `mutex` themselves; `Record` and `Pick` do not, so call them with it held.
struct Lottery {
    std::mutex mutex;
    std::mt19937 random{std::random_device{}()};
    std::map<std::string, Machines> players;
    // Newest winner first, one list per machine type.
    std::deque<::pb::PackRankData> lucky[2];
    std::function<int64_t()> now;

    ::pb::Lottery Record(const Machines& m) const {
        ::pb::Lottery record;
        for (int type = 0; type < 2; ++type) {
            auto* entry = record.add_lotterybytype();
            entry->set_freetimes(m.freeTimes[type]);
            entry->set_lastfreetime(m.lastFree[type]);
        }
        return record;
    }
    // Weighted choice: a number below the sum of weights is walked down the pool, each prize
    // taking its weight off. In the classic pool (sum 100), 6 is not below 2 and becomes 4, which
    // is below 5, so item 3031 wins. The pool must not be empty, or the range would end at -1.
    Prize Pick(int type) {
        int total = 0;
        for (const Prize& p : LotteryPool(type)) {
            total += p.weight;
        }
        int r = std::uniform_int_distribution<int>(0, total - 1)(random);
        for (const Prize& p : LotteryPool(type)) {
            if (r < p.weight) {
                return p;
            }
            r -= p.weight;
        }
        // Positive weights end the walk inside the loop; this return covers the path the compiler
        // still sees.
        return LotteryPool(type).back();
    }
};

template <class Reply> GameServerFake::Answer LotteryAnswer(Reply reply, int32_t code = 0) {
    reply.mutable_commonreply()->set_code(code);
    return GameServerFake::Reply(reply);
}

::pb::PackRankData Winner(const std::string& name, int32_t prize) {
    ::pb::PackRankData row;
    row.mutable_base()->set_name(name);
    row.mutable_base()->set_score(prize);
    return row;
}

} // namespace

const std::vector<LotteryPrize>& LotteryPool(int type) {
    return kPool[type == 1 ? 1 : 0];
}

std::vector<std::string> AddLotteryRoutes(GameServerFake& server, std::function<int64_t()> now,
                                          LotteryTallies* tallies) {
    auto lottery = std::make_shared<Lottery>();
    lottery->now = std::move(now);
    if (tallies != nullptr) {
        *tallies = [lottery](const std::string& userId) {
            // Called from outside the handlers, so it takes the lock and returns a copy. `find`
            // keeps a mere question from adding a player.
            std::lock_guard lock(lottery->mutex);
            const auto it = lottery->players.find(userId);
            return it != lottery->players.end() ? it->second.tally : LotteryTally{};
        };
    }
    // A few winners from before, so that the lists roll from the start.
    lottery->lucky[0] = {Winner("Lina", 3032), Winner("Noor", 11), Winner("Ayla", 3031)};
    lottery->lucky[1] = {Winner("Maya", 3041), Winner("Lina", 3022)};

    server.Handle("brindle/lottery/data", [lottery](const GameServerFake::Received& received) {
        const auto request = Parsed<::pb::GetLotteryDataRequest>(received);
        std::lock_guard lock(lottery->mutex);
        ::pb::GetLotteryDataReply reply;
        *reply.mutable_lottery() = lottery->Record(lottery->players[request.accountid()]);
        return LotteryAnswer(reply);
    });
    server.Handle("brindle/lottery/draw", [lottery](const GameServerFake::Received& received) {
        const auto request = Parsed<::pb::DrawLotteryRequest>(received);
        ::pb::DrawLotteryReply reply;
        const int type = request.lotterytype();
        const int times = request.lotterytimes();
        // Refused before the lock and the player lookup, so a bad request leaves no trace.
        // Ten-draws and single draws suit both machines, a three-draw the classic one alone.
        if ((type != 0 && type != 1) || (times != 1 && times != 3 && times != 10) || (type == 1 && times == 3)) {
            return LotteryAnswer(reply, 1);
        }
        std::lock_guard lock(lottery->mutex);
        Machines& machines = lottery->players[request.accountid()];
        // Must come before any change below, or a resent request would draw twice. An empty id is
        // never looked up or stored, so such requests always draw anew.
        if (!request.drawid().empty()) {
            if (const ::pb::DrawLotteryReply* first = machines.Drawn(request.drawid())) {
                ++machines.tally.repeats;
                platform::log::Info("[devserver] {} sent the draw {} again: its first reply", request.accountid(),
                                    request.drawid());
                // The stored reply goes out as it was, with the machine record of that moment and
                // not today's.
                return GameServerFake::Reply(*first);
            }
        }
        const int64_t now = lottery->now();
        // A last time of 0 makes a new player's first single draw free. With a last free draw at
        // 100000 on the classic machine, the next is free from 186400. A single draw before then
        // leaves the time alone, so it does not lengthen the wait.
        if (times == 1 && now >= machines.lastFree[type] + kFreeWait[type]) {
            machines.lastFree[type] = now; // this single draw is the free one
        } else if (type == 0 && times == 10 && machines.freeTimes[0] >= 10) {
            machines.freeTimes[0] -= 10;
        }
        for (int i = 0; i < times; ++i) {
            const Prize prize = lottery->Pick(type);
            auto* reward = reply.add_rewards();
            reward->set_id(prize.id);
            reward->set_num(prize.num);
            machines.tally.prizes[prize.id] += prize.num;
            // The rare prizes: 3032 and 3031 on the classic machine, 3041 and 3022 on the deluxe
            // one.
            if (prize.weight <= 5) {
                lottery->lucky[type].push_front(Winner(request.accountid(), prize.id));
                if (lottery->lucky[type].size() > kLuckyKept) {
                    lottery->lucky[type].pop_back();
                }
            }
        }
        // One per request, so a ten-draw adds 1 here but ten prizes to the sums above.
        ++machines.tally.draws;
        *reply.mutable_lottery() = lottery->Record(machines);
        reply.set_drawid(request.drawid());
        reply.mutable_commonreply()->set_code(0);
        if (!request.drawid().empty()) {
            // The reply is copied, so its record, id and code have to be set before this point.
            machines.draws.emplace_back(request.drawid(), reply);
            if (machines.draws.size() > kDrawsKept) {
                machines.draws.pop_front();
            }
        }
        platform::log::Info("[devserver] {} drew {} x{}", request.accountid(), type, times);
        return GameServerFake::Reply(reply);
    });
    server.Handle("brindle/lottery/luckyguys", [lottery](const GameServerFake::Received& received) {
        const auto request = Parsed<::pb::GetLotteryLuckyGuysRequest>(received);
        ::pb::LotteryLuckyGuysReply reply;
        // Unlike a draw, an unknown type is not refused here: it reads the classic list.
        const int type = request.lotterytype() == 1 ? 1 : 0;
        std::lock_guard lock(lottery->mutex);
        for (const ::pb::PackRankData& row : lottery->lucky[type]) {
            *reply.add_rankdata() = row;
        }
        return LotteryAnswer(reply);
    });
    return {"brindle/lottery/data", "brindle/lottery/draw", "brindle/lottery/luckyguys"};
}

} // namespace orvel::tools::devserver
