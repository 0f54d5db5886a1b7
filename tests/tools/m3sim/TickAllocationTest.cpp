// Every sample level played by the engine's hints from its build to its end, in many games: not one tick
// allocates, the first one included. The pools, the schedule and the board's lists are reserved when the
// level is built; a level that outgrew them would show here as a growing pool.
//
// The bot's choices draw from the host's random source, so every game of a level plays differently, and the
// rarer paths need many games: main 36's emptied eight-colour case fires after a delay (a tick of its own in
// the schedule) in about one game in 25.

#include "SimFixture.h"
#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/chips/base/ChipHandle.h"
#include "match3/engine/core/runtime/Context.h"
#include "support/AllocationCounter.h"
#include "tools/m3sim/HintPlayer.h"
#include "tools/m3sim/ReplayDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

namespace orvel::tools::m3sim {
namespace {

constexpr int32_t kGamesPerLevel = 6;
// Levels with a path that only some games take, and the games that reach it.
const std::map<std::string, int32_t> kMoreGames = {{"PBLevelDef_main_36", 100}};

// The delayed fire of an emptied eight-colour case waits in the schedule as this tick.
using DelayedCaseFire = match3::RecycleTick<match3::Chessboard*, match3::ChipHandle>;

// Counts the heap allocations of the session's ticks alone (the bot's hint searches run between them), and
// the fewest delayed case fires left free in the pool after a tick (fewer than at the build: one waited).
struct CountingTicker final : ISessionTicker {
    size_t allocations = 0;
    int32_t ticks = 0;
    int32_t firstAllocatingTick = -1;
    size_t fewestFreeFires = SIZE_MAX;
    void Tick(LevelSession& session, bool) override {
        match3::test::AllocationCounter counter;
        session.Tick();
        if (counter.Count() > 0 && firstAllocatingTick < 0) {
            firstAllocatingTick = ticks;
        }
        allocations += counter.Count();
        ++ticks;
        fewestFreeFires = std::min(fewestFreeFires, session.Ctx().GetPool().FreeCount<DelayedCaseFire>());
    }
};

TEST(TickAllocationTest, NoTickOfASampleLevelPlayedByTheBotAllocates) {
    test::SimFixture f;
    int32_t delayedCaseFires = 0;
    for (const std::string& name : test::SampleLevels()) {
        const match3::PBLevelDef level = f.Level(name);
        const auto more = kMoreGames.find(name);
        const int32_t games = more != kMoreGames.end() ? more->second : kGamesPerLevel;
        for (int32_t game = 1; game <= games; ++game) {
            SCOPED_TRACE(name + " game " + std::to_string(game));
            LevelSession session(f.environment.Config());
            SessionOptions options;
            options.levelName = name;
            options.challengeTimes = 1 + (game - 1) % 3; // the attempt picks among the level's seeds
            // The per-tick hash and message trace are the simulator's own, not the engine's.
            options.keepHashes = false;
            options.keepTrace = false;
            std::string error;
            ASSERT_TRUE(session.Start(level, options, error)) << error;
            const size_t freeFires = session.Ctx().GetPool().FreeCount<DelayedCaseFire>();
            HintPlayer bot;
            CountingTicker ticker;
            RunLevel(session, &bot, 20000, &ticker);
            EXPECT_GT(ticker.ticks, 50);
            EXPECT_EQ(ticker.allocations, 0u) << "first allocating tick " << ticker.firstAllocatingTick;
            EXPECT_EQ(session.Ctx().GetPool().GrownCount(), 0u) << "the level outgrew its pool reservation";
            delayedCaseFires += ticker.fewestFreeFires < freeFires ? 1 : 0;
        }
    }
    EXPECT_GT(delayedCaseFires, 0) << "no game reached a case's delayed fire: give main 36 more games";
}

// A replay copies its recording into the level and records every input again behind it: its ticks take
// those records from what the build made ahead, as a recorded run's do.
TEST(TickAllocationTest, NoTickOfAReplayedSampleLevelAllocates) {
    test::SimFixture f;
    struct ReplayInput final : IInputSource {
        explicit ReplayInput(const match3::PBLevelReplayDef& replay) : driver(replay) {}
        bool BeforeTick(LevelSession& session) override { return driver.Feed(session.Ctx()); }
        bool IsDone() const override { return driver.IsDone(); }
        ReplayDriver driver;
    };
    SessionOptions options;
    options.keepHashes = false;
    options.keepTrace = false;
    for (const std::string& name : test::SampleLevels()) {
        SCOPED_TRACE(name);
        const match3::PBLevelDef level = f.Level(name);
        options.levelName = name;
        options.replay = nullptr;
        std::string error;
        match3::PBLevelReplayDef replay;
        {
            LevelSession recording(f.environment.Config());
            ASSERT_TRUE(recording.Start(level, options, error)) << error;
            HintPlayer bot;
            RunLevel(recording, &bot, 20000);
            replay = recording.Ctx().Replay();
        }
        options.replay = &replay;
        LevelSession session(f.environment.Config());
        ASSERT_TRUE(session.Start(level, options, error)) << error;
        ReplayInput input(replay);
        CountingTicker ticker;
        RunLevel(session, &input, 20000, &ticker);
        EXPECT_GT(replay.records_size(), 0);
        EXPECT_EQ(session.Ctx().Replay().records_size(), 2 * replay.records_size());
        EXPECT_EQ(ticker.allocations, 0u) << "first allocating tick " << ticker.firstAllocatingTick;
        EXPECT_EQ(session.Ctx().GetPool().GrownCount(), 0u) << "the replay outgrew its pool reservation";
    }
}

} // namespace
} // namespace orvel::tools::m3sim
