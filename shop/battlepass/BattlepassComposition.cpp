/*
 * Owns the player's battle pass and links it to the activity pull, the level panels, the main
 * screen icon and the mall tile. The hooks handed out by WithPass carry CreateBattlePass, which
 * replaces the pass and starts its parse on the worker. The panel callbacks look the pass up when
 * asked, so they follow a replacement and answer with empty values while there is none.
 * Construction installs the level controllers and the static pointer; destruction drops the pass
 * first and then takes these links down.
 */
#include "shop/battlepass/BattlepassComposition.h"

#include "meta/main_screen/entries/MainScreenEntryIds.h"
#include "meta/main_screen/entries/MainScreenEntryProviders.h"
#include "platform/core/Log.h"
#include "player/PlayerData.h"
#include "shop/battlepass/LevelReward.h"
#include "shop/battlepass/panels/BattlepassPanels.h"
#include "shop/mall/UIMallBPItemWidget.h"
#include "ui/framework/UIManager.h"
#include "ui/level/LevelPanelServices.h"

namespace orvel::shop::battlepass {

namespace {

// Returned by reference so that the constructor and destructor can assign it. The composition made
// last holds it: with A made and then B, destroying A leaves B in place.
BattlepassComposition*& Running() {
    static BattlepassComposition* running = nullptr;
    return running;
}

} // namespace

// The main screen's pass entry: the running season's icon.
class BattlepassComposition::MainIconFeature final : public meta::main_screen::IMainScreenEntryProvider {
public:
    // Registers while the owner is still under construction. `m_pass` is declared before
    // `m_mainIcon`, so an icon request this early already finds a null pointer and gets an empty
    // name.
    explicit MainIconFeature(const BattlepassComposition& owner)
        : m_owner(owner), m_registration(meta::main_screen::MainScreenEntryProviders::Register(
                              meta::main_screen::main_entries::kBattlePass, *this)) {}
    std::string MainIcon() const override {
        const Battlepass* pass = m_owner.Pass();
        return pass != nullptr ? pass->ResConfig().kxmainicon() : std::string();
    }

private:
    const BattlepassComposition& m_owner;
    meta::main_screen::MainScreenEntryProviders::Registration m_registration;
};

BattlepassComposition::BattlepassComposition(BattlepassCompositionOptions options)
    : m_options(std::move(options)), m_hooks([this](player::PlayerData& player) { CreateBattlePass(player); }),
      m_mainIcon(std::make_unique<MainIconFeature>(*this)) {
    Running() = this;
    // Must be read before the next line installs these controllers; in the other order `inner`
    // would point back at them.
    m_levelControllers.inner = ui::level::LevelEventServices::InstalledControllers();
    ui::level::LevelEventServices::SetControllers(&m_levelControllers);
}

BattlepassComposition::~BattlepassComposition() {
    Release();
    // The earlier controllers return only while these are still the installed ones, so a set
    // installed later is not overwritten.
    if (ui::level::LevelEventServices::InstalledControllers() == &m_levelControllers) {
        ui::level::LevelEventServices::SetControllers(m_levelControllers.inner);
    }
    BattlepassPanels::SetPanels(nullptr);
    UIMallBPItemWidget::SetPassPanels({});
    if (Running() == this) {
        Running() = nullptr;
    }
}

Battlepass* BattlepassComposition::Current() {
    return Running() != nullptr ? Running()->Pass() : nullptr;
}

void BattlepassComposition::PassLevelControllers::OpenPanel(std::string_view className, std::any param, bool push) {
    // The pass's panels are named by its season, not by class: they open by that name.
    const Battlepass* pass = BattlepassPanels::Pass();
    ui::UIManager* manager = ui::level::LevelPanelServices::Manager();
    // The empty-name check matters when the season row has no main prefab: two empty strings would
    // compare equal and the manager would be asked for a nameless panel.
    if (pass == nullptr || manager == nullptr || className.empty() || className != pass->ResConfig().mainprefab()) {
        Inner().OpenPanel(className, std::move(param), push);
        return;
    }
    if (push) {
        manager->Push(className, std::move(param));
    } else {
        manager->Open(className, std::move(param));
    }
}

int32_t BattlepassComposition::PassLevelControllers::RewardCount() const {
    const Battlepass* pass = BattlepassPanels::Pass();
    return pass != nullptr ? pass->CurrentRewardCount() : 0;
}

std::string BattlepassComposition::PassLevelControllers::BattlePassMainPrefab() const {
    const Battlepass* pass = BattlepassPanels::Pass();
    return pass != nullptr ? pass->ResConfig().mainprefab() : std::string();
}

std::string BattlepassComposition::PassLevelControllers::WelldoneIcon() const {
    const Battlepass* pass = BattlepassPanels::Pass();
    return pass != nullptr ? pass->ResConfig().welldoneicon() : std::string();
}

void BattlepassComposition::AddFactories(player::FeatureFactories& factories) {
    LevelReward::Install(factories, m_options.configs);
}

player::FeatureFactories BattlepassComposition::WithFactories(player::FeatureFactories factories) {
    AddFactories(factories);
    return factories;
}

player::PlayerDataServices BattlepassComposition::WithPass(player::PlayerDataServices services) {
    // The returned services point into this composition, which must outlive them. Services that
    // already carry these hooks must not be passed in again, or `inner` would refer to itself.
    m_hooks.inner = services.hooks;
    services.hooks = &m_hooks;
    return services;
}

ui::level::ILevelEvents& BattlepassComposition::LevelEvents(ui::level::ILevelEvents& inner) {
    // Built by the first call; later calls return the same object and ignore their `inner`. The
    // player is fetched inside the callback, so none needs to exist yet.
    if (!m_levelEvents) {
        m_levelEvents.emplace(inner, [this]() -> LevelReward* {
            player::PlayerData* player = m_options.player ? m_options.player() : nullptr;
            return player != nullptr ? LevelReward::Of(*player) : nullptr;
        });
    }
    return *m_levelEvents;
}

void BattlepassComposition::CreateBattlePass(player::PlayerData& player) {
    // Plain assignment would destroy the old pass only after Create had built the new one, and
    // both would exist for a while.
    m_pass.reset();
    m_pass = Battlepass::Create({.player = player,
                                 .configs = m_options.configs,
                                 .prefs = m_options.prefs,
                                 .background = [this](std::function<void()> job) { m_worker.Post(std::move(job)); }});
    if (m_pass) {
        m_pass->ParseBattlepassRuntimeConfig();
    }
    // The life cap follows the pass's bonus.
    player.SetLife(player.Life());
}

void BattlepassComposition::SetPanels(ui::UIManager* panels) {
    // The panels' base types are registered by now.
    RegisterBattlepassPanelTypes();
    BattlepassPanels::SetPanels(panels);
    // Captures the manager but not this composition. Current() is asked on every call, so a pass
    // made later is found without setting the panels again.
    UIMallBPItemWidget::SetPassPanels([panels]() -> std::optional<UIMallBPItemWidget::PassPanels> {
        const Battlepass* pass = Current();
        if (pass == nullptr) {
            return std::nullopt;
        }
        return UIMallBPItemWidget::PassPanels{.mainTitle = pass->ResConfig().maintitle(),
                                              .purchasePanel = pass->ResConfig().purchaseprefab(),
                                              .panels = panels};
    });
}

// Can run twice, once from the owner and once from the destructor; the second run finds no pass to
// drop.
void BattlepassComposition::Release() {
    m_worker.WaitIdle(); // a build in flight posts its hand-over; the pass it names is gone by then
    m_pass.reset();
}

} // namespace orvel::shop::battlepass
