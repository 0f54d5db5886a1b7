#pragma once
// The camera on a dressed model in the wardrobe and the make-up shops: the whole figure or a close-up, and
// the zoom button's four faces that follow it. The parts are the screen's authored objects, any of them may
// be missing.
//
//   ModelCamera m_camera;
//   m_camera.Toggle(CameraParts());                   // the zoom button
//   m_camera.MoveTo(CameraParts(), look.closeupposition());
//
// Main thread only.

#include <string>
#include <string_view>

namespace orvel::platform {
class GameObject;
namespace ui {
class Animator;
}
} // namespace orvel::platform

namespace orvel::meta::makeup::looks {

class ModelCamera {
public:
    static constexpr std::string_view kFace = "pos_face";
    static constexpr std::string_view kGlobal = "pos_global";

    struct Parts {
        platform::ui::Animator* camera = nullptr;
        platform::GameObject* zoomIn = nullptr;
        platform::GameObject* zoomInDisable = nullptr;
        platform::GameObject* zoomOut = nullptr;
        platform::GameObject* zoomOutDisable = nullptr;
    };

    // The zoom button's faces: zooming in offered while the whole figure shows, zooming out otherwise.
    static void ShowZoom(const Parts& parts, bool wholeFigure);
    // The zoom button: from the camera's resting state to the face, from anywhere else back to the figure.
    void Toggle(const Parts& parts);
    // To a look's close-up position, unless the camera stands there already.
    void MoveTo(const Parts& parts, std::string_view position);

    const std::string& Position() const { return m_position; }

private:
    std::string m_position{kGlobal};
};

} // namespace orvel::meta::makeup::looks
