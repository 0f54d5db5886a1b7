// The big exchange as a module of the live-ops list.
#include "liveops/big_exchange/BigExchangeComposition.h"
#include "liveops/modules/LiveOpsModule.h"

#include <memory>

namespace orvel::liveops::big_exchange {

// Gives the live-ops list two hooks: one registers the types, the other builds the composition
// from the player, configs, activities, preferences and panels of the context it is handed. The
// lambda captures nothing, so everything it needs has to arrive with that context.
modules::LiveOpsModuleMaker Module() {
    return {.registerTypes = &RegisterBigExchangeTypes,
            .make = [](const modules::LiveOpsContext& context) -> std::unique_ptr<modules::LiveOpsModule> {
                return modules::MakeCompositionModule<BigExchangeComposition>(
                    BigExchangeCompositionOptions{.player = context.player,
                                                  .configs = context.configs,
                                                  .activities = context.activities,
                                                  .prefs = context.prefs,
                                                  .panels = context.panels});
            }};
}

} // namespace orvel::liveops::big_exchange
