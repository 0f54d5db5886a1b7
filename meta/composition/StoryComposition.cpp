/*
 * Owns the story's managers and connects them to the registry, the UI and the static service
 * holders. The constructor publishes the task port and the scene plot cleaner; FillSlots registers
 * factories, and the TaskManager factory runs Build, which loads the tables, makes the chapter,
 * plot, task and tutorial managers and only then attaches them to the port, screens, hooks and
 * services published earlier. Until that has happened, or if it stops early, the manager getters
 * return null and the start-task methods fall back to doing nothing. The destructor empties the
 * same holders before Parts destroys the managers.
 */
#include "meta/composition/StoryComposition.h"

#include "PBKxChapter.pb.h"
#include "PBKxPlayer.pb.h"
#include "PBKxPlot.pb.h"
#include "PBKxTask.pb.h"
#include "meta/composition/StoryAnalytics.h"
#include "meta/composition/StoryGameHooks.h"
#include "meta/composition/StoryPlayServices.h"
#include "meta/composition/StoryPlayerManagers.h"
#include "meta/composition/StoryPlotHooks.h"
#include "meta/composition/StoryScreens.h"
#include "meta/composition/StoryTasksPort.h"
#include "meta/makeup/play/variants/LimitMakeUpPlayEvent.h"
#include "meta/registry/OrvelGame.h"
#include "meta/rooms/RoomManager.h"
#include "meta/rooms/limited/LimitedRoomScreen.h"
#include "meta/story/gameplot/PlotPhotoServices.h"
#include "meta/story/plot/PlotPanelServices.h"
#include "meta/story/plot/PlotPresenter.h"
#include "meta/story/runner/MetaGamePlay.h"
#include "meta/story/runner/ScenePlotLoader.h"
#include "meta/story/seams/StoryServices.h"
#include "meta/story/tasks/ChapterManager.h"
#include "meta/story/tasks/PlotManager.h"
#include "meta/story/tasks/ScenePlotManager.h"
#include "meta/story/tasks/ScenePlotRegistry.h"
#include "meta/story/tasks/TaskManager.h"
#include "meta/story/tasks/UITutorialController.h"
#include "meta/story/tutorial/TutorialTargets.h"
#include "meta/story/tutorial/UITutorialView.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/CompilerWarnings.h"
#include "platform/core/Log.h"
#include "platform/core/Subscription.h"
#include "platform/ui/input/EventSystem.h"
#include "player/PlayerData.h"
#include "sdk/StoreView.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/popups/ViewManagerInstall.h"
#include "ui/framework/seams/UIServices.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvel::meta::composition {

using meta::registry::OrvelGame;

namespace log = platform::log;
namespace st = meta::story::tasks;
namespace cfg = ::Orvel::Match3::Config;

namespace {

// The story tables from the config service; nullopt (logged) when one is missing.
std::optional<st::StoryConfig> LoadTables(shell::ConfigManager& configs) {
    const auto* tasks = configs.Get<cfg::PBKxTasks>();
    const auto* chains = configs.Get<cfg::PBKxTasksChains>();
    const auto* groups = configs.Get<cfg::PBKxTaskGroups>();
    const auto* gifts = configs.Get<cfg::PBKxTaskGifts>();
    const auto* chapters = configs.Get<cfg::PBKxChapter>();
    const auto* plots = configs.Get<cfg::PBKxPlots>();
    // These six are dereferenced below, so one absent table stops the whole story. The suits and
    // characters are passed on as pointers and may be null.
    if (tasks == nullptr || chains == nullptr || groups == nullptr || gifts == nullptr || chapters == nullptr ||
        plots == nullptr) {
        log::Error("[Story] the story tables are incomplete: no story tasks run");
        return std::nullopt;
    }
    return st::StoryConfig{.tasks = *tasks,
                           .chains = *chains,
                           .groups = *groups,
                           .gifts = *gifts,
                           .chapters = *chapters,
                           .plots = *plots,
                           .suits = configs.Get<cfg::PBKxMakeUpSuits>(),
                           .characters = configs.Get<cfg::PBKxCharacters>()};
}

} // namespace

// Everything the story owns, in an order that matters, as members are built from the top and
// destroyed from the bottom. scenePlots precedes scenePlotLoader, which keeps its address, and
// both precede plotPresenter, whose hooks use them. The managers come after the screens and
// players they are given as seams, and tasks after the chapters and plots it refers to, so each is
// destroyed before what it depends on. The struct sits in a shared_ptr so that the overlay
// callback can tell whether it still exists.
ORVEL_GCC12_SUBOBJECT_LINKAGE_BEGIN
struct StoryComposition::Parts {
    Parts(const StoryCompositionOptions& options)
        : analytics(options.game), screens(options.game, options.panels), scenePlotLoader({.catalog = &options.catalog,
                                                                                           .registry = &scenePlots,
                                                                                           .plotRoot = options.plotRoot,
                                                                                           .scene = options.scene}),
          makeUp(StoryPlayServices(options.panels, options.catalog)),
          metaPlay(StoryPlayServices(options.panels, options.catalog)),
          limitedRoom({.panels = &options.panels, .catalog = &options.catalog, .localize = TableText}),
          plotPresenter(options.panels, StoryPlotHooks(options.panels, scenePlotLoader, scenePlots)) {}

    StoryAnalytics analytics;
    StoryScreens screens;
    st::ScenePlotRegistry scenePlots;
    meta::story::runner::ScenePlotLoader scenePlotLoader;
    meta::story::runner::MetaGamePlay makeUp;
    meta::story::runner::MetaPlayScreen metaPlay;
    meta::rooms::limited::LimitedRoomScreen limitedRoom;
    meta::story::plot::PlotPresenter plotPresenter;
    // Published by the constructor before there is a task manager; Build attaches the real one, so
    // its address can be handed out early.
    StoryTasksPort port;
    // This and hooks wrap the player state's own managers and hooks, which WithStory stores as
    // their inner ones.
    StoryPlayerManagers managers;
    StoryGameHooks hooks;
    // Empty until Build has loaded the tables. The managers are built from this object, so it is
    // declared before them and outlives them.
    std::optional<st::StoryConfig> tables;
    std::unique_ptr<st::ChapterManager> chapters;
    std::unique_ptr<st::PlotManager> plots;
    std::unique_ptr<st::TaskManager> tasks;
    std::unique_ptr<st::UITutorialController> tutorials;
    std::unique_ptr<sdk::StoreView> review;
    // Set only by InstallTouchFilter; the destructor uses it to know whether there is a filter to
    // remove.
    platform::ui::EventSystem* touchEvents = nullptr;
};
ORVEL_WARNINGS_END

StoryComposition::StoryComposition(StoryCompositionOptions options)
    : m_options(std::move(options)), m_parts(std::make_shared<Parts>(m_options)) {
    m_parts->hooks.activityList = m_options.activityList;
    st::ScenePlotManager::RegisterTypes();
    // The callback points into Parts, so the destructor replaces these services with an empty set.
    meta::story::plot::PlotPanelServices::Install(
        {.clearScenePlot = [scenes = &m_parts->scenePlotLoader](std::string_view name) { scenes->Clear(name); }});
    meta::story::StoryServices::SetTasks(&m_parts->port);
    ui::UIServices::SetTasks(&m_parts->port);
    // Asks the panel manager at each check, so it follows the controller that Build sets later.
    ui::ViewManagerInstall::SetTutorialCheck(
        [panels = &m_options.panels] { return panels->TutorialController().IsRunning(); });
}

StoryComposition::~StoryComposition() {
    OrvelGame& game = m_options.game;
    // A slot is cleared only while it still holds this object's manager; one that was set by
    // someone else is left alone.
    if (game.GetTaskManager() == m_parts->tasks.get()) {
        game.SetTaskManager(nullptr);
    }
    if (game.GetPlotManager() == m_parts->plots.get()) {
        game.SetPlotManager(nullptr);
    }
    if (game.GetChapterManager() == m_parts->chapters.get()) {
        game.SetChapterManager(nullptr);
    }
    // These holders are static and outlive this object, while their callbacks point at the
    // managers. They are emptied here, in the destructor body, because the managers still exist
    // until m_parts is released after it.
    st::ScenePlotServices::Install({});
    meta::story::gameplot::PlotPhotoServices::Install({});
    meta::story::plot::PlotPanelServices::Install({});
    if (m_parts->touchEvents != nullptr) {
        m_parts->touchEvents->SetTouchFilter({});
    }
    ui::ViewManagerInstall::SetTutorialCheck({});
    meta::story::tutorial::TutorialTargets::SetController(nullptr);
    m_options.panels.SetTutorialController(nullptr);
    ui::UIServices::SetTasks(nullptr);
    meta::story::StoryServices::SetTasks(nullptr);
    // The review is subscribed to the task manager's end event, so it goes while that manager is
    // still there.
    m_parts->review.reset();
    // The port, screens, managers and hooks drop their raw pointers before the objects behind them
    // are destroyed.
    m_parts->port.Attach(nullptr, nullptr);
    m_parts->screens.Attach(nullptr, nullptr, nullptr);
    m_parts->managers.tasks = nullptr;
    m_parts->hooks.tasks = nullptr;
}

void StoryComposition::FillSlots() {
    OrvelGame& game = m_options.game;
    // The task manager's slot makes all three managers: it comes first and needs the other two.
    game.SetFactory(OrvelGame::Slot::TaskManager, [this](OrvelGame& g) {
        // Build can return early without a player state or tables. The slot then stays empty and
        // the two factories below find nothing to publish either.
        Build();
        if (m_parts->tasks) {
            g.SetTaskManager(m_parts->tasks.get());
        }
    });
    game.SetFactory(OrvelGame::Slot::PlotManager, [this](OrvelGame& g) {
        // Only publishes what the TaskManager slot has built; the registry gets a plain pointer
        // and Parts keeps ownership.
        if (m_parts->plots) {
            g.SetPlotManager(m_parts->plots.get());
        }
    });
    game.SetFactory(OrvelGame::Slot::ChapterManager, [this](OrvelGame& g) {
        if (m_parts->chapters) {
            g.SetChapterManager(m_parts->chapters.get());
        }
    });
    // The store review after its task (the story keeps it).
    game.SetFactory(OrvelGame::Slot::Review, [this](OrvelGame&) {
        // The review object is made even when there is no story, but it listens for finished tasks
        // only if a task manager exists.
        m_parts->review = std::make_unique<sdk::StoreView>(
            sdk::StoreView::Options{.prefs = m_options.prefs, .review = m_options.storeReview});
        st::TaskManager* tasks = m_parts->tasks.get();
        if (tasks == nullptr) {
            return;
        }
        // The review receives a subscribe function: it passes in its handler and gets back a
        // callable that ends the subscription. The handler takes just the task's id, so the review
        // needs no knowledge of the task tables.
        m_parts->review->Init([tasks](std::function<void(int32_t)> onEndTask) -> sdk::StoreView::Unsubscribe {
            // Held through a shared_ptr so that copies of the returned callable all refer to one
            // subscription, and calling one of them ends it.
            auto subscription = std::make_shared<platform::Subscription>(tasks->OnEndTask.Subscribe(
                [onEndTask = std::move(onEndTask)](const cfg::PBKxTask& task) { onEndTask(task.id()); }));
            return [subscription] { subscription->Reset(); };
        });
    });
}

// Makes the managers in dependency order and publishes them only at the end. Both early returns
// come before any manager exists, so a failed build leaves them all null rather than some of them.
void StoryComposition::Build() {
    player::PlayerData* player = m_options.game.GetPlayerData();
    if (player == nullptr) {
        log::Error("[Story] no player state: no story tasks run");
        return;
    }
    if (std::optional<st::StoryConfig> tables = LoadTables(m_options.configs)) {
        m_parts->tables.emplace(*tables);
    } else {
        return;
    }
    // Works on a copy in which seams supplied by the caller win and only the empty ones get this
    // object's own. All three managers must receive the same set, so it is filled before the first
    // of them is made.
    st::StorySeams seams = m_options.seams;
    if (seams.analytics == nullptr) {
        seams.analytics = &m_parts->analytics;
    }
    if (seams.screens == nullptr) {
        seams.screens = &m_parts->screens;
    }
    // The room manager of the registry's earlier slot.
    if (seams.rooms == nullptr) {
        // This reads the registry once. The RoomManager slot has to run before the TaskManager
        // slot, or the seam is null for the managers' whole life.
        seams.rooms = m_options.game.GetRoomManager();
    }
    if (seams.makeUp == nullptr) {
        seams.makeUp = &m_parts->makeUp;
    }
    if (seams.metaPlay == nullptr) {
        seams.metaPlay = &m_parts->metaPlay;
    }
    if (seams.plots == nullptr) {
        seams.plots = &m_parts->plotPresenter;
    }
    if (seams.limitedRoom == nullptr) {
        seams.limitedRoom = &m_parts->limitedRoom;
    }
    // The limited make-up event's mark, as its controller keeps it (read at each ask).
    seams.limitMakeUpRunning = [] { return meta::makeup::play::variants::LimitMakeUpPlayEvent::Current().IsRunning(); };
    // Chapters play plots, but the plot manager is made just after them. The callback therefore
    // captures Parts and reads plots when it is called, which also means that it can't be used
    // while the chapter manager is being constructed.
    m_parts->chapters = std::make_unique<st::ChapterManager>(
        st::ChapterManagerContext{.tables = *m_parts->tables,
                                  .player = *player,
                                  .seams = seams,
                                  .playPlot = [parts = m_parts.get()](int32_t plotId, bool forceReplay) {
                                      return parts->plots->PlayPlot(plotId, forceReplay);
                                  }});
    m_parts->plots = std::make_unique<st::PlotManager>(
        st::PlotManagerContext{.tables = *m_parts->tables, .seams = seams, .nowMs = m_options.nowMs});
    // Comes last of the three because it takes the chapter and plot managers by dereferencing
    // them.
    m_parts->tasks = std::make_unique<st::TaskManager>(st::TaskManagerContext{.tables = *m_parts->tables,
                                                                              .player = *player,
                                                                              .chapters = *m_parts->chapters,
                                                                              .plots = *m_parts->plots,
                                                                              .seams = seams});
    st::TaskManager* tasks = m_parts->tasks.get();
    // The inMeta callback holds the raw task manager. tutorials is declared after tasks in Parts,
    // so the controller is destroyed first.
    m_parts->tutorials = std::make_unique<st::UITutorialController>(
        st::TutorialServices{.player = player, .inMeta = [tasks] { return tasks->IsInMeta(); }});
    // The booster tutorials, when the content has them (no menu tutorial table yet).
    if (m_options.catalog.Find(kFrontPropTutorials) != nullptr) {
        // The list is owned by this condition and is freed when the block ends.
        if (std::unique_ptr<cfg::PBTutorialList> frontProp = m_options.configs.GetFrontPropTutorials()) {
            m_parts->tutorials->InitTutorials({}, *frontProp);
        }
    }
    // Both holders take a raw pointer to the controller, and the destructor sets both back to
    // null.
    m_options.panels.SetTutorialController(m_parts->tutorials.get());
    meta::story::tutorial::TutorialTargets::SetController(m_parts->tutorials.get());
    ShowTutorialOverlay();
    // From here on, calls that came through the port, screens, managers and hooks before Build
    // reach real managers.
    m_parts->port.Attach(tasks, m_parts->chapters.get());
    m_parts->screens.Attach(tasks, m_parts->chapters.get(), m_parts->tutorials.get());
    m_parts->managers.tasks = tasks;
    m_parts->hooks.tasks = tasks;
    st::PlotManager* plots = m_parts->plots.get();
    st::UITutorialController* tutorials = m_parts->tutorials.get();
    // The callbacks hold raw pointers to the plot, task and tutorial managers, so they are valid
    // only until the destructor installs an empty set. The player is looked up through the
    // registry each time instead.
    st::ScenePlotServices::Install(
        {.runner = m_options.scriptHost,
         .playPlot = [plots](int32_t plotId, bool forceReplay) { return plots->PlayPlot(plotId, forceReplay); },
         .enablePlayButton = EnableMainPlayButton,
         .player = [game = &m_options.game] { return game->GetPlayerData(); },
         .taskData = [tasks](int32_t taskId) { return tasks->GetTaskData(taskId); },
         .fireTutorialWhenFinishTask =
             [tutorials](const cfg::PBKxTask& task) { tutorials->FireTutorialWhenFinishTaskIfNeed(task); }});
    // The plot photo step: the player's stars and photo marks, the tasks' star costs.
    meta::story::gameplot::PlotPhotoServices::Install(
        {.stars = [game = &m_options.game] { return game->GetPlayerData() ? game->GetPlayerData()->Star() : 0; },
         .photoTakenAt =
             [game = &m_options.game](int32_t stepId) {
                 // Gives 0 for no player state, no data or no entry. With take_photos holding {12:
                 // 3}, step 12 gives 3 and step 13 gives 0, so a stored 0 can't be told from a
                 // photo never taken.
                 const player::PlayerData* data = game->GetPlayerData();
                 if (data == nullptr || data->Data() == nullptr) {
                     return 0;
                 }
                 const auto it = data->Data()->take_photos().find(stepId);
                 return it == data->Data()->take_photos().end() ? 0 : it->second;
             },
         .markPhotoTaken =
             [game = &m_options.game](int32_t stepId, int32_t stepIndex) {
                 // Adds the entry or overwrites an earlier index for the same step; without player
                 // data the mark is dropped.
                 if (player::PlayerData* data = game->GetPlayerData(); data != nullptr && data->Data() != nullptr) {
                     (*data->Data()->mutable_take_photos())[stepId] = stepIndex;
                 }
             },
         .tasks = [tables = &m_parts->tables] { return *tables ? &(*tables)->tasks : nullptr; }});
}

// The tutorials' overlay above every panel, following the controller.
void StoryComposition::ShowTutorialOverlay() {
    // The overlay is optional: with no parent or no such asset the tutorial controller still runs,
    // only its view is absent.
    if (m_options.overlayParent == nullptr || m_options.catalog.Find(kTutorialOverlay) == nullptr) {
        log::Info("[Story] no tutorial overlay: tutorial steps are not drawn");
        return;
    }
    platform::assets::InstantiateHandle handle =
        m_options.catalog.InstantiateAsync(kTutorialOverlay, m_options.overlayParent);
    // Instantiation can finish after this object has gone, so the callback captures no this. The
    // weak pointer to Parts tells whether the raw tutorials pointer is still good; the catalog has
    // no such test and must outlive the request.
    handle.OnCompleted([handle, catalog = &m_options.catalog, tutorials = m_parts->tutorials.get(),
                        alive = std::weak_ptr<Parts>(m_parts)]() mutable {
        // The object is read out of the handle before the handle is released, and the release
        // happens on every path, also when nothing was created.
        platform::GameObject* overlay = handle.Result().Get();
        catalog->Release(handle);
        auto* view = overlay != nullptr ? overlay->GetComponent<meta::story::tutorial::UITutorialView>() : nullptr;
        // If Parts has expired, the controller went with it and the view is left without one.
        if (view != nullptr && !alive.expired()) {
            view->SetController(tutorials);
        }
    });
}

// Puts the story's managers and hooks in front of the given ones, which stay reachable as inner.
// Pass services that are not wrapped yet: with already wrapped ones, inner would point at the
// wrapper itself. The result points into Parts, so it is usable only while this object lives.
player::PlayerDataServices StoryComposition::WithStory(player::PlayerDataServices services) {
    m_parts->managers.inner = services.managers;
    m_parts->hooks.inner = services.hooks;
    services.managers = &m_parts->managers;
    services.hooks = &m_parts->hooks;
    return services;
}

void StoryComposition::InitTasks() {
    // Does nothing when Build made no task manager, so the login road can call it in either case.
    if (st::TaskManager* tasks = Tasks()) {
        tasks->Init();
    }
}

bool StoryComposition::NeedPlayStartPlot() const {
    st::TaskManager* tasks = Tasks();
    // A start task that is not in the tables counts as nothing to play, so the caller does not
    // wait for a plot that can't run.
    return tasks != nullptr && tasks->GetTaskData(st::kStartTaskId) != nullptr &&
           !tasks->IsTaskComplete(st::kStartTaskId);
}

// Names that are no panel asset are left out.
std::vector<platform::assets::AssetHandle> StoryComposition::PreloadStartTask() {
    // The handles pass to the caller; nothing here keeps or releases them. The list is empty
    // without a task manager and shorter than the name list when some panels are not in the
    // catalog.
    std::vector<platform::assets::AssetHandle> handles;
    st::TaskManager* tasks = Tasks();
    if (tasks == nullptr) {
        return handles;
    }
    for (const std::string& name : tasks->PreloadTask(st::kStartTaskId)) {
        // The task gives bare panel names, while the catalog is searched by the asset folder
        // followed by the name.
        const std::string address = std::string(ui::UIManager::kAssetFolder) + name;
        if (m_options.catalog.Find(address) == nullptr) {
            log::Info("[Story] the first task's panel {} is not built: not loaded ahead", name);
            continue;
        }
        handles.push_back(m_options.catalog.LoadAssetAsync(address));
    }
    return handles;
}

void StoryComposition::ExecuteStartTask(std::function<void()> onEnd) {
    st::TaskManager* tasks = Tasks();
    if (tasks == nullptr) {
        // The end is reported at once so the caller isn't left waiting for a story that never
        // starts. onEnd may be empty, and calling an empty std::function throws, hence the test
        // here and in the continuation.
        if (onEnd) {
            onEnd();
        }
        return;
    }
    log::Info("[Story] the first story task {} starts", st::kStartTaskId);
    tasks->ExecuteTask(st::kStartTaskId);
    // Read after ExecuteTask, which starts the task, so that the continuation is tied to this
    // run's flow.
    platform::Task<void> flow = tasks->CurrentFlow();
    flow.ContinueWith([onEnd = std::move(onEnd)] {
        if (onEnd) {
            onEnd();
        }
    });
}

void StoryComposition::InstallTouchFilter(platform::ui::EventSystem& events) {
    // Remembered so the destructor can remove the filter, which means the event system must
    // outlive this object.
    m_parts->touchEvents = &events;
    events.SetTouchFilter([panels = &m_options.panels](platform::ui::Vector2 point) {
        // The controller is looked up for each touch. That lets the filter be installed before
        // Build has made the story's own controller.
        return panels->TutorialController().LetTouchThrough(point);
    });
}

st::TaskManager* StoryComposition::Tasks() const {
    // Null until the TaskManager slot has run Build with success; the chapter, plot and tutorial
    // getters below follow the same rule.
    return m_parts->tasks.get();
}

st::ChapterManager* StoryComposition::Chapters() const {
    return m_parts->chapters.get();
}

st::PlotManager* StoryComposition::Plots() const {
    return m_parts->plots.get();
}

st::UITutorialController* StoryComposition::Tutorials() const {
    return m_parts->tutorials.get();
}

meta::story::runner::ScenePlotLoader& StoryComposition::ScenePlots() const {
    // The loader and the registry are made with Parts, not by Build, so they can be returned as
    // references even when no story tables were loaded.
    return m_parts->scenePlotLoader;
}

st::ScenePlotRegistry& StoryComposition::ScenePlotRegistry() const {
    return m_parts->scenePlots;
}

} // namespace orvel::meta::composition
