// The lightning rush as a module of the live-ops list.
#include "liveops/lightning_rush/LightningRushComposition.h"
#include "liveops/modules/LiveOpsModule.h"

#include <memory>

namespace orvel::liveops::lightning_rush {

// Bundles the type registration with a factory that builds the composition from the context's
// player, configs, activities, network and panels.
modules::LiveOpsModuleMaker Module() {
    return {.registerTypes = &RegisterLightningRushTypes,
            .make = [](const modules::LiveOpsContext& context) -> std::unique_ptr<modules::LiveOpsModule> {
                // The lambda captures nothing, so each module depends only on the context handed
                // to this call, and a second call builds a separate composition.
                return modules::MakeCompositionModule<LightningRushComposition>(
                    LightningRushCompositionOptions{.player = context.player,
                                                    .configs = context.configs,
                                                    .activities = context.activities,
                                                    .network = context.network,
                                                    .panels = context.panels});
            }};
}

} // namespace orvel::liveops::lightning_rush
