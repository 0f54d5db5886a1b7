/*
 * Builds small levels in code and plays them on a board with its own config tables, checking the
 * board and logging its messages on the way. LevelBuilder fills a level definition through chained
 * calls that take board coordinates and add the level offset, so the offset has to be set first.
 * BoardRun loads the tables, and Start then creates the context, which must exist before any call
 * that reaches the board or its messages. Each Tick returns the previous messages, updates the
 * context and logs the new ones, so message pointers are good until the next Tick or
 * ReturnMessages.
 */
#include "match3/support/BoardFixture.h"

#include "match3/engine/chips/base/ChipFactory.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/interface/MatchActionParam.h"

#include <fmt/format.h>

#include <gtest/gtest.h>

namespace orvel::match3::test {

namespace {

// The setter is a plain function pointer, so a lambda passed here cannot capture anything. An id
// already in the table is edited in place, keeping the fields the setter does not touch.
void AddProperty(PBPropertyDefs& table, int32_t id, void (*set)(PBProperty&)) {
    auto& map = *table.mutable_propertys();
    PBProperty& property = map[id];
    property.set_id(id);
    set(property);
}

// The id is written twice, as the entry's key and inside the chip, and the two must agree for
// lookups to match.
void AddChip(PBChipDefs& table, uint32_t id, EChipType type, int32_t propertyId, int32_t groupIndex, uint32_t width = 1,
             uint32_t height = 1, bool destroyOnce = false) {
    auto* entry = table.add_chips();
    entry->set_key(id);
    PBChip* chip = entry->mutable_value();
    chip->set_chip_id(id);
    chip->set_chip_type(type);
    chip->set_property_id(propertyId);
    chip->set_group_index(groupIndex);
    chip->set_width(width);
    chip->set_height(height);
    chip->set_destroy_once(destroyOnce);
    chip->set_res(fmt::format("Test/{}", id));
}

} // namespace

void AddTestChips(FakeConfigProvider& provider) {
    // Properties 21 to 23 are defined here for the chips below. 21 can be destroyed, 22 can also
    // fall and be destroyed by a match, and 23 can be destroyed and also sets block_destroyable.
    PBPropertyDefs& properties = *provider.Mutable<PBPropertyDefs>();
    AddProperty(properties, 21, [](PBProperty& p) { p.set_could_destroyable(true); });
    AddProperty(properties, 22, [](PBProperty& p) {
        p.set_could_destroyable(true);
        p.set_could_destroybymatch(true);
        p.set_could_falling(true);
    });
    AddProperty(properties, 23, [](PBProperty& p) {
        p.set_could_destroyable(true);
        p.set_block_destroyable(true);
    });
    PBChipDefs& chips = *provider.Mutable<PBChipDefs>();
    AddChip(chips, TestChip::BoosterMatch, config::EChipType_BoosterMatch, 21, 3);
    AddChip(chips, TestChip::Lipstick, config::EChipType_LipstickBox, 3, 3);
    // The two big chips cover 2 x 2 cells and have destroy_once set; they differ in type and
    // property, and this one uses 22, which lets it fall.
    AddChip(chips, TestChip::FallingBig, config::EChipType_Cherries, 22, 3, 2, 2, true);
    AddChip(chips, TestChip::FixedBig, config::EChipType_Block, 3, 3, 2, 2, true);
    AddChip(chips, TestChip::Mark, config::EChipType_MatchableMark, 0, 5);
    AddChip(chips, TestChip::Shield, config::EChipType_Wall, 23, 2);
    AddChip(chips, TestChip::MagicHat, config::EChipType_MagicHat, 21, 3);
    AddChip(chips, TestChip::Cauldron, config::EChipType_Cauldron, 21, 3);
    AddChip(chips, TestChip::Mat, config::EChipType_YogaMat, 21, 4);
}

// --- LevelBuilder ---

const std::map<char, std::vector<uint32_t>>& LevelBuilder::Legend() {
    // Ids are listed in the order they are added as layers: 'C' adds chip 2 and then 32, while 'P'
    // adds 34 and then 3.
    static const std::map<char, std::vector<uint32_t>> legend = {
        {'1', {1}},  {'2', {2}},     {'3', {3}},     {'4', {4}},  {'5', {5}},     {'B', {30}},
        {'I', {31}}, {'i', {31, 1}}, {'C', {2, 32}}, {'R', {33}}, {'P', {34, 3}}, {'G', {35}},
        {'r', {22}}, {'H', {10}},    {'V', {11}},    {'O', {12}}, {'W', {13}},    {'K', {14}},
    };
    return legend;
}

LevelBuilder::LevelBuilder(int32_t width, int32_t height, uint32_t steps) : m_Width(width), m_Height(height) {
    level.mutable_chessboard()->set_width(width);
    level.mutable_chessboard()->set_height(height);
    level.mutable_level_goal()->set_limit_steps(steps);
}

// Takes board coordinates and adds the offset before comparing: with offset (2, 1), cell (0, 0) is
// the one stored at (2, 1). Returns null where no cell has been added, which is how a hole looks.
config::PBCell* LevelBuilder::FindCell(int32_t x, int32_t y) {
    const auto& board = level.chessboard();
    for (int i = 0; i < board.cells_size(); ++i) {
        if (board.cells(i).pos().x() == x + board.offset_x() && board.cells(i).pos().y() == y + board.offset_y()) {
            return level.mutable_chessboard()->mutable_cells(i);
        }
    }
    return nullptr;
}

LevelBuilder& LevelBuilder::Rows(const std::vector<std::string>& rows) {
    for (size_t r = 0; r < rows.size(); ++r) {
        // The first string is the top row and y grows upwards: with height 4, row 0 is y = 3 and
        // row 3 is y = 0.
        const int32_t y = m_Height - 1 - static_cast<int32_t>(r);
        for (size_t x = 0; x < rows[r].size(); ++x) {
            const char c = rows[r][x];
            // Creates no cell, which makes a hole; a cell added by an earlier call stays.
            if (c == '#') {
                continue;
            }
            config::PBCell* cell = FindCell(static_cast<int32_t>(x), y);
            // An existing cell is reused, so a second call to Rows stacks its layers on those of
            // the first.
            if (cell == nullptr) {
                cell = level.mutable_chessboard()->add_cells();
                cell->mutable_pos()->set_x(static_cast<int32_t>(x) + level.chessboard().offset_x());
                cell->mutable_pos()->set_y(y + level.chessboard().offset_y());
            }
            auto it = Legend().find(c);
            // A character outside the legend still leaves its cell behind, just without layers,
            // which gives an empty cell and not a hole.
            if (it == Legend().end()) {
                continue;
            }
            for (uint32_t id : it->second) {
                PBCellLayer* layer = cell->add_layers();
                layer->set_chip_id(id);
                if (id == 22) {
                    layer->set_pattern_id(1);
                }
            }
        }
    }
    return *this;
}

// Appends the chip after the layers the cell already has, so the order of calls matters. A missing
// cell fails the test, and the chain goes on without the layer.
LevelBuilder& LevelBuilder::Layer(int32_t x, int32_t y, uint32_t chipId, int32_t grade, uint32_t patternId) {
    config::PBCell* cell = FindCell(x, y);
    EXPECT_NE(cell, nullptr) << "no cell at " << x << ", " << y;
    if (cell != nullptr) {
        PBCellLayer* layer = cell->add_layers();
        layer->set_chip_id(chipId);
        layer->set_grade(grade);
        layer->set_pattern_id(patternId);
    }
    return *this;
}

LevelBuilder& LevelBuilder::BirthPoint(int32_t x, int32_t y, int32_t patternType, uint32_t patternId) {
    config::PBCell* cell = FindCell(x, y);
    EXPECT_NE(cell, nullptr) << "no cell at " << x << ", " << y;
    if (cell != nullptr) {
        cell->mutable_birth_point()->set_pattern_type(patternType);
        cell->mutable_birth_point()->set_pattern_id(patternId);
    }
    return *this;
}

LevelBuilder& LevelBuilder::BirthRow(int32_t y, int32_t patternType, uint32_t patternId) {
    for (int32_t x = 0; x < m_Width; ++x) {
        // Holes are skipped here because BirthPoint would report a missing cell as a failure.
        if (FindCell(x, y) != nullptr) {
            BirthPoint(x, y, patternType, patternId);
        }
    }
    return *this;
}

// Patterns of one type share a group: the first call for a type creates it and later calls add to
// it. The chips are pairs of chip id and weight.
LevelBuilder& LevelBuilder::Pattern(int32_t patternType, uint32_t patternId,
                                    const std::vector<std::pair<uint32_t, uint32_t>>& chips, int32_t link) {
    PBBirthPatternGroup* group = nullptr;
    for (auto& existing : *level.mutable_pattern_group()) {
        if (existing.pattern_type() == patternType) {
            group = &existing;
        }
    }
    if (group == nullptr) {
        group = level.add_pattern_group();
        group->set_pattern_type(patternType);
    }
    PBBirthPattern* pattern = group->add_patterns();
    pattern->set_pattern_id(patternId);
    pattern->set_pattern_type(patternType);
    pattern->set_link(link);
    for (const auto& [chipId, weight] : chips) {
        PBChipInfo* info = pattern->add_chips();
        info->set_chip_id(chipId);
        info->set_weight(weight);
    }
    return *this;
}

LevelBuilder& LevelBuilder::Goal(uint32_t chipId, uint32_t number) {
    auto* goal = level.mutable_level_goal()->add_collections();
    goal->set_chip_id(chipId);
    goal->set_number(number);
    return *this;
}

LevelBuilder& LevelBuilder::Cross(int32_t x, int32_t y) {
    auto* cross = level.mutable_chessboard()->add_cross_cells();
    cross->mutable_pos()->set_x(x + level.chessboard().offset_x());
    cross->mutable_pos()->set_y(y + level.chessboard().offset_y());
    return *this;
}

// Affects only what is added or looked up afterwards. Cells placed earlier keep their stored
// position, so after a change from (0, 0) to (2, 1) the old cell (2, 1) would answer to (0, 0).
LevelBuilder& LevelBuilder::Offset(int32_t x, int32_t y) {
    level.mutable_chessboard()->set_offset_x(x);
    level.mutable_chessboard()->set_offset_y(y);
    return *this;
}

// --- BoardRun ---

BoardRun::BoardRun() : BoardRun([](FakeConfigProvider&) {}) {}

BoardRun::BoardRun(const std::function<void(FakeConfigProvider&)>& editTables) {
    // The caller's edits run after the test chips are added, so they can change those too, and
    // before the config is loaded, because InitAsync is where the tables are read.
    AddTestChips(*m_Slots.Config);
    editTables(*m_Slots.Config);
    m_Config = std::make_unique<Match3Config>(*m_Slots.Config);
    StepTask load = m_Config->InitAsync(m_Slots.Assets.get());
    // Runs the stepwise load to its end, so the config is ready when the constructor returns.
    while (!load.Step()) {
    }
    EXPECT_TRUE(m_Config->IsValid()) << m_Config->Error();
}

BoardRun::~BoardRun() {
    // The context is null if Start was never called. Otherwise its messages are given back before
    // it is destroyed.
    if (m_Context) {
        ReturnMessages();
        m_Context->Destroy();
        m_Context.reset();
    }
}

bool BoardRun::Start(const PBLevelDef& level, ContextInit init) {
    // The context gets a pointer to the level, so the run keeps its own copy and the caller may
    // pass a temporary.
    m_Level = level;
    m_Context = std::make_unique<Context>(*m_Config);
    init.level = &m_Level;
    if (init.levelName.empty()) {
        init.levelName = "test";
    }
    if (init.abTest.empty()) {
        init.abTest = "main";
    }
    if (!m_Context->Init(init)) {
        return false;
    }
    // Set-up messages are logged but not returned, so a test can still read them after Start and
    // before the first Tick.
    Record();
    EXPECT_TRUE(BoardIsValid(Board())) << "after the set-up";
    if (AfterTick) {
        AfterTick(*this);
    }
    return true;
}

void BoardRun::ReturnMessages() {
    // Logs whatever has not been logged yet, since the messages cannot be read once they are
    // returned.
    Record();
    for (IActionParam* param : m_Context->Actions) {
        param->Return();
    }
    m_Context->Actions.clear();
    // Has to go with the clear: with the old index, Record would skip the first messages of the
    // next tick.
    m_Recorded = 0;
}

void BoardRun::Record() {
    const auto& actions = m_Context->Actions;
    // Continues from the first message not yet logged, so calling it repeatedly logs each message
    // once.
    for (; m_Recorded < actions.size(); ++m_Recorded) {
        IActionParam* param = actions[m_Recorded];
        int32_t detail = 0;
        switch (param->ActionType()) {
        case EActionType::ChipBirth:
            // Packs key and chip id into one number: key 12 with chip 30 gives 12030.
            detail = static_cast<ChipBirthParam*>(param)->Info.Key * 1000 +
                     static_cast<int32_t>(static_cast<ChipBirthParam*>(param)->Info.ChipId);
            break;
        case EActionType::ChipDestroy:
            detail = static_cast<ChipDestroyParam*>(param)->Key;
            break;
        // Packs key and cell into one number: key 12 at (3, 4) gives 12000 + 300 + 4 = 12304.
        case EActionType::ChipFallStable:
            detail = static_cast<ChipFallStableParam*>(param)->Key * 1000 +
                     static_cast<ChipFallStableParam*>(param)->Pos.x * 100 +
                     static_cast<ChipFallStableParam*>(param)->Pos.y;
            break;
        case EActionType::MatchAction:
            detail = static_cast<int32_t>(static_cast<MatchActionParam*>(param)->MatchActionType);
            break;
        // Other types are logged with detail 0, so the log shows that they came and when, but not
        // what they carried.
        default:
            break;
        }
        m_Log.push_back(fmt::format("{} {} {}", m_Context->GetTickSchedule().Frame(),
                                    static_cast<int>(param->ActionType()), detail));
    }
}

void BoardRun::Tick(int count) {
    for (int i = 0; i < count; ++i) {
        // The old messages go first, so that after the update the list holds just what this tick
        // sent.
        ReturnMessages();
        m_Context->Update();
        Record();
        EXPECT_TRUE(BoardIsValid(Board())) << "after tick " << m_Context->GetTickSchedule().Frame();
        if (AfterTick) {
            AfterTick(*this);
        }
    }
}

// Ticks before it checks, so even a board already at rest advances by one tick. Returns true once
// the cells are all stable and unlocked and the board is not dirty, and false when the limit runs
// out.
bool BoardRun::TickUntilSettled(int limit) {
    for (int i = 0; i < limit; ++i) {
        Tick();
        bool settled = true;
        for (const Cell* cell : Board().Cells()) {
            if (!cell->IsState(Cell::EState::Stable) || cell->IsLock()) {
                settled = false;
                break;
            }
        }
        if (settled && !Board().IsCellDirty()) {
            return true;
        }
    }
    return false;
}

Cell& BoardRun::At(int32_t x, int32_t y) {
    Cell* cell = Board().GetCell(int2{x, y});
    EXPECT_NE(cell, nullptr) << "no cell at " << x << ", " << y;
    return *cell;
}

// The returned pointers are borrowed from the context, in the order they were sent; the caller
// must not return them.
std::vector<IActionParam*> BoardRun::Messages(EActionType type) const {
    std::vector<IActionParam*> list;
    for (IActionParam* param : m_Context->Actions) {
        if (param->ActionType() == type) {
            list.push_back(param);
        }
    }
    return list;
}

std::vector<MatchActionParam*> BoardRun::MatchActions(EMatchActionType kind) const {
    std::vector<MatchActionParam*> list;
    for (IActionParam* param : Messages(EActionType::MatchAction)) {
        auto* action = static_cast<MatchActionParam*>(param);
        if (action->MatchActionType == kind) {
            list.push_back(action);
        }
    }
    return list;
}

std::vector<ChipActionParam*> BoardRun::ChipActions(EChipActionType kind) const {
    std::vector<ChipActionParam*> list;
    for (IActionParam* param : Messages(EActionType::ChipAction)) {
        auto* action = static_cast<ChipActionParam*>(param);
        if (action->ChipActionType == kind) {
            list.push_back(action);
        }
    }
    return list;
}

DestroyParam BoardRun::Hit(EDestroySource source) {
    DestroyParam param;
    param.Source = source;
    // Each call draws a new key; to make several hits share one, pass the same param again.
    param.DestroyKey = m_Context->DestroyKeyGenerator.Generate();
    return param;
}

// Puts a chip on a running board with (x, y) as its lowest column and row: a 2 x 2 chip at (1, 1)
// covers (1, 1), (2, 1), (1, 2) and (2, 2). Returns null if the factory gives no valid chip for
// the id.
Chip* BoardRun::Put(int32_t x, int32_t y, uint32_t chipId, int32_t grade) {
    ChipHandle chip = m_Context->GetChipFactory().Get(chipId, grade, 0, nullptr, 0);
    if (!chip.IsVaild()) {
        return nullptr;
    }
    // Fetched for the check in At, which fails the test if there is no cell at the anchor; the
    // loop below passes over missing cells silently.
    Cell& anchor = At(x, y);
    for (uint32_t row = 0; row < chip->Height(); ++row) {
        for (uint32_t column = 0; column < chip->Width(); ++column) {
            if (Cell* cell = Board().GetCell(int2{x + static_cast<int32_t>(column), y + static_cast<int32_t>(row)})) {
                cell->AddChip(chip);
            }
        }
    }
    (void)anchor;
    // Called after the loop, so the board hears of the chip when it already lies in all its cells.
    Board().OnChipSpawned(*chip);
    return &*chip;
}

} // namespace orvel::match3::test
