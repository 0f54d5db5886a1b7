/*
 * Adds the flip-card hunt to the world's activities, version 1.
 */
#include "FlipCardRoutes.h"

namespace orvel::tools::devserver {

void AddFlipCardActivity(DevWorld& world) {
    world.AddActivity(kFlipCardActivityId, 1);
}

} // namespace orvel::tools::devserver
