/*
 * Turns the parsed development options into live debug screens, each held by an owning member
 * until it is reset or this object goes. The calls follow the start-up order: the screens open
 * first, the panel manager is handed over once it exists, and Close drops the board and the
 * make-up entry ahead of destruction. An option that was not given leaves its member empty, and
 * later calls then do nothing for it.
 */
#include "app/debug/DebugEntries.h"

#include "platform/device/Device.h"
#include "shell/common/GameServices.h"
#include "ui/framework/canvas/UICanvasData.h"

namespace orvel::app {

// Both references are kept, not copied, so the services and the command line must outlive this
// object.
DebugEntries::DebugEntries(shell::GameServices& services, const CommandLine& commandLine)
    : m_services(services), m_commandLine(commandLine) {}

void DebugEntries::OpenScreens(platform::GameObject& rootCanvas, platform::GameObject& panelRoot,
                               ui::UICanvasData* canvasData) {
    shell::GameServices& services = m_services;
    // With both --board and --demo given, the board wins and no test panel is made; --room is
    // tested separately and can open besides either.
    if (m_commandLine.board) {
        if (canvasData != nullptr) {
            canvasData->OnMatch3();
        }
        m_board = BoardHost::Open({.engine = services.engine,
                                   .catalog = services.catalog,
                                   .configs = services.configs,
                                   .canvas = &rootCanvas,
                                   .level = *m_commandLine.board});
    } else if (m_commandLine.demo) {
        m_panel.emplace(services.engine, services.catalog, panelRoot);
    }
    if (m_commandLine.room) {
        if (canvasData != nullptr) {
            canvasData->OnMatch3();
        }
        m_roomEntry = RoomDebugEntry::Open(
            {.engine = services.engine, .catalog = services.catalog, .roomId = *m_commandLine.room});
    }
}

void DebugEntries::OpenMakeUp(platform::GameObject& panelRoot) {
    if (m_commandLine.makeup) {
        m_makeUpEntry = MakeUpDebugEntry::Open({.engine = m_services.engine,
                                                .parent = &panelRoot,
                                                .look = *m_commandLine.makeup,
                                                .dataFolder = m_services.device.DataFolder()});
    }
}

void DebugEntries::SetPanels(ui::UIManager& panels) {
    if (m_panel) {
        m_panel->SetPanelManager(&panels);
    }
}

void DebugEntries::Close() {
    m_board.reset();
    m_makeUpEntry.reset();
}

} // namespace orvel::app
