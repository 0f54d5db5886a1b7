/*
 * Drives the purchase listener with product ids and order ids as a store would report them,
 * against a small pay table and a loaded fixture player. The listener resolves products to pay
 * rows, grants them to the player, and reports through two callbacks that the rig records. Live
 * and recovered purchases take separate entry points but share the record of orders already
 * granted. The tests read the outcome from the returned flag, the player's diamonds, the callback
 * records and the stored save.
 */
#include "shop/purchase/PurchaseListener.h"

#include "platform/core/Log.h"
#include "player/PlayerFixture.h"

#include <gtest/gtest.h>

namespace orvel::shop {
namespace {

using player::PlayerData;
using player::test::PlayerFixture;
using sdk::ESDKType;

// Each row has its own diamond amount, except that the slot spin gives none, so a diamond
// difference shows which rows were granted.
cfg::PBKxPays Pays() {
    cfg::PBKxPays pays;
    const auto add = [&](int32_t id, int32_t diamonds, const char* product) {
        auto* pay = pays.add_pays();
        pay->set_id(id);
        pay->set_price(0.99f);
        pay->set_diamond(diamonds);
        pay->set_product_id(product);
        pay->set_type(cfg::EPayType_GiftPack);
    };
    add(1, 100, "gems_1");
    add(2, 600, "gems_2");
    add(kOneDollarPayId, 10, "one_dollar");
    add(kSlotMachinePayId, 0, "slot_spin");
    add(30, 1000, "twice"); // two rows, one product: which one was paid cannot be told
    add(31, 5, "twice");
    // A row with an empty product id, there to show that asking for the empty product does not
    // match it.
    add(40, 7, "");
    return pays;
}

// Member order matters: player refers into fixture, and the listener is built with player and a
// callback that returns pays, so all three come before it. The callbacks hold this, so a copied
// rig would still report to the original.
struct ListenerRig {
    ListenerRig()
        : player(fixture.MakeLoaded()), listener(ESDKType::Google, [this] { return &pays; }, player,
                                                 {.totalPaymentEvents = [this] { ++totals; },
                                                  .resumeOrders =
                                                      [this](const std::vector<const cfg::PBKxPay*>& rows) {
                                                          // Keeps the ids rather than the row pointers, so the
                                                          // record can be compared with plain numbers from the
                                                          // case table.
                                                          std::vector<int32_t> ids;
                                                          for (const auto* row : rows) {
                                                              ids.push_back(row->id());
                                                          }
                                                          resumed.push_back(ids);
                                                      }}) {}

    PlayerFixture fixture;
    cfg::PBKxPays pays = Pays();
    PlayerData& player;
    PurchaseListener listener;
    int totals = 0;
    std::vector<std::vector<int32_t>> resumed;
};

TEST(PurchaseListener, GrantsWhatHasASingleRowOncePerOrder) {
    struct Grant {
        std::vector<std::string> products;
        std::string order;
        bool resume;
        bool granted;
    };
    // Expected totals after all of a case's grants have run. For example, gems_1 and gems_2 in one
    // order give 100 + 600 = 700 diamonds but a single payment event. An order refused or repeated
    // adds nothing to either figure.
    struct Case {
        const char* name;
        std::vector<Grant> grants;
        int32_t diamonds;
        int totals;
        std::vector<std::vector<int32_t>> resumed;
        int32_t slotBuyTimes;
        int32_t oneDollarDoubleTimes;
    };
    const Case cases[] = {
        {"live purchase", {{{"gems_1"}, "GPA.1", false, true}}, 100, 1, {}, 0, 0},
        {"two products in one order", {{{"gems_1", "gems_2"}, "GPA.1", false, true}}, 700, 1, {}, 0, 0},
        {"the same order again, live or recovered",
         {{{"gems_1"}, "GPA.1", false, true}, {{"gems_1"}, "GPA.1", true, false}},
         100,
         1,
         {},
         0,
         0},
        {"a product without a row holds back the whole order",
         {{{"gems_2", "nope"}, "GPA.2", false, false}},
         0,
         0,
         {},
         0,
         0},
        {"a product on two rows is refused", {{{"twice"}, "GPA.3", true, false}}, 0, 0, {}, 0, 0},
        {"no order id", {{{"gems_1"}, "", false, false}}, 0, 0, {}, 0, 0},
        {"recovered one-dollar product", {{{"one_dollar"}, "GPA.4", true, true}}, 10, 1, {{701}}, 0, 1},
        {"live one-dollar product adds nothing to the server record",
         {{{"one_dollar"}, "GPA.5", false, true}},
         10,
         1,
         {},
         0,
         0},
        {"recovered slot spin", {{{"slot_spin"}, "GPA.6", true, true}}, 0, 1, {{777}}, 1, 0},
        {"recovered slot spin found twice owes one spin",
         {{{"slot_spin"}, "GPA.6", true, true}, {{"slot_spin"}, "GPA.6", true, false}},
         0,
         1,
         {{777}},
         1,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig for each case, because an order is granted only once per player and cases
        // reuse ids such as GPA.1.
        ListenerRig rig;
        const int32_t before = rig.player.Diamond();
        for (const auto& g : c.grants) {
            // The flag picks the entry point, and the difference shows in the one-dollar product:
            // both roads give 10 diamonds, but only the recovered one raises the double counter to
            // 1 and reports row 701 as resumed.
            const bool granted = g.resume ? rig.listener.OnResumePurchasedCompleted(g.products, g.order)
                                          : rig.listener.OnPurchaseCompleted(g.products, g.order);
            EXPECT_EQ(granted, g.granted) << g.order;
        }
        EXPECT_EQ(rig.player.Diamond() - before, c.diamonds);
        EXPECT_EQ(rig.totals, c.totals);
        EXPECT_EQ(rig.resumed, c.resumed);
        EXPECT_EQ(rig.player.UserDB().base().onedollardoubletimes(), c.oneDollarDoubleTimes);
        // The spin owed is in the grant's own save.
        ASSERT_TRUE(rig.fixture.store.stored.has_value() || c.totals == 0);
        // A case with no granted order may leave no save at all, so the stored value is read only
        // where a grant must have written one.
        if (c.totals > 0) {
            EXPECT_EQ(rig.fixture.store.stored->slotbuytimes(), c.slotBuyTimes);
        }
    }
}

// The ambiguity is logged when the products are first resolved, and asking again adds no second
// line. Only the doubled product is refused: gems_2 still resolves.
TEST(PurchaseListener, ARefusedProductIsLoggedOnceAndOtherProductsGoOn) {
    ListenerRig rig;
    platform::log::Capture logs;
    const std::vector<std::string> twice{"twice"};
    EXPECT_FALSE(rig.listener.HasRows(twice));
    EXPECT_FALSE(rig.listener.HasRows(twice));
    EXPECT_EQ(logs.Count("product twice is on pay rows 30 and 31"), 1u);
    EXPECT_TRUE(rig.listener.HasRows(std::vector<std::string>{"gems_2"}));
    EXPECT_FALSE(rig.listener.HasRows(std::vector<std::string>{""})) << "a row without a product id sells nothing";
}

TEST(PurchaseListener, TheProductMapHoldsTheCachedRowsSoLaterPricesShow) {
    ListenerRig rig;
    // Builds the product map before the row changes. Left to the purchase, the map would be built
    // from the changed row, and the test could not tell a kept pointer from a copy.
    rig.listener.LazyInitPays();
    // The index is zero-based, so this is the gems_2 row: its 600 becomes 900, and the purchase
    // must grant the new amount.
    rig.pays.mutable_pays(1)->set_diamond(900); // written into the cached row after the map was built
    const int32_t before = rig.player.Diamond();
    EXPECT_TRUE(rig.listener.OnPurchaseCompleted(std::vector<std::string>{"gems_2"}, "GPA.7"));
    EXPECT_EQ(rig.player.Diamond() - before, 900);
}

// The listener asks for the table through a callback, which returns null at first. That failed
// attempt must not be remembered as an empty map, or the purchase after the table arrives would
// find no row for gems_1.
TEST(PurchaseListener, WithoutATableNothingIsGrantedAndALaterUseTriesAgain) {
    PlayerFixture fixture;
    PlayerData& player = fixture.MakeLoaded();
    cfg::PBKxPays pays = Pays();
    const cfg::PBKxPays* table = nullptr;
    // No callbacks are supplied here, and the purchase below still has to succeed without them.
    PurchaseListener listener(ESDKType::Google, [&] { return table; }, player, {});
    const std::vector<std::string> ids{"gems_1"};
    EXPECT_FALSE(listener.HasRows(ids));
    table = &pays;
    EXPECT_TRUE(listener.OnPurchaseCompleted(ids, "GPA.8"));
}

} // namespace
} // namespace orvel::shop
