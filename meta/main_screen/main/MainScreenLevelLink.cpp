/*
 * Forwards the level screens' calls to the main screen, to the room hooks of MainScreenServices or
 * to the panel manager. The target is looked up again on each call and nothing is kept here, so a
 * call made while its target is absent has no effect.
 */
#include "meta/main_screen/main/MainScreenLevelLink.h"

#include "meta/main_screen/main/UIKxMain.h"
#include "meta/story/seams/MainScreenServices.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/counters/UIHUDWidget.h"

namespace orvel::meta::main_screen {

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

void MainScreenLevelLink::SetRoomVisible(bool visible) {
    // The hook is an optional function, tested first because calling an empty std::function
    // throws.
    if (const auto& setRoomVisible = story::MainScreenServices::Current().setRoomVisible) {
        setRoomVisible(visible);
    }
}

void MainScreenLevelLink::SetLaunchCameraEnabled(bool enabled) {
    if (const auto& setRoomCameraEnabled = story::MainScreenServices::Current().setRoomCameraEnabled) {
        setRoomCameraEnabled(enabled);
    }
}

// The diamond counter's taps and its plus sign.
void MainScreenLevelLink::SetDiamondButtonEnabled(bool enabled) {
    UIKxMain* main = UIKxMain::Instance();
    // The cast also gives null for an empty reference or a widget of another type.
    // UIKxMain::OnMainUpdate enables this counter again when the main screen returns to the top.
    if (auto* hud = main != nullptr ? dynamic_cast<ui::UIHUDWidget*>(main->diamondWidget.Get()) : nullptr) {
        hud->EnableWidget(enabled, enabled);
    }
}

void MainScreenLevelLink::OpenPersonalSkills() {
    if (ui::UIManager* panels = story::MainScreenServices::Current().panels) {
        panels->Push("UI_PersonalSkills_Panel");
    }
}

} // namespace orvel::meta::main_screen
