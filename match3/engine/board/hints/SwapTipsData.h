#pragma once
// Move hints for the board view: up to SwapTipsTurnCount moves, best first. Special pairs rank above
// matches that create specials, those above plain matches that serve an open goal, and those above any
// other plain match; among moves of one rank the host's random source picks. The hints change nothing on
// the board, so they never draw from the level's seeded generator and replays do not depend on them.

#include "match3/engine/board/matching/MatchResult.h"
#include "match3/engine/board/matching/SwapMatchData.h"
#include "match3/engine/core/config/ConfigTypes.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/util/Math.h"

#include <array>
#include <cstdint>
#include <vector>

namespace orvel::match3 {

class Cell;
class Chessboard;
class Context;

class SwapTipsData {
public:
    // Lower ranks first.
    enum class EPriority : int32_t {
        None = 0,
        RainbowRainbow = 1,
        RainbowBomb = 2,
        RainbowRocket = 3,
        RainbowKite = 4,
        RainbowChip = 5,
        BombBomb = 6,
        BombRocket = 7,
        BombKite = 8,
        RocketRocket = 9,
        RocketKite = 10,
        KiteKite = 11,
        MergeRainbow = 12,
        MergeBomb = 13,
        MergeRocket = 14,
        MergeKite = 15,
        Goal = 16,
        Normal = 17,
        Count = 18,
    };

    SwapTipsData(Context& context, SwapMatchData& swapMatchData);
    ~SwapTipsData();
    SwapTipsData(const SwapTipsData&) = delete;
    SwapTipsData& operator=(const SwapTipsData&) = delete;

    // Appends the chosen moves to the list, which the caller has emptied; the caller takes the position
    // lists' references with them.
    void UpdateSwapTips(std::vector<SwapTipPoses>& swapTipPosesList);

    // The rank of swapping two chips of these types, in either order; 0 when the pair is no combination.
    static int32_t GetBonusPriority(EChipType chipType1, EChipType chipType2);
    // The rank of a match made by moving the chip of movingCell.
    int32_t GetMatchPriority(const Handle<MatchResult>& matchResult, const Cell& movingCell);
    // The same for a match creating a special of this type (None for a plain match).
    int32_t GetMatchPriority(EBonusType bonusType, const Cell& movingCell);

private:
    static constexpr int32_t kListCount = static_cast<int32_t>(EPriority::Count) - 1;

    // A move found: the two cells and, for a match, what the swap test found (its cells are listed only
    // for the moves handed out).
    struct Tip {
        int2 Pos1;
        int2 Pos2;
        SwapMatchData::SwapHit Match;
    };

    void ResetData();
    // Both read the board as the swap matcher's scan took it.
    void FillBonusPriority();
    void FillMatchData();
    void AddSwapPoses(int32_t priority, int2 pos1, int2 pos2, const SwapMatchData::SwapHit& match = {});
    // The move as handed out, with the cells of its match.
    SwapTipPoses HandOut(const Tip& tip);
    // Every pair of side neighbours once: columns from x = 0, rows from y = 0 within a column, each cell
    // with its higher-x and then its higher-y neighbour; both cells swapable.
    template <class Visit> void ForEachSwapablePair(Visit visit);

    Context& m_Context;
    Chessboard& m_Chessboard;
    SwapMatchData& m_SwapMatchData;
    // List i - 1 holds the moves of rank i.
    std::array<std::vector<Tip>, kListCount> m_SwapTips;
    int32_t m_SwapTipCount = 0;
};

} // namespace orvel::match3
