#include "meta/rooms/RoomTypes.h"

#include "meta/rooms/CharacterRoomAction.h"
#include "meta/rooms/Room.h"
#include "meta/rooms/RoomFurniture.h"
#include "meta/rooms/RoomFurnitureEffect.h"
#include "meta/rooms/RoomMove.h"
#include "meta/rooms/UIKxRoomText.h"
#include "platform/ui/prefab/ComponentRegistry.h"

namespace orvel::meta::rooms {

void RegisterRoomTypes() {
    static const bool registered = [] {
        platform::ui::ComponentRegistry::Register<Room>("Room").Field("roomId", &Room::roomId);
        RoomFurniture::RegisterType();
        RoomFurnitureEffect::RegisterType();
        RoomMove::RegisterType();
        CharacterRoomAction::RegisterType();
        UIKxRoomText::RegisterType();
        return true;
    }();
    (void)registered;
}

} // namespace orvel::meta::rooms
