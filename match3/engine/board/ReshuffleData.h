#pragma once
// The reshuffle: takes the movable chips off every taking-part cell (the chips of one cell move together as
// a group), deals the groups out again to the same cells in a random order, and repeats until the board is
// acceptable or 1000 tries have failed.
//
// Acceptance: the automatic reshuffle (Default) wants a move and no ready-made match; the Refresh tool
// (Prop) takes anything with a move or a match, so a match it leaves resolves as a cascade afterwards.
// Cells with BlockReshuffle keep their chips; a cell with no movable chip takes no part and receives
// nothing.

#include "match3/engine/board/Cell.h"
#include "match3/engine/chips/ChipHandle.h"
#include "match3/engine/core/Handle.h"

#include <cstdint>
#include <vector>

namespace orvel::match3 {

class Chessboard;
class Context;
class FallMatchData;
class Random;
class SwapMatchData;

enum class EReshuffleMode : int32_t { Default = 0, Prop = 1 };

class ReshuffleData {
public:
    static constexpr int32_t kMaxTries = 1000;

    ReshuffleData(Context& context, Chessboard& chessboard, FallMatchData& fallMatchData, SwapMatchData& swapMatchData);
    ReshuffleData(const ReshuffleData&) = delete;
    ReshuffleData& operator=(const ReshuffleData&) = delete;
    ~ReshuffleData();

    // True (and the view told) when an acceptable arrangement was found; false after the last try, with the
    // chips left where that try put them.
    bool Reshuffle(EReshuffleMode mode);
    static bool IsReshuffleable(const Chip& chip, EReshuffleMode mode);

    void FillData(EReshuffleMode mode);
    void RemoveReshuffleChips(EReshuffleMode mode);
    void SetReshuffleChips();
    void RecycleData();

    const std::vector<Cell*>& ReshuffleCells() const { return m_ReshuffleCells; }
    const std::vector<Cell*>& ReshuffleToCells() const { return m_ReshuffleToCells; }

private:
    bool IsAccepted(EReshuffleMode mode);

    Context& m_Context;
    Chessboard& m_Chessboard;
    Random& m_Random;
    FallMatchData& m_FallMatchData;
    SwapMatchData& m_SwapMatchData;
    std::vector<Cell*> m_ReshuffleCells;
    std::vector<ListHandle<ChipHandle>> m_ReshuffleChips;
    std::vector<Cell*> m_ReshuffleToCells;
};

} // namespace orvel::match3
