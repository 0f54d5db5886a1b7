#pragma once
// Registers the prefab types of the start-up screens ("UIKxLogin", "UIPlayerDataChoice") and of the main
// screen they hand over to. Idempotent.

namespace orvel::app {

void RegisterStartupTypes();

} // namespace orvel::app
