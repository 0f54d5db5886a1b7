#pragma once
// The developer console in the running program (builds with ORVEL_DEBUG_CONSOLE only): hidden until three
// quick taps on the left half; it follows the level screens through their meta seam, wrapped around
// whatever is installed there; its story page finds the player state, the story's managers, the rooms and
// the panel manager in the registry; its replay page uploads through the HTTP client to the settings' Gitlab.
// While it lives the developer cheat item completes story tasks (PlayerData::SetDeveloperCheats).
//
//   #if ORVEL_DEBUG_CONSOLE
//   DebugConsoleComposition console(services, game);     // last: after the main screen's level link
//   #endif
//
// What it installs it removes again when it goes. Main thread only.

#if ORVEL_DEBUG_CONSOLE

#include "debug/shell/CheatLevelLink.h"
#include "debug/shell/UICheatController.h"
#include "platform/ui/scene/Canvas.h"

#include <optional>

namespace orvel::shell {
struct GameServices;
}

namespace orvel::meta::registry {
class OrvelGame;
}
namespace orvel::app {

class DebugConsoleComposition {
public:
    DebugConsoleComposition(shell::GameServices& services, meta::registry::OrvelGame& game);
    ~DebugConsoleComposition();
    DebugConsoleComposition(const DebugConsoleComposition&) = delete;
    DebugConsoleComposition& operator=(const DebugConsoleComposition&) = delete;

private:
    debug::UICheatController m_console;
    ui::level::ILevelMeta* m_outerMeta = nullptr; // the level link the console's goes in front of
    std::optional<debug::CheatLevelLink> m_levelLink;
};

} // namespace orvel::app

#endif
