/*
 * Runs ScaledSprites on a software renderer, which needs no window. Find returns null when a
 * version, part and size are first asked for, and a copy once a second frame asks again. The tests
 * step the frame number given to BeginFrame by hand to bring about creation, reuse and removal.
 * Count then tells a copy that is still held from one that was refused or dropped.
 */
#include "platform/render/ScaledSprites.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace orvel::platform::render {
namespace {

class RenderScaledSpritesTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        m_renderer = SDL_CreateSoftwareRenderer(m_surface);
        ASSERT_NE(m_renderer, nullptr);
        m_texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 4, 4);
    }
    void TearDown() override {
        // The texture goes before its renderer, because SDL_DestroyRenderer frees the textures it
        // still owns and a later SDL_DestroyTexture would touch freed memory. The surface goes
        // last, as the renderer draws into it.
        SDL_DestroyTexture(m_texture);
        SDL_DestroyRenderer(m_renderer);
        SDL_FreeSurface(m_surface);
    }
    ScaledSprites::Source Image(uint64_t version = 1) const { return {m_texture, version, m_pixels, 4, 4}; }

    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_texture = nullptr;
    std::vector<uint32_t> m_pixels = std::vector<uint32_t>(16, 0xFF336699u);
};

TEST_F(RenderScaledSpritesTest, ACopyIsMadeWhenASizeIsAskedForInASecondFrameAndKeptWhileUsed) {
    ScaledSprites scaled(m_renderer);
    const ScaledSprites::Part whole{0, 0, 4, 4};
    scaled.BeginFrame(1);
    EXPECT_EQ(scaled.Find(Image(), whole, 9, 7), nullptr);
    EXPECT_EQ(scaled.Find(Image(), whole, 9, 7), nullptr) << "twice in one frame is one frame";
    scaled.BeginFrame(2);
    SDL_Texture* copy = scaled.Find(Image(), whole, 9, 7);
    ASSERT_NE(copy, nullptr);
    int w = 0;
    int h = 0;
    SDL_QueryTexture(copy, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 9);
    EXPECT_EQ(h, 7);
    EXPECT_EQ(scaled.Find(Image(), whole, 9, 7), copy);
    EXPECT_EQ(scaled.Find(Image(), {1, 1, 2, 2}, 9, 7), nullptr) << "another part";
    EXPECT_EQ(scaled.Find(Image(2), whole, 9, 7), nullptr) << "changed pixels";
    EXPECT_EQ(scaled.Count(), 1u);

    // Used every frame, it stays; left alone, it goes at a sweep.
    for (int64_t frame = 3; frame <= 240; ++frame) {
        scaled.BeginFrame(frame);
        // The last request falls in frame 100, which leaves 140 frames of BeginFrame alone to drop
        // the copy.
        if (frame <= 100) {
            EXPECT_EQ(scaled.Find(Image(), whole, 9, 7), copy);
        }
    }
    EXPECT_EQ(scaled.Count(), 0u);
}

TEST_F(RenderScaledSpritesTest, CopiesStayUnderThePixelBudgetLeastRecentlyUsedFirst) {
    ScaledSprites scaled(m_renderer);
    const ScaledSprites::Part whole{0, 0, 4, 4};
    // A quarter of the budget is the most one copy may take.
    const int side = 1024;
    static_assert(size_t{1024} * 1024 * 4 == ScaledSprites::kPixelBudget);
    for (int64_t frame = 1; frame <= 2; ++frame) {
        scaled.BeginFrame(frame);
        // 1025 x 1024 is 1,049,600 pixels, 1,024 over the quarter, so even the second frame gets
        // null.
        EXPECT_EQ(scaled.Find(Image(), whole, side + 1, side), nullptr);
    }
    // Five copies of about a quarter each, made one after the other: the least recently used goes to make
    // room for the fifth.
    int64_t frame = 3;
    for (int i = 0; i < 5; ++i) {
        // Each size needs two frames to get its copy. Widths 1024 to 1021 take 4,188,160 of the
        // 4,194,304 pixels, too many to add 1020 x 1024. Width 1024 is used again in frames 11 and
        // 12, so 1023, last used in frame 6, is the one to go.
        for (int ask = 0; ask < 2; ++ask) {
            scaled.BeginFrame(frame++);
            if (i == 4) {
                scaled.Find(Image(), whole, side, side); // the first one, used again
            }
            scaled.Find(Image(), whole, side - i, side);
        }
    }
    EXPECT_EQ(scaled.Count(), 4u);
    scaled.BeginFrame(frame);
    EXPECT_NE(scaled.Find(Image(), whole, side, side), nullptr);
    EXPECT_EQ(scaled.Find(Image(), whole, side - 1, side), nullptr);
    EXPECT_NE(scaled.Find(Image(), whole, side - 4, side), nullptr);
}

TEST_F(RenderScaledSpritesTest, AScreenOfHundredsOfSpritesHasItsCopiesFromItsSecondFrame) {
    ScaledSprites scaled(m_renderer);
    const ScaledSprites::Part whole{0, 0, 4, 4};
    // A wardrobe page: 500 sprites of their own sizes, each drawn every frame, one of them twice.
    const int sprites = 500;
    const auto drawFrame = [&](int64_t frame) {
        scaled.BeginFrame(frame);
        int copies = 0;
        for (int i = 0; i < sprites; ++i) {
            // Widths run from 5 to 54 and heights from 5 to 14, so all 500 sizes differ. Together
            // they hold 140,125 pixels, far below the budget.
            copies += scaled.Find(Image(), whole, 5 + i % 50, 5 + i / 50) != nullptr ? 1 : 0;
        }
        // The same size as sprite 0, so it adds a hit but no copy: 501 hits from 500 copies.
        copies += scaled.Find(Image(), whole, 5, 5) != nullptr ? 1 : 0;
        return copies;
    };
    EXPECT_EQ(drawFrame(1), 0) << "asked for once";
    EXPECT_EQ(drawFrame(2), sprites + 1);
    EXPECT_EQ(scaled.Count(), static_cast<size_t>(sprites));
    EXPECT_EQ(drawFrame(3), sprites + 1) << "kept";
    EXPECT_EQ(scaled.Count(), static_cast<size_t>(sprites));
}

} // namespace
} // namespace orvel::platform::render
