// The share codes (its hooks in front of the player state's services) as a module of the live-ops list.
#include "liveops/modules/LiveOpsModule.h"
#include "liveops/share_code/ShareCodeComposition.h"

#include <memory>

namespace orvel::liveops::share_code {

modules::LiveOpsModuleMaker Module() {
    return {.registerTypes = &RegisterShareCodeTypes,
            .make = [](const modules::LiveOpsContext& context) -> std::unique_ptr<modules::LiveOpsModule> {
                return modules::MakeCompositionModule<ShareCodeComposition>(
                    ShareCodeCompositionOptions{.player = context.player,
                                                .configs = context.configs,
                                                .activities = context.activities,
                                                .network = context.network});
            }};
}

} // namespace orvel::liveops::share_code
