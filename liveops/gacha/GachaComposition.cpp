/*
 * Connects the gacha controller, which lives and dies with the player state, to program parts that
 * outlast it: the main screen's entry and the access jump. Two small adapters are installed once
 * and look the controller up again for each question, so they keep working when the player state
 * is replaced and answer false or 0 when there is none. AddFactories supplies the controller
 * itself and forwards its change event to the entry adapter. The destructor withdraws only what is
 * still this object's own.
 */
#include "liveops/gacha/GachaComposition.h"

#include "liveops/gacha/GachaController.h"
#include "liveops/gacha/UIActivityGachaPanel.h"
#include "meta/main_screen/entries/MainScreenEntryIds.h"
#include "meta/main_screen/entries/MainScreenEntryProviders.h"
#include "player/PlayerData.h"
#include "shell/config/AccessFeatureRegistry.h"

namespace orvel::liveops::gacha {

void RegisterGachaTypes() {
    UIActivityGachaPanel::RegisterTypes();
}

// The main screen's entry over the live controller; the controller's change event is passed on.
class GachaComposition::Feature final : public meta::main_screen::IGachaFeature,
                                        public meta::main_screen::IMainScreenEntryProvider {
public:
    // Registers itself as the provider of the gacha entry while being built, and the registration
    // is held as a member so that it ends with this object.
    explicit Feature(const GachaComposition& owner)
        : m_owner(owner), m_registration(meta::main_screen::MainScreenEntryProviders::Register(
                              meta::main_screen::main_entries::kGacha, *this)) {}
    // A missing controller hides the entry. The pointer is fetched on each call and not kept,
    // because a new player state brings a new controller.
    bool IsShown() const override {
        const GachaController* gacha = m_owner.Controller();
        return gacha != nullptr && gacha->IsShowActivityEntry();
    }
    bool IsRed() const override {
        const GachaController* gacha = m_owner.Controller();
        return gacha != nullptr && gacha->IsRed();
    }
    bool HasGlobalConfig() override {
        const GachaController* gacha = m_owner.Controller();
        return gacha != nullptr && gacha->GlobalConfig() != nullptr;
    }

private:
    const GachaComposition& m_owner;
    meta::main_screen::MainScreenEntryProviders::Registration m_registration;
};

// The access jump's view of the live controller (none: nothing runs).
class GachaComposition::Access final : public shell::IAccessFeature {
public:
    explicit Access(const GachaComposition& owner) : m_owner(owner) {}
    bool IsRunning() const override {
        return Ask([](const GachaController& g) { return g.IsRunning(); });
    }
    bool IsLevelUnlocked() const override {
        return Ask([](const GachaController& g) { return g.IsLevelUnlocked(); });
    }
    // Returns 0 without a controller, the same value the controller gives when it has no gate row.
    int32_t UnlockLevel() const override { return m_owner.Controller() ? m_owner.Controller()->UnlockLevel() : 0; }
    bool IsTaskUnlocked() const override {
        return Ask([](const GachaController& g) { return g.IsTaskUnlocked(); });
    }
    int32_t UnlockTask() const override { return m_owner.Controller() ? m_owner.Controller()->UnlockTask() : 0; }
    bool IsInCurrentSuit(int32_t itemId) const override {
        return Ask([itemId](const GachaController& g) { return g.IsInCurrentSuit(itemId); });
    }

private:
    // Puts one yes-or-no question to the live controller. Without a controller the question is not
    // called and the answer is false, so the questions can take a reference and skip the null
    // test.
    template <class F> bool Ask(F question) const {
        const GachaController* gacha = m_owner.Controller();
        return gacha != nullptr && question(*gacha);
    }
    const GachaComposition& m_owner;
};

// m_options is initialised before the adapters, which keep a reference to this object and reach
// the controller through those options. The object can be neither copied nor assigned, so that
// reference stays good.
GachaComposition::GachaComposition(GachaCompositionOptions options)
    : m_options(std::move(options)), m_feature(std::make_unique<Feature>(*this)),
      m_access(std::make_unique<Access>(*this)) {
    // The current set is read, one field changed and the whole put back, so that the other
    // features installed there are kept.
    meta::main_screen::MainScreenFeatures features = meta::main_screen::MainScreenFeatures::Current();
    features.gacha = m_feature.get();
    meta::main_screen::MainScreenFeatures::Install(features);
    if (m_options.access != nullptr) {
        m_options.access->Register(::Orvel::Match3::Config::EAccessType_Gacha, *m_access);
    }
}

// Each entry is removed only if it still points at this object's adapter; one that a later owner
// has put in its place stays. This runs before m_feature and m_access are destroyed, so nobody is
// left with a dangling pointer.
GachaComposition::~GachaComposition() {
    if (m_options.access != nullptr &&
        m_options.access->Find(::Orvel::Match3::Config::EAccessType_Gacha) == m_access.get()) {
        m_options.access->Unregister(::Orvel::Match3::Config::EAccessType_Gacha);
    }
    meta::main_screen::MainScreenFeatures features = meta::main_screen::MainScreenFeatures::Current();
    if (features.gacha == m_feature.get()) {
        features.gacha = nullptr;
        meta::main_screen::MainScreenFeatures::Install(features);
    }
}

// Without configs no factory is set, since the context needs a reference to them, and Controller()
// then has no gacha to find through this object.
void GachaComposition::AddFactories(player::FeatureFactories& factories) {
    if (m_options.configs == nullptr) {
        return;
    }
    GachaContext context{
        .configs = *m_options.configs, .taskComplete = m_options.taskComplete, .screens = m_options.screens};
    // The factory and the event handler inside it both capture `this`, so the composition must
    // outlive the factories and each controller they make.
    factories.Set(player::FeatureSlot::GachaCtrl, [this, context](player::PlayerData& player) {
        auto gacha = std::make_unique<GachaController>(player, context);
        gacha->UpdateGachaEntry.Add([this] { m_feature->UpdateGachaEntry.Invoke(); });
        return std::unique_ptr<player::IFeatureController>(std::move(gacha));
    });
}

// Gives null when no player source was set, when the source has no player yet, or when that player
// has no gacha controller. Callers have to test the result each time.
GachaController* GachaComposition::Controller() const {
    player::PlayerData* player = m_options.player ? m_options.player() : nullptr;
    return player != nullptr ? GachaController::Of(*player) : nullptr;
}

} // namespace orvel::liveops::gacha
