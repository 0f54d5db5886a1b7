#pragma once
// Small boards for engine tests, and a level run that ticks a Context and checks the board's invariants
// after its set-up and after every tick.
//
//   LevelBuilder level(3, 4);
//   level.Rows({"123",     // the top row first; characters name chips (see Legend)
//               "2.3",
//               "111",
//               "#4#"});   // '#' is a hole, '.' an empty cell
//   level.BirthRow(3).Goal(1, 10);
//   BoardRun run;
//   ASSERT_TRUE(run.Start(level.level));
//   run.Tick(20);

#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/board/chessboard/DestroyParam.h"
#include "match3/engine/core/config/Match3Config.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/runtime/Context.h"
#include "match3/support/BoardInvariants.h"
#include "match3/support/HeadlessView.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace orvel::match3::test {

// Chip ids the sample chip table lacks, added for tests.
namespace TestChip {
constexpr uint32_t BoosterMatch = 60; // graded, blocks like a box
constexpr uint32_t Lipstick = 61;     // its goal counts every grade it loses
constexpr uint32_t FallingBig = 62;   // 2 x 2, falls, matched once per event
constexpr uint32_t FixedBig = 63;     // 2 x 2 blocker, matched once per event
constexpr uint32_t Mark = 64;         // a matchable mark (no chip)
constexpr uint32_t Shield = 65;       // destroyable, but keeps its cell from being destroyed
constexpr uint32_t MagicHat = 66;     // registered, stays registered when destroyed
constexpr uint32_t Cauldron = 67;     // registered, leaves its registry when destroyed
constexpr uint32_t Mat = 68;          // a group kind whose goal counts group heads
} // namespace TestChip

// Chip ids of the sample chip table that tests across the engine place.
constexpr uint32_t kHRocket = 10;
constexpr uint32_t kBomb = 12;
constexpr uint32_t kBox = 30; // one hit destroys it; it neither falls nor matches
constexpr uint32_t kIce = 31;
constexpr uint32_t kChain = 32;
constexpr uint32_t kRibbon = 33;
constexpr uint32_t kLightBulb = 147;

// Adds the test chips (and their properties) to the provider's sample tables.
void AddTestChips(FakeConfigProvider& provider);

struct LevelBuilder {
    // Every chip id a row character stands for, bottom layer first. Digits are colour chips; 'B' a box,
    // 'I' ice under an empty cell, 'i' ice under colour 1, 'C' a chain over colour 2, 'R' a ribbon
    // (collection), 'P' a carpet under colour 3, 'G' gold, 'r' an initial random marker (pattern 1).
    static const std::map<char, std::vector<uint32_t>>& Legend();

    LevelBuilder(int32_t width, int32_t height, uint32_t steps = 20);

    // One string per row, the top row first; '#' is no cell, '.' an empty cell.
    LevelBuilder& Rows(const std::vector<std::string>& rows);
    // The cell gets these layers (in addition to what Rows gave).
    LevelBuilder& Layer(int32_t x, int32_t y, uint32_t chipId, int32_t grade = 0, uint32_t patternId = 0);
    // Every cell of row y becomes a birth point of pattern (type, id).
    LevelBuilder& BirthRow(int32_t y, int32_t patternType = 10, uint32_t patternId = 0);
    LevelBuilder& BirthPoint(int32_t x, int32_t y, int32_t patternType = 10, uint32_t patternId = 0);
    // A spawn pattern of (chip id, weight) entries.
    LevelBuilder& Pattern(int32_t patternType, uint32_t patternId,
                          const std::vector<std::pair<uint32_t, uint32_t>>& chips, int32_t link = 0);
    LevelBuilder& Goal(uint32_t chipId, uint32_t number);
    LevelBuilder& Cross(int32_t x, int32_t y);
    LevelBuilder& Offset(int32_t x, int32_t y);

    config::PBCell* FindCell(int32_t x, int32_t y);

    PBLevelDef level;

private:
    int32_t m_Width;
    int32_t m_Height;
};

// A Context built on the sample chip tables (with the test chips) and the sample tuning assets.
class BoardRun {
public:
    BoardRun();
    // Lets the test change the chip tables before the engine configuration is built from them.
    explicit BoardRun(const std::function<void(FakeConfigProvider&)>& editTables);
    ~BoardRun();

    // The engine configuration, mutable before Start for tuning changes.
    Match3Config& Config() { return *m_Config; }
    Match3Slots& Slots() { return m_Slots; }

    // Builds the level; checks the board's invariants after the set-up.
    bool Start(const PBLevelDef& level, ContextInit init = {});
    // One tick each: last tick's messages go back to the pool first, so the tick's own stay readable in
    // Messages() until the next Tick.
    void Tick(int count = 1);
    // Ticks until the board has settled (every cell Stable, nothing locked), at most `limit` ticks; false
    // when it did not settle.
    bool TickUntilSettled(int limit = 600);
    void ReturnMessages();

    Context& Ctx() { return *m_Context; }
    Chessboard& Board() { return m_Context->GetChessboard(); }
    Cell& At(int32_t x, int32_t y);
    // The messages emitted since the last Tick began (set-up messages after Start).
    const std::vector<IActionParam*>& Messages() const { return m_Context->Actions; }
    // Messages of one type in the current list.
    std::vector<IActionParam*> Messages(EActionType type) const;
    // Match actions of one kind in the current list.
    std::vector<MatchActionParam*> MatchActions(EMatchActionType kind) const;
    // Chip actions of one kind in the current list.
    std::vector<ChipActionParam*> ChipActions(EChipActionType kind) const;
    // A hit from `source` under a fresh destroy key, as a special or a booster deals one.
    DestroyParam Hit(EDestroySource source = EDestroySource::RocketDestroy);
    // Every message type since Start, one line per message ("type key"), for determinism checks.
    const std::vector<std::string>& Log() const { return m_Log; }
    // Runs after the set-up and after every tick, with that tick's messages readable (a board view that
    // plays them, as the runner would hand them over).
    std::function<void(BoardRun&)> AfterTick;

    // A chip of the factory put straight into a cell and announced to the board.
    Chip* Put(int32_t x, int32_t y, uint32_t chipId, int32_t grade = 0);

private:
    void Record();

    Match3Slots m_Slots;
    std::unique_ptr<Match3Config> m_Config;
    PBLevelDef m_Level;
    std::unique_ptr<Context> m_Context;
    std::vector<std::string> m_Log;
    size_t m_Recorded = 0;
};

} // namespace orvel::match3::test
