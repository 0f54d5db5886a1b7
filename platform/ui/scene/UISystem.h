#pragma once
// The UI and 2D world layer of one engine: screen size, pointer input, the event system, animators,
// tweens, layout and the walk that draws canvases and world sprites into the renderer's DrawList.
//
//   Engine engine;
//   UISystem ui(engine, {.screenSize = {1080, 1920}});      // before any UI object is created
//   ... build canvases, or instantiate prefabs ...
//   ui.GetTestInput().Tap("Canvas/Panel/BtnStart");        // a finger, in the next frame's input phase
//   engine.RunFrame();
//
// Frame phases it hooks (see Engine):
// - BeforeInput: raw input state advances a frame (touch phases), root canvases follow the screen.
// - Input: queued pointer/text/key events are routed (raycasts, pointer handlers, drag, click); events the
//   renderer hands over during this phase (HandleInputEvents) are routed at once.
// - AfterUpdate: animators, legacy animations and skeletons advance, then tweens (after component Updates, so
//   a value set in Update is animated over in the same frame).
// - Render: root canvases follow the screen again and layouts are rebuilt, so the draw (BuildDrawList,
//   called by the renderer's fill callback) sees this frame's final layout.
//
// With a window, hand the renderer's input events to HandleInputEvents and let its fill callback call
// BuildDrawList:
//   renderer->AttachToEngine(engine, {.fill = [&](DrawList& l) { ui.BuildDrawList(l); },
//                                     .input = [&](auto events) { ui.HandleInputEvents(events); }});
// One UISystem at a time (Current()); main thread only.

#include "platform/core/Engine.h"
#include "platform/core/ObjectRef.h"
#include "platform/l10n/CallbackList.h"
#include "platform/ui/input/Input.h"
#include "platform/ui/layout/UIMath.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform::l10n {
class Localization;
}
namespace orvel::platform::render {
class DrawList;
struct InputEvent;
struct OffscreenSteps;
} // namespace orvel::platform::render

namespace orvel::platform::ui {

class Animation;
class Animator;
class BaseRaycaster;
class Camera;
class EventSystem;
class SkeletonComponent;
class TestInput;
class TweenManager;
class DrawContext;
class DrawOrder;
class MaskLayers;
struct Sprite;

struct UISystemOptions {
    // Screen (window) size in pixels. The game is portrait.
    Vector2 screenSize{1080.0f, 1920.0f};
    // Seed of the tweens' random source (shakes), so headless runs repeat.
    uint32_t randomSeed = 1;
};

// Text metrics: the size of `text` at `fontSize` pixels, wrapped to `maxWidth` (<= 0: no wrapping).
using TextMeasurer = std::function<Vector2(std::string_view text, float fontSize, float maxWidth, bool bold)>;
// Pixel size of a loaded image by name; (0, 0) when unknown.
using ImageSizeProvider = std::function<Vector2(std::string_view image)>;
// The sprite of a sprite key ("Match3Chips/Color1"), as prefabs and rich text name them; never null (a key
// without art gives a placeholder sprite).
using SpriteResolver = std::function<std::shared_ptr<const Sprite>(std::string_view key)>;
// What a localized string becomes before a Text bound to it shows it (the game puts right-to-left text into
// display order here).
using LocalizedTextFilter = std::function<std::string(std::string_view text)>;

// A hook in the drawing (a blur of a camera's picture): once per drawn frame it sees every enabled camera,
// before the pictures cameras were asked for are drawn, so it may ask for one (Camera::RequestRender).
class IRenderFeature {
public:
    virtual ~IRenderFeature() = default;
    virtual void AddRenderPasses(Camera& camera) = 0;
};

class UISystem {
public:
    // Throws std::logic_error when another UISystem exists.
    explicit UISystem(Engine& engine, UISystemOptions options = {});
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;
    ~UISystem();

    static UISystem* Current();
    Engine& GetEngine() const { return m_engine; }

    // --- screen ---
    Vector2 GetScreenSize() const { return m_screenSize; }
    // Root canvases follow at once.
    void SetScreenSize(Vector2 size);

    // --- services ---
    EventSystem& GetEventSystem() { return *m_eventSystem; }
    InputState& GetInput() { return m_input; }
    const InputState& GetInput() const { return m_input; }
    TweenManager& GetTweens() { return *m_tweens; }
    TestInput& GetTestInput() { return *m_testInput; }
    void SetLocalization(l10n::Localization* localization);
    l10n::Localization* GetLocalization() const { return m_localization; }
    // Defaults: rough fixed metrics (0.55 x size per character, 1.2 x size per line) and no image sizes.
    void SetTextMeasurer(TextMeasurer measurer);
    Vector2 MeasureText(std::string_view text, float fontSize, float maxWidth = 0.0f, bool bold = false) const;
    // As MeasureText, laid out no further than `maxLines` lines and, a line too long to measure that is not
    // wrapped, `cutWidth` pixels (0: whole): the size of the part laid out, and whether some was left out.
    // A text measurer of its own measures the whole text.
    struct TextExtent {
        Vector2 size;
        bool cutShort = false;
    };
    TextExtent MeasureTextWithin(std::string_view text, float fontSize, float maxWidth, bool bold, size_t maxLines,
                                 float cutWidth) const;
    void SetImageSizeProvider(ImageSizeProvider provider) { m_imageSizes = std::move(provider); }
    Vector2 GetImageSize(std::string_view image) const;
    // Applied to every string a Text renders from its localized binding, from each text's next render on
    // (bound texts re-render on a locale change, so a filter that reads the selected locale follows it).
    // Text given with SetText is never filtered. Empty (the default): shown as the string table has it.
    void SetLocalizedTextFilter(LocalizedTextFilter filter) { m_localizedTextFilter = std::move(filter); }
    const LocalizedTextFilter& GetLocalizedTextFilter() const { return m_localizedTextFilter; }

    // Sprite keys of prefabs and rich text resolve through it (the game installs its AssetLoader's); without
    // one a key names an image of the renderer directly (Sprite::Create).
    void SetSpriteResolver(SpriteResolver resolver) { m_spriteResolver = std::move(resolver); }
    std::shared_ptr<const Sprite> ResolveSprite(std::string_view key) const;

    // The part of the screen no notch, rounded corner or system bar covers (screen pixels, origin
    // bottom-left): the whole screen unless set (a device reports it; tests set it).
    Rect GetSafeArea() const;
    void SetSafeArea(std::optional<Rect> area) { m_safeArea = area; }

    // --- application state (the window's focus and pause events; tests set them) ---
    // Raised with the new state when it changes: the game's application pause and focus.
    l10n::CallbackList<bool>& OnApplicationFocus() { return m_focusChanged; }
    l10n::CallbackList<bool>& OnApplicationPause() { return m_pauseChanged; }
    bool IsApplicationFocused() const { return m_focused; }
    bool IsApplicationPaused() const { return m_paused; }
    void SetApplicationFocus(bool focused);
    void SetApplicationPause(bool paused);

    // --- input (the window's events, or synthetic ones) ---
    // Events are queued and routed in the next input phase, in arrival order. Positions: screen pixels,
    // origin bottom-left, y up.
    void QueuePointerDown(int pointerId, Vector2 position);
    void QueuePointerMove(int pointerId, Vector2 position);
    void QueuePointerUp(int pointerId, Vector2 position, bool canceled = false);
    void QueueScroll(Vector2 position, Vector2 delta);
    void QueueText(std::string text);
    void QueueKey(int keyCode);
    // The renderer's events (render pixels, origin top-left), converted to screen points and queued; during a
    // frame they are routed at once.
    void HandleInputEvents(std::span<const render::InputEvent> events);
    size_t PendingInputCount() const { return m_pending.size(); }
    // Routes the queued events now (the input phase does this each frame).
    void ProcessInput();

    // --- drawing ---
    // Runs the render features, draws the camera pictures asked for, then emits every screen camera's world
    // renderers and camera canvases and the overlay canvases, in draw order.
    void BuildDrawList(render::DrawList& list);
    // The render features' passes and the asked-for camera pictures alone (BuildDrawList's first steps).
    void DrawCameraPictures();
    // What the camera's picture is drawn from now (DrawCameraPicture's list, frame, clear colour and area),
    // for a caller that draws it itself, in parts over frames (OffscreenDrawer::DrawOffscreenStep); false
    // (logged) when the camera has no pixels.
    bool BuildCameraPicture(Camera& camera, render::OffscreenSteps& steps);
    // Kept for the UI system's life; features run in the order added.
    IRenderFeature* AddRenderFeature(std::unique_ptr<IRenderFeature> feature);
    template <class T> T* FindRenderFeature() const {
        for (const auto& feature : m_features) {
            if (auto* found = dynamic_cast<T*>(feature.get())) {
                return found;
            }
        }
        return nullptr;
    }
    // Root canvases follow the screen and layouts are rebuilt (the render phase does this each frame).
    void PrepareFrame();

    // --- registries (components call these from OnEnable / OnDisable) ---
    void RegisterCamera(Camera* camera);
    void UnregisterCamera(Camera* camera);
    // Enabled cameras in ascending depth (stable by the order they were enabled).
    const std::vector<Camera*>& GetCameras();
    // The cameras as they draw onto the screen: each enabled base camera without a render target by
    // ascending depth, followed by the enabled overlay cameras of its stack in stack order (Camera's stacks).
    const std::vector<Camera*>& GetDrawCameras();
    void RegisterRaycaster(BaseRaycaster* raycaster);
    void UnregisterRaycaster(BaseRaycaster* raycaster);
    const std::vector<BaseRaycaster*>& GetRaycasters() const { return m_raycasters; }
    void RegisterAnimated(Component* animated);
    void UnregisterAnimated(Component* animated);
    // Layout groups and content size fitters, in the order they were enabled.
    void RegisterLayout(Component* controller);
    void UnregisterLayout(Component* controller);
    const std::vector<Component*>& GetLayoutControllers() const { return m_layouts; }
    // Reused by the layout pass (depth, object) so a frame's rebuild does not allocate.
    std::vector<std::pair<int, ObjectRef<GameObject>>>& LayoutScratch() { return m_layoutScratch; }

    // Advances animators, animations and skeletons by this frame's time, then tweens (the after-update phase).
    void UpdateAnimation();

    // The draw order of this moment (sorting units of every camera and the overlays).
    const DrawOrder& BuildDrawOrder();

private:
    struct PendingInput {
        enum class Kind : uint8_t { Down, Move, Up, Cancel, Scroll, Text, Key };
        Kind kind = Kind::Move;
        int pointerId = 0;
        Vector2 position;
        Vector2 delta;
        std::string text;
        int key = 0;
    };

    void UpdateRootCanvases();
    void EmitOrder(const DrawOrder& order, DrawContext& context);
    void DrawCameraPicture(Camera& camera);
    // BuildCameraPicture into `list` (the frame, clear colour and area into `draw`).
    bool BuildCameraPicture(Camera& camera, render::DrawList& list, render::OffscreenSteps& draw);
    static PendingInput MakeInput(PendingInput::Kind kind, int pointerId, Vector2 position);

    Engine& m_engine;
    Vector2 m_screenSize;
    InputState m_input;
    std::unique_ptr<EventSystem> m_eventSystem;
    std::unique_ptr<TweenManager> m_tweens;
    std::unique_ptr<TestInput> m_testInput;
    std::unique_ptr<DrawOrder> m_drawOrder;
    std::unique_ptr<DrawOrder> m_pictureOrder;
    std::unique_ptr<MaskLayers> m_maskLayers;
    std::unique_ptr<render::DrawList> m_pictureList;
    std::vector<std::unique_ptr<IRenderFeature>> m_features;
    std::vector<ObjectRef<Camera>> m_cameraScratch;
    l10n::Localization* m_localization = nullptr;
    TextMeasurer m_textMeasurer;
    ImageSizeProvider m_imageSizes;
    LocalizedTextFilter m_localizedTextFilter;
    SpriteResolver m_spriteResolver;
    l10n::CallbackList<bool> m_focusChanged;
    l10n::CallbackList<bool> m_pauseChanged;
    bool m_focused = true;
    bool m_paused = false;
    std::optional<Rect> m_safeArea;

    std::vector<PendingInput> m_pending;
    std::vector<PendingInput> m_processing;
    std::vector<Camera*> m_cameras;
    std::vector<Camera*> m_drawCameras;
    bool m_camerasSorted = true;
    std::vector<BaseRaycaster*> m_raycasters;
    std::vector<Component*> m_animated;
    std::vector<Component*> m_layouts;
    std::vector<std::pair<int, ObjectRef<GameObject>>> m_layoutScratch;
    std::vector<ObjectRef<Component>> m_animatedScratch;
    std::vector<FrameHookId> m_hooks;
    int64_t m_preparedFrame = -1;
};

} // namespace orvel::platform::ui
