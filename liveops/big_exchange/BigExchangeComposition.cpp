/*
 * Connects the exchange controller to the level screens, the main screen, the access jump and the
 * panel manager. Four small adapters hold a reference to the composition and look the controller
 * up at call time, so they can be installed before the player state exists and give a default or
 * the previous service's answer until then. AddFactories supplies the controller, which sends its
 * panel requests back through ShowPanel and its changes through Feature. The constructor layers
 * the adapters over what was installed and the destructor takes them off again.
 */
#include "liveops/big_exchange/BigExchangeComposition.h"

#include "liveops/activity/ActivityComposition.h"
#include "liveops/big_exchange/BigExchangeController.h"
#include "liveops/big_exchange/UIActivityBigExchangePanel.h"
#include "liveops/big_exchange/UIBigExchangeInfo.h"
#include "meta/main_screen/entries/MainScreenEntryIds.h"
#include "meta/main_screen/entries/MainScreenEntryProviders.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/LifetimeToken.h"
#include "platform/core/Log.h"
#include "player/FeatureControllers.h"
#include "player/PlayerData.h"
#include "shell/config/AccessFeatureRegistry.h"
#include "ui/framework/PanelNameTable.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/events/ForwardingLevelEventControllers.h"
#include "ui/level/events/LevelEventIds.h"
#include "ui/level/events/LevelEventProviders.h"
#include "ui/level/seams/LevelServices.h"

#include <algorithm>
#include <string>

namespace orvel::liveops::big_exchange {

namespace cfg = ::Orvel::Match3::Config;

void RegisterBigExchangeTypes() {
    UIBigExchangeInfo::RegisterTypes();
    UIActivityBigExchangePanel::RegisterTypes();
}

bool IsPanelSkin(std::string_view panelClass, std::string_view uiName) {
    const auto entries = ui::PanelNameTable::Entries();
    // Class and name have to match in the same entry: a name that belongs to another panel class
    // is refused.
    const bool listed = std::any_of(entries.begin(), entries.end(), [&](const ui::PanelNameEntry& entry) {
        return entry.className == panelClass && entry.uiName == uiName;
    });
    platform::assets::AssetCatalog* catalog = ui::UIServices::Catalog();
    // The asset path is the panel folder followed by the skin name. The null test has to come
    // before Find; without a catalog no skin passes.
    return listed && catalog != nullptr &&
           catalog->Find(std::string(ui::UIManager::kAssetFolder) + std::string(uiName)) != nullptr;
}

// Replaces one answer of the level screens' live-ops service and keeps the service installed
// before it as the fallback.
class BigExchangeComposition::LiveOps final : public ui::level::ForwardingLevelLiveOps {
public:
    explicit LiveOps(const BigExchangeComposition& owner) : m_owner(owner) {}
    bool BigExchangeValid() const override {
        const BigExchangeController* exchange = m_owner.Controller();
        // Once a controller exists its answer is final, even when it is false; the inner service
        // is asked only when there is none.
        return exchange != nullptr ? exchange->IsActivityValid() : Inner().BigExchangeValid();
    }

private:
    const BigExchangeComposition& m_owner;
};

// The level-won panel's big-exchange card: its provider, and its target choice in front of the controllers
// before.
class BigExchangeComposition::LevelEvents final : public ui::level::ForwardingLevelEventControllers,
                                                  public ui::level::ILevelEventProvider {
public:
    // The registration hands out this object during construction, so m_owner has to be bound by
    // then; it is, because it is declared before m_registration.
    explicit LevelEvents(const BigExchangeComposition& owner)
        : m_owner(owner),
          m_registration(ui::level::LevelEventProviders::Register(ui::level::level_events::kBigExchange, *this)) {}
    // Unlocked only while its config exists.
    bool IsUnlocked() const override {
        const BigExchangeController* exchange = m_owner.Controller();
        // A missing event row locks the card whatever the level and task gates say.
        return exchange != nullptr && exchange->EventConfig() != nullptr && exchange->IsUnLockActivity();
    }
    bool BigExchangeHasChosenTarget() const override {
        const BigExchangeController* exchange = m_owner.Controller();
        return exchange != nullptr ? exchange->HasChosen() : Inner().BigExchangeHasChosenTarget();
    }
    void Open() override {
        // Unlike BigExchangeOpenInfoPanel below, this has no inner fallback: without a controller
        // the press does nothing.
        if (BigExchangeController* exchange = m_owner.Controller()) {
            exchange->OpenMainPanel();
        }
    }
    void BigExchangeOpenInfoPanel() override {
        if (BigExchangeController* exchange = m_owner.Controller()) {
            exchange->OpenInfoPanel();
        } else {
            Inner().BigExchangeOpenInfoPanel();
        }
    }
    std::string WelldoneIcon() const override {
        const BigExchangeController* exchange = m_owner.Controller();
        // The row is tested before it is read; the empty string covers both a missing controller
        // and a missing event row.
        return exchange != nullptr && exchange->EventConfig() != nullptr ? exchange->EventConfig()->welldoneicon()
                                                                         : std::string();
    }

private:
    const BigExchangeComposition& m_owner;
    ui::level::LevelEventProviders::Registration m_registration;
};

// The main screen's entry over the live controller; its change event is passed on (the controller is made
// with the player state, after this).
class BigExchangeComposition::Feature final : public meta::main_screen::IMainScreenEntryProvider {
public:
    explicit Feature(const BigExchangeComposition& owner)
        : m_owner(owner), m_registration(meta::main_screen::MainScreenEntryProviders::Register(
                              meta::main_screen::main_entries::kBigExchange, *this)) {}
    bool IsShown() const override {
        return Ask([](const BigExchangeController& e) { return e.IsShowActivityEntry(); });
    }
    std::string MainIcon() const override {
        const BigExchangeController* exchange = m_owner.Controller();
        return exchange != nullptr && exchange->EventConfig() != nullptr ? exchange->EventConfig()->kxmainicon()
                                                                         : std::string();
    }
    void Open() override {
        if (BigExchangeController* exchange = m_owner.Controller()) {
            exchange->PushEntryPanel();
        }
    }
    platform::Subscription SubscribeChanged(std::function<void()> changed) override {
        // Subscribers join the entry's own event and not the controller's, so they can subscribe
        // before a controller exists and stay connected when a later load makes another one.
        return UpdateBigExchangeEntry.Subscribe(std::move(changed));
    }
    // The lifetime token drops the controller's changes once this entry is gone (the controller can outlive
    // the composition at shutdown).
    void Attach(BigExchangeController& exchange) {
        // A second call for the same controller would pass each of its changes on twice.
        exchange.UpdateBigExchangeEntry.Add(m_lifetime.Guard([this]() { UpdateBigExchangeEntry.Invoke(); }));
    }

private:
    // Without a controller the question is not run and the answer is false, so the lambdas can
    // take a reference and need no null test.
    template <class F> bool Ask(F question) const {
        const BigExchangeController* exchange = m_owner.Controller();
        return exchange != nullptr && question(*exchange);
    }
    const BigExchangeComposition& m_owner;
    meta::main_screen::MainScreenEntryProviders::Registration m_registration;
    player::Event<> UpdateBigExchangeEntry;
    platform::LifetimeToken m_lifetime; // the last member: it goes first
};

// The access jump's view of the live controller (none: nothing runs).
class BigExchangeComposition::Access final : public shell::IAccessFeature {
public:
    explicit Access(const BigExchangeComposition& owner) : m_owner(owner) {}
    bool IsRunning() const override {
        return Ask([](const BigExchangeController& e) { return e.IsActivityValid(); });
    }
    bool IsLevelUnlocked() const override {
        return Ask([](const BigExchangeController& e) { return e.IsLevelUnLock(); });
    }
    // 0 when there is no controller; IsLevelUnlocked is false in that state, so the 0 does not
    // come with an open gate.
    int32_t UnlockLevel() const override { return m_owner.Controller() ? m_owner.Controller()->UnlockLevel() : 0; }
    bool IsTaskUnlocked() const override {
        return Ask([](const BigExchangeController& e) { return e.IsTaskUnLock(); });
    }
    int32_t UnlockTask() const override { return m_owner.Controller() ? m_owner.Controller()->UnlockTask() : 0; }
    bool IsInCurrentSuit(int32_t itemId) const override {
        return Ask([itemId](const BigExchangeController& e) { return e.IsInCurrentSuit(itemId); });
    }

private:
    template <class F> bool Ask(F question) const {
        const BigExchangeController* exchange = m_owner.Controller();
        return exchange != nullptr && question(*exchange);
    }
    const BigExchangeComposition& m_owner;
};

// m_options is declared before the adapters and so is ready when they are built. Controller()
// reads nothing else, which lets LevelEvents and Feature register themselves from here and be
// asked at once.
BigExchangeComposition::BigExchangeComposition(BigExchangeCompositionOptions options)
    : m_options(std::move(options)), m_liveOps(std::make_unique<LiveOps>(*this)),
      m_levelEvents(std::make_unique<LevelEvents>(*this)), m_feature(std::make_unique<Feature>(*this)),
      m_access(std::make_unique<Access>(*this)) {
    // The installed service has to be read before SetLiveOps replaces it; the other way round,
    // inner would be this adapter itself. The same order holds for the level events below.
    m_liveOps->inner = ui::level::LevelServices::InstalledLiveOps();
    ui::level::LevelServices::SetLiveOps(m_liveOps.get());
    m_levelEvents->inner = ui::level::LevelEventServices::InstalledControllers();
    ui::level::LevelEventServices::SetControllers(m_levelEvents.get());
    if (m_options.activities != nullptr) {
        // The registry gets a reference to m_access, so the destructor has to take the entry out
        // while m_access still exists.
        m_options.activities->AccessFeatures().Register(cfg::EAccessType_BigExchange, *m_access);
    }
}

// The body runs before the members are destroyed, so the adapters are still alive while they are
// compared and taken out.
BigExchangeComposition::~BigExchangeComposition() {
    // Only our own registration is removed: if another feature has taken over the kind, Find
    // returns that one and it stays.
    if (m_options.activities != nullptr &&
        m_options.activities->AccessFeatures().Find(cfg::EAccessType_BigExchange) == m_access.get()) {
        m_options.activities->AccessFeatures().Unregister(cfg::EAccessType_BigExchange);
    }
    // The previous service is put back only while ours is the one installed; otherwise a service
    // set later would be overwritten.
    if (ui::level::LevelServices::InstalledLiveOps() == m_liveOps.get()) {
        ui::level::LevelServices::SetLiveOps(m_liveOps->inner);
    }
    if (ui::level::LevelEventServices::InstalledControllers() == m_levelEvents.get()) {
        ui::level::LevelEventServices::SetControllers(m_levelEvents->inner);
    }
}

void BigExchangeComposition::ShowPanel(std::string_view panelClass, std::string_view uiName, bool push) const {
    // Calling an empty std::function throws, so it is tested first. The manager is fetched at each
    // request and not kept, and a null one drops the request.
    ui::UIManager* panels = m_options.panels ? m_options.panels() : nullptr;
    if (panels == nullptr) {
        return;
    }
    // The skin name comes from the event config, so it is checked against the panel table and the
    // catalog before the manager sees it.
    if (!IsPanelSkin(panelClass, uiName)) {
        platform::log::Warning("[BigExchange] \"{}\" is no panel of {} in this build: nothing opens", uiName,
                               panelClass);
        return;
    }
    if (push) {
        panels->Push(std::string(uiName));
    } else {
        panels->Open(std::string(uiName));
    }
}

void BigExchangeComposition::AddFactories(player::FeatureFactories& factories) {
    // The activity context below dereferences configs, so without them no factory is set for the
    // slot.
    if (m_options.configs == nullptr) {
        return;
    }
    // The factory captures this and runs later, when a player state is built, and the controller's
    // showPanel callback captures it too. The composition therefore has to be alive whenever
    // either one is called.
    factories.Set(player::FeatureSlot::BigExchangeCtrl, [this](player::PlayerData& player) {
        activity::ActivityContext context{.player = player, .configs = *m_options.configs};
        // Without the activity framework, server and screens keep the context's defaults.
        if (m_options.activities != nullptr) {
            context.server = &m_options.activities->Server();
            context.screens = &m_options.activities->Screens();
        }
        auto exchange = std::make_unique<BigExchangeController>(
            BigExchangeContext{.activity = context,
                               .prefs = m_options.prefs,
                               .showPanel = [this](std::string_view panelClass, std::string_view uiName, bool push) {
                                   ShowPanel(panelClass, uiName, push);
                               }});
        // Attached before the controller is handed over, so the changes it announces from Init
        // onwards reach the main screen.
        m_feature->Attach(*exchange);
        return exchange;
    });
}

// Looked up afresh on each call, since a new player state brings a new controller. Callers should
// test the result and not keep the pointer.
BigExchangeController* BigExchangeComposition::Controller() const {
    player::PlayerData* player = m_options.player ? m_options.player() : nullptr;
    return player != nullptr ? BigExchangeController::Of(*player) : nullptr;
}

} // namespace orvel::liveops::big_exchange
