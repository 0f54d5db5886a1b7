/*
 * Tests scratching a cover off a picture, first on the bare mask of byte cells, then on the
 * component that maps screen points to that mask, and last in rendered pixels. In a mask 0 is
 * covered and 255 is scratched free, and the share it reports is checked against a mean computed
 * anew from the cells. The surface tests build a card of 200 x 100 units, where Init has to
 * succeed before scratching has an effect. Consecutive ScratchAt calls are joined into a stroke
 * until EndScratch, so the tests end a stroke wherever the next point must stand alone. A changed
 * mask reaches the renderer only after an engine frame.
 */
#include "UITestSupport.h"

#include "platform/core/Log.h"
#include "platform/render/DrawList.h"
#include "platform/render/Renderer.h"
#include "platform/ui/effects/ScratchMask.h"
#include "platform/ui/effects/ScratchSurface.h"
#include "platform/ui/prefab/Prefab.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Sprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <random>
#include <vector>

namespace orvel::test {
namespace {

using platform::GameObject;
using namespace platform::ui;

// The independent reference for ScratchedShare: it goes over every cell, in double so that large
// sums stay exact, and scales 0..255 to 0..1. The mask has to be resized first, as without cells
// the mean is undefined.
float MeanOfCells(const ScratchMask& mask) {
    const auto cells = mask.Cells();
    const double sum = std::accumulate(cells.begin(), cells.end(), 0.0);
    return static_cast<float>(sum / (255.0 * static_cast<double>(cells.size())));
}

TEST(ScratchMaskTest, AStampScratchesARoundBrushWithASoftEdge) {
    ScratchMask mask;
    mask.Resize(20, 20);
    mask.Stamp({10, 10}, {4, 4}, ScratchMode::Erase);
    struct Case {
        int x, y;
        int expected;
    };
    // Cell centres lie half a cell in: (9, 9) is 0.5 / 4 from the centre on each axis.
    const Case cases[] = {
        {9, 9, 255},   {10, 10, 255}, {11, 9, 255}, // the full core
        {12, 10, 231},                              // (2.5, 0.5) cells off: 0.637 of the radius, past the core
        {13, 10, 74},                               // (3.5, 0.5) off: 0.884 of the radius, (1 - 0.884) / 0.4
        {14, 10, 0},   {10, 14, 0},   {13, 13, 0},  // outside the radius
    };
    // The brush is full up to 0.6 of its radius and then falls linearly to 0 at the rim. Cell (12,
    // 10) lies at sqrt(0.625² + 0.125²) = 0.637, so its value is (1 - 0.637) / 0.4 * 255 = 231.
    // The tolerance of 1 leaves room for rounding.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cell " << c.x << ", " << c.y);
        EXPECT_NEAR(mask.At(c.x, c.y), c.expected, 1);
    }
    EXPECT_FLOAT_EQ(mask.ScratchedShare(), MeanOfCells(mask));
    EXPECT_GT(mask.ScratchedShare(), 0.0f);

    // An ellipse: long across, short down.
    ScratchMask wide;
    wide.Resize(20, 20);
    wide.Stamp({10, 10}, {6, 1.5f}, ScratchMode::Erase);
    // Each axis is divided by its own radius. Cell (12, 10) is at (2.5 / 6, 0.5 / 1.5), a length
    // of 0.53 and inside the core, while (9, 12) is 2.5 / 1.5 = 1.67 radii down and untouched.
    EXPECT_EQ(wide.At(12, 10), 255);
    EXPECT_EQ(wide.At(9, 12), 0);
}

TEST(ScratchMaskTest, TheModesOnlyMoveCellsTheirWayAndTheShareFollowsEveryChange) {
    ScratchMask mask;
    mask.Resize(40, 30);
    EXPECT_EQ(mask.ScratchedShare(), 0.0f) << "a new mask is all covered";
    // The version is a change counter: it has to stay put when a call alters no cell, so that
    // comparing two values tells whether there is anything new.
    const uint64_t fresh = mask.Version();
    mask.Stamp({20, 15}, {5, 5}, ScratchMode::Restore);
    EXPECT_EQ(mask.Version(), fresh) << "restoring a covered mask changes nothing";

    mask.Fill();
    EXPECT_EQ(mask.ScratchedShare(), 1.0f);
    // The soft rim is the risk here: written straight into the cells, its partial values would
    // lower cells already at 255. Comparing with exactly 1.0 catches even one such cell.
    mask.Stamp({20, 15}, {5, 5}, ScratchMode::Erase);
    EXPECT_EQ(mask.ScratchedShare(), 1.0f) << "erasing never covers";
    mask.Stamp({20, 15}, {5, 5}, ScratchMode::Restore);
    EXPECT_EQ(mask.At(20, 15), 0);
    EXPECT_LT(mask.ScratchedShare(), 1.0f);
    mask.Clear();
    EXPECT_EQ(mask.ScratchedShare(), 0.0f);

    // Any mix of stamps and strokes in both modes keeps the kept share equal to the cells' mean.
    std::mt19937 random(7);
    // The range goes 10 cells beyond the 40 wide mask on both sides and further past its height of
    // 30, so the steps include brushes cut by an edge and brushes entirely off the mask.
    std::uniform_real_distribution<float> coordinate(-10.0f, 50.0f);
    std::uniform_real_distribution<float> size(0.5f, 9.0f);
    // The divisors 3 and 2 pair both modes with both shapes within every six steps: 0 restores
    // with a stamp, 1 erases with a stroke, 2 erases with a stamp and 3 restores with a stroke.
    for (int i = 0; i < 300; ++i) {
        const ScratchMode mode = i % 3 == 0 ? ScratchMode::Restore : ScratchMode::Erase;
        const Vector2 radius{size(random), size(random)};
        if (i % 2 == 0) {
            mask.Stamp({coordinate(random), coordinate(random)}, radius, mode);
        } else {
            mask.Stroke({coordinate(random), coordinate(random)}, {coordinate(random), coordinate(random)}, radius,
                        mode);
        }
        // Stops at the first mismatch, since a share kept by adding differences would carry the
        // same error into each later step.
        ASSERT_NEAR(mask.ScratchedShare(), MeanOfCells(mask), 1e-6f) << "after step " << i;
    }
}

TEST(ScratchMaskTest, AStrokeLeavesNoGapsAndCostsNothingOffTheMask) {
    ScratchMask mask;
    mask.Resize(100, 20);
    mask.Stroke({2, 10}, {97, 10}, {2, 2}, ScratchMode::Erase);
    // Row 10 has its cell centres half a cell off the line, 0.25 of the radius and well inside the
    // core. Brush marks set too far apart would leave some of these cells below 255.
    for (int x = 3; x <= 96; ++x) {
        ASSERT_EQ(mask.At(x, 10), 255) << "cell " << x;
    }
    EXPECT_EQ(mask.At(50, 14), 0);

    // A pointer far off on both sides still scratches what it crosses; one entirely off touches nothing.
    ScratchMask across;
    across.Resize(100, 20);
    // The segment is 2e7 cells long and only 100 of them lie on the mask, so the part outside has
    // to be cut away rather than walked through.
    across.Stroke({-1e7f, 5}, {1e7f, 5}, {2, 2}, ScratchMode::Erase);
    EXPECT_EQ(across.At(0, 5), 255);
    EXPECT_EQ(across.At(99, 5), 255);
    ScratchMask diagonal;
    diagonal.Resize(100, 100);
    // The cell centres (i + 0.5, i + 0.5) lie on the line itself. The full core is only 0.6 * 1.5
    // = 0.9 cells wide to each side, so this small brush shows gaps that a larger one would cover.
    diagonal.Stroke({-1000, -1000}, {1000, 1000}, {1.5f, 1.5f}, ScratchMode::Erase);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(diagonal.At(i, i), 255) << "a gap at cell " << i << " of a segment clipped at both ends";
    }
    const uint64_t version = across.Version();
    // This line stays between y 50 and 60, out of reach of a mask 20 cells high even with the
    // brush radius of 2.
    across.Stroke({-1e7f, 50}, {1e7f, 60}, {2, 2}, ScratchMode::Erase);
    EXPECT_EQ(across.Version(), version);

    // Bad input is ignored.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    across.Stamp({nan, 5}, {2, 2}, ScratchMode::Erase);
    across.Stamp({50, 10}, {0, 2}, ScratchMode::Erase);
    across.Stroke({0, 10}, {nan, 10}, {2, 2}, ScratchMode::Erase);
    across.Stroke({0, 10}, {std::numeric_limits<float>::infinity(), 10}, {2, 2}, ScratchMode::Erase);
    // The earlier stroke ran along y 5 with radius 2 and did not reach this cell, so any value
    // here would come from the bad calls above.
    EXPECT_EQ(across.At(50, 10), 0);
}

class ScratchSurfaceTest : public UITest {
protected:
    ScratchSurfaceTest() : UITest(Vector2{400, 200}) {}

    // A 200 x 100 image in the middle of the screen (screen x 100..300, y 50..150).
    ScratchSurface* MakeCard(ScratchQuality quality = ScratchQuality::Medium) {
        GameObject* canvas = MakeCanvas();
        GameObject* look = MakeRect(canvas, "Look", {200, 100});
        auto* image = look->AddComponent<Image>();
        image->SetSprite(Sprite::Create("Look/Red"));
        image->SetMaterialColor("_Color", {1, 1, 1, 0.5f});
        auto* card = look->AddComponent<ScratchSurface>();
        // Set before Init, which sizes the mask from it.
        card->RenderTextureQuality = quality;
        card->BrushRadius = 10;
        // EXPECT rather than ASSERT, because an ASSERT returns without a value and can't be used
        // in a function that returns the card.
        EXPECT_TRUE(card->Init());
        return card;
    }
};

TEST_F(ScratchSurfaceTest, InitSizesTheMaskByQualityAndPutsItOnTheGraphic) {
    struct Case {
        ScratchQuality quality;
        int width, height;
    };
    const Case cases[] = {
        {ScratchQuality::Low, 50, 25}, {ScratchQuality::Medium, 100, 50}, {ScratchQuality::High, 200, 100}};
    // The mask has a quarter, half or all of the rectangle's units per axis: 200 x 100 gives 50 x
    // 25, 100 x 50 or 200 x 100 cells.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.quality));
        ScratchSurface* card = MakeCard(c.quality);
        EXPECT_EQ(card->Mask().Width(), c.width);
        EXPECT_EQ(card->Mask().Height(), c.height);
        EXPECT_EQ(card->Progress(), 0.0f);
        const auto* image = card->GetComponent<Image>();
        EXPECT_EQ(image->GetEffect().type, platform::render::BlendEffectType::Masked);
        EXPECT_EQ(image->GetEffectMask(), card->MaskTextureName());
        EXPECT_FALSE(card->MaskTextureName().empty());
        EXPECT_FLOAT_EQ(image->GetDrawColor().a, 0.5f) << "the rest of the bag stays";
    }

    // Has to exist before the failing Init so that its message is caught. The exact count also
    // shows that it is logged once.
    platform::log::Capture capture;
    GameObject* bare = MakeCanvas("Bare")->CreateChild("NoGraphic");
    auto* lone = bare->AddComponent<ScratchSurface>();
    EXPECT_FALSE(lone->Init());
    EXPECT_EQ(capture.Count("needs a graphic"), 1u);
    lone->ScratchAt({10, 10});
    lone->FillInstantly();
    EXPECT_EQ(lone->Progress(), 0.0f) << "ignored before a working Init";
}

TEST_F(ScratchSurfaceTest, APrefabSetsTheCardsSettingsByName) {
    GameObject* canvas = MakeCanvas();
    const PrefabResult result = PrefabBuilder::Instantiate("UI/Card", R"({"name": "Card",
        "rect": {"sizeDelta": [200, 100]},
        "components": [{"type": "Image"}, {"type": "ScratchSurface", "BrushRadius": 25, "BrushScale": [2, 0.5],
            "InputEnabled": false, "RenderTextureQuality": "High", "Mode": "Restore"}]})",
                                                           canvas);
    ASSERT_NE(result.root, nullptr);
    // The streamed part is evaluated only when the check fails, so front() is never called on an
    // empty list.
    ASSERT_TRUE(result.errors.empty()) << result.errors.front();
    auto* card = result.root->GetComponent<ScratchSurface>();
    ASSERT_NE(card, nullptr);
    EXPECT_FLOAT_EQ(card->BrushRadius, 25);
    EXPECT_EQ(card->BrushScale, (Vector2{2, 0.5f}));
    EXPECT_FALSE(card->InputEnabled);
    EXPECT_EQ(card->RenderTextureQuality, ScratchQuality::High);
    EXPECT_EQ(card->Mode, ScratchMode::Restore);
    ASSERT_TRUE(card->Init());
    // Medium would give 100 cells, so 200 shows that the quality read from the prefab reached
    // Init.
    EXPECT_EQ(card->Mask().Width(), 200);
}

TEST_F(ScratchSurfaceTest, ScreenPointsLandOnTheMaskRowsFromTheTop) {
    ScratchSurface* card = MakeCard();
    // Screen (110, 140): 10 units in from the left, 10 down from the top: mask cell (5, 5).
    card->ScratchAt({110, 140});
    card->EndScratch();
    EXPECT_EQ(card->Mask().At(5, 5), 255);
    // Row 44 mirrors row 5 in a mask 50 rows high. It would be scratched if rows were counted from
    // the bottom.
    EXPECT_EQ(card->Mask().At(5, 44), 0);

    // Bounds twice the rectangle: its right edge is three quarters across the mask.
    card->UpdateScratchBounds(2.0f);
    EXPECT_EQ(card->GetScratchBounds(), (Rect{-200, -100, 400, 200}));
    // Screen x 300 is local x 100, and (100 + 200) / 400 = 0.75 of the 100 columns is 75. The
    // height is the centre, row 25 of 50.
    card->ScratchAt({300, 100});
    card->EndScratch();
    EXPECT_EQ(card->Mask().At(75, 25), 255);
}

TEST_F(ScratchSurfaceTest, AFingerDraggedAcrossScratchesAlongItsPathByTheMode) {
    ScratchSurface* card = MakeCard();
    auto& input = m_ui.GetTestInput();
    // One step of the game loop: the engine frame runs first, then the card is polled and either
    // scratches at the pointer or ends its stroke. Ending it here is what keeps the next touch
    // from being joined to the last point.
    const auto frame = [&] {
        m_engine.RunFrame();
        if (card->UpdateInput()) {
            card->ScratchAt(card->InputPosition());
        } else {
            card->EndScratch();
        }
    };
    input.PointerDown({120, 100});
    frame();
    float last = card->Progress();
    EXPECT_GT(last, 0.0f);
    // Each move is 40 pixels, or 20 mask cells, so the cells between two positions are filled only
    // if the points are joined. The cells 10 to 90 checked below are screen x 120 to 280.
    for (float x = 140; x <= 300; x += 40) {
        input.PointerMove({x, 100});
        frame();
        EXPECT_GT(card->Progress(), last) << "at " << x;
        last = card->Progress();
    }
    for (int cell = 10; cell <= 90; ++cell) {
        ASSERT_EQ(card->Mask().At(cell, 25), 255) << "a gap at cell " << cell;
    }
    input.PointerUp({300, 100});
    frame();
    frame();
    EXPECT_FALSE(card->IsScratching());

    // A new stroke starts where the finger lands, not joined to the last one.
    input.PointerDown({120, 60});
    frame();
    EXPECT_EQ(card->Mask().At(10, 45), 255);
    // The last stroke ended at cell (100, 25) and the new one starts at (10, 45), so (55, 35) is
    // the midpoint of a line wrongly joining them.
    EXPECT_EQ(card->Mask().At(55, 35), 0) << "on the line from the last stroke's end";

    // Restore puts the cover back; InputEnabled off stops the polling.
    card->Mode = ScratchMode::Restore;
    card->FillInstantly();
    EXPECT_EQ(card->Progress(), 1.0f);
    input.PointerMove({200, 100});
    frame();
    EXPECT_LT(card->Progress(), 1.0f);
    EXPECT_EQ(card->Mask().At(50, 25), 0);
    card->InputEnabled = false;
    // The pointer is still down from the last touch, so the false comes from the switch and not
    // from a lifted finger.
    EXPECT_FALSE(card->UpdateInput());
    card->ClearInstantly();
    EXPECT_EQ(card->Progress(), 0.0f);
}

TEST_F(ScratchSurfaceTest, ThePictureShowsWhereItIsScratched) {
    auto renderer = platform::render::Renderer::CreateHeadless(400, 200);
    // The name has to match the sprite MakeCard creates. The 20 x 10 pixels are opaque red in ARGB
    // order.
    renderer->UploadPixels("Look/Red", 20, 10, std::vector<uint32_t>(200, 0xFFFF0000u),
                           platform::render::FilterMode::Point);
    ScratchSurface* card = MakeCard();
    // MakeCard leaves the colour half transparent; full alpha makes the scratched part pure red
    // over the black background.
    card->GetComponent<Image>()->SetMaterialColor("_Color", {1, 1, 1, 1});
    // The left half scratched free, top to bottom.
    for (float y = 55; y <= 145; y += 10) {
        card->ScratchAt({110, y});
        card->ScratchAt({180, y});
        // Ends each row so that its last point isn't joined diagonally to the start of the next
        // one.
        card->EndScratch();
    }
    m_engine.RunFrame(); // uploads the mask after the updates
    platform::render::DrawList list;
    m_ui.BuildDrawList(list);
    renderer->BeginFrame(platform::render::Color::Black());
    renderer->Draw(list);
    const std::vector<uint32_t> pixels = renderer->ReadPixels();
    renderer->EndFrame();
    // The pixels start with the top row while screen y counts up, so y 100 is read from row 99.
    // The mask drops the alpha byte and leaves only the colour.
    const auto at = [&](int x, int yUp) { return pixels[static_cast<size_t>((199 - yUp) * 400 + x)] & 0xFFFFFFu; };
    EXPECT_EQ(at(140, 100), 0xFF0000u) << "scratched: the picture";
    EXPECT_EQ(at(260, 100), 0x000000u) << "covered: what lies below";

    card->FillInstantly();
    // The filled mask has to be uploaded by a frame before the list is rebuilt; otherwise the
    // picture would still show the old cover.
    m_engine.RunFrame();
    list.Clear();
    m_ui.BuildDrawList(list);
    renderer->BeginFrame(platform::render::Color::Black());
    renderer->Draw(list);
    EXPECT_EQ(renderer->ReadPixels()[100 * 400 + 260] & 0xFFFFFFu, 0xFF0000u) << "all scratched";
    renderer->EndFrame();
}

} // namespace
} // namespace orvel::test
