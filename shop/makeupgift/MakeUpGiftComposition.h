#pragma once
// Where the program wires the make-up gift packs: the controller in the player state's slot (its tables
// from the config cache, story tasks from ui::UIServices::Tasks), the panel types, the main screen's
// make-up gift entry, and the panel the glam room offers once when it closes.
//
//   MakeUpGiftComposition::RegisterTypes();                     // with the other prefab types
//   MakeUpGiftComposition::AddFactories(factories, configs);    // before the player state is made
//   MakeUpGiftComposition gifts;                                // the main screen's entry while alive
//   GlamRoomComposition glamRoom({..., .makeUpGiftPanel = [] { return MakeUpGiftComposition::CurrentGiftPanel(); }});
//
// The glam room queues that offer itself (once per save, `isForcePushGiftPack`).
// Main thread only.

#include "meta/main_screen/entries/MainScreenEntryProvider.h"
#include "player/FeatureControllers.h"

#include <memory>
#include <optional>
#include <string>

namespace orvel::shell {
class ConfigManager;
class IAccessFeature;
} // namespace orvel::shell

namespace orvel::shop::makeupgift {

class MakeUpGiftComposition {
public:
    MakeUpGiftComposition();
    ~MakeUpGiftComposition();
    MakeUpGiftComposition(const MakeUpGiftComposition&) = delete;
    MakeUpGiftComposition& operator=(const MakeUpGiftComposition&) = delete;

    static void RegisterTypes();
    static void AddFactories(player::FeatureFactories& factories, shell::ConfigManager& configs);
    // The panel of the current offer (`metagift_prefab`); nothing without a controller or an offer.
    static std::optional<std::string> CurrentGiftPanel();

    // What the item-source jump asks of the make-up gift (its NewGiftPack kinds), over the live player
    // state's controller: register it in the jump's AccessFeatureRegistry.
    static const shell::IAccessFeature& AccessFeature();

private:
    std::unique_ptr<meta::main_screen::IMainScreenEntryProvider> m_feature;
};

} // namespace orvel::shop::makeupgift
