/*
 * Connects the player's achievement controller to the story side's global seams. The constructor
 * fills those seams and the destructor empties the ones that still point here. Queries arriving
 * through them look up the live controller at each call and answer 0 or false while there is none.
 * Count changes travel the other way: the controller's event is re-raised by the inner
 * achievements object, which moves its subscription whenever another controller takes over.
 */
#include "profile/achievement/AchievementComposition.h"

#include "meta/story/tasks/TaskManager.h"
#include "platform/core/Log.h"
#include "player/PlayerData.h"
#include "profile/achievement/AchievementController.h"
#include "profile/achievement/UIAchievement.h"
#include "profile/achievement/UIAchievementComplete.h"
#include "profile/achievement/UIAchievementItems.h"
#include "profile/achievement/UIAchievementProgress.h"

namespace orvel::profile::achievement {

namespace {

// Returns a reference to the one static pointer, so callers both read and assign it. It is null
// while no composition is installed.
AchievementComposition*& Installed() {
    static AchievementComposition* installed = nullptr;
    return installed;
}

} // namespace

void RegisterAchievementTypes() {
    // The static initialiser runs on the first call alone, so constructing a second composition
    // does not register the types again.
    static const bool registered = [] {
        UIAchievementSuitItemWidget::RegisterType();
        UIAchievementRoomItemWidget::RegisterType();
        UIAchievementShareButtonWidget::RegisterType();
        UIAchievementItemProgressWidget::RegisterType();
        UIAchievementSuitWidget::RegisterType();
        UIAchievementRoomWidget::RegisterType();
        UIAchievement::RegisterType();
        UIAchievementInfo::RegisterType();
        UIAchievementComplete::RegisterType();
        UIAchievementProgress::RegisterType();
        return true;
    }();
    (void)registered;
}

// The unlocks seam must be read here, in the initialiser list, before the body replaces it: that
// is how the guild's existing answer is kept for forwarding.
AchievementComposition::AchievementComposition(AchievementCompositionOptions options)
    : m_options(std::move(options)), m_unlocks(*this, &meta::story::StoryServices::Unlocks()) {
    RegisterAchievementTypes();
    AchievementServices::Install(m_options.services);
    Installed() = this;
    meta::story::StoryServices::SetAchievements(&m_achievements);
    meta::story::StoryServices::SetUnlocks(&m_unlocks);
    // There may be no player yet, and following null is fine: the factory or the next count query
    // attaches the controller later.
    m_achievements.Follow(Controller());
}

AchievementComposition::~AchievementComposition() {
    // Both subscriptions end first, so neither event can call into this object while it is taken
    // down. Each global slot is then cleared only if it still holds this object's own entry; one
    // that a later composition has replaced is left alone.
    m_taskEnds.Reset();
    m_achievements.Follow(nullptr);
    if (&meta::story::StoryServices::Achievements() == &m_achievements) {
        meta::story::StoryServices::SetAchievements(nullptr);
    }
    if (&meta::story::StoryServices::Unlocks() == &m_unlocks) {
        meta::story::StoryServices::SetUnlocks(nullptr);
    }
    if (Installed() == this) {
        Installed() = nullptr;
        AchievementServices::Install({});
    }
}

void AchievementComposition::AddFactories(player::FeatureFactories& factories, shell::ConfigManager& configs,
                                          platform::prefs::Preferences& prefs) {
    // The factory keeps references to the configs and preferences, so both must outlive it. The
    // composition is looked up when the factory runs, not captured, so it may be created after
    // this call.
    factories.Set(player::FeatureSlot::AchievementController, [&configs, &prefs](player::PlayerData& player) {
        auto controller = std::make_unique<AchievementController>(
            AchievementContext{.player = player, .configs = configs, .prefs = prefs});
        // Follows the raw pointer because the slot is filled only from this function's return
        // value. Moving the unique_ptr afterwards leaves the object's address unchanged.
        if (AchievementComposition* installed = Installed()) {
            installed->m_achievements.Follow(controller.get());
        }
        return std::unique_ptr<player::IFeatureController>(std::move(controller));
    });
}

void AchievementComposition::FollowTaskEnds() {
    meta::story::tasks::TaskManager* tasks = m_options.tasks ? m_options.tasks() : nullptr;
    // With no manager yet nothing changes, so the call can be repeated later. The same manager
    // again keeps its one subscription, otherwise a task end would be handled twice.
    if (tasks == nullptr || tasks == m_tasks) {
        return;
    }
    m_tasks = tasks;
    m_taskEnds = tasks->OnEndTask.Subscribe([this](const ::Orvel::Match3::Config::PBKxTask& task) {
        // Looked up at each task end, so after a player change the event reaches the new
        // controller.
        if (AchievementController* controller = Controller()) {
            controller->OnEndTask(task.room());
        }
    });
}

AchievementController* AchievementComposition::Controller() const {
    player::PlayerData* player = m_options.player ? m_options.player() : nullptr;
    return player != nullptr ? AchievementController::Of(*player) : nullptr;
}

void AchievementComposition::Achievements::Follow(AchievementController* controller) {
    // Following the same controller again keeps the subscription, which makes the call cheap
    // enough for every count query.
    if (controller == m_followed) {
        return;
    }
    m_subscription.Reset(); // the earlier controller may have gone with its player
    m_followed = controller;
    if (controller != nullptr) {
        m_subscription = controller->OnRewardNumChanged.Subscribe([this] { OnRewardNumChanged.Invoke(); });
    }
}

int32_t AchievementComposition::Achievements::GetRewardNum() {
    AchievementController* controller = m_owner.Controller();
    // Reading the count also moves the subscription to the controller just read, so later change
    // events come from the same source as the number.
    Follow(controller);
    return controller != nullptr ? controller->GetRewardNum() : 0;
}

bool AchievementComposition::Achievements::HasNewAchievementConfig() {
    AchievementController* controller = m_owner.Controller();
    return controller != nullptr && controller->HasNewAchievementConfig();
}

bool AchievementComposition::Achievements::IsUnlock() {
    AchievementController* controller = m_owner.Controller();
    return controller != nullptr && controller->IsUnlock();
}

int32_t AchievementComposition::Unlocks::AchievementUnlockLevel() const {
    AchievementController* controller = m_owner.Controller();
    return controller != nullptr ? controller->UnlockLevel() : 0;
}

int32_t AchievementComposition::Unlocks::GuildUnlockLevel() const {
    // The comparison with this stops the call from forwarding to itself without end. With no
    // earlier answer the level is 0.
    return m_earlier != nullptr && m_earlier != this ? m_earlier->GuildUnlockLevel() : 0;
}

} // namespace orvel::profile::achievement
