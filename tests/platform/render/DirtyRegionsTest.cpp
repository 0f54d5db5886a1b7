/*
 * Checks which parts of a frame are marked for redrawing when one draw list follows another.
 * DirtyRegions remembers the last list it was given, so each test calls Update with a first frame,
 * then with a changed one, and looks at the resulting rects. Image contents are not in the list: a
 * callback gives a version number per image name, and a new number counts as a change. The rects
 * may be larger than the change, so the tests ask what must be covered and what must stay out.
 */
#include "platform/render/DirtyRegions.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace orvel::platform::render {
namespace {

// Both sides are multiples of 32, the tile side that the scattered changes test relies on, so the
// areas expected to stay clean can end on tile borders.
constexpr int kW = 160;
constexpr int kH = 128;

// A background, a clipped mesh, a mask layer and a sprite on top, with room to change any of them.
struct Scene {
    Color fill = Color::Rgba(30, 30, 40);
    RectF sprite{100, 80, 20, 20};
    std::vector<Vertex> vertices = {{{0, 0}, Color::White(), {0, 0}},
                                    {{20, 0}, Color::White(), {1, 0}},
                                    {{20, 20}, Color::White(), {1, 1}},
                                    {{0, 20}, Color::White(), {0, 1}}};
    // Two triangles that share the diagonal from vertex 0 to vertex 2 and fill the 20 x 20 square.
    std::vector<int> indices = {0, 1, 2, 0, 2, 3};
    // Larger than the mesh, so widening it changes no pixel of the mesh.
    RectF clip{0, 0, 30, 30};
    // Lies within the red fill drawn in the mask layer, so the shape alone decides where red
    // shows.
    RectF maskShape{10, 100, 20, 20};
    const char* spriteMask = "Look/Mask";
    // Commands that draw nothing, emitted first: every later string and vertex sits further on in the buffers.
    bool lead = false;

    DrawList Build() const {
        DrawList list;
        // The text is fully transparent and the mesh sits in an empty clip. They add characters,
        // vertices and commands without touching a pixel.
        if (lead) {
            list.Text({.text = "Moves", .rect = {0, 0, 10, 10}, .color = Color::Rgba(0, 0, 0, 0)});
            list.PushClip({0, 0, 0, 0});
            list.Mesh({.vertices = std::span(vertices).first(3)});
            list.PopClip();
        }
        list.FillRect({0, 0, kW, kH}, fill);
        list.PushClip(clip);
        list.Mesh({.vertices = vertices, .indices = indices, .texture = "Board/Cells"});
        list.PopClip();
        const MaskShape shape{.rect = maskShape};
        list.BeginMask(std::span(&shape, 1), MaskMode::VisibleInside);
        list.FillRect({0, 96, 40, 30}, Color::Rgba(200, 0, 0));
        list.EndLayer();
        list.Sprite({.image = "Chips/Red",
                     .rect = sprite,
                     .effect = {.type = BlendEffectType::Masked},
                     .effectMask = spriteMask});
        return list;
    }
};

// Goes pixel by pixel because several rects may cover r together with none holding it whole. An
// empty r passes at once, and fractions are cut off, so callers give whole coordinates.
bool Covers(std::span<const FrameArea> rects, const RectF& r) {
    // Every pixel of r lies in one of the rects.
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y) {
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) {
            const bool inside = std::any_of(rects.begin(), rects.end(), [&](const FrameArea& a) {
                return x >= a.x && x < a.x + a.width && y >= a.y && y < a.y + a.height;
            });
            if (!inside) {
                return false;
            }
        }
    }
    return true;
}

// The comparisons are strict: rects that only share an edge do not meet. A dirty tile starting at
// x = 64 therefore leaves the area 0..64 clean.
bool Meets(std::span<const FrameArea> rects, const RectF& r) {
    return std::any_of(rects.begin(), rects.end(), [&](const FrameArea& a) {
        return a.x < r.x + r.w && r.x < a.x + a.width && a.y < r.y + r.h && r.y < a.y + a.height;
    });
}

TEST(RenderDirtyRegionsTest, AChangeDirtiesWhereItDrewAndDrawsAndNothingFar) {
    std::map<std::string, uint64_t> versions = {{"Board/Cells", 1}, {"Chips/Red", 2}, {"Look/Mask", 3}};
    // Reads the map by reference at the time of the call, so changing an entry between two updates
    // acts like an image whose pixels were replaced.
    const auto versionOf = [&](std::string_view name) {
        auto it = versions.find(std::string(name));
        return it == versions.end() ? uint64_t{0} : it->second;
    };
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        std::function<void()> changeImages;
        // Must be dirty, and must stay clean (empty: nothing).
        RectF dirty;
        RectF clean;
    };
    // The dirty area joins the old place and the new. The sprite covers 100..120, and at x = 70 it
    // covers 70..90, so 70..120 is needed. At 100.6 its edges round to 101 and 121, which makes
    // 100..121. At 100.3 with width 19.5 they round to 100 and 120 again, so nothing changes. The
    // mask's shape goes from 10..30 to 14..34, joined 10..34.
    const Case cases[] = {
        {"the same frame", [](Scene&) {}, nullptr, {}, {0, 0, kW, kH}},
        {"the sprite moved", [](Scene& s) { s.sprite.x = 70; }, nullptr, {70, 80, 50, 20}, {0, 0, 64, 64}},
        {"the sprite moved by a fraction of a pixel", [](Scene& s) { s.sprite.x = 100.6f; }, nullptr, {100, 80, 21, 20},
         {0, 0, 64, 64}},
        // Its edges round to the same pixels.
        {"the sprite moved and shrank inside its rounded edges",
         [](Scene& s) { s.sprite = {100.3f, 79.6f, 19.5f, 20.2f}; },
         nullptr,
         {},
         {0, 0, kW, kH}},
        {"the sprite's mask image is another",
         [](Scene& s) { s.spriteMask = "Look/Brush"; },
         nullptr,
         {100, 80, 20, 20},
         {0, 0, 64, 64}},
        {"the sprite's image changed",
         [](Scene&) {},
         [&] { versions["Chips/Red"] = 9; },
         {100, 80, 20, 20},
         {0, 0, 64, 64}},
        {"a mesh vertex moved",
         [](Scene& s) { s.vertices[2].position.x = 21; },
         nullptr,
         {0, 0, 21, 20},
         {64, 64, 96, 64}},
        {"a mesh vertex's second channel changed",
         [](Scene& s) { s.vertices[0].uv1.x = 1; },
         nullptr,
         {0, 0, 20, 20},
         {64, 64, 96, 64}},
        {"the mesh's triangles changed",
         [](Scene& s) { s.indices = {0, 1, 3, 1, 2, 3}; },
         nullptr,
         {0, 0, 20, 20},
         {64, 64, 96, 64}},
        {"the mesh's clip widened past it", [](Scene& s) { s.clip.w = 40; }, nullptr, {0, 0, 20, 20}, {64, 64, 96, 64}},
        {"the mask's shape moved", [](Scene& s) { s.maskShape.x = 14; }, nullptr, {10, 100, 24, 20}, {64, 0, 96, 64}},
        {"the background colour changed",
         [](Scene& s) { s.fill = Color::Rgba(30, 30, 41); },
         nullptr,
         {0, 0, kW, kH},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set anew for each case, since an earlier one may have raised an image's version.
        versions = {{"Board/Cells", 1}, {"Chips/Red", 2}, {"Look/Mask", 3}, {"Look/Brush", 4}};
        DirtyRegions regions;
        // With no earlier frame to compare against, the whole frame counts as dirty.
        regions.Update(Scene{}.Build(), kW, kH, versionOf);
        EXPECT_TRUE(regions.Whole()) << "the first frame";
        Scene scene;
        c.change(scene);
        if (c.changeImages) {
            // Has to come after the first update, which must have seen the old versions.
            c.changeImages();
        }
        regions.Update(scene.Build(), kW, kH, versionOf);
        // An empty rect means that the case makes no demand. Covers would accept it anyway, while
        // the clean check also insists that the frame is not dirty as a whole.
        if (!c.dirty.IsEmpty()) {
            EXPECT_TRUE(Covers(regions.Rects(), c.dirty));
        }
        if (!c.clean.IsEmpty()) {
            EXPECT_FALSE(regions.Whole());
            EXPECT_FALSE(Meets(regions.Rects(), c.clean));
        }
        // What the rects hold is drawn by just the units that reach them.
        for (const DirtyRegions::Unit& unit : regions.Units()) {
            // Touches must not pick a unit whose bounds miss all the rects. Units flagged as clips
            // are left out of this check.
            if (!unit.clip && regions.Touches(unit)) {
                EXPECT_TRUE(Meets(regions.Rects(),
                                  {static_cast<float>(unit.bounds.x), static_cast<float>(unit.bounds.y),
                                   static_cast<float>(unit.bounds.width), static_cast<float>(unit.bounds.height)}));
            }
        }
    }
}

// The leading commands push the other strings and vertices to later positions in the list's
// buffers. Comparing positions instead of contents would make the whole scene look changed.
TEST(RenderDirtyRegionsTest, CommandsCompareByWhatTheyDrawNotWhereTheirDataSits) {
    const auto versionOf = [](std::string_view) { return uint64_t{1}; };
    Scene shifted;
    shifted.lead = true;
    DirtyRegions regions;
    regions.Update(Scene{}.Build(), kW, kH, versionOf);
    regions.Update(shifted.Build(), kW, kH, versionOf);
    EXPECT_TRUE(regions.Rects().empty());
    // The next list is the same as the last one, so only the forgotten history can make the frame
    // whole again.
    regions.Forget();
    regions.Update(shifted.Build(), kW, kH, versionOf);
    EXPECT_TRUE(regions.Whole()) << "after Forget";
    regions.Update(shifted.Build(), kW + 1, kH, versionOf);
    EXPECT_TRUE(regions.Whole()) << "at another size";
}

// A text's every byte counts, wherever it sits in a long text (the words mixed side by side and the tail).
TEST(RenderDirtyRegionsTest, OneByteChangedAnywhereInALongTextDirtiesIt) {
    const auto versionOf = [](std::string_view) { return uint64_t{1}; };
    const RectF box{10, 10, 100, 20};
    const auto build = [&](const std::string& text, bool wrap) {
        DrawList list;
        list.FillRect({0, 0, kW, kH}, Color::Rgba(30, 30, 40));
        list.Text({.text = text, .rect = box, .fontSize = 10, .color = Color::Rgba(250, 250, 250), .wrap = wrap});
        return list;
    };
    // Neither length is a multiple of 8: 70 leaves a tail of 6 bytes and 4099 one of 3.
    for (const size_t size : {size_t{70}, size_t{4099}}) {
        std::string text;
        while (text.size() < size) {
            text += "Qwertyuiopasdfghjklzxcvbnm";
        }
        text.resize(size);
        for (const bool wrap : {false, true}) {
            // The positions sit on both sides of the 8-byte and 32-byte borders. For 70 bytes,
            // size - 9 is byte 61, in the last full group of eight (56..63), and size - 1 is byte
            // 69, in the tail.
            for (const size_t at : {size_t{0}, size_t{7}, size_t{8}, size_t{31}, size_t{32}, size_t{63}, size - 9,
                                    size - 1}) {
                SCOPED_TRACE(testing::Message() << size << " bytes, wrapped " << wrap << ", byte " << at);
                DirtyRegions regions;
                regions.Update(build(text, wrap), kW, kH, versionOf);
                // Built a second time from the same text, so a match must come from the contents
                // and not from the list being the same object.
                regions.Update(build(text, wrap), kW, kH, versionOf);
                EXPECT_TRUE(regions.Rects().empty()) << "the same text";
                std::string changed = text;
                // Swaps in 'y' where the byte is already 'x', so the text differs at every
                // position tried.
                changed[at] = changed[at] == 'x' ? 'y' : 'x';
                regions.Update(build(changed, wrap), kW, kH, versionOf);
                EXPECT_TRUE(Covers(regions.Rects(), box));
            }
        }
    }
}

TEST(RenderDirtyRegionsTest, ScatteredChangesShowAsFewRectsThatCoverThemAll) {
    const auto versionOf = [](std::string_view) { return uint64_t{1}; };
    // Twenty tiles of 32 pixels a side.
    constexpr int kSide = 32 * 20;
    const auto build = [&](int changed) {
        DrawList list;
        // A dot in every other tile of a 20 x 20 grid; the first `changed` dots take another colour.
        int index = 0;
        for (int row = 0; row < 20; row += 2) {
            for (int column = 0; column < 20; column += 2, ++index) {
                const Color color = index < changed ? Color::Rgba(255, 0, 0) : Color::Rgba(0, 0, 255);
                // The dot spans pixels 12 to 16 of its tile, well away from the borders, so a
                // change to it stays within one tile.
                list.FillRect({column * 32.0f + 12, row * 32.0f + 12, 4, 4}, color);
            }
        }
        return list;
    };
    // One change, a few, and all 100 dots, where the number of rects still has to stay within the
    // limit.
    for (const int changed : {1, 3, 100}) {
        SCOPED_TRACE(changed);
        DirtyRegions regions;
        regions.Update(build(0), kSide, kSide, versionOf);
        regions.Update(build(changed), kSide, kSide, versionOf);
        EXPECT_LE(regions.Rects().size(), DirtyRegions::kMaxRects);
        for (int index = 0; index < changed; ++index) {
            // Turns the index back into the tile it was drawn in, ten dots to a row. Index 23
            // gives row 4 and column 6, so the dot is at x = 204, y = 140.
            const int row = index / 10 * 2;
            const int column = index % 10 * 2;
            EXPECT_TRUE(Covers(regions.Rects(), {column * 32.0f + 12, row * 32.0f + 12, 4, 4})) << index;
        }
        if (changed == 1) {
            ASSERT_EQ(regions.Rects().size(), 1u);
            // The dot has 16 pixels, but dirt is counted in whole tiles, so 1024 are reported.
            EXPECT_EQ(regions.DirtyPixels(), size_t{32 * 32});
        }
    }
}

} // namespace
} // namespace orvel::platform::render
