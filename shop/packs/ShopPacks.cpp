/*
 * Registers the two panel types once per process and puts the returning-player controller's
 * factory into its slot.
 */
#include "shop/packs/ShopPacks.h"

#include "shop/packs/MakeupReturnGiftPackController.h"
#include "shop/packs/UIKxGetPanel.h"
#include "shop/packs/UIKxOneDollarRefusePanel.h"

namespace orvel::shop::packs {

void RegisterShopPacksTypes() {
    // The static's initializer runs on the first call only, so repeat calls register nothing.
    static const bool registered = [] {
        UIKxGetPanel::RegisterType();
        UIKxOneDollarRefusePanel::RegisterType();
        return true;
    }();
    (void)registered;
}

void AddShopPacksFactories(player::FeatureFactories& factories, shell::ConfigManager& configs) {
    MakeupReturnGiftPackController::Install(factories, configs);
}

} // namespace orvel::shop::packs
