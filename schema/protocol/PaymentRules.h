#pragma once
// Store purchase verification and the slot machine's lucky number.

#include "schema/protocol/RequestIdentity.h"
#include "schema/protocol/SessionRules.h"

#include "PBCharge.pb.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace orvel::schema::protocol {

// Google Play: the product id and the purchase token; ChargeType 0 (not written).
pb::PayVarifyRequest BuildGooglePlayVerifyRequest(const RequestIdentity& identity, std::string_view productId,
                                                  std::string_view purchaseToken);
// App Store: the transaction id and the receipt; ChargeType 1.
pb::PayVarifyRequest BuildAppStoreVerifyRequest(const RequestIdentity& identity, std::string_view transactionId,
                                                std::string_view receipt);

// A Google Play purchase is verified only by code 0 with IsVaild 1.
bool GooglePlayVerified(const pb::PayVarifyReply& reply);

enum class AppStoreVerdict {
    Verified = 0, // code 0 or 137: the purchase completes; the transaction leaves the save
    Rejected = 1, // any other code: the verification error path; the transaction leaves the save
    Retry = 2,    // no reply, or one without a status: the transaction stays for a later pass
};
inline constexpr int32_t kAppStoreAlsoVerifiedCode = 137;

// `reply` is null when the transport failed or the body did not parse. Only a definitive answer lets the
// client drop the unverified transaction: dropping it on a failure that never reached the server would lose
// a purchase the player paid for.
AppStoreVerdict JudgeAppStoreReply(const pb::PayVarifyReply* reply);
bool AppStoreTransactionSettled(AppStoreVerdict verdict);

// Diamonds a roll adds: stake x (Num - 1) for a Num of 1 or more, else nothing.
int64_t LuckyNumberDiamonds(int32_t num, int64_t stake);

struct LuckyNumberResult {
    bool succeeded = false;
    int32_t num = 0;
    int64_t diamonds = 0; // to add with the item reason Level
};
// On code 0 the reply's user record replaces the session's (a reply without one keeps the old record).
LuckyNumberResult ApplyRandNumReply(const pb::GetRandNumReply& reply, int64_t stake, ServerSession& session);

} // namespace orvel::schema::protocol
