// The infinite level's ranks as a module of the live-ops list.
#include "liveops/infinite_level/InfiniteLevelComposition.h"
#include "liveops/modules/LiveOpsModule.h"

#include <memory>

namespace orvel::liveops::infinite_level {

// Calling this builds nothing yet: it hands the list one function that registers the types and one
// that makes the module from a context.
modules::LiveOpsModuleMaker Module() {
    return {.registerTypes = &RegisterInfiniteLevelTypes,
            .make = [](const modules::LiveOpsContext& context) -> std::unique_ptr<modules::LiveOpsModule> {
                // Passes on just these four context members, so another dependency of the
                // composition must be added here too.
                return modules::MakeCompositionModule<InfiniteLevelComposition>(
                    InfiniteLevelCompositionOptions{.player = context.player,
                                                    .configs = context.configs,
                                                    .activities = context.activities,
                                                    .network = context.network});
            }};
}

} // namespace orvel::liveops::infinite_level
