// The art step of the content builder over the whole art set of content/Art: every SVG rasterized with the
// style sheet and packed into its atlas, from nothing (no cache), as a clean build does it.

#include "tools/content_builder/ContentBuilder.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace orvel::tools {
namespace {

namespace fs = std::filesystem;

void BM_AtlasBuildOfTheArtSet(benchmark::State& state) {
    const fs::path scratch = fs::temp_directory_path() / ("orvel_art_bench_" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch / "content");
    fs::copy(fs::path(ORVEL_SOURCE_DIR) / "content" / "Art", scratch / "content" / "Art", fs::copy_options::recursive);
    size_t files = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(scratch / "assets");
        state.ResumeTiming();
        const BuildResult result = BuildContent(scratch / "content", scratch / "assets");
        if (!result.ok) {
            state.SkipWithError(result.errors.empty() ? "build failed" : result.errors.front().c_str());
            break;
        }
        files = result.written.size();
        state.counters["atlases"] = static_cast<double>(result.rasterized);
    }
    state.counters["files"] = static_cast<double>(files);
    fs::remove_all(scratch);
}
BENCHMARK(BM_AtlasBuildOfTheArtSet)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace orvel::tools
