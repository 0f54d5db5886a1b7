/*
 * Adds one activity entry to the world and registers no routes.
 */
#include "LimitMakeUpRoutes.h"

namespace orvel::tools::devserver {

void AddLimitMakeUpWorld(DevWorld& world) {
    world.AddActivity(kLimitMakeUpActivity, kLimitMakeUpVersion);
}

} // namespace orvel::tools::devserver
