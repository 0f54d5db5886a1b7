/*
 * Runs one sample level from start to result for the chip tests. PlaySampleLevel starts the run,
 * lets a HintBot play it, then reads the goals off the board into text and a total, which Describe
 * joins with the bot's result for failure messages.
 */
#include "match3/support/SamplePlay.h"

#include "match3/engine/board/level/LevelGoal.h"
#include "match3/engine/core/runtime/Context.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace orvel::match3::test {

std::string SamplePlay::Describe() const {
    return std::string(HintBot::EndName(result.End)) + " after " + std::to_string(result.Moves) + " moves; goals left" +
           goals + "; " + result.Note;
}

SamplePlay PlaySampleLevel(BoardRun& run, const std::string& name, int32_t maxTicks) {
    SamplePlay play;
    ContextInit init;
    init.levelName = name;
    if (!run.Start(LoadLevel(name), init)) {
        // Records the failure without leaving the caller's test; End stays None.
        ADD_FAILURE() << name << " did not start";
        play.result.Note = "the level did not start";
        return play;
    }
    HintBot bot(run);
    play.result = bot.Play(maxTicks);
    for (const LevelGoal& goal : run.Board().LevelGoals()) {
        play.goals += " " + std::to_string(goal.ChipId) + ":" + std::to_string(goal.Number) + "/" +
                      std::to_string(goal.OriginNumber);
        // Goals at 3/10 and 0/5 add up to 3.
        play.goalsLeft += goal.Number;
    }
    std::printf("%s: %s after %d moves (%u used), %d ticks; goals left%s\n", name.c_str(),
                HintBot::EndName(play.result.End), play.result.Moves, play.result.UsedSteps, play.result.Ticks,
                play.goals.c_str());
    return play;
}

SamplePlay PlaySampleLevel(const std::string& name, int32_t maxTicks) {
    BoardRun run;
    // This run ends with the call, so only the returned copy of the results remains.
    return PlaySampleLevel(run, name, maxTicks);
}

} // namespace orvel::match3::test
