// The gacha as a module of the live-ops list.
#include "liveops/activity/ActivityComposition.h"
#include "liveops/gacha/GachaComposition.h"
#include "liveops/modules/LiveOpsModule.h"

#include <memory>

namespace orvel::liveops::gacha {

// Pairs the type registration with a maker that wraps the gacha composition as a module.
modules::LiveOpsModuleMaker Module() {
    return {.registerTypes = &RegisterGachaTypes,
            .make = [](const modules::LiveOpsContext& context) -> std::unique_ptr<modules::LiveOpsModule> {
                // context.activities must be set by the time this runs, since screens and access
                // features are taken from it by address; both have to live as long as the
                // composition uses them.
                return modules::MakeCompositionModule<GachaComposition>(
                    GachaCompositionOptions{.player = context.player,
                                            .configs = context.configs,
                                            .taskComplete = context.taskComplete,
                                            .screens = &context.activities->Screens(),
                                            .access = &context.activities->AccessFeatures()});
            }};
}

} // namespace orvel::liveops::gacha
