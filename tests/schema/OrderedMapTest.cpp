/*
 * Exercises ordered maps, which are repeated key and value entries that keep their insertion
 * order, through the read view, the mutable wrapper and a walk over whole messages. The shared
 * tables are built with Add, so their keys start out unique. Duplicates are made by appending
 * entries directly, after which normalizing has to restore one entry per key. The last test
 * carries this through binary and JSON, where parsing does it by itself.
 */
#include "schema/OrderedMap.h"

#include "schema/MessageCodec.h"

#include "PBChipDefs.pb.h"
#include "SchemaTestMessages.pb.h"

#include <gtest/gtest.h>

namespace orvel::schema {
namespace {

using Orvel::Match3::Config::PBChip;
using Orvel::Match3::Config::PBChipDefs;
using orvel::schema::test::Bag;

PBChip Chip(uint32_t id, const std::string& name) {
    PBChip chip;
    chip.set_chip_id(id);
    chip.set_name(name);
    return chip;
}

// Names each value after its key, as in chip3 for 3, so a test can tell an untouched value from a
// replaced one. The ids must differ, or the check on Add fails.
PBChipDefs Table(std::initializer_list<uint32_t> ids) {
    PBChipDefs defs;
    OrderedMapRef chips(defs.mutable_chips());
    for (uint32_t id : ids) {
        EXPECT_TRUE(chips.Add(id, Chip(id, "chip" + std::to_string(id))));
    }
    return defs;
}

std::vector<uint32_t> Keys(const PBChipDefs& defs) {
    return OrderedMapView(defs.chips()).Keys();
}

TEST(OrderedMap, LooksUpByKey) {
    const PBChipDefs defs = Table({7, 3, 5});
    OrderedMapView chips(defs.chips());
    // The result is a position and not a key: 3 stands second in 7, 3, 5, hence 1, and -1 means
    // absent.
    EXPECT_EQ(chips.IndexOf(3), 1);
    EXPECT_EQ(chips.IndexOf(4), -1);
    ASSERT_NE(chips.Find(5), nullptr);
    EXPECT_EQ(chips.Find(5)->name(), "chip5");
    EXPECT_EQ(chips.Find(4), nullptr);
    EXPECT_FALSE(chips.Contains(0));
}

TEST(OrderedMap, SetReplacesInPlaceAndAppendsNewKeys) {
    PBChipDefs defs = Table({7, 3, 5});
    OrderedMapRef chips(defs.mutable_chips());
    chips.Set(3, Chip(3, "replaced"));
    chips.Set(1, Chip(1, "new"));
    EXPECT_EQ(Keys(defs), (std::vector<uint32_t>{7, 3, 5, 1}));
    EXPECT_EQ(chips.Find(3)->name(), "replaced");
}

TEST(OrderedMap, AddFailsOnAPresentKeyAndChangesNothing) {
    PBChipDefs defs = Table({7, 3});
    OrderedMapRef chips(defs.mutable_chips());
    EXPECT_FALSE(chips.Add(3, Chip(3, "other")));
    // A present key gives null instead of the existing entry, so callers must check the pointer
    // before filling it.
    EXPECT_EQ(chips.AddEntry(7), nullptr);
    EXPECT_EQ(chips.size(), 2);
    EXPECT_EQ(chips.Find(3)->name(), "chip3");
}

TEST(OrderedMap, EraseKeepsTheOrderOfTheOthers) {
    PBChipDefs defs = Table({7, 3, 5, 1});
    OrderedMapRef chips(defs.mutable_chips());
    EXPECT_TRUE(chips.Erase(3));
    EXPECT_FALSE(chips.Erase(3));
    EXPECT_EQ(Keys(defs), (std::vector<uint32_t>{7, 5, 1}));
}

TEST(OrderedMap, NormalizeKeepsFirstPositionAndLastValue) {
    PBChipDefs defs;
    // Appends straight to the repeated field, because Add would refuse the second 3. Six entries
    // with three distinct keys make Normalize drop three: 7 keeps the first place with its last
    // value e, and 3 the second place with f.
    for (auto [id, name] :
         std::vector<std::pair<uint32_t, std::string>>{{7, "a"}, {3, "b"}, {5, "c"}, {3, "d"}, {7, "e"}, {3, "f"}}) {
        auto* entry = defs.add_chips();
        entry->set_key(id);
        *entry->mutable_value() = Chip(id, name);
    }
    EXPECT_EQ(OrderedMapRef(defs.mutable_chips()).Normalize(), 3);
    EXPECT_EQ(Keys(defs), (std::vector<uint32_t>{7, 3, 5}));
    OrderedMapView chips(defs.chips());
    EXPECT_EQ(chips.Find(7)->name(), "e");
    EXPECT_EQ(chips.Find(3)->name(), "f");
    EXPECT_EQ(chips.Find(5)->name(), "c");
}

TEST(OrderedMap, NormalizeGivesMissingMessageValuesAnEmptyMessage) {
    PBChipDefs defs;
    // The entry has a key but no value, as data with a bare key would give; after normalizing, the
    // value counts as present.
    defs.add_chips()->set_key(4);
    OrderedMapRef(defs.mutable_chips()).Normalize();
    EXPECT_TRUE(defs.chips(0).has_value());
}

TEST(OrderedMap, StringKeysAndScalarValues) {
    Bag bag;
    OrderedMapRef counts(bag.mutable_counts());
    EXPECT_TRUE(counts.Add("b", 2));
    EXPECT_TRUE(counts.Add("a", 1));
    // A string_view has to match a key that is stored as a std::string.
    EXPECT_FALSE(counts.Add(std::string_view("b"), 9));
    counts.Set("a", 10);
    ASSERT_NE(counts.FindEntry("a"), nullptr);
    EXPECT_EQ(counts.FindEntry("a")->value(), 10);
    EXPECT_EQ(counts.Keys(), (std::vector<std::string>{"b", "a"}));
}

TEST(OrderedMap, RecognisesEntryShapes) {
    EXPECT_TRUE(IsOrderedMapField(PBChipDefs::descriptor()->FindFieldByName("chips")));
    EXPECT_TRUE(IsOrderedMapField(Bag::descriptor()->FindFieldByName("counts")));
    EXPECT_FALSE(IsOrderedMapField(Bag::descriptor()->FindFieldByName("plain"))) << "a map<> field";
    // The wider question also accepts map<> fields, so code that handles both kinds should ask
    // this one.
    EXPECT_TRUE(IsMapLikeField(Bag::descriptor()->FindFieldByName("plain")));
    EXPECT_FALSE(IsOrderedMapField(orvel::schema::test::Triple::descriptor()->FindFieldByName("items")));
}

TEST(OrderedMap, ReflectionNormalizesAtEveryDepth) {
    // Duplicates inside the value of an ordered map, inside a map<> value and inside a message field.
    Bag bag;
    // Leaves x, y, x, which is one surplus entry per call; the four calls below add up to the
    // expected 4. The entry for x must stay first and end with value 3.
    auto addCounts = [](Bag* target) {
        for (auto [key, value] : std::vector<std::pair<std::string, int>>{{"x", 1}, {"y", 2}, {"x", 3}}) {
            auto* e = target->add_counts();
            e->set_key(key);
            e->set_value(value);
        }
    };
    addCounts(&bag);
    auto* child = bag.add_children();
    child->set_key(1);
    addCounts(child->mutable_value());
    addCounts(&(*bag.mutable_plain())["p"]);
    // Goes two message levels down, through a child that has no counts of its own, so the walk may
    // not stop at such a child.
    addCounts(bag.mutable_child()->mutable_child());

    EXPECT_EQ(NormalizeOrderedMaps(bag), 4);
    for (const Bag* b :
         std::vector<const Bag*>{&bag, &bag.children(0).value(), &bag.plain().at("p"), &bag.child().child()}) {
        ASSERT_EQ(b->counts_size(), 2);
        EXPECT_EQ(b->counts(0).key(), "x");
        EXPECT_EQ(b->counts(0).value(), 3);
        EXPECT_EQ(b->counts(1).key(), "y");
    }
}

TEST(OrderedMap, KeepsOrderThroughBinaryAndJson) {
    PBChipDefs defs = Table({7, 3, 5});
    // A second entry for key 3 in the data replaces its value in place.
    std::string bytes = defs.SerializeAsString();
    PBChipDefs extra;
    auto* dup = extra.add_chips();
    dup->set_key(3);
    *dup->mutable_value() = Chip(3, "again");
    // Protobuf reads joined messages as a merge and appends repeated fields, so these bytes hold
    // the keys 7, 3, 5, 3.
    bytes += extra.SerializeAsString();

    PBChipDefs parsed;
    ASSERT_TRUE(ParseBinary(bytes, parsed));
    EXPECT_EQ(Keys(parsed), (std::vector<uint32_t>{7, 3, 5}));
    EXPECT_EQ(OrderedMapView(parsed.chips()).Find(3)->name(), "again");

    PBChipDefs fromJson;
    ASSERT_TRUE(ParseJson(ToJson(parsed), fromJson));
    EXPECT_EQ(Keys(fromJson), (std::vector<uint32_t>{7, 3, 5}));

    PBChipDefs dupJson;
    ASSERT_TRUE(ParseJson(R"({"chips":[{"key":7},{"key":3,"value":{"name":"b"}},{"key":5},
                                       {"key":3,"value":{"name":"d"}}]})",
                          dupJson));
    EXPECT_EQ(Keys(dupJson), (std::vector<uint32_t>{7, 3, 5}));
    EXPECT_EQ(OrderedMapView(dupJson.chips()).Find(3)->name(), "d");
}

} // namespace
} // namespace orvel::schema
