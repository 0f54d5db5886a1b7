#pragma once
// The shop in the running program: its offers, passes and purchase events (the total pass, the birthday
// packs, the endless gift, the accumulated-purchase event, the make-up gift packs, the theme packs and the
// battle pass with its winning-streak reward), their controllers in the player state, the grants' records,
// and, once the panel manager exists, the store behind SDK::Purchase and the shared purchase flow.
//
//   ShopComposition shop(services, [&](int32_t task) { return story && story->IsTaskComplete(task); });
//   shop.AddFactories(options.factories);                   // the player state's factories
//   options.services = shop.WithActivities(... shop.WithPass(services) ...);
//   shop.InstallGrantHooks(player);                          // once the player state exists
//   shop.SetPanels(uiManager);                               // once the panel manager exists
//   LevelPanelServices::SetEvents(&shop.LevelEvents(levelEvents));
//   shop.InstallStore();                                     // with services.analytics and services.panels
//   shop.Release();                                          // before the player state goes
//
// What its parts install they remove again when it goes. Main thread only.

#include "shop/ShopServices.h"
#include "shop/accumulate/AccumulateChargeComposition.h"
#include "shop/battlepass/BattlepassComposition.h"
#include "shop/birthday/BirthdayGiftComposition.h"
#include "shop/endless/EndlessGiftComposition.h"
#include "shop/makeupgift/MakeUpGiftComposition.h"
#include "shop/themepack/ThemePackComposition.h"
#include "shop/totalpass/TotalPassComposition.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace orvel::shell {
struct GameServices;
}

namespace orvel::shop {

class ShopComposition {
public:
    // `taskComplete` tells whether a story task is complete (the theme packs' gate): false while the story's
    // managers do not exist.
    ShopComposition(shell::GameServices& services, std::function<bool(int32_t taskId)> taskComplete);
    ~ShopComposition();
    ShopComposition(const ShopComposition&) = delete;
    ShopComposition& operator=(const ShopComposition&) = delete;

    // The prefab types of the shop's panels and widgets, each feature's in turn. Idempotent.
    static void RegisterTypes();

    // The player state's controllers of the offers and passes, after the ones `factories` already has.
    void AddFactories(player::FeatureFactories& factories);
    // The player state's services: the battle pass made after each activity pull; the pulled activity list's
    // entries of the accumulated-purchase event (outermost).
    player::PlayerDataServices WithPass(player::PlayerDataServices services);
    player::PlayerDataServices WithActivities(player::PlayerDataServices services);
    // The purchase grants' records, in the grant's own save.
    void InstallGrantHooks(player::PlayerData& player);

    // Also makes the theme pack panel's pictures ahead with the installed asset loader.
    void SetPanels(ui::UIManager& panels);
    // The level panels' running events with the battle pass's in front of `inner`.
    ui::level::ILevelEvents& LevelEvents(ui::level::ILevelEvents& inner);
    // The store stand-in behind SDK::Purchase, verified by the game server, with its waiting overlay; the
    // shared purchase flow of the shop's widgets; the gift packs' main-screen slot and start-panel offers.
    void InstallStore();
    // The battle pass goes before the player state it reports on.
    void Release();

private:
    shell::GameServices& m_services;
    totalpass::TotalPassComposition m_totalPass;
    birthday::BirthdayGiftComposition m_birthdayGift;
    endless::EndlessGiftComposition m_endlessGift;
    accumulate::AccumulateChargeComposition m_accumulateCharge;
    const makeupgift::MakeUpGiftComposition m_makeUpGifts;
    themepack::ThemePackComposition m_themePacks;
    battlepass::BattlepassComposition m_battlePass;
    std::optional<PanelStorePrompts> m_prompts;
};

} // namespace orvel::shop
