#pragma once
// The task map in the running program: its services, installed once the story's managers exist (the
// registry's slots run after start-up), and removed again when it goes.
//
//   TaskMapComposition taskMap({.game = game, .configs = configs, .panels = uiManager, .story = *story});
//   engine.AddFrameHook(FramePhase::EndOfFrame, [&] { taskMap.InstallWhenReady(); });
//
// The build review goes through the registry's room manager. Main thread only.

#include <string>

namespace orvel::ui {
class UIManager;
}

namespace orvel::shell {
class ConfigManager;
}
namespace orvel::meta::registry {
class OrvelGame;
}
namespace orvel::meta::composition {

class StoryComposition;

struct TaskMapCompositionOptions {
    meta::registry::OrvelGame& game;
    shell::ConfigManager& configs;
    ui::UIManager& panels;
    StoryComposition& story;
    // The game's page in the social app (the "social_page_link" setting).
    std::string socialPageLink;
};

class TaskMapComposition {
public:
    explicit TaskMapComposition(TaskMapCompositionOptions options);
    ~TaskMapComposition();
    TaskMapComposition(const TaskMapComposition&) = delete;
    TaskMapComposition& operator=(const TaskMapComposition&) = delete;

    // Installs the services once the managers and the player state exist; true from then on.
    bool InstallWhenReady();

private:
    TaskMapCompositionOptions m_options;
    bool m_installed = false;
};

} // namespace orvel::meta::composition
