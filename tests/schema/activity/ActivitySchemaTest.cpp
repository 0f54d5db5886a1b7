// Every message of the activity schema files, with every field set, survives the binary and JSON forms; the
// wire details the tables depend on (field numbers, packed lists, ordered maps, unknown fields) hold.

#include "ActivitySchemaFiles.h"
#include "support/SchemaTestSupport.h"

#include "PBActivityBigExchange.pb.h"
#include "PBEVCollectOverall.pb.h"
#include "PBKxActivity.pb.h"
#include "PBKxActivityEndlessGift.pb.h"
#include "PBKxActivityRankPVP.pb.h"
#include "PBKxFlipCard.pb.h"
#include "PBKxPve.pb.h"
#include "PBLightningRush.pb.h"
#include "schema/MessageCodec.h"
#include "schema/MessageEquality.h"
#include "schema/OrderedMap.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/unknown_field_set.h>
#include <gtest/gtest.h>

namespace orvel::test {
namespace {

namespace gp = google::protobuf;
namespace cfg = ::Orvel::Match3::Config;
using schema::MessageEquals;

// The generated pool finds a file only if its generated code is linked into this binary and the
// name matches the registered path exactly; otherwise the result is null.
const gp::FileDescriptor* File(const std::string& name) {
    return gp::DescriptorPool::generated_pool()->FindFileByName(name);
}

TEST(ActivitySchema, FilesHoldTheirMessagesInTheConfigPackage) {
    struct Case {
        const char* file;
        int topLevelMessages;
    };
    // message_type_count counts top-level messages only, so nested messages and generated map
    // entry types don't add to these numbers. Adding or removing a top-level message in one of
    // these files means changing its row here.
    const Case cases[] = {
        {"PBKxActivity.proto", 39},         {"PBKxPve.proto", 21},
        {"PBKxActivityRankPVP.proto", 12},  {"PBKxFlipCard.proto", 6},
        {"PBActivityBigExchange.proto", 7}, {"PBKxGacha.proto", 2},
        {"PBKxLimitMakeUp.proto", 4},       {"PBKxActivityPinata.proto", 4},
        {"PBEVCollectOverall.proto", 4},    {"PBInfiniteLevel.proto", 4},
        {"PBLightningRush.proto", 6},       {"PBKxActivityEndlessGift.proto", 4},
        {"PBKxLuckyDraw.proto", 6},         {"PBEVSkillOverall.proto", 6},
        {"PBKxActivityBoard.proto", 2},     {"PBKxActivityBirthday.proto", 2},
        {"PBKxActivityOnedollar.proto", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const gp::FileDescriptor* file = File(c.file);
        // Must stay fatal, because the next two checks dereference the descriptor.
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->package(), "Orvel.Match3.Config");
        EXPECT_EQ(file->message_type_count(), c.topLevelMessages);
    }
    // dependency(0) is the first import in the file, so reordering the imports of these two
    // schemas breaks the checks even when the set of imports is unchanged.
    EXPECT_EQ(File("PBKxPve.proto")->dependency(0)->name(), "PBKxPay.proto");
    EXPECT_EQ(File("PBExhaustedChargeContent.proto")->dependency(0)->name(), "PBCommon.proto");
}

TEST(ActivitySchema, CoversEveryActivityMessage) {
    // A lower bound, so new messages don't break it. It keeps the three walks below, which use the
    // same list, from passing on a list that has shrunk. The rows of the table above add up to
    // 131; the rest must come from the other listed files or from nested types.
    EXPECT_GE(MessageTypes(kActivityFiles).size(), 145u);
}

TEST(ActivitySchema, BinaryRoundTripWithAllFieldsSet) {
    ExpectBinaryRoundTrips(MessageTypes(kActivityFiles));
}

TEST(ActivitySchema, JsonRoundTripWithAllFieldsSet) {
    ExpectJsonRoundTrips(MessageTypes(kActivityFiles));
}

TEST(ActivitySchema, FieldsTheSchemaDoesNotKnowSurviveParseAndWrite) {
    ExpectUnknownFieldsSurvive(MessageTypes(kActivityFiles));
}

// Golden bytes of a few rows, written out by hand from the field numbers.
TEST(ActivitySchema, GoldenBytes) {
    // A tag byte is the field number times 8 plus the wire type. 22 is field 4 as
    // length-delimited, followed by 0C for the 12 characters of the text. 2A 04 is field 5 as a
    // packed list of 4 bytes, where E9 07 is 0x69 + 7 * 128 = 1001. No tag for field 3 appears.
    cfg::PveDataConfig pve;
    pve.set_id(13);
    pve.set_freerefreshtimesperday(3);
    pve.set_payrefreshcost("2,5;20,40,60");
    pve.add_playerinitialappearance(1001);
    pve.add_playerinitialappearance(1002);
    EXPECT_EQ(ToHex(schema::SerializeDeterministic(pve)),
              "08 0D 10 03 22 0C 32 2C 35 3B 32 30 2C 34 30 2C 36 30 2A 04 E9 07 EA 07");

    cfg::PBEVlightningRushRobotItem robot;
    robot.set_robottype(2);
    robot.set_frequency(600);
    // 0.25 is exact in binary, so its four bytes are fixed: 0x3E800000, written low byte first
    // after tag 1D (field 3, 32-bit).
    robot.set_addpointrate(0.25f);
    robot.add_addpointrange(5);
    robot.add_addpointrange(9);
    EXPECT_EQ(ToHex(schema::SerializeDeterministic(robot)), "08 02 10 D8 04 1D 00 00 80 3E 22 02 05 09");

    cfg::PBActivityBadgeConfig badges;
    // This map is a repeated list of key/value entries, so a row is appended and its key set by
    // hand. The entry is 10 bytes (0A): 3 for the key 801 (08 A1 06), 2 for the value's tag and
    // length, 5 for the value.
    auto* entry = badges.add_configs();
    entry->set_key(801);
    entry->mutable_value()->set_badgeid(801);
    entry->mutable_value()->set_activityid(22);
    EXPECT_EQ(ToHex(schema::SerializeDeterministic(badges)), "0A 0A 08 A1 06 12 05 08 A1 06 10 16");

    cfg::PBEventOverallConfig gates;
    (*gates.mutable_configs())[28].set_task(-1);
    EXPECT_EQ(ToHex(schema::SerializeDeterministic(gates)), "0A 0F 08 1C 12 0B 18 FF FF FF FF FF FF FF FF FF 01");
}

TEST(ActivitySchema, PveDataConfigLeavesNumberThreeToUnknownData) {
    // An asset written by a schema that had a field 3 keeps it through a read and a write.
    const std::string bytes = FromHex("08 0D 18 07 10 03");
    cfg::PveDataConfig row;
    ASSERT_TRUE(row.ParseFromString(bytes));
    EXPECT_EQ(row.id(), 13);
    EXPECT_EQ(row.freerefreshtimesperday(), 3);
    EXPECT_EQ(row.GetReflection()->GetUnknownFields(row).field_count(), 1);
    // Known fields are written first and unknown ones after them, so 18 07 moves from the middle
    // of the input to the end.
    EXPECT_EQ(ToHex(row.SerializeAsString()), "08 0D 10 03 18 07");

    // Our own rows never write it.
    EXPECT_EQ(cfg::PveDataConfig::descriptor()->FindFieldByNumber(3), nullptr);
}

TEST(ActivitySchema, RepeatedNumbersReadPackedAndUnpackedAndWritePacked) {
    cfg::FlipCardOverallItem unpacked;
    // 40 is field 8 as a single varint, once per value; 42 is the same field as one
    // length-delimited block. Both must give the list 2, 4.
    ASSERT_TRUE(unpacked.ParseFromString(FromHex("40 02 40 04")));
    cfg::FlipCardOverallItem packed;
    ASSERT_TRUE(packed.ParseFromString(FromHex("42 02 02 04")));
    ASSERT_EQ(unpacked.flip1_size(), 2);
    EXPECT_EQ(unpacked.flip1(1), 4);
    EXPECT_TRUE(MessageEquals(unpacked, packed));
    EXPECT_EQ(ToHex(unpacked.SerializeAsString()), "42 02 02 04");
}

TEST(ActivitySchema, MapEntryWrittenTwiceKeepsTheLaterValue) {
    // FlipCardOverall {5: {token 30}}, {5: {token 31}}
    cfg::FlipCardOverall table;
    // Each entry is 6 bytes: key 5 (08 05), then a 2-byte value holding field 2, which is 1E = 30
    // in the first and 1F = 31 in the second.
    ASSERT_TRUE(schema::ParseBinary(FromHex("0A 06 08 05 12 02 10 1E 0A 06 08 05 12 02 10 1F"), table));
    ASSERT_EQ(table.configs().size(), 1u);
    EXPECT_EQ(table.configs().at(5).token(), 31);

    // An ordered map keeps the key's first position and takes the later value.
    cfg::PBShareFriendConfigStages stages;
    // The entries arrive as 1 -> 1, 2 -> 3, 1 -> 2. The field is a repeated one, so a plain
    // protobuf parse would keep all three; schema::ParseBinary folds the repeated key and leaves 1
    // -> 2, 2 -> 3.
    ASSERT_TRUE(schema::ParseBinary(FromHex("0A 06 08 01 12 02 10 01 0A 06 08 02 12 02 10 03 0A 06 08 01 12 02 10 02"),
                                    stages));
    ASSERT_EQ(stages.stageconfigs_size(), 2);
    EXPECT_EQ(stages.stageconfigs(0).key(), 1);
    EXPECT_EQ(stages.stageconfigs(0).value().active_times(), 2);
    EXPECT_EQ(stages.stageconfigs(1).key(), 2);
}

TEST(ActivitySchema, OrderedMapsHaveTheWireFormOfMaps) {
    // The ordered maps are read with map behaviour by the shared helpers.
    const std::pair<const gp::Descriptor*, const char*> fields[] = {
        {cfg::PBShareFriendConfigStages::descriptor(), "stageConfigs"},
        {cfg::PBActivityBadgeConfig::descriptor(), "configs"},
        {cfg::PBRankPVPOpenTime::descriptor(), "configs"},
        {cfg::PBRankPVPEasyLevel::descriptor(), "levels"},
        {cfg::PBRankPVPHardLevel::descriptor(), "levels"},
    };
    for (const auto& [type, name] : fields) {
        SCOPED_TRACE(type->full_name());
        // The lookup is case-sensitive and takes the name as spelled in the schema, stageConfigs,
        // not the lower-case C++ accessor stageconfigs.
        const gp::FieldDescriptor* field = type->FindFieldByName(name);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->number(), 1);
        EXPECT_TRUE(schema::IsOrderedMapField(field));
    }
}

TEST(ActivitySchema, OrderedMapsReadFromJsonArraysInOrder) {
    cfg::PBRankPVPOpenTime table;
    // Key 9 comes before key 2 on purpose: a read that sorted by key would swap them and fail the
    // checks below. The quoted BeginTime must still read as a number.
    ASSERT_TRUE(schema::ParseJson(R"({"configs": [{"key": 9, "value": {"BeginTime": "300"}},
                                                  {"key": 2, "value": {"BeginTime": "100"}}]})",
                                  table, schema::JsonUnknownFields::Reject));
    ASSERT_EQ(table.configs_size(), 2);
    EXPECT_EQ(table.configs(0).key(), 9);
    EXPECT_EQ(table.configs(1).value().begintime(), 100);
}

TEST(ActivitySchema, TimestampsReadAsRfc3339Texts) {
    cfg::PBEVCollectOverall row;
    ASSERT_TRUE(schema::ParseJson(R"({"activity_id": 3, "start_time": "2026-05-01T00:00:00Z"})", row,
                                  schema::JsonUnknownFields::Reject));
    EXPECT_TRUE(row.has_start_time());
    // An absent timestamp stays unset, which has_end_time tells apart from one set to the epoch,
    // where seconds is also 0.
    EXPECT_FALSE(row.has_end_time());
    EXPECT_EQ(row.start_time().seconds(), 1'777'593'600);
}

TEST(ActivitySchema, FieldNamesKeepTheirSpellings) {
    // Misspellings and mixed cases that the JSON names and the descriptor carry.
    const std::pair<const gp::Descriptor*, const char*> fields[] = {
        {cfg::PBEVlightningRushMatchItem::descriptor(), "robotGurantee"},
        {cfg::PBActivityBadgeItem::descriptor(), "TipsKey_Lock"},
        {cfg::PBsevenDayConfig::descriptor(), "Title"},
        {cfg::PBExchangeSuitEvent::descriptor(), "SuiteId1"},
        {cfg::PBEndlessGiftDetail::descriptor(), "startTime"},
        {cfg::PveShopOpen::descriptor(), "Details"},
    };
    for (const auto& [type, name] : fields) {
        EXPECT_NE(type->FindFieldByName(name), nullptr) << type->full_name() << "." << name;
    }
    // Message names are looked up with their package and are case-sensitive too, so the lower-case
    // letter after PB is part of what is checked.
    EXPECT_NE(gp::DescriptorPool::generated_pool()->FindMessageTypeByName("Orvel.Match3.Config.PBendlessGiftsOverall"),
              nullptr);
    EXPECT_NE(gp::DescriptorPool::generated_pool()->FindMessageTypeByName("Orvel.Match3.Config.PBsevenDaysCheckin"),
              nullptr);
}

} // namespace
} // namespace orvel::test
