// The blur source and its scalable blur: strength, pyramid plans, region clamping, update rate, the
// blurred screen's size and the once-only snapshot.

#include "BlurTestSupport.h"

#include "platform/core/Log.h"
#include "platform/render/BlurRunner.h"
#include "platform/ui/scene/WorldRenderer.h"
#include "ui/framework/blur/BlurExtensions.h"
#include "ui/framework/blur/BlurImageRenderFeature.h"
#include "ui/framework/blur/BlurSpriteRenderer.h"
#include "ui/framework/blur/ScalableBlur.h"
#include "ui/framework/blur/ScalableBlurConfig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace orvel::test {
namespace {

using platform::render::BlurBlit;
using platform::render::PixelSize;
using platform::ui::Rect;
using ui::ScalableBlur;
using ui::ScalableBlurConfig;

// Strength is radius * 2^iteration: 4 * 2^4 = 64 and 0.5 * 2^2 = 2, while a radius of 0 gives 0 at
// iteration 5 too. GetStrength also writes its result to the strength field, so after a direct
// change of radius or iteration the field is current only once the getter has run.
TEST(ScalableBlurConfigTest, StrengthIsRadiusTimesTwoToTheIteration) {
    struct Case {
        float radius;
        int iteration;
        float strength;
    };
    const Case cases[] = {{4, 4, 64}, {3, 0, 3}, {0.5f, 2, 2}, {0, 5, 0}};
    for (const Case& c : cases) {
        ScalableBlurConfig config;
        config.radius = c.radius;
        config.iteration = c.iteration;
        EXPECT_FLOAT_EQ(config.GetStrength(), c.strength) << c.radius << " " << c.iteration;
        EXPECT_FLOAT_EQ(config.strength, c.strength) << "reading stores it";
    }
}

// SetStrength starts from the iteration already set: it divides by 2^iteration, then trades radius
// against levels so that their product stays the strength. A radius below 1 is doubled and a level
// dropped; one above 2^(starting iteration) is halved and a level added.
TEST(ScalableBlurConfigTest, SettingStrengthPicksRadiusAndIteration) {
    struct Case {
        int iterationBefore;
        float strength;
        float radius;
        int iteration;
    };
    // The upper limit does not move with the iteration. For 1000 from iteration 4, 62.5 goes to
    // 31.25 and 15.625, which is within 16, and 15.625 * 2^6 is 1000 again. For -5 the radius is
    // 0, which doubling cannot raise, so the levels run down to 0.
    const Case cases[] = {
        {4, 64, 4, 4},         // already in range
        {4, 8, 1, 3},          // 0.5 < 1: doubled once, one level less
        {4, 3, 1.5f, 1},       // 0.1875 -> 0.375 -> 0.75 -> 1.5 (iteration 4 -> 1)
        {4, 0.5f, 0.5f, 0},    // the iteration stops at 0 even below a radius of 1
        {4, 1000, 15.625f, 6}, // 62.5 > 16: halved until within 2^4
        {0, 10, 0.625f, 4},    // halved while above 2^0, the iteration it started from
        {4, -5, 0, 0},         // negative strength counts as 0
    };
    for (const Case& c : cases) {
        ScalableBlurConfig config;
        // Has to come before SetStrength, which takes this iteration as its starting point; the
        // same strength of 8 or 10 splits differently from another start.
        config.iteration = c.iterationBefore;
        config.SetStrength(c.strength);
        EXPECT_FLOAT_EQ(config.radius, c.radius) << c.strength;
        EXPECT_EQ(config.iteration, c.iteration) << c.strength;
    }
}

// Reading raises a maxDepth of 0 to 1 rather than refusing it, whereas a value of the wrong type
// or a root that is no object makes ReadJson return false.
TEST(ScalableBlurConfigTest, ReadsItsPrefabForm) {
    ScalableBlurConfig config;
    std::string error;
    ASSERT_TRUE(config.ReadJson({{"radius", 2}, {"iteration", 3}, {"maxDepth", 0}}, error));
    EXPECT_FLOAT_EQ(config.radius, 2);
    EXPECT_EQ(config.iteration, 3);
    EXPECT_EQ(config.maxDepth, 1) << "at least one level";
    EXPECT_FALSE(config.ReadJson({{"radius", "big"}}, error));
    EXPECT_FALSE(config.ReadJson(nlohmann::json::array(), error));
}

// The factor on the radius is the shorter side of crop times target, divided by 1080 and held
// between 0.5 and 2. In the last case the sides are 2160 and 0.75 * 1920 = 1440, so 1440 / 1080 =
// 4/3; 100 / 1080 would be under the floor and 4000 / 1080 over the cap.
TEST(ScalableBlurTest, RadiusFollowsTheBlurredAreasSmallerSide) {
    struct Case {
        Rect crop;
        PixelSize target;
        float factor;
    };
    const Case cases[] = {
        {{0, 0, 1, 1}, {1080, 1920}, 1.0f},
        {{0, 0, 1, 1}, {540, 960}, 0.5f},      // smaller side 540
        {{0, 0, 1, 1}, {4000, 5000}, 2.0f},    // capped
        {{0, 0, 0.5f, 1}, {1080, 1920}, 0.5f}, // half the width: 540
        {{0, 0, 1, 1}, {100, 100}, 0.5f},      // floored
        {{0, 0, 1, 0.75f}, {2160, 1920}, 4.0f / 3.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(ScalableBlur::EffectiveRadius(4, c.crop, c.target), 4 * c.factor)
            << c.target.width << "x" << c.target.height;
    }
}

// A temporary at level n has the target's size halved n times, rounded down and at least 1 pixel a
// side, with n stopping at maxDepth: 1080 x 1920 at level 4 is 67 x 120. The levels run 1 up to
// the iteration and back to 1.
TEST(ScalableBlurTest, PlansGoDownThePyramidAndBackUp) {
    struct Case {
        int iteration;
        int maxDepth;
        PixelSize target;
        std::vector<PixelSize> temporaries;
    };
    const Case cases[] = {
        // The defaults on a full-HD target: 1/2, 1/4, 1/8, 1/16, 1/8, 1/4, 1/2.
        {4, 6, {1080, 1920}, {{540, 960}, {270, 480}, {135, 240}, {67, 120}, {135, 240}, {270, 480}, {540, 960}}},
        // A depth limit keeps the deepest levels at 1/4.
        {4, 2, {1080, 1920}, {{540, 960}, {270, 480}, {270, 480}, {270, 480}, {270, 480}, {270, 480}, {540, 960}}},
        {2, 6, {100, 80}, {{50, 40}, {25, 20}, {50, 40}}},
        {1, 6, {100, 80}, {{50, 40}}},
        // No iteration: one full-size copy of the crop, then the target.
        {0, 6, {100, 80}, {{100, 80}}},
        // Never below a pixel.
        {4, 6, {6, 4}, {{3, 2}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {3, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "iteration " << c.iteration << " maxDepth " << c.maxDepth);
        ScalableBlurConfig config;
        config.iteration = c.iteration;
        config.maxDepth = c.maxDepth;
        // The crop picks what is read from the picture and does not shrink the temporaries: with
        // half the width cropped, a 1080 x 1920 target still starts at 540 x 960.
        const Rect crop{0.25f, 0, 0.5f, 1};
        const platform::render::BlurPlan plan = ScalableBlur::MakePlan(config, crop, c.target);
        EXPECT_EQ(plan.temporaries, c.temporaries);
        // One blit fills each temporary and a last one fills the target. This is an ASSERT because
        // the checks below take the front and back and would be undefined on an empty list.
        ASSERT_EQ(plan.blits.size(), c.temporaries.size() + 1);
        // StackDepth depends on the iteration alone: 2 * iteration - 1, and 1 for iteration 0. A
        // depth limit therefore repeats the smallest size instead of dropping levels, as the
        // maxDepth 2 case shows with seven temporaries.
        EXPECT_EQ(static_cast<int>(c.temporaries.size()), ScalableBlur::StackDepth(c.iteration));
        // The first blit reads the crop of the picture with pass 1; then each level the one before, pass 0.
        EXPECT_EQ(plan.blits.front().from, BlurBlit::kSource);
        EXPECT_EQ(plan.blits.front().pass, 1);
        // UVBounds holds corners, not a size, so a crop at x 0.25 with width 0.5 ends at 0.75.
        EXPECT_EQ(plan.blits.front().crop, (platform::render::UVBounds{0.25f, 0, 0.75f, 1}));
        // Blit i reads temporary i - 1, which the blit before it wrote, so the order of the list
        // matters. The crop was applied by the first blit, and applying it again would cut the
        // picture a second time.
        for (size_t i = 1; i < plan.blits.size(); ++i) {
            EXPECT_EQ(plan.blits[i].from, static_cast<int>(i) - 1);
            EXPECT_EQ(plan.blits[i].pass, 0);
            EXPECT_EQ(plan.blits[i].crop, platform::render::UVBounds{});
        }
        EXPECT_EQ(plan.blits.back().to, BlurBlit::kTarget);
        // The offset is the same at every level. Here it is half the configured radius in each
        // case: the crop leaves at most 540 pixels on the shorter side, and smaller targets land
        // on the 0.5 floor.
        const float radius = ScalableBlur::EffectiveRadius(config.radius, crop, c.target);
        for (const BlurBlit& blit : plan.blits) {
            EXPECT_FLOAT_EQ(blit.offset, radius);
        }
    }
}

// Bad arguments are treated in two ways: a blit mode outside the enum throws, while settings of
// another config type leave the blur without a config and log a message.
TEST(ScalableBlurTest, InitChecksItsSettingsAndBlitMode) {
    ScalableBlur blur;
    blur.Init(std::make_shared<ScalableBlurConfig>(), ui::BlitMode::Triangle);
    EXPECT_FALSE(blur.IsProceduralQuad());
    blur.Init(std::make_shared<ScalableBlurConfig>(), ui::BlitMode::Procedural);
    EXPECT_TRUE(blur.IsProceduralQuad());
    EXPECT_THROW(blur.Init(std::make_shared<ScalableBlurConfig>(), static_cast<ui::BlitMode>(7)), std::out_of_range);
    // The capture begins just before the last Init, so the count of one belongs to that call.
    platform::log::Capture capture;
    blur.Init(std::make_shared<ui::BlurConfig>(), ui::BlitMode::Procedural);
    EXPECT_EQ(blur.Config(), nullptr);
    EXPECT_EQ(capture.Count("needs scalable blur settings"), 1u);
}

TEST_F(BlurTest, BlurRegionIsClampedToTheCamerasPixelGrid) {
    // One pixel is now 1/1000 = 0.001 of the width and 1/500 = 0.002 of the height, which is the
    // smallest region the cases below can end up with.
    m_ui.SetScreenSize({1000, 500});
    ui::BlurSource* source = MakeSource();
    struct Case {
        Rect set;
        Rect expected;
    };
    // The position is held first, then the size is cut to what is left: y 0.5 leaves a height of
    // 0.5 out of 2. A region starting at 1 is moved back by one pixel, and a zero or negative size
    // grows to one pixel.
    const Case cases[] = {
        {{-0.2f, 0.5f, 2, 2}, {0, 0.5f, 1, 0.5f}},
        {{0.25f, 0.25f, 0.5f, 0.5f}, {0.25f, 0.25f, 0.5f, 0.5f}},
        {{1, 1, 1, 1}, {0.999f, 0.998f, 0.001f, 0.002f}}, // one pixel at the far corner
        {{0.5f, 0.5f, 0, -1}, {0.5f, 0.5f, 0.001f, 0.002f}},
    };
    for (const Case& c : cases) {
        source->SetBlurRegion(c.set);
        const Rect r = source->BlurRegion();
        EXPECT_NEAR(r.x, c.expected.x, 1e-6f);
        EXPECT_NEAR(r.y, c.expected.y, 1e-6f);
        EXPECT_NEAR(r.width, c.expected.width, 1e-6f);
        EXPECT_NEAR(r.height, c.expected.height, 1e-6f);
    }
}

// The region is relative to the camera's viewport, and the NSS form is relative to the screen.
// Going out, x is 0.5 + 0.5 * 0.5 = 0.75 and the width 0.5 * 0.5 = 0.25.
TEST_F(BlurTest, RegionInScreenSpaceGoesThroughTheViewport) {
    ui::BlurSource* source = MakeSource();
    source->Camera()->SetViewport({0.5f, 0, 0.5f, 0.5f});
    source->SetBlurRegion({0.5f, 0.5f, 0.5f, 0.5f});
    const Rect nss = source->BlurRegionNSS();
    EXPECT_FLOAT_EQ(nss.x, 0.75f);
    EXPECT_FLOAT_EQ(nss.y, 0.25f);
    EXPECT_FLOAT_EQ(nss.width, 0.25f);
    EXPECT_FLOAT_EQ(nss.height, 0.25f);
    // The setter is the inverse: the viewport's own rectangle, given in screen terms, comes back
    // as the full region, (0.5 - 0.5) / 0.5 = 0 and 0.5 / 0.5 = 1.
    source->SetBlurRegionNSS({0.5f, 0, 0.5f, 0.5f});
    EXPECT_EQ(source->BlurRegion(), (Rect{0, 0, 1, 1}));
}

TEST_F(BlurTest, UpdateRateLimitsHowOftenTheSourceBlurs) {
    struct Case {
        float maxUpdateRate;
        int blurs; // at most, in 60 frames (one second of unscaled time); at least one fewer
    };
    const float infinity = std::numeric_limits<float>::infinity();
    const Case cases[] = {{infinity, 60}, {2, 2}, {10, 10}, {0, 0}, {-3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxUpdateRate);
        ui::BlurSource* source = MakeSource("Source" + std::to_string(c.blurs));
        source->maxUpdateRate = c.maxUpdateRate;
        ui::BlurImageRenderFeature* feature = ui::BlurImageRenderFeature::Ensure();
        ASSERT_NE(feature, nullptr);
        // Passes are compared as a difference, so what earlier cases added to the counter does not
        // matter.
        const int before = feature->PassCount();
        for (int i = 0; i < 60; ++i) {
            Frame();
        }
        const int blurs = feature->PassCount() - before;
        EXPECT_LE(blurs, c.blurs);
        // A finite rate may lose one blur to where its cycle falls within the second, so rate 10
        // passes with 9 or 10. An infinite rate must blur in all 60 frames, and max keeps the
        // bound for rate 0 from going negative.
        EXPECT_GE(blurs, std::isinf(c.maxUpdateRate) ? c.blurs : std::max(0, c.blurs - 1));
        // A new source starts out not complete, and with a rate of 0 or less no blur ever sets the
        // flag.
        EXPECT_EQ(source->IsComplete(), c.blurs > 0);
        if (c.maxUpdateRate <= 0) {
            EXPECT_TRUE(std::isinf(source->MinUpdateCycle()));
        }
        // A source left alive would go on blurring and add its passes to the next case's count.
        platform::Destroy(source->GetGameObject());
        m_engine.RunFrame();
    }
}

// SetDownsample only records the value; OnBeforeBlur remakes the picture. Until then the old one
// stays valid and complete, so viewers keep something to show.
TEST_F(BlurTest, ChangingDownsampleRemakesTheBlurredScreenAtItsNewSize) {
    ui::BlurSource* source = MakeSource();
    Frame();
    ASSERT_TRUE(source->IsComplete());
    ASSERT_NE(source->BlurredScreen(), nullptr);
    EXPECT_EQ(source->BlurredScreen()->Width(), kWidth);
    EXPECT_EQ(source->BlurredScreen()->Height(), kHeight);
    EXPECT_EQ(source->BlurredScreen()->Name(), "UIBlurSourceCamera Blur Image Source");

    source->SetDownsample(1);
    source->maxUpdateRate = 0; // never due: the change waits for the next blur
    Frame();
    EXPECT_TRUE(source->IsComplete());
    EXPECT_EQ(source->BlurredScreen()->Width(), kWidth);
    // Called directly because at rate 0 no frame gets as far as a blur. Downsample 1 halves each
    // side, 120 x 200 to 60 x 100.
    source->OnBeforeBlur();
    EXPECT_FALSE(source->IsComplete()) << "a new picture is not blurred yet";
    EXPECT_EQ(source->BlurredScreen()->Width(), kWidth / 2);
    EXPECT_EQ(source->BlurredScreen()->Height(), kHeight / 2);

    // A negative downsample is held at 0, full size, so the next picture's size comes from the
    // region alone: 120 * 0.5 = 60 and 200 * 0.25 = 50.
    source->SetDownsample(-4);
    EXPECT_EQ(source->Downsample(), 0);
    source->SetBlurRegion({0, 0, 0.5f, 0.25f}); // 60 x 50
    source->OnBeforeBlur();
    EXPECT_EQ(source->BlurredScreen()->Width(), 60);
    EXPECT_EQ(source->BlurredScreen()->Height(), 50);
}

TEST_F(BlurTest, OnceOnlySourceBlursOnceAndSwitchesOff) {
    ui::BlurSource* source = MakeSource();
    source->isOnce = true;
    ui::BlurImageRenderFeature* feature = ui::BlurImageRenderFeature::Ensure();
    const int before = feature->PassCount();
    Frame();
    Frame();
    Frame();
    // Three frames give one pass because the source disables itself after its blur.
    EXPECT_EQ(feature->PassCount() - before, 1);
    EXPECT_TRUE(source->IsComplete());
    EXPECT_FALSE(source->IsEnabled());

    // Switched on again with its flag cleared (what a panel does before it opens): one more snapshot.
    source->SetEnabled(true);
    // Without clearing the flag, the IsComplete check below would pass on the first snapshot and
    // prove nothing about the second.
    source->SetIsComplete(false);
    Frame();
    EXPECT_EQ(feature->PassCount() - before, 2);
    EXPECT_TRUE(source->IsComplete());
}

// LastBlurSource follows the order of enabling, so switching the first source off and on puts it
// ahead of the one created later.
TEST_F(BlurTest, EnablingASourceMakesItTheLastSource) {
    ui::BlurSource* first = MakeSource("First", "A");
    ui::BlurSource* second = MakeSource("Second", "B");
    EXPECT_EQ(ui::BlurSource::LastBlurSource(), second);
    first->SetEnabled(false);
    first->SetEnabled(true);
    EXPECT_EQ(ui::BlurSource::LastBlurSource(), first);
    EXPECT_EQ(ui::BlurSource::FindFirst(Scene()), first);
    // There is no fallback: once the last source is destroyed the result is null, although the
    // second source still exists and is enabled.
    platform::Destroy(first->GetGameObject());
    m_engine.RunFrame();
    EXPECT_EQ(ui::BlurSource::LastBlurSource(), nullptr);
}

TEST_F(BlurTest, SourceAddedToACameraAlreadySeenIsFound) {
    platform::GameObject* object = Scene().CreateObject("Late");
    object->AddComponent<platform::ui::Transform>();
    auto* camera = object->AddComponent<platform::ui::Camera>();
    camera->SetTargetTexture("LatePicture");
    ui::BlurSource* other = MakeSource(); // the hook exists and has seen the camera without a source
    (void)other;
    Frame();
    // The first frame met this camera without a source. If that answer were remembered for good,
    // the second frame would pass the new source over.
    auto* source = object->AddComponent<ui::BlurSource>();
    Frame();
    EXPECT_TRUE(source->IsComplete());
}

// A source kept on while nothing may show it (the scene behind the main screen) is drawn only for its viewers.
TEST_F(BlurTest, ASourceOnlyWhileShownBlursWhileAViewerShowsIt) {
    enum class Viewer { None, Image, HiddenImage, ImageOfAnother, Sprite, HiddenSprite };
    // Hidden viewers and viewers of another source must count as no viewer. A once-only source is
    // the exception: it takes its one picture without any viewer.
    struct Case {
        const char* name;
        Viewer viewer;
        bool isOnce;
        int blurs; // in 3 frames
    };
    const Case cases[] = {
        {"nothing shows it", Viewer::None, false, 0},
        {"a blur image shows it", Viewer::Image, false, 3},
        {"its blur image is hidden", Viewer::HiddenImage, false, 0},
        {"a blur image shows another source", Viewer::ImageOfAnother, false, 0},
        {"a blurred sprite shows it", Viewer::Sprite, false, 3},
        {"its blurred sprite is hidden", Viewer::HiddenSprite, false, 0},
        {"once-only, asked for its picture", Viewer::None, true, 1},
    };
    ui::BlurImageRenderFeature* feature = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::BlurSource* other = MakeSource("Other", "OtherPicture");
        // The second source is limited in the same way, so it adds passes only in the case where
        // the image shows it.
        other->onlyWhileShown = true;
        ui::BlurSource* source = MakeSource("Source", "SourcePicture");
        source->onlyWhileShown = true;
        source->isOnce = c.isOnce;
        feature = ui::BlurImageRenderFeature::Ensure();
        ASSERT_NE(feature, nullptr);
        platform::GameObject* canvas = MakeCanvas("ViewerCanvas");
        platform::GameObject* viewer = nullptr;
        if (c.viewer == Viewer::Image || c.viewer == Viewer::HiddenImage || c.viewer == Viewer::ImageOfAnother) {
            viewer = MakeRect(canvas, "Backdrop", {kWidth, kHeight}, {0, 0});
            viewer->AddComponent<ui::BlurImage>()->source = c.viewer == Viewer::ImageOfAnother ? other : source;
        } else if (c.viewer == Viewer::Sprite || c.viewer == Viewer::HiddenSprite) {
            viewer = Scene().CreateObject("BlurredSprite");
            viewer->AddComponent<platform::ui::Transform>();
            viewer->AddComponent<platform::ui::SpriteRenderer>();
            viewer->AddComponent<ui::BlurSpriteRenderer>()->source = source;
        }
        if (c.viewer == Viewer::HiddenImage || c.viewer == Viewer::HiddenSprite) {
            // Hidden before the first frame runs, so the viewer is at no time seen active.
            viewer->SetActive(false);
        }
        m_engine.RunFrame(); // viewers start and take their sources
        const int before = feature->PassCount();
        int ownBlurs = 0;
        for (int i = 0; i < 3; ++i) {
            // Cleared before each frame so that IsComplete afterwards tells whether this very
            // frame blurred. The once-only source still reaches just 1, as it is switched off
            // after its first blur.
            source->SetIsComplete(false);
            Frame();
            ownBlurs += source->IsComplete() ? 1 : 0;
        }
        EXPECT_EQ(ownBlurs, c.blurs);
        // The pass counter covers both sources. When the image shows the other one, the total is 0
        // + 3 although this source did not blur.
        EXPECT_EQ(feature->PassCount() - before, c.blurs + (c.viewer == Viewer::ImageOfAnother ? 3 : 0));
        // The once-only source reports no miss either: its two later frames find it switched off,
        // which is not the same as being passed over.
        EXPECT_EQ(source->HasMissedPicture(), c.blurs == 0) << "a source passed over knows it until its next blur";
        for (platform::GameObject* object : {source->GetGameObject(), other->GetGameObject(), canvas}) {
            platform::Destroy(object);
        }
        // A blur image is a child of the canvas and goes with it, but the sprite object was
        // created at the scene's root and has to be destroyed on its own.
        if (viewer != nullptr && viewer->GetParent() == nullptr) {
            platform::Destroy(viewer);
        }
        m_engine.RunFrame();
    }
}

} // namespace
} // namespace orvel::test

namespace orvel::test {
namespace {

TEST(BlurExtensionsTest, RectanglesShaderNamesAndBlitModes) {
    // The result holds corners instead of a size: 0.25 + 0.5 = 0.75 and 0.5 + 0.25 = 0.75.
    EXPECT_EQ(ui::Extensions::ToMinMaxVector({0.25f, 0.5f, 0.5f, 0.25f}),
              (platform::ui::Vector4{0.25f, 0.5f, 0.75f, 0.75f}));
    // In single precision 1 - 1e-8 rounds to 1, so this pair is equal; 1 - 1e-6 is a distinct
    // value and must count as different.
    EXPECT_TRUE(ui::Extensions::Approximately({0, 0, 1, 1}, {0, 0, 1, 1.0f - 1e-8f}));
    EXPECT_FALSE(ui::Extensions::Approximately({0, 0, 1, 1}, {0, 0, 1, 1.0f - 1e-6f}));
    // Names are made for the deepest stack, 2 * 32 - 1 = 63 with the last index 62. Had the second
    // call taken effect, only 7 would remain.
    ui::ShaderProperty::Init(32);
    ui::ShaderProperty::Init(4); // later calls keep the names
    ASSERT_EQ(ui::ShaderProperty::IntermediateRT().size(), 63u);
    EXPECT_EQ(ui::ShaderProperty::IntermediateRT()[62], "TI_intermediate_rt_62");
    platform::render::BlurRunner runner;
    // All four source pixels are the same colour, so any averaging down to one pixel must return
    // exactly that colour.
    std::vector<uint32_t> from(4, 0xFF00FF00u);
    std::vector<uint32_t> to(1);
    ui::GraphicExtension::BlitCustom(runner, from, {2, 2}, to, {1, 1}, 0, ui::BlitMode::Triangle);
    EXPECT_EQ(to[0], 0xFF00FF00u);
    // Like ScalableBlur::Init, the blit throws on a mode outside the enum instead of falling back
    // to a default.
    EXPECT_THROW(ui::GraphicExtension::BlitCustom(runner, from, {2, 2}, to, {1, 1}, 0, static_cast<ui::BlitMode>(2)),
                 std::out_of_range);
}

} // namespace
} // namespace orvel::test
