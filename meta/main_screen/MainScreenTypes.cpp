/*
 * Makes the widget classes of the main screen known by running their RegisterType functions,
 * together with the level panels, the story dialogs and the opening pages. It has to run before a
 * prefab using one of these types is built.
 */
#include "meta/main_screen/MainScreenTypes.h"

#include "meta/main_screen/hud/UIAchievementWidget.h"
#include "meta/main_screen/hud/UIBuffx2PreviewWidget.h"
#include "meta/main_screen/hud/UICurrencyWidget.h"
#include "meta/main_screen/hud/UILevelWidget.h"
#include "meta/main_screen/hud/UILifeWidget.h"
#include "meta/main_screen/main/EntryColumn.h"
#include "meta/main_screen/main/UIKxMain.h"
#include "meta/main_screen/main/UIMainBase.h"
#include "meta/story/pages/OpeningPages.h"
#include "meta/story/pages/UIKxLackofStar.h"
#include "meta/story/pages/UITaskMapIcon.h"
#include "meta/story/play/UINotificationClick.h"
#include "meta/story/react/UIReactDialog.h"
#include "meta/story/react/UIReactDialogSystem.h"
#include "ui/level/LevelPanelTypes.h"

namespace orvel::meta::main_screen {

void RegisterMainScreenTypes() {
    // A function-local static is initialised once, even with several threads calling, so the
    // lambda runs on the first call and later calls pass straight through. A new widget type needs
    // its line inside this lambda.
    static const bool registered = [] {
        // The main screen shows the level panels' collect progress.
        ui::level::RegisterLevelPanelTypes();
        UIMainBase::RegisterType();
        UIKxMain::RegisterType();
        EntryColumn::RegisterType();
        story::UIReactDialog::RegisterType();
        story::UIReactDialogSystem::RegisterType();
        story::UINotificationClick::RegisterType();
        story::UIKxLackofStar::RegisterType();
        story::UITaskMapIcon::RegisterType();
        story::RegisterOpeningPages();
        UILevelWidget::RegisterType();
        UIAchievementWidget::RegisterType();
        UIBuffx2PreviewWidget::RegisterType();
        UILifeWidget::RegisterType();
        UIDiamondWidget::RegisterType();
        UIStarWidget::RegisterType();
        UIMakeUpMoneyWidget::RegisterType();
        UIInfinityMoneyWidget::RegisterType();
        // The value carries no information; it only gives the static something to be initialised
        // with.
        return true;
    }();
    (void)registered;
}

} // namespace orvel::meta::main_screen
