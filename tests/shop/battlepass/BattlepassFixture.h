#pragma once
// A running pass season over the player fixture: season 2101 from 2023-01-01 to 2030-01-01 (UTC), twelve
// levels (level 0 free, then 10 tokens each), the token item 26, grades on pay ids 501 (normal) and 502
// (high, with the suit bundle 420), a shop of four offers, a daily gift of two bombs and 10/20/30/5 tokens
// per won Normal/Hard/SuperHard/Infinity level.

#include "platform/services/ServiceWorker.h"
#include "player/PlayerFixture.h"
#include "shop/battlepass/Battlepass.h"

#include "PBBattlepass.pb.h"
#include "PBKxActivity.pb.h"
#include "PBKxPay.pb.h"

#include <memory>
#include <vector>

namespace orvel::shop::battlepass::test {

namespace cfg = ::Orvel::Match3::Config;

inline constexpr int32_t kSeason = 2101;
inline constexpr int32_t kToken = 26;
inline constexpr int32_t kNormalPay = 501;
inline constexpr int32_t kHighPay = 502;
inline constexpr int32_t kSuitBundle = 420;
inline constexpr int32_t kLevels = 12;
inline constexpr int64_t kSeasonEndUnix = 1'893'456'000; // 2030-01-01 00:00:00 UTC

struct SeasonTables {
    cfg::PBActivityBattlepassConfigs seasons;
    cfg::PBBattlePassConfigs configs;
    cfg::PBBattlePassResConfig res;
    cfg::PBActivityBattlePassStage stages;
    cfg::PBBattlePassShopItems shop;
    cfg::PBActivityBattlePassDailyGift daily;
    cfg::PBBattlePassBarrier barrier;
    cfg::PBKxPays pays;

    SeasonTables();
    std::vector<orvel::test::FixtureAsset> Assets() const;
};

struct PassRig {
    explicit PassRig(const SeasonTables& tables = SeasonTables());
    ~PassRig();

    // Makes the pass of the current season and parses it (inline); null when none is made.
    Battlepass* Create();
    // Makes the pass with its table build posted to `worker` (not parsed yet).
    Battlepass* CreateOnWorker(platform::services::ServiceWorker& worker);
    // Forgets the pass and the player state, then loads the stored record again (a restart of the process).
    void Restart();
    int32_t Tokens() const;

    player::test::PlayerFixture fixture;
    player::PlayerData* player = nullptr;
    std::unique_ptr<Battlepass> pass;
};

} // namespace orvel::shop::battlepass::test
