/*
 * Deals the reshuffleable chips out to their cells in random order until a try passes the mode's
 * test, or the tries run out. Reshuffle collects the chips in groups, one per cell, and takes them
 * off the board. If the board can be described by colours alone, ReshuffleByColors weeds out tries
 * on plain arrays and places just the promising ones; otherwise every try is placed and tested on
 * the board. The lists run in parallel throughout: group i came from m_ReshuffleCells[i] and goes
 * to m_ReshuffleToCells[i], and the m_Group arrays use the same index.
 */
#include "match3/engine/board/hints/ReshuffleData.h"

#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/board/matching/FallMatchData.h"
#include "match3/engine/board/matching/SwapMatchData.h"
#include "match3/engine/chips/base/Chip.h"
#include "match3/engine/core/config/Match3Config.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/runtime/Context.h"

#include <algorithm>

namespace orvel::match3 {

// Chips are recorded by Key and cells by position, so the lists written here hold no chip handles
// or cell pointers. Entry i of ReshuffleChips belongs to entry i of ToCells.
ReshuffleParam& ReshuffleParam::Execute(Context& context, const std::vector<ListHandle<ChipHandle>>& chips,
                                        const std::vector<Cell*>& toCells, int32_t frame) {
    ReshuffleParam& param = Get(context);
    Pool& pool = context.GetPool();
    param.ReshuffleChips.reserve(chips.size());
    for (const ListHandle<ChipHandle>& group : chips) {
        ListHandle<int32_t> keys = pool.GetList<int32_t>();
        for (int i = 0; i < group.Count(); ++i) {
            keys.Add(group[i]->Key);
        }
        param.ReshuffleChips.push_back(keys);
    }
    param.ToCells.reserve(toCells.size());
    for (const Cell* cell : toCells) {
        param.ToCells.push_back(cell->Pos());
    }
    param.ReshuffleFrame = frame;
    return param;
}

ReshuffleData::ReshuffleData(Context& context, Chessboard& chessboard, FallMatchData& fallMatchData,
                             SwapMatchData& swapMatchData)
    : m_Context(context), m_Chessboard(chessboard), m_Random(context.GetRandom()), m_FallMatchData(fallMatchData),
      m_SwapMatchData(swapMatchData) {
    // Room for every cell of the board: a reshuffle then grows nothing.
    const auto cells = static_cast<size_t>(chessboard.Width()) * static_cast<size_t>(chessboard.Height());
    m_ReshuffleCells.reserve(cells);
    m_ReshuffleChips.reserve(cells);
    m_ReshuffleToCells.reserve(cells);
    m_BaseColors.reserve(cells);
    m_TakesGroupColor.reserve(cells);
    m_GroupColors.reserve(cells);
    m_GroupBlocksMatch.reserve(cells);
    m_TryColors.reserve(cells);
    m_GroupSwapable.reserve(cells);
    m_GroupBonusTypes.reserve(cells);
    m_TrySwapable.reserve(cells);
    m_TryBonusTypes.reserve(cells);
    m_MaySwap.reserve(cells);
    // PrepareMoves adds at most two pairs per cell, one to the right and one at y + 1. A 9 by 9
    // board reserves 162 and can fill 144.
    m_PicturePairs.reserve(2 * cells);
}

ReshuffleData::~ReshuffleData() = default;

// FillData and RemoveReshuffleChips must agree on this test for the same mode. A chip removed but
// not collected would be missing from the board after PlaceChips.
bool ReshuffleData::IsReshuffleable(const Chip& chip, EReshuffleMode mode) {
    return mode == EReshuffleMode::Prop ? chip.CouldPropReshuffle() : chip.CouldReshuffle();
}

bool ReshuffleData::Reshuffle(EReshuffleMode mode) {
    FillData(mode);
    if (!m_ReshuffleCells.empty()) {
        // Has to come before the removal, because it reads what the cells show with their chips
        // still in them; PrepareColors and PrepareMoves need those chips gone.
        ReadGroupMoves();
        // As every try starts: the chips off the board. A second removal below finds nothing to take.
        RemoveReshuffleChips(mode);
        if (PrepareColors()) {
            m_HasMovePicture = PrepareMoves();
            return ReshuffleByColors(mode);
        }
    }
    // Reached when there is nothing to move, in which case the board is tested as it stands, or
    // when PrepareColors refused it. If all tries fail, the last placement stays on the board.
    for (int32_t attempt = 0; attempt < kMaxTries; ++attempt) {
        RemoveReshuffleChips(mode);
        SetReshuffleChips();
        if (IsAccepted(mode)) {
            return Accept();
        }
    }
    RecycleData();
    return false;
}

bool ReshuffleData::Accept() {
    // Reads the group and target lists, so it must run before RecycleData clears them.
    ReshuffleParam::Execute(m_Context, m_ReshuffleChips, m_ReshuffleToCells, m_Context.Config().PropReshuffleFrame);
    RecycleData();
    return true;
}

// The tool's reshuffle is content with a ready match or a possible move. The automatic one wants a
// board at rest: no ready match, but at least one move.
bool ReshuffleData::IsAccepted(EReshuffleMode mode) {
    if (mode == EReshuffleMode::Prop) {
        return m_FallMatchData.IsFillMatchable(false) || m_SwapMatchData.HasFillMatchable();
    }
    return !m_FallMatchData.IsFillMatchable(false) && m_SwapMatchData.HasFillMatchable();
}

void ReshuffleData::FillData(EReshuffleMode mode) {
    // Drops groups left from an earlier run together with their references, so that the lists
    // start empty and stay parallel.
    RecycleData();
    Pool& pool = m_Context.GetPool();
    for (Cell* cell : m_Chessboard.Cells()) {
        if (cell->HasFlags(ECellFlags::BlockReshuffle)) {
            continue;
        }
        ListHandle<ChipHandle> group;
        const PoolVector<ChipHandle>& chips = cell->Chips();
        // Walks from the last chip to the first, so a group holds its chips in reverse of the
        // cell's order, and PlaceChips adds them back in that sequence.
        for (size_t i = chips.size(); i-- > 0;) {
            if (!IsReshuffleable(*chips[i], mode)) {
                continue;
            }
            if (!group.IsVaild()) {
                group = pool.GetList<ChipHandle>();
            }
            group.Add(chips[i]);
        }
        // A cell without a reshuffleable chip gets no entry: it gives nothing away and receives
        // nothing.
        if (group.IsVaild()) {
            m_ReshuffleCells.push_back(cell);
            m_ReshuffleChips.push_back(group);
        }
    }
}

void ReshuffleData::RemoveReshuffleChips(EReshuffleMode mode) {
    for (Cell* cell : m_Chessboard.Cells()) {
        if (cell->HasFlags(ECellFlags::BlockReshuffle)) {
            continue;
        }
        const PoolVector<ChipHandle>& chips = cell->Chips();
        // Going backwards, a removal at i leaves the lower indices still to be visited as they
        // were.
        for (size_t i = chips.size(); i-- > 0;) {
            // The list shrinks under the loop: index i is read before RemoveChip moves later entries.
            const ChipHandle chip = chips[i];
            if (IsReshuffleable(*chip, mode)) {
                cell->RemoveChip(chip);
            }
        }
    }
}

// Expects the chips off the board on entry; placed records whether a try has put them back. Tries
// refused by the picture leave the board untouched, which is what makes them cheap.
bool ReshuffleData::ReshuffleByColors(EReshuffleMode mode) {
    bool placed = false;
    for (int32_t attempt = 0; attempt < kMaxTries; ++attempt) {
        if (placed) {
            RemoveReshuffleChips(mode);
            placed = false;
        }
        // One shuffle per try, just as in the loop of Reshuffle, so both ways draw from m_Random
        // alike. Skipping or adding one would change the layouts that follow from a given random
        // state.
        ShuffleToCells();
        FillTryColors();
        // A ready-made match in the picture is one on the board: the automatic reshuffle refuses the try,
        // the tool's accepts it.
        const bool hasMatch = m_FallMatchData.IsFillMatchable(m_TryColors);
        if (mode == EReshuffleMode::Default && hasMatch) {
            continue;
        }
        if (!hasMatch && m_HasMovePicture && !HasMoveInPicture()) {
            continue; // neither mode takes a try without a move
        }
        PlaceChips();
        placed = true;
        // The picture merely filters; the test on the real board decides.
        if (IsAccepted(mode)) {
            return Accept();
        }
    }
    if (!placed) {
        // The last try stays on the board, and the matcher holds its picture, as after a full test.
        PlaceChips();
        m_FallMatchData.IsFillMatchable(false);
    }
    RecycleData();
    return false;
}

// Must run with the reshuffleable chips removed, so that MatchColor tells what the remaining chips
// show. False means that colours alone cannot describe a try, and the caller falls back to testing
// on the board. Positions without a cell keep no colour and take none.
bool ReshuffleData::PrepareColors() {
    const int32_t count = m_Chessboard.Width() * m_Chessboard.Height();
    m_BaseColors.assign(static_cast<size_t>(count), config::EColor_None);
    m_TakesGroupColor.assign(static_cast<size_t>(count), 0);
    for (const Cell* cell : m_Chessboard.Cells()) {
        if (!cell->IsState(Cell::EState::Stable)) {
            return false;
        }
        const int32_t index = m_Chessboard.GetCellIndex(cell->Pos());
        m_BaseColors[index] = cell->MatchColor();
        // An arriving colour shows only where nothing locks the cell or blocks matching and no
        // remaining chip is matchable; elsewhere the base colour stands.
        m_TakesGroupColor[index] =
            !cell->IsLock() && !cell->HasFlags(ECellFlags::BlockMatchable) && cell->MatchableChips().empty() ? 1 : 0;
    }
    m_GroupColors.clear();
    m_GroupBlocksMatch.clear();
    for (const ListHandle<ChipHandle>& group : m_ReshuffleChips) {
        EColor color = config::EColor_None;
        bool blocks = false;
        for (int c = 0; c < group.Count(); ++c) {
            const Chip& chip = *group[c];
            // A chip that blocks reshuffling or covers several cells changes the board beyond its colour.
            if (chip.BlockReshuffle() || chip.IsMultiGrid()) {
                return false;
            }
            // The first matchable chip with a colour speaks for the group; a group without one
            // keeps EColor_None.
            if (color == config::EColor_None && chip.CouldMatchable()) {
                color = chip.Color();
            }
            blocks = blocks || chip.BlockMatchable();
        }
        m_GroupColors.push_back(color);
        m_GroupBlocksMatch.push_back(blocks ? 1 : 0);
    }
    return true;
}

void ReshuffleData::FillTryColors() {
    // A cell's colour is that of its first matchable chip unless it is locked or a chip blocks matching; the
    // chips that stay come before the arriving ones.
    m_TryColors.assign(m_BaseColors.begin(), m_BaseColors.end());
    const int32_t width = m_Chessboard.Width();
    for (size_t i = 0; i < m_ReshuffleToCells.size(); ++i) {
        const int2 pos = m_ReshuffleToCells[i]->Pos();
        // On a board 9 wide, cell (4, 2) has index 4 + 2 * 9 = 22.
        const int32_t index = pos.x + pos.y * width;
        EColor color = m_TakesGroupColor[index] != 0 ? m_GroupColors[i] : m_BaseColors[index];
        // A blocking chip travels with its group, so it hides even the base colour of the cell it
        // lands in.
        if (m_GroupBlocksMatch[i] != 0) {
            color = config::EColor_None;
        }
        m_TryColors[index] = color;
    }
}

// Stores what each cell shows under the index of its group. These values may follow the group to
// another cell only if they come from its chip alone, which PrepareMoves checks.
void ReshuffleData::ReadGroupMoves() {
    m_GroupSwapable.clear();
    m_GroupBonusTypes.clear();
    for (const Cell* cell : m_ReshuffleCells) {
        m_GroupSwapable.push_back(cell->IsSwapable() ? 1 : 0);
        m_GroupBonusTypes.push_back(m_SwapMatchData.GetDestroyableBonusType(*cell));
    }
}

bool ReshuffleData::PrepareMoves() {
    constexpr ECellFlags kBlocks =
        ECellFlags::BlockSwapable | ECellFlags::BlockMatchable | ECellFlags::BlockDestroyable;
    for (size_t i = 0; i < m_ReshuffleCells.size(); ++i) {
        const Cell& cell = *m_ReshuffleCells[i];
        // With a single chip in an otherwise empty, unlocked and unblocked cell, the values from
        // ReadGroupMoves belong to the chip and hold wherever it lands. If one cell fails this, no
        // try is refused for lack of a move in the picture, and the board test has to find out.
        if (m_ReshuffleChips[i].Count() != 1 || !cell.Chips().empty() || cell.IsLock() || cell.HasFlags(kBlocks)) {
            return false;
        }
    }
    // The cells that take no part keep what they show; the others are overwritten by every try.
    const int32_t width = m_Chessboard.Width();
    const int32_t height = m_Chessboard.Height();
    const auto count = static_cast<size_t>(width * height);
    m_TrySwapable.assign(count, 0);
    m_TryBonusTypes.assign(count, config::EBonusType_None);
    for (const Cell* cell : m_Chessboard.Cells()) {
        const auto index = static_cast<size_t>(m_Chessboard.GetCellIndex(cell->Pos()));
        m_TrySwapable[index] = cell->IsSwapable() ? 1 : 0;
        m_TryBonusTypes[index] = m_SwapMatchData.GetDestroyableBonusType(*cell);
    }
    // Every group lands in some cell taking part: a tap special among them, or in a cell that takes no part
    // (the cells taking part are empty now), is a move in every try. Otherwise only pairs of cells that can
    // both be swapable are worth a look.
    m_PictureHasTapSpecial =
        std::any_of(m_TryBonusTypes.begin(), m_TryBonusTypes.end(), SwapMatchData::IsTapSpecial) ||
        std::any_of(m_GroupBonusTypes.begin(), m_GroupBonusTypes.end(), SwapMatchData::IsTapSpecial);
    // Any group may land in any participating cell, so one swapable group makes all of those cells
    // candidates, and none rules them all out.
    const bool groupSwapable =
        std::any_of(m_GroupSwapable.begin(), m_GroupSwapable.end(), [](uint8_t s) { return s != 0; });
    std::vector<uint8_t>& maySwap = m_MaySwap;
    maySwap.assign(m_TrySwapable.begin(), m_TrySwapable.end());
    for (const Cell* cell : m_ReshuffleCells) {
        maySwap[static_cast<size_t>(m_Chessboard.GetCellIndex(cell->Pos()))] = groupSwapable ? 1 : 0;
    }
    m_PicturePairs.clear();
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const int32_t index = x + y * width;
            if (m_Chessboard.GetCell(index) == nullptr || maySwap[static_cast<size_t>(index)] == 0) {
                continue;
            }
            // Looking just right and to y + 1 lists each pair once: on a board 9 wide, index 22
            // pairs with 23 and 31. The -1 stands for a neighbour beyond the edge.
            for (const int32_t neighbour : {x + 1 < width ? index + 1 : -1, y + 1 < height ? index + width : -1}) {
                if (neighbour >= 0 && m_Chessboard.GetCell(neighbour) != nullptr &&
                    maySwap[static_cast<size_t>(neighbour)] != 0) {
                    m_PicturePairs.emplace_back(index, neighbour);
                }
            }
        }
    }
    return true;
}

bool ReshuffleData::HasMoveInPicture() {
    // A tap special is a move in itself, so it answers true without looking at pairs; with neither
    // a special nor a pair, no move can exist.
    if (m_PictureHasTapSpecial || m_PicturePairs.empty()) {
        return m_PictureHasTapSpecial;
    }
    // What each cell shows of its arriving chip (PrepareMoves); only a try the colours did not settle needs it.
    const int32_t width = m_Chessboard.Width();
    // Every try fills the same set of cells, so this overwrites all values of the previous try,
    // and the entries of the other cells stay as PrepareMoves set them.
    for (size_t i = 0; i < m_ReshuffleToCells.size(); ++i) {
        const int2 pos = m_ReshuffleToCells[i]->Pos();
        const auto index = static_cast<size_t>(pos.x + pos.y * width);
        m_TrySwapable[index] = m_GroupSwapable[i];
        m_TryBonusTypes[index] = m_GroupBonusTypes[i];
    }
    // The colours must already be those of the current try, so FillTryColors has to run before
    // this.
    SwapMatchData::MovePicture picture{&m_TryColors, &m_TrySwapable, &m_TryBonusTypes};
    picture.Pairs = &m_PicturePairs;
    return m_SwapMatchData.HasFillMatchable(picture);
}

void ReshuffleData::SetReshuffleChips() {
    ShuffleToCells();
    PlaceChips();
}

// Starts from the original cell order each time and permutes the targets while the groups keep
// their order. Each group thus gets a cell of its own, possibly the one it came from.
void ReshuffleData::ShuffleToCells() {
    m_ReshuffleToCells.assign(m_ReshuffleCells.begin(), m_ReshuffleCells.end());
    m_Random.Shuffle(m_ReshuffleToCells);
}

// The groups must be off the board and the targets shuffled first; called twice without a removal
// between, it would add the same chips again.
void ReshuffleData::PlaceChips() {
    for (size_t i = 0; i < m_ReshuffleChips.size(); ++i) {
        const ListHandle<ChipHandle>& group = m_ReshuffleChips[i];
        for (int c = 0; c < group.Count(); ++c) {
            m_ReshuffleToCells[i]->AddChip(group[c]);
        }
    }
}

// Gives up the references to the group lists that FillData took from the pool. The colour and move
// arrays are left alone, since the prepare steps refill them before use.
void ReshuffleData::RecycleData() {
    for (const ListHandle<ChipHandle>& group : m_ReshuffleChips) {
        group.RemoveReference();
    }
    m_ReshuffleChips.clear();
    m_ReshuffleCells.clear();
    m_ReshuffleToCells.clear();
}

} // namespace orvel::match3
