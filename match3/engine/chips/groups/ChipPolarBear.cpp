/*
 * Works out whether a wide body can drop, mirrors the answer in the cells it covers, and wears the
 * bear down to a grade 0 that waits for collection. UpdateBlockFallingState computes the answer
 * and SetBlockFalling applies it, with m_BlockFalling recording what the cells were last told.
 * RemoveOwnerCell lifts the block before the bear gives up its cells.
 */
#include "match3/engine/chips/groups/ChipPolarBear.h"

#include "match3/engine/board/chessboard/Cell.h"
#include "match3/engine/board/chessboard/Chessboard.h"

#include <cstdlib>

namespace orvel::match3 {

namespace {

// The cell's next cell in the falling direction is not an orthogonal neighbour (a cross cell lies between).
bool IsCross(const Cell& cell) {
    const Cell* next = cell.NextCell;
    if (next == nullptr) {
        return false;
    }
    const int2 d = next->Pos() - cell.Pos();
    return std::abs(d.x) + std::abs(d.y) != 1;
}

// The bear needs empty, free cells below it.
bool IsBlocked(const Cell& cell) {
    return cell.IsLock() || cell.IsLockFalling() || cell.HasFlags(ECellFlags::BlockFalling) || cell.IsFallingable();
}

} // namespace

void ChipPolarBear::OnRecycle() {
    m_BlockFalling = false;
    Chip::OnRecycle();
}

void ChipPolarBear::SetBlockFalling(bool block) {
    // Acts on changes only, so that recomputing the same answer does not add a second block to the
    // cells.
    if (block == m_BlockFalling) {
        return;
    }
    m_BlockFalling = block;
    if (!GridOwners.IsVaild()) {
        return;
    }
    for (Cell* cell : GridOwners.Item->List) {
        if (block) {
            cell->AddBlockFalling();
            cell->SetFlags(ECellFlags::MultiGridBlockFalling);
        } else {
            cell->RemoveBlockFalling();
            cell->RemoveFlags(ECellFlags::MultiGridBlockFalling);
        }
    }
}

void ChipPolarBear::UpdateBlockFallingState() {
    if (Owner == nullptr) {
        return;
    }
    Chessboard& board = GetChessboard();
    const int2 anchor = Owner->Pos();
    const bool cross = IsCross(*Owner);
    bool block = false;
    for (int32_t c = 0; c < static_cast<int32_t>(Width()) && !block; ++c) {
        const Cell* cell = board.GetCell(anchor + int2{c, 0});
        // Each column of the bottom row needs a free next cell and must cross a gap exactly when
        // the anchor column does; otherwise the columns would move by different steps and the body
        // could not stay whole.
        if (cell == nullptr || IsCross(*cell) != cross || cell->NextCell == nullptr || IsBlocked(*cell->NextCell)) {
            block = true;
            break;
        }
        if (cross && Height() >= 2) {
            // Through a cross cell the whole body lands at once: every row it will fill must be free.
            const int2 next = cell->NextCell->Pos();
            // The landing cell itself (k = 0) was tested above, so a bear of Height() 3 tests the
            // two cells over it, at offsets (0, -1) and (0, -2).
            for (int32_t k = 1; k < static_cast<int32_t>(Height()); ++k) {
                const Cell* below = board.GetCell(next + int2{0, -k});
                if (below == nullptr || IsBlocked(*below)) {
                    block = true;
                    break;
                }
            }
        }
    }
    SetBlockFalling(block);
}

// The block is lifted first because SetBlockFalling reaches the cells through GridOwners.
bool ChipPolarBear::RemoveOwnerCell(Cell& owner) {
    SetBlockFalling(false);
    return Chip::RemoveOwnerCell(owner);
}

bool ChipPolarBear::IsVaildFlyKiteTarget() const {
    return Grade != 0 && Chip::IsVaildFlyKiteTarget();
}

// A forced hit at grade 4 first cuts the grade to 1, so prevGrade is 1 and Grade ends at 0; an
// ordinary hit at grade 4 gives prevGrade 4 and Grade 3.
void ChipPolarBear::MinusGrade(DestroyParam&, int32_t& prevGrade, bool forceDestroy) {
    if (forceDestroy && Grade > 1) {
        Grade = 1;
    }
    prevGrade = Grade;
    --Grade;
}

bool ChipPolarBear::Destroy(DestroyParam& destroyParam, int32_t directions, bool forceDestroy) {
    if (Grade == 0 && !destroyParam.IsSource(EDestroySource::Self)) {
        return false;
    }
    if (Chip::Destroy(destroyParam, directions, forceDestroy)) {
        return true;
    }
    // The grade is read again because the call above may just have brought it to 0. The base is
    // called directly, as this method's own grade 0 test would turn away a hit that is not from
    // Self.
    if (Grade == 0 && Owner != nullptr && Owner->IsCollectPoint && Owner->IsActive()) {
        // Worn down on its exit: collected at once.
        return Chip::Destroy(destroyParam, directions, forceDestroy);
    }
    return false;
}

} // namespace orvel::match3
