// The player rating through a rule seam (observation, start score, bought moves, fail floor, other level
// types), story and event task costs and repeats, group rewards, tutorials and the one-time flags.

#include "player/Grants.h"
#include "player/PlayerFixture.h"
#include "player/ProgressFakes.h"

#include <gtest/gtest.h>

namespace orvel::player::test {
namespace {

using namespace items;
using match3::ELevelEventType;
using match3::ELevelType;
using match3::LevelRateData;

// The defaults describe a main level ended without bought moves, so a rating case spells out just
// what differs from that.
LevelRateData Result(int32_t remaining, bool bought = false, ELevelType type = ELevelType::Main) {
    return {.hasPurchasedStep = bought, .step_remain = remaining, .level_type = type};
}

// FakeRateRule observes five levels. Until five have a record the score stays 0, then the rule
// turns the recorded moves into a start score, and from there passes and fails move the score by
// 10.
TEST(PlayerRating, ObservationThenSteps) {
    PlayerFixture fixture;
    FakeRateRule rule;
    fixture.rateRule = &rule;
    PlayerData& player = fixture.MakeLoaded();

    // Passes rate `level` - 1 (the level is already counted as won), fails rate `level`.
    for (int32_t won = 1; won <= 4; ++won) {
        player.Data()->set_level(won + 1);
        // Each pass leaves as many moves as the number of the level it rates, so a record filed
        // under the wrong level shows up. Level 2 has bought moves and is recorded as 0 instead of
        // 2.
        player.CalculatePlayerRateScore(ELevelEventType::PassEnd, Result(won, won == 2));
    }
    // Four levels are recorded, one short of the five observed, so no start score has been set
    // yet.
    EXPECT_EQ(player.RateScore(), 0.0f);
    EXPECT_EQ(player.Data()->level_rate_record().at(2), 0); // moves were bought
    EXPECT_EQ(player.Data()->level_rate_record().at(3), 3);

    player.Data()->set_level(5);
    // A fail rates the current level itself, so this files 6 under level 5 and completes the
    // observation: 1 + 0 + 3 + 4 + 6 = 14, giving 114.
    player.CalculatePlayerRateScore(ELevelEventType::FailEnd, Result(6)); // level 5 failed: still observed
    EXPECT_EQ(player.RateScore(), 100.0f + 1 + 0 + 3 + 4 + 6);
    player.Data()->set_level(6);
    // With the level now at 6, the pass rates level 5 again. Its record changes from 6 to 2 and
    // the start score is worked out anew as 110. An ordinary pass would have given 114 + 10 = 124.
    player.CalculatePlayerRateScore(ELevelEventType::PassEnd, Result(2)); // level 5 replayed and won
    EXPECT_EQ(player.RateScore(), 100.0f + 1 + 0 + 3 + 4 + 2);
    const float started = player.RateScore();

    // One rated level end after the observation, with the change it makes to the start score of
    // 110.
    struct Step {
        const char* name;
        ELevelEventType type;
        LevelRateData data;
        float change;
    };
    // Bought moves cancel the gain of a pass but not the loss of a fail. The last three rows
    // change nothing because the fake rule accepts just main levels that ended in a pass or a
    // fail.
    const Step steps[] = {
        {"Pass", ELevelEventType::PassEnd, Result(1), 10.0f},
        {"PassWithBoughtMoves", ELevelEventType::PassEnd, Result(1, true), 0.0f},
        {"FailWithBoughtMoves", ELevelEventType::FailEnd, Result(0, true), -10.0f},
        {"GoldPass", ELevelEventType::PassEnd, Result(1, false, ELevelType::Gold), 0.0f},
        {"InfinityFail", ELevelEventType::FailEnd, Result(0, false, ELevelType::Infinity), 0.0f},
        {"Quit", ELevelEventType::QuitEnd, Result(0), 0.0f},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // Score and level are reset for each row so that no row builds on the one before. Level 8
        // lies past the five observed levels, whether the row rates 7 (pass) or 8 (fail).
        player.Data()->set_rate_score(started);
        player.Data()->set_level(8);
        player.CalculatePlayerRateScore(s.type, s.data);
        EXPECT_EQ(player.RateScore(), started + s.change);
    }
    // A fail never takes the score below 0.
    player.Data()->set_rate_score(4.0f);
    // 4 - 10 would be -6. The floor is applied by the rule's CalculateScore, so another rule has
    // to bring its own.
    player.CalculatePlayerRateScore(ELevelEventType::FailEnd, Result(0));
    EXPECT_EQ(player.RateScore(), 0.0f);
}

// The journals are compared whole, which fixes the order too: the task is saved before the cost is
// reported and the star event goes out.
TEST(PlayerTasks, StoryTasksPayTheirStarsOnce) {
    struct Case {
        const char* name;
        int32_t cost;
        int32_t starsBefore;
        int32_t starsAfter;
        std::vector<std::string> journal;
    };
    // The cost takes no more stars than are held: 9 from 5 leaves 0. The cost line still reports
    // the full 9, followed by the 0 that remain. A free task is saved but reports neither a cost
    // nor a star change.
    const Case cases[] = {
        {"NoCost", 0, 5, 5, {"save+upload"}},
        {"Cost", 3, 5, 2, {"save+upload", "cost 12 3 2 Task", "OnStarChanged 2 0"}},
        {"CostAboveTheStars", 9, 5, 0, {"save+upload", "cost 12 9 0 Task", "OnStarChanged 0 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerFixture fixture;
        PlayerData& player = fixture.MakeLoaded();
        player.SetStar(c.starsBefore);
        fixture.RecordEvents(player);
        // Loading and setting the stars may write lines of their own, so they are dropped before
        // the task runs.
        fixture.journal.clear();
        cfg::PBKxTask task;
        task.set_id(31);
        task.set_cost(c.cost);
        player::Grants(player).CompleteTask(task);
        EXPECT_EQ(fixture.journal, c.journal);
        EXPECT_EQ(player.Star(), c.starsAfter);
        EXPECT_EQ(player.Data()->last_task_id(), 31);
        EXPECT_TRUE(player.IsCompleteTask(31));

        fixture.journal.clear();
        player::Grants(player).CompleteTask(task); // a repeat: no cost, no save
        EXPECT_TRUE(fixture.journal.empty());
        // A second id added in memory would leave the journal empty as well, so the size of the
        // list is checked separately.
        EXPECT_EQ(player.Data()->complete_task_ids_size(), 1);
    }
}

TEST(PlayerTasks, RoomAndMakeUpTasksPayTheirTokensOnce) {
    PlayerFixture fixture;
    FakeHooks hooks(fixture.journal);
    fixture.hooks = &hooks;
    PlayerData& player = fixture.MakeLoaded();
    player.SetProp(kBomb, 10);
    // Event tasks share the completed-task check with story tasks but must not move the story's
    // last task. The 5 set here has to survive both kinds.
    player.Data()->set_last_task_id(5);
    player::Grants(player).CompleteLimitedRoomTask(700, kBomb, 4);
    player::Grants(player).CompleteLimitedRoomTask(700, kBomb, 4);
    // Two calls charge once: 10 - 4 = 6. The make-up task below then takes 1 and leaves 5.
    EXPECT_EQ(player.GetProp(kBomb), 6);
    fixture.journal.clear();
    player::Grants(player).CompleteLimitMakeUpTask(701, kBomb, 1);
    player::Grants(player).CompleteLimitMakeUpTask(701, kBomb, 1);
    EXPECT_EQ(player.GetProp(kBomb), 5);
    // The make-up task is taken off the running list through the hooks at its first completion.
    // The repeat must not ask for that again.
    EXPECT_EQ(std::count(fixture.journal.begin(), fixture.journal.end(), "unrun 701"), 1);
    EXPECT_EQ(player.Data()->last_task_id(), 5);
    EXPECT_TRUE(player.IsCompleteTask(700));
    EXPECT_TRUE(player.IsCompleteTask(701));
}

TEST(PlayerTasks, AnEventTaskIsSavedAlsoWhenItTakesNoTokens) {
    struct Case {
        const char* name;
        int32_t held;
        int32_t cost;
        int32_t heldAfter;
    };
    // The last two rows cannot pay in full. The task is completed all the same and the tokens stop
    // at 0 instead of going negative.
    const Case cases[] = {
        {"paid", 10, 4, 6},
        {"free", 10, 0, 10},
        {"no tokens left", 0, 4, 0},
        {"a cost above the tokens held", 3, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool makeUp : {false, true}) {
            PlayerFixture fixture;
            FakeHooks hooks(fixture.journal);
            fixture.hooks = &hooks;
            PlayerData& player = fixture.MakeLoaded();
            player.SetProp(kBomb, c.held);
            // Taken after the setup, because the check below counts just the saves made by the
            // completion.
            const int saves = fixture.store.saves;
            if (makeUp) {
                player::Grants(player).CompleteLimitMakeUpTask(701, kBomb, c.cost);
            } else {
                player::Grants(player).CompleteLimitedRoomTask(700, kBomb, c.cost);
            }
            EXPECT_EQ(fixture.store.saves, saves + 1) << makeUp; // the record is written once
            EXPECT_TRUE(player.IsCompleteTask(makeUp ? 701 : 700)) << makeUp;
            EXPECT_EQ(player.GetProp(kBomb), c.heldAfter) << makeUp;
        }
    }
}

TEST(PlayerTasks, GroupRewardsTutorialsAndFlags) {
    PlayerFixture fixture;
    PlayerData& player = fixture.MakeLoaded();
    EXPECT_FALSE(player.IsTaskGroupRewardGetted(3));
    player.SaveGroupReward(3);
    player.SaveGroupReward(3);
    EXPECT_TRUE(player.IsTaskGroupRewardGetted(3));
    // SaveGroupReward appends without looking for the id, so saving 3 twice leaves two entries.
    // IsTaskGroupRewardGetted still answers correctly, but the size of this list is not a count of
    // distinct groups.
    EXPECT_EQ(player.Data()->taskgroups_reward_getted_size(), 2);

    player.Data()->clear_cheatdata();
    // Reading the toggle without a record answers false, yet the read itself creates the record,
    // so this getter changes the player data.
    EXPECT_FALSE(player.GetToggleTutorial());
    EXPECT_TRUE(player.Data()->has_cheatdata()); // left empty in memory
    player.SetToggleTutorial(true);
    EXPECT_TRUE(player.GetToggleTutorial());

    player.Data()->clear_tutorialdata();
    player.ClearNeedUpload(); // as the tick does; the saves below set no mark
    fixture.journal.clear();
    EXPECT_FALSE(player.IsTutorialComplete(4));
    EXPECT_EQ(fixture.journal, std::vector<std::string>{"save"}); // the record it made
    player.CompleteTutorial(4);
    player.CompleteTutorialByUnCompleted("level>3");
    EXPECT_TRUE(player.IsTutorialComplete(4));
    // A tutorial completed by its condition text goes into a list of its own. The text sits at
    // index 0, so the numeric id 4 completed just before was not put there.
    EXPECT_EQ(player.Data()->tutorial_completed(0), "level>3");

    fixture.journal.clear();
    player.SetMatchClick();
    player.SetMatchClick();
    player.SetMatchCombination();
    // The repeated click writes nothing, so the three calls give two saves: one for the click flag
    // and one for the combination flag.
    EXPECT_EQ(fixture.journal, (std::vector<std::string>{"save", "save"}));
}

} // namespace
} // namespace orvel::player::test
