#pragma once
// The room swap's screens over the panel manager: the transition "UI_Transitions_001", the task map closed
// when it is open, and the room title "UI_plot_04".
//
//   PanelRoomScreens screens(uiManager);
//   RoomManager rooms({..., .screens = &screens});
//
// Main thread only.

#include "meta/rooms/RoomManager.h"

namespace orvel::ui {
class UIManager;
}

namespace orvel::meta::rooms {

class PanelRoomScreens final : public IRoomScreens {
public:
    explicit PanelRoomScreens(ui::UIManager& panels) : m_panels(panels) {}

    platform::Task<void> OpenTransition() override;
    platform::Task<void> CloseTransition() override;
    void CloseTaskMap() override;
    void ShowRoomTitle(const cfg::PBKxRoom& room) override;

private:
    ui::UIManager& m_panels;
};

} // namespace orvel::meta::rooms
