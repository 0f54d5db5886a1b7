#pragma once
// Registers the interactive plot panels' component types with the prefab registry (once; later calls do
// nothing): UIKxGamePlot, UIKxGameDragItem, UIKxVideo, UITransitionPlot, AnimationSubtitle.

namespace orvel::meta::story::gameplot {

void RegisterGamePlotTypes();

} // namespace orvel::meta::story::gameplot
