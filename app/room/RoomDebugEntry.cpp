/*
 * Shows a single room by id: it loads the config tables, installs the room services and a camera,
 * then starts instantiating the room's prefab. The load completes later, and its callback puts the
 * furniture in its final state and brings in the visitors. The entry owns the tables that the
 * services and that callback read, so it must outlive their use.
 */
#include "app/room/RoomDebugEntry.h"

#include "meta/rooms/Room.h"
#include "meta/rooms/RoomCamera.h"
#include "meta/rooms/RoomFurniture.h"
#include "meta/rooms/RoomServices.h"
#include "meta/rooms/RoomTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "schema/config/RoomTables.h"
#include "shell/config/ConfigManager.h"

namespace orvel::app {
namespace {

namespace cfg = ::Orvel::Match3::Config;

// A table the catalog cannot give becomes an empty message, so the callers dereference it without
// a null check and lookups just find no rows.
template <class T> std::unique_ptr<T> Table(platform::assets::AssetCatalog& catalog) {
    std::unique_ptr<T> table = shell::ConfigManager::GetStatic<T>(catalog);
    return table != nullptr ? std::move(table) : std::make_unique<T>();
}

} // namespace

std::unique_ptr<RoomDebugEntry> RoomDebugEntry::Open(RoomDebugOptions options) {
    std::unique_ptr<RoomDebugEntry> entry(new RoomDebugEntry(options));
    meta::rooms::RegisterRoomTypes();
    entry->m_rooms = Table<cfg::PBKxRooms>(options.catalog);
    entry->m_tasks = Table<cfg::PBKxTasks>(options.catalog);
    entry->m_furnitures = Table<cfg::PBKxFurnitures>(options.catalog);
    entry->m_characters = Table<cfg::PBKxTaskCharacterDetails>(options.catalog);
    // The callbacks below keep this raw pointer: the entry sits on the heap, so its address stays
    // the same when the unique_ptr is returned.
    RoomDebugEntry* self = entry.get();
    meta::rooms::RoomServices::Install(
        {.catalog = &options.catalog, .characters = [self] { return self->m_characters.get(); }});

    entry->m_camera = meta::rooms::CreateRoomCamera(options.engine.GetScene(), {0.98f, 0.92f, 0.94f, 1.0f});

    const cfg::PBKxRoom* row = schema::config::FindRoom(*entry->m_rooms, options.roomId);
    // An unknown id still returns an entry, with its services and camera in place but no load
    // started.
    if (row == nullptr) {
        platform::log::Error("Error RoomId: {}", options.roomId);
        return entry;
    }
    platform::log::Info("[Room] --room {}: {}{}", options.roomId, meta::rooms::RoomFurniture::kAssetFolder,
                        row->prefab());
    entry->m_handle =
        options.catalog.InstantiateAsync(std::string(meta::rooms::RoomFurniture::kAssetFolder) + row->prefab());
    entry->m_handle.OnCompleted(entry->m_lifetime.Guard([self] { self->OnLoaded(); }));
    return entry;
}

RoomDebugEntry::~RoomDebugEntry() {
    m_lifetime.Reset();
    meta::rooms::RoomServices::ReleaseInstance(m_handle);
    // The installed services hold a callback that reads m_characters through this entry, so they
    // are replaced before the members are freed.
    meta::rooms::RoomServices::Install({});
    if (platform::GameObject* camera = m_camera.Get()) {
        platform::Destroy(camera);
    }
}

meta::rooms::Room* RoomDebugEntry::GetRoom() const {
    platform::GameObject* object = m_handle.Result().Get();
    return object != nullptr ? object->GetComponent<meta::rooms::Room>() : nullptr;
}

void RoomDebugEntry::OnLoaded() {
    platform::GameObject* object = m_handle.Result().Get();
    if (object == nullptr) {
        platform::log::Error("[Room] room {} could not be loaded", m_options.roomId);
        return;
    }
    // A prefab may bring its own Room; one is added only when it has none.
    meta::rooms::Room* room = object->GetComponent<meta::rooms::Room>();
    if (room == nullptr) {
        room = object->AddComponent<meta::rooms::Room>();
    }
    room->roomId = m_options.roomId;
    // The room once every one of its tasks is done.
    for (const auto& [furnitureId, shown] :
         schema::config::FoldFurniture(*m_tasks, m_options.roomId, [](int32_t) { return true; })) {
        const auto it = m_furnitures->furnitures().find(furnitureId);
        if (it == m_furnitures->furnitures().end()) {
            continue;
        }
        if (meta::rooms::RoomFurniture* piece = room->GetFurniture(it->second.path())) {
            piece->InitAddState(shown);
        } else {
            platform::log::Warning("[Room] room {} has no piece '{}' (furniture {})", m_options.roomId,
                                   it->second.path(), furnitureId);
        }
    }
    const cfg::PBKxTask* visitorsTask = nullptr;
    // No break: the last match in table order wins. With three tasks of this room bringing 2, 0
    // and 1 characters, the third is chosen; with 2, 1 and 0, the second.
    for (const cfg::PBKxTask& task : m_tasks->tasks()) {
        if (task.room() == m_options.roomId && task.appear_characters_size() > 0) {
            visitorsTask = &task;
        }
    }
    if (visitorsTask != nullptr) {
        room->OnEndTask(visitorsTask);
    }
    room->ShowCharacter(true);
    platform::log::Info("[Room] room {} shown with {} visitors", m_options.roomId, room->Characters().size());
}

} // namespace orvel::app
