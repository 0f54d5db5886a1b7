// The flip card as a module of the live-ops list.
#include "liveops/flip_card/FlipCardComposition.h"
#include "liveops/modules/LiveOpsModule.h"
#include "platform/core/Log.h"
#include "platform/device/Environment.h"

#include <charconv>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace orvel::liveops::flip_card {

namespace {

// "ORVEL_FLIP_CARD_SEED": the flip card boards' seed for a repeatable run (the window roads); unset: random.
std::optional<uint32_t> SeedFromEnvironment() {
    const std::optional<std::string> text = platform::device::ProcessEnvironment()("ORVEL_FLIP_CARD_SEED");
    if (!text) {
        return std::nullopt;
    }
    uint32_t seed = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), seed);
    // The error test catches empty text, text that starts with no digit and overflow; the end test
    // catches leftovers. "42" gives 42; "42x" parses 42 but stops before the x, "-1" fails because
    // an unsigned from_chars takes no sign, and "4294967296" is one past the range. A refused text
    // logs a warning and then counts as unset.
    if (error != std::errc() || end != text->data() + text->size()) {
        platform::log::Warning("[FlipCard] ORVEL_FLIP_CARD_SEED is no whole number: the boards draw at random");
        return std::nullopt;
    }
    return seed;
}

} // namespace

modules::LiveOpsModuleMaker Module() {
    return {.registerTypes = &RegisterFlipCardTypes,
            .make = [](const modules::LiveOpsContext& context) -> std::unique_ptr<modules::LiveOpsModule> {
                // The seed is read here, when a module is made, and not when Module() builds the
                // maker, so each made module reads the variable anew.
                return modules::MakeCompositionModule<FlipCardComposition>(
                    FlipCardCompositionOptions{.player = context.player,
                                               .configs = context.configs,
                                               .activities = context.activities,
                                               .panels = context.panels,
                                               .prefs = context.prefs,
                                               .boardSeed = SeedFromEnvironment()});
            }};
}

} // namespace orvel::liveops::flip_card
