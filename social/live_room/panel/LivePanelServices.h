#pragma once
// What the live room screen asks of the program beyond the controller and the shared UI seams: the live room
// operations it sends itself (room data, visits, collecting, buying rob attempts), the rob level's entry, the
// random source of bubbles, rooms, levels and gifts, and the clock of the visit gap.
//
//   LivePanelServices::Install({.server = live.Services().server});
//   ...
//   LivePanelServices::Install({});
//
// Empty slots: no server (the screen asks for nothing and shows the room it was handed), the rob level
// entered through ui::level::UIMatch3::Enter, a random source of its own, and the engine's scaled time.
// Main thread only; the installed objects outlive their use.

#include "schema/config/TableRandom.h"
#include "ui/level/screen/UIMatch3.h"

#include <functional>

namespace orvel::social::live_room {

class ILiveRoomServer;

struct LivePanelServices {
    std::function<ILiveRoomServer*()> server{};
    std::function<void(ui::level::UIMatch3::OpenParam param)> enter{};
    schema::config::ITableRandom* random = nullptr;

    static void Install(LivePanelServices services);
    static const LivePanelServices& Current();
    static ILiveRoomServer* Server();
    static void Enter(ui::level::UIMatch3::OpenParam param);
    static schema::config::ITableRandom& Random();
};

} // namespace orvel::social::live_room
