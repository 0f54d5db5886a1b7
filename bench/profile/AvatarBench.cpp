// One head picture through the cache's pipeline: the 480 x 400 head (a painted stand-in for the capture rig's
// picture, so that only the pipeline is timed), scaled to 340 x 284, the 190 x 148 crop, and both PNG files
// written atomically into a temporary data folder. The budget is 20 ms per picture. toFiles:0 is what the
// main thread spends (a worker encodes and writes the files), toFiles:1 waits for the files too.
//
// BM_WeeklyBattleHeadsFrameByFrame: the heads the weekly make-up battle shows (the development server's
// battle players and the default look) drawn by the capture rig over the built content, as the program draws
// them: requested at once, then frame after frame until all are drawn and written. Each frame's main-thread
// CPU time is counted (max_frame_us: the slowest frame while heads are drawn); every round starts from an
// empty data folder and a new asset loader, so every picture is decoded once.
#include "bench/ui/FrameTimes.h"
#include "bench/ui/HeadlessGame.h"
#include "meta/makeup/looks/LooksServices.h"
#include "meta/makeup/looks/LooksTypes.h"
#include "platform/core/Log.h"
#include "platform/render/Texture2D.h"
#include "profile/avatar/AvatarComposition.h"
#include "profile/avatar/AvatarDownloadManager.h"
#include "profile/avatar/AvatarProcess.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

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

// The looks of the development server's weekly battle players (tools/devserver/seed.json) and the default.
constexpr std::string_view kBattleLooks[] = {
    "3021,3022,3023", "3031,3032",      "3001,3002,3003",      "3011,3012",      "3021,3022,3023,3041",
    "3031,3032,3003", "3001,3002,3003,3041", "3011,3012,3023", "3001,3012",      "3021,3032",
    "3031,3032,3011", "3002,3022",      AvatarDownloadManager::DefaultAvatar};

int64_t ThreadCpuNanos() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

void BM_WeeklyBattleHeadsFrameByFrame(benchmark::State& state) {
    platform::log::SetLevel(platform::log::Level::Warning);
    bench::FrameHistogram frames(4096);
    int64_t rounds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            test::TempDir dir;
            bench::HeadlessGame game("orvel_avatar_bench_prefs.json", &meta::makeup::looks::RegisterLooksTypes);
            shell::ConfigManager& configs = *ui::UIServices::Configs();
            meta::makeup::looks::LooksServices::Install(
                {.item = [&configs](int32_t id) { return configs.GetItem(id); },
                 .events = [&configs] { return configs.Get<::Orvel::Match3::Config::PBKxMakeUpEvents>(); },
                 .pve = [&configs] { return configs.Get<::Orvel::Match3::Config::PveConfigs>(); }});
            AvatarComposition avatars(
                {.host = game.Engine().GetScene().CreateObject("AvatarDownloadManager"), .dataFolder = dir.Path()});
            int user = 0;
            for (const std::string_view look : kBattleLooks) {
                avatars.Manager()->RequestAvatar("battle" + std::to_string(++user), look, true, {});
            }
            state.ResumeTiming();
            // Paced as the program is: the files' worker runs beside the frames.
            auto next = std::chrono::steady_clock::now();
            for (int frame = 0; frame < 5000 && avatars.Manager()->HeadsPending(); ++frame) {
                const int64_t start = ThreadCpuNanos();
                game.RunFrame();
                frames.Add(ThreadCpuNanos() - start);
                next += std::chrono::microseconds(16'667);
                std::this_thread::sleep_until(next);
            }
            state.PauseTiming();
            game.Engine().GetScene().Clear();
            meta::makeup::looks::LooksServices::Install({});
        }
        ++rounds;
        state.ResumeTiming();
    }
    state.counters["heads"] = static_cast<double>(std::size(kBattleLooks));
    state.counters["frames_per_round"] = static_cast<double>(frames.Frames()) / static_cast<double>(rounds);
    frames.Report(state);
}
BENCHMARK(BM_WeeklyBattleHeadsFrameByFrame)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace orvel::profile::avatar
