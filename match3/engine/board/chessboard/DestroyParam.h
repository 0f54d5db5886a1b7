#pragma once
// The record of one hit on a cell: what caused it, which destroy event (wave) it belongs to, and the
// event-wide bookkeeping its creator owns (cells already hit, multi-cell chips already hit once, the count
// of chips the event destroyed). Passed by reference down the destroy path, which may add to its lists;
// copied only into delayed calls, which then share the creator's lists and counter without a reference.

#include "match3/engine/board/chessboard/CellSet.h"
#include "match3/engine/core/config/ConfigTypes.h"
#include "match3/engine/core/runtime/Handle.h"

#include <cstdint>

namespace orvel::match3 {

class Cell;
class Context;

// Bit flags: what caused a hit.
enum class EDestroySource : int32_t {
    Default = 0,
    MatchDestroy = 1,
    SideDestroy = 2,
    CascadeDestroy = 4,
    RocketDestroy = 8,
    KiteDestroy = 16,
    BombDestroy = 32,
    RainbowDestroy = 64,
    RainbowRainbowDestroy = 128,
    RainbowBonusDestroy = 256,
    HammerDestroy = 512,
    DartDestroy = 1024,
    BowlingDestroy = 2048,
    WinningStreakDestroy = 4096,
    Self = 8192,
    // Every special and booster bit from RocketDestroy to BowlingDestroy.
    BonusDestroy = 4088,
    // Hammer, dart and bowling.
    PropDestroy = 3584,
};

constexpr EDestroySource operator|(EDestroySource a, EDestroySource b) {
    return static_cast<EDestroySource>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr EDestroySource operator&(EDestroySource a, EDestroySource b) {
    return static_cast<EDestroySource>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}

// The side of a hit cell that faces the cause, as bit flags; flag n is 1 << EDirection n. Operations take
// them as a plain int, 0 when the caller names no side.
namespace DestroyDirection {
constexpr int32_t Up = 1;
constexpr int32_t Right = 2;
constexpr int32_t Down = 4;
constexpr int32_t Left = 8;
constexpr int32_t All = 15;
} // namespace DestroyDirection

// Counts the chips one destroy event destroys. The 20th switches the default birth rule on, once.
class DestroyCounter final : public RecycleItem {
public:
    static constexpr int32_t DefaultRuleCount = 20;

    void Add(Context& context);
    void OnRecycle() override {
        m_Count = 0;
        m_HasUse = false;
        RecycleItem::OnRecycle();
    }

    int32_t m_Count = 0;
    bool m_HasUse = false;
};

// The cell and kind of a special an event creates.
struct SpawnBonusData {
    Cell* BonusCell = nullptr;
    EBonusType BonusType = config::EBonusType_None;
};

struct DestroyParam {
    EDestroySource Source = EDestroySource::Default;
    // For colour-keyed chips; in a side hit, the colour of the chip destroyed next door.
    EColor SwapFromColor = config::EColor_None;
    EColor SwapToColor = config::EColor_None;
    // The destroy event; 0 for none.
    int32_t DestroyKey = 0;
    struct SpawnBonusData SpawnBonusData;
    Cell* KiteTarget = nullptr;
    // Cells already hit in this event: a side hit skips them and records the cells it hits.
    Handle<CellSet> RainbowDestroyCells;
    // Cells of multi-cell chips already hit once in this event.
    Handle<RecycleList<Cell*>> HasDestroyOwnerCells;
    Handle<match3::DestroyCounter> DestroyCounter;
    bool IsSpawnBonus = false;
    int32_t SwapKey = 0;
    // A carpet spreads into every cell this event empties.
    bool NeedSpawnCarpet = false;
    int32_t SpawnDiamond = 0;
    // The position of the destroyed cell within its match, for the goal flight.
    int32_t MatchDestroyIndex = 0;

    bool IsSource(EDestroySource source) const {
        return (static_cast<int32_t>(Source) & static_cast<int32_t>(source)) != 0;
    }
};

} // namespace orvel::match3
