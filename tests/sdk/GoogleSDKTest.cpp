/*
 * Drives the Google purchase wrapper from request to grant against a store that answers on its own
 * worker thread. A purchase goes to that worker, its answer is posted back to the main thread and
 * picked up by a frame, the scripted verdict is read, and the listener records the grant. Tests
 * therefore alternate between waiting for the worker and running frames. Start must come before a
 * purchase; it rebuilds the store and the wrapper, while grants, verdicts, pay rows and the
 * store's folder carry over, which is how restarts are played out.
 */
#include "sdk/GoogleSDK.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/StoreStandIn.h"
#include "sdk/billing/StoreBillingClient.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <set>
#include <thread>

namespace orvel::sdk {
namespace {

using billing::VerifyVerdict;
using platform::Task;
using platform::services::ServiceWorker;
using platform::services::StoreOptions;
using platform::services::StoreStandIn;
using Services = std::map<std::string, std::string, std::less<>>;

// Grants recorded as "live <key>" or "resumed <key>"; products named "no_row_*" have no pay row.
class FakeListener final : public IPurchaseListener {
public:
    // The lists belong to the fixture, because the wrapper gets a new listener from a factory and
    // what was granted has to survive the listener.
    FakeListener(std::vector<std::string>& grants, std::set<std::string>& granted)
        : m_grants(grants), m_granted(granted) {}
    // Looks at the first id alone, so the span must not be empty.
    bool HasRows(std::span<const std::string> ids) const override { return !ids[0].starts_with("no_row"); }
    bool WasGranted(std::string_view key) const override { return m_granted.contains(std::string(key)); }
    bool OnPurchaseCompleted(std::span<const std::string>, std::string_view key) override { return Grant("live", key); }
    bool OnResumePurchasedCompleted(std::span<const std::string>, std::string_view key) override {
        return Grant("resumed", key);
    }

private:
    // The set collapses a repeated key but the list does not, so a double grant shows up as an
    // extra entry in m_grants.
    bool Grant(std::string_view road, std::string_view key) {
        m_granted.emplace(key);
        m_grants.push_back(std::string(road) + " " + std::string(key));
        return true;
    }
    std::vector<std::string>& m_grants;
    std::set<std::string>& m_granted; // the saved player state: outlives restarts
};

// The Google wrapper over a threaded store stand-in in a data folder, with a scripted server verdict per
// product (Valid when unscripted) and pay rows in which two rows share a product.
class GoogleSDKTest : public ::testing::Test {
protected:
    GoogleSDKTest() {
        AddRow(1, "gems_1", 0.99f);
        AddRow(2, "gems_1", 0.99f);
        AddRow(3, "gems_5", 4.99f);
        AddRow(4, "  ", 1.99f); // blank: never asked for
        AddRow(5, "no_row_1", 1.99f);
        // The event is reached through a free function and outlives the fixture, and the callback
        // captures this, so the destructor has to remove it.
        m_checks = PurchaseCheckResultEvent().AddListener([this](bool valid) { m_checked.push_back(valid); });
    }
    ~GoogleSDKTest() override {
        // The wrapper goes first because its billing client was built on a reference to the store.
        m_google.reset();
        m_store.reset();
        PurchaseCheckResultEvent().RemoveListener(m_checks);
    }

    void AddRow(int32_t id, std::string productId, float price) {
        auto* row = m_pays.add_pays();
        row->set_id(id);
        row->set_product_id(std::move(productId));
        row->set_price(price);
    }

    // A fresh process: the store reads store.json again and the wrapper sets up its billing.
    void Start(Services services = {}) {
        // Same order as in the destructor: the old wrapper lets go of the old store before that
        // store is destroyed, and both are gone before a new store opens the same folder.
        m_google.reset();
        m_store.reset();
        // try_emplace leaves a key alone when the test has already set it, so these are only
        // defaults.
        services.try_emplace("store_products", "gems_1=0.99,gems_5=4.99,no_row_1=1.99");
        // Only gems_1 gets a scripted price text; it differs from its 0.99 so that a test can tell
        // the store's text from one made out of the number.
        services.try_emplace("store_price_text.gems_1", "€1,09");
        m_store = std::make_unique<StoreStandIn>(StoreOptions::FromServices(services, m_dir.Path()));
        m_google = std::make_unique<GoogleSDK>(GoogleSDKOptions{.engine = &m_engine, .clock = &m_clock});
        m_google->Init();
        m_google->SetBilling(GoogleBilling{
            .client =
                [this](platform::MainThreadQueue& queue, billing::IBillingClient::PurchasesUpdated updated) {
                    return std::make_unique<billing::StoreBillingClient>(*m_store, queue, std::move(updated));
                },
            .listener = [this]() -> std::unique_ptr<IPurchaseListener> {
                // No listener stands for a player state that is not loaded yet; the set-up cannot
                // finish until this returns one. The flag is read at each call, so a test can flip
                // it without a restart.
                return m_playerLoaded ? std::make_unique<FakeListener>(m_grants, m_granted) : nullptr;
            },
            .pays = [this] { return &m_pays; },
            .verify =
                [this](std::string, std::string productId) {
                    // Counts each request to the server, including those for purchases that are
                    // never granted. The task is already complete when returned, so a verdict
                    // costs no extra frame.
                    ++m_verifies;
                    const auto it = m_verdicts.find(productId);
                    return Task<VerifyVerdict>::FromResult(it == m_verdicts.end() ? VerifyVerdict::Valid : it->second);
                },
            .hasSession = [this] { return m_session; },
        });
        // Lets the set-up that SetBilling began succeed or fail before the test looks at it.
        Settle();
    }
    // The store's worker and the frames that hand its answers over, until both are quiet.
    void Settle() {
        // One answer can lead to the next request, as when a connect is followed by a purchase, so
        // a single round is not enough. The count is fixed because a store told never to answer
        // would keep a wait for completion going forever.
        for (int i = 0; i < 12; ++i) {
            // The worker has to finish first: an answer posted after the frame's drain would wait
            // for the next round.
            m_store->Worker().WaitIdle();
            m_engine.RunFrame();
        }
    }
    // Runs a purchase to its end. An exception is folded into the result as an Error starting with
    // "thrown: ", so that the tests compare failures of both kinds as plain strings.
    PaymentResult Buy(const std::string& productId) {
        Task<PaymentResult> task = m_google->Purchase(productId);
        Settle();
        EXPECT_TRUE(task.IsCompleted());
        return task.IsCompleted() && !task.IsFaulted() ? task.Result() : PaymentResult{.Error = Fault(task)};
    }
    // Result() rethrows what the task ended with, which is the way to its message here.
    static std::string Fault(const Task<PaymentResult>& task) {
        try {
            task.Result();
        } catch (const std::exception& e) {
            return std::string("thrown: ") + e.what();
        }
        return "";
    }
    // Counts how often the store was asked to open its sheet. A retry inside one Purchase counts
    // too, which the tests for owned products rely on.
    int Launches() const {
        int n = 0;
        for (const auto& line : m_store->Lines()) {
            n += line["op"] == "launch" ? 1 : 0;
        }
        return n;
    }

    platform::Engine m_engine;
    // The real clock of the store's time limit.
    platform::ManualClock m_clock;
    orvel::test::TempDir m_dir;
    // The wrapper gets a pointer to this table and writes the price texts into it. Start does not
    // reset it, so texts from an earlier start stay.
    cfg::PBKxPays m_pays;
    std::unique_ptr<StoreStandIn> m_store;
    std::unique_ptr<GoogleSDK> m_google;
    std::map<std::string, VerifyVerdict> m_verdicts;
    std::vector<std::string> m_grants;
    std::set<std::string> m_granted;
    std::vector<bool> m_checked;
    // Runs on over restarts, since Start does not set it back to 0.
    int m_verifies = 0;
    // Read through a callback at the moment the wrapper asks, so a change takes effect without a
    // restart.
    bool m_session = true;
    bool m_playerLoaded = true;
    platform::ui::ListenerId m_checks = 0;
};

TEST_F(GoogleSDKTest, EachStoreAndServerAnswerEndsThePurchaseAsItShould) {
    struct Case {
        std::string name;
        Services services;
        VerifyVerdict verdict;
        std::string product;
        std::string error; // "" with an order id
        bool cancel;
        int grants;
        // Purchases the store still holds afterwards. A granted one is used up and gives 0, while
        // one that was paid but not granted stays at 1, so that it can be picked up later.
        size_t owned;
        // What the check result event reported, in order; empty when the purchase ended before a
        // verdict was asked for.
        std::vector<bool> checked;
    };
    // The "no pay row" case is the odd one: the server says Valid and the event reports true, but
    // the listener has no rows for the product, so nothing is granted, the purchase ends with
    // ERROR and the store keeps it.
    const Case cases[] = {
        {"verified", {}, VerifyVerdict::Valid, "gems_5", "", false, 1, 0, {true}},
        {"rejected", {}, VerifyVerdict::Rejected, "gems_5", "ERROR", false, 0, 1, {false}},
        {"no answer", {}, VerifyVerdict::TransportFailure, "gems_5", "ERROR", false, 0, 1, {false}},
        {"cancelled", {{"store_outcome", "cancel"}}, VerifyVerdict::Valid, "gems_5", "USER_CANCELED", true, 0, 0, {}},
        {"store failure",
         {{"store_outcome", "fail:3"}},
         VerifyVerdict::Valid,
         "gems_5",
         "BILLING_UNAVAILABLE",
         false,
         0,
         0,
         {}},
        {"pending", {{"store_outcome", "pending"}}, VerifyVerdict::Valid, "gems_5", "PENDING", false, 0, 1, {}},
        {"owned already",
         {{"store_outcome", "already_owned"}},
         VerifyVerdict::Valid,
         "gems_5",
         "ITEM_ALREADY_OWNED",
         false,
         0,
         0,
         {}},
        {"no pay row", {}, VerifyVerdict::Valid, "no_row_1", "ERROR", false, 0, 1, {true}},
        {"not in the store", {}, VerifyVerdict::Valid, "gems_9", "thrown: 商店没配置 gems_9", false, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one folder. Without this, the gems_5 left owned by the "rejected" case
        // would be read back by Start and would change the answer of the cases after it.
        std::filesystem::remove_all(m_dir.Path() / "store.json");
        m_grants.clear();
        // A key left in this set would count as already granted in the next case.
        m_granted.clear();
        m_checked.clear();
        m_verdicts = {{c.product, c.verdict}};
        Start(c.services);
        const PaymentResult result = Buy(c.product);
        EXPECT_EQ(result.Error, c.error);
        EXPECT_EQ(result.IsCancel, c.cancel);
        // An order id comes with success and only with success.
        EXPECT_EQ(result.OrderId.empty(), !c.error.empty());
        EXPECT_EQ(static_cast<int>(m_grants.size()), c.grants);
        EXPECT_EQ(m_store->Owned().size(), c.owned);
        EXPECT_EQ(m_checked, c.checked);
    }
}

TEST_F(GoogleSDKTest, TheSetUpWritesEachPriceTextIntoEveryRowOfItsProduct) {
    Start();
    ASSERT_TRUE(m_google->IsBillingReady());
    // In row order: both gems_1 rows get the scripted text, gems_5 gets one formed from 4.99, and
    // the blank row stays empty. The last row has a price although the listener reports no rows
    // for it, as prices go by product id alone.
    const std::vector<std::string> expected = {"€1,09", "€1,09", "$4.99", "", "$1.99"};
    for (int i = 0; i < m_pays.pays_size(); ++i) {
        EXPECT_EQ(m_pays.pays(i).price_info(), expected[i]) << m_pays.pays(i).id();
    }
}

TEST_F(GoogleSDKTest, AFailedSetUpKeepsThePriceTextsAndThePurchaseThrows) {
    // Nine failures outlast the connect of the set-up and the one the purchase tries on its own.
    Start({{"store_connect_failures", "9"}});
    EXPECT_FALSE(m_google->IsBillingReady());
    for (const auto& row : m_pays.pays()) {
        EXPECT_EQ(row.price_info(), "");
    }
    EXPECT_EQ(Buy("gems_5").Error, "thrown: Google SDK Initialize Fail");
    // The purchase gives up before the store is asked to open anything.
    EXPECT_EQ(Launches(), 0);
}

TEST_F(GoogleSDKTest, ALostConnectionIsSetUpAgainByTheNextPurchase) {
    Start({{"store_connect_failures", "1"}}); // the first connect fails, the one of the purchase works
    EXPECT_FALSE(m_google->IsBillingReady());
    const PaymentResult result = Buy("gems_1");
    EXPECT_EQ(result.Error, "");
    EXPECT_EQ(m_grants.size(), 1u);
}

TEST_F(GoogleSDKTest, TheSetUpWaitsForThePlayerStateAndThePurchaseSetsUpAgain) {
    m_playerLoaded = false;
    Start();
    EXPECT_FALSE(m_google->IsBillingReady());
    EXPECT_EQ(m_pays.pays(0).price_info(), "");
    m_playerLoaded = true;
    // No Start in between: the purchase itself has to run the set-up that found no player before,
    // and the price text below shows that it did.
    EXPECT_EQ(Buy("gems_1").Error, "");
    EXPECT_EQ(m_grants.size(), 1u);
    EXPECT_EQ(m_pays.pays(0).price_info(), "€1,09");
}

TEST_F(GoogleSDKTest, TheSetUpThatWaitedForThePlayerStateTriesAgainByItself) {
    m_playerLoaded = false;
    Start();
    // Gives the wrapper time to retry while there is still no player, so the set-up has to keep
    // trying after more than one refusal could have happened.
    m_engine.RunFrames(120);
    EXPECT_FALSE(m_google->IsBillingReady());
    m_playerLoaded = true;
    // The retry comes at a frame of the wrapper's choosing and then needs the worker, so each
    // frame is paired with a wait; 120 frames run in one go could pass before the store has
    // answered.
    for (int i = 0; i < 90; ++i) {
        m_store->Worker().WaitIdle();
        m_engine.RunFrame();
    }
    Settle();
    EXPECT_TRUE(m_google->IsBillingReady());
    EXPECT_EQ(m_pays.pays(0).price_info(), "€1,09") << "the shop shows the store's prices before any purchase";
}

TEST_F(GoogleSDKTest, NoSetUpWhileTheSheetIsOpenAndALostConnectionEndsThePurchase) {
    Start({{"store_outcome", "never"}});
    Task<PaymentResult> purchase = m_google->Purchase("gems_5");
    Settle();
    ASSERT_FALSE(purchase.IsCompleted()) << "the sheet never answers";
    // Checked without Settle, because the refusal must come from the call itself and not from the
    // store.
    Task<bool> setUp = m_google->InitBilling();
    ASSERT_TRUE(setUp.IsCompleted());
    EXPECT_FALSE(setUp.Result()) << "refused: the open purchase would be orphaned";
    // The open purchase gets its answer from the lost connection, as the sheet will not give one.
    m_store->DropConnection();
    Settle();
    ASSERT_TRUE(purchase.IsCompleted());
    EXPECT_EQ(purchase.Result().Error, "SERVICE_DISCONNECTED");
}

TEST_F(GoogleSDKTest, CallbacksPostedFromSeveralThreadsRunInTheFrameDrainInEachThreadsOrder) {
    Start();
    constexpr int kThreads = 4;
    constexpr int kEach = 200;
    // Needs no lock: the callbacks append from the one draining thread, and the test reads the
    // list after joining the producers and outside the drain.
    std::vector<std::pair<int, int>> ran; // main thread only
    const auto mainThread = std::this_thread::get_id();
    // Atomic so that a callback run on a wrong thread would still be counted properly.
    std::atomic<int> offMain{0};
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t) {
        producers.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                m_google->RunOnMainThread([&, t, i] {
                    offMain += std::this_thread::get_id() != mainThread ? 1 : 0;
                    ran.emplace_back(t, i);
                    // Thrown after the entry is recorded, so the four throwing callbacks count as
                    // well and the total stays 4 * 200 = 800.
                    if (i == 0) {
                        throw std::runtime_error("one broken callback");
                    }
                });
            }
        });
    }
    for (auto& producer : producers) {
        producer.join();
    }
    EXPECT_TRUE(ran.empty()) << "nothing runs before the drain";
    m_engine.RunFrame();
    EXPECT_EQ(ran.size(), size_t(kThreads * kEach)) << "a throw drops nothing else";
    EXPECT_EQ(offMain.load(), 0);
    // Holds the next index due from each thread. Threads may interleave, so (0,0), (1,0), (0,1)
    // passes, while (0,1) ahead of (0,0) fails.
    std::vector<int> next(kThreads, 0);
    for (const auto& [t, i] : ran) {
        EXPECT_EQ(i, next[t]++) << "thread " << t;
    }
}

TEST_F(GoogleSDKTest, WithoutASessionNoStoreSheetOpens) {
    Start();
    m_session = false;
    EXPECT_EQ(Buy("gems_5").Error, "NO_SESSION");
    EXPECT_EQ(Launches(), 0);
    EXPECT_EQ(m_verifies, 0);
}

TEST_F(GoogleSDKTest, AnUnverifiedPurchaseIsGrantedOnceByTheMissedOrderCheckAfterARestart) {
    // A transport failure leaves the order paid, ungranted and still owned, which is the state a
    // missed order check exists for.
    m_verdicts = {{"gems_5", VerifyVerdict::TransportFailure}};
    Start();
    EXPECT_EQ(Buy("gems_5").Error, "ERROR");
    EXPECT_EQ(m_store->Owned().size(), 1u);

    m_verdicts.clear();
    Start(); // the server answers again
    // Two checks at once (main screen set-up and a reopen): one verification, one grant.
    Task<int> first = m_google->CheckMissedOrders();
    Task<int> second = m_google->CheckMissedOrders();
    Settle();
    ASSERT_TRUE(first.IsCompleted() && second.IsCompleted());
    // The sum is compared because it does not matter which of the two checks reports the grant,
    // only that one of them does.
    EXPECT_EQ(first.Result() + second.Result(), 1);
    EXPECT_EQ(m_grants, (std::vector<std::string>{"resumed GPA.0000-0000-0000-00001"}));
    EXPECT_TRUE(m_store->Owned().empty());

    Task<int> again = m_google->CheckMissedOrders();
    Settle();
    // The order is no longer owned after its grant, so a later check finds nothing to do.
    EXPECT_EQ(again.Result(), 0);
    EXPECT_EQ(m_grants.size(), 1u);
}

TEST_F(GoogleSDKTest, AProductStillOwnedFromAnUnverifiedPurchaseIsCheckedFirstAndThenBought) {
    m_verdicts = {{"gems_5", VerifyVerdict::TransportFailure}};
    Start();
    EXPECT_EQ(Buy("gems_5").Error, "ERROR");
    ASSERT_EQ(m_store->Owned().size(), 1u);

    m_verdicts.clear(); // the server answers again, before the main screen's check ran
    // The store first answers that gems_5 is already owned. The wrapper then runs the missed order
    // check, which grants and frees order 00001, and launches again, which yields order 00002. The
    // caller sees only the second order.
    const PaymentResult result = Buy("gems_5");
    EXPECT_EQ(result.Error, "");
    EXPECT_EQ(result.OrderId, "GPA.0000-0000-0000-00002");
    EXPECT_EQ(m_grants,
              (std::vector<std::string>{"resumed GPA.0000-0000-0000-00001", "live GPA.0000-0000-0000-00002"}));
    EXPECT_TRUE(m_store->Owned().empty());
    EXPECT_EQ(Launches(), 3) << "the first purchase, the one answered already owned, the one after the check";
}

TEST_F(GoogleSDKTest, AProductThatStaysOwnedEndsThePurchaseAfterOneMoreTry) {
    m_verdicts = {{"gems_5", VerifyVerdict::TransportFailure}};
    Start();
    Buy("gems_5");
    // The verdict is still a transport failure, so the check in between cannot free the product
    // and the second launch is refused as well. One launch from the first purchase and two from
    // this one make the three below; without the cap on tries this would loop.
    EXPECT_EQ(Buy("gems_5").Error, "ITEM_ALREADY_OWNED");
    EXPECT_TRUE(m_grants.empty());
    EXPECT_EQ(m_store->Owned().size(), 1u);
    EXPECT_EQ(Launches(), 3);
}

TEST_F(GoogleSDKTest, APurchaseNotVerifiedWithinTheTimeLimitOfRealTimeEndsAsFailed) {
    // Set for gems_5 alone, so that gems_1 can still be bought at the end of the test.
    Start({{"store_outcome.gems_5", "never"}});
    platform::log::Capture capture;
    Task<PaymentResult> purchase = m_google->Purchase("gems_5");
    Settle();
    // More than a minute of frames in no real time, as a headless run makes them: no limit yet.
    m_engine.RunFrames(GoogleSDK::kStoreTimeLimitMs * 60 / 1000 + 600);
    EXPECT_FALSE(purchase.IsCompleted()) << "frames are no real time";
    // The clock stands at 59 s after this step and at 61 s after the next, one second on either
    // side of the limit.
    m_clock.AdvanceSeconds(GoogleSDK::kStoreTimeLimitMs / 1000.0 - 1.0);
    m_engine.RunFrames(2);
    EXPECT_FALSE(purchase.IsCompleted()) << "a second before the limit";
    m_clock.AdvanceSeconds(2.0);
    // Moving the clock completes nothing by itself; the limit is noticed while frames run.
    m_engine.RunFrames(2);
    ASSERT_TRUE(purchase.IsCompleted());
    EXPECT_EQ(purchase.Result().Error, "TIMEOUT");
    EXPECT_TRUE(capture.Contains("gems_5 was not verified within 60 s; the purchase ends as failed"));
    EXPECT_EQ(Buy("gems_1").Error, "") << "the next purchase is not refused as running";
}

TEST_F(GoogleSDKTest, APurchaseTheStoreDeliversTwiceIsGrantedOnceAndSucceeds) {
    Start({{"store_outcome", "twice"}});
    const PaymentResult result = Buy("gems_5");
    EXPECT_EQ(result.Error, "");
    // One "live" entry means that the second delivery neither granted again nor turned the
    // finished purchase into an error.
    EXPECT_EQ(m_grants, (std::vector<std::string>{"live GPA.0000-0000-0000-00001"}));
    EXPECT_TRUE(m_store->Owned().empty());
}

TEST_F(GoogleSDKTest, TheMissedOrderCheckSkipsPendingAndRowlessPurchasesAndWaitsForASession) {
    Start({{"store_outcome", "pending"}});
    Buy("gems_5");
    // The pending gems_5 comes back from the store's file, while the outcome returns to the
    // default, so no_row_1 is really paid for and verified.
    Start();
    Buy("no_row_1");
    ASSERT_EQ(m_store->Owned().size(), 2u);
    m_session = false;
    Task<int> skipped = m_google->CheckMissedOrders();
    Settle();
    // Without a session the check ends with 0 before it asks the server, which is why the count
    // below has not moved.
    EXPECT_EQ(skipped.Result(), 0);
    EXPECT_EQ(m_verifies, 1); // the live purchase's only
    m_session = true;
    Task<int> checked = m_google->CheckMissedOrders();
    Settle();
    EXPECT_EQ(checked.Result(), 0);
    EXPECT_TRUE(m_grants.empty());
    // Both stay owned: a pending order is not paid yet, and a rowless one has nothing to grant, so
    // using up either would lose it.
    EXPECT_EQ(m_store->Owned().size(), 2u);
}

} // namespace
} // namespace orvel::sdk
