/*
 * Carries out a room swap's screen steps through the panel manager. The transition calls return
 * the framework's own tasks for the swap to await, while the task map and the title are handled at
 * once with nothing to await. The manager is held by reference and must outlive this object.
 */
#include "meta/rooms/RoomScreens.h"

#include "meta/rooms/UIKxRoomText.h"
#include "meta/story/tasks/StoryTypes.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/widgets/UITransition.h"

#include <any>

namespace orvel::meta::rooms {

platform::Task<void> PanelRoomScreens::OpenTransition() {
    return ui::UITransition::Cover(m_panels, std::string(ui::UIManager::kTransitionName));
}

platform::Task<void> PanelRoomScreens::CloseTransition() {
    return ui::UITransition::Uncover(m_panels, std::string(ui::UIManager::kTransitionName));
}

void PanelRoomScreens::CloseTaskMap() {
    if (m_panels.IsLoaded(story::tasks::kTaskMapPanel)) {
        m_panels.Close(story::tasks::kTaskMapPanel);
    }
}

// The row travels by value inside the any. UIKxRoomText casts to exactly PBKxRoom, so a pointer or
// another type here would leave the title without its name.
void PanelRoomScreens::ShowRoomTitle(const cfg::PBKxRoom& room) {
    m_panels.Open(UIKxRoomText::kPanelName, std::any(room));
}

} // namespace orvel::meta::rooms
