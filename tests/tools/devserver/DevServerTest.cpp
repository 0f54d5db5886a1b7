// The development server: every operation of the game API's table answered, the store's answers on the
// account channel, and the seed file's checks.

#include "DevServer.h"
#include "GuildRoutes.h"
#include "LoopbackCall.h"
#include "net/OperationTable.h"
#include "schema/protocol/ReplyLimits.h"
#include "schema/protocol/RequestIdentity.h"
#include "schema/protocol/UnpackReply.h"

#include "PBGuild.pb.h"
#include "PBMail.pb.h"
#include "PBRanklist.pb.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <thread>

namespace orvel::tools::devserver {
namespace {

using test::GameServerFake;

// The game API reply of `server` to `request` on `path`, in its envelope; nothing for an HTTP failure.
std::optional<std::string> PostTo(const GameServerFake& server, std::string_view path,
                                  const google::protobuf::Message& request) {
    // The port is the text after the colon of Host(). Without a colon, npos + 1 would wrap to 0
    // and the number would be read from the start of the address.
    httplib::Client client("127.0.0.1", std::stoi(server.Host().substr(server.Host().find(':') + 1)));
    // Paths are written without a leading slash, as the operation table gives them, so it is added
    // here.
    const auto result =
        client.Post(("/" + std::string(path)).c_str(), request.SerializeAsString(), "application/x-protobuf");
    // The result is empty when no response came at all, so it is tested before its status. A
    // refusal by the API is still a 200 and passes through: its code is inside the envelope.
    if (!result || result->status != 200)
        return std::nullopt;
    return result->body;
}

// Googletest builds a new fixture for each test, so the sessions, orders, guilds and draws one
// test makes do not reach the next.
class DevServerTest : public ::testing::Test {
protected:
    // The DevServer is attached to m_server before Start opens the port, so no request can come in
    // ahead of it.
    DevServerTest() {
        std::string error;
        std::optional<DevSeed> seed =
            DevSeed::Load(std::filesystem::path(ORVEL_SOURCE_DIR) / "tools/devserver/seed.json", error);
        // An ASSERT cannot be used in a constructor, so a seed that does not read is recorded as a
        // failure here and an empty DevSeed stands in below, which keeps the dereference from
        // happening.
        EXPECT_TRUE(seed) << error;
        // Players who signed up before, besides the seed's.
        m_dev = std::make_unique<DevServer>(
            m_server, WithAccounts(seed ? std::move(*seed) : DevSeed(), {"QT1", "QT2", "QT200002"}));
        EXPECT_TRUE(m_server.Start());
    }

    // Shorthand for PostTo on the fixture's own server.
    std::optional<std::string> Post(std::string_view path, const google::protobuf::Message& request) {
        return PostTo(m_server, path, request);
    }

    // Enters the game as `account`: the reply.
    pb::EntergameReply Enter(const std::string& account) {
        // Only the envelope is checked. A refused entry unpacks just as well, with a non-zero code
        // and no token, so callers that care look at commonreply() themselves.
        pb::EntergameRequest entry;
        entry.set_accountid(account);
        pb::EntergameReply entered;
        EXPECT_EQ(schema::protocol::UnpackReply(Post("brindle/entergame", entry).value_or(""), entered),
                  schema::protocol::ReplyError::None);
        return entered;
    }
    // A pay verification signed by `account`'s session (entered once, on first use).
    pb::PayVarifyRequest Verification(const std::string& account, const std::string& token) {
        // operator[] makes an empty entry for an account seen for the first time, which is what
        // the next test looks for. Entering again ends the account's earlier session, so the token
        // is kept and reused; a test that calls Enter for the same account after this leaves the
        // kept token outdated.
        std::string& session = m_sessions[account];
        if (session.empty()) {
            session = Enter(account).usertoken();
        }
        // Product and charge type stay at their defaults; tests that depend on them set them on
        // the returned request.
        pb::PayVarifyRequest request;
        request.set_accountid(account);
        request.set_usertoken(session);
        request.set_token(token);
        return request;
    }

    // Writes `request` to a fresh connection and reads until the server closes it.
    static std::string RawExchange(int port, const std::string& request) {
        // The reading ends only when the peer closes, so the request has to ask for "Connection:
        // close"; on a kept-alive connection the loop would go on waiting. A failed connect or a
        // short send gives an empty string.
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        // Port and address go into the structure in network byte order.
        addr.sin_port = htons(static_cast<uint16_t>(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        std::string reply;
        // MSG_NOSIGNAL turns a send to a closed connection into an error return; without it
        // SIGPIPE would end the whole test program.
        if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 &&
            ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
            char buffer[4096];
            // recv returns 0 once the peer has closed and a negative number on an error; both end
            // the loop, and what came before is kept.
            for (ssize_t n; (n = ::recv(fd, buffer, sizeof(buffer), 0)) > 0;) {
                reply.append(buffer, static_cast<size_t>(n));
            }
        }
        ::close(fd);
        return reply;
    }

    // Declared ahead of m_dev, which is built on it: members are destroyed in reverse order, so
    // the server object outlives the DevServer that refers to it.
    GameServerFake m_server{{.record = false}};
    std::unique_ptr<DevServer> m_dev;
    // Session token by account id, filled by Verification on first use.
    std::map<std::string, std::string> m_sessions;
};

TEST_F(DevServerTest, EveryOperationOfTheTableIsAnswered) {
    // The loop follows the table itself, so a row added there is tested with no change here: its
    // path must give a 200 and a body that unpacks as the row's reply type.
    for (const net::OperationRow& row : net::kOperations) {
        SCOPED_TRACE(std::string(row.name));
        std::unique_ptr<google::protobuf::Message> request = net::NewMessage(row.request);
        // The token "t" was given out by no entry, so this request carries an identity but no real
        // session. That is enough for the paths outside the store.
        schema::protocol::StampIdentity(*request, {.accountId = "QT200001", .userToken = "t"});
        const std::optional<std::string> body = Post(row.ServerPath(), *request);
        ASSERT_TRUE(body);
        std::unique_ptr<google::protobuf::Message> reply = net::NewMessage(row.reply);
        ASSERT_EQ(schema::protocol::UnpackReply(*body, *reply), schema::protocol::ReplyError::None);
        // The pointer leads into `reply`, which has to stay alive while the status is read.
        const pb::CommonReply* status = schema::protocol::FindCommonReply(*reply);
        ASSERT_NE(status, nullptr);
        // The store's own answers may refuse a request of defaults (a card of nobody); the rest say yes.
        if (!m_dev->StorePaths().contains(row.ServerPath())) {
            EXPECT_EQ(status->code(), 0);
        }
    }
}

TEST_F(DevServerTest, CardsShowTheLikesGivenAndTheHeadSet) {
    pb::GetSimpleUserDataRequest card;
    card.set_targetid("QT200001");
    // Asks for the card anew on each call, so the checks see what the server has stored and not an
    // earlier reply.
    const auto Card = [&] {
        pb::GetSimpleUserDataReply reply;
        EXPECT_EQ(schema::protocol::UnpackReply(Post("brindle/user/simpledata", card).value_or(""), reply),
                  schema::protocol::ReplyError::None);
        return reply.usercard();
    };
    // The likes add up over the calls: 10, then 13, and -5 leaves 13. The negative count is still
    // answered with code 0; it is ignored, not refused.
    for (int32_t likes : {10, 3, -5}) {
        pb::PraiseUserCardRequest praise;
        praise.set_targetid("QT200001");
        praise.set_praise(likes);
        pb::PraiseUserCardReply reply;
        ASSERT_EQ(schema::protocol::UnpackReply(Post("brindle/user/praise", praise).value_or(""), reply),
                  schema::protocol::ReplyError::None);
        EXPECT_EQ(reply.commonreply().code(), 0);
    }
    EXPECT_EQ(Card().praise(), 13) << "a negative count adds nothing";

    // The name is left unset in this request, which is what the last check of the test relies on.
    pb::SetUserHeadUrlRequest head;
    head.set_accountid("QT200001");
    head.set_headurl("f3bfeca2d18b59bba5c99d2d09038fac");
    head.set_avatar("110000,150001,160002");
    pb::SetUserHeadUrlReply headReply;
    ASSERT_EQ(schema::protocol::UnpackReply(Post("brindle/setheadurl", head).value_or(""), headReply),
              schema::protocol::ReplyError::None);
    EXPECT_EQ(Card().avatar(), "110000,150001,160002");
    EXPECT_EQ(Card().headurl(), "f3bfeca2d18b59bba5c99d2d09038fac");
    EXPECT_EQ(Card().name(), "Mira") << "an empty name is not stored";
}

TEST_F(DevServerTest, ARobotsCardCarriesItsLevelLookLikesAndBadges) {
    pb::GetSimpleUserDataRequest card;
    // A robot of the seed's world is asked for through the same path as a player's card.
    card.set_targetid("RB000001");
    pb::GetSimpleUserDataReply reply;
    ASSERT_EQ(schema::protocol::UnpackReply(Post("brindle/user/simpledata", card).value_or(""), reply),
              schema::protocol::ReplyError::None);
    EXPECT_EQ(reply.commonreply().code(), 0);
    EXPECT_EQ(reply.usercard().name(), "Lina");
    EXPECT_EQ(reply.usercard().level(), 42);
    EXPECT_EQ(reply.usercard().avatar(), "3001,3011,3021");
    EXPECT_EQ(reply.usercard().praise(), 318);
    // The badges are a map keyed by text, so the key is "22" and not the number. The size is
    // asserted before an entry is taken with at(), which requires its key to be there.
    ASSERT_EQ(reply.usercard().badgedata().size(), 2u);
    EXPECT_EQ(reply.usercard().badgedata().at("22").badgeid(), 801);

    // An unknown id is still answered with a 200 and a readable envelope; only the code inside it
    // says no.
    card.set_targetid("RB999999");
    ASSERT_EQ(schema::protocol::UnpackReply(Post("brindle/user/simpledata", card).value_or(""), reply),
              schema::protocol::ReplyError::None);
    EXPECT_NE(reply.commonreply().code(), 0) << "nobody by that id";
}

TEST_F(DevServerTest, TheStoreAnswersTheSeededPlayerAndItsVerifications) {
    pb::GetSimpleUserDataRequest card;
    card.set_targetid("QT200001");
    pb::GetSimpleUserDataReply cardReply;
    ASSERT_EQ(schema::protocol::UnpackReply(Post("brindle/user/simpledata", card).value_or(""), cardReply),
              schema::protocol::ReplyError::None);
    EXPECT_EQ(cardReply.usercard().name(), "Mira");
    EXPECT_EQ(cardReply.usercard().level(), 12);

    struct Case {
        const char* token;
        int32_t valid;
    };
    // The verdict is in isvaild, not in the code: a refused token and an unknown one are both
    // answered with code 0.
    for (const Case& c : {Case{"receipt-dev-valid", 1}, Case{"receipt-dev-refused", 0}, Case{"unknown", 0}}) {
        SCOPED_TRACE(c.token);
        pb::PayVarifyRequest verify = Verification("QT200001", c.token);
        // The charge type matters for the unknown token. With type 1 it is refused, while a new
        // token of type 0 gets the seed's Google Play verdict.
        verify.set_chargetype(1);
        pb::PayVarifyReply reply;
        ASSERT_EQ(schema::protocol::UnpackReply(Post("brindle/chargeverify", verify).value_or(""), reply),
                  schema::protocol::ReplyError::None);
        EXPECT_EQ(reply.commonreply().code(), 0);
        EXPECT_EQ(reply.isvaild(), c.valid);
    }

    pb::EntergameRequest entry;
    entry.set_accountid("QT200001");
    pb::EntergameReply entered;
    ASSERT_EQ(schema::protocol::UnpackReply(Post("brindle/entergame", entry).value_or(""), entered),
              schema::protocol::ReplyError::None);
    EXPECT_EQ(entered.user().accountid(), "QT200001");
    EXPECT_FALSE(entered.usertoken().empty());
    // Configuration values travel as text, so the limit is compared with "5".
    EXPECT_EQ(entered.serverconfig().at("PowerLimit").value(), "5");

    EXPECT_EQ(m_dev->Player("QT200001")->user_name(), "Mira");
    EXPECT_EQ(m_dev->Version("QT200001")->device(), "devserver-tablet");
    // Looking up an account the server does not have gives an empty result and does not create
    // one.
    EXPECT_FALSE(m_dev->Player("QT404"));
}

// The guild world records each player's gift-pack takes: one take per pack and player, refused outside the
// pack's club, and listed in the player's enter-game user record (what tells a client the take was spent).
TEST_F(DevServerTest, AGuildGiftPackIsTakenOncePerPlayerAndListedInTheirEnterGameRecord) {
    // An ASSERT leaves only the function it stands in, here the lambda. After a failed call the
    // test goes on with a reply that may be empty, which is why the values used later are asserted
    // again.
    const auto call = [this](std::string_view path, const google::protobuf::Message& request, auto& reply) {
        ASSERT_EQ(schema::protocol::UnpackReply(Post(path, request).value_or(""), reply),
                  schema::protocol::ReplyError::None)
            << path;
    };
    pb::CreateGuildRequest create;
    create.set_accountid("QT200001");
    create.set_name("Tea Party");
    pb::CreateGuildReply created;
    call("brindle/guild/create", create, created);
    // The server picks the guild's id, so the following requests take it from the reply.
    const int32_t club = created.guild().guildbase().guildid();
    pb::GetGuildApplyListRequest applicantsRequest;
    applicantsRequest.set_accountid("QT200001");
    applicantsRequest.set_guildid(club);
    pb::GetGuildApplyListReply applicants;
    call("brindle/guild/applylist", applicantsRequest, applicants);
    // One applicant is already waiting in the new guild, which gives the player a mate without a
    // second client.
    ASSERT_EQ(applicants.applylist_size(), 1);
    const std::string mate = applicants.applylist(0).basedata().accountid();
    pb::DealGuildApplyRequest letIn;
    letIn.set_accountid("QT200001");
    letIn.set_guildid(club);
    letIn.set_memberid(mate);
    pb::DealGuildApplyReply dealt;
    // The order counts: the chat read below holds the mate's request and pack because the mate has
    // been let in first.
    call("brindle/guild/dealapply", letIn, dealt);
    ASSERT_EQ(dealt.commonreply().code(), 0);

    // The mate let in asks for lives and shares a pack.
    pb::GetGuildMsgsRequest chatRequest;
    chatRequest.set_guildid(club);
    pb::GetGuildMsgsReply chat;
    call("brindle/guild/getmsgs", chatRequest, chat);
    ASSERT_EQ(chat.lifes_size(), 1);
    EXPECT_EQ(chat.lifes(0).sender(), mate);
    const auto pack = std::find_if(chat.msgs().begin(), chat.msgs().end(),
                                   [](const pb::ChatMessage& m) { return m.msg().msgtype() == pb::GuildGiftPack; });
    // The iterator is dereferenced on the next line, so the search has to have found a pack.
    ASSERT_NE(pack, chat.msgs().end());
    const int64_t mid = pack->msg().mid();
    // The request's msgid has 32 bits while the message id has 64. An id above 0xFFFFFFFF proves
    // that the server finds the pack by the low half alone; a small id would pass even if it
    // compared the whole number.
    ASSERT_GT(mid, int64_t{0xFFFFFFFF}) << "an id past 32 bits, taken by its low half";

    struct Case {
        const char* account;
        int32_t code;
    };
    // The cases run in order against one pack: the first take succeeds with 0, the same player's
    // second is refused with 1, and QT200002, who is not in the club, is refused with 1 as well.
    for (const Case& c : {Case{"QT200001", 0}, Case{"QT200001", 1}, Case{"QT200002", 1}}) {
        SCOPED_TRACE(c.account);
        pb::TakeGuildGiftPackRewardRequest take;
        take.set_accountid(c.account);
        // The cast to uint32_t keeps the low 32 bits: an id of 0x100000005 would be sent as 5.
        // When the top bit of that half is set the field holds a negative number with the same
        // bits.
        take.set_msgid(static_cast<int32_t>(static_cast<uint32_t>(mid)));
        pb::TakeGuildGiftPackRewardReply taken;
        call("brindle/guild/guildgiftrwd", take, taken);
        EXPECT_EQ(taken.commonreply().code(), c.code);
        if (c.code == 0) {
            // The reply's record is keyed by the whole 64-bit id in decimal, not by the shortened
            // one that was sent.
            EXPECT_TRUE(taken.guildgiftpack().contains(std::to_string(mid)));
        }
    }
    for (const std::string account : {"QT200001", "QT200002"}) {
        pb::EntergameRequest entry;
        entry.set_accountid(account);
        pb::EntergameReply entered;
        call("brindle/entergame", entry, entered);
        // The pack must be listed for the player who took it and absent for the one refused, so
        // the same line checks both directions.
        EXPECT_EQ(entered.user().base().guildgiftpack().contains(std::to_string(mid)), account == "QT200001")
            << account;
        EXPECT_EQ(entered.user().accountid(), account);
    }
}

TEST_F(DevServerTest, TheSlotMachinesDrawNeedsAVerifiedOrderOfTheSpinForEachDraw) {
    const auto draw = [&](const char* user) {
        pb::GetRandNumRequest request;
        request.set_accountid(user);
        pb::GetRandNumReply reply;
        EXPECT_EQ(schema::protocol::UnpackReply(Post("brindle/getrandnum", request).value_or(""), reply),
                  schema::protocol::ReplyError::None);
        return reply;
    };
    // The charge type stays at 0 here. Only the transport is checked, since what an order is worth
    // shows in the draw that follows it.
    const auto verify = [&](const char* product, const char* token) {
        pb::PayVarifyRequest request = Verification("QT200001", token);
        request.set_productid(product);
        EXPECT_TRUE(Post("brindle/chargeverify", request));
    };
    // Code 2 stands for a known player without an order to draw on; an unknown player gets 1, as
    // the last line shows.
    EXPECT_EQ(draw("QT200001").commonreply().code(), 2) << "no order yet";
    // Two orders that must not count: the right product with a refused token, then a valid token
    // for another product. Each fails one half of the condition.
    verify("orvel.pay.777", "receipt-dev-refused");
    verify("orvel.pay.11001", "receipt-dev-valid");
    EXPECT_EQ(draw("QT200001").commonreply().code(), 2) << "a refused order and another product bind no draw";
    verify("orvel.pay.777", "GPA.dev-1001");
    const pb::GetRandNumReply won = draw("QT200001");
    EXPECT_EQ(won.commonreply().code(), 0);
    // The drawn number lies between 3 and 5, both included. The draw is random, so only the range
    // can be checked.
    EXPECT_GE(won.num(), 3);
    EXPECT_LE(won.num(), 5);
    EXPECT_EQ(won.user().accountid(), "QT200001");
    EXPECT_EQ(draw("QT200001").commonreply().code(), 2) << "one draw per order";
    // The token was already spent on the draw above. Verifying it again is still answered, but it
    // must not bring the order back, or one payment would give draw after draw.
    verify("orvel.pay.777", "GPA.dev-1001");
    EXPECT_EQ(draw("QT200001").commonreply().code(), 2) << "an order verified again binds no second draw";
    EXPECT_EQ(draw("QT404").commonreply().code(), 1);
}

TEST_F(DevServerTest, TheLotteryGivesOneFreeSingleDrawPerWaitAndKeepsEachPlayersMachines) {
    // Type 1 is the deluxe machine and type 0 the classic one, as the messages below put it;
    // `times` is the number of prizes asked for.
    const auto draw = [&](const char* user, int32_t type, int32_t times) {
        pb::DrawLotteryRequest request;
        request.set_accountid(user);
        request.set_lotterytype(type);
        request.set_lotterytimes(times);
        pb::DrawLotteryReply reply;
        EXPECT_EQ(schema::protocol::UnpackReply(Post("brindle/lottery/draw", request).value_or(""), reply),
                  schema::protocol::ReplyError::None);
        return reply;
    };
    const pb::DrawLotteryReply first = draw("QT200001", 1, 1);
    ASSERT_EQ(first.commonreply().code(), 0);
    EXPECT_EQ(first.rewards_size(), 1);
    // lastfreetime is the record of the free draw: it is set when a draw is free and left alone
    // when one is paid. Comparing it before and after is how the test tells the two apart.
    const int64_t stamped = first.lottery().lotterybytype(1).lastfreetime();
    EXPECT_GT(stamped, 0) << "the first deluxe single draw is the free one";
    // The second draw comes at once, well inside the wait, so it is a paid one and the time stays
    // the same.
    EXPECT_EQ(draw("QT200001", 1, 1).lottery().lotterybytype(1).lastfreetime(), stamped) << "the next is paid";
    EXPECT_EQ(draw("QT200002", 1, 1).lottery().lotterybytype(1).lastfreetime() > 0, true) << "another player's own";
    const pb::DrawLotteryReply ten = draw("QT200001", 0, 10);
    EXPECT_EQ(ten.rewards_size(), 10);
    // Prizes are random, so each is only checked for a real id and a count of at least one.
    for (const pb::Reward& prize : ten.rewards()) {
        EXPECT_GE(prize.id(), 1);
        EXPECT_GE(prize.num(), 1);
    }
    // Three draws at once are refused with code 1 on type 1, whereas the ten draws of type 0 above
    // were accepted.
    EXPECT_EQ(draw("QT200001", 1, 3).commonreply().code(), 1) << "the video's three draws are classic only";

    pb::GetLotteryLuckyGuysRequest guys;
    guys.set_lotterytype(1);
    pb::LotteryLuckyGuysReply listed;
    ASSERT_EQ(schema::protocol::UnpackReply(Post("brindle/lottery/luckyguys", guys).value_or(""), listed),
              schema::protocol::ReplyError::None);
    EXPECT_GE(listed.rankdata_size(), 2);
}

// A draw sent again with its id (its first reply lost) is answered as the first time: the same prizes and
// record, nothing drawn or spent again; a new id, or none, is a new draw.
TEST_F(DevServerTest, ADrawSentAgainWithItsIdGetsItsFirstReply) {
    // Same machine and same count on each call, so the draw id is the only thing that differs
    // between requests.
    const auto draw = [&](const char* drawId) {
        pb::DrawLotteryRequest request;
        request.set_accountid("QT200001");
        request.set_lotterytype(1);
        request.set_lotterytimes(1);
        request.set_drawid(drawId);
        pb::DrawLotteryReply reply;
        EXPECT_EQ(schema::protocol::UnpackReply(Post("brindle/lottery/draw", request).value_or(""), reply),
                  schema::protocol::ReplyError::None);
        return reply;
    };
    const pb::DrawLotteryReply first = draw("draw-1");
    ASSERT_EQ(first.commonreply().code(), 0);
    EXPECT_EQ(first.drawid(), "draw-1") << "echoed";
    const int64_t stamped = first.lottery().lotterybytype(1).lastfreetime();
    ASSERT_GT(stamped, 0) << "the free single";
    const pb::DrawLotteryReply again = draw("draw-1");
    // Comparing the whole serialized reply covers prizes, record and echoed id together. A second
    // draw could happen to give the same prize, but a field changed by it would show here.
    EXPECT_EQ(again.SerializeAsString(), first.SerializeAsString()) << "the first reply, byte for byte";
    // The free draw was spent by the first; another draw of its own is paid and keeps the free time.
    for (const char* other : {"draw-2", ""}) {
        SCOPED_TRACE(other);
        const pb::DrawLotteryReply next = draw(other);
        EXPECT_EQ(next.drawid(), other);
        EXPECT_EQ(next.rewards_size(), 1);
        EXPECT_EQ(next.lottery().lotterybytype(1).lastfreetime(), stamped);
    }
    // "draw-2" was already drawn in the loop above, so both calls are repeats and the order in
    // which the two arguments are evaluated does not matter.
    EXPECT_EQ(draw("draw-2").SerializeAsString(), draw("draw-2").SerializeAsString()) << "kept too";
}

TEST_F(DevServerTest, ATokenVerifiedOnceIsAnsweredAsVerifiedForItsPlayerAndRefusedToAnyOther) {
    const auto verify = [&](const char* user, const char* token, int32_t chargeType) {
        // The session of `user` signs the request, and the server goes by that session when it
        // decides whose token it is.
        pb::PayVarifyRequest request = Verification(user, token);
        request.set_productid("orvel.pay.1002");
        request.set_chargetype(chargeType);
        pb::PayVarifyReply reply;
        EXPECT_EQ(schema::protocol::UnpackReply(Post("brindle/chargeverify", request).value_or(""), reply),
                  schema::protocol::ReplyError::None);
        return reply;
    };
    struct Case {
        const char* name;
        const char* user;
        const char* token;
        int32_t chargeType;
        int32_t code;
        int32_t valid;
        const char* msg;
    };
    // The rows form one sequence on one server, so they cannot be reordered: "tok.new" becomes
    // QT1's in the first row, is confirmed in the second, refused to QT2 in the third and still
    // QT1's in the fourth. A repeat is marked by its message; the code changes to 137 only for
    // charge type 1. Refused tokens get no owner, so both players see the same plain refusal.
    const Case cases[] = {
        {"a new Google Play token: the seed's verdict", "QT1", "tok.new", 0, 0, 1, ""},
        {"the same player again: verified before", "QT1", "tok.new", 0, 0, 1, "verified before"},
        {"another player: refused", "QT2", "tok.new", 0, 0, 0, ""},
        {"the first player still: verified before", "QT1", "tok.new", 0, 0, 1, "verified before"},
        {"a seeded receipt", "QT1", "receipt-dev-valid", 1, 0, 1, ""},
        {"the same receipt again: the server's also-verified code", "QT1", "receipt-dev-valid", 1, 137, 1,
         "verified before"},
        {"the receipt of another player", "QT2", "receipt-dev-valid", 1, 0, 0, ""},
        {"a refused token stays refused", "QT1", "receipt-dev-refused", 0, 0, 0, ""},
        {"and is not taken by the next player either", "QT2", "receipt-dev-refused", 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const pb::PayVarifyReply reply = verify(c.user, c.token, c.chargeType);
        // Code, verdict and message are checked apart because they vary separately: a token of
        // another player has code 0 with verdict 0, a repeated receipt has code 137 with verdict
        // 1.
        EXPECT_EQ(reply.commonreply().code(), c.code);
        EXPECT_EQ(reply.isvaild(), c.valid);
        EXPECT_EQ(reply.commonreply().msg(), c.msg);
    }
}

TEST_F(DevServerTest, AVerificationWhoseBodyDoesNotParseIsRefused) {
    // Read as a request of defaults it would get the seed's Google Play verdict, valid.
    for (const std::string& body : {std::string("\xff\xff\xff"), std::string("\x0a\x05QT1")}) {
        // The fixture's Post takes a message and serializes it, so it cannot send bytes that are
        // not one; the client is used directly.
        httplib::Client client("127.0.0.1", std::stoi(m_server.Host().substr(m_server.Host().find(':') + 1)));
        const auto answer = client.Post("/brindle/chargeverify", body, "application/x-protobuf");
        ASSERT_TRUE(answer);
        pb::PayVarifyReply reply;
        // The request is broken but the answer is not: the refusal comes in an ordinary envelope
        // with a non-zero code and verdict 0.
        ASSERT_EQ(schema::protocol::UnpackReply(answer->body, reply), schema::protocol::ReplyError::None);
        EXPECT_NE(reply.commonreply().code(), 0);
        EXPECT_EQ(reply.isvaild(), 0);
    }
}

TEST_F(DevServerTest, AVerificationWithoutABodyOrASessionIsRefusedAndItsOwnerIsTheSessionsAccount) {
    httplib::Client client("127.0.0.1", std::stoi(m_server.Host().substr(m_server.Host().find(':') + 1)));
    // An empty body is a well-formed protobuf message with every field at its default, so a parse
    // check alone would let it through. It has to be refused for being empty.
    const auto empty = client.Post("/brindle/chargeverify", "", "application/x-protobuf");
    ASSERT_TRUE(empty);
    pb::PayVarifyReply refused;
    ASSERT_EQ(schema::protocol::UnpackReply(empty->body, refused), schema::protocol::ReplyError::None);
    EXPECT_NE(refused.commonreply().code(), 0) << "read as defaults it would get the Google Play verdict, valid";
    EXPECT_EQ(refused.isvaild(), 0);

    const auto verify = [&](const pb::PayVarifyRequest& request) {
        pb::PayVarifyReply reply;
        EXPECT_EQ(schema::protocol::UnpackReply(Post("brindle/chargeverify", request).value_or(""), reply),
                  schema::protocol::ReplyError::None);
        return reply;
    };
    // The account and the rest of the request are real; only the session token is replaced on the
    // next line, so the refusal can come from nothing else.
    pb::PayVarifyRequest unsigned_ = Verification("QT1", "tok.unsigned");
    unsigned_.set_usertoken("dev-session-forged");
    EXPECT_NE(verify(unsigned_).commonreply().code(), 0) << "no session of this server";
    EXPECT_EQ(verify(unsigned_).isvaild(), 0);

    // QT2 writes QT1's AccountID: the token becomes QT2's, so QT1 is refused it afterwards.
    pb::PayVarifyRequest posing = Verification("QT2", "tok.posed");
    // Only the written account changes. The token inside the request is still that of QT2's
    // session, and it decides the owner.
    posing.set_accountid("QT1");
    // Accepted, and the token is now bound to QT2. Had the server believed the written account,
    // the next line would find the token to be QT1's and return 1.
    EXPECT_EQ(verify(posing).isvaild(), 1);
    EXPECT_EQ(verify(Verification("QT1", "tok.posed")).isvaild(), 0);
    const pb::PayVarifyReply again = verify(Verification("QT2", "tok.posed"));
    EXPECT_EQ(again.isvaild(), 1);
    EXPECT_EQ(again.commonreply().msg(), "verified before");
}

TEST_F(DevServerTest, OnlyAnAccountOfTheServerIsGivenASession) {
    // Counted before the refused entries, so that an account quietly created by one of them would
    // show at the end.
    const size_t accounts = m_dev->UserCount();
    // A made-up id and an empty one are refused alike, with a code and without a token.
    for (const std::string account : {"QT-made-up", ""}) {
        pb::EntergameRequest entry;
        entry.set_accountid(account);
        pb::EntergameReply refused;
        ASSERT_EQ(schema::protocol::UnpackReply(Post("brindle/entergame", entry).value_or(""), refused),
                  schema::protocol::ReplyError::None);
        EXPECT_NE(refused.commonreply().code(), 0) << "'" << account << "'";
        EXPECT_TRUE(refused.usertoken().empty()) << "'" << account << "'";
    }
    const pb::EntergameReply seeded = Enter("QT200001");
    ASSERT_EQ(seeded.commonreply().code(), 0);
    // The token leads back to its account on the server, which is how later requests are tied to
    // their player.
    EXPECT_EQ(m_dev->SessionAccount(seeded.usertoken()), "QT200001");
    EXPECT_EQ(m_dev->UserCount(), accounts) << "a refused entry makes no account";
}

TEST_F(DevServerTest, ANewSessionOfAnAccountEndsItsOldOne) {
    const pb::EntergameReply first = Enter("QT1");
    ASSERT_EQ(first.commonreply().code(), 0);
    EXPECT_EQ(m_dev->SessionAccount(first.usertoken()), "QT1");
    // QT2 enters between QT1's two entries, so that ending QT1's first session can be told apart
    // from ending all sessions, or all but the newest.
    const pb::EntergameReply other = Enter("QT2");
    const pb::EntergameReply second = Enter("QT1");
    ASSERT_EQ(second.commonreply().code(), 0);
    EXPECT_NE(second.usertoken(), first.usertoken());
    EXPECT_EQ(m_dev->SessionAccount(second.usertoken()), "QT1");
    // The old token must give no account at all, not merely a different one.
    EXPECT_FALSE(m_dev->SessionAccount(first.usertoken())) << "replaced";
    EXPECT_EQ(m_dev->SessionAccount(other.usertoken()), "QT2") << "another account's session stays";
}

TEST_F(DevServerTest, ASecondServerCannotTakeThePortTheFirstListensOn) {
    const int port = std::stoi(m_server.Host().substr(m_server.Host().find(':') + 1));
    {
        // The inner block destroys the second server before the first is asked again, so the check
        // below also covers its cleanup.
        GameServerFake second{{.record = false}};
        // Start has to report the taken port. With SO_REUSEPORT on both sockets Linux would let
        // the second one listen too, and connections would be spread over the two servers.
        EXPECT_FALSE(second.Start(port));
    }
    pb::EntergameReply entered = Enter("QT1");
    EXPECT_EQ(entered.commonreply().code(), 0) << "the first server still answers";
    // Held by a pointer so that it can be destroyed in the middle of the test.
    auto third = std::make_unique<GameServerFake>(GameServerFake::Options{.record = false});
    ASSERT_TRUE(third->Start());
    // The port is read while the server still exists; after the reset there is nothing left to
    // ask.
    const int freed = std::stoi(third->Host().substr(third->Host().find(':') + 1));
    third.reset();
    GameServerFake restarted{{.record = false}};
    EXPECT_TRUE(restarted.Start(freed)) << "a stopped server's port is free again";
}

// The game sends a Google Play verification as a GET with a body: the server reads it.
TEST_F(DevServerTest, AVerificationSentAsAGetWithABodyIsReadAndJudged) {
    // A token the seed refuses is chosen on purpose: an unread body would mean the default
    // verdict, valid, so a 0 can only come from reading the token.
    const std::string body = Verification("QT1", "receipt-dev-refused").SerializeAsString();
    // cpp-httplib's client sends no body with a GET, so the request is written by hand.
    const int port = std::stoi(m_server.Host().substr(m_server.Host().find(':') + 1));
    // Content-Length tells the server that a body follows the GET, and "Connection: close" makes
    // it end the connection, which is what RawExchange waits for.
    const std::string reply =
        RawExchange(port, "GET /brindle/chargeverify HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                          "Content-Type: application/x-protobuf\r\nContent-Length: " +
                              std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    // The first empty line ends the headers. The search result is asserted because npos + 4 would
    // wrap around to 3 and hand part of the status line to the parser.
    const size_t split = reply.find("\r\n\r\n");
    ASSERT_NE(split, std::string::npos) << reply;
    pb::PayVarifyReply verdict;
    // The four characters of the separator are skipped and the rest is taken as the body just as
    // it came, so it has to be sent plainly and not in chunks.
    ASSERT_EQ(schema::protocol::UnpackReply(reply.substr(split + 4), verdict), schema::protocol::ReplyError::None);
    EXPECT_EQ(verdict.isvaild(), 0) << "the seeded refusal of the token in the body, not the body-less default";
}

TEST_F(DevServerTest, EachFaultSwitchSpoilsTheAnswerOfItsPathOnly) {
    pb::EntergameRequest entry;
    entry.set_accountid("QT200001");
    // A reply without a fault, kept for its length: the "half" case is measured against it.
    const std::string normal = Post("brindle/entergame", entry).value_or("");
    ASSERT_FALSE(normal.empty());
    struct Case {
        const char* fault;
        bool answered; // a 200 with a body came back
        bool parses;   // the body is the reply
        bool halfAsLong;
    };
    // Three outcomes are told apart: no usable answer ("500", "drop"), a 200 whose body does not
    // unpack ("garbage", "half"), and a whole reply that only comes later ("slow:50", "late:50",
    // in milliseconds).
    const Case cases[] = {
        {"500", false, false, false},  {"garbage", true, false, false}, {"half", true, false, true},
        {"drop", false, false, false}, {"slow:50", true, true, false},  {"late:50", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        const auto fault = GameServerFake::ParseFault(c.fault);
        ASSERT_TRUE(fault);
        // Setting a fault replaces the one before it on this path, so the cases need no clearing
        // in between.
        m_server.SetFault("brindle/entergame", fault);
        const std::optional<std::string> body = Post("brindle/entergame", entry);
        EXPECT_EQ(body.has_value(), c.answered);
        if (body) {
            pb::EntergameReply reply;
            EXPECT_EQ(schema::protocol::UnpackReply(*body, reply) == schema::protocol::ReplyError::None, c.parses);
            if (c.halfAsLong) {
                // Only lengths can be compared, since each entry hands out a new token and the
                // bytes differ. The division rounds down: a reply of 101 bytes is cut to 50.
                EXPECT_EQ(body->size(), normal.size() / 2);
            }
        }
        // Asked while the fault is still set, so a switch that leaked to other paths would fail
        // here.
        EXPECT_TRUE(Post("brindle/abtest", pb::GetABTestRequest())) << "another path is not spoiled";
    }
    m_server.SetFault("*", GameServerFake::ParseFault("500"));
    EXPECT_FALSE(Post("brindle/abtest", pb::GetABTestRequest())) << "* is every path";
    // Both switches are cleared, the one for every path and the one the last case left on this
    // path; the entry below has to be normal again.
    m_server.SetFault("*", std::nullopt);
    m_server.SetFault("brindle/entergame", std::nullopt);
    EXPECT_TRUE(Post("brindle/entergame", entry));
    // What the parser must turn down: nothing at all, an unknown status, a delay that is absent,
    // negative or not a number, a wrong capital, a delay on a fault that takes none, and a name
    // that is only close to "repeat".
    for (const char* bad : {"", "404", "slow:", "slow:-1", "slow:x", "late:", "Drop", "doubled:5", "repeated"}) {
        EXPECT_FALSE(GameServerFake::ParseFault(bad)) << bad;
    }
    // The text is split at the equals sign: the path before it, a fault in ParseFault's form after
    // it.
    const auto pathFault = GameServerFake::ParsePathFault("brindle/lottery/draw=late:8000");
    ASSERT_TRUE(pathFault);
    EXPECT_EQ(pathFault->first, "brindle/lottery/draw");
    EXPECT_EQ(pathFault->second.kind, GameServerFake::FaultKind::Late);
    EXPECT_EQ(pathFault->second.delay, std::chrono::milliseconds(8000));
    // An empty path, a path without a fault and a path with an unknown fault are each refused as a
    // whole.
    for (const char* bad : {"=500", "brindle/lottery/draw", "brindle/lottery/draw=404"}) {
        EXPECT_FALSE(GameServerFake::ParsePathFault(bad)) << bad;
    }
}

// A doubled reply is the handled request's answer given again to the path's next request, which is never
// handled; a repeated one lists its entries twice (a message list's first entry, a packed list's ids, the
// lists of a nested message), its single values as they were.
TEST(GameServerFakeFaults, ADoubledReplyAnswersTheNextRequestUnhandledAndARepeatedOneListsEntriesTwice) {
    GameServerFake server{{.record = false}};
    // Counts the handler's runs and is also sent as the rank, so a reply's rank tells which run
    // produced it.
    int handled = 0;
    server.Handle("brindle/rank", [&handled](const GameServerFake::Received&) {
        pb::GetUserRankDataReply reply;
        reply.set_rank(++handled);
        for (const char* user : {"A", "B"}) {
            reply.add_rankdata()->mutable_base()->set_userid(user);
        }
        reply.mutable_commonreply()->set_code(0);
        return GameServerFake::Reply(reply);
    });
    // A list of plain numbers, which is packed on the wire, next to the list of messages above:
    // the repeat fault treats the two differently.
    server.Handle("brindle/mails", [](const GameServerFake::Received&) {
        pb::TakeAllMailRewardsReply reply;
        for (const int64_t mail : {7, 9}) {
            reply.add_mails(mail);
        }
        return GameServerFake::Reply(reply);
    });
    ASSERT_TRUE(server.Start());
    // Sends one request and returns its reply, so each call below is one step of the sequence.
    const auto rankOf = [&server] {
        pb::GetUserRankDataReply reply;
        EXPECT_EQ(schema::protocol::UnpackReply(
                      PostTo(server, "brindle/rank", pb::GetUserRankDataRequest()).value_or(""), reply),
                  schema::protocol::ReplyError::None);
        return reply;
    };

    server.SetFault("brindle/rank", GameServerFake::ParseFault("doubled"));
    // The handler runs for the first request and its reply is kept; the second request gets that
    // copy, so the rank stays 1 and the count too. The third finds nothing kept and is handled,
    // giving 2.
    EXPECT_EQ(rankOf().rank(), 1);
    EXPECT_EQ(rankOf().rank(), 1) << "the first reply again";
    EXPECT_EQ(handled, 1) << "the second request was not handled";
    EXPECT_EQ(rankOf().rank(), 2) << "a reply is doubled once, then the next request is handled";
    // The reply with rank 2 is waiting to be given again at this point. Clearing the fault must
    // throw it away: if it stayed, the next request would be answered 2 and not 3.
    server.SetFault("brindle/rank", std::nullopt);
    EXPECT_EQ(rankOf().rank(), 3) << "a doubled answer kept is dropped with its fault";

    server.SetFault("*", GameServerFake::ParseFault("repeat"));
    const pb::GetUserRankDataReply repeated = rankOf();
    // Of a list of messages only the first entry comes again, so A, B turns into A, B, A: three
    // entries and not four.
    ASSERT_EQ(repeated.rankdata_size(), 3);
    EXPECT_EQ(repeated.rankdata(2).base().userid(), "A");
    // The handler ran for the fourth time, and a single value is left as it was set.
    EXPECT_EQ(repeated.rank(), 4);
    EXPECT_EQ(repeated.commonreply().code(), 0);
    pb::TakeAllMailRewardsReply mails;
    ASSERT_EQ(schema::protocol::UnpackReply(
                  PostTo(server, "brindle/mails", pb::TakeAllMailRewardsRequest()).value_or(""), mails),
              schema::protocol::ReplyError::None);
    // A packed list is doubled in full and in order: 7, 9 becomes 7, 9, 7, 9.
    EXPECT_EQ(std::vector<int64_t>(mails.mails().begin(), mails.mails().end()), (std::vector<int64_t>{7, 9, 7, 9}));
}

// A request a late fault holds is handled before Stop returns, so that what its handler reads may go then.
TEST(GameServerFakeFaults, StopReturnsOnceAHeldUpRequestWasHandled) {
    GameServerFake server; // it records: a request counts once it came
    // Written by the server's thread and read by this one, hence atomic. It is declared after the
    // server and so destroyed before it, which is why Stop must not return while the handler can
    // still run.
    std::atomic<bool> handled = false;
    server.Handle("brindle/rank", [&handled](const GameServerFake::Received&) {
        handled = true;
        return GameServerFake::Reply(pb::GetUserRankDataReply());
    });
    ASSERT_TRUE(server.Start());
    // The 300 milliseconds give Stop time to be called while the request is still held.
    server.SetFault("brindle/rank", GameServerFake::ParseFault("late:300"));
    // The request runs on a thread of its own because PostTo blocks until the answer is there. Its
    // result does not matter, only that the handler has run.
    std::thread client([&server] { (void)PostTo(server, "brindle/rank", pb::GetUserRankDataRequest()); });
    // The request is in once the server holds it: wait for its arrival, not for its answer. The bound only
    // keeps a request that never comes from hanging the suite.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // `handled` is tested as well as the count, so the loop also ends if the request has already
    // gone all the way through.
    while (server.Count("brindle/rank") == 0 && !handled && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::yield();
    }
    const bool arrived = server.Count("brindle/rank") > 0 || handled;
    server.Stop();
    // Read straight after Stop and before the join. The join waits for the client, which could
    // give a late handler the time to finish and hide that Stop returned too early.
    const bool handledAtStop = handled;
    // Joined before any ASSERT: leaving the function with a thread still joinable would call
    // std::terminate.
    client.join();
    ASSERT_TRUE(arrived) << "the request never reached the server";
    EXPECT_TRUE(handledAtStop) << "the held-up request was still out when Stop returned";
}

// The world's activities around the server's start, walked by the clock shift.
TEST(DevServerWorld, TheWorldsActivitiesRunTheirWindowThenTheirRewardTailThenEnd) {
    std::string error;
    const std::optional<DevSeed> seed =
        DevSeed::Load(std::filesystem::path(ORVEL_SOURCE_DIR) / "tools/devserver/seed.json", error);
    ASSERT_TRUE(seed) << error;
    // The ranking at the end of the test counts on exactly three robots.
    ASSERT_EQ(seed->world.robots.size(), 3u);
    struct Case {
        const char* name;
        int64_t shift;
        bool listed;
        pb::GetActivityStateReply::ActivityState state;
        std::string data;
    };
    // Shifts are in seconds from the server's start: four days earlier the activity is listed but
    // closed, at 0 it is open, after ten days and an hour it only gives out rewards, and after
    // twelve days it is gone from the list.
    const Case cases[] = {
        {"preview", -4 * 86400, true, pb::GetActivityStateReply::ActivityClose, ""},
        {"running", 0, true, pb::GetActivityStateReply::ActivityOpen, R"({"Scores": 3})"},
        {"reward tail", 10 * 86400 + 3600, true, pb::GetActivityStateReply::ActivityRwd, R"({"HasCaculate": 0})"},
        {"ended", 12 * 86400, false, pb::GetActivityStateReply::ActivityClose, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameServerFake server{{.record = false}};
        // The shift is given at construction, so each case needs its own server. The seed is
        // passed without a move, as the next cases and the ranking use it again.
        DevServer dev(server, *seed, c.shift);
        ASSERT_TRUE(server.Start());
        httplib::Client client("127.0.0.1", std::stoi(server.Host().substr(server.Host().find(':') + 1)));
        // The ASSERTs leave only this lambda; a failed request then shows up again in the checks
        // of the unfilled reply.
        const auto ask = [&](std::string_view path, const google::protobuf::Message& request, auto& reply) {
            const auto result = client.Post(("/" + std::string(path)).c_str(), request.SerializeAsString(),
                                            "application/x-protobuf");
            ASSERT_TRUE(result && result->status == 200);
            ASSERT_EQ(schema::protocol::UnpackReply(result->body, reply), schema::protocol::ReplyError::None);
        };
        pb::GetAllActivitysReply list;
        ask("brindle/getallactivitys", pb::GetAllActivitysRequest(), list);
        const auto ranked = std::find_if(list.activitys().begin(), list.activitys().end(),
                                         [](const pb::ActivityEntry& e) { return e.aid() == 27; });
        // The search may end without a hit, which is right for the ended case, so the entry is
        // read only after it is compared with end().
        EXPECT_EQ(ranked != list.activitys().end(), c.listed);
        if (ranked != list.activitys().end()) {
            EXPECT_EQ(ranked->version(), 5);
            // The listed span is thirteen days, 1123200 seconds, whatever the shift: moving the
            // clock must not stretch the window.
            EXPECT_EQ(ranked->etime() - ranked->stime(), 13 * 86400);
        }
        // The state is asked for even when the activity is no longer listed; the answer is then
        // closed, with empty data.
        pb::GetActivityStateRequest state;
        state.set_activityid(27);
        pb::GetActivityStateReply answered;
        ask("brindle/activity/state", state, answered);
        EXPECT_EQ(answered.state(), c.state);
        EXPECT_EQ(answered.activitydata(), c.data);
        // Taking the shift off again gives the unshifted time. The start must not lie after it
        // even in the preview case, so the window is anchored to the real clock and not dragged
        // along by the shift. An unlisted activity is compared with 0.
        EXPECT_GE(dev.Now() - c.shift, ranked != list.activitys().end() ? ranked->stime() : 0);
    }
    // The robots' ranking, best first, with their looks; the player below them.
    GameServerFake server{{.record = false}};
    // No shift is given here, since the ranking does not depend on it.
    DevServer dev(server, *seed);
    ASSERT_TRUE(server.Start());
    httplib::Client client("127.0.0.1", std::stoi(server.Host().substr(server.Host().find(':') + 1)));
    pb::GetUserRankDataRequest rank;
    rank.set_rankid(20);
    const auto result =
        client.Post("/brindle/getranklist", rank.SerializeAsString(), "application/x-protobuf");
    ASSERT_TRUE(result && result->status == 200);
    pb::GetUserRankDataReply rows;
    ASSERT_EQ(schema::protocol::UnpackReply(result->body, rows), schema::protocol::ReplyError::None);
    ASSERT_EQ(rows.rankdata_size(), 3);
    EXPECT_EQ(rows.rankdata(0).base().name(), "Lina");
    EXPECT_EQ(rows.rankdata(0).otherdata(), "3001,3011,3021");
    // The rows hold the three robots only; the player is not among them but is told the place
    // below, 3 + 1 = 4.
    EXPECT_EQ(rows.rank(), 4);
}

// The club chat of a busy club (--club-chat): as many entries as asked, its members' lines oldest first before
// the seeded ones, each a plain text inside what a reply may carry.
TEST(DevServerWorld, TheRoseGardensChatHoldsTheEntriesAskedForAsPlainTextsWithinTheReplyLimits) {
    std::string error;
    const std::optional<DevSeed> seed =
        DevSeed::Load(std::filesystem::path(ORVEL_SOURCE_DIR) / "tools/devserver/seed.json", error);
    ASSERT_TRUE(seed) << error;
    struct Case {
        int32_t asked;
        int listed;
    };
    // The number asked for is a total that includes the seeded lines. Asking for 0 or 2 still
    // gives the four lines that are there anyway, 500 gives 500, and one above the maximum is cut
    // to the maximum.
    for (const Case c : {Case{0, 4}, Case{2, 4}, Case{500, 500}, Case{kMaxClubChatEntries + 1, kMaxClubChatEntries}}) {
        SCOPED_TRACE(c.asked);
        // Each round changes and then moves away its own copy, so the loaded seed stays as it was
        // for the next one.
        DevSeed busy = *seed;
        busy.world.clubChatEntries = c.asked;
        GameServerFake server{{.record = false}};
        DevServer dev(server, std::move(busy));
        ASSERT_TRUE(server.Start());
        pb::GetGuildMsgsRequest request;
        request.set_accountid("QT200001");
        request.set_guildid(1001);
        pb::GetGuildMsgsReply chat;
        ASSERT_EQ(schema::protocol::UnpackReply(PostTo(server, "brindle/guild/getmsgs", request).value_or(""), chat),
                  schema::protocol::ReplyError::None);
        // Asserted, because the next check indexes from the end of the list.
        ASSERT_EQ(chat.msgs_size(), c.listed);
        // The welcome line is the third from the end in every case: index 1 of 4 entries, index
        // 497 of 500. Added lines therefore go before the seeded ones.
        EXPECT_EQ(chat.msgs(c.listed - 3).msg().content(), "Welcome to the Rose Garden! Ask for lives any time.")
            << "the seeded lines stay the newest";
        std::set<int64_t> ids;
        int64_t before = 0;
        // Walks the list once in the order sent: insert() reports an id already seen, and `before`
        // carries the last entry's time, so times may be equal but may not go back.
        for (const pb::ChatMessage& entry : chat.msgs()) {
            const pb::MessageBase& line = entry.msg();
            EXPECT_TRUE(ids.insert(line.mid()).second) << line.mid();
            EXPECT_GE(line.ctime(), before) << line.mid();
            // Times are made up backwards from the server's clock, and none may lie in its future.
            EXPECT_LE(line.ctime(), dev.Now());
            before = line.ctime();
            EXPECT_EQ(line.guildid(), 1001);
            EXPECT_FALSE(line.content().empty());
            EXPECT_FALSE(entry.name().empty());
            // Neither the line nor the sender's name may hold an angle bracket, so that nothing in
            // them can read as a markup tag.
            for (const std::string& text : {line.content(), entry.name()}) {
                EXPECT_EQ(text.find_first_of("<>"), std::string::npos) << text;
            }
            // A text the reply's parse cut would sit at its cap.
            EXPECT_LT(line.content().size(), schema::protocol::kMaxContentCharacters);
            // size() counts bytes, and in UTF-8 a text has at most as many characters as bytes, so
            // staying under the cap in bytes is the stricter check.
            EXPECT_LT(entry.name().size(), schema::protocol::kMaxNameCharacters);
        }
    }
}

TEST(DevSeed, ASeedThatDoesNotReadSaysWhy) {
    struct Case {
        const char* name;
        const char* json;
        const char* error; // nullptr: it reads
    };
    // The errors name the place as well as the key. A suggestion is expected where the key is a
    // near miss ("usres" for "users"), while "zzzzzzzz" resembles nothing and is only reported. An
    // empty object is a complete seed.
    const Case cases[] = {
        {"NotAnObject", "[1, 2]", "not a JSON object"},
        {"NotJson", "{users", "not a JSON object"},
        {"UserWithoutId", R"({"users": [{"player": {}}]})", "user_id"},
        {"EmptyUserId", R"({"users": [{"user_id": ""}]})", "empty user_id"},
        {"UnknownPlayerField", R"({"users": [{"user_id": "QT1", "player": {"no_such_field": 1}}]})", "player of QT1"},
        {"BadActivity", R"({"activities": [{"AID": "one"}]})", "activity"},
        {"UnknownKey", R"({"usres": []})", "unknown key \"usres\" in the seed, did you mean \"users\"?"},
        {"UnknownUserKey", R"({"users": [{"user_id": "QT1", "acounts": []}]})",
         "unknown key \"acounts\" in a seed user, did you mean \"accounts\"?"},
        {"UnknownWorldKey", R"({"world": {"robot": []}})", "unknown key \"robot\" in world, did you mean \"robots\"?"},
        {"UnknownRobotKey", R"({"world": {"robots": [{"user_id": "RB1", "nmae": "Lina"}]}})",
         "unknown key \"nmae\" in world.robots, did you mean \"name\"?"},
        {"FarKey", R"({"pay_verifications": [{"token": "x", "zzzzzzzz": 1}]})",
         "unknown key \"zzzzzzzz\" in pay_verifications"},
        {"Minimal", "{}", nullptr},
        {"Full", R"({"users": [{"user_id": "QT1", "player": {"level": 3}, "version": {"device": "d", "version": 2},
                     "accounts": [{"type": 2, "account": "fb"}]}],
                     "pay_verifications": [{"token": "x", "valid": false}], "google_play_verdict": false,
                     "server_config": {"PowerLimit": 7}})",
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const std::optional<DevSeed> seed = DevSeed::Parse(c.json, error);
        // A case without an expected error must parse, and the checks for a refusal below are
        // skipped for it.
        if (c.error == nullptr) {
            EXPECT_TRUE(seed) << error;
            continue;
        }
        EXPECT_FALSE(seed);
        // Matched as a part of the message, so a row can give just the telling words.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    std::string error;
    // Index 12 is the "Full" row, the last one. A row added before it shifts the index, which has
    // to be changed along with the table.
    const std::optional<DevSeed> full = DevSeed::Parse(cases[12].json, error);
    ASSERT_TRUE(full);
    // The player object in the JSON holds only a level; its id is filled in from the user entry
    // around it.
    EXPECT_EQ(full->users.at(0).player.user_id(), "QT1");
    EXPECT_EQ(full->users.at(0).version.version(), 2);
    // Both verdicts are false in the JSON, so a value that was skipped and left at a default of
    // true would show.
    EXPECT_FALSE(full->payVerdicts.at("x"));
    EXPECT_FALSE(full->googlePlayVerdict);
    // The JSON gives the number 7 and the configuration keeps it as text, the form in which it is
    // sent to the game.
    EXPECT_EQ(full->serverConfig.at("PowerLimit"), "7");
}

} // namespace
} // namespace orvel::tools::devserver
