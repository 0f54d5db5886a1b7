// One engine frame over a scene of N objects with a trivial Update, and over N routines resumed every frame.
// The "allocs/frame" counter must stay 0: a warm frame allocates nothing.

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace orvel::platform {
namespace {

class Counter : public Component {
public:
    int64_t ticks = 0;

protected:
    void Update() override { ++ticks; }
};

Routine EveryFrame(int64_t* resumptions) {
    for (;;) {
        co_await NextFrame{};
        ++*resumptions;
    }
}

using match3::test::AllocationCounter;

void ReportAllocations(benchmark::State& state, const AllocationCounter& counter) {
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(counter.Count()) / static_cast<double>(state.iterations()));
}

void BM_FrameWithUpdates(benchmark::State& state) {
    Engine engine;
    for (int64_t i = 0; i < state.range(0); ++i) {
        engine.GetScene().CreateObject("object")->AddComponent<Counter>();
    }
    engine.RunFrames(2); // Start, and the update list built
    AllocationCounter counter;
    for (auto _ : state) {
        engine.RunFrame();
    }
    ReportAllocations(state, counter);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithUpdates)->Arg(1000)->Arg(10000);

void BM_FrameWithRoutines(benchmark::State& state) {
    Engine engine;
    GameObject* host = engine.GetScene().CreateObject("host");
    int64_t resumptions = 0;
    for (int64_t i = 0; i < state.range(0); ++i) {
        host->StartRoutine(EveryFrame(&resumptions));
    }
    engine.RunFrames(2);
    AllocationCounter counter;
    for (auto _ : state) {
        engine.RunFrame();
    }
    ReportAllocations(state, counter);
    benchmark::DoNotOptimize(resumptions);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithRoutines)->Arg(1000)->Arg(10000);

void BM_EmptyFrame(benchmark::State& state) {
    Engine engine;
    for (auto _ : state) {
        engine.RunFrame();
    }
}
BENCHMARK(BM_EmptyFrame);

} // namespace
} // namespace orvel::platform
