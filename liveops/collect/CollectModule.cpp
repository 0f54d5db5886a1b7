// The collect event as a module of the live-ops list.
#include "liveops/collect/CollectComposition.h"
#include "liveops/modules/LiveOpsModule.h"

#include <memory>

namespace orvel::liveops::collect {

modules::LiveOpsModuleMaker Module() {
    // The lambda captures nothing, so each module is built purely from the context handed to it.
    return {.registerTypes = &RegisterCollectTypes,
            .make = [](const modules::LiveOpsContext& context) -> std::unique_ptr<modules::LiveOpsModule> {
                // The composition gets the player, configs, activities and panels from the
                // context; other fields of its options keep their defaults.
                return modules::MakeCompositionModule<CollectComposition>(
                    CollectCompositionOptions{.player = context.player,
                                              .configs = context.configs,
                                              .activities = context.activities,
                                              .panels = context.panels});
            }};
}

} // namespace orvel::liveops::collect
