/*
 * Wires the level screens to the program in one call: component types first, then the service
 * pointers the screens look up, then the level providers, and last the engine services. Type
 * registration runs once behind a static flag, while the service pointers are set again on each
 * Install, so a later call can replace them.
 */
#include "ui/level/screen/LevelScreens.h"

#include "ui/level/LevelPanelServices.h"
#include "ui/level/ads/ADRewardManager.h"
#include "ui/level/background/UIMatch3BGEvent.h"
#include "ui/level/background/UIMatch3BGSpine.h"
#include "ui/level/bubble/CollectTips.h"
#include "ui/level/bubble/RewardBubble.h"
#include "ui/level/fail/UIMatch3ConfirmWidget.h"
#include "ui/level/goals/UIGoalLayoutWidget.h"
#include "ui/level/goals/UIMatch3GoalLoader.h"
#include "ui/level/goals/UIMatch3GoalWidget.h"
#include "ui/level/modes/UILevelInfoPanels.h"
#include "ui/level/modes/UILevelModeStyles.h"
#include "ui/level/props/UIMatch3Props.h"
#include "ui/level/providers/LevelProviders.h"
#include "ui/level/providers/Match3EngineServices.h"
#include "ui/level/screen/UIMatch3.h"
#include "ui/level/seams/LevelServices.h"

namespace orvel::ui::level {

void LevelScreens::RegisterTypes() {
    // Guards the whole list, so calling RegisterTypes directly and again through Install does not
    // register a type twice.
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    UIMatch3::RegisterType();
    UIMatch3GoalLoader::RegisterType();
    UIMatch3GoalWidget::RegisterType();
    UIGoalLayoutWidget::RegisterType();
    UIMatch3BGEvent::RegisterType();
    UIMatch3BGSpine::RegisterType();
    UILevelModeColor::RegisterType();
    UILevelModeImage::RegisterType();
    UILevelModeObject::RegisterType();
    UILevelInfoPanel::RegisterType();
    UIBonusLevelInfoPanel::RegisterType();
    UIMatch3Props::RegisterType();
    // The booster bar's info panel (UIMatch3InnerPanel).
    UIMatch3ConfirmWidget::RegisterType();
    RewardBubbleSystem::RegisterType();
    CollectTips::RegisterType();
}

void LevelScreens::Install(const LevelScreenServices& services) {
    RegisterTypes();
    LevelServices::SetPanels(services.panels);
    LevelServices::SetPrefs(services.prefs);
    LevelServices::SetClock(services.clock);
    // The ad manager is its own singleton, which is why LevelScreenServices has no field for it.
    LevelPanelServices::SetAds(&ADRewardManager::Instance());
    LevelProviders::LazyInitProviders();
    // A null catalog skips the engine services alone; everything set above stays in force.
    if (services.catalog != nullptr) {
        Match3EngineServices::Install(*services.catalog);
    }
}

} // namespace orvel::ui::level
