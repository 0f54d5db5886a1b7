/*
 * Lets only a hit of source Self reach the base destroy, and answers the road start's question
 * whether the end may leave with it.
 */
#include "match3/engine/chips/roads/ChipRoadEnd.h"

#include "match3/engine/board/chessboard/Cell.h"
#include "match3/engine/board/chessboard/Chessboard.h"

namespace orvel::match3 {

bool ChipRoadEnd::Destroy(DestroyParam& destroyParam, int32_t directions, bool forceDestroy) {
    return destroyParam.Source == EDestroySource::Self && Chip::Destroy(destroyParam, directions, forceDestroy);
}

bool ChipRoadEnd::NeedDestroyRoadEnd() const {
    // Without an owner cell there is no anchor to test from, so nothing holds the end back.
    if (Owner == nullptr) {
        return true;
    }
    const int2 anchor = Owner->Pos();
    return !HasRoadPath(anchor) && !HasRoadPath(anchor + int2{1, 0}) && !HasRoadPath(anchor + int2{0, 1}) &&
           !HasRoadPath(anchor + int2{1, 1});
}

// A position without a cell counts as free of road.
bool ChipRoadEnd::HasRoadPath(int2 pos) const {
    const Cell* cell = GetChessboard().GetCell(pos);
    return cell != nullptr && cell->HasChip(config::EChipType_RoadPath);
}

} // namespace orvel::match3
