// The layout and material effects: progress bar, gradient, label box fitter, background cover and the
// material drivers.

#include "platform/ui/UITestSupport.h"

#include "platform/core/GameObject.h"
#include "platform/ui/animation/AnimationClip.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/scene/DrawContext.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "ui/framework/FrameworkTypes.h"
#include "ui/framework/effects/BackgroundAdaptiveComponent.h"
#include "ui/framework/effects/ColorGradient.h"
#include "ui/framework/effects/MaxSizeFitter.h"
#include "ui/framework/effects/UIMaterialProperties.h"
#include "ui/framework/effects/UIProgressBar.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using platform::GameObject;
using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::Vector2;

// Checks the effect components on small scenes built in code: a test sets fields or calls a
// method, then reads the outcome from the image, the transform, the draw list or the component
// itself. Tests about time step the engine frame by frame. The progress value is static and
// outlives a test, so tests whose result depends on it set it first.
class EffectsTest : public UITest {
protected:
    // Runs before every test body, so the framework's types are registered before a clip names one
    // of them as a string.
    EffectsTest() { ui::RegisterFrameworkTypes(); }
};

// --- progress bar ---

class ProgressBarTest : public EffectsTest {
protected:
    // Plain pointers to objects that live in the scene; the struct owns nothing.
    struct Bar {
        ui::UIProgressBar* bar;
        platform::ui::Image* fill;
        GameObject* head;
        GameObject* full;
    };
    // Builds a 400 wide bar fully wired before it first becomes active.
    Bar MakeBar(const std::string& name, bool animated = false) {
        // A second bar in the same test reuses the first one's canvas.
        GameObject* canvas = Scene().Find("Canvas") != nullptr ? Scene().Find("Canvas") : MakeCanvas();
        GameObject* root = MakeRect(canvas, name, {400, 40});
        // Inactive while it is put together: activation applies the shared progress, and the
        // references must be set by then.
        root->SetActive(false);
        auto* fill = MakeRect(root, "Fill", {400, 40})->AddComponent<platform::ui::Image>();
        fill->SetType(platform::ui::Image::Type::Filled);
        fill->SetFillMethod(platform::ui::Image::FillMethod::Horizontal);
        GameObject* head = MakeRect(root, "Head", {20, 40});
        GameObject* full = MakeRect(root, "Full", {400, 40});
        auto* bar = root->AddComponent<ui::UIProgressBar>();
        bar->progressBar = fill;
        bar->head = head->GetComponent<platform::ui::RectTransform>();
        bar->fullEffect = full;
        // Has to be set before activation, or the bar would write the shared progress into a fill
        // that the animated test expects untouched.
        bar->isAnimated = animated;
        root->SetActive(true);
        return {bar, fill, head, full};
    }
};

TEST_F(ProgressBarTest, FillHeadAndFullEffectFollowTheProgress) {
    // Clears what an earlier test may have left in the static value.
    ui::UIProgressBar::ProgressSetter(0);
    const Bar b = MakeBar("Bar");
    // The head positions below are the clamped progress times this width: 0.25 * 400 = 100 and
    // 0.999 * 400 = 399.6.
    EXPECT_FLOAT_EQ(b.bar->Width(), 400);
    struct Case {
        float progress;
        float fill;
        // The head shows only strictly between 0 and 1, the full effect only at 1 after clamping.
        bool head;
        bool full;
        float headX;
    };
    // One bar runs through all the cases, so each starts from the state the last one left: going
    // from 1 to 0.999 must hide the full effect and bring the head back.
    const Case cases[] = {
        {0.25f, 0.25f, true, false, 100}, {1.5f, 1, false, true, 400}, {0, 0, false, false, 0},
        {-2, 0, false, false, 0},         {1, 1, false, true, 400},    {0.999f, 0.999f, true, false, 399.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        b.bar->SetProgress(c.progress);
        EXPECT_FLOAT_EQ(b.fill->GetFillAmount(), c.fill);
        EXPECT_EQ(b.head->IsActiveSelf(), c.head);
        EXPECT_EQ(b.full->IsActiveSelf(), c.full);
        // Checked for a hidden head too: it still moves to 0 or 400.
        EXPECT_NEAR(b.head->GetComponent<platform::ui::RectTransform>()->GetAnchoredPosition().x, c.headX, 1e-3f);
        // The shared value is stored clamped, so 1.5 reads back as 1 and -2 as 0.
        EXPECT_FLOAT_EQ(ui::UIProgressBar::Progress(), std::clamp(c.progress, 0.0f, 1.0f));
    }
}

TEST_F(ProgressBarTest, BarsShareOneProgress) {
    ui::UIProgressBar::ProgressSetter(0.4f);
    const Bar first = MakeBar("First");
    const Bar second = MakeBar("Second");
    EXPECT_FLOAT_EQ(second.fill->GetFillAmount(), 0.4f) << "a new bar shows the shared value";
    // Writes the shared value but redraws only the bar it is called on; the second bar stays at
    // 0.4 until it is told to catch up.
    first.bar->SetProgress(0.8f);
    EXPECT_FLOAT_EQ(second.fill->GetFillAmount(), 0.4f);
    // Pulls the shared 0.8 into this bar's own fill.
    second.bar->ResetFillAmount();
    EXPECT_FLOAT_EQ(second.fill->GetFillAmount(), 0.8f);
    // The static setter clamps as well, without any bar involved.
    ui::UIProgressBar::ProgressSetter(3);
    EXPECT_FLOAT_EQ(ui::UIProgressBar::Progress(), 1);
}

TEST_F(ProgressBarTest, AnimatedBarLeavesTheFillToItsAnimation) {
    ui::UIProgressBar::ProgressSetter(0.1f);
    const Bar b = MakeBar("Bar", true);
    // An animated bar still stores the shared progress; only the write to the fill is left out.
    b.bar->SetProgress(0.6f);
    EXPECT_FLOAT_EQ(ui::UIProgressBar::Progress(), 0.6f);
    // 1 is neither the 0.1 set before the bar was made nor the 0.6 set after, so neither step
    // wrote to the fill.
    EXPECT_FLOAT_EQ(b.fill->GetFillAmount(), 1) << "untouched";
}

TEST_F(ProgressBarTest, AnimationWaitsThenRunsToTheTarget) {
    ui::UIProgressBar::ProgressSetter(0.2f);
    const Bar b = MakeBar("Bar");
    int played = 0;
    int ended = 0;
    // -1 stands for "never fired", which cannot pass for the expected distance from the start
    // frame.
    int64_t playedFrame = -1;
    int64_t endedFrame = -1;
    b.bar->OnAnimationPlay.Add([&] {
        ++played;
        playedFrame = m_engine.GetTime().FrameCount();
    });
    b.bar->OnAnimationEnd.Add([&] {
        ++ended;
        endedFrame = m_engine.GetTime().FrameCount();
    });
    m_engine.RunFrame();
    const int64_t start = m_engine.GetTime().FrameCount();
    // The target comes first, then the wait in seconds.
    b.bar->StartPlayAnimation(0.7f, 0.5f);
    // Starting must not jump: the fill keeps its old value through the wait.
    EXPECT_FLOAT_EQ(b.fill->GetFillAmount(), 0.2f);
    float halfway = -1;
    // Runs 30 frames past the expected end, so an event fired twice would show in the counts.
    for (int i = 0; i < 120; ++i) {
        m_engine.RunFrame();
        // Frame 60 is 30 frames of waiting plus half of the 60 running ones, so the fill should be
        // 0.2 + (0.7 - 0.2) / 2 = 0.45.
        if (m_engine.GetTime().FrameCount() == start + 60) {
            halfway = b.fill->GetFillAmount();
        }
    }
    // 0.5 s of waiting (30 frames), then 1 s of running (60 frames).
    EXPECT_EQ(played, 1);
    EXPECT_EQ(playedFrame - start, 30);
    EXPECT_NEAR(halfway, 0.45f, 0.01f);
    EXPECT_EQ(ended, 1);
    // One frame of slack, as summed frame times may reach the full second a frame early or late.
    EXPECT_NEAR(static_cast<double>(endedFrame - start), 90, 1);
    EXPECT_FLOAT_EQ(b.fill->GetFillAmount(), 0.7f);
    EXPECT_TRUE(b.head->IsActiveSelf());
}

TEST_F(ProgressBarTest, AnimationNeedsAnActiveBar) {
    const Bar b = MakeBar("Bar");
    int played = 0;
    b.bar->OnAnimationPlay.Add([&] { ++played; });
    // Only the component is switched off; its object stays active.
    b.bar->SetEnabled(false);
    // With no wait, a bar that did start would play well within the five frames below.
    b.bar->StartPlayAnimation(1, 0);
    for (int i = 0; i < 5; ++i) {
        m_engine.RunFrame();
    }
    EXPECT_EQ(played, 0);
}

// --- gradient ---

TEST_F(EffectsTest, GradientBlendsItsColoursAcrossTheRectangle) {
    GameObject* canvas = MakeCanvas();
    auto* gradient = MakeRect(canvas, "G", {100, 50})->AddComponent<ui::ColorGradient>();
    gradient->Color1 = Color::Red();
    gradient->Color2 = Color{0, 0, 1, 1};
    // Centred on the origin, so x runs from -50 to 50 and y from -25 to 25.
    const Rect rect{-50, -25, 100, 50};
    struct Case {
        float angle;
        Vector2 point;
        Color vertex;
        Color expected;
    };
    // Results are rounded to 8-bit steps: a half is 127.5 of 255 and becomes 128 / 255, not 0.5.
    const Case cases[] = {
        {-90, {-50, 0}, Color::White(), Color::Red()},                         // left edge: Color1
        {-90, {50, 0}, Color::White(), Color{0, 0, 1, 1}},                     // right edge: Color2
        {0, {0, 25}, Color::White(), Color::Red()},                            // top: Color1
        {0, {0, -25}, Color::White(), Color{0, 0, 1, 1}},                      // bottom: Color2
        {37, {0, 0}, Color::White(), Color{128 / 255.0f, 0, 128 / 255.0f, 1}}, // the centre is halfway at any angle
        {-90, {-50, 0}, Color{0.5f, 1, 1, 0.5f}, Color{128 / 255.0f, 0, 0, 128 / 255.0f}}, // the vertex multiplies
        {180, {0, 25}, Color::White(), Color{0, 0, 1, 1}}, // turned round: top is Color2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.angle << " at " << c.point.x << "," << c.point.y);
        // Changed on the same component each time, so the angle must be read at every call and not
        // kept from an earlier one.
        gradient->Angle = c.angle;
        const Color out = gradient->ModifyVertexColor(c.point, rect, c.vertex);
        // Far finer than one 8-bit step (about 0.004), so a result that was not rounded fails.
        EXPECT_NEAR(out.r, c.expected.r, 1e-4f);
        EXPECT_NEAR(out.g, c.expected.g, 1e-4f);
        EXPECT_NEAR(out.b, c.expected.b, 1e-4f);
        EXPECT_NEAR(out.a, c.expected.a, 1e-4f);
    }
}

TEST_F(EffectsTest, GradientRecoloursTheImagesQuadWhenDrawn) {
    GameObject* canvas = MakeCanvas();
    GameObject* object = MakeRect(canvas, "G", {100, 50});
    object->AddComponent<platform::ui::Image>();
    auto* gradient = object->AddComponent<ui::ColorGradient>();
    // The angle stays at its default, which gives vertex 0 pure Color1 and vertex 1 pure Color2.
    gradient->Color1 = Color::Red();
    gradient->Color2 = Color{0, 0, 1, 1};
    platform::render::DrawList list;
    m_ui.BuildDrawList(list);
    // Stops the test here if nothing was drawn, before the first command is indexed.
    ASSERT_EQ(list.Size(), 1u);
    ASSERT_EQ(list.Commands()[0].type, platform::render::DrawCommandType::Mesh);
    const auto vertices = list.Vertices(list.Commands()[0].vertices);
    ASSERT_EQ(vertices.size(), 4u);
    EXPECT_EQ(vertices[0].color, (platform::render::Color::Rgba(255, 0, 0))) << "left";
    EXPECT_EQ(vertices[1].color, (platform::render::Color::Rgba(0, 0, 255))) << "right";
    gradient->SetEnabled(false);
    // Without this, the first command could still be the mesh from the build above.
    list.Clear();
    m_ui.BuildDrawList(list);
    EXPECT_EQ(list.Commands()[0].type, platform::render::DrawCommandType::FillRect) << "only while enabled";
}

TEST(ColorGradientTest, LocalPositionMatrixCentresAndTurns) {
    // Deliberately off the origin: the centre is (60, 45) and the far corner (110, 70).
    const Rect rect{10, 20, 100, 50};
    const ui::Matrix2x3 straight = ui::ColorGradient::LocalPositionMatrix(rect, ui::ColorGradient::RotationDir(0));
    const Vector2 centre = straight * rect.Center();
    EXPECT_NEAR(centre.x, 0, 1e-5f);
    EXPECT_NEAR(centre.y, 0, 1e-5f);
    // Offsets from the centre are divided by the size: 50 / 100 and 25 / 50 both give 0.5.
    const Vector2 corner = straight * Vector2{110, 70};
    EXPECT_NEAR(corner.x, 0.5f, 1e-5f);
    EXPECT_NEAR(corner.y, 0.5f, 1e-5f);
    // The angle is in degrees and the result is its cosine and sine.
    const Vector2 dir = ui::ColorGradient::RotationDir(90);
    EXPECT_NEAR(dir.x, 0, 1e-6f);
    EXPECT_NEAR(dir.y, 1, 1e-6f);
    // (110, 45) is (0.5, 0) before turning; a quarter turn takes it to (0, 0.5).
    const Vector2 turned = ui::ColorGradient::LocalPositionMatrix(rect, dir) * Vector2{110, 45};
    EXPECT_NEAR(turned.x, 0, 1e-5f) << "the right edge's middle turns a quarter";
    EXPECT_NEAR(turned.y, 0.5f, 1e-5f);
}

// --- label box fitter ---

TEST_F(EffectsTest, FitterCapsTheLabelBoxWidth) {
    GameObject* canvas = MakeCanvas();
    GameObject* box = MakeRect(canvas, "Box", {0, 0});
    // Starts on, so the check for false after fitting shows that the fitter turned it off.
    box->AddComponent<platform::ui::HorizontalLayoutGroup>()->SetChildControlWidth(true);
    // The height of 77 is a marker: a result that keeps it shows that the fit changed only the
    // width.
    GameObject* control = MakeRect(box, "Control", {10, 77});
    auto* text = MakeRect(control, "Label", {10, 10})->AddComponent<platform::ui::Text>();
    text->SetFontSize(20);
    text->SetHorizontalOverflow(platform::ui::Text::HorizontalWrapMode::Overflow); // one line
    auto* fitter = box->AddComponent<ui::MaxSizeFitter>();
    // Finds the label and its parent control among the children; nothing is assigned by hand.
    fitter->Reset();
    ASSERT_EQ(fitter->label.Get(), text);
    ASSERT_EQ(fitter->controlSize.Get(), control->GetComponent<platform::ui::RectTransform>());
    // This is the fitter's own rectangle, not the control whose size is changed.
    EXPECT_EQ(fitter->ControlRect(), box->GetComponent<platform::ui::RectTransform>());
    struct Case {
        int characters; // 10 units each with the test's text metrics
        Vector2 size;
    };
    // The text's width is compared with 600, not the box's. Above it the box is the smaller of
    // text - 100 and 600 (650 gives 550, 750 gives 600); otherwise it is text + 20, so 600 gives
    // 620.
    const Case cases[] = {
        {65, {550, 77}}, // just over 600: 100 narrower than the text
        {75, {600, 77}}, // well over: the limit
        {70, {600, 77}}, // exactly 100 over: 700 - 100
        {40, {420, 24}}, // under: text + 20 by the text's height
        {60, {620, 24}}, // at the limit: not over it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.characters);
        // Puts the marker height and a narrow width back, so one case's result cannot pass for the
        // next one's.
        control->GetComponent<platform::ui::RectTransform>()->SetSizeDelta({10, 77});
        text->SetText(std::string(static_cast<size_t>(c.characters), 'x'));
        fitter->FitSize();
        EXPECT_EQ(control->GetComponent<platform::ui::RectTransform>()->GetSizeDelta(), c.size);
        EXPECT_FALSE(fitter->horizontalLayoutGroup.Get()->GetChildControlWidth());
    }
}

// --- background cover ---

TEST_F(EffectsTest, BackgroundCoversItsCanvas) {
    struct Case {
        Vector2 canvas;
        Vector2 texture;
        ui::BackgroundAdaptiveComponent::AdaptiveType type;
        Vector2 size;
        float x;
    };
    using Type = ui::BackgroundAdaptiveComponent::AdaptiveType;
    // The picture is scaled to cover: 1920 / 1024 = 1.875 makes 2048 into 3840. The spare width is
    // 3840 - 1080 = 2760, and half of it, 1380, is the shift that lines up one edge; Right moves
    // the picture left. For 500x1000 the width decides: 1080 / 500 = 2.16 gives a height of 2160.
    const Case cases[] = {
        {{1080, 1920}, {2048, 1024}, Type::Right, {3840, 1920}, -1380},
        {{1080, 1920}, {2048, 1024}, Type::Left, {3840, 1920}, 1380},
        {{1080, 1920}, {2048, 1024}, Type::None, {3840, 1920}, 0},
        // A picture narrower than the screen's shape: full width, position kept.
        {{1080, 1920}, {500, 1000}, Type::Right, {1080, 2160}, 7},
        {{1000, 1000}, {1000, 1000}, Type::Right, {1000, 1000}, 7},
        {{1001, 1920}, {2048, 1024}, Type::None, {3840, 1920}, 0}, // whole pixels, rounded up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.canvas.x << "x" << c.canvas.y << " " << static_cast<int>(c.type));
        m_ui.SetScreenSize(c.canvas);
        GameObject* canvas = MakeCanvas("Canvas" + std::to_string(static_cast<int>(c.canvas.x)));
        m_ui.SetScreenSize(c.canvas);
        // The offset of 7 tells a position that was kept from one that was set to 0.
        GameObject* background = MakeRect(canvas, "Bg", {100, 100}, {7, 0});
        auto* adaptive = background->AddComponent<ui::BackgroundAdaptiveComponent>();
        adaptive->textureOriginSize = c.texture;
        adaptive->adaptiveType = c.type;
        adaptive->Scaler();
        const auto* rt = background->GetComponent<platform::ui::RectTransform>();
        EXPECT_EQ(rt->GetSize(), c.size);
        EXPECT_FLOAT_EQ(rt->GetAnchoredPosition().x, c.x);
        platform::Destroy(canvas);
        // Lets the destroyed canvas go before the next case makes its own, which may have the same
        // name.
        m_engine.RunFrame();
    }
}

// --- material drivers ---

TEST_F(EffectsTest, MaterialPropertiesFollowTheAnimatedFields) {
    GameObject* canvas = MakeCanvas();
    GameObject* object = MakeRect(canvas, "Glow", {10, 10});
    // Inactive until the image has its material, because the property IDs checked below depend on
    // what that material holds.
    object->SetActive(false);
    auto* image = object->AddComponent<platform::ui::Image>();
    platform::ui::Material material{.name = "UI/Glow"};
    material.SetTexture("_Main_tex", "UI/Glow");
    material.SetColor("_Main_color", Color::White());
    image->SetMaterial(material);
    auto* properties = object->AddComponent<ui::UIMaterialProperties>();
    object->SetActive(true);
    // An ID above 0 means the material has the property, 0 that it does not.
    EXPECT_GT(properties->MainTexID(), 0);
    EXPECT_EQ(properties->MaskTexID(), 0) << "the material has no mask";
    EXPECT_GT(properties->MainColorID(), 0);

    // A clip drives the fields; the material follows after the step.
    std::string error;
    // Each curve drives a single channel. The mask curve aims at a texture this material lacks, to
    // show that the driver passes over it.
    const auto clip = platform::ui::AnimationClip::FromJson(
        {{"name", "Scroll"},
         {"curves",
          {{{"component", "UIMaterialProperties"}, {"property", "m_MainTexOffset.x"}, {"keys", {{0, 0}, {1, 0.5}}}},
           {{"component", "UIMaterialProperties"}, {"property", "m_MaskTexScale.x"}, {"keys", {{0, 3}}}},
           {{"component", "UIMaterialProperties"}, {"property", "m_MainColor.a"}, {"keys", {{0, 0.25}}}}}}},
        error);
    ASSERT_NE(clip, nullptr) << error;
    // Samples at the last key of the first curve, so the offset is 0.5; the single-key curves hold
    // their value. No frame is run: the material has to be up to date when this returns.
    platform::ui::SampleClip(*clip, *object, 1.0f);
    const platform::ui::Material& applied = image->GetMaterial();
    EXPECT_EQ(applied.GetTexture("_Main_tex").offset, (Vector2{0.5f, 0}));
    // Only the offset may change; the texture set above must survive the update.
    EXPECT_EQ(applied.GetTexture("_Main_tex").texture, "UI/Glow");
    EXPECT_FALSE(applied.HasTexture("_Mask_tex")) << "not on this material";
    EXPECT_FLOAT_EQ(applied.GetColor("_Main_color").a, 0.25f);
}

TEST_F(EffectsTest, UniversalMaterialPropertiesSetNamedValuesEveryFrame) {
    GameObject* canvas = MakeCanvas();
    auto* image = MakeRect(canvas, "Target", {10, 10})->AddComponent<platform::ui::Image>();
    image->SetMaterial({.name = "HueSaturationContrast"});
    auto* driver = MakeRect(canvas, "Driver", {10, 10})->AddComponent<ui::UIMaterialProperties_Universal>();
    driver->xx = image;
    // Names and values pair up by number: 1 and 3 carry floats, 4 a colour. Pair 2 is left unset
    // here.
    driver->PropertiesName1 = "_Hue";
    driver->PropertiesSet1 = 90;
    driver->PropertiesName3 = "_Saturation";
    driver->PropertiesSet3 = 0.5f;
    driver->PropertiesName4 = "_Color";
    driver->PropertiesSet4 = Color{1, 0, 0, 1};
    // Nothing calls the driver directly; running a frame is enough for it to write its values.
    m_engine.RunFrame();
    EXPECT_FLOAT_EQ(image->GetMaterial().GetFloat("_Hue"), 90);
    EXPECT_FLOAT_EQ(image->GetEffect().hue, 90) << "the renderer applies what it can";
    EXPECT_FLOAT_EQ(image->GetEffect().saturation, 0.5f);
    EXPECT_FALSE(image->GetMaterial().HasFloat("")) << "an empty name skips its pair";
    EXPECT_EQ(image->GetDrawColor(), (Color{1, 0, 0, 1})) << "_Color tints the graphic";
    // A value changed after the first write must reach the image again on the next frame.
    driver->PropertiesSet1 = 45;
    m_engine.RunFrame();
    EXPECT_FLOAT_EQ(image->GetEffect().hue, 45);
}

} // namespace
} // namespace orvel::test
