// The battle pass's table parse of the sample season (content/Configs). "WorkerBuild" is the job the
// worker runs: the season's tiers, daily gift, levels, shop and barrier built from the five tables.
// "MainThreadCreate" is what creating the pass at login costs the main thread up to the hand-off (season
// choice, construction, the job handed to the worker); "MainThreadHandOver" is the main thread's part once
// the job is back (season check, silent catch-up, recount, the save in memory).

#include "platform/services/ServiceWorker.h"
#include "player/PlayerFixture.h"
#include "schema/config/BattlePassTables.h"
#include "shop/battlepass/Battlepass.h"

#include <benchmark/benchmark.h>
#include <google/protobuf/util/json_util.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvel::shop::battlepass {
namespace {

namespace cfg = ::Orvel::Match3::Config;

template <class T> T Sample(const std::string& name) {
    const auto path = std::filesystem::path(ORVEL_SOURCE_DIR) / "content/Configs" / (name + ".json");
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    T table;
    google::protobuf::util::JsonParseOptions options;
    options.ignore_unknown_fields = true;
    if (!google::protobuf::util::JsonStringToMessage(text.str(), &table, options).ok()) {
        throw std::runtime_error("cannot read " + path.string());
    }
    return table;
}

std::vector<orvel::test::FixtureAsset> SampleSeason() {
    using player::test::Table;
    return {
        Table("PBActivityBattlepassConfigs", Sample<cfg::PBActivityBattlepassConfigs>("PBActivityBattlepassConfigs")),
        Table("PBBattlePassConfigs", Sample<cfg::PBBattlePassConfigs>("PBBattlePassConfigs")),
        Table("PBBattlePassResConfig", Sample<cfg::PBBattlePassResConfig>("PBBattlePassResConfig")),
        Table("PBActivityBattlePassStage", Sample<cfg::PBActivityBattlePassStage>("PBActivityBattlePassStage")),
        Table("PBBattlePassShopItems", Sample<cfg::PBBattlePassShopItems>("PBBattlePassShopItems")),
        Table("PBActivityBattlePassDailyGift",
              Sample<cfg::PBActivityBattlePassDailyGift>("PBActivityBattlePassDailyGift")),
        Table("PBBattlePassBarrier", Sample<cfg::PBBattlePassBarrier>("PBBattlePassBarrier"))};
}

void WorkerBuild(benchmark::State& state) {
    const auto configs = Sample<cfg::PBBattlePassConfigs>("PBBattlePassConfigs");
    const auto daily = Sample<cfg::PBActivityBattlePassDailyGift>("PBActivityBattlePassDailyGift");
    const auto stages = Sample<cfg::PBActivityBattlePassStage>("PBActivityBattlePassStage");
    const auto shop = Sample<cfg::PBBattlePassShopItems>("PBBattlePassShopItems");
    const auto barrier = Sample<cfg::PBBattlePassBarrier>("PBBattlePassBarrier");
    for (auto _ : state) {
        auto season = schema::config::BuildBattlePassSeason(1, configs, daily, stages, shop, barrier);
        if (!season.Complete()) {
            state.SkipWithError(season.error.c_str());
            break;
        }
        benchmark::DoNotOptimize(season);
    }
}
BENCHMARK(WorkerBuild)->Unit(benchmark::kMicrosecond);

// The worker is held (stepped): the measured time is the main thread's alone.
void MainThreadCreate(benchmark::State& state) {
    // The class-wide tables point into a config cache: each run has its own (the game has one per process).
    Battlepass::ResetClassTablesForTests();
    player::test::PlayerFixture fixture(SampleSeason());
    fixture.store.journal = nullptr;
    player::PlayerData& player = fixture.MakeLoaded();
    platform::services::ServiceWorker worker(platform::services::ServiceWorker::Mode::Stepped);
    for (auto _ : state) {
        auto pass = Battlepass::Create({.player = player,
                                        .configs = *fixture.configs,
                                        .prefs = *fixture.prefs,
                                        .background = [&worker](std::function<void()> job) { worker.Post(job); }});
        pass->ParseBattlepassRuntimeConfig();
        state.PauseTiming();
        pass.reset();
        worker.RunPending(); // the build and its (dropped) hand-over
        state.ResumeTiming();
    }
    Battlepass::ResetClassTablesForTests();
}
BENCHMARK(MainThreadCreate)->Unit(benchmark::kMicrosecond);

void MainThreadHandOver(benchmark::State& state) {
    Battlepass::ResetClassTablesForTests();
    player::test::PlayerFixture fixture(SampleSeason());
    fixture.store.journal = nullptr;
    player::PlayerData& player = fixture.MakeLoaded();
    platform::MainThreadQueue queue;
    platform::detail::SetCurrentMainThreadQueue(&queue);
    for (auto _ : state) {
        state.PauseTiming();
        auto pass = Battlepass::Create({.player = player, .configs = *fixture.configs, .prefs = *fixture.prefs});
        pass->ParseBattlepassRuntimeConfig(); // the build runs here; its hand-over waits in the queue
        state.ResumeTiming();
        queue.Drain();
        state.PauseTiming();
        pass.reset();
        state.ResumeTiming();
    }
    platform::detail::SetCurrentMainThreadQueue(nullptr);
    Battlepass::ResetClassTablesForTests();
}
BENCHMARK(MainThreadHandOver)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace orvel::shop::battlepass
