/*
 * Checks what a BlendEffect does to pixels held in memory as 0xAARRGGBB words. RecolorPixels and
 * MaskPixels both work in place, so the helpers build a small buffer, run one of them and read the
 * buffer back. The recolouring tests start from the effect named "UI/Custom", change a few
 * parameters and compare colours. The mask tests compare alphas and check that the colour below
 * them stays put.
 */
#include "platform/render/BlendEffect.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

namespace orvel::platform::render {
namespace {

// Each channel must lie in 0..255: a larger value would spill into the channel above it.
uint32_t Argb(int a, int r, int g, int b) {
    return (static_cast<uint32_t>(a) << 24) | (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) |
           static_cast<uint32_t>(b);
}

::testing::AssertionResult PixelNear(uint32_t actual, uint32_t expected, int tolerance) {
    // Channels are compared one by one because a difference of the packed words would weigh red
    // far more than blue and could carry from one byte to the next.
    for (int shift : {24, 16, 8, 0}) {
        const int a = static_cast<int>((actual >> shift) & 0xFF);
        const int e = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance) {
            return ::testing::AssertionFailure() << std::hex << "pixel 0x" << actual << ", expected 0x" << expected;
        }
    }
    return ::testing::AssertionSuccess();
}

// The pixel goes through a buffer of its own, so each call starts from an unprocessed pixel.
uint32_t Recolored(const BlendEffect& effect, uint32_t pixel) {
    std::vector<uint32_t> pixels{pixel};
    RecolorPixels(effect, pixels);
    return pixels[0];
}

// The result of Named is dereferenced without a check, so the name must be one that Named knows.
BlendEffect ColorAdjust() {
    return *BlendEffect::Named("UI/Custom");
}

// Shadows red, midtones green, highlights blue over narrow ranges, so each grey falls clearly into one.
BlendEffect ToneTints() {
    BlendEffect effect = ColorAdjust();
    // The first pair bounds the passage from shadows to midtones, the second the one from midtones
    // to highlights. As grey levels of 255 they are 51, 102, 153 and 204.
    effect.toneLimits = {0.2f, 0.4f, 0.6f, 0.8f};
    effect.shadows = {1, 0, 0};
    effect.midtones = {0, 1, 0};
    effect.highlights = {0, 0, 1};
    return effect;
}

TEST(RenderBlendEffectTest, TheColourAdjustmentTintsEachToneByTheAdjustedLuminance) {
    BlendEffect brighter = ToneTints();
    brighter.brightness = 0.5f;
    BlendEffect greyed = ToneTints();
    greyed.saturation = 0.0f;
    BlendEffect steps = ToneTints();
    // With all four limits equal there is no room for midtones: luminance goes straight from
    // shadows to highlights at 0.5.
    steps.toneLimits = {0.5f, 0.5f, 0.5f, 0.5f};
    struct Case {
        const char* what;
        BlendEffect effect;
        uint32_t pixel;
        uint32_t expected;
    };
    // Grey 77 has luminance 0.302, about 0.51 into the range 0.2..0.4. Smoothed as t * t * (3 -
    // 2t) that gives 0.515 midtone, so green is 40 and red 37. Brightening grey 40 by 0.5 gives
    // 167.5, luminance 0.657, which is 0.197 highlight after smoothing: blue 33, green 135. The
    // colour 200, 100, 50 weighs in at 0.299 * 200 + 0.587 * 100 + 0.114 * 50 = 124, a midtone.
    const Case cases[] = {
        {"defaults keep the picture", ColorAdjust(), Argb(255, 200, 100, 50), Argb(255, 200, 100, 50)},
        {"below the shadow range: shadows", ToneTints(), Argb(255, 40, 40, 40), Argb(255, 40, 0, 0)},
        {"between the ranges: midtones", ToneTints(), Argb(255, 128, 128, 128), Argb(255, 0, 128, 0)},
        {"above the highlight range: highlights", ToneTints(), Argb(255, 230, 230, 230), Argb(255, 0, 0, 230)},
        {"inside the shadow range: shadows and midtones blended", ToneTints(), Argb(255, 77, 77, 77),
         Argb(255, 37, 40, 0)},
        {"a colour by its luminance", ToneTints(), Argb(255, 200, 100, 50), Argb(255, 0, 100, 0)},
        {"alpha kept", ToneTints(), Argb(90, 40, 40, 40), Argb(90, 40, 0, 0)},
        {"tones read the brightened pixel", brighter, Argb(255, 40, 40, 40), Argb(255, 0, 135, 33)},
        {"tones read the desaturated pixel", greyed, Argb(255, 200, 100, 50), Argb(255, 0, 124, 0)},
        {"a range of no width is a step: below", steps, Argb(255, 100, 100, 100), Argb(255, 100, 0, 0)},
        {"a range of no width is a step: above", steps, Argb(255, 128, 128, 128), Argb(255, 0, 0, 128)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(PixelNear(Recolored(c.effect, c.pixel), c.expected, 1));
    }
}

TEST(RenderBlendEffectTest, TheColourAdjustmentWithWhiteTonesMatchesHueSaturationContrast) {
    struct Params {
        float hue, saturation, contrast, brightness;
    };
    // Each set moves one part of the adjustment away from its neutral value or mixes several,
    // negative hue and brightness included.
    const Params params[] = {{180, 1, 1, 0}, {0, 0, 1, 0}, {0, 1, 2, 0}, {-45, 1.5f, 0.8f, 0.1f}, {90, 0.3f, 1, -0.2f}};
    const uint32_t pixels[] = {Argb(255, 200, 100, 50), Argb(255, 12, 240, 130), Argb(128, 255, 255, 255),
                               Argb(255, 0, 0, 0)};
    for (const Params& p : params) {
        BlendEffect hsc{BlendEffectType::HueSaturationContrast, p.hue, p.saturation, p.contrast, p.brightness};
        BlendEffect adjust = ColorAdjust();
        adjust.hue = p.hue;
        adjust.saturation = p.saturation;
        adjust.contrast = p.contrast;
        adjust.brightness = p.brightness;
        for (uint32_t pixel : pixels) {
            SCOPED_TRACE(testing::Message() << "hue " << p.hue << " pixel 0x" << std::hex << pixel);
            // Equality is exact here, with no tolerance: tones left at their defaults must not
            // cost even one level of rounding.
            EXPECT_EQ(Recolored(adjust, pixel), Recolored(hsc, pixel));
        }
    }
}

// Infinite contrast can produce infinities or NaN, and converting a float outside the integer's
// range is undefined in C++. The colours must therefore be limited before they are packed, or they
// could spoil the alpha, the one byte checked here.
TEST(RenderBlendEffectTest, ExtremeParametersClampInsteadOfOverflowing) {
    BlendEffect effect = ToneTints();
    effect.contrast = std::numeric_limits<float>::infinity();
    effect.shadows = {1e30f, 1e30f, 1e30f};
    // Black, white and a pixel whose channels straddle the middle, where a huge contrast pushes
    // them in opposite directions.
    for (uint32_t pixel : {Argb(255, 0, 0, 0), Argb(255, 127, 128, 129), Argb(255, 255, 255, 255)}) {
        const uint32_t out = Recolored(effect, pixel);
        EXPECT_EQ(out >> 24, 255u);
    }
}

std::vector<int> Alphas(const std::vector<uint32_t>& pixels) {
    std::vector<int> alphas;
    for (uint32_t p : pixels) {
        alphas.push_back(static_cast<int>(p >> 24));
    }
    return alphas;
}

TEST(RenderBlendEffectTest, MasksScaleTheAlphaByTheRevealOrAsTheyAre) {
    BlendEffect masked = *BlendEffect::Named("Masked");
    const auto reveal = [](float amount) {
        BlendEffect effect = *BlendEffect::Named("Reveal");
        effect.reveal = amount;
        return effect;
    };
    const std::vector<uint32_t> greys{Argb(255, 0, 0, 0), Argb(255, 85, 85, 85), Argb(255, 170, 170, 170),
                                      Argb(255, 255, 255, 255)};
    const std::vector<uint32_t> halfWhite{Argb(128, 255, 255, 255)};
    const std::vector<uint32_t> blackToWhite{Argb(255, 0, 0, 0), Argb(255, 255, 255, 255)};
    struct Case {
        const char* what;
        BlendEffect effect;
        std::vector<uint32_t> mask;
        int maskWidth;
        int imageAlpha;
        std::vector<int> expected;
    };
    // The greys are 0, 1/3, 2/3 and 1, so a reveal of 0.35 has just passed the second pixel and
    // leaves it partly transparent. Masking multiplies: 100 * 85 / 255 is 33. When two mask pixels
    // stretch over four, the centres fall at -0.25, 0.25, 0.75 and 1.25 in mask pixels, which
    // gives 0, 64, 191 and 255 with the ends clamped.
    const Case cases[] = {
        {"nothing revealed", reveal(0), greys, 4, 255, {0, 0, 0, 0}},
        {"half revealed: dark pixels first", reveal(0.5f), greys, 4, 255, {255, 255, 0, 0}},
        {"the soft edge", reveal(0.35f), greys, 4, 255, {255, 132, 0, 0}},
        {"all revealed, white too", reveal(1), greys, 4, 255, {255, 255, 255, 255}},
        {"an amount outside 0..1 is clamped", reveal(7), greys, 4, 255, {255, 255, 255, 255}},
        {"masked: alpha times the grey", masked, greys, 4, 255, {0, 85, 170, 255}},
        {"masked keeps the image's own alpha in", masked, greys, 4, 100, {0, 33, 67, 100}},
        {"a mask pixel's alpha counts", masked, halfWhite, 1, 255, {128, 128, 128, 128}},
        {"a small mask stretches, sampled bilinearly", masked, blackToWhite, 2, 255, {0, 64, 191, 255}},
        {"an empty mask leaves the pixels", masked, {}, 0, 200, {200, 200, 200, 200}},
        {"an effect without a mask leaves them", {BlendEffectType::Grey}, greys, 4, 200, {200, 200, 200, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint32_t> pixels(4, Argb(c.imageAlpha, 10, 20, 30));
        // The picture is one row of four pixels. A mask is one row as well, and an empty one is
        // passed as 0 x 0 so that its size agrees with its data.
        MaskPixels(c.effect, pixels, 4, 1, c.mask, c.maskWidth, c.mask.empty() ? 0 : 1);
        EXPECT_EQ(Alphas(pixels), c.expected);
        EXPECT_EQ(pixels[0] & 0x00FFFFFFu, 0x000A141Eu) << "colour kept";
    }
    EXPECT_FLOAT_EQ(reveal(0.3f).UnmaskedAlpha(), 0.3f) << "without a mask a reveal is a cross-fade";
    EXPECT_FLOAT_EQ(masked.UnmaskedAlpha(), 1.0f);
}

} // namespace
} // namespace orvel::platform::render
