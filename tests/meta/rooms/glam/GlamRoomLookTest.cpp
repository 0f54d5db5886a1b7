// The glam room's look rules over a small wardrobe: slot keys, loading, wearing and taking off, validity,
// when leaving asks, the history and the random look.

#include "meta/rooms/glam/GlamRoomLook.h"
#include "support/TableFixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace orvel::meta::rooms::glam {
namespace {

// Hair 1 and 2 share sub type 1, top 3 is sub type 2, shoes 4 sub type 3; 5 has no make-up event; 9 is the
// default appearance and 8 the initial one (both sub type 4).
struct Wardrobe {
    Wardrobe() {
        Add(1, 1);
        Add(2, 1);
        Add(3, 2);
        Add(4, 3);
        Add(5, 3, false);
        Add(8, 4);
        Add(9, 4);
    }
    // Without a look the row keeps make-up id 0 and no event is stored, so the item is found but
    // its look is not. With one, item and event share the same id.
    void Add(int32_t id, int32_t subType, bool hasLook = true) {
        cfg::PBItem& row = items[id];
        row.set_id(id);
        row.set_type(cfg::EItemType_MakeUp);
        row.set_subtype(subType);
        row.set_makeupid(hasLook ? id : 0);
        if (hasLook) {
            looks[id].set_id(id);
        }
    }
    // The callbacks capture this wardrobe, so it must outlive the look and stay in place. They
    // read the maps at each call, and a later change of held counts at once.
    GlamRoomLook Make() {
        return GlamRoomLook({.item = [this](int32_t id) -> const cfg::PBItem* {
                                 auto it = items.find(id);
                                 return it != items.end() ? &it->second : nullptr;
                             },
                             .look = [this](const cfg::PBItem& item) -> const cfg::PBKxMakeUpEvent* {
                                 auto it = looks.find(item.makeupid());
                                 return it != looks.end() ? &it->second : nullptr;
                             },
                             .count = [this](int32_t id) -> int64_t { return held.count(id) > 0 ? 1 : 0; },
                             .initialAppearance = {8},
                             .defaultAppearance = {9}});
    }
    // Pointers into a std::map stay valid when other rows are added, which the lookups above rely
    // on.
    std::map<int32_t, cfg::PBItem> items;
    std::map<int32_t, cfg::PBKxMakeUpEvent> looks;
    std::set<int32_t> held;
};

TEST(GlamRoomLookTest, SlotKeyIsTheTypeNameAndSubType) {
    cfg::PBItem item;
    item.set_type(cfg::EItemType_MakeUp);
    item.set_subtype(5);
    // The number is written plainly, without padding, so one and two digits both occur in keys.
    EXPECT_EQ(GlamRoomLook::SlotKey(item), "MakeUp_5");
    item.set_subtype(17);
    EXPECT_EQ(GlamRoomLook::SlotKey(item), "MakeUp_17");
}

TEST(GlamRoomLookTest, LoadingKeepsTheLaterItemOfASlotAndDropsIdsWithoutRowOrLook) {
    Wardrobe wardrobe;
    GlamRoomLook look = wardrobe.Make();
    // Item 1 fills MakeUp_1 and 3 fills MakeUp_2; 2 then takes MakeUp_1 from 1. Item 5 has a row
    // but no event and 77 has no row, so both are dropped and 2 and 3 remain.
    const std::vector<int32_t> ids = {1, 3, 2, 5, 77};
    look.Load(ids);
    EXPECT_EQ(look.EditIds(), (std::vector<int32_t>{2, 3}));
    // Loading sets the saved and the edited scheme alike, so a fresh look counts as unchanged.
    EXPECT_EQ(look.SavedIds(), (std::vector<int32_t>{2, 3}));
}

TEST(GlamRoomLookTest, WearingReplacesTheSlotAndTakingOffEmptiesItWhateverItHolds) {
    Wardrobe wardrobe;
    GlamRoomLook look = wardrobe.Make();
    EXPECT_FALSE(look.Wear(wardrobe.items[1]).has_value());
    // The return value is the item pushed out of the slot; an empty slot, as in the call before,
    // gives none.
    const auto replaced = look.Wear(wardrobe.items[2]);
    ASSERT_TRUE(replaced.has_value());
    EXPECT_EQ(replaced->id(), 1);
    EXPECT_FALSE(look.Wear(wardrobe.items[2]).has_value()) << "the same item again replaces nothing";
    // The argument only names the slot: taking off 1 removes 2, as both have sub type 1.
    look.TakeOff(wardrobe.items[1]); // the slot holds 2
    EXPECT_TRUE(look.EditScheme().empty());
}

TEST(GlamRoomLookTest, ValidityAndLeaveConfirmation) {
    struct Case {
        std::string name;
        std::vector<int32_t> saved;
        std::vector<int32_t> edited;
        std::set<int32_t> held;
        GlamRoomLook::Validity validity;
        bool asks;
    };
    using V = GlamRoomLook::Validity;
    // Validity and the question are separate answers. Leaving asks when the edited look has an
    // item absent from the saved one that is held or a default one. So 8, unheld but initial, can
    // be saved without a question, while 9 asks although it cannot be saved.
    const std::vector<Case> cases = {
        {"empty look", {1}, {}, {1}, V::Empty, false},
        {"unchanged", {1, 3}, {1, 3}, {1, 3}, V::Valid, false},
        {"a held item changed", {1}, {2}, {1, 2}, V::Valid, true},
        {"a held item added", {1}, {1, 3}, {1, 3}, V::Valid, true},
        {"only a removed item", {1, 3}, {1}, {1, 3}, V::Valid, false},
        {"unheld, not initial: cannot save", {1}, {2}, {1}, V::NotOwned, false},
        {"unheld initial item: saves, no ask", {1}, {1, 8}, {1}, V::Valid, false},
        {"unheld default item: asks", {1}, {1, 9}, {1}, V::NotOwned, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wardrobe wardrobe;
        wardrobe.held = c.held;
        GlamRoomLook look = wardrobe.Make();
        // Load sets both schemes and Replace then changes the edited one, which produces the
        // difference under test.
        look.Load(c.saved);
        (void)look.Replace(c.edited);
        EXPECT_EQ(look.Check(), c.validity);
        EXPECT_EQ(look.NeedsConfirmation(), c.asks);
    }
    EXPECT_EQ(GlamRoomLook::TipOf(V::Empty), "UI_Glamroom_DisableSaveTips");
    EXPECT_EQ(GlamRoomLook::TipOf(V::NotOwned), "MakeupRoom_CantSave");
    EXPECT_EQ(GlamRoomLook::TipOf(V::Valid), "");
}

TEST(GlamRoomLookTest, HistoryKeepsTenLooksAndClampsItsIndex) {
    Wardrobe wardrobe;
    GlamRoomLook look = wardrobe.Make();
    EXPECT_EQ(look.Step(-1), nullptr) << "empty history";
    EXPECT_FALSE(look.CanStepBack());
    EXPECT_FALSE(look.CanStepForward());
    // Even turns wear hair 1 and odd ones hair 2, so neighbouring looks differ. The last turn adds
    // top 3, which marks the newest entry by its size of two.
    for (int i = 0; i < 11; ++i) {
        (void)look.Replace(std::vector<int32_t>{i % 2 == 0 ? 1 : 2});
        if (i == 10) {
            (void)look.Wear(wardrobe.items[3]);
        }
        look.Snapshot();
    }
    ASSERT_EQ(look.History().size(), 10U) << "the eleventh snapshot drops the first";
    // A snapshot puts the index on the newest entry, here the last of ten.
    EXPECT_EQ(look.HistoryIndex(), 9);
    EXPECT_EQ(look.History().back().size(), 2U);
    EXPECT_TRUE(look.CanStepBack());
    EXPECT_FALSE(look.CanStepForward());
    const GlamRoomLook::Scheme* previous = look.Step(-1);
    ASSERT_NE(previous, nullptr);
    EXPECT_EQ(previous->begin()->second.id(), 2) << "the look of the tenth snapshot";
    EXPECT_EQ(look.EditScheme().size(), 2U) << "stepping shows a look, the edit scheme stays";
    // Twelve steps from index 8 are more than the eight needed, so the index has to stop at 0.
    for (int i = 0; i < 12; ++i) {
        (void)look.Step(-1);
    }
    EXPECT_EQ(look.HistoryIndex(), 0) << "previous at the first look stays there";
    EXPECT_FALSE(look.CanStepBack());
    EXPECT_TRUE(look.CanStepForward());
}

TEST(GlamRoomLookTest, HistoryHoldsCopiesNotTheLiveLook) {
    Wardrobe wardrobe;
    GlamRoomLook look = wardrobe.Make();
    (void)look.Wear(wardrobe.items[1]);
    look.Snapshot();
    (void)look.Wear(wardrobe.items[2]);
    // The live slot holds 2 by now, yet the stored entry still shows 1.
    EXPECT_EQ(look.History().front().begin()->second.id(), 1);
    // From here the saved scheme holds 2; wearing 1 afterwards changes the edited one alone, so
    // IsSaved and IsWorn disagree.
    look.MarkSaved();
    (void)look.Wear(wardrobe.items[1]);
    EXPECT_TRUE(look.IsSaved(2));
    EXPECT_FALSE(look.IsSaved(1));
    EXPECT_TRUE(look.IsWorn(1));
}

TEST(GlamRoomLookTest, RandomLookSkipsEmptyAndOneInThreeDrawsAndPicksByIndex) {
    const GlamRoomLook::BySubType source = {{1, {10, 11, 12}}, {2, {}}, {3, {30, 31}}, {4, {40}}};
    struct Case {
        std::string name;
        std::vector<int32_t> draws;
        std::vector<int32_t> picked;
        size_t drawCount;
    };
    // A sub type with items takes one draw to decide and, if it is filled, a second for the index.
    // The empty sub type 2 takes none, so three filled ones use six draws. In the mixed case 6
    // skips, 2 then 0 picks 30, and 8 then 0 picks 40: five draws.
    const std::vector<Case> cases = {
        // sub type 1: 1 -> index 2; sub type 3: 4 -> index 1; sub type 4: 5 -> index 0
        {"every sub type filled", {1, 2, 4, 1, 5, 0}, {12, 31, 40}, 6},
        // 0, 3, 6, 9 skip without a second draw
        {"divisible by three skips", {0, 3, 9}, {}, 3},
        {"mixed", {6, 2, 0, 8, 0}, {30, 40}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        orvel::test::ScriptedRandom random(c.draws);
        EXPECT_EQ(GlamRoomLook::RandomLook(source, random), c.picked);
        // The number of draws is checked too, because one draw too many would shift all later
        // picks in a scripted sequence.
        ASSERT_EQ(random.Ranges().size(), c.drawCount);
        EXPECT_EQ(random.Ranges()[0], (std::pair<int32_t, int32_t>{0, 10}));
    }
}

} // namespace
} // namespace orvel::meta::rooms::glam
