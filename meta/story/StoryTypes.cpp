#include "meta/story/StoryTypes.h"

#include "meta/story/main/UIKxMain.h"
#include "meta/story/main/UIMainBase.h"
#include "meta/story/pages/OpeningPages.h"
#include "meta/story/pages/UIKxLackofStar.h"
#include "meta/story/pages/UITaskMapIcon.h"
#include "meta/story/play/UINotificationClick.h"
#include "meta/story/react/UIReactDialog.h"
#include "meta/story/react/UIReactDialogSystem.h"

namespace orvel::meta::story {

void RegisterStoryTypes() {
    static const bool registered = [] {
        UIMainBase::RegisterType();
        UIKxMain::RegisterType();
        UIReactDialog::RegisterType();
        UIReactDialogSystem::RegisterType();
        UINotificationClick::RegisterType();
        UIKxLackofStar::RegisterType();
        UITaskMapIcon::RegisterType();
        RegisterOpeningPages();
        return true;
    }();
    (void)registered;
}

} // namespace orvel::meta::story
