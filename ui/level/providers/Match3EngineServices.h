#pragma once
// The engine's process-wide services over the program's: tuning assets from the asset catalog, the host
// random source, and the board view as the engine's view module. Both the level screen and the bare board
// host run the engine on them.
//
//   Match3EngineServices::Install(catalog);   // idempotent; the catalog outlives the engine's use

namespace orvel::platform::assets {
class AssetCatalog;
}

namespace orvel::ui::level {

class Match3EngineServices {
public:
    static void Install(platform::assets::AssetCatalog& catalog);
};

} // namespace orvel::ui::level
