/*
 * Forwards three calls to the current main screen; when there is no instance each does nothing, so
 * callers need not check for one first.
 */
#include "meta/story/main/MainScreenLevelLink.h"

#include "meta/story/main/UIKxMain.h"

namespace orvel::meta::story {

void MainScreenLevelLink::SetMatch3Mode() {
    if (UIKxMain* main = UIKxMain::Instance()) {
        main->SetMatch3Mode();
    }
}

void MainScreenLevelLink::DisplayMetaScene() {
    if (UIKxMain* main = UIKxMain::Instance()) {
        main->DisplayMetaScene();
    }
}

void MainScreenLevelLink::SetupCamera() {
    if (UIKxMain* main = UIKxMain::Instance()) {
        main->SetupCamera();
    }
}

} // namespace orvel::meta::story
