#include "platform/render/FontLibrary.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/Renderer.h"
#include "support/ImageDiff.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvel::test {
namespace {

using namespace platform::render;

constexpr int kWidth = 360;
constexpr int kHeight = 200;

// A frame of `text` over a light panel.
PixelImage Frame(Renderer& renderer, const TextDraw& text) {
    DrawList list;
    list.FillRect({10, 10, 340, 180}, Color::Rgba(236, 228, 214));
    list.Text(text);
    renderer.BeginFrame(Color::Rgba(40, 44, 60));
    renderer.Draw(list);
    return PixelImage{kWidth, kHeight, renderer.ReadPixels()};
}

// One frame of `text` on a renderer of its own, drawn from the atlas or from a texture of its own.
PixelImage Draw(const TextDraw& text, bool fromAtlas, size_t* textures = nullptr) {
    auto renderer = Renderer::CreateHeadless(kWidth, kHeight);
    renderer->SetTextFromAtlas(fromAtlas);
    DrawList list;
    list.FillRect({10, 10, 340, 180}, Color::Rgba(236, 228, 214));
    list.Text(text);
    renderer->BeginFrame(Color::Rgba(40, 44, 60));
    renderer->Draw(list);
    if (textures != nullptr) {
        *textures = renderer->TextTextures();
    }
    return PixelImage{kWidth, kHeight, renderer->ReadPixels()};
}

// Texts drawn as glyph quads look as the same texts rendered each into a texture: glyph for glyph, the same
// pixels within the screenshot tests' tolerance (coverage where neighbouring glyphs overlap is blended rather
// than merged, the only difference allowed).
TEST(GlyphAtlasTest, ATextDrawnFromTheAtlasLooksAsItsOwnTexture) {
    struct Case {
        const char* name;
        TextDraw text;
        bool fallback = false;
    };
    const Case cases[] = {
        {"plain", {.text = "Play now! AVATAR To, Wa", .rect = {20, 20, 320, 40}, .fontSize = 24}},
        {"bold", {.text = "Reward x3 (Lv. 12)", .rect = {20, 20, 320, 40}, .fontSize = 22, .bold = true}},
        {"colour and alpha",
         {.text = "Gêmes à gagner: 1,250",
          .rect = {20, 20, 320, 40},
          .fontSize = 18,
          .color = Color::Rgba(214, 40, 96, 160)}},
        {"wrapped, centred",
         {.text = "Collect three stars on every level of the week to open the golden chest",
          .rect = {20, 20, 320, 160},
          .fontSize = 20,
          .hAlign = HAlign::Center,
          .vAlign = VAlign::Middle,
          .wrap = true}},
        {"right to left, right aligned",
         {.text = "ﻡﻼﺴﻟﺍ ﻚﻴﻠﻋ שלום 42", .rect = {20, 20, 320, 40}, .fontSize = 22, .hAlign = HAlign::Right}},
        {"large, a first glyph left of its pen", {.text = "jump gpqy", .rect = {20, 20, 320, 170}, .fontSize = 96}},
        {"CJK beside Latin",
         {.text = "每日奖励 Daily 報酬", .rect = {20, 20, 320, 40}, .fontSize = 24},
         true},
    };
    FontLibrary& fonts = FontLibrary::Default();
    const PixelImage blank = Draw({}, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fallback) {
            const FontFallback system = FontLibrary::SystemFallback();
            if (!system || !system(U'奖', false)) {
                continue; // no font on this machine draws it
            }
            fonts.SetFallback(system);
        }
        size_t textures = 0;
        const PixelImage atlas = Draw(c.text, true, &textures);
        EXPECT_EQ(textures, 0u) << "drawn from the atlas";
        const PixelImage own = Draw(c.text, false, &textures);
        EXPECT_EQ(textures, 1u);
        const ImageDiff diff = CompareImages(atlas, own, 24);
        EXPECT_TRUE(diff.sameSize);
        EXPECT_LE(diff.differingPixels, 6u) << "max channel delta " << diff.maxChannelDelta;
        EXPECT_GT(CompareImages(atlas, blank, 24).differingPixels, 100u) << "the text draws";
        if (c.fallback) {
            fonts.SetFallback({});
        }
    }
}

// A label whose text changes draws the new text's glyphs from the atlas: no texture, and no glyph drawn again.
TEST(GlyphAtlasTest, AChangedLabelDrawsFromTheGlyphsItHasWithoutATexture) {
    auto renderer = Renderer::CreateHeadless(kWidth, kHeight);
    const TextDraw score{.text = "Score 1,204", .rect = {20, 20, 320, 40}, .fontSize = 24};
    Frame(*renderer, score);
    ASSERT_NE(renderer->Glyphs(), nullptr);
    const GlyphAtlasStats before = renderer->Glyphs()->Stats();
    TextDraw changed = score;
    changed.text = "Score 4,210";
    const PixelImage shown = Frame(*renderer, changed);
    EXPECT_EQ(renderer->TextTextures(), 0u);
    EXPECT_EQ(renderer->Glyphs()->Stats().rasterized, before.rasterized) << "the digits were all there";
    EXPECT_EQ(renderer->Glyphs()->Stats().pages, before.pages);
    EXPECT_EQ(CompareImages(shown, Draw(changed, false), 0).differingPixels, 0u);
}

// Glyphs of many large sizes fill the pages: the atlas stays within its cap by emptying the page drawn from
// longest ago, and a text whose glyphs went with it is laid out again and still draws right.
TEST(GlyphAtlasTest, AFullAtlasEmptiesItsOldestPageAndTextsOnItDrawAgain) {
    auto renderer = Renderer::CreateHeadless(kWidth, kHeight);
    const TextDraw first{.text = "Welcome back", .rect = {20, 20, 320, 40}, .fontSize = 28};
    Frame(*renderer, first);
    for (int size = 60; size <= 180; size += 8) {
        Frame(*renderer, {.text = "ABCDEFGHIJKLMNOPQRSTUVWXYZ", .rect = {0, 0, 4000, 200}, .fontSize = float(size)});
    }
    const GlyphAtlasStats full = renderer->Glyphs()->Stats();
    EXPECT_EQ(full.pages, GlyphAtlas::kMaxPages);
    EXPECT_GT(full.pagesEmptied, 0u);
    const PixelImage again = Frame(*renderer, first);
    EXPECT_EQ(renderer->TextTextures(), 0u);
    EXPECT_EQ(CompareImages(again, Draw(first, false), 0).differingPixels, 0u);
    EXPECT_LE(renderer->Glyphs()->Stats().pages, GlyphAtlas::kMaxPages);
}

// Glyphs blended into the target's pixels are exactly the pixels SDL's copies of the same quads give: over
// a background of every shade and alpha (a layer's transparent pixels too), white, tinted and translucent,
// through a clip, past the target's edges, onto the screen without a target, and where glyphs overlap.
TEST(GlyphAtlasTest, GlyphsBlendedInPlaceAreTheCopiesPixels) {
    constexpr int kW = 300;
    constexpr int kH = 120;
    struct Case {
        const char* name;
        std::string text;
        Color color;
        int x = 10;
        int y = 10;
        float fontSize = 26;
        SDL_Rect clip{0, 0, 0, 0}; // w 0: none
        bool toScreen = false;
    };
    const Case cases[] = {
        {"white", "Play now! 1,250 gêmes", Color::White()},
        {"tinted", "Reward x3 (Lv. 12)", Color::Rgba(50, 50, 50)},
        {"tinted, translucent", "Gagner à l'été", Color::Rgba(214, 40, 96, 160)},
        {"white, translucent", "Welcome back", Color::Rgba(255, 255, 255, 90)},
        {"clipped through glyphs", "Clipped Wgjy", Color::Rgba(20, 120, 230), 10, 10, 40, {37, 21, 101, 17}},
        {"past the left and top edges", "Edge case", Color::White(), -13, -9, 30},
        {"past the right and bottom edges", "Right and bottom", Color::Rgba(0, 90, 0, 250), 200, 95, 30},
        {"onto the screen", "On the screen", Color::Rgba(250, 210, 40), 10, 10, 26, {}, true},
        {"overlapping glyphs", "ﻡﻼﺴﻟﺍ ﻚﻴﻠﻋ", Color::Rgba(90, 30, 160)},
    };
    std::vector<uint32_t> background(static_cast<size_t>(kW) * kH);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const auto v = static_cast<uint32_t>(x * 7 + y * 3);
            background[static_cast<size_t>(y * kW + x)] = (v * 5 & 0xFF) << 24 | (v & 0xFF) << 16 |
                                                          (v * 3 & 0xFF) << 8 | (static_cast<uint32_t>(y) * 2 & 0xFF);
        }
    }
    const auto draw = [&](const Case& c, bool inPlace, uint64_t& blended) {
        SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
        PixelImage shown{kW, kH, std::vector<uint32_t>(background.size())};
        {
            GlyphAtlas atlas(renderer, FontLibrary::Default());
            atlas.BlendInPlace(inPlace, screen);
            SDL_Texture* target =
                c.toScreen ? nullptr
                           : SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kW, kH);
            SDL_SetRenderTarget(renderer, target);
            SDL_Texture* base =
                SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kW, kH);
            SDL_UpdateTexture(base, nullptr, background.data(), kW * 4);
            SDL_SetTextureBlendMode(base, SDL_BLENDMODE_NONE);
            SDL_RenderCopy(renderer, base, nullptr, nullptr);
            if (c.clip.w > 0) {
                SDL_RenderSetClipRect(renderer, &c.clip);
            }
            std::vector<GlyphQuad> quads;
            int width = 0;
            EXPECT_TRUE(atlas.AddLine(c.text, c.fontSize, false, 0, 0, 0, 0, quads, width));
            atlas.Draw(quads, c.x, c.y, c.color, 1);
            SDL_RenderSetClipRect(renderer, nullptr);
            SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shown.argb.data(), kW * 4);
            blended = atlas.Stats().drawsBlended;
            SDL_DestroyTexture(base);
            if (target != nullptr) {
                SDL_DestroyTexture(target);
            }
        }
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(screen);
        return shown;
    };
    const PixelImage untouched{kW, kH, background};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uint64_t blended = 0;
        const PixelImage copied = draw(c, false, blended);
        EXPECT_EQ(blended, 0u);
        const PixelImage inPlace = draw(c, true, blended);
        EXPECT_EQ(blended, 1u) << "blended, not copied";
        const ImageDiff diff = CompareImages(inPlace, copied, 0);
        EXPECT_EQ(diff.differingPixels, 0u) << "max channel delta " << diff.maxChannelDelta;
        EXPECT_GT(CompareImages(copied, untouched, 0).differingPixels, 50u) << "the text draws";
    }
}

} // namespace
} // namespace orvel::test
