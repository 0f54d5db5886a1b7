/*
 * Connects the activities to the rest of the program while one composition lives. It puts its own
 * hooks and managers in front of the player state's services, hands out factories for three
 * controllers, and tells the main screen and the countdown widget where to find their sources. The
 * managers are built on demand: Pve() makes them for the current player and again when that player
 * is replaced, so callers go through the accessors and must not keep the pointers. Release takes
 * them down before the network and screens objects they were given.
 */
#include "liveops/activity/ActivityComposition.h"

#include "liveops/activity/ActivityManager.h"
#include "liveops/activity/ActivityNetwork.h"
#include "liveops/activity/ActivityReminderManager.h"
#include "liveops/activity/NewPVPCtrl.h"
#include "liveops/activity/PVEManager.h"
#include "liveops/activity/PveActivityCtr.h"
#include "liveops/activity/RankPVPCtrl.h"
#include "liveops/activity/UIActivityCountdown.h"
#include "liveops/activity/board/UIActivityEntryDescribe.h"
#include "liveops/activity/board/UIActivityEntryEnter.h"
#include "meta/main_screen/entries/MainScreenFeatures.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/CompilerWarnings.h"
#include "platform/core/Log.h"
#include "platform/ui/scene/UISystem.h"
#include "player/PlayerData.h"
#include "shell/config/AccessFeatureRegistry.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/GameUtility.h"
#include "ui/framework/PanelNameTable.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/popups/ViewManagerInstall.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/LevelPanelServices.h"
#include "ui/level/giftpack/Match3GiftPackCtr.h"

#include "PBKxTask.pb.h"

#include <algorithm>
#include <set>
#include <string>

namespace orvel::liveops::activity {

namespace {

// The reference lets the constructor and the destructor write the pointer in place. A
// function-local static is set up on the first call, so it does not depend on the order in which
// other files' statics are made.
ActivityComposition*& InstalledComposition() {
    static ActivityComposition* installed = nullptr;
    return installed;
}

using player::FeatureSlot;

// The player-state slot of each countdown type's source: the slot's controller is the source, or gives it
// by type when it has several (IActivityCountdowns). The battle pass and the trigger gift pack's timer are
// looked up on their own.
struct CountdownSlot {
    CountdownType type;
    FeatureSlot slot;
};
// The lookup stops at the first row of a type, so a second row for the same type would never be
// reached. A slot may repeat: GiftPack and NewLevelGift both lead to GiftPackController, which
// then has to tell them apart by type. A type with no row and no branch of its own in
// CountdownSource has no source.
constexpr CountdownSlot kCountdownSlots[] = {
    {CountdownType::WinningStreak, FeatureSlot::LevelWinningStreakReward},
    {CountdownType::LimitedRoom, FeatureSlot::LimitedRoomCtrl},
    {CountdownType::LimitedRoomFreeRefresh, FeatureSlot::LimitedRoomCtrl},
    {CountdownType::StageGiftPack, FeatureSlot::StageGiftPackController},
    {CountdownType::WeekGiftPack, FeatureSlot::WeekGiftPackControler},
    {CountdownType::PuzzleActivity, FeatureSlot::PuzzleActivityCtrl},
    {CountdownType::BirthdayGift, FeatureSlot::BirthdayGiftController},
    {CountdownType::TotalPassLevelActivity, FeatureSlot::TotalPassCtrl},
    {CountdownType::GiftPack, FeatureSlot::GiftPackController},
    {CountdownType::NewLevelGift, FeatureSlot::GiftPackController},
    {CountdownType::GuildGVG, FeatureSlot::GvgController},
    {CountdownType::Collect, FeatureSlot::CollectController},
    {CountdownType::EndlessGift, FeatureSlot::EndlessGiftController},
    {CountdownType::GuildCollect, FeatureSlot::GuildCollectController},
    {CountdownType::PersonalSkills, FeatureSlot::PersonalSkillsController},
    {CountdownType::PlayerRank, FeatureSlot::PRankCtrl},
    {CountdownType::LimitMakeUp, FeatureSlot::LimitMakeUpCtrl},
    {CountdownType::Gacha, FeatureSlot::GachaCtrl},
    {CountdownType::InfiniteLevel, FeatureSlot::InfiniteLevelController},
    {CountdownType::BigExchange, FeatureSlot::BigExchangeCtrl},
    {CountdownType::Pinata, FeatureSlot::PinataControler},
    {CountdownType::LightningRush, FeatureSlot::LightningRushController},
    {CountdownType::LimitedThemePack, FeatureSlot::LimitedThemePackManager},
    {CountdownType::MakeupContest, FeatureSlot::SuitgamesCtrl},
    {CountdownType::MakeupReturnGiftPack, FeatureSlot::MakeupReturnGiftPackController},
    {CountdownType::FlipCard, FeatureSlot::FlipCardCtrl},
    {CountdownType::AccumulateCharge, FeatureSlot::AccumulateChargeControler},
    {CountdownType::PveActivity, FeatureSlot::PveActController},
    {CountdownType::RankPvp, FeatureSlot::RankPvpCtrl},
    {CountdownType::NewPvp, FeatureSlot::NewPVPCtrl},
};

// The result is borrowed from the player state and is null when the type has no source at the
// moment, so it is looked up again for each question.
const player::IActivitySurplusTime* CountdownSource(player::PlayerData& player, CountdownType type) {
    if (type == CountdownType::Battlepass) {
        return dynamic_cast<const player::IActivitySurplusTime*>(player.CurrentBattlePass());
    }
    if (type == CountdownType::TriggerGiftPack) {
        const ui::level::Match3GiftPackCtr* packs = ui::level::Match3GiftPackCtr::Of(player);
        return packs != nullptr ? packs->timer : nullptr;
    }
    for (const CountdownSlot& entry : kCountdownSlots) {
        if (entry.type != type) {
            continue;
        }
        const player::IFeatureController* controller = player.Controllers().Get(entry.slot);
        // The by-type interface is tried first, so a controller that implements both interfaces
        // answers for the exact type asked. An empty slot needs no check of its own: dynamic_cast
        // of a null pointer is null, so both casts fail and the result is null.
        if (const auto* several = dynamic_cast<const player::IActivityCountdowns*>(controller)) {
            return several->Countdown(static_cast<int32_t>(type));
        }
        return dynamic_cast<const player::IActivitySurplusTime*>(controller);
    }
    return nullptr;
}

} // namespace

void RegisterActivityTypes() {
    // The static's initialiser runs once per process, so calling this again registers nothing
    // twice.
    static const bool registered = [] {
        UIActivityCountdown::RegisterType();
        UIActivityEntryEnter::RegisterTypes();
        UIActivityEntryDescribe::RegisterType();
        return true;
    }();
    (void)registered;
}

// ===== the screens: panels by class name, the pop-up queue, tips, the reward flow, the story's gates =====

class ActivityComposition::ScreensImpl final : public IActivityScreens {
public:
    explicit ScreensImpl(const ActivityCompositionOptions& options) : m_options(options) {}

    // True means that the queue has taken the action. On false the action is dropped here without
    // being run, so a caller that needs it must run it another way.
    bool RegisterView(ui::ViewSourceType source, ui::ViewType type, std::function<void()> action) override {
        ui::ViewManager* views = ui::ViewManagerInstall::Current();
        if (views == nullptr) {
            return false;
        }
        views->LazyInit();
        // The queue takes only sources with a priority row; without one it would drop the item.
        if (!views->PopViewsMap.contains(static_cast<int32_t>(source))) {
            platform::log::Info("[Activity] no pop-up priority for source {}: nothing queued",
                                static_cast<int32_t>(source));
            return false;
        }
        views->RegisterView(source, type, std::move(action));
        return true;
    }
    void UnregisterFromView(ui::ViewSourceType source, ui::ViewType type) override {
        if (ui::ViewManager* views = ui::ViewManagerInstall::Current()) {
            views->UnregisterFromView(source, type);
        }
    }
    // A panel counts as present when its class has a row in the name table, the row has a name,
    // and the catalogue holds that name under "UI/": a row named Foo needs the asset UI/Foo. While
    // no catalogue exists the answer is false.
    bool HasPanel(std::string_view panelClass) const override {
        const ui::PanelNames* names = ui::PanelNameTable::Find(panelClass);
        platform::assets::AssetCatalog* catalog = ui::UIServices::Catalog();
        return names != nullptr && !names->Name.empty() && catalog != nullptr &&
               catalog->Find("UI/" + names->Name) != nullptr;
    }
    void Push(std::string_view panelClass, std::any param) override { Show(panelClass, std::move(param), true); }
    void Open(std::string_view panelClass, std::any param) override { Show(panelClass, std::move(param), false); }
    void ShowTip(std::string_view key, std::vector<std::string> args) override {
        ui::UIManager* panels = Panels();
        if (panels == nullptr) {
            return;
        }
        std::string text = panels->Localize(key);
        // Argument i replaces each "{i}" in the localized text. With "{0} of {1}" and the
        // arguments 12 and 5, the first pass gives "12 of {1}" and the second "12 of 5". A slot
        // without an argument stays as written, and an argument without a slot is ignored.
        for (size_t i = 0; i < args.size(); ++i) {
            ORVEL_GCC12_STRING_COPY_BEGIN
            const std::string slot = "{" + std::to_string(i) + "}";
            ORVEL_WARNINGS_END
            for (size_t at = text.find(slot); at != std::string::npos; at = text.find(slot, at + args[i].size())) {
                // The next search starts behind the inserted text, so an argument that itself
                // contains its slot is not replaced again without end.
                text.replace(at, slot.size(), args[i]);
            }
        }
        panels->ShowTip(std::move(text));
    }
    void PromptOffline() override {
        if (ui::UIManager* panels = Panels()) {
            panels->PromptOffline(true, true);
        }
    }
    // The rewards are copied into the list that the player's presentation service takes; the text
    // argument is not used. Without a player or a presentation service nothing is shown, and the
    // caller is not told.
    void ShowReward(std::span<const std::pair<int32_t, int32_t>> rewards, std::string_view) override {
        player::PlayerData* player = m_options.player ? m_options.player() : nullptr;
        if (player != nullptr && player->Services().presentation != nullptr) {
            player->Services().presentation->OpenCommonReward({rewards.begin(), rewards.end()});
        }
    }
    // The live room's controller shows the pop-up; without one `then` runs at once.
    void TryPopThemePanel(std::function<void()> then) override {
        player::PlayerData* player = m_options.player ? m_options.player() : nullptr;
        auto* theme = player != nullptr ? player->Controllers().Get<IThemeOfTheDay>(FeatureSlot::PlayerLiveCtrl)
                                        : nullptr;
        if (theme != nullptr) {
            // `then` is handed over here, so running it is now the controller's business. The
            // other branch tests it first because calling an empty std::function throws.
            theme->TryPopThemePanel(std::move(then));
        } else if (then) {
            then();
        }
    }
    // A callback in the options takes precedence; without one the level screen answers. BackMeta
    // chooses in the same way, so the two callbacks should be given together, or the question and
    // the action may concern different screens.
    bool InMatch3() const override {
        return m_options.inMatch3 ? m_options.inMatch3() : ui::level::LevelPanelServices::LevelScreen().IsLoaded();
    }
    void BackMeta() override {
        if (m_options.backMeta) {
            m_options.backMeta();
        } else {
            ui::level::LevelPanelServices::LevelScreen().BackMeta();
        }
    }
    // Without a callback no task counts as complete, so whatever waits for a task stays closed.
    bool IsTaskComplete(int32_t taskId) const override {
        return m_options.taskComplete && m_options.taskComplete(taskId);
    }
    // When the callback is set its answer is final, and the config table is not asked even if it
    // says no. Otherwise the task table is searched from the front for the id, and a missing table
    // means that the task does not exist.
    bool TaskExists(int32_t taskId) const override {
        if (m_options.taskExists) {
            return m_options.taskExists(taskId);
        }
        const auto* tasks =
            m_options.configs != nullptr ? m_options.configs->Get<::Orvel::Match3::Config::PBKxTasks>() : nullptr;
        return tasks != nullptr && std::any_of(tasks->tasks().begin(), tasks->tasks().end(),
                                               [taskId](const auto& task) { return task.id() == taskId; });
    }

private:
    // Asked for on each use and not stored, since the manager may not exist yet or may have been
    // replaced.
    ui::UIManager* Panels() const { return m_options.panels ? m_options.panels() : nullptr; }

    // A class the panel table lists opens its asset; another is one line per class (later issues register
    // their panels by class name).
    void Show(std::string_view panelClass, std::any param, bool push) {
        // The name and asset are checked before the manager, so an absent panel is logged even
        // while there is no manager to open it. A missing manager alone gives no log line.
        ui::UIManager* panels = Panels();
        const ui::PanelNames* names = ui::PanelNameTable::Find(panelClass);
        if (names == nullptr || names->Name.empty() || !HasPanel(panelClass)) {
            // insert reports true just for the first appearance of a class, which keeps a repeated
            // request from filling the log.
            if (m_unknown.insert(std::string(panelClass)).second) {
                platform::log::Warning("[Activity] no panel {} in this build: nothing opens", panelClass);
            }
            return;
        }
        if (panels == nullptr) {
            return;
        }
        if (push) {
            panels->Push(names->Name, std::move(param));
        } else {
            panels->Open(names->Name, std::move(param));
        }
    }

    // Refers to the composition's own copy of the options, which must outlive this object.
    const ActivityCompositionOptions& m_options;
    std::set<std::string, std::less<>> m_unknown;
};

// ===== the player state's hooks =====

class ActivityComposition::Hooks final : public player::ForwardingGameHooks {
public:
    explicit Hooks(ActivityComposition& owner) : m_owner(owner) {}

    // The hooks in this class take their own part first and then pass the call on, whether or not
    // a manager was there, so the hooks behind them still hear of it. Asking the owner for a
    // manager may also build it, if this is the first call for the player.
    void RefreshAllActData(const ::pb::GetAllActivitysReply& reply) override {
        if (PVEManager* pve = m_owner.Pve()) {
            pve->RefreshAllActData(reply);
        }
        Inner().RefreshAllActData(reply);
    }
    void OnReqPveActivityRankData(uint32_t rankId) override {
        if (PVEManager* pve = m_owner.Pve()) {
            pve->OnReqPveActivityRankData(static_cast<int32_t>(rankId));
        }
        Inner().OnReqPveActivityRankData(rankId);
    }
    void GetNewPveRank() override {
        player::PlayerData* player = m_owner.m_options.player ? m_owner.m_options.player() : nullptr;
        if (NewPVPCtrl* battle = player != nullptr ? NewPVPCtrl::Of(*player) : nullptr) {
            battle->GetRank();
        }
        Inner().GetNewPveRank();
    }
    void TryHandleCaculateResult(const ::pb::CaculateResult& result, int32_t calculateType) override {
        if (ActivityManager* activities = m_owner.Activities()) {
            activities->TryHandleCaculateResult(&result, static_cast<CalculateType>(calculateType));
        }
        Inner().TryHandleCaculateResult(result, calculateType);
    }

private:
    ActivityComposition& m_owner;
};

class ActivityComposition::Managers final : public player::ForwardingManagers {
public:
    explicit Managers(ActivityComposition& owner) : m_owner(owner) {}
    // Unlike the hooks, this replaces the inner answer: the inner managers are asked only while
    // there is no PVEManager. RemoveActivityBadge follows the same rule, so both speak to the same
    // side.
    int32_t GetActivityVersion(int32_t activityId) override {
        PVEManager* pve = m_owner.Pve();
        return pve != nullptr ? pve->GetActivityVersion(activityId) : Inner().GetActivityVersion(activityId);
    }
    void RemoveActivityBadge(int32_t activityId) override {
        if (PVEManager* pve = m_owner.Pve()) {
            pve->RemoveActivityBadge(activityId);
        } else {
            Inner().RemoveActivityBadge(activityId);
        }
    }

private:
    ActivityComposition& m_owner;
};

// ===== the main screen =====

class ActivityComposition::Reminder final : public meta::main_screen::IActivityReminderFeature {
public:
    // The main screen holds a pointer to this object for as long as the composition lives, while
    // the real reminder manager is remade with each player state. Going through the owner on each
    // call keeps that pointer valid across the change.
    explicit Reminder(ActivityComposition& owner) : m_owner(owner) {}
    void PopReminder() override {
        if (ActivityReminderManager* reminders = m_owner.Reminders()) {
            reminders->PopReminder();
        }
    }

private:
    ActivityComposition& m_owner;
};

// ===== the composition =====

ActivityComposition::ActivityComposition(ActivityCompositionOptions options)
    : m_options(std::move(options)), m_network(std::make_unique<ActivityNetwork>(m_options.network)),
      m_screens(std::make_unique<ScreensImpl>(m_options)), m_hooks(std::make_unique<Hooks>(*this)),
      m_managers(std::make_unique<Managers>(*this)), m_reminder(std::make_unique<Reminder>(*this)) {
    InstalledComposition() = this;
    // The current set is copied, one field is changed and the whole is installed again, so entries
    // that others have put in are kept.
    meta::main_screen::MainScreenFeatures features = meta::main_screen::MainScreenFeatures::Current();
    features.activityReminder = m_reminder.get();
    meta::main_screen::MainScreenFeatures::Install(features);
    // The resolver captures this composition and asks for the player at each call, so it follows a
    // restart of the game. The destructor has to clear it, or the widget would call into a dead
    // object.
    UIActivityCountdown::SetSourceResolver([this](CountdownType type) -> const player::IActivitySurplusTime* {
        player::PlayerData* player = m_options.player ? m_options.player() : nullptr;
        return player != nullptr ? CountdownSource(*player, type) : nullptr;
    });
    UIActivityEntryDescribe::SetServices(
        {.player = m_options.player,
         .configs = m_options.configs,
         .screens = m_screens.get(),
         .taskExists = [this](int32_t taskId) { return m_screens->TaskExists(taskId); }});
}

ActivityComposition::~ActivityComposition() {
    // The callbacks that capture this object go first, so nothing can ask through them while the
    // rest is taken down.
    UIActivityEntryDescribe::SetServices({});
    UIActivityCountdown::SetSourceResolver({});
    meta::main_screen::MainScreenFeatures features = meta::main_screen::MainScreenFeatures::Current();
    // The entry is cleared only if it is still this composition's own; one installed later by
    // another is left in place. The installed pointer below is treated in the same way.
    if (features.activityReminder == m_reminder.get()) {
        features.activityReminder = nullptr;
    }
    meta::main_screen::MainScreenFeatures::Install(features);
    // Called explicitly so that the managers go while the network and screens objects in their
    // context still exist, whatever order the members are destroyed in.
    Release();
    if (InstalledComposition() == this) {
        InstalledComposition() = nullptr;
    }
}

ActivityComposition* ActivityComposition::Installed() {
    return InstalledComposition();
}

IActivityScreens& ActivityComposition::Screens() {
    return *m_screens;
}

IActivityServer& ActivityComposition::Server() {
    return *m_network;
}

void ActivityComposition::AddFactories(player::FeatureFactories& factories) {
    // The context is built when a factory runs, not when it is registered. By then
    // m_options.configs must be set, since it is dereferenced here, and the composition must still
    // be alive, since the stored factories point to it.
    const auto context = [this](player::PlayerData& player) {
        return ActivityContext{
            .player = player, .configs = *m_options.configs, .server = m_network.get(), .screens = m_screens.get()};
    };
    factories.Set(FeatureSlot::PveActController,
                  [context](player::PlayerData& p) { return std::make_unique<PveActivityCtr>(context(p)); });
    factories.Set(FeatureSlot::RankPvpCtrl,
                  [context](player::PlayerData& p) { return std::make_unique<RankPVPCtrl>(context(p)); });
    factories.Set(FeatureSlot::NewPVPCtrl,
                  [context](player::PlayerData& p) { return std::make_unique<NewPVPCtrl>(context(p)); });
}

player::PlayerDataServices ActivityComposition::WithActivities(player::PlayerDataServices services) {
    // The old hooks become the inner ones and this object's take their place, so a call arrives
    // here first and is then forwarded. Do not pass in services that were already wrapped here:
    // inner would point to its own object and forwarding would never end. The inner objects are
    // not owned and must outlive their use.
    m_hooks->inner = services.hooks;
    services.hooks = m_hooks.get();
    m_managers->inner = services.managers;
    services.managers = m_managers.get();
    return services;
}

PVEManager* ActivityComposition::Pve() {
    player::PlayerData* player = m_options.player ? m_options.player() : nullptr;
    if (player == nullptr || m_options.configs == nullptr) {
        return nullptr;
    }
    // The player's address tells whether the managers belong to it. On the first call m_madeFor is
    // null, so any player leads to a build; later calls with the same player fall through to the
    // existing manager.
    if (m_madeFor != player) {
        // A new player state (a restart of the game): everything over the old one goes.
        m_reminders.reset();
        m_activities.reset();
        const ActivityContext context{
            .player = *player, .configs = *m_options.configs, .server = m_network.get(), .screens = m_screens.get()};
        // The new PVEManager is complete before the assignment destroys the old one, so for a
        // moment both exist.
        m_pve = std::make_unique<PVEManager>(context);
        m_activities = std::make_unique<ActivityManager>(*player, *m_options.configs);
        m_reminders = std::make_unique<ActivityReminderManager>(context);
        // Set last, so if a constructor above throws, the next call builds again instead of
        // returning a half-made set.
        m_madeFor = player;
    }
    return m_pve.get();
}

ActivityManager* ActivityComposition::Activities() {
    // Pve() is called for its effect: it makes or replaces the managers for the current player, so
    // the pointer read after it belongs to that player. Reminders() relies on the same step.
    return Pve() != nullptr ? m_activities.get() : nullptr;
}

ActivityReminderManager* ActivityComposition::Reminders() {
    return Pve() != nullptr ? m_reminders.get() : nullptr;
}

void ActivityComposition::Release() {
    // The listener is stopped first, so no finished task reaches a battle during the teardown. The
    // managers then go in the reverse of the order in which Pve() makes them.
    StopTaskEndListener();
    m_reminders.reset();
    m_activities.reset();
    m_pve.reset();
    // Forgetting the player makes the next Pve() build anew even for the same one. A second
    // Release finds null pointers and does nothing.
    m_madeFor = nullptr;
}

void ActivityComposition::Init() {
    // The listener starts even when there is no player or config yet, because its handler looks
    // for the player itself each time a task ends.
    StartTaskEndListener();
    if (ActivityManager* activities = Activities()) {
        activities->Init();
    }
}

// The story's task manager exists once the registry is built, which is before the enter-game road: the
// listener is made there, once per road (a second road replaces the first one's).
void ActivityComposition::StartTaskEndListener() {
    StopTaskEndListener();
    // The address is remembered so that stopping can tell whether this source is still the
    // installed one.
    m_taskSource = &ui::UIServices::Tasks();
    m_taskEndListener = m_taskSource->SubscribeEndTask([this](int32_t taskId) {
        player::PlayerData* player = m_options.player ? m_options.player() : nullptr;
        // The battle is looked up when the task ends and is not captured, so the listener keeps
        // working after the player state and its controllers have been replaced.
        if (NewPVPCtrl* battle = player != nullptr ? NewPVPCtrl::Of(*player) : nullptr) {
            battle->PlayerDataOnEndTask(taskId);
        }
    });
}

void ActivityComposition::StopTaskEndListener() {
    // Another task source installed meanwhile never heard of this listener.
    if (m_taskSource != nullptr && m_taskEndListener != 0 && m_taskSource == &ui::UIServices::Tasks()) {
        m_taskSource->UnsubscribeEndTask(m_taskEndListener);
    }
    m_taskSource = nullptr;
    m_taskEndListener = 0;
}

void ActivityComposition::DirectToAccess(const ::Orvel::Match3::Config::PBItem& item) {
    ui::UIManager* panels = m_options.panels ? m_options.panels() : nullptr;
    player::PlayerData* player = m_options.player ? m_options.player() : nullptr;
    const platform::ui::UISystem* system = platform::ui::UISystem::Current();
    const platform::l10n::Localization* localization = system != nullptr ? system->GetLocalization() : nullptr;
    // The way to an item's place needs the panels, the player, the localization and the configs
    // together. If one is missing, the request ends with a warning that carries the item id, and
    // no panel is opened.
    if (panels == nullptr || player == nullptr || localization == nullptr || m_options.configs == nullptr) {
        platform::log::Warning("[Activity] no way to the place of item {}", item.id());
        return;
    }
    (void)shell::GameUtility::DirectToAccess(panels->PanelManager(), item, false,
                                             {.configs = *m_options.configs,
                                              .localization = *localization,
                                              .player = player->AsPlayerState(),
                                              .features = m_accessFeatures});
}

} // namespace orvel::liveops::activity
