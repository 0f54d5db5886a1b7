/*
 * Covers purchase verification for both stores and the lucky number roll. The stores read the same
 * reply type by different rules: Google Play needs code 0 and IsVaild 1, while the App Store goes
 * by the code alone and keeps a transaction open until a status arrives.
 */
#include "schema/protocol/PaymentRules.h"

#include "ProtocolTestSupport.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using namespace schema::protocol;

// Without a code the status stays absent, which both stores tell apart from code 0.
pb::PayVarifyReply Verify(std::optional<int32_t> code, int32_t valid) {
    pb::PayVarifyReply reply;
    if (code) {
        reply.mutable_commonreply()->set_code(*code);
    }
    reply.set_isvaild(valid);
    return reply;
}

TEST(PaymentRules, VerifyRequestsOfBothStores) {
    const pb::PayVarifyRequest google = BuildGooglePlayVerifyRequest(kIdentity, "gem_pack", "purchase-token");
    EXPECT_EQ(google.productid(), "gem_pack");
    EXPECT_EQ(google.token(), "purchase-token");
    // 0x28 is the tag of field 5 as a varint (5 * 8). The search covers all bytes, so a '(' in one
    // of the inputs would also match and fail the test.
    EXPECT_EQ(google.SerializeAsString().find('\x28'), std::string::npos) << "no field 5";
    const pb::PayVarifyRequest apple = BuildAppStoreVerifyRequest(kIdentity, "tx-9", "receipt");
    EXPECT_EQ(apple.chargetype(), 1);
    // For this store the transaction id travels in the product id field.
    EXPECT_EQ(apple.productid(), "tx-9");
    EXPECT_EQ(apple.token(), "receipt");
}

TEST(PaymentRules, GooglePlayNeedsCodeZeroAndIsVaild) {
    EXPECT_TRUE(GooglePlayVerified(Verify(0, 1)));
    EXPECT_FALSE(GooglePlayVerified(Verify(0, 0)));
    EXPECT_FALSE(GooglePlayVerified(Verify(137, 1)));
    EXPECT_FALSE(GooglePlayVerified(Verify(std::nullopt, 1)));
}

TEST(PaymentRules, AnAppStoreTransactionStaysUntilTheAnswerIsDefinitive) {
    struct Case {
        const char* name;
        std::optional<pb::PayVarifyReply> reply; // nothing: transport failure or a body that did not parse
        AppStoreVerdict verdict;
    };
    const Case cases[] = {
        {"code 0", Verify(0, 0), AppStoreVerdict::Verified},
        {"code 137, IsVaild 0", Verify(137, 0), AppStoreVerdict::Verified},
        {"code 5", Verify(5, 1), AppStoreVerdict::Rejected},
        {"no status", Verify(std::nullopt, 1), AppStoreVerdict::Retry},
        {"transport failure", std::nullopt, AppStoreVerdict::Retry},
    };
    for (const Case& c : cases) {
        // A null pointer stands for no usable reply and has to lead to Retry, so that the
        // transaction is not settled on a network failure.
        const AppStoreVerdict verdict = JudgeAppStoreReply(c.reply ? &*c.reply : nullptr);
        EXPECT_EQ(verdict, c.verdict) << c.name;
        EXPECT_EQ(AppStoreTransactionSettled(verdict), c.verdict != AppStoreVerdict::Retry) << c.name;
    }
}

TEST(PaymentRules, LuckyNumberAddsTheStakeTimesNumMinusOne) {
    struct Case {
        int32_t num;
        int64_t diamonds;
    };
    // With a stake of 20, 3 gives 20 * 2 = 40. Numbers below 1 are clamped to 0 instead of taking
    // diamonds away.
    const Case cases[] = {{1, 0}, {3, 40}, {5, 80}, {0, 0}, {-2, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(LuckyNumberDiamonds(c.num, 20), c.diamonds) << c.num;
    }

    ServerSession session;
    pb::GetRandNumReply reply;
    reply.set_num(3);
    reply.mutable_user()->set_accountid("after-roll");
    reply.mutable_commonreply()->set_code(2);
    EXPECT_FALSE(ApplyRandNumReply(reply, 20, session).succeeded);
    // The failed reply did carry a user record, so this shows the status is respected before the
    // session is touched.
    EXPECT_EQ(session.User(), nullptr);

    reply.mutable_commonreply()->set_code(0);
    const LuckyNumberResult result = ApplyRandNumReply(reply, 20, session);
    EXPECT_TRUE(result.succeeded);
    EXPECT_EQ(result.diamonds, 40);
    ASSERT_NE(session.User(), nullptr);
    EXPECT_EQ(session.User()->accountid(), "after-roll");

    reply.clear_user();
    EXPECT_EQ(ApplyRandNumReply(reply, 20, session).diamonds, 40);
    EXPECT_EQ(session.User()->accountid(), "after-roll") << "a reply without a record keeps the old one";
    // The status is present but empty (12 00), because protobuf leaves out a code of 0. Success is
    // therefore an empty status on the wire, not a missing one.
    EXPECT_EQ(ToHex(reply.SerializeAsString()), "08 03 12 00");
}

} // namespace
} // namespace orvel::test
