#pragma once
// The collection creator: when destroyed it sends three collection pieces to cells of the board, each to the
// selectable mark (CollectionCreatorMark with the creator's pattern id) of the highest priority (the mark's
// grade), ties drawn at random, or, once no mark is selectable, to a random cell holding a colour piece. A
// piece lands after a flight: the target is locked, its top chip is hit and the piece is spawned when the
// flight ends. Each piece raises the level's collection goal by one.

#include "match3/engine/chips/base/Chip.h"
#include "match3/engine/core/interface/ActionParam.h"

#include <vector>

namespace orvel::match3 {

struct CellMark;
enum class ELockSource : int32_t;

class ChipCollectionCreator final : public Chip {
public:
    void OnDestroyed(DestroyParam& destroyParam) override;

    // Among the listed marks whose cell is not locked and is waiting or has a colour piece on top, one of
    // those with the highest grade (at random among equals); taken out of `indices`. -1 when none.
    int32_t GetMaxPriorityIndex(const std::vector<CellMark>& marks, PoolVector<int32_t>& indices) const;
    // A random unlocked cell with a colour piece on top, collect points only when nothing else is left.
    Cell* GetDefaultCell() const;

    // Sends one piece (a collection piece, or a tin box's tin) from the sender's cell to `cell`: the cell is
    // locked for flyFrame frames, then its top chip is hit and the piece spawned. The view gets the birth and
    // the sender's SpawnCollection number `index`; with raiseGoal the level goal of the piece's id grows by one.
    // `piece` gives ChipId and PatternId; its key is drawn here.
    static void SendPiece(Chip& sender, Cell& cell, SpawnParam piece, EChipType pieceType, ELockSource lockSource,
                          int32_t flyFrame, int32_t index, bool raiseGoal);
};

} // namespace orvel::match3
