#include "BigExchangeRoutes.h"

#include <algorithm>

namespace orvel::tools::devserver {

void AddBigExchangeWorld(DevWorld& world) {
    const bool listed = std::any_of(world.activities.begin(), world.activities.end(),
                                    [](const WorldActivity& activity) { return activity.aid == kBigExchangeActivity; });
    if (!listed) {
        world.activities.push_back({.aid = kBigExchangeActivity, .version = kBigExchangeVersion});
    }
}

} // namespace orvel::tools::devserver
