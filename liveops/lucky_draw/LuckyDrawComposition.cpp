/*
 * Joins the live lucky draw controller to the main screen, the access registry and the player
 * state's factories. Feature and Access hold no controller: at each question they fetch it through
 * Controller(), so a controller made at a later load of the save is picked up without new wiring,
 * and while there is none the answers are false or 0. Change events run the other way, from a
 * controller made by the factory to the Feature's own event. The factory keeps pointers into this
 * object, so the composition has to outlive the controllers made from it and the factories that
 * hold it.
 */
#include "liveops/lucky_draw/LuckyDrawComposition.h"

#include "liveops/lucky_draw/UILuckyDrawPanel.h"
#include "meta/main_screen/entries/MainScreenEntryIds.h"
#include "meta/main_screen/entries/MainScreenEntryProviders.h"
#include "meta/main_screen/entries/MainScreenFeatures.h"
#include "player/PlayerData.h"
#include "shell/config/AccessFeatureRegistry.h"

namespace orvel::liveops::lucky_draw {

namespace {
// Registering, finding and unregistering share this constant, so the destructor looks under the
// very kind the constructor used.
constexpr auto kAccessKind = ::Orvel::Match3::Config::EAccessType_DrawLottery;
}

void RegisterLuckyDrawTypes() {
    UILuckyDrawPanel::RegisterTypes();
}

// The main screen's entry over the live controller; the controller's change event is passed on.
class LuckyDrawComposition::Feature final : public meta::main_screen::ILuckyDrawFeature,
                                            public meta::main_screen::IMainScreenEntryProvider {
public:
    explicit Feature(const LuckyDrawComposition& owner)
        : m_owner(owner), m_registration(meta::main_screen::MainScreenEntryProviders::Register(
                              meta::main_screen::main_entries::kLuckyDraw, *this)) {}
    bool IsShown() const override {
        return Ask([](const LuckyDrawController& c) { return c.IsShow(); });
    }
    bool IsRed() const override {
        return Ask([](const LuckyDrawController& c) { return c.IsRed(); });
    }
    bool IsFreeTimes() override {
        return Ask([](const LuckyDrawController& c) { return c.IsFreeTimes(); });
    }
    void Open() override {
        if (LuckyDrawController* draw = m_owner.Controller()) {
            draw->OnOpenLuckyDraw();
        }
    }

private:
    // The controller is fetched once and used at once, not kept. With none, the null test ends the
    // expression before `question` runs, so a question can take its reference without a check of
    // its own.
    template <class F> bool Ask(F question) const {
        const LuckyDrawController* draw = m_owner.Controller();
        return draw != nullptr && question(*draw);
    }
    const LuckyDrawComposition& m_owner;
    meta::main_screen::MainScreenEntryProviders::Registration m_registration;
};

// The access jump's view of the live controller (none: the lucky draw is not shown).
class LuckyDrawComposition::Access final : public shell::IAccessFeature {
public:
    explicit Access(const LuckyDrawComposition& owner) : m_owner(owner) {}
    bool IsRunning() const override {
        return Ask([](const LuckyDrawController& c) { return c.IsRunning(); });
    }
    bool IsLevelUnlocked() const override {
        return Ask([](const LuckyDrawController& c) { return c.IsLevelUnlocked(); });
    }
    int32_t UnlockLevel() const override { return m_owner.Controller() ? m_owner.Controller()->UnlockLevel() : 0; }
    bool IsTaskUnlocked() const override {
        return Ask([](const LuckyDrawController& c) { return c.IsTaskUnlocked(); });
    }
    int32_t UnlockTask() const override { return m_owner.Controller() ? m_owner.Controller()->UnlockTask() : 0; }
    bool IsInCurrentSuit(int32_t itemId) const override {
        return Ask([itemId](const LuckyDrawController& c) { return c.IsInCurrentSuit(itemId); });
    }

private:
    template <class F> bool Ask(F question) const {
        const LuckyDrawController* draw = m_owner.Controller();
        return draw != nullptr && question(*draw);
    }
    const LuckyDrawComposition& m_owner;
};

// The members are built in the order the header declares them: the server layer reads
// `m_options.network`, not the parameter that has just been moved from. Feature and Access get a
// reference to a composition still being built, so their constructors must not call
// Controller()-based methods.
LuckyDrawComposition::LuckyDrawComposition(LuckyDrawCompositionOptions options)
    : m_options(std::move(options)), m_server(m_options.network), m_feature(std::make_unique<Feature>(*this)),
      m_access(std::make_unique<Access>(*this)) {
    // The feature set is read, changed in one field and installed again, which leaves the entries
    // of the other features as they were.
    meta::main_screen::MainScreenFeatures features = meta::main_screen::MainScreenFeatures::Current();
    features.luckyDraw = m_feature.get();
    meta::main_screen::MainScreenFeatures::Install(features);
    if (m_options.access != nullptr) {
        m_options.access->Register(kAccessKind, *m_access);
    }
}

LuckyDrawComposition::~LuckyDrawComposition() {
    // Both removals compare pointers first. If a second composition was built while this one
    // lived, the registry and the feature set hold the second one's objects, and destroying this
    // one leaves them in place.
    if (m_options.access != nullptr && m_options.access->Find(kAccessKind) == m_access.get()) {
        m_options.access->Unregister(kAccessKind);
    }
    meta::main_screen::MainScreenFeatures features = meta::main_screen::MainScreenFeatures::Current();
    if (features.luckyDraw == m_feature.get()) {
        features.luckyDraw = nullptr;
        meta::main_screen::MainScreenFeatures::Install(features);
    }
}

void LuckyDrawComposition::AddFactories(player::FeatureFactories& factories) {
    if (m_options.configs == nullptr) {
        return;
    }
    // The context is copied into the factory, but its `configs` is a reference and its `server`
    // points at `m_server`: the controllers of successive loads share one request layer.
    LuckyDrawContext context{.configs = *m_options.configs,
                             .taskComplete = m_options.taskComplete,
                             .server = &m_server,
                             .screens = m_options.screens,
                             .cancelNotification = m_options.cancelNotification,
                             .addNotification = m_options.addNotification,
                             .localize = m_options.localize};
    factories.Set(player::FeatureSlot::LuckyDrawController, [this, context](player::PlayerData& player) {
        auto draw = std::make_unique<LuckyDrawController>(player, context);
        // The listeners of the main screen's entry subscribe to the Feature, which stays, and not
        // to a controller, which is replaced at a load. Each new controller is therefore linked to
        // the same event here.
        draw->luckyDrawStatusAction.Add([this] { m_feature->luckyDrawStatusAction.Invoke(); });
        return std::unique_ptr<player::IFeatureController>(std::move(draw));
    });
}

LuckyDrawController* LuckyDrawComposition::Controller() const {
    player::PlayerData* player = m_options.player ? m_options.player() : nullptr;
    return player != nullptr ? LuckyDrawController::Of(*player) : nullptr;
}

} // namespace orvel::liveops::lucky_draw
