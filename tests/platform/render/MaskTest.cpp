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

// A layer seen only inside its shapes is worked on within their bounds: every pixel of the frame must still be
// what the same layer kept whole gives inside the shapes, and the drawing beneath outside them. Shapes at
// fractional places, an image shape stretched, a second layer in the same frame, a clip over the layers.
TEST(RenderMaskTest, InsideAShapeTheDrawingIsAsUnmaskedAndOutsideTheFrameBeneathStays) {
    constexpr int kW = 24;
    constexpr int kH = 10;
    auto renderer = Renderer::CreateHeadless(kW, kH);
    renderer->UploadPixels("Mask/Checker", 2, 2, std::vector<uint32_t>{0xFFFFFFFFu, 0, 0, 0xFFFFFFFFu},
                           FilterMode::Point);
    const auto frame = [&](const DrawList& list) {
        renderer->BeginFrame(Color::Rgba(0, 0, 0));
        renderer->Draw(list);
        return renderer->ReadPixels();
    };
    // The whole layer: nothing to cut away outside no shape.
    DrawList whole;
    whole.FillRect({0, 0, kW, kH}, Color::Rgba(20, 40, 200));
    whole.BeginMask({}, MaskMode::VisibleOutside);
    whole.FillRect({1.5f, 0.5f, 20.0f, 8.0f}, Color::Rgba(250, 30, 10, 140));
    whole.EndLayer();
    const std::vector<uint32_t> unmasked = frame(whole);
    DrawList beneathList;
    beneathList.FillRect({0, 0, kW, kH}, Color::Rgba(20, 40, 200));
    const std::vector<uint32_t> beneath = frame(beneathList);
    ASSERT_NE(unmasked[5 * kW + 5], beneath[5 * kW + 5]); // the layer shows

    const MaskShape box{"Mask/NotLoaded", {3.4f, 2.6f, 5.2f, 4.1f}, {}, 0.5f};
    const MaskShape checker{"Mask/Checker", {12.0f, 1.0f, 8.0f, 8.0f}, {}, 0.5f};
    // Pixels whose centre lies inside the box, or on a white square of the checker (4 x 4 pixels each).
    const auto inside = [](int x, int y) {
        const bool inBox = x + 0.5f > 3.4f && x + 0.5f < 8.6f && y + 0.5f > 2.6f && y + 0.5f < 6.7f;
        const bool inChecker = x >= 12 && x < 20 && y >= 1 && y < 9 && ((x - 12) / 4 == (y - 1) / 4);
        return inBox || inChecker;
    };
    for (const bool clipped : {false, true}) {
        SCOPED_TRACE(clipped ? "clipped" : "not clipped");
        DrawList list;
        list.FillRect({0, 0, kW, kH}, Color::Rgba(20, 40, 200));
        if (clipped) {
            list.PushClip({0, 0, 14, kH});
        }
        list.BeginMask(std::vector<MaskShape>{box}, MaskMode::VisibleInside);
        list.FillRect({1.5f, 0.5f, 20.0f, 8.0f}, Color::Rgba(250, 30, 10, 140));
        list.EndLayer();
        list.BeginMask(std::vector<MaskShape>{checker}, MaskMode::VisibleInside);
        list.FillRect({1.5f, 0.5f, 20.0f, 8.0f}, Color::Rgba(250, 30, 10, 140));
        list.EndLayer();
        if (clipped) {
            list.PopClip();
        }
        const std::vector<uint32_t> masked = frame(list);
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                const size_t i = static_cast<size_t>(y * kW + x);
                const bool shows = inside(x, y) && (!clipped || x < 14);
                EXPECT_EQ(masked[i], shows ? unmasked[i] : beneath[i]) << x << ", " << y;
            }
        }
    }
}

// A layer seen only outside its shapes is worked on within the bounds of what it draws: inside those bounds and
// outside the shape each pixel is what the layer kept whole gives, everywhere else the drawing beneath shows.
TEST(RenderMaskTest, OutsideAShapeTheDrawingIsAsTheWholeLayerAndTheRestStays) {
    constexpr int kW = 24;
    constexpr int kH = 10;
    auto renderer = Renderer::CreateHeadless(kW, kH);
    const auto frame = [&](const std::vector<MaskShape>& shapes) {
        DrawList list;
        list.FillRect({0, 0, kW, kH}, Color::Rgba(20, 40, 200));
        list.BeginMask(shapes, MaskMode::VisibleOutside);
        list.FillRect({5.5f, 2.25f, 9.0f, 5.5f}, Color::Rgba(250, 30, 10, 140));
        list.EndLayer();
        renderer->BeginFrame(Color::Rgba(0, 0, 0));
        renderer->Draw(list);
        return renderer->ReadPixels();
    };
    const std::vector<uint32_t> whole = frame({});
    const MaskShape box{"Mask/NotLoaded", {10.4f, 0.0f, 8.0f, 4.6f}, {}, 0.5f};
    const std::vector<uint32_t> masked = frame({box});
    DrawList beneathList;
    beneathList.FillRect({0, 0, kW, kH}, Color::Rgba(20, 40, 200));
    renderer->BeginFrame(Color::Rgba(0, 0, 0));
    renderer->Draw(beneathList);
    const std::vector<uint32_t> beneath = renderer->ReadPixels();
    int shown = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const size_t i = static_cast<size_t>(y * kW + x);
            const bool inBox = x + 0.5f > 10.4f && x + 0.5f < 18.4f && y + 0.5f < 4.6f;
            EXPECT_EQ(masked[i], inBox ? beneath[i] : whole[i]) << x << ", " << y;
            shown += masked[i] != beneath[i] ? 1 : 0;
        }
    }
    EXPECT_GT(shown, 20); // the layer shows beside the box
}

} // namespace
} // namespace orvel::platform::render
