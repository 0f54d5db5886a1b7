#pragma once
// The kite special. When it is destroyed it first blasts a small area around its own cell, then takes off
// and flies a curved path to the most valuable target on the board (KitePriorityData) and hits it on
// arrival. A kite may carry a rocket or a bomb, which it fires where it lands; a kite swapped with a kite
// launches three flights.
//
// A flight is a pooled TickData advanced once per frame by the shared TickFly. While it lives it holds the
// KiteTarget flag of its target cell, one unit of its target chip's FlyKiteLockCount and one count of its
// swap key; landing (or finding no first target) gives all of them back. If the target chip goes away or
// moves in mid-flight, the kite chooses again and bends its path from where it is.
//
// Paths are in cell units (z always 0) and computed in single precision on one code path: the path length
// sets the flight time, so the same inputs must give the same frames everywhere.

#include "match3/engine/chips/base/Chip.h"
#include "match3/engine/core/runtime/RecycleTick.h"
#include "match3/engine/core/runtime/TickSchedule.h"
#include "match3/engine/core/util/Math.h"

#include <cstdint>
#include <vector>

namespace orvel::match3 {

class Cell;
class Chessboard;
class Context;

class ChipKite final : public Chip {
public:
    // Room for the longest path on the largest board without growing during play.
    static constexpr size_t PathCapacity = 160;

    // One flight.
    class TickData final : public RecycleItem {
    public:
        // A flight the pool reserves takes the room of its path from the pool's chunks.
        TickData() { m_FlyPath.reserve(PathCapacity); }

        void OnInit(Context& context, int32_t kiteKey, int32_t kiteChipKey, EBonusType bonusType, int32_t index,
                    Cell& fromCell, Cell* tutorialCell, const DestroyParam& destroyParam, const TickHandle& tickHandle);
        // Chooses a target and takes a path to it from `startPos`. False when the first choice found no
        // target: the flight has then ended and its data must be released.
        bool Fly(float3 startPos, bool isFirst);
        Cell* GetTargetCell(bool isFirst);
        // Sums the length of m_FlyPath once it is written: GetFlyFrame and GetPos read it.
        void MeasurePath();
        int32_t GetFlyFrame() const;
        float3 GetPos(float percent) const;
        bool IsTargetChanged() const;
        // One frame; true when the flight is over and the data must be released.
        bool OnTick();
        void OnFlyEnd();
        void OnRecycle() override;

        // Gives back the swap key count and the destroy counter reference of a flight that ends.
        void ReleaseLaunch();

        Context* m_Context = nullptr;
        int32_t m_KiteKey = 0;
        int32_t m_KiteChipKey = 0;
        EBonusType m_BonusType = config::EBonusType_None;
        int32_t m_Index = 0;
        Cell* m_FromCell = nullptr;
        Cell* m_TutorialCell = nullptr;
        DestroyParam m_DestroyParam;
        TickHandle m_TickHandle;
        Cell* m_TargetCell = nullptr;
        Handle<Chip> m_TargetChip;
        int32_t m_NeedFrame = 0;
        int32_t m_Frame = 0;
        PoolVector<float3> m_FlyPath;
        // The length of m_FlyPath (MeasurePath).
        float m_PathLength = 0.0f;
    };

    // Advances one flight per call; releases it when it is over. Stateless: one shared instance.
    class TickFly final : public ITick<TickData*> {
    public:
        static TickFly Instance;
        void OnTick(TickData* data) override;
    };

    void OnDestroyed(DestroyParam& destroyParam) override;

    // Launches one flight from `owner`, or three for bonus type Kite. `kiteTargetCell` is a target fixed
    // by a tutorial step, or null.
    static void Fly(Context& context, Cell& owner, int32_t kiteChipKey, EBonusType bonusType,
                    DestroyParam& destroyParam, Cell* kiteTargetCell);

    // --- combinations (dispatched by the swap) ---

    // Kite + kite: a blast at toCell and three flights from it.
    static void ExecuteKiteKite(Chessboard& chessboard, int32_t swapKey, Cell& fromCell, Cell& toCell);
    // Kite + rocket or bomb: a blast at toCell and one flight that carries the special.
    static void ExecuteKiteBonus(Chessboard& chessboard, int32_t swapKey, Cell& fromCell, Cell& toCell, Cell& kiteCell,
                                 Cell& bonusCell, EBonusType bonusType);

    // The curved path from `fromPos` to the centre of cell `toPos`, written into `path` (emptied first).
    // The heading starts up and toward higher x and turns by `angleStep` degrees per point until it faces
    // the target, the step length shrinking from `vectorStep` by vectorStep / maxPoint per turn (not below
    // 0.05); the rest is straight. The last point is the target. `path` is a std::vector or a PoolVector.
    template <class Path>
    static void GetVectors(float3 fromPos, int2 toPos, float vectorStep, float angleStep, int32_t maxPoint, Path& path);
};

} // namespace orvel::match3
