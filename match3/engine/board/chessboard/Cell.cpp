/*
 * Keeps the contents of one board square consistent. AddChip and RemoveChip are the two places
 * where the layer list changes, and each moves the three filtered lists, the block counters with
 * their flags, the colour-mutex count and the shared count of specials in the same call. They then
 * rebook the feedable bit from the new state and mark the kite data stale. InitChips turns level
 * layers into chips, marks or cell settings, and FillRecoverData writes these back as layers in
 * the same form. InitPos must come before InitChips, because the footprint of a multi-cell chip is
 * worked out from the cell's position.
 */
#include "match3/engine/board/chessboard/Cell.h"

#include "match3/engine/board/birth/BirthPattern.h"
#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/board/matching/Comparers.h"
#include "match3/engine/chips/base/ChipFactory.h"
#include "match3/engine/chips/groups/ChipBowGroup.h"
#include "match3/engine/core/config/Match3Config.h"
#include "match3/engine/core/runtime/Context.h"
#include "match3/engine/core/runtime/Recover.h"

#include <algorithm>

namespace orvel::match3 {

namespace {

// Removes the first equal handle, if any.
bool RemoveFirst(PoolVector<ChipHandle>& list, const ChipHandle& chip) {
    auto it = std::find(list.begin(), list.end(), chip);
    if (it == list.end()) {
        return false;
    }
    list.erase(it);
    return true;
}

// Highest destroy priority first; equal priorities keep the order they were added in. An insertion step
// instead of a library sort: the list holds a few layers, and a stable library sort may allocate.
void InsertByDestroyPriority(PoolVector<ChipHandle>& list, const ChipHandle& chip) {
    // Walks back from the end past each chip the new one outranks. With priorities 9, 5, 5 a new 7
    // passes both fives and stops at the 9, giving 9, 7, 5, 5.
    auto it = list.end();
    while (it != list.begin() && Comparers::DestroyPriority(chip, *(it - 1))) {
        --it;
    }
    list.insert(it, chip);
}

// A counter going down never below 0; answers whether its flag must be cleared.
bool CountDown(int32_t& counter) {
    // 2 becomes 1 and answers false; 1 becomes 0 and answers true. A counter already at 0 stays
    // there and also answers true, so a caller that must react once has to test the flag as well.
    const bool clear = counter <= 1;
    counter = std::max(counter - 1, 0);
    return clear;
}

} // namespace

// The book reference is fetched from the listener during construction, so the listener's book must
// already exist by then.
Cell::Cell(Context& context, IListener& listener)
    : m_Context(context), m_Listener(listener), m_States(listener.CellStates()) {
    // Room for a special spawned over a cell's layers.
    m_Chips.reserve(8);
    m_MatchableChips.reserve(4);
    m_DestroyableChips.reserve(8);
    m_FallingChips.reserve(4);
    m_WaitState.m_WaitFrame = 0;
    // The list index is still -1 here, so this raises the Wait count but touches no bit list;
    // InitListIndex books the bits later.
    EnterState(EState::Wait);
}

Cell::~Cell() = default;

Chessboard& Cell::GetChessboard() const {
    return m_Context.GetChessboard();
}

const Match3Config& Cell::Config() const {
    return m_Context.Config();
}

TickSchedule& Cell::GetTickSchedule() const {
    return m_Context.GetTickSchedule();
}

Pool& Cell::GetPool() const {
    return m_Context.GetPool();
}

// Creates the data on first use, so a null m_BirthData means nobody has needed it yet and
// FillRecoverData writes no birth record. The spare is moved in at most once; without one, this
// call allocates.
BirthData& Cell::GetBirthData() {
    if (!m_BirthData) {
        m_BirthData = m_SpareBirthData ? std::move(m_SpareBirthData) : std::make_unique<BirthData>();
    }
    return *m_BirthData;
}

IState* Cell::GetState(int32_t state) {
    IState* object = nullptr;
    // The visitor runs for the four states that have an object. For None, Swap or a combination of
    // bits it never runs, and the result stays null.
    VisitStateObject(state, [&](IState& found) { object = &found; });
    return object;
}

// --- set-up ---

void Cell::InitPos(const config::PBCell& cellData, int2 offset) {
    // Level position (5, 7) with offset (2, 3) becomes board position (3, 4). FillRecoverData adds
    // the same offset back.
    m_Pos = {cellData.pos().x() - offset.x, cellData.pos().y() - offset.y};
}

void Cell::InitChips(const config::PBCell& cellData) {
    Chessboard& board = GetChessboard();
    const Match3Config& config = Config();
    const auto& marks = ConfigBase::MarkChipTypes();
    for (const PBCellLayer& layer : cellData.layers()) {
        const EChipType type = config.GetChipType(layer.chip_id());
        // A collection entry or a random marker only sets fields of the cell: each ends with
        // continue, so no chip is made for it.
        if (type == config::EChipType_CollectionEntry) {
            IsCollectPoint = true;
            continue;
        }
        if (type == config::EChipType_InitRandom) {
            InitBirthPattern =
                m_Context.GetBirthPatternGroup().GetBirthPattern(config::EChipType_InitRandom, layer.pattern_id());
            IsInitBaseChip = true;
            continue;
        }
        // No continue here: the layer raises the board's flag and then goes on through the tests
        // below like any other.
        if (type == config::EChipType_Carpet) {
            board.IsCarpetLevel = true;
        }
        if (std::find(marks.begin(), marks.end(), type) != marks.end()) {
            // The mark keeps a pointer into the level message, which FillRecoverData copies from
            // later. The message must therefore outlive the mark.
            board.AddMark(type, CellMark{this, &layer});
            continue;
        }
        ChipHandle chip = m_Context.GetChipFactory().Get(layer.chip_id(), layer.grade(), layer.pattern_id(),
                                                         layer.has_group_info() ? &layer.group_info() : nullptr, 0);
        if (!chip.IsVaild()) {
            continue;
        }
        // This range test depends on the order of the enum: moving a chip type into or out of the
        // span from Color to Rainbow changes which cells count as having a base chip.
        if (type >= config::EChipType_Color && type <= config::EChipType_Rainbow) {
            IsInitBaseChip = true;
        }
        if (!chip->IsMultiGrid()) {
            AddChip(chip);
        } else {
            // Row by row from the anchor (this cell, the lowest-left one); positions without a cell are skipped.
            for (uint32_t row = 0; row < chip->Height(); ++row) {
                // The same handle goes into every covered cell. A chip 2 wide and 2 high anchored
                // at (3, 4) is added at (3, 4), (4, 4), (3, 5) and (4, 5).
                for (uint32_t column = 0; column < chip->Width(); ++column) {
                    const int2 pos{m_Pos.x + static_cast<int32_t>(column), m_Pos.y + static_cast<int32_t>(row)};
                    if (Cell* cell = board.GetCell(pos)) {
                        cell->AddChip(chip);
                    }
                }
            }
        }
        // Announced once per chip, not once per cell, and only after its whole footprint has been
        // filled.
        board.OnChipSpawned(*chip);
    }
    if (cellData.has_birth_point()) {
        const config::PBBirthPattern& point = cellData.birth_point();
        BirthPoint = m_Context.GetBirthPatternGroup().GetBirthPattern(point.pattern_type(), point.pattern_id());
        m_SpareBirthData = std::make_unique<BirthData>();
        // The cell keeps its pattern whatever the type, but only this type puts it on the board's
        // list of birth point cells.
        if (point.pattern_type() == config::EChipType_BirthPoint) {
            board.AddBirthPointCell(*this);
        }
    }
}

// Both sides of the comparison are level positions, so the board offset plays no part. The first
// matching record wins; without a match the data is left for GetBirthData to create.
void Cell::InitRecoverData(const config::PBCell& cellData, const PBLevelRecoverDef& recoverData) {
    for (const config::PBRecoverBirthData& data : recoverData.birth_datas()) {
        if (data.pos().x() == cellData.pos().x() && data.pos().y() == cellData.pos().y()) {
            m_BirthData = std::make_unique<BirthData>(data);
            return;
        }
    }
}

// Chips are written bottom to top. InitChips adds layers in the order it reads them, so the
// stacking order survives a save and a resume.
void Cell::FillRecoverData(config::PBCell& cellData, PBLevelRecoverDef& recoverData, int2 offset) const {
    const Match3Config& config = Config();
    // Pooled records while a snapshot is taken, plain adds otherwise (Recover.h).
    Recover& recover = m_Context.GetRecover();
    auto* pos = cellData.mutable_pos();
    pos->set_x(m_Pos.x + offset.x);
    pos->set_y(m_Pos.y + offset.y);
    if (InitBirthPattern != nullptr) {
        PBCellLayer& layer = recover.AddLayer(cellData);
        layer.set_chip_id(config.GetChipId(config::EChipType_InitRandom));
        layer.set_pattern_id(InitBirthPattern->PatternId());
    }
    if (IsCollectPoint) {
        recover.AddLayer(cellData).set_chip_id(config.GetChipId(config::EChipType_CollectionEntry));
    }
    const Chessboard& board = GetChessboard();
    for (EChipType type : ConfigBase::MarkChipTypes()) {
        if (const std::vector<CellMark>* marks = board.GetMarks(type)) {
            for (const CellMark& mark : *marks) {
                // Marks are stored per type for the whole board, so each cell picks out its own.
                if (mark.Owner == this) {
                    recover.AddLayerCopy(cellData, *mark.Data);
                }
            }
        }
    }
    for (const ChipHandle& chip : m_Chips) {
        // A multi-cell chip is in the list of every cell it covers, but only its owner writes it.
        // Otherwise a chip over four cells would come back as four chips.
        if (chip->Owner == this) {
            chip->FillRecoverData(recover.AddLayer(cellData), recoverData);
        }
    }
    if (BirthPoint != nullptr) {
        PBBirthPattern& point = recover.SetBirthPoint(cellData);
        point.set_pattern_id(BirthPoint->PatternId());
        point.set_pattern_type(static_cast<int32_t>(BirthPoint->PatternType()));
    }
    if (m_BirthData) {
        config::PBRecoverBirthData& data = recover.AddBirthData(recoverData);
        // The position was set above with the offset added, which is the form InitRecoverData
        // compares against.
        data.mutable_pos()->CopyFrom(cellData.pos());
        m_BirthData->FillRecoverData(data, recover);
    }
}

// --- chips ---

void Cell::AddChip(ChipHandle chip) {
    OnDirty();
    chip->AddOwnerCell(*this);
    m_Chips.push_back(chip);
    // RemoveChip asks the chip these same questions again to know what to undo. An answer that
    // changes while the chip lies here would leave a stale list entry or a wrong count.
    if (chip->CouldMatchable()) {
        m_MatchableChips.push_back(chip);
    }
    if (chip->CouldDestroyable) {
        InsertByDestroyPriority(m_DestroyableChips, chip);
    }
    if (chip->CouldFalling()) {
        m_FallingChips.push_back(chip);
    }
    if (IsColorMutex(*chip)) {
        ++m_ColorMutexChips;
    }
    if (chip->BonusType() != config::EBonusType_None) {
        ++m_States.Specials;
    }
    AddBlocks(chip);
    // Must follow the colour-mutex count and AddBlocks, because the feedable test reads both the
    // count and the flags.
    BookFeedable();
    SetFlyKiteDataDirty(*chip);
}

// The handle is taken by value, so a caller may pass an element of one of this cell's own lists:
// the erasures below cannot change it midway.
bool Cell::RemoveChip(ChipHandle chip) {
    // A chip this cell does not hold must not move the block counters: they count what lies here.
    const auto held = static_cast<size_t>(std::find(m_Chips.begin(), m_Chips.end(), chip) - m_Chips.begin());
    if (held == m_Chips.size()) {
        return false;
    }
    OnDirty();
    // The place is remembered as an index, since this call may change the list and an iterator
    // would then be invalid.
    chip->RemoveOwnerCell(*this);
    // Found once: the place holds unless the chip's own removal changed the cell's list.
    if (held < m_Chips.size() && m_Chips[held] == chip) {
        m_Chips.erase(m_Chips.begin() + static_cast<std::ptrdiff_t>(held));
    } else {
        RemoveFirst(m_Chips, chip);
    }
    if (chip->CouldMatchable()) {
        RemoveFirst(m_MatchableChips, chip);
    }
    if (chip->CouldDestroyable) {
        RemoveFirst(m_DestroyableChips, chip);
    }
    if (chip->CouldFalling()) {
        RemoveFirst(m_FallingChips, chip);
    }
    if (IsColorMutex(*chip)) {
        --m_ColorMutexChips;
    }
    if (chip->BonusType() != config::EBonusType_None) {
        --m_States.Specials;
    }
    RemoveBlocks(chip);
    BookFeedable();
    SetFlyKiteDataDirty(*chip);
    return true;
}

// A chip that is not in this cell is passed over, and the rest are still removed.
void Cell::RemoveChips(const ListHandle<ChipHandle>& chips) {
    for (int i = 0; i < chips.Count(); ++i) {
        RemoveChip(chips[i]);
    }
}

template <class Visit> void Cell::VisitBlocks(const ChipHandle& chip, Visit visit) {
    struct Block {
        bool blocks;
        int32_t& counter;
        ECellFlags flag;
    };
    // One table serves both adding and removing, so the two cannot disagree on which counter
    // belongs to which flag. Each entry refers to the member itself, so the visitor changes the
    // cell's counter.
    const Block blocks[] = {
        {chip->BlockFalling(), m_BlockFallingTimes, ECellFlags::BlockFalling},
        {chip->BlockSwapable(), m_BlockSwapableTimes, ECellFlags::BlockSwapable},
        {chip->BlockMatchable(), m_BlockMatchableTimes, ECellFlags::BlockMatchable},
        {chip->BlockReshuffle(), m_BlockReshuffleTimes, ECellFlags::BlockReshuffle},
        {chip->BlockDestroyable(), m_BlockDestroyableTimes, ECellFlags::BlockDestroyable},
    };
    for (const Block& block : blocks) {
        if (block.blocks) {
            visit(block.counter, block.flag);
        }
    }
}

// Writes m_Flags directly instead of calling SetFlags, because AddChip reports the change and
// rebooks once for the whole chip.
void Cell::AddBlocks(const ChipHandle& chip) {
    VisitBlocks(chip, [this](int32_t& counter, ECellFlags flag) {
        if (counter == 0) {
            m_Flags = m_Flags | flag;
        }
        ++counter;
    });
}

// With two chips that block falling the counter is 2. Taking off the first leaves 1 and the flag
// stays; taking off the second reaches 0 and clears it.
void Cell::RemoveBlocks(const ChipHandle& chip) {
    VisitBlocks(chip, [this](int32_t& counter, ECellFlags flag) {
        if (CountDown(counter)) {
            m_Flags = m_Flags & ~flag;
        }
    });
}

bool Cell::HasChip(uint32_t chipId) const {
    return std::any_of(m_Chips.begin(), m_Chips.end(), [&](const ChipHandle& c) { return c->ChipId() == chipId; });
}

bool Cell::HasChip(EChipType chipType) const {
    return GetChip(chipType) != nullptr;
}

bool Cell::HasChip(EBonusType bonusType) const {
    return GetChip(bonusType) != nullptr;
}

// Searches from the bottom layer, so the lowest of several matching chips is returned. The plain
// pointer does not keep the chip alive.
Chip* Cell::GetChip(EChipType chipType) const {
    for (const ChipHandle& chip : m_Chips) {
        if (chip->ChipType() == chipType) {
            return &*chip;
        }
    }
    return nullptr;
}

Chip* Cell::GetChip(EBonusType bonusType) const {
    for (const ChipHandle& chip : m_Chips) {
        if (chip->BonusType() == bonusType) {
            return &*chip;
        }
    }
    return nullptr;
}

bool Cell::TryGetFristDestroyableChip(ChipHandle& chip) const {
    if (HasFlags(ECellFlags::BlockDestroyable) || m_DestroyableChips.empty()) {
        chip = {};
        return false;
    }
    chip = m_DestroyableChips.front();
    return true;
}

Chip* Cell::GetCascadeChip() const {
    if (m_DestroyableChips.size() < 2) {
        return nullptr;
    }
    // Second by destroy priority, which need not be the second layer of the stack. Further
    // destroyable chips are not considered.
    const ChipHandle& second = m_DestroyableChips[1];
    return second->CouldDestroyByCascade() ? &*second : nullptr;
}

bool Cell::HasMutexChip(int32_t groupIndex) const {
    const Match3Config& config = Config();
    return std::any_of(m_Chips.begin(), m_Chips.end(),
                       [&](const ChipHandle& c) { return config.IsMutex(c->GroupIndex(), groupIndex); });
}

bool Cell::IsColorMutex(const Chip& chip) const {
    const Match3Config& config = Config();
    return config.IsMutex(chip.GroupIndex(), config.ColorChipGroupIndex);
}

// --- queries ---

bool Cell::IsDestroyable(int32_t directions) const {
    if (!IsDestroyable()) {
        return false;
    }
    const ChipHandle& top = m_DestroyableChips.front();
    // Only a tin looks at the sides of the hit; other top chips accept every direction. front()
    // relies on the test above having ruled out an empty list.
    return top->ChipType() != config::EChipType_Tin || top->IsCouldDestroyable(directions);
}

// One covering layer anywhere in the stack is enough to make the cell inactive. An empty cell is
// active.
bool Cell::IsActive() const {
    for (const ChipHandle& chip : m_Chips) {
        switch (chip->ChipType()) {
        case config::EChipType_Curtain:
        case config::EChipType_BubbleBag:
        case config::EChipType_Chain:
        case config::EChipType_Roof:
        case config::EChipType_PhotoFrame:
            return false;
        default:
            break;
        }
    }
    return true;
}

// Needs a carpet and nothing besides carpets, colour chips and specials. Carpet with a colour chip
// passes, carpet with a chain that is no special fails, and a colour chip alone fails for lack of
// a carpet.
bool Cell::IsCarpetSpreadSource() const {
    bool hasCarpet = false;
    for (const ChipHandle& chip : m_Chips) {
        const EChipType type = chip->ChipType();
        if (type == config::EChipType_Carpet) {
            hasCarpet = true;
        } else if (type != config::EChipType_Color && chip->BonusType() == config::EBonusType_None) {
            return false;
        }
    }
    return hasCarpet;
}

// One chip that is neither a colour chip, a special nor a bursting bow rules the cell out. An
// empty cell is a target.
bool Cell::IsCarpetSpreadTarget() const {
    for (const ChipHandle& chip : m_Chips) {
        const EChipType type = chip->ChipType();
        if (type == config::EChipType_Color || chip->BonusType() != config::EBonusType_None) {
            continue;
        }
        // A bow counts while its row bursts.
        if (type == config::EChipType_Bow) {
            const ChipGroupBase* group = GetChessboard().GetChipGroup(*chip);
            // The group's type is tested before the cast, since the cast itself checks nothing.
            if (group != nullptr && group->ChipType() == config::EChipType_Bow &&
                static_cast<const ChipBowGroup*>(group)->IsFire()) {
                continue;
            }
        }
        return false;
    }
    return true;
}

// --- flags, counters, locks ---

void Cell::SetFlags(ECellFlags flags) {
    // The flag changes first because BookFeedable reads it. No counter moves here, so a block that
    // several causes may share goes through the Add and Remove pairs instead.
    m_Flags = m_Flags | flags;
    BookFeedable();
    OnDirty();
}

void Cell::RemoveFlags(ECellFlags flags) {
    m_Flags = m_Flags & ~flags;
    BookFeedable();
    OnDirty();
}

void Cell::AddBlockFalling() {
    // The counter is shared with the chips' own blocks. If a chip already blocks falling, it goes
    // from 1 to 2 and nothing is reported, and the flag then lasts until both causes have ended.
    if (m_BlockFallingTimes++ == 0) {
        SetFlags(ECellFlags::BlockFalling);
    }
}

void Cell::RemoveBlockFalling() {
    // The count always goes down first. The flag test then keeps an unmatched call at 0 from
    // reporting a change that did not happen.
    if (CountDown(m_BlockFallingTimes) && HasFlags(ECellFlags::BlockFalling)) {
        RemoveFlags(ECellFlags::BlockFalling);
    }
}

void Cell::AddBlockSwapable() {
    if (m_BlockSwapableTimes++ == 0) {
        SetFlags(ECellFlags::BlockSwapable);
    }
}

void Cell::RemoveBlockSwapable() {
    // Swapping plays no part in the feedable test, but the change must still reach the listener,
    // which RemoveFlags takes care of.
    if (CountDown(m_BlockSwapableTimes) && HasFlags(ECellFlags::BlockSwapable)) {
        RemoveFlags(ECellFlags::BlockSwapable);
    }
}

} // namespace orvel::match3
