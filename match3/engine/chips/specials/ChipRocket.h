#pragma once
// The rocket special and the rocket sweep. A sweep starts at a cell and walks away from it one step per
// interval, destroying what it reaches; the rocket special runs a both-way sweep along its row or column,
// and the same sweep serves the rocket combinations, the kite's rocket, the dart and bowling tools and the
// drills (one-way sweeps).
//
// A sweep holds, while it lives: one count of the board's UnstableCount, a falling lock on every cell it
// passed (given back once it has left the board and none of those cells still waits), the move's swap key,
// and references on the shared lists of its parameter.

#include "match3/engine/board/chessboard/Cell.h"
#include "match3/engine/chips/base/Chip.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/runtime/RecycleTick.h"
#include "match3/engine/core/runtime/TickSchedule.h"

namespace orvel::match3 {

class ChipRocket final : public Chip {
public:
    // One sweep, pooled; the per-frame tick that runs it holds its one reference.
    class TickData final : public RecycleItem {
    public:
        void OnInit(DestroyParam& destroyParam, Chessboard& chessboard, ELockSource lockSource, int2 origin,
                    int2 fireOrigin, ERocketType rocketType, int32_t intervalFrame,
                    const Handle<RecycleList<Cell*>>& handleCells);
        // One frame of the sweep; true once it is done and may be released.
        bool OnTick();
        void DestroyCell(Cell& cell, int32_t directions, bool& needSpawnCarpet);
        void OnRecycle() override;

        Chessboard* m_Chessboard = nullptr;
        ELockSource m_LockSource = ELockSource::Rocket;
        int2 m_Origin;
        // The centre of a bomb+rocket, for its hit directions.
        int2 m_FireOrigin;
        int32_t m_Interval = 0;
        int32_t m_ConfigInterval = 0;
        int32_t m_Index = 0;
        ERocketType m_RocketType = ERocketType::Horizontal;
        TickHandle m_TickHandle;
        DestroyParam m_DestroyParam;
        // Cells destroyed so far, every cell of a destroyed multi-cell chip included.
        Handle<RecycleList<Cell*>> m_HasDestroyCells;
        // Cells passed, whose falling the sweep holds; shared by the sweeps of one combination.
        Handle<RecycleList<Cell*>> m_HandelCells;
        bool m_IsCompleted = false;
        // Carpet spreading on the lower and the higher side of the origin.
        bool m_NeedSpawnCarpet1 = false;
        bool m_NeedSpawnCarpet2 = false;
        // Hearts collected, reported once when the sweep completes.
        int32_t m_CollectNum = 0;

    private:
        // One step; true when both next cells would be off the board.
        bool StepBothWays();
        // One step; true when the next step would be off the board.
        bool StepOneWay(int2 step);
        // The cell joins the passed cells and its falling is held.
        void HandleCell(Cell& cell);
    };

    using Chip::Destroy;

    // Horizontal for an HRocket, else Vertical.
    ERocketType RocketType() const;
    void OnDestroyed(DestroyParam& destroyParam) override;

    // Starts one sweep. `handleCells` is the passed-cell list shared with other sweeps, or empty for a new
    // one. Throws std::logic_error for a type without a sweep (a drill value outside 32..35).
    static void Destroy(DestroyParam& destroyParam, Chessboard& chessboard, ELockSource lockSorce, int2 origin,
                        int2 fireOrigin, ERocketType rocketType, ERocketSource rocketSource, int32_t intervalFrame,
                        Handle<RecycleList<Cell*>> handleCells);
    // A sweep from origin with lock source and message source Rocket.
    static void ExecuteRocket(DestroyParam& destroyParam, Chessboard& chessboard, int2 origin, ERocketType rocketType,
                              int32_t intervalFrame);
    // The same after delayFrame frames; the parameter's lists are held until then.
    static void DelayExecuteRocket(int32_t delayFrame, DestroyParam& destroyParam, Chessboard& chessboard, int2 origin,
                                   ERocketType rocketType, int32_t intervalFrame);
    // Two swapped rockets: a row and a column from toCell.
    static void ExecuteRocketRocket(Chessboard& chessboard, int32_t swapKey, Cell& fromCell, Cell& toCell);
    // A swapped bomb and rocket: three rows and three columns around toCell, after a delay.
    static void ExecuteBombRocket(Chessboard& chessboard, int32_t swapKey, Cell& fromCell, Cell& toCell);
};

} // namespace orvel::match3
