// The shop, item, story and room schema files: every message with every field set survives the binary and
// JSON forms, a few rows are pinned byte for byte, and the ordered maps are the ones readers walk in order.

#include "support/SchemaTestSupport.h"

#include "schema/MessageCodec.h"
#include "schema/MessageEquality.h"
#include "schema/OrderedMap.h"

#include "PBItem.pb.h"
#include "PBKxPay.pb.h"
#include "PBKxTask.pb.h"
#include "PBMakeupReturnGiftPack.pb.h"
#include "PBMetaPackGiftID.pb.h"
#include "PBTriggerPack.pb.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

namespace gp = google::protobuf;
namespace cfg = Orvel::Match3::Config;
using schema::MessageEquals;

// Resolves the listed proto files to message types and passes them to shared round-trip helpers,
// so the sweeps follow whatever those files declare. The later tests build single messages by hand
// and compare them with literal hex or JSON. The two kinds complement each other: a round trip
// still passes when a field number changes, because writer and reader change together, while the
// pinned bytes fail. The tests have just this constant list in common and can run in any order.
const std::vector<std::string> kShopStoryFiles = {
    "PBItem.proto",
    "PBKxPay.proto",
    "PBBattlepass.proto",
    "PBBankGiftPacks.proto",
    "PBTriggerPack.proto",
    "PBNewLevelPackConditions.proto",
    "PBMetaPackConditions.proto",
    "PBMetaPackGiftID.proto",
    "PBMakeupReturnGiftPack.proto",
    "AdRewardConfig.proto",
    "LifeConfig.proto",
    "PBPowerGift.proto",
    "PBLimitedThemePack.proto",
    "PBKxTask.proto",
    "PBKxTaskGroupMap.proto",
    "PBKxChapter.proto",
    "PBKxPlot.proto",
    "PBLimitedRoom.proto",
    "PBKxPet.proto",
};

TEST(ShopStorySchema, CoversEveryMessageOfTheFiles) {
    // A lower bound lets new messages arrive without an edit here, yet fails if the list resolves
    // to too few types, which would leave the sweeps below passing over little or nothing.
    const auto types = MessageTypes(kShopStoryFiles);
    // Every message the files declare, entry messages of ordered maps included.
    EXPECT_GE(types.size(), 125u);
}

TEST(ShopStorySchema, BinaryRoundTripWithAllFieldsSet) {
    ExpectBinaryRoundTrips(MessageTypes(kShopStoryFiles));
}

TEST(ShopStorySchema, JsonRoundTripWithAllFieldsSet) {
    ExpectJsonRoundTrips(MessageTypes(kShopStoryFiles));
}

TEST(ShopStorySchema, UnknownFieldsSurviveAParseAndAWrite) {
    ExpectUnknownFieldsSurvive(MessageTypes(kShopStoryFiles));
}

TEST(ShopStorySchema, OrderedMapsAreTheFieldsReadInOrder) {
    const std::set<std::string> expected = {
        "Orvel.Match3.Config.PBItems.items",
        "Orvel.Match3.Config.PBTriggerPack.items",
        "Orvel.Match3.Config.PBMetaPackGiftIDCollection.ConfigMap",
        "Orvel.Match3.Config.PBKxMakeUpEvents.makeupevents",
        "Orvel.Match3.Config.PBKxMakeUpPhases.makeupphases",
    };
    // Full names are collected from the descriptors and compared as a set, so the test fails both
    // when a listed field stops being an ordered map and when an unlisted one becomes one.
    std::set<std::string> found;
    for (const gp::Descriptor* type : MessageTypes(kShopStoryFiles)) {
        for (int i = 0; i < type->field_count(); ++i) {
            if (schema::IsOrderedMapField(type->field(i))) {
                found.insert(type->field(i)->full_name());
            }
        }
    }
    EXPECT_EQ(found, expected);
}

// An ordered map is the same bytes as the map<> it stands for, so stored tables read either way.
TEST(ShopStorySchema, OrderedMapEntriesAreMapBytes) {
    cfg::PBItems items;
    auto* entry = items.add_items();
    entry->set_key(11);
    entry->mutable_value()->set_id(11);
    entry->mutable_value()->set_type(cfg::EItemType_Token);
    entry->mutable_value()->set_subtype(1);
    // items (1), length 10: { key 11, value (2), length 6: { id 11, type 2, subType 1 } }
    EXPECT_EQ(ToHex(items.SerializeAsString()), "0A 0A 08 0B 12 06 08 0B 10 02 18 01");

    // This one is a real map field, and its entry has the same layout: key as field 1, value as
    // field 2. 900 is 7 * 128 + 4, hence the varint 84 07, and the entry length is 3 + 2 + 3 = 8.
    // A single entry keeps map iteration order out of the expected bytes.
    cfg::PBGiftBundles bundles;
    (*bundles.mutable_bundles())[900].set_id(900);
    EXPECT_EQ(ToHex(bundles.SerializeAsString()), "0A 08 08 84 07 12 03 08 84 07");
}

TEST(ShopStorySchema, GoldenBytesOfAProduct) {
    cfg::PBKxPay pay;
    pay.set_id(777);
    pay.set_product_id("p");
    pay.set_price(0.99f);
    pay.set_type(cfg::EPayType_Mall);
    // Set before the icon but written after it, since output follows field numbers (24, then 26),
    // not the order of the setters. Numbers above 15 need two-byte tags: 26 * 8 + 0 = 208, written
    // D0 01.
    pay.set_item_id9(5);
    pay.set_icon("i");
    // Fields in number order: 1, 2, 3 (float 0.99 = 0x3F7D70A4), 7, 24, 26.
    const std::string hex = "08 89 06 12 01 70 1D A4 70 7D 3F 38 02 C2 01 01 69 D0 01 05";
    EXPECT_EQ(ToHex(schema::SerializeDeterministic(pay)), hex);
    // Parsing starts from the literal hex rather than from the serializer's output, so reading is
    // pinned independently of writing.
    cfg::PBKxPay back;
    ASSERT_TRUE(schema::ParseBinary(FromHex(hex), back));
    EXPECT_TRUE(MessageEquals(back, pay));
}

TEST(ShopStorySchema, GoldenBytesOfATaskWithPackedLists) {
    cfg::PBKxTask task;
    task.set_id(11101);
    task.add_unlock(11100);
    // The generated accessor has a trailing underscore because delete is a C++ keyword.
    task.add_delete_(1);
    task.add_delete_(2);
    task.add_makeuppivot(1.0f);
    // unlock (4) and delete (6) packed varints, makeuppivot (27) packed fixed32.
    EXPECT_EQ(ToHex(task.SerializeAsString()), "08 DD 56 22 02 DC 56 32 02 01 02 DA 01 04 00 00 80 3F");
    // Only the wire type in the tags differs: field 4 is 22 when packed and 20 when unpacked, and
    // field 27 goes from DA 01 to DD 01. Unpacked lists also repeat the tag for each element, as
    // in 30 01 30 02.
    cfg::PBKxTask unpacked;
    // The same lists written unpacked read the same.
    ASSERT_TRUE(schema::ParseBinary(FromHex("08 DD 56 20 DC 56 30 01 30 02 DD 01 00 00 80 3F"), unpacked));
    EXPECT_TRUE(MessageEquals(unpacked, task));
}

TEST(ShopStorySchema, GoldenBytesOfAGiftWithRewardsAndATimestamp) {
    cfg::PBMetaPackGiftID gift;
    gift.set_id(1);
    auto* reward = gift.add_rewards();
    reward->set_id(11);
    reward->set_num(100);
    EXPECT_EQ(ToHex(gift.SerializeAsString()), "08 01 32 04 08 0B 10 64");

    cfg::PBNewReturnPackCondition condition;
    // The five-byte varint plus its tag gives the inner length 6. In JSON the timestamp becomes an
    // RFC 3339 string, and the field name is converted to lowerCamelCase.
    condition.mutable_levelgift_opentime()->set_seconds(1767225600); // 2026-01-01T00:00:00Z
    EXPECT_EQ(ToHex(condition.SerializeAsString()), "2A 06 08 80 F2 D6 CA 06");
    EXPECT_EQ(schema::ToJson(condition), R"({"levelgiftOpentime":"2026-01-01T00:00:00Z"})");
}

TEST(ShopStorySchema, KeywordFieldsKeepTheirWireNames) {
    const gp::Descriptor* task = cfg::PBKxTask::descriptor();
    ASSERT_NE(task->FindFieldByName("delete"), nullptr);
    EXPECT_EQ(task->FindFieldByName("delete")->number(), 6);
    cfg::PBKxTask parsed;
    ASSERT_TRUE(schema::ParseJson(R"({"delete": [3, 4]})", parsed, schema::JsonUnknownFields::Reject));
    // The double underscore is the accessor name delete_ followed by _size; descriptor and JSON
    // lookups use plain delete.
    EXPECT_EQ(parsed.delete__size(), 2);
}

TEST(ShopStorySchema, ParsedOrderedMapsKeepTheFirstPositionOfARepeatedKey) {
    cfg::PBTriggerPack table;
    std::string error;
    ASSERT_TRUE(schema::ParseJson(R"({"items": [{"key": 2, "value": {"id": 2, "sequence": 1}},
                                                 {"key": 1, "value": {"id": 1}},
                                                 {"key": 2, "value": {"id": 2, "sequence": 9}}]})",
                                  table, schema::JsonUnknownFields::Reject, &error))
        << error;
    // Three entries collapse to two: the second key 2 replaces the value in place, so sequence 9
    // sits at index 0, ahead of key 1. The assertion stops the test before the indexed reads below
    // could run past the end.
    ASSERT_EQ(table.items_size(), 2);
    EXPECT_EQ(table.items(0).key(), 2);
    EXPECT_EQ(table.items(0).value().sequence(), 9);
    EXPECT_EQ(table.items(1).key(), 1);
}

} // namespace
} // namespace orvel::test
