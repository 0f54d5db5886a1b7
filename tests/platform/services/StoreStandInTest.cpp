#include "platform/services/StoreStandIn.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <thread>

namespace orvel::platform::services {
namespace {

using namespace store_code;
using Services = std::map<std::string, std::string, std::less<>>;

StoreOptions Stepped(StoreOptions options) {
    options.mode = ServiceWorker::Mode::Stepped;
    return options;
}

// A stepped store with its answers collected; every step runs the worker's jobs on the test thread.
struct StoreRig {
    explicit StoreRig(StoreOptions options) : store(Stepped(std::move(options))) {
        store.SetPurchasesListener([this](int code, std::vector<StorePurchase> bought) {
            answers.push_back(code);
            purchases.insert(purchases.end(), bought.begin(), bought.end());
        });
        store.SetDisconnectListener([this] { ++disconnects; });
    }
    int Connect() {
        int result = 99;
        store.Connect([&](int code) { result = code; });
        store.Worker().WaitIdle();
        return result;
    }
    int Consume(const std::string& token) {
        int result = 99;
        store.Consume(token, [&](int code, std::string) { result = code; });
        store.Worker().WaitIdle();
        return result;
    }
    std::pair<int, std::vector<StorePurchase>> Query() {
        std::pair<int, std::vector<StorePurchase>> result{99, {}};
        store.QueryPurchases([&](int code, std::vector<StorePurchase> owned) { result = {code, std::move(owned)}; });
        store.Worker().WaitIdle();
        return result;
    }
    // Launches and answers; returns the launch's own code.
    int Buy(std::string_view id) {
        const int code = store.LaunchPurchase(id);
        store.Worker().WaitIdle();
        return code;
    }

    StoreStandIn store;
    std::vector<int> answers;
    std::vector<StorePurchase> purchases;
    int disconnects = 0;
};

StoreOptions Options(Services services, std::optional<std::filesystem::path> folder = std::nullopt) {
    if (!services.contains("store_products")) {
        services["store_products"] = "gems_1=0.99,gems_2=4.99";
    }
    return StoreOptions::FromServices(services, std::move(folder));
}

TEST(StoreStandIn, EachOutcomeAnswersAsConfigured) {
    struct Case {
        std::string outcome;
        std::vector<int> answers; // what the purchases listener heard
        std::optional<StorePurchaseState> bought;
    };
    const Case cases[] = {
        {"complete", {kOk}, StorePurchaseState::Purchased},
        {"pending", {kOk}, StorePurchaseState::Pending},
        {"cancel", {kUserCanceled}, std::nullopt},
        {"fail:3", {kBillingUnavailable}, std::nullopt},
        {"fail:6", {kError}, std::nullopt},
        {"never", {}, std::nullopt},
        {"already_owned", {kItemAlreadyOwned}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outcome);
        StoreRig rig(Options({{"store_outcome.gems_1", c.outcome}}));
        ASSERT_EQ(rig.Connect(), kOk);
        EXPECT_EQ(rig.Buy("gems_1"), kOk); // the sheet opens in every case
        EXPECT_EQ(rig.answers, c.answers);
        ASSERT_EQ(rig.purchases.size(), c.bought ? 1u : 0u);
        EXPECT_EQ(rig.store.Owned(), rig.purchases); // what was bought is owned until consumed
        if (c.bought) {
            EXPECT_EQ(rig.purchases[0].productId, "gems_1");
            EXPECT_EQ(rig.purchases[0].state, *c.bought);
        }
        // The other product keeps the default outcome.
        EXPECT_EQ(rig.Buy("gems_2"), kOk);
        EXPECT_EQ(rig.answers.back(), kOk);
    }
}

TEST(StoreStandIn, UnknownProductDoesNotOpenTheSheet) {
    StoreRig rig(Options({}));
    ASSERT_EQ(rig.Connect(), kOk);
    EXPECT_EQ(rig.Buy("nothing_here"), kItemUnavailable);
    EXPECT_TRUE(rig.answers.empty());
}

TEST(StoreStandIn, SettingsGiveProductsPricesAndOutcomes) {
    struct Case {
        const char* name;
        Services services;
        std::vector<std::tuple<std::string, double, std::string, std::string>> details; // id, price, text, currency
        std::vector<std::string> outcomes;                                              // launch answers
    };
    const Case cases[] = {
        {"default price texts",
         {{"store_products", "gems_1=0.99, gems_2 = 4.5"}},
         {{"gems_1", 0.99, "$0.99", "USD"}, {"gems_2", 4.5, "$4.50", "USD"}},
         {"complete", "complete"}},
        {"own price text and currency",
         {{"store_products", "gems_1=1.09"}, {"store_price_text.gems_1", "1,09 €"}, {"store_currency.gems_1", "EUR"}},
         {{"gems_1", 1.09, "1,09 €", "EUR"}},
         {"complete"}},
        {"bad entries skipped",
         {{"store_products", "gems_1=abc,=2,gems_2,gems_3=-1,gems_4=2,,"}},
         {{"gems_4", 2.0, "$2.00", "USD"}},
         {"complete"}},
        {"default outcome, one product's own, a bad one",
         {{"store_products", "a=1,b=2,c=3"},
          {"store_outcome", "cancel"},
          {"store_outcome.b", "fail:5"},
          {"store_outcome.c", "fail:0"}},
         {{"a", 1.0, "$1.00", "USD"}, {"b", 2.0, "$2.00", "USD"}, {"c", 3.0, "$3.00", "USD"}},
         {"cancel", "fail:5", "cancel"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto options = StoreOptions::FromServices(c.services, std::nullopt);
        ASSERT_EQ(options.products.size(), c.details.size());
        for (size_t i = 0; i < c.details.size(); ++i) {
            const auto& [id, price, text, currency] = c.details[i];
            const auto& p = options.products[i];
            EXPECT_EQ(p.id, id);
            EXPECT_DOUBLE_EQ(p.price, price);
            EXPECT_EQ(p.priceText, text);
            EXPECT_EQ(p.currency, currency);
            const auto expected = ParseStoreOutcome(c.outcomes[i], {});
            ASSERT_TRUE(expected);
            EXPECT_EQ(p.outcome, expected->outcome);
            EXPECT_EQ(p.failCode, expected->failCode);
        }
    }
    for (const char* bad : {"", "done", "fail:", "fail:x", "fail:0", "Complete"}) {
        EXPECT_FALSE(ParseStoreOutcome(bad, {})) << bad;
    }
}

TEST(StoreStandIn, WithoutAProductListTheStoreSellsTheCatalogueWithItsOwnEntries) {
    const std::pair<std::string, double> catalogue[] = {{"orvel.pay.1", 0.99}, {"orvel.pay.2", 4.99}};
    const auto sold = StoreOptions::FromServices(
        {{"store_outcome.orvel.pay.2", "twice"}, {"store_price_text.orvel.pay.1", "€1,09"}}, std::nullopt, catalogue);
    ASSERT_EQ(sold.products.size(), 2u);
    EXPECT_EQ(sold.products[0].id, "orvel.pay.1");
    EXPECT_EQ(sold.products[0].priceText, "€1,09");
    EXPECT_EQ(sold.products[1].priceText, "$4.99");
    EXPECT_EQ(sold.products[1].outcome, StoreOutcome::Twice);
    // A list in the settings is the whole catalogue.
    const auto listed = StoreOptions::FromServices({{"store_products", "gems_1=0.5"}}, std::nullopt, catalogue);
    ASSERT_EQ(listed.products.size(), 1u);
    EXPECT_EQ(listed.products[0].id, "gems_1");
}

TEST(StoreStandIn, TwiceDeliversOnePurchaseTwoTimes) {
    StoreRig rig(Options({{"store_outcome", "twice"}}));
    ASSERT_EQ(rig.Connect(), kOk);
    EXPECT_EQ(rig.Buy("gems_1"), kOk);
    ASSERT_EQ(rig.purchases.size(), 2u);
    EXPECT_EQ(rig.purchases[0], rig.purchases[1]);
    EXPECT_EQ(rig.store.Owned().size(), 1u);
}

TEST(StoreStandIn, ProductQueryAnswersKnownIdsInOrder) {
    StoreRig rig(Options({{"store_price_text.gems_2", "US$4.99"}}));
    ASSERT_EQ(rig.Connect(), kOk);
    std::vector<StoreProductDetails> details;
    rig.store.QueryProducts({"gems_2", "unknown", "gems_1"}, [&](int code, auto d) {
        EXPECT_EQ(code, kOk);
        details = std::move(d);
    });
    rig.store.Worker().WaitIdle();
    ASSERT_EQ(details.size(), 2u);
    EXPECT_EQ(details[0].productId, "gems_2");
    EXPECT_EQ(details[0].priceText, "US$4.99");
    EXPECT_EQ(details[1].productId, "gems_1");
    EXPECT_DOUBLE_EQ(details[1].price, 0.99);
}

TEST(StoreStandIn, OrderIdsAreNumberedPerDataFolderAndTokensAreUniqueToIt) {
    test::TempDir first, second;
    std::vector<StorePurchase> runs[2];
    for (int run = 0; run < 2; ++run) {
        StoreRig rig(Options({}, (run == 0 ? first : second) / "services"));
        ASSERT_EQ(rig.Connect(), kOk);
        rig.Buy("gems_1");
        rig.Buy("gems_2");
        ASSERT_EQ(rig.purchases.size(), 2u);
        runs[run] = rig.purchases;
    }
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(runs[0][i].orderId, runs[1][i].orderId);
        EXPECT_NE(runs[0][i].token, runs[1][i].token) << "a server can tell two installations' purchases apart";
    }
    EXPECT_NE(runs[0][0].orderId, runs[0][1].orderId);
    EXPECT_NE(runs[0][0].token, runs[0][1].token);
    EXPECT_EQ(runs[0][0].orderId, "GPA.0000-0000-0000-00001");

    // The count goes on across a restart: a consumed order's id is never given again.
    {
        StoreRig rig(Options({}, first / "services"));
        ASSERT_EQ(rig.Connect(), kOk);
        ASSERT_EQ(rig.Consume(runs[0][0].token), kOk);
        ASSERT_EQ(rig.Consume(runs[0][1].token), kOk);
    }
    StoreRig rig(Options({}, first / "services"));
    ASSERT_EQ(rig.Connect(), kOk);
    rig.Buy("gems_1");
    ASSERT_EQ(rig.purchases.size(), 1u);
    EXPECT_EQ(rig.purchases[0].orderId, "GPA.0000-0000-0000-00003");
}

TEST(StoreStandIn, OwnedPurchasesSurviveARestartAndAreConsumedOnce) {
    test::TempDir data;
    const auto folder = data / "services";
    std::vector<StorePurchase> bought;
    {
        StoreRig rig(Options({{"store_outcome.gems_2", "pending"}}, folder));
        ASSERT_EQ(rig.Connect(), kOk);
        rig.Buy("gems_1");
        rig.Buy("gems_2");
        bought = rig.purchases;
    }
    ASSERT_EQ(bought.size(), 2u);
    StoreRig rig(Options({}, folder));
    ASSERT_EQ(rig.Connect(), kOk);
    auto [code, owned] = rig.Query();
    EXPECT_EQ(code, kOk);
    EXPECT_EQ(owned, bought);
    EXPECT_EQ(rig.Buy("gems_1"), kOk);
    EXPECT_EQ(rig.answers, std::vector<int>{kItemAlreadyOwned}); // still owned: not bought twice

    struct Step {
        const char* what;
        std::string token;
        int code;
    };
    const Step steps[] = {
        {"pending cannot be consumed", bought[1].token, kError},
        {"first consume", bought[0].token, kOk},
        {"second consume", bought[0].token, kItemNotOwned},
        {"unknown token", "tok.unknown", kItemNotOwned},
    };
    for (const auto& s : steps) {
        EXPECT_EQ(rig.Consume(s.token), s.code) << s.what;
    }
    EXPECT_TRUE(rig.store.SettlePending(bought[1].orderId));
    EXPECT_FALSE(rig.store.SettlePending(bought[1].orderId));
    EXPECT_EQ(rig.Query().second.at(0).state, StorePurchaseState::Purchased);

    // Consumed ones stay consumed after another restart.
    StoreRig again(Options({}, folder));
    ASSERT_EQ(again.Connect(), kOk);
    ASSERT_EQ(again.Query().second.size(), 1u);
    EXPECT_EQ(again.Consume(bought[0].token), kItemNotOwned);
    EXPECT_EQ(again.Consume(bought[1].token), kOk);
    EXPECT_TRUE(again.Query().second.empty());
}

TEST(StoreStandIn, PendingPurchasesCanBePaidAtTheNextStart) {
    test::TempDir data;
    std::string token;
    {
        StoreRig rig(Options({{"store_outcome", "pending"}}, data / "services"));
        ASSERT_EQ(rig.Connect(), kOk);
        rig.Buy("gems_1");
        token = rig.purchases.at(0).token;
    }
    for (const auto& [settles, state] :
         {std::pair{"later", StorePurchaseState::Pending}, std::pair{"restart", StorePurchaseState::Purchased}}) {
        StoreRig rig(Options({{"store_pending_settles", settles}}, data / "services"));
        ASSERT_EQ(rig.Connect(), kOk);
        EXPECT_EQ(rig.Query().second.at(0).state, state) << settles;
    }
}

TEST(StoreStandIn, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    test::TempDir data;
    const auto folder = data / "services";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(WriteFileAtomic(folder / "store.json", "{\"purchases\": [{\"product_id\": 1}]}"));
    log::Capture logs;
    StoreRig rig(Options({}, folder));
    EXPECT_TRUE(rig.store.Owned().empty());
    EXPECT_TRUE(logs.Contains("cannot be read", log::Level::Error));
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        kept += entry.path().filename().string().starts_with("store.json.corrupt-");
    }
    EXPECT_EQ(kept, 1);
}

TEST(StoreStandIn, DisconnectsAnswerEveryCallAndReconnectWorks) {
    // Not connected yet.
    {
        StoreRig rig(Options({}));
        EXPECT_EQ(rig.Buy("gems_1"), kServiceDisconnected);
        EXPECT_EQ(rig.Query().first, kServiceDisconnected);
        EXPECT_EQ(rig.Consume("tok.x"), kServiceDisconnected);
    }
    // Connects that fail first.
    {
        StoreRig rig(Options({{"store_connect_failures", "2"}}));
        EXPECT_EQ(rig.Connect(), kServiceUnavailable);
        EXPECT_EQ(rig.Connect(), kServiceUnavailable);
        EXPECT_FALSE(rig.store.IsReady());
        EXPECT_EQ(rig.Connect(), kOk);
        EXPECT_TRUE(rig.store.IsReady());
    }
    // The connection drops at the third call, then comes back on a new connect.
    {
        StoreRig rig(Options({{"store_drop_after", "3"}}));
        ASSERT_EQ(rig.Connect(), kOk);
        EXPECT_EQ(rig.Buy("gems_1"), kOk);
        EXPECT_EQ(rig.Query().first, kOk);
        EXPECT_EQ(rig.Consume(rig.purchases.at(0).token), kServiceDisconnected);
        EXPECT_EQ(rig.disconnects, 1);
        EXPECT_EQ(rig.Query().first, kServiceDisconnected);
        ASSERT_EQ(rig.Connect(), kOk);
        EXPECT_EQ(rig.Consume(rig.purchases.at(0).token), kOk); // still owned after the drop
    }
    // Dropped by the test; ended by the client (no listener call then).
    {
        StoreRig rig(Options({}));
        ASSERT_EQ(rig.Connect(), kOk);
        rig.store.DropConnection();
        rig.store.Worker().WaitIdle();
        EXPECT_EQ(rig.disconnects, 1);
        EXPECT_EQ(rig.Buy("gems_1"), kServiceDisconnected);
        ASSERT_EQ(rig.Connect(), kOk);
        rig.store.EndConnection();
        rig.store.Worker().WaitIdle();
        EXPECT_EQ(rig.disconnects, 1);
        EXPECT_EQ(rig.Buy("gems_1"), kServiceDisconnected);
    }
}

TEST(StoreStandIn, CallbacksRunOnTheWorkerThread) {
    StoreStandIn store(Options({}));
    const auto testThread = std::this_thread::get_id();
    std::vector<std::thread::id> threads;
    std::mutex mutex;
    const auto note = [&] {
        std::lock_guard lock(mutex);
        threads.push_back(std::this_thread::get_id());
    };
    store.SetPurchasesListener([&](int, std::vector<StorePurchase>) { note(); });
    store.Connect([&](int) { note(); });
    store.Worker().WaitIdle();
    ASSERT_EQ(store.LaunchPurchase("gems_1"), kOk);
    store.QueryPurchases([&](int, std::vector<StorePurchase>) { note(); });
    store.Worker().WaitIdle();
    std::lock_guard lock(mutex);
    ASSERT_EQ(threads.size(), 3u);
    for (const auto& id : threads) {
        EXPECT_NE(id, testThread);
    }
}

TEST(StoreStandIn, TokensReachNoLogOrLine) {
    test::TempDir data;
    log::Capture logs;
    std::string token;
    {
        StoreRig rig(Options({}, data / "services"));
        ASSERT_EQ(rig.Connect(), kOk);
        rig.Buy("gems_1");
        token = rig.purchases.at(0).token;
        ASSERT_EQ(rig.Consume(token), kOk);
        ASSERT_EQ(rig.Consume(token), kItemNotOwned);
        ASSERT_FALSE(rig.store.Lines().empty());
    }
    for (const auto& line : logs.Lines()) {
        EXPECT_EQ(line.text.find(token), std::string::npos) << line.text;
    }
    const auto lines = ReadWholeFile(data / "services" / "store.jsonl");
    ASSERT_TRUE(lines);
    EXPECT_NE(lines->find("GPA.0000-0000-0000-00001"), std::string::npos);
    EXPECT_EQ(lines->find(token), std::string::npos);
}

} // namespace
} // namespace orvel::platform::services
