/*
 * Connects the pinata's controller to the level screens, the main screen and the player state.
 * Three inner adapters hold the composition and ask Controller() on each call, so they can be
 * installed before a player exists. Two of them are put in front of the services already installed
 * and fall back on those; the constructor links them in and the destructor takes them out.
 * AddFactories supplies the function that makes the controller and ties its updates to the main
 * screen's entry.
 */
#include "liveops/pinata/PinataComposition.h"

#include "liveops/activity/ActivityComposition.h"
#include "liveops/pinata/PinataControler.h"
#include "liveops/pinata/PinataPanel.h"
#include "meta/main_screen/entries/MainScreenEntryIds.h"
#include "meta/main_screen/entries/MainScreenEntryProviders.h"
#include "platform/core/LifetimeToken.h"
#include "player/Event.h"
#include "player/FeatureControllers.h"
#include "player/PlayerData.h"
#include "ui/level/events/ForwardingLevelEventControllers.h"
#include "ui/level/events/LevelEventIds.h"
#include "ui/level/events/LevelEventProviders.h"
#include "ui/level/seams/LevelServices.h"

namespace orvel::liveops::pinata {

void RegisterPinataTypes() {
    PinataPanel::RegisterTypes();
}

// Intercepts the score call alone; the other live-ops calls are left to the forwarding base. With
// a controller the points go to it and the inner service is not asked; without one the call passes
// through.
class PinataComposition::LiveOps final : public ui::level::ForwardingLevelLiveOps {
public:
    explicit LiveOps(const PinataComposition& owner) : m_owner(owner) {}
    int32_t AddPinataScores(match3::ELevelMode mode) override {
        PinataControler* pinata = m_owner.Controller();
        // The mode's numeric value is what the controller uses as an index into its row of points.
        return pinata != nullptr ? pinata->AddPinataScores(static_cast<int32_t>(mode)) : Inner().AddPinataScores(mode);
    }

private:
    const PinataComposition& m_owner;
};

// The level panels' pinata: its provider, and its progress numbers in front of the controllers before.
class PinataComposition::LevelEvents final : public ui::level::ForwardingLevelEventControllers,
                                             public ui::level::ILevelEventProvider {
public:
    // Registering in the constructor makes this object the provider from the start, even while
    // there is no controller; its answers are then false, 0 or the inner service's.
    explicit LevelEvents(const PinataComposition& owner)
        : m_owner(owner),
          m_registration(ui::level::LevelEventProviders::Register(ui::level::level_events::kPinata, *this)) {}
    // More than a query: the controller's method can mark the opening pop-up as done, save the
    // player and queue the panel.
    bool IsOpenInMatch() const override {
        PinataControler* pinata = m_owner.Controller();
        return pinata != nullptr && pinata->IsOpenInMatch();
    }
    bool IsFinished() const override {
        const PinataControler* pinata = m_owner.Controller();
        return pinata != nullptr && pinata->IsFinished();
    }
    int32_t RewardCount() const override {
        const PinataControler* pinata = m_owner.Controller();
        return pinata != nullptr ? pinata->GetRewardNum() : 0;
    }
    int32_t PinataNextCollectNum() const override {
        const PinataControler* pinata = m_owner.Controller();
        // Two cases must stay apart: without a controller the inner service answers, while a
        // controller with no next stage gives 0.
        if (pinata == nullptr) {
            return Inner().PinataNextCollectNum();
        }
        const auto* next = pinata->GetNextReward();
        return next != nullptr ? next->collectnum() : 0;
    }
    int32_t PinataSavedScore() const override {
        const PinataControler* pinata = m_owner.Controller();
        return pinata != nullptr ? pinata->Scores() : Inner().PinataSavedScore();
    }

private:
    const PinataComposition& m_owner;
    ui::level::LevelEventProviders::Registration m_registration;
};

// The main screen's entry over the live controller; its change event is passed on (the controller is made
// with the player state, after this).
class PinataComposition::Feature final : public meta::main_screen::IMainScreenEntryProvider {
public:
    explicit Feature(const PinataComposition& owner)
        : m_owner(owner), m_registration(meta::main_screen::MainScreenEntryProviders::Register(
                              meta::main_screen::main_entries::kPinata, *this)) {}
    // The same call as for the level screens, with the same possible effect of queueing the
    // opening pop-up. Whichever screen asks first triggers it.
    bool IsShown() const override {
        PinataControler* pinata = m_owner.Controller();
        return pinata != nullptr && pinata->IsOpenInMatch();
    }
    // The scores towards the next stage's count; done at the last stage's count or once finished.
    meta::main_screen::EntryProgress Progress() override {
        PinataControler* pinata = m_owner.Controller();
        if (pinata == nullptr) {
            return {.done = true};
        }
        // With 120 scores, a next stage at 200 and a last one at 500, the entry shows 120 of 200
        // and is not done; from 500 on it is done. A missing stage counts as 0.
        const int32_t scores = pinata->Scores();
        const int32_t next = pinata->GetNextReward() ? pinata->GetNextReward()->collectnum() : 0;
        const int32_t last = pinata->GetLastReward() ? pinata->GetLastReward()->collectnum() : 0;
        // Reading the progress also brings the red dot up to date with the stages that can be
        // claimed now.
        pinata->UpdateReward();
        return {.reached = scores, .goal = next, .done = scores >= last || pinata->IsFinished()};
    }
    platform::Subscription SubscribeChanged(std::function<void()> changed) override {
        return m_entryChanged.Subscribe(std::move(changed));
    }
    // The lifetime token drops the controller's changes once this entry is gone (the controller can outlive
    // the composition at shutdown).
    void Attach(PinataControler& pinata) {
        pinata.OnUpdate.Add(m_lifetime.Guard([this]() { m_entryChanged.Invoke(); }));
    }

private:
    const PinataComposition& m_owner;
    player::Event<> m_entryChanged;
    meta::main_screen::MainScreenEntryProviders::Registration m_registration;
    platform::LifetimeToken m_lifetime; // the last member: it goes first
};

PinataComposition::PinataComposition(PinataCompositionOptions options)
    : m_options(std::move(options)), m_liveOps(std::make_unique<LiveOps>(*this)),
      m_levelEvents(std::make_unique<LevelEvents>(*this)), m_feature(std::make_unique<Feature>(*this)) {
    // The service installed so far is remembered before it is replaced. The other way round, inner
    // would be this very object and a forwarded call would never end.
    m_liveOps->inner = ui::level::LevelServices::InstalledLiveOps();
    ui::level::LevelServices::SetLiveOps(m_liveOps.get());
    m_levelEvents->inner = ui::level::LevelEventServices::InstalledControllers();
    ui::level::LevelEventServices::SetControllers(m_levelEvents.get());
}

// Each service is put back only while this object is still the one installed; one installed later
// is left in place. Compositions that stack on each other should therefore go in the reverse order
// of their making.
PinataComposition::~PinataComposition() {
    if (ui::level::LevelServices::InstalledLiveOps() == m_liveOps.get()) {
        ui::level::LevelServices::SetLiveOps(m_liveOps->inner);
    }
    if (ui::level::LevelEventServices::InstalledControllers() == m_levelEvents.get()) {
        ui::level::LevelEventServices::SetControllers(m_levelEvents->inner);
    }
}

void PinataComposition::AddFactories(player::FeatureFactories& factories) {
    // The activity context needs a reference to the configs, so without them no factory is set and
    // this composition makes no controller.
    if (m_options.configs == nullptr) {
        return;
    }
    // The factory captures this composition, which therefore has to be alive whenever the player
    // state makes its controller.
    factories.Set(player::FeatureSlot::PinataControler, [this](player::PlayerData& player) {
        activity::ActivityContext context{.player = player, .configs = *m_options.configs};
        // The activity framework is optional; without it the context keeps its default server and
        // screens.
        if (m_options.activities != nullptr) {
            context.server = &m_options.activities->Server();
            context.screens = &m_options.activities->Screens();
        }
        auto pinata = std::make_unique<PinataControler>(
            PinataContext{.activity = context, .removeBadge = [&player](int32_t activityId) {
                              // The managers are looked up at the time of the call, not when the
                              // controller is made, and a player without them simply keeps the
                              // badge.
                              if (player::IPlayerManagers* managers = player.Services().managers) {
                                  managers->RemoveActivityBadge(activityId);
                              }
                          }});
        // Connected here while the concrete controller is at hand, so its later updates reach the
        // main screen's subscribers.
        m_feature->Attach(*pinata);
        return pinata;
    });
}

PinataControler* PinataComposition::Controller() const {
    // Nothing is cached: each call goes through the player source, so the answer follows whichever
    // player state is current.
    player::PlayerData* player = m_options.player ? m_options.player() : nullptr;
    return player != nullptr ? PinataControler::Of(*player) : nullptr;
}

} // namespace orvel::liveops::pinata
