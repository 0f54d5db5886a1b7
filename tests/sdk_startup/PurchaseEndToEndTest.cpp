// SDK::Purchase end to end: the Google wrapper over the store stand-in in a data folder, verified by the
// scripted game server through the real request layer, granted into the player state.

#include "analytics/attribution/AdjustEventToken.h"
#include "net/NetFixture.h"
#include "player/PlayerFixture.h"
#include "sdk/GoogleSDK.h"
#include "sdk/SdkRecorders.h"
#include "sdk/core/SDK.h"
#include "sdk_startup/SDKStore.h"

#include "PBCharge.pb.h"

#include <gtest/gtest.h>

namespace orvel::sdk_startup {
namespace {

using namespace sdk;

using orvel::test::GameServerFake;
using platform::Task;
using Services = std::map<std::string, std::string, std::less<>>;

pb::PayVarifyReply Verified(int32_t code, int32_t valid) {
    pb::PayVarifyReply reply;
    reply.mutable_commonreply()->set_code(code);
    reply.set_isvaild(valid);
    return reply;
}

class PurchaseEndToEnd : public net::test::NetFixture {
protected:
    PurchaseEndToEnd() : m_player(m_playerFixture.MakeLoaded()) {
        m_player.Data()->set_user_id(net::test::kUserId);
        auto* pay = m_pays.add_pays();
        pay->set_id(3);
        pay->set_price(4.99f);
        pay->set_diamond(600);
        pay->set_product_id("gems_3");
        pay->set_type(cfg::EPayType_GiftPack);
        pb::EntergameReply entered;
        entered.mutable_commonreply()->set_code(0);
        entered.mutable_user();
        entered.set_usertoken("session-1");
        m_server.Respond("brindle/entergame", GameServerFake::Reply(entered));
        m_server.Respond("brindle/chargeverify", GameServerFake::Reply(Verified(0, 1)));
    }
    ~PurchaseEndToEnd() override {
        m_store.reset();
        SDK::ResetForTests();
    }

    // A fresh process on the same data folder and save: the store reads store.json again.
    void Start(Services services = {}) {
        m_store.reset();
        m_recorders.Register();
        SDK::Register<GoogleSDK>(GoogleSDKOptions{.engine = &m_engine});
        services.try_emplace("store_products", "gems_3=4.99");
        auto settings = ServerSettings(m_server.Host());
        settings.services = std::move(services);
        Rebuild(std::move(settings)); // a new transport and session over the same data folder
        SDK::SetHooks({.totalPaymentTokens = [this] {
            return analytics::AdjustEventToken::GetTotalPaymentTokens(m_player.Data()->total_payment_prices());
        }});
        m_store = std::make_unique<StoreServices>(StoreServicesOptions{
            .device = *m_device,
            .pays = [this] { return &m_pays; },
            .player = [this] { return &m_player; },
            .network = [this] { return m_network.get(); },
        });
        RunUntil([this] { return StoreServices::Google()->IsBillingReady(); }, std::chrono::seconds(3));
    }
    // In the game, as the main screen is before its missed-order check.
    void Enter() {
        const Task<void> entering = m_network->GetEntergameRequest({}, {}, false);
        ASSERT_TRUE(RunUntil([&] { return entering.IsCompleted(); }));
        ASSERT_FALSE(m_network->UserToken().empty());
    }
    SDK::PurchaseResult Buy() {
        Task<SDK::PurchaseResult> task = SDK::Purchase(3, 4.99f, "gems_3", EPaymentSource::None);
        EXPECT_TRUE(RunUntil([&] { return task.IsCompleted(); }));
        return task.IsCompleted() ? task.Result() : SDK::PurchaseResult{false, "timed out"};
    }
    int CheckMissedOrders() {
        Task<int> task = StoreServices::Google()->CheckMissedOrders();
        EXPECT_TRUE(RunUntil([&] { return task.IsCompleted(); }));
        return task.IsCompleted() ? task.Result() : -1;
    }
    size_t Owned() { return m_store->Store().Owned().size(); }

    player::test::PlayerFixture m_playerFixture;
    player::PlayerData& m_player;
    cfg::PBKxPays m_pays;
    sdk::test::SdkRecorders m_recorders;
    std::unique_ptr<StoreServices> m_store;
};

TEST_F(PurchaseEndToEnd, AVerifiedPurchaseGrantsItsDiamondsOnceAndSavesThem) {
    Start();
    const int32_t before = m_player.Diamond();
    const int savesBefore = m_playerFixture.store.saves;
    const SDK::PurchaseResult result = Buy();
    EXPECT_TRUE(result.success) << result.failKey;
    EXPECT_EQ(m_player.Diamond(), before + 600);
    EXPECT_GT(m_playerFixture.store.saves, savesBefore);
    EXPECT_EQ(Owned(), 0u) << "consumed";
    EXPECT_EQ(m_recorders.PaymentActions(), (std::vector<std::string>{"on", "success GPA.0000-0000-0000-00001"}));
    EXPECT_EQ(
        m_recorders.Attribution(),
        (std::vector<std::string>{"Payment_Start", "TotalPayment_10", "TotalPayment_118", "TotalPayment_236",
                                  "TotalPayment_354", "TotalPayment_472", "Payment_Complete 4.99", "First_Purchase"}));
    EXPECT_EQ(m_server.Count("brindle/chargeverify"), 1u);
    // Found again by a later check: nothing more.
    EXPECT_EQ(CheckMissedOrders(), 0);
    EXPECT_EQ(m_player.Diamond(), before + 600);
}

TEST_F(PurchaseEndToEnd, AServerFailureGrantsNothingAndTheNextCheckGrantsOnce) {
    const struct {
        const char* name;
        GameServerFake::Answer answer;
    } failures[] = {{"5xx", GameServerFake::Status(502)}, {"rejected", GameServerFake::Reply(Verified(0, 0))}};
    int32_t expected = m_player.Diamond();
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.name);
        m_server.Respond("brindle/chargeverify", failure.answer);
        Start();
        const SDK::PurchaseResult result = Buy();
        EXPECT_FALSE(result.success);
        EXPECT_EQ(result.failKey, "UI_Purchase_Fail");
        EXPECT_EQ(m_player.Diamond(), expected);
        EXPECT_EQ(Owned(), 1u) << "still owned";

        m_server.Respond("brindle/chargeverify", GameServerFake::Reply(Verified(0, 1)));
        Start(); // a restart
        Enter();
        Task<int> first = StoreServices::Google()->CheckMissedOrders();
        Task<int> overlapping = StoreServices::Google()->CheckMissedOrders();
        ASSERT_TRUE(RunUntil([&] { return first.IsCompleted() && overlapping.IsCompleted(); }));
        EXPECT_EQ(first.Result() + overlapping.Result(), 1);
        expected += 600;
        EXPECT_EQ(m_player.Diamond(), expected);
        EXPECT_EQ(Owned(), 0u);
    }
}

TEST_F(PurchaseEndToEnd, AVerificationThatGetsNoAnswerGrantsNothing) {
    m_server.Respond("brindle/chargeverify", GameServerFake::Status(502));
    Start();
    EXPECT_FALSE(Buy().success);
    ASSERT_EQ(Owned(), 1u);
    m_server.Respond("brindle/chargeverify", GameServerFake::Reply(Verified(0, 1)));
    const int32_t before = m_player.Diamond();
    // The local save lost its user id: the request layer sends nothing and calls neither callback.
    SaveUser("");
    EXPECT_EQ(CheckMissedOrders(), 0);
    EXPECT_EQ(m_player.Diamond(), before);
    EXPECT_EQ(Owned(), 1u) << "still owned, for a later check";
    EXPECT_EQ(m_server.Count("brindle/chargeverify"), 1u) << "only the first purchase's";
}

TEST_F(PurchaseEndToEnd, AStopBetweenGrantAndConsumeIsOnlyConsumedAfterTheRestart) {
    // The connection drops at the consume (the third store call after connecting): granted and saved,
    // not consumed.
    Start({{"store_drop_after", "3"}});
    const int32_t before = m_player.Diamond();
    EXPECT_TRUE(Buy().success);
    EXPECT_EQ(m_player.Diamond(), before + 600);
    EXPECT_EQ(Owned(), 1u);

    Start();
    Enter();
    EXPECT_EQ(CheckMissedOrders(), 0);
    EXPECT_EQ(m_player.Diamond(), before + 600) << "granted once";
    EXPECT_EQ(Owned(), 0u) << "consumed now";
}

TEST_F(PurchaseEndToEnd, APendingPurchaseIsGrantedOnlyOncePaid) {
    Start({{"store_outcome", "pending"}});
    const int32_t before = m_player.Diamond();
    const SDK::PurchaseResult result = Buy();
    EXPECT_FALSE(result.success);
    EXPECT_EQ(m_recorders.PaymentActions().back(), "fail");
    EXPECT_EQ(CheckMissedOrders(), 0);
    EXPECT_EQ(m_player.Diamond(), before);
    EXPECT_EQ(m_server.Count("brindle/chargeverify"), 0u);

    ASSERT_TRUE(m_store->Store().SettlePending("GPA.0000-0000-0000-00001"));
    EXPECT_EQ(CheckMissedOrders(), 1);
    EXPECT_EQ(m_player.Diamond(), before + 600);
}

} // namespace
} // namespace orvel::sdk_startup
