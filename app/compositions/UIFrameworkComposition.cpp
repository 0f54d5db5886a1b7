/*
 * Brings up the UI framework in stages and takes it down again. The constructor registers types
 * and loader services, LoadRoots fills the static service holders and loads texts and UI roots,
 * MakePanels builds the panel manager on those roots, and AddFlows adds what needs the panels and
 * analytics. Each stage uses results of the one before, so the order is fixed. The static holders
 * keep pointers into this object and the shared services, which is why teardown is explicit:
 * RemoveFlows, then Uninstall.
 */
#include "app/compositions/UIFrameworkComposition.h"

#include "app/compositions/StartupTypes.h"
#include "app/panels/StartupPanels.h"
#include "app/program/ProgramScreen.h"
#include "meta/composition/MakeUpComposition.h"
#include "meta/registry/OrvelGame.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/scene/Canvas.h"
#include "player/Grants.h"
#include "player/PlayerData.h"
#include "sdk_startup/SDKStartup.h"
#include "shell/common/GameServices.h"
#include "ui/framework/ClaimReward.h"
#include "ui/framework/FrameworkTypes.h"
#include "ui/framework/GameLogic.h"
#include "ui/framework/canvas/UICanvasData.h"
#include "ui/framework/counters/AnimateRewardProcess.h"
#include "ui/framework/loaders/LoaderServices.h"
#include "ui/framework/reward/CommonRewardPopPanel.h"
#include "ui/framework/reward/RewardServices.h"

namespace orvel::app {

using meta::composition::MakeUpComposition;
using meta::registry::OrvelGame;

namespace {

// The UI roots and cameras every panel goes under.
constexpr std::string_view kUIRootAddress = "UI/UIRoot";

} // namespace

void UIFrameworkComposition::RewardPopupSnapshot::CreatePlayerDataCache() {
    ui::CommonRewardPopPanel::CreatePlayerDataCache();
}

// The UI roots and cameras (UICanvasData); the loader components load through the catalog, the asset
// loader and the config tables.
UIFrameworkComposition::UIFrameworkComposition(shell::GameServices& services, ProgramScreen& screen)
    : m_services(services), m_screen(screen) {
    ui::RegisterFrameworkTypes();
    RegisterStartupTypes();
    // Only addresses are handed over, so the catalog, the config tables and the screen's loader
    // must stay alive until Uninstall replaces them with an empty set.
    ui::LoaderServices::Install(
        {.catalog = &services.catalog, .loader = &screen.Loader(), .configs = &services.configs});
}

// The static holders are emptied in Uninstall, not here. One of them points at m_rewardSnapshot,
// so Uninstall has to run before this object is destroyed.
UIFrameworkComposition::~UIFrameworkComposition() = default;

// The UI roots come last, so that anything their prefab asks for while it is instantiated finds
// the services, the pop-up queue and the texts already in place.
void UIFrameworkComposition::LoadRoots(const std::string& storeLink) {
    RegisterStartupPanels(storeLink);
    // The reward pop-up's snapshots read the player's items once the player state is loaded.
    shell::GameServices& services = m_services;
    ui::RewardServices::Install({.playerItems =
                                     [&services] {
                                         // Before the player state has loaded this gives an empty
                                         // map, so a snapshot taken then simply holds no items.
                                         player::PlayerData* player = services.player();
                                         return player != nullptr ? player->ClonePlayerProperty()
                                                                  : std::map<int32_t, int32_t>{};
                                     },
                                 .resumeAutoSync = [] { ui::AnimateRewardProcess::SetAutoSync(true); }});
    // The shared widgets' tables and catalog; the player state joins once it has loaded.
    ui::UIServices::SetConfigs(&services.configs);
    ui::UIServices::SetCatalog(&services.catalog);
    m_popViews.emplace();
    ui::UIServices::SetRewardPopupCache(&m_rewardSnapshot);
    LoadStringTables();
    LoadUIRoots();
}

// The string tables and locales of the content ("Localization" label), English selected. The tables of the
// other locales stay bytes until their locale is selected.
void UIFrameworkComposition::LoadStringTables() {
    platform::assets::AssetCatalog& catalog = m_services.catalog;
    platform::assets::AssetListHandle tables = catalog.LoadAssetsAsync("Localization");
    // Blocks until the load ends, so the status read next is final.
    tables.WaitForCompletion();
    if (tables.Status() == platform::assets::AsyncStatus::Succeeded) {
        for (const auto& asset : tables.Result()) {
            // The asset named "Locales" holds the list of locales; every other asset is kept as a
            // string table under its address.
            if (asset->name == "Locales") {
                m_localization.LoadLocales(asset->bytes);
            } else {
                m_localization.KeepStringTable(asset->bytes, asset->address);
            }
        }
        // Selected after the loop because the assets may come in any order: by now both the locale
        // list and the tables have been handed over.
        m_localization.SelectLocale("en");
        m_screen.UI().SetLocalization(&m_localization);
    } else {
        // Start-up goes on without texts: the UI is given no localization in this case.
        platform::log::Error("orvel: no string tables: {}", tables.Error());
    }
    // Reached on success and failure alike, so the handle is released either way.
    catalog.Release(tables);
}

void UIFrameworkComposition::LoadUIRoots() {
    m_uiRoot = m_services.catalog.InstantiateAsync(kUIRootAddress);
    m_uiRoot.WaitForCompletion();
    m_canvasData = ui::UICanvasData::Instance();
    // The root canvas is the fallback for both pointers, and they are replaced only together. If
    // the canvas data has a Root but no Canvas, both stay on the root canvas, so panels never mix
    // the two places. PanelRoot() dereferences this pointer, so it is valid only from here on.
    m_panelRoot = &m_screen.RootCanvas();
    m_panelCanvas = &m_screen.RootCanvas();
    if (m_canvasData != nullptr && m_canvasData->Root.Get() != nullptr && m_canvasData->Canvas.Get() != nullptr) {
        m_panelRoot = m_canvasData->Root.Get()->GetGameObject();
        m_panelCanvas = m_canvasData->Canvas.Get()->GetGameObject();
    } else {
        platform::log::Error("orvel: no UI roots from {}: panels go on the root canvas", kUIRootAddress);
    }
}

// Needs LoadRoots first, since the panel root and canvas are null until then.
ui::UIManager& UIFrameworkComposition::MakePanels(OrvelGame& game) {
    // Its blur slots are the canvas data's.
    const platform::ObjectRef<ui::UICanvasData> blurs = m_canvasData;
    m_panels.emplace(
        ui::UIManagerServices{.catalog = &m_services.catalog, .root = m_panelRoot, .canvas = m_panelCanvas},
        ui::UIManagerSlots{.fadeTransition =
                               [blurs] {
                                   if (ui::UICanvasData* data = blurs.Get()) {
                                       data->EnableUIBlur();
                                   }
                               },
                           .useSceneBlurSource =
                               [blurs] {
                                   if (ui::UICanvasData* data = blurs.Get()) {
                                       data->EnableSceneBlur(true);
                                   }
                               },
                           .recycleAllMakeUpTools = [] { MakeUpComposition::RecycleAll(); }});
    ui::UIManager& panels = *m_panels;
    // From here on, callbacks elsewhere that read services.panels at call time find the manager
    // instead of null.
    m_services.panels = &panels;
    platform::Engine& engine = m_services.engine;
    panels.GetPopupEventController().SetRealtime([&engine] { return engine.GetTime().RealtimeSinceStartup(); });
    // The slot's factory makes nothing new: it hands the registry the manager owned by m_panels.
    game.SetFactory(OrvelGame::Slot::UIManager, [&panels](OrvelGame& g) { g.SetUIManager(&panels); });
    // Its notices are set up by the network's composition, before the first frame.
    game.SetFactory(OrvelGame::Slot::UIManagerInit, [](OrvelGame&) {});
    return panels;
}

void UIFrameworkComposition::AddFlows() {
    shell::GameServices& services = m_services;
    // The panel pointer is read once, now, so MakePanels must have run; analytics must be set too,
    // as its sender is taken below. The player is looked up at each grant.
    ui::GameLogic::AddFlow(std::make_unique<ui::ClaimReward>(ui::ClaimReward::Services{
        .ui = services.panels,
        .addItems =
            [&services](std::span<const ui::ClaimReward::Reward> rewards, player::EItemReason reason) {
                if (player::PlayerData* player = services.player()) {
                    // With a player all rewards are granted in one call. Without one nothing is
                    // granted: two rewards give a single error naming the first item, and an empty
                    // list passes quietly, which also keeps front() off an empty span.
                    player::Grants(*player).AddItem(rewards, reason);
                } else if (!rewards.empty()) {
                    platform::log::Error("orvel: a reward of item {} before the player state loaded",
                                         rewards.front().first);
                }
            },
        .makeRewardParam =
            [](const ui::ClaimReward::OpenParam& param) {
                return std::any(ui::CommonRewardPopPanel::ParamOf(param));
            }}));
    services.panels->GetPopupEventController().SetSender(&services.analytics->PopupSender());
}

void UIFrameworkComposition::RemoveFlows() {
    // GameLogic took ownership of the claim flow, whose callbacks refer to the services and the
    // panels, so it has to go while those still exist.
    ui::GameLogic::Clear();
}

void UIFrameworkComposition::Uninstall() {
    ui::RewardServices::Install({});
    ui::LoaderServices::Install({});
    ui::UIServices::SetRewardPopupCache(nullptr);
    // LoadRoots does not set the player; it joins later, and is cleared here with the rest.
    ui::UIServices::SetPlayer(nullptr);
    ui::UIServices::SetConfigs(nullptr);
    ui::UIServices::SetCatalog(nullptr);
}

} // namespace orvel::app
