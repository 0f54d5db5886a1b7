#pragma once
// The task bubbles and the bubble-task screen in the running program: their services, installed once the
// story's managers exist (the registry's slots run after start-up), and removed again when it goes. The
// room's close action is the registry's room manager's current room's (the bubbles' furniture change is
// installed on the bubble task by the rooms' composition).
//
//   BubbleComposition bubbles({.game = game, .configs = configs, .catalog = catalog, .story = *story});
//   engine.AddFrameHook(FramePhase::EndOfFrame, [&] { bubbles.Tick(); });
//
// Each frame it also writes one line when the pieces the loaded room shows have changed ("[Room] room 16
// shows: Old_Sofa, Rug"), which the window tests read. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

namespace orvel::platform::assets {
class AssetCatalog;
}

namespace orvel::shell {
class ConfigManager;
}
namespace orvel::meta::registry {
class OrvelGame;
}
namespace orvel::meta::composition {

class StoryComposition;

struct BubbleCompositionOptions {
    meta::registry::OrvelGame& game;
    shell::ConfigManager& configs;
    platform::assets::AssetCatalog& catalog;
    StoryComposition& story;
};

class BubbleComposition {
public:
    explicit BubbleComposition(BubbleCompositionOptions options);
    ~BubbleComposition();
    BubbleComposition(const BubbleComposition&) = delete;
    BubbleComposition& operator=(const BubbleComposition&) = delete;

    // Installs the services once the task manager and the player state exist; true from then on.
    bool InstallWhenReady();
    // InstallWhenReady, then the room's report.
    void Tick();

private:
    void ReportRoom();

    BubbleCompositionOptions m_options;
    bool m_installed = false;
    std::string m_shownPieces;
    int32_t m_shownRoom = 0;
    std::vector<bool> m_shownActive;
};

} // namespace orvel::meta::composition
