/*
 * Finds which shapes a swapped chip completes, and whether the board still offers a legal swap.
 * The constructor turns the six configured shape lists into bit masks, one bit per shape. A check
 * then counts the equal colours around the landing cell (FillData), ands eight masks (FillFits)
 * and takes the lowest bit in a list's range (FirstFit), so lists and shapes win in configured
 * order. The counts and fit bits are members overwritten by the next check, so a check must read
 * them before another starts. Between BeginScan and EndScan the colours come from a bordered copy
 * instead of the live cells.
 */
#include "match3/engine/board/matching/SwapMatchData.h"

#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/board/matching/FallMatchData.h"
#include "match3/engine/core/config/Match3Config.h"
#include "match3/engine/core/runtime/Context.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace orvel::match3 {

namespace {

bool IsSpecial(EBonusType type) {
    return type != config::EBonusType_None;
}

// Needs above this compare as this much: a board's runs stay far below it.
constexpr int32_t kNeedMax = 127;

// A shape's eight needs (a need below 0 is met by any count).
std::array<int32_t, 8> NeedsOf(const SwapMatchShape& shape) {
    // The order of these eight needs is shared with the counts in FillFits, m_MaxNeed and
    // m_MaskAt: the four straight runs (-x, +y, +x, -y), then the diagonals (-x+y, +x+y, +x-y,
    // -x-y). A change here must be made in all of them.
    const std::array<int32_t, 8> needs = {shape.MatchCount.x,   shape.MatchCount.y,   shape.MatchCount.z,
                                          shape.MatchCount.w,   shape.NeedDiagonal.x, shape.NeedDiagonal.y,
                                          shape.NeedDiagonal.z, shape.NeedDiagonal.w};
    std::array<int32_t, 8> clamped{};
    for (size_t n = 0; n < needs.size(); ++n) {
        // A need of -1 becomes 0, so it can serve as a row number in the mask table, and the upper
        // bound keeps that table small.
        clamped[n] = std::clamp(needs[n], 0, kNeedMax);
    }
    return clamped;
}

} // namespace

// Builds the mask table once from the configuration and sizes the scratch by the board, so the
// context must already hold its board. The lists are kept by pointer: they have to outlive this
// object, and a shape changed afterwards would not reach the masks.
SwapMatchData::SwapMatchData(Context& context, FallMatchData& fallMatchData)
    : m_Context(context), m_FallMatchData(fallMatchData) {
    const Chessboard& board = context.GetChessboard();
    const auto cells = static_cast<size_t>(std::max(0, board.Width() * board.Height()));
    m_ScanCells.reserve(cells);
    m_PaddedColors.reserve(static_cast<size_t>(std::max(0, (board.Width() + 2) * (board.Height() + 2))));
    const Match3Config& config = context.Config();
    // The order is the priority of the lists, and FindSwapMatch pairs the first five by position
    // with the special each creates. The last one, the fill list, is read only by the move test.
    m_Lists = {&config.SwapRainBowMatchShapes, &config.SwapBombMatchShapes,   &config.SwapRocketMatchShapes,
               &config.SwapKiteMatchShapes,    &config.SwapNormalMatchShapes, &config.SwapFillMatchShapes};
    int32_t shapes = 0;
    for (size_t i = 0; i < kListCount; ++i) {
        // Shapes are numbered straight through all lists, so list i owns the bits from
        // m_ListBegin[i] up to, but not including, m_ListBegin[i + 1]. An empty list has both
        // equal.
        m_ListBegin[i] = shapes;
        // An empty list keeps this maximum, so a comparison with the count sum skips it without a
        // special case.
        m_ListLeast[i] = std::numeric_limits<int32_t>::max();
        for (const SwapMatchShape& shape : *m_Lists[i]) {
            const std::array<int32_t, 8> needs = NeedsOf(shape);
            int32_t sum = 0;
            for (size_t n = 0; n < needs.size(); ++n) {
                m_MaxNeed[n] = std::max(m_MaxNeed[n], needs[n]);
            }
            for (const int32_t need :
                 {shape.MatchCount.x, shape.MatchCount.y, shape.MatchCount.z, shape.MatchCount.w, shape.NeedDiagonal.x,
                  shape.NeedDiagonal.y, shape.NeedDiagonal.z, shape.NeedDiagonal.w}) {
                // The sum is the fewest equal neighbours the shape can do with: needs of 2 to the
                // left and 2 upwards give 4. A smaller total count rules the shape out before any
                // mask is read.
                sum += std::max(need, 0);
            }
            m_ListLeast[i] = std::min(m_ListLeast[i], sum);
            ++shapes;
        }
    }
    m_ListBegin[kListCount] = shapes;
    // Rounds up to whole 64-bit words: 64 shapes take one word, 65 take two. With no shapes at all
    // one word remains, so m_Fits is never empty.
    m_Words = std::max<size_t>(1, (static_cast<size_t>(shapes) + 63) / 64);
    int32_t values = 0;
    for (size_t n = 0; n < m_MaxNeed.size(); ++n) {
        // Each of the eight needs gets one row per count from 0 to its largest need. With largest
        // needs of 2 and 3 in the first two places, their rows start at 0 and 3, and the third
        // place starts at 7.
        m_MaskAt[n] = values;
        values += m_MaxNeed[n] + 1;
    }
    m_Masks.assign(static_cast<size_t>(values) * m_Words, 0);
    m_Fits.assign(m_Words, 0);
    int32_t bit = 0;
    for (const std::vector<SwapMatchShape>* list : m_Lists) {
        for (const SwapMatchShape& shape : *list) {
            const std::array<int32_t, 8> needs = NeedsOf(shape);
            for (size_t n = 0; n < needs.size(); ++n) {
                // A row holds the shapes satisfied by that count, so a shape's bit is set from its
                // need upwards. A need of 1 under a largest need of 3 sets rows 1, 2 and 3 and
                // leaves row 0 clear.
                for (int32_t value = needs[n]; value <= m_MaxNeed[n]; ++value) {
                    const size_t word =
                        static_cast<size_t>(m_MaskAt[n] + value) * m_Words + static_cast<size_t>(bit / 64);
                    m_Masks[word] |= uint64_t{1} << (bit % 64);
                }
            }
            ++bit;
        }
    }
    // The five lists of the swap input (the sixth, the move test's, is not among them).
    m_LeastOfMatchLists = std::numeric_limits<int32_t>::max();
    for (size_t i = 0; i + 1 < kListCount; ++i) {
        m_LeastOfMatchLists = std::min(m_LeastOfMatchLists, m_ListLeast[i]);
    }
}

// Returns the position within the list of its first fitting shape, or -1. It reads m_Fits, so
// FillFits must have run for the counts in question.
int32_t SwapMatchData::FirstFit(size_t list) const {
    const int32_t begin = m_ListBegin[list];
    const int32_t end = m_ListBegin[list + 1];
    for (int32_t at = begin; at < end;) {
        const size_t word = static_cast<size_t>(at / 64);
        uint64_t bits = m_Fits[word] >> (at % 64);
        if (bits == 0) {
            // Nothing is left in this word, so the search goes on at the first bit of the next
            // one.
            at = static_cast<int32_t>(word + 1) * 64;
            continue;
        }
        // For a list owning bits 60 to 69 whose first fit is bit 66, word 0 is empty from bit 60,
        // the search moves to 64, and two zeros lead to 66, which returns 6. Bit 70 would already
        // belong to the next list and returns -1.
        const int32_t found = at + std::countr_zero(bits);
        return found < end ? found - begin : -1;
    }
    return -1;
}

// Copies the match colours into a grid one cell wider on every side. Unstable cells, holes and the
// border stay None, so a run stops there without a bounds or state test. The copy is not
// refreshed: a colour changed on the board during the scan goes unnoticed.
void SwapMatchData::BeginScan() {
    const Chessboard& board = m_Context.GetChessboard();
    m_ScanWidth = board.Width();
    m_ScanHeight = board.Height();
    const int32_t stride = m_ScanWidth + 2;
    m_PaddedColors.assign(static_cast<size_t>(stride * (m_ScanHeight + 2)), config::EColor_None);
    for (const Cell* cell : board.Cells()) {
        if (cell->IsState(Cell::EState::Stable)) {
            const int2 pos = cell->Pos();
            m_PaddedColors[static_cast<size_t>((pos.x + 1) + (pos.y + 1) * stride)] = cell->MatchColor();
        }
    }
    m_IsScanning = true;
}

// Adds what TryMatchScanned needs beyond the colours. It runs after BeginScan, which sets the
// width and height used here.
void SwapMatchData::ReadScanCells() {
    const Chessboard& board = m_Context.GetChessboard();
    // Resets all entries first, so holes read as not present and nothing survives from an earlier
    // scan.
    m_ScanCells.assign(static_cast<size_t>(m_ScanWidth * m_ScanHeight), ScanCell{});
    for (const Cell* cell : board.Cells()) {
        ScanCell& scanned = m_ScanCells[static_cast<size_t>(board.GetCellIndex(cell->Pos()))];
        scanned.Present = true;
        scanned.Swapable = cell->IsSwapable();
        ChipHandle chip;
        if (cell->TryGetFristDestroyableChip(chip)) {
            scanned.HasDestroyable = true;
            scanned.ChipType = chip.ChipType();
            scanned.BonusType = chip->BonusType();
        }
        // Taken whether or not the cell is stable, unlike the bordered copy: this is the colour of
        // the chip being moved, not of a neighbour it would match.
        scanned.MatchColor = cell->MatchColor();
    }
}

EColor SwapMatchData::ScanColor(int2 pos) const {
    if (pos.x < 0 || pos.y < 0 || pos.x >= m_ScanWidth || pos.y >= m_ScanHeight) {
        return config::EColor_None;
    }
    return m_PaddedColors[static_cast<size_t>((pos.x + 1) + (pos.y + 1) * (m_ScanWidth + 2))];
}

bool SwapMatchData::IsMatchable(int2 pos, EColor matchColor) const {
    // None has to be refused here, otherwise two colourless cells would count as equal.
    if (matchColor == config::EColor_None) {
        return false;
    }
    if (m_IsScanning) {
        return ScanColor(pos) == matchColor;
    }
    const Cell* cell = m_Context.GetChessboard().GetCell(pos);
    return cell != nullptr && cell->IsState(Cell::EState::Stable) && cell->MatchColor() == matchColor;
}

// Counts the equal colours around matchPos as if the chip from fromPos already lay there; the
// board itself is not changed. The three branches follow the same rule and differ in where they
// read colours: directly in the bordered copy, through ScanColor for a position outside it, or
// from the live cells.
void SwapMatchData::FillData(int2 matchPos, EColor matchColor, int2 fromPos) {
    const int32_t x = matchPos.x;
    const int32_t y = matchPos.y;
    if (m_IsScanning && x >= 0 && y >= 0 && x < m_ScanWidth && y < m_ScanHeight) {
        // The scan's colours walked from the cell through its border of None; a colour of None matches
        // nothing.
        const int32_t stride = m_ScanWidth + 2;
        // The +1 in both directions skips the border: on a board 9 wide the stride is 11 and cell
        // (0, 0) sits at slot 12.
        const EColor* const at = m_PaddedColors.data() + (x + 1) + static_cast<ptrdiff_t>(y + 1) * stride;
        int4 counts;
        int4 diagonal;
        // The walks below have no bounds test and rely on meeting None at the border at the
        // latest. Searching for None itself would run on past the array, so that colour must not
        // get in here.
        if (matchColor != config::EColor_None) {
            // The run toward the swap partner stays 0: that cell will hold the other chip.
            if (x - 1 != fromPos.x) {
                for (const EColor* c = at - 1; *c == matchColor; --c) {
                    ++counts.x;
                }
            }
            if (y + 1 != fromPos.y) {
                for (const EColor* c = at + stride; *c == matchColor; c += stride) {
                    ++counts.y;
                }
            }
            if (x + 1 != fromPos.x) {
                for (const EColor* c = at + 1; *c == matchColor; ++c) {
                    ++counts.z;
                }
            }
            if (y - 1 != fromPos.y) {
                for (const EColor* c = at - stride; *c == matchColor; c -= stride) {
                    ++counts.w;
                }
            }
            // The diagonals need no test against the partner, because an orthogonal neighbour is
            // never one of them. They count a single cell, so each is 0 or 1.
            diagonal.x = at[stride - 1] == matchColor ? 1 : 0;
            diagonal.y = at[stride + 1] == matchColor ? 1 : 0;
            diagonal.z = at[1 - stride] == matchColor ? 1 : 0;
            diagonal.w = at[-1 - stride] == matchColor ? 1 : 0;
        }
        m_MatchCount = counts;
        m_Diagonal = diagonal;
    } else if (m_IsScanning) {
        FillData(matchPos, matchColor, fromPos,
                 [this](int2 pos, EColor color) { return color != config::EColor_None && ScanColor(pos) == color; });
    } else {
        FillData(matchPos, matchColor, fromPos, [this](int2 pos, EColor color) { return IsMatchable(pos, color); });
    }
    // The sum must follow the counts in all three branches, since callers compare it with the
    // least a list needs before they spend time on the masks.
    m_CountSum = m_MatchCount.x + m_MatchCount.y + m_MatchCount.z + m_MatchCount.w + m_Diagonal.x + m_Diagonal.y +
                 m_Diagonal.z + m_Diagonal.w;
}

// Leaves in m_Fits the shapes whose eight needs are all met, by anding the row of each count.
// Counts above the largest need use the last row: with a largest need of 4, a run of 6 reads row
// 4, where all shapes are already set.
void SwapMatchData::FillFits() {
    const std::array<int32_t, 8> counts = {m_MatchCount.x, m_MatchCount.y, m_MatchCount.z, m_MatchCount.w,
                                           m_Diagonal.x,   m_Diagonal.y,   m_Diagonal.z,   m_Diagonal.w};
    // The same result for up to 64 shapes, where a row is one word and needs neither the inner
    // loop nor the scaling by m_Words.
    if (m_Words == 1) {
        uint64_t fits = ~uint64_t{0};
        for (size_t n = 0; n < counts.size(); ++n) {
            fits &= m_Masks[static_cast<size_t>(m_MaskAt[n] + std::min(counts[n], m_MaxNeed[n]))];
        }
        m_Fits[0] = fits;
        return;
    }
    // Starting from all ones is harmless for bits beyond the last shape: no mask sets them, so the
    // first and clears them.
    std::fill(m_Fits.begin(), m_Fits.end(), ~uint64_t{0});
    for (size_t n = 0; n < counts.size(); ++n) {
        const uint64_t* mask =
            m_Masks.data() + static_cast<size_t>(m_MaskAt[n] + std::min(counts[n], m_MaxNeed[n])) * m_Words;
        for (size_t w = 0; w < m_Words; ++w) {
            m_Fits[w] &= mask[w];
        }
    }
}

// The general form of the count, with the colour test passed in. The test must fail off the board,
// as that is what ends a run.
template <class Matchable>
void SwapMatchData::FillData(int2 matchPos, EColor matchColor, int2 fromPos, Matchable isMatchable) {
    const int32_t x = matchPos.x;
    const int32_t y = matchPos.y;
    auto run = [&](int2 step) {
        int32_t count = 0;
        for (int2 pos = matchPos + step; isMatchable(pos, matchColor); pos = pos + step) {
            ++count;
        }
        return count;
    };
    // The run toward the swap partner stays 0: that cell will hold the other chip.
    m_MatchCount.x = x - 1 == fromPos.x ? 0 : run({-1, 0});
    // Comparing one coordinate is enough while the two cells are orthogonal neighbours. Landing on
    // (3, 2) from (2, 2) silences only the run to the left; for cells further apart the comparison
    // would not single out the partner.
    m_MatchCount.y = y + 1 == fromPos.y ? 0 : run({0, 1});
    m_MatchCount.z = x + 1 == fromPos.x ? 0 : run({1, 0});
    m_MatchCount.w = y - 1 == fromPos.y ? 0 : run({0, -1});
    m_Diagonal.x = isMatchable(matchPos + int2{-1, 1}, matchColor) ? 1 : 0;
    m_Diagonal.y = isMatchable(matchPos + int2{1, 1}, matchColor) ? 1 : 0;
    m_Diagonal.z = isMatchable(matchPos + int2{1, -1}, matchColor) ? 1 : 0;
    m_Diagonal.w = isMatchable(matchPos + int2{-1, -1}, matchColor) ? 1 : 0;
}

// Turns a hit into a pooled result. The shape's offsets are relative to the landing cell, which
// also becomes the bonus cell. The hit must have a shape; CheckSwapMatch tests that first.
Handle<MatchResult> SwapMatchData::MakeResult(const SwapHit& hit) {
    const Chessboard& board = m_Context.GetChessboard();
    Handle<MatchResult> result = m_Context.GetPool().Get<MatchResult>();
    MatchResultExtensions::SetBonusType(result, hit.BonusType, board.GetCellIndex(hit.CheckPos));
    for (const int2& offset : hit.Shape->Poses) {
        MatchResultExtensions::AddCellIndex(result, board.GetCellIndex(hit.CheckPos + offset));
    }
    return result;
}

// Looks for the best shape made by a chip of matchColor moving from fromPos to toPos. A match is
// told by a non-null Shape, not by the bonus type, since the normal list yields None. The shape
// pointer leads into the configuration, so a hit costs no pooled object.
SwapMatchData::SwapHit SwapMatchData::FindSwapMatch(int2 fromPos, EColor matchColor, int2 toPos) {
    FillData(toPos, matchColor, fromPos);
    if (m_CountSum < m_LeastOfMatchLists) {
        // Fewer matching neighbours than any shape of the five lists needs.
        return {};
    }
    FillFits();
    // The rocket follows the direction of the swap: a move within one column gives the vertical
    // one, a move along a row the horizontal one.
    const EBonusType rocket = fromPos.x == toPos.x ? config::EBonusType_V_Rocket : config::EBonusType_H_Rocket;
    // Must stay in the order of m_Lists; the fill list is left out, so a swap that fits only there
    // is no match here.
    const std::array<EBonusType, kListCount - 1> bonusTypes = {
        config::EBonusType_Rainbow, config::EBonusType_Bomb, rocket, config::EBonusType_Kite, config::EBonusType_None};
    for (size_t list = 0; list < bonusTypes.size(); ++list) {
        if (m_CountSum < m_ListLeast[list]) {
            continue;
        }
        if (const int32_t shape = FirstFit(list); shape >= 0) {
            return {&(*m_Lists[list])[static_cast<size_t>(shape)], bonusTypes[list], toPos};
        }
    }
    return {};
}

// Both cells still hold their chips from before the swap: the colour comes from fromCell, the
// place from toCell. The handle is overwritten in either case, with an empty one when nothing
// fits.
void SwapMatchData::CheckSwapMatch(Cell& fromCell, Cell& toCell, Handle<MatchResult>& matchResult) {
    const SwapHit hit = FindSwapMatch(fromCell.Pos(), fromCell.MatchColor(), toCell.Pos());
    matchResult = hit.Shape != nullptr ? MakeResult(hit) : Handle<MatchResult>{};
}

// The scan counterpart of TryMatch, which reports hits instead of taking results from the pool.
// BeginScan and ReadScanCells must have run, and both positions must lie on the board, as the
// indices are not checked.
bool SwapMatchData::TryMatchScanned(int2 fromPos, int2 toPos, SwapHit& hit1, SwapHit& hit2) {
    const ScanCell& from = m_ScanCells[static_cast<size_t>(fromPos.x + fromPos.y * m_ScanWidth)];
    const ScanCell& to = m_ScanCells[static_cast<size_t>(toPos.x + toPos.y * m_ScanWidth)];
    hit1 = {};
    hit2 = {};
    // As TryMatch.
    if (!IsSpecial(from.BonusType) && !IsSpecial(to.BonusType)) {
        hit1 = FindSwapMatch(fromPos, from.MatchColor, toPos);
        hit2 = FindSwapMatch(toPos, to.MatchColor, fromPos);
    } else if (IsSpecial(to.BonusType)) {
        hit1 = FindSwapMatch(fromPos, from.MatchColor, toPos);
    } else {
        hit2 = FindSwapMatch(toPos, to.MatchColor, fromPos);
    }
    return hit1.Shape != nullptr || hit2.Shape != nullptr;
}

// A cell with no destroyable chip reports None and is therefore treated like one with a plain
// chip.
EBonusType SwapMatchData::GetDestroyableBonusType(const Cell& cell) const {
    ChipHandle chip;
    return cell.TryGetFristDestroyableChip(chip) ? chip->BonusType() : config::EBonusType_None;
}

// The first result belongs to the chip landing in toCell, the second to the one landing in
// fromCell, and one swap can produce both. When both chips are special, the second branch applies
// and only the first result is looked for.
bool SwapMatchData::TryMatch(Cell& fromCell, Cell& toCell, Handle<MatchResult>& matchResult1,
                             Handle<MatchResult>& matchResult2) {
    const EBonusType from = GetDestroyableBonusType(fromCell);
    const EBonusType to = GetDestroyableBonusType(toCell);
    matchResult1 = {};
    matchResult2 = {};
    if (!IsSpecial(from) && !IsSpecial(to)) {
        CheckSwapMatch(fromCell, toCell, matchResult1);
        CheckSwapMatch(toCell, fromCell, matchResult2);
    } else if (IsSpecial(to)) {
        CheckSwapMatch(fromCell, toCell, matchResult1);
    } else {
        // Only the plain chip's move is tested.
        CheckSwapMatch(toCell, fromCell, matchResult2);
    }
    return matchResult1.IsVaild() || matchResult2.IsVaild();
}

// Adds the swaps that succeed because of a special, so it can return true with both results empty;
// callers have to test the handles themselves. swapFrame and swapType are set even when it returns
// false.
bool SwapMatchData::TryMatch(Cell& fromCell, Cell& toCell, Handle<MatchResult>& matchResult1,
                             Handle<MatchResult>& matchResult2, int2& swapType, int32_t& swapFrame) {
    const bool matched = TryMatch(fromCell, toCell, matchResult1, matchResult2);
    const EBonusType from = GetDestroyableBonusType(fromCell);
    const EBonusType to = GetDestroyableBonusType(toCell);
    const Match3Config& config = m_Context.Config();
    swapType = {static_cast<int32_t>(from), static_cast<int32_t>(to)};
    constexpr EBonusType kRainbow = config::EBonusType_Rainbow;
    // The rainbow cases come before the general special case, which would otherwise give them
    // SwapSpFrame and accept a partner without a colour. Here the partner's colour alone decides,
    // not whether a run was found.
    if (from == kRainbow && !IsSpecial(to)) {
        swapFrame = config.SwapSuccessFrame;
        return toCell.MatchColor() != config::EColor_None;
    }
    if (from == kRainbow && to == kRainbow) {
        swapFrame = config.SwapRainbowRainbowFrame;
        return true;
    }
    if (from == kRainbow) {
        swapFrame = config.SwapSuccessFrame;
        return true;
    }
    if (!IsSpecial(from) && to == kRainbow) {
        swapFrame = config.SwapSuccessFrame;
        return fromCell.MatchColor() != config::EColor_None;
    }
    if (IsSpecial(from) && to == kRainbow) {
        swapFrame = config.SwapSuccessFrame;
        return true;
    }
    // A special other than a rainbow needs no run: a bomb beside a plain chip is enough.
    if (IsSpecial(from) || IsSpecial(to)) {
        swapFrame = config.SwapSpFrame;
        return true;
    }
    swapFrame = config.SwapSuccessFrame;
    return matched;
}

namespace {

// The board's cells as the move test reads them, by cell index.
struct BoardView {
    const Chessboard& Board;
    const SwapMatchData& Matcher;
    bool Has(int32_t x, int32_t y) const { return Board.GetCell(int2{x, y}) != nullptr; }
    // This and the two reads below dereference the cell directly, so Has must have confirmed it
    // first.
    EBonusType Bonus(int32_t index) const { return Matcher.GetDestroyableBonusType(*Board.GetCell(index)); }
    bool Swapable(int32_t index) const { return Board.GetCell(index)->IsSwapable(); }
    EColor Color(int32_t index) const { return Board.GetCell(index)->MatchColor(); }
};

// A picture of the board's cells, by cell index; holes are the board's.
struct PictureView {
    const std::vector<Cell*>& Map;
    int32_t Width;
    int32_t Height;
    const SwapMatchData::MovePicture& Picture;
    bool Has(int32_t x, int32_t y) const {
        // The width test must come before the index: on a board 9 wide, x = 9 in row 0 would give
        // index 9, which is the first cell of row 1. Negative coordinates are not caught; the scan
        // only steps upwards from 0.
        return x < Width && y < Height && Map[static_cast<size_t>(x + y * Width)] != nullptr;
    }
    // These reads are unchecked; HasFillMatchable compares the list sizes with the board before it
    // builds the view.
    EBonusType Bonus(int32_t index) const { return (*Picture.BonusTypes)[static_cast<size_t>(index)]; }
    bool Swapable(int32_t index) const { return (*Picture.Swapable)[static_cast<size_t>(index)] != 0; }
    EColor Color(int32_t index) const { return (*Picture.Colors)[static_cast<size_t>(index)]; }
};

} // namespace

// Tests one direction of a swap: the chip of fromCell landing in toCell. The colours around it
// come from the scan copy, while swapability, specials and the chip's own colour come from the
// view, so both must describe the same board.
template <class View>
bool SwapMatchData::CheckFillSwapMatch(const View& view, ViewCell fromCell, EBonusType fromBonusType, ViewCell toCell,
                                       EBonusType toBonusType) {
    if (!view.Swapable(fromCell.Index) || !view.Swapable(toCell.Index)) {
        return false;
    }
    // Two specials always combine, and a rainbow takes a partner that has a colour. A different
    // special beside a plain chip gets no pass here and goes on to the run test with its own match
    // colour.
    if (IsSpecial(fromBonusType) && (IsSpecial(toBonusType) || (fromBonusType == config::EBonusType_Rainbow &&
                                                                view.Color(toCell.Index) != config::EColor_None))) {
        return true;
    }
    if (toBonusType == config::EBonusType_Rainbow && view.Color(fromCell.Index) != config::EColor_None) {
        return true;
    }
    // From here only the fill list counts, so the five match lists have no say in whether a move
    // exists.
    FillData(toCell.Pos, view.Color(fromCell.Index), fromCell.Pos);
    if (m_CountSum < m_ListLeast[kListCount - 1]) {
        return false;
    }
    FillFits();
    return FirstFit(kListCount - 1) >= 0;
}

// Both directions are needed, because the swap is legal as soon as either chip completes a shape
// where it lands.
template <class View> bool SwapMatchData::CheckFillSwapPair(const View& view, ViewCell cell, ViewCell neighbour) {
    const EBonusType type = view.Bonus(cell.Index);
    const EBonusType neighbourType = view.Bonus(neighbour.Index);
    return CheckFillSwapMatch(view, cell, type, neighbour, neighbourType) ||
           CheckFillSwapMatch(view, neighbour, neighbourType, cell, type);
}

bool SwapMatchData::HasFillMatchable() {
    BeginScan();
    // The answer is held back until EndScan has run, so the scan is closed on a hit as well.
    const bool found = HasFillMatchableScan(BoardView{m_Context.GetChessboard(), *this});
    EndScan();
    return found;
}

// Answers the same question for a given picture of the board instead of its live cells. With a
// pair list only those pairs are tested; without one the whole board is scanned.
bool SwapMatchData::HasFillMatchable(const MovePicture& picture) {
    const Chessboard& board = m_Context.GetChessboard();
    const int32_t width = board.Width();
    const auto size = static_cast<size_t>(width * board.Height());
    // Lists shorter than the board would be read past their end, so they count as no move.
    if (picture.Colors->size() < size || picture.Swapable->size() < size || picture.BonusTypes->size() < size) {
        return false;
    }
    // Given pairs, a tap special settles the answer at once, and without one an empty list means
    // no move. HasTapSpecial is not consulted when Pairs is null; the scan then finds such a
    // special by itself.
    if (picture.Pairs != nullptr && (picture.HasTapSpecial || picture.Pairs->empty())) {
        return picture.HasTapSpecial;
    }
    // As BeginScan on the settled board the picture shows.
    m_ScanWidth = width;
    m_ScanHeight = board.Height();
    const int32_t stride = width + 2;
    m_PaddedColors.assign(static_cast<size_t>(stride * (m_ScanHeight + 2)), config::EColor_None);
    // Copies row by row into the bordered grid. There is no stability test as in BeginScan, so a
    // cell that must not match has to be None in the picture already.
    for (int32_t y = 0; y < m_ScanHeight; ++y) {
        std::copy_n(picture.Colors->begin() + static_cast<std::ptrdiff_t>(y) * width, width,
                    m_PaddedColors.begin() + static_cast<std::ptrdiff_t>(y + 1) * stride + 1);
    }
    m_IsScanning = true;
    const PictureView view{board.CellMap(), width, board.Height(), picture};
    bool found = false;
    if (picture.Pairs == nullptr) {
        found = HasFillMatchableScan(view);
    } else {
        // A pair holds two cell indices, turned back into positions: on a board 9 wide, 20 becomes
        // (2, 2). The two must be orthogonal neighbours, as the run count depends on it.
        for (const auto& [a, b] : *picture.Pairs) {
            if (view.Swapable(a) && view.Swapable(b) &&
                CheckFillSwapPair(view, ViewCell{a, {a % width, a / width}}, ViewCell{b, {b % width, b / width}})) {
                found = true;
                break;
            }
        }
    }
    EndScan();
    return found;
}

// Stops at the first move found. It looks only at the neighbours in +x and +y, which still covers
// each adjacent pair once.
template <class View> bool SwapMatchData::HasFillMatchableScan(const View& view) {
    for (int32_t y = 0; y < m_ScanHeight; ++y) {
        for (int32_t x = 0; x < m_ScanWidth; ++x) {
            if (!view.Has(x, y)) {
                continue;
            }
            const ViewCell cell{x + y * m_ScanWidth, {x, y}};
            // Comes before the swap test, so a tap special counts as a move even in a cell that
            // cannot be swapped.
            if (IsTapSpecial(view.Bonus(cell.Index))) {
                return true;
            }
            if (!view.Swapable(cell.Index)) {
                continue; // no swap with it is legal, either way
            }
            if (view.Has(x + 1, y) && CheckFillSwapPair(view, cell, ViewCell{cell.Index + 1, {x + 1, y}})) {
                return true;
            }
            if (view.Has(x, y + 1) && CheckFillSwapPair(view, cell, ViewCell{cell.Index + m_ScanWidth, {x, y + 1}})) {
                return true;
            }
        }
    }
    return false;
}

// Tells whether each marked pattern can be hit by a match that one swap makes. One of its cells is
// enough: with a pattern marked on cells 12 and 30, a match taking 30 satisfies it. An empty mark
// list gives true.
bool SwapMatchData::HasMarkFillMatchable(const std::vector<CellMark>& needMatchableMarks) {
    std::vector<Handle<MatchResult>>& results = m_FallMatchData.MatchResults();
    // The fall matcher's result list serves as scratch here, so whatever it held is released and
    // lost to other users.
    FallMatchData::ClearAndRelease(results);
    const Chessboard& board = m_Context.GetChessboard();
    for (int32_t y = 0; y < board.Height(); ++y) {
        for (int32_t x = 0; x < board.Width(); ++x) {
            Cell* cell = board.GetCell(int2{x, y});
            if (cell == nullptr || !cell->IsSwapable()) {
                continue;
            }
            for (const int2 step : {int2{1, 0}, int2{0, 1}}) {
                Cell* neighbour = board.GetCell(cell->Pos() + step);
                if (neighbour == nullptr || !neighbour->IsSwapable()) {
                    continue;
                }
                Handle<MatchResult> result1;
                Handle<MatchResult> result2;
                // The return value is not needed, as the handles say it all. Matches come from the
                // five swap lists, not the fill list, and a swap that works only through a special
                // adds no cells.
                TryMatch(*cell, *neighbour, result1, result2);
                for (const Handle<MatchResult>& result : {result1, result2}) {
                    if (result.IsVaild()) {
                        results.push_back(result);
                    }
                }
            }
        }
    }
    ListHandle<int32_t> handled = m_Context.GetPool().GetList<int32_t>();
    bool reachable = true;
    for (const CellMark& mark : needMatchableMarks) {
        const auto patternId = static_cast<int32_t>(mark.Data->pattern_id());
        // Several marks can share a pattern; the inner loop judges them together at the first one,
        // so later ones are skipped.
        if (handled.Contains(patternId)) {
            continue;
        }
        handled.Add(patternId);
        bool passes = false;
        for (const CellMark& other : needMatchableMarks) {
            // Marks without an owner cannot be hit. A pattern that has only such marks therefore
            // fails.
            if (static_cast<int32_t>(other.Data->pattern_id()) != patternId || other.Owner == nullptr) {
                continue;
            }
            const int32_t index = board.GetCellIndex(other.Owner->Pos());
            for (const Handle<MatchResult>& result : results) {
                const auto& cells = MatchResultExtensions::GetCellIndexs(result);
                if (std::find(cells.begin(), cells.end(), index) != cells.end()) {
                    passes = true;
                    break;
                }
            }
            if (passes) {
                break;
            }
        }
        if (!passes) {
            // One unreachable pattern decides the answer. The loop is left by break rather than
            // return, so that the pooled list below is still given back.
            reachable = false;
            break;
        }
    }
    handled.RemoveReference();
    // On success the matches are released at once; on failure they stay in the shared list until
    // it is next cleared.
    if (reachable) {
        FallMatchData::ClearAndRelease(results);
    }
    return reachable;
}

} // namespace orvel::match3
