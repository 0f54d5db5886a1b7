/*
 * Scatters three tins when the box breaks. OnDestroyed gathers the box's own mark cells, asks
 * GetSelectCell for a target per tin and leaves flight, hit and spawn to
 * ChipCollectionCreator::SendPiece.
 */
#include "match3/engine/chips/spawners/ChipTinBox.h"

#include "match3/engine/board/birth/BirthPattern.h"
#include "match3/engine/board/chessboard/Cell.h"
#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/chips/spawners/ChipCollectionCreator.h"
#include "match3/engine/core/config/Match3Config.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/runtime/Context.h"
#include "match3/engine/core/runtime/Random.h"

#include <algorithm>

namespace orvel::match3 {

uint32_t ChipTinBox::GetTinDirection() const {
    const BirthPattern* pattern =
        GetContext().GetBirthPatternGroup().GetBirthPattern(config::EChipType_TinBox, PatternId);
    return pattern != nullptr ? pattern->Width() : 0;
}

bool ChipTinBox::IsCanSelect(const Cell& cell) {
    if (cell.IsLock()) {
        return false;
    }
    ChipHandle top;
    // A waiting cell passes whatever it holds; otherwise a cell with chips needs a colour piece as
    // its first destroyable chip.
    return cell.IsState(Cell::EState::Wait) || cell.Chips().empty() ||
           (cell.TryGetFristDestroyableChip(top) && top->ChipType() == config::EChipType_Color);
}

Cell* ChipTinBox::GetSelectCell(const PoolVector<Cell*>& markCells) const {
    ListHandle<Cell*> candidates = GetContext().GetPool().GetList<Cell*>();
    for (Cell* cell : GetChessboard().Cells()) {
        // Mark cells are kept out of the first pass and are considered only when the rest of the
        // board offers nothing.
        if (std::find(markCells.begin(), markCells.end(), cell) == markCells.end() && IsCanSelect(*cell)) {
            candidates.Add(cell);
        }
    }
    if (candidates.Count() == 0) {
        for (Cell* cell : markCells) {
            if (IsCanSelect(*cell)) {
                candidates.Add(cell);
            }
        }
    }
    Cell* chosen = candidates.Count() > 0 ? GetRandom().Get(candidates.List()) : nullptr;
    // The chosen cell is read out before the list goes back to the pool.
    candidates.RemoveReference();
    return chosen;
}

void ChipTinBox::OnDestroyed(DestroyParam&) {
    Context& context = GetContext();
    ListHandle<Cell*> markCells = context.GetPool().GetList<Cell*>();
    if (const std::vector<CellMark>* marks = GetChessboard().GetMarks(config::EChipType_TinBoxMark)) {
        for (const CellMark& mark : *marks) {
            // Marks without a cell, or belonging to another pattern, are left out.
            if (mark.Owner != nullptr && mark.Data->pattern_id() == PatternId) {
                markCells.Add(mark.Owner);
            }
        }
    }
    SpawnParam tin;
    tin.ChipId = Config().GetChipId(config::EChipType_Tin);
    tin.PatternId = GetTinDirection();
    const int32_t flyFrame = Config().CollectionCreatorFlyFrame;
    for (int32_t index = 0; index < 3; ++index) {
        // Candidates are gathered anew for each tin, because SendPiece locks the cell it aims at
        // and IsCanSelect then refuses it; this keeps tins in flight from sharing a cell. When
        // nothing is selectable, that tin is dropped.
        Cell* cell = GetSelectCell(markCells.List());
        if (cell == nullptr) {
            continue;
        }
        // The last argument leaves the level goal as it is, unlike the collection pieces.
        ChipCollectionCreator::SendPiece(*this, *cell, tin, config::EChipType_Tin, ELockSource::TinBox, flyFrame, index,
                                         false);
    }
    markCells.RemoveReference();
}

} // namespace orvel::match3
