// The rank panel's settlement claim over the real request layer against the loopback game server: two quick
// taps on the claim send one reward request, and its reply grants the place's reward once.

#include "RankPanelFixture.h"

#include "net/Http.h"
#include "net/Network.h"
#include "platform/device/Device.h"
#include "platform/device/Environment.h"
#include "platform/http/CurlHttpClient.h"
#include "support/FrameRuns.h"
#include "support/GameServerFake.h"

#include "PBUser.pb.h"

#include <chrono>

namespace orvel::test {
namespace {

// Puts the panel screen of the base fixture on top of the real Http, Network and rank server
// objects, which talk to a game server on this machine. The constructor builds that chain from the
// bottom up, and the destructor takes it down from the top.
class RankPanelOnServer : public RankPanelScreen {
protected:
    // The base is constructed before m_rankServer, so it gets a callback that looks the pointer up
    // at each call. The callback must not run before that member is constructed, and it gives null
    // until the constructor's last line has run.
    RankPanelOnServer() : RankPanelScreen([this]() -> rank::IPlayerRankServer* { return m_rankServer.get(); }) {
        EXPECT_TRUE(m_gameServer.Start());
        // The base's teardown still runs frames: the pump stops with this fixture's client.
        m_engine.AddFrameHook(platform::FramePhase::AfterUpdate,
                              [client = std::weak_ptr<platform::http::CurlHttpClient>(m_client)] {
                                  if (auto live = client.lock()) {
                                      live->Pump();
                                  }
                              });
        // Host() contains the port the server listens on, so the settings can only be filled in
        // after Start.
        platform::device::Settings settings;
        settings.gameHost = m_gameServer.Host();
        settings.aesKey = platform::device::Secret(std::string(GameServerFake::kAccountKey));
        m_netDevice = std::make_unique<platform::device::Device>(
            platform::device::DeviceOptions{.dataDir = m_dir / "net",
                                            .settingsPath = std::nullopt,
                                            .settings = std::move(settings),
                                            .env = platform::device::FixedEnvironment({})});
        m_netDevice->SetReachability(platform::device::NetworkReachability::ReachableViaLocalAreaNetwork);
        m_localData = std::make_unique<shell::LocalData>(
            shell::LocalDataServices{.device = *m_netDevice, .prefs = *m_prefs, .clock = m_clock});
        m_localData->InitData();
        // The saved player carries the id kSelf and is stored before the network objects that read
        // m_localData are made.
        cfg::PBKxPlayer saved;
        saved.set_user_id(std::string(kSelf));
        m_localData->SavePlayerData(saved);
        m_http = std::make_unique<net::Http>(net::HttpOptions{
            .client = *m_client, .device = *m_netDevice, .localData = m_localData.get(), .country = [] {
                return std::string("FR");
            }});
        m_net = std::make_unique<net::Network>(
            net::NetworkOptions{.http = *m_http, .localData = m_localData.get(), .liveUserId = {}, .hooks = nullptr});
        ::pb::EntergameReply entered;
        // A hand-made reply opens the session with the token tok-1, without a login request to the
        // server. The test later finds this token in the claim.
        entered.mutable_commonreply()->set_code(0);
        entered.set_usertoken("tok-1");
        // The call alone marks the user message as present, though it stays empty.
        entered.mutable_user();
        m_net->Session().ApplyEntergameReply(entered, 0.0);
        m_rankServer = std::make_unique<rank::NetworkPlayerRankServer>([this] { return m_net.get(); });
    }
    // Closing the panels and running five frames comes first, while the network objects still
    // exist. Then each object is released before the one it was built on: rank server, network,
    // http, client.
    ~RankPanelOnServer() override {
        m_manager->CloseAll();
        Settle(5);
        m_rankServer.reset();
        m_net.reset();
        m_http.reset();
        m_client.reset();
    }

    // Runs frames (in real time: the server answers on its own threads) until `done`, 8 s at most.
    bool RunUntil(const std::function<bool()>& done) { return RunFramesUntil(m_engine, done, std::chrono::seconds(8)); }

    // Members are destroyed in reverse order, so the server declared first outlives the client
    // side, and m_localData goes before the device it refers to.
    GameServerFake m_gameServer;
    std::shared_ptr<platform::http::CurlHttpClient> m_client = std::make_shared<platform::http::CurlHttpClient>();
    std::unique_ptr<platform::device::Device> m_netDevice;
    std::unique_ptr<shell::LocalData> m_localData;
    std::unique_ptr<net::Http> m_http;
    std::unique_ptr<net::Network> m_net;
    std::unique_ptr<rank::NetworkPlayerRankServer> m_rankServer;
};

TEST_F(RankPanelOnServer, TheSettlementClaimIsSentOnceAndPaysOnce) {
    constexpr std::string_view kTake = "brindle/activity/takerwd";
    // The reply comes late, so the second tap lands while the first claim is in flight.
    m_gameServer.Respond(kTake, GameServerFake::Reply(Taken(1, 0)).After(std::chrono::milliseconds(300)));
    Ladder().curRankData = Group(30, 1);
    Ladder().rankData = Record(0, 0);
    // Balances are read before the claim, so the checks below compare differences and do not
    // depend on the starting amounts.
    const int32_t gems = Player().Diamond();
    const int32_t money = Player().GetProp(kMakeUpMoney);
    m_manager->Push(kPanel, rank::PlayerRankPanelParam{.handleResult = true, .type = 0});
    Settle(100);
    ASSERT_TRUE(ActiveAt(kPanel, "Root/CompletePopup/Frame/claimButton")) << "the first place is paid";
    Tap(kPanel, "Root/CompletePopup/Frame/claimButton", 2);
    Tap(kPanel, "Root/CompletePopup/Frame/claimButton", 2);
    // The loaded reward window shows that the reply was handled. The 300 ms delay passes on a
    // server thread, so a fixed number of quick frames might end too early.
    ASSERT_TRUE(RunUntil([&] { return m_manager->IsLoaded("UI_Reward"); }));
    Settle(5);
    EXPECT_EQ(m_gameServer.Count(kTake), 1u);
    const auto sent = m_gameServer.Last<::pb::TakeActivityRankRewardRequest>(kTake);
    EXPECT_EQ(sent.activityid(), 16);
    EXPECT_EQ(sent.rewardtype(), 0);
    EXPECT_EQ(sent.usertoken(), "tok-1");
    // The first place of division 2: 40 diamonds and 200 make-up money.
    EXPECT_EQ(Player().Diamond(), gems + 40);
    EXPECT_EQ(Player().GetProp(kMakeUpMoney), money + 200);
    EXPECT_EQ(Ladder().rankData->hascaculate(), 1);
    EXPECT_EQ(SavedRecord().prankversion(), kVersion);
    // The count and the diamonds are checked again after the window closes, because closing it
    // must neither send another claim nor pay a second time.
    CloseReward();
    EXPECT_EQ(m_gameServer.Count(kTake), 1u);
    EXPECT_EQ(Player().Diamond(), gems + 40);
    EXPECT_EQ(opened, std::vector<std::string>{"UI_PlayerRankResultPanel division 2"});
}

} // namespace
} // namespace orvel::test
