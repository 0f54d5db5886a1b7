/*
 * Checks the list that records draw commands for later drawing. A command does not hold its
 * strings, vertices and indices directly: it refers to data kept by the list, which Chars,
 * Vertices and Indices look up. The tests cover that storage, the sorting of commands by key, the
 * refusal of broken meshes and the colour and rectangle helpers the commands are built with.
 */
#include "platform/render/DrawList.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvel::platform::render {
namespace {

TEST(RenderDrawListTest, CopiesStringsAndMeshDataSoCallerTemporariesMayDie) {
    DrawList list;
    {
        std::string image = "Atlas/Chip_Red";
        std::string label = "red";
        std::string text = "Play";
        std::vector<Vertex> vertices = {
            {{0, 0}, Color::White(), {}}, {{10, 0}, Color::White(), {}}, {{0, 10}, Color::White(), {}}};
        std::vector<int> indices = {0, 1, 2};
        list.Sprite({.image = image, .rect = {1, 2, 3, 4}, .label = label});
        list.Text({.text = text, .rect = {0, 0, 50, 20}, .fontSize = 12});
        list.Mesh({.vertices = vertices, .indices = indices, .texture = image});
        // Overwriting the originals, and then leaving the block that owns them, would show in the
        // checks below if the list had kept views into them.
        image.assign(40, 'x');
        text.assign(40, 'y');
        vertices.assign(3, Vertex{});
    }
    ASSERT_EQ(list.Size(), 3u);
    auto commands = list.Commands();
    EXPECT_EQ(list.Chars(commands[0].name), "Atlas/Chip_Red");
    EXPECT_EQ(list.Chars(commands[0].label), "red");
    EXPECT_EQ(list.Chars(commands[1].name), "Play");
    EXPECT_EQ(list.Chars(commands[2].name), "Atlas/Chip_Red");
    ASSERT_EQ(list.Vertices(commands[2].vertices).size(), 3u);
    EXPECT_EQ(list.Vertices(commands[2].vertices)[1].position, (Vec2{10, 0}));
    EXPECT_EQ(list.Indices(commands[2].indices).size(), 3u);

    list.Clear();
    EXPECT_TRUE(list.IsEmpty());
    list.FillRect({0, 0, 1, 1}, Color::Black());
    EXPECT_EQ(list.Commands()[0].sortKey, 0) << "Clear resets the sort key";
}

TEST(RenderDrawListTest, SortByKeyIsStableWithinEqualKeys) {
    DrawList list;
    const int keys[] = {5, 1, 5, 1, 0, 5};
    for (int i = 0; i < 6; ++i) {
        // The key applies to the commands added after it, until it is set again.
        list.SetSortKey(keys[i]);
        // The x coordinate records the emission order.
        list.FillRect({static_cast<float>(i), 0, 1, 1}, Color::Black());
    }
    list.SortByKey();
    std::vector<float> order;
    for (const DrawCommand& command : list.Commands()) {
        order.push_back(command.rect.x);
    }
    // Key 0 was command 4, key 1 was commands 1 and 3, and key 5 was 0, 2 and 5. Equal keys keep
    // their order, which decides what is drawn on top.
    EXPECT_EQ(order, (std::vector<float>{4, 1, 3, 0, 2, 5}));
}

TEST(RenderDrawListTest, MeshWithAnIndexOutsideItsVerticesIsDropped) {
    struct Case {
        std::vector<int> indices;
        bool kept;
    };
    // Three vertices allow the indices 0 to 2, so 3 is just past the end and -1 before the start.
    // A mesh without indices is valid and is kept.
    const Case cases[] = {{{0, 1, 2}, true}, {{0, 1, 3}, false}, {{0, -1, 2}, false}, {{}, true}};
    const std::vector<Vertex> vertices(3);
    for (const Case& c : cases) {
        DrawList list;
        log::Capture capture;
        list.Mesh({.vertices = vertices, .indices = c.indices});
        EXPECT_EQ(list.Size(), c.kept ? 1u : 0u);
        // An error is logged exactly when the mesh is dropped, so a missing mesh can be traced.
        EXPECT_EQ(capture.Contains("outside", log::Level::Error), !c.kept);
    }
}

TEST(RenderDrawListTest, ColorAndRectHelpers) {
    // Floats are clamped to 0..1, scaled by 255 and rounded: 0.5 gives 127.5 and so 128, and 0.25
    // gives 63.75 and so 64.
    EXPECT_EQ(Color::FromFloats(1.0f, 0.5f, 0.0f, 2.0f), Color::Rgba(255, 128, 0, 255));
    EXPECT_EQ(Color::FromFloats(-1.0f, 0.0f, 0.0f, 0.25f), Color::Rgba(0, 0, 0, 64));
    EXPECT_EQ(Color::Rgba(10, 20, 30, 200).WithAlphaScaled(0.5f), Color::Rgba(10, 20, 30, 100));

    struct Case {
        RectF a, b, expected;
    };
    // Without an overlap the result has no size, never a negative one, and its corner is the
    // larger left and top of the two.
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}},
        {{0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}},
        {{0, 0, 10, 10}, {10, 0, 5, 5}, {10, 0, 0, 0}}, // touching edges do not overlap
        {{0, 0, 10, 10}, {20, 20, 5, 5}, {20, 20, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.Intersect(c.b), c.expected);
    }
    EXPECT_TRUE(RectF{}.IsEmpty());
}

} // namespace
} // namespace orvel::platform::render
