/*
 * Drives the game-level Network: entering the game, the A/B request that follows, the change of
 * server, notices, and both kinds of purchase verification. RecordingHooks, the error event and
 * the finish callbacks write into one journal, so the tests can compare the order of effects
 * across all of them. A case scripts the server, starts an operation, runs frames until it has
 * ended, and then compares the journal with what the server received. The A/B request runs on
 * after entering has finished, so a test that clears or counts the journal has to wait for its
 * outcome first.
 */
#include "NetFixture.h"

#include "net/NetworkHooks.h"
#include "platform/device/AppVersion.h"
#include "platform/http/FakeHttpClient.h"

#include "PBCharge.pb.h"
#include "PBUser.pb.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvel::net::test {
namespace {

using orvel::test::GameServerFake;
using platform::Task;
using ::testing::ElementsAre;

// Writes every hook call into one journal, in order.
class RecordingHooks final : public INetworkHooks {
public:
    // Keeps a reference to the journal, which therefore has to be created earlier and destroyed
    // later than the hooks.
    explicit RecordingHooks(std::vector<std::string>& journal) : m_journal(journal) {}

    int32_t LocationLanguage() override { return 14; }
    int32_t SettingLanguage() override { return 3; }
    std::string Country() override { return "FR"; }
    std::string ResVersion() override { return "1.2.3.4"; }
    bool IsIos() override { return ios; }
    pb::ABTest LevelAbTest() override { return levelTest; }

    void SetLocalAB() override { Note("SetLocalAB"); }
    void SetABFeature(const pb::AbTestCollection& results) override {
        Note("SetABFeature " + std::to_string(results.testcollection_size()));
    }
    void RefreshUserDB(const pb::UserDB& user) override { Note("RefreshUserDB"); }
    void RefreshServerTime(int64_t now) override { Note("RefreshServerTime " + std::to_string(now)); }
    void UpdateConfigFromServer(const google::protobuf::Map<std::string, pb::ServerConfigDetail>& config) override {
        Note("UpdateConfigFromServer " + std::to_string(config.size()));
    }
    void SetAbTestGroupA() override { Note("SetAbTestGroupA"); }
    void UploadPlayerMakeUpData(bool withLiveRoom) override {
        Note(std::string("UploadPlayerMakeUpData ") + (withLiveRoom ? "true" : "false"));
    }
    void RequestAllActivityData() override { Note("RequestAllActivityData"); }
    void RequestUserCaculateResult(int32_t type) override { Note("RequestUserCaculateResult " + std::to_string(type)); }
    void UploadUserCardData() override { Note("UploadUserCardData"); }
    void RefreshGuildID(int32_t id) override { Note("RefreshGuildID " + std::to_string(id)); }
    void InitSuitGames(const pb::MatchContest&) override { Note("InitSuitGames"); }
    void InitLuckyDraw(const pb::Lottery&) override { Note("InitLuckyDraw"); }

    Task<PurchaseResult> Purchase(int32_t payId, float price, std::string productId, int32_t source) override {
        // Noted before the outcome is chosen, so a purchase that throws still leaves its first
        // line in the journal.
        Note("Purchase " + productId);
        // A set exception wins over the prepared result. Both come back as finished tasks, so the
        // store flow itself adds no waiting.
        if (purchaseThrows)
            return Task<PurchaseResult>::FromException(purchaseThrows);
        return Task<PurchaseResult>::FromResult(purchase);
    }
    void OpenPurchaseFailed(std::string_view table, std::string_view key) override {
        Note("OpenPurchaseFailed " + std::string(table) + " " + std::string(key));
    }

    void Note(std::string line) { m_journal.push_back(std::move(line)); }

    bool ios = false;
    pb::ABTest levelTest;
    PurchaseResult purchase;
    // Null means that Purchase returns the result; a test that loops over outcomes has to set this
    // field again in each round.
    std::exception_ptr purchaseThrows;

private:
    std::vector<std::string>& m_journal;
};

pb::EntergameReply Entered(std::string token, int32_t code = 0) {
    pb::EntergameReply reply;
    reply.mutable_commonreply()->set_code(code);
    reply.mutable_commonreply()->set_msg(code == 0 ? "" : "denied");
    // Creates an empty user record. It has to be present: a reply with code 0 but without it
    // counts as a failed entry.
    reply.mutable_user();
    reply.set_usertoken(std::move(token));
    reply.set_guildid(3);
    reply.set_servertimenowstamp(1'700'000'000);
    (*reply.mutable_serverconfig())["PowerLimit"].set_value("7");
    return reply;
}

pb::GetABTestReply AbReply(int32_t code) {
    pb::GetABTestReply reply;
    reply.mutable_commonreply()->set_code(code);
    // One result, so a successful A/B reply shows up in the journal as \"SetABFeature 1\".
    auto* entry = reply.mutable_results()->add_testcollection();
    entry->set_key("1");
    entry->mutable_value()->set_groupname("B");
    return reply;
}

class NetworkEntryTest : public NetFixture {
protected:
    // The base constructor has already built m_network by now, so there is an object to attach to.
    NetworkEntryTest() { Install(); }

    // Has to be called again after a Rebuild, because that makes a new Network without hooks, live
    // user id or event listener.
    void Install() {
        m_network->SetHooks(&hooks);
        m_network->SetLiveUserId([] { return std::string(kUserId); });
        m_network->OnGameResponseError.Add(
            [this](int32_t code, const std::string&) { journal.push_back("event " + std::to_string(code)); });
    }

    // Returns once entering has ended. The A/B request it sets off may still be out, and its line
    // can reach the journal later.
    Seen Enter(bool flag) {
        Seen seen;
        EnterInto(seen, flag);
        EXPECT_TRUE(RunUntilDone({&seen}));
        return seen;
    }
    void EnterInto(Seen& seen, bool flag) {
        // Everything the coroutine needs comes in as a parameter, because the lambda object is
        // gone after this statement while the coroutine is still waiting.
        [](Network* network, Seen* seen, bool flag, std::vector<std::string>* journal) -> Task<void> {
            try {
                co_await network->GetEntergameRequest([seen](const std::string& e) { seen->errors.push_back(e); },
                                                      [seen, journal](const pb::EntergameReply&) {
                                                          ++seen->finishes;
                                                          // The finish goes into the same journal as the
                                                          // hooks, which makes its place after the follow-ups
                                                          // something a test can check.
                                                          journal->push_back("finish");
                                                      },
                                                      flag);
            } catch (...) {
                seen->faulted = true;
            }
            seen->done = true;
        }(m_network.get(), &seen, flag, &journal);
    }

    // Declared before the hooks, which take a reference to it when they are constructed.
    std::vector<std::string> journal;
    RecordingHooks hooks{journal};
};

TEST_F(NetworkEntryTest, EnteringRunsTheFollowUpsInOrderAndOpensTheSession) {
    m_server.Respond("brindle/entergame", GameServerFake::Reply(Entered("tok-1")));
    m_server.Respond("brindle/abtest", GameServerFake::Reply(AbReply(0)));
    Enter(true);
    // Thirteen lines: eleven follow-ups, the finish, and the A/B result that comes in afterwards.
    // Waiting for the request count alone could end before its reply has been handled.
    ASSERT_TRUE(RunUntil([&] { return m_server.Count("brindle/abtest") == 1 && journal.size() == 13; }));
    EXPECT_THAT(journal, ElementsAre("RefreshUserDB", "RefreshServerTime 1700000000", "UpdateConfigFromServer 1",
                                     "SetAbTestGroupA", "UploadPlayerMakeUpData false", "RequestAllActivityData",
                                     "RequestUserCaculateResult 2", "UploadUserCardData", "RefreshGuildID 3",
                                     "InitSuitGames", "InitLuckyDraw", "finish", "SetABFeature 1"));
    EXPECT_EQ(m_network->UserToken(), "tok-1");
    EXPECT_FALSE(m_network->IsOffline());

    const auto sent = m_server.Last<pb::EntergameRequest>("brindle/entergame");
    EXPECT_EQ(sent.accountid(), kUserId);
    EXPECT_EQ(sent.usertoken(), "") << "entering sends no token";
    EXPECT_EQ(sent.locationlanguage(), 14);
    EXPECT_EQ(sent.settinglanguage(), 3);
    EXPECT_EQ(sent.platid(), 1);
    EXPECT_EQ(sent.country(), "FR");
    EXPECT_EQ(sent.version(), platform::device::ApplicationVersion());
    // The A/B request already carries the new token, so the token must be stored before that
    // request is built.
    EXPECT_EQ(m_server.Last<pb::GetABTestRequest>("brindle/abtest").usertoken(), "tok-1");

    journal.clear();
    m_server.Respond("brindle/entergame", GameServerFake::Reply(Entered("")));
    Enter(false);
    // The flag decides this one follow-up. Without it a successful entry leaves ten follow-up
    // lines, a number the A/B test below relies on.
    EXPECT_THAT(journal, ::testing::Not(::testing::Contains("RequestAllActivityData")));
    EXPECT_THAT(journal, ::testing::Contains("finish"));
    EXPECT_EQ(m_network->UserToken(), "") << "code 0 stores the token, an empty one too";
    EXPECT_TRUE(m_network->IsOffline());
}

TEST_F(NetworkEntryTest, EveryFailedEntryAssignsTheLocalAbTestsAndKeepsTheToken) {
    struct Case {
        const char* name;
        bool network;
        const char* userId;
        GameServerFake::Answer answer;
        std::vector<std::string> journal;
        int errors;
    };
    // A copy of a good reply with just the user record taken out, so that its absence is the sole
    // reason for the failure.
    pb::EntergameReply noUser = Entered("tok-x");
    noUser.clear_user();
    // The rows tell the failures apart. Without a network the local tests are assigned once and no
    // error is heard. A refusal with code 9 raises the event first. A broken transport or an
    // unreadable reply gives the caller one error and assigns the local tests twice.
    const std::vector<Case> cases = {
        {"no network", false, kUserId, {}, {"SetLocalAB"}, 0},
        {"no user id", true, "", {}, {}, 0},
        {"code 9", true, kUserId, GameServerFake::Reply(Entered("tok-x", 9)), {"event 9", "SetLocalAB"}, 0},
        {"code 0 without the user record", true, kUserId, GameServerFake::Reply(noUser), {"SetLocalAB"}, 0},
        {"5xx", true, kUserId, GameServerFake::Status(500), {"SetLocalAB", "SetLocalAB"}, 1},
        // A spoiled or cut reply fails as the transport fails: the caller's error callback hears it.
        {"garbage", true, kUserId, GameServerFake::Garbage(), {"SetLocalAB", "SetLocalAB"}, 1},
        {"truncated", true, kUserId, GameServerFake::Truncated(Entered("tok-x")), {"SetLocalAB", "SetLocalAB"}, 1},
    };
    // A good entry first, so that there is a token, tok-0, that each failure below could wrongly
    // replace.
    m_server.Respond("brindle/entergame", GameServerFake::Reply(Entered("tok-0")));
    m_server.Respond("brindle/abtest", GameServerFake::Reply(AbReply(0)));
    Enter(false);
    // Waits for the A/B result of this entry; arriving later, it would land in the journal of the
    // first failing case.
    ASSERT_TRUE(RunUntil([&] { return journal.back() == "SetABFeature 1"; }));
    ASSERT_EQ(m_network->UserToken(), "tok-0");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        m_device->SetReachability(c.network ? platform::device::NetworkReachability::ReachableViaLocalAreaNetwork
                                            : platform::device::NetworkReachability::NotReachable);
        // Set in each round, as the row without a user id would otherwise leave its empty record
        // to the rows after it.
        SaveUser(c.userId);
        m_server.Respond("brindle/entergame", c.answer);
        const Seen seen = Enter(true);
        EXPECT_EQ(journal, c.journal);
        EXPECT_EQ(seen.errors.size(), size_t(c.errors));
        EXPECT_EQ(seen.finishes, 0);
        // Failures are passed on through callbacks and hooks, so code that awaits an entry needs
        // no handler but also can't learn from the await that it failed.
        EXPECT_FALSE(seen.faulted) << "entering never fails";
        EXPECT_EQ(m_network->UserToken(), "tok-0");
    }
}

TEST_F(NetworkEntryTest, TheAbTestRequestCarriesTheSaveAndItsReplyDecides) {
    hooks.ios = true;
    hooks.levelTest.set_expiredtime(-1);
    ::Orvel::Match3::Config::PBKxPlayer player;
    player.set_user_id(kUserId);
    player.set_level(12);
    player.set_last_task_id(40);
    m_local->SavePlayerData(player);
    m_server.Respond("brindle/entergame", GameServerFake::Reply(Entered("tok")));
    // Two queued answers, one for each round. Code 5 leads to the error event and then the local
    // assignment, 11 + 2 = 13 lines; the 503 leads to the assignment alone, 11 + 1 = 12 lines.
    m_server.RespondOnce("brindle/abtest", GameServerFake::Reply(AbReply(5)));
    m_server.RespondOnce("brindle/abtest", GameServerFake::Status(503));
    for (int round = 0; round < 2; ++round) {
        journal.clear();
        Enter(false);
        // Ten follow-ups and the finish, then the A/B outcome: event and local assignment, or the assignment.
        ASSERT_TRUE(RunUntil([&] { return journal.size() == 11 + (round == 0 ? 2 : 1); }));
    }
    // The request is filled from the saved player, level 12 and last task 40, and its os field
    // follows the iOS hook set at the top.
    const auto sent = m_server.Last<pb::GetABTestRequest>("brindle/abtest");
    EXPECT_EQ(sent.os(), 1);
    EXPECT_EQ(sent.level(), 12);
    EXPECT_EQ(sent.task(), 40);
    EXPECT_EQ(sent.default_(), 1);
    EXPECT_EQ(journal.back(), "SetLocalAB") << "a failed A/B request keeps the local assignment";
    EXPECT_THAT(journal, ::testing::Not(::testing::Contains(::testing::StartsWith("SetABFeature"))));
}

TEST_F(NetworkEntryTest, EnsureLoginEntersOnlyWhenReachableWithoutASession) {
    m_server.Respond("brindle/entergame", GameServerFake::Reply(Entered("tok")));
    m_server.Respond("brindle/abtest", GameServerFake::Reply(AbReply(0)));
    m_device->SetReachability(platform::device::NetworkReachability::NotReachable);
    bool done = false;
    // Keeps no captures and takes its state as parameters, so the coroutines it starts don't
    // depend on the lambda object.
    const auto ensure = [](Network* network, bool* done) -> Task<void> {
        co_await network->EnsureLogin();
        *done = true;
    };
    ensure(m_network.get(), &done);
    // Checked without running a frame: when the network can't be reached, the login gives up at
    // once instead of waiting.
    EXPECT_TRUE(done);
    m_device->SetReachability(platform::device::NetworkReachability::ReachableViaLocalAreaNetwork);
    done = false;
    ensure(m_network.get(), &done);
    ASSERT_TRUE(RunUntil([&] { return done; }));
    EXPECT_EQ(m_server.Count("brindle/entergame"), 1u);
    // Shows that this login enters with the flag set, since that follow-up is missing from an
    // entry made without it.
    EXPECT_THAT(journal, ::testing::Contains("RequestAllActivityData"));
    done = false;
    ensure(m_network.get(), &done);
    EXPECT_TRUE(done) << "a session is held: nothing to do";
    EXPECT_EQ(m_server.Count("brindle/entergame"), 1u);
}

TEST_F(NetworkEntryTest, TheServerEntryMovesAllTrafficToTheHostItNames) {
    GameServerFake second;
    ASSERT_TRUE(second.Start());
    platform::device::Settings settings = ServerSettings(m_server.Host());
    // Both fake servers match this list, so the second one is an allowed target and
    // evil.example.com is not.
    settings.allowedHostSuffixes = "127.0.0.1";
    Rebuild(settings);
    // The rebuild has just replaced m_network, so the hooks and the event listener must be
    // attached again or the journal would stay empty.
    Install();
    const auto query = [](Network* network, bool* done) -> Task<void> {
        co_await network->QueryServerEntry(1, "google-7");
        *done = true;
    };
    // Each of the first two replies breaks one condition: `refused` has code 0 but names a host
    // outside the list, `denied` names a good host but has code 7. Only `moved` meets both, so
    // only it may change the address.
    pb::GetEntryReply refused, denied, moved;
    refused.mutable_commonreply();
    refused.set_serverurl("evil.example.com");
    denied.mutable_commonreply()->set_code(7);
    denied.set_serverurl(second.Host());
    moved.mutable_commonreply();
    moved.set_serverurl(second.Host());
    for (const pb::GetEntryReply* reply : {&refused, &denied}) {
        m_server.Respond("brindle/getentry", GameServerFake::Reply(*reply));
        bool done = false;
        query(m_network.get(), &done);
        ASSERT_TRUE(RunUntil([&] { return done; }));
        EXPECT_EQ(m_http->RELEASEURL(), m_server.Host());
    }
    // The refused host leaves no event behind; the single line comes from code 7.
    EXPECT_THAT(journal, ElementsAre("event 7"));
    const auto sent = m_server.Last<pb::GetEntryRequest>("brindle/getentry");
    EXPECT_EQ(sent.account(), "google-7");
    EXPECT_EQ(sent.version(), "1.2.3.4");

    m_server.Respond("brindle/getentry", GameServerFake::Reply(moved));
    bool done = false;
    query(m_network.get(), &done);
    ASSERT_TRUE(RunUntil([&] { return done; }));
    // The entry is scripted on the second server alone, so it can succeed only if the address has
    // really changed.
    second.Respond("brindle/entergame", GameServerFake::Reply(Entered("tok-2")));
    Enter(false);
    EXPECT_EQ(second.Count("brindle/entergame"), 1u);
    EXPECT_EQ(m_server.Count("brindle/entergame"), 0u);
    EXPECT_EQ(m_network->UserToken(), "tok-2");
}

TEST_F(NetworkEntryTest, NoticesGoOutOnlyWithASessionAndReachTheirReplyWhateverTheCode) {
    pb::GetNoticesReply notices;
    notices.mutable_commonreply()->set_code(3);
    notices.add_notices()->set_noticeid(9);
    m_server.Respond("brindle/user/notices", GameServerFake::Reply(notices));
    int replies = 0;
    // This callback would add 1. If it ran after all, the total at the end would be 10 and not 9.
    m_network->NotifyRequest([&](const pb::GetNoticesReply&) { ++replies; });
    EXPECT_EQ(m_server.Count("brindle/user/notices"), 0u) << "no session: nothing is sent";

    m_server.Respond("brindle/entergame", GameServerFake::Reply(Entered("tok")));
    Enter(false);
    m_network->NotifyRequest([&](const pb::GetNoticesReply& reply) { replies += reply.notices(0).noticeid(); });
    ASSERT_TRUE(RunUntil([&] { return replies != 0; }));
    EXPECT_EQ(replies, 9);
    // Level 5 is the one SaveUser stores, so the request is filled from the local save.
    EXPECT_EQ(m_server.Last<pb::GetNoticesRequest>("brindle/user/notices").level(), 5);
    // Code 3 is handed to the callback together with the notices and is not raised as an error
    // event, unlike the codes of an entry.
    EXPECT_THAT(journal, ::testing::Not(::testing::Contains("event 3")));
}

// --- purchase verification

struct Verdict {
    // Lists, so that a caller hearing about one verification twice is caught.
    std::vector<std::string> errors;
    std::vector<int32_t> codes;
    bool verified = false;
    bool done = false;
    bool faulted = false;
};

Task<void> GooglePlay(Network* network, Verdict* out) {
    try {
        co_await network->GetPayVarify(
            "purchase-token", "gem.pack", [out](const std::string& e) { out->errors.push_back(e); },
            [out](const pb::PayVarifyReply& reply) {
                out->codes.push_back(reply.commonreply().code());
                // Both conditions are needed: code 0 says that the request was handled, the valid
                // mark says that the purchase counts. Code 0 with a mark of 0, or code 6 with a
                // mark of 1, is not verified.
                out->verified = reply.commonreply().code() == 0 && reply.isvaild() == 1;
            });
    } catch (...) {
        out->faulted = true;
    }
    out->done = true;
}

Task<void> AppStore(Network* network, Verdict* out) {
    try {
        // Takes one argument more than the Google Play call, the transaction id between receipt
        // and product.
        co_await network->VerifyPayment(
            "receipt-bytes", "txn-5", "gem.pack", [out](const std::string& e) { out->errors.push_back(e); },
            [out](const pb::PayVarifyReply& reply) { out->codes.push_back(reply.commonreply().code()); });
    } catch (...) {
        out->faulted = true;
    }
    out->done = true;
}

pb::PayVarifyReply Verified(int32_t code, int32_t valid) {
    pb::PayVarifyReply reply;
    reply.mutable_commonreply()->set_code(code);
    reply.set_isvaild(valid);
    return reply;
}

TEST_F(NetworkEntryTest, VerificationsEnterTheGameFirstAndCarryTheFreshToken) {
    m_server.Respond("brindle/entergame", GameServerFake::Reply(Entered("fresh")));
    // The two answers are handed out in the order of arrival, so Google Play has to be finished
    // before the App Store call starts; otherwise the verdicts could change places.
    m_server.RespondOnce("brindle/chargeverify", GameServerFake::Reply(Verified(0, 1)));
    m_server.RespondOnce("brindle/chargeverify", GameServerFake::Reply(Verified(4, 0)));
    Verdict google, apple;
    GooglePlay(m_network.get(), &google);
    ASSERT_TRUE(RunUntil([&] { return google.done; }));
    AppStore(m_network.get(), &apple);
    ASSERT_TRUE(RunUntil([&] { return apple.done; }));

    const std::vector<GameServerFake::Received> received = m_server.Requests();
    // At least three and not exactly three: the entry also sets off an A/B request, which may or
    // may not have arrived by now.
    ASSERT_GE(received.size(), 3u);
    EXPECT_EQ(received[0].path, "brindle/entergame") << "entered before verifying";
    EXPECT_EQ(m_server.Count("brindle/entergame"), 1u) << "the second verification reuses the session";
    EXPECT_TRUE(google.verified);
    EXPECT_THAT(apple.codes, ElementsAre(4));
    EXPECT_THAT(journal, ::testing::Not(::testing::Contains("event 4"))) << "the App Store code is the caller's";

    // Picks out the verifications by path, because their positions in the full list depend on when
    // the A/B request comes in.
    std::vector<GameServerFake::Received> verifications;
    for (const auto& r : received)
        if (r.path == "brindle/chargeverify")
            verifications.push_back(r);
    ASSERT_EQ(verifications.size(), 2u);
    EXPECT_EQ(verifications[0].method, "GET");
    EXPECT_EQ(verifications[1].method, "POST");
    pb::PayVarifyRequest sentApple;
    sentApple.ParseFromString(verifications[1].body);
    EXPECT_EQ(sentApple.usertoken(), "fresh");
    EXPECT_EQ(sentApple.accountid(), kUserId);
    EXPECT_EQ(sentApple.token(), "receipt-bytes");
    // For the App Store the transaction id travels in the product field and the receipt in the
    // token field, with charge type 1. Google Play sends the real product id there, with charge
    // type 0.
    EXPECT_EQ(sentApple.productid(), "txn-5");
    EXPECT_EQ(sentApple.chargetype(), 1);
}

// The GET body never reaches the server's handler (cpp-httplib drops it); the client seam shows it.
TEST_F(NetworkEntryTest, TheGooglePlayVerificationIsAGetCarryingTheRequest) {
    platform::http::FakeHttpClient fake;
    Http http({.client = fake, .device = *m_device, .localData = m_local.get(), .country = {}});
    // A Network of its own over the fake client, without hooks. Client, Http and Network are
    // declared in this order because each refers to the one before it.
    Network network({.http = http, .localData = m_local.get(), .liveUserId = {}, .hooks = nullptr});
    pb::EntergameReply entered = Entered("tok");
    // Opens the session directly. Without it the verification would first enter the game, and the
    // first request recorded would not be the one under test.
    network.Session().ApplyEntergameReply(entered, 0.0);
    Verdict out;
    GooglePlay(&network, &out);
    ASSERT_EQ(fake.Requests().size(), 1u);
    EXPECT_EQ(fake.Requests()[0].method, platform::http::HttpMethod::Get);
    pb::PayVarifyRequest sent;
    ASSERT_TRUE(sent.ParseFromString(fake.Requests()[0].body));
    EXPECT_EQ(sent.token(), "purchase-token");
    EXPECT_EQ(sent.productid(), "gem.pack");
    EXPECT_EQ(sent.chargetype(), 0);
    EXPECT_EQ(sent.usertoken(), "tok");
}

TEST_F(NetworkEntryTest, EachVerificationOutcomeReachesTheCallerOnceAndAFailureNeverReadsAsVerified) {
    struct Case {
        const char* name;
        bool network;
        GameServerFake::Answer answer;
        int errors;
        int replies;
        bool verified;
        // The number of error events. The same server code leads to one from Google Play and none
        // from the App Store, so the row with code 6 expects 1 although both flows get that reply.
        int events; // Google Play only
    };
    // In each row a caller hears either one error or one reply, not both and not neither. A reply
    // with a bad code still counts as a reply, and the caller has to read the code itself.
    const std::vector<Case> cases = {
        {"valid", true, GameServerFake::Reply(Verified(0, 1)), 0, 1, true, 0},
        {"code 0 but not valid", true, GameServerFake::Reply(Verified(0, 0)), 0, 1, false, 0},
        {"code 6 marked valid", true, GameServerFake::Reply(Verified(6, 1)), 0, 1, false, 1},
        {"5xx", true, GameServerFake::Status(502), 1, 0, false, 0},
        {"garbage", true, GameServerFake::Garbage(), 1, 0, false, 0},
        {"truncated", true, GameServerFake::Truncated(Verified(0, 1)), 1, 0, false, 0},
        {"closed connection", true, GameServerFake::Closed(), 1, 0, false, 0},
        {"no network", false, {}, 1, 0, false, 0},
    };
    pb::EntergameReply entered = Entered("tok");
    // With a session in place no entry comes before the verifications, so the journal holds
    // nothing but their own events.
    m_network->Session().ApplyEntergameReply(entered, 0.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        m_device->SetReachability(c.network ? platform::device::NetworkReachability::ReachableViaLocalAreaNetwork
                                            : platform::device::NetworkReachability::NotReachable);
        m_server.Respond("brindle/chargeverify", c.answer);
        Verdict google, apple;
        GooglePlay(m_network.get(), &google);
        // Both flows run at the same time against one lasting answer, so which of them arrives
        // first makes no difference.
        AppStore(m_network.get(), &apple);
        ASSERT_TRUE(RunUntil([&] { return google.done && apple.done; }));
        for (const Verdict* v : {&google, &apple}) {
            EXPECT_EQ(v->errors.size(), size_t(c.errors));
            EXPECT_EQ(v->codes.size(), size_t(c.replies));
            EXPECT_FALSE(v->faulted);
        }
        EXPECT_EQ(google.verified, c.verified);
        EXPECT_EQ(journal.size(), size_t(c.events));
    }
    // The last row has left the device offline. The network must be back, or the next call would
    // report that in place of showing what a missing user id does.
    m_device->SetReachability(platform::device::NetworkReachability::ReachableViaLocalAreaNetwork);
    SaveUser("");
    Verdict fresh;
    GooglePlay(m_network.get(), &fresh);
    ASSERT_TRUE(RunUntil([&] { return fresh.done; }));
    EXPECT_TRUE(fresh.errors.empty() && fresh.codes.empty()) << "no user id: nothing sent, nothing heard";
}

TEST_F(NetworkEntryTest, OnPurchaseTurnsTheFlowIntoOneCallbackOrTheFailurePanel) {
    struct Case {
        const char* name;
        PurchaseResult result;
        // Null for the rows that return a result; the others throw and leave the result at its
        // default.
        std::exception_ptr failure;
        std::vector<std::string> journal;
    };
    // A returned failure goes to the error callback with its own text key, and no panel opens. An
    // exception opens the panel and calls neither callback, with one key for an HttpException from
    // the account channel and another for the rest.
    const std::vector<Case> cases = {
        {"success", {true, ""}, nullptr, {"Purchase gem.pack", "succ"}},
        {"failed", {false, "UI_Purchase_Fail"}, nullptr, {"Purchase gem.pack", "err UI_Purchase_Fail"}},
        {"account channel failure",
         {},
         std::make_exception_ptr(HttpException(3, "PostPack 3 x")),
         {"Purchase gem.pack", "OpenPurchaseFailed Match3 SDK_Payment_Fail_01"}},
        {"other failure",
         {},
         std::make_exception_ptr(std::runtime_error("store gone")),
         {"Purchase gem.pack", "OpenPurchaseFailed Match3 UI_Purchase_Fail"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        hooks.purchase = c.result;
        // Assigned in each round, so a null also clears the exception left by an earlier row.
        hooks.purchaseThrows = c.failure;
        m_network->OnPurchase(
            5, 4.99f, "gem.pack", 14, [this](const std::string& key) { journal.push_back("err " + key); },
            [this] { journal.push_back("succ"); });
        ASSERT_TRUE(RunUntil([&] { return journal.size() == c.journal.size(); }));
        // The wait ends as soon as the expected number of lines is there. One more frame gives a
        // surplus callback the chance to appear before the comparison.
        m_engine.RunFrame();
        EXPECT_EQ(journal, c.journal);
    }
}

} // namespace
} // namespace orvel::net::test
