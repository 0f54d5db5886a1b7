// The pinata as a module of the live-ops list.
#include "liveops/modules/LiveOpsModule.h"
#include "liveops/pinata/PinataComposition.h"

#include <memory>

namespace orvel::liveops::pinata {

// Pairs the type registration with a maker for PinataComposition. The lambda captures nothing, so
// a module is built purely from the player, configs and activities of the context it is handed.
modules::LiveOpsModuleMaker Module() {
    return {.registerTypes = &RegisterPinataTypes,
            .make = [](const modules::LiveOpsContext& context) -> std::unique_ptr<modules::LiveOpsModule> {
                return modules::MakeCompositionModule<PinataComposition>(PinataCompositionOptions{
                    .player = context.player, .configs = context.configs, .activities = context.activities});
            }};
}

} // namespace orvel::liveops::pinata
