/*
 * Rebuilds from the cells what the engine keeps up to date step by step, and returns a text for
 * the first place where the two disagree, or an empty string. CheckBoardInvariants walks the cells
 * once: each cell is first checked on its own, then compared with the state book, then its chips
 * are noted in a map from chip to holding cells. That map feeds the later footprint checks and the
 * per-id recount, so both run after the walk. Nothing on the board is changed, and BoardIsValid
 * only wraps the text for gtest.
 */
#include "match3/support/BoardInvariants.h"

#include "match3/engine/core/config/Match3Config.h"
#include "match3/engine/core/runtime/Context.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace orvel::match3::test {

namespace {

std::string Where(const Cell& cell) {
    return fmt::format("cell ({}, {})", cell.Pos().x, cell.Pos().y);
}

// The list the cell should keep for one ability, in chip order.
std::vector<ChipHandle> Filtered(const Cell& cell, bool (*keep)(const ChipHandle&)) {
    // Keeps the order of Chips(), which matters because the callers compare sequences and not
    // sets.
    std::vector<ChipHandle> list;
    for (const ChipHandle& chip : cell.Chips()) {
        if (keep(chip)) {
            list.push_back(chip);
        }
    }
    return list;
}

// Returns at the first problem. It must pass before the caller looks inside the cell's chips,
// because it is what rejects stale handles.
std::string CheckCell(const Cell& cell) {
    const struct {
        const char* name;
        int32_t value;
    } counters[] = {
        {"lock", cell.LockTimes()},
        {"falling lock", cell.LockFallingTimes()},
        {"falling block", cell.BlockFallingTimes()},
        {"swap block", cell.BlockSwapableTimes()},
        {"match block", cell.BlockMatchableTimes()},
        {"reshuffle block", cell.BlockReshuffleTimes()},
        {"destroy block", cell.BlockDestroyableTimes()},
    };
    for (const auto& counter : counters) {
        if (counter.value < 0) {
            return fmt::format("{}: {} counter is {}", Where(cell), counter.name, counter.value);
        }
    }
    // A flag must be set exactly while its counter is above 0: a count of 2 with the flag clear
    // fails, and so does a count of 0 with the flag still set. The two lock counters have no entry
    // here and are only checked for sign.
    const struct {
        ECellFlags flag;
        int32_t count;
    } flags[] = {
        {ECellFlags::BlockFalling, cell.BlockFallingTimes()},
        {ECellFlags::BlockSwapable, cell.BlockSwapableTimes()},
        {ECellFlags::BlockMatchable, cell.BlockMatchableTimes()},
        {ECellFlags::BlockReshuffle, cell.BlockReshuffleTimes()},
        {ECellFlags::BlockDestroyable, cell.BlockDestroyableTimes()},
    };
    for (const auto& flag : flags) {
        if (cell.HasFlags(flag.flag) != (flag.count > 0)) {
            return fmt::format("{}: flag {} does not match its counter {}", Where(cell), static_cast<int>(flag.flag),
                               flag.count);
        }
    }
    for (const ChipHandle& chip : cell.Chips()) {
        // Comes before any use of the chip, since the lines below dereference the handle.
        if (!chip.IsVaild()) {
            return fmt::format("{}: holds a recycled chip", Where(cell));
        }
        if (chip->ReferenceCount() < 1) {
            return fmt::format("{}: chip {} has no reference", Where(cell), chip->Key);
        }
    }
    const auto matchable = Filtered(cell, [](const ChipHandle& c) { return c->CouldMatchable(); });
    // Compares element by element, so the right chips in the wrong order fail as well.
    if (!std::ranges::equal(cell.MatchableChips(), matchable)) {
        return fmt::format("{}: matchable list disagrees with its chips", Where(cell));
    }
    const auto falling = Filtered(cell, [](const ChipHandle& c) { return c->CouldFalling(); });
    if (!std::ranges::equal(cell.FallingChips(), falling)) {
        return fmt::format("{}: falling list disagrees with its chips", Where(cell));
    }
    std::vector<ChipHandle> destroyable = Filtered(cell, [](const ChipHandle& c) { return c->CouldDestroyable; });
    // Highest priority first, and the stable sort leaves chips of equal priority in chip order:
    // priorities 1, 3, 3 give the second chip, the third, then the first. An unstable sort could
    // swap the ties and report a sound cell.
    std::stable_sort(destroyable.begin(), destroyable.end(), [](const ChipHandle& a, const ChipHandle& b) {
        return a->DestroyPriority() > b->DestroyPriority();
    });
    if (!std::ranges::equal(cell.DestroyableChips(), destroyable)) {
        return fmt::format("{}: destroyable list is not its chips by destroy priority", Where(cell));
    }
    return {};
}

} // namespace

std::string CheckBoardInvariants(const Chessboard& board) {
    // Keyed by the chip's address, so a chip spread over several cells has one entry with all of
    // them. The order follows the addresses, so which of several broken chips is reported first
    // can differ between runs.
    std::map<const Chip*, std::set<const Cell*>> holders;
    const Cell::StateBook& book = board.CellStates();
    int32_t specials = 0;
    for (size_t i = 0; i < board.Cells().size(); ++i) {
        const Cell* cell = board.Cells()[i];
        if (std::string problem = CheckCell(*cell); !problem.empty()) {
            return problem;
        }
        // Counted per cell, not per chip: a special lying in two cells adds 2, and the book has to
        // count the same way.
        specials +=
            static_cast<int32_t>(std::count_if(cell->Chips().begin(), cell->Chips().end(), [](const ChipHandle& c) {
                return c->BonusType() != config::EBonusType_None;
            }));
        // The fall step visits only the cells booked for a pass: each bit must follow the cell it stands for.
        const bool isStable = cell->IsState(Cell::EState::Stable);
        // A stable cell with PreCellBlockFalling is feedable whatever it holds; without that flag
        // it needs both no colour mutex chip and no falling block of its own.
        const bool feedable = isStable && (cell->HasFlags(ECellFlags::PreCellBlockFalling) ||
                                           (!cell->HasColorMutexChip() && !cell->HasFlags(ECellFlags::BlockFalling)));
        const struct {
            const char* name;
            const std::vector<uint64_t>& bits;
            bool expected;
        } booked[] = {{"waiting", book.Waiting, cell->IsState(Cell::EState::Wait)},
                      {"falling", book.Falling, cell->IsState(Cell::EState::Falling)},
                      {"fall-end", book.FallEnd, cell->IsState(Cell::EState::FallEnd)},
                      {"feedable", book.Feedable, feedable}};
        for (const auto& entry : booked) {
            // The cell's index in Cells() is its bit number: cell 70 is bit 6 of word 1. The
            // message prints the opposite of the expected value, which is what a differing bit
            // must be.
            if (((entry.bits[i / 64] >> (i % 64)) & 1) != (entry.expected ? 1u : 0u)) {
                return fmt::format("{}: booked {} is {}, the cell says {}", Where(*cell), entry.name, !entry.expected,
                                   entry.expected);
            }
        }

        for (const ChipHandle& chip : cell->Chips()) {
            // The set would silently swallow a second copy of a chip in the same cell, and the
            // footprint comparison below could not see it, so the failed insert is reported here.
            if (!holders[&*chip].insert(cell).second) {
                return fmt::format("{}: holds chip {} twice", Where(*cell), chip->Key);
            }
        }
    }
    // The settlement fires nothing while the book counts no special.
    if (book.Specials != specials) {
        return fmt::format("the book counts {} specials in the cells, they hold {}", book.Specials, specials);
    }
    std::map<uint32_t, int32_t> recount;
    for (const auto& [chip, cells] : holders) {
        // Must come first, because the footprint is measured from the owner's position.
        if (chip->Owner == nullptr) {
            return fmt::format("chip {} lies on the board without an owner", chip->Key);
        }
        // The owner is the corner with the lowest x and y: a 2 x 2 chip owned by (3, 1) covers (3,
        // 1), (4, 1), (3, 2) and (4, 2). Positions for which the board returns no cell are left
        // out.
        std::set<const Cell*> footprint;
        for (uint32_t row = 0; row < chip->Height(); ++row) {
            for (uint32_t column = 0; column < chip->Width(); ++column) {
                const int2 pos = chip->Owner->Pos() + int2{static_cast<int32_t>(column), static_cast<int32_t>(row)};
                if (const Cell* cell = board.GetCell(pos)) {
                    footprint.insert(cell);
                }
            }
        }
        if (cells != footprint) {
            return fmt::format("chip {} ({} x {}) lies in {} cells, its footprint from {} has {}", chip->Key,
                               chip->Width(), chip->Height(), cells.size(), Where(*chip->Owner), footprint.size());
        }
        if (chip->IsMultiGrid()) {
            if (!chip->GridOwners.IsVaild()) {
                return fmt::format("multi-cell chip {} has no footprint list", chip->Key);
            }
            const auto& owners = chip->GridOwners.Item->List;
            // The size is compared too because building a set drops duplicates: four cells listed
            // as five entries would otherwise pass.
            if (std::set<const Cell*>(owners.begin(), owners.end()) != footprint || owners.size() != footprint.size()) {
                return fmt::format("multi-cell chip {}: its footprint list disagrees with the cells", chip->Key);
            }
        }
        // Once per chip, however many cells it covers.
        ++recount[chip->ChipId()];
    }
    const std::vector<const PBChip*>& tableChips = board.GetContext().Config().GetChips();
    // The counts run parallel to the configured chip table, entry i belonging to table chip i.
    // Starting from the counts also finds a leftover count for an id with no chip on the board,
    // where the recount is 0.
    for (size_t i = 0; i < board.ExistChipNumbers().size(); ++i) {
        const uint32_t chipId = tableChips[i]->chip_id();
        const int32_t count = board.ExistChipNumbers()[i];
        if (count < 0) {
            return fmt::format("the count of chip id {} is {}", chipId, count);
        }
        const auto it = recount.find(chipId);
        const int32_t actual = it == recount.end() ? 0 : it->second;
        if (count != actual) {
            return fmt::format("the board counts {} chips of id {}, a recount finds {}", count, chipId, actual);
        }
    }
    // The other direction, through the lookup by id: it also covers an id on the board that the
    // table loop did not visit.
    for (const auto& [chipId, count] : recount) {
        if (board.GetExistChipNumber(chipId) != count) {
            return fmt::format("chip id {} is on the board {} times but counted {}", chipId, count,
                               board.GetExistChipNumber(chipId));
        }
    }
    for (const LevelGoal& goal : board.LevelGoals()) {
        // In this unsigned comparison a 32-bit count taken one below 0 reads as 4294967295, so
        // anything above a million is treated as an underflow. Test levels therefore have to keep
        // their goals at or below 1000000.
        if (goal.Number > 1000000u) {
            return fmt::format("goal {} counted below 0", goal.Index);
        }
    }
    return {};
}

::testing::AssertionResult BoardIsValid(const Chessboard& board) {
    const std::string problem = CheckBoardInvariants(board);
    if (problem.empty()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << problem;
}

} // namespace orvel::match3::test
