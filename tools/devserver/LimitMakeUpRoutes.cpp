#include "LimitMakeUpRoutes.h"

#include <algorithm>

namespace orvel::tools::devserver {

void AddLimitMakeUpWorld(DevWorld& world) {
    const bool listed = std::any_of(world.activities.begin(), world.activities.end(),
                                    [](const WorldActivity& activity) { return activity.aid == kLimitMakeUpActivity; });
    if (!listed) {
        world.activities.push_back({.aid = kLimitMakeUpActivity, .version = kLimitMakeUpVersion});
    }
}

} // namespace orvel::tools::devserver
