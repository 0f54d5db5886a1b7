#pragma once
// Registers the plot panels' component types, the interactive step panels' among them, with the prefab
// registry (once; later calls do nothing).

namespace orvel::meta::story::plot {

void RegisterPlotTypes();

} // namespace orvel::meta::story::plot
