/*
 * Adds the exchange's activity entry to the given world and registers no route.
 */
#include "BigExchangeRoutes.h"

namespace orvel::tools::devserver {

void AddBigExchangeWorld(DevWorld& world) {
    world.AddActivity(kBigExchangeActivity, kBigExchangeVersion);
}

} // namespace orvel::tools::devserver
