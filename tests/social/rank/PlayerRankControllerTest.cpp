// The player rank ladder's controller against a scripted ladder server and the player fixture: the level
// points by streak, mode and double-points buff; the predicates at the level gate and in each state; the
// upload of the running total and its replies; the once-only analytics marks; the period result and its
// pop-up; the newcomer reward; the reward brackets; and the period's division change.

#include "social/rank/PlayerRankController.h"
#include "social/rank/PlayerRankPanels.h"
#include "social/rank/RankScoreLogic.h"
#include "social/rank/ScriptedRankServer.h"

#include "player/Grants.h"
#include "player/PlayerFixture.h"
#include "player/TakeJournal.h"

#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>
#include <vector>

namespace orvel::social::rank {
namespace {

using namespace test;
using player::test::PlayerFixture;

// Every test runs with the fixture's clock at this second, so the default entry, which ends at
// kNow + 3600, still has an hour to go.
constexpr int64_t kNow = 1'800'000'000;
// Written into the row of activity 16 by LadderTables. The ladder is valid from this level on, but
// the in-match display needs one level more: at 12 IsShowInMatch is false, at 13 it is true.
constexpr int32_t kGateLevel = 12;
constexpr int32_t kDoublePoints = PlayerRankController::kDoublePointsItem;
// The item that is actually granted. It shares its subtype with the base item kDoublePoints and
// lasts 3600 seconds, and the controller's buff is looked up under the base id, not under this
// one.
constexpr int32_t kDoublePointsHour = 81;

// Builds the streak table as pairs of threshold and score, appended in the order given. A test may
// leave out threshold 0 on purpose, to see what a streak below the first row earns.
cfg::LevelStreakScoreList Streaks(std::initializer_list<std::pair<int32_t, int32_t>> rows) {
    cfg::LevelStreakScoreList table;
    for (const auto& [count, score] : rows) {
        auto& row = *table.add_scores();
        row.set_streak_count(count);
        row.set_score(score);
    }
    return table;
}

// Builds the mode table as pairs of mode and multiplier. The rows sit in a map keyed by mode, so a
// mode listed twice keeps only its last multiplier; the key is repeated inside the row so that
// both agree.
cfg::PBEVPLaerderboardPoint Modes(std::initializer_list<std::pair<int32_t, int32_t>> buffs) {
    cfg::PBEVPLaerderboardPoint table;
    for (const auto& [mode, buff] : buffs) {
        auto& row = (*table.mutable_items())[mode];
        row.set_levelmode(mode);
        row.set_buff(buff);
    }
    return table;
}

// The two lists are the bounds of place ranges, not lists of places: {1, 5} promotes places 1 to 5
// and {26, 30} relegates 26 to 30. An empty list leaves the division without that range.
cfg::PBEVPLaerderboardDivisionItem Division(int32_t level, std::vector<int32_t> up, std::vector<int32_t> down) {
    cfg::PBEVPLaerderboardDivisionItem row;
    row.set_division(level);
    row.set_divisionname("Division_" + std::to_string(level));
    row.set_ui_prefab("division_" + std::to_string(level));
    for (int32_t place : up) {
        row.add_divsionup(place);
    }
    for (int32_t place : down) {
        row.add_divisiondown(place);
    }
    return row;
}

// One entry in rank means that exact place, two mean an inclusive range: {1} is first place alone,
// {2, 3} is second and third. The row grants one piece of the item.
cfg::PBEVPLaerderboardRewardItem RewardRow(int32_t division, std::vector<int32_t> rank, int32_t item) {
    cfg::PBEVPLaerderboardRewardItem row;
    row.set_division(division);
    for (int32_t place : rank) {
        row.add_rank(place);
    }
    row.add_itemtype(item);
    row.add_itemnum(1);
    return row;
}

// The whole configuration the controller reads, small enough to work out by hand. The tests'
// expected numbers come from here, so a changed row changes them too. With newcomerItems false the
// newcomer table keeps its row zero but that row has no items.
std::vector<orvel::test::FixtureAsset> LadderTables(bool newcomerItems = true) {
    cfg::PBEVPLaerderboard event;
    auto& row = *event.add_items();
    row.set_activityid(16);
    row.set_level(kGateLevel);
    cfg::PBEVPLaerderboardReward rewards;
    // Division 1 pays item 11 for first place and item 12 for second and third; division 2 pays
    // item 56 for places 1 to 10; division 3 has no rows, which gives the lookup a division with
    // nothing to find.
    for (auto reward : {RewardRow(1, {1}, 11), RewardRow(1, {2, 3}, 12), RewardRow(2, {1, 10}, 56)}) {
        *rewards.add_items() = reward;
    }
    cfg::PBEVPLaerderboardDivision divisions;
    for (auto division : {Division(1, {1, 5}, {}), Division(2, {1, 5}, {26, 30}), Division(3, {}, {26, 30})}) {
        auto& entry = *divisions.add_items();
        // The entry carries its key beside the value, so the key is taken from the division's own
        // number to keep the two from drifting apart.
        entry.set_key(division.division());
        *entry.mutable_value() = division;
    }
    cfg::PBEVLaerderboardNewplayerReward newcomer;
    // The row is added before the flag is looked at: an empty reward is a row without items, not a
    // table without rows.
    auto& gift = *newcomer.add_rewards();
    if (newcomerItems) {
        gift.add_itemtype(player::test::items::kDiamond);
        gift.add_itemnum(10);
    }
    // The double-points buff: its base and an hour of it.
    cfg::PBItems catalogue = player::test::TestCatalogue();
    // Both entries get the same type and subtype and differ only in id and valid time. That shared
    // subtype is what the timed item and its base have in common in this catalogue.
    for (const auto& [id, validTime] : {std::pair{kDoublePoints, -1}, std::pair{kDoublePointsHour, 3600}}) {
        auto& entry = *catalogue.add_items();
        entry.set_key(id);
        entry.mutable_value()->set_id(id);
        entry.mutable_value()->set_type(cfg::EItemType_Prop);
        entry.mutable_value()->set_subtype(80);
        entry.mutable_value()->set_validtime(validTime);
    }
    using player::test::Table;
    return {Table("PBEVPLaerderboard", event),
            Table("PBEVPLaerderboardReward", rewards),
            Table("PBEVPLaerderboardDivision", divisions),
            Table("PBEVLaerderboardNewplayerReward", newcomer),
            Table("LevelStreakScoreList", Streaks({{0, 10}, {3, 20}, {5, 30}})),
            Table("PBEVPLaerderboardPoint", Modes({{0, 1}, {1, 2}, {2, 0}})),
            Table("PBItems", catalogue)};
}

::pb::ActivityEntry Entry(int64_t endUnix = kNow + 3600, int32_t version = 3) {
    ::pb::ActivityEntry entry;
    // The same id as the event row in LadderTables and as the state changes the tests send; a
    // state change for another id, such as 14, is ignored. The version given here is the one that
    // a taken reward writes to the save as prankversion.
    entry.set_aid(16);
    entry.set_etime(endUnix);
    entry.set_version(version);
    return entry;
}

::pb::GetUserRankDataReply Board(int32_t rows, int32_t rank) {
    ::pb::GetUserRankDataReply reply = Accepted<::pb::GetUserRankDataReply>();
    // Users U1, U2 and so on get scores 1000, 999 and downwards, so the rows are already in ladder
    // order. The player's own rank is set apart from them and need not match a row.
    for (int32_t i = 0; i < rows; ++i) {
        auto& row = *reply.add_rankdata();
        row.mutable_base()->set_userid("U" + std::to_string(i + 1));
        row.mutable_base()->set_score(1000 - i);
    }
    reply.set_rank(rank);
    return reply;
}

// The controller's outside calls all end in the members below: requests in the scripted server,
// panels, queued views, reward pop-ups and analytics in plain lists. A test calls Make or
// MakeRunning first, scripts the server, calls the controller and then compares the lists, the
// save and the journal.
class PlayerRankControllerTest : public ::testing::Test {
protected:
    // The tables have to be chosen here because the fixture takes them when it is constructed; a
    // test body would be too late to change them.
    explicit PlayerRankControllerTest(bool newcomerItems = true) : fixture(LadderTables(newcomerItems)) {
        fixture.SetUnix(kNow);
    }

    // Builds the controller the way the player does, through the factory slot, so the player side
    // owns it and ladder only points to it. It has no activity entry yet, which leaves the ladder
    // not valid until InitData runs.
    PlayerRankController& Make(int32_t level = kGateLevel + 5) {
        player::FeatureFactories factories;
        factories.Set(player::FeatureSlot::PRankCtrl, [this](player::PlayerData& player) {
            return std::unique_ptr<player::IFeatureController>(
                std::make_unique<PlayerRankController>(player, Services()));
        });
        player::PlayerData& player = fixture.MakeLoaded(std::move(factories));
        // Level and division are written after loading, straight into the live save. That works
        // because the controller reads them when it is asked: the predicate test changes the level
        // between calls and the answers follow.
        player.Data()->set_level(level);
        player.Data()->set_pranklv(1);
        ladder = PlayerRankController::Of(player);
        return *ladder;
    }

    // Open, in group 7.
    PlayerRankController& MakeRunning(int32_t level = kGateLevel + 5) {
        // The order matters: a state change that arrives before the entry is dropped, so InitData
        // comes before RefreshActivityState. The last step gives place 4 in group 7, the values
        // that later checks expect to find unchanged.
        PlayerRankController& made = Make(level);
        made.InitData(Entry());
        made.RefreshActivityState(16, PlayerRankController::kActivityOpen);
        made.UpdateSelfRankIndex(4, 7);
        // Forgets what loading and setting up wrote, so that Saves() counts from the start of the
        // test's own steps.
        fixture.journal.clear();
        return made;
    }

    // The callbacks hold the test object itself, so a reply, an open panel or a hold that a test
    // sets after Make still reaches the controller.
    PlayerRankServices Services() {
        return {.server = [this]() -> IPlayerRankServer* { return &server; },
                .configs = fixture.configs.get(),
                .prefs = fixture.prefs.get(),
                .push =
                    [this](std::string_view name, std::any param) {
                        // Names add up in order, but only the parameter of the latest push is
                        // kept. A test that needs an earlier parameter has to read it before the
                        // next push.
                        pushed.push_back(std::string(name));
                        lastParam = std::move(param);
                    },
                .isOpen = [this](std::string_view name) { return name == openPanel; },
                .registerView =
                    [this](ui::ViewSourceType source, ui::ViewType type, std::function<void()> action) {
                        // Records source and type as numbers, for example "7/2", and keeps the
                        // action without running it. A test can thus tell a queued pop-up from an
                        // opened one and run the action itself.
                        views.push_back(std::to_string(static_cast<int>(source)) + "/" +
                                        std::to_string(static_cast<int>(type)));
                        queued.push_back(std::move(action));
                    },
                .promptOffline = [this] { pushed.push_back("offline"); },
                .showReward = [this](std::vector<std::pair<int32_t, int32_t>> rewards, std::function<void()> grant,
                                     std::function<void()> onClose) {
                    // Only the first reward is written down, as item x count. at(0) throws on an
                    // empty list, so a controller that showed a pop-up with no rewards would fail
                    // the test here.
                    claims.push_back(std::to_string(rewards.at(0).first) + "x" + std::to_string(rewards.at(0).second));
                    // Plays the whole pop-up at once: the items are granted first, then it closes.
                    // The close step may be absent, hence the check before it is called.
                    grant();
                    if (onClose) {
                        onClose();
                    }
                    return Done();
                },
                .postEvent = [this](EPRankReason reason, int32_t activity, int32_t division, int32_t change,
                                    int32_t players) {
                    // One line holds reason, activity, division, change and players, so "PRankEnd
                    // 16 2 1 30" is activity 16, division 2, change 1 and 30 players.
                    posted.push_back(std::string(ToString(reason)) + " " + std::to_string(activity) + " " +
                                     std::to_string(division) + " " + std::to_string(change) + " " +
                                     std::to_string(players));
                }};
    }

    // The co_return is what makes this a coroutine; without it the function would have to build a
    // task to return.
    static platform::Task<void> Done() { co_return; }

    // A reference to the live data, not a copy. Writing through it changes what the controller
    // sees next but adds no save line to the journal, so setting up a case does not disturb
    // Saves().
    cfg::PBKxPlayer& Save() { return *fixture.player->Data(); }
    // Counts the journal lines that begin with "save". The number grows until the journal is
    // cleared, so a test either clears it first or compares with a count taken before.
    int Saves() const {
        return static_cast<int>(std::count_if(fixture.journal.begin(), fixture.journal.end(),
                                              [](const std::string& line) { return line.starts_with("save"); }));
    }

    PlayerFixture fixture;
    ScriptedRankServer server;
    // Null until Make has run, and not owned here.
    PlayerRankController* ladder = nullptr;
    std::vector<std::string> pushed;
    std::any lastParam;
    // The one panel name for which isOpen answers true; the controller asks it before it queues
    // the settlement pop-up.
    std::string openPanel;
    std::vector<std::string> views;
    std::vector<std::function<void()>> queued;
    std::vector<std::string> claims;
    std::vector<std::string> posted;
};

// ===== points =====

TEST(RankScoreLogicTest, StreakRowModeBuffAndDoublePoints) {
    // The order of the factors shows in the first case: streak 4 reaches threshold 3 but not 5,
    // which gives 20; mode 1 multiplies by 2 to 40; the double-points buff makes it 80. A
    // multiplier of 0 or a missing mode counts as 1, so neither wipes out a won level.
    const struct {
        std::vector<std::pair<int32_t, int32_t>> rows;
        int32_t streak;
        int32_t mode;
        bool doubled;
        int32_t points;
        const char* what;
    } cases[] = {
        {{{0, 10}, {3, 20}, {5, 30}}, 4, 1, true, 80, "row 3, buff 2, doubled after the buff"},
        {{{0, 10}, {3, 20}, {5, 30}}, 9, 0, false, 30, "past the last threshold"},
        {{{2, 15}, {4, 25}}, 0, 0, false, 15, "below every threshold: row 0 still applies"},
        {{{1, 12}, {2, 14}}, 0, 0, false, 12, "streak 0, first row at 1"},
        {{{0, 10}}, 0, 7, false, 10, "a mode without a row: multiplier 1"},
        {{{0, 10}}, 0, 2, false, 10, "a buff of 0 counts as 1"},
        {{{0, 10}}, 0, 2, true, 20, "doubled without a multiplier"},
        {{}, 3, 1, true, 0, "an empty streak table gives nothing"},
    };
    for (const auto& c : cases) {
        cfg::LevelStreakScoreList table;
        for (const auto& [count, score] : c.rows) {
            auto& row = *table.add_scores();
            row.set_streak_count(count);
            row.set_score(score);
        }
        const RankScoreLogic logic(table, Modes({{0, 1}, {1, 2}, {2, 0}}), [&] { return c.doubled; });
        EXPECT_EQ(logic.GetScore(c.streak, c.mode), c.points) << c.what;
    }
}

TEST_F(PlayerRankControllerTest, AWonLevelScoresTheLadderStreakWithTheModeAndTheBuffItem) {
    PlayerRankController& rank = MakeRunning();
    // The streak comes from the save, not from an argument. With 4 wins the row for 3 applies and
    // gives 20; mode 1 doubles it to 40 and the buff below to 80.
    Save().set_player_rank_winning_streak(4);
    EXPECT_EQ(rank.GetScore(0), 20);
    EXPECT_EQ(rank.GetScore(1), 40);
    // The hour item is granted, yet the next line looks for the base id: a timed item has to show
    // up under its base, or the controller would miss the buff.
    player::Grants(*fixture.player).AddItem(kDoublePointsHour, 1, player::EItemReason::PlayerRank);
    ASSERT_NE(fixture.player->HaveCurItemLimit(kDoublePoints), nullptr) << "the buff runs for an hour";
    EXPECT_EQ(rank.GetScore(1), 80);
}

// ===== predicates =====

TEST_F(PlayerRankControllerTest, PredicatesFollowTheEntryTheLevelGateTheStateAndTheGroup) {
    constexpr int32_t kOpen = PlayerRankController::kActivityOpen;
    constexpr int32_t kRwd = PlayerRankController::kActivityRwd;
    // Read together, the rows say: valid needs the entry, level 12 and either the open state or a
    // reward state whose record says 0; opening is valid in the open state; shown also needs a
    // group; in match needs an open, shown ladder and a level above 12. In the reward state a
    // missing record answers like a taken one.
    const struct {
        bool entry;
        int32_t level;
        int32_t state;
        int32_t hasCaculate; // -1: no record
        int32_t group;
        bool valid, opening, shown, inMatch;
    } cases[] = {
        {false, 20, kOpen, -1, 7, false, false, false, false},
        {true, kGateLevel - 1, kOpen, -1, 7, false, false, false, false},
        {true, kGateLevel, kOpen, -1, 7, true, true, true, false},
        {true, kGateLevel + 1, kOpen, -1, 7, true, true, true, true},
        {true, kGateLevel + 1, kOpen, -1, 0, true, true, false, false},
        {true, kGateLevel + 1, kRwd, 0, 7, true, false, true, false},
        {true, kGateLevel + 1, kRwd, 1, 7, false, false, false, false},
        {true, kGateLevel + 1, kRwd, -1, 7, false, false, false, false},
        {true, kGateLevel + 1, PlayerRankController::kActivityCaculate, 0, 7, false, false, false, false},
        {true, kGateLevel + 1, PlayerRankController::kActivityClose, 0, 7, false, false, false, false},
    };
    PlayerRankController& rank = Make();
    for (const auto& c : cases) {
        // One controller serves all the rows, so what the last row left has to go. Otherwise the
        // row without an entry would inherit one, and a row marked -1 would still find a record.
        rank.actData.reset();
        rank.rankData.reset();
        if (c.entry) {
            rank.InitData(Entry());
        }
        Save().set_level(c.level);
        // Set directly because RefreshActivityState drops a state change when there is no entry,
        // and the first row has none.
        rank.set_state(c.state);
        if (c.hasCaculate >= 0) {
            rank.rankData.emplace().set_hascaculate(c.hasCaculate);
        }
        rank.UpdateSelfRankIndex(3, c.group);
        const std::string what = "level " + std::to_string(c.level) + " state " + std::to_string(c.state) +
                                 " taken " + std::to_string(c.hasCaculate) + " group " + std::to_string(c.group);
        EXPECT_EQ(rank.IsValid(), c.valid) << what;
        EXPECT_EQ(rank.IsActOpening(), c.opening) << what;
        EXPECT_EQ(rank.IsShowActivity(), c.shown) << what;
        EXPECT_EQ(rank.IsShowInMatch(), c.inMatch) << what;
        // The streak counts just where the ladder is shown, which includes the reward state while
        // the reward is still to be taken.
        EXPECT_EQ(rank.CountsStreak(), c.shown) << what;
    }
}

TEST_F(PlayerRankControllerTest, StateOfAnotherActivityIsIgnoredAndTheRemainingTimeNeverGoesBelowZero) {
    PlayerRankController& rank = Make();
    // Puts the player's server time at kNow, so an entry that ends at kNow + 90 leaves 90 seconds
    // and one that ended at kNow - 5 leaves zero instead of minus five.
    fixture.player->RefreshServerTime(kNow);
    EXPECT_EQ(rank.GetSurplusTime(), platform::TimeSpan{}) << "no entry";
    // This change is dropped, not kept for later: after InitData supplies the entry the state is
    // still open.
    rank.RefreshActivityState(16, PlayerRankController::kActivityRwd);
    EXPECT_EQ(rank.state(), PlayerRankController::kActivityOpen) << "no entry yet";
    rank.InitData(Entry(kNow + 90));
    EXPECT_EQ(rank.GetSurplusTime(), platform::TimeSpan::FromSeconds(90));
    rank.RefreshActivityState(14, PlayerRankController::kActivityRwd);
    EXPECT_EQ(rank.state(), PlayerRankController::kActivityOpen);
    rank.RefreshActivityState(16, PlayerRankController::kActivityRwd);
    EXPECT_EQ(rank.state(), PlayerRankController::kActivityRwd);
    rank.InitData(Entry(kNow - 5));
    EXPECT_EQ(rank.GetSurplusTime(), platform::TimeSpan{});
    EXPECT_EQ(rank.GetActID(), 16);
}

// ===== the upload =====

TEST_F(PlayerRankControllerTest, AWonLevelAddsItsPointsAndUploadsTheTotalWithOneSave) {
    // The streak is 0 here, so a won level in mode 1 is worth 10 x 2 = 20 and the stored 100
    // becomes 120. The request carries that total, the activity and the division, in this order.
    PlayerRankController& rank = MakeRunning();
    Save().set_prankpoint(100);
    Save().set_pranklv(2);
    server.upload.reply = Accepted<::pb::UpdateUserRankReply>();
    server.upload.reply->set_rank(3);
    // The reply's otherdata is the group: the 9 set here ends up in groupId, as the rank ends up
    // in curRankIndex.
    server.upload.reply->set_otherdata(9);
    int opened = 0;
    // OnOpen is reached without a controller and outlives this test, while the handler refers to
    // the local counter. It therefore has to be removed before the test returns.
    const player::EventId id = PlayerRankController::OnOpen().Add([&] { ++opened; });

    // The return value is the points this level added, not the new total.
    EXPECT_EQ(rank.UploadLeaderBoardScore(1), 20);
    EXPECT_EQ(Save().prankpoint(), 120);
    EXPECT_EQ(server.sent, std::vector<std::string>{"upload 120 16 2"});
    EXPECT_EQ(Saves(), 1);
    EXPECT_EQ(rank.curRankIndex, 3);
    EXPECT_EQ(rank.groupId, 9);
    EXPECT_EQ(opened, 1);
    PlayerRankController::OnOpen().Remove(id);
}

TEST_F(PlayerRankControllerTest, WithoutAGroupTheUnchangedTotalIsStillUploaded) {
    PlayerRankController& rank = MakeRunning();
    // Group 0 leaves the ladder open but not shown. The points depend on being shown, so nothing
    // is added and 0 is returned, while the stored 50 is still sent.
    rank.UpdateSelfRankIndex(0, 0);
    Save().set_prankpoint(50);
    server.upload.reply = Accepted<::pb::UpdateUserRankReply>();
    EXPECT_EQ(rank.UploadLeaderBoardScore(0), 0);
    EXPECT_EQ(Save().prankpoint(), 50);
    EXPECT_EQ(server.sent, std::vector<std::string>{"upload 50 16 1"});
}

TEST_F(PlayerRankControllerTest, InTheRewardStateNothingIsUploadedButTheScoreStillAnswers) {
    PlayerRankController& rank = MakeRunning();
    rank.set_state(PlayerRankController::kActivityRwd);
    // With this record the ladder is valid but no longer opening. GetScore only works out points
    // and does not look at that, so it still answers 10; the upload stops before it changes the
    // save or sends anything.
    rank.rankData.emplace().set_hascaculate(0);
    EXPECT_EQ(rank.GetScore(0), 10);
    EXPECT_EQ(rank.UploadLeaderBoardScore(0), 0);
    EXPECT_TRUE(server.sent.empty());
    EXPECT_EQ(Saves(), 0);
}

TEST_F(PlayerRankControllerTest, AFailedOrRefusedUploadKeepsThePointsForTheNextTotal) {
    PlayerRankController& rank = MakeRunning();
    // The points are in the save before the reply is known, and a failure does not take them back.
    // Since each request carries the running total, the next one, 20, also makes up for the lost
    // 10.
    server.upload.fail = true;
    EXPECT_EQ(rank.UploadLeaderBoardScore(0), 10);
    server.upload = {.reply = Refused<::pb::UpdateUserRankReply>(5)};
    // A refused reply that still carries a rank and a group, both different from the 4 and 7 in
    // place, shows that the controller looks at the result before it takes over the values.
    server.upload.reply->set_rank(1);
    server.upload.reply->set_otherdata(1);
    EXPECT_EQ(rank.UploadLeaderBoardScore(0), 10);
    EXPECT_EQ(rank.curRankIndex, 4) << "a refused reply changes nothing";
    EXPECT_EQ(rank.groupId, 7);
    EXPECT_EQ(server.sent, (std::vector<std::string>{"upload 10 16 1", "upload 20 16 1"}));
}

TEST_F(PlayerRankControllerTest, TwoUploadsInFlightCarryTheirTotalsAndTheLaterReplyWins) {
    PlayerRankController& rank = MakeRunning();
    // With replies held back, the second total can only be built on the save: 10, then 20, without
    // waiting for the first answer.
    server.hold = true;
    server.upload.reply = Accepted<::pb::UpdateUserRankReply>();
    server.upload.reply->set_rank(8);
    server.upload.reply->set_otherdata(7);
    rank.UploadLeaderBoardScore(0);
    server.upload.reply->set_rank(5);
    rank.UploadLeaderBoardScore(0);
    EXPECT_EQ(server.sent, (std::vector<std::string>{"upload 10 16 1", "upload 20 16 1"}));
    server.Release();
    EXPECT_EQ(rank.curRankIndex, 5);
}

// ===== once-only analytics =====

TEST_F(PlayerRankControllerTest, EachReasonIsPostedOnceUntilTheMarksAreCleared) {
    PlayerRankController& rank = MakeRunning();
    player::PlayerData& player = *fixture.player;
    // The caller gives no activity id; the controller is found through the player and adds its own
    // 16 to the posted line.
    PlayerRankController::PostEvent(player, EPRankReason::PRankStart, 2, 0, 0);
    PlayerRankController::PostEvent(player, EPRankReason::PRankStart, 2, 0, 0);
    // A post that is refused for its state must not leave a mark, or the same reason could not go
    // out further down, once the reward state is set.
    PlayerRankController::PostEvent(player, EPRankReason::PRankEnd, 2, 0, 0);
    EXPECT_EQ(posted, std::vector<std::string>{"PRankStart 16 2 0 0"}) << "the end only in the reward state";
    // The mark is kept in the preferences under reason and user id, so two users on one device do
    // not share it.
    EXPECT_EQ(fixture.prefs->GetString("EventPost_PRankStart_" + player.UserId()), "PRankStart");

    rank.set_state(PlayerRankController::kActivityRwd);
    PlayerRankController::PostEvent(player, EPRankReason::PRankEnd, 2, 1, 30);
    PlayerRankController::PostEvent(player, EPRankReason::PRankEnd, 2, 1, 30);
    EXPECT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted.back(), "PRankEnd 16 2 1 30");

    rank.ClearPRankPostEvent();
    EXPECT_TRUE(rank.CanPostEvent(EPRankReason::PRankStart));
    EXPECT_TRUE(rank.CanPostEvent(EPRankReason::PRankView));
    PlayerRankController::PostEvent(player, EPRankReason::PRankStart, 3, 0, 0);
    EXPECT_EQ(posted.back(), "PRankStart 16 3 0 0");
    // A value outside the listed reasons is turned down and gets no mark of its own.
    EXPECT_FALSE(rank.CanPostEvent(static_cast<EPRankReason>(7)));
}

// ===== the period result =====

TEST_F(PlayerRankControllerTest, AFetchedResultResetsThePeriodAndQueuesTheSettlementOnce) {
    PlayerRankController& rank = MakeRunning();
    Save().set_prankpoint(300);
    Save().set_player_rank_winning_streak(6);
    // The arguments after the board are the period type, handed on to the panel as 1 here, and
    // whether to ask for the pop-up. Points and streak are cleared together, in one save.
    rank.OnPlayRankResult(Board(3, 2), 1, true);
    ASSERT_TRUE(rank.curRankData.has_value());
    EXPECT_EQ(rank.curRankData->rank(), 2);
    EXPECT_EQ(Save().prankpoint(), 0);
    EXPECT_EQ(Save().player_rank_winning_streak(), 0);
    EXPECT_EQ(Saves(), 1);
    ASSERT_EQ(views, std::vector<std::string>{"7/2"});
    // Registering the view opened nothing; the panel is pushed when the queued action runs.
    queued.at(0)();
    EXPECT_EQ(pushed, std::vector<std::string>{"UI_PlayerRankPanel"});
    // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
    // parameter fails at the check below.
    const auto* param = std::any_cast<PlayerRankPanelParam>(&lastParam);
    ASSERT_NE(param, nullptr);
    EXPECT_TRUE(param->handleResult);
    EXPECT_EQ(param->type, 1);

    // With the rank panel open, or without the pop-up asked for: stored and reset, nothing queued.
    openPanel = "UI_PlayerRankPanel";
    rank.OnPlayRankResult(Board(5, 4), 0, true);
    rank.OnPlayRankResult(Board(6, 1), 0, false);
    EXPECT_EQ(views.size(), 1u);
    EXPECT_EQ(rank.curRankData->rankdata_size(), 6);
}

TEST_F(PlayerRankControllerTest, TakingTheRewardSettlesTheVersionAndClearsThePopUpInOneSave) {
    PlayerRankController& rank = MakeRunning();
    Save().set_prankpoint(40);
    Save().set_prankpop(true);
    ::pb::PersonRank record;
    // Marks the reward as taken. Settling copies the entry's version, 3, into prankversion and
    // clears the points and the pop-up flag in the same save.
    record.set_hascaculate(1);
    rank.OnRankRewardTaken(record);
    EXPECT_EQ(rank.rankData->hascaculate(), 1);
    EXPECT_EQ(Save().prankversion(), 3);
    EXPECT_EQ(Save().prankpoint(), 0);
    EXPECT_FALSE(Save().prankpop());
    EXPECT_EQ(Saves(), 1);
}

// The period reward's take: journalled before the request, granted with the taken record in one save by the
// controller (no panel needed), and, after a stop, settled once by the next state record.
TEST_F(PlayerRankControllerTest, ARewardTakeIsJournalledGrantedOnceAndSettledByTheNextRecord) {
    const std::vector<std::pair<int32_t, int32_t>> rewards = {{11, 30}};
    PlayerRankController& rank = MakeRunning();
    {
        const int32_t diamonds = fixture.player->Diamond();
        const int before = Saves();
        // The journal entry is saved before any request would go out. If the program stops in
        // between, the entry is what the next record is settled against.
        ASSERT_TRUE(rank.JournalRankReward(0, rewards));
        EXPECT_EQ(Saves(), before + 1);
        EXPECT_EQ(Save().pending_takes_size(), 1);
        ::pb::PersonRank record;
        record.set_hascaculate(1);
        EXPECT_EQ(rank.ClaimRankReward(0, record), rewards);
        EXPECT_EQ(Saves(), before + 2) << "the items, the taken record and the cleared journal: one save";
        EXPECT_EQ(fixture.player->Diamond(), diamonds + 30);
        EXPECT_EQ(Save().prankversion(), 3);
        EXPECT_EQ(Save().pending_takes_size(), 0);
        // The first claim used up the journal entry. Without an entry the second finds nothing to
        // pay and returns an empty list.
        EXPECT_TRUE(rank.ClaimRankReward(0, record).empty()) << "a reply handed over twice pays once";
        EXPECT_EQ(fixture.player->Diamond(), diamonds + 30);
    }
    // Type 0 is decided by hascaculate and type 1 by lasthascaculate. Each case gives the other
    // field the opposite value, so reading the wrong one would turn the expected result round.
    struct Case {
        const char* name;
        int32_t type;
        int32_t settledNow;
        int32_t settledLast;
        int32_t granted;
    };
    const Case cases[] = {
        {"this period, settled on the server", 0, 1, 0, 30},
        {"this period, still to take", 0, 0, 1, 0},
        {"the last period, settled", 1, 0, 1, 30},
        {"the last period, still to take", 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t diamonds = fixture.player->Diamond();
        // A granting case leaves 3 here. Starting from 0 lets the cases that grant nothing prove
        // that they do not mark the version either.
        Save().set_prankversion(0);
        rank.JournalRankReward(c.type, rewards);
        rank.ReleaseRankReward(c.type); // the answer was lost
        ::pb::PersonRank record;
        record.set_hascaculate(c.settledNow);
        record.set_lasthascaculate(c.settledLast);
        // The record decides the waiting entry: a 1 for its period means that the server has
        // settled it, so the 30 diamonds are granted now; a 0 means it is still to take, so the
        // entry is dropped without a grant. Either way the journal ends empty.
        rank.AdoptRankRecord(record);
        EXPECT_EQ(fixture.player->Diamond(), diamonds + c.granted);
        EXPECT_EQ(Save().pending_takes_size(), 0);
        EXPECT_EQ(Save().prankversion(), c.granted > 0 ? 3 : 0) << "a spent take's record is marked with it";
        rank.AdoptRankRecord(record);
        EXPECT_EQ(fixture.player->Diamond(), diamonds + c.granted) << "settled once";
    }
}

// The take as the rank panel's claim runs it: only the server's yes grants the bracket's items (with the taken
// record, in one save, with no panel); a refusal or a failure leaves the entry, no longer in flight, to the
// next state record.
TEST_F(PlayerRankControllerTest, ARewardTakeIsGrantedOnlyOnTheServersYesAndOtherwiseWaitsForTheNextRecord) {
    const cfg::PBEVPLaerderboardRewardItem row = RewardRow(1, {1}, player::test::items::kDiamond);
    PlayerRankController& rank = MakeRunning();
    // A second view of the same player's journal for the ladder, keyed by period type. It sees the
    // entries that the controller writes, so the test can follow them without asking the
    // controller.
    const player::TakeJournal journal(*fixture.player, player::TakeRoad::Ladder, player::EItemReason::RankResult);
    ::pb::TakeActivityRankRewardReply taken = orvel::test::Accepted<::pb::TakeActivityRankRewardReply>();
    // Only the last period's flag is set because the accepted case takes type 1.
    taken.mutable_personrank()->set_lasthascaculate(1);
    const struct {
        const char* what;
        int32_t type;
        std::optional<::pb::TakeActivityRankRewardReply> reply;
        int32_t heard;
    } cases[] = {
        {"refused", 0, orvel::test::Refused<::pb::TakeActivityRankRewardReply>(139), 139},
        {"failed", 0, std::nullopt, -1},
        {"accepted", 1, taken, 0},
    };
    // The second case takes type 0 again while the refused entry of the first is still in the
    // journal: an entry that is no longer in flight does not block a new take. The accepted case
    // uses type 1 and so has an entry of its own.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server.take.reply = c.reply;
        // The reply has to be held before the take starts, or the entry would be settled before
        // the checks on the journalled, in-flight state could run.
        server.hold = true;
        std::vector<int32_t> heard;
        std::vector<std::pair<int32_t, int32_t>> shown;
        const int32_t diamonds = fixture.player->Diamond();
        // The callback gets the server's code and what was granted: 0 with the items on a yes, the
        // refusal's own code, here 139, or -1 when no reply came, both with an empty list.
        ASSERT_TRUE(rank.TakeRankReward(c.type, &row, [&](int32_t code, std::vector<std::pair<int32_t, int32_t>> granted) {
            heard.push_back(code);
            shown = std::move(granted);
        }));
        EXPECT_TRUE(journal.Has(c.type)) << "journalled before the request";
        EXPECT_FALSE(rank.TakeRankReward(c.type, &row)) << "one take of a period at a time";
        EXPECT_EQ(server.sent.back(), "take 16 " + std::to_string(c.type));
        // Counts just the saves caused by the reply; the one that journalled the take has already
        // happened.
        const int saves = fixture.SavesOf([&] { server.Release(); });
        server.hold = false;
        const bool accepted = c.heard == 0;
        EXPECT_EQ(heard, std::vector<int32_t>{c.heard});
        EXPECT_EQ(fixture.player->Diamond(), diamonds + (accepted ? 1 : 0));
        using Rewards = std::vector<std::pair<int32_t, int32_t>>;
        EXPECT_EQ(shown, (accepted ? Rewards{{player::test::items::kDiamond, 1}} : Rewards{}));
        // The grant, or the release of a refused take; one whose request may still arrive is in doubt on disk
        // since its write.
        EXPECT_EQ(saves, c.heard == -1 ? 0 : 1);
        EXPECT_EQ(journal.Has(c.type), !accepted);
        EXPECT_FALSE(journal.InFlight(c.type));
    }
    EXPECT_EQ(rank.rankData->lasthascaculate(), 1) << "the taken record";
}

TEST(PeriodResultTest, PromotionIsTestedFirstAndTheDivisionStaysWithinTheTable) {
    // A promotion or relegation range needs both bounds, unlike a reward bracket, where one entry
    // is an exact place. The status tells which range the place fell into even when the division
    // cannot move: third place in division 3 is RankUp and stays 3.
    const struct {
        cfg::PBEVPLaerderboardDivisionItem from;
        int32_t current;
        int32_t place;
        RankLvStatus status;
        int32_t division;
        const char* what;
    } cases[] = {
        {Division(2, {1, 5}, {26, 30}), 2, 5, RankLvStatus::RankUp, 3, "last promoting place"},
        {Division(2, {1, 5}, {26, 30}), 2, 6, RankLvStatus::RankEqual, 2, "just below promotion"},
        {Division(2, {1, 5}, {26, 30}), 2, 26, RankLvStatus::RankDown, 1, "first relegating place"},
        {Division(3, {1, 10}, {41, 50}), 3, 3, RankLvStatus::RankUp, 3, "the top division stays at the top"},
        {Division(1, {1, 10}, {41, 50}), 1, 48, RankLvStatus::RankDown, 1, "the bottom division stays at 1"},
        {Division(2, {1}, {26, 30}), 2, 1, RankLvStatus::RankEqual, 2, "a single promotion entry never promotes"},
        {Division(2, {1, 5}, {}), 2, 30, RankLvStatus::RankEqual, 2, "no relegation range never relegates"},
        {Division(2, {1, 30}, {1, 30}), 2, 10, RankLvStatus::RankUp, 3, "both ranges: promotion wins"},
        {Division(2, {1, 5}, {26, 30}), 2, 0, RankLvStatus::RankEqual, 2, "no place"},
    };
    for (const auto& c : cases) {
        // The 3 is the highest division, so the result is held between 1 and 3: place 5 in
        // division 2 leads to 3, place 26 to 1.
        const PeriodResult result = SettlePeriod(c.from, 3, c.current, c.place);
        EXPECT_EQ(result.status, c.status) << c.what;
        EXPECT_EQ(result.division, c.division) << c.what;
    }
}

// ===== rewards =====

TEST_F(PlayerRankControllerTest, RewardBracketsMatchARangeOrOneExactPlace) {
    // Plain Make is enough: the brackets come from the tables and need no entry or open state.
    PlayerRankController& rank = Make();
    const auto* division1 = rank.RewardList(1);
    ASSERT_NE(division1, nullptr);
    ASSERT_EQ(division1->size(), 2u);
    const struct {
        int32_t division;
        int32_t place;
        int32_t item; // 0: no row
    } cases[] = {{1, 1, 11}, {1, 2, 12}, {1, 3, 12}, {1, 4, 0}, {1, 0, 0}, {2, 10, 56}, {2, 11, 0}, {3, 1, 0}};
    for (const auto& c : cases) {
        // Division 3 has no reward rows at all; the lookup takes whatever RewardList gives for it
        // and answers null, the same as for a place outside each bracket.
        const auto* row = PlayerRankController::GetPlayerRankRewardConfig(rank.RewardList(c.division), c.place);
        EXPECT_EQ(row != nullptr ? row->itemtype(0) : 0, c.item) << c.division << " place " << c.place;
    }
}

TEST_F(PlayerRankControllerTest, TheNewcomerRewardGrantsRowZeroAndThenLeadsOn) {
    PlayerRankController& rank = MakeRunning();
    const int32_t diamonds = fixture.player->Diamond();
    int ledOn = 0;
    (void)rank.GetNewPlayerReward([&] { ++ledOn; });
    EXPECT_EQ(claims, std::vector<std::string>{"11x10"});
    EXPECT_EQ(fixture.player->Diamond(), diamonds + 10);
    EXPECT_EQ(ledOn, 1);
}

// The first-time reward is the controller's claim: its mark and items in one save, once a period whichever of
// the level start widget (which joins in the same save) and the entry panel asks, and in whatever order.
TEST_F(PlayerRankControllerTest, TheNewcomerRewardIsOneSaveAndOnceAPeriodWhicheverPanelAsks) {
    struct Ask {
        bool join; // the level start widget; else the entry panel
    };
    struct Case {
        const char* name;
        std::vector<Ask> asks;
    };
    // The three orders differ in who comes first. The first ask grants the 10 diamonds; the second
    // must find the reward already marked, whichever panel it comes from.
    const std::vector<Case> cases = {
        {"entry panel twice", {{false}, {false}}},
        {"widget, then entry panel", {{true}, {false}}},
        {"entry panel, then widget", {{false}, {true}}},
    };
    PlayerRankController& rank = MakeRunning();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both marks are cleared between cases because the controller and the save are shared; a
        // mark left over would make the first ask of the next case grant nothing.
        Save().set_prankpop(false);
        Save().set_prank_new_player_rewarded(false);
        const int32_t diamonds = fixture.player->Diamond();
        int ledOn = 0;
        for (size_t i = 0; i < c.asks.size(); ++i) {
            // Cleared for each ask, so that Saves() below counts that ask alone.
            fixture.journal.clear();
            if (c.asks[i].join) {
                Save().set_prankpop(true); // as the widget does before it asks
            }
            (void)rank.GetNewPlayerReward([&] { ++ledOn; }, c.asks[i].join);
            const bool first = i == 0;
            // The first ask saves the items with the mark. A later one has nothing to grant and
            // saves only to store the widget's join: entry panel then widget gives 1 and 1, widget
            // then entry panel gives 1 and 0.
            EXPECT_EQ(Saves(), first || c.asks[i].join ? 1 : 0) << "ask " << i;
            EXPECT_EQ(fixture.player->Diamond(), diamonds + 10) << "ask " << i;
        }
        EXPECT_TRUE(Save().prank_new_player_rewarded());
        EXPECT_EQ(Save().prankpop(), c.asks[0].join || c.asks[1].join);
        EXPECT_EQ(ledOn, 2) << "each panel's next step runs";
    }
}

// A handled result ends the period: its first-time reward is granted again in the next one.
TEST_F(PlayerRankControllerTest, AHandledResultOpensTheNextPeriodsNewcomerReward) {
    PlayerRankController& rank = MakeRunning();
    Save().set_prank_new_player_rewarded(false);
    EXPECT_EQ(rank.ClaimNewPlayerReward(false).size(), 1u);
    EXPECT_TRUE(rank.ClaimNewPlayerReward(false).empty()) << "once a period";
    // An empty record is enough: handling the result clears the newcomer mark without asking
    // whether the reward was marked as taken.
    rank.OnRankRewardTaken(::pb::PersonRank());
    EXPECT_FALSE(Save().prank_new_player_rewarded());
    EXPECT_EQ(rank.ClaimNewPlayerReward(false).size(), 1u);
}

// Runs the same fixture with an empty newcomer row. It is a class of its own because the tables
// are fixed in the constructor and the test framework creates fixtures without arguments.
class EmptyNewcomerRewardTest : public PlayerRankControllerTest {
protected:
    EmptyNewcomerRewardTest() : PlayerRankControllerTest(false) {}
};

TEST_F(EmptyNewcomerRewardTest, AnEmptyRowGrantsNothingButStillLeadsOn) {
    PlayerRankController& rank = MakeRunning();
    int ledOn = 0;
    (void)rank.GetNewPlayerReward([&] { ++ledOn; });
    // No pop-up may be shown for an empty reward, but the next step still has to run, or the panel
    // that asked would be left waiting.
    EXPECT_TRUE(claims.empty());
    EXPECT_EQ(ledOn, 1);
}

} // namespace
} // namespace orvel::social::rank
