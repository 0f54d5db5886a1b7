/*
 * Answers two kinds of question for the level screens. Chip look-ups search the config table on
 * each call, while reward look-ups go through LoadRewards, which reads the tuning asset on the
 * first call and keeps six numbers in one shared object. Reset empties that object, and the next
 * reward call loads again.
 */
#include "ui/level/quit/UIMatch3Config.h"

#include "platform/assets/AssetCatalog.h"
#include "platform/core/Log.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/seams/UIServices.h"

#include "PBChipDefs.pb.h"

#include <nlohmann/json.hpp>

#include <string_view>

namespace orvel::ui::level {

namespace {

struct Rewards {
    // Kept apart from the numbers, because 0 is a valid reward and cannot mean "not loaded yet".
    bool loaded = false;
    int32_t baseDiamond = 0, hardDiamond = 0, superHardDiamond = 0, baseStar = 0, hardStar = 0, superHardStar = 0;
};

Rewards& SharedRewards() {
    static Rewards rewards;
    return rewards;
}

const ::Orvel::Match3::Config::PBChip* FindChip(uint32_t chipId) {
    shell::ConfigManager* configs = UIServices::Configs();
    const auto* table = configs != nullptr ? configs->Get<::Orvel::Match3::Config::PBChipDefs>() : nullptr;
    if (table == nullptr) {
        return nullptr;
    }
    // Searches entry by entry and returns a pointer into the table itself, so callers read what
    // they need at once and do not keep it.
    for (const auto& entry : table->chips()) {
        if (entry.key() == chipId) {
            return &entry.value();
        }
    }
    return nullptr;
}

// Reads the settlement values of the engine tuning asset once; anything missing reads 0.
const Rewards& LoadRewards() {
    Rewards& rewards = SharedRewards();
    if (rewards.loaded) {
        return rewards;
    }
    // Set before the load is tried, so a missing catalog or a failed load also counts: the rewards
    // stay 0 until Reset.
    rewards.loaded = true;
    platform::assets::AssetCatalog* catalog = UIServices::Catalog();
    if (catalog == nullptr) {
        platform::log::Warning("[UIMatch3Config] no asset catalog: level rewards read 0");
        return rewards;
    }
    platform::assets::AssetHandle handle = catalog->LoadAssetAsync("Match3Datas/Config");
    // Blocks until the asset is there, so the first reward call takes as long as the load.
    handle.WaitForCompletion();
    if (handle.Status() == platform::assets::AsyncStatus::Succeeded && handle.Result()) {
        // With exceptions off, broken JSON gives a discarded value, which is not an object; the
        // settlement is then empty and each reward reads 0.
        const auto json = nlohmann::json::parse(handle.Result()->bytes, nullptr, false);
        const auto settlement =
            json.is_object() ? json.value("Settlement", nlohmann::json::object()) : nlohmann::json::object();
        const auto read = [&](const char* name) {
            const auto value = settlement.find(name);
            // Only whole JSON numbers count: 20 is read as 20, but 20.5 or "20" gives 0.
            return value != settlement.end() && value->is_number_integer() ? value->get<int32_t>() : 0;
        };
        rewards.baseDiamond = read("BaseDiamond");
        rewards.hardDiamond = read("HardDiamond");
        rewards.superHardDiamond = read("SuperHardDiamond");
        rewards.baseStar = read("BaseStar");
        rewards.hardStar = read("HardStar");
        rewards.superHardStar = read("SuperHardStar");
    } else {
        platform::log::Error("[UIMatch3Config] Match3Datas/Config cannot be loaded: level rewards read 0");
    }
    // Reached after success and failure alike; the rewards are plain copies and do not need the
    // asset any more.
    catalog->Release(handle);
    return rewards;
}

// Picks one of three values: with 10, 20 and 30, Hard gives 20.
int32_t ByMode(match3::ELevelMode mode, int32_t base, int32_t hard, int32_t superHard) {
    switch (mode) {
    case match3::ELevelMode::Normal:
        return base;
    case match3::ELevelMode::Hard:
        return hard;
    case match3::ELevelMode::SuperHard:
        return superHard;
    default:
        return 0;
    }
}

} // namespace

std::string UIMatch3Config::GetGoalRes(uint32_t chipId) {
    const auto* chip = FindChip(chipId);
    return chip != nullptr ? chip->goal_res() : std::string();
}

int32_t UIMatch3Config::GetChipType(uint32_t chipId) {
    const auto* chip = FindChip(chipId);
    return chip != nullptr ? static_cast<int32_t>(chip->chip_type()) : 0;
}

int32_t UIMatch3Config::GetLevelDiamondReward(match3::ELevelMode mode) {
    const Rewards& r = LoadRewards();
    return ByMode(mode, r.baseDiamond, r.hardDiamond, r.superHardDiamond);
}

int32_t UIMatch3Config::GetLevelStarReward(match3::ELevelMode mode) {
    const Rewards& r = LoadRewards();
    return ByMode(mode, r.baseStar, r.hardStar, r.superHardStar);
}

void UIMatch3Config::Reset() {
    // Overwrites the shared object in place, which also sets loaded back to false; chip look-ups
    // keep nothing and are not affected.
    SharedRewards() = Rewards{};
}

} // namespace orvel::ui::level
