// The development server's live-ops events over loopback: rival cards from the world's robots, share codes
// bound to accounts with their limits (one code per account, no own or repeated activation, stages claimed
// once when reached), and the infinite level's board and edition takes.

#include "EventRoutes.h"
#include "DevServer.h"
#include "InfiniteLevelRoutes.h"
#include "LoopbackCall.h"
#include "RouteReplies.h"

#include "PBActivity.pb.h"
#include "PBActivitySharedToken.pb.h"
#include "PBRanklist.pb.h"
#include "PBUser.pb.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace orvel::tools::devserver {
namespace {

using test::GameServerFake;

// GoogleTest builds a new fixture for each test, so the server, its accounts, codes and claims
// start afresh and one test's activations never count against another's limits.
class EventRoutesTest : public ::testing::Test {
protected:
    // `shareFriends`: the world's robots that activate every code confirmed.
    explicit EventRoutesTest(int32_t shareFriends = 0) {
        std::string error;
        std::optional<DevSeed> seed =
            DevSeed::Load(std::filesystem::path(ORVEL_SOURCE_DIR) / "tools/devserver/seed.json", error);
        // A constructor cannot use the ASSERT macros, so a seed that fails to load is reported
        // here and the code goes on with an empty DevSeed. That keeps m_dev non-null for the test
        // bodies.
        EXPECT_TRUE(seed) << error;
        if (seed) {
            seed->world.shareFriends = shareFriends;
        }
        // The players of the share codes' cases, signed up before.
        m_dev = std::make_unique<DevServer>(
            m_server, WithAccounts(seed ? std::move(*seed) : DevSeed(),
                                   {"owner", "other", "friend1", "me", "owner0", "owner1", "owner2", "owner3", "owner4",
                                    "owner5", "P-1", "P-2", "stranger"}));
        // Started last, when the DevServer has been set up on it; the helpers below read the port
        // from Host() with each call.
        EXPECT_TRUE(m_server.Start());
    }
    // Zero means the whole way worked: status 200, a reply that unpacked, and a code of 0 in it. A
    // transport or parse failure gives -1, so it cannot pass for a success.
    template <class Reply> int32_t Call(std::string_view path, const google::protobuf::Message& request, Reply& reply) {
        return CallServer(m_server, path, request, reply);
    }
    // The session token entering the game gave `account` (entered once).
    const std::string& Session(const std::string& account) {
        // operator[] adds an empty string for an account not met before, and empty stands for "not
        // entered yet". The returned reference stays valid while other accounts enter, because
        // std::map does not move its elements.
        std::string& token = m_sessions[account];
        if (token.empty()) {
            pb::EntergameRequest entry;
            entry.set_accountid(account);
            pb::EntergameReply entered;
            EXPECT_EQ(Call("brindle/entergame", entry, entered), 0);
            token = entered.usertoken();
        }
        return token;
    }
    // A share request from `account`'s session; `written` is the AccountID the request carries (its own by
    // default).
    template <class Request> Request From(const std::string& account, const std::string& written = {}) {
        // The token always belongs to `account`, while the AccountID may be another's.
        // From("friend1", "owner") thus gives a request that names the owner but carries friend1's
        // session.
        Request request;
        request.set_accountid(written.empty() ? account : written);
        request.set_usertoken(Session(account));
        return request;
    }
    int32_t Confirm(const std::string& account, const std::string& words) {
        auto request = From<pb::ConfirmSharedTokenRequest>(account);
        request.set_token(words);
        pb::ConfirmSharedTokenReply reply;
        return Call("brindle/confirmsharedtoken", request, reply);
    }
    int32_t Activate(const std::string& account, const std::string& words) {
        auto request = From<pb::ActiveSharedTokenRequest>(account);
        request.set_token(words);
        pb::ActiveSharedTokenReply reply;
        return Call("brindle/activitysharedtoken", request, reply);
    }
    // `stage` counts from 1. `written` goes on to From, so a test can claim in another account's
    // name with its own session.
    int32_t Take(const std::string& account, int32_t stage, const std::string& words, const std::string& written = {}) {
        auto request = From<pb::TakenShardTokenRewardRequest>(account, written);
        request.set_index(stage);
        request.set_token(words);
        pb::TakenShardTokenRewardReply reply;
        return Call("brindle/takesharedtoken", request, reply);
    }
    // Reads the record back through the server, so the tests check what it stored, not just the
    // codes it answered. The message is returned by value since the reply holding it ends with
    // this call.
    pb::ActivitySharedToken Record(const std::string& account) {
        pb::GetSharedTokenInfoReply record;
        EXPECT_EQ(Call("brindle/getsharedtokendata", From<pb::GetSharedTokenInfoRequest>(account), record), 0);
        return record.token();
    }

    // Declared before m_dev, and so built before it and destroyed after it; the constructor hands
    // this server to the DevServer, so the order must stay.
    GameServerFake m_server{{.record = false}};
    std::unique_ptr<DevServer> m_dev;
    std::map<std::string, std::string> m_sessions;
};

TEST_F(EventRoutesTest, RivalCardsComeOnePerTypeFromTheWorldsRobots) {
    pb::GetSimpleUserDataByRangeRequest request;
    // Type 1 is asked for twice on purpose: the reply holds a card for each entry, four here, not
    // one for each of the three distinct types.
    for (const int32_t type : {1, 1, 2, 3}) {
        request.add_rangetype(type);
    }
    pb::GetSimpleUserDataByRangeReply reply;
    ASSERT_EQ(Call("brindle/user/simpledatabyrange", request, reply), 0);
    ASSERT_EQ(reply.usercard_size(), 4);
    EXPECT_EQ(reply.usercard(0).name(), "Lina");
    // The seed has three robots, so the fourth card (index 3) is back at the first robot, 3 % 3 =
    // 0, and its name takes the round's number: "Lina" becomes "Lina 2".
    EXPECT_EQ(reply.usercard(3).name(), "Lina 2") << "the robots in turn, a second round numbered";
    std::set<std::string> names;
    for (const pb::SimpleUser& card : reply.usercard()) {
        // insert() gives false in `second` for a name already in the set, so a repeated name fails
        // at the card that repeats it.
        EXPECT_TRUE(names.insert(card.name()).second) << card.name() << " names two rivals";
    }
    EXPECT_NE(reply.usercard(0).accountid(), reply.usercard(3).accountid()) << "each rival its own identity";
}

TEST_F(EventRoutesTest, ShareCodesAreBoundToOneAccountAndActivatedWithinTheirLimits) {
    pb::GenSharedTokenReply drawn;
    ASSERT_EQ(Call("brindle/gensharedtoken", pb::GenSharedTokenRequest(), drawn), 0);
    // Two colons, so a drawn code has three parts. The codes confirmed below have none: confirming
    // does not ask for the drawn form.
    EXPECT_EQ(std::count(drawn.token().begin(), drawn.token().end(), ':'), 2);

    EXPECT_EQ(Confirm("owner", "pink velvet bow"), 0);
    // This refusal must also leave "sunny rose" unbound to the owner; the claim with those words
    // further down relies on it.
    EXPECT_EQ(Confirm("owner", "sunny rose"), kShareRefused) << "one code per account";
    EXPECT_EQ(Confirm("other", "pink velvet bow"), kShareRefused) << "words another account holds";

    EXPECT_EQ(Activate("owner", "pink velvet bow"), kShareRefused) << "not one's own code";
    EXPECT_EQ(Activate("friend1", "no such words"), kShareRefused);
    EXPECT_EQ(Activate("friend1", "pink velvet bow"), 0);
    EXPECT_EQ(Activate("friend1", "pink velvet bow"), kShareRefused) << "once per caller";

    // One activation has been counted by now, enough for stage 1 only. The refused claims come
    // before the good one, which shows that they do not use up the stage.
    EXPECT_EQ(Take("owner", 2, "pink velvet bow"), kShareRefused) << "stage 2 needs three activations";
    EXPECT_EQ(Take("owner", 1, "sunny rose"), kShareRefused) << "not the owner's code";
    EXPECT_EQ(Take("owner", 1, "pink velvet bow"), 0);
    EXPECT_EQ(Take("owner", 1, "pink velvet bow"), kShareRefused) << "claimed once";

    const pb::ActivitySharedToken record = Record("owner");
    EXPECT_EQ(record.token(), "pink velvet bow");
    // Of the four activation attempts only friend1's first counts; the owner's own, the unknown
    // words and the repeat leave the number at 1.
    EXPECT_EQ(record.activetimes(), 1);
    // The field is no count of claims: one claimed stage reads 2, which is 1 << 1, the bit at the
    // stage's number. Before a claim it reads 0.
    EXPECT_EQ(record.rewards(), 2u);
}

TEST_F(EventRoutesTest, AShareRequestActsForThePlayerWhoseSessionSignsItNotTheAccountItNames) {
    ASSERT_EQ(Confirm("owner", "pink velvet bow"), 0);
    ASSERT_EQ(Activate("friend1", "pink velvet bow"), 0);
    // The stage is due and the words are right, so the session is the one thing wrong with this
    // claim. The two checks after it show that the owner's record is untouched and the stage can
    // still be claimed.
    EXPECT_EQ(Take("friend1", 1, "pink velvet bow", "owner"), kShareRefused) << "the owner's stage, claimed by another";
    EXPECT_EQ(Record("owner").rewards(), 0u);
    EXPECT_EQ(Take("owner", 1, "pink velvet bow"), 0);

    // Filled in by hand because From would enter the game and attach a real token. "stranger" is a
    // signed-up account, so the refusal is due to the token and not to a missing player.
    pb::ConfirmSharedTokenRequest forged;
    forged.set_accountid("stranger");
    forged.set_usertoken("dev-session-made-up");
    forged.set_token("sunny rose");
    pb::ConfirmSharedTokenReply reply;
    EXPECT_EQ(Call("brindle/confirmsharedtoken", forged, reply), kShareRefused) << "no session of this server";
    // Record enters the game as "stranger" with a proper session, and finds that the refused
    // request bound no code to the account.
    EXPECT_EQ(Record("stranger").token(), "");

    // A body that does not parse is refused, not read as a request of defaults.
    httplib::Client client("127.0.0.1", std::stoi(m_server.Host().substr(m_server.Host().find(':') + 1)));
    // Sent with the bare client since CallServer can only send a serialized message. Each 0xff
    // byte says that another byte of the number follows, so the body ends in the middle of its
    // first field tag and cannot parse.
    const auto garbled =
        client.Post("/brindle/activitysharedtoken", std::string("\xff\xff\xff"), "application/x-protobuf");
    ASSERT_TRUE(garbled);
    pb::ActiveSharedTokenReply refused;
    // The refusal still arrives as a well-formed reply, with its reason in the common reply's
    // code, so a client reads it like any other answer.
    ASSERT_EQ(schema::protocol::UnpackReply(garbled->body, refused), schema::protocol::ReplyError::None);
    EXPECT_EQ(refused.commonreply().code(), kShareRefused);
}

// A world whose first robot activates every code confirmed; every robot holds its user id as its code.
class EventRoutesShareFriendTest : public EventRoutesTest {
protected:
    // Passes shareFriends = 1 to the base, which writes it into the seed before the DevServer is
    // built from it.
    EventRoutesShareFriendTest() : EventRoutesTest(1) {}
};

TEST_F(EventRoutesShareFriendTest, ARobotsCodeIsActivatedOnceAndAConfirmedCodeIsActivatedByTheWorldsFriend) {
    EXPECT_EQ(Activate("me", "RB000001"), 0);
    EXPECT_EQ(Activate("me", "RB000001"), kShareRefused) << "once per caller";
    // "me" has confirmed no code and still has a record: an activation is noted with the caller,
    // under the code that was activated.
    EXPECT_EQ(Record("me").activeids().count("RB000001"), 1u);

    ASSERT_EQ(Confirm("owner", "pink velvet bow"), 0);
    // No activation request was sent for these words; the robot's activation is already counted
    // when Confirm returns.
    EXPECT_EQ(Record("owner").activetimes(), 1) << "the world's friend activated it";
    EXPECT_EQ(Take("owner", 1, "pink velvet bow"), 0) << "the first stage is due";
    EXPECT_EQ(Take("owner", 2, "pink velvet bow"), kShareRefused) << "the second wants more friends";
    EXPECT_EQ(Activate("friend1", "pink velvet bow"), 0);
    EXPECT_EQ(Record("owner").activetimes(), 2) << "a player's activation counts beside it";
}

TEST_F(EventRoutesTest, ACallerActivatesAtMostTheAllowedNumberOfCodes) {
    // The loop runs to kShareActivations inclusive, which leaves one code over for the refusal.
    // Each code needs its own owner, as an account holds just one, and the fixture signs up owner0
    // to owner5, so a limit above 5 needs more accounts there.
    for (int i = 0; i <= kShareActivations; ++i) {
        ASSERT_EQ(Confirm("owner" + std::to_string(i), "code " + std::to_string(i)), 0);
    }
    for (int i = 0; i < kShareActivations; ++i) {
        EXPECT_EQ(Activate("me", "code " + std::to_string(i)), 0) << i;
    }
    // This code exists and "me" has not activated it, so the limit is the only ground left for
    // refusing it.
    EXPECT_EQ(Activate("me", "code " + std::to_string(kShareActivations)), kShareRefused);
}

// The infinite level: an uploaded total joins the edition's board with the player's place, and an edition's
// reward is taken once per player, the state reading it handled afterwards.
TEST_F(EventRoutesTest, AnInfiniteLevelPlayerOnTheBoardHoldsAPlaceAndTakesItsEditionOnce) {
    const auto state = [this](const std::string& account) {
        pb::GetActivityStateRequest asked;
        asked.set_accountid(account);
        asked.set_activityid(kInfiniteLevelId);
        pb::GetActivityStateReply reply;
        EXPECT_EQ(Call("brindle/activity/state", asked, reply), 0);
        return reply.activitydata();
    };
    // Returns the reply's code and leaves the reply with the caller, who also reads the edition's
    // flags from it.
    const auto take = [this](const std::string& account, int32_t type, pb::TakeActivityRankRewardReply& reply) {
        pb::TakeActivityRankRewardRequest asked;
        asked.set_accountid(account);
        asked.set_activityid(kInfiniteLevelId);
        asked.set_rewardtype(type);
        return Call("brindle/activity/takerwd", asked, reply);
    };
    // Read before the upload, while P-1 is not on the board; afterwards P-1's state changes and
    // this text could no longer be had from that account.
    const std::string world = state("P-1");
    pb::UpdateUserRankRequest upload;
    upload.set_accountid("P-1");
    upload.set_rankid(kInfiniteLevelId);
    upload.mutable_rankdata()->mutable_base()->set_score(32);
    pb::UpdateUserRankReply uploaded;
    ASSERT_EQ(Call("brindle/updateranklist", upload, uploaded), 0);

    pb::GetUserRankDataRequest asked;
    asked.set_accountid("P-1");
    asked.set_rankid(kInfiniteLevelId);
    asked.set_ranktype(1);
    pb::GetUserRankDataReply board;
    ASSERT_EQ(Call("brindle/getranklist", asked, board), 0);
    ASSERT_EQ(board.rankdata_size(), 4) << "the seed's three robots and the player";
    EXPECT_EQ(board.rankdata(0).base().userid(), "P-1") << "32 above the best robot's 31";
    EXPECT_EQ(board.rank(), 1);
    // Compared as text, so the spacing and the order of the keys count as well as the values.
    EXPECT_EQ(state("P-1"), R"({"HasCaculate": 0, "LastHasCaculate": 0})") << "the previous edition to take";

    pb::TakeActivityRankRewardReply taken;
    ASSERT_EQ(take("P-1", 1, taken), 0);
    EXPECT_EQ(taken.unlimitlevel().lasthascaculate(), 1);
    EXPECT_EQ(take("P-1", 1, taken), kAlreadyTaken) << "an edition pays once";
    // A take with reward type 1 settles the previous edition only: LastHasCaculate turns 1 and
    // HasCaculate stays 0.
    EXPECT_EQ(state("P-1"), R"({"HasCaculate": 0, "LastHasCaculate": 1})");
    EXPECT_EQ(state("P-2"), world) << "a player off the board reads the world's state";
}

} // namespace
} // namespace orvel::tools::devserver
