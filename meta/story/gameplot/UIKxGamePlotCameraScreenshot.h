#pragma once
// The off-screen rig of the plot photos and share pictures: its camera draws a background image and
// whatever a capture target mounts into a 2048 x 917 opaque picture. Each capture makes the rig from its
// template, draws once within the call and destroys the rig again; the picture is the caller's.
//
//   std::unique_ptr<Texture2D> photo = UIKxGamePlotCameraScreenshot::CapturePhoto(frameSprite);
//   std::unique_ptr<Texture2D> card = UIKxGamePlotCameraScreenshot::GenerateScreenshot(sharePanel);
//
// Our cameras draw at the screen's pixel size: the rig draws the largest centred part of the screen with
// the picture's aspect and brings it to 2048 x 917. A rig that cannot be made, or no UI system, gives null
// (logged). Registered in prefabs as "UIKxGamePlotCameraScreenshot" (m_Camera, m_Bg, mountRoot). Main
// thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/widgets/Sprite.h"

#include <functional>
#include <memory>
#include <string_view>

namespace orvel::platform {
class GameObject;
}
namespace orvel::platform::render {
class Texture2D;
}
namespace orvel::platform::ui {
class Camera;
class Image;
} // namespace orvel::platform::ui

namespace orvel::meta::story::gameplot {

class ICaptureTarget;

class UIKxGamePlotCameraScreenshot : public platform::Component {
public:
    static constexpr std::string_view kRigAddress = "UI/ui_plot_camera_screenshot";
    static constexpr std::string_view kAchievementRigAddress = "UI/ui_plot_camera_screenshot2";
    // The picture the rig's camera draws into.
    static constexpr std::string_view kPictureName = "PlotCameraScreenshot";
    static constexpr int kWidth = 2048;
    static constexpr int kHeight = 917;

    static void RegisterType();

    // The photo of a plot: the rig's background shows `sprite`.
    static std::unique_ptr<platform::render::Texture2D> CapturePhoto(platform::ui::SpritePtr sprite);
    // The target's content on the rig (background hidden).
    static std::unique_ptr<platform::render::Texture2D> GenerateScreenshot(ICaptureTarget& target);
    static std::unique_ptr<platform::render::Texture2D> GenerateAchievementScreenshot(ICaptureTarget& target);

    // --- authored in the rig ---
    platform::ObjectRef<platform::ui::Camera> m_Camera;
    platform::ObjectRef<platform::ui::Image> m_Bg;
    platform::ObjectRef<platform::GameObject> mountRoot;

private:
    static std::unique_ptr<platform::render::Texture2D>
    Capture(std::string_view rigAddress, const std::function<void(UIKxGamePlotCameraScreenshot&)>& setup);
    std::unique_ptr<platform::render::Texture2D> Render();
};

} // namespace orvel::meta::story::gameplot
