// Store products, token offers, the stage ladder, the week-circle pack and the shop's entry list.

#include "schema/config/ShopTables.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace orvel::schema::config {
namespace {

// Checks the shop's table lookups and selection rules on small tables built in memory. Helpers
// such as this one append rows to a table and return a pointer into it, so a test can adjust a row
// before passing the table to the function under test. Player circumstances arrive as plain
// arguments or through BankShopState, which lets a test change one condition and query again. Log
// captures are opened ahead of the calls whose messages they check. The bank list tests build on
// the product helper, because most of their rows need a matching product to be shown.
cfg::PBKxPay* AddPay(cfg::PBKxPays& pays, int32_t id, float price, std::string productId = "") {
    auto* pay = pays.add_pays();
    pay->set_id(id);
    pay->set_price(price);
    // An omitted product id is derived from the pay id, so 1007 becomes "p1007", the key under
    // which the limit test later records purchases.
    pay->set_product_id(productId.empty() ? "p" + std::to_string(id) : productId);
    return pay;
}

TEST(Products, LookupByPayIdTakesTheFirstAndByProductIdTheLast) {
    cfg::PBKxPays pays;
    AddPay(pays, 1, 0.99f, "same")->set_diamond(1);
    AddPay(pays, 1, 1.99f, "other")->set_diamond(2);
    AddPay(pays, 2, 2.99f, "same")->set_diamond(3);
    // The derived "p3" is overwritten with two spaces, which is blank without being empty, so the
    // store lists below must ignore whitespace as well.
    AddPay(pays, 3, 3.99f)->set_product_id("  ");
    EXPECT_EQ(FindPay(pays, 1)->diamond(), 1);
    EXPECT_EQ(FindPay(pays, 9), nullptr);

    const PayIndex index(pays);
    // Product id "same" belongs to rows priced 0.99 and 2.99. The index returns the later row,
    // with 3 diamonds, whereas the catalogue further down keeps the earlier row's price. Code that
    // combines the two must not assume they describe the same row.
    EXPECT_EQ(index.ByProductId("same")->diamond(), 3);
    EXPECT_TRUE(index.HasDuplicateProductIds());
    EXPECT_EQ(index.ByProductId(""), nullptr);
    EXPECT_EQ(StoreProductIds(pays), (std::vector<std::string>{"same", "other", "same"}))
        << "blank product ids are not asked of the store";
    const auto catalogue = StoreCatalogue(pays);
    ASSERT_EQ(catalogue.size(), 2u) << "each product once, no blank one";
    EXPECT_EQ(catalogue[0].first, "same");
    EXPECT_NEAR(catalogue[0].second, 0.99, 1e-6) << "at its first row's price";
    EXPECT_EQ(catalogue[1].first, "other");
}

TEST(Products, PriceAndDiscountTexts) {
    cfg::PBKxPay pay;
    pay.set_price(0.99f);
    EXPECT_EQ(GetPriceInfo(pay), "$0.99");
    pay.set_price(20.0f);
    EXPECT_EQ(GetPriceInfo(pay), "$20");
    // A price text takes precedence over the number, which is still 20 here, and is shown
    // verbatim.
    pay.set_price_info("US$ 19,99");
    EXPECT_EQ(GetPriceInfo(pay), "US$ 19,99");

    struct Case {
        float discount;
        const char* text;
    };
    // Ties go to the even number: 0.125 gives 12.5 and shows 12, while 0.375 gives 37.5 and shows
    // 38. Both fractions are exact in binary, so they really test the tie rule; adding 0.5 and
    // truncating would show 13 for the first.
    for (const Case& c :
         {Case{0.125f, "12%"}, Case{0.375f, "38%"}, Case{0.15f, "15%"}, Case{0.0f, "0%"}, Case{0.666f, "67%"}}) {
        pay.set_discount(c.discount);
        EXPECT_EQ(GetDiscountText(pay, false), c.text) << c.discount;
    }
    pay.set_discount(0.5f);
    EXPECT_EQ(GetDiscountText(pay, true), "50 %");
}

TEST(Products, RewardSlotsOneToNine) {
    cfg::PBKxPay pay;
    pay.set_item_id1(5);
    pay.set_item_num1(2);
    pay.set_item_id2(6);
    // Slot 2 names an item but has a count of zero, so it is left out of the rewards, as are the
    // unset slots 3 to 8.
    pay.set_item_num2(0);
    pay.set_item_id9(13);
    pay.set_item_num9(10);
    EXPECT_EQ(PayRewards(pay), (std::vector<ItemCount>{{5, 2}, {13, 10}})) << "slot 9 is granted like the others";
    platform::log::Capture capture;
    // Slots just outside 1 to 9 yield an empty ItemCount and one log message each, which makes the
    // count of 2 below.
    EXPECT_EQ(PaySlot(pay, 0), (ItemCount{}));
    EXPECT_EQ(PaySlot(pay, 10), (ItemCount{}));
    EXPECT_EQ(capture.Count("not implemented"), 2u);
    EXPECT_TRUE(IsBattlePassPay(50004));
    EXPECT_FALSE(IsEndlessGiftPay(14005));
}

TEST(TokenOffers, FilteredByOwnerSortedByListNameWithBadges) {
    google::protobuf::RepeatedPtrField<cfg::PurchaseItem> rows;
    // Owner 1's rows arrive with list names 3, 1, 2, so the expected order can come only from
    // sorting. Owner 0 matches just its own row and is not a wildcard; AllTokenOffers is the call
    // that ignores owners.
    for (auto [owner, list] : {std::pair{1, 3}, {2, 1}, {1, 1}, {0, 2}, {1, 2}}) {
        auto* row = rows.Add();
        row->set_activity_id(owner);
        row->set_listname(list);
    }
    const auto offers = TokenOffers(rows, 1);
    ASSERT_EQ(offers.size(), 3u);
    EXPECT_EQ(offers[0]->listname(), 1);
    EXPECT_EQ(offers[2]->listname(), 3);
    EXPECT_EQ(TokenOffers(rows, 0).size(), 1u) << "no room open: the rows of owner 0";
    EXPECT_EQ(AllTokenOffers(rows).size(), 5u);

    cfg::PurchaseItem offer;
    EXPECT_FALSE(TokenOfferDiscountText(offer, false)) << "empty discount hides the badges";
    offer.set_discount("0.15");
    EXPECT_EQ(*TokenOfferDiscountText(offer, false), "15%");
    offer.set_discount("0.159");
    EXPECT_EQ(*TokenOfferDiscountText(offer, true), "15 %") << "truncated, not rounded";
    // In double arithmetic 0.29 * 100 is slightly below 29 and 0.57 * 100 slightly below 57, so
    // truncation shows 28 and 56. Rounding would change these texts; product discounts, by
    // contrast, are rounded.
    const std::pair<const char*, const char*> shownFor[] = {{"0.29", "28%"}, {"0.57", "56%"}, {"0.3", "30%"}};
    for (const auto& [text, shown] : shownFor) {
        offer.set_discount(text);
        EXPECT_EQ(*TokenOfferDiscountText(offer, false), shown) << "the integer part of " << text << " x 100";
    }
    platform::log::Capture capture;
    // Text that is not a number hides the badge just as an empty discount does.
    offer.set_discount("cheap");
    EXPECT_FALSE(TokenOfferDiscountText(offer, false));

    offer.set_tokennum(100);
    // With a gift pack set, the count comes from the product's first reward slot (300) instead of
    // the offer's own tokennum (100). With giftpack back at 0, tokennum is used even though a
    // product is still passed.
    offer.set_giftpack(4502);
    cfg::PBKxPay product;
    product.set_item_num1(300);
    EXPECT_EQ(TokenOfferCount(offer, &product), 300);
    offer.set_giftpack(0);
    EXPECT_EQ(TokenOfferCount(offer, &product), 100);
}

cfg::PBStageGiftPacks StagePacks(const std::vector<std::pair<int32_t, int32_t>>& idAndPay) {
    cfg::PBStageGiftPacks packs;
    for (auto [id, payId] : idAndPay) {
        auto* pack = packs.add_packs();
        pack->set_id(id);
        pack->set_pay_id(payId);
    }
    return packs;
}

TEST(StageLadder, ClimbsByPriceFromTheEntryPack) {
    cfg::PBKxPays pays;
    AddPay(pays, 2001, 1.99f);
    AddPay(pays, 2002, 9.99f);
    AddPay(pays, 2003, 4.99f);
    // Pack 4 names no product: off the ladder.
    const auto packs = StagePacks({{1, 2002}, {2, 2001}, {3, 2003}, {4, 9999}});
    // Prices order the ladder as pack 2 (1.99), pack 3 (4.99), pack 1 (9.99). The entry pack, pack
    // 1, is therefore the dearest here, which keeps "entry" distinct from "cheapest" in the cases
    // below.
    const auto ladder = StageLadder(packs, pays);
    ASSERT_EQ(ladder.size(), 3u);
    EXPECT_EQ(ladder[0]->id(), 2);
    EXPECT_EQ(ladder[1]->id(), 3);
    EXPECT_EQ(ladder[2]->id(), 1);

    struct Case {
        int32_t previous;
        bool bought;
        int32_t next;
    };
    const Case cases[] = {
        {0, false, 1},                               // first offer: the entry pack, whatever its price
        {2, false, 3}, {3, false, 1}, {1, false, 1}, // after the dearest the dearest again
        {4, false, 3},                               // previous not on the ladder: the second pack
        {3, true, 1},                                // a bought offer restarts at the entry pack
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NextStagePack(packs, pays, c.previous, c.bought)->id(), c.next) << c.previous << " " << c.bought;
    }
}

TEST(StageLadder, OnePackLadderOffersItsOnlyPackAndEmptyTablesNothing) {
    cfg::PBKxPays pays;
    AddPay(pays, 2001, 1.99f);
    // Pack 1 names no product, so the ladder holds pack 2 alone. A previous id off the ladder
    // would normally lead to the second rung; with none there, the single rung is offered.
    const auto packs = StagePacks({{1, 9999}, {2, 2001}});
    EXPECT_EQ(NextStagePack(packs, pays, 1, false)->id(), 2) << "no second pack: the only one";
    EXPECT_EQ(NextStagePack(packs, pays, 2, false)->id(), 2);
    EXPECT_EQ(NextStagePack(StagePacks({}), pays, 0, false), nullptr);
    EXPECT_EQ(NextStagePack(StagePacks({{1, 9999}}), pays, 1, false), nullptr);
    // A first offer does not consult the ladder, so a pack can come back even though its pay id
    // finds no product. With a previous pack of 1, the same table gives null.
    EXPECT_EQ(NextStagePack(StagePacks({{1, 9999}}), pays, 0, false)->id(), 1) << "the entry pack is still scheduled";
}

TEST(StageLadder, SettingsNeedAllFourKeysAsIntegers) {
    cfg::PBStageGiftPackConfigs stage;
    auto set = [&stage](const char* key, const char* value) { (*stage.mutable_cfgs())[key].set_value(value); };
    set("stageGiftNum", "6");
    set("stageGiftOpenCd", "24");
    set("stageGiftDecade", "48");
    platform::log::Capture capture;
    // Three of the four keys are present, and the missing one makes the whole result empty instead
    // of falling back to a default.
    EXPECT_FALSE(ParseStageGiftTimes(stage));
    EXPECT_TRUE(capture.Contains("StageGiftPackCtr parse time error cfg is :"));
    set("stageGiftCD", "1.5");
    EXPECT_FALSE(ParseStageGiftTimes(stage));
    set("stageGiftCD", "12");
    const auto times = ParseStageGiftTimes(stage);
    ASSERT_TRUE(times);
    EXPECT_EQ(times->stageGiftNum, 6);
    EXPECT_EQ(times->stageGiftCD, 12);

    cfg::PBWeekCircleConfigs week;
    for (const char* key : {"open_cd_pay", "open_cd_free", "gift_decade"}) {
        (*week.mutable_cfgs())[key].set_value("1");
    }
    // Here gift_cd is the absent key. The capture opened earlier is still active, so it records
    // this parser's message too.
    EXPECT_FALSE(ParseWeekCircleTimes(week));
    EXPECT_TRUE(capture.Contains("WeekGiftPackCtr parse time error cfg is :"));
    (*week.mutable_cfgs())["gift_cd"].set_value("120");
    EXPECT_EQ(ParseWeekCircleTimes(week)->giftCd, 120);
}

TEST(WeekCircle, RangesIncludeTheLowerAndExcludeTheUpperBound) {
    cfg::PBWeekCircleGifts gifts;
    auto add = [&gifts](int32_t payId, std::vector<float> maxPay, std::vector<float> lastPay) {
        auto* g = gifts.add_packs();
        g->set_pay_id(payId);
        g->mutable_maxpay()->Add(maxPay.begin(), maxPay.end());
        g->mutable_lastpay()->Add(lastPay.begin(), lastPay.end());
    };
    add(1, {1, 5}, {0, 100});
    add(2, {0, 5}, {0, 100});
    add(3, {5, 100}, {0, 100});
    add(4, {0}, {0, 100}); // a short range never matches
    EXPECT_EQ(ChooseWeekCirclePack(gifts, 0, 0)->pay_id(), 2) << "a player who never paid";
    // The call takes the last payment before the highest one, the reverse of the add helper's
    // order. A highest payment of 4.99 lies in both [1, 5) and [0, 5), and the earlier row wins,
    // so pack 1 is chosen over pack 2. Row order therefore matters where ranges overlap.
    EXPECT_EQ(ChooseWeekCirclePack(gifts, 0, 4.99f)->pay_id(), 1);
    EXPECT_EQ(ChooseWeekCirclePack(gifts, 0, 5)->pay_id(), 3) << "the upper bound falls outside";
    // A last payment of 100 falls outside each row's [0, 100), and with no match the result is
    // null, so callers must check it.
    EXPECT_EQ(ChooseWeekCirclePack(gifts, 100, 1), nullptr);
    // The payment still counts at exactly seven days (604800 seconds) after it was made and drops
    // to zero one second later.
    EXPECT_FLOAT_EQ(EffectiveDay7LastPay(4.99f, 1000, 1000 + 7 * 86400), 4.99f);
    EXPECT_FLOAT_EQ(EffectiveDay7LastPay(4.99f, 1000, 1001 + 7 * 86400), 0.0f);
}

// Holds the inputs of BuildBankShopList together, and rebuilds the list on each call to
// Priorities, so a change to state shows in the next result. Tests identify rows by priority,
// which is why they give each row a distinct one.
struct BankFixture {
    cfg::PBBankGiftPacks table;
    cfg::PBKxPays pays;
    BankShopState state;

    cfg::BankGiftPack* Add(int priority, cfg::EBankGiftType type, int32_t payId, bool recommend = true) {
        auto* row = table.add_gifts();
        row->set_priority(priority);
        row->set_type(type);
        row->set_payid(payId);
        row->set_recommend(recommend);
        // A product is created only for a positive pay id not yet in the table. Two rows with the
        // same pay id thus share one product and its purchase count, and a pay id of 0 leaves the
        // row without a product.
        if (payId > 0 && FindPay(pays, payId) == nullptr) {
            AddPay(pays, payId, 1.0f);
        }
        return row;
    }
    std::vector<int> Priorities(bool collapsed) const {
        std::vector<int> out;
        for (const BankEntry& e : BuildBankShopList(table, pays, state, collapsed)) {
            out.push_back(e.row->priority());
        }
        return out;
    }
};

TEST(BankShopList, CollapsedListHoldsFivePlacesInPriorityOrder) {
    BankFixture f;
    // Rows go in from highest to lowest priority, so an ascending result proves sorting rather
    // than insertion order.
    for (int i = 12; i >= 1; --i) {
        f.Add(i, cfg::EBankGiftType_Diamond, 1000 + i);
    }
    // This row is not recommended: the collapsed list skips it although its priority 0 would put
    // it first, and the full list shows it as the thirteenth entry, at the front.
    f.Add(0, cfg::EBankGiftType_Diamond, 2000, false);
    EXPECT_EQ(f.Priorities(true), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(f.Priorities(false).size(), 13u);
    EXPECT_EQ(f.Priorities(false).front(), 0);
}

TEST(BankShopList, HalfWidthEntriesShareAPlace) {
    BankFixture f;
    f.state.halfWidth = [](cfg::EBankGiftType type) { return type == cfg::EBankGiftType_TokenGift; };
    for (int i = 1; i <= 8; ++i) {
        f.Add(i, i <= 6 ? cfg::EBankGiftType_TokenGift : cfg::EBankGiftType_Diamond, 1000 + i);
    }
    // Places: (1,2) (3,4) (5,6) 7 8 -> all eight fit in five places.
    EXPECT_EQ(f.Priorities(true).size(), 8u);
    f.Add(9, cfg::EBankGiftType_Diamond, 1009);
    EXPECT_EQ(f.Priorities(true).size(), 8u) << "the sixth place ends the list";
}

TEST(BankShopList, ValidityByKindProductGuildAndLimit) {
    BankFixture f;
    f.Add(1, cfg::EBankGiftType_None, 1001);
    // Rows 1 and 2 are refused for their type alone, since product 1001 exists for both.
    f.Add(2, static_cast<cfg::EBankGiftType>(42), 1001);
    f.Add(3, cfg::EBankGiftType_BankGift, 0);
    // The pay id is replaced after Add has created product 1004, which bypasses the helper and
    // leaves a positive id that finds nothing.
    f.Add(4, cfg::EBankGiftType_BankGift, 1004)->set_payid(7777); // names no product
    f.Add(5, cfg::EBankGiftType_BP, 0);
    f.Add(6, cfg::EBankGiftType_GuildGift1, 1006);
    f.Add(7, cfg::EBankGiftType_BankGift, 1007)->set_limit(2);
    f.Add(8, cfg::EBankGiftType_Diamond, 1007)->set_limit(3); // shares the product's count
    EXPECT_EQ(f.Priorities(false), (std::vector<int>{7, 8}));

    // Row 5 has no product and appears once the battle pass is running and unbought; row 6 has one
    // but also waits for the guild conditions.
    f.state.battlePassRunningUnbought = true;
    f.state.guildEventValid = true;
    f.state.inGuild = true;
    EXPECT_EQ(f.Priorities(false), (std::vector<int>{5, 6, 7, 8}));

    f.state.hasBankRecord = true;
    // Purchases are counted by product id, not by pay id or row. A count of 2 reaches row 7's
    // limit of 2 but not row 8's limit of 3; a count of 3 hides both.
    f.state.purchaseCounts["p1007"] = 2;
    EXPECT_EQ(f.Priorities(false), (std::vector<int>{5, 6, 8}));
    f.state.purchaseCounts["p1007"] = 3;
    EXPECT_EQ(f.Priorities(false), (std::vector<int>{5, 6}));
    f.state.hasBankRecord = false;
    EXPECT_EQ(f.Priorities(false), (std::vector<int>{5, 6, 7, 8})) << "without a bank record no limit applies";
}

TEST(BankShopList, ReturnPackRowsTakeTheTwoSlotsInOrder) {
    BankFixture f;
    for (int i = 1; i <= 3; ++i) {
        // These rows carry pay id 0 because their products come from returnPackPay in the state.
        // There are two slots for three rows, so the third row is not shown even when both are
        // filled.
        f.Add(i, cfg::EBankGiftType_SuitReturnGift, 0);
    }
    EXPECT_TRUE(f.Priorities(false).empty()) << "no return pack on offer";
    AddPay(f.pays, 4301, 7.99f);
    AddPay(f.pays, 4302, 5.99f);
    f.state.returnPackPay[0] = 4301;
    f.state.returnPackPay[1] = 4302;
    const auto entries = BuildBankShopList(f.table, f.pays, f.state, false);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].returnSlot, 0);
    EXPECT_EQ(entries[0].product->id(), 4301);
    EXPECT_EQ(entries[1].product->id(), 4302);

    // Slot 0's product is missing: each row tries slot 0, is not shown and takes no slot.
    f.state.returnPackPay[0] = 9999;
    EXPECT_TRUE(BuildBankShopList(f.table, f.pays, f.state, false).empty());
    // Slot 0 gets its valid product back first, so the empty list below is due to the suit
    // settings and not to the missing product.
    f.state.returnPackPay[0] = 4301;
    f.state.allReturnSuitsHeld = true;
    f.state.halfWidth = [](cfg::EBankGiftType type) { return type == cfg::EBankGiftType_SuitReturnGift; };
    f.state.suitReturnTemplateSmall = true;
    EXPECT_TRUE(BuildBankShopList(f.table, f.pays, f.state, false).empty());
}

TEST(BankShopList, StandardEntryCountDoublesMallDiamondsOnce) {
    cfg::BankGiftPack row;
    row.set_type(cfg::EBankGiftType_Diamond);
    cfg::PBKxPay product;
    product.set_diamond(550);
    product.set_type(cfg::EPayType_Mall);
    // Doubling needs four things together: a Diamond row, a Mall product, a bank record (third
    // argument) and an unused double (fourth). The calls below take away the unused double, the
    // record and the row type in turn.
    EXPECT_EQ(StandardEntryCount(row, product, true, true).doubled, true);
    EXPECT_EQ(StandardEntryCount(row, product, true, false).doubled, false) << "the double is used up";
    EXPECT_EQ(StandardEntryCount(row, product, false, true).doubled, false) << "no bank record";
    row.set_type(cfg::EBankGiftType_TokenGift);
    EXPECT_EQ(StandardEntryCount(row, product, true, true).doubled, false);
    EXPECT_EQ(StandardEntryCount(row, product, true, true).count, 550) << "no zone1Num: the diamonds stay";
    // A zone1Num entry replaces the product's diamonds as the count, so 550 becomes 500.
    row.add_zone1num(500);
    EXPECT_EQ(StandardEntryCount(row, product, true, true).count, 500);
}

} // namespace
} // namespace orvel::schema::config
