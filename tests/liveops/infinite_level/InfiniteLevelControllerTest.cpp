// The infinite level over the activity fixture: the pool level to play (replays, no repeats, the pool
// starting again), reward tiers, the edition's state and opening pop-up, counted wins, and the reward claims
// (paid once, only on an accepted take, the previous edition's claim, one claim in flight).

#include "liveops/infinite_level/InfiniteLevelController.h"
#include "../activity/ActivityFixture.h"
#include "ui/level/screen/InfinityLevel.h"

#include "PBInfiniteLevel.pb.h"
#include "PBLevelList.pb.h"

#include <gtest/gtest.h>

namespace orvel::liveops::infinite_level::test {
namespace {

using activity::test::ActivityTest;
using activity::test::Entry;
using activity::test::kNow;
using State = ::pb::GetActivityStateReply;
namespace cfg = ::Orvel::Match3::Config;
namespace items = player::test::items;

// Draws the queued indices in order (0 once the queue is empty).
class ScriptedRandom final : public schema::config::ITableRandom {
public:
    // Each queued value is an offset from minInclusive: a queued 1 gives 1 in a range from 0 and 6
    // in a range from 5. It is not checked against maxExclusive, so a test must queue offsets
    // below the span it expects.
    int32_t Range(int32_t minInclusive, int32_t maxExclusive) override {
        // The span is recorded before the queue is looked at, so a draw with nothing queued still
        // shows how many candidates were offered, and an empty journal shows that no integer draw
        // was made.
        drawnFrom.push_back(maxExclusive - minInclusive);
        if (queued.empty()) {
            return minInclusive;
        }
        const int32_t next = queued.front();
        queued.erase(queued.begin());
        return minInclusive + next;
    }
    double RangeReal(double min, double) override { return min; }

    // Consumed from the front, one entry per draw. Neither list is cleared by Make, so both run on
    // through a whole test.
    std::vector<int32_t> queued;
    std::vector<int32_t> drawnFrom;
};

// Keeps the uploads in call order, so a test sees both the totals sent and how many calls were
// made.
class RecordingScores final : public IInfiniteLevelServer {
public:
    void UpdateRankScore(uint32_t rankId, int32_t score) override { uploads.push_back({rankId, score}); }
    std::vector<std::pair<uint32_t, int32_t>> uploads;
};

// Far above the infinity level counters the tests set (1 to 9), so a returned number shows by
// itself whether it came from the pool or from the counter.
constexpr int32_t kPool[] = {101, 102, 103};
constexpr int kMainLevels = 50;
constexpr int kInfinityFiles = 4;

// Without the pool the table is still returned, only with no rows, so the controller meets an
// empty table and not an absent one.
std::vector<orvel::test::FixtureAsset> InfiniteTables(bool withPool = true) {
    cfg::PBInfiniteLevelConfig pool;
    if (withPool) {
        for (const int32_t level : kPool) {
            auto* row = pool.add_levels();
            row->set_id(level);
            row->set_level(level);
        }
    }
    cfg::PBInfiniteLevelRewardConfig rewards;
    // A range of one number is a single rank, a range of two is the first and last rank, both
    // included: {4, 10} covers 4 to 10. The amounts differ per tier, so the diamonds paid tell
    // which tier was used.
    const struct {
        int32_t id;
        std::vector<int32_t> range;
        int32_t diamonds;
    } tiers[] = {{1, {1}, 300}, {2, {2, 3}, 200}, {3, {4, 10}, 100}};
    for (const auto& t : tiers) {
        auto* row = rewards.add_rewards();
        row->set_id(t.id);
        for (const int32_t r : t.range) {
            row->add_range(r);
        }
        row->add_itemtype(items::kDiamond);
        row->add_itemnum(t.diamonds);
        row->set_icon("box" + std::to_string(t.id));
    }
    // 50 main levels, and 4 files in the infinity level set.
    cfg::PBLevelList main;
    // The rows stay blank because only their count matters to these tests.
    for (int i = 0; i < kMainLevels; ++i) {
        main.add_levels();
    }
    cfg::PBLevelList infinity;
    for (int i = 0; i < kInfinityFiles; ++i) {
        infinity.add_levels();
    }
    return {player::test::Table("PBInfiniteLevelConfig", pool),
            player::test::Table("PBInfiniteLevelRewardConfig", rewards), player::test::Table("PBLevelList_main", main),
            player::test::Table("PBLevelList_main3", infinity)};
}

class InfiniteLevelTest : public ActivityTest {
protected:
    // The tables go to the base class when it is constructed, so whether there is a pool must be
    // settled here and cannot be changed later by Make.
    explicit InfiniteLevelTest(bool withPool = true) : ActivityTest(InfiniteTables(withPool)) {}

    // Gives a test a fresh player, server and controller. infinityLevel is the saved counter of
    // the level in play, and infinityType puts the player just past the main levels (51) or on the
    // last of them (50).
    InfiniteLevelController& Make(int32_t infinityLevel = 1, bool infinityType = true) {
        // The old controller goes first, since the server queue and the player it was built over
        // are replaced next.
        ctrl.reset();
        // Drops requests left unanswered, so the answer helpers, which take the oldest one, cannot
        // hit a request of an earlier controller.
        server = {};
        MakePlayer();
        // With the section gone, the new controller has to make it again from the level in play.
        Save().clear_infinite_level_rank();
        Save().set_infinity_level(infinityLevel);
        Save().set_level(infinityType ? kMainLevels + 1 : kMainLevels);
        ctrl = std::make_unique<InfiniteLevelController>(
            InfiniteLevelContext{.activity = Context(), .scores = &scores, .random = &random});
        return *ctrl;
    }
    // Refers to the live save, so each call shows the latest changes; a comparison of before and
    // after needs a copy. While the section is absent, protobuf gives its default values.
    const cfg::PBKxPlayer::InfiniteLevelRank& Rank() { return Save().infinite_level_rank(); }
    // Answers the oldest state request.
    void AnswerState(State::ActivityState state, int32_t hasCaculate = 0, int32_t lastHasCaculate = 0) {
        // Doubled braces are literal ones to fmt, so AnswerState(state, 1) sends
        // {"HasCaculate":1,"LastHasCaculate":0}. The 20 matches the id in Entry(20, ...). A failed
        // ASSERT here leaves only this helper; the calling test runs on.
        ASSERT_TRUE(server.AnswerState(
            20, state, fmt::format(R"({{"HasCaculate":{},"LastHasCaculate":{}}})", hasCaculate, lastHasCaculate)));
    }
    // Answers the oldest board request with the player at `place` (0: not on the board) among five rows.
    void AnswerBoard(int32_t place, int32_t code = 0) {
        ASSERT_FALSE(server.ranks.empty());
        // Taken off the queue before it is answered, so that a test can then check server.ranks
        // for requests the answer itself led to.
        auto held = std::move(server.ranks.front());
        server.ranks.pop_front();
        ::pb::GetUserRankDataReply reply;
        // The rows are filled in for a refusal too, so a refused board with the player in first
        // place shows that the code alone stops the claim.
        reply.mutable_commonreply()->set_code(code);
        for (int32_t i = 1; i <= 5; ++i) {
            // AnswerBoard(2) gives other1, the player, other3, other4, other5. Place 0 never
            // equals i, which starts at 1, so the player is left out.
            reply.add_rankdata()->mutable_base()->set_userid(i == place ? Player().UserId()
                                                                        : "other" + std::to_string(i));
        }
        held.reply(reply);
    }
    // Matches the beginning of an entry, so whatever follows the given text in the journal line is
    // ignored.
    int CountIn(const std::vector<std::string>& journal, std::string_view text) {
        return static_cast<int>(std::count_if(journal.begin(), journal.end(),
                                              [&](const std::string& line) { return line.starts_with(text); }));
    }

    // The controller holds pointers to random and scores. Members are destroyed in reverse order,
    // so ctrl must stay declared after them.
    ScriptedRandom random;
    RecordingScores scores;
    std::unique_ptr<InfiniteLevelController> ctrl;
};

// TEST_F builds its fixture without arguments, so the choice of an empty pool needs a class of its
// own.
class InfiniteLevelWithoutPool : public InfiniteLevelTest {
protected:
    InfiniteLevelWithoutPool() : InfiniteLevelTest(false) {}
};

TEST_F(InfiniteLevelTest, APlayerPastLevelOneKeepsHisLevelUntilAWinThenDrawsWithoutRepeats) {
    InfiniteLevelController& c = Make(5);
    EXPECT_EQ(c.GetInfinityLevel(), 5) << "the section is made with the level in play";
    // No Init has run yet, so the section belongs to no edition.
    EXPECT_EQ(Rank().version(), -1);
    EXPECT_EQ(c.GetInfinityLevel(), 5) << "a lost level is replayed";
    EXPECT_TRUE(random.drawnFrom.empty());

    // Raising the counter stands for a win: a new level is drawn once the counter has moved past
    // the one stored with the last choice.
    Save().set_infinity_level(6); // won
    random.queued = {1};
    EXPECT_EQ(c.GetInfinityLevel(), 102) << "index 1 of the three unplayed pool levels";
    EXPECT_EQ(c.GetInfinityLevel(), 102) << "replayed until the next win";
    Save().set_infinity_level(7);
    random.queued = {1};
    EXPECT_EQ(c.GetInfinityLevel(), 103) << "102 is played: the candidates are 101 and 103";
    Save().set_infinity_level(8);
    // Nothing is queued here, so the draw gives offset 0, which is the only candidate left.
    EXPECT_EQ(c.GetInfinityLevel(), 101) << "the last unplayed one";
    EXPECT_EQ(random.drawnFrom, (std::vector<int32_t>{3, 2, 1}));

    Save().set_infinity_level(9);
    // The span of 3 is what proves that 101, played just before, is a candidate again; with it
    // left out the span would be 2.
    random.queued = {2};
    EXPECT_EQ(c.GetInfinityLevel(), 103) << "all played: the pool starts again, the level just played included";
    EXPECT_EQ(random.drawnFrom.back(), 3);
    // The played list starts over with the new choice as its only entry.
    EXPECT_EQ(std::vector<int32_t>(Rank().has_play_levels().begin(), Rank().has_play_levels().end()),
              std::vector<int32_t>{103});
}

TEST_F(InfiniteLevelWithoutPool, AnEmptyPoolPlaysTheInfinityLevelItselfAndSavesNothing) {
    InfiniteLevelController& c = Make(1);
    (void)c.GetInfinityLevel(); // makes the section
    // A copy and not a reference, since Rank() would follow the save and the comparison below
    // could then never fail. The first call comes before it so that making the section does not
    // count as a change.
    const cfg::PBKxPlayer::InfiniteLevelRank before = Rank();
    Save().set_infinity_level(4);
    EXPECT_EQ(c.GetInfinityLevel(), 4);
    EXPECT_EQ(Rank().SerializeAsString(), before.SerializeAsString());
}

TEST_F(InfiniteLevelTest, TheLevelScreensFileComesFromTheControllerInItsSlot) {
    player::FeatureFactories factories;
    // The controller sits in the player's own slot here, as the level screen looks it up through
    // the player and not through this fixture's ctrl.
    factories.Set(player::FeatureSlot::InfiniteLevelController, [this](player::PlayerData& p) {
        return std::make_unique<InfiniteLevelController>(InfiniteLevelContext{
            .activity = {.player = p, .configs = *fixture.configs, .server = &server, .screens = &screens},
            .random = &random});
    });
    // Make is not used in this test, so the save is filled in by hand after loading.
    fixture.MakeLoaded(std::move(factories));
    Save().set_level(kMainLevels + 1);
    Save().set_infinity_level(8);                                     // alone it would load file 8 mod 4 + 1 = 1
    Save().mutable_infinite_level_rank()->set_last_infinity_level(7); // level 7 was won
    random.queued = {2};                                              // the pool's 103: file 103 mod 4 + 1 = 4
    EXPECT_EQ(ui::level::InfinityLevelToPlay(&Player(), fixture.configs.get()), 4);
    // The queue is empty by now, so a second draw would take 101 and load file 101 mod 4 + 1 = 2.
    // Getting 4 again shows that the first choice was kept.
    EXPECT_EQ(ui::level::InfinityLevelToPlay(&Player(), fixture.configs.get()), 4)
        << "the start panel and the screen agree";
}

TEST_F(InfiniteLevelTest, RewardTiersCoverSingleRanksAndBandsInTableOrder) {
    InfiniteLevelController& c = Make();
    const struct {
        int32_t rank;
        int32_t tier; // 0: none
    } cases[] = {{1, 1}, {2, 2}, {3, 2}, {4, 3}, {10, 3}, {11, 0}, {0, 0}, {InfiniteLevelController::kNotOnBoard, 0}};
    // Covers both ends of each band, the first rank past the table (11), and two values that are
    // not places at all. GetReward gives null for those without a tier, which reads as 0 here;
    // tier ids start at 1, so the two cannot be confused.
    for (const auto& k : cases) {
        const cfg::PBInfiniteLevelReward* tier = c.GetReward(k.rank);
        EXPECT_EQ(tier != nullptr ? tier->id() : 0, k.tier) << "rank " << k.rank;
    }
}

TEST_F(InfiniteLevelTest, TheOpeningPopUpWaitsForAKnownOpenStateAndIsQueuedOncePerEdition) {
    InfiniteLevelController& c = Make();
    // Init sends the state request, and the state is known only once that is answered. This first
    // Init therefore had nothing to decide a pop-up by, and the reply does not make up for it.
    c.Init(Entry(20, 1));
    EXPECT_EQ(c.GetSurplusTime(), platform::TimeSpan::Zero()) << "closed until a state reply";
    AnswerState(State::ActivityOpen);
    EXPECT_EQ(CountIn(screens.journal, "view 17 1"), 0) << "no state was known at the first Init";
    EXPECT_EQ(c.GetSurplusTime().TotalSeconds(), 86400);
    EXPECT_TRUE(c.IsOpen());

    // The state is known to be open now, so this Init queues the pop-up and sets has_opening; the
    // third Init finds the flag set and queues nothing.
    c.Init(Entry(20, 1));
    AnswerState(State::ActivityOpen);
    c.Init(Entry(20, 1));
    AnswerState(State::ActivityOpen);
    EXPECT_EQ(CountIn(screens.journal, "view 17 1"), 1);
    EXPECT_TRUE(Rank().has_opening());
    // Until the queue runs, the pop-up is only noted in the journal; the panel is pushed here.
    screens.RunQueue();
    EXPECT_EQ(screens.journal.back(), "push UIInfiniteLevelOpeningPanel");

    c.Init(Entry(20, 2)); // a new edition resets the flag
    AnswerState(State::ActivityOpen);
    EXPECT_FALSE(Rank().has_opening());
    // No reply is given after this Init, so the pop-up comes from Init itself and the state it
    // already holds. The count of 2 is one for each edition.
    c.Init(Entry(20, 2));
    EXPECT_EQ(CountIn(screens.journal, "view 17 1"), 2);
}

TEST_F(InfiniteLevelTest, WinsCountAndUploadTheirTotalOnlyWhileTheEditionIsKnownOpen) {
    InfiniteLevelController& c = Make();
    c.UpdateScoreAsync();
    EXPECT_TRUE(scores.uploads.empty()) << "no state yet";
    c.Init(Entry(20, 1));
    AnswerState(State::ActivityOpen);
    // Each win adds one to the saved score and uploads the new total, not the step: first 1, then
    // 2.
    c.UpdateScoreAsync();
    c.UpdateScoreAsync();
    EXPECT_EQ(Rank().score(), 2);
    EXPECT_EQ(scores.uploads, (std::vector<std::pair<uint32_t, int32_t>>{{20, 1}, {20, 2}}));
    for (const State::ActivityState state : {State::ActivityCaculate, State::ActivityRwd}) {
        c.Init(Entry(20, 1));
        // HasCaculate 1 says the reward is already paid, so the reward state starts no claim and
        // only the counting is under test.
        AnswerState(state, 1);
        c.UpdateScoreAsync();
        EXPECT_EQ(Rank().score(), 2) << state;
        EXPECT_EQ(c.GetSurplusTime(), platform::TimeSpan::Zero()) << state;
    }
}

TEST_F(InfiniteLevelTest, ASettledEditionIsPaidOnceAndOnlyOnAnAcceptedTake) {
    InfiniteLevelController& c = Make();
    // Later checks compare with this starting amount, so they do not depend on what the fixture
    // gives a new player.
    const int32_t diamonds = Player().Diamond();
    c.Init(Entry(20, 1));
    AnswerState(State::ActivityRwd);
    // The first claim is still waiting for its board, so a second reward reply must not ask for
    // another one.
    c.Init(Entry(20, 1));
    AnswerState(State::ActivityRwd);
    EXPECT_EQ(server.ranks.size(), 1u) << "one claim in flight per edition";
    AnswerBoard(2);
    ASSERT_EQ(server.claims.size(), 1u);
    EXPECT_EQ(server.claims.front().rewardType, 0);
    EXPECT_EQ(Player().Diamond(), diamonds) << "nothing before the server accepts";

    // The refusal also ends the claim in flight; otherwise the next Init could not start a new
    // one.
    ASSERT_TRUE(server.AnswerClaim(7)); // refused
    EXPECT_EQ(Player().Diamond(), diamonds);
    EXPECT_FALSE(Rank().has_get_reward()) << "the next Init tries again";

    c.Init(Entry(20, 1));
    AnswerState(State::ActivityRwd);
    AnswerBoard(2);
    // Reset after the take was sent, so that only saves made while handling the accepted reply are
    // counted.
    fixture.store.saves = 0;
    ASSERT_TRUE(server.AnswerClaim(0));
    EXPECT_EQ(Player().Diamond(), diamonds + 200);
    EXPECT_TRUE(Rank().has_get_reward());
    // The items and the handled mark are one save: a stop between them can neither lose nor repeat it.
    EXPECT_EQ(fixture.store.saves, 1);
    // Looks at what reached the store, as a right balance in memory alone would be lost at the
    // next start.
    EXPECT_EQ(fixture.store.stored->diamond(), diamonds + 200);
    EXPECT_TRUE(fixture.store.stored->infinite_level_rank().has_get_reward());
    EXPECT_EQ(CountIn(screens.journal, "view 17 2"), 1);

    // The reply still says HasCaculate 0, so it is the saved mark and not the server that stops a
    // second claim.
    c.Init(Entry(20, 1));
    AnswerState(State::ActivityRwd);
    EXPECT_TRUE(server.ranks.empty()) << "handled: no new claim";
    EXPECT_EQ(Player().Diamond(), diamonds + 200);
}

TEST_F(InfiniteLevelTest, ATakeStoppedBeforeItsReplyIsPaidOnceWhetherOrNotTheServerSpentIt) {
    const struct {
        const char* name;
        int32_t handledOnServer; // the server's state after the restart
    } cases[] = {{"the server spent it: paid from the journalled copy", 1},
                 {"the request never arrived: taken anew", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Make().Init(Entry(20, 1));
        // Read after Make, since each case starts with a new player.
        const int32_t diamonds = Player().Diamond();
        AnswerState(State::ActivityRwd);
        AnswerBoard(2);
        ASSERT_EQ(server.claims.size(), 1u);
        // The game stops with the take sent: a new process over what was saved, the reply never comes.
        ctrl.reset();
        server = {};
        // Unlike Make, the infinite level section is not cleared, so the new controller starts
        // from the edition and the journalled take that were saved.
        MakePlayer();
        ctrl = std::make_unique<InfiniteLevelController>(
            InfiniteLevelContext{.activity = Context(), .scores = &scores, .random = &random});
        ctrl->Init(Entry(20, 1));
        // For a take the server has spent, the whole payment happens while this reply is handled,
        // so the saves are counted around it.
        const int saves = fixture.SavesOf([&] { AnswerState(State::ActivityRwd, c.handledOnServer); });
        if (c.handledOnServer == 0) {
            EXPECT_EQ(Player().Diamond(), diamonds) << "nothing before the server accepts";
            // The repeated take goes through the board again and finds the same place 2, so both
            // cases end with the same 200 diamonds.
            AnswerBoard(2);
            ASSERT_TRUE(server.AnswerClaim(0));
        } else {
            EXPECT_EQ(saves, 1) << "the copy and the handled mark are one save";
            EXPECT_TRUE(server.ranks.empty()) << "no second take";
        }
        EXPECT_EQ(Player().Diamond(), diamonds + 200);
        EXPECT_TRUE(Rank().has_get_reward());
        // The journal entry has to go in both cases; one left behind could be paid again after a
        // later reply that says HasCaculate 1.
        EXPECT_EQ(Save().pending_takes_size(), 0);
        ctrl->Init(Entry(20, 1));
        AnswerState(State::ActivityRwd, 1);
        EXPECT_EQ(Player().Diamond(), diamonds + 200) << "paid once";
    }
}

TEST_F(InfiniteLevelTest, ClaimsThatFindNothingToPayMarkTheEditionWithoutARewardOrRequest) {
    const struct {
        const char* name;
        int32_t hasCaculate;
        int32_t place; // -1: no board request expected
        int32_t boardCode;
        bool handled;
    } cases[] = {
        {"the server already paid", 1, -1, 0, true},
        {"not on the board", 0, 0, 0, true},
        {"a refused board", 0, 1, 5, false},
    };
    for (const auto& k : cases) {
        InfiniteLevelController& c = Make();
        const int32_t diamonds = Player().Diamond();
        c.Init(Entry(20, 1));
        AnswerState(State::ActivityRwd, k.hasCaculate);
        if (k.place >= 0) {
            AnswerBoard(k.place, k.boardCode);
        }
        EXPECT_TRUE(server.ranks.empty()) << k.name;
        EXPECT_TRUE(server.claims.empty()) << k.name;
        EXPECT_EQ(Player().Diamond(), diamonds) << k.name;
        // Only a refused board leaves the edition unhandled: it says nothing about the player's
        // place, so a later Init must be able to ask again. The other two answers are final.
        EXPECT_EQ(Rank().has_get_reward(), k.handled) << k.name;
        ctrl.reset();
    }
}

TEST_F(InfiniteLevelTest, ANewEditionClaimsThePreviousEditionsUnhandledRewardFromThePreviousBoard) {
    InfiniteLevelController& c = Make();
    const int32_t diamonds = Player().Diamond();
    c.Init(Entry(20, 1));
    AnswerState(State::ActivityOpen);
    // Gives the old edition a score of 1, so that the 0 checked below shows a reset.
    c.UpdateScoreAsync();

    c.Init(Entry(20, 2));
    AnswerState(State::ActivityOpen);
    EXPECT_EQ(Rank().version(), 2);
    EXPECT_EQ(Rank().score(), 0);
    EXPECT_TRUE(Rank().need_get_prev_reward());
    ASSERT_EQ(server.ranks.size(), 1u);
    EXPECT_EQ(server.ranks.front().rankType, 1) << "the previous board";
    // First place on the previous board pays tier 1, which is 300.
    AnswerBoard(1);
    ASSERT_EQ(server.claims.size(), 1u);
    // Type 1 is the previous edition's claim; the current edition's claim is sent with 0.
    EXPECT_EQ(server.claims.front().rewardType, 1);
    ASSERT_TRUE(server.AnswerClaim(0));
    EXPECT_EQ(Player().Diamond(), diamonds + 300);
    EXPECT_FALSE(Rank().need_get_prev_reward());
    EXPECT_FALSE(Rank().has_get_reward()) << "the new edition's own claim is still to come";

    c.Init(Entry(20, 2));
    // LastHasCaculate 0 would still allow a claim, so it is the cleared need_get_prev_reward that
    // stops a second one.
    AnswerState(State::ActivityOpen, 0, 0);
    EXPECT_TRUE(server.ranks.empty());
}

TEST_F(InfiniteLevelTest, AFailedStateRequestKeepsTheStateAndStillTakesTheNewEdition) {
    InfiniteLevelController& c = Make();
    c.Init(Entry(20, 1));
    AnswerState(State::ActivityOpen);
    c.Init(Entry(20, 3));
    // The reply carries ActivityClose along with error code 9. The edition stays open, so nothing
    // is read from a refused reply, while version 3 was taken from the entry all the same.
    ASSERT_TRUE(server.AnswerState(20, State::ActivityClose, "{}", 9)); // refused
    EXPECT_TRUE(c.IsOpen());
    EXPECT_EQ(Rank().version(), 3);
    c.Init(Entry(20, 3));
    ASSERT_TRUE(server.AnswerState(20, State::ActivityClose, "not json"));
    EXPECT_FALSE(c.IsOpen()) << "the state is taken even when its data is unreadable";
}

TEST_F(InfiniteLevelTest, PassingTheLastMainLevelAsksForTheStateAtOnce) {
    // Level 50 is still a main level, so the edition is not open to this player even though the
    // server says it is.
    InfiniteLevelController& c = Make(1, false);
    c.Init(Entry(20, 1));
    AnswerState(State::ActivityOpen);
    EXPECT_FALSE(c.IsOpen()) << "a main-level player";
    Save().set_level(100000);
    // Writing the save directly raises no event, so the level change has to be announced by hand.
    Player().OnLevelChanged.Invoke();
    EXPECT_EQ(server.states.size(), 1u);
    AnswerState(State::ActivityOpen);
    Player().OnLevelChanged.Invoke();
    EXPECT_TRUE(server.states.empty()) << "once";
}

TEST(InfiniteLevelBoard, ThePlayersPositionIsTheFirstOfHisRowsOrNotOnTheBoard) {
    // Positions count from 1, so the match at index 1 gives 2; the second row with the same id is
    // ignored.
    RankRows rows(3);
    rows[0].mutable_base()->set_userid("a");
    rows[1].mutable_base()->set_userid("me");
    rows[2].mutable_base()->set_userid("me");
    EXPECT_EQ(PlayerPosition(rows, "me"), 2);
    EXPECT_EQ(PlayerPosition(rows, "b"), InfiniteLevelController::kNotOnBoard);
    EXPECT_EQ(PlayerPosition({}, "me"), InfiniteLevelController::kNotOnBoard);
}

} // namespace
} // namespace orvel::liveops::infinite_level::test
