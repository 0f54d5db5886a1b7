/*
 * Registers the component types that room prefabs name, in one pass that later calls skip.
 */
#include "meta/rooms/RoomTypes.h"

#include "meta/rooms/CharacterRoomAction.h"
#include "meta/rooms/Room.h"
#include "meta/rooms/RoomFurniture.h"
#include "meta/rooms/RoomFurnitureEffect.h"
#include "meta/rooms/RoomMove.h"
#include "meta/rooms/UIKxRoomText.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "ui/framework/FrameworkTypes.h"

namespace orvel::meta::rooms {

void RegisterRoomTypes() {
    // The static's initializer runs the list a single time, even if several callers arrive
    // together; later calls find it done.
    static const bool registered = [] {
        // The title panel's base comes first: a type takes its base's fields when it registers.
        ui::RegisterFrameworkTypes();
        // Room is registered in place with its one authored field; the other types bring their own
        // RegisterType. A new room component has to be added to this list.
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
