#pragma once
// Where the player state's record lives between runs: the local save. `LocalDataPlayerStore` is the real
// one (the shell's LocalData); tests install a recording store to count saves.
//
//   cfg::PBKxPlayer* stored = store.GetPlayerData();   // null: no record stored yet
//   store.SavePlayerData(*record);                     // whole file written before it returns

namespace Orvel::Match3::Config {
class PBKxPlayer;
}

namespace orvel::player {

class IPlayerStore {
public:
    virtual ~IPlayerStore() = default;

    // The stored live record, or null. The player state works on this very object.
    virtual ::Orvel::Match3::Config::PBKxPlayer* GetPlayerData() = 0;
    // A new player's record; nothing is stored.
    virtual ::Orvel::Match3::Config::PBKxPlayer CreateDefaultPlayerData() = 0;
    // Stores the record (no copy when it is the stored one), marks it as not yet uploaded and writes it.
    // False when the write failed: the record stays stored in memory and the next save writes it.
    virtual bool SavePlayerData(const ::Orvel::Match3::Config::PBKxPlayer& player) = 0;
};

} // namespace orvel::player
