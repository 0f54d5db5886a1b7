// The ranked battle as a module of the live-ops list.
#include "liveops/modules/LiveOpsModule.h"
#include "liveops/ranked_battle/RankedBattleComposition.h"

#include <memory>

namespace orvel::liveops::ranked_battle {

modules::LiveOpsModuleMaker Module() {
    return {.registerTypes = &RegisterRankedBattleTypes,
            .make = [](const modules::LiveOpsContext& context) -> std::unique_ptr<modules::LiveOpsModule> {
                return modules::MakeCompositionModule<RankedBattleComposition>(
                    RankedBattleCompositionOptions{.player = context.player});
            }};
}

} // namespace orvel::liveops::ranked_battle
