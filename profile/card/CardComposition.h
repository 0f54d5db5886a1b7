#pragma once
// The player card family in the running program: its prefab components and the services the card, the
// rename panel and the praise-back controller use.
//
//   CardComposition cards({.filter = [&](std::string& text) { words.Filter(text); },
//                          .languageId = [&] { return local.curLanguageID(); }}, player);   // installs itself
//   CardComposition::AddFactories(factories, configs, showTip);                           // the player state's
//
// What it installs it removes again when it goes. Main thread only.

#include "meta/main_screen/entries/MainScreenFeatures.h"
#include "profile/widgets/CardServices.h"

#include <functional>
#include <string>

namespace orvel::player {
class FeatureFactories;
class PlayerData;
} // namespace orvel::player
namespace orvel::shell {
class ConfigManager;
}

namespace orvel::profile::card {

// The prefab components of the card family's panels and widgets.
void RegisterCardTypes();

class CardComposition {
public:
    // `player`: the live player state (whose praise-back controller the main screen allows), null before.
    explicit CardComposition(widgets::CardServices services, std::function<player::PlayerData*()> player = {});
    ~CardComposition();
    CardComposition(const CardComposition&) = delete;
    CardComposition& operator=(const CardComposition&) = delete;

    // The player state's praise-back controller; its toasts go to `showTip`.
    static void AddFactories(player::FeatureFactories& factories, shell::ConfigManager& configs,
                             std::function<void(const std::string& text)> showTip);

private:
    // The main screen's switch, forwarded to the live player state's controller.
    class PraiseBack final : public meta::main_screen::IPraiseBackFeature {
    public:
        explicit PraiseBack(std::function<player::PlayerData*()> player) : m_player(std::move(player)) {}
        void SetCanPopPraiseBack(bool can) override;

    private:
        std::function<player::PlayerData*()> m_player;
    };

    PraiseBack m_praiseBack;
};

} // namespace orvel::profile::card
