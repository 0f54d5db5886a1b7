#pragma once
// The off-screen capture rig: its own camera draws one or two make-up tools (the full figure and the head)
// into a picture, for avatar pictures, battle portraits and share cards. One rig for the process, made from
// "UI/CaptureCam" on first use and hidden between captures.
//
//   CaptureTool* rig = CaptureTool::Instance();            // null when the rig cannot be made
//   MakeUpTool* head = rig->GetHeadTool();
//   head->ClearAll();
//   for (const auto* look : looks) head->MakeUp(*look, true);
//   std::shared_ptr<Texture2D> picture = rig->TakeScreenshot(480, 400);   // the caller's; rig hidden again
//
// A capture draws the tools taken (GetMakeUpTool, GetHeadTool) since the last capture: closing one hides
// both tools. A capture draws within the call: the layouts are brought up to date and the camera draws into its
// picture at once. TakeScreenshot draws the camera's view at the asked aspect (as large as the screen
// allows) and brings it to the asked size; CaptureScreen draws at the screen's size and copies a rectangle
// (screen pixels, origin bottom-left). Pictures are 8 bits per channel with no mip chain. The rig's camera
// always draws into its own picture, never onto the screen. Registered in prefabs as "CaptureTool"
// (makeUpRoot, shareContent, codeContent). Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/layout/UIMath.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace orvel::platform {
class GameObject;
}
namespace orvel::platform::render {
struct OffscreenSteps;
class Texture2D;
} // namespace orvel::platform::render
namespace orvel::platform::ui {
class Camera;
class Text;
} // namespace orvel::platform::ui

namespace orvel::meta::makeup::looks {

class MakeUpTool;

class CaptureTool : public platform::Component {
public:
    static constexpr std::string_view kRigAddress = "UI/CaptureCam";
    // The object layer of the rig's tools ("captureui").
    static constexpr int kCaptureLayer = 13;
    // The picture the rig's camera draws into.
    static constexpr std::string_view kPictureName = "CaptureCam";

    static void RegisterType();
    static CaptureTool* Instance();

    MakeUpTool* GetMakeUpTool();
    MakeUpTool* GetHeadTool();
    // Destroys the full-figure tool, hidden at once (the next capture draws without it); the next
    // GetMakeUpTool makes a new one.
    void ClearMakeUp();
    std::shared_ptr<platform::render::Texture2D> TakeScreenshot(int32_t width, int32_t height);
    // TakeScreenshot in two steps, for a caller that sizes the picture in a later frame: the camera's view
    // at the aspect of width x height, not yet sized nor applied (null as TakeScreenshot), then that view
    // brought to width x height (bilinear) and applied, as TakeScreenshot returns it.
    std::shared_ptr<platform::render::Texture2D> TakeView(int32_t width, int32_t height);
    static std::shared_ptr<platform::render::Texture2D> ToSize(std::shared_ptr<platform::render::Texture2D> view,
                                                              int32_t width, int32_t height);
    // TakeView spread over frames, for a caller that keeps its frames short: StartView lays the rig out and
    // takes what its camera would draw now (the tools taken are hidden again, as after TakeView); each
    // DrawViewPart then draws a part of it, about `pixelBudget` pixels, into `view` (made by the first part
    // when null), and answers true once it is done: `view` is then the view TakeView would have given (null
    // when the draw failed). The pictures the tools show must stay as they are until then.
    bool StartView(int32_t width, int32_t height, platform::render::OffscreenSteps& steps);
    static bool DrawViewPart(platform::render::OffscreenSteps& steps, size_t pixelBudget,
                             std::shared_ptr<platform::render::Texture2D>& view);
    std::shared_ptr<platform::render::Texture2D> CaptureScreen(platform::ui::Rect rectangle, std::string_view code);
    void CloseCapture();

    // --- authored in the rig ---
    platform::ObjectRef<platform::GameObject> makeUpRoot;
    platform::ObjectRef<platform::GameObject> shareContent;
    platform::ObjectRef<platform::ui::Text> codeContent;

protected:
    void Awake() override;

private:
    MakeUpTool* CreateTool(bool fullFigure);
    // Draws the camera into its picture now; null without a UI system.
    std::shared_ptr<platform::render::Texture2D> Render(platform::ui::Rect viewport);
    // The viewport of a view at the aspect of width x height: the largest part of the screen, centred.
    static platform::ui::Rect ViewViewport(int32_t width, int32_t height);

    platform::ObjectRef<platform::ui::Camera> _mCamera;
    platform::ObjectRef<MakeUpTool> makeUpTool;
    platform::ObjectRef<MakeUpTool> headTool;
};

} // namespace orvel::meta::makeup::looks
