// Every message of the protocol files, filled field by field through reflection, survives the binary and
// JSON forms unchanged, and keeps the fields a newer server adds.

#include "ProtocolTestSupport.h"

#include "PBCommon.pb.h"
#include "PBGuild.pb.h"
#include "schema/MessageCodec.h"
#include "schema/MessageEquality.h"

#include <google/protobuf/message.h>
#include <google/protobuf/unknown_field_set.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace orvel::test {
namespace {

namespace gp = google::protobuf;
using schema::MessageEquals;
using schema::ParseBinary;
using schema::SerializeDeterministic;

std::unique_ptr<gp::Message> NewMessage(const gp::Descriptor* type) {
    return std::unique_ptr<gp::Message>(gp::MessageFactory::generated_factory()->GetPrototype(type)->New());
}

std::unique_ptr<gp::Message> Filled(const gp::Descriptor* type) {
    std::unique_ptr<gp::Message> message = NewMessage(type);
    FillAllFields(*message);
    return message;
}

TEST(ProtocolRoundTrip, CoversEveryProtocolFile) {
    std::vector<std::string> names;
    for (const gp::FileDescriptor* file : ProtocolFiles()) {
        names.push_back(file->name());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"PBActivity.proto", "PBActivitySharedToken.proto", "PBCharge.proto",
                                               "PBCommon.proto", "PBGuild.proto", "PBHttp.proto", "PBLive.proto",
                                               "PBLottery.proto", "PBMail.proto", "PBMatchContest.proto",
                                               "PBRanklist.proto", "PBUser.proto"}));
}

TEST(ProtocolRoundTrip, EveryMessageSurvivesBinaryWithAllFieldsSet) {
    for (const gp::Descriptor* type : ProtocolMessageTypes()) {
        SCOPED_TRACE(type->full_name());
        std::unique_ptr<gp::Message> message = Filled(type);
        ASSERT_EQ(UnsetFields(*message), std::vector<std::string>{});

        const std::string bytes = SerializeDeterministic(*message);
        std::unique_ptr<gp::Message> parsed = NewMessage(type);
        ASSERT_TRUE(ParseBinary(bytes, *parsed));
        EXPECT_TRUE(MessageEquals(*parsed, *message));
        EXPECT_EQ(SerializeDeterministic(*parsed), bytes);
        EXPECT_EQ(parsed->GetReflection()->GetUnknownFields(*parsed).field_count(), 0);
    }
}

TEST(ProtocolRoundTrip, EveryMessageSurvivesJsonWithAllFieldsSet) {
    for (const gp::Descriptor* type : ProtocolMessageTypes()) {
        SCOPED_TRACE(type->full_name());
        std::unique_ptr<gp::Message> message = Filled(type);
        const std::string json = schema::ToJson(*message);
        std::unique_ptr<gp::Message> parsed = NewMessage(type);
        std::string error;
        // Reject: every key the writer produced must be one the reader knows.
        ASSERT_TRUE(schema::ParseJson(json, *parsed, schema::JsonUnknownFields::Reject, &error)) << error << json;
        EXPECT_TRUE(MessageEquals(*parsed, *message)) << json;
    }
}

TEST(ProtocolRoundTrip, EveryMessageKeepsFieldsItDoesNotDeclare) {
    // A varint field and a length-delimited field with a number no protocol message declares.
    const std::string extra = FromHex("C0 3E 07 CA 3E 02 68 69"); // field 1000 = 7, field 1001 = "hi"
    for (const gp::Descriptor* type : ProtocolMessageTypes()) {
        SCOPED_TRACE(type->full_name());
        ASSERT_EQ(type->FindFieldByNumber(1000), nullptr);
        ASSERT_EQ(type->FindFieldByNumber(1001), nullptr);
        const std::string known = SerializeDeterministic(*Filled(type));

        std::unique_ptr<gp::Message> parsed = NewMessage(type);
        ASSERT_TRUE(ParseBinary(known + extra, *parsed));
        EXPECT_EQ(parsed->GetReflection()->GetUnknownFields(*parsed).field_count(), 2);
        EXPECT_EQ(ToHex(SerializeDeterministic(*parsed)), ToHex(known + extra)); // written back after the known ones

        std::unique_ptr<gp::Message> copy = NewMessage(type);
        copy->CopyFrom(*parsed);
        EXPECT_TRUE(MessageEquals(*copy, *parsed));

        std::unique_ptr<gp::Message> withoutExtra = NewMessage(type);
        ASSERT_TRUE(ParseBinary(known, *withoutExtra));
        EXPECT_FALSE(MessageEquals(*withoutExtra, *parsed)); // the kept fields count for equality
    }
}

TEST(ProtocolRoundTrip, UnknownFieldFollowsKnownOnesWhateverItsNumber) {
    // Field 15 read before ID and Num is still written after them.
    pb::Reward reward;
    ASSERT_TRUE(ParseBinary(FromHex("78 05 08 01 10 02"), reward));
    EXPECT_EQ(reward.id(), 1);
    EXPECT_EQ(reward.num(), 2);
    EXPECT_EQ(ToHex(SerializeDeterministic(reward)), "08 01 10 02 78 05");

    // The numbers a guild record skips (6 and 15) are kept like any other unknown field.
    pb::Guild guild;
    ASSERT_TRUE(ParseBinary(FromHex("08 03 30 01 7A 01 61"), guild));
    EXPECT_EQ(guild.guildid(), 3);
    EXPECT_EQ(ToHex(SerializeDeterministic(guild)), "08 03 30 01 7A 01 61");
}

TEST(ProtocolRoundTrip, BadBytesFailWithoutAPartlyFilledMessage) {
    pb::CommonReply status;
    status.set_code(9);
    // A string field (msg, field 3) whose length runs past the end of the input.
    EXPECT_FALSE(ParseBinary(FromHex("20 05 1A 09 61"), status));
    EXPECT_TRUE(MessageEquals(status, pb::CommonReply()));
}

} // namespace
} // namespace orvel::test
