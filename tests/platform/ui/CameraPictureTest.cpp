// Camera pictures (a camera drawing into a named picture when asked), the mesh hook and the material bag.

#include "UITestSupport.h"

#include "platform/core/Log.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderTextures.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/prefab/Prefab.h"
#include "platform/ui/scene/Camera.h"
#include "platform/ui/scene/DrawContext.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/widgets/Image.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using platform::GameObject;
using namespace platform::ui;

// The screen size is shared by the UI fixture and the headless renderer, so one unit in a rect is
// one pixel in a picture. The expected pixel positions below are worked out for 40 x 20, with the
// centre at (20, 10); changing the size means working them out again.
constexpr int kWidth = 40;
constexpr int kHeight = 20;

// Each test gets its own renderer and draw list next to the UI system of the base fixture. Nothing
// here hands the renderer to the UI: its existence is enough for camera pictures to be drawn,
// which the test that resets it relies on.
class CameraPictureTest : public UITest {
protected:
    CameraPictureTest() : UITest(Vector2{kWidth, kHeight}) {}

    // An empty target leaves the camera drawing onto the screen; a name sends it into the picture
    // of that name. The opaque blue background reads back as 0xFF0000FF (alpha in the top byte,
    // then red, green, blue), so cleared pixels can be told from the red square.
    Camera* MakeCamera(const std::string& name, const std::string& target, Camera::CaptureMode mode) {
        GameObject* object = Scene().CreateObject(name);
        object->AddComponent<Transform>();
        auto* camera = object->AddComponent<Camera>();
        camera->SetTargetTexture(target);
        camera->SetCaptureMode(mode);
        camera->SetBackgroundColor({0, 0, 1, 1});
        return camera;
    }
    // A canvas drawn by `camera` (null: an overlay) with one red square on its left.
    GameObject* RedCanvas(const std::string& name, Camera* camera) {
        GameObject* canvas = MakeCanvas(name);
        if (camera != nullptr) {
            canvas->GetComponent<Canvas>()->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
            canvas->GetComponent<Canvas>()->SetWorldCamera(camera);
        }
        // The square is 10 x 10 with its centre 10 units left of the canvas centre, at pixel (10,
        // 10), and covers 5 to 15 both ways. That is why the tests read (10, 10) for the square
        // and (35, 10) for the background.
        MakeRect(canvas, "Square", {10, 10}, {-10, 0})->AddComponent<Image>()->SetColor(Color::Red());
        return canvas;
    }
    // The pending picture requests and their callbacks are done when this returns, so tests check
    // results straight after it. The list is cleared before it is rebuilt, so it holds the
    // screen's commands of this call alone.
    void Draw() {
        m_engine.RunFrame();
        m_list.Clear();
        m_ui.BuildDrawList(m_list);
    }
    std::unique_ptr<platform::render::Renderer> m_renderer =
        platform::render::Renderer::CreateHeadless(kWidth, kHeight);
    platform::render::DrawList m_list;
};

// Runs one camera per row through a whole request: ask, draw, check the callback, the pixels and
// the screen's list, then draw again without asking. The rows differ in what the camera may see.
TEST_F(CameraPictureTest, CamerasDrawTheirPictureWhenAskedAndNotOntoTheScreen) {
    struct Case {
        Camera::CaptureMode mode;
        bool ownCanvas;      // the red square is on the camera's own canvas (else on an overlay)
        uint32_t square;     // the picture where the square is
        uint32_t background; // and elsewhere
    };
    // With OwnView a red square on an overlay canvas leaves the picture blue throughout, since the
    // overlay does not belong to the camera. With Screen the same overlay is in the picture.
    const Case cases[] = {
        {Camera::CaptureMode::OwnView, true, 0xFFFF0000u, 0xFF0000FFu},
        {Camera::CaptureMode::OwnView, false, 0xFF0000FFu, 0xFF0000FFu}, // overlays are not its view
        {Camera::CaptureMode::Screen, false, 0xFFFF0000u, 0xFF0000FFu},  // the screen as it stands
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        // Pictures are looked up by name in a registry that does not belong to the fixture. A new
        // name for each case keeps Get from finding the picture of an earlier one.
        const std::string name = "Picture" + std::to_string(n++);
        Camera* camera = MakeCamera("Cam" + name, name, c.mode);
        GameObject* canvas = RedCanvas("Canvas" + name, c.ownCanvas ? camera : nullptr);
        int rendered = 0;
        // The callback holds references to locals of this loop pass, so it has to run in the
        // Draw() below, before they go out of scope. It checks that it is handed the requesting
        // camera and the picture of the target's name.
        camera->RequestRender([&](Camera& from, platform::render::Texture2D& picture) {
            ++rendered;
            EXPECT_EQ(&from, camera);
            EXPECT_EQ(picture.Name(), name);
        });
        Draw();
        EXPECT_EQ(rendered, 1);
        // Drawing the picture uses up the request, so a caller can ask again afterwards.
        EXPECT_FALSE(camera->IsRenderRequested());
        const auto picture = platform::render::RenderTextures::Get(name);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->Width(), kWidth);
        EXPECT_EQ(picture->GetPixel(10, 10), c.square);
        EXPECT_EQ(picture->GetPixel(35, 10), c.background);
        // A canvas of a camera with a target must leave no red command in the screen's list. In
        // the other rows the square is on an overlay, which belongs on the screen, so they skip
        // this check.
        if (c.ownCanvas) {
            for (const auto& command : m_list.Commands()) {
                EXPECT_NE(command.color, platform::render::Color::Rgba(255, 0, 0)) << "a target camera's canvas";
            }
        }
        // No new request is made before this second draw, so the count has to stay at one: neither
        // the request nor its callback carries over to later frames.
        Draw();
        EXPECT_EQ(rendered, 1) << "one request, one picture";
        // Both objects go before the next case, with a frame run after them. An overlay left
        // behind would put its own red square into a later Screen picture and hide a failure
        // there.
        platform::Destroy(canvas);
        platform::Destroy(camera->GetGameObject());
        m_engine.RunFrame();
    }
}

TEST_F(CameraPictureTest, ABaseCamerasPictureHoldsTheOverlayCamerasOfItsStack) {
    Camera* base = MakeCamera("Base", "Stacked", Camera::CaptureMode::OwnView);
    Camera* overlay = MakeCamera("Overlay", "", Camera::CaptureMode::OwnView);
    overlay->SetRenderType(Camera::RenderType::Overlay);
    RedCanvas("OverlayCanvas", overlay);
    // The base camera has no canvas of its own, so red in its picture can come from the stacked
    // overlay camera alone. The overlay has no target and makes no request: it is drawn as part of
    // the base's picture.
    base->AddToStack(overlay);
    base->RequestRender();
    Draw();
    const auto picture = platform::render::RenderTextures::Get("Stacked");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetPixel(10, 10), 0xFFFF0000u) << "the overlay drew into the base's picture";
    EXPECT_EQ(picture->GetPixel(35, 10), 0xFF0000FFu) << "over the base's clear colour";
    // The overlay camera's target is empty, which for a base camera would mean the screen. Being
    // stacked on a camera that has a target must keep it off the screen too.
    for (const auto& command : m_list.Commands()) {
        EXPECT_NE(command.color, platform::render::Color::Rgba(255, 0, 0)) << "nor onto the screen";
    }
}

TEST_F(CameraPictureTest, ScreenCameraKeepsDrawingOntoTheScreenWhileItTakesAPicture) {
    Camera* camera = MakeCamera("Main", "", Camera::CaptureMode::OwnView);
    RedCanvas("Canvas", camera);
    camera->RequestRender();
    Draw();
    // With no target texture the picture still needs a name to be found under: here the camera
    // object's name, Main, followed by \" Camera Picture\".
    const auto picture = platform::render::RenderTextures::Get("Main Camera Picture");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetPixel(10, 10), 0xFFFF0000u);
    // Other commands may be in the list as well, so one red command is enough to show that the
    // picture did not take the canvas away from the screen.
    bool squareOnScreen = false;
    for (const auto& command : m_list.Commands()) {
        squareOnScreen = squareOnScreen || command.color == platform::render::Color::Rgba(255, 0, 0);
    }
    EXPECT_TRUE(squareOnScreen);
}

TEST_F(CameraPictureTest, RawImageOfThePicturesNameShowsIt) {
    Camera* camera = MakeCamera("Cam", "Shown", Camera::CaptureMode::OwnView);
    RedCanvas("CameraCanvas", camera);
    // The screen shows the picture at half size in its bottom-left quarter.
    GameObject* overlay = MakeCanvas("Overlay");
    // The rect is 20 x 10 with its centre 10 left of and 5 below the middle, so it covers pixels x
    // 0 to 20 and y 10 to 20. The picture's square at 5 to 15 shrinks to x 2.5 to 7.5 and y 12.5
    // to 17.5, which holds (5, 15); (15, 15) shows the picture's (30, 10), plain background.
    auto* raw = MakeRect(overlay, "Raw", {kWidth / 2.0f, kHeight / 2.0f}, {-kWidth / 4.0f, -kHeight / 4.0f})
                    ->AddComponent<RawImage>();
    // The name is given before a picture of that name exists. The raw image has to find it when it
    // is drawn, after the request was served in the same Draw().
    raw->SetTexture("Shown");
    camera->RequestRender();
    Draw();
    // The list is drawn after Draw(), once the picture it names is there. Clearing to opaque black
    // gives 0xFF000000 wherever neither canvas reaches.
    m_renderer->BeginFrame(platform::render::Color::Rgba(0, 0, 0));
    m_renderer->Draw(m_list);
    const std::vector<uint32_t> pixels = m_renderer->ReadPixels();
    // Pixels come row by row from the top, so (5, 15) is index 15 * 40 + 5 = 605.
    const auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)]; };
    EXPECT_EQ(at(5, 15), 0xFFFF0000u) << "the square, at half size";
    EXPECT_EQ(at(15, 15), 0xFF0000FFu) << "the camera's background";
    EXPECT_EQ(at(30, 5), 0xFF000000u) << "the screen elsewhere";
}

// A picture taken for its callbacks only (one of them lets the name go) is never uploaded; a kept one is
// uploaded after its callbacks ran, and the callbacks saw its pixels either way.
TEST_F(CameraPictureTest, APictureItsCallbacksLetGoIsNotUploaded) {
    for (const bool letGo : {false, true}) {
        SCOPED_TRACE(letGo ? "let go" : "kept");
        const std::string name = letGo ? "TakenOnce" : "Kept";
        Camera* camera = MakeCamera("Cam" + name, name, Camera::CaptureMode::OwnView);
        RedCanvas("Canvas" + name, camera);
        uint32_t seen = 0;
        std::shared_ptr<platform::render::Texture2D> held; // outlives the name
        // Callbacks run in the order of their requests. This one has to come first: it takes its
        // reference through the name, which the second callback may release. Holding the texture
        // lets the test read its upload count after the name is gone.
        camera->RequestRender([&](Camera& drawn, platform::render::Texture2D& picture) {
            seen = picture.GetPixel(10, 10);
            held = platform::render::RenderTextures::Get(drawn.GetPictureName());
        });
        // A second request before the draw adds a callback to the same picture and does not
        // replace the first. Releasing the name from inside a callback is allowed, although the
        // picture is being handed round at that moment.
        if (letGo) {
            camera->RequestRender([](Camera& drawn, platform::render::Texture2D&) {
                platform::render::RenderTextures::Release(drawn.GetPictureName());
            });
        }
        Draw();
        EXPECT_EQ(seen, 0xFFFF0000u);
        ASSERT_NE(held, nullptr);
        // The count tells when the upload happens: had it come before the callbacks, the released
        // picture would show 1 as well. The registry and the renderer's images must agree with it,
        // both holding the name or neither.
        EXPECT_EQ(held->ApplyCount(), letGo ? 0 : 1);
        EXPECT_EQ(platform::render::RenderTextures::Get(name) != nullptr, !letGo);
        EXPECT_EQ(m_renderer->HasImage(name), !letGo);
    }
}

TEST_F(CameraPictureTest, WithoutARendererThePictureIsTheClearColour) {
    // The renderer goes before the request is made. The mode is Screen with a red overlay at (10,
    // 10), so blue at that pixel shows that the picture was cleared and nothing was drawn into it.
    m_renderer.reset();
    Camera* camera = MakeCamera("Cam", "Plain", Camera::CaptureMode::Screen);
    RedCanvas("Canvas", nullptr);
    platform::log::Capture capture;
    bool rendered = false;
    camera->RequestRender([&](Camera&, platform::render::Texture2D&) { rendered = true; });
    Draw();
    EXPECT_TRUE(rendered) << "whoever waits for the picture is not left waiting";
    EXPECT_EQ(platform::render::RenderTextures::Get("Plain")->GetPixel(10, 10), 0xFF0000FFu);
    // The fallback is reported once, so a picture that stays plain can be explained from the log.
    EXPECT_EQ(capture.Count("no renderer draws camera pictures"), 1u);
}

// A modifier that writes a blend value into the second texture channel, and one that greys the colour.
class Blend : public platform::Component, public IMeshModifier {
public:
    // Writes in place and touches uv1 alone, leaving position, colour and first texture coordinate
    // to the graphic and the other modifiers.
    void ModifyMesh(std::span<UIVertex> vertices, const Rect&) const override {
        for (UIVertex& v : vertices) {
            v.uv1 = {0.25f, 0, 0, 1};
        }
    }
};
// Halves red, green and blue but keeps alpha. A white corner becomes 127.5 of 255, which the draw
// list rounds to 128.
class Darken : public platform::Component, public IVertexColorModifier {
public:
    Color ModifyVertexColor(Vector2, const Rect&, Color color) const override {
        return {color.r * 0.5f, color.g * 0.5f, color.b * 0.5f, color.a};
    }
};

TEST_F(CameraPictureTest, MeshModifiersRunInOrderAndTheSecondChannelNeedsTheCanvas) {
    GameObject* canvas = MakeCanvas();
    GameObject* object = MakeRect(canvas, "Image", {10, 10});
    object->AddComponent<Image>();
    object->AddComponent<Blend>();
    object->AddComponent<Darken>();
    Draw();
    // A plain image needs no vertices of its own; with modifiers on it, it has to be drawn as a
    // mesh. The canvas holds this one graphic, so its command is the first.
    ASSERT_EQ(m_list.Commands()[0].type, platform::render::DrawCommandType::Mesh);
    for (const auto& v : m_list.Vertices(m_list.Commands()[0].vertices)) {
        EXPECT_EQ(v.color, platform::render::Color::Rgba(128, 128, 128));
        EXPECT_EQ(v.uv1, platform::render::Vec4{}) << "dropped: the canvas does not keep it";
    }
    // The modifier wrote uv1 in both draws. The canvas setting alone decides whether the value
    // reaches the list or is zeroed, and changing it takes effect at the next draw.
    canvas->GetComponent<Canvas>()->SetAdditionalShaderChannels(Canvas::ShaderChannel::TexCoord1);
    Draw();
    for (const auto& v : m_list.Vertices(m_list.Commands()[0].vertices)) {
        EXPECT_EQ(v.uv1, (platform::render::Vec4{0.25f, 0, 0, 1}));
    }
}

TEST_F(CameraPictureTest, PrefabMaterialsCarryTheirPropertyBag) {
    GameObject* canvas = MakeCanvas();
    const PrefabResult result = PrefabBuilder::Instantiate("UI/Mat", R"({
        "name": "Mat", "components": [{"type": "Image", "material": {
            "name": "HueSaturationContrast",
            "floats": {"_Hue": 30, "_Brightness": 0.25},
            "colors": {"_Color": "#FF000080", "_Main_color": [0, 1, 0, 1]},
            "textures": {"_Main_tex": {"texture": "UI/Mask", "scale": [2, 1], "offset": [0.5, 0]}}}}]})",
                                                           canvas);
    ASSERT_NE(result.root, nullptr);
    // The streamed message is evaluated on failure only, so front() is not called on an empty
    // error list.
    ASSERT_TRUE(result.errors.empty()) << result.errors.front();
    const auto* image = result.root->GetComponent<Image>();
    const Material& m = image->GetMaterial();
    EXPECT_FLOAT_EQ(m.GetFloat("_Hue"), 30);
    // The bag has two kinds of entries: some drive the effect or the graphic, others are just
    // stored for whoever asks. _Brightness sets the effect, and _Color with alpha 0x80 gives the
    // graphic 128 / 255, while _Main_color and _Main_tex are read back unchanged.
    EXPECT_FLOAT_EQ(image->GetEffect().brightness, 0.25f) << "applied: the effect's parameters";
    EXPECT_EQ(m.GetColor("_Main_color"), (Color{0, 1, 0, 1})) << "kept";
    EXPECT_EQ(m.GetTexture("_Main_tex"), (MaterialTexture{"UI/Mask", {2, 1}, {0.5f, 0}}));
    EXPECT_NEAR(image->GetDrawColor().a, 128 / 255.0f, 1e-6f) << "applied: _Color tints the graphic";
    EXPECT_FALSE(m.HasTexture("_Mask_tex"));
    // Asking for a texture the bag lacks gives a default value, so HasTexture is the way to tell a
    // missing entry from an empty one.
    EXPECT_EQ(m.GetTexture("_Mask_tex"), MaterialTexture{});

    const PrefabResult bad = PrefabBuilder::Instantiate(
        "UI/Bad", R"({"name": "Bad", "components": [{"type": "Image", "material": {"name": "Grey", "colors": [1]}}]})",
        canvas);
    // Colors must be an object of names and values. A list in its place has to be reported as an
    // error and not passed over.
    EXPECT_FALSE(bad.errors.empty());
}

TEST_F(CameraPictureTest, TheColourAdjustmentTakesItsTonesFromThePropertyBag) {
    GameObject* canvas = MakeCanvas();
    const PrefabResult result = PrefabBuilder::Instantiate("UI/Look", R"({
        "name": "Look", "components": [{"type": "Image", "material": {
            "name": "UI/Custom",
            "floats": {"_Hue": 20, "_Saturation": 0.8, "_Contrast": 1.1, "_Brightness": 0.05},
            "vectors": {"_ShaHiLimits": [0.1, 0.35, 0.6, 0.9]},
            "colors": {"_Shadows": [0.5, 0.4, 0.3, 1], "_Highlights": "#FFE0C0FF"}}}]})",
                                                           canvas);
    ASSERT_NE(result.root, nullptr);
    ASSERT_TRUE(result.errors.empty()) << result.errors.front();
    auto* image = result.root->GetComponent<Image>();
    // Starts from the built-in effect and changes just what the prefab names, so fields missing
    // from the bag are compared with the effect's own defaults.
    platform::render::BlendEffect expected = *platform::render::BlendEffect::Named("UI/Custom");
    expected.hue = 20;
    expected.saturation = 0.8f;
    expected.contrast = 1.1f;
    expected.brightness = 0.05f;
    expected.toneLimits = {0.1f, 0.35f, 0.6f, 0.9f};
    expected.shadows = {0.5f, 0.4f, 0.3f};
    // The highlight colour is written as #FFE0C0FF: 0xE0 is 224 and 0xC0 is 192. Tones have three
    // parts, so the alpha is not carried over.
    expected.highlights = {1, 224 / 255.0f, 192 / 255.0f};
    EXPECT_EQ(image->GetEffect(), expected) << "midtones stay white when the bag has none";

    // Written one by one, as a look's profile does.
    image->SetMaterialVector("_ShaHiLimits", {0, 0.3f, 0.66f, 1});
    image->SetMaterialColor("_Midtones", {1, 0.5f, 0.5f, 1});
    // Hue, saturation, contrast, shadows and highlights stay as they were in expected: writing one
    // property must not reset the others.
    expected.toneLimits = {0, 0.3f, 0.66f, 1};
    expected.midtones = {1, 0.5f, 0.5f};
    EXPECT_EQ(image->GetEffect(), expected);
    // The copy is made after the single writes, so it has to carry the image's present values and
    // not those the prefab was loaded with.
    GameObject* copy = Instantiate(*result.root, canvas);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<Image>()->GetEffect(), expected) << "a copy keeps the bag";

    // Another effect does not take tones from the bag.
    image->SetMaterial({.name = "HueSaturationContrast",
                        .vectors = {{"_ShaHiLimits", {0.5f, 0.5f, 0.5f, 0.5f}}},
                        .colors = {{"_Shadows", {1, 0, 0, 1}}}});
    // SetMaterial replaces the whole bag, so nothing of the earlier look remains, and the tone
    // entries given here must not reach an effect that does not use them.
    EXPECT_EQ(image->GetEffect(), *platform::render::BlendEffect::Named("HueSaturationContrast"));

    const PrefabResult bad =
        PrefabBuilder::Instantiate("UI/Bad",
                                   R"({"name": "Bad", "components": [{"type": "Image", "material": {"name": "UI/Custom",
            "vectors": {"_ShaHiLimits": [0, 0.3, 0.66]}}}]})",
                                   canvas);
    // Three numbers where the limits need four make one error. The count is asserted first because
    // the next line reads the first entry, and the message has to name the property so that its
    // author can find it.
    ASSERT_EQ(bad.errors.size(), 1u);
    EXPECT_NE(bad.errors[0].find("_ShaHiLimits"), std::string::npos) << bad.errors[0];
}

} // namespace
} // namespace orvel::test

namespace orvel::test {
namespace {

// The aspect viewport letterboxes a wider picture and pillarboxes a narrower one, always centred.
TEST(CameraAspectViewport, TheLargestCentredPartWithTheAspect) {
    struct Case {
        const char* name;
        platform::ui::Vector2 screen;
        float aspect;
        platform::ui::Rect viewport;
    };
    // The viewport is in fractions of the screen. A square screen with aspect 2 uses the full
    // width and 1 / 2 = 0.5 of the height, leaving (1 - 0.5) / 2 = 0.25 above and below. A 1000 x
    // 500 screen with aspect 1 uses half the width in the same way. A zero aspect or an empty
    // screen gives the full viewport, so no division by zero reaches the result.
    const Case cases[] = {
        {"same aspect", {1080, 1920}, 1080.0f / 1920.0f, {0, 0, 1, 1}},
        {"wider: bars above and below", {1000, 1000}, 2.0f, {0, 0.25f, 1, 0.5f}},
        {"narrower: bars left and right", {1000, 500}, 1.0f, {0.25f, 0, 0.5f, 1}},
        {"no aspect", {1000, 500}, 0.0f, {0, 0, 1, 1}},
        {"no screen", {0, 0}, 2.0f, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::ui::Rect got = platform::ui::Camera::AspectViewport(c.screen, c.aspect);
        EXPECT_FLOAT_EQ(got.x, c.viewport.x);
        EXPECT_FLOAT_EQ(got.y, c.viewport.y);
        EXPECT_FLOAT_EQ(got.width, c.viewport.width);
        EXPECT_FLOAT_EQ(got.height, c.viewport.height);
    }
}

} // namespace
} // namespace orvel::test
