/*
 * Walks a level definition from its goals to its spawn rules and returns at the first problem,
 * worded for whoever has to correct the level file. The configuration and the board's size are
 * tested before the cells, because the cell loop sizes and indexes its table of taken positions by
 * them. Every chip id met on the way goes through the same table lookup.
 */
#include "match3/engine/core/config/LevelContentCheck.h"

#include "match3/engine/core/config/ConfigBase.h"
#include "schema/config/LevelValidation.h"

#include <fmt/format.h>

#include <cstdint>
#include <vector>

namespace orvel::match3 {

namespace {

bool Known(const ConfigBase& config, uint32_t chipId) {
    return config.GetChip(chipId) != nullptr;
}

std::string Unknown(std::string_view where, uint32_t chipId) {
    return fmt::format("{} names chip {}, which is not in the chip table", where, chipId);
}

} // namespace

std::string LevelContentCheck::Check(const PBLevelDef& level, const ConfigBase& config) {
    // Passed on before any chip is looked up, so that a configuration that is not valid is not
    // reported as an unknown chip in the level.
    if (!config.IsValid()) {
        return config.Error();
    }
    if (!level.has_level_goal()) {
        return "the level has no goals and moves (level_goal)";
    }
    // An unset message reads as a default one, so without this test a missing board would be
    // reported as one of 0 x 0 cells.
    if (!level.has_chessboard()) {
        return "the level has no board (chessboard)";
    }
    const auto& board = level.chessboard();
    constexpr int32_t kMaxSide = schema::config::kMaxBoardSide;
    // This must come before `taken` is allocated: it keeps the product of the sides positive and
    // bounded.
    if (board.width() <= 0 || board.height() <= 0 || board.width() > kMaxSide || board.height() > kMaxSide) {
        return fmt::format("the board is {} x {} cells; each side runs from 1 to {}", board.width(), board.height(),
                           kMaxSide);
    }
    for (int i = 0; i < level.level_goal().collections_size(); ++i) {
        const uint32_t chipId = level.level_goal().collections(i).chip_id();
        if (!Known(config, chipId)) {
            return Unknown(fmt::format("goal {}", i + 1), chipId);
        }
    }
    // One slot per board position: a later cell at a taken position would hide the earlier, whose chips
    // would never be ticked or destroyed.
    std::vector<bool> taken(static_cast<size_t>(board.width()) * static_cast<size_t>(board.height()));
    for (const auto& cell : board.cells()) {
        // In 64 bits: positions and offsets are the file's and may be anything.
        const int64_t x = int64_t{cell.pos().x()} - board.offset_x();
        const int64_t y = int64_t{cell.pos().y()} - board.offset_y();
        if (x < 0 || y < 0 || x >= board.width() || y >= board.height()) {
            return fmt::format("cell ({}, {}) lies outside the {} x {} board", cell.pos().x(), cell.pos().y(),
                               board.width(), board.height());
        }
        // Row by row from the offset corner: on a board 9 wide with offset (2, 0), a cell at (5,
        // 2) has x = 3, y = 2 and takes slot 3 + 2 * 9 = 21.
        const size_t slot = static_cast<size_t>(x + y * board.width());
        if (taken[slot]) {
            return fmt::format("two cells at ({}, {})", cell.pos().x(), cell.pos().y());
        }
        taken[slot] = true;
        for (const PBCellLayer& layer : cell.layers()) {
            if (!Known(config, layer.chip_id())) {
                return Unknown(fmt::format("cell ({}, {})", cell.pos().x(), cell.pos().y()), layer.chip_id());
            }
        }
    }
    for (const PBBirthPatternGroup& group : level.pattern_group()) {
        for (const PBBirthPattern& pattern : group.patterns()) {
            for (const PBChipInfo& chip : pattern.chips()) {
                if (!Known(config, chip.chip_id())) {
                    return Unknown(fmt::format("pattern {} of type {}", pattern.pattern_id(), group.pattern_type()),
                                   chip.chip_id());
                }
            }
        }
    }
    for (const auto& block : level.birth_blocks()) {
        if (!Known(config, block.chip_id())) {
            return Unknown("a spawn limit", block.chip_id());
        }
    }
    // Rules have no id in the message text, so they are counted from 1, as the goals are.
    for (int i = 0; i < level.birth_rules_size(); ++i) {
        for (const auto& chip : level.birth_rules(i).chips()) {
            if (!Known(config, chip.chip_id())) {
                return Unknown(fmt::format("spawn rule {}", i + 1), chip.chip_id());
            }
        }
    }
    return {};
}

} // namespace orvel::match3
