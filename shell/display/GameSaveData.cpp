#include "shell/display/GameSaveData.h"

#include "platform/core/Log.h"

namespace orvel::shell {

std::string_view GameSaveData::game_profile() {
#ifdef NDEBUG
    return release_profile;
#else
    return development_profile;
#endif
}

void GameSaveData::Init(bool /*signedIn*/) {
    _enable = false;
}

void GameSaveData::DeleteGameData(const std::function<void(bool)>& callback) {
    if (_enable) {
        return;
    }
    platform::log::Info("GameKit Delete Game {}", "True"); // as the platform prints a true flag
    if (callback) {
        callback(true);
    }
}

void GameSaveData::FetchGameCallback(const std::vector<SavedGameDataGameCenter>& games) {
    if (!_enable) {
        return;
    }
    for (const SavedGameDataGameCenter& game : games) {
        if (game.name == game_profile()) {
            // No native saved-games layer exists on this platform: the load is never handed on.
            platform::log::Info("GameKit Fetch Data {}  {} {}", game.name, game.deviceName, game.modificationDate);
        }
    }
}

void GameSaveData::SaveCompleteCallback(const SavedGameDataGameCenter& game) {
    platform::log::Info("GameKit 存储玩家数据 {} {} {}", game.name, game.deviceName, game.modificationDate);
}

} // namespace orvel::shell
