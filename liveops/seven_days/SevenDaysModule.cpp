// The seven days' rewards as a module of the live-ops list.
#include "liveops/activity/ActivityComposition.h"
#include "liveops/modules/LiveOpsModule.h"
#include "liveops/seven_days/SevenDaysComposition.h"

#include <memory>

namespace orvel::liveops::seven_days {

modules::LiveOpsModuleMaker Module() {
    // Type registration is a plain function pointer, so it needs no context; `make` needs one,
    // because the composition is built from it.
    return {.registerTypes = &RegisterSevenDaysTypes,
            .make = [](const modules::LiveOpsContext& context) -> std::unique_ptr<modules::LiveOpsModule> {
                // `context.activities` is dereferenced at once, so it must be set before `make`
                // runs. The composition gets addresses of that object's screens and access
                // features, so the object has to stay alive as long as they are used.
                return modules::MakeCompositionModule<SevenDaysComposition>(
                    SevenDaysCompositionOptions{.player = context.player,
                                                .configs = context.configs,
                                                .taskComplete = context.taskComplete,
                                                .screens = &context.activities->Screens(),
                                                .access = &context.activities->AccessFeatures()});
            }};
}

} // namespace orvel::liveops::seven_days
