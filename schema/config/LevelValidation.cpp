/*
 * Checks the chip table, or one level against it, and returns a readable line for each problem
 * found; an empty list means none was found. Most checks carry on after a problem, so one run can
 * report several. A level goes through LevelCheck, whose steps share their findings: patterns are
 * filed first, the cells then add what the board holds, endless sources are marked, and only after
 * that are the goals compared with the supply.
 */
#include "schema/config/LevelValidation.h"

#include "platform/core/CompilerWarnings.h"
#include "schema/OrderedMap.h"

#include <fmt/format.h>

#include <map>
#include <set>
#include <unordered_map>

namespace orvel::schema::config {

using namespace Orvel::Match3::Config;

namespace {

// Layer types that make no chip of their own.
bool IsNonChipLayer(EChipType type) {
    // NeedsNoProperty builds on this list, and CheckLayer leaves early for these types, so they
    // are neither tested against cell groups nor counted as supply.
    switch (type) {
    case EChipType_CollectionEntry:
    case EChipType_InitRandom:
    case EChipType_CollectionCreatorMark:
    case EChipType_MatchableMark:
    case EChipType_TinBoxMark:
        return true;
    default:
        return false;
    }
}

// Types that never stand on the board as chips and so need no behaviour flags.
bool NeedsNoProperty(EChipType type) {
    switch (type) {
    case EChipType_Grid:
    case EChipType_CrossGrid:
    case EChipType_BirthPoint:
    case EChipType_BirthPointWeight:
    case EChipType_BirthPointLoop:
        return true;
    default:
        return IsNonChipLayer(type);
    }
}

// Chip types that take their settings from the pattern of their own type named by their pattern id.
bool UsesOwnPattern(EChipType type) {
    switch (type) {
    case EChipType_Curtain:
    case EChipType_PhotoFrame:
    case EChipType_ColoredCase:
    case EChipType_ColoredCase8:
    case EChipType_Drill:
    case EChipType_LightBulb:
    case EChipType_Pouch:
    case EChipType_TinBox:
        return true;
    default:
        return false;
    }
}

// Patterns whose entries are chips put on the board (spawn points, initial fill, pouches); the entries of
// other pattern types describe what a chip collects or shows.
bool IsDropPattern(int patternType) {
    switch (patternType) {
    case EChipType_BirthPoint:
    case EChipType_BirthPointWeight:
    case EChipType_BirthPointLoop:
    case EChipType_InitRandom:
    case EChipType_Pouch:
        return true;
    default:
        return false;
    }
}

// Relies on the enum's order: every value numbered from Color to Rainbow counts as a base chip, so
// a type inserted between them would join in.
bool IsBaseChip(EChipType type) {
    return type >= EChipType_Color && type <= EChipType_Rainbow;
}

// Types whose goal counts lost grades rather than destroyed chips.
bool CountsGrades(EChipType type) {
    // Decides which of the two tallies CheckGoal reads: m_gradesLeft for these types, m_onBoard
    // for the rest.
    switch (type) {
    case EChipType_LipstickBox:
    case EChipType_ReceiptPrinter:
    case EChipType_ColoredCase:
    case EChipType_CookieJar:
    case EChipType_Launcher:
    case EChipType_MoleBox:
        return true;
    default:
        return false;
    }
}

// The chip type another type places on the board while the level runs.
std::vector<EChipType> FedTypes(EChipType feeder) {
    // None of the types returned here is itself a feeder, so AddEndlessSupply needs only one pass.
    // A new entry that feeds a feeder would need that pass repeated.
    switch (feeder) {
    case EChipType_CollectionCreator:
        return {EChipType_Collection};
    case EChipType_IceSculpture:
    case EChipType_SeedBox:
        return {EChipType_GroundIce};
    case EChipType_BubblePot:
        return {EChipType_BubbleBag};
    case EChipType_TinBox:
        return {EChipType_Tin};
    case EChipType_DivingHelmet:
        return {EChipType_GroundWater};
    case EChipType_MagicHat:
        return {EChipType_Color};
    case EChipType_Cauldron:
        return {EChipType_Pumpkins};
    default:
        return {};
    }
}

// Indexes the chip table by id and by type. It stores pointers into the table it is built from, so
// that table must outlive it.
class ChipTable {
public:
    explicit ChipTable(const PBChipDefs& defs) {
        for (const auto& entry : defs.chips()) {
            // emplace keeps the first chip of a repeated id, while the list by type receives both.
            m_byId.emplace(entry.key(), &entry.value());
            m_byType[entry.value().chip_type()].push_back(&entry.value());
        }
    }
    const PBChip* Find(uint32_t id) const {
        auto it = m_byId.find(id);
        return it == m_byId.end() ? nullptr : it->second;
    }
    // An unknown id gives None, the same as a chip whose type is None; callers that must tell them
    // apart use Find.
    EChipType TypeOf(uint32_t id) const {
        const PBChip* chip = Find(id);
        return chip == nullptr ? EChipType_None : chip->chip_type();
    }
    const std::vector<const PBChip*>& OfType(EChipType type) const {
        // One shared empty list lets the function return a reference even for a type without
        // chips.
        static const std::vector<const PBChip*> none;
        auto it = m_byType.find(type);
        return it == m_byType.end() ? none : it->second;
    }
    const PBChip* FirstOfType(EChipType type) const {
        const auto& list = OfType(type);
        return list.empty() ? nullptr : list.front();
    }
    // Chips can share a goal: one with id 12 and goal_chip_id 7 counts towards a goal on 7, not on
    // 12. A goal_chip_id of 0 means the chip counts for itself.
    static uint32_t GoalId(const PBChip& chip) {
        return chip.goal_chip_id() != 0 ? chip.goal_chip_id() : chip.chip_id();
    }

private:
    std::unordered_map<uint32_t, const PBChip*> m_byId;
    std::map<int, std::vector<const PBChip*>> m_byType;
};

// Row r, column c: may a chip of group c join a cell that holds a chip of group r. Outside the matrix: no.
bool GroupAccepts(const PBGroupDef& groups, int holder, int incoming) {
    if (holder < 0 || incoming < 0 || holder >= groups.map_size()) {
        return false;
    }
    const std::string& row = groups.map(holder);
    // The length is tested on this very row, since rows may differ. A row "0110" accepts groups 1
    // and 2, refuses 0 and 3, and refuses 4 for lying past its end.
    return static_cast<size_t>(incoming) < row.size() && row[incoming] == '1';
}

using PatternKey = std::pair<int, uint32_t>; // (type, id)

std::string Pos(const PBCellPos& pos) {
    return fmt::format("({}, {})", pos.x(), pos.y());
}

} // namespace

std::vector<std::string> ValidateChipTable(const PBChipDefs& defs, const PBPropertyDefs& properties,
                                           const PBGroupDef& groups) {
    std::vector<std::string> problems;
    const ChipTable chips(defs);
    std::set<uint32_t> seen;
    for (const auto& entry : defs.chips()) {
        const PBChip& chip = entry.value();
        // A repeated entry is reported and still goes through the remaining checks.
        if (!seen.insert(entry.key()).second) {
            problems.push_back(fmt::format("chip {} is listed twice", entry.key()));
        }
        if (chip.chip_id() != entry.key()) {
            problems.push_back(fmt::format("chip {} has chip_id {}", entry.key(), chip.chip_id()));
        }
        if (!EChipType_IsValid(chip.chip_type()) || chip.chip_type() == EChipType_None) {
            problems.push_back(fmt::format("chip {} has no known chip type", entry.key()));
        }
        if (!NeedsNoProperty(chip.chip_type()) && properties.propertys().count(chip.property_id()) == 0) {
            problems.push_back(
                fmt::format("chip {}: property {} is not in the property table", entry.key(), chip.property_id()));
        }
        // A group serves as a row when its chip holds the cell and as a column when its chip joins
        // one, so the index must fit both. Row 0 sets the number of columns; with an empty matrix
        // every chip is reported.
        const int columns = groups.map_size() > 0 ? static_cast<int>(groups.map(0).size()) : 0;
        if (chip.group_index() < 0 || chip.group_index() >= groups.map_size() || chip.group_index() >= columns) {
            problems.push_back(
                fmt::format("chip {}: group {} is outside the group matrix", entry.key(), chip.group_index()));
        }
    }
    for (uint32_t id = 1; id <= 5; ++id) {
        const PBChip* chip = chips.Find(id);
        if (chip == nullptr || chip->chip_type() != EChipType_Color || chip->color() == EColor_None) {
            problems.push_back(fmt::format("chip {} must be a colour chip: spawn points drop ids 1 to 5", id));
        }
    }
    // AddEndlessSupply silently skips a special type that has no chip, so its absence has to be
    // noticed here.
    for (EChipType type :
         {EChipType_Grid, EChipType_Kite, EChipType_H_Rocket, EChipType_V_Rocket, EChipType_Bomb, EChipType_Rainbow}) {
        if (chips.FirstOfType(type) == nullptr) {
            problems.push_back(fmt::format("no chip of type {}", EChipType_Name(type)));
        }
    }
    if (groups.map_size() == 0) {
        ORVEL_GCC12_STRING_COPY_BEGIN
        problems.push_back("the group matrix has no row");
        ORVEL_WARNINGS_END
    }
    // Only shorter rows are reported. GroupAccepts reads a missing column as a refusal, so a short
    // row would quietly forbid combinations.
    for (int r = 0; r < groups.map_size(); ++r) {
        if (groups.map(r).size() < groups.map(0).size()) {
            problems.push_back(fmt::format("group matrix row {} is shorter than the first", r));
        }
        if (groups.map(r).find_first_not_of("01") != std::string::npos) {
            problems.push_back(fmt::format("group matrix row {} holds characters other than 0 and 1", r));
        }
    }
    return problems;
}

namespace {

// One level's check, in steps; the problems come in the order the steps find them.
class LevelCheck {
public:
    // The level and the group matrix are kept by reference and must outlive the check.
    LevelCheck(const PBLevelDef& level, const PBChipDefs& defs, const PBGroupDef& groups)
        : m_level(level), m_groups(groups), m_chips(defs) {}

    // The order matters, as each step reads what earlier ones gathered: CheckPatternChips fills
    // m_dropped, CheckCells adds the board's chips to m_available, AddEndlessSupply extends both
    // into m_unlimited, and CheckGoalSupply needs those sets complete. The problems are moved out
    // and the tallies are not reset, so an object serves for one run.
    std::vector<std::string> Run() {
        FilePatterns();
        CheckPatternChips();
        CheckGoalSettings();
        if (!CheckBoardShape()) {
            // Without usable board sizes Inside has nothing to measure against, so the goal supply
            // and spawn limits go unchecked as well.
            return std::move(m_problems);
        }
        CheckCells();
        AddEndlessSupply();
        CheckGoalSupply();
        CheckSpawnLimits();
        return std::move(m_problems);
    }

private:
    ORVEL_GCC12_STRING_COPY_BEGIN
    void Problem(std::string line) { m_problems.push_back(std::move(line)); }
    ORVEL_WARNINGS_END

    // A later pattern with a key already filed replaces the earlier one, as in the engine.
    void FilePatterns() {
        for (const PBBirthPatternGroup& group : m_level.pattern_group()) {
            for (const PBBirthPattern& pattern : group.patterns()) {
                // The type is part of the key, so patterns of two types may share an id. The
                // stored pointers lead into the level.
                m_patterns[{group.pattern_type(), pattern.pattern_id()}] = &pattern;
            }
        }
    }

    // A pattern that exists but whose entries all have weight 0 or less counts as having nothing
    // to draw, just like a missing one.
    bool HasDrawable(const PatternKey& key) const {
        auto it = m_patterns.find(key);
        if (it == m_patterns.end()) {
            return false;
        }
        for (const PBChipInfo& info : it->second->chips()) {
            if (info.weight() > 0) {
                return true;
            }
        }
        return false;
    }

    void CheckPatternChips() {
        // Walks the filed patterns, so a replaced one is not checked, and problems come out sorted
        // by type and id rather than in file order.
        for (const auto& [key, pattern] : m_patterns) {
            for (const PBChipInfo& info : pattern->chips()) {
                const EChipType type = m_chips.TypeOf(info.chip_id());
                if (m_chips.Find(info.chip_id()) == nullptr) {
                    Problem(fmt::format("pattern ({}, {}): chip {} is not in the chip table", key.first, key.second,
                                        info.chip_id()));
                } else if (type == EChipType_InitRandom &&
                           m_patterns.count({EChipType_InitRandom, info.pattern_id()}) == 0) {
                    Problem(fmt::format("pattern ({}, {}): InitRandom pattern {} does not exist", key.first, key.second,
                                        info.pattern_id()));
                }
                // Ids missing from the chip table are filed too; CheckGoal passes over them when
                // it adds up the supply.
                if (IsDropPattern(key.first)) {
                    m_available.insert(info.chip_id());
                    m_dropped.insert(info.chip_id());
                }
            }
        }
    }

    void CheckGoalSettings() {
        // Not a reason to stop the whole run: the board is still checked, and CheckGoalSupply
        // tests for the missing goal again before reading it.
        if (!m_level.has_level_goal()) {
            Problem("the level has no level_goal");
            return;
        }
        if (m_level.level_goal().limit_steps() == 0) {
            Problem("the level has no moves");
        }
        if (m_level.level_goal().collections().empty()) {
            Problem("the level has no goal");
        }
    }

    // False when the board is missing or of a size the cells cannot be checked against.
    bool CheckBoardShape() {
        if (!m_level.has_chessboard()) {
            Problem("the level has no chessboard");
            return false;
        }
        const PBChessboard& board = m_level.chessboard();
        // These limits also bound the width times height product used further down.
        if (board.width() <= 0 || board.height() <= 0 || board.width() > kMaxBoardSide ||
            board.height() > kMaxBoardSide) {
            Problem(fmt::format("the board is {} by {}; each side runs from 1 to {}", board.width(), board.height(),
                                kMaxBoardSide));
            return false;
        }
        // An empty or overfull list does not end the check, because the board's size is still
        // usable. An empty one is later reported for its lack of a spawn point too.
        if (board.cells().empty()) {
            Problem("the board has no cells");
        }
        if (board.cells_size() > board.width() * board.height()) {
            Problem(fmt::format("the board lists {} cells but has only {} positions", board.cells_size(),
                                board.width() * board.height()));
        }
        return true;
    }

    // Positions and sizes come from the file: computed in 64 bits so that no value can overflow.
    bool Inside(int64_t x, int64_t y) const {
        const PBChessboard& board = m_level.chessboard();
        // The board may start away from 0: with offset_x 2 and width 9, x runs from 2 to 10, and
        // 11 gives bx 9, which is outside.
        const int64_t bx = x - board.offset_x();
        const int64_t by = y - board.offset_y();
        return bx >= 0 && by >= 0 && bx < board.width() && by < board.height();
    }

    void CheckCells() {
        // The first colour chip's group stands for all colours when CheckLayer asks whether a
        // colour chip could still join a cell.
        const PBChip* firstColor = m_chips.FirstOfType(EChipType_Color);
        const int colorGroup = firstColor != nullptr ? firstColor->group_index() : 0;
        for (const PBCell& cell : m_level.chessboard().cells()) {
            CheckCell(cell, colorGroup);
        }
        if (m_spawnPoints == 0) {
            Problem("the board has no spawn point");
        }
        // Tested once after all cells, so any number of waiting cells yields a single line.
        if (m_needsDefaultPattern && !HasDrawable({EChipType_BirthPoint, 0})) {
            Problem("cells wait for a starting chip but pattern (10, 0) has nothing to draw");
        }
    }

    void CheckCell(const PBCell& cell, int colorGroup) {
        // The layers and spawn point of a cell without a position are left out of every count.
        if (!cell.has_pos()) {
            Problem("a cell has no position");
            return;
        }
        const std::string where = "cell " + Pos(cell.pos());
        if (!Inside(cell.pos().x(), cell.pos().y())) {
            Problem(where + " lies outside the board");
        }
        if (!m_cellPositions.insert({cell.pos().x(), cell.pos().y()}).second) {
            Problem(where + " is listed twice");
        }
        // Both start afresh for each cell; CheckLayer passes them from one layer to the next.
        std::vector<int> heldGroups;
        bool filled = false;
        for (const PBCellLayer& layer : cell.layers()) {
            CheckLayer(cell, layer, where, colorGroup, heldGroups, filled);
        }
        if (!filled) {
            m_needsDefaultPattern = true;
        }
        // The spawn point counts even when its pattern is missing, so that mistake does not also
        // bring up the line about a board without spawn points.
        if (cell.has_birth_point()) {
            ++m_spawnPoints;
            const PatternKey key{cell.birth_point().pattern_type(), cell.birth_point().pattern_id()};
            if (m_patterns.count(key) == 0) {
                Problem(fmt::format("{}: spawn pattern ({}, {}) does not exist, so it spawns nothing", where, key.first,
                                    key.second));
            }
        }
    }

    // One layer of a cell; `heldGroups` and `filled` carry over to the cell's next layer.
    void CheckLayer(const PBCell& cell, const PBCellLayer& layer, const std::string& where, int colorGroup,
                    std::vector<int>& heldGroups, bool& filled) {
        const PBChip* chip = m_chips.Find(layer.chip_id());
        // An unknown chip does not fill the cell, so the cell may still call for the default
        // pattern.
        if (chip == nullptr) {
            Problem(fmt::format("{}: chip {} is not in the chip table", where, layer.chip_id()));
            return;
        }
        const EChipType type = chip->chip_type();
        // Has to come before the non-chip return below, which InitRandom also takes. The cell
        // counts as filled even when the pattern is empty, so the fault is reported here and not
        // again as a missing default pattern.
        if (type == EChipType_InitRandom) {
            filled = true;
            if (!HasDrawable({EChipType_InitRandom, layer.pattern_id()})) {
                Problem(fmt::format("{}: InitRandom pattern {} has nothing to draw", where, layer.pattern_id()));
            }
        }
        if (IsNonChipLayer(type)) {
            return;
        }
        if (UsesOwnPattern(type) && m_patterns.count({type, layer.pattern_id()}) == 0) {
            Problem(fmt::format("{}: chip {} needs pattern ({}, {})", where, layer.chip_id(), static_cast<int>(type),
                                layer.pattern_id()));
        }
        // Every earlier chip of the cell is the holder and the new one the incoming chip, so layer
        // order decides which side of the matrix is read. The chip's own group is added only after
        // the loop, which keeps it from being tested against itself.
        for (int held : heldGroups) {
            if (!GroupAccepts(m_groups, held, chip->group_index())) {
                Problem(fmt::format("{}: chip {} (group {}) may not join a cell holding group {}", where,
                                    layer.chip_id(), chip->group_index(), held));
            }
        }
        heldGroups.push_back(chip->group_index());
        // A size of 0 counts as 1.
        const int64_t width = std::max(chip->width(), 1u);
        const int64_t height = std::max(chip->height(), 1u);
        // The cell is the chip's low corner and CheckCell has tested it, so only the opposite
        // corner remains. A chip 2 wide at x 10 reaches x 11, outside a board whose last column is
        // 10.
        if (!Inside(int64_t{cell.pos().x()} + width - 1, int64_t{cell.pos().y()} + height - 1)) {
            Problem(
                fmt::format("{}: chip {} ({} by {}) reaches outside the board", where, layer.chip_id(), width, height));
        }
        // A chip that lets a colour chip join it leaves the cell waiting for a starting chip; one
        // that refuses colours, or is itself a base chip, fills it.
        if (IsBaseChip(type) || !GroupAccepts(m_groups, chip->group_index(), colorGroup)) {
            filled = true;
        }
        m_available.insert(layer.chip_id());
        m_onBoard[layer.chip_id()] += 1;
        // A chip of grade 2 adds 3, and a negative grade is taken as 0 and adds 1.
        m_gradesLeft[layer.chip_id()] += int64_t{std::max(layer.grade(), 0)} + 1;
    }

    // A dropped chip is limited only by its max_drop; chips the run creates on its own (specials from
    // matches, chips that other chips place, spreading carpet) have no end.
    void AddEndlessSupply() {
        for (const PBBirthBlockInfo& block : m_level.birth_blocks()) {
            // A limit of 0 or less is not stored, so a dropped chip with such an entry counts as
            // unlimited. When a chip is listed twice, the later positive limit applies.
            if (block.max_drop() > 0) {
                m_maxDrop[block.chip_id()] = block.max_drop();
            }
        }
        for (uint32_t id : m_dropped) {
            if (m_maxDrop.count(id) == 0) {
                m_unlimited.insert(id);
            }
        }
        for (EChipType type :
             {EChipType_Kite, EChipType_H_Rocket, EChipType_V_Rocket, EChipType_Bomb, EChipType_Rainbow}) {
            if (const PBChip* chip = m_chips.FirstOfType(type)) {
                m_available.insert(chip->chip_id());
                m_unlimited.insert(chip->chip_id());
            }
        }
        // Loops over a copy because the body adds to m_available; the ids added on the way are not
        // visited.
        for (uint32_t id : std::set<uint32_t>(m_available)) {
            const EChipType type = m_chips.TypeOf(id);
            if (type == EChipType_Carpet) {
                m_unlimited.insert(id);
            }
            for (EChipType fed : FedTypes(type)) {
                for (const PBChip* chip : m_chips.OfType(fed)) {
                    m_available.insert(chip->chip_id());
                    m_unlimited.insert(chip->chip_id());
                }
            }
        }
    }

    void CheckGoalSupply() {
        if (!m_level.has_level_goal()) {
            return;
        }
        for (const PBCollection& goal : m_level.level_goal().collections()) {
            CheckGoal(goal);
        }
    }

    void CheckGoal(const PBCollection& goal) {
        const PBChip* goalChip = m_chips.Find(goal.chip_id());
        if (goalChip == nullptr) {
            Problem(fmt::format("goal on chip {}, which is not in the chip table", goal.chip_id()));
            return;
        }
        // Gold goals may carry the number 0, and the comparison with the supply below skips them
        // too. They still need a chip that counts for them.
        if (goal.number() == 0 && goalChip->chip_type() != EChipType_Gold) {
            Problem(fmt::format("goal on chip {} asks for nothing", goal.chip_id()));
        }
        bool reachable = false;
        // One matching chip with endless supply is enough to clear this, and the sum is then not
        // compared at all.
        bool bounded = true;
        int64_t supply = 0;
        for (uint32_t id : m_available) {
            const PBChip* chip = m_chips.Find(id);
            if (chip == nullptr || ChipTable::GoalId(*chip) != goal.chip_id()) {
                continue;
            }
            reachable = true;
            if (m_unlimited.count(id) != 0) {
                bounded = false;
            } else {
                // Two chips of a grade-counting type with grade 2 supply 3 each, 6 in all; of
                // another type they supply 2. An id that is only dropped has no tally yet, and the
                // lookup gives 0.
                supply += CountsGrades(chip->chip_type()) ? m_gradesLeft[id] : m_onBoard[id];
                // A limit adds supply only if some pattern drops the chip. With 3 on the board and
                // a max_drop of 5 the supply is 8: a goal of 8 passes and 9 is reported.
                if (auto it = m_maxDrop.find(id); it != m_maxDrop.end() && m_dropped.count(id) != 0) {
                    supply += it->second;
                }
            }
        }
        if (!reachable) {
            Problem(fmt::format("goal on chip {}: no chip of the level counts for it", goal.chip_id()));
        } else if (bounded && goalChip->chip_type() != EChipType_Gold && int64_t{goal.number()} > supply) {
            Problem(fmt::format("goal on chip {} asks for {} but the level holds only {}", goal.chip_id(),
                                goal.number(), supply));
        }
    }

    // Spawn limits and rules name chips of the table, each limit once.
    void CheckSpawnLimits() {
        // m_maxDrop cannot serve here, as it holds only limits above 0 and one per chip; this set
        // also catches a repeat whose limit is 0.
        std::set<uint32_t> limited;
        for (const PBBirthBlockInfo& block : m_level.birth_blocks()) {
            if (m_chips.Find(block.chip_id()) == nullptr) {
                Problem(fmt::format("spawn limit on chip {}, which is not in the chip table", block.chip_id()));
            }
            if (!limited.insert(block.chip_id()).second) {
                Problem(fmt::format("chip {} has two spawn limits", block.chip_id()));
            }
        }
        // Rules are checked only for known chips; they do not change the supply.
        for (const PBBirthRule& rule : m_level.birth_rules()) {
            for (const PBBirthRuleChipInfo& info : rule.chips()) {
                if (m_chips.Find(info.chip_id()) == nullptr) {
                    Problem(fmt::format("spawn rule on chip {}, which is not in the chip table", info.chip_id()));
                }
            }
        }
    }

    const PBLevelDef& m_level;
    const PBGroupDef& m_groups;
    const ChipTable m_chips;
    std::vector<std::string> m_problems;
    // The ordering by type, then id, sets the order of the pattern problems.
    std::map<PatternKey, const PBBirthPattern*> m_patterns;
    std::set<uint32_t> m_available; // chip ids the run can put on the board
    std::set<uint32_t> m_unlimited; // ids whose supply does not end with the chips the board starts with
    std::set<uint32_t> m_dropped;   // ids that spawn points or pouches may drop
    // Limits above 0 only; a dropped id without an entry here is unlimited.
    std::map<uint32_t, int> m_maxDrop;
    std::set<std::pair<int, int>> m_cellPositions;
    int m_spawnPoints = 0;
    bool m_needsDefaultPattern = false;
    std::map<uint32_t, int> m_onBoard;        // chips per id
    std::map<uint32_t, int64_t> m_gradesLeft; // grades per id (each chip loses grade + 1)
};

} // namespace

std::vector<std::string> ValidateLevel(const PBLevelDef& level, const PBChipDefs& defs, const PBGroupDef& groups) {
    return LevelCheck(level, defs, groups).Run();
}

} // namespace orvel::schema::config
