/*
 * Puts the debug console over the running game when ORVEL_DEBUG_CONSOLE is on. The constructor
 * turns on developer cheats, gives the cheat pages their sources and places a link in front of the
 * level screens' way to the main screen. The destructor takes the link out, switches the cheats
 * off and empties the sources and the web request settings.
 */
#include "app/debug/DebugConsoleComposition.h"

#if ORVEL_DEBUG_CONSOLE

#include "debug/pages/UICheatKxTaskContent.h"
#include "debug/pages/UICheatSDKTestContent.h"
#include "debug/replay/GitlabWebRequest.h"
#include "meta/registry/OrvelGame.h"
#include "meta/rooms/RoomManager.h"
#include "meta/story/tasks/ChapterManager.h"
#include "meta/story/tasks/PlotManager.h"
#include "meta/story/tasks/TaskManager.h"
#include "platform/device/Device.h"
#include "player/PlayerData.h"
#include "shell/common/GameServices.h"
#include "ui/level/seams/LevelServices.h"

namespace orvel::app {

using meta::registry::OrvelGame;

namespace {

namespace tasks = meta::story::tasks;

// The story page's sources: the registry's members, asked at each use.
debug::UICheatKxTaskContent::Sources RegistrySources(shell::GameServices& services, OrvelGame& game) {
    // The player callback is taken as it stands now, so it must already be set. The rooms callback
    // spells out its return type so that the room manager converts to the interface.
    return {
        .player = services.player,
        .tasks = [&game] { return game.GetTaskManager(); },
        .chapters = [&game] { return game.GetChapterManager(); },
        .plots = [&game] { return game.GetPlotManager(); },
        .rooms = [&game]() -> tasks::IStoryRooms* { return game.GetRoomManager(); },
        .panels = [&game] { return game.GetUIManager(); },
    };
}

} // namespace

// The console receives services.panels at construction, so the panel manager has to be made first.
DebugConsoleComposition::DebugConsoleComposition(shell::GameServices& services, OrvelGame& game)
    : m_console(services.panels) {
    player::PlayerData::SetDeveloperCheats(true);
    debug::UICheatKxTaskContent::Sources::Install(RegistrySources(services, game));
    debug::UICheatSDKTestContent::SetShareLink(services.device.GetSettings().storeLink);
    m_console.Init();
    debug::GitlabWebRequest::Configure(debug::GitlabWebRequest::FromSettings(services.device.GetSettings()),
                                       &services.http);
    // The current target is saved before the link replaces it. The link needs it to pass calls on,
    // and the destructor needs it to put it back.
    m_outerMeta = &ui::level::LevelServices::Meta();
    m_levelLink.emplace(*m_outerMeta, m_console);
    ui::level::LevelServices::SetMeta(&*m_levelLink);
}

DebugConsoleComposition::~DebugConsoleComposition() {
    // The level screens reach the main screen again without the console in front.
    if (&ui::level::LevelServices::Meta() == &*m_levelLink) {
        // Done only while the console's own link is the installed one; a target set by someone
        // else since then is left in place.
        ui::level::LevelServices::SetMeta(m_outerMeta);
    }
    player::PlayerData::SetDeveloperCheats(false);
    debug::GitlabWebRequest::Configure({}, nullptr);
    // The installed sources hold references to the services and the registry, so they are replaced
    // by an empty set.
    debug::UICheatKxTaskContent::Sources::Install({});
}

} // namespace orvel::app

#endif
