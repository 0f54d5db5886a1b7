/*
 * Checks the rules shared by requests and replies: stamping the account and token on a request,
 * reading success from a reply's status, and hiding secrets in the logged form of a message. The
 * stamping test takes its message types from the schema and creates them dynamically, so a newly
 * declared request is covered without being added here. The other tests use generated classes,
 * because they depend on the fields of particular messages.
 */
#include "schema/protocol/ProtocolLog.h"
#include "schema/protocol/ReplyStatus.h"
#include "schema/protocol/RequestIdentity.h"

#include "ProtocolTestSupport.h"

#include "PBActivitySharedToken.pb.h"
#include "PBCharge.pb.h"
#include "PBUser.pb.h"
#include "schema/MessageEquality.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/dynamic_message.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace orvel::test {
namespace {

namespace gp = google::protobuf;
using namespace schema::protocol;

TEST(RequestIdentity, StampsEveryRequestWhateverItsFieldNumbers) {
    // The two requests that carry no identity by design, and a guild record that only ends like a request.
    const std::set<std::string> withoutIdentity = {"pb.GetEntryRequest", "pb.GetUserDataByLoginRequest",
                                                   "pb.GuildRequest"};
    // Owns the prototypes behind the messages it creates and so must outlive them; each request is
    // destroyed at the end of its loop pass.
    gp::DynamicMessageFactory factory;
    int stamped = 0;
    for (const gp::Descriptor* type : ProtocolMessageTypes()) {
        const std::string& name = type->name();
        // The length check has to come before substr: for a name shorter than 7 the unsigned
        // subtraction would wrap and substr would throw.
        if (type->file()->package() != "pb" || name.size() < 7 || name.substr(name.size() - 7) != "Request") {
            continue;
        }
        std::unique_ptr<gp::Message> request(factory.GetPrototype(type)->New());
        StampIdentity(*request, RequestIdentity{"user-7", "token-9"});
        const gp::FieldDescriptor* account = type->FindFieldByName("AccountID");
        const gp::FieldDescriptor* token = type->FindFieldByName("UserToken");
        // These types are stamped as well, which shows that StampIdentity accepts a message
        // without the fields. If one of them gains an AccountID, the expectation fails and the set
        // must be revised.
        if (withoutIdentity.count(type->full_name())) {
            EXPECT_EQ(account, nullptr) << type->full_name();
            continue;
        }
        ASSERT_NE(account, nullptr) << type->full_name();
        ASSERT_NE(token, nullptr) << type->full_name();
        EXPECT_EQ(request->GetReflection()->GetString(*request, account), "user-7") << type->full_name();
        EXPECT_EQ(request->GetReflection()->GetString(*request, token), "token-9") << type->full_name();
        ++stamped;
    }
    // Keeps the loop from passing on nothing, for instance if the name filter stopped matching.
    EXPECT_GT(stamped, 60);

    // Identity fields at other numbers: ConsumeSendLifeRequest has AccountID 2 and UserToken 4.
    const auto consume = MakeRequest<pb::ConsumeSendLifeRequest>({"a", "t"});
    // 12 is field 2 and 22 is field 4, both length-delimited; each is followed by length 01 and
    // its one character, 61 for a and 74 for t.
    EXPECT_EQ(ToHex(consume.SerializeAsString()), "12 01 61 22 01 74");
}

TEST(ReplyStatus, SuccessNeedsAPresentStatusWithCodeZero) {
    pb::PayVarifyReply reply;
    EXPECT_EQ(ReplyCode(reply), std::nullopt);
    EXPECT_FALSE(ReplySucceeded(reply)) << "no CommonReply";
    // Makes the status present with its default code 0, which is all that success needs; a reply
    // without any status has no code at all, not code 0.
    reply.mutable_commonreply();
    EXPECT_TRUE(ReplySucceeded(reply));
    for (int32_t code : {1, -1, 137}) {
        reply.mutable_commonreply()->set_code(code);
        EXPECT_EQ(ReplyCode(reply), code);
        EXPECT_FALSE(ReplySucceeded(reply)) << code;
    }
}

TEST(ProtocolLog, BlanksSessionTokensPurchaseTokensAndReceipts) {
    pb::PayVarifyRequest pay;
    pay.set_accountid("u1");
    pay.set_usertoken("session-secret");
    pay.set_productid("tx-1");
    pay.set_token("receipt-secret");
    pay.set_chargetype(1);
    const std::string text = RedactedJson(pay);
    // Both hidden values contain this word, so one search covers the two fields.
    EXPECT_EQ(text.find("secret"), std::string::npos) << text;
    EXPECT_NE(text.find("\"AccountID\":\"u1\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"ProductId\":\"tx-1\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"UserToken\":\"***\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"Token\":\"***\""), std::string::npos) << text;
    EXPECT_EQ(pay.token(), "receipt-secret") << "the message itself is untouched";

    pb::EntergameReply entered;
    entered.set_usertoken("issued-secret");
    entered.mutable_user()->set_accountid("u1");
    EXPECT_EQ(RedactedJson(entered).find("issued-secret"), std::string::npos);

    // A share code is a public phrase, not a secret; an empty token stays absent.
    pb::ConfirmSharedTokenRequest share;
    // The payment request above has a field of the same name that is blanked, so blanking can't go
    // by the name Token alone.
    share.set_token("sun moon");
    const std::string shareText = RedactedJson(share);
    EXPECT_NE(shareText.find("sun moon"), std::string::npos) << shareText;
    EXPECT_EQ(shareText.find("UserToken"), std::string::npos) << shareText;
}

} // namespace
} // namespace orvel::test
