/*
 * Connects the main screen to the running program by filling a table of callbacks and installing
 * it, and gives the level screens their link back. The callbacks look up the network, player and
 * tasks when called, so these may appear after construction. The destructor takes both connections
 * down again.
 */
#include "meta/composition/MainScreenComposition.h"

#include "meta/composition/MakeUpComposition.h"
#include "meta/composition/MetaComposition.h"
#include "meta/story/seams/MainScreenServices.h"
#include "meta/story/tasks/TaskManager.h"
#include "net/GameConnection.h"
#include "platform/core/Log.h"
#include "platform/ui/input/WindowPosition.h"
#include "platform/ui/scene/UISystem.h"
#include "player/PlayerData.h"
#include "shell/common/GameServices.h"
#include "shell/display/DynamicResolutionManager.h"
#include "ui/level/seams/LevelServices.h"

namespace orvel::meta::composition {

// The callbacks keep references to the services, the meta composition and the UI system, so these
// must outlive this object.
MainScreenComposition::MainScreenComposition(shell::GameServices& services, MetaComposition& meta,
                                             platform::ui::UISystem& uiSystem, MainScreenSeams seams) {
    // The level screens reach the main screen through their seam, behind the limited room.
    ui::level::LevelServices::SetMeta(&meta.LimitedRoom().LevelMeta(m_levelLink));
    net::GameConnection& network = *services.network;
    // While no network is attached, isOffline answers false and the two request callbacks do
    // nothing.
    meta::story::MainScreenServices mainServices{
        .panels = services.panels,
        .prefs = &services.preferences,
        .isOffline = [&network] { return network.IsAttached() && network.GetNetwork().IsOffline(); },
        .ensureLogin =
            [&network] {
                if (network.IsAttached()) {
                    (void)network.GetNetwork().EnsureLogin(); // runs on by itself
                }
            },
        .enterGameRequest =
            [&network] {
                if (network.IsAttached()) {
                    (void)network.GetNetwork().GetEntergameRequest({}, {}, true);
                }
            },
        .preGetSimpleUser =
            [&services] {
                // The player is fetched per call and may be null, in which case the request is
                // skipped.
                if (player::PlayerData* player = services.player()) {
                    player->PreGetSimpleUser();
                }
            },
        .hasTaskRunning = [&meta] { return meta.Tasks() != nullptr && meta.Tasks()->HasTaskRunning(); },
        .setRoomVisible = [&meta](bool visible) { meta.Rooms().SetRoomView(visible); },
        .setRoomCameraEnabled = [&meta](bool enabled) { meta.Rooms().SetRoomCameraEnabled(enabled); },
        .safeArea = [&uiSystem] { return uiSystem.GetSafeArea(); },
        .setResolution = [] { shell::DynamicResolutionManager::Instance().SetResolution(); },
        .windowPosition = [](const platform::GameObject& object) { return platform::ui::WindowPosition(object); },
        .initializeMakeUpTools = [] { MakeUpComposition::InitializePool(); }};
    // Runs after the table is filled and before it is installed, so a seam can add or replace
    // entries; where two set the same one, the later wins.
    for (const auto& addSeams : seams) {
        addSeams(mainServices);
    }
    meta::story::MainScreenServices::Install(std::move(mainServices));
}

MainScreenComposition::~MainScreenComposition() {
    meta::story::MainScreenServices::Install({});
    // The seam was given an object obtained with m_levelLink, a member destroyed right after this
    // body, so the pointer has to be cleared here.
    ui::level::LevelServices::SetMeta(nullptr);
}

} // namespace orvel::meta::composition
