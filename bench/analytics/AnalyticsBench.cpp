// The level record (the common properties and 100 own keys) filled into a new object map per event, as
// the Facebook back end does ("LevelRecordObjectMap"), and with the ThinkingAnalytics extension's 36
// user properties and nested map on top ("LevelRecordObjectMapThinkingAnalytics"). No player state is
// loaded: the user properties take their defaults. The record is built once, as the dispatch hands one
// record to every back end.

#include "analytics/core/EventDataHelper.h"
#include "analytics/records/LevelEvents.h"
#include "sdk/core/EventData.h"

#include <benchmark/benchmark.h>

namespace orvel::analytics {
namespace {

Record LevelRecord() {
    EventDataHelper::SetSources({.localNow = [] { return platform::DateTime(2026, 3, 14, 9, 26, 53); },
                                 .lastUseTime = [] { return 180; },
                                 .gameVersion = [] { return std::optional<std::string>("1.0.0"); },
                                 .resVersion = [] { return std::string("1.0.3"); }});
    match3::LevelEventData snapshot;
    snapshot.level_pos_id = 57;
    snapshot.seed_id = 2'654'435'761u;
    snapshot.level_type = "normal_lv";
    snapshot.level_version = "2026-03-01";
    snapshot.step_remain = 4;
    snapshot.step_used = 21;
    snapshot.trgt1_remain = 3;
    snapshot.lv_tm = 1450; // outside the number cache
    for (int k = 0; k < 9; ++k) {
        snapshot.step_progress[k] = 1;
        snapshot.step_progress_trgt_remain[k][0] = 40 - 4 * k;
    }
    return LevelEvents::MakeLevelRecord(match3::ELevelEventType::PassEnd, snapshot, 12.5f);
}

void Fill(benchmark::State& state, sdk::ESDKType type) {
    const Record record = LevelRecord();
    for (auto _ : state) {
        sdk::ObjectMap map;
        record.Fill(map, type);
        benchmark::DoNotOptimize(map.Size());
    }
    state.counters["fills/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void LevelRecordObjectMap(benchmark::State& state) {
    Fill(state, sdk::ESDKType::Facebook);
}
void LevelRecordObjectMapThinkingAnalytics(benchmark::State& state) {
    Fill(state, sdk::ESDKType::ThinkingAnalytics);
}

BENCHMARK(LevelRecordObjectMap);
BENCHMARK(LevelRecordObjectMapThinkingAnalytics);

} // namespace
} // namespace orvel::analytics
