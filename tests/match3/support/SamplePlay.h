#pragma once
// A sample level played to its end by the hint player, for the tests that show a level built on their chips
// can be won. Each test keeps its own expectations on the result:
//
//   const SamplePlay play = PlaySampleLevel("PBLevelDef_main_33");
//   EXPECT_EQ(play.result.End, HintBot::EEnd::Success) << play.Describe();
//   EXPECT_EQ(play.goalsLeft, 0u) << play.goals;

#include "match3/support/BoardFixture.h"
#include "match3/support/HintBot.h"

#include <cstdint>
#include <string>

namespace orvel::match3::test {

struct SamplePlay {
    HintBot::Result result;
    // Each goal as " chip:left/start", in the board's goal order.
    std::string goals;
    // Chips still wanted over all goals.
    uint32_t goalsLeft = 0;

    // "Fail after 12 moves; goals left 120:3/10; <note>", for failure messages.
    std::string Describe() const;
};

// Starts the sample level `name` in `run` (under its own level name) and plays it with the hint player for
// at most `maxTicks` ticks; the run stays readable afterwards (its log, its board). A level that does not
// start is a test failure and comes back with no end.
SamplePlay PlaySampleLevel(BoardRun& run, const std::string& name, int32_t maxTicks = 40000);
SamplePlay PlaySampleLevel(const std::string& name, int32_t maxTicks = 40000);

} // namespace orvel::match3::test
