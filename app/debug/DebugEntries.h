#pragma once
// The screens the development options open instead of (or over) the login road: a bare board host
// (--board), the start-up test panel and its panel demo (--demo), a room full-screen with its visitors
// (--room) and a character in a look over the make-up backdrop (--makeup). Each is its own debug entry
// (app/board, app/room, app/makeup, StartupTestPanel); this opens the ones the command line names.
//
//   DebugEntries entries(services, commandLine);
//   entries.OpenScreens(rootCanvas, panelRoot, canvasData);   // before the panel manager
//   entries.OpenMakeUp(panelRoot);                            // once the panel manager exists
//   entries.SetPanels(uiManager);
//   entries.Close();                                          // after the frame loop, before the scene clears
//
// A board or room screen turns the UI canvas overlay and the UI camera off, so their camera's picture
// shows. Main thread only.

#include "app/board/BoardHost.h"
#include "app/debug/StartupTestPanel.h"
#include "app/makeup/MakeUpDebugEntry.h"
#include "app/program/CommandLine.h"
#include "app/room/RoomDebugEntry.h"

#include <memory>
#include <optional>

namespace orvel::shell {
struct GameServices;
}
namespace orvel::ui {
class UICanvasData;
class UIManager;
} // namespace orvel::ui

namespace orvel::app {

class DebugEntries {
public:
    DebugEntries(shell::GameServices& services, const CommandLine& commandLine);
    DebugEntries(const DebugEntries&) = delete;
    DebugEntries& operator=(const DebugEntries&) = delete;

    void OpenScreens(platform::GameObject& rootCanvas, platform::GameObject& panelRoot, ui::UICanvasData* canvasData);
    void OpenMakeUp(platform::GameObject& panelRoot);
    // The test panel's demo bar opens its panels through the panel manager.
    void SetPanels(ui::UIManager& panels);
    void Close();

private:
    shell::GameServices& m_services;
    const CommandLine& m_commandLine;
    std::optional<StartupTestPanel> m_panel;
    std::unique_ptr<BoardHost> m_board;
    std::unique_ptr<RoomDebugEntry> m_roomEntry;
    std::unique_ptr<MakeUpDebugEntry> m_makeUpEntry;
};

} // namespace orvel::app
