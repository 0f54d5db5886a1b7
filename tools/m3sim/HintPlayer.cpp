/*
 * Plays a level by feeding touches into the session's context before each tick. BeforeTick first
 * completes a touch begun earlier, then checks the reasons to stop or wait, then serves the
 * tutorial, and only without a tutorial asks ChooseMove for a hint or a special to tap. A touch
 * takes two calls: the first puts the finger down and stores the move, the next sends both cells.
 */
#include "tools/m3sim/HintPlayer.h"

#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/board/hints/SwapTipsData.h"
#include "match3/engine/core/interface/ActionParams.h"

namespace orvel::tools::m3sim {

using namespace orvel::match3;

namespace {

// Stands in for the second cell's coordinates while the finger is down and has not yet been
// released or swiped.
constexpr int32_t kFingerDown = -10000;
// Touches in a row that used no move before the player gives up.
constexpr int32_t kMaxIdleMoves = 8;

} // namespace

TutorialMove GetTutorialMove(Chessboard& board) {
    Tutorial& tutorial = board.GetTutorial();
    const config::PBTutorial::Step* step = tutorial.GetTutorialStep();
    // An empty TutorialMove has kind None, which BeforeTick treats as nothing to send yet.
    if (step == nullptr || !tutorial.IsRunning()) {
        return {};
    }
    const auto type = step->has_finish() ? step->finish().finish_type() : config::PBTutorialFinish::EType_None;
    const auto& poses = step->finish().finish_poses();
    switch (type) {
    case config::PBTutorialFinish::EType_Swap:
    case config::PBTutorialFinish::EType_SwapOneway:
        // A step that lists too few cells breaks out of the switch and ends as Skip, so a run does
        // not hang on a step it cannot serve.
        if (poses.size() >= 2) {
            return {TutorialMove::EKind::Swipe, board.GetPos(poses[0]), board.GetPos(poses[1])};
        }
        break;
    case config::PBTutorialFinish::EType_Click:
        if (!poses.empty()) {
            return {TutorialMove::EKind::Tap, board.GetPos(poses[0]), int2{-1, -1}};
        }
        break;
    case config::PBTutorialFinish::EType_None:
        return {TutorialMove::EKind::AnyTouch};
    default:
        break;
    }
    return {TutorialMove::EKind::Skip};
}

std::optional<std::pair<int2, int2>> FirstHintSwap(const std::vector<IActionParam*>& actions) {
    for (const IActionParam* param : actions) {
        if (param->ActionType() != EActionType::SwapTips) {
            continue;
        }
        // The cast relies on the ActionType check above. Only an Update message with at least one
        // swap counts; others are passed over and the search goes on.
        const auto* tips = static_cast<const SwapTipsParam*>(param);
        if (tips->State == ESwapTipsState::Update && !tips->SwapTipPosesList.empty()) {
            return std::pair{tips->SwapTipPosesList.front().Pos1, tips->SwapTipPosesList.front().Pos2};
        }
    }
    return std::nullopt;
}

std::optional<int2> FindTappableSpecial(const Chessboard& board) {
    for (Cell* cell : board.Cells()) {
        ChipHandle chip;
        if (cell->IsSwapable() && cell->TryGetFristDestroyableChip(chip) &&
            chip.BonusType() != config::EBonusType_None) {
            return cell->Pos();
        }
    }
    return std::nullopt;
}

std::optional<HintPlayer::Touch> HintPlayer::ChooseMove(LevelSession& session) {
    Chessboard& board = session.Ctx().GetChessboard();
    std::vector<SwapTipPoses> tips;
    board.GetSwapTipsData().UpdateSwapTips(tips);
    std::optional<Touch> move;
    // The cells are copied out before the references below are released.
    if (!tips.empty()) {
        move = Touch{tips.front().Pos1, tips.front().Pos2};
    }
    // Each tip's Poses holds a reference that the caller must give back, so this loop covers all
    // tips, not just the one used, and runs before any return.
    for (const SwapTipPoses& tip : tips) {
        tip.Poses.RemoveReference();
    }
    if (move) {
        return move;
    }
    if (const std::optional<int2> special = FindTappableSpecial(board)) {
        return Touch{*special, int2{-1, -1}};
    }
    return std::nullopt;
}

bool HintPlayer::BeforeTick(LevelSession& session) {
    Context& context = session.Ctx();
    // Comes before every other check, because the finger is already down: the second half must
    // follow even if the board is no longer stable or the player is done.
    if (m_Pending) {
        context.TouchCells.push_back({m_Pending->From.x, m_Pending->From.y, m_Pending->To.x, m_Pending->To.y});
        m_Pending.reset();
        m_LastFrame = session.Ticks();
        return true;
    }
    if (m_IsDone) {
        return false;
    }
    if (session.IsFinished()) {
        m_IsDone = true;
        return false;
    }
    Chessboard& board = context.GetChessboard();
    const bool stable = board.IsState(Chessboard::EState::Stable);
    if (session.IsSettled() && stable && board.IsNeedIgnoreInput()) {
        m_IsDone = true; // settled, and the level takes no more moves
        return false;
    }
    // Allows one new touch per tick at most, and none in the tick that completed the last one.
    if (session.Ticks() <= m_LastFrame || !stable || !session.IsReadyForInput()) {
        return false;
    }
    const TutorialMove step = board.HasTutorial() ? GetTutorialMove(board) : TutorialMove{};
    const bool anyTouch = step.Kind == TutorialMove::EKind::AnyTouch;
    const bool skip = step.Kind == TutorialMove::EKind::Skip;
    std::optional<Touch> move;
    if (step.Kind == TutorialMove::EKind::Swipe || step.Kind == TutorialMove::EKind::Tap) {
        move = Touch{step.From, step.To};
    }
    if (anyTouch || skip) {
        // Or-ing keeps a flag that something else has already set for this frame.
        context.IsTouchThisFrame = context.IsTouchThisFrame || anyTouch;
        context.IsSkipTutorialThisFrame = context.IsSkipTutorialThisFrame || skip;
        m_LastFrame = session.Ticks();
        return true;
    }
    // Tutorial moves skip this block, so they count toward neither m_Moves nor m_Idle. With a
    // tutorial present but no step to serve, no hint is played and the call just waits.
    if (!move && !board.HasTutorial()) {
        // The effect of a move shows only at the next choice. If the used-move count has changed
        // since then, the idle run starts over; after eight choices without a change, the ninth
        // attempt stops the player.
        if (board.UseStepCount != m_UsedBefore) {
            m_Idle = 0;
        }
        if (m_Moves >= m_MaxMoves || m_Idle >= kMaxIdleMoves) {
            m_IsDone = true;
            return false;
        }
        m_UsedBefore = board.UseStepCount;
        move = ChooseMove(session);
        if (!move) {
            m_IsDone = true;
            return false;
        }
        ++m_Moves;
        ++m_Idle;
    }
    if (!move) {
        return false;
    }
    context.IsTouchThisFrame = true;
    context.TouchCells.push_back({move->From.x, move->From.y, kFingerDown, kFingerDown});
    m_Pending = move;
    m_LastFrame = session.Ticks();
    return true;
}

} // namespace orvel::tools::m3sim
