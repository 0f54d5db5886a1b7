/*
 * Builds the move hints in one pass: the swap matcher's scan gives a snapshot of the cells,
 * special pairs and matches found on it are sorted into one list per rank, and the lists are then
 * emptied best rank first until the quota is reached. The scan has to be open and its cells read
 * before either search runs, since both work on the scanned cells. The rank lists hold moves only
 * during an update and are cleared at its start and end.
 */
#include "match3/engine/board/hints/SwapTipsData.h"

#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/board/matching/SwapMatchData.h"
#include "match3/engine/core/config/Match3Config.h"
#include "match3/engine/core/runtime/Context.h"
#include "match3/engine/core/runtime/HostRandom.h"

#include <algorithm>

namespace orvel::match3 {

namespace {

// The order of the values matters: GetBonusPriority compares them to put the stronger chip first,
// and PairPriority relies on that order.
enum class EKind { Other, Rainbow, Bomb, Rocket, Kite, Color };

// Both rocket directions fold into one kind, so a pair ranks the same whichever way its rockets
// point.
EKind KindOf(EChipType type) {
    switch (type) {
    case config::EChipType_Rainbow:
        return EKind::Rainbow;
    case config::EChipType_Bomb:
        return EKind::Bomb;
    case config::EChipType_H_Rocket:
    case config::EChipType_V_Rocket:
        return EKind::Rocket;
    case config::EChipType_Kite:
        return EKind::Kite;
    case config::EChipType_Color:
        return EKind::Color;
    default:
        return EKind::Other;
    }
}

using P = SwapTipsData::EPriority;

P PairPriority(EKind a, EKind b) {
    // Ordered so that a ranks at or above b: rainbow, bomb, rocket, kite, colour.
    switch (a) {
    case EKind::Rainbow:
        switch (b) {
        case EKind::Rainbow:
            return P::RainbowRainbow;
        case EKind::Bomb:
            return P::RainbowBomb;
        case EKind::Rocket:
            return P::RainbowRocket;
        case EKind::Kite:
            return P::RainbowKite;
        case EKind::Color:
            return P::RainbowChip;
        default:
            return P::None;
        }
    // Unlike a rainbow, a bomb, rocket or kite next to a colour chip is no combination. Such a
    // swap can still become a hint through FillMatchData if it makes a match.
    case EKind::Bomb:
        switch (b) {
        case EKind::Bomb:
            return P::BombBomb;
        case EKind::Rocket:
            return P::BombRocket;
        case EKind::Kite:
            return P::BombKite;
        default:
            return P::None;
        }
    case EKind::Rocket:
        switch (b) {
        case EKind::Rocket:
            return P::RocketRocket;
        case EKind::Kite:
            return P::RocketKite;
        default:
            return P::None;
        }
    case EKind::Kite:
        return b == EKind::Kite ? P::KiteKite : P::None;
    default:
        return P::None;
    }
}

} // namespace

SwapTipsData::SwapTipsData(Context& context, SwapMatchData& swapMatchData)
    : m_Context(context), m_Chessboard(context.GetChessboard()), m_SwapMatchData(swapMatchData) {
    // A pair of side neighbours is one move at most, in one list: room for every pair of the board in each.
    const auto pairs = static_cast<size_t>(std::max(16, 2 * m_Chessboard.Width() * m_Chessboard.Height()));
    // Clearing a vector keeps its capacity, so this room serves later updates too.
    for (auto& list : m_SwapTips) {
        list.reserve(pairs);
    }
}

SwapTipsData::~SwapTipsData() {
    ResetData();
}

// Example: Kite and Bomb give kinds 4 and 2, are exchanged to Bomb and Kite, and rank as BombKite,
// 8. Two colour chips pass the Other test but end in None, 0.
int32_t SwapTipsData::GetBonusPriority(EChipType chipType1, EChipType chipType2) {
    EKind a = KindOf(chipType1);
    EKind b = KindOf(chipType2);
    if (a == EKind::Other || b == EKind::Other) {
        return 0;
    }
    // PairPriority lists each mixed pair under its stronger kind only; without this exchange, Kite
    // with Bomb would come back as None.
    if (static_cast<int>(b) < static_cast<int>(a)) {
        std::swap(a, b);
    }
    return static_cast<int32_t>(PairPriority(a, b));
}

int32_t SwapTipsData::GetMatchPriority(const Handle<MatchResult>& matchResult, const Cell& movingCell) {
    return GetMatchPriority(MatchResultExtensions::GetBonusType(matchResult), movingCell);
}

// A created special settles the rank by itself (12 to 15). Only a plain match looks at the moving
// chip, which is read from the cell it stands in before the swap: 16 when it serves an open goal,
// otherwise 17.
int32_t SwapTipsData::GetMatchPriority(EBonusType bonusType, const Cell& movingCell) {
    switch (bonusType) {
    case config::EBonusType_Kite:
        return static_cast<int32_t>(P::MergeKite);
    case config::EBonusType_H_Rocket:
    case config::EBonusType_V_Rocket:
        return static_cast<int32_t>(P::MergeRocket);
    case config::EBonusType_Bomb:
        return static_cast<int32_t>(P::MergeBomb);
    case config::EBonusType_Rainbow:
        return static_cast<int32_t>(P::MergeRainbow);
    default:
        break;
    }
    ChipHandle chip;
    if (movingCell.TryGetFristDestroyableChip(chip) && chip.IsVaild()) {
        LevelGoal* goal = nullptr;
        // A goal counts as open while its Number is not zero; one with IsCollectGoalIncrease
        // counts whatever its Number.
        if (m_Chessboard.TryGetLevelGoal(chip->GoalChipId(), goal) &&
            (goal->IsCollectGoalIncrease || goal->Number != 0)) {
            return static_cast<int32_t>(P::Goal);
        }
    }
    return static_cast<int32_t>(P::Normal);
}

void SwapTipsData::ResetData() {
    m_SwapTipCount = 0;
    for (auto& list : m_SwapTips) {
        list.clear();
    }
}

// Looking only right and up is what makes each pair come once. With a width of 9, cell (2, 3) has
// index 29, its right neighbour 30 and its upper neighbour 38.
template <class Visit> void SwapTipsData::ForEachSwapablePair(Visit visit) {
    const int32_t width = m_Chessboard.Width();
    const int32_t height = m_Chessboard.Height();
    for (int32_t x = 0; x < width; ++x) {
        for (int32_t y = 0; y < height; ++y) {
            const int32_t index = x + y * width;
            const SwapMatchData::ScanCell& cell = m_SwapMatchData.Scanned(index);
            if (!cell.Present || !cell.Swapable) {
                continue;
            }
            // Without this bound, index + 1 at the last column would be the first cell of the next
            // row.
            if (x + 1 < width) {
                const SwapMatchData::ScanCell& right = m_SwapMatchData.Scanned(index + 1);
                if (right.Present && right.Swapable) {
                    visit(int2{x, y}, cell, int2{x + 1, y}, right);
                }
            }
            if (y + 1 < height) {
                const SwapMatchData::ScanCell& up = m_SwapMatchData.Scanned(index + width);
                if (up.Present && up.Swapable) {
                    visit(int2{x, y}, cell, int2{x, y + 1}, up);
                }
            }
        }
    }
}

void SwapTipsData::FillBonusPriority() {
    ForEachSwapablePair([this](int2 pos, const SwapMatchData::ScanCell& cell, int2 neighbourPos,
                               const SwapMatchData::ScanCell& neighbour) {
        if (!cell.HasDestroyable || !neighbour.HasDestroyable) {
            return;
        }
        const int32_t priority = GetBonusPriority(cell.ChipType, neighbour.ChipType);
        if (priority != 0) {
            AddSwapPoses(priority, pos, neighbourPos);
        }
    });
}

// The two ends of a swap are judged apart, so one swap can add two tips. In each tip the first
// position is the cell whose chip makes that match, which is why the second call passes the
// positions the other way round.
void SwapTipsData::FillMatchData() {
    ForEachSwapablePair(
        [this](int2 pos, const SwapMatchData::ScanCell&, int2 neighbourPos, const SwapMatchData::ScanCell&) {
            SwapMatchData::SwapHit hit1;
            SwapMatchData::SwapHit hit2;
            if (!m_SwapMatchData.TryMatchScanned(pos, neighbourPos, hit1, hit2)) {
                return;
            }
            if (hit1.Shape != nullptr) {
                AddSwapPoses(GetMatchPriority(hit1.BonusType, *m_Chessboard.GetCell(pos)), pos, neighbourPos, hit1);
            }
            if (hit2.Shape != nullptr) {
                AddSwapPoses(GetMatchPriority(hit2.BonusType, *m_Chessboard.GetCell(neighbourPos)), neighbourPos, pos,
                             hit2);
            }
        });
}

// Ranks outside 1 to 17 are dropped, which keeps the index inside the array: rank 17 goes to list
// 16. Special pairs leave the match empty, and HandOut tells them apart by its null Shape.
void SwapTipsData::AddSwapPoses(int32_t priority, int2 pos1, int2 pos2, const SwapMatchData::SwapHit& match) {
    if (priority < 1 || priority > kListCount) {
        return;
    }
    ++m_SwapTipCount;
    m_SwapTips[priority - 1].push_back(Tip{pos1, pos2, match});
}

SwapTipPoses SwapTipsData::HandOut(const Tip& tip) {
    if (tip.Match.Shape == nullptr) {
        return SwapTipPoses{tip.Pos1, tip.Pos2, {}};
    }
    // The cells of the match result, as the swap input would take them.
    ListHandle<int2> poses = m_Context.GetPool().GetList<int2>();
    // The shape's poses are offsets from CheckPos; a position for which the board gives no cell is
    // left out.
    for (const int2& offset : tip.Match.Shape->Poses) {
        if (const Cell* cell = m_Chessboard.GetCell(m_Chessboard.GetCellIndex(tip.Match.CheckPos + offset))) {
            poses.Add(cell->Pos());
        }
    }
    return SwapTipPoses{tip.Pos1, tip.Pos2, poses.GetHandle()};
}

void SwapTipsData::UpdateSwapTips(std::vector<SwapTipPoses>& swapTipPosesList) {
    ResetData();
    const size_t turnCount = static_cast<size_t>(std::max(0, m_Context.Config().SwapTipsTurnCount));
    m_SwapMatchData.BeginScan();
    m_SwapMatchData.ReadScanCells();
    FillBonusPriority();
    // Every special pair (ranks 1 to 11) beats every match (12 to 17), so once the pairs fill the
    // quota no match could be chosen and the search is skipped.
    if (static_cast<size_t>(m_SwapTipCount) < turnCount) {
        FillMatchData();
    }
    m_SwapMatchData.EndScan();
    IHostRandom& random = DefaultHostRandom::Current();
    for (auto& list : m_SwapTips) {
        // Example: with a quota of 3, one tip of rank 8 and five of rank 16, the first is taken
        // without a draw and two of the five are drawn. Entries already in the caller's list count
        // towards the quota.
        while (swapTipPosesList.size() < turnCount && !list.empty()) {
            const int32_t count = static_cast<int32_t>(list.size());
            const int32_t index = count == 1 ? 0 : random.Range(0, count);
            // The index comes from the host's random source, so it is forced into range before it
            // is used on the list.
            const size_t at = static_cast<size_t>(std::clamp(index, 0, count - 1));
            swapTipPosesList.push_back(HandOut(list[at]));
            // Removing the tip keeps a later draw from handing it out again.
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
        }
    }
    ResetData();
}

} // namespace orvel::match3
