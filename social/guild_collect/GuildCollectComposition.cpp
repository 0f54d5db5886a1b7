/*
 * Connects the guild collect controller to the level screens, the main screen and the player
 * state. The constructor puts three small adapters in place; a factory makes the controller later,
 * with the player state. The adapters keep no event state: they ask Controller() on each question
 * and have an answer ready while there is none. Changes travel the other way, from the
 * controller's OnChanged through Feature to the main screen's entry and the level screens.
 */
#include "social/guild_collect/GuildCollectComposition.h"

#include "liveops/activity/ActivityComposition.h"
#include "meta/main_screen/entries/MainScreenEntryIds.h"
#include "meta/main_screen/entries/MainScreenEntryProviders.h"
#include "meta/main_screen/entries/MainScreenFeatures.h"
#include "platform/core/LifetimeToken.h"
#include "player/FeatureControllers.h"
#include "player/PlayerData.h"
#include "social/guild_collect/GuildCollectController.h"
#include "social/guild_collect/GuildCollectNetwork.h"
#include "social/guild_collect/GuildCollectPanels.h"
#include "social/guild_collect/UIGuildCollectWidget.h"
#include "ui/level/events/LevelEventIds.h"
#include "ui/level/events/LevelEventProviders.h"
#include "ui/level/events/LevelEventServices.h"
#include "ui/level/seams/LevelServices.h"

namespace orvel::social::guild_collect {

void RegisterGuildCollectTypes() {
    RegisterGuildCollectPanelTypes();
    UIGuildCollectWidget::RegisterType();
}

// A won level's donuts and their upload, in front of the answers installed before.
class GuildCollectComposition::LiveOps final : public ui::level::ForwardingLevelLiveOps {
public:
    explicit LiveOps(const GuildCollectComposition& owner) : m_owner(owner) {}
    int32_t GuildCollectScore(match3::ELevelType type, match3::ELevelMode mode) const override {
        const GuildCollectController* collect = m_owner.Controller();
        // With no controller the question goes on to the answers installed before, so the chain
        // stays whole.
        return collect != nullptr ? collect->GetScore(type, mode) : Inner().GuildCollectScore(type, mode);
    }
    void UploadGuildCollectScore(int32_t score) override {
        // The score goes to one receiver: the controller when there is one, else the inner
        // answers.
        if (GuildCollectController* collect = m_owner.Controller()) {
            collect->UploadScore(score);
            return;
        }
        Inner().UploadGuildCollectScore(score);
    }

private:
    const GuildCollectComposition& m_owner;
};

// The level panels' questions about the event.
class GuildCollectComposition::LevelEvents final : public ui::level::ILevelEventProvider {
public:
    // Registers itself on construction, before a controller exists, which is why the answers below
    // fall back to false or 0. The registration is a member and lasts as long as this object.
    explicit LevelEvents(const GuildCollectComposition& owner)
        : m_owner(owner),
          m_registration(ui::level::LevelEventProviders::Register(ui::level::level_events::kGuildCollect, *this)) {}
    bool IsOpenInMatch() const override {
        const GuildCollectController* collect = m_owner.Controller();
        return collect != nullptr && collect->IsOpenInMatch();
    }
    bool IsFinished() const override {
        const GuildCollectController* collect = m_owner.Controller();
        return collect != nullptr && collect->IsFinish();
    }
    int32_t RewardCount() const override {
        const GuildCollectController* collect = m_owner.Controller();
        // GetCouldRewardCount also writes the red dot, so asking here refreshes it.
        return collect != nullptr ? collect->GetCouldRewardCount() : 0;
    }

private:
    const GuildCollectComposition& m_owner;
    ui::level::LevelEventProviders::Registration m_registration;
};

// The main screen's entry over the live controller; the controller's announcements are passed on to it and
// to the level panels (the controller is made with the player state, after this).
class GuildCollectComposition::Feature final : public meta::main_screen::IOpenFeature,
                                               public meta::main_screen::IMainScreenEntryProvider {
public:
    explicit Feature(const GuildCollectComposition& owner)
        : m_owner(owner), m_registration(meta::main_screen::MainScreenEntryProviders::Register(
                              meta::main_screen::main_entries::kGuildCollect, *this)) {}
    bool IsShown() const override {
        const GuildCollectController* collect = m_owner.Controller();
        // Hidden until a controller exists. After that IsOpen decides, which in the reward phase
        // depends on rewards still waiting.
        return collect != nullptr && collect->IsOpen();
    }
    void AttachIcon(platform::GameObject& holder) override { UIGuildCollectWidget::AttachTo(holder); }
    // The lifetime token drops the controller's changes once this entry is gone (the controller can outlive
    // the composition at shutdown).
    void Attach(GuildCollectController& collect) {
        // The factory calls this for each controller it makes, so the controller of a new player
        // state is heard as well.
        collect.OnChanged.Add(m_lifetime.Guard([this](bool open) {
            OnChanged.Invoke(open);
            ui::level::LevelEventServices::OnGuildCollectChanged().Invoke(open);
        }));
    }

private:
    const GuildCollectComposition& m_owner;
    meta::main_screen::MainScreenEntryProviders::Registration m_registration;
    platform::LifetimeToken m_lifetime; // the last member: it goes first
};

// The adapters keep a reference to this object and reach m_options through Controller(), so the
// options are stored first. The network is asked for through a function, not stored; an unset
// function gives null.
GuildCollectComposition::GuildCollectComposition(GuildCollectCompositionOptions options)
    : m_options(std::move(options)),
      m_server(std::make_unique<GuildCollectNetwork>(
          [this] { return m_options.network ? m_options.network() : nullptr; })),
      m_liveOps(std::make_unique<LiveOps>(*this)), m_levelEvents(std::make_unique<LevelEvents>(*this)),
      m_feature(std::make_unique<Feature>(*this)) {
    // The earlier answers are saved before ours go in. In the other order InstalledLiveOps would
    // return this same object, and a forwarded call would come back to itself without end.
    m_liveOps->inner = ui::level::LevelServices::InstalledLiveOps();
    ui::level::LevelServices::SetLiveOps(m_liveOps.get());
    // The features are copied, one field is changed and the whole is installed again, so the other
    // features' entries are kept.
    meta::main_screen::MainScreenFeatures features = meta::main_screen::MainScreenFeatures::Current();
    features.guildCollect = m_feature.get();
    meta::main_screen::MainScreenFeatures::Install(features);
}

GuildCollectComposition::~GuildCollectComposition() {
    // The old answers come back only while ours are still the installed ones; otherwise another
    // set has been installed since, and writing here would discard it.
    if (ui::level::LevelServices::InstalledLiveOps() == m_liveOps.get()) {
        ui::level::LevelServices::SetLiveOps(m_liveOps->inner);
    }
    meta::main_screen::MainScreenFeatures features = meta::main_screen::MainScreenFeatures::Current();
    // The same rule holds for the entry: a different guild collect feature installed meanwhile is
    // left alone.
    if (features.guildCollect == m_feature.get()) {
        features.guildCollect = nullptr;
        meta::main_screen::MainScreenFeatures::Install(features);
    }
}

void GuildCollectComposition::AddFactories(player::FeatureFactories& factories) {
    // The controller takes the config tables by reference, so without them no factory is set.
    if (m_options.configs == nullptr) {
        return;
    }
    factories.Set(player::FeatureSlot::GuildCollectController, [this](player::PlayerData& player) {
        // Looked up when the controller is made, not when the factory is added, so the activity
        // framework may be installed in between. Without it the screens pointer is null and the
        // controller shows no pop-ups.
        liveops::activity::ActivityComposition* activities = liveops::activity::ActivityComposition::Installed();
        auto collect = std::make_unique<GuildCollectController>(
            GuildCollectContext{.player = player,
                                .configs = *m_options.configs,
                                .server = m_server.get(),
                                .screens = activities != nullptr ? &activities->Screens() : nullptr,
                                .removeBadge = [&player](int32_t activityId) {
                                    // The managers are read at the moment of removal; when there
                                    // are none, nothing happens.
                                    if (player::IPlayerManagers* managers = player.Services().managers) {
                                        managers->RemoveActivityBadge(activityId);
                                    }
                                }});
        // Attached before the controller is handed over, so the entry and the level screens hear
        // its changes from the start.
        m_feature->Attach(*collect);
        return collect;
    });
}

GuildCollectController* GuildCollectComposition::Controller() const {
    // The player is asked for on each call and not cached, so the answer follows the current
    // player state.
    player::PlayerData* player = m_options.player ? m_options.player() : nullptr;
    return player != nullptr ? GuildCollectController::Of(*player) : nullptr;
}

} // namespace orvel::social::guild_collect
