#pragma once
// The puzzle event in the running program: the controller's slot factory (over the activity framework's
// panel push and the engine's frame time), the level screens' answers (whether a puzzle runs, the level-won
// panel's puzzle widget opening the panel) and the panel types. The board's puzzle poster and the debug
// console's puzzle button reach the controller through its slot.
//
//   PuzzleComposition puzzle({.player = ..., .configs = &configs, .activities = &activities, .deltaTime = ...});
//   puzzle.AddFactories(factories);                   // the player state's factories
//
// What it installs it removes again when it goes. Main thread only.

#include <functional>
#include <memory>

namespace orvel::player {
class FeatureFactories;
class PlayerData;
} // namespace orvel::player
namespace orvel::shell {
class ConfigManager;
}
namespace orvel::liveops::activity {
class ActivityComposition;
}

namespace orvel::liveops::puzzle {

class PuzzleActivityCtrl;

// The prefab components of the puzzle panel.
void RegisterPuzzleTypes();

struct PuzzleCompositionOptions {
    std::function<player::PlayerData*()> player = {};
    shell::ConfigManager* configs = nullptr;
    activity::ActivityComposition* activities = nullptr;
    std::function<double()> deltaTime = {};
};

class PuzzleComposition {
public:
    explicit PuzzleComposition(PuzzleCompositionOptions options);
    ~PuzzleComposition();
    PuzzleComposition(const PuzzleComposition&) = delete;
    PuzzleComposition& operator=(const PuzzleComposition&) = delete;

    void AddFactories(player::FeatureFactories& factories);
    // Null before the second stage of the player state.
    PuzzleActivityCtrl* Controller() const;

private:
    class LevelEvents;

    PuzzleCompositionOptions m_options;
    std::unique_ptr<LevelEvents> m_levelEvents;
};

} // namespace orvel::liveops::puzzle
