#include "meta/composition/StoryComposition.h"

#include "PBKxChapter.pb.h"
#include "PBKxPlot.pb.h"
#include "PBKxTask.pb.h"
#include "PBKxTaskGroupMap.pb.h"
#include "analytics/records/OnboardingEvents.h"
#include "app/startup/Launch.h"
#include "app/startup/OrvelGame.h"
#include "app/startup/UIKxLogin.h"
#include "meta/main_screen/main/UIKxMain.h"
#include "meta/makeup/play/variants/LimitMakeUpPlayEvent.h"
#include "meta/rooms/RoomManager.h"
#include "meta/rooms/limited/LimitedRoomScreen.h"
#include "meta/story/gameplot/PlotPhotoServices.h"
#include "meta/story/plot/PlotPanelServices.h"
#include "meta/story/plot/PlotPresenter.h"
#include "meta/story/plot/UIKxComicPlot.h"
#include "meta/story/react/UIReactDialogSystem.h"
#include "meta/story/runner/MetaGamePlay.h"
#include "meta/story/runner/ScenePlotLoader.h"
#include "meta/story/seams/StoryServices.h"
#include "meta/story/taskmap/UIChapterCompletePlot.h"
#include "meta/story/taskmap/UITaskMap.h"
#include "meta/story/tasks/ChapterManager.h"
#include "meta/story/tasks/PlotManager.h"
#include "meta/story/tasks/ScenePlotManager.h"
#include "meta/story/tasks/ScenePlotRegistry.h"
#include "meta/story/tasks/TaskManager.h"
#include "meta/story/tasks/UITutorialController.h"
#include "meta/story/tutorial/TutorialTargets.h"
#include "meta/story/tutorial/TutorialTrigger.h"
#include "meta/story/tutorial/UITutorialView.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/CompilerWarnings.h"
#include "platform/core/Log.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/input/EventSystem.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/UISystem.h"
#include "player/LocalPlayer.h"
#include "player/PlayerData.h"
#include "sdk/StoreView.h"
#include "shell/config/ConfigManager.h"
#include "shell/storage/LocalData.h"
#include "shop/themepack/ThemePackComposition.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/popups/ViewManagerInstall.h"
#include "ui/framework/reward/CommonRewardPopPanel.h"
#include "ui/framework/seams/UIServices.h"

#include <optional>
#include <string>
#include <vector>

namespace orvel::meta::composition {

namespace log = platform::log;
namespace st = meta::story::tasks;
namespace cfg = ::Orvel::Match3::Config;

namespace {

// The story's analytics records.
class StoryAnalytics final : public st::IStoryAnalytics {
public:
    explicit StoryAnalytics(app::OrvelGame& game) : m_game(game) {}
    void TaskEvent(std::string_view name, const st::TaskEventData& data) override {
        analytics::OnboardingEvents::SendTask(data.task_id, name, data.star);
    }
    void MetaEvent(const st::MetaEventData& data) override {
        analytics::OnboardingEvents::SendMetaSkip(data.story_id, data.skip_number, data.skip_id,
                                                  static_cast<int32_t>(data.skip_time));
    }
    void UploadUserData() override {
        if (player::PlayerData* player = m_game.GetPlayerData()) {
            player->UploadUserData();
        }
    }

private:
    app::OrvelGame& m_game;
};

// The story's screens over the panel manager: the reward pop-up, the main screen's hint, the task map and
// the unlock records. The task map and the season page are pages of one panel of their own (UITaskMap).
class StoryScreens final : public st::IStoryScreens {
public:
    StoryScreens(app::OrvelGame& game, ui::UIManager& panels) : m_game(game), m_panels(panels) {}

    platform::Task<void> ShowTaskReward(std::span<const std::pair<int32_t, int32_t>> items) override {
        // The settlement has granted the items: the pop-up only shows them.
        platform::TaskCompletionSource<bool> closed;
        platform::Task<bool> waiting = closed.GetTask();
        ui::CommonRewardPopPanel::OpenParam param;
        for (const auto& [id, count] : items) {
            param.Rewards.push_back({id, count});
        }
        param.TitleKey = st::kTaskRewardKey;
        param.CloseCallBack = [closed]() mutable { closed.TrySetResult(true); };
        const std::string& name = ui::UIManager::UIInfo<ui::CommonRewardPopPanel>::Name();
        if (name.empty() || m_panels.Catalog() == nullptr ||
            m_panels.Catalog()->Find(std::string(ui::UIManager::kAssetFolder) + name) == nullptr) {
            log::Info("[Story] no reward pop-up: the task's gift is granted without it");
            co_return;
        }
        m_panels.Open(name, std::any(std::move(param)));
        co_await waiting;
    }
    void SetHintTask(int32_t taskId) override {
        st::TaskManager* tasks = m_tasks;
        const cfg::PBKxTask* task = tasks != nullptr ? tasks->GetTaskData(taskId) : nullptr;
        // The tables outlive the main screen: the hint holds the row without owning it.
        meta::story::UIKxMain::hintTask =
            task != nullptr ? std::shared_ptr<const cfg::PBKxTask>(std::shared_ptr<void>(), task) : nullptr;
    }
    // The season page, on the chapter the story has come to.
    void OpenSeasonPage() override {
        namespace taskmap = meta::story::taskmap;
        m_panels.Push(taskmap::UITaskMap::kPanelName,
                      std::any(taskmap::UITaskMap::OpenParam{
                          .openUI = st::TaskMapPage::Season,
                          .episodeId = m_chapters != nullptr ? m_chapters->CurrentChapter() : 0}));
    }
    void RecordUnlockEffect(int32_t chapterId, int32_t bit) override {
        player::LocalPlayer* local = m_game.GetLocalPlayer();
        if (local == nullptr) {
            return;
        }
        if (bit == kSeasonPageBit) {
            local->Local().RecordUnlockEffect2UIChapter(chapterId);
        } else if (bit == kTaskMapCartoonBit) {
            local->Local().RecordUnlockEffect2UITaskGroupChapter(chapterId);
        }
    }
    void HideTaskMap() override { SetTaskMapActive(false); }
    void ShowTaskMap() override { SetTaskMapActive(true); }
    void CloseTaskMap() override {
        if (m_panels.IsLoaded(st::kTaskMapPanel)) {
            m_panels.Close(st::kTaskMapPanel);
        }
    }
    void OnTaskFinished(const cfg::PBKxTask& task) override {
        meta::story::tutorial::TutorialTrigger::UpdateTrigger();
        if (m_tutorials != nullptr) {
            m_tutorials->FireTutorialWhenFinishTaskIfNeed(task);
        }
    }

    void Attach(st::TaskManager* tasks, st::ChapterManager* chapters, st::UITutorialController* tutorials) {
        m_tasks = tasks;
        m_chapters = chapters;
        m_tutorials = tutorials;
    }

private:
    static constexpr int32_t kSeasonPageBit = 4;
    static constexpr int32_t kTaskMapCartoonBit = 8;

    void SetTaskMapActive(bool active) {
        if (ui::UIBase* map = m_panels.GetPanel(st::kTaskMapPanel)) {
            map->GetGameObject()->SetActive(active);
        }
    }

    app::OrvelGame& m_game;
    ui::UIManager& m_panels;
    st::TaskManager* m_tasks = nullptr;
    st::ChapterManager* m_chapters = nullptr;
    st::UITutorialController* m_tutorials = nullptr;
};

// A text of a string table from the UI's localization; the key itself while there is none.
std::string TableText(std::string_view table, std::string_view key) {
    const platform::ui::UISystem* ui = platform::ui::UISystem::Current();
    const platform::l10n::Localization* localization = ui != nullptr ? ui->GetLocalization() : nullptr;
    if (localization != nullptr && localization->FindEntry(table, key) != nullptr) {
        return localization->GetString(table, key);
    }
    return std::string(key);
}

void EnableMainPlayButton(bool enabled) {
    if (meta::story::UIKxMain* main = meta::story::UIKxMain::Instance()) {
        main->EnablePlayButton(enabled);
    }
}

// The rename step of a plot (renamePop 1): the player's rename panel when its class is built, awaited until
// it closes with the chosen name; without it the plot goes on and its lines show the shown name.
platform::Task<void> RenamePlayer(ui::UIManager& panels) {
    constexpr std::string_view kRenameClass = "UIPlayerRenamePanel";
    const ui::PanelNames* names = ui::PanelNameTable::Find(kRenameClass);
    const std::string name = names != nullptr ? names->Name : std::string();
    if (platform::ui::ComponentRegistry::Find(kRenameClass) == nullptr || name.empty() || panels.Catalog() == nullptr ||
        panels.Catalog()->Find(std::string(ui::UIManager::kAssetFolder) + name) == nullptr) {
        log::Info("[Story] no rename panel: the plot goes on with the shown name");
        co_return;
    }
    // The listener holds the only producer: when the panel manager goes first (the program ends on the
    // panel), the wait is abandoned and this frame freed.
    platform::TaskCompletionSource<bool> closed;
    platform::Task<bool> waiting = closed.GetTask();
    const auto listener =
        panels.OnCloseUI().AddListener([closed = std::move(closed), name](const std::string& closing) mutable {
            if (closing == name) {
                closed.TrySetResult(true);
            }
        });
    ui::UIManager::Handle handle = panels.Push(name);
    if (handle.IsValid()) {
        co_await handle;
    }
    if (handle.IsValid() && handle.Status() == platform::assets::AsyncStatus::Succeeded) {
        co_await waiting;
    } else {
        log::Error("[Story] the rename panel {} did not open: the plot goes on with the shown name", name);
    }
    panels.OnCloseUI().RemoveListener(listener);
}

// The plot panels' step players, with the scene plots a comic step names, the rename panel and the reaction
// messages.
meta::story::plot::PlotPresenterHooks PlotHooks(ui::UIManager& panels, meta::story::runner::ScenePlotLoader& scenes,
                                                const st::ScenePlotRegistry& registry) {
    namespace plot = meta::story::plot;
    return {.playScenePlot =
                [&panels, &scenes](const cfg::PBKxPlot& step, st::PlotContext& context) {
                    // The script's end skips the comic step in use, as its skip button does. A scene plot's
                    // step ends at once, so the skip outlives the plot: it reaches the panel that showed the
                    // step while that panel still shows a step of the same scene plot.
                    const platform::ObjectRef<plot::UIKxComicPlot> shown(
                        panels.Get<plot::UIKxComicPlot>(plot::PlotPresenter::kComicPanel));
                    *context.ComicAutoSkip = [shown, scenePlot = step.sceneplot()] {
                        plot::UIKxComicPlot* comic = shown.Get();
                        if (comic != nullptr && comic->PlotData() != nullptr &&
                            comic->PlotData()->sceneplot() == scenePlot) {
                            comic->AutoSkip();
                        }
                    };
                    scenes.PlayScenePlot(step, &context, context.Replay, false);
                },
            // The chapter-complete step's panel (the presenter plays the interactive steps itself).
            .playOtherStep = [&panels](const cfg::PBKxPlot& step, st::PlotContext&) -> platform::Task<void> {
                return meta::story::taskmap::UIChapterCompletePlot::Play(panels, step);
            },
            .renamePlayer = [&panels] { return RenamePlayer(panels); },
            .showReactions =
                [](std::span<const cfg::PBKxPlot* const> steps) {
                    meta::story::UIReactDialogSystem* reactions = meta::story::UIReactDialogSystem::Instance();
                    if (reactions == nullptr) {
                        log::Info("[Story] no reaction dialogues: {} messages are not shown", steps.size());
                        return;
                    }
                    std::vector<cfg::PBKxPlot> rows;
                    for (const cfg::PBKxPlot* step : steps) {
                        rows.push_back(*step);
                    }
                    reactions->Play(std::move(rows));
                },
            .closeOtherPanels =
                [&panels](int32_t mask) {
                    const std::string_view complete = meta::story::taskmap::UIChapterCompletePlot::kPanelName;
                    if ((mask & st::ClosePlotChapterComplete) != 0 && panels.IsLoaded(complete)) {
                        panels.Close(complete);
                    }
                },
            .isScenePlotRunning =
                [&scenes, &registry](std::string_view name) {
                    const st::ScenePlotManager* plot = registry.Find(name);
                    return scenes.IsLoading(name) || (plot != nullptr && plot->IsScriptRunning());
                }};
}

// The task manager as the main screen and the shared widgets see it.
class StoryTasksPort final : public meta::story::IStoryTasks, public ui::ITaskProgress {
public:
    void Attach(st::TaskManager* tasks, st::ChapterManager* chapters) {
        m_tasks = tasks;
        m_chapters = chapters;
    }

    // --- the main screen ---
    void ForceStop() override {
        if (m_tasks != nullptr) {
            m_tasks->ForceStop();
        }
    }
    const cfg::PBKxTask* GetNextTask() override { return m_tasks != nullptr ? m_tasks->GetNextTask() : nullptr; }
    // From the main screen: a group already begun goes on at once, any other press opens the task map.
    void EnterTaskMap(bool fromMain) override { meta::story::taskmap::UITaskMap::Enter(fromMain); }
    player::Event<int32_t>* OnBeginChapter() override {
        return m_chapters != nullptr ? &m_chapters->OnBeginChapter : nullptr;
    }

    // --- the shared widgets ---
    bool IsTaskComplete(int32_t taskId) const override { return m_tasks != nullptr && m_tasks->IsTaskComplete(taskId); }
    uint64_t SubscribeEndTask(std::function<void(int32_t taskId)> listener) override {
        if (m_tasks == nullptr || !listener) {
            return 0;
        }
        return m_tasks->OnEndTask.Add(
            [listener = std::move(listener)](const cfg::PBKxTask& task) { listener(task.id()); });
    }
    void UnsubscribeEndTask(uint64_t subscription) override {
        if (m_tasks != nullptr) {
            m_tasks->OnEndTask.Remove(subscription);
        }
    }
    std::optional<int32_t> CouldRunTaskCount() const override {
        const std::vector<const cfg::PBKxTask*>* list = m_tasks != nullptr ? m_tasks->GetCouldRunTaskData() : nullptr;
        return list != nullptr ? std::optional<int32_t>(static_cast<int32_t>(list->size())) : std::nullopt;
    }
    bool CanExecuteNextTask() const override { return m_tasks != nullptr && m_tasks->CanExecuteNextTask(); }

private:
    st::TaskManager* m_tasks = nullptr;
    st::ChapterManager* m_chapters = nullptr;
};

// The player state's managers with the story's cheat in front.
class StoryPlayerManagers final : public player::IPlayerManagers {
public:
    void InitRateRule(player::PlayerData& player) override { Inner().InitRateRule(player); }
    void InitAdRewardManager(player::PlayerData& player) override { Inner().InitAdRewardManager(player); }
    void CheatCompleteTask(int32_t taskId) override {
        if (tasks != nullptr) {
            tasks->CheatCompleteTask(taskId);
        } else {
            log::Info("[Story] no task manager: the cheat of task {} does nothing", taskId);
        }
    }
    int32_t GetActivityVersion(int32_t activityId) override { return Inner().GetActivityVersion(activityId); }
    void UploadPlayerMakeUpData(bool withLiveRoom) override { Inner().UploadPlayerMakeUpData(withLiveRoom); }
    void InitGuildController() override { Inner().InitGuildController(); }

    player::IPlayerManagers* inner = nullptr;
    st::TaskManager* tasks = nullptr;

private:
    player::IPlayerManagers& Inner() { return inner != nullptr ? *inner : m_none; }
    player::IPlayerManagers m_none;
};

// The player state's game hooks with the story's running list in front.
class StoryGameHooks final : public player::ForwardingGameHooks {
public:
    void RefreshAllActData(const ::pb::GetAllActivitysReply& reply) override {
        shop::themepack::ThemePackComposition::RefreshAllActData(reply);
        Inner().RefreshAllActData(reply);
    }
    void RemoveTaskToRunningTaskList(int32_t taskId) override {
        if (tasks != nullptr) {
            tasks->RemoveTaskToRunningTaskList(taskId);
        }
    }

    st::TaskManager* tasks = nullptr;
};

// The story tables from the config service; nullopt (logged) when one is missing.
std::optional<st::StoryConfig> LoadTables(shell::ConfigManager& configs) {
    const auto* tasks = configs.Get<cfg::PBKxTasks>();
    const auto* chains = configs.Get<cfg::PBKxTasksChains>();
    const auto* groups = configs.Get<cfg::PBKxTaskGroups>();
    const auto* gifts = configs.Get<cfg::PBKxTaskGifts>();
    const auto* chapters = configs.Get<cfg::PBKxChapter>();
    const auto* plots = configs.Get<cfg::PBKxPlots>();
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

// Shares an object the composition owns with the registry, which must not delete it.
template <class T> std::shared_ptr<void> Unowned(T* object) {
    return std::shared_ptr<void>(std::shared_ptr<void>(), object);
}

} // namespace

ORVEL_GCC12_SUBOBJECT_LINKAGE_BEGIN
struct StoryComposition::Parts {
    Parts(const StoryCompositionOptions& options)
        : analytics(options.game), screens(options.game, options.panels), scenePlotLoader({.catalog = &options.catalog,
                                                                                           .registry = &scenePlots,
                                                                                           .plotRoot = options.plotRoot,
                                                                                           .scene = options.scene}),
          makeUp(PlayServices(options)), metaPlay(PlayServices(options)),
          limitedRoom({.panels = &options.panels, .catalog = &options.catalog, .localize = TableText}),
          plotPresenter(options.panels, PlotHooks(options.panels, scenePlotLoader, scenePlots)) {}
    static meta::story::runner::MetaGamePlayServices PlayServices(const StoryCompositionOptions& options) {
        return {.panels = &options.panels,
                .catalog = &options.catalog,
                .localize = TableText,
                .enablePlayButton = EnableMainPlayButton};
    }

    StoryAnalytics analytics;
    StoryScreens screens;
    st::ScenePlotRegistry scenePlots;
    meta::story::runner::ScenePlotLoader scenePlotLoader;
    meta::story::runner::MetaGamePlay makeUp;
    meta::story::runner::MetaPlayScreen metaPlay;
    meta::rooms::limited::LimitedRoomScreen limitedRoom;
    meta::story::plot::PlotPresenter plotPresenter;
    StoryTasksPort port;
    StoryPlayerManagers managers;
    StoryGameHooks hooks;
    std::optional<st::StoryConfig> tables;
    std::unique_ptr<st::ChapterManager> chapters;
    std::unique_ptr<st::PlotManager> plots;
    std::unique_ptr<st::TaskManager> tasks;
    std::unique_ptr<st::UITutorialController> tutorials;
    std::unique_ptr<sdk::StoreView> review;
    platform::ui::EventSystem* touchEvents = nullptr;
};
ORVEL_WARNINGS_END

StoryComposition::StoryComposition(StoryCompositionOptions options)
    : m_options(std::move(options)), m_parts(std::make_shared<Parts>(m_options)) {
    st::ScenePlotManager::RegisterTypes();
    meta::story::plot::PlotPanelServices::Install(
        {.clearScenePlot = [scenes = &m_parts->scenePlotLoader](std::string_view name) { scenes->Clear(name); }});
    meta::story::StoryServices::SetTasks(&m_parts->port);
    ui::UIServices::SetTasks(&m_parts->port);
    ui::ViewManagerInstall::SetTutorialCheck(
        [panels = &m_options.panels] { return panels->TutorialController().IsRunning(); });
}

StoryComposition::~StoryComposition() {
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
    m_parts->review.reset();
    m_parts->port.Attach(nullptr, nullptr);
    m_parts->screens.Attach(nullptr, nullptr, nullptr);
    m_parts->managers.tasks = nullptr;
    m_parts->hooks.tasks = nullptr;
}

void StoryComposition::FillSlots() {
    app::OrvelGame& game = m_options.game;
    // The task manager's slot makes all three managers: it comes first and needs the other two.
    game.SetFactory(app::OrvelGame::Slot::TaskManager, [this](app::OrvelGame& g) {
        Build();
        if (m_parts->tasks) {
            g.SetMember(app::OrvelGame::Slot::TaskManager, Unowned(m_parts->tasks.get()));
        }
    });
    game.SetFactory(app::OrvelGame::Slot::PlotManager, [this](app::OrvelGame& g) {
        if (m_parts->plots) {
            g.SetMember(app::OrvelGame::Slot::PlotManager, Unowned(m_parts->plots.get()));
        }
    });
    game.SetFactory(app::OrvelGame::Slot::ChapterManager, [this](app::OrvelGame& g) {
        if (m_parts->chapters) {
            g.SetMember(app::OrvelGame::Slot::ChapterManager, Unowned(m_parts->chapters.get()));
        }
    });
    // The store review after its task.
    game.SetFactory(app::OrvelGame::Slot::Review, [this](app::OrvelGame& g) {
        m_parts->review = std::make_unique<sdk::StoreView>(
            sdk::StoreView::Options{.prefs = m_options.prefs, .review = m_options.storeReview});
        st::TaskManager* tasks = m_parts->tasks.get();
        if (tasks == nullptr) {
            return;
        }
        m_parts->review->Init([tasks](std::function<void(int32_t)> onEndTask) -> sdk::StoreView::Unsubscribe {
            const player::EventId id = tasks->OnEndTask.Add(
                [onEndTask = std::move(onEndTask)](const cfg::PBKxTask& task) { onEndTask(task.id()); });
            return [tasks, id] { tasks->OnEndTask.Remove(id); };
        });
        g.SetMember(app::OrvelGame::Slot::Review, Unowned(m_parts->review.get()));
    });
}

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
    st::StorySeams seams = m_options.seams;
    if (seams.analytics == nullptr) {
        seams.analytics = &m_parts->analytics;
    }
    if (seams.screens == nullptr) {
        seams.screens = &m_parts->screens;
    }
    // The room manager of the registry's earlier slot.
    if (seams.rooms == nullptr) {
        seams.rooms = m_options.game.GetMember<meta::rooms::RoomManager>(app::OrvelGame::Slot::RoomManager);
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
    m_parts->chapters = std::make_unique<st::ChapterManager>(
        st::ChapterManagerContext{.tables = *m_parts->tables,
                                  .player = *player,
                                  .seams = seams,
                                  .playPlot = [parts = m_parts.get()](int32_t plotId, bool forceReplay) {
                                      return parts->plots->PlayPlot(plotId, forceReplay);
                                  }});
    m_parts->plots = std::make_unique<st::PlotManager>(
        st::PlotManagerContext{.tables = *m_parts->tables, .seams = seams, .nowMs = m_options.nowMs});
    m_parts->tasks = std::make_unique<st::TaskManager>(st::TaskManagerContext{.tables = *m_parts->tables,
                                                                              .player = *player,
                                                                              .chapters = *m_parts->chapters,
                                                                              .plots = *m_parts->plots,
                                                                              .seams = seams});
    st::TaskManager* tasks = m_parts->tasks.get();
    m_parts->tutorials = std::make_unique<st::UITutorialController>(
        st::TutorialServices{.player = player, .inMeta = [tasks] { return tasks->IsInMeta(); }});
    // The booster tutorials, when the content has them (no menu tutorial table yet).
    if (m_options.catalog.Find(kFrontPropTutorials) != nullptr) {
        if (std::unique_ptr<cfg::PBTutorialList> frontProp = m_options.configs.GetFrontPropTutorials()) {
            m_parts->tutorials->InitTutorials({}, *frontProp);
        }
    }
    m_options.panels.SetTutorialController(m_parts->tutorials.get());
    meta::story::tutorial::TutorialTargets::SetController(m_parts->tutorials.get());
    ShowTutorialOverlay();
    m_parts->port.Attach(tasks, m_parts->chapters.get());
    m_parts->screens.Attach(tasks, m_parts->chapters.get(), m_parts->tutorials.get());
    m_parts->managers.tasks = tasks;
    m_parts->hooks.tasks = tasks;
    st::PlotManager* plots = m_parts->plots.get();
    st::UITutorialController* tutorials = m_parts->tutorials.get();
    // Scene scripts run on the start-up object, which lives for the whole process.
    st::ScenePlotServices::Install(
        {.runner = []() -> platform::GameObject* {
             return app::Launch::Instance != nullptr ? app::Launch::Instance->GetGameObject() : nullptr;
         },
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
                 const player::PlayerData* data = game->GetPlayerData();
                 if (data == nullptr || data->Data() == nullptr) {
                     return 0;
                 }
                 const auto it = data->Data()->take_photos().find(stepId);
                 return it == data->Data()->take_photos().end() ? 0 : it->second;
             },
         .markPhotoTaken =
             [game = &m_options.game](int32_t stepId, int32_t stepIndex) {
                 if (player::PlayerData* data = game->GetPlayerData(); data != nullptr && data->Data() != nullptr) {
                     (*data->Data()->mutable_take_photos())[stepId] = stepIndex;
                 }
             },
         .tasks = [tables = &m_parts->tables] { return *tables ? &(*tables)->tasks : nullptr; }});
}

// The tutorials' overlay above every panel, following the controller.
void StoryComposition::ShowTutorialOverlay() {
    if (m_options.overlayParent == nullptr || m_options.catalog.Find(kTutorialOverlay) == nullptr) {
        log::Info("[Story] no tutorial overlay: tutorial steps are not drawn");
        return;
    }
    platform::assets::InstantiateHandle handle =
        m_options.catalog.InstantiateAsync(kTutorialOverlay, m_options.overlayParent);
    handle.OnCompleted([handle, catalog = &m_options.catalog, tutorials = m_parts->tutorials.get(),
                        alive = std::weak_ptr<Parts>(m_parts)]() mutable {
        platform::GameObject* overlay = handle.Result().Get();
        catalog->Release(handle);
        auto* view = overlay != nullptr ? overlay->GetComponent<meta::story::tutorial::UITutorialView>() : nullptr;
        if (view != nullptr && !alive.expired()) {
            view->SetController(tutorials);
        }
    });
}

player::PlayerDataServices StoryComposition::WithStory(player::PlayerDataServices services) {
    m_parts->managers.inner = services.managers;
    m_parts->hooks.inner = services.hooks;
    services.managers = &m_parts->managers;
    services.hooks = &m_parts->hooks;
    return services;
}

void StoryComposition::AddLoginSeams(app::LoginServices& login) {
    login.taskInit = [this] {
        if (st::TaskManager* tasks = Tasks()) {
            tasks->Init();
        }
    };
    login.needPlayStartPlot = [this] {
        st::TaskManager* tasks = Tasks();
        return tasks != nullptr && tasks->GetTaskData(st::kStartTaskId) != nullptr &&
               !tasks->IsTaskComplete(st::kStartTaskId);
    };
    // The panels of the first task's plots, loaded while the road goes on; names that are no panel asset
    // are left out.
    login.preloadStartTask = [this] {
        std::vector<platform::assets::AssetHandle> handles;
        st::TaskManager* tasks = Tasks();
        if (tasks == nullptr) {
            return handles;
        }
        for (const std::string& name : tasks->PreloadTask(st::kStartTaskId)) {
            const std::string address = std::string(ui::UIManager::kAssetFolder) + name;
            if (m_options.catalog.Find(address) == nullptr) {
                log::Info("[Story] the first task's panel {} is not built: not loaded ahead", name);
                continue;
            }
            handles.push_back(m_options.catalog.LoadAssetAsync(address));
        }
        return handles;
    };
    // The first task plays; `onEnd` runs when its flow ends, however it ends.
    login.executeStartTask = [this](std::function<void()> onEnd) {
        st::TaskManager* tasks = Tasks();
        if (tasks == nullptr) {
            if (onEnd) {
                onEnd();
            }
            return;
        }
        log::Info("[Story] the first story task {} starts", st::kStartTaskId);
        tasks->ExecuteTask(st::kStartTaskId);
        platform::Task<void> flow = tasks->CurrentFlow();
        flow.ContinueWith([onEnd = std::move(onEnd)] {
            if (onEnd) {
                onEnd();
            }
        });
    };
}

void StoryComposition::InstallTouchFilter(platform::ui::EventSystem& events) {
    m_parts->touchEvents = &events;
    events.SetTouchFilter([panels = &m_options.panels](platform::ui::Vector2 point) {
        return panels->TutorialController().LetTouchThrough(point);
    });
}

st::TaskManager* StoryComposition::Tasks() const {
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
    return m_parts->scenePlotLoader;
}

st::ScenePlotRegistry& StoryComposition::ScenePlotRegistry() const {
    return m_parts->scenePlots;
}

} // namespace orvel::meta::composition
