#pragma once
// The make-up battles in the running program: the panels' prefab types, the main screen's make-up token shop
// entry and the level screens' shop recommendation, over the player state, the connection and the activity
// framework's screens. The activity list's entries of id 13 reach the PVE controller through the dispatcher.
//
//   MakeUpBattleComposition battles({.player = ..., .configs = configs, .network = ..., .screens = &screens,
//                                    .access = &activity.AccessFeatures(), .panels = ..., .toolPool = ...});
//
// What it installs it removes again when it goes. Main thread only.

#include "liveops/activity/ActivitySeams.h"
#include "meta/main_screen/entries/MainScreenFeatures.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/events/ForwardingLevelEventControllers.h"

#include <functional>
#include <memory>

namespace orvel::shell {
class AccessFeatureRegistry;
class ConfigManager;
} // namespace orvel::shell
namespace orvel::player {
class PlayerData;
} // namespace orvel::player
namespace orvel::net {
class Network;
} // namespace orvel::net
namespace orvel::liveops::activity {
class PVEManager;
} // namespace orvel::liveops::activity
namespace orvel::meta::makeup::looks {
class MakeUpToolManager;
} // namespace orvel::meta::makeup::looks
namespace orvel::ui {
class UIManager;
}

namespace orvel::liveops::makeup_battle {

// The prefab components of the battles' panels, rows and tiles.
void RegisterMakeUpBattleTypes();

struct MakeUpBattleCompositionOptions {
    std::function<player::PlayerData*()> player = {};
    shell::ConfigManager* configs = nullptr;
    // The game connection's requests; null while offline.
    std::function<net::Network*()> network = {};
    activity::IActivityScreens* screens = nullptr;
    // Where the access jump finds the battles; null: the jump does not know them.
    shell::AccessFeatureRegistry* access = nullptr;
    // The activity list's dispatcher (state and rank requests of the battle); null: none is asked.
    std::function<activity::PVEManager*()> pve = {};
    // The panel manager of the shop's cells (toasts, the token store, reward pop-ups); null: none show.
    std::function<ui::UIManager*()> panels = {};
    // The make-up tool pool the battles' figures (and the shop's) are borrowed from; null: no figures.
    std::function<meta::makeup::looks::MakeUpToolManager*()> toolPool = {};
};

class MakeUpBattleComposition {
public:
    explicit MakeUpBattleComposition(MakeUpBattleCompositionOptions options);
    ~MakeUpBattleComposition();
    MakeUpBattleComposition(const MakeUpBattleComposition&) = delete;
    MakeUpBattleComposition& operator=(const MakeUpBattleComposition&) = delete;

private:
    void InstallPveBattleServices();
    // The home screen's make-up token shop recommendation.
    class ShopFeature final : public meta::main_screen::IPveShopFeature {
    public:
        explicit ShopFeature(MakeUpBattleComposition& owner) : m_owner(owner) {}
        bool FirstDetail(int32_t& id, int32_t& condition) override;
        void OpenPanel() override;

    private:
        MakeUpBattleComposition& m_owner;
    };
    // After a won level: the same offer as the home screen's.
    class LevelEvents final : public ui::level::ForwardingLevelEventControllers {
    public:
        explicit LevelEvents(MakeUpBattleComposition& owner) : m_owner(owner) {}
        void UpdatePveShopRecommand() override;

    private:
        MakeUpBattleComposition& m_owner;
    };
    // The live room's theme table by theme id, while nothing else answers for it.
    class Themes final : public ui::ILiveRoomThemes {
    public:
        explicit Themes(MakeUpBattleComposition& owner) : m_owner(owner) {}
        const ::Orvel::Match3::Config::SuitThemeItem* FindTheme(int32_t themeId) const override;

    private:
        MakeUpBattleComposition& m_owner;
    };

    void PushRecommendation();
    void JumpToAccess(const ::Orvel::Match3::Config::PBItem& item);

    MakeUpBattleCompositionOptions m_options;
    ShopFeature m_shop{*this};
    std::unique_ptr<LevelEvents> m_levelEvents;
    Themes m_themes{*this};
};

} // namespace orvel::liveops::makeup_battle
