// The road of a gold level won online, headless over the real level screen, engine and prefabs and the real
// request layer: the slot machine's draw goes over HTTP to the loopback game server, the win is paid, and
// the panel closes back to the start panel with the level-result pop-up queue run once.

#include "ui/level/LevelScreenTest.h"

#include "match3/engine/core/interface/MatchActionParam.h"
#include "net/Http.h"
#include "net/Network.h"
#include "platform/device/Device.h"
#include "platform/device/Environment.h"
#include "platform/http/CurlHttpClient.h"
#include "shell/storage/LocalData.h"
#include "support/GameServerFake.h"
#include "ui/level/LevelPanelServices.h"
#include "ui/level/LevelPanelTypes.h"
#include "ui/level/seams/LevelNetworkLink.h"
#include "ui/level/slot/UISlotMachine.h"
#include "ui/level/start/UIMatch3StartPanel.h"

#include "PBCharge.pb.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace orvel::ui::level::test {
namespace {

constexpr const char* kUserId = "u1";

// A bought spin: the store layer records it as owed once the server has verified it.
class VerifiedStore final : public ILevelStore {
public:
    explicit VerifiedStore(player::PlayerData& player) : m_player(player) {}
    // Answers inside the call: the pay id is noted, the spin is marked as owed, and only then does
    // the callback run. The tap on the pay button therefore goes straight on to the draw with the
    // owed spin already in the save.
    void Purchase(int32_t payId, float, const std::string&, int32_t,
                  std::function<void(PurchaseResult)> done) override {
        bought.push_back(payId);
        m_player.Data()->set_slotbuytimes(1);
        done({.success = true});
    }
    std::vector<int32_t> bought;

private:
    player::PlayerData& m_player;
};

class PopViews final : public ILevelEvents {
public:
    void PopView(int32_t sourceType) override { pages.push_back(sourceType); }
    std::vector<int32_t> pages;
};

class SlotMachineRoadTest : public LevelScreenTest {
protected:
    // m_store can take *m_player in the initializer list because the base fixture is fully built
    // by then. The layers are built in the body from the bottom up: device, local data, http,
    // network, link. Their members are declared in that order too, so they are destroyed in
    // reverse and none outlives the layer it was given.
    SlotMachineRoadTest() : m_store(*m_player) {
        RegisterLevelPanelTypes();
        // The server is up before Host() is read into the settings below. EXPECT is used because
        // an ASSERT cannot return from a constructor.
        EXPECT_TRUE(m_server.Start());
        platform::device::Settings settings;
        settings.gameHost = m_server.Host();
        // The key is taken from the fake server itself, so both ends of the request work with the
        // same one.
        settings.aesKey = platform::device::Secret(std::string(orvel::test::GameServerFake::kAccountKey));
        m_device = std::make_unique<platform::device::Device>(
            platform::device::DeviceOptions{.dataDir = m_folder / "device",
                                            .settingsPath = std::nullopt,
                                            .settings = std::move(settings),
                                            .env = platform::device::FixedEnvironment({})});
        m_device->SetReachability(platform::device::NetworkReachability::ReachableViaLocalAreaNetwork);
        m_local = std::make_unique<shell::LocalData>(
            shell::LocalDataServices{.device = *m_device, .prefs = *m_prefs, .clock = m_clock});
        m_local->InitData();
        ::Orvel::Match3::Config::PBKxPlayer record;
        record.set_user_id(kUserId);
        m_local->SavePlayerData(record);
        m_http = std::make_unique<net::Http>(
            net::HttpOptions{.client = m_client, .device = *m_device, .localData = m_local.get(), .country = [] {
                                 return std::string("FR");
                             }});
        m_network = std::make_unique<net::Network>(net::NetworkOptions{.http = *m_http, .localData = m_local.get()});
        // The engine's own frames pump the HTTP client, so the answer to a draw can only come in
        // while the test keeps running frames.
        m_pump = m_engine.AddFrameHook(platform::FramePhase::AfterUpdate, [this] { m_client.Pump(); });
        // The link asks for the network through a callback at the time of use instead of keeping
        // the pointer it was built with.
        m_link = std::make_unique<LevelNetworkLink>([this] { return m_network.get(); });
        LevelServices::SetNetwork(m_link.get());
        LevelPanelServices::SetStore(&m_store);
        LevelPanelServices::SetEvents(&m_pops);
        m_player->Data()->set_user_id(kUserId);
    }
    ~SlotMachineRoadTest() override {
        // The level screen's last frames run after the client has gone.
        m_engine.RemoveFrameHook(m_pump);
        // The service slots are static and hold addresses of this fixture's members. They are
        // emptied here, while the members still exist, because the base destructor runs after the
        // members are gone.
        LevelPanelServices::SetStore(nullptr);
        LevelPanelServices::SetEvents(nullptr);
        LevelServices::SetNetwork(nullptr);
    }

    // Null while the panel is not open. The panel is looked up anew on each call, so the waiting
    // conditions below can start before it opens and outlast its closing without holding a stale
    // pointer.
    UISlotMachine* Slot() const { return m_manager->Get<UISlotMachine>(std::string("UI_SlotMachine")); }
    // A failed ASSERT in here ends only this helper, not the test that called it; the frames are
    // then not run and the failure names the child.
    void Tap(std::string_view child, int frames = 30) {
        ASSERT_TRUE(m_ui.GetTestInput().Tap("Canvas/UI_SlotMachine/Root/" + std::string(child))) << child;
        m_engine.RunFrames(frames);
    }
    orvel::test::GameServerFake m_server;
    platform::http::CurlHttpClient m_client;
    std::unique_ptr<platform::device::Device> m_device;
    std::unique_ptr<shell::LocalData> m_local;
    std::unique_ptr<net::Http> m_http;
    std::unique_ptr<net::Network> m_network;
    std::unique_ptr<LevelNetworkLink> m_link;
    platform::FrameHookId m_pump = 0;
    VerifiedStore m_store;
    PopViews m_pops;
};

// The sums for a stake of 30 and a multiplier of 3: the level's win credits 30 first, the draw
// then adds 30 x (3 - 1) = 60, and the balance ends 90 above where it began.
TEST_F(SlotMachineRoadTest, AWonGoldLevelPaysTheStakeTimesTheServersMultiplierThenLeavesToTheStartPanel) {
    ::pb::GetRandNumReply reply;
    reply.set_num(3);
    reply.mutable_commonreply()->set_code(0);
    // A name that only the server's answer carries, so finding it in the save at the end proves
    // that the reply's user record was taken over.
    reply.mutable_user()->mutable_base()->set_name("server copy");
    m_server.Respond("brindle/getrandnum", orvel::test::GameServerFake::Reply(reply));

    // Level 11 is followed by a gold level (every tenth level) until one is played.
    m_player->SetLevel(11);
    m_player->Data()->set_goldlevelused(false);
    ASSERT_TRUE(EnterAndStart());
    ASSERT_EQ(Screen()->LevelType, match3::ELevelType::Gold);
    // The runner's update is switched off before the success is sent by hand, so the level ends
    // through the message below and not through play.
    Screen()->GameRunner()->IsUpdate = false;
    // Read after the level has been entered, so the later sums hold only what the win and the draw
    // paid.
    const int32_t before = m_player->Diamond();
    match3::MatchSuccessParam success;
    success.Diamond = 30;
    success.LevelType = match3::ELevelType::Gold;
    Send(match3::EMatchActionType::GameSuccess, &success);

    ASSERT_TRUE(
        RunUntilAnswered([&] { return Slot() != nullptr && Slot()->Status() == OneDollerActStatus::canOperate; }));
    EXPECT_EQ(Slot()->Stake(), 30);
    EXPECT_EQ(m_player->Diamond(), before + 30) << "the level's diamonds first";
    Tap("payBtn");
    EXPECT_EQ(m_store.bought, std::vector<int32_t>{777});
    // This wait covers both the trip over HTTP and the roll, since CanGet is reached only after
    // the roll has shown its result.
    ASSERT_TRUE(RunUntilAnswered([&] { return Slot() != nullptr && Slot()->Status() == OneDollerActStatus::CanGet; }));

    EXPECT_EQ(m_server.Count("brindle/getrandnum"), 1u);
    const auto sent = m_server.Last<::pb::GetRandNumRequest>("brindle/getrandnum");
    EXPECT_EQ(sent.accountid(), kUserId);
    EXPECT_EQ(m_player->Diamond(), before + 30 * 3) << "stake x multiplier in all";
    EXPECT_EQ(m_player->Data()->slotbuytimes(), 0) << "the bought spin was drawn";
    EXPECT_EQ(m_player->UserDB().base().name(), "server copy");

    // The reveal needs these frames: the continue button does nothing until it has ended.
    Tap("getRewardBtn", 120);
    Tap("continueBtn", 1);
    ASSERT_TRUE(RunUntilAnswered([&] { return Slot() == nullptr; }));
    // The panel's going comes first; the extra frames leave time for the level to exit, the start
    // panel to load and any second pop-up to show itself.
    m_engine.RunFrames(30);
    EXPECT_EQ(m_pops.pages, std::vector<int32_t>{2}) << "the level-result page's pop-up runs once";
    EXPECT_TRUE(m_manager->IsLoaded<UIMatch3StartPanel>()) << "the level is left for the start panel";
}

} // namespace
} // namespace orvel::ui::level::test
