#pragma once
// The engine's slots for the game's services. The application installs the configuration provider, the
// asset source, the host random source, the clock and the board view module at start-up; the level screen
// installs each provider still empty before it builds a level. The slots do not own what they point to.

#include "match3/engine/core/interface/Providers.h"

namespace orvel::platform {
class Clock;
}

namespace orvel::match3 {

class IBoardViewModule;

class Match3 {
public:
    static inline IConfigProvider* ConfigProvider = nullptr;
    static inline IBIProvider* BIProvider = nullptr;
    static inline ILevelRateProvider* LevelRateProvider = nullptr;
    static inline IPlayerProvider* PlayerProvider = nullptr;

    // Where the tuning assets come from; without one every asset load fails (construction values stay).
    static inline IAssetSource* AssetSource = nullptr;
    // Seed choice, hint tie-breaks, effect reseeding.
    static inline IHostRandom* HostRandom = nullptr;
    // Real time for the level analytics' play time.
    static inline platform::Clock* Clock = nullptr;
    // Creates the board view and its shared tuning (the board view library supplies it).
    static inline IBoardViewModule* ViewModule = nullptr;

    // Empties every slot (tests, shutdown).
    static void Reset() {
        ConfigProvider = nullptr;
        BIProvider = nullptr;
        LevelRateProvider = nullptr;
        PlayerProvider = nullptr;
        AssetSource = nullptr;
        HostRandom = nullptr;
        Clock = nullptr;
        ViewModule = nullptr;
    }
};

} // namespace orvel::match3
