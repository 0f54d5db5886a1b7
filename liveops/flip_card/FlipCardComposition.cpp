/*
 * Connects the flip-card controller to the running program through small adapters: one in front of
 * the level screens' live ops, one entry provider each for the level-won panel and the main
 * screen, and one for the access jump. They share one path: each refers back to the composition
 * and asks Controller() at the moment of the call, so without a controller they give a closed
 * answer, do nothing or pass the call on. Building the composition installs the adapters,
 * destroying it takes them out. AddFactories is a separate step that lets the player state create
 * the controller.
 */
#include "liveops/flip_card/FlipCardComposition.h"

#include "liveops/activity/ActivityComposition.h"
#include "liveops/flip_card/FlipCardController.h"
#include "liveops/flip_card/FlipCardPages.h"
#include "liveops/flip_card/UIFlipCardPanel.h"
#include "meta/main_screen/entries/MainScreenEntryIds.h"
#include "meta/main_screen/entries/MainScreenEntryProviders.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/Log.h"
#include "player/FeatureControllers.h"
#include "player/PlayerData.h"
#include "shell/config/AccessFeatureRegistry.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/events/LevelEventIds.h"
#include "ui/level/events/LevelEventProviders.h"
#include "ui/level/seams/LevelServices.h"

namespace orvel::liveops::flip_card {

void RegisterFlipCardTypes() {
    UIFlipCardPanel::RegisterTypes();
    FlipCardPreShowPanel::RegisterTypes();
}

// Stands in front of the live ops that were installed before it. With a controller the won level's
// tokens come from the flip card; without one the call goes on to the earlier live ops.
class FlipCardComposition::LiveOps final : public ui::level::ForwardingLevelLiveOps {
public:
    explicit LiveOps(const FlipCardComposition& owner) : m_owner(owner) {}
    int32_t AddFlipCardScoresByLevel(match3::ELevelMode mode) override {
        FlipCardController* flip = m_owner.Controller();
        return flip != nullptr ? flip->AddActivityScoresByLevel(static_cast<int32_t>(mode))
                               : Inner().AddFlipCardScoresByLevel(mode);
    }

private:
    const FlipCardComposition& m_owner;
};

// The level-won panel's flip-card entry.
class FlipCardComposition::LevelEvents final : public ui::level::ILevelEventProvider {
public:
    // Registers itself while being built. The owner reference is declared before the registration
    // and therefore set first, so the provider can answer once it is known to the registry.
    explicit LevelEvents(const FlipCardComposition& owner)
        : m_owner(owner),
          m_registration(ui::level::LevelEventProviders::Register(ui::level::level_events::kFlipCard, *this)) {}
    bool IsOpenInMatch() const override {
        const FlipCardController* flip = m_owner.Controller();
        return flip != nullptr && flip->IsWellDoneShowEntry();
    }
    void Open() override {
        if (FlipCardController* flip = m_owner.Controller()) {
            flip->OpenActivity();
        }
    }

private:
    const FlipCardComposition& m_owner;
    // Held as a member so that the registration lasts as long as the provider it refers to.
    ui::level::LevelEventProviders::Registration m_registration;
};

// The main screen's entry over the live controller.
class FlipCardComposition::Feature final : public meta::main_screen::IMainScreenEntryProvider {
public:
    explicit Feature(const FlipCardComposition& owner)
        : m_owner(owner), m_registration(meta::main_screen::MainScreenEntryProviders::Register(
                              meta::main_screen::main_entries::kFlipCard, *this)) {}
    // Asks for the main screen's condition, which differs from the level-won one: it can still
    // hold in the closing window while an exchange is affordable.
    bool IsShown() const override {
        const FlipCardController* flip = m_owner.Controller();
        return flip != nullptr && flip->IsShowActivityEntry();
    }
    void Open() override {
        if (FlipCardController* flip = m_owner.Controller()) {
            flip->OpenActivity();
        }
    }

private:
    const FlipCardComposition& m_owner;
    meta::main_screen::MainScreenEntryProviders::Registration m_registration;
};

// The access jump's view of the live controller (none: nothing runs).
class FlipCardComposition::Access final : public shell::IAccessFeature {
public:
    explicit Access(const FlipCardComposition& owner) : m_owner(owner) {}
    bool IsRunning() const override {
        return Ask([](const FlipCardController& f) { return f.IsActivityProcessing(); });
    }
    bool IsLevelUnlocked() const override {
        return Ask([](const FlipCardController& f) { return f.IsLevelUnLock(); });
    }
    // Gives 0 when there is no controller or no gate row, the same answer as a gate that sets no
    // level.
    int32_t UnlockLevel() const override {
        const FlipCardController* flip = m_owner.Controller();
        return flip != nullptr && flip->Gate() != nullptr ? flip->Gate()->level() : 0;
    }
    bool IsTaskUnlocked() const override {
        return Ask([](const FlipCardController& f) { return f.IsTaskUnLock(); });
    }
    int32_t UnlockTask() const override {
        const FlipCardController* flip = m_owner.Controller();
        return flip != nullptr && flip->Gate() != nullptr ? flip->Gate()->task() : 0;
    }
    bool IsInCurrentSuit(int32_t itemId) const override {
        return Ask([itemId](const FlipCardController& f) { return f.IsInCurrentSuit(itemId); });
    }

private:
    // Puts a yes-or-no question to the live controller; without one the answer is false, so the
    // jump sees a feature that is neither running nor unlocked.
    template <class F> bool Ask(F question) const {
        const FlipCardController* flip = m_owner.Controller();
        return flip != nullptr && question(*flip);
    }
    const FlipCardComposition& m_owner;
};

// The options are moved in before the adapters are built, since m_options is declared first. That
// order matters: two adapters register themselves during construction, and Controller() reads the
// options.
FlipCardComposition::FlipCardComposition(FlipCardCompositionOptions options)
    : m_options(std::move(options)), m_liveOps(std::make_unique<LiveOps>(*this)),
      m_levelEvents(std::make_unique<LevelEvents>(*this)), m_feature(std::make_unique<Feature>(*this)),
      m_access(std::make_unique<Access>(*this)) {
    // The seed is a static setting of the panel class, not of this object, which is why the
    // destructor clears it.
    UIFlipCardPanel::SetBoardSeed(m_options.boardSeed);
    if (m_options.boardSeed) {
        platform::log::Info("[FlipCard] the boards draw from seed {}", *m_options.boardSeed);
    }
    // The installed live ops are remembered before being replaced; the destructor needs them to
    // put things back.
    m_liveOps->inner = ui::level::LevelServices::InstalledLiveOps();
    ui::level::LevelServices::SetLiveOps(m_liveOps.get());
    if (m_options.activities != nullptr) {
        m_options.activities->AccessFeatures().Register(::Orvel::Match3::Config::EAccessType_FlipCard, *m_access);
    }
}

// Runs before the members are destroyed, so the adapters can still be compared here. Live ops and
// access feature are taken out only while the installed one is still this object's own; one set
// later by somebody else stays.
FlipCardComposition::~FlipCardComposition() {
    UIFlipCardPanel::SetBoardSeed(std::nullopt);
    if (ui::level::LevelServices::InstalledLiveOps() == m_liveOps.get()) {
        ui::level::LevelServices::SetLiveOps(m_liveOps->inner);
    }
    if (m_options.activities != nullptr &&
        m_options.activities->AccessFeatures().Find(::Orvel::Match3::Config::EAccessType_FlipCard) == m_access.get()) {
        m_options.activities->AccessFeatures().Unregister(::Orvel::Match3::Config::EAccessType_FlipCard);
    }
}

void FlipCardComposition::AddFactories(player::FeatureFactories& factories) {
    // The activity context holds a reference to the configs, so without them no factory is set and
    // the slot gets no flip-card controller from here.
    if (m_options.configs == nullptr) {
        return;
    }
    // The factory and the show callback keep a pointer to this composition, so it has to outlive
    // the factories and the controllers made by them.
    factories.Set(player::FeatureSlot::FlipCardCtrl, [this](player::PlayerData& player) {
        activity::ActivityContext context{.player = player, .configs = *m_options.configs};
        if (m_options.activities != nullptr) {
            context.server = &m_options.activities->Server();
            context.screens = &m_options.activities->Screens();
        }
        return std::make_unique<FlipCardController>(FlipCardContext{
            .activity = context,
            .prefs = m_options.prefs,
            .show =
                [this](std::string_view uiName, std::any param, bool push) {
                    // The panel manager is asked for at each opening, so a controller can be made
                    // before the manager exists; until then an opening does nothing.
                    ui::UIManager* panels = m_options.panels ? m_options.panels() : nullptr;
                    if (panels == nullptr) {
                        return;
                    }
                    if (push) {
                        panels->Push(uiName, std::move(param));
                    } else {
                        panels->Open(uiName, std::move(param));
                    }
                },
            .hasAsset = [](std::string_view uiName) {
                // Without a catalog no skin counts as present, and the panel name then resolves to
                // an empty one.
                platform::assets::AssetCatalog* catalog = ui::UIServices::Catalog();
                return catalog != nullptr && catalog->Find(std::string(ui::UIManager::kAssetFolder) +
                                                           std::string(uiName)) != nullptr;
            }});
    });
}

// Looked up on each call and not cached, because a load of the player state makes a new
// controller.
FlipCardController* FlipCardComposition::Controller() const {
    player::PlayerData* player = m_options.player ? m_options.player() : nullptr;
    return player != nullptr ? FlipCardController::Of(*player) : nullptr;
}

} // namespace orvel::liveops::flip_card
