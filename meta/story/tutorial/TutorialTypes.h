#pragma once
// Registers the tutorial hooks' component types with the prefab registry (once; later calls do nothing).

namespace orvel::meta::story::tutorial {

void RegisterTutorialTypes();

} // namespace orvel::meta::story::tutorial
