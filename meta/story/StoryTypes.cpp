#include "meta/story/StoryTypes.h"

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
        return true;
    }();
    (void)registered;
}

} // namespace orvel::meta::story
