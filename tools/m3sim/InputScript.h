#pragma once
// Scripted inputs for headless runs: a small text format, one input per line, and the input source that
// plays it. The format (also printed by m3sim --help):
//
//   # a comment; blank lines are skipped
//   WHEN KIND ARGS...
//
// WHEN is a tick number (the tick that reads the input; 0 is the first), "+N" (N ticks after the tick of
// the previous input; +0 is the same tick), or "ready" (the first tick, after the previous input's, at
// which the board has settled and takes a move). KIND and its ARGS (cells in board coordinates, x from the
// left, y from the bottom row):
//
//   swap X1 Y1 X2 Y2    a swipe from a cell onto its neighbour
//   tap X Y             a touch released on the cell without a swipe
//   press X Y           a touch beginning on the cell
//   touch X1 Y1 X2 Y2   a raw touch entry
//   prop ID             chooses tool ID (5 hammer, 6 shuffle, 7 dart, 8 bowling)
//   release             puts the chosen tool down
//   mask                a click on the dark mask of a chosen tool
//   addstep N           a continue with N more moves
//   cheat N             a debug state (1: complete the goals, 2: one move left)
//   skiptutorial | touchframe | streak | flygoal N

#include "match3/engine/core/config/ConfigTypes.h"
#include "tools/m3sim/LevelSession.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::tools::m3sim {

struct ScriptStep {
    enum class EWhen { Frame, After, Ready };
    EWhen When = EWhen::Frame;
    int32_t Value = 0;
    match3::PBLevelReplayDef::Record Input; // its frame is not used
    int32_t Line = 0;
};

// The steps of a script; empty with `error` naming the line of the first fault.
std::optional<std::vector<ScriptStep>> ParseInputScript(std::string_view text, std::string& error);
// The text that documents the format, for --help.
const char* InputScriptHelp();

class ScriptInput final : public IInputSource {
public:
    explicit ScriptInput(std::vector<ScriptStep> steps) : m_Steps(std::move(steps)) {}
    bool BeforeTick(LevelSession& session) override;
    bool IsDone() const override { return m_Next >= m_Steps.size(); }

private:
    std::vector<ScriptStep> m_Steps;
    size_t m_Next = 0;
    int32_t m_LastFrame = -1;
};

// A player that needs no hints: whenever the board takes a move it tries the next swap of a fixed cycle
// over every pair of neighbouring cells (scan order, the right neighbour before the upper one). It stops
// when the level ends, after `maxAttempts` swaps, or when a whole cycle of swaps used no move.
class ScanBot final : public IInputSource {
public:
    explicit ScanBot(int32_t maxAttempts = 2000) : m_MaxAttempts(maxAttempts) {}
    bool BeforeTick(LevelSession& session) override;
    bool IsDone() const override { return m_IsDone; }
    int32_t Attempts() const { return m_Attempts; }

private:
    void BuildPairs(const match3::Context& context);

    struct Pair {
        int32_t X1, Y1, X2, Y2;
    };
    std::vector<Pair> m_Pairs;
    size_t m_Next = 0;
    int32_t m_MaxAttempts;
    int32_t m_Attempts = 0;
    int32_t m_LastFrame = -1;
    // Moves used when the current cycle of swaps began.
    uint32_t m_CycleStartSteps = 0;
    size_t m_CycleStart = 0;
    bool m_IsDone = false;
};

} // namespace orvel::tools::m3sim
