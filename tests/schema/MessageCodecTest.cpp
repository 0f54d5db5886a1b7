/*
 * Pins the failure and merge rules of the message codec against generated protobuf messages.
 * Several parse targets are filled beforehand, so a passing check shows that old content was
 * cleared and not merely never written. Whole messages are compared through MessageEquals, so a
 * change in equality can show up here as a codec failure. The merge cases build tables through
 * OrderedMapRef, and a refused merge is also read from captured log lines.
 */
#include "schema/MessageCodec.h"

#include "platform/core/Log.h"
#include "schema/MessageEquality.h"
#include "schema/OrderedMap.h"

#include "PBChipDefs.pb.h"
#include "PBCommonDef.pb.h"
#include "PBLevelDef.pb.h"
#include "PBPropertyDefs.pb.h"
#include "SchemaTestMessages.pb.h"

#include <gtest/gtest.h>

namespace orvel::schema {
namespace {

namespace cfg = Orvel::Match3::Config;
namespace log = orvel::platform::log;

// Builds raw wire bytes from numbers, zero bytes included, where a string made from a plain
// literal would end at the first zero.
std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) {
        out.push_back(static_cast<char>(v));
    }
    return out;
}

TEST(MessageCodec, MalformedBytesFailAsAWholeAndLeaveTheMessageEmpty) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Only the last case begins with a valid field: 08 05 sets field 1 to 5, then 1a opens field 3
    // with length 5 while a single byte follows. A parser that kept what it had read so far would
    // fail there.
    const Case cases[] = {
        {"truncated varint", Bytes({0x08, 0x80})},
        {"zero tag", Bytes({0x00, 0x01})},
        {"wire type 6", Bytes({0x0e, 0x01})},
        {"wire type 7", Bytes({0x0f, 0x01})},
        {"length beyond the data", Bytes({0x08, 0x05, 0x1a, 0x05, 0x08})},
    };
    for (const Case& c : cases) {
        cfg::PBChipInfo info;
        // The stale id must be gone too: a failed parse clears the target instead of leaving it as
        // it was.
        info.set_chip_id(99);
        EXPECT_FALSE(ParseBinary(c.bytes, info)) << c.what;
        EXPECT_TRUE(MessageEquals(info, cfg::PBChipInfo())) << c.what;
    }
}

TEST(MessageCodec, EmptyInputIsADefaultMessage) {
    cfg::PBLevelDef level;
    // Parsing replaces and does not merge; merging empty input would keep this goal.
    level.mutable_level_goal()->set_limit_steps(3);
    ASSERT_TRUE(ParseBinary("", level));
    EXPECT_FALSE(level.has_level_goal());
}

TEST(MessageCodec, DeterministicBytesDoNotDependOnMapInsertionOrder) {
    cfg::PBPropertyDefs a, b;
    for (int id : {9, 1, 4, 300}) {
        (*a.mutable_propertys())[id].set_id(id);
    }
    for (int id : {300, 4, 1, 9}) {
        (*b.mutable_propertys())[id].set_id(id);
    }
    EXPECT_EQ(SerializeDeterministic(a), SerializeDeterministic(b));
}

TEST(MessageCodec, JsonUnknownFieldsSkippedOrRejected) {
    const std::string json = R"({"chipId": 7, "colour": "red"})";
    cfg::PBChipInfo lenient;
    ASSERT_TRUE(ParseJson(json, lenient));
    EXPECT_EQ(lenient.chip_id(), 7u);

    cfg::PBChipInfo strict;
    // The JSON does not name this field, so reading 0 afterwards proves that the target was
    // cleared.
    strict.set_grade(4);
    std::string error;
    EXPECT_FALSE(ParseJson(json, strict, JsonUnknownFields::Reject, &error));
    EXPECT_NE(error.find("colour"), std::string::npos) << error;
    EXPECT_EQ(strict.grade(), 0) << "a failed parse leaves nothing behind";
}

TEST(MessageCodec, JsonAcceptsSchemaNamesAndJsonNames) {
    cfg::PBChipInfo a, b;
    ASSERT_TRUE(ParseJson(R"({"chip_id": 7, "pattern_id": 2})", a));
    ASSERT_TRUE(ParseJson(R"({"chipId": 7, "patternId": 2})", b));
    EXPECT_TRUE(MessageEquals(a, b));
    EXPECT_EQ(a.pattern_id(), 2u);
}

TEST(MessageCodec, MalformedJsonFails) {
    cfg::PBChipInfo info;
    std::string error;
    EXPECT_FALSE(ParseJson("{\"chipId\": ", info, JsonUnknownFields::Ignore, &error));
    EXPECT_FALSE(error.empty());
}

TEST(MessageCodec, MergeCheckedRefusesAPresentKey) {
    cfg::PBChipDefs into, from;
    cfg::PBChip chip;
    chip.set_name("a");
    OrderedMapRef(into.mutable_chips()).Add(3, chip);
    chip.set_name("b");
    // Key 5 is new and comes before the clashing key 3, so a merge that stopped halfway would
    // already have added it; the comparison with the copy catches that.
    OrderedMapRef(from.mutable_chips()).Add(5, chip);
    OrderedMapRef(from.mutable_chips()).Add(3, chip);

    log::Capture capture;
    const cfg::PBChipDefs before = into;
    EXPECT_FALSE(MergeChecked(into, from));
    EXPECT_TRUE(MessageEquals(into, before));
    EXPECT_TRUE(capture.Contains("key 3", log::Level::Error));

    OrderedMapRef(from.mutable_chips()).Erase(3);
    EXPECT_TRUE(MergeChecked(into, from));
    EXPECT_EQ(OrderedMapView(into.chips()).Keys(), (std::vector<uint32_t>{3, 5}));
}

TEST(MessageCodec, MergeCheckedLooksIntoMergedMessagesOnly) {
    using orvel::schema::test::Bag;
    Bag into, from;
    (*into.mutable_child()->mutable_plain())["k"];
    (*from.mutable_child()->mutable_plain())["k"];
    EXPECT_FALSE(MergeChecked(into, from)) << "the child messages merge, so their maps meet";

    // Repeated messages append whole: equal keys in different elements never meet.
    Bag a, b;
    OrderedMapRef(a.add_children()->mutable_value()->mutable_counts()).Add("k", 1);
    OrderedMapRef(b.add_children()->mutable_value()->mutable_counts()).Add("k", 2);
    // The elements need different keys of their own, since two entries left at key 0 would clash
    // before their values were looked at.
    a.mutable_children(0)->set_key(1);
    b.mutable_children(0)->set_key(2);
    EXPECT_TRUE(MergeChecked(a, b));
    EXPECT_EQ(a.children_size(), 2);
}

TEST(MessageCodec, MergeCheckedFollowsProtobufMergeRules) {
    cfg::PBChip into, from;
    into.set_chip_id(1);
    into.set_name("keep");
    into.set_destroy_once(true);
    into.add_kite_priority(1);
    from.set_chip_id(2);
    // Without presence tracking, false on the wire is the same as unset, so the merge has nothing
    // to carry over.
    from.set_destroy_once(false);
    from.add_kite_priority(2);
    ASSERT_TRUE(MergeChecked(into, from));
    EXPECT_EQ(into.chip_id(), 2u);
    EXPECT_EQ(into.name(), "keep") << "an empty string does not overwrite";
    EXPECT_TRUE(into.destroy_once()) << "false does not overwrite";
    EXPECT_EQ(into.kite_priority_size(), 2);
}

} // namespace
} // namespace orvel::schema
