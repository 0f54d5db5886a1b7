/*
 * Puts the component types of the main screen, its widgets and the story panels into the type
 * registry, together with the level panels' types that the main screen needs. Each type's own
 * RegisterType does the work; this code only decides that they run together and once.
 */
#include "meta/story/StoryTypes.h"

#include "meta/story/hud/UIAchievementWidget.h"
#include "meta/story/hud/UIBuffx2PreviewWidget.h"
#include "meta/story/hud/UICurrencyWidget.h"
#include "meta/story/hud/UILevelWidget.h"
#include "meta/story/hud/UILifeWidget.h"
#include "meta/story/main/EntryColumn.h"
#include "meta/story/main/UIKxMain.h"
#include "meta/story/main/UIMainBase.h"
#include "meta/story/pages/OpeningPages.h"
#include "meta/story/pages/UIKxLackofStar.h"
#include "meta/story/pages/UITaskMapIcon.h"
#include "meta/story/play/UINotificationClick.h"
#include "meta/story/react/UIReactDialog.h"
#include "meta/story/react/UIReactDialogSystem.h"
#include "ui/level/LevelPanelTypes.h"

namespace orvel::meta::story {

void RegisterStoryTypes() {
    // The initialiser of a function-local static runs on the first call only, and a concurrent
    // caller waits for it. A RegisterType in the list must not call back into this function, since
    // re-entering that initialiser is undefined.
    static const bool registered = [] {
        // The main screen shows the level panels' collect progress.
        ui::level::RegisterLevelPanelTypes();
        UIMainBase::RegisterType();
        UIKxMain::RegisterType();
        EntryColumn::RegisterType();
        UIReactDialog::RegisterType();
        UIReactDialogSystem::RegisterType();
        UINotificationClick::RegisterType();
        UIKxLackofStar::RegisterType();
        UITaskMapIcon::RegisterType();
        RegisterOpeningPages();
        UILevelWidget::RegisterType();
        UIAchievementWidget::RegisterType();
        UIBuffx2PreviewWidget::RegisterType();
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
