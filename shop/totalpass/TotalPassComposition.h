#pragma once
// The total pass in the running program: the controller's slot factory, the main screen's entry, the
// level-won panel's card and the level screen's count of won levels, over a getter of the player state.
//
//   TotalPassComposition totalPass({.player = [&] { return player; }, .prefs = &preferences});
//   totalPass.AddFactories(factories, configs);       // the player state's factories
//
// It installs the level screens' event and live-ops seams (their other events answer as closed until the
// activity framework takes those seams over) and removes what it installed when it goes. Main thread only.

#include "meta/main_screen/entries/MainScreenEntryProviders.h"
#include "platform/core/Subscription.h"
#include "player/Event.h"
#include "ui/level/events/LevelEventIds.h"
#include "ui/level/events/LevelEventProviders.h"
#include "ui/level/events/LevelEventServices.h"
#include "ui/level/seams/LevelServices.h"

#include <functional>

namespace orvel::shell {
class ConfigManager;
}
namespace orvel::platform::prefs {
class Preferences;
}
namespace orvel::player {
class PlayerData;
class FeatureFactories;
} // namespace orvel::player

namespace orvel::shop::totalpass {

class TotalPassControler;

// The panel and slot types, for the prefabs.
void RegisterTotalPassTypes();

struct TotalPassCompositionOptions {
    std::function<player::PlayerData*()> player{};
    platform::prefs::Preferences* prefs = nullptr;
};

class TotalPassComposition {
public:
    explicit TotalPassComposition(TotalPassCompositionOptions options);
    ~TotalPassComposition();
    TotalPassComposition(const TotalPassComposition&) = delete;
    TotalPassComposition& operator=(const TotalPassComposition&) = delete;

    void AddFactories(player::FeatureFactories& factories, shell::ConfigManager& configs);
    // The player state's controller; null before the player data is initialised.
    TotalPassControler* Ctrl() const;

private:
    // The main screen's entry: shown while the pass is open, its bar the pass level towards the next reward,
    // done once every level is reached or the pass has ended.
    class Feature final : public meta::main_screen::IMainScreenEntryProvider {
    public:
        explicit Feature(TotalPassComposition& owner);
        bool IsShown() const override;
        meta::main_screen::EntryProgress Progress() override;
        platform::Subscription SubscribeChanged(std::function<void()> changed) override;

        int32_t PassLevel() const;
        int32_t NextRewardLevel() const;
        // (untaken count, all levels reached)
        void GetRewardNum(int32_t& untaken, bool& allReached) const;
        bool IsActivityEnd() const;
        player::Event<> OnUpdate;

    private:
        TotalPassComposition& m_owner;
        meta::main_screen::MainScreenEntryProviders::Registration m_registration;
    };
    // The level panels' total pass: its provider, and its progress numbers as the controllers.
    class LevelEvents final : public ui::level::ILevelEventControllers, public ui::level::ILevelEventProvider {
    public:
        explicit LevelEvents(TotalPassComposition& owner)
            : m_owner(owner),
              m_registration(ui::level::LevelEventProviders::Register(ui::level::level_events::kTotalPass, *this)) {}
        bool IsOpenInMatch() const override;
        bool IsFinished() const override;
        int32_t RewardCount() const override;
        bool TotalPassIsValid() const override;
        int32_t TotalPassLevel() const override;
        int32_t TotalPassNextRewardLevelNum() const override;
        bool TotalPassAllReached() const override;

    private:
        TotalPassComposition& m_owner;
        ui::level::LevelEventProviders::Registration m_registration;
    };
    class LiveOps final : public ui::level::ILevelLiveOps {
    public:
        explicit LiveOps(TotalPassComposition& owner) : m_owner(owner) {}
        void AddTotalPassLevelNum() override;

    private:
        TotalPassComposition& m_owner;
    };

    TotalPassCompositionOptions m_options;
    Feature m_feature{*this};
    LevelEvents m_levelEvents{*this};
    LiveOps m_liveOps{*this};
    platform::Subscription m_updateListener;
};

} // namespace orvel::shop::totalpass
