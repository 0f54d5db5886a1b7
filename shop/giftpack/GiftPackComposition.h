#pragma once
// The gift packs' part of the composition root: the three controllers in their player state slots, the
// grant hook that records what a purchase of a gift pack changes (novice and new-level counts, the staged
// ladder's advance, the weekly cool-down) in the grant's own save, and the main screen's weekly bundle and
// home gift icon slots and the level start panel's offers over those controllers.
//
//   shop::giftpack::AddGiftPackFactories(factories, configs);          // before the player state is made
//   shop::giftpack::InstallGiftPackGrantHooks(player);                 // once it is
//   shop::giftpack::InstallGiftPackFeatures(&uiManager);               // main screen and start panel
//
// Main thread only.

namespace orvel::shell {
class ConfigManager;
}
namespace orvel::player {
class FeatureFactories;
class PlayerData;
} // namespace orvel::player
namespace orvel::ui {
class UIManager;
}

namespace orvel::shop::giftpack {

void AddGiftPackFactories(player::FeatureFactories& factories, shell::ConfigManager& configs);
void InstallGiftPackGrantHooks(player::PlayerData& player);
// The controllers of the player state of the UI services (ui::UIServices::Player) fill the main screen's
// weekly bundle and gift icon slots and the level screens' gift-pack offers. The home gift icon goes up in
// the main screen's gift-pack spot when asked for, when a stage opens, and when a panel over the main screen
// closes; its presses open panels through `manager`.
void InstallGiftPackFeatures(ui::UIManager* manager = nullptr);
void UninstallGiftPackFeatures();

} // namespace orvel::shop::giftpack
