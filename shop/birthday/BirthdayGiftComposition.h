#pragma once
// The birthday gift in the running program: the controller's slot factory, the main screen's limited pack
// entry and the limited room screen's gift button.
//
//   BirthdayGiftComposition birthday({.player = [&] { return player; }});
//   birthday.AddFactories(factories, configs);         // the player state's factories
//   InstallBirthdayGrantHook(player);                   // once per player state (BirthdayGiftController.h)
//
// What it installs it removes again when it goes. Main thread only.

#include "meta/main_screen/entries/MainScreenEntryProviders.h"
#include "meta/main_screen/entries/MainScreenFeatures.h"
#include "platform/core/Subscription.h"

#include <functional>

namespace orvel::shell {
class ConfigManager;
}
namespace orvel::player {
class PlayerData;
class FeatureFactories;
} // namespace orvel::player

namespace orvel::shop::birthday {

class BirthdayGiftController;

// The panel's type, for the prefab.
void RegisterBirthdayGiftTypes();

struct BirthdayGiftCompositionOptions {
    std::function<player::PlayerData*()> player{};
};

class BirthdayGiftComposition {
public:
    explicit BirthdayGiftComposition(BirthdayGiftCompositionOptions options);
    ~BirthdayGiftComposition();
    BirthdayGiftComposition(const BirthdayGiftComposition&) = delete;
    BirthdayGiftComposition& operator=(const BirthdayGiftComposition&) = delete;

    void AddFactories(player::FeatureFactories& factories, shell::ConfigManager& configs);
    BirthdayGiftController* Controller() const;

private:
    class Feature final : public meta::main_screen::IBirthdayGiftFeature,
                          public meta::main_screen::IMainScreenEntryProvider {
    public:
        explicit Feature(BirthdayGiftComposition& owner);
        // Until the gift is completed (a missing controller counts as completed).
        bool IsShown() const override;

    private:
        BirthdayGiftComposition& m_owner;
        meta::main_screen::MainScreenEntryProviders::Registration m_registration;
    };

    BirthdayGiftCompositionOptions m_options;
    Feature m_feature{*this};
    platform::Subscription m_changedListener;
};

} // namespace orvel::shop::birthday
