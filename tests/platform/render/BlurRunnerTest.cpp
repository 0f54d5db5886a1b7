// The CPU blur: plans checked before they run, what one blit does to a picture, and the pictures by name;
// lists drawn offscreen, at once and in parts over frames.

#include "platform/render/BlurRunner.h"
#include "platform/core/Log.h"
#include "platform/render/RenderTextures.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvel::platform::render {
namespace {

// Shift 16 picks red and shift 0 blue, the two channels these tests follow.
int Channel(uint32_t argb, int shift) {
    return static_cast<int>((argb >> shift) & 0xFF);
}

// Red on the left half, blue on the right, opaque.
std::vector<uint32_t> Halves(int width, int height) {
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Rows lie one after another without padding, and the hard edge sits between columns
            // width / 2 - 1 and width / 2.
            pixels[static_cast<size_t>(y * width + x)] = x < width / 2 ? 0xFFFF0000u : 0xFF0000FFu;
        }
    }
    return pixels;
}

// Each plan breaks one rule: temporaries are named by their index, must have a size, must be
// written before they are read, and cannot be both ends of one blit. A refused plan must fail
// before any pixel of the target is written.
TEST(BlurRunnerTest, RefusesPlansThatCannotRun) {
    struct Case {
        const char* what;
        BlurPlan plan;
        const char* log;
    };
    // In the third case the first blit fills temporary 0, so the second breaks only the rule
    // against reading and writing the same one. In the first case the plan has a single temporary,
    // so index 1 is already past the end.
    const Case cases[] = {
        {"a temporary the plan does not have", {{{4, 4}}, {{.from = BlurBlit::kSource, .to = 1}}}, "does not have"},
        {"a temporary read before it is written",
         {{{4, 4}, {4, 4}}, {{.from = 1, .to = BlurBlit::kTarget}}},
         "read before"},
        {"a blit into the temporary it reads",
         {{{4, 4}}, {{.from = BlurBlit::kSource, .to = 0}, {.from = 0, .to = 0}}},
         "same temporary"},
        {"an empty temporary", {{{0, 4}}, {{.from = BlurBlit::kSource, .to = 0}}}, "temporary of 0 x 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint32_t> source(64, 0xFF112233u);
        std::vector<uint32_t> target(64, 0xFF000000u);
        log::Capture capture;
        BlurRunner runner;
        EXPECT_FALSE(runner.Run(source, {8, 8}, c.plan, target, {8, 8}));
        // The reason is logged exactly once, and its text tells which rule stopped the plan, so a
        // case cannot pass by failing for another reason.
        EXPECT_EQ(capture.Count(c.log), 1u);
        EXPECT_EQ(target, std::vector<uint32_t>(64, 0xFF000000u)) << "the target is left as it was";
    }
    // A picture blurred in place: only a blit straight from the one into the other is refused.
    std::vector<uint32_t> picture = Halves(8, 8);
    BlurRunner runner;
    // Source and target are the same pixels here, so a direct blit would read pixels it had
    // already overwritten.
    EXPECT_FALSE(
        runner.Run(picture, {8, 8}, {{}, {{.from = BlurBlit::kSource, .to = BlurBlit::kTarget}}}, picture, {8, 8}));
    // Going through temporary 0 works in place: the source is read to the end before the second
    // blit starts to write over it.
    EXPECT_TRUE(runner.Run(picture, {8, 8},
                           {{{4, 4}}, {{.from = BlurBlit::kSource, .to = 0}, {.from = 0, .to = BlurBlit::kTarget}}},
                           picture, {8, 8}));
}

// Calls Blit directly, without a plan. Only the red channel is given for the three probed pixels,
// since blue has to be the rest up to 255.
TEST(BlurRunnerTest, BlitResamplesTheCropAndBlursIt) {
    BlurRunner runner;
    const std::vector<uint32_t> halves = Halves(16, 8);
    struct Case {
        const char* what;
        UVBounds crop;
        PixelSize out;
        float offset;
        // Expected red of the leftmost pixel of a row, the one at half its width and the rightmost.
        int left, middle, right;
    };
    // The edge lies at column 8 of 16. Growing to 32 puts the centre of pixel 16 at 16.5 / 2 =
    // 8.25, which is 7.75 counted between pixel centres: a quarter of red column 7 and three
    // quarters of blue column 8, so 64. The right half is blurred by 2 and still has no red, so
    // samples must stop at the crop and not at the picture's border.
    const Case cases[] = {
        {"a 2:1 shrink averages pairs", {}, {8, 4}, 0, 255, 0, 0},
        {"the left half alone is red", {0, 0, 0.5f, 1}, {8, 8}, 0, 255, 255, 255},
        {"the right half alone is blue", {0.5f, 0, 1, 1}, {8, 8}, 2, 0, 0, 0},
        {"a blur mixes the border", {}, {8, 4}, 1, 255, 64, 0},  // a quarter of the red neighbour
        {"a grow keeps the sides", {}, {32, 16}, 0, 255, 64, 0}, // a quarter of the way into red
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint32_t> out(static_cast<size_t>(c.out.width) * static_cast<size_t>(c.out.height));
        runner.Blit(halves, {16, 8}, c.crop, out, c.out, c.offset);
        // Index of the first pixel of the middle row.
        const size_t row = static_cast<size_t>(c.out.height / 2) * static_cast<size_t>(c.out.width);
        EXPECT_EQ(Channel(out[row], 16), c.left);
        EXPECT_NEAR(Channel(out[row + static_cast<size_t>(c.out.width / 2)], 16), c.middle, 1);
        EXPECT_EQ(Channel(out[row + static_cast<size_t>(c.out.width) - 1], 16), c.right);
        for (uint32_t p : out) {
            ASSERT_EQ(p >> 24, 0xFFu) << "alpha stays whole";
            // Red and blue are rounded separately, so their sum may miss 255 by a little.
            ASSERT_NEAR(Channel(p, 16) + Channel(p, 0), 255, 2) << "red and blue only trade places";
        }
    }
}

// Averaging equal pixels must give back the same value to the bit, alpha included. An error of one
// level in a blit, or border samples taken as transparent, would show in the target after six
// blits.
TEST(BlurRunnerTest, UniformPictureStaysUniformThroughAPyramid) {
    const std::vector<uint32_t> source(100 * 60, 0x80336699u);
    std::vector<uint32_t> target(50 * 30);
    BlurPlan plan;
    // The sizes go down and up again. 25 x 15 does not halve evenly into 12 x 7, so the scale is
    // not exactly 2:1 at that step.
    plan.temporaries = {{50, 30}, {25, 15}, {12, 7}, {25, 15}, {50, 30}};
    // Each blit reads what the one before it wrote, so the order of this list matters: a temporary
    // read too early makes Run refuse the plan.
    plan.blits = {{.from = BlurBlit::kSource, .to = 0, .offset = 2.5f},
                  {.from = 0, .to = 1, .offset = 2.5f},
                  {.from = 1, .to = 2, .offset = 2.5f},
                  {.from = 2, .to = 3, .offset = 2.5f},
                  {.from = 3, .to = 4, .offset = 2.5f},
                  {.from = 4, .to = BlurBlit::kTarget, .offset = 2.5f}};
    BlurRunner runner;
    ASSERT_TRUE(runner.Run(source, {100, 60}, plan, target, {50, 30}));
    for (uint32_t p : target) {
        ASSERT_EQ(p, 0x80336699u);
    }
}

// One name stands for one shared picture. Acquire creates it or finds it, and Release drops the
// name without taking the picture from those who still hold it.
TEST(RenderTexturesTest, PicturesByNameKeepOrChangeTheirSize) {
    const auto first = RenderTextures::Acquire("Test/Picture", 4, 2);
    ASSERT_NE(first, nullptr);
    first->SetPixel(1, 1, 0xFF00FF00u);
    EXPECT_EQ(RenderTextures::Acquire("Test/Picture", 4, 2), first);
    EXPECT_EQ(first->GetPixel(1, 1), 0xFF00FF00u) << "the same size keeps the pixels";
    // Another size changes the same object instead of making a new one, so earlier holders see the
    // new size too, and the old pixels are gone.
    const auto resized = RenderTextures::Acquire("Test/Picture", 8, 8);
    EXPECT_EQ(resized, first);
    EXPECT_EQ(resized->Width(), 8);
    EXPECT_EQ(resized->GetPixel(1, 1), 0u);
    EXPECT_EQ(resized->Name(), "Test/Picture");
    EXPECT_EQ(RenderTextures::Acquire("", 4, 4), nullptr);
    // Pictures are reached by name without an instance of a registry, so the release also keeps
    // this one from staying behind for other tests.
    RenderTextures::Release("Test/Picture");
    EXPECT_EQ(RenderTextures::Get("Test/Picture"), nullptr);
    EXPECT_EQ(first->Width(), 8) << "a holder keeps it";
}

// An offscreen draw can happen in the middle of a screen frame: it has its own frame size and
// clear colour, and writes only to the buffer it is given.
TEST(OffscreenDrawTest, RendererDrawsAListIntoAPictureAndLeavesTheScreen) {
    auto renderer = Renderer::CreateHeadless(40, 20);
    ASSERT_NE(renderer, nullptr);
    // Creating the renderer is enough to make it the current offscreen drawer.
    EXPECT_EQ(OffscreenDrawer::Current(), renderer.get());
    renderer->BeginFrame(Color::Rgba(0, 255, 0));
    DrawList list;
    list.FillRect({10, 5, 10, 10}, Color::Rgba(255, 0, 0));
    std::vector<uint32_t> out(20 * 10);
    // The list is laid out in the 40 x 20 frame and the area picks what is copied out. Output
    // pixel 0 is frame pixel (5, 5), so the rectangle that starts at x = 10 begins at output pixel
    // 5.
    ASSERT_TRUE(renderer->DrawOffscreen(list, 40, 20, Color::Rgba(0, 0, 255), {5, 5, 20, 10}, out));
    EXPECT_EQ(out[0], 0xFF0000FFu) << "the clear colour";
    EXPECT_EQ(out[5], 0xFFFF0000u) << "the rectangle, seen from the area's corner";
    EXPECT_EQ(renderer->ReadPixels()[0], 0xFF00FF00u) << "the screen's frame is untouched";
    log::Capture capture;
    // The area would end at 30 + 20 = 50 in a frame 40 wide. It is refused with a log line, not
    // cropped.
    EXPECT_FALSE(renderer->DrawOffscreen(list, 40, 20, Color::Rgba(0, 0, 255), {30, 0, 20, 10}, out));
    EXPECT_EQ(capture.Count("is not inside"), 1u);
}

// A draw in parts gives the pixels of the draw at once, whatever the parts' budget, with the screen and other
// offscreen draws made between the parts: the parts never cut a clip or a layer open.
TEST(OffscreenDrawTest, ADrawInPartsGivesThePixelsOfTheDrawAtOnce) {
    constexpr int kWidth = 64;
    constexpr int kHeight = 48;
    auto renderer = Renderer::CreateHeadless(kWidth, kHeight);
    ASSERT_NE(renderer, nullptr);
    std::vector<uint32_t> gradient(8 * 8);
    for (size_t i = 0; i < gradient.size(); ++i) {
        const auto x = static_cast<uint32_t>(i % 8);
        const auto y = static_cast<uint32_t>(i / 8);
        // Alpha runs from 0x60 to 0xDE, so the sprites are translucent everywhere and a unit drawn
        // twice, left out or put in another order would change the result.
        gradient[i] = ((0x60u + 0x12u * x) << 24) | ((x * 32) << 16) | ((y * 32) << 8) | 0x80u;
    }
    renderer->UploadPixels("Test/Gradient", 8, 8, gradient, FilterMode::Bilinear);
    const MaskShape box{"Mask/NotLoaded", {20, 10, 16, 20}, {}, 0.0f};
    // The list splits into six units: a fill, a sprite, the clip with its contents, the mask
    // layer, the plain layer and the last sprite. What stands between a push or begin and its end
    // belongs to one unit.
    DrawList list;
    list.FillRect({0, 0, 40, 30}, Color::Rgba(200, 40, 40, 160));
    list.Sprite({.image = "Test/Gradient", .rect = {5, 3, 50, 37}});
    list.PushClip({10, 8, 20, 20});
    list.Sprite({.image = "Test/Gradient", .rect = {0, 0, 44, 40}, .tint = Color::Rgba(255, 255, 255, 180)});
    list.FillRect({12, 20, 40, 6}, Color::Rgba(20, 200, 20, 200));
    list.PopClip();
    list.BeginMask(std::vector<MaskShape>{box}, MaskMode::VisibleInside);
    list.Sprite({.image = "Test/Gradient", .rect = {8, 0, 56, 48}});
    list.EndLayer();
    list.BeginLayer(2.0f, 0.7f);
    list.FillRect({30, 20, 20, 20}, Color::Rgba(40, 40, 220));
    list.EndLayer();
    list.Sprite({.image = "Test/Gradient", .rect = {40, 30, 9, 9}, .flipX = true});
    const Color clear = Color::Rgba(10, 20, 30, 100);
    const FrameArea area{4, 2, 56, 44};
    std::vector<uint32_t> atOnce(static_cast<size_t>(area.width) * area.height);
    ASSERT_TRUE(renderer->DrawOffscreen(list, kWidth, kHeight, clear, area, atOnce));

    // Opaque yellow over the whole frame: if a part relied on pixels or state left on a shared
    // surface, this would show in the result.
    DrawList between;
    between.FillRect({0, 0, kWidth, kHeight}, Color::Rgba(255, 255, 0));
    std::vector<uint32_t> elsewhere(static_cast<size_t>(kWidth) * kHeight);
    struct Case {
        size_t budget;
        size_t parts; // the units a budget of one pixel cuts at: two fills and sprites, a clip, two layers
    };
    // A budget of one pixel is spent by any unit, so each gets a part of its own. The largest
    // takes the list in one go. For the two in between, 0 means that the count is not fixed, only
    // that there is more than one part.
    for (const Case c : {Case{1, 6}, Case{1500, 0}, Case{4000, 0}, Case{size_t{1} << 30, 1}}) {
        // The steps object carries the progress from call to call, so every run needs a new one,
        // along with a single output buffer for all its parts.
        OffscreenSteps steps{.list = list, .frameWidth = kWidth, .frameHeight = kHeight, .clear = clear, .area = area};
        std::vector<uint32_t> inParts(atOnce.size());
        size_t parts = 0;
        OffscreenStep step = OffscreenStep::More;
        // The limit of 100 ends the loop if a step never reports Done; the check after the loop
        // then fails.
        while (step == OffscreenStep::More && parts < 100) {
            step = renderer->DrawOffscreenStep(steps, c.budget, inParts);
            ++parts;
            // What a frame draws between the parts.
            renderer->BeginFrame(Color::Rgba(0, 0, 0));
            renderer->Draw(between);
            ASSERT_TRUE(renderer->DrawOffscreen(between, kWidth, kHeight, clear, {0, 0, kWidth, kHeight}, elsewhere));
            renderer->EndFrame();
        }
        ASSERT_EQ(step, OffscreenStep::Done) << "budget " << c.budget;
        // At the end the position has passed the last command, so nothing was left undrawn.
        EXPECT_EQ(steps.next, list.Size());
        if (c.parts > 0) {
            EXPECT_EQ(parts, c.parts) << "budget " << c.budget;
        } else {
            EXPECT_GT(parts, 1u) << "budget " << c.budget;
        }
        EXPECT_TRUE(inParts == atOnce) << "budget " << c.budget;
    }
    // The area reaches 30 + 40 = 70 in a frame 64 wide. The buffer of 400 does fit 40 x 10, so the
    // area alone is the reason to fail.
    OffscreenSteps outside{.list = list, .frameWidth = kWidth, .frameHeight = kHeight, .area = {30, 0, 40, 10}};
    log::Capture capture;
    std::vector<uint32_t> out(400);
    EXPECT_EQ(renderer->DrawOffscreenStep(outside, 1, out), OffscreenStep::Failed);
    EXPECT_EQ(capture.Count("is not inside"), 1u);
}

} // namespace
} // namespace orvel::platform::render
