#pragma once
// The development game server: users with their cloud saves, version stamps and bound platform accounts,
// pay verifications and the activity list, held in memory and seeded from a DevSeed, answering the game
// API and the account channel through a GameServerFake's handlers.
//
//   GameServerFake server({.accountKey = settings.aesKey, .record = false});
//   DevServer dev(server, *DevSeed::Load("tools/devserver/seed.json", error));
//   dev.AnswerDefault("brindle/newfeature/data", pb::NewFeatureReply());    // code 0 unless the store answers
//   server.Start(8380);
//
// The store answers what it knows: entering the game (for an account it holds, seeded or signed up through the
// account channel: a fresh session token that ends the account's session
// before, the server time and the player's server record), the server entry (this server), the A/B tests,
// the notices, the activity list, results, profile uploads, pay verifications (signed by a session, whose
// account owns the order; a token or receipt is verified once: the same player again hears it was verified
// already, another player is refused; an empty body or one that does not parse is refused), account
// deletion, and every kind of the account channel.
// Every other operation of the game API's table answers its reply with code 0; a path nobody answers, 404.
// Thread-safe.

#include "DevSeed.h"
#include "LotteryRoutes.h"
#include "support/GameServerFake.h"

#include <google/protobuf/message.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>

namespace pb {
class SimpleUser;
class UserDB;
}

namespace orvel::tools::devserver {

class ContestWorld;

class DevServer {
public:
    // `clockShift`: seconds added to the server's clock, to walk the world's activities through their
    // preview (negative), run, reward tail and end.
    DevServer(test::GameServerFake& server, DevSeed seed, int64_t clockShift = 0);

    // The server clock in Unix seconds (the real one plus the shift).
    int64_t Now() const;
    // Moves the shift while the server runs; the world's entries stay where the start placed them.
    void SetClockShift(int64_t clockShift);

    // A code-0 reply for a path the store does not answer (the reply's CommonReply is set to code 0).
    void AnswerDefault(std::string_view path, const google::protobuf::Message& reply);
    // Paths the store answers itself.
    const std::set<std::string, std::less<>>& StorePaths() const { return m_storePaths; }

    // --- the store, for tests and logs
    std::optional<::Orvel::Match3::Config::PBKxPlayer> Player(std::string_view userId) const;
    std::optional<::Orvel::Match3::Config::PBPlayerVersion> Version(std::string_view userId) const;
    size_t UserCount() const;
    // The account a session token was handed to by entering the game; none for a token this server never gave.
    std::optional<std::string> SessionAccount(std::string_view userToken) const;
    // What the lucky draw's machines drew for the player.
    LotteryTally Lottery(const std::string& userId) const { return m_lotteryTallies(userId); }

private:
    struct User {
        std::string record; // serialized PBKxPlayer
        ::Orvel::Match3::Config::PBPlayerVersion version;
        std::vector<Orvel::PBAccount> accounts;
        pb::UserDB server;
        // Verified orders of the slot machine's spin not drawn yet: each draw takes one.
        int slotOrders = 0;
        // Likes other players gave this player's card.
        int32_t praise = 0;
    };
    using Received = test::GameServerFake::Received;
    using Answer = test::GameServerFake::Answer;
    using AccountResult = test::GameServerFake::AccountResult;

    void AnswerDefaultBody(std::string_view path, std::string body);
    void Route(std::string_view path, Answer (DevServer::*answer)(const Received&));
    void RouteAccount(Orvel::PBReq::EType type, AccountResult (DevServer::*answer)(const Orvel::PBReq&));

    Answer Entry(const Received& request);
    Answer EnterGame(const Received& request);
    Answer AbTest(const Received& request);
    Answer Notices(const Received& request);
    Answer Activities(const Received& request);
    Answer ActivityState(const Received& request);
    Answer ActivitySignUp(const Received& request);
    Answer RankList(const Received& request);
    Answer Results(const Received& request);
    Answer UpdateUser(const Received& request);
    Answer SimpleUser(const Received& request);
    Answer ChargeVerify(const Received& request);
    Answer GetRandNum(const Received& request);
    Answer DeleteUser(const Received& request);
    // MailRoutes.cpp: the players' mailboxes.
    void AddMailRoutes();

    AccountResult GetVersion(const Orvel::PBReq& request);
    AccountResult GetPlayer(const Orvel::PBReq& request);
    AccountResult PostPack(const Orvel::PBReq& request);
    AccountResult CreatePack(const Orvel::PBReq& request);
    AccountResult GetUserId(const Orvel::PBReq& request);
    AccountResult BindAccount(const Orvel::PBReq& request);
    AccountResult UnbindAccount(const Orvel::PBReq& request);
    AccountResult GetAccounts(const Orvel::PBReq& request);

    const WorldRobot* FindRobot(std::string_view userId) const;
    static void RobotCard(const WorldRobot& robot, pb::SimpleUser& card);
    User* FindUser(std::string_view userId);
    Answer Praise(const Received& request);
    Answer SetHeadUrl(const Received& request);
    // The request's user and the account it names; the failure when either is missing.
    std::optional<AccountResult> UserAndAccount(const Orvel::PBReq& request, User*& user, Orvel::PBAccount& account);
    // The user bound to the account, or empty.
    std::string BoundUser(const Orvel::PBAccount& account) const;
    std::string NewUserId();

    test::GameServerFake& m_server;
    DevSeed m_seed;
    mutable std::mutex m_mutex;
    std::mt19937 m_random{std::random_device{}()};
    std::map<std::string, User, std::less<>> m_users;
    std::set<std::string, std::less<>> m_storePaths;
    // Verified purchase tokens and App Store receipts, with the player they were verified for.
    std::map<std::string, std::string, std::less<>> m_verified;
    std::atomic<int64_t> m_clockShift = 0;
    // The real clock at the start: the world's entries are placed around it.
    int64_t m_worldAnchor = 0;
    int64_t m_nextUser = 100001;
    // The outfit contest's world (its records, list and settled results).
    std::shared_ptr<ContestWorld> m_contest;
    // The guild world's part of the enter-game user record (the gift packs taken).
    std::function<void(const std::string& userId, pb::UserDB& user)> m_guildEnterGame;
    int64_t m_nextToken = 1;
    // Session tokens handed out, with the account each signs for.
    std::map<std::string, std::string, std::less<>> m_sessions;
    LotteryTallies m_lotteryTallies = [](const std::string&) { return LotteryTally{}; };
};

} // namespace orvel::tools::devserver
