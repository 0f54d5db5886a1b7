#pragma once
// Where the program wires the make-up looks: their services over the config tables, the player state's
// make-up item index, and the tool pool in the registry's MakeUpToolManager slot (its tools parked under the
// main screen's hidden tool root, returned when their panel closes and all at once before CloseAll).
//
//   MakeUpComposition::Install(configs);                         // before any tool is made
//   MakeUpComposition::AddFactories(factories, configs);         // the player state's GameDataController
//   MakeUpComposition::SetPoolFactory(game, catalog, uiManager); // the registry makes the pool in its slot
//   ... UIManagerSlots{.recycleAllMakeUpTools = [] { MakeUpComposition::RecycleAll(); }}
//   MakeUpComposition::Install(nullptr);                         // before the tables go
//
// Main thread only.

#include "player/FeatureControllers.h"

#include <functional>

namespace orvel::platform::assets {
class AssetCatalog;
}
namespace orvel::ui {
class UIManager;
}
namespace orvel::meta::makeup::looks {
class MakeUpToolManager;
}

namespace orvel::shell {
class ConfigManager;
}
namespace orvel::meta::registry {
class OrvelGame;
}
namespace orvel::meta::composition {

class MakeUpComposition {
public:
    // Null: the services are removed.
    static void Install(shell::ConfigManager* configs);
    static void AddFactories(player::FeatureFactories& factories, shell::ConfigManager& configs);
    static void SetPoolFactory(meta::registry::OrvelGame& game, platform::assets::AssetCatalog& catalog,
                               ui::UIManager& panels);

    // The registry's pool, or null before its slot ran.
    static meta::makeup::looks::MakeUpToolManager* Pool();
    // The main screen's start: the tools made ahead.
    static void InitializePool();
    // Every tool back to the pool (before CloseAll).
    static void RecycleAll();
    // The pool goes (before the panel manager it listens to).
    static void ReleasePool();
};

} // namespace orvel::meta::composition
