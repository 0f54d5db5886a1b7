// The gacha over the player fixture: weighted draws without replacement on a scripted random source, the
// stock kept in the save (and clamped when the config lowers it), the free draw's instant, the version
// reset, and a draw that takes its price, stock and prizes in one save or changes nothing at all.

#include "../activity/RecordedEvents.h"
#include "liveops/gacha/GachaController.h"
#include "player/PlayerFixture.h"
#include "schema/config/TableRandom.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <vector>

namespace orvel::liveops::gacha {
namespace {

using player::test::PlayerFixture;
using player::test::Table;
namespace items = player::test::items;

// Tables() files its row under this number and Entry() carries it as the version, so the two have
// to change together.
constexpr int32_t kVersion = 3;
constexpr int64_t kStart = 1'800'000'000;
constexpr int64_t kEnd = kStart + 7 * 86400;
// The ten-draw costs nine times this, 180 diamonds, as the ten-draw test checks.
constexpr int32_t kPrice = 20;
// Equal to the hour that SetUp puts between kStart and now, so a free draw stamped at kStart is
// ready again exactly now.
constexpr int32_t kFreeSeconds = 3600;

// One prize, filled by position in the tests, so the order of the fields matters. `unit` is the
// amount one draw grants and `sell` is how many draws the prize has. A prize's place in the list
// is its index in the draw results and its key in gachabuytimes.
struct PrizeRow {
    int32_t item, unit, sell, chance, rare;
};

// Hands out the values it was given, then 0.
class ScriptedRandom final : public schema::config::ITableRandom {
public:
    // The value is handed out without a check against the bounds, so a script has to stay inside
    // the range the controller asks for. The upper bound is kept because it shows the total weight
    // of the draw.
    int32_t Range(int32_t minInclusive, int32_t maxExclusive) override {
        bounds.push_back(maxExclusive);
        if (values.empty()) {
            // With no script left the draw lands on the first prize that still has stock.
            // GachaOfTen relies on this: four bombs, then six stars.
            return minInclusive;
        }
        const int32_t value = values.front();
        values.pop_front();
        return value;
    }
    double RangeReal(double min, double) override { return min; }

    std::deque<int32_t> values;
    std::vector<int32_t> bounds;
};

std::vector<test::FixtureAsset> Tables(const std::vector<PrizeRow>& prizes) {
    cfg::PBGachaEvent table;
    cfg::PBGachaEventItem& row = (*table.mutable_configs())[kVersion];
    row.set_activityid(GachaController::kActivityId);
    row.set_gacharewardpic("Gacha_Role");
    row.set_gachaprice(kPrice);
    row.set_freetime(kFreeSeconds);
    // Each prize adds one entry to all five lists, which keeps them the same length. A row with
    // uneven lists is refused as a whole, as the broken-list test shows.
    for (const PrizeRow& p : prizes) {
        row.add_gachalist(p.item);
        row.add_unitnum(p.unit);
        row.add_sellnum(p.sell);
        row.add_chance(p.chance);
        row.add_rare(p.rare);
    }
    cfg::PBEventOverallConfig gates;
    auto& gate = (*gates.mutable_configs())[GachaController::kActivityId];
    gate.set_activityid(GachaController::kActivityId);
    // The gate wants a level above this one, so SetUp's level 5 is the lowest that opens it.
    gate.set_level(4);
    return {Table("PBGachaEvent", table), Table("PBEventOverallConfig", gates)};
}

::pb::ActivityEntry Entry(int64_t start = kStart, int64_t end = kEnd) {
    ::pb::ActivityEntry entry;
    entry.set_aid(GachaController::kActivityId);
    entry.set_version(kVersion);
    entry.set_stime(start);
    entry.set_etime(end);
    return entry;
}

// SetUp builds the player and its controller but leaves Init to the tests, since each chooses its
// own window and may change the save first. Tests that need a second start build their own
// controller over the same player and random source.
class Gacha : public ::testing::Test {
protected:
    // A bomb prize (weight 3, one draw), a suit's top (weight 1, one draw, rare) and diamonds (weight 2, two draws).
    explicit Gacha(std::vector<PrizeRow> prizes = {{items::kBomb, 2, 1, 3, 1},
                                                   {items::kSuitTop, 1, 1, 1, 2},
                                                   {items::kDiamond, 5, 2, 2, 1}})
        : fixture(Tables(prizes)) {}

    // The save as it was before the game started (the controller reads it at Init).
    virtual void Prepare(cfg::PBKxPlayer& record) {}

    // The factory has to be registered before MakeLoaded, which takes the factories. The device
    // clock and the server time are then set to the same instant, one hour into the window.
    void SetUp() override {
        fixture.SetUnix(kStart + 3600);
        player::FeatureFactories factories;
        factories.Set(player::FeatureSlot::GachaCtrl, [this](player::PlayerData& p) {
            return std::make_unique<GachaController>(p, GachaContext{.configs = *fixture.configs, .random = &random});
        });
        player::PlayerData& made = fixture.MakeLoaded(std::move(factories));
        made.Data()->set_level(5);
        made.RefreshServerTime(kStart + 3600);
        // Runs after the load and before any Init, so what a subclass writes here is what the
        // controller finds as the saved state.
        Prepare(*made.Data());
        gacha = GachaController::Of(made);
        ASSERT_NE(gacha, nullptr);
    }

    player::PlayerData& Player() { return *fixture.player; }
    const cfg::PBKxPlayer& Stored() { return *fixture.store.stored; }
    // The draws taken according to the save, copied into an ordered map so that a test can compare
    // them in one step. A prize that was never drawn has no key.
    std::map<int32_t, int32_t> Taken() {
        std::map<int32_t, int32_t> taken;
        for (const auto& [index, count] : Player().Data()->gachabuytimes()) {
            taken[index] = count;
        }
        return taken;
    }
    // The draws left according to the controller's own items. Set beside Taken(), it shows whether
    // memory and save agree.
    std::vector<int32_t> Left() {
        std::vector<int32_t> left;
        for (const GachaItemData& item : gacha->Items()) {
            left.push_back(item.canbuyTimes);
        }
        return left;
    }

    PlayerFixture fixture;
    ScriptedRandom random;
    // Borrowed from the player, which owns the controller: it must not be used once the player is
    // gone.
    GachaController* gacha = nullptr;
};

TEST_F(Gacha, EachDrawPicksByWeightTimesDrawsLeftAndLowersTheStock) {
    gacha->Init(Entry());
    // Weights: bomb 3 x 1, top 1 x 1, diamonds 2 x 2: the ranges [0,3) [3,4) [4,8).
    const struct {
        int32_t r;
        int expected;
    } cases[] = {{0, 0}, {2, 0}, {3, 1}, {4, 2}, {7, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.r);
        // The case before left one draw in the save. Without this clear the stock would start
        // lower and the total would no longer be 8.
        Player().Data()->mutable_gachabuytimes()->clear();
        GachaController fresh(Player(), GachaContext{.configs = *fixture.configs, .random = &random});
        fresh.Init(Entry());
        random.values = {c.r};
        random.bounds.clear();
        EXPECT_EQ(fresh.GetRewardByWeight(), c.expected);
        // One call per draw, with 3 x 1 + 1 x 1 + 2 x 2 = 8 as the exclusive bound. A value of 3
        // is just past the bomb's range and so picks the top.
        EXPECT_EQ(random.bounds, std::vector<int32_t>{8});
        EXPECT_EQ(Player().Data()->gachabuytimes().at(c.expected), 1);
    }
}

TEST_F(Gacha, EveryValueOfTheRangeDrawsInProportionToTheWeights) {
    gacha->Init(Entry());
    // Over each value of the first draw's range once, the bomb (3) wins three times as often as the top (1).
    std::map<int, int> wins;
    for (int32_t r = 0; r < 8; ++r) {
        GachaController fresh(Player(), GachaContext{.configs = *fixture.configs, .random = &random});
        // Clearing after the constructor is early enough, because the saved draws are read at
        // Init.
        Player().Data()->mutable_gachabuytimes()->clear();
        fresh.Init(Entry());
        random.values = {r};
        ++wins[fresh.GetRewardByWeight()];
    }
    // The eight values split as 3 + 1 + 4. The diamonds win four times with a weight of only 2,
    // because their two draws count as well.
    EXPECT_EQ(wins, (std::map<int, int>{{0, 3}, {1, 1}, {2, 4}}));
}

TEST_F(Gacha, ADrawnOutPrizeIsNeverDrawnAgainAndAnEmptyMachineChangesNothing) {
    gacha->Init(Entry());
    // The total shrinks with the stock: 8 at first, 5 without the bomb, 4 without the top, then 2
    // for the last diamonds. Zero fits each of these ranges and picks the first prize left.
    random.values = {0, 0, 0, 0};
    // The bomb goes first; then the range starts at the top (weight 1), then the diamonds twice.
    EXPECT_EQ(gacha->GetRewardByWeight(), 0);
    EXPECT_EQ(gacha->GetRewardByWeight(), 1);
    EXPECT_EQ(gacha->GetRewardByWeight(), 2);
    EXPECT_EQ(gacha->GetRewardByWeight(), 2);
    EXPECT_EQ(Left(), (std::vector<int32_t>{0, 0, 0}));
    random.bounds.clear();
    // An empty machine also answers 0, which is the bomb's index. Only the untouched bounds and
    // the unchanged save tell the two apart.
    EXPECT_EQ(gacha->GetRewardByWeight(), 0);
    EXPECT_TRUE(random.bounds.empty()) << "nothing left to weigh: no random number is taken";
    EXPECT_EQ(Taken(), (std::map<int32_t, int32_t>{{0, 1}, {1, 1}, {2, 2}}));
    EXPECT_TRUE(gacha->IsGachaGetedAllRewards());
    // The level and the window would still show the entry here; the empty stock alone hides it.
    EXPECT_FALSE(gacha->IsShowActivityEntry());
}

class GachaWithSavedDraws : public Gacha {
protected:
    void Prepare(cfg::PBKxPlayer& record) override {
        // The same start as Entry() has, so Init counts the saved draws as part of the running
        // activity. A later start would clear them.
        record.set_gachastime(kStart);
        (*record.mutable_gachabuytimes())[0] = 5; // more than the bomb's stock of 1 (the config was lowered)
        (*record.mutable_gachabuytimes())[2] = 1;
        record.mutable_gachafreetime()->set_seconds(kStart);
    }
};

// The bomb has 1 - 5, held at 0; the top is untouched at 1; the diamonds have 2 - 1 = 1. The two
// draws left are the sum of these, so a negative stock would spoil it.
TEST_F(GachaWithSavedDraws, SavedDrawsAreTakenFromTheStockNeverBelowZero) {
    gacha->Init(Entry());
    EXPECT_EQ(Left(), (std::vector<int32_t>{0, 1, 1}));
    EXPECT_EQ(gacha->GetRewardNum(), 2);
}

TEST_F(GachaWithSavedDraws, ALaterActivityStartClearsTheDrawsButKeepsTheFreeDrawTime) {
    // Made before Init so that the start event is caught. Its activityId field carries the
    // version, 3 here, and not the activity's id.
    liveops::activity::test::RecordedEvents events;
    gacha->Init(Entry(kStart + 60, kEnd));
    EXPECT_EQ(events.Fields("ev_gacha_start", {"activityId"}), std::to_string(kVersion));
    EXPECT_EQ(Left(), (std::vector<int32_t>{1, 1, 2}));
    EXPECT_TRUE(Stored().gachabuytimes().empty());
    EXPECT_EQ(Stored().gachastime(), kStart + 60);
    // Only the draws belong to one run of the activity. Keeping this time means that a new start
    // does not hand out an extra free draw.
    EXPECT_EQ(Stored().gachafreetime().seconds(), kStart);
    EXPECT_EQ(fixture.store.saves, 1);
}

TEST_F(GachaWithSavedDraws, OnlyTheFirstEntryAfterTheStartIsTaken) {
    gacha->Init(Entry());
    // Had this entry been taken, its later start would have cleared the saved draws, as in the
    // test above: the stock would read 1, 1, 2 and one save would be counted.
    gacha->Init(Entry(kStart + 60, kEnd));
    EXPECT_EQ(Left(), (std::vector<int32_t>{0, 1, 1}));
    EXPECT_EQ(fixture.store.saves, 0);
}

TEST_F(Gacha, TheFreeDrawComesBackExactlyFreetimeAfterTheLastOne) {
    gacha->Init(Entry());
    EXPECT_TRUE(gacha->CheckFree()) << "never taken";
    const int64_t now = kStart + 3600;
    const struct {
        int64_t last;
        bool free;
    } cases[] = {{now - kFreeSeconds - 1, true}, {now - kFreeSeconds, true}, {now - kFreeSeconds + 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.last);
        Player().Data()->mutable_gachafreetime()->set_seconds(c.last);
        EXPECT_EQ(gacha->CheckFree(), c.free);
        EXPECT_EQ(gacha->IsRed(), c.free);
    }
}

// The start second belongs to the window and the end second does not. The time left is counted to
// the end, 604800 - 3600 = 601200 seconds for both open cases, and is 0 outside the window, even
// before the start.
TEST_F(Gacha, TheWindowFollowsTheDeviceUtcClock) {
    const struct {
        const char* name;
        int64_t start, end;
        bool valid;
        double surplus;
    } cases[] = {{"running", kStart, kEnd, true, double(kEnd - kStart - 3600)},
                 {"ends now", kStart, kStart + 3600, false, 0},
                 {"starts now", kStart + 3600, kEnd, true, double(kEnd - kStart - 3600)},
                 {"not yet", kStart + 3601, kEnd, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A controller keeps the first entry it is given, so each window needs a new one.
        GachaController fresh(Player(), GachaContext{.configs = *fixture.configs, .random = &random});
        fresh.Init(Entry(c.start, c.end));
        EXPECT_EQ(fresh.IsActivityValid(), c.valid);
        EXPECT_EQ(fresh.IsShowActivityEntry(), c.valid);
        EXPECT_DOUBLE_EQ(fresh.GetSurplusTime().TotalSeconds(), c.surplus);
    }
}

TEST_F(Gacha, ASingleDrawTakesItsPriceStockAndPrizeInOneSave) {
    Player().SetDiamond(1000);
    gacha->Init(Entry());
    // Drops whatever the set-up and Init saved, so that the 1 expected below is the draw's own
    // save.
    fixture.store.saves = 0;
    random.values = {0};
    GachaDrawResult single = gacha->Draw(GachaDrawKind::Single);
    ASSERT_TRUE(single);
    EXPECT_EQ(single.indexes, std::vector<int32_t>{0});
    EXPECT_EQ(Player().Diamond(), 1000 - kPrice);
    // One draw lowers the stock by one but grants the row's unit number, two bombs.
    EXPECT_EQ(Player().GetProp(items::kBomb), 2);
    EXPECT_EQ(fixture.store.saves, 1);
    EXPECT_EQ(Stored().gachabuytimes().at(0), 1);
    EXPECT_TRUE(Player().NeedUpload());
}

TEST_F(Gacha, DiamondPrizesArriveWithTheDrawItself) {
    // Exactly the price, so the balance passes through zero: 20 - 20 + 5 = 5. The single save
    // already holds both the payment and the prize.
    Player().SetDiamond(kPrice);
    gacha->Init(Entry());
    random.values = {4}; // the diamonds
    fixture.store.saves = 0;
    GachaDrawResult drawn = gacha->Draw(GachaDrawKind::Single);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(Player().Diamond(), 5);
    EXPECT_EQ(fixture.store.saves, 1);
    EXPECT_EQ(fixture.store.stored->gachabuytimes().at(2), 1);
}

TEST_F(Gacha, RefusedDrawsChangeNothing) {
    gacha->Init(Entry());
    // Ready again at kStart + 6600, while now is kStart + 3600.
    Player().Data()->mutable_gachafreetime()->set_seconds(kStart + 3000); // the free draw waits
    const struct {
        const char* name;
        GachaDrawKind kind;
        // Each case fails on one point only. 19 diamonds are one short of 20, while 1000 would pay
        // for the ten-draw's 180, so there it is the stock of four that refuses. The free draw
        // does not fall back to paying.
        int32_t diamonds;
        GachaRefusal refusal;
    } cases[] = {{"short of diamonds", GachaDrawKind::Single, kPrice - 1, GachaRefusal::LackDiamond},
                 {"free draw not ready", GachaDrawKind::Free, 1000, GachaRefusal::NotFree},
                 {"ten with four left", GachaDrawKind::Ten, 1000, GachaRefusal::LackReward}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Player().SetDiamond(c.diamonds);
        fixture.store.saves = 0;
        EXPECT_EQ(gacha->Draw(c.kind).refusal, c.refusal);
        EXPECT_EQ(Player().Diamond(), c.diamonds);
        EXPECT_EQ(fixture.store.saves, 0);
        EXPECT_EQ(gacha->GetRewardNum(), 4);
        EXPECT_TRUE(Taken().empty());
    }
}

TEST_F(Gacha, AClosedWindowRefusesEvenTheFreeDraw) {
    GachaController late(Player(), GachaContext{.configs = *fixture.configs, .random = &random});
    // Ended 3540 seconds before now. The free draw was never taken and the diamonds would pay for
    // a single one, so the window is the only reason left to refuse.
    late.Init(Entry(kStart, kStart + 60));
    Player().SetDiamond(1000);
    fixture.store.saves = 0;
    EXPECT_EQ(late.Draw(GachaDrawKind::Free).refusal, GachaRefusal::Over);
    EXPECT_EQ(late.Draw(GachaDrawKind::Single).refusal, GachaRefusal::Over);
    EXPECT_EQ(Player().Diamond(), 1000);
    EXPECT_EQ(fixture.store.saves, 0);
}

TEST_F(Gacha, DrawsClearedFromTheSaveComeBackIntoTheMachine) {
    Player().SetDiamond(1000);
    gacha->Init(Entry());
    random.values = {0};
    ASSERT_TRUE(gacha->Draw(GachaDrawKind::Single));
    EXPECT_EQ(gacha->GetRewardNum(), 3);
    // The controller still counts the bomb as gone at this point, so the next draw has to take its
    // stock from the save again. With the old stock, 0 would pick the top and leave two draws
    // instead of three.
    Player().Data()->mutable_gachabuytimes()->clear(); // the debug console's button
    random.values = {0};
    ASSERT_TRUE(gacha->Draw(GachaDrawKind::Single));
    EXPECT_EQ(gacha->GetRewardNum(), 3) << "the bomb came back before this draw took it again";
    EXPECT_EQ(Taken(), (std::map<int32_t, int32_t>{{0, 1}}));
}

TEST_F(Gacha, TheFreeDrawStampsTheServerTimeInTheSameSave) {
    gacha->Init(Entry());
    fixture.store.saves = 0;
    // The only value in the top's range [3,4); its row is the one with rare 2.
    random.values = {3};
    GachaDrawResult drawn = gacha->Draw(GachaDrawKind::Free);
    ASSERT_TRUE(drawn);
    EXPECT_TRUE(drawn.anyRare) << "the top is rare";
    EXPECT_EQ(fixture.store.saves, 1);
    // The server time given in SetUp. It goes into the same save as the prize, so the stored state
    // cannot hold one without the other.
    EXPECT_EQ(Stored().gachafreetime().seconds(), kStart + 3600);
    EXPECT_FALSE(gacha->CheckFree());
    EXPECT_EQ(gacha->Draw(GachaDrawKind::Free).refusal, GachaRefusal::NotFree);
}

class GachaOfTen : public Gacha {
protected:
    // Stocks of 4 and 6 make exactly ten draws. One star draw grants three stars.
    GachaOfTen() : Gacha({{items::kBomb, 1, 4, 1, 1}, {items::kStar, 3, 6, 1, 1}}) {}
};

TEST_F(GachaOfTen, ExactlyTenLeftAllowsTheTenDrawThatEmptiesTheMachine) {
    liveops::activity::test::RecordedEvents events;
    Player().SetDiamond(9 * kPrice);
    // Read before the draw, since the fixture's own star count is not zero by any rule here. The
    // draw adds 6 x 3 = 18.
    const int32_t stars = Player().Star();
    gacha->Init(Entry());
    fixture.store.saves = 0;
    GachaDrawResult drawn = gacha->Draw(GachaDrawKind::Ten);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn.openType, 10);
    EXPECT_EQ(drawn.indexes.size(), 10u);
    EXPECT_EQ(Player().Diamond(), 0) << "ten draws for the price of nine";
    EXPECT_EQ(Player().GetProp(items::kBomb), 4);
    EXPECT_EQ(Player().Star(), stars + 18);
    EXPECT_EQ(fixture.store.saves, 1);
    EXPECT_TRUE(gacha->IsGachaGetedAllRewards());
    // The last draw left no diamonds either, so this also shows that the empty stock is reported
    // ahead of the missing price.
    EXPECT_EQ(gacha->Draw(GachaDrawKind::Single).refusal, GachaRefusal::SoldOut);
    EXPECT_TRUE(gacha->TakeClearNotice());
    EXPECT_FALSE(gacha->TakeClearNotice()) << "the clear is recorded once per version";
    // Only the save links this controller to the first one, so the notice has to be remembered
    // there.
    GachaController fresh(Player(), GachaContext{.configs = *fixture.configs, .random = &random});
    fresh.Init(Entry());
    EXPECT_FALSE(fresh.TakeClearNotice()) << "a new controller (another load of the save) records it no more";
    EXPECT_EQ(events.Count("ev_gacha_clear"), 1u);
}

TEST_F(Gacha, APrizeListShorterThanTheItemsIsNoGacha) {
    cfg::PBGachaEvent broken;
    cfg::PBGachaEventItem& row = (*broken.mutable_configs())[kVersion];
    row.add_gachalist(items::kBomb);
    row.add_gachalist(items::kStar);
    row.add_unitnum(1);
    row.add_sellnum(1);
    row.add_chance(1);
    row.add_rare(1); // one entry short in each parallel list
    // A separate fixture, because the tables go in at construction and SetUp's own are complete.
    PlayerFixture other({Table("PBGachaEvent", broken)});
    other.SetUnix(kStart + 3600);
    player::PlayerData& made = other.MakeLoaded();
    GachaController controller(made, GachaContext{.configs = *other.configs, .random = &random});
    controller.Init(Entry());
    EXPECT_FALSE(controller.IsActivityValid());
    EXPECT_TRUE(controller.Items().empty());
    // The entry's window is open, but a machine without usable prizes answers as if the activity
    // were over.
    EXPECT_EQ(controller.Draw(GachaDrawKind::Free).refusal, GachaRefusal::Over);
}

TEST_F(Gacha, TheGateNeedsALevelPastItsOwn) {
    gacha->Init(Entry());
    const struct {
        int32_t level;
        bool open;
    } cases[] = {{4, false}, {5, true}};
    for (const auto& c : cases) {
        // The level changes after Init and the same controller answers differently, so the gate is
        // read at each question and not kept from the start.
        Player().Data()->set_level(c.level);
        EXPECT_EQ(gacha->IsUnLockActivity(), c.open) << c.level;
        EXPECT_EQ(gacha->IsShowActivityEntry(), c.open) << c.level;
    }
}

TEST_F(Gacha, TheAccessJumpFindsItemsAndSuitsOfThePrizeList) {
    gacha->Init(Entry());
    EXPECT_TRUE(gacha->IsInCurrentSuit(items::kBomb));
    // The list holds only the suit's top, not the suit itself; the match goes from the suit to its
    // pieces.
    EXPECT_TRUE(gacha->IsInCurrentSuit(items::kSuit)) << "one piece of the suit is a prize";
    EXPECT_FALSE(gacha->IsInCurrentSuit(items::kStar));
}

} // namespace
} // namespace orvel::liveops::gacha
