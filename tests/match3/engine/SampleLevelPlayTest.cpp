// Every sample level of content/ played to an end by the engine's own move hint: success, failure (GameFail)
// and a failed reshuffle (ReshuffleFail) are ends; running into the tick cap is not. The board's invariants
// are checked after every tick of the run.

#include "match3/support/BoardFixture.h"
#include "match3/support/HintBot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::match3 {
namespace {

using test::BoardRun;
using test::HintBot;

// Far more than a level of about 25 moves and its settlement need.
constexpr int32_t kTickCap = 40000;

class SampleLevelPlayTest : public testing::TestWithParam<std::string> {};

TEST(SampleLevelListTest, TheContentHasSampleLevels) {
    EXPECT_GE(test::SampleLevelNames().size(), 10u);
}

TEST_P(SampleLevelPlayTest, PlaysToAnEnd) {
    const std::string& name = GetParam();
    BoardRun run;
    ContextInit init;
    init.levelName = name;
    // The "main4" set holds the gold levels, played in the endless mode: running out of moves wins.
    if (name.starts_with("PBLevelDef_main4_")) {
        init.levelType = ELevelType::Gold;
        init.levelMode = static_cast<int32_t>(ELevelMode::Endless);
    } else if (name.starts_with("PBLevelDef_main3_")) {
        init.levelType = ELevelType::Infinity;
    }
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

INSTANTIATE_TEST_SUITE_P(Content, SampleLevelPlayTest, testing::ValuesIn(test::SampleLevelNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param.substr(std::string_view("PBLevelDef_").size());
                         });

} // namespace
} // namespace orvel::match3
