#pragma once
// The endless gift in the running program: the controller's slot factory, its pop-ups' panel and the main
// screen's entry.
//
//   EndlessGiftComposition endless({.player = [&] { return player; }});
//   endless.AddFactories(factories, configs);     // the player state's factories
//   endless.SetPanels(&uiManager);                 // once the panel manager exists (the pop-ups push the panel)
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
namespace orvel::ui {
class UIManager;
}

namespace orvel::shop::endless {

class EndlessGiftController;

// The panel and cell types, for the prefabs.
void RegisterEndlessGiftTypes();

struct EndlessGiftCompositionOptions {
    std::function<player::PlayerData*()> player{};
    // Network.IsOffline; empty: online.
    std::function<bool()> isOffline{};
};

class EndlessGiftComposition {
public:
    explicit EndlessGiftComposition(EndlessGiftCompositionOptions options);
    ~EndlessGiftComposition();
    EndlessGiftComposition(const EndlessGiftComposition&) = delete;
    EndlessGiftComposition& operator=(const EndlessGiftComposition&) = delete;

    void AddFactories(player::FeatureFactories& factories, shell::ConfigManager& configs);
    void SetPanels(ui::UIManager* panels) { m_panels = panels; }
    EndlessGiftController* Controller() const;

private:
    class Feature final : public meta::main_screen::IEndlessGiftFeature,
                          public meta::main_screen::IMainScreenEntryProvider {
    public:
        explicit Feature(EndlessGiftComposition& owner);
        bool IsShown() const override;
        bool IsRed() const override;

    private:
        EndlessGiftComposition& m_owner;
        meta::main_screen::MainScreenEntryProviders::Registration m_registration;
    };

    EndlessGiftCompositionOptions m_options;
    Feature m_feature{*this};
    ui::UIManager* m_panels = nullptr;
    platform::Subscription m_changedListener;
};

} // namespace orvel::shop::endless
