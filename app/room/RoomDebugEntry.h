#pragma once
// The debug entry `orvel --room ID`: the room of a room row shown full-screen over its own main camera,
// with its furniture as the room's tasks leave it once all are done and the visitors of its last task
// that brings any. One finger pans it and two pinch it (its RoomMove); a tap on a visitor shows a line.
//
//   auto entry = RoomDebugEntry::Open({.engine = engine, .catalog = catalog, .roomId = 16});
//   // the room loads on a later frame; destroying the entry removes the room and its camera
//
// A room id missing from the room table logs "Error RoomId: <id>" and shows nothing; the room's asset is
// addressed "Room/" + the row's prefab, through the catalog only.

#include "platform/assets/AssetCatalog.h"
#include "platform/core/LifetimeToken.h"
#include "platform/core/ObjectRef.h"

#include "PBKxTask.pb.h"

#include <cstdint>
#include <memory>

namespace orvel::platform {
class Engine;
class GameObject;
} // namespace orvel::platform
namespace orvel::meta::rooms {
class Room;
}

namespace orvel::app {

struct RoomDebugOptions {
    platform::Engine& engine;
    platform::assets::AssetCatalog& catalog;
    int32_t roomId = 0;
};

class RoomDebugEntry {
public:
    static std::unique_ptr<RoomDebugEntry> Open(RoomDebugOptions options);
    ~RoomDebugEntry();
    RoomDebugEntry(const RoomDebugEntry&) = delete;
    RoomDebugEntry& operator=(const RoomDebugEntry&) = delete;

    // Null until the room has loaded (and for ever when it failed).
    meta::rooms::Room* GetRoom() const;

private:
    explicit RoomDebugEntry(RoomDebugOptions options) : m_options(options) {}
    void OnLoaded();

    RoomDebugOptions m_options;
    std::unique_ptr<::Orvel::Match3::Config::PBKxRooms> m_rooms;
    std::unique_ptr<::Orvel::Match3::Config::PBKxTasks> m_tasks;
    std::unique_ptr<::Orvel::Match3::Config::PBKxFurnitures> m_furnitures;
    std::unique_ptr<::Orvel::Match3::Config::PBKxTaskCharacterDetails> m_characters;
    platform::ObjectRef<platform::GameObject> m_camera;
    platform::assets::InstantiateHandle m_handle;
    // Reset first in the destructor: a load that completes after the entry is gone is dropped.
    platform::LifetimeToken m_lifetime;
};

} // namespace orvel::app
