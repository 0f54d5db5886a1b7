/*
 * Runs the UI's part of each engine frame through four hooks: root canvases are refreshed before
 * input, queued input is routed, animations and tweens advance after the update, and canvases and
 * layouts are settled for rendering. BuildDrawList then draws the requested camera pictures and
 * records the screen's draw order into a draw list. Input from outside only joins a queue until
 * ProcessInput routes it. Cameras, raycasters, animated components and layout controllers are kept
 * as raw pointers that their owners register and unregister, so loops that call outside code work
 * on a copy made of ObjectRefs.
 */
#include "platform/ui/scene/UISystem.h"

#include "platform/ui/widgets/Sprite.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/DrawList.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/InputEvent.h"
#include "platform/render/OffscreenDrawer.h"
#include "platform/render/RenderTextures.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/animation/FrameAnimated.h"
#include "platform/ui/animation/Tween.h"
#include "platform/ui/input/EventSystem.h"
#include "platform/ui/input/GraphicRaycaster.h"
#include "platform/ui/input/TestInput.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/scene/Camera.h"
#include "platform/ui/scene/Canvas.h"
#include "platform/ui/scene/DrawContext.h"
#include "platform/ui/scene/DrawOrder.h"
#include "platform/ui/scene/MaskLayers.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/scene/WorldRenderer.h"
#include "platform/ui/widgets/Graphic.h"
#include "platform/ui/widgets/RichText.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace orvel::platform::ui {
namespace {

UISystem* g_current = nullptr;

// Keys without a counterpart become None, which HandleInputEvents drops instead of queueing.
KeyCode ToKeyCode(render::Key key) {
    switch (key) {
    case render::Key::Backspace:
        return KeyCode::Backspace;
    case render::Key::Delete:
        return KeyCode::Delete;
    case render::Key::Enter:
        return KeyCode::Return;
    case render::Key::Escape:
        return KeyCode::Escape;
    case render::Key::Left:
        return KeyCode::Left;
    case render::Key::Right:
        return KeyCode::Right;
    case render::Key::Tab:
        return KeyCode::Tab;
    case render::Key::Unknown:
    default:
        return KeyCode::None;
    }
}

// Prepares the shared context for one graphic of a canvas walk, draws it and takes the per-graphic
// settings back. The modifier list is a member so that its capacity is reused from graphic to
// graphic.
class DrawVisitor : public CanvasVisitor {
public:
    explicit DrawVisitor(DrawContext& context) : m_context(context) {}
    void OnGraphic(Graphic& graphic, const CanvasWalkState& state) override {
        m_context.SetToScreen(state.toScreen);
        m_context.SetAlpha(state.alpha);
        const GameObject* object = graphic.GetGameObject();
        m_modifiers.clear();
        // Modifiers are gathered in component order, and disabled ones are left out.
        for (size_t i = 0; i < object->GetComponentCount(); ++i) {
            Component* c = object->GetComponentAt(i);
            if (c->IsEnabled()) {
                if (const auto* modifier = ComponentAs<const IMeshModifier>(c)) {
                    m_modifiers.push_back(modifier);
                }
            }
        }
        // The rectangle is needed only by modifiers, so a graphic without any skips working it
        // out.
        const RectTransform* rt = m_modifiers.empty() ? nullptr : graphic.GetRectTransform();
        m_context.SetMeshModifiers(m_modifiers, rt != nullptr ? rt->GetRect() : Rect{});
        m_context.SetKeepTexCoord1(Canvas::KeepsTexCoord1(object));
        m_context.SetEffect(graphic.GetEffect(), graphic.GetEffectMask());
        graphic.Draw(m_context);
        // EmitOrder draws world renderers with the same context and sets only their matrix and
        // alpha, so modifiers or an effect left here would carry over to them.
        m_context.SetMeshModifiers({}, {});
        m_context.SetKeepTexCoord1(false);
        m_context.SetEffect({});
    }
    void OnPushClip(const Rect& screenRect) override { m_context.PushScreenClip(screenRect); }
    void OnPopClip() override { m_context.PopClip(); }

private:
    DrawContext& m_context;
    std::vector<const IMeshModifier*> m_modifiers;
};

} // namespace

UISystem::UISystem(Engine& engine, UISystemOptions options)
    : m_engine(engine), m_screenSize(options.screenSize), m_eventSystem(std::make_unique<EventSystem>(*this)),
      m_tweens(std::make_unique<TweenManager>(options.randomSeed)), m_testInput(std::make_unique<TestInput>(*this)),
      m_drawOrder(std::make_unique<DrawOrder>()), m_pictureOrder(std::make_unique<DrawOrder>()),
      m_maskLayers(std::make_unique<MaskLayers>()), m_pictureList(std::make_unique<render::DrawList>()) {
    // Animated components come and go as objects switch on and off: room for a busy scene ahead.
    m_animated.reserve(2048);
    m_animatedScratch.reserve(2048);
    // Checked before any frame hook is added. The destructor does not run for a constructor that
    // throws, so a hook added earlier would stay in the engine with a dangling `this`.
    if (g_current != nullptr) {
        throw std::logic_error("another UISystem is running");
    }
    g_current = this;
    // Root transforms are refreshed ahead of the input phase, so touches are tested against
    // canvases that fit the current screen size.
    m_hooks.push_back(engine.AddFrameHook(FramePhase::BeforeInput, [this] {
        m_input.BeginFrame(m_engine.GetTime().RealtimeSinceStartup());
        UpdateRootCanvases();
    }));
    m_hooks.push_back(engine.AddFrameHook(FramePhase::Input, [this] { ProcessInput(); }));
    m_hooks.push_back(engine.AddFrameHook(FramePhase::AfterUpdate, [this] { UpdateAnimation(); }));
    m_hooks.push_back(engine.AddFrameHook(FramePhase::Render, [this] { PrepareFrame(); }));
}

UISystem::~UISystem() {
    ForgetRichTexts(this);
    // The hooks capture `this`, so they must not outlive the object.
    for (FrameHookId id : m_hooks) {
        m_engine.RemoveFrameHook(id);
    }
    if (g_current == this) {
        g_current = nullptr;
    }
}

UISystem* UISystem::Current() {
    return g_current;
}

// Refits the root canvases at once, so code that runs before the next frame already sees the new
// size.
void UISystem::SetScreenSize(Vector2 size) {
    m_screenSize = size;
    UpdateRootCanvases();
}

void UISystem::SetLocalization(l10n::Localization* localization) {
    m_localization = localization;
}

void UISystem::SetTextMeasurer(TextMeasurer measurer) {
    m_textMeasurer = std::move(measurer);
}

Vector2 UISystem::MeasureText(std::string_view text, float fontSize, float maxWidth, bool bold) const {
    if (m_textMeasurer) {
        return m_textMeasurer(text, fontSize, maxWidth, bold);
    }
    const render::SizeF size = render::MeasureText(text, fontSize, maxWidth, bold);
    return {size.w, size.h};
}

UISystem::TextExtent UISystem::MeasureTextWithin(std::string_view text, float fontSize, float maxWidth, bool bold,
                                                 size_t maxLines, float cutWidth) const {
    // The installed measurer receives neither maxLines nor cutWidth: it measures the whole text,
    // and the cut flag of the result keeps its default.
    if (m_textMeasurer) {
        return {m_textMeasurer(text, fontSize, maxWidth, bold)};
    }
    bool cutShort = false;
    const render::SizeF size = render::FontLibrary::Default().MeasureText(
        text, fontSize, maxWidth, bold, {.maxLines = maxLines, .cutWidth = cutWidth}, cutShort);
    return {{size.w, size.h}, cutShort};
}

Vector2 UISystem::GetImageSize(std::string_view image) const {
    // Without an image size source the answer is a zero size, which callers have to expect.
    return m_imageSizes ? m_imageSizes(image) : Vector2{};
}

std::shared_ptr<const Sprite> UISystem::ResolveSprite(std::string_view key) const {
    // A resolver may decline a key by returning null; the key then goes to Sprite::Create as if no
    // resolver were set.
    if (m_spriteResolver) {
        if (std::shared_ptr<const Sprite> sprite = m_spriteResolver(key)) {
            return sprite;
        }
    }
    return Sprite::Create(std::string(key));
}

void UISystem::SetApplicationFocus(bool focused) {
    if (m_focused != focused) {
        // Stored before the listeners run, so one that reads the state back gets the new value.
        // Repeating the current value notifies nobody.
        m_focused = focused;
        m_focusChanged.Invoke(focused);
    }
}

void UISystem::SetApplicationPause(bool paused) {
    if (m_paused != paused) {
        m_paused = paused;
        m_pauseChanged.Invoke(paused);
    }
}

Rect UISystem::GetSafeArea() const {
    // Until a safe area is set, the whole screen counts as safe, and the result follows later
    // changes of the screen size.
    return m_safeArea.value_or(Rect{0, 0, m_screenSize.x, m_screenSize.y});
}

// --- input ---

UISystem::PendingInput UISystem::MakeInput(PendingInput::Kind kind, int pointerId, Vector2 position) {
    PendingInput input;
    input.kind = kind;
    input.pointerId = pointerId;
    input.position = position;
    return input;
}

// Like the other Queue methods, this only appends: nothing reacts until ProcessInput, which keeps
// the order of arrival across pointers, text and keys.
void UISystem::QueuePointerDown(int pointerId, Vector2 position) {
    m_pending.push_back(MakeInput(PendingInput::Kind::Down, pointerId, position));
}

void UISystem::QueuePointerMove(int pointerId, Vector2 position) {
    m_pending.push_back(MakeInput(PendingInput::Kind::Move, pointerId, position));
}

void UISystem::QueuePointerUp(int pointerId, Vector2 position, bool canceled) {
    m_pending.push_back(MakeInput(canceled ? PendingInput::Kind::Cancel : PendingInput::Kind::Up, pointerId, position));
}

void UISystem::QueueScroll(Vector2 position, Vector2 delta) {
    // The pointer id is a filler here: the scroll branch of ProcessInput reads only the position
    // and delta.
    PendingInput input = MakeInput(PendingInput::Kind::Scroll, -1, position);
    input.delta = delta;
    m_pending.push_back(std::move(input));
}

void UISystem::QueueText(std::string text) {
    PendingInput input = MakeInput(PendingInput::Kind::Text, 0, {});
    input.text = std::move(text);
    m_pending.push_back(std::move(input));
}

void UISystem::QueueKey(int keyCode) {
    PendingInput input = MakeInput(PendingInput::Kind::Key, 0, {});
    input.key = keyCode;
    m_pending.push_back(std::move(input));
}

void UISystem::HandleInputEvents(std::span<const render::InputEvent> events) {
    for (const render::InputEvent& e : events) {
        // Events measure y from the top, the UI from the bottom: on a screen 1000 high, an event
        // at y 100 becomes 900.
        const Vector2 position{e.x, m_screenSize.y - e.y};
        switch (e.type) {
        case render::InputEventType::PointerDown:
            // Only the mouse's left button (and every finger) presses.
            if (e.pointerId != render::kMousePointerId || e.button == 1) {
                QueuePointerDown(e.pointerId, position);
            }
            break;
        case render::InputEventType::PointerUp:
            // Must filter exactly as PointerDown does, or releasing another mouse button would end
            // a press of the left one.
            if (e.pointerId != render::kMousePointerId || e.button == 1) {
                QueuePointerUp(e.pointerId, position);
            }
            break;
        case render::InputEventType::PointerMove:
            QueuePointerMove(e.pointerId, position);
            break;
        case render::InputEventType::Wheel:
            QueueScroll(position, {e.wheelX, e.wheelY});
            break;
        case render::InputEventType::Text:
            QueueText(e.text);
            break;
        case render::InputEventType::KeyDown:
            if (const KeyCode key = ToKeyCode(e.key); key != KeyCode::None) {
                QueueKey(static_cast<int>(key));
            }
            break;
        case render::InputEventType::Focus:
            // Focus and pause take effect immediately instead of being queued, so their listeners
            // can run before pointer events that came earlier in the same batch.
            SetApplicationFocus(e.active);
            break;
        case render::InputEventType::Pause:
            SetApplicationPause(e.active);
            break;
        case render::InputEventType::Quit:
        default:
            break;
        }
    }
    // Handed over in the input phase (the renderer's hook): routed now, whichever hook ran first.
    if (m_engine.IsInFrame()) {
        ProcessInput();
    }
}

void UISystem::ProcessInput() {
    m_processing.clear();
    // Handlers may queue more input while this loop runs. It lands in m_pending and waits for the
    // next call, so the list being iterated does not change. Swapping also lets both vectors keep
    // their capacity. A second call in the same frame finds an empty queue and does nothing.
    m_processing.swap(m_pending);
    for (const PendingInput& input : m_processing) {
        switch (input.kind) {
        case PendingInput::Kind::Down:
            // In the pointer branches m_input is updated before the event system, so a handler
            // that asks for the pointer state sees the event it is handling.
            m_input.PointerDown(input.pointerId, input.position, input.pointerId == render::kMousePointerId);
            m_eventSystem->PointerDown(input.pointerId, input.position);
            break;
        case PendingInput::Kind::Move:
            m_input.PointerMove(input.pointerId, input.position);
            // Fingers do not hover, so only the mouse moves the hover position.
            if (input.pointerId == render::kMousePointerId) {
                m_input.MouseHover(input.position);
            }
            m_eventSystem->PointerMove(input.pointerId, input.position);
            break;
        case PendingInput::Kind::Up:
        case PendingInput::Kind::Cancel: {
            const bool canceled = input.kind == PendingInput::Kind::Cancel;
            m_input.PointerUp(input.pointerId, input.position, canceled);
            m_eventSystem->PointerUp(input.pointerId, input.position, canceled);
            break;
        }
        case PendingInput::Kind::Scroll:
            m_eventSystem->Scroll(input.position, input.delta);
            break;
        case PendingInput::Kind::Text:
            m_eventSystem->TextInput(input.text);
            break;
        case PendingInput::Kind::Key:
            m_eventSystem->Key(static_cast<KeyCode>(input.key));
            break;
        }
    }
    m_processing.clear();
}

// --- frame ---

void UISystem::UpdateAnimation() {
    const Time& time = m_engine.GetTime();
    m_animatedScratch.clear();
    // AdvanceFrame may switch objects on or off or destroy them, which edits m_animated. The loop
    // below therefore runs over references taken first; a component registered meanwhile waits for
    // the next frame.
    for (Component* component : m_animated) {
        m_animatedScratch.emplace_back(component);
    }
    for (const ObjectRef<Component>& ref : m_animatedScratch) {
        Component* component = ref.Get();
        // Checked at its turn rather than when copied, since an earlier component in this pass may
        // have destroyed or disabled this one.
        if (component == nullptr || !component->IsActiveAndEnabled()) {
            continue;
        }
        if (auto* animated = ComponentAs<IFrameAnimated>(component)) {
            animated->AdvanceFrame(time.DeltaTime(), time.UnscaledDeltaTime());
        }
    }
    // Tweens run after the animated components, so where both write the same value in a frame, the
    // tween's stays.
    m_tweens->Update(time.DeltaTime(), time.UnscaledDeltaTime());
}

void UISystem::UpdateRootCanvases() {
    const Scene& scene = m_engine.GetScene();
    for (size_t i = 0; i < scene.GetRootCount(); ++i) {
        // Root canvases are usually scene roots or close below; walk until the first canvas of each branch.
        struct Walk {
            // An inactive object ends its branch. A disabled canvas does not: the search goes on
            // among its children, so an enabled canvas below it is still updated. Canvases nested
            // under the one found are not visited.
            static void Visit(GameObject& object) {
                if (!object.IsActiveInHierarchy()) {
                    return;
                }
                if (auto* canvas = object.GetComponent<Canvas>(); canvas != nullptr && canvas->IsEnabled()) {
                    canvas->UpdateRootTransform();
                    return;
                }
                for (size_t c = 0; c < object.GetChildCount(); ++c) {
                    Visit(*object.GetChild(c));
                }
            }
        };
        Walk::Visit(*scene.GetRoot(i));
    }
}

void UISystem::PrepareFrame() {
    UpdateRootCanvases();
    // Layout runs after the root canvases because their size is what the rectangles below them are
    // laid out in.
    LayoutRebuilder::RebuildAll();
    // Lets BuildDrawList see that this frame is already settled and skip a second pass.
    m_preparedFrame = m_engine.GetTime().FrameCount();
}

// Returns the one shared order; the next call rebuilds it in place, so the reference must not be
// kept across frames.
const DrawOrder& UISystem::BuildDrawOrder() {
    m_drawOrder->Build(m_engine.GetScene(), GetDrawCameras());
    return *m_drawOrder;
}

void UISystem::EmitOrder(const DrawOrder& order, DrawContext& context) {
    DrawVisitor visitor(context);
    const Camera* currentCamera = nullptr;
    bool first = true;
    // The masks must be known before the first Enter, since a mask can come later in the order
    // than a renderer it cuts.
    m_maskLayers->Collect(order.Units(), context);
    for (const DrawUnit& unit : order.Units()) {
        m_maskLayers->Enter(unit, context);
        if (first || unit.camera != currentCamera) {
            currentCamera = unit.camera;
            first = false;
            // An overlay camera draws over its base camera's picture.
            if (currentCamera != nullptr && currentCamera->GetRenderType() == Camera::RenderType::Base &&
                currentCamera->GetClearFlags() == Camera::ClearFlags::SolidColor) {
                // The pixel rectangle is already in screen space, so the matrix goes back to
                // identity; alpha is reset because the last graphic may have left it lower.
                context.SetToScreen({});
                context.SetAlpha(1.0f);
                context.FillRect(currentCamera->GetPixelRect(), currentCamera->GetBackgroundColor());
            }
        }
        // A unit holds either a renderer or a canvas. A renderer has no canvas to inherit alpha
        // from, so it starts at 1, while the canvas walk passes its own alpha with each graphic.
        if (unit.renderer != nullptr) {
            context.SetToScreen(unit.camera->WorldToScreenMatrix() * LocalToWorldOf(unit.renderer->GetGameObject()));
            context.SetAlpha(1.0f);
            unit.renderer->Draw(context);
        } else if (unit.canvas != nullptr) {
            WalkCanvasUnit(*unit.canvas, CanvasWorldToScreen(unit.camera), visitor);
        }
    }
    // The last unit may have left a mask layer open; it has to end before the frame is finished.
    m_maskLayers->Close(context);
    context.FinishFrame();
}

void UISystem::BuildDrawList(render::DrawList& list) {
    // Normally the Render hook has prepared this frame already, and this covers a list built
    // without it. While the frame count is 0 it prepares on every call, whatever m_preparedFrame
    // holds.
    if (m_preparedFrame != m_engine.GetTime().FrameCount() || m_engine.GetTime().FrameCount() == 0) {
        PrepareFrame();
    }
    // Comes before the screen's order is built: features and picture callbacks may change the
    // scene, and the order holds raw pointers to cameras, canvases and renderers that such a
    // change could leave dangling.
    DrawCameraPictures();
    const DrawOrder& order = BuildDrawOrder();
    DrawContext context(list, m_screenSize.y);
    EmitOrder(order, context);
    // What lies under an opaque panel over the whole screen is neither drawn nor compared with the last frame
    // (a panel closing behind it changes no pixel).
    list.DropFront(HiddenUnderCover(list, m_screenSize.x, m_screenSize.y));
}

IRenderFeature* UISystem::AddRenderFeature(std::unique_ptr<IRenderFeature> feature) {
    m_features.push_back(std::move(feature));
    // The system keeps ownership. The pointer stays valid as more features are added, because
    // growing the vector moves the unique_ptrs and not the features.
    return m_features.back().get();
}

void UISystem::DrawCameraPictures() {
    m_cameraScratch.clear();
    for (Camera* camera : GetCameras()) {
        // Features and callbacks may create or destroy cameras, so both loops go over references
        // and look at each camera again when its turn comes.
        m_cameraScratch.emplace_back(camera);
    }
    // All features finish before the first picture is drawn, so a picture a feature asks for is
    // drawn in this same pass.
    for (const auto& feature : m_features) {
        for (const ObjectRef<Camera>& ref : m_cameraScratch) {
            if (Camera* camera = ref.Get(); camera != nullptr && camera->IsActiveAndEnabled()) {
                feature->AddRenderPasses(*camera);
            }
        }
    }
    for (const ObjectRef<Camera>& ref : m_cameraScratch) {
        // Asked just before drawing: a callback that requests a picture of a camera later in the
        // list gets it in this pass, one earlier in the list waits for the next.
        if (Camera* camera = ref.Get(); camera != nullptr && camera->IsRenderRequested()) {
            DrawCameraPicture(*camera);
        }
    }
}

bool UISystem::BuildCameraPicture(Camera& camera, render::DrawList& list, render::OffscreenSteps& draw) {
    const Rect pixels = camera.GetPixelRect();
    draw.frameWidth = static_cast<int>(std::lround(m_screenSize.x));
    draw.frameHeight = static_cast<int>(std::lround(m_screenSize.y));
    // The camera's pixel rectangle in render pixels (origin top-left), inside the frame.
    render::FrameArea& area = draw.area;
    // The upper bounds are held at 0 or more because std::clamp is undefined when the high bound
    // is below the low one. Stopping at frameWidth - 1 leaves at least one column for the width in
    // a frame that has any.
    area.x = std::clamp(static_cast<int>(std::lround(pixels.x)), 0, std::max(0, draw.frameWidth - 1));
    // The top edge in render pixels comes from YMax: with a screen 1000 high, a rectangle at y 100
    // and 300 high has YMax 400 and starts at row 600.
    area.y =
        std::clamp(static_cast<int>(std::lround(m_screenSize.y - pixels.YMax())), 0, std::max(0, draw.frameHeight - 1));
    area.width = std::clamp(static_cast<int>(std::lround(pixels.width)), 0, draw.frameWidth - area.x);
    area.height = std::clamp(static_cast<int>(std::lround(pixels.height)), 0, draw.frameHeight - area.y);
    // Leaves before the list is cleared, so on false the list keeps its former content and must
    // not be taken for this camera's picture.
    if (area.width < 1 || area.height < 1) {
        log::Warning("[UI] camera {} has no pixels to draw a picture into", camera.GetGameObject()->GetName());
        return false;
    }
    const bool screen = camera.GetCaptureMode() == Camera::CaptureMode::Screen;
    if (screen) {
        // Screen mode records what the player sees, with the other cameras and the overlay
        // canvases. The other mode takes only this camera and its stack. Both use m_pictureOrder,
        // so an order handed out by BuildDrawOrder is left alone.
        m_pictureOrder->Build(m_engine.GetScene(), GetDrawCameras());
    } else {
        m_pictureOrder->BuildCamera(m_engine.GetScene(), camera);
    }
    list.Clear();
    DrawContext context(list, m_screenSize.y);
    context.SetCapturingCamera(&camera);
    EmitOrder(*m_pictureOrder, context);

    const Color background = camera.GetBackgroundColor();
    // A screen capture is made opaque, whatever alpha the background has. A camera's own picture
    // keeps that alpha, so a half-transparent background stays so, and without a solid clear it
    // starts fully transparent.
    draw.clear = screen || camera.GetClearFlags() == Camera::ClearFlags::SolidColor
                     ? render::Color::FromFloats(background.r, background.g, background.b, screen ? 1.0f : background.a)
                     : render::Color::Rgba(0, 0, 0, 0);
    return true;
}

bool UISystem::BuildCameraPicture(Camera& camera, render::OffscreenSteps& steps) {
    // Starts the steps from the beginning again. The recording goes into the list owned by
    // `steps`, not into m_pictureList, so pictures drawn later do not overwrite it.
    steps.next = 0;
    return BuildCameraPicture(camera, steps.list, steps);
}

void UISystem::DrawCameraPicture(Camera& camera) {
    // Held in a local vector, so a callback that requests another picture cannot change the list
    // being run. If no picture can be built, the method returns without calling them.
    std::vector<Camera::RenderCallback> callbacks = camera.TakeRenderRequests();
    render::OffscreenSteps draw;
    if (!BuildCameraPicture(camera, *m_pictureList, draw)) {
        return;
    }
    const std::shared_ptr<render::Texture2D> picture =
        render::RenderTextures::Acquire(camera.GetPictureName(), draw.area.width, draw.area.height);
    const render::Color clear = draw.clear;
    render::OffscreenDrawer* drawer = render::OffscreenDrawer::Current();
    const std::span<uint32_t> out = picture->EditPixels();
    // A missing drawer and one that reports failure end the same way: the picture is filled with
    // the clear colour. Only the missing drawer is logged, once per process.
    if (drawer == nullptr ||
        !drawer->DrawOffscreen(*m_pictureList, draw.frameWidth, draw.frameHeight, clear, draw.area, out)) {
        static bool reported = false;
        if (!reported && drawer == nullptr) {
            reported = true;
            log::Warning("[UI] no renderer draws camera pictures: they show their clear colour only");
        }
        // Widened before shifting, because a byte would be promoted to int and 255 << 24 reaches
        // its sign bit. Opaque red packs to 0xFFFF0000.
        const uint32_t argb =
            (uint32_t{clear.a} << 24) | (uint32_t{clear.r} << 16) | (uint32_t{clear.g} << 8) | clear.b;
        std::fill(out.begin(), out.end(), argb);
    }
    // Reached after the fallback fill too, so a request is answered even when nothing could be
    // rendered.
    for (Camera::RenderCallback& callback : callbacks) {
        callback(camera, *picture);
    }
    // A picture its callbacks let go (taken for them only) is not uploaded: nothing can show it by name.
    if (render::RenderTextures::Get(camera.GetPictureName()) == picture) {
        picture->Apply(false);
    }
}

// --- registries ---

void UISystem::RegisterCamera(Camera* camera) {
    // Registering twice keeps a single entry, so a camera is not drawn twice. The pointer is not
    // owned and has to be unregistered before the camera goes away.
    if (std::find(m_cameras.begin(), m_cameras.end(), camera) == m_cameras.end()) {
        m_cameras.push_back(camera);
    }
}

void UISystem::UnregisterCamera(Camera* camera) {
    std::erase(m_cameras, camera);
}

const std::vector<Camera*>& UISystem::GetCameras() {
    // Insertion sort: stable, allocation-free, and there are only a few cameras.
    for (size_t i = 1; i < m_cameras.size(); ++i) {
        Camera* camera = m_cameras[i];
        size_t j = i;
        // Strictly greater, so cameras of equal depth keep their relative order. Depths 2, 0, 1
        // become 0, 2, 1 after the first pass and 0, 1, 2 after the second. The member list itself
        // is sorted on each call, which picks up changed depths and is cheap when little has
        // moved.
        while (j > 0 && m_cameras[j - 1]->GetDepth() > camera->GetDepth()) {
            m_cameras[j] = m_cameras[j - 1];
            --j;
        }
        m_cameras[j] = camera;
    }
    return m_cameras;
}

const std::vector<Camera*>& UISystem::GetDrawCameras() {
    // One shared list, overwritten by the next call, so the result should be used up before
    // anything asks again.
    m_drawCameras.clear();
    for (Camera* camera : GetCameras()) {
        // A base camera with a render target draws itself and its stack into its picture only.
        if (camera->GetRenderType() != Camera::RenderType::Base || !camera->GetTargetTexture().empty()) {
            continue;
        }
        m_drawCameras.push_back(camera);
        // Overlay cameras get in only through a stack, in stack order and regardless of their own
        // depth. One that sits in the stacks of two base cameras is listed, and drawn, once for
        // each.
        for (const ObjectRef<Camera>& entry : camera->GetCameraStack()) {
            if (Camera* overlay = entry.Get(); IsStackedOverlay(overlay)) {
                m_drawCameras.push_back(overlay);
            }
        }
    }
    return m_drawCameras;
}

void UISystem::RegisterRaycaster(BaseRaycaster* raycaster) {
    if (std::find(m_raycasters.begin(), m_raycasters.end(), raycaster) == m_raycasters.end()) {
        m_raycasters.push_back(raycaster);
    }
}

void UISystem::UnregisterRaycaster(BaseRaycaster* raycaster) {
    std::erase(m_raycasters, raycaster);
}

void UISystem::RegisterAnimated(Component* animated) {
    // The duplicate check keeps a component from advancing twice in one frame.
    if (std::find(m_animated.begin(), m_animated.end(), animated) == m_animated.end()) {
        m_animated.push_back(animated);
    }
}

void UISystem::UnregisterAnimated(Component* animated) {
    // Does not touch the references UpdateAnimation is walking; there a component unregistered
    // midway is skipped only if it is also inactive, disabled or gone.
    std::erase(m_animated, animated);
}

void UISystem::RegisterLayout(Component* controller) {
    if (std::find(m_layouts.begin(), m_layouts.end(), controller) == m_layouts.end()) {
        m_layouts.push_back(controller);
    }
}

void UISystem::UnregisterLayout(Component* controller) {
    // Erasing a pointer that is not listed does nothing, so unregistering without a matching
    // registration is harmless here and in the other registries.
    std::erase(m_layouts, controller);
}

} // namespace orvel::platform::ui
