// The limited make-up as a module of the live-ops list.
#include "liveops/limit_makeup/LimitMakeUpComposition.h"
#include "liveops/modules/LiveOpsModule.h"

#include <memory>

namespace orvel::liveops::limit_makeup {

// Only describes the module: one entry points at the type registration, the other at a factory,
// and neither runs here. The lambda captures nothing, so all a new instance works with comes from
// the context passed to that call.
modules::LiveOpsModuleMaker Module() {
    return {.registerTypes = &RegisterLimitMakeUpTypes,
            .make = [](const modules::LiveOpsContext& context) -> std::unique_ptr<modules::LiveOpsModule> {
                // The options are filled by field name, and designated initializers have to keep
                // the order in which the struct declares its fields.
                return modules::MakeCompositionModule<LimitMakeUpComposition>(
                    LimitMakeUpCompositionOptions{.player = context.player,
                                                  .configs = context.configs,
                                                  .activities = context.activities,
                                                  .prefs = context.prefs,
                                                  .tasks = context.tasks,
                                                  .plots = context.plots,
                                                  .panels = context.panels,
                                                  .addNotification = context.addNotification});
            }};
}

} // namespace orvel::liveops::limit_makeup
