#pragma once
// The level screens' set-up for the program: their component types, the panel manager and the
// preferences and clock they read, and the engine's view module over the program's services (after the
// level screen's providers, so those fill the engine's provider slots).
//
//   LevelScreens::Install({.panels = &uiManager, .catalog = &catalog, .prefs = &prefs,
//                          .clock = &engine.GetClock()});
//
// Idempotent; the level screen then opens with UIMatch3::Enter. The player state and config tables are
// the shared UI services (UIServices), installed by whoever loads them.

namespace orvel::platform {
class Clock;
}
namespace orvel::platform::assets {
class AssetCatalog;
}
namespace orvel::platform::prefs {
class Preferences;
}

namespace orvel::ui {
class UIManager;
}

namespace orvel::ui::level {

struct LevelScreenServices {
    UIManager* panels = nullptr;
    platform::assets::AssetCatalog* catalog = nullptr;
    platform::prefs::Preferences* prefs = nullptr;
    const platform::Clock* clock = nullptr;
};

class LevelScreens {
public:
    static void Install(const LevelScreenServices& services);
    // Registers the level screens' component types (also done by Install).
    static void RegisterTypes();
};

} // namespace orvel::ui::level
