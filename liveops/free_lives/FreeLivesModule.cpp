// The free lives gift (its hooks in front of the player state's services) as a module of the live-ops list.
#include "liveops/activity/ActivityComposition.h"
#include "liveops/free_lives/FreeLivesComposition.h"
#include "liveops/modules/LiveOpsModule.h"

#include <memory>

namespace orvel::liveops::free_lives {

modules::LiveOpsModuleMaker Module() {
    return {.registerTypes = &RegisterFreeLivesTypes,
            .make = [](const modules::LiveOpsContext& context) -> std::unique_ptr<modules::LiveOpsModule> {
                return modules::MakeCompositionModule<FreeLivesComposition>(
                    FreeLivesCompositionOptions{.player = context.player,
                                                .configs = context.configs,
                                                .prefs = context.prefs,
                                                .screens = &context.activities->Screens()});
            }};
}

} // namespace orvel::liveops::free_lives
