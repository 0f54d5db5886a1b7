#pragma once
// The cascade matcher: finds the matches that stand on the board without a swap (chips that fell into
// place), and answers whether a fill or reshuffle would leave a ready-made match. It works on a grid of run
// counts (how many equal colours lie directly toward lower x, and toward lower y) against the fall shape
// lists, bigger specials first, and skips the whole search while the colour picture is unchanged.
// It also skips it while the settled cells alone show no line of three and no square of one colour: every
// shipped shape needs one among its own cells, so no match of such a board could execute.
//
// A search lists the matches it finds as shapes and anchors; a MatchResult is made only for a match every
// cell of which is settled (the only ones executed). Every handle in MatchResults carries one reference.

#include "match3/engine/board/matching/MatchResult.h"
#include "match3/engine/core/config/ConfigTypes.h"
#include "match3/engine/core/util/Math.h"

#include <cstdint>
#include <span>
#include <vector>

namespace orvel::match3 {

class Cell;
class Chessboard;
class Context;
struct FallMatchPoint;
struct FallMatchShape;

class FallMatchData {
public:
    explicit FallMatchData(Context& context);
    ~FallMatchData();
    FallMatchData(const FallMatchData&) = delete;
    FallMatchData& operator=(const FallMatchData&) = delete;

    // Sizes the count arrays; they only grow.
    void Init(int32_t width, int32_t height);
    // The search of one board tick: afterwards MatchResults holds the results to execute now, every cell of
    // each of them settled.
    void OnTick();
    // Whether any fill shape fits the board as it stands. With isAutoFill (the first fill) chips count
    // whatever their cell's state, locks and flags.
    bool IsFillMatchable(bool isAutoFill);
    // The same test on a colour picture given by cell index (x + y * width), as the board would show it:
    // for a trial arrangement that is not on the board.
    bool IsFillMatchable(const std::vector<EColor>& colors);
    // IsFillMatchable(true)'s answer for a board on which only the cell at `index` may have changed since the
    // last call: the first fill draws one cell at a time. The cell's colour is read again and only the shapes
    // whose runs pass through it are tested; the rest of the board is searched only while its answer is not
    // known. The first call after Init or ForgetFillPicture reads the whole board.
    bool IsFillMatchableAfterChange(int32_t index);
    // More than one cell may have changed: the next IsFillMatchableAfterChange reads the whole board again.
    void ForgetFillPicture() { m_HasFillPicture = false; }

    std::vector<Handle<MatchResult>>& MatchResults() { return m_MatchResults; }
    // Empties a result list, releasing the list's reference of each.
    static void ClearAndRelease(std::vector<Handle<MatchResult>>& list);

private:
    // The first fill's colour of a cell: its first matchable chip's, whatever the cell's state, locks and flags.
    static EColor FirstFillColor(const Cell* cell);
    // FillColors, then FillRuns on a picture no match has taken yet.
    void FillData(bool isAutoFill);
    // m_Colors: each cell's colour as the matcher reads it.
    void FillColors(bool isAutoFill);
    // FillColors (false) from m_OwnColors: only the cells the board marked as changed are read again, and
    // each waiting cell takes the colour arriving from the cell above it.
    void FillLiveColors();
    // The colour of a cell that is not waiting, from its own state: none unless settled or falling.
    static EColor OwnColor(const Cell& cell);
    // m_OwnColors and m_SettledColors from the cells the board marked as changed (every cell on the first
    // call after Init).
    void UpdateOwnColors();
    // Gives a cell another colour in m_SettledColors and keeps m_SettledWindows counted.
    void ChangeSettledColor(int32_t index, EColor color);
    // The lines of three and the two-by-two squares of m_SettledColors through the cell at (x, y) that show
    // one colour.
    int32_t SettledWindowsThrough(int32_t x, int32_t y) const;
    // Whether every cell of every fitting place of the shape lies in its poses and shows a line of three or
    // a square of one colour: then a match whose cells are all settled needs such a window of settled cells.
    static bool NeedsASettledWindow(const FallMatchShape& shape);
    // The run counts and run cells of m_Colors.
    void FillRuns();
    // Whether a fill shape fits the runs of FillRuns.
    bool HasFillShape();
    // Whether a fill shape fits m_FillColors with a run through the cell at index (x, y).
    bool HasFillShapeThrough(int32_t x, int32_t y) const;
    // Whether the runs point needs at cell index (x, y) of m_FillColors are there.
    bool HasFillRuns(const FallMatchPoint& point, int32_t x, int32_t y) const;
    // Whether two side neighbours of the colour picture show the same colour.
    bool HasEqualNeighbours(const std::vector<EColor>& colors) const;
    // Whether some run of the colour picture reaches a one-direction need (x or y of `need`).
    bool HasRun(const std::vector<EColor>& colors, int2 need) const;
    // Flattens a shape list for this board's width: each shape's anchor range and its points as index
    // offsets, so the scan tests no edge per point. A list is prepared once per board (Init prepares the
    // configuration's); later calls only select it for CheckPrepared and MarkCandidates.
    void PrepareShapes(const std::vector<FallMatchShape>& shapes);
    // Whether shape i of the selected list fits with its anchor at (x, y), index x + y * width.
    bool CheckPrepared(size_t i, int32_t x, int32_t y, int32_t index) const;
    // Marks in m_Candidates, per anchor, the prepared shapes whose key point finds a long enough run there;
    // any other shape cannot fit at that anchor. Returns the mask of shapes without a key point (they are
    // candidates everywhere), or false in *usable when the list is too long for a mask.
    uint64_t MarkCandidates(bool* usable);
    // Empties m_Candidates and m_CandidateAnchors again (only the anchors MarkCandidates set).
    void ClearCandidates();
    // Calls visit(x, y, index) for every anchor with a candidate, in index order, until it returns true;
    // returns whether one did.
    template <class Visit> bool VisitCandidateAnchors(Visit visit) const;
    // Lists the shape anchored at (x, y) as found and takes its cells, unless one of them is taken already.
    bool AddMatchIfFree(EBonusType bonusType, const FallMatchShape& shape, int32_t x, int32_t y);
    struct FoundMatch {
        const FallMatchShape* Shape;
        EBonusType BonusType;
        int32_t X, Y;
    };
    // Whether every cell of the match on the board is settled.
    bool IsSettled(const FoundMatch& found) const;
    // The result of a found match, with one reference.
    Handle<MatchResult> MakeResult(const FoundMatch& found) const;
    void Check(EBonusType bonusType, const std::vector<FallMatchShape>& shapes);
    bool IsTaken(int32_t x, int32_t y) const { return m_HasMatchs[x + y * m_Width] != 0; }

    Context& m_Context;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_Size = 0;
    std::vector<int32_t> m_MatchCounts;
    std::vector<int32_t> m_LastMatchCounts;
    std::vector<EColor> m_Colors;
    // The colours m_LastMatchCounts were counted from (OnTick trades the two buffers).
    std::vector<EColor> m_LastColors;
    std::vector<uint8_t> m_HasMatchs;
    // OwnColor of every cell by cell index (none where the board has no cell) as of the last FillLiveColors,
    // and the cell index of each cell of the board's list. A cell's own colour changes only with its state,
    // chips, flags and locks, each of which marks it in the board's book (Cell::StateBook::Changed).
    std::vector<EColor> m_OwnColors;
    std::vector<int32_t> m_GridIndexes;
    bool m_HasOwnColors = false;
    // OwnColor of the settled cells only (none elsewhere), and how many of its lines of three and two-by-two
    // squares show one colour. While m_SettledWindowsGate holds (every searched shape NeedsASettledWindow),
    // a count of zero means no match found could execute: the search is skipped.
    std::vector<EColor> m_SettledColors;
    int32_t m_SettledWindows = 0;
    bool m_SettledWindowsGate = false;

    struct PreparedPoint {
        int32_t Offset; // index offset from the anchor
        int32_t CountX;
        int32_t CountY;
    };
    struct PreparedShape {
        // Anchors for which every point lies on the board: x in [MinX, MaxX), y in [MinY, MaxY).
        int32_t MinX, MaxX, MinY, MaxY;
        uint32_t Begin, End; // range in m_PreparedPoints
        // The point with the largest run need; a shape without one (KeyCountX + KeyCountY == 0) fits by its
        // anchor range alone.
        int32_t KeyX, KeyY, KeyCountX, KeyCountY;
    };
    // Whether every point of the shape finds its runs with the anchor at `index`, none of them taken; the
    // anchor must lie in the shape's range (CheckPrepared tests it).
    bool FitsPoints(const PreparedShape& shape, int32_t index) const;
    // A prepared shape list: its shapes are m_PreparedShapes[Begin, End).
    struct PreparedList {
        const std::vector<FallMatchShape>* Shapes;
        uint32_t Begin, End;
    };
    std::vector<PreparedList> m_PreparedLists;
    std::vector<PreparedShape> m_PreparedShapes;
    std::vector<PreparedPoint> m_PreparedPoints;
    // The list PrepareShapes selected.
    size_t m_ShapeBase = 0;
    size_t m_ShapeCount = 0;
    std::vector<uint64_t> m_Candidates;       // per cell, a bit per prepared shape
    std::vector<uint64_t> m_CandidateAnchors; // a bit per cell: its m_Candidates entry is not zero
    struct RunCell {
        int32_t X, Y, RunX, RunY;
    };
    // The cells with a run toward lower x or lower y, in index order: listed from the counts of the last
    // FillRuns on the first call after it (only a key point needing a run along one axis alone reads them).
    std::span<const RunCell> RunCells();
    // Sized for every cell by Init; the counts below say how many entries the last FillRuns (or RunCells)
    // wrote.
    std::vector<RunCell> m_RunCells;
    bool m_HasRunCells = false;
    // The run cells with a horizontal (X) or vertical (Y) count of 2 or more: the only ones a key point
    // needing 2 or more along that axis can stand on; and those with both counts 1 or more (corners).
    std::vector<RunCell> m_LongRunCellsX;
    std::vector<RunCell> m_LongRunCellsY;
    std::vector<RunCell> m_CornerRunCells;
    uint32_t m_RunCellCount = 0;
    uint32_t m_LongRunCountX = 0;
    uint32_t m_LongRunCountY = 0;
    uint32_t m_CornerRunCount = 0;
    // The longest runs of the run cells.
    int32_t m_LongestRunX = 0;
    int32_t m_LongestRunY = 0;
    std::vector<Handle<MatchResult>> m_MatchResults;
    // The matches of the last search, in the order found: those of the kept picture while m_LastMatchCounts
    // holds one.
    std::vector<FoundMatch> m_Found;
    // Every fill shape has a point that needs a run (Init): a picture without one fits none.
    bool m_EveryFillShapeNeedsARun = false;
    // IsFillMatchableAfterChange's picture: the first fill's colour of every cell as of its last call, whether
    // a fill shape fits it (once known), and whether one fits with the colour of cell m_FillRestCell taken out
    // (-1: not known).
    std::vector<EColor> m_FillColors;
    bool m_HasFillPicture = false;
    bool m_FillPictureKnown = false;
    bool m_FillPictureFits = false;
    int32_t m_FillRestCell = -1;
    bool m_FillRestFits = false;
};

} // namespace orvel::match3
