#pragma once
// The big exchange in the running program: the controller's slot factory (over the activity framework's
// screens and the preferences), the level screens' answers (tokens only while it runs, the level-won card),
// the main screen's entry (shown, icon, press and changes), the access jump's BigExchange kind and the panel
// types. The activity list's entries of id 24 reach the controller through the dispatcher's routing of its
// slot.
//
//   BigExchangeComposition exchange({.player = ..., .configs = &configs, .activities = &activities,
//                                    .prefs = &preferences, .panels = [&] { return services.panels; }});
//   exchange.AddFactories(factories);                // the player state's factories
//
// What it installs it removes again when it goes. Main thread only.

#include <functional>
#include <memory>
#include <string_view>

namespace orvel::player {
class FeatureFactories;
class PlayerData;
} // namespace orvel::player
namespace orvel::platform::prefs {
class Preferences;
}
namespace orvel::shell {
class ConfigManager;
}
namespace orvel::ui {
class UIManager;
}
namespace orvel::liveops::activity {
class ActivityComposition;
}

namespace orvel::liveops::big_exchange {

class BigExchangeController;

// The prefab components of the exchange's panels.
void RegisterBigExchangeTypes();

// A skin named by the event config opens only when it is one of the class's panel names and its asset is
// in the catalog.
bool IsPanelSkin(std::string_view panelClass, std::string_view uiName);

struct BigExchangeCompositionOptions {
    std::function<player::PlayerData*()> player = {};
    shell::ConfigManager* configs = nullptr;
    activity::ActivityComposition* activities = nullptr;
    platform::prefs::Preferences* prefs = nullptr;
    std::function<ui::UIManager*()> panels = {};
};

class BigExchangeComposition {
public:
    explicit BigExchangeComposition(BigExchangeCompositionOptions options);
    ~BigExchangeComposition();
    BigExchangeComposition(const BigExchangeComposition&) = delete;
    BigExchangeComposition& operator=(const BigExchangeComposition&) = delete;

    void AddFactories(player::FeatureFactories& factories);
    // Null before the player state exists.
    BigExchangeController* Controller() const;

private:
    class LiveOps;
    class LevelEvents;
    class Feature;
    class Access;

    void ShowPanel(std::string_view panelClass, std::string_view uiName, bool push) const;

    BigExchangeCompositionOptions m_options;
    std::unique_ptr<LiveOps> m_liveOps;
    std::unique_ptr<LevelEvents> m_levelEvents;
    std::unique_ptr<Feature> m_feature;
    std::unique_ptr<Access> m_access;
};

} // namespace orvel::liveops::big_exchange
