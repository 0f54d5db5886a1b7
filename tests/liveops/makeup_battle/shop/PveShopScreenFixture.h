#pragma once
// The make-up token shop's panels from the game's built content over a player state of a fresh save: the
// battles' composition installed (the home screen's shop entry, the level screens' recommendation, the live
// room's themes), a figure pool, and a purchase counter of its own.
//
// Sample shop 1 (PveConfigs row 0): suits 3100 (3001, 3002, 3003; themes 1 and 2; rarity 2), 3200 (3011,
// 3012; theme 2; rarity 3), 3300 (3021, 3022, 3023; theme 1; rarity 4), 3400 (3031, 3032; theme 3; rarity 4);
// every piece has a goods row priced in make-up money (56).

#include "ui/level/LevelPanelContentTest.h"

#include "liveops/activity/ActivitySeams.h"
#include "liveops/activity/PVEManager.h"
#include "liveops/makeup_battle/MakeUpBattleComposition.h"
#include "liveops/makeup_battle/tiles/BattleTileServices.h"
#include "meta/makeup/looks/LooksServices.h"
#include "meta/makeup/looks/LooksTypes.h"
#include "meta/makeup/looks/MakeUpToolManager.h"
#include "shop/ShopServices.h"

#include <memory>

namespace orvel::test {

class PveShopScreen : public LevelPanelContentTest {
protected:
    static constexpr int32_t kMakeUpMoney = 56;

    PveShopScreen() {
        namespace cfg = ::Orvel::Match3::Config;
        shop::RegisterShopTypes();
        meta::makeup::looks::RegisterLooksTypes();
        meta::makeup::looks::LooksServices::Install(
            {.item = [this](int32_t id) { return m_configs->GetItem(id); },
             .events = [this] { return m_configs->Get<cfg::PBKxMakeUpEvents>(); },
             .pve = [this] { return m_configs->Get<cfg::PveConfigs>(); }});
        m_pool = std::make_unique<meta::makeup::looks::MakeUpToolManager>(
            meta::makeup::looks::MakeUpToolManagerServices{.catalog = &m_catalog, .panels = m_manager.get()});
        m_battles = std::make_unique<liveops::makeup_battle::MakeUpBattleComposition>(
            liveops::makeup_battle::MakeUpBattleCompositionOptions{
                .player = [this] { return &Player(); },
                .configs = m_configs.get(),
                .panels = [this] { return m_manager.get(); },
                .toolPool = [this] { return m_pool.get(); }});
        m_pve = std::make_unique<liveops::activity::PVEManager>(
            liveops::activity::ActivityContext{.player = Player(), .configs = *m_configs, .server = &m_server, .screens = &m_screens});
        InstallTileServices();
    }
    ~PveShopScreen() override {
        m_pool.reset();
        m_manager.reset();
        Scene().Clear();
        m_battles.reset();
        meta::makeup::looks::LooksServices::Install({});
    }

    void InstallTileServices() {
        liveops::makeup_battle::BattleTileServices::Install(
            {.dayTheme = [this] { return dayTheme; },
             .accessJump = {},
             .pve = [this] { return m_pve.get(); },
             .toolPool = [this] { return m_pool.get(); },
             .panels = [this] { return m_manager.get(); }});
    }
    void Give(std::initializer_list<int32_t> items) {
        for (const int32_t id : items) {
            Player().SetProp(id, 1);
        }
    }

    int32_t dayTheme = -1;
    liveops::activity::IActivityServer m_server;
    liveops::activity::IActivityScreens m_screens;
    std::unique_ptr<meta::makeup::looks::MakeUpToolManager> m_pool;
    std::unique_ptr<liveops::makeup_battle::MakeUpBattleComposition> m_battles;
    std::unique_ptr<liveops::activity::PVEManager> m_pve;
};

} // namespace orvel::test
