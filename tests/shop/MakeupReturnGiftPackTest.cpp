// The returning-player suit packs over the player fixture: the pair on offer through the player's level,
// tasks and UTC clock, the suits' pieces, and whether both suits are had.

#include "player/PlayerFixture.h"
#include "shop/packs/MakeupReturnGiftPackController.h"

#include "PBKxPay.pb.h"
#include "PBMakeupReturnGiftPack.pb.h"
#include "player/Grants.h"

#include <gtest/gtest.h>

#include <memory>

namespace orvel::shop::packs {
namespace {

using player::test::PlayerFixture;
using player::test::Table;
namespace items = player::test::items;

constexpr int64_t kOpen = 1'800'000'000;
constexpr int64_t kDay = 86400;
constexpr int32_t kUnknownSuit = 999; // not in the item catalogue
constexpr int32_t kTask = 42;

// Two offers are listed with order 2 ahead of order 1, and the order-2 suit is also the dearer one
// (9.99 against 4.99). The gates are level 3, kTask and a window that starts at kOpen. The price
// sits in the pay table, so each pack's giftpay_id needs a matching row there.
std::vector<test::FixtureAsset> Tables() {
    cfg::PBNewReturnPackConditions conditions;
    auto* row = conditions.add_conditions();
    row->set_level_condition(3);
    row->set_task_condition(kTask);
    // Counted in days from the opening: read one day after kOpen, the window has 7 - 1 = 6 days
    // left, which is the 6 * kDay expected of GetSurplusSeconds.
    row->set_levelgift_time(7);
    row->mutable_levelgift_opentime()->set_seconds(kOpen);
    cfg::PBNewReturnPacks packs;
    const struct { int32_t order, suit, pay; } rows[] = {{2, kUnknownSuit, 3002}, {1, items::kSuit, 3001}};
    for (const auto& r : rows) {
        auto* pack = packs.add_packs();
        pack->set_returngift_order(r.order);
        pack->set_returngift_id(r.suit);
        pack->set_giftpay_id(r.pay);
    }
    cfg::PBKxPays pays;
    for (const auto& [id, price] : {std::pair{3001, 4.99f}, std::pair{3002, 9.99f}}) {
        auto* pay = pays.add_pays();
        pay->set_id(id);
        pay->set_price(price);
    }
    return {Table("PBNewReturnPackConditions", conditions), Table("PBNewReturnPacks", packs), Table("PBKxPays", pays)};
}

class MakeupReturnGiftPack : public ::testing::Test {
protected:
    MakeupReturnGiftPack() : fixture(Tables()) {}

    // Leaves the player past each gate, at level 5 with kTask complete, so a test only has to undo
    // the condition it is about.
    void SetUp() override {
        player::FeatureFactories factories;
        // The clock callback reads the fixture's now on each call, so a test can move time after
        // the controller has been built. Capturing the value instead would freeze it at the SetUp
        // time.
        factories.Set(player::FeatureSlot::MakeupReturnGiftPackController, [this](player::PlayerData& p) {
            return std::make_unique<MakeupReturnGiftPackController>(MakeupReturnGiftPackController::Context{
                .player = p, .configs = *fixture.configs, .utcNow = [this] { return now; }});
        });
        player::PlayerData& made = fixture.MakeLoaded(std::move(factories));
        made.Data()->set_level(5);
        made.Data()->add_complete_task_ids(kTask);
        packs = MakeupReturnGiftPackController::Of(made);
        ASSERT_NE(packs, nullptr);
    }

    PlayerFixture fixture;
    int64_t now = kOpen + kDay;
    // Not owned here: the factory hands the controller over as a unique_ptr, and SetUp looks it up
    // again through Of.
    MakeupReturnGiftPackController* packs = nullptr;
};

TEST_F(MakeupReturnGiftPack, ThePricierSuitTakesIndexZeroWithItsProduct) {
    EXPECT_TRUE(packs->IsVaild());
    EXPECT_EQ(packs->GetGiftId(0), kUnknownSuit);
    EXPECT_EQ(packs->GetPayId(0), 3002);
    EXPECT_EQ(packs->GetGiftId(1), items::kSuit);
    EXPECT_EQ(packs->GetPayId(1), 3001);
    // The pair fills indexes 0 and 1, so an index past it answers 0 as its suit id.
    EXPECT_EQ(packs->GetGiftId(2), 0);
    EXPECT_FLOAT_EQ(packs->GetPrice(3001), 4.99f);
    // GetPrice takes a pay id, not an index into the pair: 1 has no pay row and gives 0.
    EXPECT_FLOAT_EQ(packs->GetPrice(1), 0.0f);
    EXPECT_EQ(packs->GetSurplusSeconds().count(), 6 * kDay);
}

// Each case breaks a single gate and keeps the other two open. The opening is missed by one
// second, the level is 2 where 3 is asked, or the task is absent. The cases share one controller,
// so its answers have to follow the player and the clock as they are now.
TEST_F(MakeupReturnGiftPack, NothingIsOfferedBeforeTheGatesOpen) {
    const struct {
        const char* name;
        int64_t at;
        int32_t level;
        bool taskDone;
    } cases[] = {{"BeforeTheOpening", kOpen - 1, 5, true},
                 {"BelowTheLevel", kOpen + kDay, 2, true},
                 {"TaskNotDone", kOpen + kDay, 5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        now = c.at;
        fixture.player->Data()->set_level(c.level);
        // SetUp and earlier cases leave kTask in the list, so it is emptied before the case
        // decides whether to add it.
        fixture.player->Data()->clear_complete_task_ids();
        if (c.taskDone) {
            fixture.player->Data()->add_complete_task_ids(kTask);
        }
        EXPECT_FALSE(packs->IsVaild());
        EXPECT_EQ(packs->GetGiftId(0), 0);
        EXPECT_EQ(packs->GetPayId(1), 0);
    }
}

TEST_F(MakeupReturnGiftPack, TheSuitAndItsPiecesBelongToTheOffer) {
    const struct {
        int32_t item;
        bool inSuit;
    } cases[] = {{items::kSuit, true}, {items::kSuitShoes, true}, {items::kBomb, false}};
    for (const auto& c : cases) {
        const cfg::PBItem* item = fixture.configs->GetItem(c.item);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(packs->IsInCurrentSuit(*item), c.inSuit) << c.item;
    }
}

TEST_F(MakeupReturnGiftPack, BothSuitsHadOnceTheKnownOneIsComplete) {
    // The pair's other suit is not in the catalogue: it counts as had.
    EXPECT_FALSE(packs->IsAllSuitCompleted());
    // The pieces are granted one by one without granting the suit item, so completion has to come
    // from the pieces held: two of three is still incomplete, and the shoes turn the answer to
    // true.
    player::Grants(*fixture.player).AddItem(items::kSuitTop, 1, player::EItemReason::None);
    player::Grants(*fixture.player).AddItem(items::kSuitSkirt, 1, player::EItemReason::None);
    EXPECT_FALSE(packs->IsAllSuitCompleted()) << "one piece missing";
    player::Grants(*fixture.player).AddItem(items::kSuitShoes, 1, player::EItemReason::None);
    EXPECT_TRUE(packs->IsAllSuitCompleted());
}

} // namespace
} // namespace orvel::shop::packs
