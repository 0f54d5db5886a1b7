/*
 * Connects the accumulated-purchase controller to the main screen and to the pulled activity list.
 * The composition owns two adapters, one shown as a main-screen entry and one placed in the chain
 * of game hooks; both reach the controller through the composition, which looks it up from the
 * current player at each use. Before a player exists the event therefore reads as closed and
 * pulled entries are only passed on.
 */
#include "shop/accumulate/AccumulateChargeComposition.h"

#include "meta/main_screen/entries/MainScreenEntryIds.h"
#include "meta/main_screen/entries/MainScreenEntryProviders.h"
#include "player/PlayerData.h"
#include "shop/accumulate/AccumulateChargeControler.h"
#include "shop/accumulate/AccumulateChargePanel.h"
#include "shop/accumulate/UIAccumulateChargeInfo.h"

namespace orvel::shop::accumulate {

void RegisterAccumulateChargeTypes() {
    // The static's initializer runs on the first call only, so repeated calls register nothing
    // twice.
    static const bool registered = [] {
        AccumulateChargePanel::RegisterTypes();
        UIAccumulateChargeInfo::RegisterType();
        return true;
    }();
    (void)registered;
}

// The main screen's entry over the controller; the controller's change event is passed on.
class AccumulateChargeComposition::Feature final : public meta::main_screen::IAccumulateChargeFeature,
                                                   public meta::main_screen::IMainScreenEntryProvider {
public:
    explicit Feature(const AccumulateChargeComposition& owner)
        : m_owner(owner), m_registration(meta::main_screen::MainScreenEntryProviders::Register(
                              meta::main_screen::main_entries::kAccumulateCharge, *this)) {
        // Listeners on the main screen hear the controller's changes through this object's own
        // event and need not know the controller.
        m_forward = AccumulateChargeControler::OnUpdate.Subscribe([this] { OnUpdate.Invoke(); });
    }
    bool IsShown() const override { return m_owner.IsOpenInMatch(); }

private:
    const AccumulateChargeComposition& m_owner;
    meta::main_screen::MainScreenEntryProviders::Registration m_registration;
    platform::Subscription m_forward;
};

// The activity list's dispatch to the event, in front of the game hooks the player state had.
class AccumulateChargeComposition::ActivityHooks final : public player::ForwardingGameHooks {
public:
    explicit ActivityHooks(const AccumulateChargeComposition& owner) : m_owner(owner) {}

    void RefreshAllActData(const ::pb::GetAllActivitysReply& reply) override {
        if (AccumulateChargeControler* charge = m_owner.Controller()) {
            for (const ::pb::ActivityEntry& entry : reply.activitys()) {
                // Other ids are skipped. A list with ids 12 and 31 causes one Reload, with the
                // entry of 31.
                if (entry.aid() == AccumulateChargeControler::kActivityId) {
                    charge->Reload(entry);
                }
            }
        }
        // Outside the controller check, so the earlier hooks get the full list even when there is
        // no controller, and after the event has been reloaded.
        Inner().RefreshAllActData(reply);
    }

private:
    const AccumulateChargeComposition& m_owner;
};

// `m_player` is declared first and so is set before the adapters, which keep a reference to this
// object, are built.
AccumulateChargeComposition::AccumulateChargeComposition(std::function<player::PlayerData*()> player)
    : m_player(std::move(player)), m_feature(std::make_unique<Feature>(*this)),
      m_hooks(std::make_unique<ActivityHooks>(*this)) {
    meta::main_screen::MainScreenFeatures features = meta::main_screen::MainScreenFeatures::Current();
    features.accumulateCharge = m_feature.get();
    meta::main_screen::MainScreenFeatures::Install(features);
}

AccumulateChargeComposition::~AccumulateChargeComposition() {
    meta::main_screen::MainScreenFeatures features = meta::main_screen::MainScreenFeatures::Current();
    // Clears the slot only while it still points at this feature, so a replacement installed later
    // is left alone.
    if (features.accumulateCharge == m_feature.get()) {
        features.accumulateCharge = nullptr;
        meta::main_screen::MainScreenFeatures::Install(features);
    }
}

void AccumulateChargeComposition::AddFactories(player::FeatureFactories& factories, shell::ConfigManager& configs) {
    AccumulateChargeControler::Install(factories, configs);
}

player::PlayerDataServices AccumulateChargeComposition::WithActivities(player::PlayerDataServices services) {
    // The old hooks must be saved before they are replaced, or the adapter would forward to
    // itself. For the same reason, don't pass in services that already carry these hooks. The
    // result holds a raw pointer, so this object must outlive its use.
    m_hooks->inner = services.hooks;
    services.hooks = m_hooks.get();
    return services;
}

// Looked up afresh each time, so no pointer outlasts a player state that is replaced.
AccumulateChargeControler* AccumulateChargeComposition::Controller() const {
    player::PlayerData* player = m_player ? m_player() : nullptr;
    return player != nullptr ? AccumulateChargeControler::Of(*player) : nullptr;
}

bool AccumulateChargeComposition::IsOpenInMatch() const {
    const AccumulateChargeControler* charge = Controller();
    return charge != nullptr && charge->IsOpenInMatch();
}

} // namespace orvel::shop::accumulate
