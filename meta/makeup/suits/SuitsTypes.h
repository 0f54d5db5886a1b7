#pragma once
// Registers the prefab types of the suit detail, reward share, make-up money and pet panels and their
// widgets (once per process; later calls do nothing).

namespace orvel::meta::makeup::suits {

void RegisterSuitsTypes();

} // namespace orvel::meta::makeup::suits
