// One engine frame over a scene of N objects with a trivial Update, and over N routines resumed every frame.
// The "allocs/frame" counter must stay 0: a warm frame allocates nothing.

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<int64_t> g_allocations{0};

} // namespace

// Counting replacements of the global allocation functions (malloc and free underneath on both sides).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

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

void ReportAllocations(benchmark::State& state, int64_t before) {
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(g_allocations.load() - before) /
                                                        static_cast<double>(state.iterations()));
}

void BM_FrameWithUpdates(benchmark::State& state) {
    Engine engine;
    for (int64_t i = 0; i < state.range(0); ++i) {
        engine.GetScene().CreateObject("object")->AddComponent<Counter>();
    }
    engine.RunFrames(2); // Start, and the update list built
    const int64_t before = g_allocations.load();
    for (auto _ : state) {
        engine.RunFrame();
    }
    ReportAllocations(state, before);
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
    const int64_t before = g_allocations.load();
    for (auto _ : state) {
        engine.RunFrame();
    }
    ReportAllocations(state, before);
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
