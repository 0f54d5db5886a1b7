#pragma once
// One level run headless, without a board view: builds the Context, ticks it as the runner does (OnStart
// before the first tick, the frame's messages returned after each tick), and keeps what a run is compared
// by: the state hash after every tick and the trace of every message.
//
// The level play time reads the engine's clock slot; every session owns a manual clock that starts at 0 and
// advances 1/60 s per tick, installed in the slot while the session runs, so two runs of the same inputs
// read the same times.
//
//   LevelSession session(config);             // the shared engine configuration, built and valid
//   session.Start(level, options, error);
//   ScriptInput input(script);
//   RunResult result = RunLevel(session, &input, 20000);

#include "match3/engine/core/runtime/Context.h"
#include "platform/core/Clock.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orvel::match3 {
class Match3Config;
}

namespace orvel::tools::m3sim {

struct SessionOptions {
    std::string levelName;
    // The attempt number; it picks the seed among the level's fixed seeds.
    int32_t challengeTimes = 1;
    std::string abTest = "main";
    // Resume data: the level passed to Start is then its level_data.
    const match3::PBLevelRecoverDef* recover = nullptr;
    // A recording to start from (its seed, boosters, streak and player state).
    const match3::PBLevelReplayDef* replay = nullptr;
    std::vector<match3::EPropId> useProps;
    // How the level's set plays it: main levels in their list's mode, gold levels as gold (mode 3),
    // infinity levels as infinity (mode 4).
    match3::ELevelType levelType = match3::ELevelType::Main;
    int32_t levelMode = 0;
    bool keepHashes = true;
    // Without a trace the board builds no fall messages (Context::WantsFallMessages).
    bool keepTrace = true;
};

class LevelSession {
public:
    explicit LevelSession(const match3::Match3Config& config);
    LevelSession(const LevelSession&) = delete;
    LevelSession& operator=(const LevelSession&) = delete;
    ~LevelSession();

    // The level must outlive the session. False with `error` when the engine refuses the level.
    bool Start(const match3::PBLevelDef& level, const SessionOptions& options, std::string& error);
    // One tick; the inputs written into Ctx() since the last tick are its inputs.
    void Tick();

    match3::Context& Ctx() { return *m_Context; }
    const match3::Context& Ctx() const { return *m_Context; }
    int32_t Ticks() const { return m_Context->GetTickSchedule().Frame(); }
    // Nothing moves, nothing is locked, no delayed call waits: the state a snapshot or a player's move
    // is taken in.
    bool IsSettled() const;
    // Settled, in the Stable state and taking a move.
    bool IsReadyForInput() const;
    // Settled in a state that waits for the player (Stable) or ends the level (Success, Fail): where a run
    // may end. A run recorded and its replay end on the same tick by this rule.
    bool IsAtRest() const;
    // The board reached Success or Fail.
    bool IsFinished() const;

    // The hash after each tick (index 0: after the first tick), and after the set-up; both kept only with
    // keepHashes (the start hash is 0 without).
    const std::vector<uint64_t>& Hashes() const { return m_Hashes; }
    uint64_t StartHash() const { return m_StartHash; }
    // Every message since Start, the set-up messages first (tick -1).
    const std::vector<std::string>& Trace() const { return m_Trace; }
    platform::ManualClock& Clock() { return m_Clock; }

private:
    void ReturnMessages();

    const match3::Match3Config& m_Config;
    std::unique_ptr<match3::Context> m_Context;
    platform::ManualClock m_Clock;
    bool m_IsStarted = false;
    bool m_KeepHashes = true;
    bool m_KeepTrace = true;
    uint64_t m_StartHash = 0;
    std::vector<uint64_t> m_Hashes;
    std::vector<std::string> m_Trace;
};

// What feeds a session's inputs: called before every tick.
class IInputSource {
public:
    virtual ~IInputSource() = default;
    // Writes the inputs of the session's next tick; true when it wrote any.
    virtual bool BeforeTick(LevelSession& session) = 0;
    // No more input will come.
    virtual bool IsDone() const = 0;
};

struct RunResult {
    enum class EEnd { Success, Fail, InputsDone, TickLimit };
    EEnd End = EEnd::TickLimit;
    int32_t Ticks = 0;
};
const char* EndName(RunResult::EEnd end);

// How a run ticks its session: a caller that times or counts the ticks gives its own.
class ISessionTicker {
public:
    virtual ~ISessionTicker() = default;
    // Ticks the session once; `fed` tells whether the input source wrote inputs for this tick.
    virtual void Tick(LevelSession& session, bool fed) = 0;
};

// Ticks until the board is at rest (IsAtRest) and either the level has ended or the inputs are done, or
// until `maxTicks` ticks ran; a tick for which the source wrote inputs always runs. Without an input source
// the inputs count as done. Without a ticker the session ticks itself.
RunResult RunLevel(LevelSession& session, IInputSource* input, int32_t maxTicks, ISessionTicker* ticker = nullptr);

} // namespace orvel::tools::m3sim
