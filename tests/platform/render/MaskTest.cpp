// Mask layers: what is drawn between BeginMask and EndLayer shows only inside (or only outside) the union
// of the mask's shapes; a shape is its image's pixels above the alpha cutoff, or its whole rect when the
// image is not loaded. One row of a small frame per case, red where the drawing shows.

#include "platform/render/Renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvel::platform::render {
namespace {

constexpr int kWidth = 12;
constexpr int kHeight = 2;

// The first row of the frame: 'R' where red shows over the black clear colour, '.' elsewhere.
std::string RowOf(Renderer& renderer, const DrawList& list) {
    renderer.BeginFrame(Color::Rgba(0, 0, 0));
    renderer.Draw(list);
    const std::vector<uint32_t> pixels = renderer.ReadPixels();
    std::string row;
    for (int x = 0; x < kWidth; ++x) {
        const uint32_t p = pixels.at(static_cast<size_t>(x));
        row += ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) < 50 ? 'R' : '.';
    }
    return row;
}

TEST(RenderMaskTest, DrawingShowsOnlyOnItsSideOfTheShapes) {
    auto renderer = Renderer::CreateHeadless(kWidth, kHeight);
    // 4 x 1 pixels of alpha 255, 0, 255 and 40, stretched over 8 pixels: two screen pixels each.
    renderer->UploadPixels("Mask/Stripes", 4, 1,
                           std::vector<uint32_t>{0xFFFFFFFFu, 0x00FFFFFFu, 0xFFFFFFFFu, 0x28FFFFFFu},
                           FilterMode::Point);
    const MaskShape stripes{"Mask/Stripes", {0, 0, 8, kHeight}, {}, 0.2f};
    const MaskShape box{"Mask/NotLoaded", {9, 0, 2, kHeight}, {}, 0.2f};
    const MaskShape rightHalfOfStripes{"Mask/Stripes", {6, 0, 4, kHeight}, {2, 0, 2, 1}, 0.2f};
    struct Case {
        std::vector<MaskShape> shapes;
        MaskMode mode;
        const char* expected;
        const char* what;
    };
    const Case cases[] = {
        {{stripes}, MaskMode::VisibleInside, "RR..RR......", "alpha above the cutoff only"},
        {{stripes}, MaskMode::VisibleOutside, "..RR..RRRRRR", "the rest"},
        {{box}, MaskMode::VisibleInside, ".........RR.", "an image not loaded covers its rect"},
        {{stripes, box}, MaskMode::VisibleInside, "RR..RR...RR.", "the union of the shapes"},
        {{stripes, box}, MaskMode::VisibleOutside, "..RR..RRR..R", "outside the union"},
        {{rightHalfOfStripes}, MaskMode::VisibleInside, "......RR....", "a source rect picks part of the image"},
        {{}, MaskMode::VisibleInside, "............", "no shape: nothing inside"},
        {{}, MaskMode::VisibleOutside, "RRRRRRRRRRRR", "no shape: everything outside"},
    };
    for (const Case& c : cases) {
        DrawList list;
        list.BeginMask(c.shapes, c.mode);
        list.FillRect({0, 0, kWidth, kHeight}, Color::Rgba(255, 0, 0));
        list.EndLayer();
        EXPECT_EQ(RowOf(*renderer, list), c.expected) << c.what;
    }
}

TEST(RenderMaskTest, OnlyTheMaskedDrawingIsCut) {
    auto renderer = Renderer::CreateHeadless(kWidth, kHeight);
    DrawList list;
    list.FillRect({0, 0, 3, kHeight}, Color::Rgba(255, 0, 0)); // before the mask: whole
    const MaskShape left{"Mask/NotLoaded", {0, 0, 6, kHeight}, {}, 0.0f};
    list.BeginMask(std::vector<MaskShape>{left}, MaskMode::VisibleOutside);
    list.FillRect({0, 0, kWidth, kHeight}, Color::Rgba(255, 0, 0));
    list.EndLayer();
    EXPECT_EQ(RowOf(*renderer, list), "RRR...RRRRRR");
    // The next frame has no mask left over.
    DrawList plain;
    plain.FillRect({0, 0, kWidth, kHeight}, Color::Rgba(255, 0, 0));
    EXPECT_EQ(RowOf(*renderer, plain), "RRRRRRRRRRRR");
}

} // namespace
} // namespace orvel::platform::render
