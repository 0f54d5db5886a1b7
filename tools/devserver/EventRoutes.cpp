/*
 * Answers the game API's rival cards and its share-code exchange. Cards are built from the world's
 * robots alone and touch no stored state. The share handlers keep one in-memory ShareWorld, held
 * alive by the handlers themselves and guarded by its mutex. A code is suggested, then bound to an
 * account by confirming it; other accounts activate it, which raises the owner's count, and the
 * owner takes stage rewards against that count. Except for the suggestion, share requests must
 * carry a token that the session lookup resolves to an account.
 */
#include "EventRoutes.h"
#include "RouteReplies.h"

#include "platform/core/Log.h"

#include "PBActivitySharedToken.pb.h"
#include "PBCommon.pb.h"
#include "PBUser.pb.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace orvel::tools::devserver {

namespace {

using test::GameServerFake;

// A share request and the account that signs it; none (with a log line) when the body does not parse or
// the session token is not one this server gave.
template <class Request>
std::optional<std::pair<Request, std::string>> Signed(const GameServerFake::Received& received,
                                                      const SessionAccounts& sessions) {
    // An empty `sessions` function counts as no session, so every request that needs a signature
    // is then refused. The account comes from the session token, never from another field of the
    // request.
    Request request;
    if (!request.ParseFromString(received.body)) {
        platform::log::Warning("[devserver] {}: the body does not parse; refused", received.path);
        return std::nullopt;
    }
    std::optional<std::string> account = sessions ? sessions(request.usertoken()) : std::nullopt;
    if (!account) {
        platform::log::Warning("[devserver] {}: no session signs the request; refused", received.path);
        return std::nullopt;
    }
    return std::make_pair(std::move(request), std::move(*account));
}

// Takes the reply by value so a handler can pass a fresh, empty message for a refusal or a filled
// one for success; the code is set just before the answer is built.
template <class Reply> GameServerFake::Answer Coded(Reply reply, int32_t code) {
    reply.mutable_commonreply()->set_code(code);
    return GameServerFake::Reply(reply);
}

// `records` and `owners` must change together under `mutex`: a bound code is stored as the
// record's token and as a key in `owners`. Robots have entries in both maps beside the players.
// The handlers rely on std::map keeping references to its elements valid across inserts.
struct ShareWorld {
    std::mutex mutex;
    std::mt19937 random{std::random_device{}()};
    std::map<std::string, pb::ActivitySharedToken, std::less<>> records; // by account
    std::map<std::string, std::string, std::less<>> owners;              // code words -> account
};

// The request's range types only set how many cards come back, one for each. With no robots the
// list is empty and the code is still 0.
GameServerFake::Answer Cards(const DevWorld& world, const GameServerFake::Received& received) {
    const auto asked = Parsed<pb::GetSimpleUserDataByRangeRequest>(received);
    pb::GetSimpleUserDataByRangeReply reply;
    // More rivals than robots take the robots again: each later round has its own number in its names, so
    // no name stands for two rivals.
    const size_t robots = world.robots.size();
    for (int i = 0; i < asked.rangetype_size() && robots > 0; ++i) {
        // With 3 robots, the card at i = 4 takes robot 1, gets the id suffix "-4" and, as 4 / 3 +
        // 1 = 2, the name suffix " 2". Cards of the first round keep the plain name.
        const size_t at = static_cast<size_t>(i);
        const WorldRobot& robot = world.robots[at % robots];
        pb::SimpleUser& card = *reply.add_usercard();
        card.set_accountid(fmt::format("{}-{}", robot.userId, i));
        card.set_name(at < robots ? robot.name : fmt::format("{} {}", robot.name, at / robots + 1));
        card.set_avatar(fmt::format("{}", fmt::join(robot.look, ",")));
    }
    return Coded(reply, 0);
}

} // namespace

// The cards handler keeps a reference to `world`, so `world` must outlive the handlers registered
// on `server`. The share handlers hold copies of what they need.
std::vector<std::string_view> AddEventRoutes(GameServerFake& server, const DevWorld& world, SessionAccounts sessions) {
    server.Handle("brindle/user/simpledatabyrange",
                  [&world](const GameServerFake::Received& r) { return Cards(world, r); });

    auto share = std::make_shared<ShareWorld>();
    // Each robot owns its user id as a code, so a player can activate a robot by sending that id,
    // and no player can bind it.
    for (const WorldRobot& robot : world.robots) {
        share->records[robot.userId].set_token(robot.userId);
        share->owners[robot.userId] = robot.userId;
    }
    // A negative `shareFriends` is raised to 0 before the cast, which would otherwise turn it into
    // a huge count and select every robot.
    const size_t friends = std::min(world.robots.size(), static_cast<size_t>(std::max(world.shareFriends, 0)));
    std::vector<std::string> friendIds;
    for (size_t i = 0; i < friends; ++i) {
        friendIds.push_back(world.robots[i].userId);
    }
    server.Handle("brindle/getsharedtokendata", [share, sessions](const GameServerFake::Received& r) {
        const auto asked = Signed<pb::GetSharedTokenInfoRequest>(r, sessions);
        if (!asked) {
            return Coded(pb::GetSharedTokenInfoReply(), kShareRefused);
        }
        // An account seen for the first time gets an empty record here, so the reply carries an
        // empty token until a code is confirmed.
        std::lock_guard lock(share->mutex);
        pb::GetSharedTokenInfoReply reply;
        *reply.mutable_token() = share->records[asked->second];
        return Coded(reply, 0);
    });
    // Needs no session and reserves nothing: the code belongs to nobody until it is confirmed, and
    // that step turns down one already owned.
    server.Handle("brindle/gensharedtoken", [share](const GameServerFake::Received&) {
        std::lock_guard lock(share->mutex);
        std::uniform_int_distribution<int> word(1, kShareWords);
        pb::GenSharedTokenReply reply;
        reply.set_token(fmt::format("{}:{}:{}", word(share->random), word(share->random), word(share->random)));
        return Coded(reply, 0);
    });
    server.Handle("brindle/confirmsharedtoken", [share, sessions, friendIds](const GameServerFake::Received& r) {
        const auto asked = Signed<pb::ConfirmSharedTokenRequest>(r, sessions);
        if (!asked) {
            return Coded(pb::ConfirmSharedTokenReply(), kShareRefused);
        }
        const auto& [request, account] = *asked;
        std::lock_guard lock(share->mutex);
        pb::ActivitySharedToken& record = share->records[account];
        // An account binds one code for good, and a code has one owner. Repeating a successful
        // confirm is therefore refused too, which keeps the robots below from being counted twice.
        if (request.token().empty() || !record.token().empty() || share->owners.contains(request.token())) {
            return Coded(pb::ConfirmSharedTokenReply(), kShareRefused);
        }
        record.set_token(request.token());
        share->owners[request.token()] = account;
        // The chosen robots activate the new code at once: with 2 of them, the owner's count goes
        // from 0 to 2. `record` stays valid while `records[robot]` is looked up.
        for (const std::string& robot : friendIds) {
            (*share->records[robot].mutable_activeids())[request.token()] = 1;
            record.set_activetimes(record.activetimes() + 1);
        }
        platform::log::Info("[devserver] share code '{}' bound to '{}'", request.token(), account);
        return Coded(pb::ConfirmSharedTokenReply(), 0);
    });
    server.Handle("brindle/activitysharedtoken", [share, sessions](const GameServerFake::Received& r) {
        const auto asked = Signed<pb::ActiveSharedTokenRequest>(r, sessions);
        if (!asked) {
            return Coded(pb::ActiveSharedTokenReply(), kShareRefused);
        }
        const auto& [request, account] = *asked;
        std::lock_guard lock(share->mutex);
        const auto owner = share->owners.find(request.token());
        pb::ActivitySharedToken& caller = share->records[account];
        // The test for an unknown code must come first, since the next one reads `owner`. An
        // account can't activate its own code or the same code twice, and stops at
        // `kShareActivations` codes in total.
        if (owner == share->owners.end() || owner->second == account || caller.activeids().contains(request.token()) ||
            static_cast<int32_t>(caller.activeids().size()) >= kShareActivations) {
            return Coded(pb::ActiveSharedTokenReply(), kShareRefused);
        }
        (*caller.mutable_activeids())[request.token()] = 1;
        // The owner differs from the caller here, so this is a second record; both sides change
        // under the one lock.
        pb::ActivitySharedToken& friendRecord = share->records[owner->second];
        friendRecord.set_activetimes(friendRecord.activetimes() + 1);
        pb::ActiveSharedTokenReply reply;
        *reply.mutable_activeids() = caller.activeids();
        return Coded(reply, 0);
    });
    server.Handle("brindle/takesharedtoken", [share, sessions](const GameServerFake::Received& r) {
        const auto asked = Signed<pb::TakenShardTokenRewardRequest>(r, sessions);
        if (!asked) {
            return Coded(pb::TakenShardTokenRewardReply(), kShareRefused);
        }
        const auto& [request, account] = *asked;
        std::lock_guard lock(share->mutex);
        pb::ActivitySharedToken& record = share->records[account];
        const int32_t stage = request.index(); // the content's stage ids are their positions, from 1
        // `known` guards the table: stage 1 reads `kShareStageNeeds[0]`, and a stage outside the
        // table is refused before the lookup in the condition below.
        const bool known = stage >= 1 && stage <= static_cast<int32_t>(std::size(kShareStageNeeds));
        // Each stage has its own bit, at the position of its id, so bit 0 stays unused: stages 1
        // and 2 taken give 2 | 4 = 6.
        const uint32_t bit = known ? 1u << stage : 0u;
        if (!known || record.token().empty() || record.token() != request.token() || (record.rewards() & bit) != 0 ||
            record.activetimes() < kShareStageNeeds[stage - 1]) {
            return Coded(pb::TakenShardTokenRewardReply(), kShareRefused);
        }
        // Stages can be taken in any order, each once, and taking one does not spend the
        // activation count. The reply returns the whole mask rather than the new bit.
        record.set_rewards(record.rewards() | bit);
        pb::TakenShardTokenRewardReply reply;
        reply.set_rewards(record.rewards());
        return Coded(reply, 0);
    });
    // Keep this list in step with the `Handle` calls above. The views point at string literals, so
    // they stay valid after the return.
    return {"brindle/user/simpledatabyrange", "brindle/getsharedtokendata",  "brindle/gensharedtoken",
            "brindle/confirmsharedtoken",     "brindle/activitysharedtoken", "brindle/takesharedtoken"};
}

} // namespace orvel::tools::devserver
