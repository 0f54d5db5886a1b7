#pragma once
// The board's flow state objects. The board's state machine calls OnEnter and OnExit; the board's state step
// runs the ticks of the states that wait (reshuffle, settlement).
//
//   Unstable --settled, goals open, moves left--> Stable --no move--> Reshuffle --shown--> Unstable
//   Unstable --settled, goals done--> Settlement --nothing left to place or fire--> Success
//   Unstable --settled, goals open, no moves--> Fail (Success in the endless mode) --moves bought--> Unstable

#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/board/hints/ReshuffleData.h"

#include <cstdint>
#include <vector>

namespace orvel::match3 {

class Chessboard::StableState final : public IState {
public:
    explicit StableState(Chessboard& chessboard) : m_Chessboard(chessboard) {}
    // Starts a waiting tutorial step, counts the entry, resets the spawn rules and resumes the hints.
    void OnEnter() override;
    void OnExit() override;
    // How often the board has entered Stable; the front-prop rule counts on it.
    int32_t EnterTimes() const { return m_EnterTimes; }

private:
    Chessboard& m_Chessboard;
    int32_t m_EnterTimes = 0;
};

class Chessboard::FailState final : public IState {
public:
    explicit FailState(Chessboard& chessboard) : m_Chessboard(chessboard) {}
    void OnEnter() override;
    void OnExit() override {}

private:
    Chessboard& m_Chessboard;
};

class Chessboard::SuccessState final : public IState {
public:
    explicit SuccessState(Chessboard& chessboard) : m_Chessboard(chessboard) {}
    void OnEnter() override;
    void OnExit() override {}

private:
    Chessboard& m_Chessboard;
};

// Shuffles the board's chips when the settled board offers no move (or on the Refresh tool), then lets the
// view show it. Stage 0 waits `Delay` ticks, 1 shuffles, 2 shows, 3 failed for good.
class Chessboard::ReshuffleState final : public IState {
public:
    explicit ReshuffleState(Chessboard& chessboard) : m_Chessboard(chessboard) {}
    void OnEnter() override { m_Stage = 0; }
    void OnExit() override {}
    void OnTick();

    int32_t Stage() const { return m_Stage; }
    int32_t LeftFrames() const { return m_LeftFrames; }
    // Set by whoever enters the state, before entering it.
    int32_t Delay = 0;
    EReshuffleMode Mode = EReshuffleMode::Default;

private:
    Chessboard& m_Chessboard;
    int32_t m_LeftFrames = 0;
    int32_t m_Stage = 0;
};

// The goals are done: every move left becomes a random special, one at a time, and then the specials on the
// board are fired one at a time (those that cascades create meanwhile too). Only main levels place and fire.
class Chessboard::SettlementState final : public IState {
public:
    explicit SettlementState(Chessboard& chessboard);
    // Room for every cell of the built board in the candidate list.
    void ReserveCells(size_t cells) { m_UseCells.reserve(cells); }
    // Rewards by level type and mode, the moves left, then the settlement message (or, in a versus level,
    // the skip).
    void OnEnter() override;
    void OnExit() override {}
    void OnTick();
    // Counts the diamonds of the moves left and of the specials on the board at once; the next settlement
    // tick ends the level. A second request counts nothing again.
    void SkipSettlement();
    // Turns one move into a special in a random plain cell.
    bool SpawnBonus();
    // Fires the first special on the board; every other one is protected from unforced hits meanwhile.
    bool FireBonus();
    // A random unlocked cell whose top destroyable chip is a plain colour chip, or null.
    Cell* GetUseCell();
    // A special's chip id drawn by the five settlement probabilities; 0 when none is drawn.
    uint32_t GetSpawnChipId();
    static int32_t GetDiamond(Context& context, uint32_t chipId);
    // One step of the weighted draw: false for a probability below 1, else whether the weight fell below 0.
    static bool CalcWeight(int32_t configProbability, int32_t& weight);

    bool IsSkip = false;
    int32_t TotalWeight() const { return m_TotalWeight; }
    int32_t LeftFrames() const { return m_LeftFrames; }

private:
    Chessboard& m_Chessboard;
    int32_t m_TotalWeight = 0;
    int32_t m_LeftFrames = 0;
    bool m_IsLastFire = false;
    std::vector<Cell*> m_UseCells;
};

} // namespace orvel::match3
