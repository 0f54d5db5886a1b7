// The game's connection as the program builds it: the road into the game over the scripted game server
// (a new user, the session and what its reply changes in the player state), the cloud copy taken during the
// game, a failed entry, a device without a game server, and the purchases handed to the owner's store flow.

#include "net/GameConnection.h"
#include "NetFixture.h"
#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/device/Environment.h"
#include "platform/http/CurlHttpClient.h"
#include "player/LocalPlayer.h"
#include "player/PlayerFixture.h"
#include "support/GameServerFake.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "PBActivity.pb.h"

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace orvel::net::test {
namespace {

namespace cfg = ::Orvel::Match3::Config;
using orvel::test::GameServerFake;

// Builds the device, connection and local player anew for each scenario through Make, while the
// server, engine and HTTP client last for the whole test. Requests are answered over real HTTP by
// the scripted server.
class GameConnectionTest : public ::testing::Test {
protected:
    GameConnectionTest() {
        EXPECT_TRUE(m_server.Start());
        // The client is pumped once per frame, so HTTP work moves on only while a test runs the
        // engine, which RunUntil does.
        m_engine.AddFrameHook(platform::FramePhase::AfterUpdate, [this] { m_client.Pump(); });
        pb::GetAllActivitysReply activities;
        // Touching the submessage makes it present with its default code 0, which counts as
        // success. The follow-up requests after an entry get such answers here, so a test has to
        // script only the entry itself.
        activities.mutable_commonreply();
        activities.add_activitys()->set_aid(1);
        m_server.Respond("brindle/getallactivitys", GameServerFake::Reply(activities));
        pb::GetUserCaculateResultReply results;
        results.mutable_commonreply();
        m_server.Respond("brindle/user/caculateresult", GameServerFake::Reply(results));
        pb::UpdateUserDataReply updated;
        updated.mutable_commonreply();
        m_server.Respond("brindle/updateuser", GameServerFake::Reply(updated));
        pb::GetABTestReply abTests;
        abTests.mutable_commonreply();
        m_server.Respond("brindle/abtest", GameServerFake::Reply(abTests));
    }

    // The device, its game host (none: "") and a local save holding `record` (none: a fresh install).
    void Make(bool withServer, std::optional<cfg::PBKxPlayer> record = std::nullopt, PurchaseFlow purchase = {},
              player::PlayerDataServices services = {}) {
        // The order matters: the device comes first, then the seeded save, then the connection,
        // and the player last, because it takes its services from the connection and loads the
        // save that was just written.
        platform::device::Settings settings;
        if (withServer)
            settings.gameHost = m_server.Host();
        // Both ends need the same key for the account traffic, so the device gets the one the
        // scripted server uses.
        settings.aesKey = platform::device::Secret(std::string(GameServerFake::kAccountKey));
        m_device = std::make_unique<platform::device::Device>(
            platform::device::DeviceOptions{.dataDir = m_fixture.folder / "device",
                                            .settingsPath = std::nullopt,
                                            .settings = std::move(settings),
                                            .env = platform::device::FixedEnvironment({})});
        if (withServer)
            m_device->SetReachability(platform::device::NetworkReachability::ReachableViaLocalAreaNetwork);
        // A temporary LocalData writes the record into the device's folder and is gone before the
        // real one loads it. The record is saved without a version stamp, which decides how a
        // later upload treats the cloud copy.
        if (record) {
            shell::LocalData seeded({.device = *m_device, .prefs = *m_fixture.prefs, .clock = m_fixture.clock});
            seeded.InitData();
            seeded.SavePlayerData(*record);
        }
        m_connection = std::make_unique<GameConnection>(GameConnectionOptions{.client = m_client,
                                                                              .device = *m_device,
                                                                              .configs = *m_fixture.configs,
                                                                              .prefs = *m_fixture.prefs,
                                                                              .purchase = std::move(purchase)});
        // The services passed in go through the connection, which returns the set the player state
        // works with.
        m_local = std::make_unique<player::LocalPlayer>(
            player::LocalPlayerOptions{.device = *m_device,
                                       .prefs = *m_fixture.prefs,
                                       .clock = m_fixture.clock,
                                       .configs = *m_fixture.configs,
                                       .services = m_connection->Services(services)});
        m_local->Load();
    }

    // Gives up after eight seconds and returns false, so callers wrap it in an assertion instead
    // of hanging.
    bool RunUntil(const std::function<bool()>& done) { return RunFramesUntil(m_engine, done, std::chrono::seconds(8)); }

    // The user, token, time and settings are filled in whatever the code is, so a test with a
    // nonzero code shows that the code alone makes the entry fail.
    static GameServerFake::Answer Entered(std::string userId, int32_t code = 0) {
        pb::EntergameReply reply;
        reply.mutable_commonreply()->set_code(code);
        reply.mutable_user()->set_accountid(userId);
        reply.mutable_user()->mutable_base()->set_name("Server name");
        reply.set_usertoken("session-1");
        reply.set_servertimenowstamp(1'800'000'000);
        // The value is text, and the player state turns "12" into a life cap of 12.
        pb::ServerConfigDetail& cap = (*reply.mutable_serverconfig())["PowerLimit"];
        cap.set_key("PowerLimit");
        cap.set_value("12");
        return GameServerFake::Reply(reply);
    }

    // Request paths in the order the server received them, for checks on what came before what.
    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const auto& received : m_server.Requests())
            paths.push_back(received.path);
        return paths;
    }

    // Members are destroyed in reverse order: the player goes before the connection that serves
    // it, and the connection before the device and the client it was built on.
    player::test::PlayerFixture m_fixture;
    GameServerFake m_server;
    platform::Engine m_engine;
    platform::http::CurlHttpClient m_client;
    std::unique_ptr<platform::device::Device> m_device;
    std::unique_ptr<GameConnection> m_connection;
    std::unique_ptr<player::LocalPlayer> m_local;
};

// With no save there is no user id, so the entry first creates the user through the account server
// and then enters the game with the new id. The checks follow that id through the save, the entry
// request and the reported events.
TEST_F(GameConnectionTest, AFreshInstallEntersAsANewUserAndTheSessionReplyReachesThePlayerState) {
    Orvel::PBRRespUserId created;
    created.set_user_id("QT7");
    m_server.AccountAnswer(Orvel::PBReq::CreatePack, 0, &created);
    m_server.Respond("brindle/entergame", Entered("QT7"));
    // Differs from the 1'800'000'000 in the entry reply, so a creation time taken from the server
    // instead of the game clock would show.
    m_fixture.SetUnix(1'750'000'000);
    // The analytics and SDK seams record what a new user reports.
    player::PlayerDataServices services;
    // Both seams write to the same journal, so the order of a login and an attribution event can
    // be compared.
    services.analytics = &m_fixture.services;
    services.sdk = &m_fixture.services;
    Make(true, std::nullopt, {}, services);
    player::PlayerData& player = m_local->Player();
    ASSERT_TRUE(player.UserId().empty());
    // Drops whatever building and loading the player has reported, leaving only the entry's own
    // events.
    m_fixture.journal.clear();

    const platform::Task<void> entering = m_connection->EnterGame(*m_local);
    // The follow-up requests can still be on their way when the entry task completes, so each is
    // waited for as well.
    ASSERT_TRUE(RunUntil([&] {
        return entering.IsCompleted() && m_server.Count("brindle/getallactivitys") > 0 &&
               m_server.Count("brindle/user/caculateresult") > 0 && m_server.Count("brindle/updateuser") > 0;
    }));

    EXPECT_EQ(player.UserId(), "QT7");
    EXPECT_TRUE(player.IsInGame());
    EXPECT_FALSE(m_connection->GetNetwork().IsOffline());
    const auto* stamp = m_local->Local().GetVersionData();
    ASSERT_NE(stamp, nullptr);
    EXPECT_EQ(stamp->version(), 1);
    // The user's creation time is the game clock's.
    EXPECT_EQ(player.Data()->create_user_id_time().seconds(), 1'750'000'000);
    // The request carries the new user and what the player state and the save know.
    const auto sent = m_server.Last<pb::EntergameRequest>("brindle/entergame");
    EXPECT_EQ(sent.accountid(), "QT7");
    EXPECT_EQ(sent.country(), "unKnown");
    EXPECT_EQ(sent.settinglanguage(), m_local->Local().curLanguageID());
    // The reply's effects on the player state: record, server time, life cap, A/B group.
    EXPECT_EQ(player.UserDB().base().name(), "Server name");
    // At least, not exactly: the server time may have run on since the reply.
    EXPECT_GE(player.SeverTimeNow(), 1'800'000'000);
    EXPECT_EQ(player.BaseMaxRecoveryLife(), 12);
    EXPECT_EQ(player.AbTest(), player::EAbTest::A);
    // The follow-ups come after the entry, with its token.
    const std::vector<std::string> paths = Paths();
    // A path that never arrived gets the index one past the end. If the entry request were absent
    // it would therefore rank behind the follow-ups, and the checks below would fail.
    const auto at = [&](std::string_view path) { return std::find(paths.begin(), paths.end(), path) - paths.begin(); };
    EXPECT_LT(at("brindle/entergame"), at("brindle/getallactivitys"));
    EXPECT_LT(at("brindle/entergame"), at("brindle/user/caculateresult"));
    EXPECT_EQ(m_server.Last<pb::GetAllActivitysRequest>("brindle/getallactivitys").usertoken(), "session-1");
    // The new user is reported as logged in, and the first launch's attribution event goes once.
    const auto& journal = m_fixture.journal;
    // Exactly one of each: creating the user and entering the game both happen in this run, and
    // the login must not be reported twice.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "login QT7"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "adjust token-of:app_first_launch once"), 1);
    EXPECT_LT(std::find(journal.begin(), journal.end(), "login QT7"),
              std::find(journal.begin(), journal.end(), "adjust token-of:app_first_launch once"));
}

TEST_F(GameConnectionTest, AFirstLaunchWithoutItsAttributionTokenSendsNothingAndSaysSo) {
    Orvel::PBRRespUserId created;
    created.set_user_id("QT8");
    m_server.AccountAnswer(Orvel::PBReq::CreatePack, 0, &created);
    m_server.Respond("brindle/entergame", Entered("QT8"));
    // Leaves this one event without a token, so the entry has to cope with it and still finish.
    m_fixture.services.untokened.insert("app_first_launch");
    player::PlayerDataServices services;
    services.analytics = &m_fixture.services;
    services.sdk = &m_fixture.services;
    Make(true, std::nullopt, {}, services);
    m_fixture.journal.clear();
    // Set up before the entry starts, since the warning is logged while the entry runs.
    platform::log::Capture capture;
    const platform::Task<void> entering = m_connection->EnterGame(*m_local);
    ASSERT_TRUE(RunUntil([&] { return entering.IsCompleted(); }));
    const auto& journal = m_fixture.journal;
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "login QT8"), 1);
    // Matches attribution calls for any event, so a call under another name or with an empty token
    // would count too.
    EXPECT_EQ(
        std::count_if(journal.begin(), journal.end(), [](const std::string& l) { return l.starts_with("adjust"); }), 0);
    EXPECT_TRUE(capture.Contains("no attribution token for app_first_launch", platform::log::Level::Warning));
}

// The upload replaces the save underneath a running game, so the player state has to be loaded
// again from the new record and the game server entered again. Local and cloud differ in level,
// name and diamonds to show which copy is in use.
TEST_F(GameConnectionTest, TakingTheCloudCopyDuringTheGameReloadsThePlayerStateAndEntersAgain) {
    cfg::PBKxPlayer local;
    local.set_user_id("u1");
    local.set_level(3); // stored without a version stamp: the cloud copy wins
    local.set_diamond(100);
    cfg::PBKxPlayer cloud;
    cloud.set_user_id("u1");
    cloud.set_level(30);
    cloud.set_user_name("Cloud");
    cloud.set_diamond(500);
    cfg::PBPlayerVersion cloudStamp;
    cloudStamp.set_device("tablet");
    cloudStamp.set_version(6);
    const Orvel::PBRespAccounts noAccounts;
    m_server.AccountAnswer(Orvel::PBReq::GetVersion, 0, &cloudStamp);
    m_server.AccountAnswer(Orvel::PBReq::GetPlayer, 0, &cloud);
    m_server.AccountAnswer(Orvel::PBReq::GetAccounts, 0, &noAccounts);
    m_server.Respond("brindle/entergame", Entered("u1"));
    Make(true, local);
    player::PlayerData& player = m_local->Player();
    // The connection's own EnterGame is left out: Attach joins the two and the player state enters
    // with the local record at level 3, so the cloud copy can arrive only through the later
    // upload.
    m_connection->Attach(*m_local);
    player.EnterGame();
    ASSERT_EQ(player.Level(), 3);

    player.Save(true);
    player.OnUpdate(); // the tick's upload takes the cloud copy
    // Both conditions are needed: level 30 shows that the record was reloaded, the request that
    // the server was entered again.
    ASSERT_TRUE(RunUntil([&] { return player.Level() == 30 && m_server.Count("brindle/entergame") > 0; }));
    EXPECT_TRUE(player.IsInGame());
    EXPECT_EQ(player.UserName(), "Cloud");
    EXPECT_EQ(player.Diamond(), 500);
    // What the player state saves from now on is the synced copy, not the counts it had in memory.
    player.Save(false);
    // A save from state kept in memory would write level 3 and 100 diamonds back over the synced
    // copy.
    EXPECT_EQ(m_local->Local().GetPlayerData()->level(), 30);
    EXPECT_EQ(m_local->Local().GetPlayerData()->diamond(), 500);
    // The stamp is the cloud's 6, and the save just made has not raised it.
    EXPECT_EQ(m_local->Local().GetVersionData()->version(), 6);
}

TEST_F(GameConnectionTest, AFailedEntryKeepsTheGameGoingWithTheLocalAbTests) {
    // The version is left unset and so reads as 0.
    const cfg::PBPlayerVersion sameStamp = [] {
        cfg::PBPlayerVersion stamp;
        stamp.set_device("tablet");
        return stamp;
    }();
    m_server.AccountAnswer(Orvel::PBReq::GetVersion, 0, &sameStamp);
    // The reply is complete except that its code is 5, so the entry has to be judged by the code
    // and not by the presence of a user or token.
    m_server.Respond("brindle/entergame", Entered("u1", 5));
    cfg::PBKxPlayer local;
    local.set_user_id("u1");
    Make(true, local);

    const platform::Task<void> entering = m_connection->EnterGame(*m_local);
    ASSERT_TRUE(RunUntil([&] { return entering.IsCompleted(); }));
    player::PlayerData& player = m_local->Player();
    EXPECT_TRUE(player.IsInGame());
    EXPECT_TRUE(m_connection->GetNetwork().IsOffline());
    // The reply's group does not apply after a failed entry. The groups come from the local test
    // collection instead, whose first entry is named "Local".
    EXPECT_NE(player.AbTest(), player::EAbTest::A);
    ASSERT_TRUE(player.Data()->has_testcollection());
    ASSERT_GT(player.Data()->testcollection().testcollection_size(), 0);
    EXPECT_EQ(player.Data()->testcollection().testcollection(0).value().groupname(), "Local");
}

TEST_F(GameConnectionTest, WithoutAGameServerThePlayerPlaysTheLocalSave) {
    cfg::PBKxPlayer local;
    // No user id is set, and without a server none is created: the entry completes on the local
    // record alone.
    local.set_level(4);
    Make(false, local);
    const platform::Task<void> entering = m_connection->EnterGame(*m_local);
    ASSERT_TRUE(RunUntil([&] { return entering.IsCompleted(); }));
    EXPECT_TRUE(m_local->Player().IsInGame());
    EXPECT_EQ(m_local->Player().Level(), 4);
    EXPECT_FALSE(m_connection->HasServer());
    EXPECT_TRUE(m_connection->GetNetwork().IsOffline());
    // The entry must not even try: neither the game requests nor the account requests show
    // anything.
    EXPECT_TRUE(m_server.Requests().empty());
    EXPECT_TRUE(m_server.AccountRequests().empty());
}

// The connection passes the purchase on to the flow given at construction and turns its result
// into one of two callbacks. Without a flow it reports a general failure key by itself.
TEST_F(GameConnectionTest, APurchaseGoesToTheOwnersStoreFlowAndFailsWithoutOne) {
    struct Case {
        std::string name;
        bool withFlow;
        PurchaseResult outcome;
        std::string expected; // "ok", or the failure key the error callback gets
    };
    // The outcome in the last row is never used, because no flow is built for it.
    const Case cases[] = {
        {"bought", true, {true, ""}, "ok"},
        {"refused by the store", true, {false, "SDK_Payment_Fail_01"}, "SDK_Payment_Fail_01"},
        {"no store flow", false, {}, "UI_Purchase_Fail"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> calls;
        PurchaseFlow flow;
        if (c.withFlow) {
            // The outcome is copied into the flow, while calls is held by reference and so has to
            // outlive the connection, which is reset at the end of each round.
            flow = [&calls, outcome = c.outcome](int32_t payId, float price, std::string productId, int32_t source) {
                calls.push_back(fmt::format("{} {:.2f} {} {}", payId, price, productId, source));
                return platform::Task<PurchaseResult>::FromResult(outcome);
            };
        }
        // When the case has no flow, an empty one is passed, and that is how the connection knows
        // it has none.
        Make(false, std::nullopt, std::move(flow));
        m_connection->Attach(*m_local);
        // Serves as both result and signal: each callback writes non-empty text, so an empty
        // string means the purchase is still open.
        std::string ended;
        m_connection->GetNetwork().OnPurchase(
            3, 4.99f, "gems_3", 2, [&ended](const std::string& key) { ended = key; }, [&ended] { ended = "ok"; });
        ASSERT_TRUE(RunUntil([&] { return !ended.empty(); }));
        EXPECT_EQ(ended, c.expected);
        // The expected text is the arguments in order, so 3, 4.99f, "gems_3" and 2 give "3 4.99
        // gems_3 2". The list also shows that the flow ran only once.
        EXPECT_EQ(calls, c.withFlow ? std::vector<std::string>{"3 4.99 gems_3 2"} : std::vector<std::string>{});
        // The next Make replaces the device first, so the objects built on it have to go before
        // that, the player ahead of the connection that supplies its services.
        m_local.reset();
        m_connection.reset();
    }
}

} // namespace
} // namespace orvel::net::test
