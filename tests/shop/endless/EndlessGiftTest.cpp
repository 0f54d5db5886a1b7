// The endless gift controller over the player state's fixture: the steps at each position with the
// repeating part, the level gate, the run's record (start, end, a later run), free steps in one save and
// paid steps advanced by the purchase's grant, recovered orders included.

#include "platform/core/Log.h"
#include "player/Grants.h"
#include "player/PlayerFixture.h"
#include "shop/endless/EndlessGiftController.h"
#include "ui/framework/popups/ViewManager.h"

#include <gtest/gtest.h>

namespace orvel::shop::endless {
namespace {

namespace cfg = ::Orvel::Match3::Config;
using player::test::PlayerFixture;
using player::test::Table;
namespace items = player::test::items;

// One tick is 100 nanoseconds, counted from the start of year 1; the constant below is the number
// of seconds from there to the Unix epoch.
constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kYearOneToUnix = 62'135'596'800;
// The offset is added in seconds before scaling, so Ticks(0) is 621,355,968,000,000,000. Dates in
// these tests stay far below the int64 limit.
int64_t Ticks(int64_t unix) {
    return (unix + kYearOneToUnix) * kTicksPerSecond;
}
// 2027-03-01 00:00:00 and 2027-03-31 23:59:59 UTC.
constexpr int64_t kRunStart = 1'803'859'200;
// The last second of the run: 31 days of 86,400 seconds, less one, after the start.
constexpr int64_t kRunEnd = 1'806'537'599;

// Run 7, open past level 3: step 1 free (5 diamonds), step 2 paid (14001), step 3 free and repeating
// (2 bombs), step 4 paid and repeating (14002).
std::vector<orvel::test::FixtureAsset> Tables() {
    cfg::PBendlessGiftsOverall runs;
    cfg::PBEndlessGiftDetail* run = runs.add_details();
    run->set_id(7);
    run->set_level(3);
    run->set_starttime("2027-03-01 00:00:00");
    run->set_endtime("2027-03-31 23:59:59");
    cfg::PBendlessGiftsNode steps;
    const struct {
        int32_t node, item, count, pay, circle;
    } rows[] = {{1, items::kDiamond, 5, 0, 0}, {2, 0, 0, 14001, 0}, {3, items::kBomb, 2, 0, 1}, {4, 0, 0, 14002, 1}};
    for (const auto& r : rows) {
        cfg::EndlessGiftItem* step = steps.add_gifts();
        step->set_id(7);
        step->set_node(r.node);
        // A zero item leaves the reward lists empty, as for the paid steps, whose goods come from
        // the product row instead.
        if (r.item != 0) {
            step->add_itemtype(r.item);
            step->add_itemnum(r.count);
        }
        step->set_pay_id(r.pay);
        step->set_iscircle(r.circle);
    }
    cfg::PBKxPays pays;
    // 1001 belongs to no step, which gives the tests a product that must not move the chain. Each
    // product grants the same 100 diamonds, so a test can check the grant apart from the chain.
    for (const int32_t id : {14001, 14002, 1001}) {
        cfg::PBKxPay* pay = pays.add_pays();
        pay->set_id(id);
        pay->set_price(1.99f);
        pay->set_diamond(100);
    }
    return {Table("PBendlessGiftsOverall", runs), Table("PBendlessGiftsNode", steps), Table("PBKxPays", pays)};
}

// Each test writes a save through Load, acts on the controller and reads the stored record back.
// The clock, the panel push and the pop-up queue reach the controller as lambdas, so a test moves
// time by assigning now and counts openings in pushes.
class EndlessGift : public ::testing::Test {
protected:
    EndlessGift() : fixture(Tables()) {}
    // Lets a derived fixture start from other tables, for example with one left out.
    explicit EndlessGift(std::vector<orvel::test::FixtureAsset> tables) : fixture(std::move(tables)) {}

    // Acts as a fresh start of the game on a prepared save. The stored record is replaced
    // outright, so progress from an earlier Load in the same test is lost, while now keeps its
    // value. By default the player is at level 5, above the run's level 3, with a record that
    // already belongs to the run.
    EndlessGiftController& Load(int32_t level = 5, int32_t lastId = 0, int64_t recordedStart = Ticks(kRunStart),
                                ui::ViewManager* views = nullptr) {
        cfg::PBKxPlayer record = fixture.store.CreateDefaultPlayerData();
        record.set_level(level);
        record.mutable_endlessgift()->set_lastid(lastId);
        record.mutable_endlessgift()->set_lastrefreshtime(recordedStart);
        fixture.store.stored = record;
        player::FeatureFactories factories;
        factories.Set(player::FeatureSlot::EndlessGiftController, [this, views](player::PlayerData& p) {
            // The lambdas read now and pushes through this at each call and do not copy them. A
            // null views, the default, stands for a game without a pop-up queue.
            std::unique_ptr<player::IEndlessGiftChain> gift =
                std::make_unique<EndlessGiftController>(EndlessGiftContext{.player = p,
                                                                           .configs = *fixture.configs,
                                                                           .views = [views] { return views; },
                                                                           .pushPanel = [this] { ++pushes; },
                                                                           .utcNowTicks = [this] { return now; }});
            return std::unique_ptr<player::IFeatureController>(std::move(gift));
        });
        player::PlayerData& made = fixture.MakeLoaded(std::move(factories));
        EndlessGiftController& gift = *EndlessGiftController::Of(made);
        // This is where the recorded run is compared with the open one; a record of another run,
        // or of none, is reset here and not on a later tick.
        gift.LazyInit();
        return gift;
    }
    // Looks at the save in the store and not at the live player data, so a change that was never
    // saved fails the expectation.
    const cfg::PBKxPlayer::EndlessGift& Record() const { return fixture.store.stored->endlessgift(); }
    // The id has to exist in the Tables rows, since an unknown one would leave pay null. Calling
    // it twice with one order id plays the same store order found again.
    void Buy(int32_t payId, const std::string& order) {
        const cfg::PBKxPay* pay = nullptr;
        for (const cfg::PBKxPay& row : fixture.configs->Get<cfg::PBKxPays>()->pays()) {
            pay = row.id() == payId ? &row : pay;
        }
        const cfg::PBKxPay* rows[] = {pay};
        player::Grants(*fixture.player).PurchaseCompleted(player::ESDKType::Google, rows, order);
    }

    // One hour into the run. Declared ahead of the fixture, now and pushes are destroyed after it,
    // so the controller's lambdas never refer to a dead member.
    int64_t now = Ticks(kRunStart + 3600);
    int pushes = 0;
    PlayerFixture fixture;
};

TEST_F(EndlessGift, PastTheListTheRepeatingStepsFollowOverAndOver) {
    EndlessGiftController& gift = Load();
    // The first four positions walk the list. From there only the two repeating steps alternate:
    // position 4 gives step 3, position 5 step 4, position 6 step 3 again.
    const int32_t expectedNodes[] = {1, 2, 3, 4, 3, 4, 3, 4};
    for (int32_t position = 0; position < 8; ++position) {
        const auto step = gift.CaculateItemID(position);
        ASSERT_TRUE(step.has_value()) << position;
        EXPECT_EQ(step->node, expectedNodes[position]) << position;
    }
    EXPECT_FALSE(gift.CaculateItemID(-1).has_value());
}

TEST_F(EndlessGift, TheChainOpensOneLevelAboveTheRunsLevel) {
    const struct {
        int32_t level;
        // The comparison with the run's level 3 is strict, so level 3 itself is still shut.
        bool activated;
    } cases[] = {{3, false}, {4, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(Load(c.level).IsActivated(), c.activated) << c.level;
    }
}

TEST_F(EndlessGift, ALaterRunStartsAtTheBeginningAndNoOpenWindowEndsTheRecordedRun) {
    Load(5, 3, Ticks(kRunStart - 86'400 * 40)); // the record is of an earlier run
    EXPECT_EQ(Record().lastid(), 0);
    // The record takes the start of the run, not the time of entry, which is how the next load
    // recognises the same run.
    EXPECT_EQ(Record().lastrefreshtime(), Ticks(kRunStart));
    EXPECT_FALSE(Record().haspop());

    Load(5, 3); // the same run: kept
    EXPECT_EQ(Record().lastid(), 3);

    // Ten seconds past the end, with a record from the run that has just closed: a load at this
    // time clears both the position and the start.
    now = Ticks(kRunEnd + 10);
    EndlessGiftController& over = Load(5, 3);
    EXPECT_FALSE(over.IsActivated());
    EXPECT_EQ(Record().lastid(), 0);
    EXPECT_EQ(Record().lastrefreshtime(), 0);
}

// Content without the runs' table: no run is open, so a recorded run ends and the chain stays shut.
class EndlessGiftWithoutRuns : public EndlessGift {
protected:
    // The table builder is static because it runs before the base class is constructed.
    EndlessGiftWithoutRuns() : EndlessGift(WithoutRuns()) {}
    static std::vector<orvel::test::FixtureAsset> WithoutRuns() {
        std::vector<orvel::test::FixtureAsset> tables = Tables();
        // Tables are told apart by address, so the steps and products stay in the content and only
        // the list of runs is gone.
        std::erase_if(tables, [](const orvel::test::FixtureAsset& table) {
            return table.address.find("PBendlessGiftsOverall") != std::string::npos;
        });
        return tables;
    }
};

TEST_F(EndlessGiftWithoutRuns, NoRunOpensAndTheRecordedRunEnds) {
    EndlessGiftController& gift = Load(5, 3);
    EXPECT_FALSE(gift.IsActivated());
    EXPECT_EQ(Record().lastid(), 0);
    EXPECT_EQ(Record().lastrefreshtime(), 0);
}

TEST_F(EndlessGift, AFreeStepIsGrantedAndAdvancedInOneSaveAndOnlyOnce) {
    EndlessGiftController& gift = Load();
    player::PlayerData& player = *fixture.player;
    const int32_t diamonds = player.Diamond();
    // Taken after Load, so that saves made while starting up do not count.
    const int saves = fixture.store.saves;
    EXPECT_TRUE(gift.HasRewardUnTaken());
    EXPECT_TRUE(gift.TakeFreeStep());
    // The reward and the new position share one save; with two, a stop between them could give the
    // diamonds again or lose them.
    EXPECT_EQ(fixture.store.saves - saves, 1);
    EXPECT_EQ(Record().lastid(), 1);
    EXPECT_EQ(fixture.store.stored->endlessgift().lastid(), 1);
    EXPECT_EQ(player.Diamond(), diamonds + 5);
    EXPECT_FALSE(gift.HasRewardUnTaken()) << "the paid step is current";
    // Position 1 is the paid step, so the call gives nothing and reports false.
    EXPECT_FALSE(gift.TakeFreeStep()) << "a second press takes nothing";
    EXPECT_EQ(player.Diamond(), diamonds + 5);
}

TEST_F(EndlessGift, APurchaseMovesTheChainOnlyWhenItIsTheCurrentStepsProduct) {
    const struct {
        const char* name;
        int32_t lastId;
        int32_t payId;
        int32_t lastIdAfter;
    } cases[] = {
        {"the current step's product", 1, 14001, 2},
        {"a repeating step's product", 3, 14002, 4},
        {"a chain product that is not current", 1, 14002, 1},
        {"another product", 1, 1001, 1},
        {"a free step is current", 0, 14001, 0},
    };
    // A new order id for each case, because a repeated one is not granted a second time.
    int order = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Load(5, c.lastId);
        const int32_t diamonds = fixture.player->Diamond();
        Buy(c.payId, "GPA." + std::to_string(++order));
        EXPECT_EQ(Record().lastid(), c.lastIdAfter);
        EXPECT_EQ(fixture.player->Diamond(), diamonds + 100) << "the product is granted all the same";
    }
}

TEST_F(EndlessGift, AnOrderRecoveredAtTheNextStartAdvancesTheChainOnce) {
    // After a restart the missed-order road grants the paid, unconsumed order: its grant moves the chain.
    Load(5, 1);
    // The grant has no need of the panel or of a purchase started in this session; the product
    // matching the current step is enough.
    Buy(14001, "GPA.9");
    EXPECT_EQ(Record().lastid(), 2);
    // Found again before the store consumed it: granted before, nothing moves twice.
    Buy(14001, "GPA.9");
    EXPECT_EQ(Record().lastid(), 2);
}

TEST_F(EndlessGift, TheTickQueuesTheOpeningOncePerRunAndTheRewardWhileAFreeStepWaits) {
    ui::ViewManager views;
    // The queue accepts a pop-up only when its source has a row in this map.
    views.PopViewsMap[static_cast<int32_t>(ui::ViewSourceType::EndlessGift)] = 3;
    EndlessGiftController& gift = Load(5, 0, Ticks(kRunStart), &views);
    std::vector<bool> raised;
    // The event is static and the listener refers to a local vector, so it must be removed before
    // the test returns.
    const player::EventId id = EndlessGiftController::OnEndlessGiftChanged.Add([&](bool on) { raised.push_back(on); });
    gift.OnUpdate();
    gift.OnUpdate();
    EXPECT_TRUE(Record().haspop());
    // The opening may land in either of the two lists, so their sizes are added.
    EXPECT_EQ(views.ActivityOpenList.size() + views.ActivityFirstOpenList.size(), 1u) << "queued once";
    EXPECT_EQ(views.RewardList.size(), 1u) << "the free step waits";
    ASSERT_TRUE(gift.TakeFreeStep());
    gift.OnUpdate();
    EXPECT_TRUE(views.RewardList.empty()) << "a paid step is current";
    // The second true does not report a new free step. The entry is still shown, and the event is
    // raised again because the waiting reward has gone.
    EXPECT_EQ(raised, (std::vector<bool>{true, true})) << "shown, then no free step waits";

    now = Ticks(kRunEnd + 10); // the run ends while the game runs: the controller keeps it, the entry hides
    raised.clear();
    gift.OnUpdate();
    EndlessGiftController::OnEndlessGiftChanged.Remove(id);
    EXPECT_EQ(raised, (std::vector<bool>{false}));
}

TEST_F(EndlessGift, TheTickReportsAndQueuesOnlyOnAChange) {
    ui::ViewManager views({.mainLevel = [] { return 5; }});
    views.PopViewsMap[static_cast<int32_t>(ui::ViewSourceType::EndlessGift)] = 3;
    EndlessGiftController& gift = Load(5, 0, Ticks(kRunStart), &views);
    std::vector<bool> raised;
    const player::EventId id = EndlessGiftController::OnEndlessGiftChanged.Add([&](bool on) { raised.push_back(on); });
    // Several ticks in a row without a change between them, to show that the controller compares
    // with its last state and does not report on each tick.
    const auto ticks = [&gift](int n) {
        for (int i = 0; i < n; ++i) {
            gift.OnUpdate();
        }
    };
    ticks(5);
    EXPECT_EQ(raised, (std::vector<bool>{true}));
    ASSERT_EQ(views.RewardList.size(), 1u);

    // The queue runs the reward pop-up; the free step still waits, so it is queued again, once.
    EXPECT_TRUE(views.PopView(ui::PopViewSourceType::CaculateFailPage));
    // Running the queued pop-up calls the push lambda given to the controller, which only counts
    // here.
    EXPECT_EQ(pushes, 1);
    EXPECT_TRUE(views.RewardList.empty());
    ticks(3);
    // Running the pop-up emptied the list, and the same free step, not yet taken, puts it back
    // once in three ticks.
    EXPECT_EQ(views.RewardList.size(), 1u);

    ASSERT_TRUE(gift.TakeFreeStep());
    ticks(3);
    EXPECT_TRUE(views.RewardList.empty());
    EXPECT_EQ(raised, (std::vector<bool>{true, true})) << "the entry's red dot goes with the free step";

    now = Ticks(kRunEnd + 10);
    ticks(3);
    EndlessGiftController::OnEndlessGiftChanged.Remove(id);
    EXPECT_EQ(raised, (std::vector<bool>{true, true, false}));
    // A tick past the end only hides the entry. The run is dropped at the next load, where
    // LazyInit finds no open window.
    EXPECT_TRUE(gift.IsActivated()) << "the run is kept";
    EXPECT_FALSE(gift.IsShown()) << "a main screen set up now hides the entry too";
}

TEST_F(EndlessGift, AQueueWithoutTheFeaturesRowIsToldOnceNotEveryTick) {
    ui::ViewManager views; // no "PBPopViews" row for the endless gift: each registration is refused and logged
    EndlessGiftController& gift = Load(5, 0, Ticks(kRunStart), &views);
    // Started after Load, so only messages from the ticks are counted: ten ticks with two pop-ups
    // give 2, where a retry on each tick would give 20.
    platform::log::Capture logs;
    for (int i = 0; i < 10; ++i) {
        gift.OnUpdate();
    }
    // The opening pop-up and the reward pop-up, one refusal each.
    EXPECT_EQ(logs.Count("RegisterView PopViewsMap.TryGetValue failed"), 2u);
}

} // namespace
} // namespace orvel::shop::endless
