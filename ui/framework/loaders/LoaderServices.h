#pragma once
// What the loader components (PrefabLoader, SpriteLoader, SpriteAtlasLoader and the other ResLoaderBase
// loaders) load through: the asset catalog for prefab instances, the typed asset loader for sprites and
// atlases, and the config tables (sprite infos, item icons, chip goals). The composition root installs them
// once, before the first panel opens:
//
//   LoaderServices::Install({.catalog = &catalog, .loader = &assetLoader, .configs = &configs});
//   ...
//   LoaderServices::Install({});   // before those services go
//
// Until installed (or after a reset) a loader loads nothing; each missing service is one error line per
// process. Main thread only.

namespace orvel::platform::assets {
class AssetCatalog;
}
namespace orvel::platform::ui {
class AssetLoader;
}
namespace orvel::shell {
class ConfigManager;
}

namespace orvel::ui {

struct LoaderServices {
    platform::assets::AssetCatalog* catalog = nullptr;
    platform::ui::AssetLoader* loader = nullptr;
    shell::ConfigManager* configs = nullptr;

    static void Install(LoaderServices services);
    static const LoaderServices& Current();
    // The installed service, or null after one error line (the first time it is missing).
    static platform::assets::AssetCatalog* Catalog();
    static platform::ui::AssetLoader* Loader();
    static shell::ConfigManager* Configs();
};

} // namespace orvel::ui
