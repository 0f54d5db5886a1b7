#pragma once
// The reshuffle: takes the movable chips off every taking-part cell (the chips of one cell move together as
// a group), deals the groups out again to the same cells in a random order, and repeats until the board is
// acceptable or 1000 tries have failed.
//
// Acceptance: the automatic reshuffle (Default) wants a move and no ready-made match; the Refresh tool
// (Prop) takes anything with a move or a match, so a match it leaves resolves as a cascade afterwards.
// Cells with BlockReshuffle keep their chips; a cell with no movable chip takes no part and receives
// nothing.
//
// Speed: a try of the automatic reshuffle on a settled board is first judged on the colour picture it would
// make, without moving a chip; a try whose picture already holds a match is refused there, and only the
// others are dealt out on the board and tested in full. The tries, their draws and the chips' final places
// are those of dealing every try out.

#include "match3/engine/board/chessboard/Cell.h"
#include "match3/engine/chips/base/ChipHandle.h"
#include "match3/engine/core/runtime/Handle.h"

#include <cstdint>
#include <utility>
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
    // Deals the groups out to the cells of a new random order.
    void SetReshuffleChips();
    void RecycleData();

    const std::vector<Cell*>& ReshuffleCells() const { return m_ReshuffleCells; }
    const std::vector<Cell*>& ReshuffleToCells() const { return m_ReshuffleToCells; }

private:
    bool IsAccepted(EReshuffleMode mode);
    // Tells the view the arrangement on the board and lets go of the try's data.
    bool Accept();
    // The random order of the next try: group i goes to m_ReshuffleToCells[i].
    void ShuffleToCells();
    void PlaceChips();
    // The reshuffle judging its tries on pictures first; the chips are off the board and PrepareColors has
    // read what stays. A try the picture refuses is not placed; one it may accept is placed and judged on
    // the board as every try is.
    bool ReshuffleByColors(EReshuffleMode mode);
    // Reads the colour parts of the board with the movable chips off it; false when some cell is not
    // settled (its colour then depends on the fall) and the picture cannot be trusted.
    bool PrepareColors();
    // The colour picture of the current try into m_TryColors.
    void FillTryColors();
    // What each group shows in its own cell, read while the chips are still in place: whether that cell is
    // swapable and the bonus type of its top destroyable chip.
    void ReadGroupMoves();
    // Whether the tries' moves can be judged on a picture (PrepareColors has run): every group is one chip
    // and every cell taking part is left empty, unlocked and unblocked without it, so that a cell shows what
    // its arriving chip brings and nothing else.
    bool PrepareMoves();
    // The move test of the current try on its picture (FillTryColors has run).
    bool HasMoveInPicture();

    Context& m_Context;
    Chessboard& m_Chessboard;
    Random& m_Random;
    FallMatchData& m_FallMatchData;
    SwapMatchData& m_SwapMatchData;
    std::vector<Cell*> m_ReshuffleCells;
    std::vector<ListHandle<ChipHandle>> m_ReshuffleChips;
    std::vector<Cell*> m_ReshuffleToCells;
    // By cell index: the colour of every cell that takes no part, and of the cells that do, what stays
    // (their colour when it wins over an arriving chip's, and whether an arriving chip decides it).
    std::vector<EColor> m_BaseColors;
    std::vector<uint8_t> m_TakesGroupColor;
    // By group: the colour its chips show and whether they block matching.
    std::vector<EColor> m_GroupColors;
    std::vector<uint8_t> m_GroupBlocksMatch;
    std::vector<EColor> m_TryColors;
    // By group, read by ReadGroupMoves; by cell index, the cells that take no part as they are, and the
    // current try's picture.
    std::vector<uint8_t> m_GroupSwapable;
    std::vector<EBonusType> m_GroupBonusTypes;
    std::vector<uint8_t> m_TrySwapable;
    std::vector<EBonusType> m_TryBonusTypes;
    bool m_HasMovePicture = false;
    // The pairs of side neighbours that can both be swapable in some try (a cell taking part can when some
    // group is), in the move test's order, and whether every try holds a tap special; by cell index, the
    // cells that can be swapable.
    std::vector<std::pair<int32_t, int32_t>> m_PicturePairs;
    std::vector<uint8_t> m_MaySwap;
    bool m_PictureHasTapSpecial = false;
};

} // namespace orvel::match3
