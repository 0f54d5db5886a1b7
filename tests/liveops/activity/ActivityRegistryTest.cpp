// The config-window activities on the device's local clock and their registry: windows, gates, remaining
// time, the timers of a rebuilt registry, and settlement results routed by their moments.

#include "ActivityFixture.h"
#include "liveops/activity/ActivityManager.h"
#include "player/ActivityWindow.h"
#include "support/ScopedTimeZone.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace orvel::liveops::activity::test {
namespace {

// An empty text means no start or no end. The level must be exceeded, not just reached, so the
// default 0 lets the level 10 player of these tests through.
cfg::ActivityBaseConfig Row(int32_t id, std::string start, std::string end, int32_t level = 0) {
    cfg::ActivityBaseConfig row;
    row.set_id(id);
    row.set_start_time(std::move(start));
    row.set_end_time(std::move(end));
    row.set_level(level);
    return row;
}

// The device one hour east of UTC: the texts are wall-clock times there. The fixture's clock reads
// 2027-01-15 08:00 UTC, 09:00 local.
cfg::PBActivityBaseConfig RegistryTable() {
    // Row 4 has no times and needs no timer. Row 12 opens at 10:00 local, an hour after the tests
    // begin, and closes a day later, so both of its edges lie ahead and each needs one.
    cfg::PBActivityBaseConfig table;
    *table.add_activity() = Row(4, "", "", 1);
    *table.add_activity() = Row(12, "1/15/2027 10:00:00", "1/16/2027 10:00:00");
    *table.add_activity() = Row(12, "", ""); // a repeated id: the first row stays
    return table;
}

class ActivityRegistry : public ActivityTest {
protected:
    ActivityRegistry() : ActivityTest({Table("PBActivityBaseConfig", RegistryTable())}) {}
    void SetUp() override {
        // The device clock is set before the player is made; MakePlayer puts the server time at
        // the same kNow, so both clocks start together.
        fixture.SetUnix(kNow);
        MakePlayer();
        // Level 10 is the pivot of the gate cases: a row of level 10 stays shut and one of level 9
        // opens.
        Save().set_level(10);
    }
    // Moves the clock in one jump and then gives local time a single update, in which the timers
    // that came due are expected to fire.
    void Advance(int seconds) {
        fixture.clock.AdvanceSeconds(seconds);
        Player().LocalTimeNow().OnUpdate();
    }

    // In this notation the sign is reversed: "CET-1" is an hour ahead of UTC. As a member it is in
    // place before SetUp makes the player.
    orvel::test::ScopedTimeZone zone{"CET-1"};
};

TEST_F(ActivityRegistry, AGeneralActivityRunsInsideItsLocalWindowPastItsLevel) {
    struct Case {
        const char* name;
        cfg::ActivityBaseConfig row;
        bool running;
        int64_t surplusSeconds;
    };
    // Without an end the time left is the largest end less now (seconds since 0001-01-01).
    const int64_t noEnd = std::numeric_limits<int64_t>::max() - Player().LocalTimeNow().LocalTimeNow();
    // Now is 09:00 local. Row 1 ends at 10:00, which leaves 3600 seconds. Row 2 ended at 08:30
    // local while UTC still reads 08:00, so reading its end as UTC would show it running. The time
    // left does not depend on the level gate: row 7 is shut and still has all of it.
    const Case cases[] = {
        {"inside the local window", Row(1, "1/15/2027 08:30:00", "1/15/2027 10:00:00"), true, 3600},
        {"ended by local time (UTC would still run)", Row(2, "1/15/2027 07:00:00", "1/15/2027 08:30:00"), false, 0},
        {"no start: started at once", Row(3, "", "1/15/2027 09:00:10"), true, 10},
        {"no end: never ends", Row(5, "1/1/2027 00:00:00", ""), true, noEnd},
        {"an unreadable end counts as no end", Row(6, "", "someday"), true, noEnd},
        {"an unreadable start counts as no start", Row(10, "soon", "1/15/2027 09:00:10"), true, 10},
        {"the level gate", Row(7, "", "", 10), false, noEnd},
        {"below the gate's level", Row(8, "", "", 9), true, noEnd},
    };
    for (const Case& c : cases) {
        auto activity = ActivityFactory::CreateActivity(Player(), c.row);
        EXPECT_EQ(activity->IsRunning, c.running) << c.name;
        EXPECT_EQ(activity->GetSurplusTimeSeconds(), c.surplusSeconds) << c.name;
        EXPECT_EQ(activity->CalculateRedDot(), 0) << c.name;
    }
    // In ticks an endless activity reports the fixed maximum with no current time taken off,
    // unlike the seconds above.
    const auto open = ActivityFactory::CreateActivity(Player(), Row(9, "", ""));
    EXPECT_EQ(open->GetSurplusTimeTicks(), ActivityBase::kMaxTicks);
    const auto unreadable = ActivityFactory::CreateActivity(Player(), Row(11, "", "someday"));
    EXPECT_EQ(unreadable->GetSurplusTimeTicks(), ActivityBase::kMaxTicks);
}

TEST_F(ActivityRegistry, TimersAndLevelChangesMoveTheFlagsAndAnEndedActivityHasNoTimeLeft) {
    // Starts in 30 seconds, ends in 60, and its level 10 is not yet exceeded, so both conditions
    // are unmet at first.
    auto activity = ActivityFactory::CreateActivity(Player(), Row(1, "1/15/2027 09:00:30", "1/15/2027 09:01:00", 10));
    EXPECT_FALSE(activity->IsStartTimeDone());
    Save().set_level(11);
    // Writing the level into the save raises no event, so the test raises it for the activity to
    // look again.
    Player().OnLevelChanged.Invoke();
    EXPECT_TRUE(activity->IsLevelDone());
    // The level is done but the start is still 30 seconds away; it takes both to run.
    EXPECT_FALSE(activity->IsRunning);
    Advance(30);
    EXPECT_TRUE(activity->IsRunning);
    EXPECT_EQ(activity->GetSurplusTime(), platform::TimeSpan::FromSeconds(30));
    Advance(30);
    EXPECT_FALSE(activity->IsRunning);
    // The clock stands exactly on the end, which already counts as ended.
    EXPECT_EQ(activity->GetSurplusTimeTicks(), 0);
}

TEST_F(ActivityRegistry, ThePuzzleRowRunsOnItsLevelAloneWhateverItsTimes) {
    // Both times lie years back, so a window check would keep it shut; level 9 is below the
    // player's 10.
    auto puzzle = ActivityFactory::CreateActivity(Player(), Row(4, "1/1/2020 00:00:00", "1/2/2020 00:00:00", 9));
    EXPECT_NE(dynamic_cast<PuzzleActivity*>(puzzle.get()), nullptr);
    EXPECT_TRUE(puzzle->IsRunning);
    // The id chooses the class: 4 gives the puzzle, 5 a general activity. The temporary lives
    // until the end of the statement, so the raw pointer is valid for the cast.
    EXPECT_NE(dynamic_cast<GeneralActivity*>(ActivityFactory::CreateActivity(Player(), Row(5, "", "")).get()), nullptr);
}

TEST_F(ActivityRegistry, ASecondInitKeepsOneActivityPerIdAndDisposesTheOldTimers) {
    ActivityManager registry(Player(), *fixture.configs);
    // Counted first because the player may hold timers of its own; only the difference belongs to
    // the registry.
    const size_t timersBefore = Player().LocalTimeNow().PendingCount();
    registry.Init();
    const size_t timersOnce = Player().LocalTimeNow().PendingCount();
    registry.Init();
    // Three rows with two different ids, 4 and 12.
    EXPECT_EQ(registry.ActivityCount(), 2u);
    EXPECT_EQ(Player().LocalTimeNow().PendingCount(), timersOnce);
    EXPECT_EQ(timersOnce - timersBefore, 2u) << "start and end of row 12";
    ASSERT_NE(registry.GetActivity(12), nullptr);
    // The first row 12 opens at 10:00 and is shut at 09:00. The repeated one has no times or level
    // and would be running, so this tells which was kept.
    EXPECT_FALSE(registry.GetActivity(12)->IsRunning) << "the first row 12";
    EXPECT_EQ(registry.GetActivity(99), nullptr);
}

TEST_F(ActivityRegistry, ASecondInitLeavesTheEdgeTimersOfOtherFeaturesOfTheSameRowId) {
    // The battle pass and the winning-streak reward keep windows of their own rows; a row id they share with
    // the registry's table gives their timers the same tags ("12-Start", "12-End").
    int edges = 0;
    const cfg::ActivityBaseConfig pass = Row(12, "1/15/2027 10:00:00", "1/15/2027 11:00:00");
    player::ActivityWindow window(pass, Player(), [&edges] { ++edges; });
    ActivityManager registry(Player(), *fixture.configs);
    registry.Init();
    registry.Init(); // a return to the login screen enters the game again
    Advance(2 * 3600); // 10:00 UTC: the pass's start
    // Two hours on from 08:00 UTC only the pass's start has come, its end being an hour later. Had
    // the second Init disposed timers by tag alone, the window's would have gone too and the count
    // would be 0.
    EXPECT_EQ(edges, 1);
    EXPECT_TRUE(window.IsStartTimeDone());
    Advance(3600);
    EXPECT_EQ(edges, 2);
    EXPECT_TRUE(window.IsEndTimeDone());
}

// Notes the rank before it may throw, so a throwing handler still leaves its line. Type 2 is
// served at Login only, type 3 at ReturnMainPanel as well.
class Handler final : public ICaculateResult {
public:
    Handler(int32_t id, int32_t type, std::vector<std::string>& journal, bool throws = false)
        : m_id(id), m_type(type), m_journal(journal), m_throws(throws) {}
    int32_t calculateType() const override { return m_type; }
    ui::Activity_ID ID() const override { return static_cast<ui::Activity_ID>(m_id); }
    void OnCaculateResult(const ::pb::CaculateResult& result) override {
        m_journal.push_back(fmt::format("{} got rank {}", m_id, result.rank()));
        if (m_throws) {
            throw std::runtime_error("broken handler");
        }
    }

private:
    int32_t m_id;
    int32_t m_type;
    std::vector<std::string>& m_journal;
    bool m_throws;
};

TEST_F(ActivityRegistry, SettlementResultsReachTheFirstHandlerOfTheirIdAtTheMomentsItAskedFor) {
    ActivityManager registry(Player(), *fixture.configs);
    std::vector<std::string> journal;
    Handler loginOnly(3000, 2, journal, /*throws=*/true);
    Handler both(3001, 3, journal);
    // Shares id 3001 with the handler before it. The journal may grow by one line per result, so a
    // call to both would break the count.
    Handler second(3001, 3, journal);
    registry.RegisterCaculateResultHandler(&loginOnly);
    registry.RegisterCaculateResultHandler(&both);
    registry.RegisterCaculateResultHandler(&second);
    struct Case {
        uint32_t rankId;
        CalculateType type;
        bool reaches;
    };
    const Case cases[] = {{3000, CalculateType::ReturnMainPanel, false}, {3000, CalculateType::Login, true},
                          {3001, CalculateType::ReturnMainPanel, true},  {3001, CalculateType::Login, true},
                          {3002, CalculateType::Login, false}};
    int rank = 0;
    size_t expected = 0;
    for (const Case& c : cases) {
        ::pb::CaculateResult result;
        result.set_rankid(c.rankId);
        result.set_rank(++rank);
        registry.TryHandleCaculateResult(&result, c.type); // the throwing handler's exception stays here
        // A running total: the journal is never cleared, and three of the five cases add a line.
        expected += c.reaches ? 1 : 0;
        EXPECT_EQ(journal.size(), expected) << c.rankId << " at " << static_cast<int>(c.type);
    }
    // A null result must be ignored; a line from it would show in the final count.
    registry.TryHandleCaculateResult(nullptr, CalculateType::Login);
    // With the first handler gone, the second one of id 3001 does not take its place: the result
    // below reaches nobody and the total stays at 3.
    registry.UnregisterCaculateResultHandler(&both);
    ::pb::CaculateResult result;
    result.set_rankid(3001);
    registry.TryHandleCaculateResult(&result, CalculateType::Login);
    EXPECT_EQ(journal.size(), expected);
}

} // namespace
} // namespace orvel::liveops::activity::test
