// The lightning rush on a set server clock: the six states and the 05:00 UTC game day, starting a race
// (offline, refusals, cards), the rivals' rolls, ties, points and item 80, the tick's pop-ups, and a warm
// tick that allocates nothing.

#include "liveops/lightning_rush/LightningRushController.h"
#include "../activity/ActivityFixture.h"
#include "../activity/RecordedEvents.h"
#include "liveops/lightning_rush/LightningRushComposition.h"
#include "meta/main_screen/entries/MainScreenEntryIds.h"
#include "meta/main_screen/entries/MainScreenEntryProviders.h"
#include "support/AllocationCounter.h"

#include "PBLevelList.pb.h"
#include "PBLightningRush.pb.h"

#include <gtest/gtest.h>

#include <regex>

namespace orvel::liveops::lightning_rush::test {
namespace {

using activity::test::Entry;
using activity::test::HeldServer;
using activity::test::RecordingScreens;
using player::test::PlayerFixture;
using player::test::Table;
namespace cfg = ::Orvel::Match3::Config;
using S = ELightningRushState;

// 2027-01-15 05:00:00 UTC, the start of a game day.
constexpr int64_t kDay = 1'799'996'400 - (1'799'996'400 % 86400) + 5 * 3600;
// The gate level is the lowest level that may play: the state cases below expect 19 to be closed
// and 20 to be open.
constexpr int kMainLevels = 100;
constexpr int32_t kGateLevel = 20;

// Returns the lower bound of each roll, so the rivals' scores can be worked out by hand.
class FixedRandom final : public schema::config::ITableRandom {
public:
    int32_t Range(int32_t minInclusive, int32_t) override { return minInclusive; }
    double RangeReal(double min, double) override { return min; }
};

// Keeps the callbacks of each card request until the test calls Answer, so a test can look at the
// moment between a request and its reply. replies and errors grow and shrink together, while
// requested keeps the whole history, so its size counts all requests made.
class HeldCards final : public ILightningRushServer {
public:
    void GetRobotCards(std::vector<int32_t> types, activity::OnReply<::pb::GetSimpleUserDataByRangeReply> onReply,
                       activity::OnError onError) override {
        requested.push_back(types);
        replies.push_back(std::move(onReply));
        errors.push_back(std::move(onError));
    }
    void ShowErrCode(int32_t code) override { shownCodes.push_back(code); }
    // Answers the last request with `cards` cards named r1, r2, ...; with `players`, the server has only
    // that many and starts over (r1, r2, r3, r1, ...).
    void Answer(int cards, int32_t code = 0, int players = 0) {
        ::pb::GetSimpleUserDataByRangeReply reply;
        // The cards are added even when the code is a refusal, so a test can show that the code
        // alone decides and the cards of a refused reply are not used.
        reply.mutable_commonreply()->set_code(code);
        for (int i = 1; i <= cards; ++i) {
            // With 4 cards and 3 players, i runs 1, 2, 3, 4 and n becomes 1, 2, 3, 1. With players
            // at 0 the names just count up.
            const int n = players > 0 ? (i - 1) % players + 1 : i;
            ::pb::SimpleUser& card = *reply.add_usercard();
            card.set_accountid("r" + std::to_string(n));
            card.set_name("Rival " + std::to_string(n));
            card.set_avatar("1,2");
        }
        // Taken out of the list before it is called, so a callback that sends a new request adds
        // to a list that is already in order. There must be a held request: back() on an empty
        // vector is undefined.
        auto reply_ = std::move(replies.back());
        replies.pop_back();
        errors.pop_back();
        reply_(reply);
    }

    std::vector<std::vector<int32_t>> requested;
    std::vector<activity::OnReply<::pb::GetSimpleUserDataByRangeReply>> replies;
    std::vector<activity::OnError> errors;
    std::vector<int32_t> shownCodes;
};

// The smallest set of tables that can run a race. The numbers are chosen so that their effects can
// be told apart in the tests: 5 diamonds for starting, 50 for winning, player type 7, and two
// rival types of which only the first ever scores.
std::vector<orvel::test::FixtureAsset> RushTables() {
    cfg::PBEventOverallConfig gates;
    // The gate is filed under activity 23, the same id the tests pass to Entry.
    auto& gate = (*gates.mutable_configs())[23];
    gate.set_activityid(23);
    gate.set_level(kGateLevel);
    cfg::PBEVlightningRushConfig settings;
    cfg::PBEVlightningRush& row = *settings.add_config();
    row.add_reward(player::test::items::kDiamond);
    row.add_num(50);
    // One rate for each level mode, by position: mode 0 counts once and mode 1 twice. Modes beyond
    // the list count once, as the points test shows with 2 and 4.
    row.add_pointrate(1);
    row.add_pointrate(2);
    row.add_startreward(player::test::items::kDiamond);
    row.add_startrewardnum(5);
    cfg::PBEVlightningRushMatch match;
    cfg::PBEVlightningRushMatchItem& bracket = *match.add_items();
    bracket.set_playertype(7);
    bracket.add_levelrange(0.0f);
    bracket.add_levelrange(1.0f);
    // Together the two lists give the types {1, 2, 2, 2}, which is the order the card request has
    // to carry.
    bracket.add_robotgurantee(1); // one rival of type 1
    bracket.add_robotgroup(2);    // then type 2 up to four
    cfg::PBEVlightningRushRobot robots;
    auto& steady = (*robots.mutable_items())[1];
    // One roll a minute. With FixedRandom and a rate of 1 each roll scores, and the range 2 to 2
    // makes it worth exactly 2 points.
    steady.set_frequency(60);
    steady.set_addpointrate(1.0f);
    steady.add_addpointrange(2);
    steady.add_addpointrange(2);
    auto& broken = (*robots.mutable_items())[2];
    broken.set_frequency(0); // skipped and logged, never loops
    broken.set_addpointrate(1.0f);
    broken.add_addpointrange(5);
    broken.add_addpointrange(5);
    cfg::PBLevelList main;
    for (int i = 0; i < kMainLevels; ++i) {
        main.add_levels();
    }
    return {Table("PBEventOverallConfig", gates), Table("PBEVlightningRushConfig", settings),
            Table("PBEVlightningRushMatch", match), Table("PBEVlightningRushRobot", robots),
            Table("PBLevelList_main", main)};
}

// The player stands at the gate level one hour into the game day, but no entry has been given yet,
// so the rush starts out as Unknown. Each test calls Init itself or goes through StartAt.
class LightningRushTest : public ::testing::Test {
protected:
    LightningRushTest() : fixture(RushTables()) {
        player::FeatureFactories factories;
        factories.Set(player::FeatureSlot::LightningRushController, [this](player::PlayerData& p) {
            return std::make_unique<LightningRushController>(LightningRushContext{
                .activity = {.player = p, .configs = *fixture.configs, .server = &server, .screens = &screens},
                .cards = &cards,
                .random = &random});
        });
        fixture.MakeLoaded(std::move(factories));
        // Level and clock are set after loading, because they are written to the loaded player.
        Player().Data()->set_level(kGateLevel);
        SetNow(kDay + 3600);
        rush = LightningRushController::Of(Player());
    }
    player::PlayerData& Player() { return *fixture.player; }
    void SetNow(int64_t unix) { Player().RefreshServerTime(unix); }
    const cfg::PBKxPlayer::LightningRush& Data() { return Player().Data()->lightningrush(); }
    // A race started at `at` with the four rivals of the bracket.
    void StartAt(int64_t at, int rivalCards = 4) {
        // The clock comes first, since Init, the tick and the start all work from the current
        // server time. The entry's window runs from one day before kDay to ten days after it, so
        // start times in the tests have to lie inside it.
        SetNow(at);
        rush->Init(Entry(23, 1, kDay - 86400, kDay + 10 * 86400));
        rush->OnUpdate();
        bool started = false;
        // FireStart only sends the card request here. Answer then runs the callback before it
        // returns, so started is set by the time it is checked and the reference to the local
        // never outlives it.
        rush->FireStart([&](bool ok) { started = ok; });
        cards.Answer(rivalCards);
        // A failed ASSERT leaves only this helper, and the calling test goes on with no race under
        // way.
        ASSERT_TRUE(started);
    }

    PlayerFixture fixture;
    HeldServer server;
    RecordingScreens screens;
    HeldCards cards;
    FixedRandom random;
    LightningRushController* rush = nullptr;
};

TEST_F(LightningRushTest, StatesFollowTheEntryTheGateAndTheGameDayBeginningAt5Utc) {
    EXPECT_EQ(rush->GetState(), S::Unknown) << "no entry";
    // Being offline hides the state only as long as none has been seen, so this check has to come
    // before the first online one.
    server.offline = true;
    rush->Init(Entry(23, 1, kDay, kDay + 86400 * 3));
    EXPECT_EQ(rush->GetState(), S::Unknown) << "offline before any state was seen";
    server.offline = false;
    const struct {
        const char* name;
        int32_t level;
        int64_t now;
        S state;
    } cases[] = {
        {"before the window", kGateLevel, kDay - 1, S::Closed},
        {"after the window", kGateLevel, kDay + 86400 * 3 + 1, S::Closed},
        {"below the gate", kGateLevel - 1, kDay + 60, S::Closed},
        {"at the gate", kGateLevel, kDay + 60, S::Unstart},
    };
    // Each row sets both level and clock, so no row depends on what the one before it left behind.
    for (const auto& c : cases) {
        Player().Data()->set_level(c.level);
        SetNow(c.now);
        EXPECT_EQ(rush->GetState(), c.state) << c.name;
    }
}

// The main screen's entry shows while a race can be opened: Unstart, Start and Reward, not before an entry
// came, outside the window nor once the day's result is taken.
TEST_F(LightningRushTest, TheMainScreenEntryShowsFromUnstartThroughReward) {
    LightningRushComposition composition({.player = [this] { return &Player(); }, .configs = fixture.configs.get()});
    // The provider is looked up once and the same reference is asked in each state, so IsShown has
    // to work out its answer at every call.
    const meta::main_screen::IMainScreenEntryProvider& entry =
        meta::main_screen::MainScreenEntryProviders::Get(meta::main_screen::main_entries::kLightningRush);
    EXPECT_FALSE(entry.IsShown()) << "Unknown";
    rush->Init(Entry(23, 1, kDay - 86400, kDay + 10 * 86400));
    SetNow(kDay - 86400 - 1);
    ASSERT_EQ(rush->GetState(), S::Closed);
    EXPECT_FALSE(entry.IsShown()) << "Closed";
    SetNow(kDay + 60);
    ASSERT_EQ(rush->GetState(), S::Unstart);
    EXPECT_TRUE(entry.IsShown()) << "Unstart";
    StartAt(kDay + 120);
    EXPECT_TRUE(entry.IsShown()) << "Start";
    // A race lasts 3600 seconds, and its last moment already counts as over: at start + 3600 the
    // state is Reward.
    SetNow(kDay + 120 + 3600);
    ASSERT_EQ(rush->GetState(), S::Reward);
    EXPECT_TRUE(entry.IsShown()) << "Reward";
    rush->ResetRewardState();
    ASSERT_EQ(rush->GetState(), S::Finish);
    EXPECT_FALSE(entry.IsShown()) << "Finish";
}

// The game day in which a race started is the one it uses up, not the day it ended or was
// dismissed. A race begun at 04:30 belongs to the day before, so when its result is dismissed at
// 05:30 the new day's race is free.
TEST_F(LightningRushTest, AFinishedRaceGivesTheNextRaceAtTheNext5UtcWhateverTimeItStarted) {
    const struct {
        const char* name;
        int64_t start;
        int64_t dismissedAt;
        S after;
    } cases[] = {
        {"started 04:30, ends 05:30: a new game day at once", kDay + 86400 - 1800, kDay + 86400 + 1800, S::Unstart},
        {"started 05:00, ends 06:00: finished until tomorrow", kDay + 86400, kDay + 86400 + 3600, S::Finish},
        {"the same race the next morning", kDay + 86400, kDay + 2 * 86400 + 1, S::Unstart},
    };
    // The rows share one controller. The third row sets the clock back from 06:00 to 05:00 and
    // runs the second row's race again, this time leaving the result untouched until the next
    // morning.
    for (const auto& c : cases) {
        StartAt(c.start);
        EXPECT_EQ(rush->GetState(), S::Start) << c.name;
        // The last full second of the race, one before the result is due.
        SetNow(c.start + 3599);
        EXPECT_EQ(rush->GetState(), S::Start) << c.name;
        SetNow(c.dismissedAt);
        EXPECT_EQ(rush->GetState(), S::Reward) << c.name;
        rush->ResetRewardState();
        EXPECT_EQ(rush->GetState(), c.after) << c.name;
    }
}

TEST_F(LightningRushTest, ARaceOutlastsTheWindowAndARaceWithoutRivalsEndsWithoutAResult) {
    StartAt(kDay + 10 * 86400 - 600); // ten minutes before the end
    // Twenty minutes past the window's end and thirty minutes into the race: the running race wins
    // over the closed window. Only after its result is dismissed does the window decide again,
    // which gives Closed.
    SetNow(kDay + 10 * 86400 + 1200);
    EXPECT_EQ(rush->GetState(), S::Start);
    SetNow(kDay + 10 * 86400 + 3600);
    EXPECT_EQ(rush->GetState(), S::Reward);
    rush->ResetRewardState();
    EXPECT_EQ(rush->GetState(), S::Closed);

    // Zero cards still start a race. Without rivals there is no one to be ranked against, so at
    // the end the state goes to Finish by itself, with no call to ResetRewardState.
    StartAt(kDay + 3 * 86400, 0);
    SetNow(kDay + 3 * 86400 + 3600);
    EXPECT_EQ(rush->GetState(), S::Finish) << "no rivals: no Reward";
}

TEST_F(LightningRushTest, StartingARaceSavesTheRivalsAndPaysTheStartRewardOnlyOnAnAcceptedReply) {
    SetNow(kDay + 60);
    rush->Init(Entry(23, 1, kDay - 86400, kDay + 86400));
    server.offline = true;
    // Starts as true so that the false below proves the callback was called at once, without a
    // request to wait for.
    bool started = true;
    rush->FireStart([&](bool ok) { started = ok; });
    EXPECT_FALSE(started);
    EXPECT_EQ(screens.journal.back(), "offline");
    EXPECT_TRUE(cards.requested.empty());

    server.offline = false;
    rush->FireStart([&](bool ok) { started = ok; });
    ASSERT_EQ(cards.requested.size(), 1u);
    EXPECT_EQ(cards.requested[0], (std::vector<int32_t>{1, 2, 2, 2}));
    // The reply carries four good cards and code 12. The code is shown to the player, and neither
    // rivals nor a start time are kept.
    cards.Answer(4, 12);
    EXPECT_FALSE(started);
    EXPECT_EQ(cards.shownCodes, std::vector<int32_t>{12});
    EXPECT_FALSE(Player().Data()->lightningrush().has_start_time()) << "a refusal saves nothing";

    rush->FireStart([&](bool ok) { started = ok; });
    // Reset between the request and its answer, so the count covers just what the accepted reply
    // writes.
    fixture.store.saves = 0;
    cards.Answer(3); // fewer cards than types: as many rivals as cards
    EXPECT_TRUE(started);
    EXPECT_EQ(fixture.store.saves, 1) << "the started race and its start reward are one save";
    // Read from the stored copy, while the checks on Data() read the live player. Both have to
    // show the three rivals.
    EXPECT_EQ(fixture.store.stored->lightningrush().robots_size(), 3);
    EXPECT_EQ(Data().robots_size(), 3);
    // Cards and requested types are paired by position: the first card, r1, gets the first type,
    // 1.
    EXPECT_EQ(Data().robots(0).account_id(), "r1");
    EXPECT_EQ(Data().robots(0).type(), 1);
    EXPECT_EQ(Data().player_type(), 7);
    EXPECT_EQ(Data().start_times(), 1);
    EXPECT_EQ(screens.journal.back(), "reward 11 x5 UI_activity_lightningRush_startReward");
    EXPECT_EQ(rush->GetRobotUser("r2")->name(), "Rival 2");
    EXPECT_EQ(rush->GetRobotUser("nobody"), nullptr);

    rush->Init(Entry(23, 2, kDay - 86400, kDay + 2 * 86400)); // a new edition
    // One day later the first race is long over and a new game day has begun, still inside the new
    // edition's longer window.
    SetNow(kDay + 86400 + 60);
    rush->ResetRewardState();
    rush->FireStart([&](bool ok) { started = ok; });
    // A server with fewer players than rivals repeats its cards: each rival is on the board once.
    cards.Answer(4, 0, 3);
    // The first edition had counted one start too. A count that ran on would be 2 here.
    EXPECT_EQ(Data().start_times(), 1) << "counted again from the new edition";
    ASSERT_EQ(Data().robots_size(), 3);
    // The four cards are r1, r2, r3 and r1 again. The repeated one is dropped, so three rivals
    // remain and the board has four rows with the player's.
    EXPECT_EQ(Data().robots(2).account_id(), "r3");
    EXPECT_EQ(rush->GetRankData().size(), 4u) << "the player and three rivals";
}

TEST_F(LightningRushTest, RivalsRollOncePerFrequencyOfRaceTimeAndATieKeepsThePlayerFirst) {
    StartAt(kDay + 3600);
    // Two hours after the start, one hour after the end. Rolls have to stop with the race, not run
    // on to the current time, which would more than double the score.
    SetNow(kDay + 3600 + 2 * 3600); // long after the hour
    const auto& rows = rush->GetRankData();
    ASSERT_EQ(rows.size(), 5u);
    // Type 1 scores 2 every full minute past the start: 59 rolls (the one at 60 minutes does not happen).
    int32_t steady = -1;
    for (const auto& row : rows) {
        if (row.base().userid() == "r1") {
            steady = row.base().score();
        }
    }
    // Rolls fall at 60, 120 and so on up to 3540 seconds. That makes 59 rolls of 2 points, or 118;
    // a roll at 3600 would give 120.
    EXPECT_EQ(steady, 118);
    EXPECT_EQ(rows.back().base().score(), 0) << "a type with frequency 0 never scores";

    // Written straight into the player's data to reach an exact tie. One point less, below, puts
    // r1 in front, so both sides of the boundary are covered.
    Player().Data()->mutable_lightningrush()->set_score(118);
    EXPECT_EQ(rush->GetRankData().front().base().userid(), Player().UserId()) << "a tie ranks the player first";
    Player().Data()->mutable_lightningrush()->set_score(117);
    EXPECT_EQ(rush->GetRankData().front().base().userid(), "r1");
}

TEST_F(LightningRushTest, PointsFollowTheRateOfTheLevelModeAndItem80DoublesThem) {
    StartAt(kDay + 3600);
    const struct {
        int32_t mode;
        int32_t points;
        int32_t score;
    } cases[] = {{0, 3, 3}, {1, 3, 6}, {2, 3, 3}, {4, 5, 5}};
    for (const auto& c : cases) {
        EXPECT_EQ(rush->GetScore(c.mode, c.points), c.score) << "mode " << c.mode;
    }
    // Zero and negative points are ignored, so the score can't be lowered this way.
    rush->AddScore(0);
    rush->AddScore(-4);
    EXPECT_EQ(Data().score(), 0);
    rush->AddScore(6);
    EXPECT_EQ(Data().score(), 6);
}

TEST_F(LightningRushTest, TheTickQueuesTheOpeningOncePerCycleAndTheResultForAWinnerOnly) {
    SetNow(kDay + 60);
    rush->Init(Entry(23, 1, kDay - 86400, kDay + 10 * 86400));
    std::vector<S> changes;
    rush->OnStateChanged.Add([&](S s) { changes.push_back(s); });
    rush->OnUpdate();
    // The second tick finds the opening already queued for this cycle and must not queue it again.
    rush->OnUpdate();
    EXPECT_EQ(screens.journal, std::vector<std::string>{"view 19 1"});
    // The tick only queues the view. The start panel is pushed when the queue runs.
    screens.RunQueue();
    EXPECT_EQ(screens.journal.back(), "push UILightningRushStart");

    bool started = false;
    rush->FireStart([&](bool ok) { started = ok; });
    cards.Answer(4);
    rush->OnUpdate();
    // Far above the 118 points that r1 can reach, so the player is sure to win.
    Player().Data()->mutable_lightningrush()->set_score(1000);
    SetNow(kDay + 60 + 3600);
    rush->OnUpdate();
    EXPECT_EQ(screens.journal.back(), "view 19 2") << "the winner's result pops up";
    EXPECT_TRUE(Data().has_event_end());
    EXPECT_FALSE(Data().first_open()) << "the next cycle opens again";
    // Another tick in the same state: the journal and the list of changes must not grow.
    rush->OnUpdate();
    rush->ResetRewardState();
    SetNow(kDay + 86400 + 60);
    rush->OnUpdate();
    // Finish is not in the list. ResetRewardState brings it about, but no tick runs before the
    // next game day, so the tick goes straight from Reward to Unstart. Changes are reported as the
    // ticks see them.
    EXPECT_EQ(changes, (std::vector<S>{S::Unstart, S::Start, S::Reward, S::Unstart}));
    EXPECT_EQ(std::count(screens.journal.begin(), screens.journal.end(), "view 19 1"), 2);
}

// The result's reward and its cleared rivals are one save: a stop at any moment keeps both or neither, and
// a second take (the panel shown again) finds nothing.
TEST_F(LightningRushTest, AWinnersResultIsTakenOnceInOneSave) {
    StartAt(kDay + 60);
    Player().Data()->mutable_lightningrush()->set_score(1000);
    SetNow(kDay + 60 + 3600);
    ASSERT_EQ(rush->GetState(), S::Reward);
    const int32_t diamonds = Player().Diamond();
    // Set to zero only now, since starting the race has saved as well.
    fixture.store.saves = 0;
    EXPECT_TRUE(rush->TakeResult());
    EXPECT_EQ(fixture.store.saves, 1);
    EXPECT_EQ(Player().Diamond(), diamonds + 50);
    EXPECT_EQ(fixture.store.stored->diamond(), diamonds + 50);
    EXPECT_EQ(fixture.store.stored->lightningrush().robots_size(), 0);
    EXPECT_EQ(screens.journal.back(), "reward 11 x50 UI_lightningRushReward");
    // The state of the player is already settled by the first take, so the second returns false
    // and neither pays nor saves.
    EXPECT_FALSE(rush->TakeResult());
    EXPECT_EQ(Player().Diamond(), diamonds + 50);
    EXPECT_EQ(fixture.store.saves, 1);
}

TEST_F(LightningRushTest, ALosersResultDoesNotPopUp) {
    StartAt(kDay + 60);
    // With no points the player is behind r1 and its 118. The result stays in Reward for her to
    // open, but no view is queued for it.
    SetNow(kDay + 60 + 3 * 3600);
    rush->OnUpdate();
    EXPECT_EQ(rush->GetState(), S::Reward);
    EXPECT_EQ(std::count(screens.journal.begin(), screens.journal.end(), "view 19 2"), 0);
}

TEST_F(LightningRushTest, AWarmTickAllocatesNothing) {
    StartAt(kDay + 60);
    // The first tick handles the change to Start and the second, nine minutes into the race, the
    // rolls due by then. What these two allocate is not counted, because the counter is made after
    // them.
    rush->OnUpdate();
    SetNow(kDay + 600);
    rush->OnUpdate(); // warm
    match3::test::AllocationCounter counter;
    // The clock stands still, so none of these ticks has a new roll or a change of state to deal
    // with.
    for (int i = 0; i < 100; ++i) {
        rush->OnUpdate();
    }
    EXPECT_EQ(counter.Count(), 0u);
}

TEST(LightningRushGameDay, ADayRunsFrom5UtcTo5Utc) {
    EXPECT_EQ(GameDay(kDay), GameDay(kDay + 86399));
    EXPECT_EQ(GameDay(kDay - 1) + 1, GameDay(kDay));
    EXPECT_EQ(GameDay(5 * 3600), 0);
    // One second before the first 05:00 has to be day -1. Plain integer division would not do: -1
    // / 86400 is 0 in C++, which would make day 0 nearly twice as long.
    EXPECT_EQ(GameDay(5 * 3600 - 1), -1);
}

// The opening, the start and the end of a race each send their record once, with the race's figures.
TEST_F(LightningRushTest, ARaceSendsItsOpeningStartAndEndRecordsOnce) {
    // Made before StartAt, because the opening and the start are both recorded inside it.
    activity::test::RecordedEvents events;
    StartAt(kDay + 3600);
    EXPECT_EQ(events.Fields("ev_LR_start", {"activityId", "activityVersion"}), "23 1");
    EXPECT_EQ(events.Fields("ev_LR_playerStart", {"activityId", "activityVersion", "playerType", "startTimes"}),
              "23 1 7 1");
    // The value depends on the clock and the machine's time zone, so only its form is compared.
    EXPECT_TRUE(std::regex_match(events.Fields("ev_LR_playerStart", {"playerStart_time"}),
                                 std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d)")))
        << "the sortable local form";
    // Goes in while the race runs. The end record then shows place 1 with 1000 points, followed by
    // the rivals in saved order: 118 for type 1 and 0 for the three of type 2.
    rush->AddScore(1000);
    SetNow(kDay + 2 * 3600 + 1);
    rush->OnUpdate();
    ASSERT_EQ(rush->GetState(), S::Reward);
    EXPECT_EQ(events.Fields("ev_LR_playerEnd", {"activityId", "activityVersion", "playerType", "player_rank",
                                                "player_point", "robot1_point", "robot2_point", "robot3_point",
                                                "robot4_point"}),
              "23 1 7 1 1000 118 0 0 0");
    // One more tick at the same time and one a minute later, both still in Reward. Neither may
    // send a record again.
    rush->OnUpdate();
    SetNow(kDay + 2 * 3600 + 60);
    rush->OnUpdate();
    for (const char* name : {"ev_LR_start", "ev_LR_playerStart", "ev_LR_playerEnd"}) {
        EXPECT_EQ(events.Count(name), 1u) << name;
    }
}

} // namespace
} // namespace orvel::liveops::lightning_rush::test
