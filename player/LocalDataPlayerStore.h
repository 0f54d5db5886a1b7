#pragma once
// The player store over the shell's local save file.
//
//   LocalDataPlayerStore store(localData);   // localData.InitData() has run
//   PlayerData player({.store = store, ...});

#include "player/IPlayerStore.h"
#include "shell/storage/LocalData.h"

namespace orvel::player {

class LocalDataPlayerStore final : public IPlayerStore {
public:
    explicit LocalDataPlayerStore(shell::LocalData& localData) : m_localData(localData) {}

    ::Orvel::Match3::Config::PBKxPlayer* GetPlayerData() override { return m_localData.GetPlayerData(); }
    ::Orvel::Match3::Config::PBKxPlayer CreateDefaultPlayerData() override {
        return m_localData.CreateDefaultPlayerData();
    }
    bool SavePlayerData(const ::Orvel::Match3::Config::PBKxPlayer& player) override {
        return m_localData.SavePlayerData(player);
    }

private:
    shell::LocalData& m_localData;
};

} // namespace orvel::player
