#pragma once
// The start of a road. Every hit charges it with one unit of energy instead of damaging it. When the board
// is about to settle, a charged start walks its road one cell per unit, one step every RoadMoveFrame frames
// (each try uses a unit, blocked or not): it removes the road piece it leaves, swaps places with a piece that
// can move, breaks a piece that matches can break, and stops at a blocker. Having reached the last road
// piece it is removed RoadMoveFrame frames later, with the road end once no road piece is left under it.
// While it walks, the board stays unsettled.

#include "match3/engine/board/chessboard/Cell.h"
#include "match3/engine/chips/base/Chip.h"
#include "match3/engine/chips/base/ChipHandle.h"
#include "match3/engine/core/runtime/RecycleTick.h"
#include "match3/engine/core/runtime/TickSchedule.h"

namespace orvel::match3 {

class ChipRoadEnd;

class ChipRoadBegin final : public Chip {
public:
    // One walk, pooled; the per-frame tick that runs it holds its one reference.
    class FireData final : public RecycleItem {
    public:
        void OnInit(Chessboard& chessboard, ChipRoadBegin& roadBegin, const TickHandle& tickHandle);
        // One frame of the walk; true once it is over and may be released.
        bool OnTick();
        void OnRecycle() override;

        TickHandle m_TickHandle;
        // Frames until the next step; a new walk steps in its first frame.
        int32_t m_Interval = 0;
        Chessboard* m_Chessboard = nullptr;
        ChipHandle m_ChipRoadBegin;
        bool m_IsMoveCompleted = false;
    };

    // Runs a walk every frame; releases it once it is over.
    struct FireTick final : ITick<Handle<FireData>> {
        static FireTick Instance;
        void OnTick(Handle<FireData> data) override;
    };

    void OnRecycle() override;
    // A hit of source Self destroys the start; any other only charges it.
    bool Destroy(DestroyParam& destroyParam, int32_t directions, bool forceDestroy) override;

    // Starts a walk when the start is charged; true when it did (the board then stays unsettled).
    bool FireIfNeed();
    // One step; true when the road is complete.
    bool Fire();
    // Moves the start from `current` to `next` (swapping `swap` the other way when valid), removes the road
    // piece it left and tells the view.
    void Move(Cell& current, Cell& next, ChipHandle swap, Chip& path, bool completed);
    // The road end at the far end of the start's road, or null.
    ChipRoadEnd* GetRoadEnd() const;

    int32_t Energy() const { return m_Energy; }

private:
    int32_t m_Energy = 0;
};

} // namespace orvel::match3
