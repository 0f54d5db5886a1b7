/*
 * Merges players' uploaded totals and paid rewards into earlier answers for activity and rank 20.
 * An upload writes the player's row on a shared Board, and the rank list joins those rows with the
 * ones the earlier handler returns. A reward take records the edition paid, and the state route
 * reads both the rows and the payments to rewrite the handled flags. The four handlers share the
 * Board under its mutex and pass other ids down to the handlers they replaced.
 */
#include "InfiniteLevelRoutes.h"

#include "RouteReplies.h"

#include "PBActivity.pb.h"
#include "PBRanklist.pb.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <utility>

namespace orvel::tools::devserver {

namespace {

using test::GameServerFake;
using Received = GameServerFake::Received;

// In `taken`, reward type 0 is the current edition and 1 the previous one, as the take and state
// handlers read them. Neither container is ever emptied here.
struct Board {
    std::mutex mutex;
    // The uploaded players' rows by user id.
    std::map<std::string, ::pb::PackRankData> players;
    // (user id, reward type) of the editions paid.
    std::set<std::pair<std::string, int32_t>> taken;
};

} // namespace

std::vector<std::string> AddInfiniteLevelRoutes(GameServerFake& server) {
    auto board = std::make_shared<Board>();
    // Fetched before the Handle calls below replace them, so foreign ids reach the earlier
    // answers. The guild event routes wrap three of these paths in the same way, so the two sets
    // can be stacked.
    const GameServerFake::Handler uploads = server.HandlerOf("brindle/updateranklist");
    const GameServerFake::Handler lists = server.HandlerOf("brindle/getranklist");
    const GameServerFake::Handler takes = server.HandlerOf("brindle/activity/takerwd");
    const GameServerFake::Handler states = server.HandlerOf("brindle/activity/state");

    server.Handle("brindle/updateranklist", [board, uploads](const Received& r) {
        const auto asked = Parsed<::pb::UpdateUserRankRequest>(r);
        // An upload without an account id goes on too, since it has no key for a row.
        if (asked.rankid() != static_cast<uint32_t>(kInfiniteLevelId) || asked.accountid().empty()) {
            return uploads ? uploads(r) : Ok(::pb::UpdateUserRankReply());
        }
        std::lock_guard lock(board->mutex);
        ::pb::PackRankData& row = board->players[asked.accountid()];
        // The whole row is replaced, so the last upload counts: 50 followed by 30 leaves 30.
        row = asked.rankdata();
        // Set after the copy, which would overwrite it. The rank search compares this id with the
        // asking account, so it must match the key whatever the upload carried.
        row.mutable_base()->set_userid(asked.accountid());
        return Ok(::pb::UpdateUserRankReply());
    });

    server.Handle("brindle/getranklist", [board, lists](const Received& r) {
        const auto asked = Parsed<::pb::GetUserRankDataRequest>(r);
        if (asked.rankid() != static_cast<uint32_t>(kInfiniteLevelId)) {
            return lists ? lists(r) : Ok(::pb::GetUserRankDataReply());
        }
        ::pb::GetUserRankDataReply reply =
            Ask<::pb::GetUserRankDataReply>(lists, r.path, asked).value_or(::pb::GetUserRankDataReply());
        // The earlier handler's rows go in first and the uploaded ones after them in id order; the
        // stable sort relies on this for ties.
        std::vector<::pb::PackRankData> rows(reply.rankdata().begin(), reply.rankdata().end());
        {
            // The block frees the mutex before the sort, which works on copies.
            std::lock_guard lock(board->mutex);
            for (const auto& [id, row] : board->players) {
                rows.push_back(row);
            }
        }
        // By score, high first; a tie keeps the robots and the earlier ids first.
        std::stable_sort(rows.begin(), rows.end(), [](const ::pb::PackRankData& a, const ::pb::PackRankData& b) {
            return a.base().score() > b.base().score();
        });
        // `rows` holds copies, so clearing the reply loses nothing, and its other fields are kept.
        reply.clear_rankdata();
        for (size_t i = 0; i < rows.size(); ++i) {
            *reply.add_rankdata() = rows[i];
            // With robots at 90 and 60 and the player at 60, the tie puts the player third, so the
            // rank is 3. If the player isn't found, the rank of the earlier answer stands.
            if (!asked.accountid().empty() && rows[i].base().userid() == asked.accountid()) {
                reply.set_rank(static_cast<int32_t>(i) + 1);
            }
        }
        return Ok(std::move(reply));
    });

    server.Handle("brindle/activity/takerwd", [board, takes](const Received& r) {
        const auto asked = Parsed<::pb::TakeActivityRankRewardRequest>(r);
        if (asked.activityid() != kInfiniteLevelId) {
            return takes ? takes(r) : Ok(::pb::TakeActivityRankRewardReply());
        }
        std::lock_guard lock(board->mutex);
        ::pb::TakeActivityRankRewardReply reply;
        // The pair is the key, so taking one edition leaves the other open. A failed insert means
        // this edition was paid before.
        if (!board->taken.insert({asked.accountid(), asked.rewardtype()}).second) {
            reply.mutable_commonreply()->set_code(kAlreadyTaken);
            return GameServerFake::Reply(reply);
        }
        // Both flags are reported after the insert. A first take of type 1 answers 0 here and 1
        // for the previous edition.
        reply.mutable_unlimitlevel()->set_hascaculate(board->taken.contains({asked.accountid(), 0}) ? 1 : 0);
        reply.mutable_unlimitlevel()->set_lasthascaculate(board->taken.contains({asked.accountid(), 1}) ? 1 : 0);
        return Ok(std::move(reply));
    });

    server.Handle("brindle/activity/state", [board, states](const Received& r) {
        const auto asked = Parsed<::pb::GetActivityStateRequest>(r);
        if (asked.activityid() != kInfiniteLevelId) {
            return states ? states(r) : Ok(::pb::GetActivityStateReply());
        }
        std::optional<::pb::GetActivityStateReply> reply = Ask<::pb::GetActivityStateReply>(states, r.path, asked);
        if (!reply) {
            return states ? states(r) : Ok(::pb::GetActivityStateReply());
        }
        std::lock_guard lock(board->mutex);
        const bool current = board->taken.contains({asked.accountid(), 0});
        const bool previous = board->taken.contains({asked.accountid(), 1});
        const bool onBoard = board->players.contains(asked.accountid());
        // A player with neither a row nor a payment here gets the earlier answer unchanged.
        if (!current && !previous && !onBoard) {
            return GameServerFake::Reply(*reply);
        }
        // With exceptions turned off, empty or malformed text gives a discarded value, which is no
        // object and so falls back to 0 below.
        const nlohmann::json data = nlohmann::json::parse(reply->activitydata(), nullptr, false);
        // A payment recorded here wins; otherwise the flag from the earlier data is carried over.
        // A player who uploaded but took nothing, with an earlier flag of 0, reads 0 for both
        // editions.
        const int32_t handledNow = current ? 1 : data.is_object() ? data.value("HasCaculate", 0) : 0;
        // A player on the board played the previous edition too: handled once its reward was taken.
        reply->set_activitydata(
            fmt::format(R"({{"HasCaculate": {}, "LastHasCaculate": {}}})", handledNow, previous ? 1 : 0));
        return GameServerFake::Reply(*reply);
    });

    return {"brindle/updateranklist", "brindle/getranklist", "brindle/activity/takerwd", "brindle/activity/state"};
}

} // namespace orvel::tools::devserver
