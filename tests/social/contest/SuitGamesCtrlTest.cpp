// The contest controller over a fake contest server, recording screens and the player fixture: the season
// reset of the saved flags, the red dot's window, the data fetch and its outcomes, the settlement hand-over
// to the result rank panel, the result reward's claim, the rank rewards and the entry look.

#include "social/contest/SuitGamesCtrl.h"
#include "social/contest/ContestFakes.h"

#include "liveops/activity/ActivityManager.h"
#include "player/PlayerFixture.h"
#include "player/TakeJournal.h"
#include "schema/player/SaveTime.h"
#include "shell/config/GameUtility.h"
#include "support/TableFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvel::social::contest {
namespace {

using namespace test;
using player::test::PlayerFixture;

// The whole suite hangs on one frozen clock: season 7 opened 1000 seconds before kNow and ends
// 5000 seconds after it. Tests move the server time relative to these constants, so changing one
// shifts the expected window edges and the expected time left.
constexpr int64_t kNow = 1'800'000'000;
constexpr int32_t kSeason = 7;
constexpr int32_t kNextSeason = 8;
constexpr int32_t kUnlockTask = 3100;
constexpr int64_t kStart = kNow - 1000;
constexpr int64_t kEnd = kNow + 5000;

// Builds the four contest tables the fixture loads in place of real ones. The rows are chosen so
// that each lookup rule has a row that would expose a mistake, so check the tests that count on a
// row before editing it.
std::vector<orvel::test::FixtureAsset> ContestTables() {
    cfg::MakeupContestConfig seasons;
    // The two seasons share every column except id, theme, shop and window, so a test that sees
    // different data after a season change knows it came from the other row.
    auto add = [&](int32_t id, int64_t from, int64_t to, int32_t shopId) {
        auto& entry = *seasons.add_items();
        entry.set_key(id);
        cfg::MakeupContestConfigItem& row = *entry.mutable_value();
        row.set_id(id);
        row.set_theme("Contest_Theme_" + std::to_string(id));
        row.set_shopid(shopId);
        row.add_defaultcloths(110001);
        row.add_defaultcloths(150078);
        row.set_ticketnum(30);
        row.set_recovertime(600);
        // A vote reward costs 20 votes. The vote tests claim at 20 or 22 votes and expect a
        // refusal at 0 or 2.
        row.set_perreward(20);
        // The vote reward has a single candidate, three pieces of make-up money, so a scripted
        // roll of 0 picks it and every grant in the vote tests is exactly 3.
        row.add_votereward(player::test::items::kMakeUpMoney);
        row.add_voterewardnum(3);
        row.add_voterewardnumweight(1);
        row.set_taskid(kUnlockTask);
        row.set_timelowerlimit(from);
        row.set_timehigherlimit(to);
    };
    add(kSeason, kStart, kEnd, 1);
    // Season 8 opens 100 seconds after season 7 closes. The gap gives the tests a moment with no
    // running season but a later one to announce, and at kEnd + 200 there is no later one left.
    add(kNextSeason, kEnd + 100, kEnd + 90'000, 2);
    cfg::MakeupContestShop shop;
    int32_t id = 1;
    // Ids run from 1 to 5 in list order. In shop 1, type 2 appears before type 1, and type 2 has
    // subtypes 0 and 5. Rows 2 and 5 share type 1 and subtype 3, so they must end up in one list.
    // Row 3 belongs to shop 2 and must stay out of season 7's index.
    for (const auto& [shopId, type, subtype] :
         std::vector<std::tuple<int, int, int>>{{1, 2, 0}, {1, 1, 3}, {2, 1, 1}, {1, 2, 5}, {1, 1, 3}}) {
        auto& row = *shop.add_items();
        row.set_id(id++);
        row.set_shop_id(shopId);
        row.set_type(type);
        row.set_subtype(subtype);
    }
    cfg::MakeupContestReward ranks;
    for (const auto& [rank, item, count] : std::vector<std::tuple<int, int, int>>{{1, 901, 3}, {2, 902, 2}}) {
        auto& row = *ranks.add_items();
        row.set_rank(rank);
        row.add_reward(item);
        row.add_rewardnum(count);
    }
    ranks.mutable_items(0)->add_reward(56); // rank 1 also pays make-up money; the count is missing
    cfg::MakeupContestPercentReward percents;
    // The bands are whole numbers with holes between them: 10.5 lies between the first two and 95
    // lies past the last. Both are used to reach the fallback to the last row, item 913.
    for (const auto& [low, high, item] :
         std::vector<std::tuple<int, int, int>>{{0, 10, 911}, {11, 50, 912}, {51, 90, 913}}) {
        auto& row = *percents.add_items();
        row.add_rank(low);
        row.add_rank(high);
        row.add_reward(item);
        row.add_rewardnum(1);
    }
    return {player::test::Table("MakeupContestConfig", seasons), player::test::Table("MakeupContestShop", shop),
            player::test::Table("MakeupContestReward", ranks),
            player::test::Table("MakeupContestPercentReward", percents)};
}

// Twelve tickets by default is enough for the red dot, which needs ten. The single praise for
// mate-1 is what the praise lookup is tested against.
pb::MatchContest Record(int32_t season, int32_t tickets = 12) {
    pb::MatchContest record;
    record.set_seasonid(season);
    record.set_tickets(tickets);
    (*record.mutable_guildpraises())["mate-1"] = 1;
    return record;
}

class SuitGamesCtrlTest : public ::testing::Test {
protected:
    // The unlock task counts as done from the start, so a test about the locked state has to clear
    // screens.done itself.
    SuitGamesCtrlTest() : fixture(ContestTables()) {
        fixture.SetUnix(kNow);
        screens.done.insert(kUnlockTask);
    }

    SuitGamesServices Services() {
        // Most services are callbacks that look up their target when called. That matters for the
        // activity manager, which Make replaces for each new player: a pointer taken here would be
        // the one from before. Messages become strings in screens.notes, and the tests compare
        // these literally, so their wording is part of the expectations.
        return {.server = [this] { return &server; },
                .configs = fixture.configs.get(),
                .screens = [this] { return &screens; },
                .activities = [this] { return activities.get(); },
                .showErrCode = [this](int32_t code) { screens.notes.push_back("error " + std::to_string(code)); },
                .promptOffline =
                    [this](bool network, bool push) {
                        // The two flags are printed as digits with nothing between them, so both
                        // being true reads "offline 11".
                        screens.notes.push_back("offline " + std::to_string(network) + std::to_string(push));
                    },
                .prompt =
                    [this](std::string_view title, std::string content, std::string_view button) {
                        screens.notes.push_back("prompt " + std::string(title) + " | " + content + " | " +
                                                std::string(button));
                    },
                .localize = [](std::string_view key) { return "[" + std::string(key) + " {0}]"; },
                .triggerComplete = [this](std::string_view key) { return key == "main_contest_trigger" && tutored; },
                .showRewards = {}};
    }

    // The player with its controller; `prepare` edits the loaded save first.
    SuitGamesCtrl& Make(std::function<void(cfg::PBKxPlayer&)> prepare = {}) {
        // The order below matters. The save is loaded, then edited by `prepare`, then the activity
        // manager is made, and only then does the player run its after-load initialisation, so
        // that step sees the edited save and a live manager. The returned reference belongs to the
        // player and dies with it, so it must not be used after fixture.player.reset() or another
        // Make.
        player::FeatureFactories factories;
        factories.Set(player::FeatureSlot::SuitgamesCtrl, [this](player::PlayerData& player) {
            // The flag is read each time the slot is created, not when the factory is set, so a
            // test can start with a controller and later recreate the slot empty.
            if (noController) {
                return std::unique_ptr<player::IFeatureController>();
            }
            return std::unique_ptr<player::IFeatureController>(std::make_unique<SuitGamesCtrl>(player, Services()));
        });
        player::PlayerData& player = fixture.Make(std::move(factories));
        player.Load();
        if (prepare) {
            prepare(*player.Data());
        }
        activities = std::make_unique<liveops::activity::ActivityManager>(player, *fixture.configs);
        player.InitAfterLoadPlayerData();
        player.RefreshServerTime(kNow);
        // Writes made while loading are not of interest; from here the counter shows what the test
        // itself causes.
        fixture.store.saves = 0;
        return *SuitGamesCtrl::Of(player);
    }

    SuitGamesCtrl& Started(int32_t season = kSeason, int32_t tickets = 12,
                           std::function<void(cfg::PBKxPlayer&)> prepare = {}) {
        // Make leaves the controller without a record; Init then hands it the first one, which is
        // what runs the season check and loads the season's row. Tests that need the state before
        // any record call Make directly.
        SuitGamesCtrl& contest = Make(std::move(prepare));
        const pb::MatchContest record = Record(season, tickets);
        contest.Init(&record);
        return contest;
    }

    // A vote reward claimed at 20 votes whose reply a stop lost: the controller of the next start, over the
    // save written before the request (`prepare` edits it first). Answers stay held.
    SuitGamesCtrl& StoppedAfterAVoteClaim(std::function<void(cfg::PBKxPlayer&)> prepare = {}) {
        // The store keeps a copy of every write, so the last copy after the claim is the save as
        // it stood when the request went out, with the journal entry but no outcome.
        fixture.store.keepCopies = true;
        SuitGamesCtrl& contest = Started();
        pb::MatchContest record = Record(kSeason);
        record.set_votetimes(20);
        contest.UpdateMatchContestData(&record);
        // Held answers stay in server.held until Release, which leaves the claim open and lets the
        // second call below show that it is refused. Hold is still on when this helper returns, so
        // callers that want immediate answers must switch it off.
        server.hold = true;
        orvel::test::ScriptedRandom random({0});
        EXPECT_TRUE(contest.TakeVoteReward(random));
        EXPECT_FALSE(contest.TakeVoteReward(random)) << "one claim at a time";
        EXPECT_EQ(server.sent.back(), "takerwd");
        // Throwing the held answer away plays the lost reply: neither the old controller nor the
        // new one will hear it.
        server.held.clear();
        // Putting the last copy back as the stored save makes the next Make load what a restarted
        // game would find on disk.
        fixture.store.stored = fixture.store.copies.back();
        fixture.store.copies.clear();
        return Make(std::move(prepare));
    }

    // Looks the flags up through the current player on each call, so it stays right after Make has
    // replaced the player. Do not keep the returned reference across a reset.
    const cfg::PBKxPlayer_SuitGamesData& Flags() { return fixture.player->Data()->suitgamesdata(); }

    PlayerFixture fixture;
    FakeContestServer server;
    RecordingScreens screens;
    std::unique_ptr<liveops::activity::ActivityManager> activities;
    // While true, the first record queues the opening pop-up. Settlement tests turn it off so that
    // the queue holds their own panel and its size can be checked.
    bool tutored = true;
    bool noController = false; // the factory makes none (the player state between two loads)
};

// ---- the season's flags ----

TEST_F(SuitGamesCtrlTest, ANewSaveGetsTheSeasonFlagsWithoutTheClearedNotice) {
    // A save without contest data has no earlier season to clear, so the opening and new-theme
    // flags are set but the "cleared" notice is not. Compare the next test, where a saved season 3
    // does raise it.
    SuitGamesCtrl& contest = Started();
    ASSERT_TRUE(fixture.player->Data()->has_suitgamesdata());
    EXPECT_TRUE(Flags().cantipsopening());
    EXPECT_TRUE(Flags().cantipsnewtheme());
    EXPECT_TRUE(Flags().redshow());
    EXPECT_FALSE(Flags().cantipsmakeupclear());
    EXPECT_EQ(Flags().version(), kSeason);
    EXPECT_FALSE(contest.versionDataDirty);
    // Make has zeroed the counter, so this write comes from Init. The bound is loose on purpose:
    // what matters is that the flags reach the disk, not in how many writes.
    EXPECT_GE(fixture.store.saves, 1);
}

TEST_F(SuitGamesCtrlTest, AnotherSavedSeasonClearsTheEntryAndMarksItCleared) {
    // Version 3 differs from the season 7 of the record, so the check treats the save as left over
    // from another season: the entry's flag, time and likes go, and the version moves to 7.
    Started(kSeason, 12, [](cfg::PBKxPlayer& save) {
        auto& flags = *save.mutable_suitgamesdata();
        flags.set_version(3);
        flags.set_remakeup(true);
        *flags.mutable_remakeuptime() = schema::player::ToTimestamp(platform::DateTime::FromUnixSeconds(kNow - 50));
        flags.set_selflikes(40);
    });
    EXPECT_TRUE(Flags().cantipsopening());
    EXPECT_TRUE(Flags().cantipsnewtheme());
    EXPECT_TRUE(Flags().cantipsmakeupclear());
    EXPECT_TRUE(Flags().redshow());
    EXPECT_FALSE(Flags().remakeup());
    EXPECT_FALSE(Flags().has_remakeuptime());
    EXPECT_EQ(Flags().selflikes(), 0);
    EXPECT_EQ(Flags().version(), kSeason);
}

TEST_F(SuitGamesCtrlTest, TheSameSeasonKeepsTheFlagsAndTheCheckRunsOncePerProcess) {
    SuitGamesCtrl& contest = Started(kSeason, 12, [](cfg::PBKxPlayer& save) {
        auto& flags = *save.mutable_suitgamesdata();
        flags.set_version(kSeason);
        flags.set_remakeup(true);
        flags.set_selflikes(9);
    });
    EXPECT_TRUE(Flags().remakeup());
    EXPECT_EQ(Flags().selflikes(), 9);
    EXPECT_FALSE(Flags().cantipsopening());
    // A matching version changes nothing, so nothing may be written either.
    EXPECT_EQ(fixture.store.saves, 0);
    // Version 1 no longer matches season 7, so a second run of the check would put 7 back. The 1
    // surviving shows that the check has already been used up for this controller.
    fixture.player->Data()->mutable_suitgamesdata()->set_version(1);
    contest.CheckVersionDataUpdate();
    EXPECT_EQ(Flags().version(), 1);
}

TEST_F(SuitGamesCtrlTest, TheOpeningPopUpIsQueuedOnlyOnceTheTutorialTriggerIsDone) {
    tutored = false;
    Started();
    EXPECT_TRUE(screens.queued.empty());
    // The first player and its controller must be gone before the second start, because the season
    // check, which decides on the pop-up, is done once.
    fixture.player.reset();
    tutored = true;
    screens.notes.clear();
    Started();
    ASSERT_EQ(screens.queued.size(), 1u);
    EXPECT_EQ(screens.notes.front(), "queue 23/1");
    // Queuing alone shows nothing. The panel is pushed when the queue runs the stored callback,
    // which the test does by hand.
    screens.queued.front()();
    EXPECT_EQ(screens.notes.back(), "push UISuitGamesOpeningPanel");
}

TEST_F(SuitGamesCtrlTest, InitTakesOnlyTheFirstRecord) {
    SuitGamesCtrl& contest = Started(kSeason, 12);
    const pb::MatchContest later = Record(kNextSeason, 3);
    // Both a record of another season and a null one are ignored once a first record is in. A
    // running controller takes later data through UpdateMatchContestData or a fetch instead.
    contest.Init(&later);
    contest.Init(nullptr);
    EXPECT_EQ(contest.actID(), kSeason);
    EXPECT_EQ(contest.Tickets(), 12);
    ASSERT_NE(contest.makeupContestConfig, nullptr);
    EXPECT_EQ(contest.makeupContestConfig->id(), kSeason);
}

// ---- the shop index ----

TEST_F(SuitGamesCtrlTest, TheShopIndexKeepsTheSeasonsRowsInFirstAppearanceOrder) {
    SuitGamesCtrl& contest = Started();
    // Shop 1 has four rows but two types, in the order 2 then 1 as they first appear; sorting by
    // type would swap the tabs. The lookup for type 1, subtype 3 then returns rows 2 and 5 in
    // table order.
    ASSERT_EQ(contest.shopItems.size(), 2u);
    EXPECT_EQ(contest.shopItems[0].type, 2);
    EXPECT_EQ(contest.shopItems[1].type, 1);
    ASSERT_EQ(contest.shopItems[0].subTabs.size(), 2u);
    EXPECT_EQ(contest.shopItems[0].subTabs[1].subtype, 5);
    const auto* rows = contest.FindShopItems(1, 3);
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0]->id(), 2);
    EXPECT_EQ((*rows)[1]->id(), 5);
    EXPECT_EQ(contest.FindShopItems(1, 1), nullptr); // the other season's shop
}

// ---- the red dot and the window ----

TEST_F(SuitGamesCtrlTest, TheRedDotNeedsTenTicketsStrictlyInsideTheWindow) {
    struct Case {
        int32_t tickets;
        int64_t now;
        bool red;
    };
    // Both ends of the window are excluded: with ten tickets the dot is off at kStart and at kEnd,
    // and on one second inside either end. Nine tickets keep it off even in the middle.
    for (const Case& c : {Case{9, kNow, false}, Case{10, kNow, true}, Case{10, kStart, false},
                          Case{10, kStart + 1, true}, Case{10, kEnd, false}, Case{10, kEnd - 1, true}}) {
        fixture.player.reset();
        SuitGamesCtrl& contest = Started(kSeason, c.tickets);
        // The clock moves after Init, so the dot has to be worked out from the current server time
        // when asked, not stored when the record arrives.
        fixture.player->RefreshServerTime(c.now);
        EXPECT_EQ(contest.showRed(), c.red) << c.tickets << " tickets at " << c.now - kNow;
    }
}

TEST_F(SuitGamesCtrlTest, TheRedDotAndValidityNeedTheUnlockTask) {
    screens.done.clear();
    SuitGamesCtrl& contest = Started(kSeason, 20);
    EXPECT_FALSE(contest.IsUnlock());
    EXPECT_FALSE(contest.IsActivityValid());
    EXPECT_FALSE(contest.showRed());
    // Finishing the task changes the answers without a new record, so the lock must be checked at
    // each call and not cached by Init.
    screens.done.insert(kUnlockTask);
    EXPECT_TRUE(contest.IsActivityValid());
    EXPECT_TRUE(contest.showRed());
}

TEST_F(SuitGamesCtrlTest, TheTimeLeftRunsToTheSeasonsEndAndStopsAtZero) {
    SuitGamesCtrl& contest = Make();
    // Without a record there is no season row to take an end time from, and the answer is zero
    // rather than a failure.
    EXPECT_EQ(contest.GetSurplusTime().Ticks(), 0); // no record yet
    const pb::MatchContest record = Record(kSeason);
    contest.Init(&record);
    EXPECT_EQ(contest.GetSurplusTime().TotalSeconds(), 5000);
    // Ten seconds past the end the plain difference would be -10 seconds; callers get zero, so
    // they need not handle a negative span.
    fixture.player->RefreshServerTime(kEnd + 10);
    EXPECT_EQ(contest.GetSurplusTime().Ticks(), 0);
}

// ---- the data fetch ----

TEST_F(SuitGamesCtrlTest, TheEntryFetchesTheDataThenPushesTheMainPanel) {
    SuitGamesCtrl& contest = Started();
    server.data.set_rank(4);
    *server.data.mutable_matchcontest() = Record(kSeason, 25);
    server.data.mutable_rankdata()->mutable_base()->set_score(31);
    // The worn items come as comma-separated text. The piece that is not a number is dropped and
    // the rest kept in order, giving 110002 and 150079.
    server.data.mutable_rankdata()->set_otherdata("110002,x,150079");
    contest.OpenSuitGameActivity();
    // Exactly one request goes out, and the panel is pushed by the fetch's callback, so it opens
    // on the new rank, likes and 25 tickets instead of the 12 from the start.
    EXPECT_EQ(server.sent, std::vector<std::string>{"data"});
    EXPECT_EQ(screens.notes.back(), "push UISuitGamesMainPanel");
    EXPECT_EQ(contest.playerRank, 4);
    EXPECT_EQ(contest.playerLikes, 31);
    EXPECT_EQ(contest.Tickets(), 25);
    EXPECT_EQ(contest.playerMakeupDatas, (std::vector<int32_t>{110002, 150079}));
    ASSERT_TRUE(contest.packRankData.has_value());
}

TEST_F(SuitGamesCtrlTest, OfflineShowsThePromptAndSendsNothing) {
    SuitGamesCtrl& contest = Started();
    // The connection is checked before anything is sent, which is why the list of requests stays
    // empty.
    server.offline = true;
    contest.OpenSuitGameActivity();
    EXPECT_TRUE(server.sent.empty());
    EXPECT_EQ(screens.notes.back(), "offline 11");
}

TEST_F(SuitGamesCtrlTest, ClosedSeasonShowsTheNextStartOrTheToast) {
    SuitGamesCtrl& contest = Started();
    // Reply code 139 takes its own path instead of the general error note: with a later season in
    // the table the player is told when it starts, here kEnd + 100, and otherwise sees a plain
    // tip.
    server.data = Coded<pb::GetMatchContestDataReply>(139);
    bool called = false;
    contest.GetActivityData([&] { called = true; });
    const std::string start = shell::GameUtility::GetDateTimeString(platform::DateTime::FromUnixSeconds(kEnd + 100));
    EXPECT_EQ(screens.notes.back(),
              "prompt UI_MasterClass_NotOpen_Title | [ERRORCODE_151 " + start + "] | UI_GuildNotice_button");
    // By kEnd + 200 season 8 has itself begun, so no row starts later than now and the tip is the
    // only thing left to show. In both cases the caller's callback is skipped.
    fixture.player->RefreshServerTime(kEnd + 200); // no later season left
    contest.GetActivityData([&] { called = true; });
    EXPECT_EQ(screens.notes.back(), "tip ERRORCODE_139");
    EXPECT_FALSE(called);
}

TEST_F(SuitGamesCtrlTest, FailuresAndTheLockLeaveTheStateAndSkipTheCallback) {
    SuitGamesCtrl& contest = Started(kSeason, 12);
    bool called = false;
    // Each reply in this test that carries a record says 1 ticket, so applying any of them would
    // show as a change from 12. The three cases are a refusal, a failed request, and a successful
    // reply while the unlock task is not done.
    server.data = Coded<pb::GetMatchContestDataReply>(5);
    *server.data.mutable_matchcontest() = Record(kSeason, 1);
    contest.GetActivityData([&] { called = true; });
    EXPECT_EQ(screens.notes.back(), "error 5");
    server.fail = true;
    contest.GetActivityData([&] { called = true; });
    server.fail = false;
    server.data = Coded<pb::GetMatchContestDataReply>(0);
    *server.data.mutable_matchcontest() = Record(kSeason, 1);
    // With the task undone even a good reply is not applied: the preview panel is pushed and the
    // record and callback are left alone.
    screens.done.clear();
    contest.GetActivityData([&] { called = true; });
    EXPECT_EQ(screens.notes.back(), "push SuitGamesPreviewPanel");
    EXPECT_FALSE(called);
    EXPECT_EQ(contest.Tickets(), 12);
}

TEST_F(SuitGamesCtrlTest, ASeasonChangeWhileRunningLoadsTheNewRowAndClearsTheEntry) {
    SuitGamesCtrl& contest = Started();
    // These leftovers of season 7 are planted so that their clearing can be seen; the reply itself
    // brings no ranking data to overwrite them.
    contest.packRankData = pb::PackRankData();
    contest.playerLikes = 8;
    contest.playerMakeupDatas = {1, 2};
    *server.data.mutable_matchcontest() = Record(kNextSeason);
    server.data.set_rank(0);
    contest.GetActivityData({});
    ASSERT_NE(contest.makeupContestConfig, nullptr);
    EXPECT_EQ(contest.makeupContestConfig->id(), kNextSeason);
    EXPECT_FALSE(contest.packRankData.has_value());
    EXPECT_EQ(contest.playerLikes, 0);
    EXPECT_TRUE(contest.playerMakeupDatas.empty());
    // Type 1, subtype 1 exists only in shop 2, so finding it shows that the shop index was rebuilt
    // along with the season row.
    EXPECT_NE(contest.FindShopItems(1, 1), nullptr);
}

TEST_F(SuitGamesCtrlTest, ARepliedFetchAfterTheControllerWentIsDropped) {
    SuitGamesCtrl& contest = Started();
    // Holding the answer lets the player and its controller be destroyed first. The reply then
    // arrives with nobody to take it, so the handler must find out whether the controller still
    // exists before using it.
    server.hold = true;
    contest.GetActivityData({});
    fixture.player.reset();
    server.Release(); // must not touch the gone controller
    EXPECT_TRUE(screens.notes.empty() || screens.notes.back() != "push UISuitGamesMainPanel");
}

// ---- the look and praises ----

TEST_F(SuitGamesCtrlTest, TheStageShowsTheWornLookUntilAnEntryAndOnlyHeldItems) {
    using player::test::items::kSuitShoes;
    using player::test::items::kSuitSkirt;
    using player::test::items::kSuitTop;
    // The save wears one top, while the season row has its own default clothes. Until an entry is
    // recorded the stage must show the top, and reading the look must not fill in
    // playerMakeupDatas, which stands for an actual entry.
    SuitGamesCtrl& contest = Make([](cfg::PBKxPlayer& save) {
        save.clear_playermakeupitems();
        save.add_playermakeupitems(kSuitTop);
    });
    fixture.player->SetProp(kSuitTop, 1);
    fixture.player->SetProp(kSuitSkirt, 1);
    fixture.player->SetProp(kSuitShoes, 0);
    const pb::MatchContest record = Record(kSeason);
    contest.Init(&record);
    EXPECT_EQ(contest.GetSelfMakupDatas(), (std::vector<int32_t>{kSuitTop})) << "the season's default is not shown";
    EXPECT_TRUE(contest.playerMakeupDatas.empty()) << "the entry record stays unset";
    // An entry replaces the worn look completely, so the top disappears. The shoes are in the
    // entry but held zero times, so they are filtered out and the skirt remains.
    contest.playerMakeupDatas = {kSuitSkirt, kSuitShoes};
    EXPECT_EQ(contest.GetSelfMakupDatas(), (std::vector<int32_t>{kSuitSkirt})) << "the entry, without the shoes";
    EXPECT_TRUE(contest.GetPlayerIsPraised("mate-1"));
    EXPECT_FALSE(contest.GetPlayerIsPraised("mate-2"));
}

TEST_F(SuitGamesCtrlTest, TheRedMarkIsClearedOnceWithALocalSave) {
    SuitGamesCtrl& contest = Started();
    fixture.store.saves = 0;
    contest.TryUpdateRedData();
    // The second call finds the mark already off and must not write again, which keeps the count
    // at one save however often the caller asks.
    contest.TryUpdateRedData();
    EXPECT_FALSE(Flags().redshow());
    EXPECT_EQ(fixture.store.saves, 1);
}

// ---- the settlement ----

::pb::CaculateResult Result(int32_t rank = 4, int32_t percent = 12) {
    ::pb::CaculateResult result;
    // Rank id 3000 and second rank id 7 together name the settled list, and they come back in the
    // request as "caculateranklist 3000 7". The season is also in the extra data.
    result.set_rankid(3000);
    result.set_secondrankid(kSeason);
    result.set_rank(rank);
    result.set_percent(percent);
    result.set_extradata(kSeason);
    result.mutable_rankdata()->mutable_base()->set_score(77);
    return result;
}

TEST_F(SuitGamesCtrlTest, ASettlementReachesTheControllerAndQueuesTheResultRankPanel) {
    tutored = false; // no opening pop-up in the queue
    SuitGamesCtrl& contest = Started();
    server.resultList.add_rankdata()->mutable_base()->set_name("Ana");
    const ::pb::CaculateResult result = Result();
    // Going through the activity manager rather than calling the controller tests the registration
    // too. From there the controller fetches the rank list, queues the panel, and opens it with
    // that list plus the rank, percent and score of the result.
    activities->TryHandleCaculateResult(&result, liveops::activity::CalculateType::Login);
    EXPECT_EQ(server.sent, std::vector<std::string>{"caculateranklist 3000 7"});
    EXPECT_TRUE(contest.isCaculateResulting);
    ASSERT_EQ(screens.queued.size(), 1u);
    EXPECT_EQ(screens.notes.back(), "queue 23/2");
    screens.queued.front()();
    EXPECT_EQ(screens.notes.back(), "open UISuitGamesRankPanel");
    const auto* param = std::any_cast<SuitGamesRankOpenParam>(&screens.lastParam);
    ASSERT_NE(param, nullptr);
    EXPECT_TRUE(param->isCalculate);
    ASSERT_TRUE(param->rankDatas.has_value());
    EXPECT_EQ(param->rankDatas->size(), 1u);
    EXPECT_EQ(param->rankIndex, 4);
    EXPECT_EQ(param->percent, 12);
    EXPECT_EQ(param->score, 77);
    EXPECT_EQ(param->calculateVersion, kSeason);
    EXPECT_EQ(param->secondRankID, static_cast<uint32_t>(kSeason));
}

TEST_F(SuitGamesCtrlTest, ASecondSettlementIsIgnoredWhileOneIsFetchedOrUnclaimed) {
    tutored = false; // no opening pop-up in the queue
    SuitGamesCtrl& contest = Started();
    server.hold = true;
    contest.OnCaculateResult(Result());
    // Two separate guards are tested. While the first list is being fetched a second result sends
    // nothing; after the answer, the unclaimed result goes on blocking others. Without the second
    // guard the same settlement would queue another panel.
    contest.OnCaculateResult(Result()); // the first is still being fetched
    EXPECT_EQ(server.sent.size(), 1u);
    server.Release();
    contest.OnCaculateResult(Result()); // the first is unclaimed
    EXPECT_EQ(server.sent.size(), 1u);
    EXPECT_EQ(screens.queued.size(), 1u);
}

TEST_F(SuitGamesCtrlTest, ARefusedOrFailedSettlementFetchIsTakenAgainLater) {
    SuitGamesCtrl& contest = Started();
    server.resultList = Coded<pb::GetUserCaculateResultRankListReply>(9);
    contest.OnCaculateResult(Result());
    EXPECT_EQ(screens.notes.back(), "error 9");
    // A refusal or a failure must also lift the guard set when the fetch began, or the settlement
    // could not be taken again in this run. Three requests sent, the last one accepted, show that
    // each attempt got through.
    server.fail = true;
    contest.OnCaculateResult(Result());
    server.fail = false;
    server.resultList = Coded<pb::GetUserCaculateResultRankListReply>(0);
    contest.OnCaculateResult(Result());
    EXPECT_EQ(server.sent.size(), 3u);
    EXPECT_TRUE(contest.isCaculateResulting);
}

TEST_F(SuitGamesCtrlTest, TheControllerLeavesTheSwitchboardWhenItGoes) {
    Started();
    fixture.player.reset();
    const ::pb::CaculateResult result = Result();
    // The activity manager outlives the player here. The controller must have removed itself on
    // destruction, otherwise this call would reach a dead object; no request sent shows that
    // nobody answered.
    activities->TryHandleCaculateResult(&result, liveops::activity::CalculateType::Login);
    EXPECT_TRUE(server.sent.empty());
}

// ---- the result reward's claim ----

// Rank 1 pays one make-up money (and 3 of item 901, which the fixture's catalogue lacks). Refused, failed and accepted claims of three results in turn: each
// is journalled before it is sent; only the server's yes grants it (once, in one save); the other two stay
// journalled for the next list, no longer in flight.
TEST_F(SuitGamesCtrlTest, AResultClaimIsGrantedOnlyOnTheServersYesAndOtherwiseWaitsForTheNextList) {
    SuitGamesCtrl& contest = Started();
    player::PlayerData& player = *fixture.player;
    // This is a second view of the journal over the same player, so the test reads the entries
    // that the controller itself writes.
    const player::TakeJournal journal(player, player::TakeRoad::Contest, player::EItemReason::SuitGames);
    struct Case {
        const char* what;
        bool fail;
        int32_t code;
        int32_t heard;
    };
    uint32_t season = 100;
    for (const Case& c : {Case{"refused", false, 12, 12}, Case{"failed", true, 0, -1}, Case{"accepted", false, 0, 0}}) {
        SCOPED_TRACE(c.what);
        SuitGamesRankOpenParam result;
        result.isCalculate = true;
        result.rankID = 3000;
        // A fresh second rank id per case (101, 102, 103) gives each claim its own key, so an
        // entry left by the refused or failed claim cannot block or satisfy the next one.
        result.secondRankID = ++season;
        result.rankIndex = 1;
        const int64_t key = player::TakeKey(result.rankID, result.secondRankID);
        server.fail = c.fail;
        server.resultReward = Coded<pb::TakeUserCaculateResultRewardReply>(c.code);
        // Because the answer is held, the failure arrives after the request has gone out. That is
        // why the failed case ends as MayArrive: the server may still act on it. The refused one
        // ends as None, since the server has said no.
        server.hold = true;
        screens.notes.clear();
        std::vector<int32_t> heard;
        const int32_t before = player.GetItem(player::test::items::kMakeUpMoney);
        ASSERT_TRUE(contest.TakeResultReward(result, [&heard](int32_t code) { heard.push_back(code); }));
        EXPECT_TRUE(journal.Has(key)) << "journalled before the request";
        EXPECT_FALSE(contest.TakeResultReward(result)) << "one claim of a result at a time";
        EXPECT_EQ(server.sent.back(), "takecaculaterwd 3000 " + std::to_string(season));
        const int saves = fixture.SavesOf([&] { server.Release(); });
        EXPECT_EQ(heard, std::vector<int32_t>{c.heard});
        const bool accepted = c.code == 0 && !c.fail;
        // Rank 1's row lists make-up money without a count, and a missing count is taken as one,
        // hence the single piece.
        EXPECT_EQ(player.GetItem(player::test::items::kMakeUpMoney), before + (accepted ? 1 : 0));
        // The grant, or the release of a refused claim; one whose request may still arrive is in doubt on disk
        // since its write.
        EXPECT_EQ(saves, c.fail ? 0 : 1);
        EXPECT_EQ(journal.Has(key), !accepted);
        EXPECT_EQ(journal.Doubt(key), c.fail ? player::TakeDoubt::MayArrive : player::TakeDoubt::None);
        EXPECT_FALSE(journal.InFlight(key));
        // A refusal is shown to the player as an error; a failed request tells the caller -1 but
        // leaves no note here.
        EXPECT_EQ(screens.notes, c.code != 0 ? std::vector<std::string>{"error 12"} : std::vector<std::string>{});
    }
}

// ---- the vote reward ----

// A vote reward claimed with 20 votes whose reply never came (the game stopped after the request); the next
// process's contest records tell whether the server took the votes.
TEST_F(SuitGamesCtrlTest, AVoteRewardStoppedBeforeItsReplyIsSettledByTheNextRecordOnce) {
    struct Case {
        const char* what;
        int32_t votesAfter; // in the next record
        int32_t season;
        int32_t granted;
    };
    for (const Case& c :
         {Case{"spent", 2, kSeason, 3}, Case{"not spent", 20, kSeason, 0}, Case{"another season", 0, kNextSeason, 0}}) {
        SCOPED_TRACE(c.what);
        SuitGamesCtrl& again = StoppedAfterAVoteClaim();
        const int32_t held = fixture.player->GetItem(player::test::items::kMakeUpMoney);
        pb::MatchContest next = Record(c.season);
        next.set_votetimes(c.votesAfter);
        again.Init(&next);
        // Applying the same record again must not pay twice: the entry has to be gone once it has
        // been granted.
        again.UpdateMatchContestData(&next);
        EXPECT_EQ(fixture.player->GetItem(player::test::items::kMakeUpMoney), held + c.granted);
        const player::TakeJournal journal(*fixture.player, player::TakeRoad::ContestVoteReward,
                                          player::EItemReason::SuitGames);
        // One the record does not show spent may still be on its way: kept, and granted by a record that shows
        // it landed; one of a past season no record can show spent: dropped.
        EXPECT_EQ(journal.Keys().size(), c.granted > 0 || c.season != kSeason ? 0u : 1u);
        if (c.season == kSeason && c.granted == 0) {
            // The votes now fall from 20 to 1, so the request did land, only late. The kept entry
            // pays out at the first of these two updates and not at the second.
            next.set_votetimes(1);
            again.UpdateMatchContestData(&next);
            again.UpdateMatchContestData(&next);
            EXPECT_EQ(fixture.player->GetItem(player::test::items::kMakeUpMoney), held + 3) << "the late request";
            EXPECT_TRUE(journal.Keys().empty());
        }
        // An entry left over would count in the next case's journal, so each pass ends with none
        // pending.
        fixture.player->Data()->clear_pending_takes();
        server.hold = false;
    }
}

// A claim a stop left in doubt at 20 votes; the player votes to 22 and claims again, and the server takes
// a reward's worth: the reply grants the season's claim once, whichever form the older entry was saved in.
TEST_F(SuitGamesCtrlTest, AVoteRewardClaimedAgainAfterAStopIsPaidOnce) {
    for (const bool olderKey : {false, true}) {
        SCOPED_TRACE(olderKey ? "an older save's key of season and votes" : "the season's key");
        SuitGamesCtrl& again = StoppedAfterAVoteClaim([olderKey](cfg::PBKxPlayer& save) {
            if (olderKey) {
                ASSERT_EQ(save.pending_takes_size(), 1);
                cfg::PendingTake& entry = *save.mutable_pending_takes(0);
                // The older form puts the vote count into the key and has no subject. Claims made
                // at 20 and at 22 votes would then have different keys, so the code must match the
                // old entry by season or it would pay for both.
                entry.set_key(player::TakeKey(kSeason, 20));
                entry.clear_subject();
            }
        });
        server.hold = false;
        orvel::test::ScriptedRandom random({0});
        pb::MatchContest record = Record(kSeason);
        const int32_t held = fixture.player->GetItem(player::test::items::kMakeUpMoney);
        // At 22 votes, more than the 20 held at the claim, the record does not show the reward as
        // spent. The entry therefore stays, but this newer record is what allows another claim to
        // go out.
        record.set_votetimes(22);
        again.Init(&record);
        again.UpdateMatchContestData(&record);
        const player::TakeJournal journal(*fixture.player, player::TakeRoad::ContestVoteReward,
                                          player::EItemReason::SuitGames);
        ASSERT_EQ(journal.Keys().size(), 1u) << "in doubt: kept";

        // A reward costs 20, so 22 votes leave 2 after the server's yes. That same count would
        // also make the old entry look spent, which is why the reply must settle both at once; the
        // later update with this record checks that nothing more is paid.
        record.set_votetimes(2);
        server.voteReward = Coded<pb::TakeMatchContestRewardReply>(0);
        *server.voteReward.mutable_matchcontest() = record;
        bool granted = false;
        ASSERT_TRUE(again.TakeVoteReward(random, [&](bool ok) { granted = ok; }));
        EXPECT_TRUE(granted);
        EXPECT_EQ(fixture.player->GetItem(player::test::items::kMakeUpMoney), held + 3);
        EXPECT_TRUE(journal.Keys().empty());
        again.UpdateMatchContestData(&record);
        EXPECT_EQ(fixture.player->GetItem(player::test::items::kMakeUpMoney), held + 3);
        fixture.player->Data()->clear_pending_takes();
    }
}

// A claim whose request never went out (the request layer failed it before returning, or ended it with no
// answer) is released: not in doubt, claimable again at once.
TEST_F(SuitGamesCtrlTest, AVoteRewardNeverSentIsReleased) {
    for (const bool dropped : {false, true}) {
        SCOPED_TRACE(dropped ? "ended unanswered" : "failed at once");
        SuitGamesCtrl& contest = Started();
        pb::MatchContest record = Record(kSeason);
        record.set_votetimes(20);
        contest.UpdateMatchContestData(&record);
        // Hold is off here, so the failure is reported before TakeVoteReward returns. That tells
        // the code the request never left, unlike a failure released later, which leaves the claim
        // in doubt.
        server.fail = !dropped;
        server.dropVoteReward = dropped;
        orvel::test::ScriptedRandom random({0, 0});
        std::vector<bool> heard;
        // The return value says that a claim was started, not that it was granted; the outcome
        // comes through the callback, here false.
        ASSERT_TRUE(contest.TakeVoteReward(random, [&](bool ok) { heard.push_back(ok); }));
        EXPECT_EQ(heard, std::vector<bool>{false});
        const player::TakeJournal journal(*fixture.player, player::TakeRoad::ContestVoteReward,
                                          player::EItemReason::SuitGames);
        ASSERT_EQ(journal.Keys().size(), 1u);
        // The entry itself stays in the journal but carries no doubt, so nothing has to be waited
        // for and the next claim may reuse the season.
        EXPECT_EQ(journal.Doubt(journal.Keys()[0]), player::TakeDoubt::None);
        EXPECT_FALSE(contest.VoteRewardInFlight());
        server.fail = false;
        server.dropVoteReward = false;
        const int32_t money = fixture.player->GetItem(player::test::items::kMakeUpMoney);
        EXPECT_TRUE(contest.TakeVoteReward(random));
        EXPECT_EQ(fixture.player->GetItem(player::test::items::kMakeUpMoney), money + 3);
        fixture.player->Data()->clear_pending_takes();
    }
}

// The reply comes after the controller went: the server's yes still grants the pick into the player state
// (no later season's record could show it spent); its record and error wait for a controller.
TEST_F(SuitGamesCtrlTest, AVoteRewardReplyWithNoControllerIsStillSettled) {
    for (const bool accepted : {true, false}) {
        SCOPED_TRACE(accepted ? "accepted" : "refused");
        // The previous pass left the flag set, and Started needs a working controller.
        noController = false;
        SuitGamesCtrl& contest = Started();
        pb::MatchContest record = Record(kSeason);
        record.set_votetimes(20);
        contest.UpdateMatchContestData(&record);
        server.voteReward = Coded<pb::TakeMatchContestRewardReply>(accepted ? 0 : 7);
        record.set_votetimes(0);
        *server.voteReward.mutable_matchcontest() = record;
        server.hold = true;
        orvel::test::ScriptedRandom random({0});
        std::vector<bool> heard;
        ASSERT_TRUE(contest.TakeVoteReward(random, [&heard](bool granted) { heard.push_back(granted); }));

        player::PlayerData& player = *fixture.player;
        noController = true;
        // Recreates this one slot. The factory now returns nothing, so the controller goes while
        // the player and its journal stay, which separates this case from a full reset.
        player.Controllers().CreateSlots(player::FeatureSlot::SuitgamesCtrl, player::FeatureSlot::SuitgamesCtrl,
                                         player);
        ASSERT_EQ(SuitGamesCtrl::Of(player), nullptr);
        const int32_t money = player.GetItem(player::test::items::kMakeUpMoney);
        screens.notes.clear();
        // One write in either case: the grant together with the removal of its entry, or the
        // release of the refused claim.
        EXPECT_EQ(fixture.SavesOf([&] { server.Release(); }), 1);
        server.hold = false;

        EXPECT_EQ(heard, std::vector<bool>{accepted});
        EXPECT_EQ(player.GetItem(player::test::items::kMakeUpMoney), money + (accepted ? 3 : 0));
        const player::TakeJournal journal(player, player::TakeRoad::ContestVoteReward, player::EItemReason::SuitGames);
        EXPECT_EQ(journal.Keys().size(), accepted ? 0u : 1u) << "a refusal waits for the next record";
        // Even the refusal with code 7 leaves no note, since showing errors is the controller's
        // work and there is none.
        EXPECT_TRUE(screens.notes.empty());
        player.Data()->clear_pending_takes();
    }
}

// A claim whose request went out and went unanswered may have been spent: no second claim of the season goes
// out until a record newer than the exchange shows whether it was.
TEST_F(SuitGamesCtrlTest, AVoteRewardUnansweredWaitsForARecordBeforeItIsClaimedAgain) {
    struct Case {
        const char* what;
        int32_t votesAfter; // in the record after the time-out
        int32_t grantedByRecord;
    };
    for (const Case& c : {Case{"spent", 2, 3}, Case{"not spent", 21, 0}}) {
        SCOPED_TRACE(c.what);
        SuitGamesCtrl& contest = Started();
        pb::MatchContest record = Record(kSeason);
        record.set_votetimes(20);
        contest.UpdateMatchContestData(&record);
        server.hold = true;
        // Failing a held request makes the time-out come after sending, so the claim is left in
        // doubt rather than released.
        server.fail = true;
        orvel::test::ScriptedRandom random({0, 0});
        ASSERT_TRUE(contest.TakeVoteReward(random));
        server.Release();
        server.hold = false;
        server.fail = false;
        const player::TakeJournal journal(*fixture.player, player::TakeRoad::ContestVoteReward,
                                          player::EItemReason::SuitGames);
        ASSERT_EQ(journal.Keys().size(), 1u);
        ASSERT_EQ(journal.Doubt(journal.Keys()[0]), player::TakeDoubt::MayArrive);

        const size_t sent = server.sent.size();
        EXPECT_FALSE(contest.TakeVoteReward(random)) << "no record since the time-out";
        EXPECT_EQ(server.sent.size(), sent);

        const int32_t money = fixture.player->GetItem(player::test::items::kMakeUpMoney);
        // Nothing is in flight any more, so the refusal above came from the doubt in the journal
        // and not from the guard against two open requests.
        ASSERT_FALSE(contest.VoteRewardInFlight());
        // Two votes are fewer than the 20 at the claim, so the record pays the 3 pieces itself.
        // With 21 the votes were not taken: the record pays nothing but clears the way for a new
        // claim, which then pays the 3.
        record.set_votetimes(c.votesAfter);
        contest.UpdateMatchContestData(&record);
        EXPECT_EQ(fixture.player->GetItem(player::test::items::kMakeUpMoney), money + c.grantedByRecord);
        if (c.grantedByRecord == 0) {
            server.voteReward = Coded<pb::TakeMatchContestRewardReply>(0);
            ASSERT_TRUE(contest.TakeVoteReward(random)) << "the record showed it unspent";
            EXPECT_EQ(fixture.player->GetItem(player::test::items::kMakeUpMoney), money + 3);
        } else {
            EXPECT_FALSE(contest.TakeVoteReward(random)) << "too few votes left";
        }
        EXPECT_TRUE(journal.Keys().empty());
        fixture.player->Data()->clear_pending_takes();
    }
}

TEST_F(SuitGamesCtrlTest, AVoteRewardIsGrantedByItsReplyOnceAndNotByARefusal) {
    SuitGamesCtrl& contest = Started();
    player::PlayerData& player = *fixture.player;
    pb::MatchContest record = Record(kSeason);
    record.set_votetimes(20);
    contest.UpdateMatchContestData(&record);
    orvel::test::ScriptedRandom random({0, 0});
    const int32_t money = player.GetItem(player::test::items::kMakeUpMoney);
    server.voteReward = Coded<pb::TakeMatchContestRewardReply>(7);
    screens.notes.clear();
    // Starts as true so that a false afterwards proves the callback was really called.
    bool heard = true;
    ASSERT_TRUE(contest.TakeVoteReward(random, [&heard](bool granted) { heard = granted; }));
    EXPECT_FALSE(heard);
    EXPECT_EQ(screens.notes, std::vector<std::string>{"error 7"});
    EXPECT_EQ(player.GetItem(player::test::items::kMakeUpMoney), money);

    server.voteReward = Coded<pb::TakeMatchContestRewardReply>(0);
    record.set_votetimes(0);
    *server.voteReward.mutable_matchcontest() = record;
    server.hold = true;
    ASSERT_TRUE(contest.TakeVoteReward(random, [&heard](bool granted) { heard = granted; }));
    // The reply comes twice (a doubled answer): granted once.
    std::vector<std::function<void()>> answers = server.held;
    // Copies the held answers and appends them, so Release delivers the same yes twice. The copy
    // is needed because a vector must not insert a range of its own elements.
    server.held.insert(server.held.end(), answers.begin(), answers.end());
    // The second answer finds the claim already settled, so it neither adds money nor writes the
    // save again.
    EXPECT_EQ(fixture.SavesOf([&] { server.Release(); }), 1);
    EXPECT_TRUE(heard);
    EXPECT_EQ(player.GetItem(player::test::items::kMakeUpMoney), money + 3);
    EXPECT_EQ(contest.VoteTimes(), 0);
    EXPECT_FALSE(contest.TakeVoteReward(random)) << "too few votes left";
}

// ---- the rank rewards ----

TEST_F(SuitGamesCtrlTest, RankRewardsFallBackToThePercentTableAndItsLastRow) {
    SuitGamesCtrl& contest = Started();
    struct Case {
        int32_t rank;
        float percent;
        std::pair<int32_t, int32_t> reward;
    };
    for (const Case& c :
         {Case{1, 80, {901, 3}}, Case{2, 0, {902, 2}}, Case{0, 5, {911, 1}}, Case{5, 10, {911, 1}},
          Case{5, 11, {912, 1}}, Case{-1, 50, {912, 1}}, Case{0, 95, {913, 1}}, Case{0, 10.5f, {913, 1}}}) {
        EXPECT_EQ(contest.GetRankReward(c.rank, c.percent), c.reward) << c.rank << " / " << c.percent;
    }
    // Every item of the row, a missing count as one.
    EXPECT_EQ(contest.GetRankRewards(1, 0), (std::vector<std::pair<int32_t, int32_t>>{{901, 3}, {56, 1}}));
}

} // namespace
} // namespace orvel::social::contest
