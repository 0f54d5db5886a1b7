#pragma once
// Wall time of timed screen frames, split into the engine frame and the drawing, reported as the counters
// "us_per_frame" (both) and "draw_us_per_frame" (the drawing's part).
//   FrameTimes times;
//   for (auto _ : state) times.Time([&] { game.RunFrame(); }, [&] { game.Draw(); });
//   times.Report(state);

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

namespace orvel::bench {

class FrameTimes {
public:
    template <class Frame, class Draw> void Time(Frame&& frame, Draw&& draw) {
        const auto start = Clock::now();
        frame();
        const auto drawn = Clock::now();
        draw();
        const auto end = Clock::now();
        m_nanos += std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count();
        m_drawNanos += std::chrono::duration_cast<std::chrono::nanoseconds>(end - drawn).count();
        ++m_frames;
    }
    int64_t Frames() const { return m_frames; }
    void Report(benchmark::State& state) const {
        if (m_frames > 0) {
            state.counters["us_per_frame"] = static_cast<double>(m_nanos) / 1000.0 / static_cast<double>(m_frames);
            state.counters["draw_us_per_frame"] =
                static_cast<double>(m_drawNanos) / 1000.0 / static_cast<double>(m_frames);
        }
    }

private:
    using Clock = std::chrono::steady_clock;
    int64_t m_nanos = 0;
    int64_t m_drawNanos = 0;
    int64_t m_frames = 0;
};

} // namespace orvel::bench
