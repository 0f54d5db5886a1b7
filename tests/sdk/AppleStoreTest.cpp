#include "platform/core/Engine.h"
#include "platform/services/StoreStandIn.h"
#include "player/PlayerFixture.h"
#include "sdk/AppleSDK.h"
#include "sdk/billing/StoreBillingClient.h"

#include <gtest/gtest.h>

#include <deque>

namespace orvel::sdk {
namespace {

using platform::Task;
using platform::services::StoreOptions;
using platform::services::StoreStandIn;

// Grants recorded by transaction id; products named "no_row_*" have no pay row.
class AppleListener final : public IPurchaseListener {
public:
    // The wrapper owns the listener, so grants go to a vector of the fixture, where the tests can
    // read and clear them.
    explicit AppleListener(std::vector<std::string>& grants) : m_grants(grants) {}
    // Only the first id is looked at, so the span must not be empty.
    bool HasRows(std::span<const std::string> ids) const override { return !ids[0].starts_with("no_row"); }
    // Answers false even for a key already recorded, so a transaction granted twice shows up as
    // two entries in m_grants.
    bool WasGranted(std::string_view) const override { return false; }
    bool OnPurchaseCompleted(std::span<const std::string> ids, std::string_view key) override {
        m_grants.push_back(ids[0] + " " + std::string(key));
        return true;
    }
    bool OnResumePurchasedCompleted(std::span<const std::string> ids, std::string_view key) override {
        // Resumed purchases are recorded in the same form, so a test counts grants whichever way
        // they arrive.
        return OnPurchaseCompleted(ids, key);
    }

private:
    std::vector<std::string>& m_grants;
};

// The code and the valid flag are set separately because the verdict depends on both: code 0 with
// flag 0 is refused, while 137 with flag 0 is accepted.
pb::PayVarifyReply Reply(int32_t code, int32_t valid) {
    pb::PayVarifyReply reply;
    reply.mutable_commonreply()->set_code(code);
    reply.set_isvaild(valid);
    return reply;
}

// The App Store wrapper over the store stand-in and the player fixture's save, with scripted server
// replies (one per verification, in order; "none" is no answer).
class AppleStoreTest : public ::testing::Test {
protected:
    AppleStoreTest()
        : m_player(m_fixture.MakeLoaded()),
          m_store(StoreOptions::FromServices(
              {{"store_products", "gems_3=4.99,gems_5=9.99,no_row_1=1.99"}, {"store_price_text.gems_3", "4,99 €"}},
              std::nullopt)) {
        // Only gems_3 gets a pay row; the other products exist in the store alone.
        auto* pay = m_pays.add_pays();
        pay->set_id(3);
        pay->set_product_id("gems_3");
        m_apple = std::make_unique<AppleSDK>(AppleSDKOptions{
            .store = {
                .storeKit =
                    [this](platform::MainThreadQueue& queue, billing::IBillingClient::PurchasesUpdated updated) {
                        return std::make_unique<billing::StoreBillingClient>(m_store, queue, std::move(updated));
                    },
                .listener = [this] { return std::make_unique<AppleListener>(m_grants); },
                .pays = [this] { return &m_pays; },
                .player = [this] { return &m_player; },
                .verify =
                    [this](std::string receipt, std::string transaction, std::string) {
                        m_verified.push_back(transaction);
                        std::optional<pb::PayVarifyReply> reply;
                        // An empty script leaves the reply unset, the same as a scripted "no
                        // answer", so an unexpected extra verification gets no verdict.
                        if (!m_replies.empty()) {
                            reply = m_replies.front();
                            m_replies.pop_front();
                        }
                        return Task<std::optional<pb::PayVarifyReply>>::FromResult(reply);
                    },
            }});
        // Settling here lets the store's price text reach the pay row before a test body starts;
        // the first test checks it.
        m_apple->Init();
        Settle();
    }
    // Store work, wrapper callbacks and engine frames can each queue work for the others, so one
    // round is not enough. Ten is a fixed bound, not a check that all is done; Buy tests for
    // completion itself.
    void Settle() {
        for (int i = 0; i < 10; ++i) {
            m_store.Worker().WaitIdle();
            m_apple->Update();
            m_engine.RunFrame();
        }
    }
    PaymentResult Buy(const std::string& product) {
        Task<PaymentResult> task = m_apple->Purchase(product);
        Settle();
        EXPECT_TRUE(task.IsCompleted());
        // An unfinished task has no result to read, so a marked error is returned and the test
        // goes on to its other checks.
        return task.IsCompleted() ? task.Result() : PaymentResult{.Error = "not ended"};
    }
    size_t Saved() const {
        const auto* saved = m_player.GetTransactionData();
        return saved != nullptr ? saved->record_size() : 0;
    }

    // Members are initialised in the order declared here; m_fixture has to stay above m_player,
    // which is loaded from it.
    platform::Engine m_engine;
    player::test::PlayerFixture m_fixture;
    player::PlayerData& m_player;
    ::Orvel::Match3::Config::PBKxPays m_pays;
    StoreStandIn m_store;
    std::unique_ptr<AppleSDK> m_apple;
    std::deque<std::optional<pb::PayVarifyReply>> m_replies;
    std::vector<std::string> m_grants;
    std::vector<std::string> m_verified;
};

// The cases share one fixture and buy the same product, so each must leave nothing owned for the
// next. "no answer" leaves its transaction open and has to stay last, since the store would refuse
// another purchase of gems_3.
TEST_F(AppleStoreTest, EachServerVerdictSettlesTheTransactionAsItShould) {
    EXPECT_EQ(m_pays.pays(0).price_info(), "4,99 €");
    struct Case {
        std::string name;
        std::optional<pb::PayVarifyReply> reply;
        bool granted;
        size_t savedAfter; // still waiting in the save
    };
    const Case cases[] = {
        {"valid", Reply(0, 1), true, 0},
        {"the other verified code", Reply(137, 0), true, 0},
        {"code 0 but not valid", Reply(0, 0), false, 0},
        {"rejected", Reply(21007, 0), false, 0},
        {"no answer", std::nullopt, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_grants.clear();
        m_replies = {c.reply};
        const PaymentResult result = Buy("gems_3");
        EXPECT_EQ(m_grants.size(), c.granted ? 1u : 0u);
        EXPECT_EQ(result.Error.empty(), c.granted);
        EXPECT_EQ(Saved(), c.savedAfter);
        EXPECT_EQ(m_store.Owned().size(), c.savedAfter) << "finished once settled";
    }
    // The kept one is verified again at the next pass (after entering) and granted once.
    m_grants.clear();
    m_replies = {Reply(0, 1)};
    // Both calls come before Settle, so no update or frame runs between them.
    m_apple->UpdateVerifyTransaction();
    m_apple->UpdateVerifyTransaction(); // already on its way, or settled: no second verification
    Settle();
    EXPECT_EQ(m_grants.size(), 1u);
    EXPECT_EQ(Saved(), 0u);
}

TEST_F(AppleStoreTest, AnUnsettledTransactionSurvivesASecondTryAndIsGrantedOnceAtTheNextPass) {
    m_replies = {std::nullopt}; // the server does not answer yet
    EXPECT_EQ(Buy("gems_3").Error, "verification pending");
    // Not finished, so the store refuses the same product again; the first stays in the save.
    EXPECT_EQ(Buy("gems_3").Error, "store answered 7");
    ASSERT_EQ(Saved(), 1u);
    m_replies = {Reply(0, 1)};
    m_apple->UpdateVerifyTransaction();
    Settle();
    // The whole vector is compared, so a second grant or another transaction id would fail.
    EXPECT_EQ(m_grants, (std::vector<std::string>{"gems_3 GPA.0000-0000-0000-00001"}));
    EXPECT_EQ(Saved(), 0u);
    EXPECT_TRUE(m_store.Owned().empty());
}

// A valid reply is ready, so the missing row alone stops the grant. Unlike a rejected transaction,
// this one is neither dropped from the save nor finished in the store.
TEST_F(AppleStoreTest, AProductWithoutARowStaysInTheSave) {
    m_replies = {Reply(0, 1)};
    EXPECT_EQ(Buy("no_row_1").Error, "no pay row");
    EXPECT_TRUE(m_grants.empty());
    EXPECT_EQ(Saved(), 1u);
    EXPECT_EQ(m_store.Owned().size(), 1u);
}

} // namespace
} // namespace orvel::sdk
