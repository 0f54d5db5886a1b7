#pragma once
// A player for whole-level runs: it waits until the board is stable, then plays the engine's own best move
// hint through the Context's touch entries as the board view would (a finger going down on the cell, then
// the swipe to its neighbour in the next frame). Tutorial steps are followed: the awaited swap or tap is
// made, a step that waits for any touch gets one, and a step the bot cannot serve is skipped. Without a
// hint it taps a special, if any. The run ends on success, failure (GameFail), a failed reshuffle
// (ReshuffleFail) or the tick cap.
//
//   BoardRun run;
//   ASSERT_TRUE(run.Start(test::LoadLevel("PBLevelDef_main_1")));
//   HintBot bot(run);
//   HintBot::Result result = bot.Play(20000);

#include "match3/support/BoardFixture.h"

#include <cstdint>
#include <string>

namespace orvel::match3::test {

class HintBot {
public:
    enum class EEnd { None = 0, Success = 1, Fail = 2, ReshuffleFail = 3 };

    struct Result {
        EEnd End = EEnd::None;
        int32_t Ticks = 0;
        // Moves the bot made (swaps and taps it sent, tutorial touches excluded).
        int32_t Moves = 0;
        // Moves of the level used, as the board counts them.
        uint32_t UsedSteps = 0;
        int32_t TutorialSteps = 0;
        // Why the run stopped without an end, for the failure message.
        std::string Note;
    };

    explicit HintBot(BoardRun& run) : m_Run(run) {}

    // Plays until the level ends or maxTicks ticks have run.
    Result Play(int32_t maxTicks);

    static const char* EndName(EEnd end);

private:
    // One tick; true when it ended the level.
    bool Tick();
    bool IsReady() const;
    void Swipe(int2 from, int2 to);
    void Tap(int2 pos);
    bool ServeTutorialStep();
    bool PlayHint();
    bool TapSpecial();

    BoardRun& m_Run;
    Result m_Result;
};

} // namespace orvel::match3::test
