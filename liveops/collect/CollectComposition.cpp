/*
 * Plugs the collect event into the program and takes it out again. The constructor registers the
 * panel types, puts a level-services layer in front of the one installed before, and sets the main
 * screen's entry; the destructor undoes the last two. AddFactories has the controller made along
 * with the player state. The layer and the entry look it up through Controller() on each call, so
 * both can be installed earlier and give fallback answers while there is none.
 */
#include "liveops/collect/CollectComposition.h"

#include "liveops/activity/ActivityComposition.h"
#include "liveops/collect/CollectController.h"
#include "liveops/collect/CollectPanels.h"
#include "meta/main_screen/entries/MainScreenEntryIds.h"
#include "meta/main_screen/entries/MainScreenEntryProviders.h"
#include "meta/main_screen/entries/MainScreenFeatures.h"
#include "platform/core/LifetimeToken.h"
#include "player/FeatureControllers.h"
#include "player/PlayerData.h"
#include "ui/framework/UIManager.h"
#include "ui/level/seams/LevelServices.h"
#include "ui/level/win/UIWelldonePanel.h"

namespace orvel::liveops::collect {

namespace {

constexpr std::string_view kWonPanel = "UI_WelldonePanel";

} // namespace

void RegisterCollectTypes() {
    // The static is initialised on the first call, so further compositions do not register the
    // types again.
    static const bool registered = [] {
        RegisterCollectPanelTypes();
        return true;
    }();
    (void)registered;
}

// Answers the two collect questions from the live controller, and from the layer below while there
// is none.
class CollectComposition::LiveOps final : public ui::level::ForwardingLevelLiveOps {
public:
    explicit LiveOps(const CollectComposition& owner) : m_owner(owner) {}
    int32_t CollectId() const override {
        const CollectController* collect = m_owner.Controller();
        return collect != nullptr ? collect->GetCollectId() : Inner().CollectId();
    }
    bool CollectOpenLevel() const override {
        const CollectController* collect = m_owner.Controller();
        return collect != nullptr ? collect->GetOpenLevel() : Inner().CollectOpenLevel();
    }

private:
    const CollectComposition& m_owner;
};

// The main screen's entry over the live controller; its change event is passed on (the controller is made
// with the player state, after this).
class CollectComposition::Feature final : public meta::main_screen::IOpenFeature,
                                          public meta::main_screen::IMainScreenEntryProvider {
public:
    explicit Feature(const CollectComposition& owner)
        : m_owner(owner), m_registration(meta::main_screen::MainScreenEntryProviders::Register(
                              meta::main_screen::main_entries::kCollect, *this)) {}
    bool IsShown() const override {
        const CollectController* collect = m_owner.Controller();
        return collect != nullptr && collect->IsOpen();
    }
    std::string GetCollectSmallRes() override {
        const CollectController* collect = m_owner.Controller();
        return collect != nullptr ? collect->GetCollectSmallRes() : std::string();
    }
    // The lifetime token drops the controller's changes once this entry is gone (the controller can outlive
    // the composition at shutdown).
    void Attach(CollectController& collect) {
        collect.OnChanged.Add(m_lifetime.Guard([this](bool open) { OnChanged.Invoke(open); }));
    }

private:
    const CollectComposition& m_owner;
    meta::main_screen::MainScreenEntryProviders::Registration m_registration;
    platform::LifetimeToken m_lifetime; // the last member: it goes first
};

// m_options is declared first and so is ready when LiveOps and Feature, which reach it through
// Controller(), are built from *this.
CollectComposition::CollectComposition(CollectCompositionOptions options)
    : m_options(std::move(options)), m_liveOps(std::make_unique<LiveOps>(*this)),
      m_feature(std::make_unique<Feature>(*this)) {
    RegisterCollectTypes();
    // The layer found here is kept, so its answers still apply without a controller and the
    // destructor can put it back.
    m_liveOps->inner = ui::level::LevelServices::InstalledLiveOps();
    ui::level::LevelServices::SetLiveOps(m_liveOps.get());
    meta::main_screen::MainScreenFeatures features = meta::main_screen::MainScreenFeatures::Current();
    features.collect = m_feature.get();
    meta::main_screen::MainScreenFeatures::Install(features);
}

CollectComposition::~CollectComposition() {
    // Put back just while ours is still the installed layer; one set later stays in place.
    if (ui::level::LevelServices::InstalledLiveOps() == m_liveOps.get()) {
        ui::level::LevelServices::SetLiveOps(m_liveOps->inner);
    }
    meta::main_screen::MainScreenFeatures features = meta::main_screen::MainScreenFeatures::Current();
    if (features.collect == m_feature.get()) {
        features.collect = nullptr;
        meta::main_screen::MainScreenFeatures::Install(features);
    }
}

bool CollectComposition::WonPanelShowing() const {
    ui::UIManager* panels = m_options.panels ? m_options.panels() : nullptr;
    if (panels == nullptr) {
        return false;
    }
    // A panel still loading counts as showing. Otherwise the controller would see the new level in
    // the gap before the panel appears, and an edition could start ahead of it.
    if (panels->IsLoading(kWonPanel)) {
        return true;
    }
    const auto* won = panels->Get<ui::level::UIWelldonePanel>(kWonPanel);
    return won != nullptr && !won->IsClosed;
}

void CollectComposition::AddFactories(player::FeatureFactories& factories) {
    if (m_options.configs == nullptr) {
        return;
    }
    // The factory runs later and keeps `this`, so the composition must still exist when the player
    // state is built. Without activities the controller gets null screens and starts an edition
    // without its opening pop-up.
    factories.Set(player::FeatureSlot::CollectController, [this](player::PlayerData& player) {
        auto collect = std::make_unique<CollectController>(
            CollectContext{.player = player,
                           .configs = *m_options.configs,
                           .screens = m_options.activities != nullptr ? &m_options.activities->Screens() : nullptr,
                           .wonPanelShowing = [this] { return WonPanelShowing(); }});
        // Attached before the controller is handed over, so its first change already reaches the
        // main screen's entry.
        m_feature->Attach(*collect);
        return collect;
    });
}

CollectController* CollectComposition::Controller() const {
    player::PlayerData* player = m_options.player ? m_options.player() : nullptr;
    return player != nullptr ? CollectController::Of(*player) : nullptr;
}

} // namespace orvel::liveops::collect
