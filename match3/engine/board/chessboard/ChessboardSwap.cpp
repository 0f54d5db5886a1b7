// The swap step of the board tick: touches become clicks, taps on specials and swaps; an accepted swap is
// resolved after its delay by DelaySwapSuccess; two swapped specials run their combination.

#include "match3/engine/board/chessboard/Chessboard.h"

#include "match3/engine/chips/base/Chip.h"
#include "match3/engine/chips/blockers/ChipBowTie.h"
#include "match3/engine/chips/blockers/ChipLantern.h"
#include "match3/engine/chips/groups/ChipLightBulbList.h"
#include "match3/engine/chips/specials/ChipBomb.h"
#include "match3/engine/chips/specials/ChipKite.h"
#include "match3/engine/chips/specials/ChipRainbow.h"
#include "match3/engine/chips/specials/ChipRocket.h"
#include "match3/engine/core/config/Match3Config.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/interface/LevelEvent.h"
#include "match3/engine/core/interface/MatchActionParam.h"
#include "match3/engine/core/runtime/Context.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdlib>

namespace orvel::match3 {

namespace {

// The "to" part of a touch entry for a finger going down.
constexpr int32_t kTouchDown = -10000;

bool IsSpecial(EBonusType type) {
    return type != config::EBonusType_None;
}

bool IsRocket(EBonusType type) {
    return type == config::EBonusType_H_Rocket || type == config::EBonusType_V_Rocket;
}

// Chips of these types take a click for the whole cell; OnClick then leaves the chips with them
// alone.
bool IsCoverChip(EChipType type) {
    switch (type) {
    case config::EChipType_Curtain:
    case config::EChipType_BubbleBag:
    case config::EChipType_Chain:
    case config::EChipType_Roof:
    case config::EChipType_PhotoFrame:
        return true;
    default:
        return false;
    }
}

// Sums the two axis distances, so diagonals and the cell itself fail: (2,3) and (3,3) give 1,
// (2,3) and (3,4) give 2, a cell with itself gives 0.
bool IsAdjacent(int2 a, int2 b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y) == 1;
}

} // namespace

// One shared object serves all delayed swaps. OnTick receives everything about its swap as
// arguments, so several swaps can wait side by side.
Chessboard::DelaySwapSuccess Chessboard::DelaySwapSuccess::Instance;

// --- the swap step ---

void Chessboard::OnSwapTick() {
    if (m_Context.IsTouchThisFrame) {
        m_Context.IsTouchThisFrame = false;
        // A running step that waits for any tap ends with this one, and takes the frame's touches with it.
        if (m_Tutorial && m_Tutorial->FinishAnyClickTutorialIfNeed()) {
            m_Context.TouchCells.clear();
        }
    }
    // Touches made while input is ignored are dropped, not kept for later, so no old swipe runs
    // when input opens again.
    if (IsNeedIgnoreInput()) {
        m_Context.TouchCells.clear();
        m_Context.CheatCells.clear();
        return;
    }
    // Debug cells are only recorded.
    m_Context.CheatCells.clear();
    if (m_Context.TouchCells.empty()) {
        return;
    }
    // Chips pressed in an earlier tick get their click end before the new touches are handled, so
    // a new press cannot be mixed up with an old one.
    RaiseClickEnd();
    const size_t count = m_Context.TouchCells.size();
    for (size_t i = 0; i < count; ++i) {
        // False gives up the remaining entries of this tick as well.
        if (!HandleTouch(m_Context.TouchCells[i])) {
            break;
        }
    }
    // Touch entries live for one tick: every entry the swap step did not turn into a move is dropped.
    m_Context.TouchCells.clear();
}

// Sorts one touch entry into press, tap or swipe. True means the next entry may be handled, even
// if this one did nothing; false stops the tick's touches, which happens when the tutorial forbids
// the touch or no move is left to pay for it.
bool Chessboard::HandleTouch(int4 touch) {
    const int2 from{touch.x, touch.y};
    const int2 to{touch.z, touch.w};
    if (HasTutorial() && !m_Tutorial->CouldTouch(from, to)) {
        return false;
    }
    Cell* cell1 = GetCell(from);
    if (cell1 == nullptr || !cell1->IsState(Cell::EState::Stable)) {
        return true;
    }
    // Tested before the second cell is looked up, because a press carries the marker in place of a
    // position.
    if (to.x == kTouchDown && to.y == kTouchDown) {
        OnClick(*cell1, EChipClickType::ClickStart);
        return true;
    }
    // A target without a cell makes the touch a tap. A target equal to the start does not: it has
    // a cell, its distance is 0, and it is dropped as no neighbour.
    Cell* cell2 = GetCell(to);
    if (cell2 != nullptr && !IsAdjacent(from, to)) {
        // The view only reports swipes onto a neighbour; anything else (a damaged recording) is no move.
        platform::log::Warning("[Match3] swipe from ({}, {}) to ({}, {}) is not between neighbours: ignored", from.x,
                               from.y, to.x, to.y);
        return true;
    }
    // A blocked cell still answers a tap with a click, but a swipe that starts on it does nothing.
    if (cell1->IsLock() || cell1->HasFlags(ECellFlags::BlockSwapable)) {
        if (cell2 == nullptr) {
            OnClick(*cell1, EChipClickType::Click);
        }
        return true;
    }
    if (cell2 == nullptr) {
        // Asks for the special that a hit would destroy, so what counts is the destroyable chip
        // and not just anything in the cell.
        const EBonusType bonusType = m_SwapMatchData->GetDestroyableBonusType(*cell1);
        if (IsSpecial(bonusType)) {
            if (m_LeftSteps == 0) {
                // An earlier entry of this frame spent the last move.
                return false;
            }
            FireBonusByTap(*cell1, bonusType);
        } else {
            OnClick(*cell1, EChipClickType::Click);
        }
        return true;
    }
    // A swipe onto a blocked or unsettled neighbour cannot become a swap, so it counts as a click
    // on the first cell.
    if (cell2->IsLock() || cell2->HasFlags(ECellFlags::BlockSwapable) || !cell2->IsState(Cell::EState::Stable)) {
        OnClick(*cell1, EChipClickType::Click);
        return true;
    }
    // Both handles hold references from TryMatch onwards. Each way out has to release them or pass
    // them on; a new early return here must do the same.
    Handle<MatchResult> result1;
    Handle<MatchResult> result2;
    int2 swapType;
    int32_t swapFrame = 0;
    if (m_SwapMatchData->TryMatch(*cell1, *cell2, result1, result2, swapType, swapFrame)) {
        // Checked only after a successful match: a swap that matches nothing costs no move, so it
        // may still play there and back with 0 moves left.
        if (m_LeftSteps == 0) {
            result1.RemoveReference();
            result2.RemoveReference();
            return false;
        }
        // The references now belong to the delayed swap, which releases them when it resolves.
        OnSwapAccepted(*cell1, *cell2, result1, result2, swapType, swapFrame);
        return true;
    }
    // Rejected: the view plays the swap there and back; no move is spent.
    result1.RemoveReference();
    result2.RemoveReference();
    const int32_t failFrame = m_Context.Config().SwapFailFrame;
    // Both cells are locked for the same number of frames that the view is given, so neither can
    // be swapped again while the chips travel back.
    cell1->LockFrame(ELockSource::SwapFail, failFrame);
    cell2->LockFrame(ELockSource::SwapFail, failFrame);
    ChipSwapParam::Execute(m_Context, *cell1, *cell2, false, int2{0, 0}, failFrame);
    return true;
}

Cell* Chessboard::GetTutorialKiteTarget() const {
    if (!m_Tutorial) {
        return nullptr;
    }
    const std::optional<config::PBCellPos> target = m_Tutorial->GetTutorialStepKiteTarget();
    return target ? GetCell(GetPos(*target)) : nullptr;
}

// Spends a move and fires the special within the same tick, with no delayed step as in a swap.
void Chessboard::FireBonusByTap(Cell& cell, EBonusType bonusType) {
    if (LevelEvent* levelEvent = m_Context.GetLevelEvent()) {
        levelEvent->OnFireBonus(bonusType);
    }
    if (!HasTutorial()) {
        MatchActionParam::FireClick(m_Context);
    }
    // Read before the tutorial step is finished, because the target belongs to the step that is
    // still running.
    Cell* kiteTarget = GetTutorialKiteTarget();
    m_Tutorial->FinishClickTutorialIfNeed();
    UseSteps();
    ++m_SwapIndex;
    DestroyParam param;
    param.Source = EDestroySource::Default;
    // The destroy key and the swap key are new for this tap, so its effects can be told apart from
    // those of other moves.
    param.DestroyKey = m_Context.DestroyKeyGenerator.Generate();
    param.KiteTarget = kiteTarget;
    param.SwapKey = m_Context.SwapKeyGenerator.Generate();
    param.NeedSpawnCarpet = cell.IsCarpetSpreadSource();
    cell.Destroy(param, 0);
    // No rainbow colour is passed on here, even when the tapped special is a rainbow; only the
    // swap of a rainbow with a plain chip supplies one.
    OnSwapCompleted(param.SwapKey, config::EColor_None);
    SwapTipsParam::PauseSwapTips(m_Context);
}

// Pays for the swap, locks its cells and schedules the exchange. The chips have not moved when it
// returns: DelaySwapSuccess does that swapFrame later and has to undo the locks and counters set
// here.
void Chessboard::OnSwapAccepted(Cell& cell1, Cell& cell2, Handle<MatchResult> result1, Handle<MatchResult> result2,
                                int2 swapType, int32_t swapFrame) {
    // x is the special leaving cell1 and y the one leaving cell2; None stands for a plain chip.
    const auto x = static_cast<EBonusType>(swapType.x);
    const auto y = static_cast<EBonusType>(swapType.y);
    if (!HasTutorial() && IsSpecial(x) && IsSpecial(y)) {
        MatchActionParam::FireCombination(m_Context);
        MatchActionParam::ReactDialog(m_Context, ELevelReactDialogType::Combination);
    }
    Cell* kiteTarget = GetTutorialKiteTarget();
    m_Tutorial->FinshSwapTutorialIfNeed();
    // Paid now and not at the exchange, so a second swipe in the same tick already sees the lower
    // move count and is refused when none is left.
    UseSteps();
    ChipSwapParam::Execute(m_Context, cell1, cell2, true, swapType, swapFrame);
    // The locks keep other touches off both cells until the exchange; they carry no frame count
    // and must be released by name.
    cell1.Lock(ELockSource::SwapSuccess);
    cell2.Lock(ELockSource::SwapSuccess);
    // Holds the Stable state in OnStateTick until the delayed step takes it back; a missing
    // decrement would stop the board's flow for good.
    ++m_SwapingCount;
    if (x == config::EBonusType_Rainbow && y == config::EBonusType_Rainbow) {
        // No input at all until the double rainbow has started.
        ++m_LockChessboardCount;
    }
    // The same swapFrame went to the view above, so the chips change cells when their movement on
    // screen ends.
    m_Context.GetTickSchedule().AddTick(m_Context.GetPool().GetTick(DelaySwapSuccess::Instance, this, &cell1, &cell2,
                                                                    result1, result2, swapType, kiteTarget),
                                        swapFrame);
    SwapTipsParam::PauseSwapTips(m_Context);
}

// --- the delayed resolution ---

void Chessboard::DelaySwapSuccess::OnTick(Chessboard* chessboard, Cell* fromCell, Cell* toCell,
                                          Handle<MatchResult> matchResult1, Handle<MatchResult> matchResult2,
                                          int2 swapType, Cell* kiteTarget) {
    Chessboard& board = *chessboard;
    Context& context = board.m_Context;
    const auto x = static_cast<EBonusType>(swapType.x);
    const auto y = static_cast<EBonusType>(swapType.y);

    board.OnSwapBegin();
    --board.m_SwapingCount;
    board.SetAllKiteDataDirty();

    // A cell that receives a plain chip is free at once; one that receives a special stays locked until the
    // special fires.
    if (!IsSpecial(x)) {
        toCell->Unlock(ELockSource::SwapSuccess);
    }
    if (!IsSpecial(y)) {
        fromCell->Unlock(ELockSource::SwapSuccess);
    }

    // Exchange the swappable chips; the others stay where they are.
    std::vector<ChipHandle>& fromChips = board.m_SwapFromChips;
    std::vector<ChipHandle>& toChips = board.m_SwapToChips;
    fromChips.clear();
    toChips.clear();
    // Runs backwards because RemoveChip shortens the list being walked. The handle is copied out
    // first, since its entry in the list disappears.
    for (size_t i = fromCell->Chips().size(); i-- > 0;) {
        const ChipHandle chip = fromCell->Chips()[i];
        if (chip.CouldSwapable()) {
            fromCell->RemoveChip(chip);
            fromChips.push_back(chip);
        }
    }
    for (size_t i = toCell->Chips().size(); i-- > 0;) {
        const ChipHandle chip = toCell->Chips()[i];
        if (chip.CouldSwapable()) {
            toCell->RemoveChip(chip);
            toChips.push_back(chip);
        }
    }
    // Chips are added only after both cells have been emptied of theirs; otherwise the second loop
    // would pick up the newcomers and send them back.
    for (const ChipHandle& chip : toChips) {
        fromCell->AddChip(chip);
    }
    for (const ChipHandle& chip : fromChips) {
        toCell->AddChip(chip);
    }
    fromChips.clear();
    toChips.clear();

    // One destroy key and one swap key cover the matches and the special of this swap, so their
    // effects count as one move.
    const int32_t destroyKey = context.DestroyKeyGenerator.Generate();
    const int32_t swapKey = context.SwapKeyGenerator.Generate();

    EBonusType b1 = config::EBonusType_None;
    EBonusType b2 = config::EBonusType_None;
    Cell* c1 = nullptr;
    Cell* c2 = nullptr;
    // A result is valid only on the side where a match arose. Bonus and cell are copied out now
    // because the results are released before the special fires.
    if (matchResult1.IsVaild()) {
        b1 = MatchResultExtensions::GetBonusType(matchResult1);
        c1 = board.GetCell(MatchResultExtensions::GetBonusCellIndex(matchResult1));
    }
    if (matchResult2.IsVaild()) {
        b2 = MatchResultExtensions::GetBonusType(matchResult2);
        c2 = board.GetCell(MatchResultExtensions::GetBonusCellIndex(matchResult2));
    }

    // With a rainbow in the swap no colour match is carried out. Otherwise the cells of both
    // results are locked before either is executed, so the first one's effects meet the second
    // one's cells already locked.
    if (x != config::EBonusType_Rainbow && y != config::EBonusType_Rainbow) {
        for (const Handle<MatchResult>& result : {matchResult1, matchResult2}) {
            if (result.IsVaild()) {
                board.LockMatchResultCells(result);
            }
        }
        for (const Handle<MatchResult>& result : {matchResult1, matchResult2}) {
            if (result.IsVaild()) {
                board.ExecuteMatchResult(result, destroyKey, fromCell->Pos(), toCell->Pos());
            }
        }
    }
    // The results came with the swap; this call was their last holder.
    matchResult1.RemoveReference();
    matchResult2.RemoveReference();

    EColor rainbowColor = config::EColor_None;
    if (IsSpecial(x) && IsSpecial(y)) {
        // Both cells received a special and are still locked from the start of the swap; the
        // combination has to find them free.
        fromCell->Unlock(ELockSource::SwapSuccess);
        toCell->Unlock(ELockSource::SwapSuccess);
        board.ExecuteCombination(swapKey, *fromCell, *toCell, x, y);
        if (LevelEvent* levelEvent = context.GetLevelEvent()) {
            levelEvent->OnFireBonuses(x, y);
        }
    } else if (IsSpecial(x) || IsSpecial(y)) {
        // The chips have changed places, so a special that came from fromCell is now in toCell.
        // With x a bomb and y None, toCell holds the bomb and fromCell the plain chip.
        Cell& specialCell = IsSpecial(x) ? *toCell : *fromCell;
        Cell& plainCell = IsSpecial(x) ? *fromCell : *toCell;
        const EBonusType special = IsSpecial(x) ? x : y;
        DestroyParam param;
        param.Source = EDestroySource::Default;
        // Read after the exchange, hence crossed: the colour that came from fromCell is now found
        // in toCell.
        param.SwapFromColor = toCell->MatchColor();
        param.SwapToColor = fromCell->MatchColor();
        param.DestroyKey = destroyKey;
        // If both sides matched, the first result supplies the data, and the second is used only
        // where the first has nothing.
        param.SpawnBonusData.BonusCell = c1 != nullptr ? c1 : c2;
        param.SpawnBonusData.BonusType = b1 != config::EBonusType_None ? b1 : b2;
        param.KiteTarget = kiteTarget;
        param.SwapKey = swapKey;
        // Either cell is enough, whichever of the two the special ended up in.
        param.NeedSpawnCarpet =
            fromCell->HasChip(config::EChipType_Carpet) || toCell->HasChip(config::EChipType_Carpet);
        if (special == config::EBonusType_Rainbow) {
            // Read before the rainbow fires: its effect locks the cells of the colour it takes.
            rainbowColor = plainCell.MatchColor();
        }
        // Released just before the hit, because this cell was kept locked when the plain one was
        // freed.
        specialCell.Unlock(ELockSource::SwapSuccess);
        specialCell.Destroy(param, 0);
        if (LevelEvent* levelEvent = context.GetLevelEvent()) {
            levelEvent->OnFireBonus(special);
        }
    }

    fromCell->DestroyCollectionIfNeed();
    toCell->DestroyCollectionIfNeed();
    board.OnSwapCompleted(swapKey, rainbowColor);
}

// --- combinations ---

void Chessboard::ExecuteCombination(int32_t swapKey, Cell& fromCell, Cell& toCell, EBonusType x, EBonusType y) {
    // Rows: x, the special from fromCell (now in toCell); columns: y, the special from toCell (now in
    // fromCell). A rainbow takes the other special's kind; a kite takes the rocket's or bomb's; a bomb with a
    // rocket makes the wide rocket cross whichever came from where.
    constexpr EBonusType kKite = config::EBonusType_Kite;
    constexpr EBonusType kBomb = config::EBonusType_Bomb;
    constexpr EBonusType kRainbow = config::EBonusType_Rainbow;
    // The branches go from rainbow to kite to rocket and bomb, and each relies on the earlier ones
    // having failed. Reordering them would send a rainbow with a kite to the kite's handling.
    if (x == kRainbow && y == kRainbow) {
        ChipRainbow::ExecuteRainbowRainbow(*this, swapKey, fromCell, toCell);
        // Gives back the input lock that OnSwapAccepted took for this pair, and stops at 0 so the
        // count cannot go negative.
        m_LockChessboardCount = std::max(0, m_LockChessboardCount - 1);
    } else if (x == kRainbow) {
        // The rainbow's present cell comes first and the other special's second, so the cells are
        // turned round compared with the next branch.
        ChipRainbow::ExecuteRainbowBonus(*this, swapKey, toCell, fromCell, y);
    } else if (y == kRainbow) {
        ChipRainbow::ExecuteRainbowBonus(*this, swapKey, fromCell, toCell, x);
    } else if (x == kKite && y == kKite) {
        ChipKite::ExecuteKiteKite(*this, swapKey, fromCell, toCell);
    } else if (x == kKite) {
        // After the two swap cells come the kite's present cell and then its partner's. For x a
        // kite that is toCell and fromCell; for a bomb swapped with a kite, the next branch passes
        // fromCell first.
        ChipKite::ExecuteKiteBonus(*this, swapKey, fromCell, toCell, toCell, fromCell, y);
    } else if (y == kKite) {
        ChipKite::ExecuteKiteBonus(*this, swapKey, fromCell, toCell, fromCell, toCell, x);
    } else if (IsRocket(x) && IsRocket(y)) {
        ChipRocket::ExecuteRocketRocket(*this, swapKey, fromCell, toCell);
    } else if (x == kBomb && y == kBomb) {
        ChipBomb::ExecuteBombBomb(*this, swapKey, fromCell, toCell);
    } else {
        // A bomb and a rocket, in either order.
        ChipRocket::ExecuteBombRocket(*this, swapKey, fromCell, toCell);
    }
}

// --- clicks, move ends, swap keys ---

void Chessboard::OnClick(Cell& cell, EChipClickType clickType) {
    // Click ends are not handled here; RaiseClickEnd sends them from the stored keys.
    if (clickType != EChipClickType::Click && clickType != EChipClickType::ClickStart) {
        return;
    }
    m_ClickChips.clear();
    for (const ChipHandle& chip : cell.Chips()) {
        if (IsCoverChip(chip.ChipType())) {
            m_ClickChips.push_back(chip);
        }
    }
    // Without a cover chip every chip in the cell receives the click. The loop below runs over
    // this separate list, so a handler that changes the cell's chips does not disturb it.
    if (m_ClickChips.empty()) {
        m_ClickChips.assign(cell.Chips().begin(), cell.Chips().end());
    }
    for (const ChipHandle& chip : m_ClickChips) {
        if (!chip.IsVaild()) {
            continue;
        }
        if (clickType == EChipClickType::Click) {
            ChipActionParam::Click(m_Context, *chip);
        } else {
            ChipActionParam::GetClick(m_Context, chip->Key, EChipClickType::ClickStart);
            // The key is stored and not the handle, so the click end can be sent even if the chip
            // is gone by then.
            m_ClickStartChipKeys.push_back(chip->Key);
        }
    }
    m_ClickChips.clear();
}

// Sends one click end for each stored click start and empties the list, so no press is ended
// twice.
void Chessboard::RaiseClickEnd() {
    for (int32_t key : m_ClickStartChipKeys) {
        ChipActionParam::GetClick(m_Context, key, EChipClickType::ClickEnd);
    }
    m_ClickStartChipKeys.clear();
}

// Tells the chips that react to moves that one has been made, for taps and swaps alike. The swap
// key ties their reaction to that move.
void Chessboard::OnSwapCompleted(int32_t swapKey, EColor swapRainbowColor) {
    // Light bulbs change colour, then bow ties, lanterns and mole boxes change state, each registry in its
    // order. The handlers only start their waits, so no registry changes while it is visited.
    ChipLightBulbList::ChangeColor(*this, swapKey, swapRainbowColor);
    if (const auto* bowTies = GetRegistry(config::EChipType_BowTie)) {
        for (const ChipHandle& chip : *bowTies) {
            if (chip.IsVaild()) {
                static_cast<ChipBowTie&>(*chip).ChangeState(swapKey);
            }
        }
    }
    for (EChipType type : {config::EChipType_Lantern, config::EChipType_MoleBox}) {
        if (const auto* lanterns = GetRegistry(type)) {
            for (const ChipHandle& chip : *lanterns) {
                if (chip.IsVaild()) {
                    // Mole boxes are cast to ChipLantern as well, so a chip in either registry
                    // must be of that class or derived from it.
                    static_cast<ChipLantern&>(*chip).ChangeStateIfNeed(swapKey);
                }
            }
        }
    }
}

// Keeps a running count for each swap key, with at most one entry per key. Adding 2 and then 1 for
// key 7 leaves 3; removing 2 leaves 1; removing 5 after that deletes the entry. Counts below 1 are
// ignored, so a negative number cannot reverse the operation.
void Chessboard::AddSwapKeyTimes(int32_t swapKey, int32_t count) {
    if (count < 1) {
        return;
    }
    for (auto& [key, times] : m_SwapKeyTimes) {
        if (key == swapKey) {
            times += count;
            return;
        }
    }
    m_SwapKeyTimes.emplace_back(swapKey, count);
}

void Chessboard::RemoveSwapKeyTimes(int32_t swapKey, int32_t count) {
    if (count < 1) {
        return;
    }
    for (auto it = m_SwapKeyTimes.begin(); it != m_SwapKeyTimes.end(); ++it) {
        if (it->first != swapKey) {
            continue;
        }
        // Taking away as much as is left or more erases the entry, so no count of 0 or less stays
        // in the list. The function returns right after, because the erase has made the iterator
        // invalid.
        if (it->second <= count) {
            m_SwapKeyTimes.erase(it);
        } else {
            it->second -= count;
        }
        return;
    }
}

// An unknown key and a key whose count has been used up give the same answer, false.
bool Chessboard::HasSwapKeyTimes(int32_t swapKey) const {
    for (const auto& [key, times] : m_SwapKeyTimes) {
        if (key == swapKey) {
            return times > 0;
        }
    }
    return false;
}

} // namespace orvel::match3
