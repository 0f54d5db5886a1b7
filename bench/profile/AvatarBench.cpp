// One head picture through the cache's pipeline: the 480 x 400 head (a painted stand-in for the capture rig's
// picture, so that only the pipeline is timed), scaled to 340 x 284, the 190 x 148 crop, and both PNG files
// written atomically into a temporary data folder. The budget is 20 ms per picture. toFiles:0 is what the
// main thread spends (a worker encodes and writes the files), toFiles:1 waits for the files too.

#include "platform/render/Texture2D.h"
#include "profile/avatar/AvatarProcess.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace orvel::profile::avatar {
namespace {

std::shared_ptr<platform::render::Texture2D> PaintedHead() {
    auto head = std::make_shared<platform::render::Texture2D>(480, 400, false);
    std::span<uint32_t> pixels = head->EditPixels();
    for (size_t i = 0; i < pixels.size(); ++i) {
        const uint32_t x = static_cast<uint32_t>(i % 480);
        const uint32_t y = static_cast<uint32_t>(i / 480);
        pixels[i] = 0xFF000000u | ((x * 255 / 480) << 16) | ((y * 255 / 400) << 8) | ((x ^ y) & 0xFF);
    }
    return head;
}

void BM_RenderAndWriteBothPictures(benchmark::State& state) {
    test::TempDir dir;
    const AvatarFiles files{.dataFolder = dir.Path(), .renderHead = [](std::string_view) { return PaintedHead(); }};
    AvatarProcess process;
    process.Set(AvatarProcess::GetUri(files, "110000,150001,160002", true), "110000,150001,160002");
    const bool toFiles = state.range(0) != 0;
    for (auto _ : state) {
        process.SaveToLocal(files, true);
        if (toFiles) {
            process.FinishWrites();
        }
        benchmark::DoNotOptimize(process.Avatar());
        state.PauseTiming();
        process.FinishWrites(); // an in-frame run does not time the write of the one before
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RenderAndWriteBothPictures)->ArgName("toFiles")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace orvel::profile::avatar
