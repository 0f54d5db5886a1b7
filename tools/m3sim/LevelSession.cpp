/*
 * Runs one level without a display: Start builds the context, each Tick advances the engine and a
 * simulated clock by one step, and RunLevel loops over input and ticks until an end is reached.
 * Start must succeed before Tick or the state queries, since they use m_Context unchecked. The
 * engine's messages are traced if wanted and then returned after every step, and state hashes are
 * taken after that. The clock slot is global, so a session installs its own clock before working.
 */
#include "tools/m3sim/LevelSession.h"

#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/core/interface/ActionParam.h"
#include "match3/engine/core/interface/Match3.h"
#include "tools/m3sim/MessageTrace.h"
#include "tools/m3sim/StateHash.h"

namespace orvel::tools::m3sim {

using namespace orvel::match3;

namespace {
// Simulated time per tick, independent of how long the tick really takes.
constexpr double kTickSeconds = 1.0 / 60.0;
}

LevelSession::LevelSession(const Match3Config& config) : m_Config(config) {}

LevelSession::~LevelSession() {
    if (m_Context) {
        // Messages go back while the context that lists them still exists.
        ReturnMessages();
        m_Context->Destroy();
        m_Context.reset();
    }
    // Another session may have installed its clock since; that one must stay in place.
    if (Match3::Clock == &m_Clock) {
        Match3::Clock = nullptr;
    }
}

bool LevelSession::Start(const PBLevelDef& level, const SessionOptions& options, std::string& error) {
    Match3::Clock = &m_Clock;
    m_KeepHashes = options.keepHashes;
    m_KeepTrace = options.keepTrace;
    m_Context = std::make_unique<Context>(m_Config);
    // Without a trace nothing reads the chips' fall messages.
    m_Context->WantsFallMessages = m_KeepTrace;
    ContextInit init;
    init.levelName = options.levelName;
    init.challengeTimes = options.challengeTimes;
    init.abTest = options.abTest;
    init.level = &level;
    init.recoverData = options.recover;
    init.replay = options.replay;
    init.useProps = options.useProps;
    init.levelType = options.levelType;
    init.levelMode = options.levelMode;
    if (!m_Context->Init(init)) {
        error = "the engine refused level " + options.levelName + " (see the log)";
        m_Context.reset();
        return false;
    }
    if (m_KeepTrace) {
        // Messages raised by Init are traced as frame -1, apart from those of the first tick.
        AppendTrace(*m_Context, -1, m_Trace);
    }
    ReturnMessages();
    if (m_KeepHashes) {
        m_StartHash = StateHash(*m_Context);
    }
    return true;
}

// Hands each message back through Return and then clears the list, so none is returned twice.
// Tracing must come before this call.
void LevelSession::ReturnMessages() {
    for (IActionParam* param : m_Context->Actions) {
        param->Return();
    }
    m_Context->Actions.clear();
}

void LevelSession::Tick() {
    // Installed on every tick, not only in Start, so that sessions ticked in turn each run on
    // their own clock.
    Match3::Clock = &m_Clock;
    if (!m_IsStarted) {
        m_IsStarted = true;
        m_Context->OnStart();
    }
    // Read before Update so that the trace carries the frame this tick began with.
    const int32_t frame = m_Context->GetTickSchedule().Frame();
    m_Context->Update();
    if (m_KeepTrace) {
        AppendTrace(*m_Context, frame, m_Trace);
    }
    ReturnMessages();
    if (m_KeepHashes) {
        m_Hashes.push_back(StateHash(*m_Context));
    }
    m_Clock.AdvanceSeconds(kTickSeconds);
}

bool LevelSession::IsSettled() const {
    const Chessboard& board = m_Context->GetChessboard();
    // An ended board runs no cascade step, so its cells stay marked as changed.
    return board.IsStable() && (!board.IsCellDirty() || IsFinished()) && !board.IsSwaping() &&
           m_Context->GetTickSchedule().Count() == 0;
}

bool LevelSession::IsReadyForInput() const {
    const Chessboard& board = m_Context->GetChessboard();
    return IsSettled() && board.IsState(Chessboard::EState::Stable) && !board.IsNeedIgnoreInput();
}

bool LevelSession::IsAtRest() const {
    // Unlike IsReadyForInput, this also holds for an ended level and for a board that ignores
    // input, so a run can finish there.
    return IsSettled() && (m_Context->GetChessboard().IsState(Chessboard::EState::Stable) || IsFinished());
}

bool LevelSession::IsFinished() const {
    const Chessboard& board = m_Context->GetChessboard();
    return board.IsState(Chessboard::EState::Success) || board.IsState(Chessboard::EState::Fail);
}

const char* EndName(RunResult::EEnd end) {
    switch (end) {
    case RunResult::EEnd::Success:
        return "success";
    case RunResult::EEnd::Fail:
        return "fail";
    case RunResult::EEnd::InputsDone:
        return "inputs-done";
    case RunResult::EEnd::TickLimit:
        return "tick-limit";
    }
    return "?";
}

RunResult RunLevel(LevelSession& session, IInputSource* input, int32_t maxTicks, ISessionTicker* ticker) {
    RunResult result;
    // The limit is compared with the session's total ticks, so ticks made before this call count
    // too. If it is reached, result.End keeps its initial value.
    while (session.Ticks() < maxTicks) {
        const bool fed = input != nullptr && input->BeforeTick(session);
        // A tick that was just fed never ends the run, since its input still has to be processed.
        if (!fed && session.IsAtRest()) {
            if (session.IsFinished()) {
                result.End = session.Ctx().GetChessboard().IsState(Chessboard::EState::Success)
                                 ? RunResult::EEnd::Success
                                 : RunResult::EEnd::Fail;
                break;
            }
            // With input left but not yet due, a resting board keeps ticking. The finished check
            // above comes first, so a won level reports success even when the inputs are also used
            // up.
            if (input == nullptr || input->IsDone()) {
                result.End = RunResult::EEnd::InputsDone;
                break;
            }
        }
        if (ticker != nullptr) {
            // The ticker replaces session.Tick and must advance the session itself, or the loop
            // never reaches maxTicks.
            ticker->Tick(session, fed);
        } else {
            session.Tick();
        }
    }
    result.Ticks = session.Ticks();
    return result;
}

} // namespace orvel::tools::m3sim
