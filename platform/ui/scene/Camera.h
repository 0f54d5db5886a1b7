#pragma once
// An orthographic 2D camera: it looks at its object's world position (rotation about z included), shows
// `orthographicSize` world units above and below its centre, and draws into a part of the screen (or into
// a render target, by name) given by its normalised viewport.
//
//   Camera* cam = object->AddComponent<Camera>();          // the object needs a Transform
//   cam->SetOrthographicSize(9.6f);
//   Vector3 screen = cam->WorldToScreenPoint(chipPosition); // pixels, y up, z = world depth - camera depth
//
// Cameras draw in ascending `depth`; the board camera and the UI camera are separate cameras. `Main()` is
// the first enabled camera marked main (SetMain), else the first enabled camera.
//
// Stacks: a base camera draws by its depth and right after it, in stack order, the enabled overlay cameras
// of its stack, over what it drew and into the same place (the screen or its picture). An overlay camera
// draws only so, as often as enabled base cameras stack it: never by its own depth, and it never clears.
//
//   board->SetRenderType(Camera::RenderType::Overlay);
//   screen->ClearStack();
//   screen->AddToStack(background);                          // drawn after `screen`,
//   screen->AddToStack(board);                               // then the board over it
//
// Pictures: a camera draws into an image only when asked (RequestRender). In the next draw of the UI, before
// the screen, it draws at its pixel size into the picture named by its target texture (RenderTextures;
// a RawImage of that name shows it), and the request's callback gets the picture (uploaded after the
// callbacks ran, unless one of them released the name: a picture taken for them only):
//
//   camera->SetTargetTexture("UIBlurSource");
//   camera->SetCaptureMode(Camera::CaptureMode::Screen);     // the screen as it stands, not its own view
//   camera->RequestRender([](Camera&, render::Texture2D& picture) { ... });
//
// OwnView draws what the camera would draw onto the screen (its world renderers, its camera canvases, the
// world-space canvases it sees) over its background (transparent unless it clears to a solid colour);
// Screen draws everything the screen shows (every screen camera, then the overlay canvases) over its
// background colour. A camera without a target texture draws into a picture of its own (PictureName) and
// still draws onto the screen. Without a renderer the picture is its clear colour only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/layout/UIMath.h"

#include <functional>
#include <string>
#include <vector>

namespace orvel::platform::render {
class Texture2D;
}

namespace orvel::platform::ui {

class Transform;

class Camera : public Component {
public:
    enum class ClearFlags : uint8_t { SolidColor = 0, DepthOnly = 1, Nothing = 2 };

    static Camera* Main();

    // --- projection ---
    float GetOrthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float halfHeight) { m_orthographicSize = halfHeight; }
    // The vertical field of view (degrees) of the camera read as a perspective one over a flat scene (the
    // room camera zooms by distance): drawing stays orthographic; whoever moves the camera along z turns
    // the distance into the orthographic size.
    float GetFieldOfView() const { return m_fieldOfView; }
    void SetFieldOfView(float degrees) { m_fieldOfView = degrees; }
    // Normalised part of the screen (or target) the camera draws into.
    Rect GetViewport() const { return m_viewport; }
    void SetViewport(Rect viewport) { m_viewport = viewport; }
    // The largest centred viewport of a `screen`-sized area with the aspect (width / height): what draws a
    // picture of another shape without stretching. The whole area for a non-positive aspect or size.
    static Rect AspectViewport(Vector2 screen, float aspect);
    // The viewport in pixels of the screen (or target).
    Rect GetPixelRect() const;
    int GetPixelWidth() const;
    int GetPixelHeight() const;
    float GetAspect() const;

    // --- drawing ---
    float GetDepth() const { return m_depth; }
    void SetDepth(float depth) { m_depth = depth; }
    ClearFlags GetClearFlags() const { return m_clearFlags; }
    void SetClearFlags(ClearFlags flags) { m_clearFlags = flags; }
    Color GetBackgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(Color color) { m_backgroundColor = color; }
    // Bit per object layer (GameObject::GetLayer); world renderers on other layers are not drawn.
    uint32_t GetCullingMask() const { return m_cullingMask; }
    void SetCullingMask(uint32_t mask) { m_cullingMask = mask; }
    // A render target name (empty: the screen). A camera with a target is not drawn onto the screen (the
    // screen's blurred backdrops come from BlurBackdrop instead).
    const std::string& GetTargetTexture() const { return m_targetTexture; }
    void SetTargetTexture(std::string name) { m_targetTexture = std::move(name); }
    bool IsMain() const { return m_isMain; }
    void SetMain(bool main) { m_isMain = main; }

    // --- stacking ---
    enum class RenderType : uint8_t { Base = 0, Overlay = 1 };
    RenderType GetRenderType() const { return m_renderType; }
    void SetRenderType(RenderType type) { m_renderType = type; }
    // The cameras drawn after this one in this order (only overlay cameras draw from a base camera's stack).
    const std::vector<ObjectRef<Camera>>& GetCameraStack() const { return m_stack; }
    // Appends a camera; this camera, one already in the stack or null is ignored.
    void AddToStack(Camera* camera);
    void RemoveFromStack(const Camera* camera);
    void ClearStack() { m_stack.clear(); }

    // --- pictures ---
    enum class CaptureMode : uint8_t { OwnView = 0, Screen = 1 };
    CaptureMode GetCaptureMode() const { return m_captureMode; }
    void SetCaptureMode(CaptureMode mode) { m_captureMode = mode; }
    // The name of the picture it draws into: its target texture, else "<object name> Camera Picture".
    std::string GetPictureName() const;
    using RenderCallback = std::function<void(Camera& camera, render::Texture2D& picture)>;
    // Asks for one picture in the next draw; callbacks of requests made before it run in request order.
    void RequestRender(RenderCallback onRendered = {});
    bool IsRenderRequested() const { return m_renderRequested; }
    // The UI system takes the requests when it draws the picture.
    std::vector<RenderCallback> TakeRenderRequests();

    // --- conversions (screen: pixels, origin bottom-left, y up) ---
    // World units to pixels (the same on both axes).
    float PixelsPerUnit() const;
    // Maps world xy to screen xy; the matrix the renderer draws world objects with.
    Matrix2D WorldToScreenMatrix() const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // z of the screen point becomes the world depth (camera depth + z).
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    // The world rectangle the camera sees (unrotated cameras).
    Rect GetWorldRect() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 TargetSize() const;
    const Transform* GetTransform() const;

    float m_orthographicSize = 5.0f;
    float m_fieldOfView = 60.0f;
    Rect m_viewport{0, 0, 1, 1};
    float m_depth = 0.0f;
    ClearFlags m_clearFlags = ClearFlags::SolidColor;
    Color m_backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    uint32_t m_cullingMask = 0xFFFFFFFFu;
    std::string m_targetTexture;
    bool m_isMain = false;
    CaptureMode m_captureMode = CaptureMode::OwnView;
    RenderType m_renderType = RenderType::Base;
    std::vector<ObjectRef<Camera>> m_stack;
    bool m_renderRequested = false;
    std::vector<RenderCallback> m_renderCallbacks;
};

} // namespace orvel::platform::ui
