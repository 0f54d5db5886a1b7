/*
 * Plays a level by feeding touches into the Context and ticking the run. Play is the loop: it
 * ticks until the board is ready, serves a tutorial step if there is one, and otherwise tries a
 * hint and then a special. Every helper advances the run through Tick, which alone counts ticks
 * and notes the end, so a helper that ticks more than once has to stop when Tick returns true.
 */
#include "match3/support/HintBot.h"

#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/interface/MatchActionParam.h"
#include "tools/m3sim/HintPlayer.h"

namespace orvel::match3::test {

namespace {

// Stand in the second cell of a touch entry, where a swipe has its target: one marks the finger
// going down, the other a release on the same cell.
constexpr int2 kFingerDown{-10000, -10000};
constexpr int2 kTap{-1, -1};
// Stable ticks without progress before the bot gives up on its current plan for one move.
constexpr int32_t kStuckTicks = 120;

} // namespace

const char* HintBot::EndName(EEnd end) {
    switch (end) {
    case EEnd::Success:
        return "success";
    case EEnd::Fail:
        return "GameFail";
    case EEnd::ReshuffleFail:
        return "ReshuffleFail";
    default:
        return "none";
    }
}

bool HintBot::Tick() {
    m_Run.Tick();
    ++m_Result.Ticks;
    for (IActionParam* param : m_Run.Messages(EActionType::MatchAction)) {
        // With several end messages in one tick the last one decides.
        switch (static_cast<MatchActionParam*>(param)->MatchActionType) {
        case EMatchActionType::GameSuccess:
            m_Result.End = EEnd::Success;
            break;
        case EMatchActionType::GameFail:
            m_Result.End = EEnd::Fail;
            break;
        case EMatchActionType::ReshuffleFail:
            m_Result.End = EEnd::ReshuffleFail;
            break;
        default:
            break;
        }
    }
    // The board's own state also ends the run when the tick brought no end message.
    if (m_Result.End == EEnd::None && m_Run.Board().IsState(Chessboard::EState::Success)) {
        m_Result.End = EEnd::Success;
    }
    return m_Result.End != EEnd::None;
}

bool HintBot::IsReady() const {
    Chessboard& board = m_Run.Board();
    return board.IsState(Chessboard::EState::Stable) && board.IsStable() && !board.IsSwaping() &&
           !board.IsNeedIgnoreInput();
}

void HintBot::Swipe(int2 from, int2 to) {
    Context& ctx = m_Run.Ctx();
    ctx.IsTouchThisFrame = true;
    ctx.TouchCells.push_back({from.x, from.y, kFingerDown.x, kFingerDown.y});
    // The level ended on the finger going down, so the second half of the gesture is dropped.
    if (Tick()) {
        return;
    }
    ctx.TouchCells.push_back({from.x, from.y, to.x, to.y});
    Tick();
}

void HintBot::Tap(int2 pos) {
    Context& ctx = m_Run.Ctx();
    ctx.IsTouchThisFrame = true;
    ctx.TouchCells.push_back({pos.x, pos.y, kFingerDown.x, kFingerDown.y});
    if (Tick()) {
        return;
    }
    ctx.TouchCells.push_back({pos.x, pos.y, kTap.x, kTap.y});
    Tick();
}

bool HintBot::ServeTutorialStep() {
    using tools::m3sim::TutorialMove;
    const TutorialMove step = tools::m3sim::GetTutorialMove(m_Run.Board());
    switch (step.Kind) {
    case TutorialMove::EKind::None:
        return false;
    case TutorialMove::EKind::Swipe:
        Swipe(step.From, step.To);
        break;
    case TutorialMove::EKind::Tap:
        Tap(step.From);
        break;
    case TutorialMove::EKind::AnyTouch:
        // Any touch, on the board or beside it.
        m_Run.Ctx().IsTouchThisFrame = true;
        Tick();
        break;
    case TutorialMove::EKind::Skip:
        m_Run.Ctx().IsSkipTutorialThisFrame = true;
        Tick();
        break;
    }
    // Reached by every kind except None, so a skipped step is counted as well.
    ++m_Result.TutorialSteps;
    return true;
}

bool HintBot::PlayHint() {
    Context& ctx = m_Run.Ctx();
    // The request is answered among the messages of the tick that follows, so that tick has to run
    // before they are read.
    ctx.NeedSwapTipsData = true;
    // True here means the tick was spent and the level is over, not that a move was made.
    if (Tick()) {
        return true;
    }
    for (IActionParam* param : m_Run.Messages(EActionType::SwapTips)) {
        auto* tips = static_cast<SwapTipsParam*>(param);
        if (tips->State != ESwapTipsState::Update || tips->SwapTipPosesList.empty()) {
            continue;
        }
        const int2 from = tips->SwapTipPosesList.front().Pos1;
        const int2 to = tips->SwapTipPosesList.front().Pos2;
        if (!IsReady()) {
            return true; // the hint's tick changed the board; look again
        }
        ++m_Result.Moves;
        Swipe(from, to);
        return true;
    }
    return false;
}

bool HintBot::TapSpecial() {
    const std::optional<int2> special = tools::m3sim::FindTappableSpecial(m_Run.Board());
    if (!special) {
        return false;
    }
    ++m_Result.Moves;
    Tap(*special);
    return true;
}

HintBot::Result HintBot::Play(int32_t maxTicks) {
    m_Result = {};
    m_Run.Ctx().OnStart();
    int32_t stuck = 0;
    // The cap is checked between rounds only. A hint tick plus a two-tick swipe started at
    // maxTicks - 1 ends at maxTicks + 2.
    while (m_Result.End == EEnd::None && m_Result.Ticks < maxTicks) {
        if (!IsReady()) {
            stuck = 0;
            Tick();
            continue;
        }
        if (m_Run.Board().HasTutorial()) {
            if (!ServeTutorialStep()) {
                Tick();
            }
            continue;
        }
        const uint32_t before = m_Run.Board().UseStepCount;
        // From 120 stuck rounds on, the hint is no longer asked for and only a special is tried,
        // until a used step or an unready board sets the count back to 0.
        const bool played = (stuck < kStuckTicks && PlayHint()) || TapSpecial();
        if (!played) {
            Tick();
        }
        // Progress is judged by the board's step count, so a swipe that used no step still adds 1.
        stuck = m_Run.Board().UseStepCount == before ? stuck + 1 : 0;
    }
    m_Result.UsedSteps = m_Run.Board().UseStepCount;
    if (m_Result.End == EEnd::None) {
        Chessboard& board = m_Run.Board();
        m_Result.Note = "no end after " + std::to_string(m_Result.Ticks) + " ticks: board state " +
                        std::to_string(static_cast<int32_t>(board.GetBoardState())) + ", " +
                        std::to_string(board.LeftSteps()) + " moves left, stable " + (board.IsStable() ? "yes" : "no") +
                        ", tutorial " + (board.HasTutorial() ? "yes" : "no");
    }
    return m_Result;
}

} // namespace orvel::match3::test
