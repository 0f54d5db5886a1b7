#pragma once
// The engine's process-wide services over the program's: tuning assets from the asset catalog, the host
// random source, the board view as the engine's view module and, given the config tables, a config provider
// where that slot is empty. Both the level screen and the bare board host run the engine on them.
//
//   Match3EngineServices::Install(catalog, configs);   // the program, once before the first level
//   Match3EngineServices::Install(catalog);            // idempotent; the catalog outlives the engine's use

#include "match3/engine/core/interface/Providers.h"

#include <memory>

namespace orvel::platform::assets {
class AssetCatalog;
}
namespace orvel::shell {
class ConfigManager;
}

namespace orvel::ui::level {

class Match3EngineServices {
public:
    static void Install(platform::assets::AssetCatalog& catalog);
    static void Install(platform::assets::AssetCatalog& catalog, shell::ConfigManager& configs);
    // The provider the two-argument Install made (null before): tables of `configs`, "Match3" texts in English.
    static match3::IConfigProvider* TableConfigProvider();
    // A provider of its own over the same (the start-up preload of the engine tuning takes one).
    static std::unique_ptr<match3::IConfigProvider> MakeConfigProvider(platform::assets::AssetCatalog& catalog,
                                                                       shell::ConfigManager& configs);
    // A host random source of its own that starts as the installed one did (its fixed seed): for a run that
    // must draw the same seeds and hints whatever drew from the installed one before.
    static std::unique_ptr<match3::IHostRandom> MakeHostRandom();
};

} // namespace orvel::ui::level
