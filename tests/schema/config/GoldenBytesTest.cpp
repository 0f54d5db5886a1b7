// The binary and JSON forms of the level schema, byte for byte.

#include "support/SchemaTestSupport.h"

#include "schema/MessageCodec.h"
#include "schema/MessageEquality.h"
#include "schema/OrderedMap.h"

#include "PBChipDefs.pb.h"
#include "PBCommonDef.pb.h"
#include "PBLevelDef.pb.h"
#include "PBLevelList.pb.h"
#include "PBLevelReactDialoguesCardlikes.pb.h"
#include "PBLevelReplay.pb.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

namespace cfg = Orvel::Match3::Config;
using schema::MessageEquals;
using schema::ParseJson;
using schema::SerializeDeterministic;
using schema::ToJson;

TEST(GoldenBytes, DefaultsWriteNothing) {
    EXPECT_EQ(cfg::PBCellPos().SerializeAsString(), "");
    cfg::PBLevelInfo info;
    info.set_name("L1");
    info.set_mode(0);
    // 0A is field 1 with wire type 2 (length-delimited), 02 is the length and 4C 31 are the
    // letters L1. The mode was set to 0, yet it leaves no bytes, so a reader can't tell it from a
    // mode that was never set.
    EXPECT_EQ(ToHex(info.SerializeAsString()), "0A 02 4C 31") << "mode 0 (Normal) is not written";

    const auto level = ParsedHex<cfg::PBLevelDef>("");
    // Message fields do have presence, so empty input must leave them absent, not present and
    // empty. The enum below reads as Middle because that is its zero value.
    EXPECT_FALSE(level.has_level_goal());
    EXPECT_FALSE(level.has_chessboard());
    EXPECT_EQ(ParsedHex<cfg::PBChip>("").layer(), cfg::EChipLayer_Middle);
}

TEST(GoldenBytes, PresentEmptyMessageIsAZeroLengthRecord) {
    cfg::PBCell cell;
    cell.mutable_pos();
    EXPECT_EQ(ToHex(cell.SerializeAsString()), "0A 00");
    EXPECT_TRUE(ParsedHex<cfg::PBCell>("0A 00").has_pos());
}

TEST(GoldenBytes, NegativeLayerTakesTenVarintBytes) {
    cfg::PBChip chip;
    chip.set_layer(cfg::EChipLayer_Lower);
    // 50 is field 10 as a varint. A negative enum is sign-extended to 64 bits first, so Lower,
    // which is -1, becomes nine FF bytes of seven payload bits each and a final 01 for bit 63.
    const std::string hex = "50 FF FF FF FF FF FF FF FF FF 01";
    EXPECT_EQ(ToHex(chip.SerializeAsString()), hex);
    EXPECT_EQ(ParsedHex<cfg::PBChip>(hex).layer(), cfg::EChipLayer_Lower);
}

TEST(GoldenBytes, KitePriorityPackedAndUnpacked) {
    cfg::PBChip chip;
    for (int v : {10, 20, 30}) {
        chip.add_kite_priority(v);
    }
    EXPECT_EQ(ToHex(chip.SerializeAsString()), "5A 03 0A 14 1E");

    // 5A is field 11 packed behind one length; 58 is the same field with one varint per tag.
    // Parsing has to accept both, even mixed: 58 01, then 5A 02 02 03, then 58 04 gives 1, 2, 3,
    // 4. A second packed block appends and does not replace the first.
    struct Case {
        const char* hex;
        std::vector<int> values;
    };
    const Case cases[] = {
        {"58 0A 58 14 58 1E", {10, 20, 30}},
        {"58 01 5A 02 02 03 58 04", {1, 2, 3, 4}},
        {"5A 01 05 5A 01 06", {5, 6}},
    };
    for (const Case& c : cases) {
        const auto parsed = ParsedHex<cfg::PBChip>(c.hex);
        EXPECT_EQ(std::vector<int>(parsed.kite_priority().begin(), parsed.kite_priority().end()), c.values) << c.hex;
    }
}

TEST(GoldenBytes, UnknownFieldsAreWrittenBackAfterTheKnownOnes) {
    struct Case {
        const char* what;
        const char* in;
        const char* out;
    };
    // Known fields come out first, then the unknown records in the order they arrived, not sorted
    // by number: 40 (field 8) stays ahead of 38 (field 7). In the second case 0A is field 1 as a
    // length-delimited record, which does not fit the varint x, so it is kept as unknown.
    const Case cases[] = {
        {"unknown number", "38 05 08 01", "08 01 38 05"},
        {"known number, wrong wire type", "0A 01 41 10 02", "10 02 0A 01 41"},
        {"two unknowns keep their order", "40 01 38 02 08 03", "08 03 40 01 38 02"},
    };
    for (const Case& c : cases) {
        const auto pos = ParsedHex<cfg::PBCellPos>(c.in);
        EXPECT_EQ(ToHex(pos.SerializeAsString()), c.out) << c.what;
        // Copying and merging go through different code than parsing, and both have to carry the
        // unknown records along.
        cfg::PBCellPos copy = pos;
        EXPECT_EQ(ToHex(copy.SerializeAsString()), c.out) << c.what << " (copy)";
        cfg::PBCellPos merged;
        merged.MergeFrom(pos);
        EXPECT_EQ(ToHex(merged.SerializeAsString()), c.out) << c.what << " (merge)";
    }
}

TEST(GoldenBytes, UnknownEnumNumbersAreKept) {
    const auto chip = ParsedHex<cfg::PBChip>("10 C8 01");
    // C8 01 decodes as 0x48 + (1 << 7) = 72 + 128 = 200. No enumerator has this number, so JSON
    // falls back to the bare number where a name would stand.
    EXPECT_EQ(static_cast<int>(chip.chip_type()), 200);
    EXPECT_EQ(ToHex(chip.SerializeAsString()), "10 C8 01");
    EXPECT_EQ(ToJson(chip), R"({"chipType":200})");
}

TEST(GoldenBytes, RepeatedOccurrencesOfSingularFields) {
    EXPECT_EQ(ParsedHex<cfg::PBCellPos>("08 01 08 02").x(), 2) << "a scalar takes its last value";
    // Two records for field 1: the first holds only x = 1, the second only y = 2. Replacing
    // instead of merging would lose x.
    const auto cell = ParsedHex<cfg::PBCell>("0A 02 08 01 0A 02 10 02");
    EXPECT_EQ(cell.pos().x(), 1) << "a message merges";
    EXPECT_EQ(cell.pos().y(), 2);
    EXPECT_TRUE(ParsedHex<cfg::PBChip>("70 05").destroy_once()) << "any non-zero varint is true";
}

TEST(GoldenBytes, OrderedMapEntries) {
    // Entries as map<uint32, PBChip> writes them: key 0 left out, the message value always written.
    const auto defs = ParsedHex<cfg::PBChipDefs>("0A 00 0A 02 08 07");
    // The empty entry 0A 00 still counts, as key 0 with an empty chip. It grows to 0A 02 12 00
    // when written, because the value record is added even when it has no content.
    ASSERT_EQ(defs.chips_size(), 2);
    EXPECT_EQ(ToHex(defs.SerializeAsString()), "0A 02 12 00 0A 04 08 07 12 00");

    // 7, 3, 5 and a second 3: enumerated as 7, 3, 5 with the second value of 3.
    const auto order = ParsedHex<cfg::PBChipDefs>("0A 02 08 07 0A 02 08 03 0A 02 08 05 0A 06 08 03 12 02 08 09");
    // A duplicate key keeps the place of its first occurrence and takes the value of its last.
    // Bytes and JSON both follow this order, which a plain protobuf map does not guarantee.
    EXPECT_EQ(schema::OrderedMapView(order.chips()).Keys(), (std::vector<uint32_t>{7, 3, 5}));
    EXPECT_EQ(schema::OrderedMapView(order.chips()).Find(3)->chip_id(), 9u);
    EXPECT_EQ(ToHex(order.SerializeAsString()), "0A 04 08 07 12 00 0A 06 08 03 12 02 08 09 0A 04 08 05 12 00");
    EXPECT_EQ(ToJson(order), R"({"chips":[{"key":7,"value":{}},{"key":3,"value":{"chipId":9}},{"key":5,"value":{}}]})");
}

TEST(GoldenBytes, ChipInfoJsonNamesOnlyWhatIsSet) {
    cfg::PBChipInfo info;
    info.set_chip_id(7);
    info.set_grade(0);
    info.set_weight(10);
    // The grade was set to 0 explicitly and is still left out, just as in the binary form.
    EXPECT_EQ(ToJson(info), R"({"chipId":7,"weight":10})");
}

TEST(GoldenBytes, JsonForms) {
    cfg::PBChip chip;
    chip.set_chip_id(3);
    chip.set_layer(cfg::EChipLayer_Lower);
    chip.set_chip_type(cfg::EChipType_H_Rocket);
    EXPECT_EQ(ToJson(chip), R"({"chipId":3,"chipType":"EChipType_H_Rocket","layer":"EChipLayer_Lower"})");

    cfg::PBLevelReactDialogsCardlikesInfo row;
    row.set_times(30);
    EXPECT_EQ(ToJson(row), R"({"times":"30"})") << "64-bit numbers are strings";

    cfg::PBLevelReplay entry;
    entry.set_name("12");
    entry.mutable_time()->set_seconds(1234);
    entry.mutable_time()->set_nanos(500);
    // 1234 seconds are 20 minutes and 34 seconds after the epoch, and 500 nanoseconds need all
    // nine fraction digits.
    EXPECT_EQ(ToJson(entry), R"({"name":"12","time":"1970-01-01T00:20:34.000000500Z"})");

    cfg::PBLevelReplayDef::Record record;
    record.set_type(cfg::PBLevelReplayDef::UseProp);
    record.set_x1(5);
    EXPECT_EQ(ToJson(record), R"({"type":"UseProp","x1":5})");
}

TEST(GoldenBytes, JsonReadsEnumNamesAndNumbers) {
    cfg::PBChip byName, byNumber;
    ASSERT_TRUE(ParseJson(R"({"chipType":"EChipType_Bomb","layer":"EChipLayer_Upper"})", byName));
    // The reader takes the original field name chip_type as well as chipType, and enum numbers as
    // well as names, though ToJson writes only the camel-case form.
    ASSERT_TRUE(ParseJson(R"({"chip_type":5,"layer":1})", byNumber));
    EXPECT_TRUE(MessageEquals(byName, byNumber));
    EXPECT_EQ(byName.chip_type(), cfg::EChipType_Bomb);
}

} // namespace
} // namespace orvel::test
