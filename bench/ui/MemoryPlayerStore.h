#pragma once
// A player store that keeps the save in memory: the screen benchmarks start from a new player's default save
// and never touch the disk.
//   bench::MemoryPlayerStore store(configs);
//   player.Init(store);

#include "app/config/ConfigManager.h"
#include "platform/core/DateTime.h"
#include "player/IPlayerStore.h"
#include "schema/player/RecordSetup.h"

#include <optional>

namespace orvel::bench {

class MemoryPlayerStore final : public player::IPlayerStore {
public:
    explicit MemoryPlayerStore(app::ConfigManager& configs) : m_Configs(configs) {}
    ::Orvel::Match3::Config::PBKxPlayer* GetPlayerData() override { return m_Stored ? &*m_Stored : nullptr; }
    ::Orvel::Match3::Config::PBKxPlayer CreateDefaultPlayerData() override {
        const auto* items = m_Configs.Get<::Orvel::Match3::Config::PBItems>();
        return schema::player::CreateDefaultPlayerData(items != nullptr ? *items : ::Orvel::Match3::Config::PBItems(),
                                                       platform::DateTime::FromUnixSeconds(1'780'000'000));
    }
    bool SavePlayerData(const ::Orvel::Match3::Config::PBKxPlayer& player) override {
        if (!m_Stored || &player != &*m_Stored) {
            m_Stored = player;
        }
        return true;
    }

private:
    app::ConfigManager& m_Configs;
    std::optional<::Orvel::Match3::Config::PBKxPlayer> m_Stored;
};

} // namespace orvel::bench
