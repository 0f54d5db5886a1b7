// The item catalogue's load rule, its row rules, booster and continue offers and item sources.

#include "schema/config/ItemTables.h"
#include "platform/core/Log.h"
#include "schema/OrderedMap.h"

#include <gtest/gtest.h>

namespace orvel::schema::config {
namespace {

// The tests build small protobuf tables in memory, pass them to the item table functions and
// compare the results with literal values. Row and Table make the catalogue messages; the stored
// key is given apart from the row id, so a mismatch between the two can be set up. Keys reads the
// stored order back, so sorting shows up as a changed key list. Catalogue tests either normalise a
// table in place or wrap it in an ItemCatalog for lookups. Tables are local to their test, so the
// tests may run in any order.
cfg::PBItem Row(int32_t id, int32_t order, cfg::EItemType type = cfg::EItemType_Prop, int32_t subType = 0,
                int32_t validTime = 0) {
    cfg::PBItem row;
    row.set_id(id);
    row.set_order(order);
    row.set_type(type);
    row.set_subtype(subType);
    row.set_validtime(validTime);
    row.set_icon("icon_" + std::to_string(id));
    return row;
}

// Rows stored under the given keys, in the given order.
cfg::PBItems Table(const std::vector<std::pair<int32_t, cfg::PBItem>>& rows) {
    cfg::PBItems items;
    for (const auto& [key, row] : rows) {
        auto* entry = items.add_items();
        entry->set_key(key);
        *entry->mutable_value() = row;
    }
    return items;
}

std::vector<int32_t> Keys(const cfg::PBItems& items) {
    return OrderedMapView(items.items()).Keys();
}

TEST(ItemCatalogLoad, SortsByOrderAndKeysEveryRowByItsOwnId) {
    // A stored key that differs from the row id is replaced by the id.
    auto items = Table({{1, Row(12, 30)}, {2, Row(11, 10)}, {3, Row(13, 20)}, {4, Row(5, 20)}});
    std::string error;
    ASSERT_TRUE(NormalizeItems(items, &error)) << error;
    // The rows hold id/order 12/30, 11/10, 13/20 and 5/20. Sorting by order puts 11 first and 12
    // last; the tie at 20 stays as stored, 13 before 5. A tie break on id would give 5 before 13
    // and fail here.
    EXPECT_EQ(Keys(items), (std::vector<int32_t>{11, 13, 5, 12})) << "equal orders keep their stored order";
    for (const auto& entry : items.items()) {
        EXPECT_EQ(entry.key(), entry.value().id());
    }
}

TEST(ItemCatalogLoad, ADuplicateIdFailsAndLeavesTheTableAsItWas) {
    // The clash is between row ids, not stored keys: 11, 12 and 99 are distinct keys, but the rows
    // under 11 and 99 both carry id 11. The orders 20, 10, 30 are unsorted, so a sort done before
    // the duplicate is found would show in the byte comparison below.
    auto items = Table({{11, Row(11, 20)}, {12, Row(12, 10)}, {99, Row(11, 30)}});
    const cfg::PBItems before = items;
    std::string error;
    EXPECT_FALSE(NormalizeItems(items, &error));
    EXPECT_EQ(error, "duplicate item id 11");
    EXPECT_EQ(items.SerializeAsString(), before.SerializeAsString());
}

TEST(ItemCatalogLoad, NormalisedTableReadsTheSameOnBothLoadPaths) {
    // The builder writes the normalised table; the preload path keeps it, the on-demand path sorts again.
    auto built = Table({{3, Row(3, 50)}, {1, Row(1, 10)}, {2, Row(2, 10)}});
    ASSERT_TRUE(NormalizeItems(built));
    auto onDemand = built;
    // Normalising has to be idempotent. Rows 1 and 2 share order 10, so a sort that did not keep
    // ties could swap them on the second pass and change the bytes.
    ASSERT_TRUE(NormalizeItems(onDemand));
    EXPECT_EQ(onDemand.SerializeAsString(), built.SerializeAsString());
}

TEST(ItemCatalog, LooksUpRowsAndFindsTheFirstBaseRowOfAKind) {
    auto items = Table({{13, Row(13, 1, cfg::EItemType_Token, 3, -1)},
                        {130, Row(130, 2, cfg::EItemType_Token, 3, 1800)},
                        {5, Row(5, 3, cfg::EItemType_Prop, 5, -1)},
                        {105, Row(105, 4, cfg::EItemType_Prop, 5, 1800)},
                        {205, Row(205, 5, cfg::EItemType_Prop, 5, -1)}});
    const ItemCatalog catalog(items);
    EXPECT_EQ(catalog.GetItem(105)->validtime(), 1800);
    // Zero, negative and unknown ids all give a null pointer, so a caller has to test the result
    // before reading a field from it.
    EXPECT_EQ(catalog.GetItem(0), nullptr);
    EXPECT_EQ(catalog.GetItem(-13), nullptr);
    EXPECT_EQ(catalog.GetItem(777), nullptr);
    EXPECT_EQ(catalog.FindBaseRow(cfg::EItemType_Prop, 5)->id(), 5) << "the first in table order wins";
    EXPECT_EQ(catalog.FindBaseRow(cfg::EItemType_Token, 3)->id(), 13);
    EXPECT_EQ(catalog.FindBaseRow(cfg::EItemType_Buff, 1), nullptr);
}

TEST(ItemRows, PredicatesConversionAndFlyTarget) {
    auto suit = Row(3100, 1, cfg::EItemType_MakeUp, 17);
    auto piece = Row(3001, 2, cfg::EItemType_MakeUp, 2);
    piece.set_convert_id(56);
    piece.set_convert_num(20);
    piece.set_access(cfg::EAccessType_Shop);
    piece.set_collectmount(13);
    auto bundle = Row(900, 3, cfg::EItemType_GiftBundle);
    EXPECT_TRUE(IsSuit(suit));
    EXPECT_FALSE(IsSuit(piece));
    EXPECT_TRUE(IsGiftBundle(bundle));
    EXPECT_TRUE(IsConvertible(piece));
    EXPECT_TRUE(HasAccess(piece));
    EXPECT_FALSE(HasAccess(suit));
    // The expected bit is the counter number less one: 1 << (13 - 1) = 4096. A row without a
    // counter gives no bit at all.
    EXPECT_EQ(CollectFlag(piece), 4096u) << "13 is the make-up money counter";
    EXPECT_EQ(CollectFlag(suit), 0u);

    auto items = Table({{3001, piece}, {3100, suit}});
    const ItemCatalog catalog(items);
    // Conversion multiplies the count by convert_num: 3 pieces at 20 each become 60 of item 56. A
    // row without a conversion, or an id without a row, comes back with its id and count
    // unchanged.
    EXPECT_EQ(GetConvertItem(catalog, 3001, 3), (ItemCount{56, 60}));
    EXPECT_EQ(GetConvertItem(catalog, 3100, 3), (ItemCount{3100, 3}));
    EXPECT_EQ(GetConvertItem(catalog, 4242, 2), (ItemCount{4242, 2}));
}

TEST(ItemRows, IconAddressesFallBackToTheDefaultIcon) {
    auto row = Row(5, 1);
    row.set_icon("hammer");
    row.set_icon_90("hammer_s");
    // Size and folder go together: an icon of size 90 comes from Item_90. The fallback changes
    // both the name and the folder, so the missing large icon gives Item/hammer.
    EXPECT_EQ(ItemIconAddress(row, EIconSize::Size90), "Item_90/hammer_s");
    EXPECT_EQ(ItemIconAddress(row, EIconSize::Size190), "Item/hammer") << "no large icon set";
    EXPECT_EQ(ItemIconAddress(row, EIconSize::Default), "Item/hammer");
    auto items = Table({{5, row}});
    const ItemCatalog catalog(items);
    EXPECT_FALSE(ItemIconAddress(catalog, 6, EIconSize::Default)) << "an id without a row loads nothing";
}

TEST(GiftBundles, ContentsParseOrFailWhole) {
    cfg::PBGiftBundle bundle;
    bundle.set_itemtype("11;12");
    bundle.set_itemnum("50;3");
    // Ids and counts are paired by position: 11 with 50, 12 with 3. With two ids and a single
    // count the whole result is empty; the pair that could still be read is not returned.
    EXPECT_EQ(*Redeem(bundle), (std::vector<ItemCount>{{11, 50}, {12, 3}}));
    bundle.set_itemnum("50");
    platform::log::Capture capture;
    EXPECT_FALSE(Redeem(bundle));
    EXPECT_TRUE(capture.Contains("parse error"));
}

TEST(BoosterOffers, KindItemAndPaymentSource) {
    // The four rows cover price only, video plus store product, store product only, and a row of
    // booster 6 that the filter for 5 has to leave out. The pointers from earlier add calls stay
    // usable while more rows are added, because a repeated message field holds its elements by
    // pointer.
    cfg::PBItemShops shops;
    auto* diamond = shops.add_item_shops();
    diamond->set_item_catalog(5);
    diamond->set_price(40);
    auto* both = shops.add_item_shops();
    both->set_item_catalog(5);
    both->set_iap_id(4601);
    both->set_ad_reward_type(6);
    both->set_item_id(105);
    auto* store = shops.add_item_shops();
    store->set_item_catalog(12);
    store->set_iap_id(1);
    shops.add_item_shops()->set_item_catalog(6);

    const auto offers = BoosterOffers(shops, 5);
    ASSERT_EQ(offers.size(), 2u);
    // The comparison is by address: offers point at the rows inside shops, so shops must outlive
    // the list.
    EXPECT_EQ(offers[0], diamond);
    EXPECT_EQ(OfferKind(*diamond), ItemShopOfferKind::Diamond);
    EXPECT_EQ(OfferKind(*both), ItemShopOfferKind::Video) << "a video id wins over a store product";
    EXPECT_EQ(OfferKind(*store), ItemShopOfferKind::Store);
    EXPECT_EQ(OfferItemId(*diamond), 5) << "item_id 0 sells the booster itself";
    EXPECT_EQ(OfferItemId(*both), 105);
    EXPECT_EQ(OfferPaymentSource(*diamond), 9);
    EXPECT_EQ(OfferPaymentSource(*store), 0) << "only boosters 1 to 8 have their own source";
    EXPECT_TRUE(BoosterOffers(shops, 7).empty());
}

// The returned row belongs to packages and must not be deleted or used after it.
cfg::PBItemPackage* AddPackage(cfg::PBItemPackages& packages, int32_t id, cfg::PBItemPackage::EType type,
                               int32_t slide) {
    auto* p = packages.add_item_packages();
    p->set_id(id);
    p->set_type(type);
    p->set_slide(slide);
    return p;
}

TEST(ContinueOffers, SetByHighestSlideNotAboveAttemptsThenPositionByContinuesBought) {
    cfg::PBItemPackages packages;
    AddPackage(packages, 1, cfg::PBItemPackage::Add5Steps, 0);
    AddPackage(packages, 2, cfg::PBItemPackage::Add5Steps, 0);
    AddPackage(packages, 3, cfg::PBItemPackage::Add5Steps, 3);
    AddPackage(packages, 4, cfg::PBItemPackage::Add5Steps, 6);
    AddPackage(packages, 5, cfg::PBItemPackage::Add3Steps, 0);
    AddPackage(packages, 6, cfg::PBItemPackage::None, 0);
    struct Case {
        bool battle;
        int attempts;
        int bought;
        int32_t id;
    };
    // With 5 attempts the sets start at slides 0, 3 and 6, so slide 3 is chosen; its single row 3
    // is offered even after 4 continues. Battles draw on the Add3Steps row alone, and row 6 of
    // type None is not offered in either mode.
    const Case cases[] = {
        {false, 0, 0, 1}, {false, 2, 1, 2}, {false, 2, 2, 2}, // a third continue offers the last row again
        {false, 3, 0, 3}, {false, 5, 4, 3}, {false, 99, 0, 4}, {true, 0, 0, 5}, {true, 7, 3, 5},
    };
    for (const Case& c : cases) {
        const auto* offer = ChooseContinueOffer(packages, c.battle, c.attempts, c.bought);
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->id(), c.id) << c.battle << " " << c.attempts << " " << c.bought;
    }
    cfg::PBItemPackages onlyHigh;
    AddPackage(onlyHigh, 7, cfg::PBItemPackage::Add5Steps, 4);
    EXPECT_EQ(ChooseContinueOffer(onlyHigh, false, 1, 0), nullptr) << "no row of slide 0: an empty set";
}

TEST(ContinueOffers, ContentsSkipEmptySlotsAndBadIndicesLog) {
    cfg::PBItemPackage p;
    p.set_item_id1(1);
    p.set_item_num1(1);
    p.set_item_id2(5);
    p.set_item_num2(0);
    p.set_item_id8(3);
    p.set_item_num8(2);
    // Slot 2 names an item but has count 0, so it is dropped like the unset slots 3 to 7. The rest
    // keep slot order, 1 before 8.
    EXPECT_EQ(PackageContents(p), (std::vector<ItemCount>{{1, 1}, {3, 2}}));
    platform::log::Capture capture;
    // Slots end at 8, so index 9 yields a default ItemCount and a log line instead of a read past
    // the fields.
    EXPECT_EQ(PackageSlot(p, 9), (ItemCount{}));
    EXPECT_TRUE(capture.Contains("not implemented"));
}

TEST(ItemSources, KindsAboveTheEnumActAsNoAccessAndRowsResolve) {
    EXPECT_EQ(EffectiveAccessKind(0), cfg::EAccessType_Default);
    EXPECT_EQ(EffectiveAccessKind(-2), cfg::EAccessType_Default);
    EXPECT_EQ(EffectiveAccessKind(14), cfg::EAccessType_BankGiftPack);
    EXPECT_EQ(EffectiveAccessKind(20), cfg::EAccessType_NoAccess);

    cfg::PBAccess access;
    (*access.mutable_accessdata())[1].set_prefab("UIKxMall");
    cfg::PBItem item = Row(3001, 1);
    EXPECT_EQ(GetAccessData(access, item), nullptr) << "access 0 has no source";
    item.set_access(cfg::EAccessType_Shop);
    ASSERT_NE(GetAccessData(access, item), nullptr);
    EXPECT_EQ(GetAccessData(access, item)->prefab(), "UIKxMall");

    cfg::PBItemGetWay ways;
    (*ways.mutable_ways())[4001001].set_tipskey("story");
    (*ways.mutable_ways())[4001003].set_tipskey("level");
    // The ids are listed against numeric order, with one unknown id in the middle. The result
    // follows the item's list, level before story, and not the order of the map.
    item.add_get_way(4001003);
    item.add_get_way(4009999);
    item.add_get_way(4001001);
    const auto rows = GetWayRows(ways, item);
    ASSERT_EQ(rows.size(), 2u) << "a get way without a row adds no line";
    EXPECT_EQ(rows[0]->tipskey(), "level");
    EXPECT_EQ(rows[1]->tipskey(), "story");
}

} // namespace
} // namespace orvel::schema::config
