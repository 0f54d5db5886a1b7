/*
 * Keeps one set of room services per context and gives back instances made by the catalog. Install
 * replaces the whole set, and the accessors read whatever is in the slot at the time of the call.
 */
#include "meta/rooms/RoomServices.h"

#include "platform/core/Context.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <random>

namespace orvel::meta::rooms {
namespace {

// A type private to this file, so other code cannot name the slot and must go through
// RoomServices.
struct RoomServicesSlotSeam {
    RoomServices value;
};
RoomServices& Slot() {
    return platform::ContextSlot<RoomServicesSlotSeam>().value;
}

} // namespace

void RoomServices::Install(RoomServices services) {
    Slot() = std::move(services);
}

const RoomServices& RoomServices::Current() {
    return Slot();
}

schema::config::ITableRandom& RoomServices::Random() {
    if (Slot().random != nullptr) {
        return *Slot().random;
    }
    // The fallback draws from this engine, so the engine is declared first. Both live on between
    // calls: callers share one sequence, which starts the same in every run.
    static std::mt19937 engine(20261227u);
    static schema::config::Mt19937TableRandom fallback(engine);
    return fallback;
}

bool RoomServices::ReleaseInstance(platform::assets::AssetCatalog* catalog,
                                   const platform::assets::InstantiateHandle& handle) {
    if (!IsLive(handle)) {
        return false;
    }
    // The object is taken before the release, while the handle still holds its result. A load that
    // is unfinished or failed has no object to destroy, but its handle is still released.
    platform::GameObject* object =
        handle.Status() == platform::assets::AsyncStatus::Succeeded ? handle.Result().Get() : nullptr;
    if (catalog != nullptr) {
        catalog->Release(handle);
    }
    if (object != nullptr) {
        platform::Destroy(object);
    }
    return true;
}

} // namespace orvel::meta::rooms
