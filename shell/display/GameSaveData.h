#pragma once
// The binding to the platform's saved-games service. It is switched off: every operation does nothing or
// reports success at once, whatever the platform sign-in reported.
//
//   GameSaveData::Instance().Init(signedIn);          // stays off
//   GameSaveData::Instance().FetchGameData();         // nothing
//   GameSaveData::Instance().DeleteGameData([](bool ok) { ... });   // ok == true, at once

#include "shell/common/Singleton.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::shell {

// A saved game as the platform reports it.
struct SavedGameDataGameCenter {
    std::string deviceName;
    std::string name;
    double modificationDate = 0;
};

class GameSaveData : public Singleton<GameSaveData> {
public:
    static constexpr std::string_view development_profile = "Brindle_Development";
    static constexpr std::string_view release_profile = "Brindle";
    // The saved game's name: the development one in a debug build.
    static std::string_view game_profile();

    void Init(bool signedIn);
    bool IsEnabled() const { return _enable; }

    void FetchGameData() {}
    void SaveGameData() {}
    void DeleteGameData(const std::function<void(bool)>& callback);

    // --- the platform's callbacks ---
    void FetchGameCallback(const std::vector<SavedGameDataGameCenter>& games);
    void LoadGameDataCallback(const std::string& /*data*/) {}
    void SaveCompleteCallback(const SavedGameDataGameCenter& game);
    void ModifiedCallback() {}
    void ConflictCallback() {}
    void DeleteCompleteCallback(bool /*success*/) {}

private:
    friend class Singleton<GameSaveData>;
    GameSaveData() = default;

    bool _enable = false;
};

} // namespace orvel::shell
