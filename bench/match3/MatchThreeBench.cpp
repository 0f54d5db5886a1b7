// The match-three engine's speed over the headless simulator: ticks of an idle and of a busy board, whole
// levels played by the hint bot, heap allocations per warm tick, level builds with a worst-case first fill,
// reshuffles, hints, replays, and each tick's cost apart from the machine's noise. Every figure is reported,
// none asserted. Timings exclude the simulator's per-tick state hash and message trace (both off), so they
// are the engine's own.
//
// Counters: "us_per_tick" and "max_tick_us" are wall time per engine tick, "p50_us" .. "p99_us" the tick
// time histogram; "allocs_per_tick" counts global operator new calls inside Context ticks from a level's
// first tick (the bot's own hint searches between ticks are not counted), "alloc_ticks" the ticks that
// allocated at all, and "pool_grown" the pooled objects a level made beyond what its build reserved.
//
// ORVEL_BENCH_ITERATIONS=N runs the busy boards, hints, reshuffles and replays for exactly N iterations each, so that
// an instruction count (valgrind --tool=callgrind) covers the same work from one build to the next.

#include "bench/match3/BenchLevels.h"
#include "match3/engine/board/chessboard/Cell.h"
#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/board/chessboard/DestroyParam.h"
#include "match3/engine/board/hints/ReshuffleData.h"
#include "match3/engine/board/hints/SwapTipsData.h"
#include "match3/engine/core/interface/ActionParam.h"
#include "match3/engine/core/runtime/Context.h"
#include "platform/core/Log.h"
#include "support/AllocationCounter.h"
#include "tools/m3sim/Environment.h"
#include "tools/m3sim/HintPlayer.h"
#include "tools/m3sim/LevelSession.h"
#include "tools/m3sim/ReplayDriver.h"
#include "tools/m3sim/StateHash.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#ifndef ORVEL_BENCH_ASSETS
#define ORVEL_BENCH_ASSETS "assets"
#endif

namespace orvel::bench {
namespace {

using namespace orvel::match3;
using namespace orvel::tools::m3sim;
using Clock = std::chrono::steady_clock;
using AllocationCounter = match3::test::AllocationCounter;

constexpr uint32_t kBombChip = 12;
constexpr uint32_t kRainbowChip = 13;
constexpr int32_t kFingerDown = -10000;
constexpr int32_t kMaxLevelTicks = 20000;

// Fixes the benchmark's iteration count when ORVEL_BENCH_ITERATIONS is set.
void FixedIterations(benchmark::internal::Benchmark* bench) {
    if (const char* value = std::getenv("ORVEL_BENCH_ITERATIONS")) {
        if (const long count = std::strtol(value, nullptr, 10); count > 0) {
            bench->Iterations(count);
        }
    }
}

// One environment over the built asset folder for the whole program (it holds the engine's slots).
Environment* Env() {
    static std::unique_ptr<Environment> environment = [] {
        platform::log::SetLevel(platform::log::Level::Error);
        return std::make_unique<Environment>(ORVEL_BENCH_ASSETS, 1);
    }();
    return environment->IsValid() ? environment.get() : nullptr;
}

// False, with the benchmark skipped, when the asset folder cannot run levels.
bool HasEnv(benchmark::State& state) {
    if (Env() == nullptr) {
        state.SkipWithError("the asset folder " ORVEL_BENCH_ASSETS " cannot run levels");
        return false;
    }
    return true;
}

// The sample level "PBLevelDef_main_<first argument>", named in `name`; none, with the benchmark skipped,
// when it cannot be run.
std::optional<PBLevelDef> LoadSampleLevel(benchmark::State& state, std::string& name) {
    if (!HasEnv(state)) {
        return std::nullopt;
    }
    name = fmt::format("PBLevelDef_main_{}", state.range(0));
    std::string error;
    std::optional<PBLevelDef> level = Env()->Assets().LoadLevel(name, error);
    if (!level) {
        state.SkipWithError(error.c_str());
    }
    return level;
}

std::unique_ptr<LevelSession> StartSession(const PBLevelDef& level, std::string name, std::string& error,
                                           const PBLevelReplayDef* replay = nullptr) {
    auto session = std::make_unique<LevelSession>(Env()->Config());
    SessionOptions options;
    options.levelName = std::move(name);
    options.replay = replay;
    options.keepHashes = false;
    options.keepTrace = false;
    if (!session->Start(level, options, error)) {
        return nullptr;
    }
    return session;
}

bool TickUntilReady(LevelSession& session, int32_t limit = 3000) {
    for (int32_t i = 0; i < limit && !session.IsReadyForInput(); ++i) {
        session.Tick();
    }
    return session.IsReadyForInput();
}

// Wall time and allocations of the ticks run through it.
struct TickStats {
    int64_t ticks = 0;
    int64_t nanos = 0;
    int64_t maxNanos = 0;
    size_t allocations = 0;
    int64_t allocationTicks = 0;
    // Every tick's time, for the histogram.
    std::vector<int64_t> samples;
    // Per round (BeginRound .. EndRound): the slowest tick and its place in the round.
    int64_t roundMax = 0;
    int32_t roundTick = 0;
    int32_t roundMaxAt = 0;
    std::vector<int64_t> roundPeaks;
    std::vector<int32_t> roundPeakAt;

    void Tick(LevelSession& session) {
        AllocationCounter counter;
        const auto begin = Clock::now();
        session.Tick();
        const int64_t spent = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - begin).count();
        allocations += counter.Count();
        allocationTicks += counter.Count() > 0 ? 1 : 0;
        if (samples.capacity() == samples.size()) {
            samples.reserve(std::max<size_t>(4096, 2 * samples.size()));
        }
        samples.push_back(spent);
        ++ticks;
        nanos += spent;
        maxNanos = std::max(maxNanos, spent);
        if (spent > roundMax) {
            roundMax = spent;
            roundMaxAt = roundTick;
        }
        ++roundTick;
    }
    void BeginRound() {
        roundMax = 0;
        roundTick = 0;
        roundMaxAt = 0;
    }
    void EndRound() {
        roundPeaks.push_back(roundMax);
        roundPeakAt.push_back(roundMaxAt);
    }
    // The median of the rounds' slowest ticks: what a round's worst tick costs, without the odd preemption
    // that the maximum over all rounds picks up. Its place counts ticks from the round's first.
    void ReportPeaks(benchmark::State& state) {
        if (roundPeaks.empty()) {
            return;
        }
        const size_t middle = roundPeaks.size() / 2;
        std::vector<int64_t> peaks = roundPeaks;
        std::nth_element(peaks.begin(), peaks.begin() + static_cast<std::ptrdiff_t>(middle), peaks.end());
        std::vector<int32_t> places = roundPeakAt;
        std::nth_element(places.begin(), places.begin() + static_cast<std::ptrdiff_t>(middle), places.end());
        state.counters["round_peak_us"] = static_cast<double>(peaks[middle]) / 1000.0;
        state.counters["round_peak_at"] = places[middle];
    }
    // p50, p90, p99 and the maximum of every tick's time.
    void ReportHistogram(benchmark::State& state) const {
        if (samples.empty()) {
            return;
        }
        std::vector<int64_t> sorted = samples;
        std::sort(sorted.begin(), sorted.end());
        auto at = [&](double q) {
            const auto index = static_cast<size_t>(q * static_cast<double>(sorted.size() - 1));
            return static_cast<double>(sorted[index]) / 1000.0;
        };
        state.counters["p50_us"] = at(0.50);
        state.counters["p90_us"] = at(0.90);
        state.counters["p99_us"] = at(0.99);
        state.counters["max_tick_us"] = static_cast<double>(sorted.back()) / 1000.0;
    }
    void Report(benchmark::State& state) const {
        const double perTick = ticks > 0 ? static_cast<double>(nanos) / 1000.0 / static_cast<double>(ticks) : 0.0;
        state.counters["us_per_tick"] = perTick;
        state.counters["max_tick_us"] = static_cast<double>(maxNanos) / 1000.0;
        state.counters["allocs_per_tick"] =
            ticks > 0 ? static_cast<double>(allocations) / static_cast<double>(ticks) : 0.0;
        state.counters["ticks_per_round"] =
            benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kAvgIterations);
        state.counters["alloc_ticks"] = static_cast<double>(allocationTicks);
        ReportHistogram(state);
    }
};

// A swipe from one cell onto its neighbour as the board view sends it: the finger goes down in one tick and
// moves onto the neighbour in the next.
void Swipe(LevelSession& session, int2 from, int2 to, TickStats& stats) {
    Context& context = session.Ctx();
    context.IsTouchThisFrame = true;
    context.TouchCells.push_back({from.x, from.y, kFingerDown, kFingerDown});
    stats.Tick(session);
    context.TouchCells.push_back({from.x, from.y, to.x, to.y});
    stats.Tick(session);
}

bool TickUntilSettled(LevelSession& session, TickStats& stats, int32_t limit = 5000) {
    for (int32_t i = 0; i < limit && !(session.IsSettled() && !session.Ctx().GetChessboard().IsCellDirty()); ++i) {
        stats.Tick(session);
    }
    return session.IsReadyForInput();
}

// Replaces whatever a cell holds with a fresh chip, as a bought piece is placed.
void PutChip(Context& context, int2 pos, uint32_t chipId) {
    Cell* cell = context.GetChessboard().GetCell(pos);
    if (cell == nullptr) {
        return;
    }
    DestroyParam param;
    param.DestroyKey = context.DestroyKeyGenerator.Generate();
    cell->Destroy(param, 0);
    SpawnParam spawn;
    spawn.ChipId = chipId;
    cell->Spawn(spawn);
}

std::optional<std::pair<int2, int2>> BestHint(LevelSession& session) {
    std::vector<SwapTipPoses> tips;
    session.Ctx().GetChessboard().GetSwapTipsData().UpdateSwapTips(tips);
    std::optional<std::pair<int2, int2>> best;
    if (!tips.empty()) {
        best = std::pair{tips.front().Pos1, tips.front().Pos2};
    }
    for (const SwapTipPoses& tip : tips) {
        tip.Poses.RemoveReference();
    }
    return best;
}

// --- idle board -----------------------------------------------------------------------------------------

void BM_IdleTick(benchmark::State& state) {
    if (!HasEnv(state)) {
        return;
    }
    std::string error;
    const PBLevelDef level = RandomLevel(5);
    auto session = StartSession(level, "bench_idle", error);
    if (!session || !TickUntilReady(*session)) {
        state.SkipWithError(("the idle board did not settle: " + error).c_str());
        return;
    }
    for (int i = 0; i < 200; ++i) {
        session->Tick(); // warm-up
    }
    size_t allocations = 0;
    for (auto _ : state) {
        AllocationCounter counter;
        session->Tick();
        allocations += counter.Count();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["allocs_per_tick"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["still_stable"] = session->IsReadyForInput() ? 1 : 0;
}
BENCHMARK(BM_IdleTick)->Unit(benchmark::kMicrosecond);

// --- busy boards ----------------------------------------------------------------------------------------

enum class EBusy { RainbowRainbow = 0, BombBomb = 1, RainbowBomb = 2, Cascade = 3 };

// One round: the two specials are put side by side on the settled board (a three-colour board for the
// cascades instead takes its best hint), swapped, and the board ticks until it has settled again. A level
// plays kRoundsPerLevel rounds, about a level's moves, and the next rounds go to a new level built as the game
// builds one: its pools are as warm as its build reserved them, from its first round on.
constexpr int32_t kRoundsPerLevel = 20;

void BM_BusyBoard(benchmark::State& state) {
    if (!HasEnv(state)) {
        return;
    }
    const auto kind = static_cast<EBusy>(state.range(0));
    const int2 a{3, 4};
    const int2 b{4, 4};
    uint32_t chipA = kRainbowChip;
    uint32_t chipB = kRainbowChip;
    if (kind == EBusy::BombBomb) {
        chipA = chipB = kBombChip;
    } else if (kind == EBusy::RainbowBomb) {
        chipB = kBombChip;
    }
    const PBLevelDef level = RandomLevel(kind == EBusy::Cascade ? 3 : 5);
    std::string error;
    std::unique_ptr<LevelSession> session;
    int32_t rounds = 0;
    size_t grown = 0;
    // Arms the board; false when it found no move.
    auto arm = [&](int2& from, int2& to) {
        if (kind == EBusy::Cascade) {
            const auto hint = BestHint(*session);
            if (!hint) {
                return false;
            }
            from = hint->first;
            to = hint->second;
            return true;
        }
        PutChip(session->Ctx(), a, chipA);
        PutChip(session->Ctx(), b, chipB);
        from = a;
        to = b;
        return TickUntilReady(*session);
    };
    TickStats stats;
    TickStats inputs; // the two ticks of the swipe, which also record the input
    TickStats setup;  // the new level's ticks up to its first move
    bool failed = false;
    for (auto _ : state) {
        state.PauseTiming();
        if (!session || rounds == kRoundsPerLevel) {
            if (session) {
                grown += session->Ctx().GetPool().GrownCount();
            }
            session = StartSession(level, "bench_busy", error);
            rounds = 0;
            if (!session) {
                failed = true;
                state.ResumeTiming();
                break;
            }
            for (int32_t i = 0; i < 3000 && !session->IsReadyForInput(); ++i) {
                setup.Tick(*session);
            }
        }
        int2 from, to;
        if (!arm(from, to)) {
            failed = true;
            state.ResumeTiming();
            break;
        }
        state.ResumeTiming();
        ++rounds;
        stats.BeginRound();
        Swipe(*session, from, to, inputs);
        if (!TickUntilSettled(*session, stats)) {
            failed = true;
        }
        stats.EndRound();
    }
    if (failed) {
        state.SkipWithError("the board did not settle or found no move");
        return;
    }
    if (session) {
        grown += session->Ctx().GetPool().GrownCount();
    }
    stats.Report(state);
    stats.ReportPeaks(state);
    state.SetItemsProcessed(stats.ticks + inputs.ticks);
    state.counters["swipe_max_tick_us"] = static_cast<double>(inputs.maxNanos) / 1000.0;
    state.counters["swipe_allocs_per_round"] =
        benchmark::Counter(static_cast<double>(inputs.allocations), benchmark::Counter::kAvgIterations);
    state.counters["setup_allocs"] = static_cast<double>(setup.allocations);
    state.counters["pool_grown"] = static_cast<double>(grown);
}
BENCHMARK(BM_BusyBoard)
    ->Apply(FixedIterations)
    ->ArgName("kind")
    ->Arg(static_cast<int>(EBusy::RainbowRainbow))
    ->Arg(static_cast<int>(EBusy::BombBomb))
    ->Arg(static_cast<int>(EBusy::RainbowBomb))
    ->Arg(static_cast<int>(EBusy::Cascade))
    ->Unit(benchmark::kMicrosecond);

// --- whole levels ---------------------------------------------------------------------------------------

// RunLevel with the ticks timed and counted apart from the bot's turns.
// With `warmStats`, the ticks from `warmTicks` on go there, those of them that read an input to `inputStats`.
RunResult PlayLevel(LevelSession& session, IInputSource& input, TickStats& stats, int32_t warmTicks,
                    TickStats* warmStats, TickStats* inputStats = nullptr) {
    struct StatsTicker final : ISessionTicker {
        TickStats& stats;
        int32_t warmTicks;
        TickStats* warmStats;
        TickStats* inputStats;
        StatsTicker(TickStats& s, int32_t w, TickStats* ws, TickStats* is)
            : stats(s), warmTicks(w), warmStats(ws), inputStats(is) {}
        void Tick(LevelSession& session, bool fed) override {
            if (warmStats != nullptr && session.Ticks() >= warmTicks) {
                (fed && inputStats != nullptr ? *inputStats : *warmStats).Tick(session);
            } else {
                stats.Tick(session);
            }
        }
    };
    StatsTicker ticker(stats, warmTicks, warmStats, inputStats);
    return RunLevel(session, &input, kMaxLevelTicks, &ticker);
}

// A sample level ("PBLevelDef_main_N") from build to its end, played by the engine's hints; the time is the
// level's, the bot's hint searches included. The hints draw from the host's random source, which runs on from
// one iteration to the next, so every iteration plays its own game: the counters are averages over them.
void BM_BotLevel(benchmark::State& state) {
    std::string name;
    const std::optional<PBLevelDef> level = LoadSampleLevel(state, name);
    if (!level) {
        return;
    }
    std::string error;
    TickStats stats;
    double moves = 0;
    double won = 0;
    double grown = 0;
    for (auto _ : state) {
        auto session = StartSession(*level, name, error);
        if (!session) {
            state.SkipWithError(error.c_str());
            return;
        }
        HintPlayer bot;
        stats.BeginRound();
        const RunResult result = PlayLevel(*session, bot, stats, 0, nullptr);
        stats.EndRound();
        grown += static_cast<double>(session->Ctx().GetPool().GrownCount());
        moves += bot.Moves();
        won += result.End == RunResult::EEnd::Success ? 1 : 0;
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
    stats.Report(state);
    stats.ReportPeaks(state);
    state.counters["moves"] = benchmark::Counter(moves, benchmark::Counter::kAvgIterations);
    state.counters["won"] = benchmark::Counter(won, benchmark::Counter::kAvgIterations);
    state.counters["pool_grown"] = benchmark::Counter(grown, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BotLevel)->ArgName("main")->DenseRange(1, 36)->Unit(benchmark::kMillisecond);

// Allocations per tick of a level the bot plays, counted once the level has run `warm` ticks; the ticks
// before, and the ticks that read one of the bot's inputs (and record it), are reported apart. Every level is
// a new Context with empty pools, so a big event late in the level (the settlement's specials) still grows
// them: these figures are an upper bound of a warm level's.
void BM_BotLevelAllocations(benchmark::State& state) {
    std::string name;
    const std::optional<PBLevelDef> level = LoadSampleLevel(state, name);
    if (!level) {
        return;
    }
    const int32_t warm = static_cast<int32_t>(state.range(1));
    std::string error;
    TickStats cold;
    TickStats warmStats;
    TickStats inputStats;
    for (auto _ : state) {
        auto session = StartSession(*level, name, error);
        if (!session) {
            state.SkipWithError(error.c_str());
            return;
        }
        HintPlayer bot;
        PlayLevel(*session, bot, cold, warm, &warmStats, &inputStats);
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
    warmStats.Report(state);
    state.counters["warm_ticks"] =
        benchmark::Counter(static_cast<double>(warmStats.ticks), benchmark::Counter::kAvgIterations);
    state.counters["input_ticks"] =
        benchmark::Counter(static_cast<double>(inputStats.ticks), benchmark::Counter::kAvgIterations);
    state.counters["input_allocs_per_tick"] =
        inputStats.ticks > 0 ? static_cast<double>(inputStats.allocations) / static_cast<double>(inputStats.ticks)
                             : 0.0;
    state.counters["cold_allocs_per_tick"] =
        cold.ticks > 0 ? static_cast<double>(cold.allocations) / static_cast<double>(cold.ticks) : 0.0;
}
BENCHMARK(BM_BotLevelAllocations)
    ->ArgNames({"main", "warm"})
    ->Args({12, 300})
    ->Args({21, 300})
    ->Args({31, 300})
    ->Args({35, 300})
    ->Args({36, 300}) // a coloured case's delayed fire
    ->Unit(benchmark::kMillisecond);

// --- level build ----------------------------------------------------------------------------------------

enum class EBuild { Random5 = 0, Random3 = 1, CheckerNoMove = 2, Sample31 = 3 };

// Context set-up through the first fill: a 9 x 9 board drawn from five and from three colours (three
// colours redraw most often), a checkerboard that can never have a move (every fill attempt runs), and
// the sample level 31.
void BM_LevelBuild(benchmark::State& state) {
    if (!HasEnv(state)) {
        return;
    }
    const auto kind = static_cast<EBuild>(state.range(0));
    PBLevelDef level;
    std::string error;
    switch (kind) {
    case EBuild::Random5:
        level = RandomLevel(5);
        break;
    case EBuild::Random3:
        level = RandomLevel(3);
        break;
    case EBuild::CheckerNoMove:
        level = CheckerLevel(5);
        break;
    case EBuild::Sample31:
        if (auto loaded = Env()->Assets().LoadLevel("31", error)) {
            level = std::move(*loaded);
        }
        break;
    }
    size_t allocations = 0;
    for (auto _ : state) {
        std::unique_ptr<LevelSession> session;
        {
            AllocationCounter counter;
            session = StartSession(level, "bench_build", error);
            allocations += counter.Count();
        }
        if (!session) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
    state.counters["allocs_per_build"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LevelBuild)
    ->ArgName("board")
    ->Arg(static_cast<int>(EBuild::Random5))
    ->Arg(static_cast<int>(EBuild::Random3))
    ->Arg(static_cast<int>(EBuild::CheckerNoMove))
    ->Arg(static_cast<int>(EBuild::Sample31))
    ->Unit(benchmark::kMicrosecond);

// --- reshuffle ------------------------------------------------------------------------------------------

// Reshuffles of the level's board in the mode, one per iteration; "accepted" counts those that found an
// arrangement.
void RunReshuffles(benchmark::State& state, const PBLevelDef& level, EReshuffleMode mode) {
    std::string error;
    auto session = StartSession(level, "bench_reshuffle", error);
    if (!session) {
        state.SkipWithError(error.c_str());
        return;
    }
    Context& context = session->Ctx();
    ReshuffleData& reshuffle = context.GetChessboard().GetReshuffleData();
    double accepted = 0;
    for (auto _ : state) {
        accepted += reshuffle.Reshuffle(mode) ? 1 : 0;
        state.PauseTiming();
        for (IActionParam* param : context.Actions) {
            param->Return();
        }
        context.Actions.clear();
        state.ResumeTiming();
    }
    state.counters["accepted"] = benchmark::Counter(accepted, benchmark::Counter::kAvgIterations);
}

// One automatic reshuffle: of a settled five-colour 9 x 9 board (found within a few tries), and of an
// 81-chip two-colour board, where every one of the tries leaves a match and is refused.
void BM_Reshuffle(benchmark::State& state) {
    if (!HasEnv(state)) {
        return;
    }
    const bool worst = state.range(0) != 0;
    RunReshuffles(state, worst ? TwoColourLevel() : RandomLevel(5), EReshuffleMode::Default);
}
BENCHMARK(BM_Reshuffle)->Apply(FixedIterations)->ArgName("worst")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One reshuffle of the checkerboard of boxes and chips, where no two chips are side neighbours: no
// arrangement has a match or a move, so both the automatic reshuffle and the Refresh tool's refuse every
// try. Mode 0 is the automatic one, 1 the tool's.
void BM_ReshuffleNoMove(benchmark::State& state) {
    if (!HasEnv(state)) {
        return;
    }
    RunReshuffles(state, CheckerLevel(5), state.range(0) == 0 ? EReshuffleMode::Default : EReshuffleMode::Prop);
}
BENCHMARK(BM_ReshuffleNoMove)->Apply(FixedIterations)->ArgName("mode")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// --- hints ----------------------------------------------------------------------------------------------

// The move hint search on a settled board: a five-colour and a three-colour 9 x 9 board, and one with
// specials standing about (every pair of them is a combination to rank).
void BM_SwapHints(benchmark::State& state) {
    if (!HasEnv(state)) {
        return;
    }
    PBLevelDef level;
    switch (state.range(0)) {
    case 0:
        level = RandomLevel(5);
        break;
    case 1:
        level = RandomLevel(3);
        break;
    default:
        level = RandomLevel(5, {{1, 1, kRainbowChip},
                                {2, 1, kBombChip},
                                {4, 3, 10},
                                {5, 3, 11},
                                {7, 5, kBombChip},
                                {7, 6, kRainbowChip},
                                {2, 6, 14},
                                {3, 6, 10}});
        break;
    }
    std::string error;
    auto session = StartSession(level, "bench_hints", error);
    if (!session || !TickUntilReady(*session)) {
        state.SkipWithError(("the board did not settle: " + error).c_str());
        return;
    }
    SwapTipsData& hints = session->Ctx().GetChessboard().GetSwapTipsData();
    std::vector<SwapTipPoses> tips;
    tips.reserve(64);
    size_t found = 0;
    for (auto _ : state) {
        hints.UpdateSwapTips(tips);
        found += tips.size();
        for (const SwapTipPoses& tip : tips) {
            tip.Poses.RemoveReference();
        }
        tips.clear();
    }
    state.counters["hints"] = benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SwapHints)
    ->Apply(FixedIterations)
    ->ArgName("board")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond);

// --- replay ---------------------------------------------------------------------------------------------

// A bot game of the level from the host seed `hostSeed` whatever ran before: its recording and end state hash.
bool RecordBotGame(const PBLevelDef& level, const std::string& name, uint32_t hostSeed, PBLevelReplayDef& replay,
                   uint64_t& endHash, std::string& error) {
    Env()->ReseedHost(hostSeed);
    auto session = StartSession(level, name, error);
    if (!session) {
        return false;
    }
    HintPlayer bot;
    RunLevel(*session, &bot, kMaxLevelTicks);
    replay = session->Ctx().Replay();
    endHash = StateHash(session->Ctx());
    return true;
}

struct ReplayInput final : IInputSource {
    ReplayDriver* Driver = nullptr;
    bool BeforeTick(LevelSession& session) override { return Driver->Feed(session.Ctx()); }
    bool IsDone() const override { return Driver->IsDone(); }
};

// A bot run of a sample level is recorded once, from the host seed given ("seed") whatever ran before (the same
// game in every run of the program); each iteration plays the recording back from its seed, level build included
// ("build_us" is the build's share). "same_end" is 1 when the replay ends in the recorded run's state hash.
void BM_Replay(benchmark::State& state) {
    std::string name;
    const std::optional<PBLevelDef> level = LoadSampleLevel(state, name);
    if (!level) {
        return;
    }
    std::string error;
    PBLevelReplayDef replay;
    uint64_t recordedHash = 0;
    if (!RecordBotGame(*level, name, static_cast<uint32_t>(state.range(1)), replay, recordedHash, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    TickStats stats;
    double same = 0;
    int64_t buildNanos = 0;
    for (auto _ : state) {
        const auto buildBegin = Clock::now();
        auto session = StartSession(*level, name, error, &replay);
        buildNanos += std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - buildBegin).count();
        if (!session) {
            state.SkipWithError(error.c_str());
            return;
        }
        ReplayDriver driver(replay);
        ReplayInput input;
        input.Driver = &driver;
        PlayLevel(*session, input, stats, 0, nullptr);
        state.PauseTiming();
        same += StateHash(session->Ctx()) == recordedHash ? 1 : 0;
        session.reset();
        state.ResumeTiming();
    }
    stats.Report(state);
    state.SetItemsProcessed(stats.ticks);
    // The level build and the ticks apart: the build's mean time, and the ticks per second of the ticks alone.
    state.counters["build_us"] = benchmark::Counter(static_cast<double>(buildNanos) / 1000.0,
                                                    benchmark::Counter::kAvgIterations);
    state.counters["tick_only_per_s"] =
        stats.nanos > 0 ? static_cast<double>(stats.ticks) * 1e9 / static_cast<double>(stats.nanos) : 0.0;
    state.counters["records"] = static_cast<double>(replay.records_size());
    state.counters["same_end"] = benchmark::Counter(same, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Replay)
    ->Apply(FixedIterations)
    ->ArgNames({"main", "seed"})
    ->ArgsProduct({{12, 31}, {1, 2, 3, 4}})
    ->Unit(benchmark::kMillisecond);

// --- the costliest ticks, apart from the machine's noise -------------------------------------------------

// Page faults of the calling thread so far (first touches of memory).
int64_t PageFaults() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

// A bot game of a level and every tick's fastest replay of it.
struct FloorGame {
    uint32_t seed = 0;
    PBLevelReplayDef replay;
    uint64_t endHash = 0;
    std::vector<int64_t> floor;  // per tick: the fastest of its replays, ns
    std::vector<int64_t> faults; // per tick: the fewest page faults of its replays
};

// Each tick's own cost: bot games of the level are recorded from the host seeds 1 .. `games` (the second
// argument), and every iteration replays each of them once from its seed, level build included. A tick's
// floor is its fastest time over the replays: what the work costs without the preemptions and cache thefts
// of a busy machine. With a third argument of 1 the bot's hint search runs (untimed) before every tick that
// takes an input, as in a bot game, so that its cold cache shows.
//
// Counters: "floor_peak_us" is the median over the games of each game's costliest tick floor,
// "floor_peak_max_us" the costliest over all games, "floor_mean_us" the mean tick floor, "peak_faults" the
// page faults of the costliest tick of all (its fewest over the replays), "fault_ticks" the ticks per game
// that page-faulted in every replay. The label lists the three costliest ticks of all as seed@tick:us/faults.
// For comparison with BM_BotLevel's round_peak_us, "replay_peak_us" is the median over all replays of each
// replay's slowest tick (noise included), "replay_faults" the page faults of a replay's ticks. "same_end" is
// 1 when every replay ended in its recorded state. Page faults are the thread's, read around each tick.
void BM_BotGameTickFloor(benchmark::State& state) {
    std::string name;
    const std::optional<PBLevelDef> level = LoadSampleLevel(state, name);
    if (!level) {
        return;
    }
    const auto gameCount = static_cast<uint32_t>(state.range(1));
    const bool hintSearch = state.range(2) != 0;
    std::string error;
    std::vector<FloorGame> games(gameCount);
    for (uint32_t g = 0; g < gameCount; ++g) {
        FloorGame& game = games[g];
        game.seed = g + 1;
        if (!RecordBotGame(*level, name, game.seed, game.replay, game.endHash, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    struct FloorTicker final : ISessionTicker {
        FloorGame* game = nullptr;
        bool hintSearch = false;
        int64_t replayPeak = 0; // this replay's slowest tick
        int64_t replayFaults = 0;
        void Tick(LevelSession& session, bool fed) override {
            if (fed && hintSearch) {
                BestHint(session);
            }
            const auto index = static_cast<size_t>(session.Ticks());
            const int64_t faultsBefore = PageFaults();
            const auto begin = Clock::now();
            session.Tick();
            const int64_t spent = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - begin).count();
            const int64_t faults = PageFaults() - faultsBefore;
            if (index >= game->floor.size()) {
                game->floor.resize(index + 1, INT64_MAX);
                game->faults.resize(index + 1, INT64_MAX);
            }
            game->floor[index] = std::min(game->floor[index], spent);
            replayPeak = std::max(replayPeak, spent);
            replayFaults += faults;
            game->faults[index] = std::min(game->faults[index], faults);
        }
    };
    FloorTicker ticker;
    ticker.hintSearch = hintSearch;
    double same = 0;
    std::vector<int64_t> replayPeaks;
    int64_t faults = 0;
    for (auto _ : state) {
        for (FloorGame& game : games) {
            ticker.replayPeak = 0;
            auto session = StartSession(*level, name, error, &game.replay);
            if (!session) {
                state.SkipWithError(error.c_str());
                return;
            }
            ReplayDriver driver(game.replay);
            ReplayInput input;
            input.Driver = &driver;
            ticker.game = &game;
            RunLevel(*session, &input, kMaxLevelTicks, &ticker);
            state.PauseTiming();
            replayPeaks.push_back(ticker.replayPeak);
            faults += ticker.replayFaults;
            ticker.replayFaults = 0;
            same += StateHash(session->Ctx()) == game.endHash ? 1 : 0;
            session.reset();
            state.ResumeTiming();
        }
    }
    struct Peak {
        int64_t nanos;
        int64_t faults;
        uint32_t seed;
        size_t tick;
    };
    std::vector<Peak> peaks;
    std::vector<int64_t> gamePeaks;
    int64_t floorSum = 0;
    int64_t floorTicks = 0;
    int64_t faultTicks = 0;
    for (const FloorGame& game : games) {
        int64_t gamePeak = 0;
        for (size_t t = 0; t < game.floor.size(); ++t) {
            if (game.floor[t] == INT64_MAX) {
                continue;
            }
            peaks.push_back({game.floor[t], game.faults[t], game.seed, t});
            gamePeak = std::max(gamePeak, game.floor[t]);
            floorSum += game.floor[t];
            ++floorTicks;
            faultTicks += game.faults[t] > 0 ? 1 : 0;
        }
        gamePeaks.push_back(gamePeak);
    }
    if (peaks.empty()) {
        return;
    }
    const size_t shown = std::min<size_t>(3, peaks.size());
    std::partial_sort(peaks.begin(), peaks.begin() + static_cast<std::ptrdiff_t>(shown), peaks.end(),
                      [](const Peak& x, const Peak& y) { return x.nanos > y.nanos; });
    std::string label;
    for (size_t i = 0; i < shown; ++i) {
        label += fmt::format("{}{}@{}:{:.1f}/{}", i > 0 ? " " : "", peaks[i].seed, peaks[i].tick,
                             static_cast<double>(peaks[i].nanos) / 1000.0, peaks[i].faults);
    }
    state.SetLabel(label);
    std::sort(gamePeaks.begin(), gamePeaks.end());
    std::sort(replayPeaks.begin(), replayPeaks.end());
    state.counters["replay_peak_us"] = static_cast<double>(replayPeaks[replayPeaks.size() / 2]) / 1000.0;
    state.counters["replay_faults"] = static_cast<double>(faults) / static_cast<double>(replayPeaks.size());
    state.counters["floor_peak_us"] = static_cast<double>(gamePeaks[gamePeaks.size() / 2]) / 1000.0;
    state.counters["floor_peak_max_us"] = static_cast<double>(gamePeaks.back()) / 1000.0;
    state.counters["floor_mean_us"] = static_cast<double>(floorSum) / 1000.0 / static_cast<double>(floorTicks);
    state.counters["peak_faults"] = static_cast<double>(peaks.front().faults);
    state.counters["fault_ticks"] = static_cast<double>(faultTicks) / static_cast<double>(games.size());
    state.counters["same_end"] =
        static_cast<double>(same) / static_cast<double>(state.iterations() * static_cast<int64_t>(games.size()));
}
BENCHMARK(BM_BotGameTickFloor)
    ->ArgNames({"main", "games", "hints"})
    ->ArgsProduct({benchmark::CreateDenseRange(1, 36, 1), {5}, {0, 1}})
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace orvel::bench
