// The fall cycle of a cell: Wait (empty or emptying, asking for a chip once its frames have run out),
// Falling (a chip is on its way in), FallEnd (it arrived this tick and may roll on), Stable (at rest).
// Motion is integer: a step covers a distance that grows by the speed every tick, the speed grows by the
// acceleration up to a cap, and an arriving chip that rolls on keeps its speed and overshoot.

#include "match3/engine/board/birth/BirthPattern.h"
#include "match3/engine/board/chessboard/Cell.h"
#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/core/config/Match3Config.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/runtime/Context.h"

#include <algorithm>

namespace orvel::match3 {

template <class Send> void Cell::ForOwnedFallingChips(Send send) const {
    // With messages off the fall itself runs the same; only the reports to the outside are
    // skipped.
    if (!m_Context.WantsFallMessages) {
        return;
    }
    // A multi-cell chip is reported by its anchor only.
    for (const ChipHandle& chip : m_FallingChips) {
        if (chip->Owner == this) {
            send(*chip);
        }
    }
}

// --- state objects ---

void Cell::StableState::OnEnter() {
    // Run on arrival in FallEnd as well as here, because a chip that rolls on from FallEnd leaves
    // the cell without it ever reaching Stable.
    m_Cell.DestroyCollectionIfNeed();
}

void Cell::FallEndState::OnEnter() {
    m_Cell.DestroyCollectionIfNeed();
}

// Runs before the cell enters Falling and after the chips were added to it: the Begin and Execute
// messages go over the cell's falling chips, so a chip added later would miss them. The overshoot
// of the last step becomes the distance already covered in this one.
void Cell::FallingState::Init(int32_t overDist, int2 fromPos, bool isCross, bool isDiagonal) {
    m_FromPos = fromPos;
    m_IsCross = isCross;
    m_IsDiagonal = isDiagonal;
    m_FallingDist = overDist;
    const Match3Config& config = m_Cell.Config();
    m_FallDistance = isDiagonal ? config.FallDiagonalDistance : config.FallStraigntDistance;
    Context& context = m_Cell.GetContext();
    const int2 to = m_Cell.Pos();
    m_Cell.ForOwnedFallingChips(
        [&](const Chip& chip) { ChipFallingParam::Begin(context, chip, fromPos, to, isCross, isDiagonal); });
    // A chip that rolled on is shown part of the way in at once instead of standing at the start
    // for a tick: an overshoot of 20 on a distance of 100 gives 0.2.
    if (overDist >= 1) {
        const float percent = static_cast<float>(overDist) / static_cast<float>(m_FallDistance);
        m_Cell.ForOwnedFallingChips([&](const Chip& chip) {
            ChipFallingParam::Execute(context, chip, fromPos, to, isCross, isDiagonal, percent);
        });
    }
}

void Cell::FallingState::OnTick() {
    const Match3Config& config = m_Cell.Config();
    // The distance grows by the speed as it was, and only then does the speed rise. Entering at 10
    // with an acceleration of 2 and a cap of 13, the ticks cover 10, 12, 13 and 13.
    m_FallingDist += m_Cell.m_FallingSpeed;
    m_Cell.m_FallingSpeed = std::min(config.FallMaxSpeed, m_Cell.m_FallingSpeed + config.FallAcceleration);
    if (m_FallingDist >= m_FallDistance) {
        // What goes past the distance is handed on, so 105 of 100 leaves 5 for the next step. The
        // return keeps a percentage above 1 from being sent; the end of the move is reported by
        // OnExit.
        m_Cell.EnterFallEndState(m_FallingDist - m_FallDistance);
        return;
    }
    Context& context = m_Cell.GetContext();
    const int2 to = m_Cell.Pos();
    const float percent = static_cast<float>(m_FallingDist) / static_cast<float>(m_FallDistance);
    m_Cell.ForOwnedFallingChips([&](const Chip& chip) {
        ChipFallingParam::Execute(context, chip, m_FromPos, to, m_IsCross, m_IsDiagonal, percent);
    });
}

void Cell::FallingState::OnExit() {
    Context& context = m_Cell.GetContext();
    const int2 to = m_Cell.Pos();
    m_Cell.ForOwnedFallingChips(
        [&](const Chip& chip) { ChipFallingParam::End(context, chip, m_FromPos, to, m_IsCross, m_IsDiagonal); });
}

// --- transitions ---

int32_t Cell::GetWaitFrame() const {
    // The frame count outlives the Wait state, so in other states it is stale and reads as 0; a
    // count run below zero reads as 0 too.
    return IsState(EState::Wait) ? std::max(m_WaitState.m_WaitFrame, 0) : 0;
}

void Cell::EnterWaitState(int32_t waitFrame) {
    m_WaitState.m_WaitFrame = waitFrame;
    EnterState(EState::Wait);
    OnDirty();
}

void Cell::EnterFallingState(int32_t speed, int32_t overDist, int2 fromPos, bool isCross, bool isDiagonal) {
    // The configured start speed is the lower limit: a chip that sets off from rest gets it, one
    // that rolls on keeps its higher speed.
    m_FallingSpeed = std::max(speed, Config().FallSpeed);
    m_FallingState.Init(overDist, fromPos, isCross, isDiagonal);
    EnterState(EState::Falling);
    OnDirty();
}

void Cell::EnterFallEndState(int32_t fallingOverDist) {
    // Kept for the cell that pulls the chip onward: PullFallingChips reads it from the source cell
    // as the start distance of the next step.
    m_FallingOverDist = fallingOverDist;
    EnterState(EState::FallEnd);
    OnDirty();
}

// Resets speed and overshoot, so the next chip to leave this cell starts from rest. The state must
// be tested before EnterState replaces it: only a chip that has just arrived is reported as
// settled, while a cell that goes from Wait to Stable, as in InitFill, sends nothing.
void Cell::EnterStableState() {
    m_FallingOverDist = 0;
    m_FallingSpeed = Config().FallSpeed;
    if (IsState(EState::FallEnd)) {
        Context& context = m_Context;
        const int2 pos = m_Pos;
        ForOwnedFallingChips([&](const Chip& chip) { ChipFallStableParam::Execute(context, chip, pos); });
    }
    EnterState(EState::Stable);
    OnDirty();
}

// The result tells whether the PreCellBlockFalling flag was lifted, not whether the state changed:
// a cell can enter Wait here and still return false.
bool Cell::TryEnterWaitFromStable() {
    bool result = false;
    if (HasFlags(ECellFlags::PreCellBlockFalling)) {
        // Looser tests on both sides leave a gap on purpose of the flag: a neighbour above that is
        // blocked but holds a chip able to fall neither lifts the flag here nor lets
        // TryEnterStableFromWait set it.
        auto canFeed = [](const Cell* cell) { return cell != nullptr && !cell->IsBlockedForFalling(); };
        if (IsFallingable() || canFeed(PrevCell) || canFeed(PrevLeftCell) || canFeed(PrevRightCell)) {
            RemoveFlags(ECellFlags::PreCellBlockFalling);
            result = true;
        }
    }
    if (!HasColorMutexChip() && !IsBlockedForFalling()) {
        EnterWaitState(0);
    }
    return result;
}

// Settles a waiting cell for one of two reasons: nothing above can ever feed it, which sets the
// flag and returns true, or its place is taken or blocked, which returns false.
bool Cell::TryEnterStableFromWait() {
    auto neverFeeds = [](const Cell* cell) {
        return cell == nullptr || (!cell->IsFallingable() && cell->IsBlockedForFalling());
    };
    // A cell that already carries the flag skips this branch, so true is returned once for each
    // time the flag is set and repeated passes come to an end.
    if (BirthPoint == nullptr && !HasFlags(ECellFlags::PreCellBlockFalling) && neverFeeds(PrevCell) &&
        neverFeeds(PrevLeftCell) && neverFeeds(PrevRightCell)) {
        SetFlags(ECellFlags::PreCellBlockFalling);
        EnterState(EState::Stable);
        return true;
    }
    if (HasColorMutexChip() || IsBlockedForFalling()) {
        EnterState(EState::Stable);
    }
    return false;
}

// Looks for a chip in a fixed order: straight above, then the two diagonals, or the cell's own
// birth point in place of the diagonals. True means that a fall has begun.
bool Cell::TryFallingFromWait() {
    Cell* prev = PrevCell;
    Cell* left = PrevLeftCell;
    Cell* right = PrevRightCell;
    if (prev != nullptr) {
        if (!prev->IsBlockedForFalling()) {
            const int2 d = prev->Pos() - m_Pos;
            // InitCells may link PrevCell across a gap. A cell one row up differs by (0, 1), sum
            // 1, and is a plain fall; over a gap of one it differs by (0, 2), sum 2, and is a
            // cross.
            const bool isCross = std::abs(d.x) + std::abs(d.y) != 1;
            if (Falling(*prev, isCross, false)) {
                return true;
            }
        }
        // Something still to come down this column: wait for it.
        Cell* blocking = nullptr;
        // The chip and birth point tests come before the blocked test, so a blocked cell that
        // holds a chip able to fall still makes this cell wait. A walk that reaches the top
        // without finding anything leaves no blocker, and the diagonals are tried.
        for (Cell* walk = prev; walk != nullptr; walk = walk->PrevCell) {
            if (walk->IsFallingable() || walk->BirthPoint != nullptr) {
                return false;
            }
            if (walk->IsBlockedForFalling()) {
                blocking = walk;
                break;
            }
        }
        // When the blocker and the cell to its left both carry the flag, PrevRightCell is tried
        // before PrevLeftCell.
        if (blocking != nullptr && blocking->HasFlags(ECellFlags::MultiGridBlockFalling) &&
            blocking->LeftCell != nullptr && blocking->LeftCell->HasFlags(ECellFlags::MultiGridBlockFalling)) {
            std::swap(left, right);
        }
        // Under such a blocker a cell holds back from sliding while the cell below it is still
        // moving and a settled neighbour sits under a blocker of the same kind.
        if (prev->HasFlags(ECellFlags::MultiGridBlockFalling) && NextCell != nullptr &&
            !NextCell->IsState(EState::Stable)) {
            auto stuckBeside = [](const Cell* side) {
                return side != nullptr && side->IsState(EState::Stable) && side->PrevCell != nullptr &&
                       side->PrevCell->HasFlags(ECellFlags::MultiGridBlockFalling);
            };
            if (stuckBeside(LeftCell) || stuckBeside(RightCell)) {
                return false;
            }
        }
    }
    // A cell with a birth point takes nothing from the sides: once the column above has nothing to
    // give, it makes its own chip.
    if (BirthPoint == nullptr) {
        // A chip slides sideways only when the cell straight under it is settled.
        auto canSlide = [](const Cell* feeder) {
            return feeder != nullptr && feeder->IsFallingable() && !feeder->IsBlockedForFalling() &&
                   (feeder->NextCell == nullptr || feeder->NextCell->IsState(EState::Stable));
        };
        if (canSlide(left) && Falling(*left, false, true)) {
            return true;
        }
        if (canSlide(right)) {
            return Falling(*right, false, true);
        }
        return false;
    }
    return BirthFalling();
}

// Needs a birth point. Sources are asked in turn until one gives a chip: the completed-level birth
// when the goals are met, the point's normal birth, then the default pattern.
bool Cell::BirthFalling() {
    Chessboard& board = GetChessboard();
    ChipHandle chip;
    bool born = false;
    if (board.IsCompleted()) {
        born = BirthPoint->TryCompletedBirthChip(m_Context, *this, chip);
    }
    if (!born) {
        born = BirthPoint->TryBirthChip(m_Context, *this, chip);
    }
    if (!born) {
        BirthPattern* fallback = m_Context.GetBirthPatternGroup().GetBirthPattern(config::EChipType_BirthPoint, 0);
        born = fallback != nullptr && fallback->TryBirthChip(m_Context, *this, chip);
    }
    if (!born || !chip.IsVaild()) {
        return false;
    }
    // The chip is put into its whole bottom row before the board registers it and before any cell
    // starts to fall, since the fall messages read the cells' chips. A chip of width 3 born at x =
    // 4 also goes into 5 and 6; places without a cell are passed over.
    AddChip(chip);
    const int32_t width = static_cast<int32_t>(chip->Width());
    for (int32_t k = 1; k < width; ++k) {
        if (Cell* cell = board.GetCell(int2{m_Pos.x + k, m_Pos.y})) {
            cell->AddChip(chip);
        }
    }
    board.OnChipSpawned(*chip);
    ChipBirthParam::Execute(m_Context, ChipInfo::FromChip(*chip, int2{m_Pos.x, m_Pos.y + 1}));
    const int32_t speed = Config().FallSpeed;
    EnterFallingState(speed, 0, int2{m_Pos.x, m_Pos.y + 1}, false, false);
    for (int32_t k = 1; k < width; ++k) {
        if (Cell* cell = board.GetCell(int2{m_Pos.x + k, m_Pos.y})) {
            cell->EnterFallingState(speed, 0, cell->Pos() + int2{0, 1}, false, false);
        }
    }
    return true;
}

// Moves what can fall from the given cell into this one and starts the fall. Single chips move one
// by one; a multi-cell chip moves as a whole and changes the state of all cells it leaves or
// enters. False means that nothing moved and no state changed.
bool Cell::PullFallingChips(Cell& from, bool isCross, bool isDiagonal) {
    Chessboard& board = GetChessboard();
    bool movedSingle = false;
    ListHandle<Cell*> vacated;
    ListHandle<Cell*> filled;
    // Goes backwards because RemoveChip shortens this list. The index is tested again each time in
    // case a removal took out more than one entry.
    for (int i = static_cast<int>(from.m_FallingChips.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(from.m_FallingChips.size())) {
            continue;
        }
        // A copy of the handle, as a reference into the list would not survive the removal below.
        const ChipHandle chip = from.m_FallingChips[i];
        if (!chip->IsMultiGrid()) {
            from.RemoveChip(chip);
            AddChip(chip);
            movedSingle = true;
            continue;
        }
        // A multi-cell chip moves straight only, and only when pulled from its anchor cell;
        // otherwise each cell under it could move it again.
        if (isDiagonal || chip->Owner != &from || !chip->GridOwners.IsVaild()) {
            continue;
        }
        if (!vacated.IsVaild()) {
            vacated = GetPool().GetList<Cell*>();
            filled = GetPool().GetList<Cell*>();
        }
        // A copy: each removal shortens the chip's own list.
        ListHandle<Cell*> owners = GetPool().GetList<Cell*>();
        owners.List() = chip->GridOwners.Item->List;
        for (int k = owners.Count() - 1; k >= 0; --k) {
            owners[k]->RemoveChip(chip);
            if (!vacated.Contains(owners[k])) {
                vacated.Add(owners[k]);
            }
        }
        owners.RemoveReference();
        // Cells covered both before and after the move must not be left waiting, so they are taken
        // off the vacated list. A 2 x 2 chip going from (3, 4) to (3, 3) fills rows 3 and 4 and
        // vacates only (3, 5) and (4, 5).
        for (uint32_t row = 0; row < chip->Height(); ++row) {
            for (uint32_t column = 0; column < chip->Width(); ++column) {
                Cell* cell = board.GetCell(m_Pos + int2{static_cast<int32_t>(column), static_cast<int32_t>(row)});
                if (cell == nullptr) {
                    continue;
                }
                cell->AddChip(chip);
                if (!filled.Contains(cell)) {
                    filled.Add(cell);
                }
                vacated.Remove(cell);
            }
        }
    }
    const bool movedMulti = vacated.IsVaild();
    if (!movedSingle && !movedMulti) {
        return false;
    }
    // Read before any state changes: a tall chip's old anchor cell can be among the filled ones,
    // and entering Falling overwrites its speed.
    const int32_t speed = from.m_FallingSpeed;
    const int32_t overDist = from.m_FallingOverDist;
    const int32_t interval = Config().FallInterval;
    if (!movedMulti) {
        // A chip that leaves from rest makes its old cell wait the fall interval, which spaces out
        // the chips behind it; one that is rolling through leaves no delay.
        const int32_t wait = from.IsState(EState::Stable) ? interval : 0;
        EnterFallingState(speed, overDist, from.Pos(), isCross, isDiagonal);
        from.EnterWaitState(wait);
        return true;
    }
    for (int i = 0; i < filled.Count(); ++i) {
        filled[i]->EnterFallingState(speed, overDist, filled[i]->Pos() + int2{0, 1}, isCross, isDiagonal);
    }
    for (int i = 0; i < vacated.Count(); ++i) {
        vacated[i]->EnterWaitState(vacated[i]->IsState(EState::Stable) ? interval : 0);
    }
    vacated.RemoveReference();
    filled.RemoveReference();
    return true;
}

} // namespace orvel::match3
