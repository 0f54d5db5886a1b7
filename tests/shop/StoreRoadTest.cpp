// The store road end to end with the shop's billing client and purchase listener: the Google wrapper over
// the store stand-in in a data folder, verified by the scripted game server through the real request
// layer, granted into the player state, across restarts of the process.

#include "analytics/attribution/AdjustEventToken.h"
#include "net/NetFixture.h"
#include "player/PlayerFixture.h"
#include "schema/config/ShopTables.h"
#include "sdk/GoogleSDK.h"
#include "sdk/SdkRecorders.h"
#include "sdk/core/SDK.h"
#include "sdk_startup/SDKStore.h"
#include "shop/ShopServices.h"

#include "PBCharge.pb.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace orvel::shop {
namespace {

using orvel::test::GameServerFake;
using platform::Task;
using sdk::EPaymentSource;
using sdk::GoogleSDK;
using sdk::SDK;
using sdk_startup::StoreServices;
using Services = std::map<std::string, std::string, std::less<>>;

// Code and valid mark are set separately because a verdict must pass both: only code 0 together
// with 1 leads to a grant.
pb::PayVarifyReply Verified(int32_t code, int32_t valid) {
    pb::PayVarifyReply reply;
    reply.mutable_commonreply()->set_code(code);
    reply.set_isvaild(valid);
    return reply;
}

// What lasts across a restart is held here or in the base: the player's save, the pay rows, the
// scripted server and the data folder. Start rebuilds the rest, so a test can stop and go on with
// the same purchases.
class StoreRoad : public net::test::NetFixture {
protected:
    StoreRoad() {
        const auto add = [&](int32_t id, float price, int32_t diamonds, const char* product, cfg::EPayType type) {
            auto* pay = m_pays.add_pays();
            pay->set_id(id);
            pay->set_price(price);
            pay->set_diamond(diamonds);
            pay->set_product_id(product);
            pay->set_type(type);
        };
        // Some tests address the rows by position: index 0 is gems_3, and 3 and 4 are the two
        // "twin" rows.
        add(3, 4.99f, 600, "gems_3", cfg::EPayType_GiftPack);
        add(701, 0.99f, 10, "one_dollar", cfg::EPayType_GiftPack);
        add(777, 1.99f, 0, "slot_spin", cfg::EPayType_GiftPack);
        // Two rows share one product with different diamonds, 300 and 5, so an owned "twin" cannot
        // be traced back to one row.
        add(30, 2.99f, 300, "twin", cfg::EPayType_GiftPack);
        add(31, 2.99f, 5, "twin", cfg::EPayType_GiftPack);
        pb::EntergameReply entered;
        entered.mutable_commonreply()->set_code(0);
        entered.mutable_user();
        entered.set_usertoken("session-1");
        m_server.Respond("brindle/entergame", GameServerFake::Reply(entered));
        m_server.Respond("brindle/chargeverify", GameServerFake::Reply(Verified(0, 1)));
        // Each announcement is stored as its own list of row ids, so {{3}, {701}} means two
        // announcements and {{3, 701}} would mean one.
        m_resumed = sdk::OnResumePurchaseOrders().AddListener([this](const std::vector<cfg::PBKxPay>& rows) {
            std::vector<int32_t> ids;
            for (const auto& row : rows) {
                ids.push_back(row.id());
            }
            m_resumedRows.push_back(ids);
        });
        m_checked = sdk::PurchaseCheckResultEvent().AddListener([this](bool valid) { m_checks.push_back(valid); });
        Reload();
    }
    ~StoreRoad() override {
        // The events live outside the fixture while the listeners capture it, so a listener left
        // behind would be called on a destroyed object.
        sdk::OnResumePurchaseOrders().RemoveListener(m_resumed);
        sdk::PurchaseCheckResultEvent().RemoveListener(m_checked);
        m_store.reset();
        SDK::ResetForTests();
    }

    // The player state read again from its last save, as a new process would.
    void Reload() {
        // The player object can change with each reload. That is why the hooks below read m_player
        // when they are called instead of keeping the pointer.
        m_player = &m_playerFixture.MakeLoaded();
        // Only a fresh save lacks the user id. It is saved at once, so later reloads find it and
        // skip this.
        if (m_player->Data()->user_id().empty()) {
            m_player->Data()->set_user_id(net::test::kUserId);
            m_player->Save(false);
        }
    }
    // A fresh process on the same data folder and save: the store reads store.json again.
    void Start(Services services = {}) {
        // The old store services go first, so they are not running while the player state, the SDK
        // wrapper and the network under them are replaced.
        m_store.reset();
        Reload();
        m_recorders.Register();
        SDK::Register<GoogleSDK>(sdk::GoogleSDKOptions{.engine = &m_engine});
        // try_emplace keeps a product list that the test passed itself; the default one covers
        // every product of the pay rows.
        services.try_emplace("store_products", "gems_3=4.99,one_dollar=0.99,slot_spin=1.99,twin=2.99");
        auto settings = ServerSettings(m_server.Host());
        settings.services = std::move(services);
        Rebuild(std::move(settings));
        SDK::SetHooks({.totalPaymentTokens = [this] {
            return analytics::AdjustEventToken::GetTotalPaymentTokens(m_player->Data()->total_payment_prices());
        }});
        m_store = std::make_unique<StoreServices>(sdk_startup::StoreServicesOptions{
            .device = *m_device,
            .pays = [this] { return &m_pays; },
            .player = [this] { return m_player; },
            .network = [this] { return m_network.get(); },
            .factories = StoreFactories(),
        });
        // The outcome of the wait is not checked here. With a store that cannot connect, Start
        // returns after three seconds with billing not ready, which one test needs.
        RunUntil([] { return StoreServices::Google()->IsBillingReady(); }, std::chrono::seconds(3));
    }
    void Enter() {
        const Task<void> entering = m_network->GetEntergameRequest({}, {}, false);
        ASSERT_TRUE(RunUntil([&] { return entering.IsCompleted(); }));
        // The tests enter the game before they buy, so that the verification request is sent in a
        // session with a token.
        ASSERT_FALSE(m_network->UserToken().empty());
    }
    SDK::PurchaseResult Buy(int32_t payId = 3, std::string product = "gems_3") {
        Task<SDK::PurchaseResult> task = SDK::Purchase(payId, 4.99f, std::move(product), EPaymentSource::None);
        EXPECT_TRUE(RunUntil([&] { return task.IsCompleted(); }));
        // A timeout gets a key of its own, so it cannot pass for the "UI_Purchase_Fail" that
        // refused purchases are expected to give.
        return task.IsCompleted() ? task.Result() : SDK::PurchaseResult{false, "timed out"};
    }
    int CheckMissedOrders() {
        Task<int> task = StoreServices::Google()->CheckMissedOrders();
        EXPECT_TRUE(RunUntil([&] { return task.IsCompleted(); }));
        // The result counts the orders granted by this check; -1 marks a timeout, because 0 is a
        // valid answer.
        return task.IsCompleted() ? task.Result() : -1;
    }
    std::vector<std::string> OwnedProducts() {
        std::vector<std::string> ids;
        for (const auto& purchase : m_store->Store().Owned()) {
            ids.push_back(purchase.productId);
        }
        return ids;
    }
    // Buys with the verification failing, so the purchase stays owned and unconsumed.
    void LeaveOwned(int32_t payId, const std::string& product) {
        m_server.Respond("brindle/chargeverify", GameServerFake::Status(502));
        EXPECT_FALSE(Buy(payId, product).success);
        // The good verdict is put back, so the purchase left behind can be verified by the next
        // check.
        m_server.Respond("brindle/chargeverify", GameServerFake::Reply(Verified(0, 1)));
    }

    player::test::PlayerFixture m_playerFixture;
    player::PlayerData* m_player = nullptr;
    cfg::PBKxPays m_pays;
    sdk::test::SdkRecorders m_recorders;
    std::unique_ptr<StoreServices> m_store;
    platform::ui::ListenerId m_resumed{};
    platform::ui::ListenerId m_checked{};
    std::vector<std::vector<int32_t>> m_resumedRows;
    std::vector<bool> m_checks;
};

TEST_F(StoreRoad, EachStoreOutcomeEndsThePurchaseOnceAndGrantsOnlyAPaidVerifiedOne) {
    const struct {
        const char* outcome;
        bool success;
        std::vector<std::string> actions;
        int32_t diamonds;
        size_t owned;
    } cases[] = {
        {"complete", true, {"on", "success GPA.0000-0000-0000-00001"}, 600, 0},
        {"cancel", false, {"on", "cancel"}, 0, 0},
        {"fail:6", false, {"on", "fail"}, 0, 0},
        {"pending", false, {"on", "fail"}, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outcome);
        m_recorders.Clear();
        Start({{"store_outcome", c.outcome}});
        Enter();
        // Read after Start, which loads the player again and so carries over the diamonds of
        // earlier cases.
        const int32_t before = m_player->Diamond();
        const SDK::PurchaseResult result = Buy();
        EXPECT_EQ(result.success, c.success) << result.failKey;
        EXPECT_EQ(result.failKey, c.success ? "" : "UI_Purchase_Fail");
        EXPECT_EQ(m_recorders.PaymentActions(), c.actions);
        EXPECT_EQ(m_player->Diamond() - before, c.diamonds);
        // "pending" fails for the buyer like "fail:6" but leaves one purchase in the store, since
        // it may still be paid.
        EXPECT_EQ(OwnedProducts().size(), c.owned);
        // Each case starts from an empty store.
        for (const auto& purchase : m_store->Store().Owned()) {
            // In this table only "pending" leaves a purchase behind. Once it is settled, the check
            // below can grant and consume it.
            m_store->Store().SettlePending(purchase.orderId);
        }
        CheckMissedOrders();
    }
}

TEST_F(StoreRoad, ASecondPurchaseWhileOneRunsIsRefusedWithoutTheStore) {
    Start({{"store_outcome", "never"}});
    Enter();
    Task<SDK::PurchaseResult> first = SDK::Purchase(3, 4.99f, "gems_3", EPaymentSource::None);
    // The condition is never true, so this just runs the loop for 200 ms, giving the first
    // purchase time to reach the store before the second one starts.
    RunUntil([] { return false; }, std::chrono::milliseconds(200));
    const SDK::PurchaseResult second = Buy();
    EXPECT_FALSE(second.success);
    EXPECT_EQ(second.failKey, "UI_Purchase_Fail");
    EXPECT_FALSE(first.IsCompleted());
    size_t launches = 0;
    for (const auto& line : m_store->Store().Lines()) {
        // The store writes a line for each launch, so a count of 1 shows that the second purchase
        // was turned away before it got there. Lines without an "op" count as 0.
        launches += line.value("op", "") == "launch" ? 1 : 0;
    }
    EXPECT_EQ(launches, 1u);
}

TEST_F(StoreRoad, OnlyAValidVerdictConsumesAndGrants) {
    const struct {
        const char* name;
        GameServerFake::Answer answer;
        bool granted;
    } cases[] = {
        {"valid", GameServerFake::Reply(Verified(0, 1)), true},
        {"error code", GameServerFake::Reply(Verified(137, 1)), false},
        {"not valid", GameServerFake::Reply(Verified(0, 2)), false},
        {"transport failure", GameServerFake::Status(502), false},
        {"closed connection", GameServerFake::Closed(), false},
    };
    // Code 137 with a valid mark of 1 and code 0 with a mark of 2 are both refused: neither field
    // is enough alone. A request that brings no verdict counts as a refusal too.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_server.Respond("brindle/chargeverify", c.answer);
        Start();
        Enter();
        // Drops the verdicts of the previous case, including those of its closing check.
        m_checks.clear();
        const int32_t before = m_player->Diamond();
        EXPECT_EQ(Buy().success, c.granted);
        EXPECT_EQ(m_player->Diamond() - before, c.granted ? 600 : 0);
        // One purchase reports one verdict, and a transport failure is reported as false instead
        // of being left out.
        EXPECT_EQ(m_checks, std::vector<bool>{c.granted});
        EXPECT_EQ(OwnedProducts(), c.granted ? std::vector<std::string>{} : std::vector<std::string>{"gems_3"});
        // What is left owned is granted by the next check, once.
        m_server.Respond("brindle/chargeverify", GameServerFake::Reply(Verified(0, 1)));
        EXPECT_EQ(CheckMissedOrders(), c.granted ? 0 : 1);
        // Still measured from before the purchase. The valid case gets 600 from buying and 0 from
        // the check, the others 0 and then 600, so the sum is 600 either way.
        EXPECT_EQ(m_player->Diamond() - before, 600);
        EXPECT_TRUE(OwnedProducts().empty());
    }
}

TEST_F(StoreRoad, MissedOrdersAreGrantedOnceAcrossARestart) {
    Start();
    Enter();
    LeaveOwned(3, "gems_3");
    LeaveOwned(701, "one_dollar");
    LeaveOwned(777, "slot_spin");
    LeaveOwned(30, "twin");
    ASSERT_EQ(OwnedProducts(), (std::vector<std::string>{"gems_3", "one_dollar", "slot_spin", "twin"}));
    const int32_t before = m_player->Diamond();

    Start(); // a restart: the player state is read back from its save
    Enter();
    EXPECT_EQ(m_player->UserDB().base().onedollardoubletimes(), 0);
    Task<int> first = StoreServices::Google()->CheckMissedOrders();
    // Started while the first check is still running, so both can see the same owned purchases;
    // none may be granted twice.
    Task<int> overlapping = StoreServices::Google()->CheckMissedOrders();
    ASSERT_TRUE(RunUntil([&] { return first.IsCompleted() && overlapping.IsCompleted(); }));
    // Only the sum is fixed, since it does not matter which of the two checks grants an order.
    // Four purchases are owned and three are granted, as "twin" has no single row.
    EXPECT_EQ(first.Result() + overlapping.Result(), 3);
    // 600 for gems_3, 10 for one_dollar and 0 for slot_spin, whose gain is the spin checked below.
    EXPECT_EQ(m_player->Diamond() - before, 610);
    EXPECT_EQ(m_player->UserDB().base().onedollardoubletimes(), 1);
    EXPECT_EQ(m_playerFixture.store.stored->slotbuytimes(), 1) << "the spin given back is saved";
    // The verdicts come back in any order.
    std::sort(m_resumedRows.begin(), m_resumedRows.end());
    EXPECT_EQ(m_resumedRows, (std::vector<std::vector<int32_t>>{{3}, {701}, {777}}));
    EXPECT_EQ(OwnedProducts(), std::vector<std::string>{"twin"}) << "a product on two rows is never consumed";

    Start();
    Enter();
    // The second restart shows that the grants and consumes were lasting: "twin" is still owned
    // and still gives nothing.
    EXPECT_EQ(CheckMissedOrders(), 0);
    EXPECT_EQ(m_player->Diamond() - before, 610);
}

TEST_F(StoreRoad, AProductWithoutARowIsNeverConsumed) {
    Start();
    Enter();
    LeaveOwned(3, "gems_3");
    // Row 3 is the first one added. Start hands the store a pointer to these same rows, so the
    // next process works without it.
    m_pays.mutable_pays()->erase(m_pays.mutable_pays()->begin()); // the next content has no row 3
    Start();
    Enter();
    const int32_t before = m_player->Diamond();
    EXPECT_EQ(CheckMissedOrders(), 0);
    EXPECT_EQ(m_player->Diamond(), before);
    // The purchase has to stay owned: once consumed, it could no longer be granted by content that
    // knows the product.
    EXPECT_EQ(OwnedProducts(), std::vector<std::string>{"gems_3"});
}

TEST_F(StoreRoad, APendingPurchaseIsLeftUntilPaid) {
    Start({{"store_outcome", "pending"}});
    Enter();
    EXPECT_FALSE(Buy().success);
    const int32_t before = m_player->Diamond();
    EXPECT_EQ(CheckMissedOrders(), 0);
    EXPECT_EQ(m_server.Count("brindle/chargeverify"), 0u) << "not even verified";
    // Paying the order is the only thing that changes between the two checks, so the grant that
    // follows is due to the payment.
    ASSERT_TRUE(m_store->Store().SettlePending("GPA.0000-0000-0000-00001"));
    EXPECT_EQ(CheckMissedOrders(), 1);
    EXPECT_EQ(m_player->Diamond() - before, 600);
}

TEST_F(StoreRoad, ALaunchRefusedAsOwnedRecoversTheOwnedPurchaseFirstAndThenBuys) {
    Start();
    Enter();
    LeaveOwned(3, "gems_3");
    const int32_t before = m_player->Diamond();
    // The store refuses this launch because order 1 is still owned. The flow grants and consumes
    // that order, launches again and gets order 2, so one call brings 2 x 600 = 1200 diamonds.
    const SDK::PurchaseResult bought = Buy();
    EXPECT_TRUE(bought.success) << bought.failKey;
    EXPECT_EQ(m_recorders.PaymentActions().back(), "success GPA.0000-0000-0000-00002");
    EXPECT_EQ(m_player->Diamond() - before, 1200) << "the owned purchase and the new one, each once";
    // Only the recovered order is announced as resumed; the new one is answered through the
    // purchase's own result.
    EXPECT_EQ(m_resumedRows, (std::vector<std::vector<int32_t>>{{3}})) << "the recovered one in the reward pop-up";
    EXPECT_EQ(CheckMissedOrders(), 0);
    EXPECT_EQ(m_player->Diamond() - before, 1200);
}

TEST_F(StoreRoad, BillingSetUpWritesStorePricesAndAFailedOneKeepsTheFallback) {
    Start({{"store_price_text.twin", "2,99 €"}});
    ASSERT_TRUE(StoreServices::Google()->IsBillingReady());
    EXPECT_EQ(m_pays.pays(3).price_info(), "2,99 €");
    EXPECT_EQ(m_pays.pays(4).price_info(), "2,99 €") << "every row of the product";
    // No price text is set for gems_3, so its row gets the price from the product list in dollar
    // form.
    EXPECT_EQ(m_pays.pays(0).price_info(), "$4.99");

    // Clears what the first set-up wrote; otherwise the failed one below could not be seen to
    // leave the rows alone.
    for (auto& pay : *m_pays.mutable_pays()) {
        pay.clear_price_info();
    }
    m_recorders.Clear();
    // With this many disconnects billing does not become ready within the time Start waits.
    Start({{"store_connect_disconnects", "40"}});
    EXPECT_FALSE(StoreServices::Google()->IsBillingReady());
    // The fallback is worked out from the row's price of 4.99 when it is asked for. The next line
    // shows that it is not written into the row.
    EXPECT_EQ(schema::config::GetPriceInfo(m_pays.pays(0)), "$4.99");
    EXPECT_TRUE(m_pays.pays(0).price_info().empty());
    Enter();
    const SDK::PurchaseResult result = Buy();
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.failKey, "UI_Purchase_Fail") << "\"Google SDK Initialize Fail\"";
}

TEST_F(StoreRoad, AStopAfterTheVerdictGrantsOnceAfterTheRestart) {
    // The verdict is on its way when the process stops.
    m_server.Respond("brindle/chargeverify",
                     GameServerFake::Reply(Verified(0, 1)).After(std::chrono::milliseconds(400)));
    Start();
    Enter();
    const int32_t before = m_player->Diamond();
    Task<SDK::PurchaseResult> buying = SDK::Purchase(3, 4.99f, "gems_3", EPaymentSource::None);
    // Waits until the server has received the request. Its answer is held back for 400 ms, which
    // leaves time to stop the process before the verdict arrives.
    ASSERT_TRUE(RunUntil([&] { return m_server.Count("brindle/chargeverify") == 1; }));
    SDK::ResetForTests(); // the process stops: the wrapper and its store side go
    m_store.reset();
    // The network goes as well, so the late verdict has no one to reach and the diamonds stay as
    // they were.
    m_network.reset();
    EXPECT_EQ(m_player->Diamond(), before);

    // Replaces the delayed answer, so the check after the restart gets its verdict at once.
    m_server.Respond("brindle/chargeverify", GameServerFake::Reply(Verified(0, 1)));
    Start();
    Enter();
    // The order was never consumed, so the store still lists it as owned, and that is how the new
    // process finds it.
    EXPECT_EQ(CheckMissedOrders(), 1);
    EXPECT_EQ(m_player->Diamond() - before, 600);
    Start();
    Enter();
    EXPECT_EQ(CheckMissedOrders(), 0);
    EXPECT_EQ(m_player->Diamond() - before, 600);
    EXPECT_TRUE(OwnedProducts().empty());
}

TEST_F(StoreRoad, AStopAfterTheGrantsSaveBeforeTheConsumeOnlyConsumesAfterTheRestart) {
    // The connection drops at the consume: granted and saved, not consumed.
    Start({{"store_drop_after", "3"}});
    Enter();
    const int32_t before = m_player->Diamond();
    // A failed consume does not undo the purchase: the buyer has the diamonds and the save, and
    // just the store's side is left open.
    EXPECT_TRUE(Buy().success);
    EXPECT_EQ(m_player->Diamond() - before, 600);
    ASSERT_EQ(OwnedProducts(), std::vector<std::string>{"gems_3"});
    // Taken from the stored save and not from the live player, so the check after the restart
    // proves that the grant had been saved.
    const int32_t saved = m_playerFixture.store.stored->diamond();

    Start(); // the player state comes back from that save
    Enter();
    EXPECT_EQ(m_player->Diamond(), saved);
    // The result counts grants, not consumes. The loaded save already has this order, so it is
    // consumed without a second 600 and the answer is 0.
    EXPECT_EQ(CheckMissedOrders(), 0);
    EXPECT_EQ(m_player->Diamond() - before, 600) << "granted once";
    EXPECT_TRUE(OwnedProducts().empty()) << "consumed now";
}

} // namespace
} // namespace orvel::shop
