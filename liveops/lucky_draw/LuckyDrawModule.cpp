// The lucky draw (its reminders through the notification centre) as a module of the live-ops list.
#include "liveops/activity/ActivityComposition.h"
#include "liveops/lucky_draw/LuckyDrawComposition.h"
#include "liveops/modules/LiveOpsModule.h"
#include "ui/framework/UIManager.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace orvel::liveops::lucky_draw {

// The returned maker pairs the registration of the UI types with a factory that builds the lucky
// draw's composition from the live-ops context. The context's callbacks and the activities'
// screens and access features are handed on as the composition's options.
modules::LiveOpsModuleMaker Module() {
    return {.registerTypes = &RegisterLuckyDrawTypes,
            .make = [](const modules::LiveOpsContext& context) -> std::unique_ptr<modules::LiveOpsModule> {
                return modules::MakeCompositionModule<LuckyDrawComposition>(LuckyDrawCompositionOptions{
                    .player = context.player,
                    .configs = context.configs,
                    .taskComplete = context.taskComplete,
                    .network = context.network,
                    .screens = &context.activities->Screens(),
                    .access = &context.activities->AccessFeatures(),
                    .cancelNotification = context.cancelNotification,
                    .addNotification = context.addNotification,
                    .localize = [panels = context.panels](std::string_view key) -> std::optional<std::string> {
                        // The manager is asked for at every lookup through the captured `panels`
                        // function, so a text requested while there is no UI manager yields
                        // nothing.
                        ui::UIManager* manager = panels ? panels() : nullptr;
                        if (manager == nullptr) {
                            return std::nullopt;
                        }
                        std::string text = manager->Localize(key);
                        // A result equal to the key counts as a missing text and becomes nullopt,
                        // which lets the caller tell a lacking entry from a translated one.
                        return text != key ? std::optional<std::string>(std::move(text)) : std::nullopt;
                    }});
            }};
}

} // namespace orvel::liveops::lucky_draw
