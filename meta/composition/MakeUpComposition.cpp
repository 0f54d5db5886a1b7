/*
 * Hands the make-up looks code its config tables and gives the registry a factory for the tool
 * pool. The tables are passed as callbacks that ask the config manager again on each call, so no
 * table pointer is kept here. Once the registry's slot has made the pool, the static helpers reach
 * it through the registry alone and do nothing when there is no game or no pool.
 */
#include "meta/composition/MakeUpComposition.h"

#include "meta/main_screen/main/UIKxMain.h"
#include "meta/makeup/looks/GameDataController.h"
#include "meta/makeup/looks/LooksServices.h"
#include "meta/makeup/looks/LooksTypes.h"
#include "meta/makeup/looks/MakeUpToolManager.h"
#include "meta/registry/OrvelGame.h"
#include "shell/config/ConfigManager.h"

namespace orvel::meta::composition {

using meta::registry::OrvelGame;

namespace cfg = ::Orvel::Match3::Config;
using meta::makeup::looks::MakeUpToolManager;

void MakeUpComposition::Install(shell::ConfigManager* configs) {
    meta::makeup::looks::RegisterLooksTypes();
    if (configs == nullptr) {
        // An empty set takes the place of callbacks that hold the raw configs pointer, so this has
        // to run before the config manager is destroyed.
        meta::makeup::looks::LooksServices::Install({});
        return;
    }
    meta::makeup::looks::LooksServices::Install({.item = [configs](int32_t id) { return configs->GetItem(id); },
                                                 .events = [configs] { return configs->Get<cfg::PBKxMakeUpEvents>(); },
                                                 .pve = [configs] { return configs->Get<cfg::PveConfigs>(); }});
}

void MakeUpComposition::AddFactories(player::FeatureFactories& factories, shell::ConfigManager& configs) {
    // Both lambdas keep a reference to configs and run later, so the config manager must outlive
    // the factories and the controllers they make.
    factories.Set(player::FeatureSlot::GameDataController, [&configs](player::PlayerData& player) {
        return std::make_unique<meta::makeup::looks::GameDataController>(
            player, meta::makeup::looks::GameDataController::Tables{
                        .items = [&configs] { return configs.Get<cfg::PBItems>(); },
                        .events = [&configs] { return configs.Get<cfg::PBKxMakeUpEvents>(); }});
    });
}

void MakeUpComposition::SetPoolFactory(OrvelGame& game, platform::assets::AssetCatalog& catalog,
                                       ui::UIManager& panels) {
    game.SetFactory(OrvelGame::Slot::MakeUpToolManager, [&catalog, &panels](OrvelGame& g) {
        g.SetMakeUpToolManager(std::make_unique<MakeUpToolManager>(meta::makeup::looks::MakeUpToolManagerServices{
            .catalog = &catalog, .panels = &panels, .toolRoot = []() -> platform::ui::Transform* {
                // The main screen is looked up at each call, because it can come and go while the
                // pool lives; without one the root is null.
                meta::main_screen::UIKxMain* main = meta::main_screen::UIKxMain::Instance();
                return main != nullptr ? main->GetMakeUpToolRootTransform() : nullptr;
            }}));
    });
}

MakeUpToolManager* MakeUpComposition::Pool() {
    OrvelGame* game = OrvelGame::Get();
    return game != nullptr ? game->GetMakeUpToolManager() : nullptr;
}

void MakeUpComposition::InitializePool() {
    if (MakeUpToolManager* pool = Pool()) {
        pool->InitializeObjectPool();
    }
}

void MakeUpComposition::RecycleAll() {
    if (MakeUpToolManager* pool = Pool()) {
        pool->RecycleAllMakeUpTools();
    }
}

void MakeUpComposition::ReleasePool() {
    if (OrvelGame* game = OrvelGame::Get()) {
        // The registry received the pool as a unique_ptr, so a null here lets it go, and Pool()
        // has nothing to return afterwards.
        game->SetMakeUpToolManager(nullptr);
    }
}

} // namespace orvel::meta::composition
