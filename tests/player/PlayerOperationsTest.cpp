// Operation by operation: the saves (with or without the upload mark), the item reports and the change
// events, in the order they happen.

#include "player/PlayerFixture.h"

#include "platform/core/Log.h"
#include "player/Grants.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace orvel::player::test {
namespace {

using namespace items;
using R = EItemReason;

// One row of the table. The test builds a new fixture, runs the setup, starts recording, clears
// the journal, runs the operation and compares the journal. Lines written by the setup are
// therefore not part of the expectation, and an empty journal means that the operation must
// neither save, report nor fire.
struct Case {
    const char* name;
    // May be nullptr, which gives an empty std::function; the test checks for that, since calling
    // an empty one throws. It also receives the services, for rows that need tokens or an activity
    // version in place beforehand.
    std::function<void(PlayerData&, RecordingServices&)> setup;
    std::function<void(PlayerData&)> operation;
    // Compared as a whole, so a missing, extra or swapped line fails the row. A gain or cost line
    // holds item id, amount, count afterwards and reason: adding 100 diamonds to the starting 50
    // gives "gain 11 100 150 Level".
    std::vector<std::string> journal;
};

// A loaded new player: 50 diamonds, 5 stars, 100 lives (the cap), 3 hammers.
const std::vector<Case>& Cases() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid. The lambdas capture nothing; what a row needs has to come through its arguments.
    static const std::vector<Case> cases = {
        {"AddDiamondSavesWithUploadReportsThenFires",
         nullptr,
         [](PlayerData& p) { player::Grants(p).AddDiamond(100, R::Level, 0); },
         {"save+upload", "gain 11 100 150 Level", "userinfo", "OnDiamondChanged 150 0"}},
        {"AddDiamondOfZeroOnlyMovesTheDirtyCounter",
         nullptr,
         [](PlayerData& p) { player::Grants(p).AddDiamond(0, R::Betting, 30); },
         {"save+upload", "OnDiamondChanged 50 -30"}},
        {"AddDiamondWithNegativeDirtyRaisesIt",
         nullptr,
         [](PlayerData& p) { player::Grants(p).AddDiamond(20, R::Level, -5); },
         {"save+upload", "gain 11 20 70 Level", "userinfo", "OnDiamondChanged 70 5"}},
        {"AddDiamondStopsAtTheLargestCount",
         [](PlayerData& p, RecordingServices&) { p.SetDiamond(2'147'483'000); },
         [](PlayerData& p) { player::Grants(p).AddDiamond(1000, R::Payment, 0); },
         {"save+upload", "gain 11 1000 2147483647 Payment", "userinfo", "OnDiamondChanged 2147483647 0"}},
        {"NegativeAmountsChangeNothing",
         nullptr,
         [](PlayerData& p) {
             // All these calls share one empty journal, so each has to reject -1 before it saves,
             // reports or fires. An operation that gains a sign check of its own belongs in this
             // list.
             player::Grants(p).AddDiamond(-1, R::Level, 0);
             player::Grants(p).MinusDiamond(-1, R::Level);
             p.SetDiamond(-1);
             player::Grants(p).AddStar(-1, R::Level, 0);
             player::Grants(p).MinusStar(-1, R::Level);
             p.SetStar(-1);
             player::Grants(p).MinusMakeUpMoney(-1, R::Level);
             p.SetMakeUpMoney(-1);
             player::Grants(p).AddLife(-1, R::Level);
             p.SetProp(kBomb, -1);
             player::Grants(p).AddProp(kBomb, -1, R::Level);
             // Uses hammers, of which a new player has 3. Taking away an absent item does nothing
             // anyway, so with bombs this call would pass even if the sign were not checked.
             player::Grants(p).MinusProp(kHammer, -1, R::Level);
             player::Grants(p).AddItem(kBomb, -1, R::Level);
         },
         {}},
        {"MinusDiamondFloorsAtZeroAndSendsBothTokens",
         [](PlayerData&, RecordingServices& s) {
             // With both tokens set, both are sent before the save, this one first. The cost of 80
             // against 50 diamonds leaves 0, while the report still names the 80 that was asked.
             s.payLeftToken = "left0";
             s.payToken = "pay80";
         },
         [](PlayerData& p) { player::Grants(p).MinusDiamond(80, R::ItemByGold); },
         {"adjust left0", "adjust pay80", "save+upload", "cost 11 80 0 ItemByGold", "userinfo",
          "OnDiamondChanged 0 0"}},
        {"SetDiamondSavesWithoutUploadAndReportsNothing",
         nullptr,
         [](PlayerData& p) { p.SetDiamond(7); },
         {"save", "OnDiamondChanged 7 0"}},
        {"SetDirtyStarFiresAndSavesNothing",
         nullptr,
         [](PlayerData& p) { p.SetDirtyStar(-12); },
         {"OnStarChanged 5 -12"}},
        {"AddStarIgnoresADirtyAmountBelowOne",
         nullptr,
         [](PlayerData& p) { player::Grants(p).AddStar(20, R::Level, -5); },
         {"save+upload", "gain 12 20 25 Level", "OnStarChanged 25 0"}},
        {"AddStarWithADirtyAmountLowersIt",
         nullptr,
         [](PlayerData& p) { player::Grants(p).AddStar(20, R::Level, 20); },
         {"save+upload", "gain 12 20 25 Level", "OnStarChanged 25 -20"}},
        {"MinusStarFloorsAtZero",
         nullptr,
         [](PlayerData& p) { player::Grants(p).MinusStar(9, R::Task); },
         {"save+upload", "cost 12 9 0 Task", "OnStarChanged 0 0"}},
        {"MinusMakeUpMoneyOfAPlayerWhoNeverHadAny",
         nullptr,
         [](PlayerData& p) { player::Grants(p).MinusMakeUpMoney(10, R::MAKE_UP_STORE); },
         {"save+upload", "cost 56 10 0 MAKE_UP_STORE", "userinfo", "OnMakeUpMoneyChanged 0 0"}},
        {"SetMakeUpMoneyFiresThePropEventFirst",
         nullptr,
         [](PlayerData& p) { p.SetMakeUpMoney(30); },
         {"OnPropChanged 56 30", "save", "OnMakeUpMoneyChanged 30 0"}},
        {"AddPropOfMakeUpMoneyFiresBothEvents",
         nullptr,
         [](PlayerData& p) { player::Grants(p).AddProp(kMakeUpMoney, 15, R::Collect); },
         {"save+upload", "gain 56 15 15 Collect", "userinfo", "OnMakeUpMoneyChanged 15 0", "OnPropChanged 56 15"}},
        {"AddItemOfDiamondsSavesOnceThenFires",
         nullptr,
         [](PlayerData& p) { player::Grants(p).AddItem(kDiamond, 50, R::Mail); },
         {"gain 11 50 100 Mail", "userinfo", "save+upload", "OnDiamondChanged 100 0"}},
        {"AddItemOfATypelessItemLogsAndStillSaves",
         nullptr,
         [](PlayerData& p) { player::Grants(p).AddItem(kNoType, 1, R::Mail); },
         {"save+upload"}},
        {"AddItemOfAnUnknownIdDoesNothing",
         nullptr,
         [](PlayerData& p) { player::Grants(p).AddItem(123456, 1, R::Mail); },
         {}},
        {"AddItemOfABadgeWritesAndSendsTheBadgeMapWithoutAnEvent",
         [](PlayerData&, RecordingServices& s) { s.activityVersion = 4; },
         [](PlayerData& p) { player::Grants(p).AddItem(kBadge, 1, R::Collect); },
         {"gain 500 1 1 Collect", "save+upload", "badges sent 1"}},
        {"AddItemOfABundleGrantsItsContentsOnceEachInOneSave",
         nullptr,
         [](PlayerData& p) { player::Grants(p).AddItem(kBundle, 5, R::Mail); },
         {"gain 11 5 55 Mail", "userinfo", "gain 102 2 2 Mail", "save+upload", "OnDiamondChanged 55 0",
          "OnPropChanged 102 2"}},
        {"AddItemOfAnEmojiCountsWithoutAnEvent",
         nullptr,
         [](PlayerData& p) { player::Grants(p).AddItem(kEmoji, 2, R::Mail); },
         {"gain 700 2 2 Mail", "save+upload"}},
        {"AddItemListSavesOnceThenAnnouncesEachEntry",
         nullptr,
         [](PlayerData& p) {
             // The two arrays are read in parallel: 3 stars on top of 5 give 8, and 4 bombs on top
             // of none give 4. Both gains come before the single save, and both events follow it
             // in list order.
             const int32_t ids[] = {kStar, kBomb};
             const int32_t nums[] = {3, 4};
             player::Grants(p).AddItem(ids, nums, R::Task);
         },
         {"gain 12 3 8 Task", "gain 102 4 4 Task", "save+upload", "OnStarChanged 8 0", "OnPropChanged 102 4"}},
        {"MinusPropOfAnAbsentItemDoesNothing",
         nullptr,
         [](PlayerData& p) { player::Grants(p).MinusProp(kBomb, R::Level); },
         {}},
        {"MinusPropBelowTheCountFloorsAndReportsTheAmountAsked",
         nullptr,
         [](PlayerData& p) { player::Grants(p).MinusProp(kHammer, 5, R::Level); },
         {"save+upload", "cost 1 5 0 Level", "OnPropChanged 1 0"}},
        {"MinusItemOfLivesGoesThroughMinusLife",
         nullptr,
         [](PlayerData& p) { player::Grants(p).MinusItem(kLife, 10, R::Level); },
         {"save+upload", "cost 13 10 90 Level", "OnLifeChanged 90"}},
        {"PurchaseItemWithTooLittleMakeUpMoneyChangesNothing",
         [](PlayerData& p, RecordingServices&) { p.SetMakeUpMoney(99); },
         [](PlayerData& p) {
             // The journal can't show a return value, so the lambda checks it. The 99 from the
             // setup is one short of the price, and the empty journal proves that nothing was
             // taken before the refusal.
             EXPECT_FALSE(player::Grants(p).PurchaseItem(kMakeUpMoney, 100, kBomb, 1, R::MAKE_UP_STORE));
         },
         {}},
        // The price and the item in one save: a stop keeps both or neither.
        {"PurchaseItemPaysAndGrantsInOneSave",
         [](PlayerData& p, RecordingServices&) { p.SetMakeUpMoney(100); },
         [](PlayerData& p) {
             // A balance equal to the price is enough: 100 minus 100 leaves 0. Together with the
             // row at 99 this fixes the boundary of the check.
             EXPECT_TRUE(player::Grants(p).PurchaseItem(kMakeUpMoney, 100, kBomb, 1, R::MAKE_UP_STORE));
         },
         {"cost 56 100 0 MAKE_UP_STORE", "userinfo", "gain 102 1 1 MAKE_UP_STORE", "save+upload",
          "OnMakeUpMoneyChanged 0 0", "OnPropChanged 102 1", "counter text 65535"}},
        {"PurchaseItemWithDiamondPaysAndGrantsInOneSaveHoldingTheRewardSync",
         nullptr,
         [](PlayerData& p) { EXPECT_TRUE(player::Grants(p).PurchaseItemWithDiamond(20, kBomb, 2, R::ItemByGold)); },
         {"autosync false", "cost 11 20 30 ItemByGold", "userinfo", "counter text 1", "gain 102 2 2 ItemByGold",
          "save+upload", "OnDiamondChanged 30 0", "OnPropChanged 102 2", "reward panel 102x2", "autosync true"}},
        {"PurchaseItemWithDiamondShortOfDiamondsDoesNothing",
         nullptr,
         [](PlayerData& p) { EXPECT_FALSE(player::Grants(p).PurchaseItemWithDiamond(51, kBomb, 2, R::ItemByGold)); },
         {}},
        {"MinusLifeStartsTheTimerAndSavesWithUpload",
         nullptr,
         [](PlayerData& p) { player::Grants(p).MinusLife(10, R::Level); },
         {"save+upload", "cost 13 10 90 Level", "OnLifeChanged 90"}},
        {"MinusLifeOfACostBelowOneDoesNothing",
         nullptr,
         [](PlayerData& p) { player::Grants(p).MinusLife(0, R::Level); },
         {}},
        {"AddLifeAboveTheCap",
         nullptr,
         [](PlayerData& p) { player::Grants(p).AddLife(20, R::AdReward); },
         {"save+upload", "gain 13 20 120 AdReward", "OnLifeChanged 120"}},
        {"SetLifeSavesWithoutUpload", nullptr, [](PlayerData& p) { p.SetLife(40); }, {"save", "OnLifeChanged 40"}},
        {"SetLifeAboveTheCapDoesNothing", nullptr, [](PlayerData& p) { p.SetLife(101); }, {}},
        {"SetAbTestSavesWithoutUpload", nullptr, [](PlayerData& p) { p.SetAbTest(EAbTest::A); }, {"save"}},
        {"UserNameSetterSavesUploadsTheAvatarThenTellsTheProfile",
         nullptr,
         [](PlayerData& p) { p.SetUserName("Ann"); },
         {"save+upload", "avatar upload false", "OnProfile"}},
        {"RestartGameForgetsTheToken", nullptr, [](PlayerData& p) { p.RestartGame(); }, {"token cleared"}},
    };
    return cases;
}

// The order of the steps matters: setup, then recording, then clearing, then the operation. Moving
// the clear before the setup would put the setup's own saves at the head of the compared journal.
TEST(PlayerOperations, SavesReportsAndEventsInOrder) {
    for (const Case& c : Cases()) {
        // Adds the row's name to a failure message. The comparison below is an EXPECT, so the
        // remaining rows still run after one fails.
        SCOPED_TRACE(c.name);
        // A new fixture for each row, so every row starts from the same balances and can be added,
        // removed or moved without changing the numbers of the others.
        PlayerFixture fixture;
        PlayerData& player = fixture.MakeLoaded();
        if (c.setup) {
            c.setup(player, fixture.services);
        }
        fixture.RecordEvents(player);
        // This handler writes the "OnProfile" line. The row that sets the user name expects it
        // last, after the save and the avatar upload.
        player.OnPlayerProfileUpdate.Add([&] { fixture.journal.push_back("OnProfile"); });
        fixture.journal.clear();
        c.operation(player);
        EXPECT_EQ(fixture.journal, c.journal);
    }
}

// The same item is granted twice, first with the developer switch off and then with it on. Only
// the second grant may reach the story task.
TEST(PlayerOperations, TheStoryCheatItemCompletesTasksInADeveloperBuildOnly) {
    PlayerFixture fixture;
    PlayerData& player = fixture.MakeLoaded();
    {
        // A player build (no developer console): a mail carrying it grants nothing.
        platform::log::Capture capture;
        fixture.journal.clear();
        // The amount is not a count here: it carries the task id, which comes back as "cheat task
        // 1203" once cheats are on.
        player::Grants(player).AddItem(kCheatCode, 1203, R::Mail);
        EXPECT_EQ(fixture.journal, std::vector<std::string>{"save+upload"});
        // The refusal is visible only in the log, because the journal shows the same plain save
        // that a grant without effect would leave.
        EXPECT_EQ(capture.Count("completes story tasks in developer builds only"), 1u);
    }
    // The switch is static, so it applies to every player in the process and outlives this
    // fixture.
    PlayerData::SetDeveloperCheats(true);
    fixture.journal.clear();
    player::Grants(player).AddItem(kCheatCode, 1203, R::None);
    // Switched back right after the grant and before the comparison, so that later tests in the
    // same process run with cheats off again.
    PlayerData::SetDeveloperCheats(false);
    EXPECT_EQ(fixture.journal, (std::vector<std::string>{"cheat task 1203", "save+upload"}));
}

// A save without upload neither sets nor removes the mark. Save(false) after SaveAndUpload leaves
// it on, and SetStar after the clearing leaves it off; if a plain save removed it, a pending
// upload would be lost.
TEST(PlayerOperations, TheUploadMarkStaysUntilTheTickClearsIt) {
    PlayerFixture fixture;
    PlayerData& player = fixture.MakeLoaded();
    EXPECT_FALSE(player.NeedUpload());
    player.SaveAndUpload();
    player.Save(false);
    EXPECT_TRUE(player.NeedUpload());
    player.ClearNeedUpload();
    player.SetStar(3);
    EXPECT_FALSE(player.NeedUpload());
}

// Two grants of one badge under activity versions 3 and 4 leave a single entry in the badge map,
// carrying the later version.
TEST(PlayerOperations, ABadgeReplacesTheActivitysEarlierOne) {
    PlayerFixture fixture;
    PlayerData& player = fixture.MakeLoaded();
    fixture.services.activityVersion = 3;
    player::Grants(player).AddItem(kBadge, 1, R::Collect);
    fixture.services.activityVersion = 4;
    player::Grants(player).AddItem(kBadge, 1, R::Collect);
    ASSERT_EQ(player.Data()->badgedata().size(), 1u);
    // The map is keyed by the activity id written as decimal text, not by the badge id. That is
    // why a second badge of the same activity overwrites the first.
    const ::pb::BadgeDetail& detail = player.Data()->badgedata().at(std::to_string(kBadgeActivity));
    EXPECT_EQ(detail.badgeid(), kBadge);
    EXPECT_EQ(detail.version(), 4);
    // Only the map entry is replaced; the item count still adds up, 1 + 1 = 2.
    EXPECT_EQ(player.GetProp(kBadge), 2);
}

// One charge record passes through two calls. AddLife fills in what was bought and MinusDiamond
// then attaches it to its cost report, so the gain has to come before the cost.
TEST(PlayerOperations, ChargeDataCarriesTheGainIntoTheDiamondCost) {
    PlayerFixture fixture;
    PlayerData& player = fixture.MakeLoaded();
    // Starts below the cap so that the gain crosses it: 60 + 50 = 110, and countAfter must hold
    // that sum rather than the cap of 100.
    player.SetLife(60);
    fixture.journal.clear();
    ItemChargeData charge{.itemId = kLife};
    player::Grants(player).AddLife(50, R::ItemByGold, &charge);
    player::Grants(player).MinusDiamond(20, R::ItemByGold, &charge);
    EXPECT_TRUE(charge.filled);
    EXPECT_EQ(charge.num, 50);
    EXPECT_EQ(charge.countAfter, 110);
    // This test does not call RecordEvents, so no change event follows and "userinfo" is the last
    // line. The cost report is the one before it.
    EXPECT_EQ(fixture.journal.back(), "userinfo");
    EXPECT_EQ(fixture.journal[fixture.journal.size() - 2], "cost 11 20 30 ItemByGold charged");
}

} // namespace
} // namespace orvel::player::test
