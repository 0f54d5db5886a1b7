#include "platform/render/Renderer.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "support/ImageDiff.h"
#include "support/TempDir.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvel::platform::render {
namespace {

struct Rgb {
    int r, g, b;
};

class Frame {
public:
    Frame(std::vector<uint32_t> pixels, int width) : m_pixels(std::move(pixels)), m_width(width) {}
    Rgb At(int x, int y) const {
        const uint32_t p = m_pixels.at(static_cast<size_t>(y) * m_width + x);
        return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
    }
    // Bounding box of pixels that differ from `background` (empty rect when none).
    RectF Ink(Rgb background) const {
        int minX = m_width, minY = 1 << 30, maxX = -1, maxY = -1;
        const int height = static_cast<int>(m_pixels.size()) / m_width;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < m_width; ++x) {
                const Rgb c = At(x, y);
                if (c.r != background.r || c.g != background.g || c.b != background.b) {
                    minX = std::min(minX, x);
                    minY = std::min(minY, y);
                    maxX = std::max(maxX, x);
                    maxY = std::max(maxY, y);
                }
            }
        }
        if (maxX < 0) {
            return {};
        }
        return {static_cast<float>(minX), static_cast<float>(minY), static_cast<float>(maxX - minX + 1),
                static_cast<float>(maxY - minY + 1)};
    }

private:
    std::vector<uint32_t> m_pixels;
    int m_width;
};

::testing::AssertionResult RgbNear(Rgb c, int r, int g, int b, int tolerance) {
    if (std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "pixel (" << c.r << ", " << c.g << ", " << c.b << "), expected (" << r
                                         << ", " << g << ", " << b << ") within " << tolerance;
}

Frame Render(Renderer& renderer, const DrawList& list, Color clear = Color::Black()) {
    renderer.BeginFrame(clear);
    renderer.Draw(list);
    Frame frame(renderer.ReadPixels(), renderer.Width());
    renderer.EndFrame();
    return frame;
}

// PNG bytes of a small image whose pixels are given row by row (0xAARRGGBB).
std::string MakePng(int w, int h, std::vector<uint32_t> argb) {
    test::TempDir dir;
    test::PixelImage image{w, h, std::move(argb)};
    EXPECT_TRUE(test::SavePng(image, dir / "image.png"));
    return ReadWholeFile(dir / "image.png").value_or("");
}

std::span<const std::byte> Bytes(const std::string& s) {
    return std::as_bytes(std::span(s.data(), s.size()));
}

TEST(RenderRendererTest, RectsBlendAndNestedClipsIntersect) {
    auto renderer = Renderer::CreateHeadless(40, 40);
    ASSERT_NE(renderer, nullptr);
    EXPECT_TRUE(renderer->IsHeadless());
    DrawList list;
    list.FillRect({0, 0, 40, 40}, Color::Rgba(255, 0, 0));
    list.PushClip({10, 10, 20, 20});
    list.PushClip({15, 15, 30, 30}); // effective: 15..30
    list.FillRect({0, 0, 40, 40}, Color::Rgba(0, 255, 0));
    list.PopClip();
    list.FillRect({0, 0, 40, 40}, Color::Rgba(0, 0, 255, 128)); // inside the first clip only
    list.PopClip();
    const Frame frame = Render(*renderer, list);

    EXPECT_TRUE(RgbNear(frame.At(5, 5), 255, 0, 0, 0));
    EXPECT_TRUE(RgbNear(frame.At(35, 35), 255, 0, 0, 0));
    EXPECT_TRUE(RgbNear(frame.At(12, 12), 127, 0, 128, 2));
    EXPECT_TRUE(RgbNear(frame.At(20, 20), 0, 127, 128, 2));
    EXPECT_TRUE(RgbNear(frame.At(32, 32), 255, 0, 0, 0)) << "outside the first clip";
}

TEST(RenderRendererTest, AnEmptyClipHidesEverythingInside) {
    // SDL treats an empty clip rect as "no clipping"; the renderer must not.
    auto renderer = Renderer::CreateHeadless(20, 20);
    const RectF empties[] = {{5, 5, 0, 0}, {50, 50, 10, 10}};
    for (const RectF& clip : empties) {
        DrawList list;
        list.PushClip({0, 0, 20, 20});
        list.PushClip(clip);
        list.FillRect({0, 0, 20, 20}, Color::White());
        list.Sprite({.image = "Missing", .rect = {0, 0, 20, 20}});
        list.Text({.text = "x", .rect = {0, 0, 20, 20}, .fontSize = 16, .color = Color::White()});
        list.PopClip();
        list.PopClip();
        const Frame frame = Render(*renderer, list);
        EXPECT_TRUE(frame.Ink({0, 0, 0}).IsEmpty());
    }
}

TEST(RenderRendererTest, SpritesDrawLoadedImagesTintedAndPlaceholdersOtherwise) {
    auto renderer = Renderer::CreateHeadless(60, 30);
    // 2 x 1: red, white.
    const std::string png = MakePng(2, 1, {0xFFFF0000u, 0xFFFFFFFFu});
    ASSERT_TRUE(renderer->LoadImage("UI/Pair", Bytes(png)));
    EXPECT_TRUE(renderer->HasImage("UI/Pair"));
    EXPECT_EQ(renderer->ImageSize("UI/Pair"), (SizeF{2, 1}));

    DrawList list;
    list.Sprite({.image = "UI/Pair", .rect = {0, 0, 10, 10}, .source = {0, 0, 1, 1}});
    list.Sprite(
        {.image = "UI/Pair", .rect = {10, 0, 10, 10}, .source = {1, 0, 1, 1}, .tint = Color::Rgba(255, 128, 0)});
    list.Sprite({.image = "UI/Pair", .rect = {0, 10, 20, 10}, .flipX = true}); // white left, red right
    list.Sprite({.image = "UI/NotLoaded", .rect = {30, 0, 30, 30}, .tint = Color::Rgba(40, 40, 200)});
    const Frame frame = Render(*renderer, list);

    EXPECT_TRUE(RgbNear(frame.At(5, 5), 255, 0, 0, 0));
    EXPECT_TRUE(RgbNear(frame.At(15, 5), 255, 128, 0, 1));
    EXPECT_TRUE(RgbNear(frame.At(1, 15), 255, 255, 255, 0));
    EXPECT_TRUE(RgbNear(frame.At(18, 15), 255, 0, 0, 0));
    // Placeholder: tint fill, darker outline, a light label on the dark fill.
    EXPECT_TRUE(RgbNear(frame.At(32, 3), 40, 40, 200, 0));
    EXPECT_TRUE(RgbNear(frame.At(30, 0), 20, 20, 100, 0));
    int labelPixels = 0;
    for (int y = 1; y < 29; ++y) {
        for (int x = 31; x < 59; ++x) {
            labelPixels += frame.At(x, y).r > 120 ? 1 : 0;
        }
    }
    EXPECT_GT(labelPixels, 5);

    renderer->UnloadImage("UI/Pair");
    EXPECT_FALSE(renderer->HasImage("UI/Pair"));
    EXPECT_EQ(renderer->ImageSize("UI/Pair"), (SizeF{0, 0}));
}

// 4 x 4 pixels of one colour under `name`, uploaded now; its reload makes them again and counts the calls.
void UploadReloadable(Renderer& renderer, const std::string& name, uint32_t argb, int& reloads) {
    const std::vector<uint32_t> pixels(16, argb);
    renderer.UploadPixels(name, 4, 4, pixels, FilterMode::Point);
    renderer.SetImageReload(name, [name, pixels, &reloads](std::string&) {
        ++reloads;
        auto texture = std::make_unique<Texture2D>(4, 4, false, name);
        texture->SetPixels(pixels);
        return texture;
    });
}

// One frame drawing each of `images` as a 4 x 4 sprite side by side.
Frame DrawImages(Renderer& renderer, const std::vector<std::string>& images) {
    DrawList list;
    float x = 0;
    for (const std::string& image : images) {
        list.Sprite({.image = image, .rect = {x, 0, 4, 4}});
        x += 4;
    }
    return Render(renderer, list);
}

TEST(RenderRendererTest, IdleImagesPastTheBudgetAreLetGoDrawnLongestAgoFirst) {
    // A, B and C are drawn once each, in that order, then idle; D is drawn every frame; E has no reload.
    // Each image is 64 bytes. Counting the screen's own, D and E (128 bytes) come off the budget first.
    struct Case {
        size_t budget;
        bool countsScreen;
        std::vector<std::string> letGo;
    };
    const std::vector<Case> cases = {
        {192, false, {}},
        {191, false, {"A"}},
        {128, false, {"A"}},
        {64, false, {"A", "B"}},
        {0, false, {"A", "B", "C"}},
        {320, true, {}},
        {319, true, {"A"}},
        {192, true, {"A", "B"}},
        {128, true, {"A", "B", "C"}},
        {64, true, {"A", "B", "C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.budget << (c.countsScreen ? " counting the screen's" : ""));
        auto renderer = Renderer::CreateHeadless(20, 4);
        renderer->SetTextureBudget({.bytes = c.budget, .idleFrames = 4, .countsScreen = c.countsScreen});
        int reloads = 0;
        for (const char* name : {"A", "B", "C", "D"}) {
            UploadReloadable(*renderer, name, 0xFF00FF00u, reloads);
        }
        const std::vector<uint32_t> plain(16, 0xFF0000FFu);
        renderer->UploadPixels("E", 4, 4, plain, FilterMode::Point);
        DrawImages(*renderer, {"A", "D"});
        DrawImages(*renderer, {"B", "D"});
        DrawImages(*renderer, {"C", "D"});
        for (int frame = 0; frame < 6; ++frame) {
            DrawImages(*renderer, {"D"});
        }
        std::vector<std::string> letGo;
        for (const char* name : {"A", "B", "C", "D", "E"}) {
            EXPECT_EQ(renderer->IsImageLetGo(name), !renderer->HasImage(name)) << name;
            if (renderer->IsImageLetGo(name)) {
                letGo.emplace_back(name);
                EXPECT_EQ(renderer->ImageSize(name), (SizeF{4, 4})) << "a let-go image keeps its size for layout";
            }
        }
        EXPECT_EQ(letGo, c.letGo);
        EXPECT_EQ(renderer->ImageBytes(), (5 - c.letGo.size()) * 64u);
        EXPECT_EQ(reloads, 0);
    }
}

// Once a full screen paints the whole frame opaque, an image drawn before it and by no draw since is idle at
// once, however few frames ago it was drawn; what the full screen draws, images uploaded but never drawn yet,
// and everything while no full screen is up keep the idle frames.
TEST(RenderRendererTest, ImagesNoDrawUsedSinceAFullScreenOpenedAreIdleAtOnce) {
    const std::vector<uint32_t> opaque(32, 0xFF2040A0u);
    const std::vector<uint32_t> seeThrough(32, 0x802040A0u);
    struct Case {
        const char* what;
        const std::vector<uint32_t>& screen; // the 8 x 4 picture drawn over the whole frame
        std::vector<std::string> letGo;
    };
    const Case cases[] = {
        {"an opaque full screen", opaque, {"Main"}},
        {"a see-through one covers nothing", seeThrough, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto renderer = Renderer::CreateHeadless(8, 4);
        renderer->SetTextureBudget({.bytes = 0, .idleFrames = 100});
        int reloads = 0;
        for (const char* name : {"Main", "Ahead", "Popup"}) {
            UploadReloadable(*renderer, name, 0xFF00FF00u, reloads);
        }
        renderer->UploadPixels("Screen", 8, 4, c.screen, FilterMode::Point);
        renderer->SetImageReload("Screen", [&c](std::string&) {
            auto texture = std::make_unique<Texture2D>(8, 4, false, "Screen");
            texture->SetPixels(c.screen);
            return texture;
        });
        DrawImages(*renderer, {"Main"});
        // The full screen opens; "Ahead" was uploaded for it and is not drawn yet.
        for (int frame = 0; frame < 3; ++frame) {
            DrawList list;
            list.Sprite({.image = "Screen", .rect = {0, 0, 8, 4}});
            list.Sprite({.image = "Popup", .rect = {2, 0, 4, 4}});
            Render(*renderer, list);
        }
        std::vector<std::string> letGo;
        for (const char* name : {"Main", "Ahead", "Popup", "Screen"}) {
            if (renderer->IsImageLetGo(name)) {
                letGo.emplace_back(name);
            }
        }
        EXPECT_EQ(letGo, c.letGo);
    }

    // A full screen that gives way to another: what only the first drew goes, and the screen under both
    // comes back when drawn.
    auto renderer = Renderer::CreateHeadless(8, 4);
    renderer->SetTextureBudget({.bytes = 0, .idleFrames = 100});
    int reloads = 0;
    for (const char* name : {"Main", "First", "Second", "OnFirst"}) {
        UploadReloadable(*renderer, name, 0xFF00FF00u, reloads);
    }
    const auto drawFull = [&](const char* screen, const char* over) {
        DrawList list;
        list.Sprite({.image = screen, .rect = {0, 0, 8, 4}});
        if (over != nullptr) {
            list.Sprite({.image = over, .rect = {0, 0, 4, 4}});
        }
        Render(*renderer, list);
    };
    DrawImages(*renderer, {"Main"});
    drawFull("First", "OnFirst");
    drawFull("First", "OnFirst");
    EXPECT_TRUE(renderer->IsImageLetGo("Main"));
    drawFull("Second", nullptr);
    drawFull("Second", nullptr);
    EXPECT_TRUE(renderer->IsImageLetGo("First"));
    EXPECT_TRUE(renderer->IsImageLetGo("OnFirst"));
    EXPECT_FALSE(renderer->IsImageLetGo("Second"));
    DrawImages(*renderer, {"Main"});
    EXPECT_TRUE(renderer->HasImage("Main"));
    EXPECT_EQ(reloads, 1);
}

TEST(RenderRendererTest, ALetGoImageIsMadeAgainWhenDrawnAndKeptPixelsCountAsDrawn) {
    auto renderer = Renderer::CreateHeadless(8, 4);
    renderer->SetTextureBudget({.bytes = 0, .idleFrames = 2});
    int reloads = 0;
    UploadReloadable(*renderer, "Kept", 0xFFFF0000u, reloads);
    UploadReloadable(*renderer, "Back", 0xFF00FF00u, reloads);
    // The same list frame after frame: after its first frame the software renderer keeps its pixels
    // instead of drawing it again, and its images are still in use.
    const Frame first = DrawImages(*renderer, {"Kept", "Back"});
    for (int frame = 0; frame < 5; ++frame) {
        DrawImages(*renderer, {"Kept", "Back"});
    }
    ASSERT_EQ(renderer->RedrawnPixels(), 0u);
    EXPECT_EQ(reloads, 0) << "neither was let go while its pixels were kept";
    EXPECT_TRUE(renderer->HasImage("Kept"));
    EXPECT_TRUE(renderer->HasImage("Back"));

    for (int frame = 0; frame < 3; ++frame) {
        DrawImages(*renderer, {"Kept"});
    }
    ASSERT_TRUE(renderer->IsImageLetGo("Back"));
    const Frame again = DrawImages(*renderer, {"Kept", "Back"});
    EXPECT_EQ(reloads, 1);
    EXPECT_TRUE(renderer->HasImage("Back"));
    for (int x = 0; x < 8; ++x) {
        EXPECT_TRUE(RgbNear(again.At(x, 2), first.At(x, 2).r, first.At(x, 2).g, first.At(x, 2).b, 0)) << x;
    }
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(renderer->ReadImagePixels("Back", pixels));
    EXPECT_EQ(pixels, std::vector<uint32_t>(16, 0xFF00FF00u));

    // Read back (a capture) while let go: made again too. A new upload ends the reload: never let go.
    for (int frame = 0; frame < 3; ++frame) {
        DrawImages(*renderer, {"Kept"});
    }
    ASSERT_TRUE(renderer->IsImageLetGo("Back"));
    ASSERT_TRUE(renderer->ReadImagePixels("Back", pixels));
    EXPECT_EQ(reloads, 2);
    renderer->UploadPixels("Back", 4, 4, pixels, FilterMode::Point);
    for (int frame = 0; frame < 4; ++frame) {
        DrawImages(*renderer, {"Kept"});
    }
    EXPECT_TRUE(renderer->HasImage("Back"));
    renderer->UnloadImage("Kept");
    EXPECT_FALSE(renderer->IsImageLetGo("Kept"));
}

TEST(RenderRendererTest, AnImageThatCannotBeMadeAgainDrawsAsThePlaceholderWithOneErrorLine) {
    struct Case {
        const char* what;
        int width;        // of the pixels the reload makes; 0: it fails
        const char* line; // in the error line
    };
    const Case cases[] = {
        {"the reload fails", 0, "file gone"},
        {"the pixels changed size", 3, "3 x 4 pixels where it had 4 x 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto renderer = Renderer::CreateHeadless(16, 16);
        renderer->SetTextureBudget({.bytes = 0, .idleFrames = 1});
        const std::vector<uint32_t> pixels(16, 0xFF00FF00u);
        renderer->UploadPixels("Gone", 4, 4, pixels, FilterMode::Point);
        renderer->SetImageReload("Gone", [width = c.width](std::string& error) -> std::unique_ptr<Texture2D> {
            if (width == 0) {
                error = "file gone";
                return nullptr;
            }
            return std::make_unique<Texture2D>(width, 4, false);
        });
        Render(*renderer, DrawList{});
        Render(*renderer, DrawList{});
        ASSERT_TRUE(renderer->IsImageLetGo("Gone"));

        log::Capture capture;
        DrawList list;
        list.Sprite({.image = "Gone", .rect = {0, 0, 16, 16}, .tint = Color::Rgba(40, 40, 200)});
        Frame frame = Render(*renderer, list);
        for (int more = 0; more < 3; ++more) {
            frame = Render(*renderer, list);
        }
        EXPECT_EQ(capture.Count("Gone"), 1u) << "one error line, not one a frame";
        EXPECT_TRUE(capture.Contains(c.line, log::Level::Error));
        EXPECT_FALSE(renderer->HasImage("Gone"));
        EXPECT_FALSE(renderer->IsImageLetGo("Gone"));
        EXPECT_TRUE(RgbNear(frame.At(2, 2), 40, 40, 200, 0)) << "the placeholder's fill";
    }
}

TEST(RenderRendererTest, BlendEffectsRecolourOrBlendTheImageOverWhatLiesBelow) {
    auto renderer = Renderer::CreateHeadless(20, 10);
    const std::vector<uint32_t> orange(4, 0xFFC86432u); // (200, 100, 50), 2 x 2
    renderer->UploadPixels("FX/Orange", 2, 2, orange, FilterMode::Point);
    auto hsc = [](float hue, float saturation, float contrast) {
        return BlendEffect{BlendEffectType::HueSaturationContrast, hue, saturation, contrast};
    };
    BlendEffect midtoneTint = *BlendEffect::Named("UI/Custom");
    midtoneTint.midtones = {0.5f, 1, 1};
    struct Case {
        const char* what;
        BlendEffect effect;
        Rgb expected;
    };
    // Drawn over grey (100, 100, 100).
    const Case cases[] = {
        {"normal", {}, {200, 100, 50}},
        {"additive", {BlendEffectType::Additive}, {255, 200, 150}},
        {"multiply", {BlendEffectType::Multiply}, {78, 39, 20}},
        {"grey: the luminance", {BlendEffectType::Grey}, {124, 124, 124}},
        {"hue half a turn", hsc(180, 1, 1), {48, 148, 198}},
        {"no saturation", hsc(0, 0, 1), {124, 124, 124}},
        {"double contrast", hsc(0, 1, 2), {255, 73, 0}},
        {"as drawn", hsc(0, 1, 1), {200, 100, 50}},
        {"colour adjustment: a midtone tinted", midtoneTint, {100, 100, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList list;
        list.Sprite({.image = "FX/Orange", .rect = {0, 0, 10, 10}, .effect = c.effect});
        const Vertex quad[6] = {{{10, 0}, {}, {0, 0}}, {{20, 0}, {}, {1, 0}},  {{20, 10}, {}, {1, 1}},
                                {{10, 0}, {}, {0, 0}}, {{20, 10}, {}, {1, 1}}, {{10, 10}, {}, {0, 1}}};
        list.Mesh({.vertices = quad, .texture = "FX/Orange", .effect = c.effect});
        const Frame frame = Render(*renderer, list, Color::Rgba(100, 100, 100));
        EXPECT_TRUE(RgbNear(frame.At(5, 5), c.expected.r, c.expected.g, c.expected.b, 2)) << "sprite";
        EXPECT_TRUE(RgbNear(frame.At(15, 5), c.expected.r, c.expected.g, c.expected.b, 2)) << "mesh";
    }

    // A recoloured copy follows new pixels of its image; the image itself is left as it was.
    renderer->UploadPixels("FX/Orange", 2, 2, std::vector<uint32_t>(4, 0xFF0000FFu), FilterMode::Point);
    DrawList list;
    list.Sprite({.image = "FX/Orange", .rect = {0, 0, 10, 10}, .effect = {BlendEffectType::Grey}});
    list.Sprite({.image = "FX/Orange", .rect = {10, 0, 10, 10}});
    const Frame frame = Render(*renderer, list);
    EXPECT_TRUE(RgbNear(frame.At(5, 5), 29, 29, 29, 1));
    EXPECT_TRUE(RgbNear(frame.At(15, 5), 0, 0, 255, 0));
}

TEST(RenderRendererTest, RevealsDrawTheSpritesPartThroughItsMaskOrCrossFade) {
    auto renderer = Renderer::CreateHeadless(20, 10);
    // An atlas of two 2 x 2 parts: red on the left, blue on the right.
    std::vector<uint32_t> atlas(8);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            atlas[static_cast<size_t>(y * 4 + x)] = x < 2 ? 0xFFFF0000u : 0xFF0000FFu;
        }
    }
    renderer->UploadPixels("Look/Atlas", 4, 2, atlas, FilterMode::Point);
    renderer->UploadPixels("Look/Mask", 2, 1, std::vector<uint32_t>{0xFF000000u, 0xFFFFFFFFu}, FilterMode::Point);
    const auto reveal = [](float amount) {
        BlendEffect effect = *BlendEffect::Named("Reveal");
        effect.reveal = amount;
        return effect;
    };
    const auto draw = [&](const BlendEffect& effect, std::string_view mask) {
        DrawList list;
        list.Sprite({.image = "Look/Atlas",
                     .rect = {0, 0, 10, 10},
                     .source = {0, 0, 2, 2},
                     .effect = effect,
                     .effectMask = mask});
        const Vertex quad[6] = {{{10, 0}, {}, {0, 0}}, {{20, 0}, {}, {0.5f, 0}},  {{20, 10}, {}, {0.5f, 1}},
                                {{10, 0}, {}, {0, 0}}, {{20, 10}, {}, {0.5f, 1}}, {{10, 10}, {}, {0, 1}}};
        list.Mesh({.vertices = quad, .texture = "Look/Atlas", .effect = effect, .effectMask = mask});
        return Render(*renderer, list, Color::Rgba(100, 100, 100));
    };
    struct Case {
        const char* what;
        BlendEffect effect;
        std::string_view mask;
        Rgb left, right;         // of the sprite: the mask spans the red part it draws
        Rgb meshLeft, meshRight; // of the mesh: the mask spans the whole atlas
    };
    const Rgb red{255, 0, 0};
    const Rgb grey{100, 100, 100};
    const Case cases[] = {
        {"half revealed through the mask", reveal(0.5f), "Look/Mask", red, grey, red, red},
        {"nothing revealed", reveal(0), "Look/Mask", grey, grey, grey, grey},
        {"all revealed", reveal(1), "Look/Mask", red, red, red, red},
        {"no mask: a cross-fade", reveal(0.25f), "", {139, 75, 75}, {139, 75, 75}, {139, 75, 75}, {139, 75, 75}},
        {"a mask not loaded: a cross-fade",
         reveal(0.25f),
         "Look/Missing",
         {139, 75, 75},
         {139, 75, 75},
         {139, 75, 75},
         {139, 75, 75}},
        // The mesh draws the red half of the atlas, where the mask stretched over all of it is 0 and 0.25.
        {"masked", *BlendEffect::Named("Masked"), "Look/Mask", grey, red, grey, {139, 75, 75}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Frame frame = draw(c.effect, c.mask);
        EXPECT_TRUE(RgbNear(frame.At(2, 5), c.left.r, c.left.g, c.left.b, 2)) << "sprite, left";
        EXPECT_TRUE(RgbNear(frame.At(7, 5), c.right.r, c.right.g, c.right.b, 2)) << "sprite, right";
        EXPECT_TRUE(RgbNear(frame.At(11, 5), c.meshLeft.r, c.meshLeft.g, c.meshLeft.b, 2)) << "mesh, left";
        EXPECT_TRUE(RgbNear(frame.At(18, 5), c.meshRight.r, c.meshRight.g, c.meshRight.b, 2)) << "mesh, right";
    }

    // A reveal running through many values keeps a few copies, and the copy follows a new mask.
    for (int i = 0; i <= 40; ++i) {
        draw(reveal(static_cast<float>(i) / 40.0f), "Look/Mask");
    }
    EXPECT_LE(renderer->BakedCopies(), 6u);
    renderer->UploadPixels("Look/Mask", 2, 1, std::vector<uint32_t>{0xFFFFFFFFu, 0xFF000000u}, FilterMode::Point);
    const Frame turned = draw(reveal(0.5f), "Look/Mask");
    EXPECT_TRUE(RgbNear(turned.At(2, 5), 100, 100, 100, 2));
    EXPECT_TRUE(RgbNear(turned.At(7, 5), 255, 0, 0, 2));
    renderer->UnloadImage("Look/Atlas");
    EXPECT_EQ(renderer->BakedCopies(), 0u) << "copies go with their image";
}

TEST(RenderRendererTest, BytesThatAreNotAnImageAreRefusedWithALogLine) {
    auto renderer = Renderer::CreateHeadless(8, 8);
    log::Capture capture;
    const std::string junk = "not a png at all";
    EXPECT_FALSE(renderer->LoadImage("UI/Junk", Bytes(junk)));
    EXPECT_FALSE(renderer->LoadImage("UI/Empty", {}));
    EXPECT_FALSE(renderer->HasImage("UI/Junk"));
    EXPECT_TRUE(capture.Contains("image UI/Junk is not readable", log::Level::Error));
}

TEST(RenderRendererTest, MeshesDrawVertexColoursAndTextures) {
    auto renderer = Renderer::CreateHeadless(40, 20);
    const std::string png = MakePng(1, 1, {0xFF00FF00u});
    ASSERT_TRUE(renderer->LoadImage("Tex", Bytes(png)));
    const Color red = Color::Rgba(255, 0, 0);
    const std::vector<Vertex> quad = {
        {{0, 0}, red, {0, 0}}, {{20, 0}, red, {1, 0}}, {{20, 20}, red, {1, 1}}, {{0, 20}, red, {0, 1}}};
    const std::vector<int> indices = {0, 1, 2, 0, 2, 3};
    std::vector<Vertex> textured = quad;
    for (Vertex& v : textured) {
        v.position.x += 20;
        v.color = Color::White();
    }
    DrawList list;
    list.Mesh({.vertices = quad, .indices = indices});
    list.Mesh({.vertices = textured, .indices = indices, .texture = "Tex"});
    const Frame frame = Render(*renderer, list);
    EXPECT_TRUE(RgbNear(frame.At(10, 10), 255, 0, 0, 0));
    EXPECT_TRUE(RgbNear(frame.At(30, 10), 0, 255, 0, 0));
}

// Pixels (0xAARRGGBB) of a w x h image: a ramp with translucent texels, different for each `seed`.
std::vector<uint32_t> Ramp(int w, int h, uint32_t seed) {
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (size_t i = 0; i < pixels.size(); ++i) {
        const uint32_t alpha = i % 3 == 0 ? 0x80u : 0xFFu;
        pixels[i] = (alpha << 24) | ((static_cast<uint32_t>(i) * 0x2F1B37u + seed * 0x51u) & 0xFFFFFFu);
    }
    return pixels;
}

// Pixels that differ between two frames of one size (all of them when the sizes differ).
size_t DifferingPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    if (a.size() != b.size()) {
        return std::max(a.size(), b.size());
    }
    size_t differing = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        differing += a[i] != b[i] ? 1 : 0;
    }
    return differing;
}

// SDL's own software renderer on a surface of its own, for the pixels SDL itself draws a frame with.
class SdlCanvas {
public:
    SdlCanvas(int width, int height)
        : m_width(width), m_height(height),
          m_surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
          m_sdl(SDL_CreateSoftwareRenderer(m_surface)) {}
    ~SdlCanvas() {
        for (SDL_Texture* texture : m_textures) {
            SDL_DestroyTexture(texture);
        }
        SDL_DestroyRenderer(m_sdl);
        SDL_FreeSurface(m_surface);
    }
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    SDL_Renderer* Sdl() const { return m_sdl; }
    // A blended texture of the pixels (0xAARRGGBB, w x h), kept as long as the canvas.
    SDL_Texture* Texture(const std::vector<uint32_t>& pixels, int w, int h) {
        SDL_Texture* texture = SDL_CreateTexture(m_sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        m_textures.push_back(texture);
        return texture;
    }
    std::vector<uint32_t> Pixels() const {
        std::vector<uint32_t> pixels(static_cast<size_t>(m_width) * static_cast<size_t>(m_height));
        SDL_RenderReadPixels(m_sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), m_width * 4);
        return pixels;
    }

private:
    int m_width;
    int m_height;
    SDL_Surface* m_surface;
    SDL_Renderer* m_sdl;
    std::vector<SDL_Texture*> m_textures;
};

// A frame draws again only where its list draws differently from the last frame's; every frame must match
// what a renderer that draws everything makes of the same list.
TEST(RenderRendererTest, OnlyTheChangedRegionsAreDrawnAgainWithTheSamePixels) {
    constexpr int kW = 160;
    constexpr int kH = 128;
    constexpr size_t kWhole = size_t{kW} * kH;
    struct Scene {
        Color clear = Color::Rgba(10, 10, 20);
        uint32_t cellSeed = 1;
        RectF chip{90.5f, 70, 13, 13};
        Color chipTint = Color::White();
        const char* score = "12";
        bool panel = false;
        RectF maskShape{8, 90, 30, 20};
        RectF meshClip{1, 1, 50, 40};
        bool blur = false;
        bool secondList = false;
        Color dot = Color::Rgba(0, 90, 0);
    };
    const std::vector<Vertex> cells = {{{2.5f, 3.25f}, Color::White(), {0, 0}},
                                       {{40.75f, 3.25f}, Color::White(), {1, 0}},
                                       {{40.75f, 30.5f}, Color::Rgba(200, 180, 255, 220), {1, 1}},
                                       {{2.5f, 30.5f}, Color::White(), {0, 1}}};
    const std::vector<int> indices = {0, 1, 2, 0, 2, 3};
    const auto build = [&](const Scene& scene) {
        DrawList list;
        list.FillRect({0, 0, kW, kH}, Color::Rgba(40, 30, 60));
        // Stretched, and cut by a clip: both sample differently when clipped to a region.
        list.Sprite({.image = "BG", .rect = {-0.4f, 0, kW + 0.8f, kH}});
        list.PushClip({0, 0, 150, 120});
        list.Sprite({.image = "BG", .rect = {100, 10, 70, 30}, .tint = Color::Rgba(255, 255, 255, 160)});
        list.PopClip();
        list.FillRect({110, 20, 4, 4}, scene.dot);
        list.PushClip(scene.meshClip);
        list.Mesh({.vertices = cells, .indices = indices, .texture = "Cells"});
        list.PopClip();
        list.Sprite({.image = "Chip", .rect = {60, 40, 17, 11}, .rotation = 20});
        if (scene.blur) {
            list.BeginLayer(2, 0.75f);
            list.FillRect({120, 50, 12, 12}, Color::Rgba(255, 220, 120, 200));
            list.EndLayer();
        }
        const MaskShape shape{.rect = scene.maskShape};
        list.BeginMask(std::span(&shape, 1), MaskMode::VisibleInside);
        list.Sprite({.image = "Chip", .rect = {0, 85, 50, 30}});
        list.EndLayer();
        list.Text({.text = scene.score,
                   .rect = {100, 90, 30, 20},
                   .fontSize = 12,
                   .color = Color::White(),
                   .hAlign = HAlign::Center});
        list.Sprite({.image = "Chip", .rect = scene.chip, .tint = scene.chipTint});
        if (scene.panel) {
            list.FillRect({80, 60, 40, 40}, Color::Rgba(0, 0, 0, 120));
            list.Sprite({.image = "Chip", .rect = {84, 64, 31, 31}, .tint = Color::Rgba(255, 255, 255, 200)});
        }
        return list;
    };
    const auto uploadCells = [&](Renderer& renderer, const Scene& scene) {
        renderer.UploadPixels("Cells", 8, 8, Ramp(8, 8, scene.cellSeed), FilterMode::Bilinear);
    };
    const auto upload = [&](Renderer& renderer, const Scene& scene) {
        renderer.UploadPixels("BG", 16, 12, Ramp(16, 12, 7), FilterMode::Bilinear);
        uploadCells(renderer, scene);
        renderer.UploadPixels("Chip", 5, 5, Ramp(5, 5, 3), FilterMode::Bilinear);
    };
    const auto frame = [&](Renderer& renderer, const Scene& scene) {
        renderer.BeginFrame(scene.clear);
        renderer.Draw(build(scene));
        if (scene.secondList) {
            DrawList over;
            over.FillRect({0, 0, 20, 20}, Color::Rgba(0, 200, 0, 128));
            renderer.Draw(over);
        }
        std::vector<uint32_t> pixels = renderer.ReadPixels();
        renderer.EndFrame();
        return pixels;
    };

    enum class Redrawn { Nothing, Part, Whole };
    enum class Upload { None, Cells, All };
    struct Step {
        const char* what;
        std::function<void(Scene&)> change;
        Upload reupload;
        Redrawn redrawn;
    };
    const Step steps[] = {
        {"the first frame draws everything", [](Scene&) {}, Upload::None, Redrawn::Whole},
        {"the same list again", [](Scene&) {}, Upload::None, Redrawn::Nothing},
        {"the chip moved", [](Scene& s) { s.chip.x = 92.25f; }, Upload::None, Redrawn::Part},
        // Drawn over the same whole pixels.
        {"the chip moved and grew inside its rounded edges", [](Scene& s) { s.chip = {92.4f, 69.8f, 12.9f, 13.3f}; },
         Upload::None, Redrawn::Nothing},
        {"the chip moved across a region's edge", [](Scene& s) { s.chip = {60, 100, 13, 13}; }, Upload::None, Redrawn::Part},
        {"the chip took a tint", [](Scene& s) { s.chipTint = Color::Rgba(255, 100, 100, 180); }, Upload::None, Redrawn::Part},
        {"a dot on the clipped banner changed", [](Scene& s) { s.dot = Color::Rgba(0, 200, 0); }, Upload::None,
         Redrawn::Part},
        {"the score changed", [](Scene& s) { s.score = "137"; }, Upload::None, Redrawn::Part},
        {"the score grew past its box", [](Scene& s) { s.score = "99 999 999"; }, Upload::None, Redrawn::Part},
        {"the score shrank back", [](Scene& s) { s.score = "137"; }, Upload::None, Redrawn::Part},
        {"a panel opened over the chip", [](Scene& s) { s.panel = true; }, Upload::None, Redrawn::Part},
        {"the panel closed", [](Scene& s) { s.panel = false; }, Upload::None, Redrawn::Part},
        {"the mask's shape moved", [](Scene& s) { s.maskShape.x = 15; }, Upload::None, Redrawn::Part},
        {"the mesh's clip narrowed", [](Scene& s) { s.meshClip.w = 31; }, Upload::None, Redrawn::Part},
        {"the cells' image changed under the same name", [](Scene& s) { s.cellSeed = 2; }, Upload::Cells, Redrawn::Part},
        // A blur reaches every pixel under its clip.
        {"a blurred layer appeared", [](Scene& s) { s.blur = true; }, Upload::None, Redrawn::Whole},
        {"the chip moved under the blurred layer's reach", [](Scene& s) { s.chip.x = 100; }, Upload::None, Redrawn::Part},
        {"another clear colour", [](Scene& s) { s.clear = Color::Rgba(0, 0, 0); }, Upload::None, Redrawn::Whole},
        {"a second list over the first", [](Scene& s) { s.secondList = true; }, Upload::None, Redrawn::Nothing},
        {"the frame after a second list", [](Scene& s) { s.secondList = false; }, Upload::None, Redrawn::Whole},
        {"the same images uploaded again", [](Scene&) {}, Upload::All, Redrawn::Whole},
    };
    auto renderer = Renderer::CreateHeadless(kW, kH);
    Scene scene;
    upload(*renderer, scene);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(scene);
        if (step.reupload == Upload::Cells) {
            uploadCells(*renderer, scene);
        } else if (step.reupload == Upload::All) {
            upload(*renderer, scene);
        }
        const std::vector<uint32_t> kept = frame(*renderer, scene);
        switch (step.redrawn) {
        case Redrawn::Nothing:
            EXPECT_EQ(renderer->RedrawnPixels(), 0u);
            break;
        case Redrawn::Part:
            EXPECT_GT(renderer->RedrawnPixels(), 0u);
            EXPECT_LE(renderer->RedrawnPixels(), kWhole / 2);
            break;
        case Redrawn::Whole:
            EXPECT_EQ(renderer->RedrawnPixels(), kWhole);
            break;
        }
        auto fresh = Renderer::CreateHeadless(kW, kH);
        upload(*fresh, scene);
        const std::vector<uint32_t> drawn = frame(*fresh, scene);
        EXPECT_EQ(DifferingPixels(kept, drawn), 0u);
    }
}

// A mesh over the whole screen (a blurred backdrop) under two small moving chips is filled again only in the
// changed regions, not in the rect around them nor whole, and every frame matches a full redraw.
TEST(RenderRendererTest, AMeshUnderSmallChangesIsFilledOnlyWhereTheyAre) {
    constexpr int kW = 160;
    constexpr int kH = 128;
    constexpr size_t kWhole = size_t{kW} * kH;
    const Color faded = Color::Rgba(255, 230, 200, 190);
    struct Shape {
        const char* what;
        std::vector<Vertex> vertices;
        BlendEffect effect;
    };
    const Shape shapes[] = {
        {"the screen stretched from a smaller picture, toned",
         {{{0, kH}, faded, {0, 1}}, {{kW, kH}, faded, {1, 1}}, {{kW, 0}, faded, {1, 0}}, {{0, 0}, faded, {0, 0}}},
         {.type = BlendEffectType::HueSaturationContrast, .saturation = 1.4f, .contrast = 0.8f}},
        {"a turned quad with coloured corners",
         {{{80.5f, -20.25f}, Color::Rgba(255, 0, 0, 200), {0, 0}},
          {{190.75f, 64}, Color::White(), {1, 0}},
          {{80.5f, 150.5f}, Color::Rgba(0, 0, 255, 120), {1, 1}},
          {{-30.25f, 64}, faded, {0, 1}}},
         {}},
        {"an upright quad at fractional corners, translucent",
         {{{10.25f, 100.5f}, faded, {0, 1}},
          {{150.75f, 100.5f}, faded, {1, 1}},
          {{150.75f, 8.25f}, faded, {1, 0}},
          {{10.25f, 8.25f}, faded, {0, 0}}},
         {}},
    };
    const std::vector<int> indices = {0, 1, 2, 0, 2, 3};
    const auto frame = [&](Renderer& renderer, const Shape& shape, int step) {
        DrawList list;
        list.FillRect({0, 0, kW, kH}, Color::Rgba(40, 30, 60));
        list.Mesh({.vertices = shape.vertices, .indices = indices, .texture = "Backdrop", .effect = shape.effect});
        list.Sprite({.image = "Chip", .rect = {10.0f + static_cast<float>(step), 12, 9, 9}});
        list.Sprite({.image = "Chip", .rect = {130, 100.0f - static_cast<float>(step), 9, 9}});
        renderer.BeginFrame();
        renderer.Draw(list);
        std::vector<uint32_t> pixels = renderer.ReadPixels();
        renderer.EndFrame();
        return pixels;
    };
    const auto upload = [](Renderer& renderer) {
        renderer.UploadPixels("Backdrop", 80, 64, Ramp(80, 64, 5), FilterMode::Bilinear);
        renderer.UploadPixels("Chip", 9, 9, Ramp(9, 9, 3), FilterMode::Bilinear);
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.what);
        auto renderer = Renderer::CreateHeadless(kW, kH);
        upload(*renderer);
        for (int step = 0; step < 4; ++step) {
            const std::vector<uint32_t> kept = frame(*renderer, shape, step);
            if (step == 0) {
                EXPECT_EQ(renderer->RedrawnPixels(), kWhole);
            } else {
                EXPECT_GT(renderer->RedrawnPixels(), 0u);
                EXPECT_LE(renderer->RedrawnPixels(), kWhole / 4);
                EXPECT_GT(renderer->MeshPixels(), 0u);
                EXPECT_LE(renderer->MeshPixels(), renderer->RedrawnPixels());
            }
            auto fresh = Renderer::CreateHeadless(kW, kH);
            upload(*fresh);
            EXPECT_EQ(DifferingPixels(kept, frame(*fresh, shape, step)), 0u) << "step " << step;
        }
    }
}

// A mesh whose pixels do not depend on what lies below is filled once into a picture and copied from it while
// it stays the same; every frame matches a renderer that fills it each time, and a mesh that blends with what
// lies below is filled each time.
TEST(RenderRendererTest, AnOpaqueMeshIsFilledOnceAndCopiedAfterWithTheSamePixels) {
    constexpr int kW = 160;
    constexpr int kH = 128;
    const auto opaque = [](int w, int h, uint32_t seed) {
        std::vector<uint32_t> pixels = Ramp(w, h, seed);
        for (uint32_t& p : pixels) {
            p |= 0xFF000000u;
        }
        return pixels;
    };
    struct Case {
        const char* what;
        Color corners;
        BlendEffect effect;
        bool translucentTexels;
        bool kept;
    };
    const Case cases[] = {
        {"opaque, stretched", Color::White(), {}, false, true},
        {"toned corners, recoloured",
         Color::Rgba(255, 220, 180),
         {.type = BlendEffectType::HueSaturationContrast, .saturation = 1.4f, .contrast = 0.8f},
         false,
         true},
        {"translucent corners", Color::Rgba(255, 255, 255, 200), {}, false, false},
        {"translucent texels", Color::White(), {}, true, false},
        {"added onto what lies below", Color::White(), {.type = BlendEffectType::Additive}, false, false},
    };
    const std::vector<int> indices = {0, 1, 2, 0, 2, 3};
    // Steps 0-2: one mesh under a moving chip; 3-4: its corners moved (a turned quad, whose picture is
    // transparent outside it); 5-7: its texture uploaded again. Whether each step fills the mesh when kept:
    // the first sight in a whole frame makes the picture, one in changed regions fills directly, the next
    // frame with the same mesh makes the picture. A mesh filled each time is a turned quad throughout: SDL
    // draws an upright one as a stretched copy, and that samples differently when clipped to changed regions.
    const bool fillsWhenKept[] = {true, false, false, true, true, true, true, false};
    const auto frame = [&](Renderer& renderer, const Case& c, int step, Color clear) {
        const Color k = c.corners;
        std::vector<Vertex> quad = {
            {{8, 6}, k, {0, 0}}, {{110.5f, 6}, k, {1, 0}}, {{110.5f, 90.25f}, k, {1, 1}}, {{8, 90.25f}, k, {0, 1}}};
        if (step >= 3 || !c.kept) {
            quad = {
                {{10.25f, 4}, k, {0, 0}}, {{112, 9.5f}, k, {1, 0}}, {{106, 92}, k, {1, 1}}, {{4, 86.75f}, k, {0, 1}}};
        }
        DrawList list;
        list.FillRect({0, 0, kW, kH}, Color::Rgba(40, 30, 60));
        list.FillRect({0, 0, kW / 2, kH / 2}, Color::Rgba(200, 120, 30));
        list.Sprite({.image = "Under", .rect = {30, 20, 70, 60}});
        list.Mesh({.vertices = quad, .indices = indices, .texture = "Backdrop", .effect = c.effect});
        list.Sprite({.image = "Chip", .rect = {20.0f + 3.0f * static_cast<float>(step), 40, 9, 9}});
        renderer.BeginFrame(clear);
        renderer.Draw(list);
        std::vector<uint32_t> pixels = renderer.ReadPixels();
        renderer.EndFrame();
        return pixels;
    };
    const auto upload = [&](Renderer& renderer, const Case& c, int step) {
        const uint32_t seed = step >= 5 ? 9 : 5;
        renderer.UploadPixels("Backdrop", 30, 24, c.translucentTexels ? Ramp(30, 24, seed) : opaque(30, 24, seed),
                              FilterMode::Bilinear);
        renderer.UploadPixels("Under", 16, 16, Ramp(16, 16, 7), FilterMode::Bilinear);
        renderer.UploadPixels("Chip", 9, 9, opaque(9, 9, 3), FilterMode::Bilinear);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto renderer = Renderer::CreateHeadless(kW, kH);
        upload(*renderer, c, 0);
        for (int step = 0; step < 8; ++step) {
            if (step == 5) {
                upload(*renderer, c, step);
            }
            const std::vector<uint32_t> kept = frame(*renderer, c, step, Color::Black());
            const bool fills = !c.kept || fillsWhenKept[step];
            EXPECT_EQ(renderer->MeshPixels() > 0, fills) << "step " << step;
            // The screen's colour stays under the opaque background; a clear that is not opaque itself keeps
            // every mesh filled directly.
            auto direct = Renderer::CreateHeadless(kW, kH);
            upload(*direct, c, step);
            EXPECT_EQ(DifferingPixels(kept, frame(*direct, c, step, Color::Rgba(0, 0, 0, 254))), 0u) << "step " << step;
        }
    }
}

// A board: one mesh of upright tile quads read from an atlas page whose tiles are opaque but whose gaps and one
// tile are not, under chips moving and swapping each frame. After its first frames the triangles that read only
// opaque texels are copied from a kept picture, however translucent the rest of the page, and the others (a
// translucent row, a tile read into the gap) are filled over it in the changed regions; a mesh with a translucent
// cell under a later opaque one is filled whole each time. Every frame matches a renderer that fills the board
// whole each time, but for the cells filled in the changed regions (SDL samples a stretched copy clipped to a
// region a little differently, as it does for any mesh filled in the changed regions).
TEST(RenderRendererTest, ABusyBoardIsCopiedFromAPictureOfItsOpaqueTilesWithTheSamePixels) {
    constexpr int kW = 200;
    constexpr int kH = 240;
    constexpr int kTile = 12; // texels of a tile on the page
    constexpr int kGap = 2;   // faint texels between tiles
    constexpr int kPage = 4 * (kTile + kGap);
    constexpr int kTranslucentTile = 15;
    std::vector<uint32_t> page(static_cast<size_t>(kPage) * kPage);
    const std::vector<uint32_t> texels = Ramp(kPage, kPage, 11);
    for (int y = 0; y < kPage; ++y) {
        for (int x = 0; x < kPage; ++x) {
            const size_t at = static_cast<size_t>(y) * kPage + static_cast<size_t>(x);
            const bool inTile = x % (kTile + kGap) < kTile && y % (kTile + kGap) < kTile;
            const int tile = y / (kTile + kGap) * 4 + x / (kTile + kGap);
            if (!inTile) {
                page[at] = texels[at] & 0x40FFFFFFu;
            } else if (tile == kTranslucentTile) {
                page[at] = (texels[at] & 0x00FFFFFFu) | 0x90000000u;
            } else {
                page[at] = texels[at] | 0xFF000000u;
            }
        }
    }
    enum class Filled { Nothing, TheRest, Whole };
    struct Case {
        const char* what;
        float cell;  // screen pixels a cell
        float inset; // texels left out at each side of a tile's source
        // The first row of cells reads the translucent tile.
        bool translucentRow;
        // The cell at row 1, column 5 reads one texel into the gap.
        bool intoTheGap;
        // An opaque tile drawn last over that cell.
        bool coveredAfter;
        Filled filled;
    };
    const Case cases[] = {
        {"whole tiles at whole cells", 24.0f, 0.0f, false, false, false, Filled::Nothing},
        {"whole tiles at fractional cells", 22.75f, 0.0f, false, false, false, Filled::Nothing},
        {"tiles read a half texel in", 21.5f, 0.5f, false, false, false, Filled::Nothing},
        {"a translucent row", 22.75f, 0.0f, true, false, false, Filled::TheRest},
        {"a tile read into the gap", 24.0f, 0.0f, false, true, false, Filled::TheRest},
        {"a tile read into the gap under a later one", 24.0f, 0.0f, false, true, true, Filled::Whole},
    };
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    const auto quad = [&](float x0, float y0, float size, int tile, float inset) {
        const float u0 = static_cast<float>(tile % 4 * (kTile + kGap)) + inset;
        const float v0 = static_cast<float>(tile / 4 * (kTile + kGap)) + inset;
        const float u1 = u0 + kTile - 2 * inset;
        const float v1 = v0 + kTile - 2 * inset;
        constexpr float kP = kPage;
        const auto n = static_cast<int>(vertices.size());
        vertices.push_back({{x0, y0}, Color::White(), {u0 / kP, v0 / kP}});
        vertices.push_back({{x0 + size, y0}, Color::White(), {u1 / kP, v0 / kP}});
        vertices.push_back({{x0 + size, y0 + size}, Color::White(), {u1 / kP, v1 / kP}});
        vertices.push_back({{x0, y0 + size}, Color::White(), {u0 / kP, v1 / kP}});
        indices.insert(indices.end(), {n, n + 1, n + 2, n, n + 2, n + 3});
    };
    const auto board = [&](const Case& c) {
        vertices.clear();
        indices.clear();
        for (int row = 0; row < 8; ++row) {
            for (int column = 0; column < 7; ++column) {
                const int tile = c.translucentRow && row == 0 ? kTranslucentTile : (row * 7 + column * 3) % 15;
                const bool gap = c.intoTheGap && row == 1 && column == 5;
                quad(6.0f + c.cell * static_cast<float>(column), 10.0f + c.cell * static_cast<float>(row), c.cell, tile,
                     gap ? -1.0f : c.inset);
            }
        }
        if (c.coveredAfter) {
            quad(6.0f + c.cell * 5.0f, 10.0f + c.cell, c.cell, 2, 0.0f);
        }
    };
    const auto frame = [&](Renderer& renderer, const Case& c, int step, Color clear) {
        board(c);
        DrawList list;
        list.FillRect({0, 0, kW, kH}, Color::Rgba(40, 30, 60));
        list.Mesh({.vertices = vertices, .indices = indices, .texture = "Page"});
        // Two chips swapping, one falling past the cell at row 1, column 5, one pulsing in place.
        const float t = static_cast<float>(step);
        list.Sprite({.image = "Chip", .rect = {30.0f + 4.0f * t, 40, 20, 20}});
        list.Sprite({.image = "Chip", .rect = {70.0f - 4.0f * t, 40, 20, 20}});
        list.Sprite({.image = "Chip", .rect = {124, 20.0f + 7.5f * t, 20, 20}});
        list.Sprite({.image = "Chip",
                     .rect = {60.0f - t, 150.0f - t, 20.0f + 2 * t, 20.0f + 2 * t},
                     .tint = Color::Rgba(255, 255, 255, 255 - 20 * step)});
        renderer.BeginFrame(clear);
        renderer.Draw(list);
        std::vector<uint32_t> pixels = renderer.ReadPixels();
        renderer.EndFrame();
        return pixels;
    };
    const auto upload = [&](Renderer& renderer) {
        renderer.UploadPixels("Page", kPage, kPage, page, FilterMode::Bilinear);
        renderer.UploadPixels("Chip", 9, 9, Ramp(9, 9, 3), FilterMode::Bilinear);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto renderer = Renderer::CreateHeadless(kW, kH);
        upload(*renderer);
        for (int step = 0; step < 8; ++step) {
            const std::vector<uint32_t> kept = frame(*renderer, c, step, Color::Black());
            if (step >= 2) {
                const size_t filled = renderer->MeshPixels();
                const size_t redrawn = renderer->RedrawnPixels();
                switch (c.filled) {
                case Filled::Nothing:
                    EXPECT_EQ(filled, 0u) << "step " << step;
                    break;
                case Filled::TheRest:
                    EXPECT_GT(filled, 0u) << "step " << step;
                    EXPECT_LT(filled, redrawn / 2) << "step " << step;
                    break;
                case Filled::Whole:
                    EXPECT_GE(filled, redrawn / 2) << "step " << step;
                    break;
                }
            }
            auto direct = Renderer::CreateHeadless(kW, kH);
            upload(*direct);
            const std::vector<uint32_t> whole = frame(*direct, c, step, Color::Rgba(0, 0, 0, 254));
            size_t differing = 0;
            for (int y = 0; y < kH; ++y) {
                for (int x = 0; x < kW; ++x) {
                    const auto around = [&](int row, int column) {
                        const float x0 = 6.0f + c.cell * static_cast<float>(column);
                        const float y0 = 10.0f + c.cell * static_cast<float>(row);
                        return x >= x0 - 1 && x <= x0 + c.cell + 1 && y >= y0 - 1 && y <= y0 + c.cell + 1;
                    };
                    // The cells filled in the changed regions.
                    const bool regionFilled = c.filled == Filled::Whole ||
                                              (c.translucentRow && y <= 10.0f + c.cell + 1) ||
                                              (c.intoTheGap && around(1, 5));
                    const size_t at = static_cast<size_t>(y) * kW + static_cast<size_t>(x);
                    differing += !regionFilled && kept[at] != whole[at] ? 1 : 0;
                }
            }
            EXPECT_EQ(differing, 0u) << "step " << step;
        }
    }
}

// A board under a camera shake: its mesh moves by fractions of a pixel from frame to frame, so it is filled
// whole in each; between the shakes it stands still (kept as a picture). Every frame holds the pixels SDL's
// own blended fill of the mesh writes.
TEST(RenderRendererTest, AShakenBoardHoldsThePixelsOfSdlsBlendedFill) {
    constexpr int kW = 180;
    constexpr int kH = 200;
    constexpr int kPage = 32;
    constexpr int kTile = 14; // texels of a tile on the page: two opaque tiles above two translucent ones
    std::vector<uint32_t> page = Ramp(kPage, kPage, 7);
    for (int y = 0; y < kPage; ++y) {
        for (int x = 0; x < kPage; ++x) {
            uint32_t& texel = page[static_cast<size_t>(y) * kPage + static_cast<size_t>(x)];
            if (y < kTile && x < 2 * kTile + 2) {
                texel |= 0xFF000000u; // the opaque tiles
            }
        }
    }
    enum class Layout { Board, Upright };
    struct Case {
        const char* what;
        // Board: each quad's corners as the board lays them (its lower edge first), which SDL fills as
        // triangles. Upright: the upper left corner first, which SDL copies as a rectangle when its two
        // triangles come in a row.
        Layout layout;
        // A translucent triangle between the two triangles of one opaque quad.
        bool splitQuad;
        Color tint;
    };
    const Case cases[] = {
        {"the board's quads", Layout::Board, false, Color::White()},
        {"the board's quads, tinted", Layout::Board, false, Color::Rgba(200, 150, 255)},
        {"upright quads", Layout::Upright, false, Color::White()},
        {"upright quads, one split by a translucent triangle", Layout::Upright, true, Color::White()},
    };
    // Offsets of the board, a frame each: standing still, then shaken.
    const Vec2 offsets[] = {{0, 0},    {0, 0},      {0, 0},     {1.37f, 0}, {2.8f, 0.4f}, {-1.15f, 0.9f},
                            {0.5f, 0}, {-2.62f, 0}, {0.02f, 0}, {0, 0},     {0, 0},       {0, 0}};
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    const auto board = [&](const Case& c, Vec2 offset) {
        vertices.clear();
        indices.clear();
        const auto corner = [&](float x, float y, float u, float v) {
            vertices.push_back({{x + offset.x, y + offset.y}, c.tint, {u / kPage, v / kPage}});
        };
        const auto quad = [&](float x0, float y0, float size, int tile, bool split) {
            const float u0 = static_cast<float>(tile % 2 * (kTile + 2));
            const float v0 = static_cast<float>(tile / 2 * (kTile + 2));
            const float u1 = u0 + kTile;
            const float v1 = v0 + kTile;
            const auto n = static_cast<int>(vertices.size());
            if (c.layout == Layout::Board) {
                corner(x0, y0 + size, u0, v1);
                corner(x0 + size, y0 + size, u1, v1);
                corner(x0 + size, y0, u1, v0);
                corner(x0, y0, u0, v0);
            } else {
                corner(x0, y0, u0, v0);
                corner(x0 + size, y0, u1, v0);
                corner(x0 + size, y0 + size, u1, v1);
                corner(x0, y0 + size, u0, v1);
            }
            indices.insert(indices.end(), {n, n + 1, n + 2});
            if (split) {
                // Far from the quad, reading a translucent tile.
                corner(150, 182, 2, 20);
                corner(170, 182, 12, 20);
                corner(160, 195, 8, 30);
                indices.insert(indices.end(), {n + 4, n + 5, n + 6});
            }
            indices.insert(indices.end(), {n, n + 2, n + 3});
        };
        // The opaque tiles, then the translucent rim over their corners.
        constexpr float kCell = 27.3f;
        const auto at = [](float origin, int cell) { return origin + kCell * static_cast<float>(cell); };
        for (int row = 0; row < 6; ++row) {
            for (int column = 0; column < 5; ++column) {
                quad(at(14.6f, column), at(11.2f, row), kCell, (row + column) % 2, c.splitQuad && row + column == 0);
            }
        }
        for (int row = 0; row <= 6; row += 2) {
            for (int column = 0; column <= 5; column += 2) {
                quad(at(14.6f, column) - kCell / 4, at(11.2f, row) - kCell / 4, kCell / 2,
                     2 + (row / 2 + column / 2) % 2, false);
            }
        }
    };
    const Color background = Color::Rgba(40, 30, 60);
    // The same frame through SDL's own fill.
    const auto filled = [&]() {
        SdlCanvas canvas(kW, kH);
        SDL_Renderer* sdl = canvas.Sdl();
        SDL_Texture* texture = canvas.Texture(page, kPage, kPage);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        SDL_SetRenderDrawColor(sdl, background.r, background.g, background.b, 255);
        SDL_RenderClear(sdl);
        constexpr int kStride = sizeof(Vertex);
        SDL_RenderGeometryRaw(sdl, texture, &vertices[0].position.x, kStride,
                              reinterpret_cast<const SDL_Color*>(&vertices[0].color), kStride, &vertices[0].uv.x,
                              kStride, static_cast<int>(vertices.size()), indices.data(),
                              static_cast<int>(indices.size()), sizeof(int));
        return canvas.Pixels();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto renderer = Renderer::CreateHeadless(kW, kH);
        renderer->UploadPixels("Page", kPage, kPage, page, FilterMode::Bilinear);
        for (size_t step = 0; step < std::size(offsets); ++step) {
            board(c, offsets[step]);
            DrawList list;
            list.FillRect({0, 0, kW, kH}, background);
            list.Mesh({.vertices = vertices, .indices = indices, .texture = "Page"});
            renderer->BeginFrame(Color::Black());
            renderer->Draw(list);
            const std::vector<uint32_t> drawn = renderer->ReadPixels();
            renderer->EndFrame();
            EXPECT_EQ(DifferingPixels(drawn, filled()), 0u) << "step " << step;
        }
    }
}

// Under a pop-up: the screen's draws, a translucent dim over the whole frame and a panel. A frame whose changes
// lie above what stood the same since the frame before starts from a picture of that, and what lies under a
// draw that paints the whole frame opaque is not drawn; every frame matches a renderer that draws it all.
TEST(RenderRendererTest, AFrameChangedOverTheSameScreenStartsFromItsPictureAndLeavesOutWhatIsCovered) {
    constexpr int kW = 160;
    constexpr int kH = 128;
    struct Screen {
        Color clear = Color::Rgba(10, 10, 20);
        Color chip = Color::White();
        bool bar = false;   // a bar added in the middle of the screen's draws
        bool cover = false; // an opaque picture over the whole frame, above the screen
        uint8_t dim = 120;
        float panelX = 30;
    };
    const auto build = [&](const Screen& s) {
        DrawList list;
        list.FillRect({0, 0, kW, kH}, Color::Rgba(40, 30, 60));
        list.Sprite({.image = "Board", .rect = {4, 8, 150, 110}});
        list.PushClip({0, 0, 120, 100});
        list.Sprite({.image = "Chip", .rect = {20, 30, 30, 30}, .tint = s.chip});
        list.PopClip();
        if (s.bar) {
            list.FillRect({0, 0, kW, 12}, Color::Rgba(200, 150, 0));
        }
        list.Sprite({.image = "Chip", .rect = {70, 60, 25, 25}});
        if (s.cover) {
            list.Sprite({.image = "Photo", .rect = {-0.25f, 0, kW + 0.5f, kH}});
        }
        list.FillRect({0, 0, kW, kH}, Color::Rgba(9, 1, 9, s.dim));
        list.Sprite({.image = "Panel", .rect = {s.panelX, 20, 90, 70}});
        return list;
    };
    const auto upload = [](Renderer& renderer, uint32_t boardSeed) {
        renderer.UploadPixels("Board", 24, 20, Ramp(24, 20, boardSeed), FilterMode::Bilinear);
        renderer.UploadPixels("Chip", 8, 8, Ramp(8, 8, 3), FilterMode::Bilinear);
        renderer.UploadPixels("Panel", 12, 10, Ramp(12, 10, 4), FilterMode::Bilinear);
        std::vector<uint32_t> photo = Ramp(16, 12, 6);
        for (uint32_t& p : photo) {
            p |= 0xFF000000u;
        }
        renderer.UploadPixels("Photo", 16, 12, photo, FilterMode::Bilinear);
    };
    struct Step {
        const char* what;
        std::function<void(Screen&)> change;
        bool reupload = false;
        // Units left out: copied from a picture or covered (the screen's units: fill, board, clip, chip, clip,
        // chip).
        size_t undrawn = 0;
    };
    const Step steps[] = {
        {"first frame", [](Screen&) {}, false, 0},
        {"the dim fades: the screen under it is kept", [](Screen& s) { s.dim = 90; }, false, 0},
        {"it fades on: drawn from the picture", [](Screen& s) { s.dim = 60; }, false, 6},
        {"the panel moves in changed regions", [](Screen& s) { s.panelX = 36; }, false, 6},
        {"a draw under the dim changes", [](Screen& s) { s.chip = Color::Rgba(255, 0, 0); }, false, 0},
        {"the dim fades: kept again", [](Screen& s) { s.dim = 40; }, false, 0},
        {"the images are uploaded again: only the fill stood, and is kept", [](Screen& s) { s.dim = 30; }, true, 0},
        {"a bar is added in the middle as the dim fades",
         [](Screen& s) {
             s.bar = true;
             s.dim = 20;
         },
         false, 1},
        {"the dim fades over the bar", [](Screen& s) { s.dim = 25; }, false, 5},
        {"and on", [](Screen& s) { s.dim = 28; }, false, 7},
        {"the bar goes: the picture under it serves", [](Screen& s) { s.bar = false; }, false, 5},
        {"the clear colour changes", [](Screen& s) { s.clear = Color::Rgba(0, 40, 0); }, false, 0},
        {"an opaque picture covers the screen", [](Screen& s) { s.cover = true; }, false, 6},
        {"over it the dim fades", [](Screen& s) { s.dim = 70; }, false, 6},
        {"and on: the cover and nothing under it kept", [](Screen& s) { s.dim = 100; }, false, 7},
    };
    auto renderer = Renderer::CreateHeadless(kW, kH);
    upload(*renderer, 1);
    Screen screen;
    uint32_t boardSeed = 1;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(screen);
        if (step.reupload) {
            boardSeed += 1;
            upload(*renderer, boardSeed);
        }
        const DrawList list = build(screen);
        renderer->BeginFrame(screen.clear);
        renderer->Draw(list);
        const std::vector<uint32_t> drawn = renderer->ReadPixels();
        renderer->EndFrame();
        EXPECT_EQ(renderer->UndrawnUnits(), step.undrawn);
        auto whole = Renderer::CreateHeadless(kW, kH);
        upload(*whole, boardSeed);
        whole->BeginFrame(screen.clear);
        whole->Draw(list);
        EXPECT_EQ(DifferingPixels(drawn, whole->ReadPixels()), 0u);
        whole->EndFrame();
    }
}

// A frame that draws no list shows its clear colour, also to a read-back before its end.
TEST(RenderRendererTest, AFrameWithoutAListShowsItsClearColour) {
    auto renderer = Renderer::CreateHeadless(40, 40);
    DrawList list;
    list.FillRect({5, 5, 10, 10}, Color::Rgba(200, 0, 0));
    Render(*renderer, list);
    Render(*renderer, list);
    renderer->BeginFrame(Color::Rgba(0, 0, 90));
    const Frame empty(renderer->ReadPixels(), renderer->Width());
    renderer->EndFrame();
    EXPECT_TRUE(RgbNear(empty.At(8, 8), 0, 0, 90, 0));
    const Frame again = Render(*renderer, list, Color::Rgba(0, 0, 90));
    EXPECT_TRUE(RgbNear(again.At(8, 8), 200, 0, 0, 0));
    EXPECT_TRUE(RgbNear(again.At(30, 30), 0, 0, 90, 0));
}

// Sprites drawn at one size frame after frame are blitted from stretched copies; each frame must match a
// renderer that stretches every sprite the usual way.
TEST(RenderRendererTest, StretchedCopiesBlendTheSamePixelsAsScaledSprites) {
    constexpr int kW = 80;
    constexpr int kH = 60;
    struct Case {
        const char* what;
        SpriteDraw sprite;
        bool clipped;
        bool copied;
    };
    const Case cases[] = {
        {"grown, translucent texels", {.image = "Chip", .rect = {3, 4, 29, 23}}, false, true},
        {"shrunk from a part", {.image = "Chip", .rect = {40, 2, 7, 5}, .source = {2, 1, 9, 8}}, false, true},
        {"tinted and faded",
         {.image = "Chip", .rect = {10, 30, 21, 17}, .tint = Color::Rgba(250, 90, 30, 150)},
         false,
         true},
        {"added",
         {.image = "Chip", .rect = {30, 30, 25, 25}, .effect = {.type = BlendEffectType::Additive}},
         false,
         true},
        {"multiplied",
         {.image = "Chip", .rect = {30, 30, 25, 25}, .effect = {.type = BlendEffectType::Multiply}},
         false,
         true},
        {"past the frame's corner", {.image = "Chip", .rect = {62.4f, 47.6f, 31, 22}}, false, true},
        {"whole inside a clip", {.image = "Chip", .rect = {12, 12, 30, 30}}, true, true},
        {"cut by a clip", {.image = "Chip", .rect = {2, 2, 30, 30}}, true, false},
        {"at its own size", {.image = "Chip", .rect = {5, 5, 12, 10}}, false, false},
    };
    const auto frame = [&](Renderer& renderer, const Case& c, int index) {
        DrawList list;
        // A first command that changes every frame: nothing is kept from the frame before.
        list.FillRect({0, 0, kW, kH}, Color::Rgba(static_cast<uint8_t>(20 + index), 40, 60));
        list.Sprite({.image = "Back", .rect = {0, 0, kW, kH}});
        if (c.clipped) {
            list.PushClip({10, 10, 40, 40});
        }
        list.Sprite(c.sprite);
        if (c.clipped) {
            list.PopClip();
        }
        renderer.BeginFrame();
        renderer.Draw(list);
        std::vector<uint32_t> pixels = renderer.ReadPixels();
        renderer.EndFrame();
        return pixels;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto renderer = Renderer::CreateHeadless(kW, kH);
        renderer->UploadPixels("Back", 10, 6, Ramp(10, 6, 5), FilterMode::Bilinear);
        renderer->UploadPixels("Chip", 12, 10, Ramp(12, 10, 9), FilterMode::Bilinear);
        for (int index = 0; index < 3; ++index) {
            const std::vector<uint32_t> kept = frame(*renderer, c, index);
            auto fresh = Renderer::CreateHeadless(kW, kH);
            fresh->UploadPixels("Back", 10, 6, Ramp(10, 6, 5), FilterMode::Bilinear);
            fresh->UploadPixels("Chip", 12, 10, Ramp(12, 10, 9), FilterMode::Bilinear);
            const std::vector<uint32_t> drawn = frame(*fresh, c, index);
            EXPECT_EQ(fresh->StretchedCopies(), 0u);
            EXPECT_EQ(DifferingPixels(kept, drawn), 0u) << "frame " << index;
        }
        // The background from the second frame on, and the sprite when it may be.
        EXPECT_EQ(renderer->StretchedCopies(), c.copied ? 2u : 1u);
    }
}

// A headless renderer of width x height with two images, and `list` made of them: "Back" stretched over the
// frame and "Chip" tinted over it, both drawn at other sizes than their own.
std::unique_ptr<Renderer> BackAndChip(DrawList& list, int width, int height) {
    list.Sprite({.image = "Back", .rect = {0, 0, static_cast<float>(width), static_cast<float>(height)}});
    list.Sprite({.image = "Chip", .rect = {3, 4, 29, 23}, .tint = Color::Rgba(250, 90, 30, 150)});
    auto renderer = Renderer::CreateHeadless(width, height);
    renderer->UploadPixels("Back", 10, 6, Ramp(10, 6, 5), FilterMode::Bilinear);
    renderer->UploadPixels("Chip", 12, 10, Ramp(12, 10, 9), FilterMode::Bilinear);
    return renderer;
}

// A capture drawn offscreen frame after frame (a head, a look) keeps no stretched copies: none would be drawn
// on the screen. Its pixels are those the screen's draw of the same list gives.
TEST(RenderRendererTest, OffscreenDrawsKeepNoStretchedCopies) {
    constexpr int kW = 48;
    constexpr int kH = 40;
    DrawList list;
    auto renderer = BackAndChip(list, kW, kH);
    std::vector<uint32_t> captured(static_cast<size_t>(kW) * kH);
    // Drawn in frames of a screen that changes (so that they count as frames for the copies' asks).
    for (int frame = 0; frame < 3; ++frame) {
        DrawList changing;
        changing.FillRect({0, 0, kW, kH}, Color::Rgba(static_cast<uint8_t>(10 + frame), 0, 0));
        renderer->BeginFrame();
        renderer->Draw(changing);
        ASSERT_TRUE(renderer->DrawOffscreen(list, kW, kH, Color::Rgba(0, 0, 0), {0, 0, kW, kH}, captured));
        renderer->EndFrame();
    }
    EXPECT_EQ(renderer->StretchedCopies(), 0u);
    // On the screen, under a first fill that changes each frame (nothing kept from the frame before), the
    // sprites earn their copies in the second frame and draw from them in the third.
    std::vector<uint32_t> onScreen;
    for (int frame = 0; frame < 3; ++frame) {
        DrawList screen;
        screen.FillRect({0, 0, kW, kH}, Color::Rgba(static_cast<uint8_t>(2 - frame), 0, 0));
        screen.Sprite({.image = "Back", .rect = {0, 0, kW, kH}});
        screen.Sprite({.image = "Chip", .rect = {3, 4, 29, 23}, .tint = Color::Rgba(250, 90, 30, 150)});
        renderer->BeginFrame();
        renderer->Draw(screen);
        onScreen = renderer->ReadPixels();
        renderer->EndFrame();
    }
    EXPECT_EQ(renderer->StretchedCopies(), 2u) << "the screen's draw keeps its copies";
    EXPECT_EQ(DifferingPixels(captured, onScreen), 0u);
}

// The offscreen targets (a camera's picture, a capture drawn a part a frame) stay while a draw uses them
// frame after frame, go once none did for kOffscreenIdleFrames frames, and a later draw gives the same pixels.
TEST(RenderRendererTest, OffscreenTargetsGoWhenNoDrawUsesThem) {
    constexpr int kW = 48;
    constexpr int kH = 40;
    DrawList list;
    auto renderer = BackAndChip(list, kW, kH);
    const auto frames = [&](int64_t count, bool draw) {
        for (int64_t i = 0; i < count; ++i) {
            renderer->BeginFrame();
            renderer->Draw(DrawList{});
            if (draw) {
                std::vector<uint32_t> pixels(static_cast<size_t>(kW) * kH);
                EXPECT_TRUE(renderer->DrawOffscreen(list, kW, kH, Color::Rgba(0, 0, 0), {0, 0, kW, kH}, pixels));
            }
            renderer->EndFrame();
        }
    };
    std::vector<uint32_t> first(static_cast<size_t>(kW) * kH);
    ASSERT_TRUE(renderer->DrawOffscreen(list, kW, kH, Color::Rgba(0, 0, 0), {0, 0, kW, kH}, first));
    OffscreenSteps steps{
        .list = list, .frameWidth = kW, .frameHeight = kH, .clear = Color::Rgba(0, 0, 0), .area = {0, 0, kW, kH}};
    std::vector<uint32_t> inParts(first.size());
    ASSERT_EQ(renderer->DrawOffscreenStep(steps, 1, inParts), OffscreenStep::More);
    EXPECT_EQ(renderer->OffscreenTargets(), 2u);

    frames(Renderer::kOffscreenIdleFrames + 20, true);
    EXPECT_EQ(renderer->OffscreenTargets(), 1u) << "the one drawn each frame stays, the stalled capture's goes";
    frames(Renderer::kOffscreenIdleFrames, false);
    EXPECT_EQ(renderer->OffscreenTargets(), 1u) << "kept up to its idle frames";
    frames(1, false);
    EXPECT_EQ(renderer->OffscreenTargets(), 0u);

    // The capture whose parts went starts over, and both draws give the first draw's pixels.
    OffscreenStep step = OffscreenStep::More;
    for (int i = 0; i < 10 && step == OffscreenStep::More; ++i) {
        step = renderer->DrawOffscreenStep(steps, 1, inParts);
    }
    ASSERT_EQ(step, OffscreenStep::Done);
    EXPECT_EQ(DifferingPixels(first, inParts), 0u);
    std::vector<uint32_t> again(first.size());
    ASSERT_TRUE(renderer->DrawOffscreen(list, kW, kH, Color::Rgba(0, 0, 0), {0, 0, kW, kH}, again));
    EXPECT_EQ(DifferingPixels(first, again), 0u);
}

// The pictures kept for a screen (a stretched sprite's copy, an opaque mesh's picture) stay while it stands
// still, however long: a small change after a while copies them instead of stretching the sprite or filling
// the mesh whole again. While the screen changes elsewhere they age and go.
TEST(RenderRendererTest, PicturesKeptForAStillScreenOutlastTheStill) {
    constexpr int kW = 160;
    constexpr int kH = 128;
    std::vector<uint32_t> backdrop = Ramp(40, 32, 5);
    for (uint32_t& p : backdrop) {
        p |= 0xFF000000u;
    }
    const std::vector<Vertex> quad = {{{0, 0}, Color::White(), {0, 0}},
                                      {{80, 0}, Color::White(), {1, 0}},
                                      {{80, kH}, Color::White(), {1, 1}},
                                      {{0, kH}, Color::White(), {0, 1}}};
    const std::vector<int> indices = {0, 1, 2, 0, 2, 3};
    // The mesh on the left half, the stretched sprite at the top right, a fill at the bottom right that may
    // change, and a small mark over the edge of both that may show.
    const auto frame = [&](Renderer& renderer, uint8_t farShade, bool mark) {
        DrawList list;
        list.FillRect({0, 0, kW, kH}, Color::Rgba(40, 30, 60));
        list.Mesh({.vertices = quad, .indices = indices, .texture = "Backdrop"});
        list.Sprite({.image = "Back", .rect = {80, 0, 80, 64}});
        list.FillRect({120, 100, 10, 10}, Color::Rgba(farShade, 200, 90));
        if (mark) {
            list.FillRect({70, 50, 20, 20}, Color::Rgba(250, 250, 20));
        }
        renderer.BeginFrame();
        renderer.Draw(list);
        std::vector<uint32_t> pixels = renderer.ReadPixels();
        renderer.EndFrame();
        return pixels;
    };
    const auto upload = [&](Renderer& renderer) {
        renderer.UploadPixels("Backdrop", 40, 32, backdrop, FilterMode::Bilinear);
        renderer.UploadPixels("Back", 10, 6, Ramp(10, 6, 7), FilterMode::Bilinear);
    };
    auto renderer = Renderer::CreateHeadless(kW, kH);
    upload(*renderer);
    for (int i = 0; i < 3; ++i) {
        frame(*renderer, 0, i == 1); // the sprite drawn in two frames earns its copy
    }
    ASSERT_EQ(renderer->StretchedCopies(), 1u);
    for (int i = 0; i < 400; ++i) {
        frame(*renderer, 0, false);
    }
    EXPECT_EQ(renderer->RedrawnPixels(), 0u);
    EXPECT_EQ(renderer->StretchedCopies(), 1u) << "the still screen's copy";
    const std::vector<uint32_t> marked = frame(*renderer, 0, true);
    EXPECT_GT(renderer->RedrawnPixels(), 0u);
    EXPECT_EQ(renderer->MeshPixels(), 0u) << "the mesh copied from its picture";
    EXPECT_EQ(renderer->StretchedCopies(), 1u);
    auto fresh = Renderer::CreateHeadless(kW, kH);
    upload(*fresh);
    EXPECT_EQ(DifferingPixels(marked, frame(*fresh, 0, true)), 0u);

    // Changing far from them, the screen lets them go.
    for (int i = 0; i < 400; ++i) {
        frame(*renderer, static_cast<uint8_t>(i % 2 == 0 ? 10 : 20), true);
    }
    EXPECT_EQ(renderer->StretchedCopies(), 0u);
    frame(*renderer, 10, false);
    EXPECT_GT(renderer->MeshPixels(), 0u) << "the mesh filled again";
}

// Translucent and tinted sprites drawn one to one (at their own size, from a kept stretched copy, or stretched
// for the one frame) are blended into the target's pixels by the renderer itself: on the screen, and into the
// frame base of a changed-regions redraw. Every frame must hold the pixels SDL's own copies give; a plain or
// added copy, and a stretched one that a clip cuts, are left to SDL.
TEST(RenderRendererTest, TranslucentAndTintedCopiesBlendedInPlaceHoldSdlsPixels) {
    constexpr int kW = 72;
    constexpr int kH = 56;
    // Every alpha and a spread of colours.
    const auto spread = [](int w, int h, uint32_t seed) {
        std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
        for (size_t i = 0; i < pixels.size(); ++i) {
            const auto v = static_cast<uint32_t>(i) * 37u + seed * 11u;
            pixels[i] = (v & 0xFFu) << 24 | ((v * 0x2F1B37u + seed * 0x51u) & 0xFFFFFFu);
        }
        return pixels;
    };
    struct Case {
        const char* what;
        SpriteDraw sprite;
        std::optional<RectF> clip;
        bool inPlace;
        // Grows by a pixel each frame (no stretched copy is kept for it).
        bool growing = false;
    };
    const Case cases[] = {
        {"faded", {.image = "Chip", .rect = {6, 5, 24, 20}, .tint = Color::Rgba(255, 255, 255, 150)}, {}, true},
        {"tinted", {.image = "Chip", .rect = {6, 5, 24, 20}, .tint = Color::Rgba(250, 90, 30)}, {}, true},
        {"tinted and faded to almost nothing",
         {.image = "Chip", .rect = {6, 5, 24, 20}, .tint = Color::Rgba(20, 200, 90, 1)},
         {},
         true},
        {"a part, faded",
         {.image = "Chip", .rect = {10, 20, 9, 8}, .source = {5, 4, 9, 8}, .tint = Color::Rgba(255, 255, 255, 77)},
         {},
         true},
        {"past the frame's corner",
         {.image = "Chip", .rect = {58, 44, 24, 20}, .tint = Color::Rgba(90, 255, 255, 200)},
         {},
         true},
        {"cut by a clip",
         {.image = "Chip", .rect = {6, 5, 24, 20}, .tint = Color::Rgba(255, 255, 255, 128)},
         RectF{10.4f, 8.6f, 11, 30},
         true},
        {"stretched, faded",
         {.image = "Chip", .rect = {20, 10, 48, 40}, .tint = Color::Rgba(255, 255, 255, 100)},
         {},
         true},
        {"stretched to a new size each frame, tinted",
         {.image = "Chip", .rect = {4, 3, 30, 27}, .source = {2, 2, 20, 16}, .tint = Color::Rgba(240, 200, 255, 210)},
         {},
         true,
         true},
        {"stretched, cut by a clip", {.image = "Chip", .rect = {4, 3, 30, 27}, .tint = Color::Rgba(255, 255, 255, 128)},
         RectF{8, 8, 20, 30},
         false},
        {"plain", {.image = "Chip", .rect = {6, 5, 24, 20}}, {}, false},
        {"added, faded",
         {.image = "Chip",
          .rect = {6, 5, 24, 20},
          .tint = Color::Rgba(255, 255, 255, 150),
          .effect = {.type = BlendEffectType::Additive}},
         {},
         false},
    };
    const std::vector<uint32_t> back = spread(kW, kH, 3);
    const std::vector<uint32_t> chip = spread(24, 20, 8);
    // Frame 0 is drawn whole; frames 1 and 2 in changed regions around a small square that moves (the top
    // row of tiles, left of x = 64).
    const auto square = [](int index) { return RectF{static_cast<float>(2 + 20 * index), 12, 6, 6}; };
    const auto spriteAt = [](const Case& c, int index) {
        SpriteDraw sprite = c.sprite;
        if (c.growing) {
            sprite.rect.w += static_cast<float>(index);
        }
        return sprite;
    };
    const auto drawn = [&](Renderer& renderer, const Case& c, int index) {
        DrawList list;
        list.Sprite({.image = "Back", .rect = {0, 0, kW, kH}});
        if (c.clip) {
            list.PushClip(*c.clip);
        }
        list.Sprite(spriteAt(c, index));
        if (c.clip) {
            list.PopClip();
        }
        list.FillRect(square(index), Color::Rgba(255, 255, 0));
        renderer.BeginFrame(Color::Rgba(30, 60, 90));
        renderer.Draw(list);
        std::vector<uint32_t> pixels = renderer.ReadPixels();
        renderer.EndFrame();
        return pixels;
    };
    // The same frame through SDL's own copies.
    const auto copied = [&](const Case& c, int index) {
        SdlCanvas canvas(kW, kH);
        SDL_Renderer* sdl = canvas.Sdl();
        SDL_Texture* backTexture = canvas.Texture(back, kW, kH);
        const SpriteDraw sprite = spriteAt(c, index);
        const SDL_Rect dest{static_cast<int>(sprite.rect.x), static_cast<int>(sprite.rect.y),
                            static_cast<int>(sprite.rect.w), static_cast<int>(sprite.rect.h)};
        SDL_Texture* chipTexture = canvas.Texture(chip, 24, 20);
        SDL_SetTextureScaleMode(chipTexture, SDL_ScaleModeLinear);
        SDL_SetTextureColorMod(chipTexture, sprite.tint.r, sprite.tint.g, sprite.tint.b);
        SDL_SetTextureAlphaMod(chipTexture, sprite.tint.a);
        if (sprite.effect.type == BlendEffectType::Additive) {
            SDL_SetTextureBlendMode(chipTexture, SDL_BLENDMODE_ADD);
        }
        SDL_SetRenderDrawColor(sdl, 30, 60, 90, 255);
        SDL_RenderClear(sdl);
        SDL_RenderCopy(sdl, backTexture, nullptr, nullptr);
        if (c.clip) {
            const FrameArea area = RoundedPixels(*c.clip);
            const SDL_Rect clip{area.x, area.y, area.width, area.height};
            SDL_RenderSetClipRect(sdl, &clip);
        }
        const SDL_Rect part{static_cast<int>(sprite.source.x), static_cast<int>(sprite.source.y),
                            static_cast<int>(sprite.source.w), static_cast<int>(sprite.source.h)};
        SDL_RenderCopy(sdl, chipTexture, sprite.source.IsEmpty() ? nullptr : &part, &dest);
        SDL_RenderSetClipRect(sdl, nullptr);
        const RectF s = square(index);
        const SDL_Rect filled{static_cast<int>(s.x), static_cast<int>(s.y), static_cast<int>(s.w),
                              static_cast<int>(s.h)};
        SDL_SetRenderDrawColor(sdl, 255, 255, 0, 255);
        SDL_RenderFillRect(sdl, &filled);
        return canvas.Pixels();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto renderer = Renderer::CreateHeadless(kW, kH);
        renderer->UploadPixels("Back", kW, kH, back, FilterMode::Bilinear);
        renderer->UploadPixels("Chip", 24, 20, chip, FilterMode::Bilinear);
        for (int index = 0; index < 3; ++index) {
            const size_t before = renderer->CopiesBlendedInPlace();
            const std::vector<uint32_t> pixels = drawn(*renderer, c, index);
            EXPECT_EQ(renderer->RedrawnPixels() < size_t{kW} * kH, index > 0) << "frame " << index;
            EXPECT_EQ(DifferingPixels(pixels, copied(c, index)), 0u) << "frame " << index;
            // In a changed-regions redraw only where a region reaches the sprite.
            const bool reached = index == 0 || c.sprite.rect.y < 32;
            EXPECT_EQ(renderer->CopiesBlendedInPlace() > before, c.inPlace && reached) << "frame " << index;
        }
    }
}

TEST(RenderRendererTest, TextSitsInsideItsRectAsAligned) {
    auto renderer = Renderer::CreateHeadless(200, 60);
    struct Case {
        HAlign h;
        VAlign v;
    };
    const Case cases[] = {
        {HAlign::Left, VAlign::Top}, {HAlign::Center, VAlign::Middle}, {HAlign::Right, VAlign::Bottom}};
    const RectF box{20, 10, 160, 40};
    for (const Case& c : cases) {
        DrawList list;
        list.Text(
            {.text = "Orvel", .rect = box, .fontSize = 16, .color = Color::White(), .hAlign = c.h, .vAlign = c.v});
        const RectF ink = Render(*renderer, list).Ink({0, 0, 0});
        ASSERT_FALSE(ink.IsEmpty());
        EXPECT_GE(ink.x, box.x);
        EXPECT_LE(ink.x + ink.w, box.x + box.w);
        EXPECT_GE(ink.y, box.y);
        EXPECT_LE(ink.y + ink.h, box.y + box.h);
        const float inkCentre = ink.x + ink.w / 2;
        switch (c.h) {
        case HAlign::Left:
            EXPECT_LT(ink.x, box.x + 4);
            break;
        case HAlign::Center:
            EXPECT_NEAR(inkCentre, box.x + box.w / 2, 3);
            break;
        case HAlign::Right:
            EXPECT_GT(ink.x + ink.w, box.x + box.w - 4);
            break;
        }
    }
}

// A word of a megabyte in a box draws as the piece of it that fills the box (or the screen, if taller): no line
// past it is laid out (in a box of one screen or of many, where only the lines that show are drawn), whatever
// the alignment.
TEST(RenderRendererTest, AWordLongerThanItsBoxDrawsThePieceThatFillsIt) {
    auto renderer = Renderer::CreateHeadless(200, 120);
    FontLibrary& fonts = FontLibrary::Default();
    std::string word;
    while (word.size() < (1u << 20)) {
        word += "Qwertyuiopasdfghjklzxcvbnm";
    }
    TextLayout layout;
    fonts.Layout(word, 16, 180, false, layout);
    ASSERT_GT(layout.lines.size(), 1000u);
    const float lineHeight = layout.lineHeight;
    struct Case {
        const char* name;
        RectF box;
        VAlign v;
        RectF clip; // empty: none
    };
    const Case cases[] = {
        {"top", {10, 5, 180, 110}, VAlign::Top, {}},
        {"middle", {10, 5, 180, 110}, VAlign::Middle, {}},
        {"bottom", {10, 5, 180, 110}, VAlign::Bottom, {}},
        {"many screens, top, clipped to a band", {10, 5, 180, 2400}, VAlign::Top, {0, 40, 200, 30}},
        {"many screens, bottom", {10, -2280, 180, 2400}, VAlign::Bottom, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A text may overflow its box up to the screen's height (120).
        const auto boxLines = static_cast<size_t>(std::ceil(std::max(c.box.h, 120.0f) / lineHeight));
        // The piece holds the lines that fill the box and more, so that it too is cut by glyph advances.
        const TextLine& last = layout.lines[boxLines - 1];
        const std::string piece = word.substr(0, last.begin + last.length + FontLibrary::kAdvancesOnly);
        auto draw = [&](std::string_view text) {
            DrawList list;
            if (!c.clip.IsEmpty()) {
                list.PushClip(c.clip);
            }
            list.Text({.text = text, .rect = c.box, .fontSize = 16, .color = Color::White(), .vAlign = c.v,
                       .wrap = true});
            if (!c.clip.IsEmpty()) {
                list.PopClip();
            }
            renderer->BeginFrame(Color::Black());
            renderer->Draw(list);
            std::vector<uint32_t> pixels = renderer->ReadPixels();
            renderer->EndFrame();
            return pixels;
        };
        const TextWork before = fonts.Work();
        const std::vector<uint32_t> whole = draw(word);
        EXPECT_LE(fonts.Work().lines - before.lines, boxLines) << "only the box's lines are laid out";
        EXPECT_LE(fonts.Work().measurements - before.measurements, 2u);
        EXPECT_FALSE(Frame(whole, 200).Ink({0, 0, 0}).IsEmpty());
        EXPECT_EQ(whole, draw(piece));
    }
}

TEST(RenderRendererTest, LayersBlurWhatIsDrawnInsideAndFade) {
    auto renderer = Renderer::CreateHeadless(40, 40);
    auto draw = [&](float blur, float alpha) {
        DrawList list;
        list.BeginLayer(blur, alpha);
        list.FillRect({10, 10, 20, 20}, Color::White());
        list.EndLayer();
        return Render(*renderer, list);
    };
    const Frame sharp = draw(0, 1);
    EXPECT_TRUE(RgbNear(sharp.At(20, 20), 255, 255, 255, 0));
    EXPECT_TRUE(RgbNear(sharp.At(8, 20), 0, 0, 0, 0));

    const Frame blurred = draw(3, 1);
    EXPECT_GT(blurred.At(8, 20).r, 10) << "light spreads outside the square";
    EXPECT_LT(blurred.At(11, 20).r, 250) << "and the edge softens";
    EXPECT_TRUE(RgbNear(blurred.At(20, 20), 255, 255, 255, 1));
    EXPECT_TRUE(RgbNear(blurred.At(8, 20), blurred.At(8, 20).r, blurred.At(8, 20).r, blurred.At(8, 20).r, 0))
        << "white stays grey, not tinted";

    const Frame faded = draw(0, 0.5f);
    EXPECT_TRUE(RgbNear(faded.At(20, 20), 128, 128, 128, 1));
}

TEST(RenderRendererTest, UnbalancedBracketsAreLoggedAndDoNotLeakIntoTheNextFrame) {
    auto renderer = Renderer::CreateHeadless(20, 20);
    log::Capture capture;
    DrawList broken;
    broken.PopClip();
    broken.EndLayer();
    broken.PushClip({0, 0, 5, 5});
    broken.BeginLayer(0);
    broken.FillRect({0, 0, 20, 20}, Color::White());
    const Frame first = Render(*renderer, broken);
    EXPECT_TRUE(RgbNear(first.At(2, 2), 255, 255, 255, 0)) << "the open layer is still composited";
    EXPECT_TRUE(RgbNear(first.At(10, 10), 0, 0, 0, 0));
    EXPECT_TRUE(capture.Contains("clip pop without a matching push"));
    EXPECT_TRUE(capture.Contains("layer end without a matching begin"));
    EXPECT_TRUE(capture.Contains("open layer(s)"));

    DrawList full;
    full.FillRect({0, 0, 20, 20}, Color::White());
    EXPECT_TRUE(RgbNear(Render(*renderer, full).At(10, 10), 255, 255, 255, 0));
}

// The scene of the golden image: a panel with a button, Latin and Arabic text, a loaded image, a sprite
// placeholder, a mesh, a clipped fill and a blurred layer.
void BuildScene(Renderer& renderer, DrawList& list) {
    std::vector<uint32_t> checker(16);
    for (int i = 0; i < 16; ++i) {
        checker[i] = ((i % 4) + (i / 4)) % 2 == 0 ? 0xFFFFD040u : 0xFF402010u;
    }
    const std::string png = MakePng(4, 4, checker);
    renderer.LoadImage("UI/Checker", Bytes(png));

    list.FillRect({10, 10, 300, 180}, Color::Rgba(60, 80, 130));
    list.FillRect({10, 10, 300, 28}, Color::Rgba(40, 50, 90));
    list.Text({.text = "Orvel Screenshot",
               .rect = {10, 10, 300, 28},
               .fontSize = 16,
               .color = Color::White(),
               .hAlign = HAlign::Center,
               .vAlign = VAlign::Middle,
               .bold = true});
    list.Text({.text = "Hello, world!", .rect = {20, 46, 160, 20}, .fontSize = 14, .color = Color::White()});
    // "Hello" in Arabic, already in display order and presentation forms.
    list.Text({.text = "\uFE8E\uFE92\uFEA3\uFEAE\uFEE3",
               .rect = {20, 68, 160, 24},
               .fontSize = 18,
               .color = Color::Rgba(255, 230, 150),
               .hAlign = HAlign::Right});
    list.Text({.text = "Wrapped text breaks at spaces inside its box.",
               .rect = {20, 96, 160, 40},
               .fontSize = 12,
               .color = Color::Rgba(220, 220, 220),
               .wrap = true});
    list.FillRect({30, 146, 100, 32}, Color::Rgba(230, 130, 40));
    list.Text({.text = "Play",
               .rect = {30, 146, 100, 32},
               .fontSize = 16,
               .color = Color::White(),
               .hAlign = HAlign::Center,
               .vAlign = VAlign::Middle,
               .bold = true});
    list.Sprite({.image = "UI/Checker", .rect = {200, 46, 40, 40}});
    list.Sprite({.image = "UI/Icon_Missing", .rect = {250, 46, 50, 40}, .tint = Color::Rgba(200, 60, 60)});
    const std::vector<Vertex> triangle = {{{200, 180}, Color::Rgba(255, 0, 0), {}},
                                          {{250, 100}, Color::Rgba(0, 255, 0), {}},
                                          {{300, 180}, Color::Rgba(0, 0, 255), {}}};
    list.Mesh({.vertices = triangle});
    list.PushClip({150, 150, 40, 30});
    list.FillRect({140, 140, 80, 60}, Color::Rgba(250, 240, 60, 200));
    list.PopClip();
    list.BeginLayer(2, 0.8f);
    list.FillRect({260, 120, 30, 30}, Color::White());
    list.EndLayer();
}

TEST(RenderRendererTest, SceneMatchesTheStoredScreenshot) {
    // Regenerate after an intended change of the renderer: ORVEL_UPDATE_GOLDEN=1 ctest -R Render
    const std::filesystem::path golden = std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/render/scene.png";
    auto renderer = Renderer::CreateHeadless(320, 200);
    DrawList list;
    BuildScene(*renderer, list);
    renderer->BeginFrame(Color::Rgba(24, 24, 32));
    renderer->Draw(list);
    renderer->EndFrame();

    const char* update = std::getenv("ORVEL_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        ASSERT_TRUE(renderer->SaveScreenshot(golden));
        GTEST_SKIP() << "golden image written to " << golden;
    }
    test::TempDir dir;
    ASSERT_TRUE(renderer->SaveScreenshot(dir / "scene.png"));
    const auto actual = test::LoadImageFile(dir / "scene.png");
    const auto expected = test::LoadImageFile(golden);
    ASSERT_TRUE(actual.has_value());
    ASSERT_TRUE(expected.has_value()) << "no golden image at " << golden;
    // The file holds the frame exactly, made opaque.
    std::vector<uint32_t> frame = renderer->ReadPixels();
    for (uint32_t& p : frame) {
        p |= 0xFF000000u;
    }
    EXPECT_TRUE(actual->argb == frame) << "the saved screenshot is not the frame";
    const test::ImageDiff diff = test::CompareImages(*actual, *expected, 24);
    if (!diff.Matches(0.002, actual->argb.size())) {
        const std::filesystem::path out = std::filesystem::path(ORVEL_BINARY_DIR) / "render-diff";
        std::filesystem::create_directories(out);
        test::SavePng(*actual, out / "scene.actual.png");
        test::SavePng(diff.highlight, out / "scene.diff.png");
        ADD_FAILURE() << diff.differingPixels << " pixels differ (largest channel delta " << diff.maxChannelDelta
                      << "); see " << out;
    }
}

TEST(RenderRendererTest, TheImageDiffCatchesAMissingShape) {
    auto renderer = Renderer::CreateHeadless(320, 200);
    DrawList list;
    BuildScene(*renderer, list);
    const Frame full = Render(*renderer, list);
    test::PixelImage a{320, 200, renderer->ReadPixels()};

    DrawList without;
    without.FillRect({0, 0, 320, 200}, Color::Rgba(24, 24, 32));
    Render(*renderer, without);
    DrawList scene;
    BuildScene(*renderer, scene);
    scene.FillRect({30, 146, 100, 32}, Color::Rgba(24, 24, 32)); // the button is gone
    Render(*renderer, scene);
    test::PixelImage b{320, 200, renderer->ReadPixels()};
    EXPECT_TRUE(test::CompareImages(a, a, 0).Matches(0, a.argb.size()));
    EXPECT_FALSE(test::CompareImages(b, a, 24).Matches(0.002, a.argb.size()));
    EXPECT_FALSE(test::CompareImages(test::PixelImage{1, 1, {0}}, a, 24).sameSize);
}

TEST(RenderRendererTest, EngineHookFillsDrawsAndWritesScreenshots) {
    test::TempDir dir;
    Engine engine;
    auto renderer = Renderer::CreateHeadless(16, 16);
    renderer->SetScreenshotOptions({.folder = dir.Path(), .everyFrames = 2});
    int fills = 0;
    int inputs = 0;
    RenderHook hook = renderer->AttachToEngine(engine, {.fill =
                                                            [&](DrawList& list) {
                                                                EXPECT_TRUE(list.IsEmpty());
                                                                ++fills;
                                                                list.FillRect({0, 0, 8, 8}, Color::White());
                                                            },
                                                        .input =
                                                            [&](std::span<const InputEvent> events) {
                                                                EXPECT_TRUE(events.empty()) << "headless has no device";
                                                                ++inputs;
                                                            }});
    engine.RunFrames(3);
    renderer->RequestScreenshot("last.png");
    engine.RunFrames(1);
    EXPECT_EQ(fills, 4);
    EXPECT_EQ(inputs, 4);
    EXPECT_EQ(renderer->FrameCount(), 4);
    EXPECT_TRUE(std::filesystem::exists(dir / "frame_000002.png"));
    EXPECT_TRUE(std::filesystem::exists(dir / "frame_000004.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "frame_000003.png"));
    const auto last = test::LoadImageFile(dir / "last.png");
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->argb[0], 0xFFFFFFFFu);
    EXPECT_EQ(last->argb[15 * 16 + 15], 0xFF000000u);

    hook.Reset();
    engine.RunFrames(2);
    EXPECT_EQ(fills, 4) << "hooks removed";
}

// Beside each screenshot, the texts its frame drew: one line each in draw order, line breaks kept as "\n",
// invisible texts left out; frames without a screenshot write nothing.
TEST(RenderRendererTest, EachScreenshotHasTheTextsItsFrameDrewBesideIt) {
    test::TempDir dir;
    Engine engine;
    auto renderer = Renderer::CreateHeadless(64, 64);
    renderer->SetScreenshotOptions({.folder = dir.Path(), .everyFrames = 2});
    RenderHook hook = renderer->AttachToEngine(
        engine, {.fill = [&](DrawList& list) {
            const auto frame = renderer->FrameCount() + 1;
            list.Text({.text = "Level " + std::to_string(frame), .rect = {0, 0, 64, 20}, .fontSize = 10});
            list.Text({.text = "two\nlines", .rect = {0, 20, 64, 20}, .fontSize = 10});
            list.Text({.text = "hidden", .rect = {0, 40, 64, 20}, .fontSize = 10, .color = Color::Rgba(0, 0, 0, 0)});
        }});
    engine.RunFrames(2);
    renderer->RequestScreenshot("last.png");
    engine.RunFrames(1);
    EXPECT_EQ(ReadWholeFile(dir / "frame_000002.txt"), "Level 2\ntwo\\nlines\n");
    EXPECT_EQ(ReadWholeFile(dir / "last.txt"), "Level 3\ntwo\\nlines\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "frame_000001.txt"));
}

} // namespace
} // namespace orvel::platform::render
