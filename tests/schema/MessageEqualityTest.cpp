/*
 * Checks message equality together with the hash that has to agree with it. Many cases go through
 * two helpers that compare in both directions, because a one-sided lookup can miss an extra or
 * repeated entry. Map-like fields compare regardless of order, plain repeated fields in order and
 * floating-point values by their bits. Presence and unknown fields count as content.
 */
#include "schema/MessageEquality.h"

#include "schema/OrderedMap.h"

#include "PBChipDefs.pb.h"
#include "PBCommonDef.pb.h"
#include "PBPropertyDefs.pb.h"
#include "SchemaTestMessages.pb.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvel::schema {
namespace {

namespace cfg = Orvel::Match3::Config;
using orvel::schema::test::Bag;

// Equality has to hold both ways and carry over to the hash, since a hash container finds an equal
// key only if both hash alike.
void ExpectEqual(const google::protobuf::Message& a, const google::protobuf::Message& b) {
    EXPECT_TRUE(MessageEquals(a, b)) << a.ShortDebugString() << " vs " << b.ShortDebugString();
    EXPECT_TRUE(MessageEquals(b, a));
    EXPECT_EQ(MessageHash(a), MessageHash(b));
}

// Hashes are left out because different messages may collide; tests that need distinct hashes
// compare them for their own pair.
void ExpectDifferent(const google::protobuf::Message& a, const google::protobuf::Message& b) {
    EXPECT_FALSE(MessageEquals(a, b)) << a.ShortDebugString() << " vs " << b.ShortDebugString();
    EXPECT_FALSE(MessageEquals(b, a));
}

cfg::PBChipDefs ChipTable(std::initializer_list<uint32_t> ids) {
    cfg::PBChipDefs defs;
    OrderedMapRef chips(defs.mutable_chips());
    for (uint32_t id : ids) {
        cfg::PBChip chip;
        chip.set_chip_id(id);
        // Derives a repeated value from the id, so key 7 carries 70 and values mixed up between
        // keys would show.
        chip.add_kite_priority(static_cast<int>(id) * 10);
        chips.Add(id, chip);
    }
    return defs;
}

TEST(MessageEquality, OrderedMapsIgnoreEntryOrder) {
    ExpectEqual(ChipTable({7, 3, 5}), ChipTable({5, 7, 3}));
    ExpectDifferent(ChipTable({7, 3, 5}), ChipTable({7, 3}));
    // Same size with one key replaced, which a comparison of the counts alone would let through.
    ExpectDifferent(ChipTable({7, 3, 5}), ChipTable({7, 3, 4}));

    cfg::PBChipDefs changed = ChipTable({7, 3, 5});
    OrderedMapRef(changed.mutable_chips()).FindMutable(3)->set_name("x");
    ExpectDifferent(ChipTable({7, 3, 5}), changed);
}

TEST(MessageEquality, RepeatedKeysAreNotMatchedTwice) {
    cfg::PBChipDefs twice = ChipTable({7});
    *twice.add_chips() = twice.chips(0);
    // Both sides have two entries. Looking up the left keys would find 7 twice and never notice
    // the 3, so an entry may be matched only once.
    ExpectDifferent(twice, ChipTable({7, 3}));
}

TEST(MessageEquality, MapFieldsIgnoreInsertionOrder) {
    cfg::PBPropertyDefs a, b;
    for (int id : {9, 1, 4}) {
        (*a.mutable_propertys())[id].set_id(id);
    }
    for (int id : {4, 9, 1}) {
        (*b.mutable_propertys())[id].set_id(id);
    }
    ExpectEqual(a, b);
    (*b.mutable_propertys())[4].set_could_falling(true);
    ExpectDifferent(a, b);
}

TEST(MessageEquality, RepeatedFieldsCompareInOrder) {
    cfg::PBChip a, b;
    a.add_kite_priority(1);
    a.add_kite_priority(2);
    b.add_kite_priority(2);
    b.add_kite_priority(1);
    ExpectDifferent(a, b);
}

TEST(MessageEquality, FloatsCompareByBitPattern) {
    struct Case {
        float a, b;
        bool equal;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Bits decide and not the == operator: nan equals itself here although nan == nan is false,
    // and 0.0 differs from -0.0 although == holds. Negating nan flips its sign bit, so the last
    // pair differs.
    for (const Case& c :
         {Case{nan, nan, true}, Case{0.0f, -0.0f, false}, Case{1.5f, 1.5f, true}, Case{nan, -nan, false}}) {
        Bag a, b;
        a.set_ratio(c.a);
        b.set_ratio(c.b);
        EXPECT_EQ(MessageEquals(a, b), c.equal) << c.a << " vs " << c.b;
        if (c.equal) {
            EXPECT_EQ(MessageHash(a), MessageHash(b));
        }
    }
    Bag a, b;
    a.add_samples(0.0);
    b.add_samples(-0.0);
    ExpectDifferent(a, b);
}

TEST(MessageEquality, AbsentDiffersFromEmptyMessage) {
    Bag absent, empty;
    // Asking for the mutable child is enough to make the field present, though the child itself
    // stays empty.
    empty.mutable_child();
    ExpectEqual(absent, Bag());
    ExpectDifferent(absent, empty);
    EXPECT_NE(MessageHash(absent), MessageHash(empty));
}

TEST(MessageEquality, UnknownFieldsTakePart) {
    cfg::PBCellPos a, b, c;
    ASSERT_TRUE(a.ParseFromString(std::string("\x08\x01\x38\x05", 4))); // x = 1, unknown field 7 = 5
    ASSERT_TRUE(b.ParseFromString(std::string("\x08\x01\x38\x06", 4)));
    ASSERT_TRUE(c.ParseFromString(std::string("\x38\x05\x08\x01", 4))); // same fields, other order
    ExpectDifferent(a, b);
    // Known and unknown fields are stored apart, so their order relative to each other on the wire
    // is gone after parsing.
    ExpectEqual(a, c);
    cfg::PBCellPos known;
    known.set_x(1);
    ExpectDifferent(a, known);
    EXPECT_NE(MessageHash(a), MessageHash(known));

    cfg::PBCellPos copy(a);
    ExpectEqual(a, copy);
}

TEST(MessageEquality, DifferentTypesAreNeverEqual) {
    cfg::PBCellPos pos;
    cfg::PBChipInfo info;
    EXPECT_FALSE(MessageEquals(pos, info));
    EXPECT_TRUE(MessageEquals(pos, pos));
}

TEST(MessageEquality, NestedMapsInsideMapValues) {
    auto make = [](std::initializer_list<const char*> keys) {
        Bag bag;
        auto* child = bag.add_children();
        child->set_key(1);
        for (const char* key : keys) {
            OrderedMapRef(child->mutable_value()->mutable_counts()).Add(key, 1);
        }
        return bag;
    };
    ExpectEqual(make({"a", "b"}), make({"b", "a"}));
    ExpectDifferent(make({"a", "b"}), make({"a", "c"}));
}

TEST(MessageEquality, HashStartsFromOneAndSeparatesFields) {
    cfg::PBChipInfo info;
    info.set_chip_id(7);
    info.set_weight(10);
    EXPECT_EQ(MessageHash(cfg::PBChipInfo()), 1u);
    EXPECT_NE(MessageHash(info), MessageHash(cfg::PBChipInfo()));
    // Holds the same two numbers in exchanged fields; a hash that merely summed the values could
    // not tell the two messages apart.
    cfg::PBChipInfo swapped;
    swapped.set_chip_id(10);
    swapped.set_weight(7);
    EXPECT_NE(MessageHash(info), MessageHash(swapped));
}

} // namespace
} // namespace orvel::schema
