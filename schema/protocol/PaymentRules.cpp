/*
 * Builds the purchase verification requests of the two stores, judges the replies, and turns a
 * slot machine roll into diamonds. Both builders fill the same message type, and the charge type
 * tells the stores apart. The reply checks rest on ReplySucceeded and ReplyCode, so a reply
 * without a status never counts as a success.
 */
#include "schema/protocol/PaymentRules.h"

#include "platform/core/Log.h"
#include "schema/protocol/ReplyStatus.h"

namespace orvel::schema::protocol {

namespace log = platform::log;

pb::PayVarifyRequest BuildGooglePlayVerifyRequest(const RequestIdentity& identity, std::string_view productId,
                                                  std::string_view purchaseToken) {
    auto request = MakeRequest<pb::PayVarifyRequest>(identity);
    request.set_productid(std::string(productId));
    request.set_token(std::string(purchaseToken));
    request.set_chargetype(0);
    return request;
}

pb::PayVarifyRequest BuildAppStoreVerifyRequest(const RequestIdentity& identity, std::string_view transactionId,
                                                std::string_view receipt) {
    auto request = MakeRequest<pb::PayVarifyRequest>(identity);
    // For this store the product id field carries the transaction id.
    request.set_productid(std::string(transactionId));
    request.set_token(std::string(receipt));
    request.set_chargetype(1);
    return request;
}

bool GooglePlayVerified(const pb::PayVarifyReply& reply) {
    return ReplySucceeded(reply) && reply.isvaild() == 1;
}

AppStoreVerdict JudgeAppStoreReply(const pb::PayVarifyReply* reply) {
    // The null check has to come before ReplyCode, which takes a reference.
    if (reply == nullptr) {
        return AppStoreVerdict::Retry;
    }
    const std::optional<int32_t> code = ReplyCode(*reply);
    if (!code) {
        log::Warning("[Purchase] App Store verification reply without a status; the transaction is kept");
        return AppStoreVerdict::Retry;
    }
    return *code == 0 || *code == kAppStoreAlsoVerifiedCode ? AppStoreVerdict::Verified : AppStoreVerdict::Rejected;
}

bool AppStoreTransactionSettled(AppStoreVerdict verdict) {
    // A rejected transaction is settled too; only Retry keeps it waiting.
    return verdict != AppStoreVerdict::Retry;
}

int64_t LuckyNumberDiamonds(int32_t num, int64_t stake) {
    // A stake of 100 with num 3 gives 100 * 2 = 200, and num 1 gives 0. The test keeps a num of 0
    // from turning into a negative amount.
    return num >= 1 ? stake * (num - 1) : 0;
}

LuckyNumberResult ApplyRandNumReply(const pb::GetRandNumReply& reply, int64_t stake, ServerSession& session) {
    LuckyNumberResult result;
    if (!ReplySucceeded(reply)) {
        // The session stays untouched and the result keeps its defaults, with 0 diamonds.
        return result;
    }
    result.succeeded = true;
    result.num = reply.num();
    // The amount is only reported to the caller; nothing here adds it to the user record.
    result.diamonds = LuckyNumberDiamonds(reply.num(), stake);
    if (reply.has_user()) {
        session.ReplaceUser(reply.user());
    } else {
        log::Warning("[Slot Machine] a successful roll without the user record; the old record stays");
    }
    return result;
}

} // namespace orvel::schema::protocol
