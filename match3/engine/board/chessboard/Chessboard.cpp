/*
 * Builds the board from level data and then runs it tick by tick: chips fall, matches are found
 * and destroyed, and props, swaps and board states follow. Cells stay at fixed addresses and are
 * reached by position through m_CellMap or in scan order through m_CellList, whose index is also
 * the cell's bit in m_CellStates. Init makes the match data and the cells before the fill, which
 * uses both, and counts chips after it. During play OnChipSpawned and OnChipDestroyed keep groups,
 * registries, kind lists and counts in step with the chips.
 */
#include "match3/engine/board/chessboard/Chessboard.h"

#include "match3/engine/board/chessboard/ChessboardStates.h"

#include "match3/engine/board/birth/BirthPattern.h"
#include "match3/engine/board/birth/BirthRule.h"
#include "match3/engine/board/hints/PropTipsData.h"
#include "match3/engine/board/hints/SwapTipsData.h"
#include "match3/engine/board/level/FrontPropState.h"
#include "match3/engine/chips/groups/ChipMagicHatList.h"
#include "match3/engine/chips/groups/ChipPolarBear.h"
#include "match3/engine/chips/spawners/ChipMagicHat.h"
#include "match3/engine/core/config/Match3Config.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/interface/LevelEvent.h"
#include "match3/engine/core/interface/MatchActionParam.h"
#include "match3/engine/core/runtime/Context.h"
#include "match3/engine/core/util/TutorialUtility.h"
#include "platform/core/Log.h"
#include "platform/core/Saturated.h"

#include <algorithm>
#include <bit>
#include <new>
#include <set>

namespace orvel::match3 {

namespace {

// The fill gives up after this many draws of the whole board. If the last draw was complete but
// failed the swap test, it stays on the board.
constexpr int32_t kFillAttempts = 1000;
// The most rounds a tick gives to each kind of fall pass, so that cells which keep changing one
// another cannot hold up the tick. What is left over goes on in the next tick.
constexpr int32_t kFallPasses = 5;

// Lets several states be joined into one mask for IsState. Settlement is not part of the mask
// below, so chips still fall and match during it.
constexpr Chessboard::EState operator|(Chessboard::EState a, Chessboard::EState b) {
    return static_cast<Chessboard::EState>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

// No falling and no cascades in these states.
constexpr auto kNoFallStates = Chessboard::EState::Fail | Chessboard::EState::Success | Chessboard::EState::Reshuffle |
                               Chessboard::EState::FrontProp;

struct RegistryKind {
    EChipType type;
    bool removedOnDestroy;
};

// The board-wide chip kinds; some stay registered after they are destroyed.
constexpr RegistryKind kRegistryKinds[] = {
    {config::EChipType_Collection, true},      {config::EChipType_Curtain, false},
    {config::EChipType_ReceiptPrinter, false}, {config::EChipType_MagicHat, false},
    {config::EChipType_ColoredCase8, false},   {config::EChipType_RoadBegin, true},
    {config::EChipType_Drill, true},           {config::EChipType_LightBulb, true},
    {config::EChipType_CookieJar, true},       {config::EChipType_BowTie, true},
    {config::EChipType_Cauldron, true},        {config::EChipType_Lantern, true},
    {config::EChipType_SeedBox, false},        {config::EChipType_Launcher, true},
    {config::EChipType_MoleBox, true},         {config::EChipType_PhotoFrame, false},
    {config::EChipType_PolarBear, true},
};

// Null means that the board keeps no registry for this kind, and callers use it as that test.
const RegistryKind* FindRegistryKind(EChipType type) {
    for (const RegistryKind& kind : kRegistryKinds) {
        if (kind.type == type) {
            return &kind;
        }
    }
    return nullptr;
}

} // namespace

void Chessboard::TutorialListener::OnStart() {
    for (EPropId tool : {EPropId::Hammer, EPropId::Refresh, EPropId::Dart, EPropId::Bowling}) {
        if (m_Board.m_Tutorial->IsPropTutorialLevel(tool)) {
            MatchActionParam::BeginTutorialProp(m_Board.m_Context, tool);
        }
    }
}

void Chessboard::TutorialListener::OnFinish() {
    Context& context = m_Board.m_Context;
    // Swap tips come back only on a resting board.
    if (m_Board.IsState(EState::Stable)) {
        SwapTipsParam::GetResume(context);
    }
    MatchActionParam::ReactDialog(context, ELevelReactDialogType::EnterLevel);
    EPropId lastEnded = EPropId::None;
    for (EPropId tool : {EPropId::Hammer, EPropId::Refresh, EPropId::Dart, EPropId::Bowling}) {
        if (m_Board.m_Tutorial->IsPropTutorialLevel(tool)) {
            MatchActionParam::EndTutorialProp(context, tool);
            lastEnded = tool;
        }
    }
    // A prop still in use when its tutorial ends is put away with it, and m_UseProp is cleared so
    // that the board no longer treats it as in use.
    if (lastEnded != EPropId::None && lastEnded == m_Board.m_UseProp) {
        MatchActionParam::EndUseProp(context, lastEnded, false);
        m_Board.m_UseProp = EPropId::None;
    }
}

// The front prop state is the one state not made here, because it needs the level's tutorial and
// props; Init makes it, and GetState gives null for it until then.
Chessboard::Chessboard(Context& context)
    : m_Context(context), m_StableState(std::make_unique<StableState>(*this)),
      m_FailState(std::make_unique<FailState>(*this)), m_SuccessState(std::make_unique<SuccessState>(*this)),
      m_ReshuffleState(std::make_unique<ReshuffleState>(*this)),
      m_SettlementState(std::make_unique<SettlementState>(*this)) {
    // Room made ahead so that usual input does not allocate; these are not limits.
    m_ClickStartChipKeys.reserve(16);
    m_ClickChips.reserve(16);
    m_SwapFromChips.reserve(8);
    m_SwapToChips.reserve(8);
    m_SwapKeyTimes.reserve(32);
}

// Defined here, where the classes held through unique_ptr are complete types.
Chessboard::~Chessboard() = default;

IState* Chessboard::GetState(int32_t state) {
    switch (static_cast<EState>(state)) {
    case EState::Stable:
        return m_StableState.get();
    case EState::Fail:
        return m_FailState.get();
    case EState::Success:
        return m_SuccessState.get();
    case EState::Reshuffle:
        return m_ReshuffleState.get();
    case EState::FrontProp:
        return m_FrontPropState.get();
    case EState::Settlement:
        return m_SettlementState.get();
    default:
        // Unstable and None run nothing on entry and exit.
        return nullptr;
    }
}

// --- set-up ---

bool Chessboard::Init(const PBLevelDef& data, const PBLevelRecoverDef* recoverData,
                      const std::vector<EPropId>& useFrontProps, int32_t winningStreak,
                      const std::vector<EPropId>& winningStreakProps) {
    m_FrontPropState = std::make_unique<FrontPropState>(*this, data.has_tutorial() ? &data.tutorial() : nullptr,
                                                        useFrontProps, winningStreak, winningStreakProps);
    EnterState(EState::Unstable);

    const config::PBChessboard& board = data.chessboard();
    m_Width = board.width();
    m_Height = board.height();
    m_OffsetX = board.offset_x();
    m_OffsetY = board.offset_y();
    // Makes the first tick that allows falling also look for matches, whether or not a chip has
    // moved.
    m_IsCellDirty = true;

    // Made in order of need: the swap data refers to the fall data, the reshuffle data to both,
    // and the swap tips to the swap data.
    m_FallMatchData = std::make_unique<FallMatchData>(m_Context);
    m_FallMatchData->Init(m_Width, m_Height);
    m_KitePriorityData.Init(m_Width, m_Height);
    m_SwapMatchData = std::make_unique<SwapMatchData>(m_Context, *m_FallMatchData);
    m_ReshuffleData = std::make_unique<ReshuffleData>(m_Context, *this, *m_FallMatchData, *m_SwapMatchData);
    m_SwapTipsData = std::make_unique<SwapTipsData>(m_Context, *m_SwapMatchData);
    m_PropTipsData = std::make_unique<PropTipsData>(m_Context);

    const config::PBLevelGoal& goal = data.level_goal();
    InitLeftSteps(goal, recoverData);
    m_LevelGoals.clear();
    for (int i = 0; i < goal.collections_size(); ++i) {
        m_LevelGoals.emplace_back(m_Context, goal.collections(i), i, recoverData);
    }

    // Leaves before the fill, the start messages and the tutorial, so a failed Init must not be
    // played on.
    if (!InitCells(data, recoverData)) {
        return false;
    }
    InitFill();
    // Counts after the fill so that the drawn chips are included. Chips spawned earlier are not
    // counted twice, because ExistChipSlot gives no slot until this has run.
    InitExistChipNumbers();
    m_SettlementState->ReserveCells(m_CellList.size());
    ReserveRegistries();

    m_InitChessboardParam = InitChessboardParam::Execute(
        m_Context, *this, data.has_tutorial() && TutorialUtility::HasInLevelTutorial(data));
    m_InitActionParam = std::make_unique<MatchInitActionParam>();
    MatchActionParam::Init(m_Context, *this, *m_InitActionParam);

    m_Tutorial = std::make_unique<Tutorial>(m_Context, m_TutorialListener);
    m_Tutorial->Init(data.has_tutorial() ? &data.tutorial() : nullptr);
    return true;
}

// FillRecoverData saves the steps left as the limit, so a resumed level gets its steps left from
// the limit and its total from the recover data. A level of 30 steps saved with 12 left comes back
// with 12 of 30.
void Chessboard::InitLeftSteps(const config::PBLevelGoal& data, const PBLevelRecoverDef* recoverData) {
    BaseSteps = data.base_steps();
    m_LeftSteps = data.limit_steps();
    m_TotalSteps = recoverData != nullptr ? recoverData->total_steps() : data.limit_steps();
}

// Destroys the old cells first and reuses their memory when it is large enough. Pointers to cells
// from before a reset must not be used after it.
void Chessboard::CellBlock::Reset(size_t count) {
    Clear();
    if (count > m_Room) {
        // Raw memory with the alignment of Cell and no constructor run. It is not resized while
        // cells are in it, so the addresses kept in m_CellMap, m_CellList and the neighbour links
        // stay good.
        m_Storage.reset(static_cast<Cell*>(::operator new(sizeof(Cell) * count, std::align_val_t(alignof(Cell)))));
        m_Room = count;
    }
}

Cell& Chessboard::CellBlock::Add(Context& context, Cell::IListener& listener) {
    // InitCells adds one cell per cell of the level, which Reset made room for. The lists a cell reserves
    // come from the pool's chunks.
    const Pool::ListStorageScope lists(context.GetPool());
    Cell* cell = ::new (static_cast<void*>(m_Storage.get() + m_Count)) Cell(context, listener);
    // Counted only once the constructor has finished, so Clear destroys complete cells and nothing
    // else.
    ++m_Count;
    return *cell;
}

void Chessboard::CellBlock::Clear() {
    // Ends the cells' lives but keeps the memory for the next Reset.
    for (size_t i = 0; i < m_Count; ++i) {
        m_Storage.get()[i].~Cell();
    }
    m_Count = 0;
}

// Releases the memory only; the cells' destructors have to be run by Clear beforehand. The
// alignment must be the one used in Reset.
void Chessboard::CellBlock::Free::operator()(Cell* cells) const {
    ::operator delete(static_cast<void*>(cells), std::align_val_t(alignof(Cell)));
}

// Works in passes, each relying on the one before: place the cells, give them chips, restore saved
// data, build the scan list, then link neighbours. False means a cell lies outside the board, and
// the later passes have not run.
bool Chessboard::InitCells(const PBLevelDef& data, const PBLevelRecoverDef* recoverData) {
    const config::PBChessboard& board = data.chessboard();
    m_Cells.Reset(static_cast<size_t>(board.cells_size()));
    m_CrossCellDatas.assign(board.cross_cells().begin(), board.cross_cells().end());
    m_CellMap.assign(static_cast<size_t>(m_Width) * static_cast<size_t>(m_Height), nullptr);
    m_ChipGroups.clear();
    const int2 offset{m_OffsetX, m_OffsetY};

    for (const config::PBCell& cellData : board.cells()) {
        Cell& cell = m_Cells.Add(m_Context, *this);
        cell.InitPos(cellData, offset);
        const int32_t index = GetCellIndex(cell.Pos());
        if (index < 0) {
            platform::log::Error("[Match3] the level places a cell at ({}, {}), outside its {} x {} board",
                                 cellData.pos().x(), cellData.pos().y(), m_Width, m_Height);
            return false;
        }
        m_CellMap[index] = &cell;
    }
    // A separate pass, so that every cell can be found by position before the first chip is
    // placed.
    for (int i = 0; i < board.cells_size(); ++i) {
        m_Cells[static_cast<size_t>(i)].InitChips(board.cells(i));
    }
    if (recoverData != nullptr) {
        for (int i = 0; i < board.cells_size(); ++i) {
            m_Cells[static_cast<size_t>(i)].InitRecoverData(board.cells(i), *recoverData);
        }
    }

    // Scan order: rows from the top down, x upward within a row.
    m_CellList.clear();
    m_CellList.reserve(m_Cells.Size());
    for (int32_t y = m_Height - 1; y >= 0; --y) {
        for (int32_t x = 0; x < m_Width; ++x) {
            // Holes get no entry, so a cell's place in the list is not its index in the map.
            if (Cell* cell = m_CellMap[x + y * m_Width]) {
                m_CellList.push_back(cell);
            }
        }
    }
    // One bit for each cell, rounded up to whole words: 64 cells take 1 word and 81 cells take 2.
    const size_t words = (m_CellList.size() + 63) / 64;
    m_CellStates.Waiting.assign(words, 0);
    m_CellStates.Falling.assign(words, 0);
    m_CellStates.FallEnd.assign(words, 0);
    m_CellStates.Feedable.assign(words, 0);
    m_CellStates.Changed.assign(words, 0);
    for (size_t i = 0; i < m_CellList.size(); ++i) {
        // The list index is the bit number in these words, so index 70 is bit 6 of word 1. It is
        // handed out once the words are long enough to hold it.
        m_CellList[i]->InitListIndex(static_cast<int32_t>(i));
    }

    for (Cell* cell : m_CellList) {
        const int2 pos = cell->Pos();
        // The row below is y - 1. Each downward link is set together with its way back, so
        // PrevCell and NextCell agree.
        if (Cell* next = GetCell(int2{pos.x, pos.y - 1})) {
            cell->NextCell = next;
            next->PrevCell = cell;
        }
        // The diagonal names run opposite to LeftCell and RightCell. The cell at (4, 5) has the
        // one at (5, 4) as NextLeftCell and is its PrevRightCell, while its own LeftCell is at (3,
        // 5).
        if (Cell* nextLeft = GetCell(int2{pos.x + 1, pos.y - 1})) {
            cell->NextLeftCell = nextLeft;
            nextLeft->PrevRightCell = cell;
        }
        if (Cell* nextRight = GetCell(int2{pos.x - 1, pos.y - 1})) {
            cell->NextRightCell = nextRight;
            nextRight->PrevLeftCell = cell;
        }
        // The scan goes along the row, so the neighbour visited before has usually set this link
        // already.
        if (cell->LeftCell == nullptr) {
            if (Cell* left = GetCell(int2{pos.x - 1, pos.y})) {
                cell->LeftCell = left;
                left->RightCell = cell;
            }
        }
        if (cell->RightCell == nullptr) {
            if (Cell* right = GetCell(int2{pos.x + 1, pos.y})) {
                cell->RightCell = right;
                right->LeftCell = cell;
            }
        }
    }

    // Chips fall through gaps marked as cross cells into the cell below them.
    std::set<std::pair<int32_t, int32_t>> crossings;
    for (const config::PBCrossCell& cross : m_CrossCellDatas) {
        const int2 pos = GetPos(cross.pos());
        // A mark on a place that holds a cell is ignored, as the normal links already serve it.
        if (GetCell(pos) == nullptr) {
            crossings.emplace(pos.x, pos.y);
        }
    }
    if (!crossings.empty()) {
        for (Cell* cell : m_CellList) {
            // Only cells with nothing directly above them are linked over a gap, so a normal link
            // is not replaced.
            if (cell->PrevCell != nullptr) {
                continue;
            }
            int2 pos = cell->Pos() + int2{0, 1};
            if (crossings.count({pos.x, pos.y}) == 0) {
                continue;
            }
            // Climbs the whole run of crossings. With marks at (2, 4) and (2, 5), the cell at (2,
            // 3) is linked to the one at (2, 6). If the run ends at a place without a cell, no
            // link is made.
            while (crossings.count({pos.x, pos.y}) != 0) {
                pos.y += 1;
            }
            if (Cell* above = GetCell(pos)) {
                cell->PrevCell = above;
                above->NextCell = cell;
            }
        }
    }
    return true;
}

// Draws the opening chips so that no match lies on the board and a swap can make one. Each attempt
// fills the chosen cells one after another, and a draw that completes a match is taken back and
// its chip ruled out for that cell.
void Chessboard::InitFill() {
    for (bool changed = true; changed;) {
        changed = false;
        for (Cell* cell : m_CellList) {
            // The call stands first so that it runs for every cell; after the or it would be
            // skipped once something had changed. The sweep repeats because a cell that settles
            // can let its neighbours settle.
            changed = cell->TryEnterStable() || changed;
        }
    }

    Pool& pool = m_Context.GetPool();
    struct FillCell {
        Cell* cell;
        ListHandle<ChipHandle> record;
    };
    std::vector<FillCell> selected;
    // Goes through the map and not the scan list, so the bottom row is filled first.
    for (Cell* cell : m_CellMap) {
        if (cell == nullptr) {
            continue;
        }
        const bool waits = cell->IsState(Cell::EState::Wait);
        // A chained cell without a colour chip needs one under its chain, although it need not be
        // waiting.
        const bool chained = cell->HasChip(config::EChipType_Chain) && !cell->HasColorMutexChip();
        // A resumed level's initial-random cell keeps the chip its marker once gave: it is filled only while
        // nothing holds the colour chip's place, as a chained cell.
        const bool initRandom = cell->InitBirthPattern != nullptr && !cell->HasColorMutexChip();
        if (waits || initRandom || chained) {
            selected.push_back({cell, pool.GetList<ChipHandle>()});
        }
    }

    BirthPattern* defaultPattern = m_Context.GetBirthPatternGroup().GetBirthPattern(config::EChipType_BirthPoint, 0);
    ListHandle<uint32_t> blackList = pool.GetList<uint32_t>();
    const std::vector<CellMark>* matchableMarks = GetMarks(config::EChipType_MatchableMark);
    const bool hasMarks = matchableMarks != nullptr && !matchableMarks->empty();

    bool lastAttemptDrew = true;
    for (int32_t attempt = 0; attempt < kFillAttempts; ++attempt) {
        lastAttemptDrew = true;
        // A draw that failed took chips off after the last test: each attempt's first test reads the whole board.
        m_FallMatchData->ForgetFillPicture();
        for (FillCell& fill : selected) {
            blackList.Clear();
            const int32_t index = GetCellIndex(fill.cell->Pos());
            // Draws for one cell until a chip makes no match. If chip 1 and then chip 3 complete a
            // match, both are on the blacklist for the third draw. The list grows with each
            // refusal, so the loop ends with a fitting chip or with a pattern that has none left
            // to give.
            while (true) {
                // Takes off what this cell got before, be it the refused draw or the chip of an
                // earlier attempt, and puts the cell back to waiting.
                if (fill.record.Count() > 0) {
                    fill.cell->RemoveChips(fill.record);
                    fill.cell->EnterWaitState(0);
                    for (int i = 0; i < fill.record.Count(); ++i) {
                        fill.record[i].RemoveReference();
                    }
                    fill.record.Clear();
                }
                BirthPattern* pattern =
                    fill.cell->InitBirthPattern != nullptr ? fill.cell->InitBirthPattern : defaultPattern;
                ChipHandle chip;
                if (pattern == nullptr || !pattern->TryInitBirthChip(m_Context, chip, blackList.List())) {
                    // One cell without a chip fails the whole attempt; the flag also carries the
                    // failure out of the outer loop.
                    lastAttemptDrew = false;
                    break;
                }
                fill.cell->AddChip(chip);
                fill.record.Add(chip);
                fill.cell->EnterStableState();
                // Only this cell changed since the last test.
                if (!m_FallMatchData->IsFillMatchableAfterChange(index)) {
                    break;
                }
                blackList.Add(chip.ChipId());
            }
            if (!lastAttemptDrew) {
                break;
            }
        }
        // A part-filled board is not worth the swap test; the next attempt replaces its chips cell
        // by cell.
        if (!lastAttemptDrew) {
            continue;
        }
        // The board has no ready match by now, so it only has to offer a swap. When the level has
        // matchable marks, the test is made with them.
        if (hasMarks ? m_SwapMatchData->HasMarkFillMatchable(*matchableMarks) : m_SwapMatchData->HasFillMatchable()) {
            break;
        }
    }
    if (!lastAttemptDrew) {
        // The last attempt could not draw a whole board: its partial fill comes off again.
        for (FillCell& fill : selected) {
            if (fill.record.Count() > 0) {
                fill.cell->RemoveChips(fill.record);
                fill.cell->EnterWaitState(0);
                for (int i = 0; i < fill.record.Count(); ++i) {
                    fill.record[i].RemoveReference();
                }
                fill.record.Clear();
            }
        }
    }
    for (FillCell& fill : selected) {
        fill.record.RemoveReference();
    }
    blackList.RemoveReference();
}

// Must run after the level's own chips are registered, so that the kinds already present are told
// from those that need a spare.
void Chessboard::ReserveRegistries() {
    // A registry of the board's cells in size, made ahead for the kinds the level may spawn during play.
    for (const RegistryKind& kind : kRegistryKinds) {
        const auto type = static_cast<size_t>(kind.type);
        if (type >= m_Registries.size()) {
            continue;
        }
        // A kind not yet on the board gets its list as a spare, kept apart so that GetRegistry
        // still returns null for it.
        auto& list = m_Registries[type] ? m_Registries[type] : m_SpareRegistries[type];
        if (!list) {
            list = std::make_unique<std::vector<ChipHandle>>();
        }
        list->reserve(std::max(list->size(), m_CellList.size()));
    }
}

void Chessboard::InitExistChipNumbers() {
    // An entry for every chip of the table: a chip spawned during play finds its entry in place.
    const Match3Config& config = m_Context.Config();
    m_ExistChipNumbers.assign(config.GetChips().size(), 0);
    // From here on OnChipSpawned and OnChipDestroyed keep the counts up to date.
    m_HasExistChipNumbers = true;
    for (Cell* cell : m_CellList) {
        for (const ChipHandle& chip : cell->Chips()) {
            // A multi-cell chip lies in every cell it covers; it is one chip.
            if (const int32_t index = config.GetChipIndex(chip->ChipId()); chip->Owner == cell && index >= 0) {
                ++m_ExistChipNumbers[static_cast<size_t>(index)];
            }
        }
    }
}

void Chessboard::OnStart() {
    // With a tutorial the same dialog is sent by TutorialListener::OnFinish instead.
    if (!HasTutorial()) {
        MatchActionParam::ReactDialog(m_Context, ELevelReactDialogType::EnterLevel);
    }
}

// Writes a snapshot that Init can read back as a level. The record may hold an earlier snapshot,
// so its lists are cut or extended to the right length and their entries overwritten instead of
// being built anew.
void Chessboard::FillRecoverData(PBLevelRecoverDef& recoverData) const {
    PBLevelDef* level = recoverData.mutable_level_data();
    config::PBChessboard* board = level->mutable_chessboard();
    board->set_width(m_Width);
    board->set_height(m_Height);
    board->set_offset_x(m_OffsetX);
    board->set_offset_y(m_OffsetY);
    config::PBLevelGoal* goal = level->mutable_level_goal();
    goal->set_base_steps(BaseSteps);
    // The steps left go in as the limit, and the real total is kept beside it; InitLeftSteps reads
    // them back in the same way.
    goal->set_limit_steps(m_LeftSteps);
    recoverData.set_total_steps(m_TotalSteps);
    recoverData.clear_orign_goals();
    auto* collections = goal->mutable_collections();
    while (collections->size() > static_cast<int>(m_LevelGoals.size())) {
        collections->RemoveLast();
    }
    while (collections->size() < static_cast<int>(m_LevelGoals.size())) {
        collections->Add();
    }
    for (size_t i = 0; i < m_LevelGoals.size(); ++i) {
        m_LevelGoals[i].FillRecoverData(*collections->Mutable(static_cast<int>(i)), recoverData);
    }
    auto* cells = board->mutable_cells();
    while (cells->size() > static_cast<int>(m_CellList.size())) {
        cells->RemoveLast();
    }
    while (cells->size() < static_cast<int>(m_CellList.size())) {
        cells->Add();
    }
    const int2 offset{m_OffsetX, m_OffsetY};
    // Cells are saved in scan order, which need not be the order of the level they came from.
    for (size_t i = 0; i < m_CellList.size(); ++i) {
        config::PBCell* cell = cells->Mutable(static_cast<int>(i));
        // A reused entry still has its old layers and birth point, which have to go before the
        // current ones are written.
        cell->clear_layers();
        cell->clear_birth_point();
        m_CellList[i]->FillRecoverData(*cell, recoverData, offset);
    }
    // Rewritten in place: a later snapshot keeps the records and their positions (a copy would free and
    // allocate each position again).
    auto* crossCells = board->mutable_cross_cells();
    while (crossCells->size() > static_cast<int>(m_CrossCellDatas.size())) {
        crossCells->RemoveLast();
    }
    for (size_t i = 0; i < m_CrossCellDatas.size(); ++i) {
        const int index = static_cast<int>(i);
        config::PBCrossCell* cross = index < crossCells->size() ? crossCells->Mutable(index) : crossCells->Add();
        cross->mutable_pos()->CopyFrom(m_CrossCellDatas[i].pos());
    }
}

// --- the tick ---

void Chessboard::OnTick() {
    // Only waiting and falling cells tick.
    VisitBooked(m_CellStates.Waiting, m_CellStates.Falling, [](Cell& cell) {
        cell.OnTick();
        return false;
    });
    // Falling comes before matching, so a chip that settles in this tick can be matched in this
    // tick.
    if (!IsState(kNoFallStates)) {
        OnFallTick();
        if (m_IsCellDirty) {
            // Cleared before the match run, so that a change made by its own destroys marks the
            // board again for the next tick.
            m_IsCellDirty = false;
            OnFallMatchTick();
        }
    }
    // The context's fields for this frame are requests: each is carried out once and cleared here,
    // or it would be carried out again in the next tick.
    if (m_Context.IsSkipTutorialThisFrame) {
        if (HasTutorial()) {
            m_Tutorial->SkipTutorial();
        }
        m_Context.IsSkipTutorialThisFrame = false;
    }
    if (m_Context.FlyGoalCountThisFrame != 0) {
        // The sum stops at the ends of the number range and cannot go below 0: 3 with a change of
        // -5 gives 0.
        m_FlyGoalCount = std::max(0, platform::AddSaturated(m_FlyGoalCount, m_Context.FlyGoalCountThisFrame));
        m_Context.FlyGoalCountThisFrame = 0;
    }
    if (m_Context.WinningStreakCompetedThisFrame) {
        m_WinningStreakState = EWinningStreakState::OpenCompleted;
        m_Context.WinningStreakCompetedThisFrame = false;
    }
    OnPropTick();
    OnSwapTick();
    OnStateTick();
    OnCheatTick();
    OnRegistryTick();
}

// Visits, in list order, the cells whose bit is set in either set, and tells whether any visit
// returned true. A visit may change the bits: a cell booked further on is still reached in this
// sweep, one booked further back waits for the next, and no cell is visited twice. Both sets must
// have the same number of words.
template <class Visit>
bool Chessboard::VisitBooked(const std::vector<uint64_t>& bits, const std::vector<uint64_t>& moreBits, Visit visit) {
    bool result = false;
    for (size_t word = 0; word < bits.size(); ++word) {
        // The bits at and below the last visited one; the word is read again after every visit.
        uint64_t done = 0;
        for (uint64_t pending = (bits[word] | moreBits[word]) & ~done; pending != 0;
             pending = (bits[word] | moreBits[word]) & ~done) {
            const int bit = std::countr_zero(pending);
            // Bit 5 gives (2 << 5) - 1 = 63, which covers bits 0 to 5; bit 63 covers the whole
            // word.
            done = bit == 63 ? ~uint64_t{0} : (uint64_t{2} << bit) - 1;
            // The visit stands before the or, so it runs even when an earlier one has already
            // returned true.
            result = visit(*m_CellList[word * 64 + static_cast<size_t>(bit)]) || result;
        }
    }
    return result;
}

// Repeats the sweep as long as some cell reported a change, since that change may open the way for
// a cell already passed.
template <class Pass> void Chessboard::RunWaitingPasses(Pass pass) {
    for (int32_t round = 0; round < kFallPasses; ++round) {
        if (!VisitBooked(m_CellStates.Waiting, m_CellStates.Waiting, pass)) {
            break;
        }
    }
}

template <class Pass> void Chessboard::RunFeedablePasses(Pass pass) {
    // Without a stable cell there is nothing to wake, so the sweep is saved; the count is read
    // again before each round.
    for (int32_t round = 0; round < kFallPasses && CellsIn(Cell::EState::Stable) > 0; ++round) {
        if (!VisitBooked(m_CellStates.Feedable, m_CellStates.Feedable, pass)) {
            break;
        }
    }
}

// The order matters: resting cells that can take a chip begin to wait, waiting cells that are
// filled or cut off settle, and only those left over look for a chip.
void Chessboard::OnFallTick() {
    RunFeedablePasses([](Cell& cell) { return cell.TryEnterWait(); });
    RunWaitingPasses([](Cell& cell) { return cell.TryEnterStable(); });
    // The scan runs from the top down, so a cell that gives its chip to one below has already had
    // its turn. It can take a chip itself in the next round.
    for (int32_t round = 0; round < kFallPasses; ++round) {
        // Polar bears update their falling block before each pass.
        if (const auto* bears = GetRegistry(config::EChipType_PolarBear)) {
            for (const ChipHandle& bear : *bears) {
                // A handle may have lost its chip, so it is tested before use.
                if (Chip* chip = bear.GetChip()) {
                    static_cast<ChipPolarBear*>(chip)->UpdateBlockFallingState();
                }
            }
        }
        // Only a waiting cell falls.
        if (!VisitBooked(m_CellStates.Waiting, m_CellStates.Waiting, [](Cell& cell) { return cell.TryFalling(); })) {
            break;
        }
    }
    // Comes after the fall passes, which are the arrived chip's chance to roll on with its speed
    // and overshoot. EnterStableState resets both, so settling earlier would make a chip stop and
    // start at every cell.
    if (CellsIn(Cell::EState::FallEnd) > 0) {
        VisitBooked(m_CellStates.FallEnd, m_CellStates.FallEnd, [](Cell& cell) {
            cell.EnterStableState();
            return false;
        });
    }
}

void Chessboard::OnFallMatchTick() {
    m_FallMatchData->OnTick();
    // Drawn on every run, also when nothing matched: all matches of this step are one destroy wave.
    const int32_t destroyKey = m_Context.DestroyKeyGenerator.Generate();
    std::vector<Handle<MatchResult>>& results = m_FallMatchData->MatchResults();
    // All matches are locked before the first is carried out, so the cells of later matches are
    // already claimed while earlier ones are being destroyed.
    for (const Handle<MatchResult>& result : results) {
        LockMatchResultCells(result);
    }
    for (size_t i = 0; i < results.size(); ++i) {
        // Matches made by falling have no swap behind them, and (-1, -1) stands for both
        // positions.
        ExecuteMatchResult(results[i], destroyKey, int2{-1, -1}, int2{-1, -1});
    }
}

// ExecuteMatchResult takes off one such lock for each cell, so a result locked here has to be
// carried out as well.
void Chessboard::LockMatchResultCells(const Handle<MatchResult>& matchResult) {
    for (int32_t index : MatchResultExtensions::GetCellIndexs(matchResult)) {
        if (Cell* cell = GetCell(index)) {
            cell->Lock(ELockSource::WillMatch);
        }
    }
}

// Destroys the chips of one match and spawns its bonus, if it has one. The cells must have been
// locked by LockMatchResultCells; the positions are those of the swap, or (-1, -1) without one.
void Chessboard::ExecuteMatchResult(const Handle<MatchResult>& matchResult, int32_t destroyKey, int2 fromPos,
                                    int2 toPos) {
    const std::vector<int32_t>& cellIndexs = MatchResultExtensions::GetCellIndexs(matchResult);
    const EBonusType bonusType = MatchResultExtensions::GetBonusType(matchResult);
    Cell* bonusCell =
        bonusType != config::EBonusType_None ? GetCell(MatchResultExtensions::GetBonusCellIndex(matchResult)) : nullptr;

    // Settled before anything is destroyed, since a destroy may change the cells that are asked.
    // One source among the matched cells is enough, and so is the cell the swap came from.
    bool needSpawnCarpet = false;
    for (int32_t index : cellIndexs) {
        const Cell* cell = GetCell(index);
        if (cell != nullptr && cell->IsCarpetSpreadSource()) {
            needSpawnCarpet = true;
            break;
        }
    }
    if (!needSpawnCarpet) {
        const Cell* from = GetCell(fromPos);
        needSpawnCarpet = from != nullptr && from->IsCarpetSpreadSource();
    }

    Pool& pool = m_Context.GetPool();
    DestroyParam param;
    param.Source = EDestroySource::MatchDestroy;
    param.DestroyKey = destroyKey;
    // One list shared by all destroys of this match, which is why it is released only after the
    // last of them.
    param.HasDestroyOwnerCells = pool.Get<RecycleList<Cell*>>();
    param.IsSpawnBonus = bonusCell != nullptr;
    param.NeedSpawnCarpet = needSpawnCarpet;

    if (bonusCell != nullptr) {
        BonusActionParam::SpawnBonus(m_Context, bonusCell->Pos(), cellIndexs);
        // Holds the bonus cell through the destroys; the lock comes off just before the bonus is
        // spawned into it.
        bonusCell->Lock(ELockSource::SpawnBonus);
    }

    // Collect first, destroy afterwards: a destroy may change what lies in the other cells.
    ListHandle<ChipHandle> chips = pool.GetList<ChipHandle>();
    for (int32_t index : cellIndexs) {
        ChipHandle chip;
        if (const Cell* cell = GetCell(index)) {
            cell->TryGetFristDestroyableChip(chip);
        }
        // A cell without a destroyable chip adds an empty handle, so that entry i of both lists
        // belongs to the same cell.
        chips.Add(chip);
    }
    const bool collectHeart = m_Context.HasActivity(EMatchActivity::CollectHeart);
    int32_t heartCount = 0;
    int2 tipsPos = toPos;
    for (size_t i = 0; i < cellIndexs.size(); ++i) {
        Cell* cell = GetCell(cellIndexs[i]);
        if (cell == nullptr) {
            continue;
        }
        // Unlocked before the chip is looked at, because a cell that has nothing to destroy was
        // locked too.
        cell->Unlock(ELockSource::WillMatch);
        const ChipHandle chip = chips[static_cast<int>(i)];
        if (!chip.IsVaild()) {
            continue;
        }
        if (collectHeart && chip.ChipId() == 4) {
            ++heartCount;
            // Without a swap target the tip appears at the first counted chip.
            if (tipsPos == int2{-1, -1}) {
                tipsPos = cell->Pos();
            }
        }
        param.MatchDestroyIndex = static_cast<int32_t>(i);
        cell->Destroy(chip, param, 0, false);
    }
    chips.RemoveReference();
    if (heartCount > 0) {
        MatchActionParam::ShowCollectTips(m_Context, tipsPos, heartCount, GenerateCollectType::Default);
    }
    param.HasDestroyOwnerCells.RemoveReference();

    if (bonusCell != nullptr) {
        bonusCell->Unlock(ELockSource::SpawnBonus);
        // The birth rule is switched before the rainbow is spawned, and the pattern's rule below
        // is turned off only when no steps are left.
        if (bonusType == config::EBonusType_Rainbow) {
            m_Context.GetBirthRuleGroup().UseDefaultRule();
        }
        SpawnParam spawn;
        spawn.ChipId = m_Context.Config().GetChipId(bonusType);
        bonusCell->Spawn(spawn);
        if (bonusType == config::EBonusType_Rainbow && m_LeftSteps == 0) {
            if (BirthPattern* pattern =
                    m_Context.GetBirthPatternGroup().GetBirthPattern(config::EChipType_BirthPoint, 0)) {
                pattern->DisableFuuuRule();
            }
        }
    }
}

void Chessboard::OnCheatTick() {
    const int32_t cheat = m_Context.CheatState;
    // Requests are refused once the level has ended or while it is settling or using front props.
    if (cheat >= 1 && !IsState(EState::Fail | EState::Success | EState::FrontProp | EState::Settlement)) {
        if (HasTutorial()) {
            m_Tutorial->SkipTutorial();
        }
        // Request 2 leaves a single step and does nothing when there is one or none. Request 1
        // completes all goals and goes straight to settlement.
        if (cheat == 2 && m_LeftSteps > 1) {
            m_LeftSteps = 1;
            MatchActionParam::UseStep(m_Context, m_Context.AddStep, false, m_LeftSteps, UseStepCount);
        } else if (cheat == 1) {
            for (LevelGoal& goal : m_LevelGoals) {
                goal.Complete();
            }
            EnterState(EState::Settlement);
        }
    }
    // Cleared even when the request was refused, so that it does not take effect later.
    m_Context.CheatState = 0;
}

void Chessboard::OnRegistryTick() {
    // Cauldrons, magic hats and seed boxes, then the receipt printers, cookie jars and launchers.
    for (const auto& hats : m_MagicHatLists) {
        // A kind's list exists only once a chip of that kind has been spawned.
        if (hats) {
            hats->OnTick();
        }
    }
    TickReceiptPrinterLists();
}

bool Chessboard::IsNeedIgnoreInput() const {
    // The lock is a count, so with two holders input stays off until both have let go.
    return m_LeftSteps == 0 || IsState(EState::Fail | EState::Success | EState::FrontProp | EState::Settlement) ||
           IsGoalCompleted() || m_LockChessboardCount > 0;
}

void Chessboard::UseSteps() {
    // With no steps left nothing is taken or reported, which keeps the count from passing below
    // zero.
    if (m_LeftSteps == 0) {
        return;
    }
    --m_LeftSteps;
    // Steps spent during success or settlement lower the steps left but are not counted as used
    // and raise no level event.
    if (!IsState(EState::Success | EState::Settlement)) {
        ++UseStepCount;
        if (LevelEvent* levelEvent = m_Context.GetLevelEvent()) {
            levelEvent->OnUseStep(static_cast<int32_t>(m_LeftSteps), static_cast<int32_t>(m_TotalSteps));
        }
    }
    // Only the first step taken on this board costs a life; later calls pass false.
    const bool costLife = !m_HasUseStep;
    m_HasUseStep = true;
    MatchActionParam::UseStep(m_Context, m_Context.AddStep, costLife, m_LeftSteps, UseStepCount);
}

// --- queries ---

bool Chessboard::IsStable() const {
    // Every cell counts in its state: fewer settled ones than listed cells leave one unsettled.
    if (UnstableCount > 0 || CellsIn(Cell::EState::Stable) < static_cast<int32_t>(m_CellList.size())) {
        return false;
    }
    // The counts above turn away a moving board cheaply; the walk then looks for what they do not
    // show, such as locks and cells marked as kite targets.
    for (const Cell* cell : m_CellList) {
        if (cell->LockTimes() >= 1 || !cell->IsState(Cell::EState::Stable) || cell->HasFlags(ECellFlags::KiteTarget)) {
            return false;
        }
    }
    return true;
}

bool Chessboard::IsGoalCompleted() const {
    // An endless level does not complete by goals. In other modes a level without goals counts as
    // completed at once, as the test over an empty list is true.
    if (m_Context.LevelMode == ELevelMode::Endless) {
        return false;
    }
    return std::all_of(m_LevelGoals.begin(), m_LevelGoals.end(), [](const LevelGoal& g) { return g.IsCompleted(); });
}

bool Chessboard::IsCompleted() const {
    return IsGoalCompleted() || IsState(EState::Success | EState::Settlement);
}

// The pointer leads into m_LevelGoals and holds until Init builds the goals anew; it is null when
// nothing is found.
bool Chessboard::TryGetLevelGoal(uint32_t goalChipId, LevelGoal*& levelGoal) {
    for (LevelGoal& goal : m_LevelGoals) {
        if (goal.ChipId == goalChipId) {
            levelGoal = &goal;
            return true;
        }
    }
    levelGoal = nullptr;
    return false;
}

bool Chessboard::TryGetLevelGoal(const Chip& chip, EGoalType goalSource, LevelGoal*& levelGoal) {
    levelGoal = nullptr;
    for (LevelGoal& goal : m_LevelGoals) {
        // The first goal that accepts the chip decides. If its type lacks the asked source, later
        // goals are not tried. The types are bit sets: type 3 asked for source 2 gives 2 and
        // passes.
        if (goal.IsGoal(chip)) {
            if ((static_cast<int32_t>(goal.Type) & static_cast<int32_t>(goalSource)) != 0) {
                levelGoal = &goal;
                return true;
            }
            return false;
        }
    }
    return false;
}

// --- chips ---

void Chessboard::OnChipSpawned(Chip& chip) {
    // The first chip of a group creates it. A kind for which no group can be made simply stays
    // without one.
    if (const PBGroupInfo* group = chip.Group()) {
        ChipGroupBase* target = GetChipGroup(chip);
        if (target == nullptr) {
            if (std::unique_ptr<ChipGroupBase> created = CreateChipGroup(chip.ChipType(), group->group())) {
                target = created.get();
                m_ChipGroups.push_back(std::move(created));
            }
        }
        if (target != nullptr) {
            target->AddChip(chip);
        }
    }
    if (FindRegistryKind(chip.ChipType()) != nullptr) {
        auto& registry = m_Registries[static_cast<size_t>(chip.ChipType())];
        if (!registry) {
            auto& spare = m_SpareRegistries[static_cast<size_t>(chip.ChipType())];
            // Uses the list made ahead by ReserveRegistries, so the first chip of a kind need not
            // allocate during play.
            registry = spare ? std::move(spare) : std::make_unique<std::vector<ChipHandle>>();
        }
        registry->emplace_back(chip);
    }
    if (const int32_t hatKind = ChipMagicHatList::KindIndex(chip.ChipType()); hatKind >= 0) {
        auto& hats = m_MagicHatLists[static_cast<size_t>(hatKind)];
        if (!hats) {
            hats = std::make_unique<ChipMagicHatList>(m_Context);
        }
        hats->Add(static_cast<ChipMagicHat&>(chip));
    }
    AddToKindLists(chip);
    AddToCollectLists(chip);
    if (const int32_t slot = ExistChipSlot(chip.ChipId()); slot >= 0) {
        ++m_ExistChipNumbers[static_cast<size_t>(slot)];
    }
}

// Undoes what OnChipSpawned added, apart from kinds that stay registered and the count of a chip
// without a slot.
void Chessboard::OnChipDestroyed(Chip& chip, const DestroyParam&) {
    if (ChipGroupBase* group = GetChipGroup(chip)) {
        group->OnChipDestroyed(chip);
    }
    RemoveFromKindLists(chip);
    RemoveFromCollectLists(chip);
    const RegistryKind* kind = FindRegistryKind(chip.ChipType());
    // Cauldrons are the only kind taken off a magic hat list here; the others remain in theirs.
    if (chip.ChipType() == config::EChipType_Cauldron && m_MagicHatLists[0]) {
        m_MagicHatLists[0]->Remove(chip);
    }
    if (kind != nullptr && kind->removedOnDestroy) {
        if (auto& registry = m_Registries[static_cast<size_t>(chip.ChipType())]) {
            auto it = std::find(registry->begin(), registry->end(), ChipHandle(chip));
            if (it != registry->end()) {
                registry->erase(it);
            }
        }
    }
    if (const int32_t slot = ExistChipSlot(chip.ChipId()); slot >= 0) {
        int32_t& count = m_ExistChipNumbers[static_cast<size_t>(slot)];
        // Held at 0, so a chip that was not counted when it came cannot push the count below it.
        count = std::max(count - 1, 0);
    }
}

int32_t Chessboard::GetExistChipNumber(uint32_t chipId) const {
    const int32_t slot = ExistChipSlot(chipId);
    return slot >= 0 ? m_ExistChipNumbers[static_cast<size_t>(slot)] : 0;
}

// Gives -1 until InitExistChipNumbers has run, so chips placed during set-up pass by the counts.
int32_t Chessboard::ExistChipSlot(uint32_t chipId) const {
    return m_HasExistChipNumbers ? m_Context.Config().GetChipIndex(chipId) : -1;
}

ChipMagicHatList* Chessboard::GetMagicHatList(EChipType chipType) const {
    const int32_t kind = ChipMagicHatList::KindIndex(chipType);
    return kind < 0 ? nullptr : m_MagicHatLists[static_cast<size_t>(kind)].get();
}

// Null both for a kind without a registry and for one of which no chip has been registered yet, so
// callers need only one test.
const std::vector<ChipHandle>* Chessboard::GetRegistry(EChipType chipType) const {
    const auto index = static_cast<size_t>(chipType);
    return index < m_Registries.size() ? m_Registries[index].get() : nullptr;
}

ChipGroupBase* Chessboard::GetChipGroup(const Chip& chip) const {
    const PBGroupInfo* group = chip.Group();
    if (group == nullptr) {
        return nullptr;
    }
    for (const auto& candidate : m_ChipGroups) {
        // Both the kind and the number must agree, so two kinds may use the same group number.
        if (candidate->ChipType() == chip.ChipType() && candidate->GroupId() == group->group()) {
            return candidate.get();
        }
    }
    return nullptr;
}

void Chessboard::AddMark(EChipType chipType, CellMark mark) {
    m_Marks[static_cast<int32_t>(chipType)].push_back(mark);
}

const std::vector<CellMark>* Chessboard::GetMarks(EChipType chipType) const {
    auto it = m_Marks.find(static_cast<int32_t>(chipType));
    return it == m_Marks.end() ? nullptr : &it->second;
}

// Raises the numbers that cached kite data is stamped with, instead of going through the cells.
// The flag lets later calls to SetFlyKiteDataDirty return at once.
void Chessboard::SetAllKiteDataDirty() {
    ++m_AllKiteDataVersion;
    ++m_KiteDataStamp;
    m_IsAllKiteDataDirty = true;
}

} // namespace orvel::match3
