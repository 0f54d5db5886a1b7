#pragma once
// The battle pass and the winning-streak reward in the running program: the streak reward's slot factory,
// the pass made after each activity pull (its tables built on a worker thread of its own), the level panels'
// streak answers and the pass's entries.
//
//   BattlepassComposition pass({.configs = configs, .prefs = prefs, .player = [&] { return player; }});
//   options.factories = pass.WithFactories(factories);    // the player state's factories
//   options.services = pass.WithPass(options.services);   // the activity pull makes the pass
//   LevelPanelServices::SetEvents(&pass.LevelEvents(levelEvents));
//   ...                                                   // the won panel's pass card reads the player's pass
//   ...
//   pass.Release();                                       // before the player state goes
//
// Made, it registers the won panel's pass card (its asset, the claimable count) as the battle pass's
// provider and stands in front of the level panels' installed event controllers (LevelEventServices) with
// the main panel the card opens; gone, it puts the ones behind it back. Main thread only.

#include "platform/services/ServiceWorker.h"
#include "player/FeatureControllers.h"
#include "player/PlayerDataServices.h"
#include "shop/battlepass/Battlepass.h"
#include "shop/battlepass/PassGameHooks.h"
#include "shop/battlepass/StreakLevelEvents.h"
#include "ui/level/events/ForwardingLevelEventControllers.h"
#include "ui/level/events/LevelEventIds.h"
#include "ui/level/events/LevelEventProviders.h"

namespace orvel::ui {
class UIManager;
}

#include <functional>
#include <memory>
#include <optional>

namespace orvel::player {
class FeatureFactories;
}

namespace orvel::shop::battlepass {

struct BattlepassCompositionOptions {
    shell::ConfigManager& configs;
    platform::prefs::Preferences& prefs;
    std::function<player::PlayerData*()> player;
};

class BattlepassComposition {
public:
    explicit BattlepassComposition(BattlepassCompositionOptions options);
    ~BattlepassComposition();
    BattlepassComposition(const BattlepassComposition&) = delete;
    BattlepassComposition& operator=(const BattlepassComposition&) = delete;

    void AddFactories(player::FeatureFactories& factories);
    player::FeatureFactories WithFactories(player::FeatureFactories factories);
    player::PlayerDataServices WithPass(player::PlayerDataServices services);
    ui::level::ILevelEvents& LevelEvents(ui::level::ILevelEvents& inner);

    // The pass of the current season for the player: the previous one goes first (its timers share the
    // season's tags); no season or no panel row leaves none. Then the parse and the life cap.
    void CreateBattlePass(player::PlayerData& player);
    Battlepass* Pass() const { return m_pass.get(); }
    // The panel manager the main screen's pass icon and the mall's pass tile open on; registers the panels'
    // prefab types (the UI framework's are registered by then).
    void SetPanels(ui::UIManager* panels);
    // Drops the pass (the player state is about to go).
    void Release();

    // The running composition's pass; null without one.
    static Battlepass* Current();

private:
    BattlepassCompositionOptions m_options;
    platform::services::ServiceWorker m_worker;
    PassGameHooks m_hooks;
    std::optional<StreakLevelEvents> m_levelEvents;
    std::unique_ptr<Battlepass> m_pass;
    class MainIconFeature;
    std::unique_ptr<MainIconFeature> m_mainIcon;
    // The level-won card's answers of the player's current pass; the rest goes on to `inner`.
    class PassLevelControllers final : public ui::level::ForwardingLevelEventControllers,
                                       public ui::level::ILevelEventProvider {
    public:
        void OpenPanel(std::string_view className, std::any param, bool push) override;
        int32_t RewardCount() const override;
        std::string BattlePassMainPrefab() const override;
        std::string WelldoneIcon() const override;

    private:
        ui::level::LevelEventProviders::Registration m_registration{ui::level::level_events::kBattlePass, *this};
    };
    PassLevelControllers m_levelControllers;
};

} // namespace orvel::shop::battlepass
