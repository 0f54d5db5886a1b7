#pragma once
// The room components known to prefabs ("Room/..." assets) and the room title panel: call once before rooms
// are loaded.

namespace orvel::meta::rooms {

void RegisterRoomTypes();

} // namespace orvel::meta::rooms
