// The blur of one 540 x 960 frame on the CPU at the default settings (radius 4, iteration 4, maximum depth 6):
// the scalable blur's pyramid from the frame into the blurred screen, at downsample 0 (a 540 x 960 blurred
// screen) and 1 (270 x 480). The runner is warm, as it is from the second blur of a source on.

#include "platform/render/BlurRunner.h"
#include "platform/render/Texture2D.h"
#include "ui/framework/blur/ScalableBlur.h"
#include "ui/framework/blur/ScalableBlurConfig.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace orvel::ui {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// Stripes and blocks: a frame with edges everywhere.
platform::render::Texture2D Frame() {
    platform::render::Texture2D frame(kWidth, kHeight, false, "Bench/Frame");
    const std::span<uint32_t> pixels = frame.EditPixels();
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const uint32_t r = static_cast<uint32_t>((x * 7) & 0xFF);
            const uint32_t g = ((x / 30 + y / 30) % 2) != 0 ? 0xE0u : 0x20u;
            const uint32_t b = static_cast<uint32_t>((y * 3) & 0xFF);
            pixels[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)] = 0xFF000000u | (r << 16) | (g << 8) | b;
        }
    }
    return frame;
}

void BM_ScalableBlurFrame540x960(benchmark::State& state) {
    const int downsample = static_cast<int>(state.range(0));
    const platform::render::Texture2D frame = Frame();
    platform::render::Texture2D blurred(kWidth >> downsample, kHeight >> downsample, false, "Bench/Blurred");
    ScalableBlur blur;
    blur.Init(std::make_shared<ScalableBlurConfig>(), BlitMode::Procedural);
    platform::render::BlurRunner runner;
    blur.Blur(runner, frame, {0, 0, 1, 1}, blurred);
    for (auto _ : state) {
        blur.Blur(runner, frame, {0, 0, 1, 1}, blurred);
        benchmark::DoNotOptimize(blurred.GetPixels().data());
    }
    state.SetLabel(downsample == 0 ? "downsample 0: 540 x 960 out" : "downsample 1: 270 x 480 out");
}
BENCHMARK(BM_ScalableBlurFrame540x960)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace orvel::ui
