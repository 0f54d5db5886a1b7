/*
 * Registers the component types of the game plot panels in one call that does its work only the
 * first time, and defines the registration of UITransitionPlot.
 */
#include "meta/story/gameplot/GamePlotTypes.h"

#include "meta/story/gameplot/AnimationSubtitle.h"
#include "meta/story/gameplot/UIKxGameDragItem.h"
#include "meta/story/gameplot/UIKxGamePlot.h"
#include "meta/story/gameplot/UIKxGamePlotCamera.h"
#include "meta/story/gameplot/UIKxGamePlotCameraScreenshot.h"
#include "meta/story/gameplot/UIKxVideo.h"
#include "meta/story/gameplot/UITransitionPlot.h"
#include "platform/ui/prefab/ComponentRegistry.h"

namespace orvel::meta::story::gameplot {

// Adds no fields of its own and names "UITransition" as its base, which the list below does not
// register.
void UITransitionPlot::RegisterType() {
    platform::ui::ComponentRegistry::Register<UITransitionPlot>("UITransitionPlot", "UITransition");
}

void RegisterGamePlotTypes() {
    static const bool registered = [] {
        UIKxGamePlot::RegisterType();
        UIKxGameDragItem::RegisterType();
        UIKxGamePlotCamera::RegisterType();
        UIKxGamePlotCameraScreenshot::RegisterType();
        UIKxVideo::RegisterType();
        UITransitionPlot::RegisterType();
        AnimationSubtitle::RegisterType();
        return true;
    }();
    (void)registered;
}

} // namespace orvel::meta::story::gameplot
