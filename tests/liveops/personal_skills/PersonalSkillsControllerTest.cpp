// The personal skills challenge on a set clock: the eliminations of a jump, the rating row within the table,
// the prize share, runs starting and resetting at the window's edges and behind the level-won panel, and
// the won run's claim (its share and mark in one save, once).

#include "liveops/personal_skills/PersonalSkillsController.h"

#include "liveops/personal_skills/PersonalSkillsComposition.h"
#include "meta/main_screen/entries/MainScreenEntryIds.h"
#include "meta/main_screen/entries/MainScreenEntryProviders.h"
#include "meta/main_screen/entries/MainScreenFeatures.h"
#include "ui/level/seams/LevelServices.h"

#include "player/FeatureControllers.h"
#include "player/PlayerFixture.h"
#include "support/AllocationCounter.h"
#include "support/TableFixtures.h"

#include <gtest/gtest.h>

namespace orvel::liveops::personal_skills {
namespace {

using orvel::test::ScriptedRandom;
using player::test::PlayerFixture;

// 2027-03-02 10:00 and 18:00 UTC.
constexpr int64_t kOpen = 1'803'981'600;
constexpr int64_t kClose = kOpen + 8 * 3600;

// One window (id 4, from level 20), one config and three rating rows. The rows are looked up by
// position from 0, so a jump to level 2 takes "0.1;0.2", and so does a jump past the end.
std::vector<orvel::test::FixtureAsset> Tables() {
    cfg::PBEVSkillOveralls windows;
    cfg::PBEVSkillOverall& window = *windows.add_activity();
    window.set_activityid(4);
    window.set_level(20);
    window.mutable_start_time()->set_seconds(kOpen);
    window.mutable_end_time()->set_seconds(kClose);
    cfg::PBEVSkillConfigs configs;
    cfg::PBEVSkillConfig& config = *configs.add_config();
    config.set_totalnum(100);
    config.set_duration(60);
    // The prize is split among those left at the end: 25 survivors get 1000 / 25 = 40 each.
    config.set_grandprizenum(1000);
    cfg::PBEVSkillLevelRatings ratings;
    for (const char* rating : {"0;0", "0.3;0.5", "0.1;0.2"}) {
        cfg::PBEVSkillLevelRating& row = *ratings.add_levelrating();
        row.set_decreaserating(rating);
        row.set_mindecrease(5);
    }
    return {player::test::Table("PBEVSkillOveralls", windows), player::test::Table("PBEVSkillConfigs", configs),
            player::test::Table("PBEVSkillLevelRatings", ratings)};
}

TEST(PersonalSkillsJump, EliminationsOfAJump) {
    struct Case {
        const char* name;
        int32_t totalNum;
        double r;
        int32_t minDecrease;
        int32_t rivals;
        JumpResult expected;
    };
    const Case cases[] = {
        {"a share of those left", 100, 0.4, 5, 9, {.eliminated = 40, .totalNum = 60, .rivalsShown = 6}},
        {"the least number wins", 8, 0.15, 5, 9, {.eliminated = 5, .totalNum = 3, .rivalsShown = 0}},
        {"truncated", 55, 0.25, 1, 9, {.eliminated = 13, .totalNum = 42, .rivalsShown = 4}},
        {"never below nobody", 3, 0.1, 5, 2, {.eliminated = 3, .totalNum = 0, .rivalsShown = 0}},
        {"nobody left stays nobody", 0, 0.5, 5, 0, {.eliminated = 0, .totalNum = 0, .rivalsShown = 0}},
        {"fewer rivals than places", 100, 0.0, 0, 3, {.eliminated = 0, .totalNum = 100, .rivalsShown = 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JumpOf(c.totalNum, c.r, c.minDecrease, c.rivals), c.expected);
    }
}

TEST(PersonalSkillsJump, RatingsTheirRowsAndThePrizeShare) {
    double low = 0;
    double high = 0;
    EXPECT_TRUE(ParseDecreaseRating("0.3;0.5", low, high));
    EXPECT_DOUBLE_EQ(low, 0.3);
    EXPECT_DOUBLE_EQ(high, 0.5);
    // A rating needs two numbers around the semicolon; a missing or unreadable half refuses the
    // whole text.
    for (const char* broken : {"", "0.3", "0.3;x", "a;b", ";"}) {
        EXPECT_FALSE(ParseDecreaseRating(broken, low, high)) << broken;
    }
    cfg::PBEVSkillLevelRatings table;
    // An empty table has no last row to fall back on, so the lookup gives null and callers must be
    // ready for it.
    EXPECT_EQ(RatingRowOf(table, 1), nullptr);
    for (int i = 0; i < 3; ++i) {
        // Each row carries its own position as its least number, so the value read back tells
        // which row was picked.
        table.add_levelrating()->set_mindecrease(i);
    }
    EXPECT_EQ(RatingRowOf(table, 2)->mindecrease(), 2);
    EXPECT_EQ(RatingRowOf(table, 7)->mindecrease(), 2) << "past the end: the last row";
    EXPECT_EQ(PrizeShare(1000, 25), 40);
    // With nobody left the share is 0 and no division by zero takes place.
    EXPECT_EQ(PrizeShare(1000, 0), 0);
}

// Runs the controller inside a loaded player, with the clock, the level-won panel and the random
// draws under the test's hand. A test sets now, welldone or the save and then calls OnUpdate,
// which starts or resets runs; changes keeps the order of those events, true for a start and false
// for a reset.
class PersonalSkillsTest : public ::testing::Test {
protected:
    PersonalSkillsTest() : fixture(Tables()) {
        player::FeatureFactories factories;
        // The context takes callbacks that read this fixture's fields, so assigning now or
        // welldone is enough to move the controller's view of them. MakeLoaded is called in the
        // constructor's body, when those fields are already built.
        factories.Set(player::FeatureSlot::PersonalSkillsController, [this](player::PlayerData& p) {
            return std::make_unique<PersonalSkillsController>(
                PersonalSkillsContext{.player = p,
                                      .configs = *fixture.configs,
                                      .utcNow = [this] { return now; },
                                      .welldoneShown = [this] { return welldone; },
                                      .random = &random});
        });
        fixture.MakeLoaded(std::move(factories));
        skills = PersonalSkillsController::Of(*fixture.player);
        skills->OnChanged.Add([this](bool started) { changes.push_back(started); });
        // Level 20 is exactly the window's least level, so each test begins with a player who may
        // take part.
        Save().set_level(20);
    }
    // This is the player's live message, not a copy: what a test writes here is what the
    // controller reads on its next call.
    cfg::PBKxPlayer& Save() { return *fixture.player->Data(); }

    PlayerFixture fixture;
    ScriptedRandom random;
    int64_t now = kOpen;
    bool welldone = false;
    std::vector<bool> changes;
    PersonalSkillsController* skills = nullptr;
};

TEST_F(PersonalSkillsTest, ARunStartsAtTheWindowsOpeningForAPlayerOfItsLevel) {
    struct Case {
        const char* name;
        int64_t at;
        int32_t level;
        bool welldone;
        bool starts;
    };
    // Each refused case differs from the last one in a single condition: the time, the level or
    // the panel. The starting case has to come last, because a started run stays open for whatever
    // follows.
    const Case cases[] = {
        {"a second early", kOpen - 1, 20, false, false},
        {"below the level", kOpen, 19, false, false},
        {"just reached behind the level-won panel", kOpen, 20, true, false},
        {"at the opening", kOpen, 20, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        now = c.at;
        Save().set_level(c.level);
        welldone = c.welldone;
        skills->OnUpdate();
        EXPECT_EQ(skills->IsOpen(), c.starts);
    }
    // One event over all four updates: the refused cases raised none.
    EXPECT_EQ(changes, std::vector<bool>{true});
    EXPECT_EQ(skills->TotalNum(), 100);
    EXPECT_EQ(skills->GetSkillPlayers()->size(), 9u);
    EXPECT_TRUE(skills->IsPlay());
    // The time left is counted to the window's close, eight hours away, and not by the config's
    // duration of 60.
    EXPECT_EQ(skills->GetSurplusTime().TotalSeconds(), 8 * 3600);
}

TEST_F(PersonalSkillsTest, AJumpCoversEveryLevelWonSinceAndTheRunResetsAfterTheWindow) {
    skills->OnUpdate();
    ASSERT_TRUE(skills->IsOpen());
    // Two levels won before the panel opened: one jump, the row at position 2 (0.1 to 0.2, at least 5).
    Save().mutable_personalskills()->set_currentlevel(2);
    // The queued value is the rate itself, within the row's 0.1 to 0.2: 100 * 0.15 = 15 is above
    // the least 5, so 85 stay, and 85 leaves room for 8 rivals. Only one draw is queued for the
    // two levels, as they make one jump.
    random.QueueReal(0.15);
    ASSERT_TRUE(skills->HasNextJump());
    skills->CompleteJump();
    EXPECT_EQ(skills->LastLevel(), 2);
    EXPECT_EQ(skills->TotalNum(), 85);
    EXPECT_EQ(skills->GetSkillPlayers()->size(), 8u);
    EXPECT_FALSE(skills->HasNextJump());

    // Wins beyond the table take its last row.
    Save().mutable_personalskills()->set_currentlevel(7);
    // The table ends at position 2, so level 7 uses that row too: 85 * 0.2 = 17 go and 68 stay.
    random.QueueReal(0.2);
    skills->CompleteJump();
    EXPECT_EQ(skills->TotalNum(), 68);
    EXPECT_TRUE(skills->IsFinalChallenge());

    // The closing second still belongs to the run; the reset comes only once the clock is past it.
    now = kClose;
    skills->OnUpdate();
    EXPECT_TRUE(skills->IsOpen()) << "open to the last second";
    now = kClose + 1;
    skills->OnUpdate();
    EXPECT_FALSE(skills->IsOpen());
    EXPECT_TRUE(skills->IsFail());
    EXPECT_EQ(skills->TotalNum(), 0);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    skills->OnUpdate();
    EXPECT_EQ(changes.size(), 2u) << "no new run after the window";
}

TEST_F(PersonalSkillsTest, ARunWhoseWindowLeftTheTableIsReset) {
    // The table holds only window 4, so a stored run of window 9 has nothing to belong to.
    Save().mutable_personalskills()->set_activity_id(9);
    Save().mutable_personalskills()->set_isplay(true);
    skills->OnUpdate();
    // Both events come from a single OnUpdate: the orphaned run is cleared first, and the clock
    // stands at the opening of window 4, so a new run follows in the same tick.
    EXPECT_EQ(changes, (std::vector<bool>{false, true})) << "reset, then the valid window starts a run";
    EXPECT_EQ(Save().personalskills().activity_id(), 4);
}

TEST_F(PersonalSkillsTest, AWonRunsShareIsGrantedWithItsClaimedMarkInOneSaveAndOnlyOnce) {
    skills->OnUpdate();
    auto& run = *Save().mutable_personalskills();
    // A won run is written straight into the save: the final level reached, its jump already shown
    // (last equals current) and 25 survivors.
    run.set_currentlevel(kFinalLevel);
    run.set_lastlevel(kFinalLevel);
    run.set_totalnum(25);
    ASSERT_TRUE(skills->IsWinClaimable());
    const int32_t diamonds = fixture.player->Diamond();
    int32_t granted = 0;
    // The share and the claimed mark must go out in one save. With two, a stop in between could
    // keep the diamonds without the mark and pay them again, or keep the mark and lose the
    // diamonds.
    EXPECT_EQ(fixture.SavesOf([&] { granted = skills->ClaimWin(); }), 1);
    EXPECT_EQ(granted, 40) << "1000 shared by 25";
    EXPECT_EQ(fixture.player->Diamond(), diamonds + 40);
    ASSERT_TRUE(fixture.store.stored.has_value());
    EXPECT_TRUE(fixture.store.stored->personalskills().win_claimed()) << "the claimed mark is in the same save";
    EXPECT_FALSE(skills->IsWinClaimable());
    // A second claim returns 0 and does not even save.
    EXPECT_EQ(fixture.SavesOf([&] { granted = skills->ClaimWin(); }), 0);
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(fixture.player->Diamond(), diamonds + 40);
}

TEST_F(PersonalSkillsTest, OnlyAFinishedWonRunWithSurvivorsHasAShareToClaim) {
    struct Case {
        const char* name;
        int32_t current, last, left;
        bool failed, playing;
    };
    // Each case breaks one condition of a claimable win and keeps the others: the last jump shown,
    // the final level reached, someone left, not failed, and being played.
    const Case cases[] = {
        {"the final jump still to show", kFinalLevel, kFinalLevel - 1, 25, false, true},
        {"short of the final level", kFinalLevel - 1, kFinalLevel - 1, 25, false, true},
        {"nobody left to share", kFinalLevel, kFinalLevel, 0, false, true},
        {"a given-up run", kFinalLevel, kFinalLevel, 25, true, true},
        {"a run not being played", kFinalLevel, kFinalLevel, 25, false, false},
    };
    // Starts a real run first, so that its window and clock are in order and a refusal comes from
    // the field under test. OnUpdate is not called again, so it cannot reset the states written
    // below.
    skills->OnUpdate();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& run = *Save().mutable_personalskills();
        run.set_currentlevel(c.current);
        run.set_lastlevel(c.last);
        run.set_totalnum(c.left);
        run.set_isfail(c.failed);
        run.set_isplay(c.playing);
        const int32_t diamonds = fixture.player->Diamond();
        EXPECT_FALSE(skills->IsWinClaimable());
        // A refused claim must neither pay nor write the save.
        EXPECT_EQ(fixture.SavesOf([&] { EXPECT_EQ(skills->ClaimWin(), 0); }), 0);
        EXPECT_EQ(fixture.player->Diamond(), diamonds);
    }
}

// A claimed win keeps its run, with no second claim, until the run's own end (the minutes Play gave it); only
// then is it reset and the open window starts a new run.
TEST_F(PersonalSkillsTest, AClaimedWinWaitsForItsRunsEndBeforeANewRun) {
    skills->OnUpdate();
    auto& run = *Save().mutable_personalskills();
    run.set_currentlevel(kFinalLevel);
    run.set_lastlevel(kFinalLevel);
    run.set_totalnum(25);
    // One hour from the opening, long before the window closes, so the window is still open to
    // give a new run when this one ends.
    const int64_t end = now + 60 * 60;
    run.mutable_endtime()->set_seconds(end);
    ASSERT_GT(skills->ClaimWin(), 0);
    EXPECT_EQ(Save().personalskills().endtime().seconds(), end) << "the claim leaves the run's clock alone";
    // The end second itself still belongs to the claimed run, just as the window's closing second
    // does.
    for (const int64_t at : {now + 1, end - 1, end}) {
        now = at;
        skills->OnUpdate();
        EXPECT_EQ(changes, (std::vector<bool>{true})) << "the won run waits, at " << at;
        EXPECT_FALSE(skills->IsWinClaimable()) << "claimed once, at " << at;
    }
    // One second past the end, the same update resets the run and starts the next, with the level
    // and the claimed mark cleared.
    now = end + 1;
    skills->OnUpdate();
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true})) << "reset, then a new run of the same window";
    EXPECT_EQ(skills->CurrentLevel(), 0);
    EXPECT_FALSE(Save().personalskills().win_claimed()) << "the new run has its own claim";
}

// A save written before the claimed mark existed: its claimed win had ended the run's clock, and it still
// resets on the next second as it did.
TEST_F(PersonalSkillsTest, AStoredWinClaimedByEndingItsClockStillResets) {
    skills->OnUpdate();
    auto& run = *Save().mutable_personalskills();
    run.set_currentlevel(kFinalLevel);
    run.set_lastlevel(kFinalLevel);
    run.set_totalnum(25);
    // The clock ends at this very second and no claimed mark is set. The two edges differ: at now
    // == end the win can no longer be claimed, yet the run is reset only at end + 1.
    run.mutable_endtime()->set_seconds(now);
    EXPECT_FALSE(skills->IsWinClaimable()) << "its clock has run out";
    now += 1;
    skills->OnUpdate();
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true}));
}

TEST_F(PersonalSkillsTest, ATickThatChangesNothingAllocatesNothingOnceWarm) {
    struct Phase {
        const char* name;
        int64_t at;
    };
    // The phases run in time order on one controller, so the second starts the run and the third
    // resets it.
    const Phase phases[] = {{"before the window", kOpen - 60}, {"a run under way", kOpen + 60},
                            {"after the window", kClose + 60}};
    for (const Phase& phase : phases) {
        SCOPED_TRACE(phase.name);
        now = phase.at;
        // Starting or resetting a run may allocate, and so may the listener that records it, so
        // two updates go by before the counting begins.
        skills->OnUpdate(); // what the phase starts or resets
        skills->OnUpdate();
        size_t allocations = 0;
        {
            // The counter lives only in this block and its count is copied out, so the expectation
            // below, which may allocate itself, stays outside the measurement.
            const match3::test::AllocationCounter counter;
            for (int tick = 0; tick < 120; ++tick) {
                skills->OnUpdate();
            }
            allocations = counter.Count();
        }
        EXPECT_EQ(allocations, 0u);
    }
    EXPECT_EQ(changes, (std::vector<bool>{true, false})) << "one run started and reset over the phases";
}

// Follows one run from the composition to the screens: closed before the window, open at its
// start, and gone from both places once the composition is destroyed.
TEST(PersonalSkillsComposition, TheMainScreenEntryAndTheLevelScreensFollowTheRun) {
    PlayerFixture fixture(Tables());
    int64_t now = kOpen - 60;
    // The composition is made before the player is loaded, so it takes the player through a
    // callback. It is held by pointer so that the test can destroy it while the player lives on.
    auto composition = std::make_unique<PersonalSkillsComposition>(PersonalSkillsCompositionOptions{
        .player = [&fixture] { return fixture.player.get(); }, .configs = fixture.configs.get(), .utcNow = [&now] {
            return now;
        }});
    player::FeatureFactories factories;
    // The factories have to be filled before MakeLoaded, which takes them over to load the player
    // with its controllers.
    composition->AddFactories(factories);
    fixture.MakeLoaded(std::move(factories));
    fixture.player->Data()->set_level(25);
    meta::main_screen::IOpenFeature* entry = meta::main_screen::MainScreenFeatures::Current().personalSkills;
    ASSERT_NE(entry, nullptr);
    std::vector<bool> shown;
    entry->OnChanged.Add([&shown](bool open) { shown.push_back(open); });
    PersonalSkillsController* skills = composition->Controller();
    ASSERT_NE(skills, nullptr);
    skills->OnUpdate();
    EXPECT_FALSE(
        meta::main_screen::MainScreenEntryProviders::Get(meta::main_screen::main_entries::kPersonalSkills).IsShown());
    EXPECT_FALSE(ui::level::LevelServices::LiveOps().PersonalSkillsOpen());
    now = kOpen;
    skills->OnUpdate();
    EXPECT_TRUE(
        meta::main_screen::MainScreenEntryProviders::Get(meta::main_screen::main_entries::kPersonalSkills).IsShown());
    EXPECT_TRUE(ui::level::LevelServices::LiveOps().PersonalSkillsOpen()) << "won levels count";
    EXPECT_EQ(shown, std::vector<bool>{true});
    // The clock still stands inside the window, so the closed state seen afterwards comes from the
    // removal and not from the run ending. The entry pointer must not be used from here on; the
    // current features are read anew instead.
    composition.reset();
    EXPECT_EQ(meta::main_screen::MainScreenFeatures::Current().personalSkills, nullptr) << "taken out again";
    EXPECT_FALSE(ui::level::LevelServices::LiveOps().PersonalSkillsOpen());
}

} // namespace
} // namespace orvel::liveops::personal_skills
