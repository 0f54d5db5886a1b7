#pragma once
// The shop's small panels and the returning-player packs: their prefab types and the controller's slot
// factory, for the composition root.
//
//   shop::packs::RegisterShopPacksTypes();
//   shop::packs::AddShopPacksFactories(factories, configs);

namespace orvel::shell {
class ConfigManager;
}
namespace orvel::player {
class FeatureFactories;
}

namespace orvel::shop::packs {

void RegisterShopPacksTypes();
void AddShopPacksFactories(player::FeatureFactories& factories, shell::ConfigManager& configs);

} // namespace orvel::shop::packs
