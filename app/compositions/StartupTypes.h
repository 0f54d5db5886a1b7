#pragma once
// Registers the prefab types of the start-up screens ("UIKxLogin", "UIPlayerDataChoice") and of every
// subsystem they hand over to, one composition's list at a time (meta, shop, live-ops, social). Idempotent.

namespace orvel::app {

void RegisterStartupTypes();

} // namespace orvel::app
