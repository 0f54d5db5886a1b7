// The puzzle as a module of the live-ops list.
#include "liveops/modules/LiveOpsModule.h"
#include "liveops/puzzle/PuzzleComposition.h"
#include "platform/core/Engine.h"

#include <memory>

namespace orvel::liveops::puzzle {

// Pairs the registration of the panel types with a maker that builds the composition from the
// module context.
modules::LiveOpsModuleMaker Module() {
    return {.registerTypes = &RegisterPuzzleTypes,
            .make = [](const modules::LiveOpsContext& context) -> std::unique_ptr<modules::LiveOpsModule> {
                return modules::MakeCompositionModule<PuzzleComposition>(
                    PuzzleCompositionOptions{.player = context.player,
                                             .configs = context.configs,
                                             .activities = context.activities,
                                             .deltaTime = [engine = context.engine] {
                                                 // The engine pointer is captured by value, because
                                                 // this function is called long after the context
                                                 // reference is gone. Without an engine a frame
                                                 // counts as 0.0 seconds.
                                                 return engine != nullptr ? engine->GetTime().DeltaTime() : 0.0;
                                             }});
            }};
}

} // namespace orvel::liveops::puzzle
