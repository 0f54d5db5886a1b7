/*
 * Runs the level's tutorial one step at a time. Init takes the data, FireTutorialIfNeed marks the
 * current step as running and sends its highlights, hints, text and UI types out, and
 * FinishTutorial ends it and moves the step index on. The index and the running flag are the whole
 * progress: an index equal to the step count means the tutorial is over. CouldTouch filters
 * touches by the finish condition of the running step.
 */
#include "match3/engine/board/level/Tutorial.h"

#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/interface/LevelEvent.h"
#include "match3/engine/core/runtime/Context.h"
#include "match3/engine/core/util/TutorialUtility.h"

#include <algorithm>

namespace orvel::match3 {

namespace {

using Finish = config::PBTutorialFinish;

bool Contains(const std::vector<int2>& list, int2 pos) {
    return std::find(list.begin(), list.end(), pos) != list.end();
}

} // namespace

Tutorial::Tutorial(Context& context, IListener& listener) : m_Context(context), m_Listener(listener) {
    m_HighlightChips.reserve(32);
    m_HighlightCells.reserve(16);
    m_UITypes.reserve(4);
}

void Tutorial::Init(const config::PBTutorial* data) {
    // A tutorial that is not held is stored as null, so every query below answers as if the level
    // had none.
    m_Data = data != nullptr && !TutorialUtility::IsFrontPropTutorial(data) ? data : nullptr;
    m_TutorialStepIndex = 0;
    m_IsRunning = false;
    if (HasTutorial()) {
        m_Listener.OnStart();
    }
}

const config::PBTutorial::Step* Tutorial::GetTutorialStep() const {
    if (m_Data == nullptr || m_TutorialStepIndex < 0 || m_TutorialStepIndex >= m_Data->steps_size()) {
        return nullptr;
    }
    return &m_Data->steps(m_TutorialStepIndex);
}

bool Tutorial::IsPropTutorialLevel(EPropId propId) const {
    return m_Data != nullptr && TutorialUtility::IsPropTutorial(m_Data, propId);
}

std::optional<config::PBCellPos> Tutorial::GetTutorialStepKiteTarget() const {
    const config::PBTutorial::Step* step = GetTutorialStep();
    if (step == nullptr || !step->has_kite() || step->kite().poses_size() == 0) {
        return std::nullopt;
    }
    return step->kite().poses(0);
}

bool Tutorial::CouldTouch(int2 from, int2 to) const {
    if (!m_IsRunning) {
        // Also the answer for a level without a tutorial or between two steps, so false alone does
        // not mean that a step refused the touch.
        return false;
    }
    const config::PBTutorial::Step* step = GetTutorialStep();
    if (step == nullptr || !step->has_finish()) {
        return true;
    }
    const Finish& finish = step->finish();
    const Chessboard& board = m_Context.GetChessboard();
    const auto& poses = finish.finish_poses();
    switch (finish.finish_type()) {
    case Finish::EType_Click:
        // Only a tap can pass a click step; a swap or a finger going down carries another second
        // position.
        if (to != kTapPos) {
            return false;
        }
        if (poses.empty()) {
            return from.x >= 0 && from.y >= 0;
        }
        for (const config::PBCellPos& pos : poses) {
            if (board.GetPos(pos) == from) {
                return true;
            }
        }
        return false;
    case Finish::EType_Swap: {
        // Both ends are needed below; with fewer than two positions no swap passes.
        if (poses.size() < 2) {
            return false;
        }
        const int2 first = board.GetPos(poses[0]);
        const int2 second = board.GetPos(poses[1]);
        return (from == first && to == second) || (from == second && to == first);
    }
    case Finish::EType_SwapOneway:
        if (poses.size() < 2) {
            return false;
        }
        return from == board.GetPos(poses[0]) && to == board.GetPos(poses[1]);
    case Finish::EType_ClickProp:
        // The step awaits a tool choice, which arrives through FinishClickPropTutorialIfNeed, so
        // the board takes no touch meanwhile.
        return false;
    default:
        return true;
    }
}

bool Tutorial::HasCell(int2 pos) const {
    return m_Context.GetChessboard().GetCell(pos) != nullptr;
}

void Tutorial::FillHighlights(const config::PBTutorial::Step& step) {
    m_HighlightChips.clear();
    m_HighlightCells.clear();
    if (!step.has_mask()) {
        return;
    }
    const Chessboard& board = m_Context.GetChessboard();
    for (const config::PBCellPos& levelPos : step.mask().grid_poses()) {
        const int2 pos = board.GetPos(levelPos);
        // Positions without a cell are dropped, so the list sent to the view names existing cells
        // only.
        if (HasCell(pos)) {
            m_HighlightCells.push_back(pos);
        }
    }
    // A cell cut out whole is lit with its contents; its chips are not raised on their own.
    for (const config::PBCellPos& levelPos : step.mask().poses()) {
        const int2 pos = board.GetPos(levelPos);
        const Cell* cell = board.GetCell(pos);
        if (cell == nullptr || Contains(m_HighlightCells, pos)) {
            continue;
        }
        for (const ChipHandle& chip : cell->Chips()) {
            const int32_t key = chip.Key();
            // A chip found in several of the listed cells is raised once.
            if (std::find(m_HighlightChips.begin(), m_HighlightChips.end(), key) == m_HighlightChips.end()) {
                m_HighlightChips.push_back(key);
            }
        }
    }
}

void Tutorial::FireTutorialIfNeed() {
    const config::PBTutorial::Step* step = GetTutorialStep();
    // Makes repeated calls harmless: a step already shown is not sent again, and nothing happens
    // after the last one.
    if (m_IsRunning || step == nullptr) {
        return;
    }
    m_IsRunning = true;
    FillHighlights(*step);

    const Chessboard& board = m_Context.GetChessboard();
    ListHandle<int2> hintPoses = m_Context.GetPool().GetList<int2>();
    if (step->has_finish()) {
        const auto& poses = step->finish().finish_poses();
        if (step->finish().finish_type() == Finish::EType_Click) {
            // A tap gesture only for a single cell.
            if (poses.size() == 1) {
                hintPoses.Add(board.GetPos(poses[0]));
            }
        } else {
            // Other finish types give at most two positions, for a swap its two cells in the order
            // of the data.
            for (int i = 0; i < poses.size() && i < 2; ++i) {
                hintPoses.Add(board.GetPos(poses[i]));
            }
        }
    }

    float2 textOffset;
    std::string_view textKey;
    if (step->has_text()) {
        textOffset = {step->text().x(), step->text().y()};
        textKey = step->text().key();
    }

    m_UITypes.clear();
    if (step->has_ui()) {
        // The single type goes first, then the list, so the view gets both forms as one sequence.
        m_UITypes.push_back(step->ui().ui_type());
        for (int type : step->ui().ui_types()) {
            m_UITypes.push_back(type);
        }
    }

    TutorialActionParam::FireTutorial(m_Context, m_HighlightChips, m_HighlightCells, hintPoses.List(), textOffset,
                                      textKey, m_UITypes);
    // The pooled list is given back only after the call that reads it.
    hintPoses.RemoveReference();
}

bool Tutorial::FinishTutorial(EFinishType finishType, bool skip) {
    const config::PBTutorial::Step* step = GetTutorialStep();
    if (!m_IsRunning || step == nullptr) {
        return false;
    }
    // A running swap step ignores a reported click and stays shown. A step without a finish
    // condition gets past this test with any type.
    if (!skip && step->has_finish() && step->finish().finish_type() != finishType) {
        return false;
    }

    // Cleared before the next step is fired below, since FireTutorialIfNeed does nothing while a
    // step is running.
    m_IsRunning = false;
    // Must come before the lists are emptied: the view is told which chips and cells to release.
    TutorialActionParam::FinishTutorial(m_Context, m_HighlightChips, m_HighlightCells);
    m_HighlightChips.clear();
    m_HighlightCells.clear();

    if (skip) {
        // One past the last step, so GetTutorialStep returns null from here on.
        m_TutorialStepIndex = m_Data->steps_size();
    } else {
        if (!step->newbie().empty()) {
            LevelEventParam::SendNewbie(m_Context, step->newbie());
        }
        if (TutorialUtility::IsSwapTutorialStep(*step)) {
            LevelEventParam::SendAdjust(m_Context, ELevelAdjustType::TutorialSwap, 0);
        }
        if (TutorialUtility::IsGoalTutoralStep(*step)) {
            LevelEventParam::SendAdjust(m_Context, ELevelAdjustType::TutorialGoal, 0);
        }
        // False for clicks on the board and swaps: the next step then stays hidden until
        // FireTutorialIfNeed is called from outside.
        const bool showNextAtOnce = !step->has_finish() || step->finish().finish_type() == Finish::EType_None ||
                                    step->finish().finish_type() == Finish::EType_ClickProp;
        // The flag above is worked out from the step that just ended. With three steps, ending
        // index 2 gives 3, and the call below finds nothing to show.
        ++m_TutorialStepIndex;
        if (showNextAtOnce) {
            FireTutorialIfNeed();
        }
    }

    // Reached only when a step has just ended, so the listener hears of the finish once; later
    // calls return early because nothing is running.
    if (!HasTutorial()) {
        m_Listener.OnFinish();
    }
    return true;
}

bool Tutorial::FinshSwapTutorialIfNeed() {
    // The second call runs only if the first ended nothing. Otherwise one swap could end two
    // steps: a step without a finish condition ends on the first call and shows the next at once,
    // which might be a one-way swap.
    return FinishTutorial(Finish::EType_Swap) || FinishTutorial(Finish::EType_SwapOneway);
}

} // namespace orvel::match3
