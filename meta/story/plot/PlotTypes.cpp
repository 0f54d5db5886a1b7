/*
 * Makes the plot panels' and game plots' component types known to the prefab registry through one
 * call.
 */
#include "meta/story/plot/PlotTypes.h"

#include "meta/story/gameplot/GamePlotTypes.h"
#include "meta/story/plot/StylishedDialogue.h"
#include "meta/story/plot/UIKxComicPlot.h"
#include "meta/story/plot/UIKxTipsPlot.h"
#include "meta/story/plot/UIPlotTextAnimation.h"

namespace orvel::meta::story::plot {

void RegisterPlotTypes() {
    // The initialiser of a static local runs on the first call only, which is what makes repeated
    // calls harmless.
    static const bool registered = [] {
        UIPlotTextAnimation::RegisterType();
        StylishedDialogue::RegisterType();
        UIKxComicPlot::RegisterType();
        UIKxTipsPlot::RegisterType();
        gameplot::RegisterGamePlotTypes();
        return true;
    }();
    (void)registered;
}

} // namespace orvel::meta::story::plot
