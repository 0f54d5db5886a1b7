/*
 * Builds synthetic 9 x 9 levels by writing level JSON and parsing it into a PBLevelDef. The three
 * public functions differ only in colour count and in the callback that gives a chip id for a
 * cell. MakeLevel calls that callback once per cell and adds the goal, pattern and seeds they
 * share.
 */
#include "bench/match3/BenchLevels.h"

#include "platform/core/Log.h"
#include "schema/MessageCodec.h"

#include <fmt/format.h>

#include <functional>
#include <string>

namespace orvel::bench {

namespace {

constexpr int32_t kSize = 9;
constexpr uint32_t kBoxChip = 30;
constexpr int32_t kBirthPattern = 10; // the birth point chip type: the pattern the first fill draws from too

// `layer(x, y)` is the chip id of the cell's one layer, 0 for an empty cell the first fill draws.
match3::PBLevelDef MakeLevel(int32_t colours, const std::function<uint32_t(int32_t, int32_t)>& layer) {
    std::string cells;
    // Rows go from y 8 down to 0, so the birth point cells come first in the list.
    for (int32_t y = kSize - 1; y >= 0; --y) {
        for (int32_t x = 0; x < kSize; ++x) {
            std::string cell = fmt::format(R"({{"pos": {{"x": {}, "y": {}}})", x, y);
            if (y == kSize - 1) {
                cell += fmt::format(R"(, "birthPoint": {{"patternType": {}}})", kBirthPattern);
            }
            // A 0 leaves out "layers" altogether. The cell's JSON object stays open until the
            // closing brace is added below.
            if (const uint32_t chip = layer(x, y); chip != 0) {
                cell += fmt::format(R"(, "layers": [{{"chipId": {}}}])", chip);
            }
            cells += (cells.empty() ? "" : ", ") + cell + "}";
        }
    }
    std::string chips;
    for (int32_t colour = 1; colour <= colours; ++colour) {
        // Equal weights give the colours the same chance in the draw.
        chips += fmt::format(R"({}{{"chipId": {}, "weight": 100}})", colour == 1 ? "" : ", ", colour);
    }
    const std::string json = fmt::format(
        R"({{"levelGoal": {{"limitSteps": 1000000, "collections": [{{"chipId": 1, "number": 9999999}}]}},
            "chessboard": {{"width": {}, "height": {}, "cells": [{}]}},
            "patternGroup": [{{"patternType": {}, "patterns": [{{"chips": [{}]}}]}}],
            "seeds": [1843212583, 937204611, 2017725393]}})",
        kSize, kSize, cells, kBirthPattern, chips);
    match3::PBLevelDef level;
    std::string error;
    // Unknown fields are rejected, so a key that no longer matches the schema is logged here. The
    // level is still returned after a failure.
    if (!schema::ParseJson(json, level, schema::JsonUnknownFields::Reject, &error)) {
        platform::log::Error("[Bench] generated level does not parse: {}", error);
    }
    return level;
}

} // namespace

match3::PBLevelDef RandomLevel(int32_t colours, const std::vector<PlacedChip>& placed) {
    return MakeLevel(colours, [&](int32_t x, int32_t y) -> uint32_t {
        // The first entry for a position wins, and entries outside the board are never asked for.
        for (const PlacedChip& chip : placed) {
            if (chip.x == x && chip.y == y) {
                return chip.chipId;
            }
        }
        return 0;
    });
}

match3::PBLevelDef CheckerLevel(int32_t colours) {
    // The corners have an even sum, so 41 cells stay empty and 40 hold boxes.
    return MakeLevel(colours, [](int32_t x, int32_t y) { return (x + y) % 2 == 0 ? 0u : kBoxChip; });
}

match3::PBLevelDef TwoColourLevel() {
    // Halving the coordinates makes the blocks: x 0 and 1 at y 0 give chip 1, x 2 and 3 give chip
    // 2. With 9 cells a side, the last column and row hold cut-off blocks.
    return MakeLevel(2, [](int32_t x, int32_t y) { return 1u + static_cast<uint32_t>((x / 2 + y / 2) % 2); });
}

} // namespace orvel::bench
