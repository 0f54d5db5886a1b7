#pragma once
// The flip-card treasure hunt in the running program: the controller's slot factory (over the activity
// framework's screens, the panel manager and the preferences), the level screens' answers (tokens of a won
// level, the level-won entry), the main screen's entry (its provider under main_entries::kFlipCard), the
// access jump's FlipCard kind and the panel types. The activity list's entries of id 30 reach the
// controller through the dispatcher's routing of its slot.
//
//   FlipCardComposition flipCard({.player = ..., .configs = &configs, .activities = &activities,
//                                 .panels = ..., .prefs = &prefs});
//   flipCard.AddFactories(factories);                 // the player state's factories
//
// What it installs it removes again when it goes. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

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

namespace orvel::liveops::flip_card {

class FlipCardController;

// The prefab components of the flip card's panels and widgets.
void RegisterFlipCardTypes();

struct FlipCardCompositionOptions {
    std::function<player::PlayerData*()> player = {};
    shell::ConfigManager* configs = nullptr;
    activity::ActivityComposition* activities = nullptr;
    std::function<ui::UIManager*()> panels = {};
    platform::prefs::Preferences* prefs = nullptr;
    // The seed of the boards' draws (a repeatable run); empty: a random seed per board panel.
    std::optional<uint32_t> boardSeed = {};
};

class FlipCardComposition {
public:
    explicit FlipCardComposition(FlipCardCompositionOptions options);
    ~FlipCardComposition();
    FlipCardComposition(const FlipCardComposition&) = delete;
    FlipCardComposition& operator=(const FlipCardComposition&) = delete;

    void AddFactories(player::FeatureFactories& factories);
    // Null before the player state exists.
    FlipCardController* Controller() const;

private:
    class LiveOps;
    class LevelEvents;
    class Feature;
    class Access;

    FlipCardCompositionOptions m_options;
    std::unique_ptr<LiveOps> m_liveOps;
    std::unique_ptr<LevelEvents> m_levelEvents;
    std::unique_ptr<Feature> m_feature;
    std::unique_ptr<Access> m_access;
};

} // namespace orvel::liveops::flip_card
