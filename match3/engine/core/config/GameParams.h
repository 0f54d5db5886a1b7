#pragma once
// What the level screen hands the engine to start one level. Read once by GameRunner::InitAsync.

#include "match3/engine/core/config/ConfigTypes.h"
#include "match3/engine/core/util/Enums.h"

#include <string>
#include <vector>

namespace orvel::platform {
class GameObject;
}

namespace orvel::match3 {

class IConfigProvider;
class IHapticSystem;
class ISoundSystem;
class IViewAction;

struct GameParams {
    // Source of the shared configurations' tables, used only while they are not yet built.
    IConfigProvider* configProvider = nullptr;
    // Receiver of the match actions the view forwards to the level screen.
    IViewAction* matchAction = nullptr;
    ISoundSystem* soundSystem = nullptr;
    IHapticSystem* hapticSystem = nullptr;
    // The level's number within its level type.
    int32_t levelPosId = 0;
    // The player's attempt at this level, this one included; 0 in battles.
    int32_t challengeTimes = 0;
    std::string levelName;
    // Raw: the level list entry's mode for main levels, 3 for gold levels, 4 for infinity levels.
    int32_t levelMode = 0;
    ELevelType levelType = ELevelType::Main;
    // Must stay unchanged while the level runs.
    const PBLevelDef* level = nullptr;
    const PBLevelRecoverDef* recoverData = nullptr;
    std::string levelVersion;
    std::string abTest;
    EBattleMode battleMode = EBattleMode::None;
    const PBLevelReplayDef* replay = nullptr;
    std::vector<EPropId> useProps;
    int32_t winningStreak = 0;
    std::vector<EPropId> winningStreakProps;
    platform::GameObject* root = nullptr;
    // The scene object of the camera that renders the board.
    platform::GameObject* camera = nullptr;
    EMatchActivity matchActivitys = EMatchActivity::None;
};

} // namespace orvel::match3
