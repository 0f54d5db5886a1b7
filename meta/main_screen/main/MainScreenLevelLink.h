#pragma once
// The level screens' main-screen calls (ui::level::ILevelMeta) on the one main screen: level mode when a
// level screen is created, story mode when it goes, the story scene shown again on the way back. Each call
// does nothing while there is no main screen.
//
//   MainScreenLevelLink link;
//   ui::level::LevelServices::SetMeta(&link);

#include "ui/level/seams/LevelServices.h"

namespace orvel::meta::main_screen {

class MainScreenLevelLink final : public ui::level::ILevelMeta {
public:
    void SetMatch3Mode() override;
    void DisplayMetaScene() override;
    void SetupCamera() override;
    // Through the main screen's room view (story::MainScreenServices::setRoomVisible).
    void SetRoomVisible(bool visible) override;
    // The room camera is the scene's main camera (story::MainScreenServices::setRoomCameraEnabled).
    void SetLaunchCameraEnabled(bool enabled) override;
    void SetDiamondButtonEnabled(bool enabled) override;
    // The personal skills panel after a given-up level of the challenge.
    void OpenPersonalSkills() override;
};

} // namespace orvel::meta::main_screen
