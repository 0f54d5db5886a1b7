#include "net/Http.h"
#include "platform/core/Engine.h"
#include "sdk/SdkRecorders.h"
#include "sdk/core/SDK.h"
#include "sdk_startup/SDKPurchase.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace orvel::sdk_startup {
namespace {

using namespace sdk;

using platform::Task;
using platform::TaskCompletionSource;

// A store that answers what the case says, or holds the purchase until the test ends it.
class FakeStore : public ISDKWrapper, public IPaymentHandler {
public:
    enum class Answer { Result, HttpFault, OtherFault, Hold };
    FakeStore(Answer answer, PaymentResult result, std::vector<std::string>& calls)
        : m_answer(answer), m_result(std::move(result)), m_calls(calls) {}
    ESDKType Type() const override { return ESDKType::Google; }
    Task<PaymentResult> Purchase(std::string productId) override {
        m_calls.push_back("purchase " + productId);
        switch (m_answer) {
        case Answer::HttpFault:
            return Task<PaymentResult>::FromException(
                std::make_exception_ptr(net::HttpException(12, "account channel said no")));
        case Answer::OtherFault:
            return Task<PaymentResult>::FromException(
                std::make_exception_ptr(std::runtime_error("Google SDK Initialize Fail")));
        case Answer::Hold:
            return held.GetTask();
        case Answer::Result:
            break;
        }
        return Task<PaymentResult>::FromResult(m_result);
    }
    void ResumePurchasedOrder() override { m_calls.push_back("resume"); }

    TaskCompletionSource<PaymentResult> held;

private:
    Answer m_answer;
    PaymentResult m_result;
    std::vector<std::string>& m_calls;
};

class PurchaseFlowTest : public ::testing::Test {
protected:
    PurchaseFlowOptions Options() {
        return {
            .openPayLoading =
                [this] {
                    m_calls.push_back("open");
                    return platform::Delay(20); // loads on a later frame
                },
            .closePayLoading = [this] { m_calls.push_back("close"); },
            .showTip =
                [this](std::string_view key, std::string_view argument) {
                    m_tips.push_back(std::string(key) + "|" + std::string(argument));
                },
            .hasSessionToken = [this] { return m_hasSession; },
            .reenterGame =
                [this] {
                    m_calls.push_back("reenter");
                    return Task<void>::CompletedTask();
                },
            .lastUseTime = [] { return 321; },
            .totalPayment = [this] { return m_total; },
        };
    }

    Task<SDK::PurchaseResult> Buy(float price = 4.99f) {
        return RunPurchase(Options(), 3, price, "gems_3", EPaymentSource::ExtraStep);
    }

    std::vector<std::string> PaymentActions() const { return m_recorders.PaymentActions(); }
    std::vector<std::string> Attribution() const { return m_recorders.Attribution(); }

    platform::Engine m_engine;
    sdk::test::SdkRecorders m_recorders;
    std::vector<std::string> m_calls;
    std::vector<std::string> m_tips;
    bool m_hasSession = true;
    float m_total = 4.99f;
};

TEST_F(PurchaseFlowTest, EachStoreOutcomeGivesItsRecordsEventsResultAndPanel) {
    using Answer = FakeStore::Answer;
    struct Case {
        std::string name;
        bool handler;
        Answer answer;
        PaymentResult store;
        std::vector<std::string> actions;
        std::vector<std::string> attribution;
        SDK::PurchaseResult result;
        std::vector<std::string> tips;
        std::vector<std::string> calls;
    };
    const std::vector<std::string> bought = {"open", "purchase gems_3", "close"};
    const Case cases[] = {
        {"no handler", false, Answer::Result, {}, {"fail"}, {}, {false, "UI_Purchase_Fail"}, {"UI_Purchase_Fail|"}, {}},
        {"success",
         true,
         Answer::Result,
         {.OrderId = "GPA.1"},
         {"on", "success GPA.1"},
         {"Payment_Start", "Payment_Complete 4.99", "First_Purchase"},
         {true, ""},
         {},
         bought},
        {"cancel",
         true,
         Answer::Result,
         {.Error = "USER_CANCELED", .IsCancel = true},
         {"on", "cancel"},
         {"Payment_Start"},
         {false, "UI_Purchase_Fail"},
         {},
         bought},
        {"store error",
         true,
         Answer::Result,
         {.Error = "ITEM_UNAVAILABLE"},
         {"on", "fail"},
         {"Payment_Start"},
         {false, "UI_Purchase_Fail"},
         {},
         bought},
        {"pending",
         true,
         Answer::Result,
         {.Error = "PENDING"},
         {"on", "fail"},
         {"Payment_Start"},
         {false, "UI_Purchase_Fail"},
         {},
         bought},
        {"account channel error",
         true,
         Answer::HttpFault,
         {},
         {"on", "fail"},
         {"Payment_Start"},
         {false, "SDK_Payment_Fail_01"},
         {"SDK_Payment_Fail_01|"},
         bought},
        {"other exception",
         true,
         Answer::OtherFault,
         {},
         {"on", "fail"},
         {"Payment_Start"},
         {false, "UI_Purchase_Fail"},
         {"SDK_Payment_Fail|Google SDK Initialize Fail"},
         bought},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_recorders.Clear();
        m_calls.clear();
        m_tips.clear();
        if (c.handler) {
            SDK::Register<FakeStore>(c.answer, c.store, m_calls);
        }
        Task<SDK::PurchaseResult> task = Buy();
        m_engine.RunFrames(5);
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_EQ(task.Result().success, c.result.success);
        EXPECT_EQ(task.Result().failKey, c.result.failKey);
        EXPECT_EQ(PaymentActions(), c.actions);
        EXPECT_EQ(Attribution(), c.attribution);
        EXPECT_EQ(m_tips, c.tips);
        EXPECT_EQ(m_calls, c.calls);
        // Every record of one purchase carries its amount in cents and its source.
        for (const auto& line : m_recorders.analytics.Lines()) {
            EXPECT_EQ(line["params"]["amount"], 498);
            EXPECT_EQ(line["params"]["order_source"], "extra_step");
        }
        // The store is registered per case.
        m_recorders.Register();
    }
}

TEST_F(PurchaseFlowTest, ASuccessSendsTheSpendStepsOncePerInstallation) {
    SDK::Register<FakeStore>(FakeStore::Answer::Result, PaymentResult{.OrderId = "GPA.2"}, m_calls);
    m_total = 120.0f; // 10, 20, 50 and 100 reached: only the 100 step has a token
    for (int run = 0; run < 2; ++run) {
        Task<SDK::PurchaseResult> task = Buy(0.99f);
        m_engine.RunFrames(5);
        ASSERT_TRUE(task.IsCompleted());
    }
    const std::vector<std::string> expected = {"Payment_Start",      "Payment_Complete 0.99", "First_Purchase",
                                               "TotalPayment_10000", "Payment_Start",         "Payment_Complete 0.99"};
    EXPECT_EQ(Attribution(), expected);
    // The success record names the transport's last use.
    EXPECT_EQ(m_recorders.analytics.Lines()[1]["params"]["network_time"], 321);
}

TEST_F(PurchaseFlowTest, WithoutASessionTheGameIsEnteredBeforeTheStore) {
    SDK::Register<FakeStore>(FakeStore::Answer::Result, PaymentResult{.OrderId = "GPA.3"}, m_calls);
    m_hasSession = false;
    Task<SDK::PurchaseResult> task = Buy();
    m_engine.RunFrames(5);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(m_calls, (std::vector<std::string>{"open", "reenter", "purchase gems_3", "close"}));
}

TEST_F(PurchaseFlowTest, ASecondPurchaseWhileOneRunsIsRefusedWithoutAStoreCall) {
    auto& store = SDK::Register<FakeStore>(FakeStore::Answer::Hold, PaymentResult{}, m_calls);
    Task<SDK::PurchaseResult> first = Buy();
    m_engine.RunFrames(5);
    ASSERT_FALSE(first.IsCompleted());
    Task<SDK::PurchaseResult> second = Buy();
    m_engine.RunFrames(2);
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_FALSE(second.Result().success);
    EXPECT_EQ(second.Result().failKey, "UI_Purchase_Fail");
    EXPECT_EQ(m_calls, (std::vector<std::string>{"open", "purchase gems_3"}));

    store.held.SetResult(PaymentResult{.OrderId = "GPA.4"});
    m_engine.RunFrames(3);
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_TRUE(first.Result().success);
    EXPECT_EQ(m_calls, (std::vector<std::string>{"open", "purchase gems_3", "close"}));
    // Free again once the first ended.
    store.held = {};
    Task<SDK::PurchaseResult> third = Buy();
    store.held.SetResult(PaymentResult{.OrderId = "GPA.5"});
    m_engine.RunFrames(5);
    ASSERT_TRUE(third.IsCompleted());
    EXPECT_TRUE(third.Result().success);
}

TEST_F(PurchaseFlowTest, WithoutAFlowThePurchaseFails) {
    const Task<SDK::PurchaseResult> task = SDK::Purchase(3, 4.99f, "gems_3", EPaymentSource::None);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.Result().success);
    EXPECT_EQ(task.Result().failKey, "UI_Purchase_Fail");
}

} // namespace
} // namespace orvel::sdk_startup
