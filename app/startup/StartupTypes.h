#pragma once
// Registers the prefab types of the start-up screens: "UIKxLogin", "UIPlayerDataChoice" and the main
// screen's stand-in "MainScreenStandIn". Idempotent.

namespace orvel::app {

void RegisterStartupTypes();

} // namespace orvel::app
