// The accumulated-purchase event over the player fixture: the entry a pull hands over, points from purchases
// at the window's edges (a recovered order included), the run's reset, stage claims in one save, and when
// the event shows.

#include "player/Grants.h"
#include "player/PlayerFixture.h"
#include "schema/player/RecordValues.h"
#include "shop/accumulate/AccumulateChargeControler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace orvel::shop::accumulate {
namespace {

using player::test::PlayerFixture;
using player::test::Table;
namespace items = player::test::items;

constexpr int32_t kVersion = 5;
constexpr int64_t kStart = 1'800'000'000;
// Seven days, or 604800 seconds, after the start.
constexpr int64_t kEnd = kStart + 7 * 86400;

// The price is the same for every row, so only the point column can explain a difference in the
// score.
cfg::PBKxPay Pay(int32_t id, int32_t point) {
    cfg::PBKxPay pay;
    pay.set_id(id);
    pay.set_price(0.99f);
    pay.set_point(point);
    pay.set_product_id("orvel.pay." + std::to_string(id));
    return pay;
}

// Builds the event's tables. Without withInfo the info table is still handed over, but it has no
// row for the version; a turnOn of 0 switches the gate off.
std::vector<test::FixtureAsset> Tables(bool withInfo = true, int32_t turnOn = 1) {
    cfg::PBExhaustedChargeContentCollection content;
    // Stored out of order: the stages are taken ascending by points.
    const struct {
        // Sorted by points, the rows of kVersion have the ids 2, 3 and 1, with 100, 200 and 300
        // points. Row 4 belongs to the next version; with its 50 points it would become stage 0 if
        // versions were mixed.
        int32_t id, version, point, item, num;
    } stages[] = {{1, kVersion, 300, items::kBomb, 3},
                  {2, kVersion, 100, items::kDiamond, 20},
                  {3, kVersion, 200, items::kStar, 5},
                  {4, kVersion + 1, 50, items::kDiamond, 1}};
    for (const auto& s : stages) {
        auto* entry = content.add_configmap();
        entry->set_key(s.id);
        auto* row = entry->mutable_value();
        row->set_id(s.id);
        row->set_version(s.version);
        row->set_point(s.point);
        auto* reward = row->add_rewards();
        reward->set_id(s.item);
        reward->set_num(s.num);
    }
    cfg::PBExhaustedChargeShowCollection show;
    // Sorted by order, the ids run 2, 3, 1. Only row 2 names a suit.
    const struct { int32_t id, suit, order; } rows[] = {{1, 0, 3}, {2, items::kSuit, 1}, {3, 0, 2}};
    for (const auto& r : rows) {
        auto* entry = show.add_configmap();
        entry->set_key(r.id);
        auto* row = entry->mutable_value();
        row->set_id(r.id);
        row->set_version(kVersion);
        row->set_suitid(r.suit);
        row->set_order(r.order);
        row->set_showpicture("Shop/Show" + std::to_string(r.id));
    }
    cfg::PBExhaustedChargeInfoCollection info;
    if (withInfo) {
        auto* entry = info.add_configmap();
        // The key is 1 while the version is 5, so the row can be found only through its version
        // field, not by its key.
        entry->set_key(1);
        entry->mutable_value()->set_version(kVersion);
        entry->mutable_value()->set_showpicture("Shop/Info");
    }
    cfg::PBEventOverallConfig gates;
    auto& gate = (*gates.mutable_configs())[AccumulateChargeControler::kActivityId];
    gate.set_activityid(AccumulateChargeControler::kActivityId);
    // The fixture's player has level 5 and passes this gate; a test sets level 0 to fall below it.
    gate.set_level(1);
    gate.set_turnon(turnOn);
    // The points differ so that sums can be told apart: 60 and 50 make 110, and the third product
    // adds 0.
    cfg::PBKxPays pays;
    *pays.add_pays() = Pay(2001, 60);
    *pays.add_pays() = Pay(2002, 50);
    *pays.add_pays() = Pay(2003, 0);
    return {Table("PBExhaustedChargeContentCollection", content), Table("PBExhaustedChargeShowCollection", show),
            Table("PBExhaustedChargeInfoCollection", info), Table("PBEventOverallConfig", gates),
            Table("PBKxPays", pays)};
}

::pb::ActivityEntry Entry(int64_t start = kStart, int64_t end = kEnd, int32_t version = kVersion) {
    ::pb::ActivityEntry entry;
    // The defaults describe the run of kVersion from kStart to kEnd. A test passes other times to
    // announce a later run.
    entry.set_aid(AccumulateChargeControler::kActivityId);
    entry.set_stime(start);
    entry.set_etime(end);
    entry.set_version(version);
    return entry;
}

class AccumulateCharge : public ::testing::Test {
protected:
    // The tables are fixed when the fixture is built, so a variant with other tables is a subclass
    // that passes its own set.
    explicit AccumulateCharge(std::vector<test::FixtureAsset> tables = Tables()) : fixture(std::move(tables)) {}

    // The controller is checked here and not in the constructor, because a fatal gtest assertion
    // returns from its function and cannot be used in a constructor.
    void SetUp() override {
        player::FeatureFactories factories;
        factories.Set(player::FeatureSlot::AccumulateChargeControler, [this](player::PlayerData& p) {
            return std::make_unique<AccumulateChargeControler>(AccumulateChargeControler::Context{
                .player = p, .configs = *fixture.configs, .serverNow = [this] { return now; }});
        });
        player::PlayerData& made = fixture.MakeLoaded(std::move(factories));
        made.Data()->set_level(5);
        charge = AccumulateChargeControler::Of(made);
        ASSERT_NE(charge, nullptr);
    }

    player::PlayerData& Player() { return *fixture.player; }
    // Returns a pointer into the loaded table, not a copy, so it is valid as long as the fixture's
    // configs hold that table. An id that is not listed gives null, so Buy is called with the ids
    // from Tables.
    const cfg::PBKxPay* PayRow(int32_t id) {
        for (const cfg::PBKxPay& pay : fixture.configs->Get<cfg::PBKxPays>()->pays()) {
            if (pay.id() == id) {
                return &pay;
            }
        }
        return nullptr;
    }
    // All rows go through the grant path as one order. The order string identifies the purchase: a
    // new string is a new purchase, a repeated one is the same purchase delivered again.
    void Buy(std::vector<int32_t> payIds, const std::string& order) {
        std::vector<const cfg::PBKxPay*> rows;
        for (const int32_t id : payIds) {
            rows.push_back(PayRow(id));
        }
        player::Grants(Player()).PurchaseCompleted(player::ESDKType::Google, rows, order);
    }
    void SetScore(int32_t score) { Player().Data()->mutable_accumulatechargedata()->set_scores(score); }
    // Reads the last saved copy, not the live player data, so it shows what a restart would find.
    // There must have been a save before it is called.
    const auto& Stored() { return fixture.store.stored->accumulatechargedata(); }

    PlayerFixture fixture;
    int64_t now = kStart + 10;
    AccumulateChargeControler* charge = nullptr;
};

TEST_F(AccumulateCharge, APurchaseAddsItsPointsOnlyStrictlyInsideTheWindow) {
    const struct {
        const char* name;
        int64_t at;
        int32_t points;
    } cases[] = {{"AtTheStart", kStart, 0},
                 {"ASecondIn", kStart + 1, 60},
                 {"ASecondBeforeTheEnd", kEnd - 1, 60},
                 {"AtTheEnd", kEnd, 0},
                 {"InTheGracePeriod", kEnd + 10, 0}};
    int order = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        now = kStart + 1;
        // Each case loads the entry at the same moment inside the window and only then moves the
        // clock, so the purchase time is the only difference.
        charge->Reload(Entry());
        // Loading the same run again keeps its score. Without this reset the 60 points of one case
        // would carry over and the next would read 120.
        SetScore(0);
        now = c.at;
        // The counter gives each case its own order; a repeated order would earn nothing even
        // inside the window.
        Buy({2001}, "GPA.window." + std::to_string(++order));
        EXPECT_EQ(charge->Scores(), c.points);
    }
}

TEST_F(AccumulateCharge, NoEntryYetEarnsNoPoints) {
    Buy({2001}, "GPA.early");
    EXPECT_EQ(charge->Scores(), 0);
    EXPECT_FALSE(charge->IsInActivity());
}

TEST_F(AccumulateCharge, PointsJoinTheGrantsSaveAndARecoveredOrderCountsOnce) {
    charge->Reload(Entry());
    // Counted after the reload, so a save made while taking the entry does not mix with the
    // purchase's save.
    const int savesBefore = fixture.store.saves;
    Buy({2001, 2002, 2003}, "GPA.two");
    EXPECT_EQ(charge->Scores(), 110);
    // One save holds the points together with the order: a stop after it cannot count the order again.
    EXPECT_EQ(fixture.store.saves - savesBefore, 1);
    ASSERT_TRUE(fixture.store.stored.has_value());
    EXPECT_EQ(Stored().scores(), 110);
    // Three products in one purchase still leave a single order record.
    EXPECT_EQ(fixture.store.stored->google_orders_size(), 1);
    // The missed-order check finds the same order at the next start.
    Buy({2001, 2002}, "GPA.two");
    // Counting the order twice would give 220.
    EXPECT_EQ(charge->Scores(), 110);
}

TEST_F(AccumulateCharge, AReloadKeepsItsRunAndANewerRunStartsOver) {
    charge->Reload(Entry());
    SetScore(150);
    // 150 points reach only the 100-point stage, index 0.
    ASSERT_TRUE(charge->ClaimStage(0));
    charge->Reload(Entry());
    EXPECT_EQ(charge->Scores(), 150);
    EXPECT_TRUE(charge->IsTaken(0));

    // Announced only: taken, but the progress stays.
    const int64_t next = kEnd + 4 * 86400;
    charge->Reload(Entry(next, next + 86400));
    EXPECT_EQ(charge->ActivityConfig()->stime(), next);
    EXPECT_EQ(charge->Scores(), 150);

    // Five seconds into the new run, the same entry now clears the progress and turns the open
    // reminder on again.
    now = next + 5;
    charge->Reload(Entry(next, next + 86400));
    EXPECT_EQ(charge->Scores(), 0);
    EXPECT_FALSE(charge->IsTaken(0));
    // The stored refresh time is the start of the run, not the current time, which is five seconds
    // later.
    EXPECT_EQ(Stored().lastrefreshtime(), next);
    EXPECT_TRUE(charge->OpenReminder());
}

TEST_F(AccumulateCharge, StagesAscendByPointsAndAreClaimedOnceInOneSave) {
    charge->Reload(Entry());
    const auto* stages = charge->GetContentListConfig();
    ASSERT_NE(stages, nullptr);
    ASSERT_EQ(stages->size(), 3u);
    EXPECT_EQ((*stages)[0]->point(), 100);
    EXPECT_EQ((*stages)[2]->point(), 300);

    SetScore(200); // equal to stage 1's points: reached
    // With 200 points the stages at index 0 and 1 are reached, so two rewards wait, the first
    // untaken index is 0 and the next goal is the 300-point stage.
    EXPECT_EQ(charge->GetRewardNum(), 2);
    EXPECT_EQ(charge->GetUnTakenReward(), 0);
    EXPECT_EQ(charge->GetFirstUnReachContent()->point(), 300);
    EXPECT_FALSE(charge->ClaimStage(2)) << "not reached";

    const int32_t stars = Player().GetProp(items::kStar);
    const int savesBefore = fixture.store.saves;
    // Stage 1 is claimed while stage 0 is still open: claims need no order, only enough points.
    const auto rewards = charge->ClaimStage(1);
    ASSERT_TRUE(rewards);
    EXPECT_EQ(*rewards, (std::vector<AccumulateChargeControler::Reward>{{items::kStar, 5}}));
    EXPECT_EQ(fixture.store.saves - savesBefore, 1);
    // The bit is the position in the sorted list, not the row id: bit 1 belongs to the row with id
    // 3. Another sort order would assign stored claims to other stages.
    EXPECT_TRUE(schema::player::CheckBitValAt(Stored().takenflag(), 1));
    EXPECT_EQ(Player().GetProp(items::kStar), stars + 5);
    // Stage 0 is the one reward still waiting.
    EXPECT_EQ(charge->RewardReminder(), 1);

    EXPECT_FALSE(charge->ClaimStage(1)) << "claimed already";
    // Neither a refused claim nor the direct TakenReward call on a taken stage grants the five
    // stars again.
    EXPECT_EQ(Player().GetProp(items::kStar), stars + 5);
    EXPECT_FALSE(charge->TakenReward(1));
}

TEST_F(AccumulateCharge, TheEventShowsWhileAReachedStageWaitsOrTheRunIsOpen) {
    charge->Reload(Entry());
    EXPECT_TRUE(charge->IsOpenInMatch());
    // The clock is 10 seconds into the run, so 604790 seconds remain.
    EXPECT_EQ(charge->GetSurplusSeconds().count(), kEnd - now);

    SetScore(120);
    now = kEnd + 100; // grace period, stage 0 reached and unclaimed
    EXPECT_TRUE(charge->IsInActivityDelayTime());
    EXPECT_TRUE(charge->IsOpenInMatch());
    // The rest stops at zero and does not become -100 after the end.
    EXPECT_EQ(charge->GetSurplusSeconds().count(), 0);
    ASSERT_TRUE(charge->ClaimStage(0));
    EXPECT_FALSE(charge->IsOpenInMatch()) << "nothing reached is left";

    SetScore(120);
    // Puts the reached, unclaimed stage back, so that the next check can fail only because of the
    // time. The grace period excludes its last bound: at exactly kEnd plus kDelaySeconds it is
    // over.
    Player().Data()->mutable_accumulatechargedata()->set_takenflag(0);
    now = kEnd + AccumulateChargeControler::kDelaySeconds;
    EXPECT_FALSE(charge->IsOpenInMatch()) << "the grace period is over";

    // Back inside the run, so the level alone hides the event here.
    now = kStart + 10;
    Player().Data()->set_level(0);
    EXPECT_FALSE(charge->IsOpenInMatch()) << "below the gate's level";
    Player().Data()->set_level(5);
    // Three bits for three stages. The event hides although the run is open and the level passes,
    // since no stage is left to claim.
    Player().Data()->mutable_accumulatechargedata()->set_takenflag(0b111);
    EXPECT_FALSE(charge->IsOpenInMatch()) << "every stage claimed";
}

TEST_F(AccumulateCharge, TheShowcaseAscendsByOrderAndNamesItsSuits) {
    charge->Reload(Entry());
    const auto* show = charge->GetShowListConfig();
    ASSERT_EQ(show->size(), 3u);
    EXPECT_EQ((*show)[0]->id(), 2);
    EXPECT_EQ((*show)[2]->id(), 1);
    const struct {
        int32_t item;
        bool inSuit;
    } cases[] = {{items::kSuit, true}, {items::kSuitTop, true}, {items::kBomb, false}};
    // The suit itself and one of its pieces both belong to the showcase; the bomb belongs to
    // neither.
    for (const auto& c : cases) {
        const cfg::PBItem* item = fixture.configs->GetItem(c.item);
        ASSERT_NE(item, nullptr) << c.item;
        EXPECT_EQ(charge->IsInCurrentSuit(*item), c.inSuit) << c.item;
    }
}

// Runs with an info table that has no rows, while the stages, showcase and gate are complete.
class AccumulateChargeWithoutInfo : public AccumulateCharge {
protected:
    AccumulateChargeWithoutInfo() : AccumulateCharge(Tables(false)) {}
};

TEST_F(AccumulateChargeWithoutInfo, AVersionMissingATableIsNotTaken) {
    charge->Reload(Entry());
    EXPECT_EQ(charge->ActivityConfig(), nullptr);
    EXPECT_FALSE(charge->IsOpenInMatch());
    // -1 means that no stage waits; 0 would be the index of the first stage.
    EXPECT_EQ(charge->GetUnTakenReward(), -1);
}

// The tables are complete, but the gate is switched off.
class AccumulateChargeSwitchedOff : public AccumulateCharge {
protected:
    AccumulateChargeSwitchedOff() : AccumulateCharge(Tables(true, 0)) {}
};

TEST_F(AccumulateChargeSwitchedOff, ItIsNeverShownYetPurchasesStillCount) {
    charge->Reload(Entry());
    EXPECT_FALSE(charge->IsOpenInMatch());
    // The gate decides only what is shown: product 2002 still adds its 50 points inside the
    // window.
    Buy({2002}, "GPA.off");
    EXPECT_EQ(charge->Scores(), 50);
}

} // namespace
} // namespace orvel::shop::accumulate
