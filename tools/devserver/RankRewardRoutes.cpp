/*
 * Wraps the take and state handlers already registered, adding a record of which rank rewards were
 * paid. A take first asks the wrapped state handler whether the run is on its reward day, then
 * enters the payment in the shared record. A state request gets the wrapped answer, changed when
 * the record holds the player's payment. Both handlers share one record, kept in memory, so it
 * lasts as long as they do. The routes to be wrapped must be registered beforehand, because they
 * are looked up once.
 */
#include "RankRewardRoutes.h"

#include "PveRoutes.h"
#include "RankPvpRoutes.h"
#include "RouteReplies.h"

#include "PBActivity.pb.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <mutex>
#include <set>
#include <string_view>
#include <tuple>

namespace orvel::tools::devserver {

namespace {

using test::GameServerFake;
using Received = GameServerFake::Received;

// Both handlers use this test, so an activity added here gets the paid check and the settled state
// together.
bool HasRankReward(int32_t activityId) {
    return activityId == kPveRankId || activityId == kRankPvpRankId;
}

// The mutex guards the set, which both handlers reach from the server's threads.
struct Takes {
    std::mutex mutex;
    // (user id, activity, reward type) of the rank rewards paid.
    std::set<std::tuple<std::string, int32_t, int32_t>> paid;
};

} // namespace

std::vector<std::string> AddRankRewardRoutes(GameServerFake& server) {
    auto takes = std::make_shared<Takes>();
    // Fetched before the new handlers are registered; looked up later, these would be the wrappers
    // themselves and call each other without end.
    const GameServerFake::Handler states = server.HandlerOf("brindle/activity/state");
    const GameServerFake::Handler inner = server.HandlerOf("brindle/activity/takerwd");

    // The activity's state for the asking player, as the wrapped answer gives it.
    const auto stateOf = [states](const std::string& userId, int32_t activityId) {
        ::pb::GetActivityStateRequest asked;
        asked.set_accountid(userId);
        asked.set_activityid(activityId);
        return Ask<::pb::GetActivityStateReply>(states, "brindle/activity/state", asked);
    };

    server.Handle("brindle/activity/takerwd", [takes, inner, stateOf](const Received& r) {
        const auto asked = Parsed<::pb::TakeActivityRankRewardRequest>(r);
        if (!HasRankReward(asked.activityid())) {
            // Without an earlier handler, a take of any other activity gets an empty reply with
            // code 0.
            return inner ? inner(r) : Ok(::pb::TakeActivityRankRewardReply());
        }
        // Asked before the lock is taken, so the wrapped handler never runs under this mutex.
        const auto state = stateOf(asked.accountid(), asked.activityid());
        // An unreadable state counts as not due. Refusing before the insert means an early take
        // does not use up the player's one payment.
        if (!state || state->state() != ::pb::GetActivityStateReply::ActivityRwd) {
            return Refuse<::pb::TakeActivityRankRewardReply>(kRankRewardNotDue, "the run is not on its reward day");
        }
        std::lock_guard lock(takes->mutex);
        // Insert both checks and records in one step under the lock, so of two simultaneous takes
        // exactly one is paid. Taking type 0 and then type 1 succeeds twice; type 0 again is
        // refused.
        if (!takes->paid.insert({asked.accountid(), asked.activityid(), asked.rewardtype()}).second) {
            return Refuse<::pb::TakeActivityRankRewardReply>(kAlreadyTaken, "the rank reward was taken");
        }
        return Ok(::pb::TakeActivityRankRewardReply());
    });

    server.Handle("brindle/activity/state", [takes, states, stateOf](const Received& r) {
        const auto asked = Parsed<::pb::GetActivityStateRequest>(r);
        if (!HasRankReward(asked.activityid())) {
            return states ? states(r) : Ok(::pb::GetActivityStateReply());
        }
        std::optional<::pb::GetActivityStateReply> reply = stateOf(asked.accountid(), asked.activityid());
        if (!reply) {
            // The request is run through the wrapped handler again, so its own answer, such as an
            // error, goes out unaltered.
            return states ? states(r) : Ok(::pb::GetActivityStateReply());
        }
        std::lock_guard lock(takes->mutex);
        // The run's own reward is reward type 0; the reward day's state of a player who took it reads settled.
        if (reply->state() == ::pb::GetActivityStateReply::ActivityRwd &&
            takes->paid.contains({asked.accountid(), asked.activityid(), 0})) {
            // The last argument turns exceptions off: text that is not JSON gives a value that is
            // no object, and the code below starts from an empty one. Existing keys of a valid
            // object are kept.
            nlohmann::json data = nlohmann::json::parse(reply->activitydata(), nullptr, false);
            if (!data.is_object()) {
                data = nlohmann::json::object();
            }
            data["HasCaculate"] = 1;
            reply->set_activitydata(data.dump());
        }
        // Sent without Ok, which would overwrite the code of the wrapped reply with 0.
        return GameServerFake::Reply(*reply);
    });

    return {"brindle/activity/takerwd", "brindle/activity/state"};
}

} // namespace orvel::tools::devserver
