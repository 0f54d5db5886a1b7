#include "meta/story/StoryTypes.h"

#include "meta/story/main/UIKxMain.h"
#include "meta/story/main/UIMainBase.h"

namespace orvel::meta::story {

void RegisterStoryTypes() {
    static const bool registered = [] {
        UIMainBase::RegisterType();
        UIKxMain::RegisterType();
        return true;
    }();
    (void)registered;
}

} // namespace orvel::meta::story
