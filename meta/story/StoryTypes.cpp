#include "meta/story/StoryTypes.h"

#include "meta/story/hud/UICurrencyWidget.h"
#include "meta/story/hud/UILifeWidget.h"
#include "meta/story/main/UIKxMain.h"
#include "meta/story/main/UIMainBase.h"
#include "ui/level/LevelPanelTypes.h"

namespace orvel::meta::story {

void RegisterStoryTypes() {
    static const bool registered = [] {
        // The main screen shows the level panels' collect progress.
        ui::level::RegisterLevelPanelTypes();
        UIMainBase::RegisterType();
        UIKxMain::RegisterType();
        UILifeWidget::RegisterType();
        UIDiamondWidget::RegisterType();
        UIStarWidget::RegisterType();
        UIMakeUpMoneyWidget::RegisterType();
        UIInfinityMoneyWidget::RegisterType();
        return true;
    }();
    (void)registered;
}

} // namespace orvel::meta::story
