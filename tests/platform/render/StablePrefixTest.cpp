/*
 * Checks how many leading commands of a new draw list repeat the remembered one. Scene builds a
 * small list of five commands, and each test changes one field or shifts the data before
 * comparing. Remember stores the list to compare with, Compare returns the length of the repeated
 * run, and Forget brings that back to zero. A run may not end inside an open clip, so a difference
 * there moves the count back to before the PushClip.
 */
#include "platform/render/StablePrefix.h"

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <vector>

namespace orvel::platform::render {
namespace {

// A background, a clipped mesh panel and a sprite on top, with room to change any of them.
struct Scene {
    float spriteX = 40;
    Color fill = Color::Rgba(30, 30, 40);
    std::vector<Vertex> vertices = {{{0, 0}, Color::White(), {0, 0}},
                                    {{20, 0}, Color::White(), {1, 0}},
                                    {{20, 20}, Color::White(), {1, 1}},
                                    {{0, 20}, Color::White(), {0, 1}}};
    // Two triangles that split the square along the 0-2 diagonal. The changed indices in the first
    // test cover the same square along 1-3, so only the index data differs.
    std::vector<int> indices = {0, 1, 2, 0, 2, 3};
    const char* texture = "Board/Cells";
    const char* spriteMask = "Look/Mask";
    bool closeClip = true;
    // A text and a mesh emitted first: every later string and vertex sits further on in the buffers.
    bool lead = false;

    DrawList Build() const {
        DrawList list;
        if (lead) {
            list.Text({.text = "Moves", .rect = {0, 0, 10, 10}});
            list.Mesh({.vertices = std::span(vertices).first(3)});
        }
        list.FillRect({0, 0, 100, 100}, fill);
        list.PushClip({0, 0, 50, 50});
        list.Mesh({.vertices = vertices, .indices = indices, .texture = texture});
        if (closeClip) {
            list.PopClip();
        }
        list.Sprite({.image = "Chips/Red",
                     .rect = {spriteX, 10, 20, 20},
                     .effect = {.type = BlendEffectType::Masked},
                     .effectMask = spriteMask});
        return list;
    }
};

TEST(RenderStablePrefixTest, CountsTheLeadingCommandsThatRepeatUpToAClosedBracket) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        size_t expected;
    };
    // The commands are fill 0, push 1, mesh 2, pop 3 and sprite 4. A moved sprite leaves 0 to 3,
    // hence 4. A changed mesh leaves 0 and 1 equal, but the clip opened at 1 is not closed within
    // them, hence 1 rather than 2.
    const Case cases[] = {
        {"the same frame", [](Scene&) {}, 5},
        {"the top sprite moved", [](Scene& s) { s.spriteX = 41; }, 4},
        {"the background colour changed", [](Scene& s) { s.fill = Color::Rgba(30, 30, 41); }, 0},
        {"a mesh vertex moved: the whole clip goes", [](Scene& s) { s.vertices[2].position.x = 21; }, 1},
        {"a mesh vertex's second channel changed", [](Scene& s) { s.vertices[0].uv1.x = 1; }, 1},
        {"the mesh's triangles changed", [](Scene& s) { s.indices = {0, 1, 3, 1, 2, 3}; }, 1},
        {"the mesh's texture changed", [](Scene& s) { s.texture = "Board/Cells2"; }, 1},
        {"a clip left open ends the count before it", [](Scene& s) { s.closeClip = false; }, 1},
    };
    const DrawList first = Scene{}.Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StablePrefix prefix;
        prefix.Remember(first);
        Scene scene;
        c.change(scene);
        EXPECT_EQ(prefix.Compare(scene.Build(), false), c.expected);
    }
}

TEST(RenderStablePrefixTest, NothingRepeatsWithoutAFrameOrAfterItsInputsChanged) {
    const DrawList list = Scene{}.Build();
    StablePrefix prefix;
    EXPECT_EQ(prefix.Compare(list, false), 0u);
    prefix.Remember(list);
    // The list is identical and would count 5, but the true flag alone brings the result to zero.
    EXPECT_EQ(prefix.Compare(list, true), 0u);
    prefix.Forget();
    EXPECT_EQ(prefix.Compare(list, false), 0u);
}

TEST(RenderStablePrefixTest, CommandsCompareByWhatTheyDrawNotWhereTheirDataSits) {
    Scene shifted;
    shifted.lead = true;
    const DrawList a = Scene{}.Build();
    const DrawList b = shifted.Build();
    ASSERT_EQ(b.Size(), a.Size() + 2);
    // Without differing offsets the loop below would prove nothing, since a plain comparison of
    // the stored offsets would pass too.
    ASSERT_NE(a.Commands()[2].vertices.offset, b.Commands()[4].vertices.offset);
    ASSERT_NE(a.Commands()[4].name.offset, b.Commands()[6].name.offset);
    // Each command is passed with its own list, whose buffers its offsets refer to. The text and
    // mesh emitted first put command i of a at i + 2 in b.
    for (size_t i = 0; i < a.Size(); ++i) {
        EXPECT_TRUE(StablePrefix::SameCommand(a, a.Commands()[i], b, b.Commands()[i + 2])) << "command " << i;
    }
    EXPECT_FALSE(StablePrefix::SameCommand(a, a.Commands()[0], b, b.Commands()[0]));

    Scene otherMask;
    otherMask.spriteMask = "Look/Brush";
    const DrawList c = otherMask.Build();
    EXPECT_FALSE(StablePrefix::SameCommand(a, a.Commands().back(), c, c.Commands().back())) << "another mask";
}

} // namespace
} // namespace orvel::platform::render
