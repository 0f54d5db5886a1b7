// Every sample level played by the engine's hints from its build to its end, under three seeds: not one tick
// allocates, the first one included. The pools, the schedule and the board's lists are reserved when the
// level is built; a level that outgrew them would show here as a growing pool.

#include "SimFixture.h"
#include "match3/engine/core/runtime/Context.h"
#include "support/AllocationCounter.h"
#include "tools/m3sim/HintPlayer.h"

#include <gtest/gtest.h>

namespace orvel::tools::m3sim {
namespace {

// Counts the heap allocations of the session's ticks alone (the bot's hint searches run between them).
struct CountingTicker final : ISessionTicker {
    size_t allocations = 0;
    int32_t ticks = 0;
    int32_t firstAllocatingTick = -1;
    void Tick(LevelSession& session, bool) override {
        match3::test::AllocationCounter counter;
        session.Tick();
        if (counter.Count() > 0 && firstAllocatingTick < 0) {
            firstAllocatingTick = ticks;
        }
        allocations += counter.Count();
        ++ticks;
    }
};

TEST(TickAllocationTest, NoTickOfASampleLevelPlayedByTheBotAllocates) {
    test::SimFixture f;
    for (const std::string& name : test::SampleLevels()) {
        const match3::PBLevelDef level = f.Level(name);
        for (int32_t challenge = 1; challenge <= 3; ++challenge) {
            SCOPED_TRACE(name + " attempt " + std::to_string(challenge));
            LevelSession session(f.environment.Config());
            SessionOptions options;
            options.levelName = name;
            options.challengeTimes = challenge;
            // The per-tick hash and message trace are the simulator's own, not the engine's.
            options.keepHashes = false;
            options.keepTrace = false;
            std::string error;
            ASSERT_TRUE(session.Start(level, options, error)) << error;
            HintPlayer bot;
            CountingTicker ticker;
            RunLevel(session, &bot, 20000, &ticker);
            EXPECT_GT(ticker.ticks, 50);
            EXPECT_EQ(ticker.allocations, 0u) << "first allocating tick " << ticker.firstAllocatingTick;
            EXPECT_EQ(session.Ctx().GetPool().GrownCount(), 0u) << "the level outgrew its pool reservation";
        }
    }
}

} // namespace
} // namespace orvel::tools::m3sim
