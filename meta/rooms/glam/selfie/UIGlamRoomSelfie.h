#pragma once
// The glam room's photo screen ("ui_glamroom_selfie"): the character in the player's saved worn look; the
// camera button plays the picture pose, then the picture can be saved to the album, shared, or left.
//
//   ui.Push("ui_glamroom_selfie");        // no parameter: the saved look, never the look being edited
//
// A picture is 2048 x 917 opaque pixels whatever the screen: a copy of "ScreenshotContent" drawn on the plot
// screenshot rig. Save and share are independent flows (two quick presses capture twice) that always free
// their picture; a refused album or a failed share shows nothing and is logged. A save shows
// "SavedAlbumPanel" for 0.5 s. Children bound by name: "Animator", "Frame", "CameraButton", "NextButton",
// "ShareButton", "SaveButton", "SavedAlbumPanel", "ExitButton", "ScreenshotContent", "makeuptool".
// Registered as "UIGlamRoomSelfie" (base "UIBase"). Main thread only.

#include "meta/story/gameplot/ICaptureTarget.h"
#include "platform/core/Routine.h"
#include "ui/framework/UIBase.h"

#include <memory>
#include <string_view>

namespace orvel::platform::render {
class Texture2D;
}

namespace orvel::meta::rooms::glam::selfie {

class UIGlamRoomSelfie : public ui::UIBase, public story::gameplot::ICaptureTarget {
public:
    static constexpr std::string_view kClassName = "UIGlamRoomSelfie";
    // How long "SavedAlbumPanel" shows after a save (real seconds).
    static constexpr float kSavedShowSeconds = 0.5f;

    static void RegisterType();

    void OnOpen() override;
    void OnOpenCompleted() override;
    void OnCameraButtonClick();
    void OnSaveButtonClick();
    void OnShareButtonClick();
    // Closes the panel (for the asset's own events).
    void CompleteGame() { Close(); }
    // A new picture of "ScreenshotContent"; null (logged) when the rig cannot draw it.
    std::unique_ptr<platform::render::Texture2D> Capture();
    void SetupCapture(story::gameplot::UIKxGamePlotCameraScreenshot& captureTool) override;

protected:
    void InitUIRefs() override;

private:
    void Show(std::string_view name, bool shown);
    platform::Routine ShowSaved();

    bool m_IsInit = false;
    platform::RoutineHandle m_SavedRoutine;
};

} // namespace orvel::meta::rooms::glam::selfie
