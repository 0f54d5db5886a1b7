/*
 * Sends up to three collection pieces to chosen cells when the creator is destroyed. OnDestroyed
 * gathers the marks of its own pattern, GetMaxPriorityIndex picks among them, and GetDefaultCell
 * steps in when no mark is usable. SendPiece then books the landing, raises the goal and tells the
 * view. The working lists come from the pool, so each has to be released before its method
 * returns.
 */
#include "match3/engine/chips/spawners/ChipCollectionCreator.h"

#include "match3/engine/board/chessboard/Cell.h"
#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/core/config/Match3Config.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/runtime/Context.h"
#include "match3/engine/core/runtime/Random.h"

namespace orvel::match3 {

namespace {

// Judged by the first destroyable chip, so a colour piece beneath another destroyable one does not
// count.
bool HasColorOnTop(const Cell& cell) {
    ChipHandle top;
    return cell.TryGetFristDestroyableChip(top) && top->ChipType() == config::EChipType_Color;
}

} // namespace

// Returns an index into `marks`, or -1 when no mark is usable now. Marks passed over stay in
// `indices` for the next piece, while the one taken is erased so that no mark is used twice.
int32_t ChipCollectionCreator::GetMaxPriorityIndex(const std::vector<CellMark>& marks,
                                                   PoolVector<int32_t>& indices) const {
    ListHandle<int32_t> best = GetContext().GetPool().GetList<int32_t>();
    int32_t bestGrade = 0;
    for (const int32_t index : indices) {
        const CellMark& mark = marks[static_cast<size_t>(index)];
        const Cell* cell = mark.Owner;
        if (cell == nullptr || cell->IsLock() || !(cell->IsState(Cell::EState::Wait) || HasColorOnTop(*cell))) {
            continue;
        }
        const int32_t grade = mark.Data->grade();
        // The first usable mark opens the list whatever its grade. For grades 1, 3, 3, 2 the first
        // 3 clears the 1, the second joins it, the 2 is ignored, and the draw is between the two
        // 3s.
        if (best.Count() == 0 || grade > bestGrade) {
            best.Clear();
            bestGrade = grade;
        }
        if (grade == bestGrade) {
            best.Add(index);
        }
    }
    int32_t taken = -1;
    if (best.Count() > 0) {
        taken = GetRandom().Get(best.List());
        indices.erase(std::find(indices.begin(), indices.end(), taken));
    }
    best.RemoveReference();
    return taken;
}

Cell* ChipCollectionCreator::GetDefaultCell() const {
    Pool& pool = GetContext().GetPool();
    ListHandle<Cell*> cells = pool.GetList<Cell*>();
    ListHandle<Cell*> collectPoints = pool.GetList<Cell*>();
    for (Cell* cell : GetChessboard().Cells()) {
        if (cell->IsLock() || !HasColorOnTop(*cell)) {
            continue;
        }
        (cell->IsCollectPoint ? collectPoints : cells).Add(cell);
    }
    Cell* chosen = nullptr;
    // Collect points are used only when no other unlocked cell has a colour piece on top.
    if (cells.Count() > 0) {
        chosen = GetRandom().Get(cells.List());
    } else if (collectPoints.Count() > 0) {
        chosen = GetRandom().Get(collectPoints.List());
    }
    cells.RemoveReference();
    collectPoints.RemoveReference();
    return chosen;
}

void ChipCollectionCreator::OnDestroyed(DestroyParam&) {
    Chessboard& board = GetChessboard();
    const std::vector<CellMark>* marks = board.GetMarks(config::EChipType_CollectionCreatorMark);
    // A board without any creator marks gets no pieces at all. If marks exist but none has this
    // pattern, `indices` stays empty and the default cells serve instead.
    if (marks == nullptr || marks->empty()) {
        return;
    }
    Context& context = GetContext();
    ListHandle<int32_t> indices = context.GetPool().GetList<int32_t>();
    for (size_t i = 0; i < marks->size(); ++i) {
        if ((*marks)[i].Data->pattern_id() == PatternId) {
            indices.Add(static_cast<int32_t>(i));
        }
    }
    SpawnParam piece;
    piece.ChipId = Config().GetChipId(config::EChipType_Collection);
    const int32_t flyFrame = Config().CollectionCreatorFlyFrame;
    for (int32_t index = 0; index < 3; ++index) {
        Cell* cell = nullptr;
        if (indices.Count() > 0) {
            const int32_t i = GetMaxPriorityIndex(*marks, indices.List());
            if (i >= 0) {
                cell = (*marks)[static_cast<size_t>(i)].Owner;
            }
        }
        if (cell == nullptr) {
            cell = GetDefaultCell();
        }
        // Only this piece is dropped, without raising the goal; the following ones still look for
        // a cell.
        if (cell == nullptr) {
            continue;
        }
        SendPiece(*this, *cell, piece, config::EChipType_Collection, ELockSource::CollectionCreator, flyFrame, index,
                  true);
    }
    indices.RemoveReference();
}

void ChipCollectionCreator::SendPiece(Chip& sender, Cell& cell, SpawnParam piece, EChipType pieceType,
                                      ELockSource lockSource, int32_t flyFrame, int32_t index, bool raiseGoal) {
    Context& context = sender.GetContext();
    const int2 origin = sender.Owner != nullptr ? sender.Owner->Pos() : int2{-1, -1};
    // `piece` is a copy, so the caller can reuse its own for the next send. The one key goes into
    // the spawn, the birth record and the message, which lets the view tie the flying piece to the
    // chip that lands.
    piece.ChipKey = context.ChipKeyGenerator.Generate();
    // The destroy is booked before the spawn with the same delay, so what lies in the cell is hit
    // as the new piece arrives.
    cell.DelayDestroy(lockSource, flyFrame, DestroyParam{}, 0);
    cell.DelaySpawn(lockSource, flyFrame, piece);
    ChipBirthParam::Execute(context, ChipInfo::FromSpawn(piece, pieceType, config::EColor_None, origin));
    LevelGoal* goal = nullptr;
    // Runs once for each piece sent, so three pieces raise the goal three times; without a goal
    // for this chip id nothing is raised.
    if (raiseGoal && sender.GetChessboard().TryGetLevelGoal(piece.ChipId, goal)) {
        goal->Increase();
    }
    auto& message = ChipActionParam::Get(context, sender, EChipActionType::CollectionCreator_SpawnCollection);
    auto& sent = message.AddParam<CollectionCreatorSpawnCollection>();
    sent.Index = index;
    sent.TargetPos = cell.Pos();
    sent.ChipKey = piece.ChipKey;
    sent.FlyFrame = flyFrame;
}

} // namespace orvel::match3
