#pragma once
// The story's managers in the running program: the chapter, plot and task managers and the tutorial
// controller, made in the registry's slots once the player state exists, and the places that reach them
// (the login road, the player state's cheat and running-list hooks, the main screen's task press and hints,
// the panel manager's tutorial slot, the touch filter, the pop-up queue's tutorial check and the store
// review after its task).
//
//   StoryComposition story({.game = game, .configs = configs, .panels = uiManager, .catalog = catalog});
//   story.FillSlots();                                     // before OrvelGame::Init runs the slots
//   options.services = story.WithStory(options.services);  // in the player state's factory
//   loginServices.taskInit = [&] { story.InitTasks(); };  // the login road's: InitTasks, PreloadStartTask, ...
//   story.InstallTouchFilter(uiSystem.GetEventSystem());
//
// The rooms are the registry's room manager (its slot runs first); a seam the options leave empty is the
// composition's own (the analytics records, the screens, the make-up and meta play screens, the limited
// room's screen, the plot panels). Whatever it installs, and the registry's pointers to its managers, it
// removes again when it goes. Main thread only.

#include "meta/story/tasks/StorySeams.h"
#include "platform/assets/AssetCatalog.h"
#include "player/PlayerDataServices.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace orvel::platform {
class GameObject;
class Scene;
} // namespace orvel::platform
namespace orvel::platform::prefs {
class Preferences;
}
namespace orvel::platform::services {
class ServiceSink;
}
namespace orvel::platform::ui {
class EventSystem;
}
namespace orvel::ui {
class UIManager;
}
namespace orvel::meta::story::runner {
class ScenePlotLoader;
}
namespace orvel::meta::story::tasks {
class ChapterManager;
class PlotManager;
class ScenePlotRegistry;
class TaskManager;
class UITutorialController;
} // namespace orvel::meta::story::tasks

namespace orvel::shell {
class ConfigManager;
}
namespace orvel::meta::registry {
class OrvelGame;
}
namespace orvel::meta::composition {

struct StoryCompositionOptions {
    meta::registry::OrvelGame& game;
    shell::ConfigManager& configs;
    ui::UIManager& panels;
    platform::assets::AssetCatalog& catalog;
    // Where scene plots go while no room gives them a plot root; null: scene roots.
    platform::Scene* scene = nullptr;
    // The loaded room's plot root (null while none is loaded); empty: never a room's.
    std::function<platform::GameObject*()> plotRoot = {};
    // The panels' root: the tutorial overlay goes on it, above them. Null: no overlay.
    platform::GameObject* overlayParent = nullptr;
    // The "StoreViewReviewed" mark; null: the review is never asked for.
    platform::prefs::Preferences* prefs = nullptr;
    // The platform's review prompt; null: none.
    platform::services::ServiceSink* storeReview = nullptr;
    // Milliseconds of the game clock (the plots' skip times).
    std::function<int64_t()> nowMs = [] { return int64_t{0}; };
    // Where the long scene scripts run: an object that lives for the whole process (the start-up object's).
    // Empty, or null: each on its step's own object.
    std::function<platform::GameObject*()> scriptHost = {};
    // The activity list as the player state's hooks take it, before the story's own (the theme packs).
    std::function<void(const ::pb::GetAllActivitysReply&)> activityList = {};
    // The screens and rooms above the managers; an empty one is the managers' stand-in.
    meta::story::tasks::StorySeams seams = {};
};

class StoryComposition {
public:
    explicit StoryComposition(StoryCompositionOptions options);
    ~StoryComposition();
    StoryComposition(const StoryComposition&) = delete;
    StoryComposition& operator=(const StoryComposition&) = delete;

    // The registry's TaskManager, PlotManager, ChapterManager and Review slots.
    void FillSlots();
    // The player state's services with the story's cheat and running-list hooks in front of `services`'
    // own (which keep every other call).
    player::PlayerDataServices WithStory(player::PlayerDataServices services);
    // What the login road asks of the story: the managers' Init after the save loads; whether the first task
    // still has to play; the first task's panels loaded ahead; the first task played at the hand-over
    // (`onEnd` runs when its flow ends, however it ends, and at once without a task manager).
    void InitTasks();
    bool NeedPlayStartPlot() const;
    std::vector<platform::assets::AssetHandle> PreloadStartTask();
    void ExecuteStartTask(std::function<void()> onEnd);
    // Touches go through the shown tutorial step's filter.
    void InstallTouchFilter(platform::ui::EventSystem& events);

    // Null until the slots have run (or when the story tables are missing).
    meta::story::tasks::TaskManager* Tasks() const;
    meta::story::tasks::ChapterManager* Chapters() const;
    meta::story::tasks::PlotManager* Plots() const;
    meta::story::tasks::UITutorialController* Tutorials() const;
    // The scene plots the plot steps place.
    meta::story::runner::ScenePlotLoader& ScenePlots() const;
    // The placed scene plots by name.
    meta::story::tasks::ScenePlotRegistry& ScenePlotRegistry() const;

private:
    static constexpr std::string_view kTutorialOverlay = "UI/UI_TutorialOverlay";
    static constexpr std::string_view kFrontPropTutorials = "Configs/PBTutorialList_frontprop";
    struct Parts;
    void Build();
    void ShowTutorialOverlay();

    StoryCompositionOptions m_options;
    std::shared_ptr<Parts> m_parts;
};

} // namespace orvel::meta::composition
