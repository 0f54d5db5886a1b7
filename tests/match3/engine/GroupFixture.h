#pragma once
// Test support for the grouped chips, the printers and the roads: their sample chip ids, grouped layers for
// LevelBuilder boards, plain hits and the chip messages of the current frame.

#include "match3/engine/board/chessboard/Cell.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/support/BoardFixture.h"
#include "match3/support/SamplePlay.h"

#include <string>
#include <vector>

namespace orvel::match3::test {

// The sample chip table's grouped chips, printers and roads.
namespace GroupChip {
constexpr uint32_t Box = kBox;
constexpr uint32_t Continuity = 100;
constexpr uint32_t YogaMat = 101;
constexpr uint32_t MetalTube = 102;
constexpr uint32_t Bow = 103;
constexpr uint32_t ReceiptPrinter = 104;
constexpr uint32_t CookieJar = 105;
constexpr uint32_t Launcher = 106;
constexpr uint32_t RoadBegin = 107;
constexpr uint32_t RoadPath = 108;
constexpr uint32_t RoadEnd = 109;
} // namespace GroupChip

// A layer of group `group` at `index` (of `count`) on cell (x, y).
inline void GroupLayer(LevelBuilder& level, int32_t x, int32_t y, uint32_t chipId, int32_t group, int32_t index,
                       int32_t count, int32_t grade = 0) {
    config::PBCell* cell = level.FindCell(x, y);
    ASSERT_NE(cell, nullptr) << x << ", " << y;
    PBCellLayer* layer = cell->add_layers();
    layer->set_chip_id(chipId);
    layer->set_grade(grade);
    PBGroupInfo* info = layer->mutable_group_info();
    info->set_group(group);
    info->set_index(index);
    info->set_count(count);
    info->set_prev_index(index - 1);
}

inline DestroyParam Hit(EDestroySource source, int32_t destroyKey = 0) {
    DestroyParam param;
    param.Source = source;
    param.DestroyKey = destroyKey;
    return param;
}

inline Chip* ChipAt(BoardRun& run, int32_t x, int32_t y, EChipType type) {
    return run.At(x, y).GetChip(type);
}

// One hit on the chip of this type in (x, y), through the cell's destroy path; false without such a chip.
inline bool HitChip(BoardRun& run, int32_t x, int32_t y, EChipType type, DestroyParam param,
                    bool forceDestroy = false) {
    Chip* chip = ChipAt(run, x, y, type);
    if (chip == nullptr) {
        return false;
    }
    run.At(x, y).Destroy(ChipHandle(*chip), param, 0, forceDestroy);
    return true;
}

// Keys of the chips taken off the board in the current frame, in order.
inline std::vector<int32_t> DestroyedKeys(const BoardRun& run) {
    std::vector<int32_t> keys;
    for (const IActionParam* param : run.Messages(EActionType::ChipDestroy)) {
        keys.push_back(static_cast<const ChipDestroyParam*>(param)->Key);
    }
    return keys;
}

} // namespace orvel::match3::test
