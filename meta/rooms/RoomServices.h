#pragma once
// What the room objects reach outside their library: the asset catalog their effects and visitors load
// from, the character table, the random source of visitor draws and line orders, the task manager whose
// task begin and end they follow, and the scene plots they show and hide. The composition root installs
// them; each empty slot does its default (stated below).
//
//   RoomServices::Install({.catalog = &catalog, .characters = [&] { return &tables.characters; }});
//   ...
//   RoomServices::Install({});   // before those services go
//
// Main thread only.

#include "platform/assets/AssetCatalog.h"
#include "schema/config/TableRandom.h"

#include "PBKxTask.pb.h"

#include <functional>

namespace orvel::meta::story::tasks {
class TaskManager;
class ScenePlotRegistry;
} // namespace orvel::meta::story::tasks

namespace orvel::meta::rooms {

namespace cfg = ::Orvel::Match3::Config;

struct RoomServices {
    // Null: no effect and no visitor loads (each logs once).
    platform::assets::AssetCatalog* catalog = nullptr;
    // The character detail table; empty or null: no visitors appear.
    std::function<const cfg::PBKxTaskCharacterDetails*()> characters;
    // Null: a process-wide generator with a fixed seed.
    schema::config::ITableRandom* random = nullptr;
    // Null: the room follows no task begin or end.
    story::tasks::TaskManager* tasks = nullptr;
    // Null: there are no scene plots to show or hide.
    story::tasks::ScenePlotRegistry* scenePlots = nullptr;

    static void Install(RoomServices services);
    static const RoomServices& Current();
    static schema::config::ITableRandom& Random();

    // Gives back an instance the catalog made (a handle still holding it) and destroys its object; false
    // when the handle was never valid or is already released.
    static bool ReleaseInstance(const platform::assets::InstantiateHandle& handle) {
        return ReleaseInstance(Current().catalog, handle);
    }
    // The same through a given catalog (null: the object is only destroyed).
    static bool ReleaseInstance(platform::assets::AssetCatalog* catalog,
                                const platform::assets::InstantiateHandle& handle);
    static bool IsLive(const platform::assets::InstantiateHandle& handle) {
        return handle.IsValid() && !handle.IsReleased();
    }
};

} // namespace orvel::meta::rooms
