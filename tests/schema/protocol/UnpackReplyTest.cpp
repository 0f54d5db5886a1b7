/*
 * Checks how the bytes of a server answer become a typed reply: the outer pb.MessageReply is
 * parsed first, then its Data is parsed as the type of the message the caller passes in.
 * Envelope() builds the outer layer, and malformed bodies are written as hex. A failed unpacking
 * returns a ReplyError that tells the cause and leaves the reply at its defaults. A failure code
 * inside the status is not such an error; callers look it up with FindCommonReply.
 */
#include "schema/protocol/UnpackReply.h"

#include "ProtocolTestSupport.h"

#include "PBCharge.pb.h"
#include "PBCommon.pb.h"
#include "PBUser.pb.h"
#include "platform/core/Log.h"
#include "schema/MessageCodec.h"
#include "schema/MessageEquality.h"
#include "schema/OrderedMap.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using schema::protocol::FindCommonReply;
using schema::protocol::ReplyError;
using schema::protocol::UnpackReply;

std::string Envelope(std::string_view data, std::string_view messageName = "") {
    pb::MessageReply envelope;
    envelope.set_messagename(std::string(messageName));
    envelope.set_data(std::string(data));
    return schema::SerializeDeterministic(envelope);
}

std::string Bytes(const google::protobuf::Message& message) {
    return schema::SerializeDeterministic(message);
}

TEST(UnpackReply, ReadsTheReplyOfThePathWhateverMessageNameSays) {
    pb::PayVarifyReply sent;
    sent.set_isvaild(1);
    sent.mutable_commonreply();

    pb::PayVarifyReply reply;
    // The envelope names another type on purpose: the type of the target decides how Data is read.
    ASSERT_EQ(UnpackReply(Envelope(Bytes(sent), "pb.GetRandNumReply"), reply), ReplyError::None);
    EXPECT_TRUE(schema::MessageEquals(reply, sent));
}

TEST(UnpackReply, EmptyDataIsAReplyAtItsDefaults) {
    // A reply whose fields all hold their defaults serializes to nothing, so Data is left out.
    for (const std::string& body : {std::string(), Envelope("", "pb.PayVarifyReply")}) {
        pb::PayVarifyReply reply;
        // Set beforehand so that the comparison with a default reply proves the target is cleared,
        // not merely left alone.
        reply.set_isvaild(1);
        ASSERT_EQ(UnpackReply(body, reply), ReplyError::None);
        EXPECT_TRUE(schema::MessageEquals(reply, pb::PayVarifyReply()));
        EXPECT_EQ(FindCommonReply(reply), nullptr);
    }
}

TEST(UnpackReply, AFailureCodeIsStillAParsedReply) {
    pb::GetEntryReply sent;
    sent.set_serverurl("host");
    sent.mutable_commonreply()->set_code(5);
    sent.mutable_commonreply()->set_msg("busy");

    pb::GetEntryReply reply;
    ASSERT_EQ(UnpackReply(Envelope(Bytes(sent)), reply), ReplyError::None);
    ASSERT_NE(FindCommonReply(reply), nullptr);
    EXPECT_EQ(FindCommonReply(reply)->code(), 5);
    EXPECT_EQ(FindCommonReply(reply)->msg(), "busy");
}

TEST(UnpackReply, KeepsFieldsOfANewerServer) {
    pb::PayVarifyReply reply;
    // 78 05 is field 15 with value 5. It must survive parsing and serializing again, and must not
    // be taken for a mistyped field.
    ASSERT_EQ(UnpackReply(Envelope(FromHex("08 01 12 00 78 05")), reply), ReplyError::None);
    EXPECT_EQ(reply.isvaild(), 1);
    EXPECT_EQ(ToHex(Bytes(reply)), "08 01 12 00 78 05");
}

TEST(UnpackReply, BadOrMistypedRepliesAreErrorsAndLeaveTheReplyEmpty) {
    pb::GetEntryReply entry; // ServerUrl is field 1 (text), CommonReply field 3
    entry.set_serverurl("host");
    entry.mutable_commonreply();

    struct Case {
        const char* name;
        std::string body;
        ReplyError expected;
    };
    // Protobuf treats a known field with the wrong wire type as unknown: parsing succeeds and the
    // field reads as its default. WrongType catches that. In the last case 22 01 35 is field 4 as
    // the text "5", which would otherwise pass as code 0. 10 05 does the same to Data, field 2 of
    // the envelope, while 12 05 20 01 promises five bytes and holds two.
    const std::vector<Case> cases = {
        {"body is not an envelope", FromHex("FF FF FF"), ReplyError::BadEnvelope},
        {"envelope Data sent as a number", FromHex("10 05"), ReplyError::BadEnvelope},
        {"Data cut short", Envelope(FromHex("12 05 20 01")), ReplyError::BadData},
        {"Data holds invalid UTF-8 in a text field", Envelope(FromHex("12 03 1A 01 FF")), ReplyError::BadData},
        // PayVarifyReply.IsVaild (field 1) is a number; an entry reply carries text there.
        {"Data holds another reply type", Envelope(Bytes(entry)), ReplyError::WrongType},
        // CommonReply.code (field 4) is a number; here it arrives as text, which would read as code 0.
        {"status code sent as text", Envelope(FromHex("12 03 22 01 35")), ReplyError::WrongType},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::log::Capture capture;
        pb::PayVarifyReply reply;
        reply.set_isvaild(1);
        EXPECT_EQ(UnpackReply(c.body, reply), c.expected);
        EXPECT_TRUE(schema::MessageEquals(reply, pb::PayVarifyReply()));
        EXPECT_EQ(capture.Count("[Protocol] pb.PayVarifyReply reply"), 1u);
    }
}

TEST(UnpackReply, RefusesATargetThatIsNoReply) {
    pb::Reward notAReply;
    // The id stays 0, so the refusal leaves nothing of Data behind in the target.
    EXPECT_EQ(UnpackReply(Envelope(FromHex("08 01")), notAReply), ReplyError::NotAReply);
    EXPECT_EQ(notAReply.id(), 0);
}

TEST(UnpackReply, OrderedMapKeepsFirstPositionAndLastValue) {
    // TestCollection entries "2", "1", then "2" again: a map keeps the last value, map order the first place.
    const std::string collection = FromHex("0A 07 0A 01 32 12 02 08 01"   // "2" -> ID 1
                                           "0A 07 0A 01 31 12 02 08 02"   // "1" -> ID 2
                                           "0A 07 0A 01 32 12 02 08 03"); // "2" -> ID 3
    pb::GetABTestReply sent;
    sent.mutable_commonreply();
    std::string data = Bytes(sent);
    // The length is written as one byte, which is a valid varint only below 128; the collection
    // has 27 bytes. The field may follow the serialized status because protobuf accepts fields in
    // any order.
    data += FromHex("0A") + static_cast<char>(collection.size()) + collection; // Results = 1

    pb::GetABTestReply reply;
    ASSERT_EQ(UnpackReply(Envelope(data), reply), ReplyError::None);
    schema::OrderedMapView tests(reply.results().testcollection());
    EXPECT_EQ(tests.Keys(), (std::vector<std::string>{"2", "1"}));
    EXPECT_EQ(tests.Find("2")->id(), 3);
    EXPECT_EQ(tests.Find("1")->id(), 2);
}

TEST(FindCommonReply, FindsTheStatusWhateverItsNumber) {
    pb::TakeUserCaculateResultRewardReply one; // field 1
    one.mutable_commonreply()->set_code(1);
    pb::PayVarifyReply two; // field 2
    two.mutable_commonreply()->set_code(2);
    pb::GetEntryReply three; // field 3
    three.mutable_commonreply()->set_code(3);
    pb::GetUserDataByLoginReply seven; // field 7
    seven.mutable_commonreply()->set_code(7);

    // These messages hold the status at fields 1, 2, 3 and 7, so the lookup cannot rest on one
    // fixed number. Each code equals its field number to show which status was read.
    const std::vector<std::pair<const google::protobuf::Message*, int>> cases = {
        {&one, 1}, {&two, 2}, {&three, 3}, {&seven, 7}};
    for (const auto& [message, code] : cases) {
        SCOPED_TRACE(message->GetTypeName());
        ASSERT_NE(FindCommonReply(*message), nullptr);
        EXPECT_EQ(FindCommonReply(*message)->code(), code);
    }
    // An unset status and a message type without one both give null, so callers must test the
    // pointer before reading the code.
    EXPECT_EQ(FindCommonReply(pb::GetEntryReply()), nullptr);
    EXPECT_EQ(FindCommonReply(pb::Reward()), nullptr);
}

} // namespace
} // namespace orvel::test
