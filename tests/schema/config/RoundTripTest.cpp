// Every message of the level schema files, with every field set, survives the binary and JSON forms, copies
// and merges unchanged.

#include "ConfigTestSupport.h"

#include "schema/MessageCodec.h"
#include "schema/MessageEquality.h"

#include <google/protobuf/unknown_field_set.h>
#include <gtest/gtest.h>

namespace orvel::test {
namespace {

namespace gp = google::protobuf;
using schema::MessageEquals;
using schema::MessageHash;

const std::vector<std::string> kLevelSchemaFiles = {
    "PBCommonDef.proto",         "PBChipDefs.proto",
    "PBPropertyDefs.proto",      "PBGroupDef.proto",
    "PBTutorialDef.proto",       "PBLevelDef.proto",
    "PBLevelReplay.proto",       "PBLevelList.proto",
    "PBDynamicDifficulty.proto", "PBLevelBettingConfig.proto",
    "PBLevelRates.proto",        "PBRateRule.proto",
    "PBLevelReactDialog.proto",  "PBLevelReactDialoguesCardlikes.proto",
    "PBEditorDefs.proto",
};

std::unique_ptr<gp::Message> Filled(const gp::Descriptor* type) {
    auto message = NewMessage(type);
    FillAllFields(*message);
    return message;
}

TEST(LevelSchemaRoundTrip, CoversTheLevelSchemaMessages) {
    const auto types = MessageTypes(kLevelSchemaFiles);
    EXPECT_GE(types.size(), 60u);
}

TEST(LevelSchemaRoundTrip, BinaryWithAllFieldsSet) {
    for (const gp::Descriptor* type : MessageTypes(kLevelSchemaFiles)) {
        SCOPED_TRACE(type->full_name());
        const auto message = Filled(type);
        ASSERT_EQ(UnsetFields(*message), std::vector<std::string>{});
        const std::string bytes = schema::SerializeDeterministic(*message);
        EXPECT_EQ(static_cast<size_t>(message->ByteSizeLong()), bytes.size());

        auto parsed = NewMessage(type);
        ASSERT_TRUE(schema::ParseBinary(bytes, *parsed));
        EXPECT_TRUE(MessageEquals(*parsed, *message));
        EXPECT_EQ(MessageHash(*parsed), MessageHash(*message));
        EXPECT_EQ(schema::SerializeDeterministic(*parsed), bytes);
        EXPECT_EQ(parsed->GetReflection()->GetUnknownFields(*parsed).field_count(), 0);
    }
}

TEST(LevelSchemaRoundTrip, JsonWithAllFieldsSet) {
    for (const gp::Descriptor* type : MessageTypes(kLevelSchemaFiles)) {
        SCOPED_TRACE(type->full_name());
        const auto message = Filled(type);
        const std::string json = schema::ToJson(*message);
        ASSERT_FALSE(json.empty());
        auto parsed = NewMessage(type);
        std::string error;
        ASSERT_TRUE(schema::ParseJson(json, *parsed, schema::JsonUnknownFields::Reject, &error)) << error;
        EXPECT_TRUE(MessageEquals(*parsed, *message)) << json;
    }
}

TEST(LevelSchemaRoundTrip, CopiesShareNothingAndKeepUnknownFields) {
    for (const gp::Descriptor* type : MessageTypes(kLevelSchemaFiles)) {
        SCOPED_TRACE(type->full_name());
        auto message = Filled(type);
        // A field number no schema uses, as a newer writer might add.
        message->GetReflection()->MutableUnknownFields(message.get())->AddVarint(999, 42);

        auto copy = NewMessage(type);
        copy->CopyFrom(*message);
        EXPECT_TRUE(MessageEquals(*copy, *message));
        auto merged = NewMessage(type);
        merged->MergeFrom(*message);
        EXPECT_TRUE(MessageEquals(*merged, *message));

        auto reparsed = NewMessage(type);
        ASSERT_TRUE(schema::ParseBinary(message->SerializeAsString(), *reparsed));
        EXPECT_TRUE(MessageEquals(*reparsed, *message)) << "the unknown field survives the wire";

        message->Clear();
        EXPECT_FALSE(MessageEquals(*copy, *message)) << "clearing the source leaves the copy alone";
    }
}

} // namespace
} // namespace orvel::test
