// The make-up battles as a module of the live-ops list.
#include "liveops/activity/ActivityComposition.h"
#include "liveops/makeup_battle/MakeUpBattleComposition.h"
#include "liveops/modules/LiveOpsModule.h"

#include <memory>

namespace orvel::liveops::makeup_battle {

// Type registration is offered separately from `make`, so it can run before a composition exists;
// the constructor's own call then changes nothing.
modules::LiveOpsModuleMaker Module() {
    return {.registerTypes = &RegisterMakeUpBattleTypes,
            .make = [](const modules::LiveOpsContext& context) -> std::unique_ptr<modules::LiveOpsModule> {
                // context.activities is dereferenced here, so it must be set when `make` runs. The
                // pve lambda keeps its own copy of that pointer and asks for the manager on each
                // call.
                return modules::MakeCompositionModule<MakeUpBattleComposition>(MakeUpBattleCompositionOptions{
                    .player = context.player,
                    .configs = context.configs,
                    .network = context.network,
                    .screens = &context.activities->Screens(),
                    .access = &context.activities->AccessFeatures(),
                    .pve = [activities = context.activities] { return activities->Pve(); },
                    .panels = context.panels,
                    .toolPool = context.toolPool});
            }};
}

} // namespace orvel::liveops::makeup_battle
