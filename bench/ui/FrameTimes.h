#pragma once
// Wall time of timed screen frames, split into the engine frame and the drawing, reported as the counters
// "us_per_frame" (both) and "draw_us_per_frame" (the drawing's part).
//   FrameTimes times;
//   for (auto _ : state) times.Time([&] { game.RunFrame(); }, [&] { game.Draw(); });
//   times.Report(state);
// FrameHistogram keeps every timed frame and reports their spread against the phone's frame budget.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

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

// The wall time of each timed frame, reported as "mean_frame_us", "p99_frame_us", "max_frame_us",
// "frames_over_15ms" and "frames_over_16_7ms" (the phone's frame).
//   FrameHistogram frames(state.max_iterations);
//   for (auto _ : state) frames.Add(nanosOfThisFrame);
//   frames.Report(state);
class FrameHistogram {
public:
    explicit FrameHistogram(int64_t expectedFrames) { m_nanos.reserve(static_cast<size_t>(expectedFrames)); }
    void Add(int64_t nanos) { m_nanos.push_back(nanos); }
    // Times `frame` and adds it.
    template <class Frame> void Time(Frame&& frame) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        Add(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count());
    }
    int64_t Frames() const { return static_cast<int64_t>(m_nanos.size()); }
    void Report(benchmark::State& state) {
        if (m_nanos.empty()) {
            return;
        }
        int64_t total = 0;
        int64_t over15 = 0;
        int64_t over16 = 0;
        for (const int64_t nanos : m_nanos) {
            total += nanos;
            over15 += nanos > 15'000'000 ? 1 : 0;
            over16 += nanos > 16'700'000 ? 1 : 0;
        }
        std::sort(m_nanos.begin(), m_nanos.end());
        const size_t p99 = std::min(m_nanos.size() - 1, m_nanos.size() * 99 / 100);
        state.counters["mean_frame_us"] = static_cast<double>(total) / 1000.0 / static_cast<double>(m_nanos.size());
        state.counters["p99_frame_us"] = static_cast<double>(m_nanos[p99]) / 1000.0;
        state.counters["max_frame_us"] = static_cast<double>(m_nanos.back()) / 1000.0;
        state.counters["frames_over_15ms"] = static_cast<double>(over15);
        state.counters["frames_over_16_7ms"] = static_cast<double>(over16);
    }

private:
    std::vector<int64_t> m_nanos;
};

} // namespace orvel::bench
