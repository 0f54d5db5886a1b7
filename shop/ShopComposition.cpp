/*
 * Joins the shop's features to the rest of the program: the composition owns one object per offer
 * or pass and mostly forwards each start-up stage to them. Type registration is static; factories
 * and services go into the player state before it is made, grant hooks after it, and panels and
 * the store last. The shared state is `m_services`, held by reference, so network, player and
 * configs are looked up when a callback runs and not when it is built. Release and the destructor
 * undo the wiring at the other end.
 */
#include "shop/ShopComposition.h"

#include "meta/rooms/limited/UIKxLimitedRoom.h"
#include "net/GameConnection.h"
#include "platform/ui/prefab/AssetLoader.h"
#include "player/FeatureControllers.h"
#include "player/PlayerData.h"
#include "sdk_startup/SDKStartup.h"
#include "shell/common/GameServices.h"
#include "shell/config/ConfigManager.h"
#include "shop/accumulate/AccumulateChargeControler.h"
#include "shop/battlepass/panels/BattlepassPanels.h"
#include "shop/birthday/BirthdayGiftController.h"
#include "shop/giftpack/GiftPackComposition.h"
#include "shop/giftpack/UILadderGiftPackBGWidget.h"
#include "shop/packs/ShopPacks.h"
#include "shop/token/UITokenPurchaseView.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/loaders/LoaderServices.h"

namespace orvel::shop {

namespace cfg = ::Orvel::Match3::Config;

// `services` is kept by reference and captured by callbacks, so it has to outlive this object. Its
// panels and network may still be unset here, because the constructor only stores ways to reach
// them.
ShopComposition::ShopComposition(shell::GameServices& services, std::function<bool(int32_t taskId)> taskComplete)
    : m_services(services),
      // The total pass: its slot, the main screen's entry and the level screens' counts.
      m_totalPass({.player = services.player, .prefs = &services.preferences}),
      // The birthday packs: its slot, the main screen's and the limited room's entries.
      m_birthdayGift({.player = services.player}),
      // The endless gift: its slot, its pop-ups and the main screen's entry.
      m_endlessGift({.player = services.player,
                     .isOffline =
                         [&services] {
                             // Read again at each call, as the connection can appear after
                             // construction. A missing or unattached connection counts as online
                             // here: with `network` null the result is false, the opposite of the
                             // purchase flow's answer in InstallStore.
                             net::GameConnection* network = services.network;
                             return network != nullptr && network->IsAttached() && network->GetNetwork().IsOffline();
                         }}),
      // The accumulated-purchase event: the pulled activity list's entries, the main screen's entry.
      m_accumulateCharge(services.player),
      // The theme packs over the player state and the story's tasks.
      m_themePacks({.player = services.player, .taskComplete = std::move(taskComplete)}),
      // The battle pass (made after each activity pull) and the winning-streak reward.
      m_battlePass({.configs = services.configs, .prefs = services.preferences, .player = services.player}) {
    // The limited room's money buttons open its token purchase.
    meta::rooms::limited::LimitedRoomScreenServices room = meta::rooms::limited::LimitedRoomScreenServices::Current();
    room.openTokenPurchase = &UITokenPurchaseView::OpenLimitedRoom;
    // The whole service set is read, changed in one field and put back, so entries that others
    // installed are kept.
    meta::rooms::limited::LimitedRoomScreenServices::Install(std::move(room));
}

// Takes back the token purchase entry before the members are destroyed; the other room services
// stay as they are.
ShopComposition::~ShopComposition() {
    meta::rooms::limited::LimitedRoomScreenServices room = meta::rooms::limited::LimitedRoomScreenServices::Current();
    room.openTokenPurchase = {};
    meta::rooms::limited::LimitedRoomScreenServices::Install(std::move(room));
}

void ShopComposition::RegisterTypes() {
    RegisterShopTypes();
    birthday::RegisterBirthdayGiftTypes();
    endless::RegisterEndlessGiftTypes();
    totalpass::RegisterTotalPassTypes();
    giftpack::RegisterGiftPackTypes();
    accumulate::RegisterAccumulateChargeTypes();
    makeupgift::MakeUpGiftComposition::RegisterTypes();
    themepack::RegisterThemePackTypes();
    battlepass::RegisterBattlepassPanelTypes();
}

// Adds to the set the caller passes in, in a fixed order. `configs` is handed on by reference to
// the features, so it has to stay alive as long as their factories are used.
void ShopComposition::AddFactories(player::FeatureFactories& factories) {
    shell::ConfigManager& configs = m_services.configs;
    giftpack::AddGiftPackFactories(factories, configs);
    accumulate::AccumulateChargeControler::Install(factories, configs);
    packs::AddShopPacksFactories(factories, configs);
    makeupgift::MakeUpGiftComposition::AddFactories(factories, configs);
    themepack::ThemePackComposition::AddFactories(factories, configs);
    // This step takes the set by move and returns a new one, so the result must be assigned back
    // before the total pass, endless gift and birthday gift add theirs; otherwise they would
    // extend a moved-from set.
    factories = m_battlePass.WithFactories(std::move(factories));
    m_totalPass.AddFactories(factories, configs);
    m_endlessGift.AddFactories(factories, configs);
    m_birthdayGift.AddFactories(factories, configs);
}

player::PlayerDataServices ShopComposition::WithPass(player::PlayerDataServices services) {
    return m_battlePass.WithPass(std::move(services));
}

player::PlayerDataServices ShopComposition::WithActivities(player::PlayerDataServices services) {
    return m_accumulateCharge.WithActivities(std::move(services));
}

void ShopComposition::InstallGrantHooks(player::PlayerData& player) {
    shell::ConfigManager& configs = m_services.configs;
    // The pack table is fetched through a callback at grant time, so the hook holds no pointer to
    // a table from start-up.
    InstallPurchaseGrantHooks(player, [&configs] { return configs.Get<cfg::PBBankGiftPacks>(); });
    birthday::InstallBirthdayGrantHook(player);
    giftpack::InstallGiftPackGrantHooks(player);
    themepack::ThemePackComposition::InstallGrantHooks(player, configs);
}

void ShopComposition::SetPanels(ui::UIManager& panels) {
    m_endlessGift.SetPanels(&panels);
    m_battlePass.SetPanels(&panels);
    // The loader is looked up once, at this call. Without one installed by then, the pictures are
    // not made ahead and the rest of the set-up is unaffected.
    if (platform::ui::AssetLoader* loader = ui::LoaderServices::Current().loader) {
        m_themePacks.AddPicturesAhead(*loader, m_services.configs);
    }
}

ui::level::ILevelEvents& ShopComposition::LevelEvents(ui::level::ILevelEvents& inner) {
    return m_battlePass.LevelEvents(inner);
}

// Needs `services.panels` and `services.analytics` to be set, since both are dereferenced
// unchecked.
void ShopComposition::InstallStore() {
    shell::GameServices& services = m_services;
    ui::UIManager& panels = *services.panels;
    // The prompts are built first because the store is given their address in the next step. They
    // live in this object, so that address holds until they are emplaced again or the composition
    // goes.
    m_prompts.emplace(panels);
    services.analytics->InstallStore([&services] { return services.configs.Get<cfg::PBKxPays>(); }, services.requests,
                                     &*m_prompts, StoreFactories());
    InstallPurchaseProcess({
        .ui = &panels,
        .player = services.player,
        .isOffline =
            [&services] {
                net::GameConnection* network = services.network;
                // For a purchase, no connection means offline: a null or unattached network gives
                // true, and only an attached one is asked for its own state. The flow keeps
                // `services` and `this`, so both must outlive its use.
                return network == nullptr || !network->IsAttached() || network->GetNetwork().IsOffline();
            },
        .isAccumulateOpen = [this] { return m_accumulateCharge.IsOpenInMatch(); },
    });
    giftpack::InstallGiftPackFeatures(&panels);
}

// Ends the battle pass alone; the other features keep their wiring until the destructor.
void ShopComposition::Release() {
    m_battlePass.Release();
}

} // namespace orvel::shop
