/*
 * Connects the limited make-up event's controller to the program's screens and services. Small
 * adapters answer the level screens, the main screen, the make-up screen and the access jump; they
 * look the controller up on each call, so they can still answer while there is no player state.
 * The story adapter works the other way: the controller calls it for task rows, dialogues and the
 * make-up screen. A change in the controller travels through the play event to the main screen's
 * entry. The constructor puts the adapters in place, and AddFactories must run before the player
 * state builds its controller.
 */
#include "liveops/limit_makeup/LimitMakeUpComposition.h"

#include "liveops/activity/ActivityComposition.h"
#include "liveops/limit_makeup/LimitMakeUpController.h"
#include "liveops/limit_makeup/LimitMakeUpPreShowPanel.h"
#include "liveops/limit_makeup/LimitMakeUpRewardPanel.h"
#include "meta/main_screen/entries/MainScreenEntryIds.h"
#include "meta/main_screen/entries/MainScreenEntryProviders.h"
#include "meta/main_screen/entries/MainScreenFeatures.h"
#include "meta/main_screen/main/UIKxMain.h"
#include "meta/makeup/play/variants/LimitMakeUpPlayEvent.h"
#include "meta/story/runner/MetaGamePlay.h"
#include "meta/story/tasks/PlotManager.h"
#include "meta/story/tasks/StoryTypes.h"
#include "meta/story/tasks/TaskManager.h"
#include "platform/core/Log.h"
#include "player/FeatureControllers.h"
#include "player/PlayerData.h"
#include "shell/config/AccessFeatureRegistry.h"
#include "shell/config/IAccessFeature.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/popups/ViewManagerInstall.h"
#include "ui/level/events/ForwardingLevelEventControllers.h"
#include "ui/level/events/LevelEventIds.h"
#include "ui/level/events/LevelEventProviders.h"
#include "ui/level/seams/LevelServices.h"

#include <stdexcept>

namespace orvel::liveops::limit_makeup {

namespace st = meta::story::tasks;
using meta::makeup::play::variants::LimitMakeUpPlayEvent;
using meta::makeup::play::variants::LimitMakeUpReason;

void RegisterLimitMakeUpTypes() {
    LimitMakeUpPreShowPanel::RegisterType();
    LimitMakeUpDesPanel::RegisterType();
    LimitMakeUpRewardPanel::RegisterTypes();
}

// The event's tasks in the story: their rows, their dialogues and the make-up screen.
class LimitMakeUpComposition::Story final : public ILimitMakeUpStory {
public:
    // Keeps a reference to the composition's own m_options, not to the constructor's argument,
    // which has been moved from by then. The options must therefore be declared before the story
    // and outlive it.
    explicit Story(const LimitMakeUpCompositionOptions& options) : m_options(options) {}
    const cfg::PBKxTask* GetTaskData(int32_t taskId) const override {
        st::TaskManager* tasks = m_options.tasks ? m_options.tasks() : nullptr;
        return tasks != nullptr ? tasks->GetTaskData(taskId) : nullptr;
    }
    // Without a plot manager the returned task is already complete, so a flow that awaits the
    // dialogue goes straight on to the make-up screen.
    platform::Task<void> PlayPlot(int32_t plotId) override {
        st::PlotManager* plots = m_options.plots ? m_options.plots() : nullptr;
        return plots != nullptr ? Played(plots->PlayPlot(plotId, false)) : platform::Task<void>::CompletedTask();
    }
    // Not a coroutine: a missing panel manager throws at the call itself, not at the await.
    // ExecuteMetaPlay depends on this, as it sets its running mark only after the call has
    // returned.
    platform::Task<st::PlayResult> PlayMakeUp(std::string panelName, const cfg::PBKxTask& task) override {
        ui::UIManager* panels = m_options.panels ? m_options.panels() : nullptr;
        if (panels == nullptr) {
            throw std::runtime_error("no panels for the make-up screen " + panelName);
        }
        if (panels->IsLoaded(st::kTaskMapPanel)) {
            panels->Close(st::kTaskMapPanel);
        }
        // The runner is built on the first play and reused while the panel manager stays the same.
        // It holds that manager and its catalog, so a different manager needs a new runner.
        if (!m_play || m_playPanels != panels) {
            m_playPanels = panels;
            m_play = std::make_unique<meta::story::runner::MetaGamePlay>(meta::story::runner::MetaGamePlayServices{
                .panels = panels, .catalog = panels->Catalog(), .enablePlayButton = [](bool enabled) {
                    if (meta::main_screen::UIKxMain* main = meta::main_screen::UIKxMain::Instance()) {
                        main->EnablePlayButton(enabled);
                    }
                }});
        }
        return m_play->Play(panelName, task);
    }

private:
    // Drops the bool so that the plot fits the interface's Task<void>. The task is taken by value:
    // the coroutine frame then owns it until the plot ends.
    static platform::Task<void> Played(platform::Task<bool> plot) { co_await plot; }
    const LimitMakeUpCompositionOptions& m_options;
    // Only compared, never dereferenced: it tells which manager m_play was built for.
    ui::UIManager* m_playPanels = nullptr;
    std::unique_ptr<meta::story::runner::MetaGamePlay> m_play;
};

// Answers what a won level pays in event tokens, in front of the live-ops service installed
// before. While a controller exists it alone answers, even with 0; without one the question goes
// on to the earlier service. The mode's number becomes an index into the edition's token list.
class LimitMakeUpComposition::LiveOps final : public ui::level::ForwardingLevelLiveOps {
public:
    explicit LiveOps(const LimitMakeUpComposition& owner) : m_owner(owner) {}
    int32_t AddLimitMakeUpByLevel(match3::ELevelMode mode) override {
        LimitMakeUpController* event = m_owner.Controller();
        return event != nullptr ? event->AddLimitMakeUpByLevel(static_cast<int32_t>(mode))
                                : Inner().AddLimitMakeUpByLevel(mode);
    }

private:
    const LimitMakeUpComposition& m_owner;
};

// The level-won panel's limited make-up entry and card: its provider, and its reward protection in front
// of the controllers before.
class LimitMakeUpComposition::LevelEvents final : public ui::level::ForwardingLevelEventControllers,
                                                  public ui::level::ILevelEventProvider {
public:
    // Registers itself as the provider for the limited make-up id. The composition's destructor
    // has no step for this, so the registration is held as a member and goes together with the
    // object.
    explicit LevelEvents(const LimitMakeUpComposition& owner)
        : m_owner(owner),
          m_registration(ui::level::LevelEventProviders::Register(ui::level::level_events::kLimitMakeUp, *this)) {}
    bool IsOpenInMatch() const override {
        const LimitMakeUpController* event = m_owner.Controller();
        return event != nullptr && event->IsActivityValid();
    }
    bool IsFinished() const override {
        const LimitMakeUpController* event = m_owner.Controller();
        return event != nullptr && event->FinishAllAndGetAllReward();
    }
    int32_t RewardCount() const override {
        const LimitMakeUpController* event = m_owner.Controller();
        return event != nullptr ? event->HaveRewardGet() : 0;
    }
    // Unlike the provider's answers, this one falls back to the controllers installed before when
    // the event has no controller.
    bool LimitMakeUpIsInRewardProtectTime() const override {
        const LimitMakeUpController* event = m_owner.Controller();
        return event != nullptr ? event->IsInActivityRewardProtectTime() : Inner().LimitMakeUpIsInRewardProtectTime();
    }
    bool IsUnlocked() const override {
        const LimitMakeUpController* event = m_owner.Controller();
        return event != nullptr && event->IsUnLockActivity();
    }
    void Open() override {
        if (LimitMakeUpController* event = m_owner.Controller()) {
            event->OpenActivity();
        }
    }
    std::string WelldoneIcon() const override {
        const LimitMakeUpController* event = m_owner.Controller();
        const auto* edition = event != nullptr ? event->ActivityGlobalConfig() : nullptr;
        return edition != nullptr ? edition->welldoneicon() : std::string();
    }

private:
    const LimitMakeUpComposition& m_owner;
    ui::level::LevelEventProviders::Registration m_registration;
};

// The main screen's entry over the live controller.
class LimitMakeUpComposition::Feature final : public meta::main_screen::ILimitMakeUpFeature,
                                              public meta::main_screen::IMainScreenEntryProvider {
public:
    explicit Feature(const LimitMakeUpComposition& owner)
        : m_owner(owner), m_registration(meta::main_screen::MainScreenEntryProviders::Register(
                              meta::main_screen::main_entries::kLimitMakeUp, *this)) {}
    bool IsShown() const override {
        const LimitMakeUpController* event = m_owner.Controller();
        return event != nullptr && event->IsShowActivityEntry();
    }
    void RefreshRewardCount() override {
        if (const LimitMakeUpController* event = m_owner.Controller()) {
            event->RefreshRewardCount();
        }
    }
    void CheckPopActivityEntryPanel() override {
        if (LimitMakeUpController* event = m_owner.Controller()) {
            event->CheckPopActivityEntryPanel();
        }
    }
    std::string MainIcon() const override {
        const LimitMakeUpController* event = m_owner.Controller();
        const auto* edition = event != nullptr ? event->ActivityGlobalConfig() : nullptr;
        return edition != nullptr ? edition->mainicon() : std::string();
    }
    void Open() override {
        if (LimitMakeUpController* event = m_owner.Controller()) {
            event->OpenActivity();
        }
    }

private:
    const LimitMakeUpComposition& m_owner;
    meta::main_screen::MainScreenEntryProviders::Registration m_registration;
};

// What the event's make-up screen reads of the event; its task-done raises reach the main screen's entry.
class LimitMakeUpComposition::PlayEvent final : public LimitMakeUpPlayEvent {
public:
    explicit PlayEvent(const LimitMakeUpComposition& owner) : m_owner(owner) {}
    int32_t Token() override {
        const LimitMakeUpController* event = m_owner.Controller();
        return event != nullptr && event->ActivityGlobalConfig() != nullptr ? event->Token()
                                                                            : LimitMakeUpPlayEvent::Token();
    }
    std::string TitleKey() override {
        const LimitMakeUpController* event = m_owner.Controller();
        const auto* edition = event != nullptr ? event->ActivityGlobalConfig() : nullptr;
        return edition != nullptr ? edition->task1name() : std::string();
    }
    std::vector<int32_t> PastTasks() override {
        const LimitMakeUpController* event = m_owner.Controller();
        const auto* edition = event != nullptr ? event->ActivityGlobalConfig() : nullptr;
        return edition != nullptr ? std::vector<int32_t>(edition->tasks1().begin(), edition->tasks1().end())
                                  : std::vector<int32_t>{};
    }
    int32_t Version() override {
        const LimitMakeUpController* event = m_owner.Controller();
        return event != nullptr ? event->Version() : 0;
    }
    int32_t HaveRewardGet() override {
        const LimitMakeUpController* event = m_owner.Controller();
        return event != nullptr ? event->HaveRewardGet() : 0;
    }
    // True only when one stage row matches on both counts: it ends with this task and is marked to
    // pop. With stages ending at tasks 101 (no pop) and 105 (pop), 101 gives false, 105 gives
    // true, and a task between them, such as 103, gives false.
    bool PopsRewardAfter(int32_t taskId) override {
        const LimitMakeUpController* event = m_owner.Controller();
        if (event == nullptr) {
            return false;
        }
        const auto& stages = event->LimitMakeUpRewardsConfig();
        return std::any_of(stages.begin(), stages.end(),
                           [taskId](const auto* stage) { return stage->finishtask() == taskId && stage->ispop(); });
    }
    void OpenRewardPanel(ui::UIManager& panels) override { panels.Push(LimitMakeUpRewardPanel::kUIName); }
    // The base class is told as well, then the mark is written to the controller. The controller's
    // copy is the one that IsRunning and the pop-up check in the constructor read.
    void SetRunning(bool running) override {
        LimitMakeUpPlayEvent::SetRunning(running);
        if (LimitMakeUpController* event = m_owner.Controller()) {
            event->limitMakeupRuning = running;
        }
    }
    bool IsRunning() const override {
        const LimitMakeUpController* event = m_owner.Controller();
        return event != nullptr && event->limitMakeupRuning;
    }
    // The second argument is unnamed and unused, as Post adds the controller's own version. Any
    // reason other than the token purchase is posted as a finished step.
    void PostEvent(LimitMakeUpReason reason, int32_t, int32_t phase, int32_t count) override {
        const LimitMakeUpController* event = m_owner.Controller();
        if (event == nullptr) {
            return;
        }
        // The screen's own enumeration numbers the buy record differently: mapped by name.
        event->Post(reason == LimitMakeUpReason::LimitMakeUpBuyToken
                        ? analytics::ELimitMakeUpReason::LimitMakeUpBuyToken
                        : analytics::ELimitMakeUpReason::LimitMakeUpStepFinish,
                    phase, count);
    }

private:
    const LimitMakeUpComposition& m_owner;
};

// The access jump's view of the live controller (none: nothing runs).
class LimitMakeUpComposition::Access final : public shell::IAccessFeature {
public:
    explicit Access(const LimitMakeUpComposition& owner) : m_owner(owner) {}
    bool IsRunning() const override {
        return Ask([](const LimitMakeUpController& e) { return e.IsActivityValid(); });
    }
    bool IsLevelUnlocked() const override {
        return Ask([](const LimitMakeUpController& e) { return e.IsLevelUnLock(); });
    }
    int32_t UnlockLevel() const override {
        const LimitMakeUpController* event = m_owner.Controller();
        return event != nullptr && event->ActivityOverAllConfig() != nullptr ? event->ActivityOverAllConfig()->level()
                                                                             : 0;
    }
    bool IsTaskUnlocked() const override {
        return Ask([](const LimitMakeUpController& e) { return e.IsTaskUnLock(); });
    }
    int32_t UnlockTask() const override {
        const LimitMakeUpController* event = m_owner.Controller();
        return event != nullptr && event->ActivityOverAllConfig() != nullptr ? event->ActivityOverAllConfig()->task()
                                                                             : 0;
    }
    bool IsInCurrentSuit(int32_t itemId) const override {
        return Ask([itemId](const LimitMakeUpController& e) { return e.IsInCurrentSuit(itemId); });
    }

private:
    // Puts a yes-or-no question to the live controller. Without one the answer is false and the
    // question is not called, so the lambdas can take a reference.
    template <class F> bool Ask(F question) const {
        const LimitMakeUpController* event = m_owner.Controller();
        return event != nullptr && question(*event);
    }
    const LimitMakeUpComposition& m_owner;
};

// The adapters receive *this while it is still being built. They only store that reference, and
// Controller() reads nothing but m_options, which is declared first and so is ready before them.
LimitMakeUpComposition::LimitMakeUpComposition(LimitMakeUpCompositionOptions options)
    : m_options(std::move(options)), m_story(std::make_unique<Story>(m_options)),
      m_liveOps(std::make_unique<LiveOps>(*this)), m_levelEvents(std::make_unique<LevelEvents>(*this)),
      m_feature(std::make_unique<Feature>(*this)), m_playEvent(std::make_unique<PlayEvent>(*this)),
      m_access(std::make_unique<Access>(*this)) {
    // The present service is saved in inner before the new one is installed. In the reverse order
    // inner would point to the adapter itself, and a forwarded call would never end.
    m_liveOps->inner = ui::level::LevelServices::InstalledLiveOps();
    ui::level::LevelServices::SetLiveOps(m_liveOps.get());
    m_levelEvents->inner = ui::level::LevelEventServices::InstalledControllers();
    ui::level::LevelEventServices::SetControllers(m_levelEvents.get());
    // Works on a copy of the installed set and changes one field, so the main screen's other
    // features stay as they are.
    meta::main_screen::MainScreenFeatures features = meta::main_screen::MainScreenFeatures::Current();
    features.limitMakeUp = m_feature.get();
    meta::main_screen::MainScreenFeatures::Install(features);
    LimitMakeUpPlayEvent::Install(m_playEvent.get());
    // The screen's raises after each finished task refresh the main screen's entry.
    m_playEvent->UpdateLimitMakeUpEntry.Add([feature = m_feature.get()] { feature->UpdateLimitMakeUpEntry.Invoke(); });
    // No queued pop-up shows over the event's make-up screen.
    ui::ViewManagerInstall::SetLimitMakeUpCheck([this] {
        // Reads the mark that ExecuteMetaPlay sets and that the screen changes through SetRunning.
        // Without a controller nothing counts as running.
        const LimitMakeUpController* event = Controller();
        return event != nullptr && event->limitMakeupRuning;
    });
    if (m_options.activities != nullptr) {
        m_options.activities->AccessFeatures().Register(::Orvel::Match3::Config::EAccessType_LimitMakeUp, *m_access);
    }
}

// Takes the hooks out before the adapters they point to are destroyed. All but the pop-up check
// are first compared with this composition's own object, so a hook that something else has
// replaced since is left in place.
LimitMakeUpComposition::~LimitMakeUpComposition() {
    if (m_options.activities != nullptr && m_options.activities->AccessFeatures().Find(
                                               ::Orvel::Match3::Config::EAccessType_LimitMakeUp) == m_access.get()) {
        m_options.activities->AccessFeatures().Unregister(::Orvel::Match3::Config::EAccessType_LimitMakeUp);
    }
    // Cleared without a comparison: the lambda installed by the constructor holds this and must
    // not outlive it.
    ui::ViewManagerInstall::SetLimitMakeUpCheck({});
    if (&LimitMakeUpPlayEvent::Current() == m_playEvent.get()) {
        LimitMakeUpPlayEvent::Install(nullptr);
    }
    // The earlier service comes back only if this adapter is still the installed one. If another
    // was put on top, the chain is not touched, so such layers have to be removed in the reverse
    // order of their installation.
    if (ui::level::LevelServices::InstalledLiveOps() == m_liveOps.get()) {
        ui::level::LevelServices::SetLiveOps(m_liveOps->inner);
    }
    if (ui::level::LevelEventServices::InstalledControllers() == m_levelEvents.get()) {
        ui::level::LevelEventServices::SetControllers(m_levelEvents->inner);
    }
    meta::main_screen::MainScreenFeatures features = meta::main_screen::MainScreenFeatures::Current();
    if (features.limitMakeUp == m_feature.get()) {
        features.limitMakeUp = nullptr;
        meta::main_screen::MainScreenFeatures::Install(features);
    }
}

// Tells the player state how to build the controller for its slot. Without configs no factory is
// set, as the activity context needs a reference to them. The factory holds this, so the
// composition must still exist when the controller is built.
void LimitMakeUpComposition::AddFactories(player::FeatureFactories& factories) {
    if (m_options.configs == nullptr) {
        return;
    }
    factories.Set(player::FeatureSlot::LimitMakeUpCtrl, [this](player::PlayerData& player) {
        activity::ActivityContext context{.player = player, .configs = *m_options.configs};
        if (m_options.activities != nullptr) {
            context.server = &m_options.activities->Server();
            context.screens = &m_options.activities->Screens();
        }
        auto event = std::make_unique<LimitMakeUpController>(LimitMakeUpContext{
            .activity = context,
            .prefs = m_options.prefs,
            .story = m_story.get(),
            .addNotification = [this](int32_t id, std::string title, std::string body, platform::DateTime at) {
                // The controller always receives a callback, even if the option is empty, so its
                // own check passes and the notification is dropped here.
                if (m_options.addNotification) {
                    m_options.addNotification(id, std::move(title), std::move(body), at);
                }
            }});
        // The watch drops the controller's changes once this composition is gone (the controller can
        // outlive it at shutdown).
        std::weak_ptr<const void> alive = m_lifetime.Watch();
        // Subscribed before the controller is returned, so the raise made during its InitData
        // already reaches the main screen's entry.
        event->UpdateLimitMakeUpEntry.Add([this, alive] {
            if (!alive.expired()) {
                m_playEvent->UpdateLimitMakeUpEntry.Invoke(); // and on to the main screen's entry
            }
        });
        return event;
    });
}

// Looked up anew each time and not cached, because the controller belongs to the player state,
// which the option may return as null or as a different object from one call to the next. The
// option itself may be empty as well.
LimitMakeUpController* LimitMakeUpComposition::Controller() const {
    player::PlayerData* player = m_options.player ? m_options.player() : nullptr;
    return player != nullptr ? LimitMakeUpController::Of(*player) : nullptr;
}

} // namespace orvel::liveops::limit_makeup
