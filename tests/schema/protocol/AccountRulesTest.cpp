/*
 * Checks how account requests are filled for different operations, how a failed reply is turned
 * into text, and how the list of bound accounts changes. The same builder takes the user id, inner
 * message and country for every operation tried here and decides by operation which of them reach
 * the envelope. List changes report through their result whether anything was added or removed.
 */
#include "schema/protocol/AccountRules.h"

#include "ProtocolTestSupport.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using namespace schema::protocol;
using Orvel::PBReq;

Orvel::PBAccount Account(int32_t type, const char* id) {
    Orvel::PBAccount account;
    account.set_type(type);
    account.set_account(id);
    return account;
}

TEST(AccountRules, EnvelopesCarryWhatTheirOperationNeeds) {
    const auto version = BuildAccountRequest(PBReq::GetVersion, "u", nullptr, "");
    ASSERT_TRUE(version.has_value());
    EXPECT_EQ(ToHex(version->SerializeAsString()), "12 01 75 20 01 4A 07 75 6E 4B 6E 6F 77 6E")
        << "user id, platID 1 and the unknown country; type 0 and empty data are not written";

    // The inner message travels as serialized bytes in the data field. The user id "u" is passed
    // in but left out when a pack is created, while the country is kept.
    Orvel::PBPack pack;
    pack.set_data("s");
    const auto create = BuildAccountRequest(PBReq::CreatePack, "u", &pack, "DE");
    ASSERT_TRUE(create.has_value());
    EXPECT_TRUE(create->user_id().empty());
    EXPECT_EQ(create->data(), pack.SerializeAsString());
    EXPECT_EQ(create->country(), "DE");

    // Posting a pack drops the country even though "DE" is passed and leaves the platform id at 0.
    // Fetching accounts carries both.
    const auto post = BuildAccountRequest(PBReq::PostPack, "u", &pack, "DE");
    ASSERT_TRUE(post.has_value());
    EXPECT_EQ(post->platid(), 0);
    EXPECT_TRUE(post->country().empty());
    const auto accounts = BuildAccountRequest(PBReq::GetAccounts, "u", nullptr, "DE");
    EXPECT_EQ(accounts->platid(), 1);
    EXPECT_EQ(accounts->country(), "DE");

    platform::log::Capture capture;
    EXPECT_FALSE(BuildAccountRequest(PBReq::BindAccount, "u", nullptr, "DE").has_value());
    EXPECT_TRUE(capture.Contains("needs an inner request"));
}

TEST(AccountRules, FailureTextNamesTheOperationCodeAndMessage) {
    Orvel::PBResp reply;
    reply.set_code(3);
    // The separator after the code stays when the message is empty, so the text ends in a space.
    EXPECT_EQ(AccountFailureText(PBReq::GetAccounts, reply), "GetAccounts 3 ");
    reply.set_msg("busy");
    EXPECT_EQ(AccountFailureText(PBReq::GetVersion, reply), "GetVersion 3 busy");
}

// Two accounts are equal only if both type and id match. Type 2 with id "g-1" is therefore added
// beside type 1 with the same id, and removing type 1 leaves it in place.
TEST(AccountRules, BoundAccountsAreKeptByValue) {
    google::protobuf::RepeatedPtrField<Orvel::PBAccount> bound;
    EXPECT_TRUE(AddBoundAccount(bound, Account(1, "g-1")));
    EXPECT_FALSE(AddBoundAccount(bound, Account(1, "g-1")));
    EXPECT_TRUE(AddBoundAccount(bound, Account(2, "g-1")));
    EXPECT_EQ(bound.size(), 2);
    EXPECT_FALSE(RemoveBoundAccount(bound, Account(1, "g-2"))) << "same kind, other id";
    EXPECT_TRUE(RemoveBoundAccount(bound, Account(1, "g-1")));
    ASSERT_EQ(bound.size(), 1);
    EXPECT_EQ(bound.Get(0).type(), 2);
}

} // namespace
} // namespace orvel::test
