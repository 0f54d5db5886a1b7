// Blur images over a real camera picture: what they show, the frozen copy, the two-way material values,
// the shader check and the source switch.

#include "BlurTestSupport.h"

#include "platform/core/Log.h"
#include "platform/render/RenderTextures.h"
#include "platform/ui/prefab/Prefab.h"
#include "platform/ui/scene/DrawContext.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using platform::GameObject;
using platform::ui::Color;
using platform::ui::Vector2;

class BlurImageTest : public BlurTest {
protected:
    // Two pure colours that meet in the middle make a blur easy to measure: any pixel with both
    // red and blue in it has been mixed.
    BlurImageTest() {
        m_canvas = MakeCanvas();
        // Red on the left half, blue on the right.
        Fill(m_canvas, "Left", {kWidth / 2.0f, kHeight}, {-kWidth / 4.0f, 0}, Color::Red());
        Fill(m_canvas, "Right", {kWidth / 2.0f, kHeight}, {kWidth / 4.0f, 0}, Color{0, 0, 1, 1});
    }

    // A full-screen blur image above the halves, showing the blur bare (its colour fully see-through).
    ui::BlurImage* Backdrop(ui::BlurSource* source, const std::string& name = "Backdrop") {
        GameObject* object = MakeRect(m_canvas, name, {kWidth, kHeight});
        auto* image = object->AddComponent<ui::BlurImage>();
        // Set by hand because a new image picks the last enabled source by itself, which need not
        // be the one the test means.
        image->source = source;
        image->SetColor({1, 1, 1, 0});
        image->flatten = 0;
        return image;
    }

    GameObject* m_canvas = nullptr;
};

TEST_F(BlurImageTest, ShowsTheBlurredScreenBehindIt) {
    ui::BlurSource* source = MakeSource();
    Backdrop(source);
    Frame();
    Frame();
    // Until the source has finished a blur, the pixels below would say nothing about it.
    ASSERT_TRUE(source->IsComplete());
    // The border between the halves is blurred into a mix; far from it the colours stay.
    const uint32_t middle = ScreenPixel(kWidth / 2, kHeight / 2);
    EXPECT_GT(Red(middle), 60) << std::hex << middle;
    EXPECT_GT(Blue(middle), 60) << std::hex << middle;
    // Two pixels from the left edge the blur has only red to gather, so the colour has to survive.
    const uint32_t left = ScreenPixel(2, kHeight / 2);
    EXPECT_GT(Red(left), 200) << std::hex << left;
    EXPECT_LT(Blue(left), 60) << std::hex << left;
    // Without the image the border is sharp.
    const uint32_t nearBorder = ScreenPixel(kWidth / 2 - 3, kHeight / 2);
    // Three pixels inside the red half. A sharp picture has no blue at all here, so whatever is
    // found was carried across the border.
    EXPECT_GT(Blue(nearBorder), 20) << "the blur reaches a few pixels over the border";
}

// An image that got into its own source's picture would be blurred again frame after frame. The
// green colour works as a tracer for that.
TEST_F(BlurImageTest, LeavesItselfOutOfItsSourcesPicture) {
    ui::BlurSource* source = MakeSource();
    ui::BlurImage* image = Backdrop(source);
    // Replaces the see-through colour from Backdrop, and the full sprite blending lets the green
    // cover the blur.
    image->SetColor({0, 1, 0, 1}); // a green veil over the blur
    image->SetSpriteBlending(1);
    // Several frames, because a veil drawn in one frame could only turn up in a picture taken
    // later.
    Frame();
    Frame();
    Frame();
    // The picture the blur is made of has no green in it.
    const auto picture = platform::render::RenderTextures::Get("Picture");
    ASSERT_NE(picture, nullptr);
    // This pixel is in the red half, which has no green of its own.
    EXPECT_EQ(Green(picture->GetPixel(5, 5)), 0);
    // Shows that the veil really is drawn; without it, the check above would also pass for an
    // image that shows nothing.
    EXPECT_EQ(Green(ScreenPixel(5, 5)), 255) << "the screen shows the veil";
}

TEST_F(BlurImageTest, FrozenImageKeepsItsPictureWhenTheSourceGoes) {
    ui::BlurSource* source = MakeSource();
    ui::BlurImage* frozen = Backdrop(source, "Frozen");
    frozen->useLocalCache = true;
    Frame();
    Frame();
    ASSERT_NE(frozen->LocalCache(), nullptr);
    // Once the copy is made the image has no more use for the source, which is what allows the
    // source to be destroyed below.
    EXPECT_EQ(frozen->source.Get(), nullptr) << "it lets its source go";
    // Taken before the change behind the image, as the value the frozen picture has to keep.
    const uint32_t before = ScreenPixel(kWidth / 2, kHeight / 2);

    // The screen behind changes and the source is destroyed: the frozen picture stays.
    m_canvas->Find("Left")->GetComponent<platform::ui::Image>()->SetColor({0, 1, 0, 1});
    // Takes away the live picture too, so the image can no longer be drawing from it by chance.
    platform::Destroy(source->GetGameObject());
    Frame();
    Frame();
    EXPECT_EQ(ScreenPixel(kWidth / 2, kHeight / 2), before);
    // The image now draws by the name of its own copy and not that of the source's picture.
    EXPECT_EQ(frozen->BlurTexture(), frozen->LocalCache()->Name());
}

TEST_F(BlurImageTest, FrozenCopyWaitsForAFinishedBlur) {
    ui::BlurSource* source = MakeSource();
    source->maxUpdateRate = 0; // never due: the picture is never blurred
    ui::BlurImage* frozen = Backdrop(source, "Frozen");
    frozen->useLocalCache = true;
    Frame();
    Frame();
    EXPECT_EQ(frozen->LocalCache(), nullptr);
    // Without a finished blur there is nothing to copy. The image has to hold on to its source, or
    // it could never take the copy later.
    EXPECT_EQ(frozen->source.Get(), source);
    // The shortest time between two blurs is one over the rate, as the prefab test shows with 30
    // and 1/30 s. An infinite rate brings it down to 0, so the blur is due at once.
    source->maxUpdateRate = std::numeric_limits<float>::infinity();
    Frame();
    Frame();
    EXPECT_NE(frozen->LocalCache(), nullptr);
}

// After each frame the component and the material hold the same value; which side gives way
// depends on which one changed since the frame before.
TEST_F(BlurImageTest, MaterialValuesFollowTheComponentAndTheOtherWayRound) {
    ui::BlurSource* source = MakeSource();
    ui::BlurImage* image = Backdrop(source);
    image->SetMaterialFloat("_Vibrancy", 1.0f);
    image->SetMaterialFloat("_Brightness", 0.0f);
    image->SetMaterialFloat("_Flatten", 0.0f);
    // Lets both sides settle first, so that the first case starts with nothing pending.
    Frame();
    struct Case {
        const char* what;
        float component; // set on the component before the frame (NaN: unchanged)
        float material;  // set on the material before the frame (NaN: unchanged)
        float expected;  // both after the frame
    };
    const float keep = std::numeric_limits<float>::quiet_NaN();
    // The cases build on each other and must stay in this order: the second starts from the 1.5 of
    // the first, the third from 0.5, and the fourth moves the component by 0.00005 from the 2.0 of
    // the third.
    const Case cases[] = {
        {"the component changed: it wins", 1.5f, keep, 1.5f},
        {"the material changed (an animation): the component follows", keep, 0.5f, 0.5f},
        {"both changed: the component wins", 2.0f, 0.25f, 2.0f},
        {"a change below the tolerance is not one", 2.00005f, keep, 2.00005f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // NaN is never equal to anything, itself included, so the "unchanged" mark has to be found
        // with isnan.
        if (!std::isnan(c.component)) {
            image->vibrancy = c.component;
        }
        if (!std::isnan(c.material)) {
            image->SetMaterialFloat("_Vibrancy", c.material);
        }
        Frame();
        // In the last case this proves that the component is not pulled back to the material's
        // 2.0: the float comparison allows a few rounding steps, far less than 0.00005.
        EXPECT_FLOAT_EQ(image->vibrancy, c.expected);
        // A change below the tolerance need not reach the material, so its value is left open in
        // the last case.
        if (c.expected != 2.00005f) {
            EXPECT_FLOAT_EQ(image->GetMaterial().GetFloat("_Vibrancy"), c.expected);
        }
    }
}

TEST_F(BlurImageTest, AnotherShaderIsWarnedAboutAndNotGivenThePicture) {
    ui::BlurSource* source = MakeSource();
    // Lets the source make its picture before the odd image exists and before the log is captured.
    Frame();
    platform::log::Capture capture;
    GameObject* object = MakeRect(m_canvas, "Odd", {10, 10});
    auto* image = object->AddComponent<ui::BlurImage>();
    image->source = source;
    image->SetMaterial({.name = "Grey"});
    m_engine.RunFrame();
    // Exactly one warning for setting the material and running a frame, so it is not repeated
    // along the way.
    EXPECT_EQ(capture.Count("Blur Image requires a material using the \"UI/BlurImage\" shader"), 1u);
    EXPECT_EQ(image->GetMaterial().GetTexture("_BlurTex").texture, source->BlurredScreenName())
        << "the per-frame steps still run and give it the picture";
}

TEST_F(BlurImageTest, EnablingAnImageSwitchesItsSourceOnUnlessOnceOnly) {
    struct Case {
        bool isOnce;
        bool switchedOn;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        // Both sources live on in the same scene, so each round takes its own object and picture
        // name.
        ui::BlurSource* source = MakeSource(c.isOnce ? "Once" : "Always", c.isOnce ? "P1" : "P2");
        source->isOnce = c.isOnce;
        // Switched off first, so that a source found enabled at the end was switched on by the
        // image.
        source->SetEnabled(false);
        GameObject* object = MakeRect(m_canvas, "Image", {10, 10});
        // Keeps the new component from being enabled until its source is set. On an active object
        // it would start without one and pick a source by itself.
        object->SetActive(false);
        auto* image = object->AddComponent<ui::BlurImage>();
        image->source = source;
        object->SetActive(true);
        // A once-only source stays off, so a newly shown image does not start it again.
        EXPECT_EQ(source->IsEnabled(), c.switchedOn) << c.isOnce;
    }
}

TEST_F(BlurImageTest, ImageWithoutASourceTakesTheLastEnabledOne) {
    ui::BlurSource* first = MakeSource("First", "A");
    ui::BlurSource* second = MakeSource("Second", "B");
    (void)second;
    // Off and on again makes the first source the latest to be enabled, though the second was
    // created later. The choice thus follows enabling and not creation.
    first->SetEnabled(false);
    first->SetEnabled(true);
    GameObject* object = MakeRect(m_canvas, "Image", {10, 10});
    auto* image = object->AddComponent<ui::BlurImage>();
    // No frame has run yet: the source is already chosen when the component is added.
    EXPECT_EQ(image->source.Get(), first);
}

// Over a part of the screen the picture is drawn as a mesh (over all of it, as a stretched copy of the picture).
TEST_F(BlurImageTest, VerticesCarryTheSpriteBlendingWhereTheCanvasKeepsIt) {
    ui::BlurSource* source = MakeSource();
    ui::BlurImage* image = Backdrop(source);
    image->GetRectTransform()->SetSizeDelta({kWidth / 2, kHeight / 2});
    image->SetSpriteBlending(0.4f);
    Frame();
    Frame();
    // Collects the vertices of the meshes drawn with the source's picture and leaves out the
    // coloured halves. It reads the draw list anew at each call, so it serves again after the
    // rebuild below.
    const auto meshes = [&] {
        std::vector<platform::render::Vertex> vertices;
        for (const auto& command : m_list.Commands()) {
            if (command.type == platform::render::DrawCommandType::Mesh &&
                m_list.Chars(command.name) == source->BlurredScreenName()) {
                const auto v = m_list.Vertices(command.vertices);
                vertices.insert(vertices.end(), v.begin(), v.end());
            }
        }
        return vertices;
    };
    const auto vertices = meshes();
    // One quad. The count also makes sure that the loop below has something to check.
    ASSERT_EQ(vertices.size(), 4u);
    for (const auto& v : vertices) {
        // The blending travels to the shader in the first component of the second texture
        // coordinate; the other three stay 0.
        EXPECT_EQ(v.uv1, (platform::render::Vec4{0.4f, 0, 0, 0}));
    }
    // A canvas that does not ask for the channel drops it.
    m_canvas->GetComponent<platform::ui::Canvas>()->SetAdditionalShaderChannels(0);
    // The old commands have to go first, or their vertices, still carrying 0.4, would be collected
    // along with the new ones.
    m_list.Clear();
    m_ui.BuildDrawList(m_list);
    for (const auto& v : meshes()) {
        EXPECT_EQ(v.uv1, platform::render::Vec4{});
    }
}

} // namespace
} // namespace orvel::test

namespace orvel::test {
namespace {

// Uses the plain BlurTest fixture, since it checks the values read from the prefab and never looks
// at a pixel.
TEST_F(BlurTest, PrefabsNameTheBlurAndEffectComponents) {
    GameObject* canvas = MakeCanvas();
    const platform::ui::PrefabResult result = platform::ui::PrefabBuilder::Instantiate("UI/UI_BlurRoot", R"({
      "name": "Root",
      "children": [
        { "name": "UIBlurSourceCamera",
          "components": [
            { "type": "Transform" },
            { "type": "Camera", "targetTexture": "UIBlurSource", "captureMode": "Screen" },
            { "type": "BlurSource", "downsample": 1, "isOnce": true, "maxUpdateRate": 30,
              "blurConfig": { "strength": 8 } } ] },
        { "name": "blurBackground", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1] },
          "components": [
            { "type": "BlurImage", "source": "UIBlurSourceCamera", "vibrancy": 1.2, "spriteBlending": 0.4,
              "useLocalCache": true, "color": [1, 1, 1, 0.5] },
            { "type": "ColorGradient", "Color1": "#FF0000", "Angle": 0 } ] },
        { "name": "Bar", "rect": { "sizeDelta": [300, 20] },
          "components": [ { "type": "UIProgressBar", "animtionDuration": 0.5 },
                          { "type": "MaxSizeFitter", "MaxWidth": 500 },
                          { "type": "BackgroundAdaptiveComponent", "adaptiveType": "Left" },
                          { "type": "UIMaterialProperties", "m_MainTexScale": [2, 2] },
                          { "type": "UIMaterialProperties_Universal", "PropertiesName1": "_Hue" } ] },
        { "name": "World", "components": [ { "type": "Transform" }, { "type": "SpriteRenderer" },
                                            { "type": "BlurSpriteRenderer", "flatten": 0.3 } ] }
      ] })",
                                                                                       canvas);
    ASSERT_NE(result.root, nullptr);
    // Reports every error by its text and carries on, so one run shows all the components or
    // fields the builder did not accept.
    for (const std::string& error : result.errors) {
        ADD_FAILURE() << error;
    }
    auto* source = result.root->Find("UIBlurSourceCamera")->GetComponent<ui::BlurSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->Downsample(), 1);
    EXPECT_TRUE(source->isOnce);
    EXPECT_FLOAT_EQ(source->MinUpdateCycle(), 1.0f / 30.0f);
    // The prefab gives nothing but a strength of 8; the iterations and the radius are worked out
    // from it.
    EXPECT_EQ(source->blurConfig->iteration, 3);
    EXPECT_FLOAT_EQ(source->blurConfig->radius, 1);
    EXPECT_EQ(source->Camera()->GetCaptureMode(), platform::ui::Camera::CaptureMode::Screen);
    auto* image = result.root->Find("blurBackground")->GetComponent<ui::BlurImage>();
    ASSERT_NE(image, nullptr);
    // The prefab names the source by its object, "UIBlurSourceCamera"; the builder has to turn
    // that name into the BlurSource component on it.
    EXPECT_EQ(image->source.Get(), source);
    EXPECT_FLOAT_EQ(image->vibrancy, 1.2f);
    EXPECT_FLOAT_EQ(image->SpriteBlending(), 0.4f);
    EXPECT_TRUE(image->useLocalCache);
    // The prefab sets no material, so this is the one the component brings with it.
    EXPECT_EQ(image->GetMaterial().name, "UI/BlurImage");
}

} // namespace
} // namespace orvel::test
