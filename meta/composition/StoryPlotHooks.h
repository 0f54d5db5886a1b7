#pragma once
// The plot panels' step players over the panel manager: the scene plots a comic step names (and the script's
// end skipping that step), the chapter-complete panel, the player's rename panel, the reaction messages and
// the check that a scene plot's script still runs.

#include "meta/story/plot/PlotPresenter.h"

namespace orvel::ui {
class UIManager;
}
namespace orvel::meta::story::runner {
class ScenePlotLoader;
}
namespace orvel::meta::story::tasks {
class ScenePlotRegistry;
}

namespace orvel::meta::composition {

// `panels`, `scenes` and `registry` outlive the presenter that holds the hooks.
meta::story::plot::PlotPresenterHooks StoryPlotHooks(ui::UIManager& panels,
                                                     meta::story::runner::ScenePlotLoader& scenes,
                                                     const meta::story::tasks::ScenePlotRegistry& registry);

} // namespace orvel::meta::composition
