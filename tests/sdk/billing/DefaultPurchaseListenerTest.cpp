/*
 * Checks that DefaultPurchaseListener turns a store order into player rewards at most once per
 * order key. The rig joins a loaded player, three pay rows and a listener whose callbacks count
 * the total-payment sends and collect the ids of resumed rows. Live and recovered orders enter
 * through two different methods but share one record of granted keys, which the table exercises by
 * sending the same key down both.
 */
#include "sdk/billing/DefaultPurchaseListener.h"

#include "platform/core/Log.h"
#include "player/PlayerFixture.h"

#include <gtest/gtest.h>

namespace orvel::sdk::billing {
namespace {

using player::PlayerData;
using player::test::PlayerFixture;

// The slot row is worth no diamonds, so a spin's effect shows up in slotbuytimes instead.
cfg::PBKxPays Pays() {
    cfg::PBKxPays pays;
    const auto add = [&](int32_t id, float price, int32_t diamonds, const char* product) {
        auto* pay = pays.add_pays();
        pay->set_id(id);
        pay->set_price(price);
        pay->set_diamond(diamonds);
        pay->set_product_id(product);
        pay->set_type(cfg::EPayType_GiftPack);
    };
    add(1, 0.99f, 100, "gems_1");
    add(2, 4.99f, 600, "gems_2");
    add(kSlotMachinePayId, 1.99f, 0, "slot_spin");
    return pays;
}

struct ListenerRig {
    ListenerRig()
        : player(fixture.MakeLoaded()), listener(ESDKType::Google, pays, player,
                                                 {.totalPaymentEvents = [this] { ++totals; },
                                                  .resumeOrders =
                                                      [this](const std::vector<const cfg::PBKxPay*>& rows) {
                                                          // Ids are copied out, so comparing them later does
                                                          // not depend on the row pointers.
                                                          std::vector<int32_t> ids;
                                                          for (const auto* row : rows) {
                                                              ids.push_back(row->id());
                                                          }
                                                          resumed.push_back(ids);
                                                      }}) {}

    // Members are initialised in declared order. The listener needs pays and player before it, and
    // its callbacks write to totals and resumed, which come after it, so they may run only once
    // the rig is complete.
    PlayerFixture fixture;
    cfg::PBKxPays pays = Pays();
    PlayerData& player;
    DefaultPurchaseListener listener;
    int totals = 0;
    std::vector<std::vector<int32_t>> resumed;
};

TEST(DefaultPurchaseListener, GrantsEachOrderOnceAndOnlyWithRows) {
    struct Grant {
        std::vector<std::string> products;
        std::string order;
        bool resume;
        bool granted;
    };
    struct Case {
        const char* name;
        std::vector<Grant> grants;
        int32_t diamonds; // gained in all
        int totals;       // total-payment sends
        std::vector<std::vector<int32_t>> resumed;
        int32_t slotBuyTimes;
    };
    // An order is granted whole or not at all: gems_2 alone is worth 600, but with unknown beside
    // it the player gains 0. A key is spent by its first grant, so GPA.1 sent three times gives
    // 100, while GPA.1 and GPA.2 together give 200. Recovered orders reach resumeOrders and live
    // ones do not; a recovered spin raises slotbuytimes to 1 where a live one leaves it at 0.
    const Case cases[] = {
        {"live purchase", {{{"gems_1"}, "GPA.1", false, true}}, 100, 1, {}, 0},
        {"the same order again, live or recovered",
         {{{"gems_1"}, "GPA.1", false, true}, {{"gems_1"}, "GPA.1", false, false}, {{"gems_1"}, "GPA.1", true, false}},
         100,
         1,
         {},
         0},
        {"two orders of one product",
         {{{"gems_1"}, "GPA.1", false, true}, {{"gems_1"}, "GPA.2", false, true}},
         200,
         2,
         {},
         0},
        {"a product without a row grants nothing of the order",
         {{{"gems_2", "unknown"}, "GPA.3", false, false}},
         0,
         0,
         {},
         0},
        {"no order key", {{{"gems_1"}, "", false, false}}, 0, 0, {}, 0},
        {"no products", {{{}, "GPA.4", true, false}}, 0, 0, {}, 0},
        {"recovered order", {{{"gems_2"}, "GPA.5", true, true}}, 600, 1, {{2}}, 0},
        {"recovered slot spin", {{{"slot_spin"}, "GPA.6", true, true}}, 0, 1, {{777}}, 1},
        {"live slot spin owes nothing", {{{"slot_spin"}, "GPA.7", false, true}}, 0, 1, {}, 0},
        {"recovered by token when the order id is empty", {{{"gems_1"}, "tok.abc", true, true}}, 100, 1, {{1}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ListenerRig rig;
        // The loaded player may already have diamonds, so the gain is measured against this.
        const int32_t before = rig.player.Diamond();
        for (const auto& g : c.grants) {
            const bool granted = g.resume ? rig.listener.OnResumePurchasedCompleted(g.products, g.order)
                                          : rig.listener.OnPurchaseCompleted(g.products, g.order);
            EXPECT_EQ(granted, g.granted) << g.order;
        }
        EXPECT_EQ(rig.player.Diamond() - before, c.diamonds);
        EXPECT_EQ(rig.totals, c.totals);
        EXPECT_EQ(rig.resumed, c.resumed);
        EXPECT_EQ(rig.player.Data()->slotbuytimes(), c.slotBuyTimes);
        for (const auto& g : c.grants) {
            // WasGranted speaks of the key, not of one call: after the refused repeats, GPA.1
            // still counts as granted by the first.
            const bool anyGranted = std::any_of(c.grants.begin(), c.grants.end(), [&](const Grant& other) {
                return other.order == g.order && other.granted;
            });
            EXPECT_EQ(rig.listener.WasGranted(g.order), anyGranted) << g.order;
        }
    }
}

TEST(DefaultPurchaseListener, AMissingRowIsLoggedAndKeepsThePurchase) {
    ListenerRig rig;
    platform::log::Capture logs;
    const std::vector<std::string> ids{"gems_1", "unknown"};
    // One missing row is enough for false, though gems_1 has its own.
    EXPECT_FALSE(rig.listener.HasRows(ids));
    EXPECT_TRUE(logs.Contains("product unknown has no pay row", platform::log::Level::Error));
    EXPECT_FALSE(rig.listener.WasGranted("GPA.9"));
    EXPECT_TRUE(rig.listener.HasRows(std::vector<std::string>{"gems_2"}));
}

} // namespace
} // namespace orvel::sdk::billing
