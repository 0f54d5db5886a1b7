// SDK::Purchase against the development server's store of verifications, each fault brought about by the
// server's fault switches or the store stand-in's outcomes, through the real transport: no crash, a line
// that says what happened, and once the fault is gone (the next missed-order check, after a restart) every
// paid purchase granted exactly once.

#include "DevServer.h"
#include "net/NetFixture.h"
#include "platform/core/Log.h"
#include "player/PlayerFixture.h"
#include "sdk/GoogleSDK.h"
#include "sdk/core/SDK.h"
#include "sdk_startup/SDKStore.h"
#include "support/LoopbackServer.h"

#include <gtest/gtest.h>

namespace orvel::sdk_startup {
namespace {

using namespace sdk;

using orvel::test::GameServerFake;
using platform::Task;
using Services = std::map<std::string, std::string, std::less<>>;

constexpr int32_t kDiamonds = 600;

class PurchaseFaultTable : public net::test::NetFixture {
protected:
    PurchaseFaultTable() : m_dev(m_server, DevSeedOrEmpty()), m_player(m_playerFixture.MakeLoaded()) {
        m_player.Data()->set_user_id(net::test::kUserId);
        auto* pay = m_pays.add_pays();
        pay->set_id(3);
        pay->set_price(4.99f);
        pay->set_diamond(kDiamonds);
        pay->set_product_id("gems_3");
        pay->set_type(cfg::EPayType_GiftPack);
    }
    ~PurchaseFaultTable() override {
        m_store.reset();
        SDK::ResetForTests();
    }
    static tools::devserver::DevSeed DevSeedOrEmpty() {
        std::string error;
        tools::devserver::DevSeed seed =
            tools::devserver::DevSeed::Parse("{}", error).value_or(tools::devserver::DevSeed());
        // The local save's player signed up before: only the server's accounts enter the game.
        seed.users.push_back({.userId = net::test::kUserId, .player = {}, .version = {}, .accounts = {}});
        return seed;
    }

    // A fresh process on the same data folder and save; `host` none: the game server's.
    void Start(Services services = {}, std::optional<std::string> host = std::nullopt) {
        Quiesce();
        m_store.reset();
        SDK::ResetForTests();
        SDK::Register<GoogleSDK>(GoogleSDKOptions{.engine = &m_engine, .clock = &m_storeClock});
        auto settings = ServerSettings(host.value_or(m_server.Host()));
        settings.services = std::move(services);
        Rebuild(std::move(settings));
        // The game enters as its live player.
        m_network->SetLiveUserId([] { return std::string(net::test::kUserId); });
        m_store = std::make_unique<StoreServices>(StoreServicesOptions{
            .device = *m_device,
            .pays = [this] { return &m_pays; },
            .player = [this] { return &m_player; },
            .network = [this] { return m_network.get(); },
        });
        RunUntil([] { return StoreServices::Google()->IsBillingReady(); }, std::chrono::seconds(3));
    }
    // The requests the last run left going (the session's follow-ups, sent a frame after its reply) end
    // before its transport goes: nothing in flight for a few frames in a row.
    void Quiesce() {
        int quiet = 0;
        RunUntil([&] { return (quiet = m_client.InFlight() == 0 ? quiet + 1 : 0) >= 10; }, std::chrono::seconds(12));
    }
    // `storeSeconds`: the real time that passes for the store's time limit once the sheet is open.
    SDK::PurchaseResult Buy(std::chrono::seconds limit, double storeSeconds = 0) {
        Task<SDK::PurchaseResult> task = SDK::Purchase(3, 4.99f, "gems_3", EPaymentSource::None);
        if (storeSeconds > 0) {
            RunUntil([&] { return task.IsCompleted(); }, std::chrono::seconds(1));
            m_storeClock.AdvanceSeconds(storeSeconds);
        }
        EXPECT_TRUE(RunUntil([&] { return task.IsCompleted(); }, limit));
        return task.IsCompleted() ? task.Result() : SDK::PurchaseResult{false, "did not end"};
    }
    // The main screen's check after entering the game.
    int Recover() {
        const Task<void> entering = m_network->GetEntergameRequest({}, {}, false);
        EXPECT_TRUE(RunUntil([&] { return entering.IsCompleted(); }));
        Task<int> task = StoreServices::Google()->CheckMissedOrders();
        EXPECT_TRUE(RunUntil([&] { return task.IsCompleted(); }));
        return task.IsCompleted() ? task.Result() : -1;
    }
    size_t Owned() { return m_store->Store().Owned().size(); }

    tools::devserver::DevServer m_dev;
    player::test::PlayerFixture m_playerFixture;
    player::PlayerData& m_player;
    cfg::PBKxPays m_pays;
    std::unique_ptr<StoreServices> m_store;
    // The real clock of the store's time limit.
    platform::ManualClock m_storeClock;
};

TEST_F(PurchaseFaultTable, EveryFaultEndsCleanlyAndEveryPaidPurchaseIsGrantedOnce) {
    enum class Fix { None, Lift, Settle };
    struct Case {
        const char* name;
        Services store;       // the store stand-in's outcome
        const char* fault;    // on "brindle/chargeverify", or "down": no server at all
        bool success;         // what the purchase answers
        size_t ownedAfterBuy; // paid purchases the store still holds
        const char* line;     // a line that says what happened
        Fix fix;              // how the fault goes before the check
        int grantedByTheCheck;
        std::chrono::seconds limit{8};
        double storeSeconds = 0; // real time passing for the store's time limit
    };
    const Case cases[] = {
        // Without a session no store sheet opens: nobody pays for what cannot be verified.
        {"server down", {}, "down", false, 0, "the store sheet for gems_3 is not opened", Fix::None, 0},
        {"500", {}, "500", false, 1, "Pay Verify produceId gems_3 have err", Fix::Lift, 1},
        {"garbage", {}, "garbage", false, 1, "Pay Verify produceId gems_3 have err", Fix::Lift, 1},
        {"half a reply", {}, "half", false, 1, "Pay Verify produceId gems_3 have err", Fix::Lift, 1},
        {"dropped", {}, "drop", false, 1, "Pay Verify produceId gems_3 have err", Fix::Lift, 1},
        // The server verifies after the client gave up: the check hears it was verified before.
        {"slower than the time-out",
         {},
         "slow:5600",
         false,
         1,
         "Pay Verify produceId gems_3 have err",
         Fix::Lift,
         1,
         std::chrono::seconds(12)},
        {"slow within the time-out", {}, "slow:300", true, 0, "granted and saved", Fix::None, 0},
        {"the store answers twice", {{"store_outcome", "twice"}}, "", true, 0, "granted and saved", Fix::None, 0},
        {"pending", {{"store_outcome", "pending"}}, "", false, 1, "is pending", Fix::Settle, 1},
        {"cancelled", {{"store_outcome", "cancel"}}, "", false, 0, "ended: USER_CANCELED", Fix::None, 0},
        // The store's time limit is real time: a minute of it.
        {"the store never answers",
         {{"store_outcome", "never"}},
         "",
         false,
         0,
         "gems_3 was not verified within 60 s",
         Fix::None,
         0,
         std::chrono::seconds(8),
         61.0},
    };
    int32_t expected = m_player.Diamond();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string fault = c.fault;
        m_server.SetFault("brindle/chargeverify",
                          fault.empty() || fault == "down" ? std::nullopt : GameServerFake::ParseFault(fault));
        Services store = c.store;
        store.try_emplace("store_products", "gems_3=4.99");
        Start(store,
              fault == "down" ? std::optional(fmt::format("127.0.0.1:{}", orvel::test::ClosedPort())) : std::nullopt);
        platform::log::Capture capture;
        const SDK::PurchaseResult result = Buy(c.limit, c.storeSeconds);
        Quiesce();
        EXPECT_EQ(result.success, c.success) << result.failKey;
        if (c.success) {
            expected += kDiamonds;
        }
        EXPECT_EQ(m_player.Diamond(), expected);
        EXPECT_EQ(Owned(), c.ownedAfterBuy);
        EXPECT_TRUE(capture.Contains(c.line, platform::log::Level::Info)) << "no line says: " << c.line;
        EXPECT_FALSE(capture.Contains("nothing awaited it"));

        // The fault goes; a restart's check finishes what was paid, once.
        m_server.SetFault("brindle/chargeverify", std::nullopt);
        if (c.fix == Fix::Settle) {
            ASSERT_TRUE(m_store->Store().SettlePending(m_store->Store().Owned().at(0).orderId));
        }
        Start(store);
        EXPECT_EQ(Recover(), c.grantedByTheCheck);
        expected += kDiamonds * c.grantedByTheCheck;
        EXPECT_EQ(m_player.Diamond(), expected);
        EXPECT_EQ(Owned(), 0u) << "nothing paid is left with the store";
        EXPECT_EQ(Recover(), 0) << "a second check grants nothing";
        EXPECT_EQ(m_player.Diamond(), expected);
    }
    // Every order the store made is in the save once.
    const auto& orders = m_player.Data()->google_orders();
    EXPECT_EQ(std::set<std::string>(orders.begin(), orders.end()).size(), static_cast<size_t>(orders.size()));
}

} // namespace
} // namespace orvel::sdk_startup
