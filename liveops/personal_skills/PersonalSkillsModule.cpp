// The personal skills as a module of the live-ops list.
#include "liveops/modules/LiveOpsModule.h"
#include "liveops/personal_skills/PersonalSkillsComposition.h"
#include "ui/framework/UIManager.h"

#include <memory>

namespace orvel::liveops::personal_skills {

modules::LiveOpsModuleMaker Module() {
    return {.registerTypes = &RegisterPersonalSkillsTypes,
            .make = [](const modules::LiveOpsContext& context) -> std::unique_ptr<modules::LiveOpsModule> {
                // The player and config sources go straight into the composition's options. The
                // panel source is held in the callback and asked on each call, so the answer
                // follows the UI manager of that moment; without one it is false.
                return modules::MakeCompositionModule<PersonalSkillsComposition>(PersonalSkillsCompositionOptions{
                    .player = context.player, .configs = context.configs, .welldoneShown = [panels = context.panels] {
                        ui::UIManager* manager = panels ? panels() : nullptr;
                        // A panel that is still loading counts as shown, so the answer does not
                        // wait until GetPanel returns it.
                        return manager != nullptr && (manager->IsLoading("UI_WelldonePanel") ||
                                                      manager->GetPanel("UI_WelldonePanel") != nullptr);
                    }});
            }};
}

} // namespace orvel::liveops::personal_skills
