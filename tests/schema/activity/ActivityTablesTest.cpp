// Common activity rows, battle-pass seasons, unlock gates, the activity board and badges.

#include "support/TableFixtures.h"

#include "platform/core/Log.h"
#include "schema/config/ActivityTables.h"
#include "schema/config/BadgeTables.h"
#include "schema/config/BattlePassTables.h"
#include "schema/config/TableDates.h"

#include <gtest/gtest.h>

#include <set>

namespace orvel::test {
namespace {

namespace cfg = ::Orvel::Match3::Config;
using namespace schema::config;

// Checks how rows of the activity tables turn into decisions: whether something runs, is unlocked,
// is shown or may be opened. A case writes its rows as protobuf text, parses them with Table and
// hands them to free functions, together with the clock, level and finished tasks as plain
// arguments, so no result depends on the real time. At supplies the clock values from date
// strings. Cases that look for a log message create the Capture before the call that logs. Gates
// differ on whether reaching their level is enough or it must be passed, so look at the
// equal-level expectations before sharing a rule.
int64_t At(std::string_view text) {
    const std::optional<int64_t> seconds = ParseTableDateTime(text);
    // EXPECT marks the failure without leaving the function; the ASSERT form returns without a
    // value and would not compile here. The test then goes on with 0 seconds.
    EXPECT_TRUE(seconds) << text;
    return seconds.value_or(0);
}

// ---- common rows ----

TEST(ActivityBaseRows, EmptyTimesRunFromTheLevelGateOnAndNeverEnd) {
    const auto row = Table<cfg::ActivityBaseConfig>(R"(id: 3 level: 5)");
    const int64_t now = At("6/1/2026 12:00");
    EXPECT_FALSE(IsGeneralActivityRunning(row, now, 5)); // the next level to play is 5: level 5 not yet won
    EXPECT_TRUE(IsGeneralActivityRunning(row, now, 6));
    // The clock stands one second before the last second of year 9999, so an empty end time
    // replaced by some nearer date would fail here.
    EXPECT_TRUE(IsGeneralActivityRunning(row, At("12/31/9999 23:59:58"), 6));
}

TEST(ActivityBaseRows, WindowStartsAtItsStartAndEndsAtItsEnd) {
    // The two times use different spellings, month first with slashes and year first with dashes.
    // The checks below use the dashed form, so both must parse to the same instants.
    const auto row =
        Table<cfg::ActivityBaseConfig>(R"(id: 7 start_time: "5/1/2026 10:00:00" end_time: "2026-05-03 10:00:00")");
    // The window is half open: the start second is inside and the end second is already outside.
    // The row sets no level, so a next level of 1 passes its gate.
    EXPECT_FALSE(IsGeneralActivityRunning(row, At("2026-05-01 09:59:59"), 1));
    EXPECT_TRUE(IsGeneralActivityRunning(row, At("2026-05-01 10:00:00"), 1));
    EXPECT_TRUE(IsGeneralActivityRunning(row, At("2026-05-03 09:59:59"), 1));
    EXPECT_FALSE(IsGeneralActivityRunning(row, At("2026-05-03 10:00:00"), 1));
    // The tag joins the row id and the edge it stands for, which gives the start and the end of
    // one row different names.
    EXPECT_EQ(CommonRowTimerTag(row, true), "7-Start");
    EXPECT_EQ(CommonRowTimerTag(row, false), "7-End");
}

TEST(ActivityBaseRows, UnreadableStartCountsAsEmptyAndIsLogged) {
    // The message is written while the window is computed, so the capture has to be alive before
    // CommonRowWindow runs.
    platform::log::Capture capture;
    const auto row = Table<cfg::ActivityBaseConfig>(R"(id: 2 start_time: "soon" end_time: "1/1/2027")");
    const ActivityWindow window = CommonRowWindow(row);
    // An unreadable start falls back to the year-one value and counts as long begun, so a typo
    // opens the row early instead of blocking it. Battle-pass seasons do the opposite.
    EXPECT_EQ(window.start, kYearOneUnixSeconds);
    EXPECT_EQ(window.end, At("2027-01-01"));
    EXPECT_TRUE(capture.Contains("Parse time error : soon"));
    EXPECT_TRUE(IsGeneralActivityRunning(row, At("2026-01-01"), 1));
}

TEST(ActivityBaseRows, PuzzleActivityRunsOnItsLevelGateAlone) {
    // Row 4 has a window that closed in 2020, so if the puzzle check looked at times it would fail
    // below. The two rows with id 1 differ in level, 0 and 99, which shows which of them a lookup
    // returns.
    const auto table = Table<cfg::PBActivityBaseConfig>(R"(
        activity { id: 1 }
        activity { id: 4 level: 10 start_time: "1/1/2020" end_time: "1/2/2020" }
        activity { id: 1 level: 99 })");
    const cfg::ActivityBaseConfig* puzzle = FindActivityRow(table, kPuzzleActivityId);
    // An ASSERT, because the lines below dereference the pointer.
    ASSERT_NE(puzzle, nullptr);
    EXPECT_FALSE(IsPuzzleActivityRunning(*puzzle, 10));
    EXPECT_TRUE(IsPuzzleActivityRunning(*puzzle, 11)); // long after its window
    // The winning streak takes the first row with id 1.
    EXPECT_EQ(FindActivityRow(table, kWinningStreakActivityId)->level(), 0);
}

TEST(ActivityBaseRows, LuckyDrawUsesTheSixthRowAndItsGates) {
    // Not const, since a sixth row is added below. With five rows there is nothing to pick.
    auto table = Table<cfg::PBActivityBaseConfig>(R"(
        activity { id: 1 } activity { id: 2 } activity { id: 3 } activity { id: 4 } activity { id: 5 })");
    EXPECT_EQ(LuckyDrawRow(table), nullptr);
    // A missing row counts as locked, even at level 100, so callers may pass the lookup result on
    // without testing it.
    EXPECT_FALSE(IsLuckyDrawUnlocked(LuckyDrawRow(table), 100, Completed({})));

    // The new row belongs to the table. The edits made through this pointer change what the
    // functions read.
    cfg::ActivityBaseConfig* sixth = table.add_activity();
    // An id of 42 shows that the row is chosen by its position and not by its id.
    sixth->set_id(42);
    EXPECT_EQ(LuckyDrawRow(table), sixth);
    EXPECT_TRUE(IsLuckyDrawUnlocked(sixth, 1, Completed({}))); // level 0 and task 0 open both gates

    // The level gate and the task gate are judged separately, hence two expected values per case.
    struct Case {
        int32_t level, task, saveLevel;
        std::set<int32_t> done;
        bool levelOpen, taskOpen;
    };
    // A level of 8 is closed at 8 and open at 9. A level of -3 stays closed at 50 although 50 is
    // greater, so a bare comparison is not enough; a task of -1 likewise stays closed.
    const Case cases[] = {
        {8, 0, 8, {}, false, true},     {8, 0, 9, {}, true, true},    {0, 300, 1, {}, true, false},
        {0, 300, 1, {300}, true, true}, {0, -1, 50, {}, true, false}, {-3, 0, 50, {}, false, true},
    };
    for (const Case& c : cases) {
        // Both fields are written on each pass, so no value is left over from the case before.
        sixth->set_level(c.level);
        sixth->set_task(c.task);
        SCOPED_TRACE(testing::Message() << "level " << c.level << " task " << c.task);
        EXPECT_EQ(IsLuckyDrawLevelUnlocked(sixth, c.saveLevel), c.levelOpen);
        EXPECT_EQ(IsLuckyDrawTaskUnlocked(sixth, Completed(c.done)), c.taskOpen);
    }
}

// ---- battle-pass seasons ----

TEST(BattlePassSeasons, FirstSeasonNotYetEndedInTableOrder) {
    // The two seasons touch: the end of 11 is the start of 12. That shared instant is what the
    // order of the rows has to settle.
    const auto seasons = Table<cfg::PBActivityBattlepassConfigs>(R"(
        configs { id: 11 level: 3 start_time: "2026-04-01" end_time: "2026-05-01" }
        configs { id: 12 level: 3 start_time: "2026-05-01" end_time: "2026-06-01" })");
    // By May 15 the end of season 11 has passed, so the search moves on to 12.
    EXPECT_EQ(CurrentSeasonId(seasons.configs(), At("2026-05-15")), 12);
    // At the shared instant the end of season 11 is reached but not passed, so the first row still
    // wins, though season 12 starts in that same second.
    EXPECT_EQ(CurrentSeasonId(seasons.configs(), At("2026-05-01 00:00:00")), 11);
    EXPECT_EQ(CurrentSeasonId(seasons.configs(), At("2026-06-01 00:00:01")), std::nullopt);

    const cfg::ActivityBaseConfig& april = seasons.configs(0);
    // A season includes its end second, unlike a common activity row, which is over at that
    // second. Using one window check for both would shift one of them.
    EXPECT_TRUE(IsBattlePassSeasonRunning(april, At("2026-05-01 00:00:00"), 4)); // its end has not passed
    EXPECT_FALSE(IsBattlePassSeasonRunning(april, At("2026-05-01 00:00:01"), 4));
    EXPECT_FALSE(IsBattlePassSeasonRunning(april, At("2026-03-31 23:59:59"), 4));
    EXPECT_FALSE(IsBattlePassSeasonRunning(april, At("2026-04-10"), 3)); // level 3 not yet won
}

TEST(BattlePassSeasons, UnreadableSeasonTimeKeepsTheSeasonFromRunning) {
    platform::log::Capture capture;
    // The level of 10 and the date of April 10 satisfy the rest of the row, so the unreadable
    // start alone keeps the season from running.
    const auto season = Table<cfg::ActivityBaseConfig>(R"(id: 5 start_time: "April" end_time: "2026-05-01")");
    EXPECT_FALSE(IsBattlePassSeasonRunning(season, At("2026-04-10"), 10));
    EXPECT_TRUE(capture.Contains("season 5"));
}

// ---- unlock gates ----

cfg::PBEventOverallConfigItem Gate(int32_t level, int32_t task, int32_t turnOn = 1) {
    // turnOn defaults to 1, so that cases about levels and tasks need not mention the switch.
    cfg::PBEventOverallConfigItem gate;
    gate.set_level(level);
    gate.set_task(task);
    gate.set_turnon(turnOn);
    return gate;
}

TEST(UnlockGates, ServerListedEventsNeedTheLevelPassedAndTheTaskComplete) {
    // One verdict covers both gates here: the level has to be passed and the task has to be
    // complete.
    struct Case {
        int32_t level, task, saveLevel;
        std::set<int32_t> done;
        bool unlocked;
    };
    // With -1 in the completed set the task gate still stays shut, so the sign is judged apart
    // from the lookup. A level of -2 is shut even at 999.
    const Case cases[] = {
        {0, 0, 1, {}, true},                                 // no conditions
        {5, 0, 5, {}, false},                                // exactly at the level: still locked
        {5, 0, 6, {}, true},      {0, 200, 9, {}, false},    // task running or not started
        {0, 200, 9, {200}, true}, {0, -1, 999, {-1}, false}, // a negative task locks for ever
        {-2, 0, 999, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " task " << c.task << " at " << c.saveLevel);
        // The gate needs a name because its address is passed on.
        const auto gate = Gate(c.level, c.task);
        EXPECT_EQ(IsEventUnlocked(&gate, c.saveLevel, Completed(c.done)), c.unlocked);
    }
    EXPECT_FALSE(IsEventUnlocked(nullptr, 100, Completed({})));
}

TEST(UnlockGates, LevelEqualToTheGateOpensPinataAccumulateChargeAndLightningRush) {
    // One gate of level 5 is read by four functions. The general check refuses a counter of 5,
    // while the three named in the test accept it.
    const auto gate = Gate(5, 0);
    // An empty list of finished tasks is enough, because a gate task of 0 asks for none.
    const std::vector<int32_t> none;
    EXPECT_FALSE(IsEventLevelUnlocked(&gate, 5));
    EXPECT_TRUE(IsPinataGateOpen(&gate, 5));
    EXPECT_TRUE(IsAccumulateChargeGateOpen(&gate, 5, none));
    EXPECT_TRUE(IsLightningRushGateOpen(&gate, 5));
    EXPECT_FALSE(IsPinataGateOpen(&gate, 4));
    EXPECT_FALSE(IsPinataGateOpen(nullptr, 100));
}

TEST(UnlockGates, AccumulateChargeNeedsItsSwitchAndItsTask) {
    const std::vector<int32_t> done = {301};
    // Level 0 and task 0 leave both conditions open, so the switch of 0 is the sole reason for the
    // refusal.
    const auto off = Gate(0, 0, 0);
    EXPECT_FALSE(IsAccumulateChargeGateOpen(&off, 500, done));
    const auto withTask = Gate(0, 301);
    EXPECT_TRUE(IsAccumulateChargeGateOpen(&withTask, 1, done));
    // Task 302 is not in the list, and having finished 301 does not stand in for it.
    const auto otherTask = Gate(0, 302);
    EXPECT_FALSE(IsAccumulateChargeGateOpen(&otherTask, 1, done));
}

TEST(UnlockGates, GuildCollectAndLightningRushReadTheLevelAsAtLeastOne) {
    // A gate of 1 with a counter of 0 separates the two readings: raised to 1 the counter meets
    // the gate, raw it falls short.
    const auto gate = Gate(1, 0);
    EXPECT_TRUE(CanGuildCollectOpen(&gate, 0));
    // The indicator is stricter than the opening itself: it is still off at 0, where the collect
    // can already open, and shows at 2.
    EXPECT_FALSE(ShowsGuildCollectIndicator(&gate, 0));
    EXPECT_TRUE(ShowsGuildCollectIndicator(&gate, 2));
    EXPECT_TRUE(IsLightningRushGateOpen(&gate, 0));
    EXPECT_FALSE(IsPinataGateOpen(&gate, 0)); // the pinata reads the raw counter
}

TEST(UnlockGates, SevenDayReadsOnlyTheTaskAndNeedsItsRow) {
    const std::vector<int32_t> done = {150};
    // Level 999 would shut a gate that looked at levels, yet this one opens on task 150 alone. The
    // next gate shows the reverse: level 0 does not help without its task.
    const auto gate = Gate(999, 150);
    EXPECT_TRUE(IsSevenDayGateOpen(&gate, done));
    const auto later = Gate(0, 151);
    EXPECT_FALSE(IsSevenDayGateOpen(&later, done));
    EXPECT_FALSE(IsSevenDayGateOpen(nullptr, done));
}

TEST(UnlockGates, GlamRoomReaders) {
    const auto gate = Gate(20, 500);
    const TaskCompleted done = Completed({500});
    // The main-screen lock needs level and task together: level 19 fails with the task done, and
    // level 20 fails without it.
    EXPECT_FALSE(IsMainScreenLockLifted(&gate, 19, done));
    EXPECT_TRUE(IsMainScreenLockLifted(&gate, 20, done));
    EXPECT_FALSE(IsMainScreenLockLifted(&gate, 20, Completed({})));
    EXPECT_TRUE(GlamRoomClickOpens(&gate, 20));
    EXPECT_FALSE(GlamRoomClickOpens(nullptr, 20)); // the opening panel instead
    // The dot appears as soon as the last task reaches the gate's 500. The custom suits below need
    // 501, even for a player at level 30.
    EXPECT_TRUE(ShowsMakeUpUnreadDot(&gate, true, 500));
    EXPECT_FALSE(ShowsMakeUpUnreadDot(&gate, true, 499));
    EXPECT_FALSE(ShowsMakeUpUnreadDot(nullptr, true, 999));
    EXPECT_FALSE(ShowsCustomSuits(&gate, 500, 30)); // needs a last task past the gate's
    EXPECT_TRUE(ShowsCustomSuits(&gate, 501, 20));
    // A missing row allows access here but refuses the click and the dot above, so a single null
    // rule for these readers would break one of them.
    EXPECT_TRUE(GlamRoomAccessAllowed(nullptr, 1));
    EXPECT_FALSE(GlamRoomAccessAllowed(&gate, 19));
}

TEST(UnlockGates, SkippingTheLevelCompleteAnimation) {
    const std::vector<int32_t> done = {77};
    EXPECT_TRUE(CanSkipLevelCompleteAnimation(nullptr, {}, 0)); // no row: always allowed
    const auto gate = Gate(10, 77);
    // The level has to be passed, 11 for a gate of 10, and the task has to be in the list as well.
    EXPECT_FALSE(CanSkipLevelCompleteAnimation(&gate, done, 10));
    EXPECT_TRUE(CanSkipLevelCompleteAnimation(&gate, done, 11));
    EXPECT_FALSE(CanSkipLevelCompleteAnimation(&gate, {}, 11));
    // Counter 0 against level 0 opens, so a level of 0 means no condition; a strict comparison of
    // 0 with 0 would refuse.
    const auto open = Gate(0, 0);
    EXPECT_TRUE(CanSkipLevelCompleteAnimation(&open, {}, 0));
}

TEST(UnlockGates, FindGateByActivityId) {
    const auto table = Table<cfg::PBEventOverallConfig>(R"(configs { key: 28 value { activityId: 28 task: 9 } })");
    // Stops the test before the next line reads through a null pointer. An id without a row gives
    // null, as 29 shows.
    ASSERT_NE(FindGate(table, 28), nullptr);
    EXPECT_EQ(FindGate(table, 28)->task(), 9);
    EXPECT_EQ(FindGate(table, 29), nullptr);
}

// ---- activity board ----

TEST(ActivityBoardTables, PagesAndTabsFollowTheRowTypes) {
    // The types are mixed so that filtering must keep table order: the permanent page holds ids 1
    // and 3, skipping 2 between them.
    const auto board = Table<cfg::PBKxActivityBoard>(R"(
        boards { id: 1 type: 1 } boards { id: 2 type: 2 } boards { id: 3 type: 1 }
        boards { id: 4 type: 3 } boards { id: 5 })");
    const auto permanent = BoardPage(board, kBoardPagePermanent);
    ASSERT_EQ(permanent.size(), 2u);
    EXPECT_EQ(permanent[1]->id(), 3);
    EXPECT_EQ(BoardPage(board, kBoardPageSpecial).size(), 1u); // type 3 and type 0 are on neither page
    EXPECT_TRUE(BoardShowsSpecialTab(board));

    const auto onlySpecial = Table<cfg::PBKxActivityBoard>(R"(boards { type: 2 })");
    EXPECT_FALSE(BoardShowsPermanentTab(onlySpecial));
    const auto onlyPermanent = Table<cfg::PBKxActivityBoard>(R"(boards { type: 1 })");
    EXPECT_FALSE(BoardShowsSpecialTab(onlyPermanent));
    // A type 3 row turns the special tab on although the special page does not list it, so the tab
    // cannot be derived from the size of that page.
    const auto typeThree = Table<cfg::PBKxActivityBoard>(R"(boards { type: 1 } boards { type: 3 })");
    EXPECT_TRUE(BoardShowsSpecialTab(typeThree));
}

TEST(ActivityBoardTables, JoinButtonNeedsAFunctionAndAClickType) {
    // The row leaves click_type at its default of 0 and shows the button; the value 2 hides it. An
    // empty function hides it whatever the click type.
    EXPECT_TRUE(BoardShowsJoinButton(Table<cfg::ActivityBoardConfig>(R"(function: "UI_Pinata")")));
    EXPECT_FALSE(BoardShowsJoinButton(Table<cfg::ActivityBoardConfig>(R"(function: "UI_Pinata" click_type: 2)")));
    EXPECT_FALSE(BoardShowsJoinButton(Table<cfg::ActivityBoardConfig>(R"(click_type: 1)")));
}

TEST(ActivityBoardTables, OpensOnlyPanelsOnTheAllowList) {
    // Names match exactly, including case. One permitted name starts with a lower-case ui, while
    // the lower-case puzzle name below is refused, so neither folding case nor trimming blanks
    // would do.
    for (std::string_view allowed : {"UI_PuzzlePanel", "ui_GetPhysical_Strength", "UI_KxLimitedRoom",
                                     "UI_LuckyDrawPanel", "UI_SevenDay_ClaimReward"}) {
        EXPECT_TRUE(IsBoardFunctionAllowed(allowed)) << allowed;
    }
    // The debug console, panels of other flows, paths and near-misses never open from a config row.
    for (std::string_view refused :
         {"UICheatPanel", "CheatPanel", "UI_CheatPanel", "UI_Login", "UI_KxMain", "UI/UI_PuzzlePanel",
          "../UI_PuzzlePanel", "ui_puzzlepanel", "UI_PuzzlePanel ", ""}) {
        EXPECT_FALSE(IsBoardFunctionAllowed(refused)) << refused;
    }
    // Walks the list itself, so a panel with Cheat in its name fails this test as soon as it is
    // added.
    for (std::string_view name : BoardFunctionAllowList()) {
        EXPECT_EQ(name.find("Cheat"), std::string_view::npos) << name;
    }
}

TEST(ActivityBoardTables, JoinAppliesTheGatesOfTheActivityRowFirst) {
    // Board entries find their activity through ui_prefab, not through the id: board entry 1
    // matches activity 4.
    const auto rows = Table<cfg::PBActivityBaseConfig>(R"(
        activity { id: 4 level: 5 task: 300 ui_prefab: "UI_PuzzlePanel" }
        activity { id: 9 level: 1 task: 900 ui_prefab: "UI_Pinata" })");
    const ActivityRowIndex index(rows);
    const auto puzzle = Table<cfg::ActivityBoardConfig>(R"(id: 1 function: "UI_PuzzlePanel")");
    // Task 300 is the one known task. The pinata row asks for 900, which this lookup does not
    // know.
    const auto taskExists = [](int32_t task) { return task == 300; };

    // The last task of 1000 passes the task gate, so level 4 against 5 is what refuses. The
    // required level comes back with the result.
    const BoardJoinCheck low = CheckBoardJoin(puzzle, index, 4, 1000, taskExists);
    EXPECT_EQ(low.result, BoardJoin::LevelLimit);
    EXPECT_EQ(low.level, 5);
    // At the gate's level the board already lets the player in (the activity itself opens one level later).
    EXPECT_EQ(CheckBoardJoin(puzzle, index, 5, 300, taskExists).result, BoardJoin::Open);
    // Task 299 falls short of 300, a known task, so the refusal carries a tip.
    EXPECT_EQ(CheckBoardJoin(puzzle, index, 5, 299, taskExists).result, BoardJoin::TaskLimitTip);

    const auto pinata = Table<cfg::ActivityBoardConfig>(R"(id: 2 function: "UI_Pinata")");
    // Level 50 passes and task 10 falls short of 900, but 900 is unknown, so the refusal is
    // silent.
    EXPECT_EQ(CheckBoardJoin(pinata, index, 50, 10, taskExists).result, BoardJoin::TaskLimitSilent);

    // Without an activity row the allowed panel opens directly.
    const auto mall = Table<cfg::ActivityBoardConfig>(R"(id: 3 function: "UI_Bank_Mall")");
    EXPECT_EQ(CheckBoardJoin(mall, index, 1, 0, taskExists).result, BoardJoin::Open);
}

TEST(ActivityBoardTables, JoinRefusesAFunctionOffTheAllowList) {
    platform::log::Capture capture;
    // The activity row exists and has no gates, and the call passes level 100, task 100 and a
    // lookup that knows every task. The allow list is then the one thing left to refuse.
    const auto rows = Table<cfg::PBActivityBaseConfig>(R"(activity { id: 8 ui_prefab: "UICheatPanel" })");
    const ActivityRowIndex index(rows);
    const auto cheat = Table<cfg::ActivityBoardConfig>(R"(id: 77 function: "UICheatPanel")");
    EXPECT_EQ(CheckBoardJoin(cheat, index, 100, 100, [](int32_t) { return true; }).result, BoardJoin::NotAllowed);
    EXPECT_TRUE(capture.Contains("entry 77"));
}

// ---- badges ----

TEST(Badges, RecordingKeepsOneBadgePerActivityAtItsVersion) {
    platform::log::Capture capture;
    const auto table = Table<cfg::PBActivityBadgeConfig>(R"(
        configs { key: 801 value { BadgeId: 801 ActivityId: 22 Rarity: 1 } }
        configs { key: 802 value { BadgeId: 802 ActivityId: 22 Rarity: 3 } })");
    // The recorder asks this callback for the current version of the badge's activity: 4 for
    // activity 22, 0 for others.
    const auto version = [](int32_t activity) { return activity == 22 ? 4 : 0; };
    const std::optional<BadgeRecord> first = RecordBadge(table, 801, version);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->activityId, 22);
    EXPECT_EQ(first->detail.version(), 4);
    const std::optional<BadgeRecord> second = RecordBadge(table, 802, version);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->activityId, first->activityId); // the same save key: the second replaces the first

    // An id without a row gives no record and leaves a message, so callers must test the result
    // before storing it.
    EXPECT_FALSE(RecordBadge(table, 803, version));
    EXPECT_TRUE(capture.Contains("[Badge Config Error]: 803 does not exist"));
}

TEST(Badges, ABadgeLastsItsVersionAndTheNext) {
    pb::BadgeDetail record;
    // A record of version 3 holds through versions 3 and 4 and is expired at 5, two versions on.
    record.set_version(3);
    EXPECT_FALSE(IsBadgeExpired(record, 3));
    EXPECT_FALSE(IsBadgeExpired(record, 4));
    EXPECT_TRUE(IsBadgeExpired(record, 5));
    record.set_version(0);
    EXPECT_FALSE(IsBadgeExpired(record, 0)); // activities without versions never expire their badges
}

TEST(Badges, WallUnlockLevelIsTheLowestGateFromOneUpToOneHundred) {
    const auto badges = Table<cfg::PBActivityBadgeConfig>(R"(
        configs { key: 801 value { BadgeId: 801 ActivityId: 22 } }
        configs { key: 811 value { BadgeId: 811 ActivityId: 26 } }
        configs { key: 821 value { BadgeId: 821 ActivityId: 14 } }
        configs { key: 831 value { BadgeId: 831 ActivityId: 99 } })");
    // The levels are 30, 20 and 0, and activity 99 has no gate row. The 0 is passed over, or it
    // would win as the minimum; the answer is 20.
    const auto gates = Table<cfg::PBEventOverallConfig>(R"(
        configs { key: 22 value { level: 30 } } configs { key: 26 value { level: 20 } }
        configs { key: 14 value { level: 0 } })");
    EXPECT_EQ(BadgeWallUnlockLevel(gates, badges), 20);
    const auto ungated = Table<cfg::PBEventOverallConfig>(R"(configs { key: 22 value { level: 0 } })");
    // When no gate has a level of 1 or more, the wall falls back to 100. The gate of 250 below is
    // held at the same 100.
    EXPECT_EQ(BadgeWallUnlockLevel(ungated, badges), 100);
    const auto high = Table<cfg::PBEventOverallConfig>(R"(configs { key: 22 value { level: 250 } })");
    EXPECT_EQ(BadgeWallUnlockLevel(high, badges), 100);
}

TEST(Badges, WallShowsOneBadgePerActivityByRarityOfWhatTheViewerHolds) {
    const auto table = Table<cfg::PBActivityBadgeConfig>(R"(
        configs { key: 801 value { BadgeId: 801 ActivityId: 22 Rarity: 1 } }
        configs { key: 811 value { BadgeId: 811 ActivityId: 26 Rarity: 1 } }
        configs { key: 802 value { BadgeId: 802 ActivityId: 22 Rarity: 3 } }
        configs { key: 803 value { BadgeId: 803 ActivityId: 22 Rarity: 2 } })");
    // The returned lambda captures the set by value, because the outer parameter is gone once
    // holds returns.
    const auto holds = [](std::set<int32_t> held) { return [held](int32_t id) { return held.count(id) > 0; }; };
    auto chosen = ChooseWallBadges(table, holds({801, 802, 803}));
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[0]->badgeid(), 802); // rarity 3 beats 1, and 2 does not replace 3
    EXPECT_EQ(chosen[1]->badgeid(), 811); // activities in order of first appearance

    // With nothing held rarity plays no part: 801 is shown although 802 is rarer.
    chosen = ChooseWallBadges(table, holds({}));
    EXPECT_EQ(chosen[0]->badgeid(), 801); // nothing held: the first badge of the activity
    chosen = ChooseWallBadges(table, holds({803}));
    EXPECT_EQ(chosen[0]->badgeid(), 803); // held beats not held, whatever the rarity
}

} // namespace
} // namespace orvel::test
