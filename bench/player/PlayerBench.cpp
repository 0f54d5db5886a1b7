// The grant road of the player state. "Grants" runs AddItem with everything but the file write (the
// dispatch by item type, the counts, the change event, the copy of the live counts into the record) over a
// store that keeps the record in memory. "TwentyGrantsWithSaves" is the list form of AddItem as rewards use
// it: 20 grants, each with its save, serialized, enciphered and written to the local save file.

#include "platform/device/Device.h"
#include "player/Grants.h"
#include "player/LocalPlayer.h"
#include "player/PlayerFixture.h"

#include <benchmark/benchmark.h>

#include <array>
#include <utility>

namespace orvel::player {
namespace {

using namespace test::items;

void Grants(benchmark::State& state) {
    test::PlayerFixture fixture;
    fixture.store.journal = nullptr;
    PlayerData player(PlayerDataContext{
        .store = fixture.store, .configs = *fixture.configs, .clock = fixture.clock, .prefs = *fixture.prefs});
    player.Load();
    player.InitAfterLoadPlayerData();
    int64_t changes = 0;
    player.OnPropChanged.Add([&changes](int32_t, int32_t) { ++changes; });
    player.OnStarChanged.Add([&changes](int32_t, int32_t) { ++changes; });
    const std::array<int32_t, 4> ids = {kBomb, kStar, kEmoji, kHammer};
    const player::Grants grants(player);
    size_t next = 0;
    for (auto _ : state) {
        grants.AddItem(ids[next], 1, EItemReason::Mail);
        next = (next + 1) % ids.size();
    }
    benchmark::DoNotOptimize(changes);
    state.SetItemsProcessed(state.iterations());
    state.counters["grants/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(Grants);

void TwentyGrantsWithSaves(benchmark::State& state) {
    test::PlayerFixture fixture;
    platform::device::Device device(platform::device::DeviceOptions{.dataDir = fixture.folder / "data",
                                                                    .settingsPath = std::nullopt,
                                                                    .settings = platform::device::Settings{},
                                                                    .env = platform::device::FixedEnvironment({})});
    LocalPlayer local({.device = device, .prefs = *fixture.prefs, .clock = fixture.clock, .configs = *fixture.configs});
    local.Load();
    std::vector<std::pair<int32_t, int32_t>> rewards;
    for (int i = 0; i < 20; ++i) {
        const std::array<int32_t, 5> ids = {kBomb, kStar, kDiamond, kEmoji, kHammer};
        rewards.emplace_back(ids[i % ids.size()], 1 + i % 3);
    }
    for (auto _ : state) {
        player::Grants(local.Player()).AddItem(rewards, EItemReason::Mail);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(rewards.size()));
}
BENCHMARK(TwentyGrantsWithSaves)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace orvel::player
