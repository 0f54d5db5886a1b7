// Level progress: the next level's kind over interval tables, the three wins, attempts, streaks, puzzle wins,
// the skip rule and the level test over collections of several shapes.

#include "player/PlayerFixture.h"
#include "player/ProgressFakes.h"

#include <gtest/gtest.h>

#include "PBKxActivity.pb.h"
#include "PBLevelList.pb.h"

namespace orvel::player::test {
namespace {

using match3::ELevelType;

// The levels are empty because only their number matters: with Levels(12) the last main level is
// 12 and level 13 is already past the end.
cfg::PBLevelList Levels(int count) {
    cfg::PBLevelList list;
    for (int i = 0; i < count; ++i) {
        list.add_levels();
    }
    return list;
}

// Each pair is the level from which a row takes effect and the gold interval it sets. Rows keep
// the order given, so {1, 10}, {100, 5} means every 10 levels at first and every 5 later.
cfg::PBGoldLevelIntervals Intervals(std::initializer_list<std::pair<int32_t, int32_t>> rows) {
    cfg::PBGoldLevelIntervals table;
    for (const auto& [effectLevel, interval] : rows) {
        auto* row = table.add_intervals();
        row->set_effectlevel(effectLevel);
        row->set_interval(interval);
    }
    return table;
}

// 120 main levels and 3 gold levels unless told otherwise.
std::vector<orvel::test::FixtureAsset> LevelTables(const cfg::PBGoldLevelIntervals& intervals, int mainLevels = 120,
                                                   int goldLevels = 3) {
    // Main and gold levels sit in separate lists, so their ends can be moved apart: by default
    // main level 121 and gold level 4 are the first ones past the end.
    return {Table("PBLevelList_main", Levels(mainLevels)), Table("PBLevelList_main4", Levels(goldLevels)),
            Table("PBGoldLevelIntervals", intervals)};
}

// Plays the streak reward with a switch for running and keeps the last stage handed over.
// prevStage starts at -1 because 0 is a real value here: a reward that is not running gets stage
// 0, and that must differ from no call at all.
class StreakReward final : public ILevelStreakReward {
public:
    bool IsRunning() const override { return running; }
    void SetPrevStage(int32_t stage) override { prevStage = stage; }
    bool running = false;
    int32_t prevStage = -1;
};

// A guild battle frozen in one state. In the streak test a win counts for it only with state 0 and
// counts true.
class StreakActivity final : public IStreakActivity {
public:
    StreakActivity(int32_t state, bool counts) : m_state(state), m_counts(counts) {}
    int32_t ActivityState() const override { return m_state; }
    bool CountsStreak() const override { return m_counts; }

private:
    int32_t m_state;
    bool m_counts;
};

// Covers the choice between main, gold and infinity, one fresh fixture per case because the
// interval table is fixed when the assets are written.
TEST(PlayerLevels, TheNextLevelsKindFollowsTheIntervalTable) {
    struct Case {
        const char* name;
        cfg::PBGoldLevelIntervals intervals;
        int32_t level;
        bool goldUsed;
        ELevelType expected;
    };
    // The cases fit one rule: a level is gold when level - 1 is a multiple of the interval in
    // force. Level 11 gives 10 and level 91 gives 90, both multiples of 10. From the second row on
    // the count still runs from the first level, not from 100: level 111 gives 110, a multiple of
    // 5, although 111 - 100 = 11 is not. Zero and negative intervals give no gold level, and an
    // empty table gives none either.
    const auto tenThenFive = Intervals({{1, 10}, {100, 5}});
    const Case cases[] = {
        {"LevelOneIsNeverGold", Intervals({{1, 1}}), 1, false, ELevelType::Main},
        {"BeforeLevel11", tenThenFive, 11, false, ELevelType::Gold},
        {"Level12", tenThenFive, 12, false, ELevelType::Main},
        {"Level91", tenThenFive, 91, false, ELevelType::Gold},
        {"Level101TakesTheSecondRow", tenThenFive, 101, false, ELevelType::Gold},
        {"Level106", tenThenFive, 106, false, ELevelType::Gold},
        {"Level111NotAMultipleOfFiveAfter100", tenThenFive, 111, false, ELevelType::Gold},
        {"Level112", tenThenFive, 112, false, ELevelType::Main},
        {"OncePerMainLevel", tenThenFive, 11, true, ELevelType::Main},
        {"BelowTheFirstRowTakesTheFirstInterval", Intervals({{50, 4}}), 5, false, ELevelType::Gold},
        {"ZeroInterval", Intervals({{1, 0}}), 11, false, ELevelType::Main},
        {"NegativeInterval", Intervals({{1, -3}}), 4, false, ELevelType::Main},
        {"ZeroFromLevel100", Intervals({{1, 10}, {100, 0}}), 101, false, ELevelType::Main},
        {"EmptyTable", Intervals({}), 11, false, ELevelType::Main},
        {"LastMainLevel", Intervals({}), 120, false, ELevelType::Main},
        {"PastTheLastMainLevel", Intervals({}), 121, false, ELevelType::Infinity},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerFixture fixture(LevelTables(c.intervals));
        PlayerData& player = fixture.MakeLoaded();
        // Written straight into the record, so the setters' range checks, events and saves play no
        // part in the result.
        player.Data()->set_level(c.level);
        player.Data()->set_goldlevelused(c.goldUsed);
        EXPECT_EQ(player.GetLevelType(), c.expected);
    }
}

// One player goes through all three kinds of win in turn, and each block starts from what the one
// before it left. With 12 main levels, 1 gold level and an interval of 10, level 11 offers gold,
// gold level 2 is past the end and so is main level 13.
TEST(PlayerLevels, WinsMoveTheLevelsAndClearTheAttempts) {
    PlayerFixture fixture(LevelTables(Intervals({{1, 10}}), 12, 1));
    FakeScreens screens(fixture.journal);
    // Has to be set before MakeLoaded, as the player gets its services when it is made. The fake
    // writes to the same journal, which is where "backgrounds 11" comes from.
    fixture.screens = &screens;
    PlayerData& player = fixture.MakeLoaded();
    fixture.RecordEvents(player);
    player.Data()->set_level(10);

    EXPECT_EQ(player.AddChallengeTimes(), 1);
    EXPECT_EQ(player.AddChallengeTimes(), 2);
    fixture.journal.clear();
    player.AddLevel(4);
    // The save comes before the event, so a listener that hears of the new level finds it already
    // stored; the backgrounds are asked for last, with level 11.
    EXPECT_EQ(fixture.journal, (std::vector<std::string>{"save+upload", "OnLevelChanged", "backgrounds 11"}));
    EXPECT_EQ(player.Level(), 11);
    // The 4 passed to AddLevel is banked for the next level, and the two attempts at level 10 are
    // forgotten.
    EXPECT_EQ(player.SurplusSteps(), 4);
    EXPECT_FALSE(player.Data()->has_challengetimes());

    // Level 11 offers the gold level: its attempts count apart from the main level's.
    ASSERT_EQ(player.GetLevelType(), ELevelType::Gold);
    EXPECT_EQ(player.AddChallengeTimes(), 1);
    EXPECT_EQ(player.Data()->challengetimes().level_type(), static_cast<int32_t>(ELevelType::Gold));
    player.AddGoldLevel();
    // The gold win moves the gold level from 1 to 2 and spends the 4 banked moves. The main level
    // stays at 11, but its gold offer is used up, so the next level is a main one and its attempts
    // start again at 1.
    EXPECT_EQ(player.GoldLevel(), 2);
    EXPECT_EQ(player.SurplusSteps(), 0);
    EXPECT_EQ(player.GetLevelType(), ELevelType::Main);
    EXPECT_EQ(player.AddChallengeTimes(), 1);

    // Past the last gold level: banked moves still end the offer once; with none only the attempts go.
    player.Data()->set_surplus_steps(3);
    player.Data()->set_goldlevelused(false);
    fixture.journal.clear();
    // With 3 moves banked there is still something to end: the offer is marked used and the level
    // event is raised, while the gold level stays at 2.
    player.AddGoldLevel();
    EXPECT_EQ(fixture.journal, (std::vector<std::string>{"save+upload", "OnLevelChanged"}));
    EXPECT_TRUE(player.Data()->goldlevelused());
    EXPECT_EQ(player.GoldLevel(), 2);
    // Drops the upload mark left by the previous call, so the journal can show that the next one
    // saves without asking for an upload.
    player.ClearNeedUpload();
    player.AddChallengeTimes();
    fixture.journal.clear();
    // No moves are banked this time, so only the attempt just counted is cleared: one local save,
    // no event.
    player.AddGoldLevel();
    EXPECT_EQ(fixture.journal, std::vector<std::string>{"save"});

    // Past the last main level the next level is an infinity level and a main win only forgets attempts.
    player.Data()->set_level(13);
    EXPECT_EQ(player.GetLevelType(), ELevelType::Infinity);
    player.AddChallengeTimes();
    fixture.journal.clear();
    // The 9 is not banked and the level stays at 13; the attempt is the only thing that changes,
    // hence a save without upload or event.
    player.AddLevel(9);
    EXPECT_EQ(fixture.journal, std::vector<std::string>{"save"});
    EXPECT_EQ(player.Level(), 13);
    EXPECT_EQ(player.SurplusSteps(), 0); // spent by the gold win above, not banked again

    // An invalid stored value reads as 1, and the win counts on from there: -2 becomes 2, not -1.
    player.Data()->set_infinity_level(-2);
    EXPECT_EQ(player.GetValidInfinityLevel(), 1);
    fixture.journal.clear();
    player.AddInfinityLevel();
    EXPECT_EQ(player.InfinityLevel(), 2);
    EXPECT_EQ(fixture.journal, (std::vector<std::string>{"save+upload", "OnLevelChanged"}));
}

// With 12 main and 3 gold levels the two setters end differently: the main level may go one past
// the last, to 13, which stands for all main levels won, while the gold level stops at 3.
TEST(PlayerLevels, DebugSettersIgnoreOutOfRangeAndUnchangedValues) {
    struct Case {
        const char* name;
        std::function<void(PlayerData&)> set;
        int32_t level;
        int32_t goldLevel;
    };
    const Case cases[] = {
        {"MainWithinRange", [](PlayerData& p) { p.SetLevel(13); }, 13, 1},
        {"MainPastTheLastPlusOne", [](PlayerData& p) { p.SetLevel(14); }, 5, 1},
        {"MainBelowOne", [](PlayerData& p) { p.SetLevel(0); }, 5, 1},
        {"GoldWithinRange", [](PlayerData& p) { p.SetGoldLevel(3); }, 5, 3},
        {"GoldPastTheLast", [](PlayerData& p) { p.SetGoldLevel(4); }, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerFixture fixture(LevelTables(Intervals({}), 12, 3));
        PlayerData& player = fixture.MakeLoaded();
        // Starting from 5 makes an ignored value visible, since neither 14 nor 0 may replace it.
        player.Data()->set_level(5);
        c.set(player);
        EXPECT_EQ(player.Data()->level(), c.level);
        EXPECT_EQ(player.GoldLevel(), c.goldLevel);
    }
}

// A win counts in two places that do not depend on each other: the player's own streak, which
// needs the reward to be running, and the guild battle's.
TEST(PlayerLevels, WinningStreaks) {
    struct Case {
        const char* name;
        bool rewardRunning;
        int32_t gvgState;
        bool gvgCounts;
        int32_t streakAfter;
        int32_t gvgAfter;
    };
    // Each case starts with a streak of 2, so a win gives 3 with the reward running and 0 without
    // it. The guild battle's streak starts at 0 and reaches 1 only in the cases where it is open
    // and counts.
    const Case cases[] = {
        {"RewardRunning", true, 0, true, 3, 1},
        {"RewardNotRunningStillCountsTheGuildBattle", false, 0, true, 0, 1},
        {"GuildBattleNotOpen", true, 1, true, 3, 0},
        {"GuildBattleNeedsSignUp", true, 0, false, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerFixture fixture(LevelTables(Intervals({{1, 10}})));
        FeatureFactories factories;
        StreakReward* reward = nullptr;
        // The player owns the made reward; the raw pointer lets the test look at it afterwards and
        // is good only as long as the fixture's player lives. The captures are references, which
        // works because the factory runs while these locals are alive.
        factories.Set(FeatureSlot::LevelWinningStreakReward, [&](PlayerData&) {
            auto made = std::make_unique<StreakReward>();
            made->running = c.rewardRunning;
            reward = made.get();
            return made;
        });
        factories.Set(FeatureSlot::GvgController,
                      [&](PlayerData&) { return std::make_unique<StreakActivity>(c.gvgState, c.gvgCounts); });
        PlayerData& player = fixture.MakeLoaded(std::move(factories));
        player.Data()->set_winningstreak(2);
        // The win moves level 10 to 11, and with an interval of 10 that is a gold level, which the
        // last check before giving up relies on.
        player.Data()->set_level(10);
        player.AddLevel(0);
        EXPECT_EQ(player.GetWinningStreakNum(), c.streakAfter);
        EXPECT_EQ(player.Data()->gvg_winning_streak(), c.gvgAfter);
        // Level 11 is a gold level: the won level's streak is handed on to it.
        EXPECT_EQ(reward->prevStage, c.streakAfter);

        // Giving up clears the guild battle's streak in each case. The own streak drops from 3 to
        // 0 where the reward runs; where it does not, the win had already left 0.
        player.GiveupWinningStreak();
        EXPECT_EQ(player.Data()->gvg_winning_streak(), 0);
        EXPECT_EQ(player.GetWinningStreakNum(), c.rewardRunning ? 0 : c.streakAfter);
    }
}

// A puzzle with two locked cells and a win count that may be absent. UnlockCell also takes the
// cell out of the locked list, so LockedCells no longer offers it to the next round.
class Puzzle final : public IPuzzleActivity {
public:
    bool HasCurrentPuzzle() const override { return true; }
    std::optional<int32_t> WinNumConfig() const override { return wins; }
    std::vector<int32_t> LockedCells() const override { return locked; }
    void UnlockCell(int32_t cell) override {
        unlocked.push_back(cell);
        std::erase(locked, cell);
    }
    std::optional<int32_t> wins;
    std::vector<int32_t> locked = {4, 7};
    std::vector<int32_t> unlocked;
};

// With 2 configured, the first win reveals nothing and the second reveals a piece; without a
// configured number it takes three wins.
TEST(PlayerLevels, PuzzleWinsRevealOnePiecePerRound) {
    for (const std::optional<int32_t> wins : {std::optional<int32_t>(2), std::optional<int32_t>()}) {
        SCOPED_TRACE(wins ? "ConfiguredTwo" : "MissingConfigMeansThree");
        // The empty interval table keeps gold levels out, so each AddLevel is an ordinary main
        // win.
        PlayerFixture fixture(LevelTables(Intervals({})));
        Puzzle* puzzle = nullptr;
        FeatureFactories factories;
        factories.Set(FeatureSlot::PuzzleActivityCtrl, [&](PlayerData&) {
            auto made = std::make_unique<Puzzle>();
            made->wins = wins;
            puzzle = made.get();
            return made;
        });
        PlayerData& player = fixture.MakeLoaded(std::move(factories));
        const int32_t perPiece = wins.value_or(3);
        // Starts at 1 to stop one win short of a piece: one win for 2, two wins for 3.
        for (int32_t i = 1; i < perPiece; ++i) {
            player.AddLevel(0);
        }
        EXPECT_TRUE(puzzle->unlocked.empty());
        player.AddLevel(0);
        // Only the number of pieces is checked, so either of the cells 4 and 7 may be the one
        // revealed.
        EXPECT_EQ(puzzle->unlocked.size(), 1u);
        // The counter stays at the full number after a reveal and starts over only with the next
        // win, so it never reads 0 between rounds.
        EXPECT_EQ(player.GetPuzzleWinNum(), perPiece);
        player.AddLevel(0); // a new round starts at 1
        EXPECT_EQ(player.GetPuzzleWinNum(), 1);
    }
}

// A gate can ask for a level, a task or both, with 0 for a part it does not ask for. The level has
// to be passed, not just reached: with 30, level 30 still waits and level 31 may skip. Without a
// gate even level 1 may skip.
TEST(PlayerLevels, SkippingTheLevelCompleteAnimation) {
    struct Case {
        const char* name;
        std::optional<std::pair<int32_t, int32_t>> gate; // level, task
        int32_t level;
        bool taskDone;
        bool expected;
    };
    const Case cases[] = {
        {"NoGate", std::nullopt, 1, false, true},
        {"AtTheLevel", std::pair{30, 0}, 30, false, false},
        {"PastTheLevel", std::pair{30, 0}, 31, false, true},
        {"TaskMissing", std::pair{0, 9}, 31, false, false},
        {"TaskDoneNoLevel", std::pair{0, 9}, 1, true, true},
        {"TaskDonePastTheLevel", std::pair{30, 9}, 31, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cfg::PBEventOverallConfig overall;
        // Without a gate the table is still written, only with no rows, so the case covers a
        // missing row and not a missing table.
        if (c.gate) {
            auto& row = (*overall.mutable_configs())[7000];
            row.set_activityid(7000);
            row.set_level(c.gate->first);
            row.set_task(c.gate->second);
        }
        PlayerFixture fixture({Table("PBEventOverallConfig", overall)});
        PlayerData& player = fixture.MakeLoaded();
        player.Data()->set_level(c.level);
        if (c.taskDone) {
            player.Data()->add_complete_task_ids(9);
        }
        EXPECT_EQ(player.CanSkipLevelCompleteAnimation(), c.expected);
    }
}

::pb::AbTestCollection Collection(std::initializer_list<std::pair<const char*, const char*>> entries) {
    ::pb::AbTestCollection collection;
    for (const auto& [key, experiment] : entries) {
        auto* entry = collection.add_testcollection();
        entry->set_key(key);
        entry->mutable_value()->set_experimentname(experiment);
        // The treatment "server" and id 77 mark what came with the save, so the checks below can
        // tell it from values written locally, "main" and 0.
        entry->mutable_value()->set_treatment("server");
        entry->mutable_value()->set_id(77);
    }
    return collection;
}

// SetLocalLevelABTest leaves a local level test under key "1" whatever the save held before, and
// the cases differ in what it finds in the first entry.
TEST(PlayerLevels, TheLevelTestOverCollectionsOfSeveralShapes) {
    struct Case {
        const char* name;
        std::optional<::pb::AbTestCollection> saved;
        std::vector<std::string> keysAfter;
        int32_t idUnderOne; // the id of the test stored under "1"
        const char* found;  // the treatment GetLevelABTest finds afterwards (the first level test in order)
    };
    // Only the first entry decides. If it is the level test, it is reused with its id 77: under
    // key "5" it is switched to "main" and also stored under "1". If it is another experiment, a
    // new test with id 0 is appended, and the saved level test under "4" stays. That one comes
    // before "1" in order, so GetLevelABTest finds "server" there.
    const Case cases[] = {
        {"NoCollection", std::nullopt, {"1"}, 0, "main"},
        {"Empty", Collection({}), {"1"}, 0, "main"},
        {"FirstIsTheLevelTest", Collection({{"1", "LvTest"}}), {"1"}, 77, "main"},
        {"FirstIsTheLevelTestUnderAnotherKey", Collection({{"5", "LvTest"}}), {"5", "1"}, 77, "main"},
        {"FirstIsAnotherExperiment", Collection({{"3", "Shop"}, {"4", "LvTest"}}), {"3", "4", "1"}, 0, "server"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerFixture fixture;
        PlayerData& player = fixture.MakeLoaded();
        if (c.saved) {
            *player.Data()->mutable_testcollection() = *c.saved;
        }
        fixture.journal.clear();
        player.SetLocalLevelABTest();
        // Stored back through the A/B feature manager: one save, no upload.
        EXPECT_EQ(fixture.journal, std::vector<std::string>{"save"});
        // The keys are compared in stored order, because that order settles which level test is
        // found first; a new "1" goes to the end.
        std::vector<std::string> keys;
        const ::pb::ABTest* underOne = nullptr;
        for (const auto& entry : player.Data()->testcollection().testcollection()) {
            keys.push_back(entry.key());
            if (entry.key() == "1") {
                underOne = &entry.value();
            }
        }
        EXPECT_EQ(keys, c.keysAfter);
        // Stops here if no entry has key "1", as the checks below read through the pointer.
        ASSERT_NE(underOne, nullptr);
        EXPECT_EQ(underOne->experimentname(), "LvTest");
        EXPECT_EQ(underOne->groupname(), "Local");
        EXPECT_EQ(underOne->treatment(), "main");
        EXPECT_EQ(underOne->expiredtime(), -1);
        EXPECT_EQ(underOne->id(), c.idUnderOne);
        // A level test elsewhere than in the first entry stays as it was.
        for (const auto& entry : player.Data()->testcollection().testcollection()) {
            if (entry.key() == "4") {
                EXPECT_EQ(entry.value().treatment(), "server");
            }
        }
        EXPECT_EQ(player.GetLevelABTest().treatment(), c.found);
    }
}

// Reading the level test of a save that has no collection must not create one.
TEST(PlayerLevels, TheLevelTestOfASaveWithoutACollectionIsNotStored) {
    PlayerFixture fixture;
    PlayerData& player = fixture.MakeLoaded();
    player.Data()->clear_testcollection();
    // The answer is made up for the call. Its group "Local Test Group" and expiry 0 differ from
    // the "Local" and -1 that SetLocalLevelABTest stores, so the two cannot be mixed up.
    const ::pb::ABTest test = player.GetLevelABTest();
    EXPECT_EQ(test.treatment(), "main");
    EXPECT_EQ(test.groupname(), "Local Test Group");
    EXPECT_EQ(test.expiredtime(), 0);
    EXPECT_FALSE(player.Data()->has_testcollection());
    // The A/B feature manager stores its collections in the save.
    fixture.configs->GetABFeatureManager().SetABFeatures(Collection({{"9", "LvTest"}}));
    // The collection was given to the manager reached through the configs, with no player passed,
    // and still lands in this player's record, so the two are connected by the time MakeLoaded
    // returns.
    ASSERT_TRUE(player.Data()->has_testcollection());
    EXPECT_EQ(player.Data()->testcollection().testcollection(0).key(), "9");
}

} // namespace
} // namespace orvel::player::test
