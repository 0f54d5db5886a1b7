// The first ten sample levels played to an end by the engine's own move hint: success, failure (GameFail)
// and a failed reshuffle (ReshuffleFail) are ends; running into the tick cap is not. The board's invariants
// are checked after every tick of the run.

#include "match3/support/BoardFixture.h"
#include "match3/support/HintBot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace orvel::match3 {
namespace {

using test::BoardRun;
using test::HintBot;

// Far more than a level of about 25 moves and its settlement need.
constexpr int32_t kTickCap = 40000;

class SampleLevelPlayTest : public testing::TestWithParam<int> {};

TEST_P(SampleLevelPlayTest, PlaysToAnEnd) {
    const std::string name = "PBLevelDef_main_" + std::to_string(GetParam());
    BoardRun run;
    ContextInit init;
    init.levelName = name;
    ASSERT_TRUE(run.Start(test::LoadLevel(name), init));
    HintBot bot(run);
    const HintBot::Result result = bot.Play(kTickCap);
    EXPECT_NE(result.End, HintBot::EEnd::None) << name << ": " << result.Note;
    if (result.End != HintBot::EEnd::None) {
        EXPECT_GT(result.Moves + result.TutorialSteps, 0) << name << " ended before any move";
    }
    RecordProperty("end", HintBot::EndName(result.End));
    RecordProperty("moves", result.Moves);
    RecordProperty("ticks", result.Ticks);
    std::string goals;
    for (const LevelGoal& goal : run.Board().LevelGoals()) {
        goals += " " + std::to_string(goal.ChipId) + ":" + std::to_string(goal.Number) + "/" +
                 std::to_string(goal.OriginNumber);
    }
    std::printf("%s: %s after %d moves (%u used), %d tutorial actions, %d ticks; goals left%s\n", name.c_str(),
                HintBot::EndName(result.End), result.Moves, result.UsedSteps, result.TutorialSteps, result.Ticks,
                goals.c_str());
}

INSTANTIATE_TEST_SUITE_P(FirstTen, SampleLevelPlayTest, testing::Range(1, 11),
                         [](const testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

} // namespace
} // namespace orvel::match3
