#include "FlipCardRoutes.h"

#include <algorithm>

namespace orvel::tools::devserver {

void AddFlipCardActivity(DevWorld& world) {
    const bool listed = std::any_of(world.activities.begin(), world.activities.end(),
                                    [](const WorldActivity& activity) { return activity.aid == kFlipCardActivityId; });
    if (!listed) {
        world.activities.push_back({.aid = kFlipCardActivityId, .version = 1});
    }
}

} // namespace orvel::tools::devserver
