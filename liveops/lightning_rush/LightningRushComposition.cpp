/*
 * Connects the lightning rush controller to the rest of the program. Its constructor puts two
 * wrappers in front of the level screens' installed services and registers the main screen's
 * entry; its destructor takes the wrappers out again. The wrappers and the entry hold no
 * controller of their own for their answers: they ask the composition at each call, which looks it
 * up from the current player. Until there is one, the wrappers pass the call to the service they
 * cover and the entry stays hidden. The slot factory makes the controller and ties its state
 * changes to the entry.
 */
#include "liveops/lightning_rush/LightningRushComposition.h"

#include "liveops/activity/ActivityComposition.h"
#include "liveops/lightning_rush/LightningRushController.h"
#include "liveops/lightning_rush/LightningRushNetwork.h"
#include "liveops/lightning_rush/LightningRushPanels.h"
#include "meta/main_screen/entries/MainScreenEntryIds.h"
#include "meta/main_screen/entries/MainScreenEntryProviders.h"
#include "platform/core/LifetimeToken.h"
#include "platform/core/Log.h"
#include "player/Event.h"
#include "player/FeatureControllers.h"
#include "player/PlayerData.h"
#include "ui/framework/UIManager.h"
#include "ui/level/events/ForwardingLevelEventControllers.h"
#include "ui/level/seams/LevelServices.h"

namespace orvel::liveops::lightning_rush {

namespace {

// Turns the callback of FireStart into a task. The copy of the source in the callback finishes the
// task taken above it. FireStart can call back before it returns, for example when offline, so the
// task may already be done when the caller gets it.
platform::Task<bool> StartRace(LightningRushController* rush) {
    platform::TaskCompletionSource<bool> source;
    auto task = source.GetTask();
    rush->FireStart([source](bool started) mutable { source.TrySetResult(started); });
    return task;
}

} // namespace

void RegisterLightningRushTypes() {
    RegisterLightningRushPanelTypes();
}

// Answers the level screens' questions on state and points from the rush, and falls back to the
// covered service while no controller exists. The state goes out as a plain number, so the order
// of the enum's values matters to the readers of it.
class LightningRushComposition::LiveOps final : public ui::level::ForwardingLevelLiveOps {
public:
    explicit LiveOps(const LightningRushComposition& owner) : m_owner(owner) {}
    int32_t LightningRushState() const override {
        LightningRushController* rush = m_owner.Controller();
        return rush != nullptr ? static_cast<int32_t>(rush->GetState()) : Inner().LightningRushState();
    }
    int32_t LightningRushScore(match3::ELevelMode mode, int32_t score) const override {
        LightningRushController* rush = m_owner.Controller();
        return rush != nullptr ? rush->GetScore(static_cast<int32_t>(mode), score)
                               : Inner().LightningRushScore(mode, score);
    }
    void LightningRushAddScore(int32_t score) override {
        if (LightningRushController* rush = m_owner.Controller()) {
            rush->AddScore(score);
            return;
        }
        Inner().LightningRushAddScore(score);
    }

private:
    const LightningRushComposition& m_owner;
};

// The same kind of wrapper for the ranking and the start. It keeps a reference to the composition,
// which owns it and so outlives it.
class LightningRushComposition::LevelEvents final : public ui::level::ForwardingLevelEventControllers {
public:
    explicit LevelEvents(const LightningRushComposition& owner) : m_owner(owner) {}
    ui::level::RankRows LightningRushGetRankData() const override {
        LightningRushController* rush = m_owner.Controller();
        return rush != nullptr ? rush->GetRankData() : Inner().LightningRushGetRankData();
    }
    platform::Task<bool> LightningRushFireStart() override {
        LightningRushController* rush = m_owner.Controller();
        return rush != nullptr ? StartRace(rush) : Inner().LightningRushFireStart();
    }

private:
    const LightningRushComposition& m_owner;
};

// The main screen's entry: shown from Unstart through Reward (not Unknown, Finish or Closed), the icon's
// widget with its press, and the controller's state changes passed on (the controller is made with the
// player state, after this).
class LightningRushComposition::Feature final : public meta::main_screen::IMainScreenEntryProvider {
public:
    explicit Feature(const LightningRushComposition& owner)
        : m_owner(owner), m_registration(meta::main_screen::MainScreenEntryProviders::Register(
                              meta::main_screen::main_entries::kLightningRush, *this)) {}
    bool IsShown() const override {
        LightningRushController* rush = m_owner.Controller();
        // No player or no controller yet means no entry, rather than an entry without a state.
        if (rush == nullptr) {
            return false;
        }
        const ELightningRushState state = rush->GetState();
        return state == ELightningRushState::Unstart || state == ELightningRushState::Start ||
               state == ELightningRushState::Reward;
    }
    platform::Subscription SubscribeChanged(std::function<void()> changed) override {
        return m_entryChanged.Subscribe(std::move(changed));
    }
    void AttachEntry(platform::GameObject& holder) override {
        UILightningRushIconWidget::AttachTo(holder);
        // A controller made by other factories than this composition's is followed from here on.
        if (LightningRushController* rush = m_owner.Controller(); rush != nullptr && rush != m_attached) {
            Attach(*rush);
        }
    }
    // The change events of a controller made for the player state; the lifetime token drops them once this
    // entry is gone (the controller can outlive the composition at shutdown).
    void Attach(LightningRushController& rush) {
        // Remembered so that AttachEntry does not subscribe to the same controller a second time,
        // which would announce each change twice.
        m_attached = &rush;
        rush.OnStateChanged.Add(m_lifetime.Guard([this](ELightningRushState) { m_entryChanged.Invoke(); }));
    }

private:
    const LightningRushComposition& m_owner;
    // Declared before the registration, so it exists when the provider becomes known and is
    // destroyed only after the registration has gone.
    player::Event<> m_entryChanged;
    LightningRushController* m_attached = nullptr;
    meta::main_screen::MainScreenEntryProviders::Registration m_registration;
    platform::LifetimeToken m_lifetime; // the last member: it goes first
};

// The network and panel getters are called at each use and not here, so both may appear after the
// composition. The callbacks read m_options through this, which is why that member is declared
// first: it is built before the others and destroyed after them. Without a panel manager an error
// code is not shown.
LightningRushComposition::LightningRushComposition(LightningRushCompositionOptions options)
    : m_options(std::move(options)),
      m_cards(std::make_unique<LightningRushNetwork>(
          [this] { return m_options.network ? m_options.network() : nullptr; },
          [this](int32_t code) {
              if (ui::UIManager* panels = m_options.panels ? m_options.panels() : nullptr) {
                  panels->ShowErrCode(code);
              }
          })),
      m_liveOps(std::make_unique<LiveOps>(*this)), m_levelEvents(std::make_unique<LevelEvents>(*this)),
      m_feature(std::make_unique<Feature>(*this)) {
    // The covered service is read before the wrapper is installed. The other way round the wrapper
    // would find itself as its inner service and call itself without end.
    m_liveOps->inner = ui::level::LevelServices::InstalledLiveOps();
    ui::level::LevelServices::SetLiveOps(m_liveOps.get());
    m_levelEvents->inner = ui::level::LevelEventServices::InstalledControllers();
    ui::level::LevelEventServices::SetControllers(m_levelEvents.get());
}

LightningRushComposition::~LightningRushComposition() {
    // The old service is put back only while this wrapper is the installed one; a wrapper set
    // later is not pushed out. Wrappers therefore have to be taken down in the reverse of the
    // order they were set.
    if (ui::level::LevelServices::InstalledLiveOps() == m_liveOps.get()) {
        ui::level::LevelServices::SetLiveOps(m_liveOps->inner);
    }
    if (ui::level::LevelEventServices::InstalledControllers() == m_levelEvents.get()) {
        ui::level::LevelEventServices::SetControllers(m_levelEvents->inner);
    }
}

void LightningRushComposition::AddFactories(player::FeatureFactories& factories) {
    // The factory keeps this and reads the options when it runs, so the composition must still
    // exist then and configs must be set.
    factories.Set(player::FeatureSlot::LightningRushController, [this](player::PlayerData& player) {
        activity::ActivityContext context{.player = player, .configs = *m_options.configs};
        // Activities are optional: without them the context keeps its default server and screens.
        if (m_options.activities != nullptr) {
            context.server = &m_options.activities->Server();
            context.screens = &m_options.activities->Screens();
        }
        auto rush = std::make_unique<LightningRushController>(
            LightningRushContext{.activity = context, .cards = m_cards.get()});
        // Attached before the controller is handed over, so the entry hears its first state change
        // too.
        m_feature->Attach(*rush);
        return rush;
    });
}

LightningRushController* LightningRushComposition::Controller() const {
    // Looked up anew at each call, so a change of player state leaves no old controller here.
    player::PlayerData* player = m_options.player ? m_options.player() : nullptr;
    return player != nullptr ? LightningRushController::Of(*player) : nullptr;
}

} // namespace orvel::liveops::lightning_rush
