/*
 * Checks what the UI shows at three depths: pixels of a 40 x 40 frame, commands of the draw list,
 * and runs parsed from rich text. The fixture turns the widget tree into a draw list, has a
 * headless renderer draw it, and keeps the frame read back for pixel checks. Most text tests stop
 * at the draw list or the parser, so they compare strings and numbers rather than glyph pixels.
 * Labels share laid-out text through state that outlives a single draw, so one test empties it
 * before building a label and another fills it before counting allocations. The last tests cover
 * application events, the safe area and PNG files.
 */
#include "UITestSupport.h"

#include "platform/core/Log.h"
#include "platform/render/DrawList.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/PlainText.h"
#include "platform/ui/widgets/RichText.h"
#include "platform/ui/widgets/Sprite.h"
#include "platform/ui/widgets/Text.h"
#include "support/AllocationCounter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <fmt/format.h>

namespace orvel::test {
namespace {

using platform::GameObject;
using platform::render::DrawCommandType;
using platform::render::DrawList;
using platform::render::FilterMode;
using platform::render::Renderer;
using platform::render::Texture2D;
using namespace platform::ui;
namespace log = platform::log;

// Packed with alpha in the top byte, then red, green and blue. Textures and the read-back frame
// use the same form, so pixels compare as plain integers.
constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;

// A 40 x 40 screen drawn by the software renderer, at canvas scale 1.
class PresentationTest : public UITest {
protected:
    // The renderer's size has to match the UI's screen, and both have to match the 40 used as the
    // row length when m_frame is indexed.
    PresentationTest() : UITest(Vector2{40, 40}), m_renderer(Renderer::CreateHeadless(40, 40)) {
        // Image sizes come from the renderer that will draw them. The callback reads m_renderer
        // when it is called, not when it is installed.
        m_ui.SetImageSizeProvider([this](std::string_view image) {
            const auto size = m_renderer->ImageSize(image);
            return Vector2{size.w, size.h};
        });
        m_canvas = MakeCanvas();
    }

    // Draws the UI and returns the frame's pixel at (x, y), rows from the top.
    uint32_t PixelAfterDraw(int x, int y) {
        Draw();
        // Rows lie one after another, 40 pixels each: (5, 35) is at index 35 * 40 + 5 = 1405.
        return m_frame[static_cast<size_t>(y) * 40 + x];
    }
    // Builds a fresh list, clears to black, draws, then copies the pixels out. ReadPixels has to
    // come last, and the copy lets several At calls examine one frame without drawing again.
    void Draw() {
        DrawList list;
        m_ui.BuildDrawList(list);
        m_renderer->BeginFrame(platform::render::Color::Black());
        m_renderer->Draw(list);
        m_frame = m_renderer->ReadPixels();
    }
    // Needs an earlier Draw, since m_frame starts empty, and coordinates from 0 to 39, since
    // nothing is range-checked here.
    uint32_t At(int x, int y) const { return m_frame[static_cast<size_t>(y) * 40 + x]; }

    std::unique_ptr<Renderer> m_renderer;
    GameObject* m_canvas = nullptr;
    std::vector<uint32_t> m_frame;
};

TEST_F(PresentationTest, ARawPixelTextureDrawsAsLastAppliedAndTheFrameReadsBackIntoOne) {
    auto texture = std::make_shared<Texture2D>(2, 2, false);
    // Point sampling turns the four texels into flat 20 x 20 blocks on the 40 x 40 rect, so exact
    // colours can be expected.
    texture->SetFilterMode(FilterMode::Point);
    // Row by row from the top: the third value, blue, is texel (0, 1) and shows at the bottom
    // left.
    const uint32_t pixels[] = {kRed, kGreen, kBlue, kWhite};
    texture->SetPixels(pixels);
    MakeRect(m_canvas, "Raw", {40, 40})->AddComponent<RawImage>()->SetTexture(texture);

    EXPECT_NE(PixelAfterDraw(5, 5), kRed) << "not applied yet: the placeholder";
    texture->Apply();
    Draw();
    EXPECT_EQ(At(5, 5), kRed);
    EXPECT_EQ(At(35, 5), kGreen);
    EXPECT_EQ(At(5, 35), kBlue);
    EXPECT_EQ(At(35, 35), kWhite);

    // Texel (0, 0) covers the block around frame pixel (5, 5). SetPixel alone leaves the drawn
    // image at its last applied state.
    texture->SetPixel(0, 0, kWhite);
    EXPECT_EQ(PixelAfterDraw(5, 5), kRed) << "changed but not applied";
    texture->Apply();
    EXPECT_EQ(PixelAfterDraw(5, 5), kWhite);

    // Starts at 1 x 1 to show that the capture takes on the frame's size. Its rows also run from
    // the top, so (5, 35) is the blue block again.
    Texture2D capture(1, 1);
    ASSERT_TRUE(m_renderer->CaptureScreen(capture));
    EXPECT_EQ(capture.Width(), 40);
    EXPECT_EQ(capture.GetPixel(5, 35), kBlue);
}

TEST_F(PresentationTest, ASlicedImageKeepsItsCornersAndStretchesItsMiddleAtEverySize) {
    // 6 x 6: 2-pixel red corners, green edges, a blue middle; borders of 2 on every side.
    auto texture = std::make_shared<Texture2D>(6, 6, false);
    texture->SetFilterMode(FilterMode::Point);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            // A texel on both an x and a y edge is a corner: (0, 0) is red, (3, 0) is on a y edge
            // alone and green, (3, 3) is on neither and blue.
            const bool edgeX = x < 2 || x >= 4, edgeY = y < 2 || y >= 4;
            texture->SetPixel(x, y, edgeX && edgeY ? kRed : edgeX || edgeY ? kGreen : kBlue);
        }
    texture->Apply();
    // A copy, so setting the border leaves the sprite that FromTexture returned as it was.
    auto sprite = std::make_shared<Sprite>(*Sprite::FromTexture(texture));
    sprite->border = {2, 2, 2, 2};
    GameObject* panel = MakeRect(m_canvas, "Panel", {12, 12});
    auto* image = panel->AddComponent<Image>();
    image->SetSprite(sprite);
    image->SetType(Image::Type::Sliced);

    struct Case {
        int w, h;
    };
    // One panel is resized between draws, so a later size also shows that nothing of the earlier
    // geometry is kept.
    for (const Case c : {Case{12, 12}, Case{30, 20}, Case{40, 40}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        panel->GetComponent<RectTransform>()->SetSizeDelta({static_cast<float>(c.w), static_cast<float>(c.h)});
        Draw();
        // The panel is centred, and even sizes make its edges fall on whole pixels. For 30 x 20 it
        // covers x 5 to 34 and y 10 to 29, both ends included.
        const int x0 = (40 - c.w) / 2, y0 = (40 - c.h) / 2, x1 = x0 + c.w - 1, y1 = y0 + c.h - 1;
        // Outermost pixels and pixels one step in from them: both must be red, which proves a
        // corner is at least two pixels thick.
        for (auto [x, y] : {std::pair{x0, y0}, {x0 + 1, y0 + 1}, {x1, y1}, {x1 - 1, y0 + 1}, {x0 + 1, y1 - 1}})
            EXPECT_EQ(At(x, y), kRed) << "corner pixel " << x << "," << y;
        for (auto [x, y] : {std::pair{x0 + c.w / 2, y0}, {x0, y0 + c.h / 2}, {x1, y0 + c.h / 2}, {x0 + c.w / 2, y1}})
            EXPECT_EQ(At(x, y), kGreen) << "edge pixel " << x << "," << y;
        // This tells slicing from plain stretching: at 12 x 12 the texture would be doubled, its
        // corners would be 4 pixels wide, and this pixel would be red.
        EXPECT_EQ(At(x0 + 2, y0 + 2), kBlue) << "the middle starts right after the 2-pixel border";
        EXPECT_EQ(At(x0 + c.w / 2, y0 + c.h / 2), kBlue);
    }
}

TEST_F(PresentationTest, RichTextStylesRunsAndPlacesAnInlineSpriteInTheLine) {
    const Color base{0.2f, 0.2f, 0.2f, 1.0f};
    const RichTextDocument doc = ParseRichText(
        R"(Hi <b>you</b> <sprite name="Chips/Red"> <color=#FF0000>r<alpha=#80>a</alpha></color><size=30>S</size><link="shop">L</link>)",
        base, 20, false);
    ASSERT_TRUE(doc.rich);
    struct Run {
        std::string text, sprite, link;
        Color color;
        float size;
        bool bold;
    };
    // A run ends wherever the style changes or a sprite stands, so the spaces around the sprite
    // are runs of their own. Closing tags restore the outer style: "L" is back at size 20 after
    // the 30 of "S". Tags with nothing between them, as in </color><size=30>, give no empty run.
    const Run expected[] = {
        {"Hi ", "", "", base, 20, false},
        {"you", "", "", base, 20, true},
        {" ", "", "", base, 20, false},
        {"", "Chips/Red", "", base, 20, false},
        {" ", "", "", base, 20, false},
        {"r", "", "", {1, 0, 0, 1}, 20, false},
        {"a", "", "", {1, 0, 0, 128 / 255.0f}, 20, false},
        {"S", "", "", base, 30, false},
        {"L", "", "shop", base, 20, false},
    };
    // Stops the test on a mismatch, because the loop uses one index for both arrays.
    ASSERT_EQ(doc.runs.size(), std::size(expected));
    for (size_t i = 0; i < doc.runs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(doc.runs[i].text, expected[i].text);
        EXPECT_EQ(doc.runs[i].sprite, expected[i].sprite);
        EXPECT_EQ(doc.runs[i].link, expected[i].link);
        EXPECT_EQ(doc.runs[i].color, expected[i].color);
        EXPECT_EQ(doc.runs[i].fontSize, expected[i].size);
        EXPECT_EQ(doc.runs[i].bold, expected[i].bold);
    }

    // The fixed test metrics: 10 units per character, lines 1.2 x the size. The sprite is 2:1, one line high.
    auto sprite = std::make_shared<Sprite>(*Sprite::Create("Chips/Chips_page0", {2, 2, 40, 20}));
    // Whatever name is asked for resolves to this sprite. The lambda holds a shared pointer, so
    // the sprite lives as long as the resolver does.
    m_ui.SetSpriteResolver([sprite](std::string_view) { return sprite; });
    const RichTextLayout layout = LayoutRichText(doc, Rect{0, 0, 400, 100}, true, 0, 0);
    // A piece refers to its run by index, so the sprite's piece is the one whose run names a
    // sprite. The pointer leads into layout.pieces and is valid while layout is unchanged.
    const RichTextPiece* spritePiece = nullptr;
    for (const RichTextPiece& piece : layout.pieces)
        if (!doc.runs[piece.run].sprite.empty())
            spritePiece = &piece;
    // Layout y grows upwards from the bottom of the box, so the first line spans 64 to 100 and the
    // sprite stands on its lower edge.
    ASSERT_NE(spritePiece, nullptr);
    // "Hi " (30) + "you" (30) + " " (10), then the sprite: 40 wide at a 20 font size, on the first line, whose
    // height the 30-unit "S" sets (36).
    EXPECT_EQ(spritePiece->rect, (Rect{70, 100 - 36, 40, 24}));

    // Drawn: texts per run and the sprite, whose link reaches the text's listeners only.
    GameObject* object = MakeRect(m_canvas, "Label", {400, 100});
    auto* text = object->AddComponent<Text>();
    text->SetFontSize(20);
    text->SetText(R"(Hi <sprite name="Chips/Red"> <link="shop">Shop</link>)");
    DrawList list;
    m_ui.BuildDrawList(list);
    std::vector<std::string> drawn;
    // A command holds its name as a reference into the list's characters, so the text is copied
    // out before the list is cleared below.
    for (const auto& c : list.Commands()) {
        if (c.type == DrawCommandType::Text || c.type == DrawCommandType::Sprite)
            drawn.push_back(std::string(list.Chars(c.name)));
    }
    // The blank run between sprite and link yields no command, and the sprite's command carries
    // the image's name rather than the name in the tag.
    EXPECT_EQ(drawn, (std::vector<std::string>{"Hi ", "Chips/Chips_page0", "Shop"}));
    std::string clicked;
    text->OnLinkClicked().Add([&](const std::string& id) { clicked = id; });
    // Clicks are in the rect's own coordinates, where YMax is the top edge; 5 below it is inside
    // the first line.
    const Rect local = object->GetComponent<RectTransform>()->GetRect();
    EXPECT_FALSE(text->ClickLinkAt({local.x + 5, local.YMax() - 5})) << "plain text is no link";
    // "Hi " takes 30, the sprite 40 and the space 10, so "Shop" spans 80 to 120 and 115 hits its
    // last letter.
    EXPECT_TRUE(text->ClickLinkAt({local.x + 115, local.YMax() - 5}));
    EXPECT_EQ(clicked, "shop");

    text->SetRichText(false);
    list.Clear();
    m_ui.BuildDrawList(list);
    // Has to stop the test on failure, since the next check indexes the second command.
    ASSERT_EQ(list.Size(), 3u) << "clip, one text, unclip";
    EXPECT_EQ(list.Chars(list.Commands()[1].name), text->GetText()) << "with the switch off, tags are characters";

    // U+202E and U+2067 change the direction of the text after them, so a name containing them
    // could disturb its surroundings. They are dropped while the tags stay as visible characters.
    SetPlainText(text, "\u202E<b>Mallory\u2067</b>");
    EXPECT_EQ(text->GetText(), "<b>Mallory</b>") << "a player's text loses its bidi controls";
}

// The text commands of the UI's draw list, one line each: characters, box, colour, size, weight.
std::vector<std::string> TextCommands(UISystem& ui) {
    // Formatting the commands as strings lets two draws be compared after their lists are gone,
    // and a failure prints the differing field. Clip and sprite commands are left out.
    DrawList list;
    ui.BuildDrawList(list);
    std::vector<std::string> texts;
    for (const platform::render::DrawCommand& c : list.Commands()) {
        if (c.type == DrawCommandType::Text) {
            texts.push_back(fmt::format("{} [{} {} {} {}] #{:02x}{:02x}{:02x}{:02x} {}{}", list.Chars(c.name), c.rect.x,
                                        c.rect.y, c.rect.w, c.rect.h, c.color.r, c.color.g, c.color.b, c.color.a,
                                        c.fontSize, c.bold ? " bold" : ""));
        }
    }
    return texts;
}

TEST_F(PresentationTest, ALabelChangedToATextOthersShowedDrawsThatTextWithItsOwnStyle) {
    // Labels share what they laid out: a label that showed the base and then changed one thing must draw
    // what a label that never saw the base draws.
    const auto makeLabel = [&](const char* shown) {
        GameObject* object = MakeRect(m_canvas, "Label", {200, 40});
        auto* text = object->AddComponent<Text>();
        text->SetText(shown);
        text->SetFontSize(12);
        text->SetColor(Color{0.2f, 0.2f, 0.2f, 1.0f});
        return text;
    };
    // One property to change and the text shown before the change. Rows that don't name a text get
    // the default one.
    struct Case {
        const char* name;
        std::function<void(Text&)> change;
        const char* shown = "Hi <b>Ava</b> x1";
    };
    // The wrap case needs its own text: at 10 units a character the default's 9 visible characters
    // fit the 200-wide box, while this one's 38 need 380 and wrap.
    const Case cases[] = {
        {"text", [](Text& t) { t.SetCharArray("Hi <b>Ava</b> x2"); }},
        {"colour", [](Text& t) { t.SetColor(Color{0.9f, 0.1f, 0.1f, 1.0f}); }},
        {"alpha", [](Text& t) { t.SetAlpha(0.5f); }},
        {"size", [](Text& t) { t.SetFontSize(14); }},
        {"bold", [](Text& t) { t.SetFontStyle(Text::FontStyle::Bold); }},
        {"alignment", [](Text& t) { t.SetAlignment(TextAnchor::MiddleRight); }},
        {"right to left", [](Text& t) { t.SetRightToLeft(true); }},
        {"box", [](Text& t) { t.GetGameObject()->GetComponent<RectTransform>()->SetSizeDelta({120, 40}); }},
        {"wrap", [](Text& t) { t.SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow); },
         "Hi <b>Ava</b> and a line too long for the box"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts with no shared layouts, so what the changed label can wrongly reuse is just what
        // its own base draw left behind.
        ForgetRichTexts(&m_ui);
        Text* seen = makeLabel(c.shown);
        const std::vector<std::string> base = TextCommands(m_ui);
        ASSERT_FALSE(base.empty());
        c.change(*seen);
        const std::vector<std::string> changed = TextCommands(m_ui);
        // Switched off as well as destroyed, so the next draw list doesn't contain this label's
        // commands whenever the destruction takes effect.
        seen->GetGameObject()->SetActive(false);
        platform::Destroy(seen->GetGameObject());

        // Without this the fresh label could pick up the layouts under test, and both sides would
        // share the same mistake.
        ForgetRichTexts(&m_ui);
        Text* fresh = makeLabel(c.shown);
        // Changed before its first draw, so the base look is never laid out for this label.
        c.change(*fresh);
        const std::vector<std::string> expected = TextCommands(m_ui);
        fresh->GetGameObject()->SetActive(false);
        platform::Destroy(fresh->GetGameObject());

        // Guards the comparison below: a change without visible effect would make both sides equal
        // to the base and pass for nothing.
        EXPECT_NE(expected, base) << "the change shows";
        EXPECT_EQ(changed, expected);
    }
}

TEST_F(PresentationTest, AFrameWhoseLabelsRepeatTextsShownBeforeAllocatesNothing) {
    std::vector<Text*> labels;
    for (int i = 0; i < 3; ++i) {
        // Offsets of -12, 0 and 12 stack three 12-high labels without overlap, 36 of the 40 units
        // high.
        GameObject* object = MakeRect(m_canvas, "Label", {40, 12}, {0, 12.0f * static_cast<float>(i - 1)});
        labels.push_back(object->AddComponent<Text>());
        labels.back()->SetFontSize(10);
    }
    const std::string texts[] = {"<b>9</b>:59", "<b>9</b>:58", "<color=red>10</color>:00"};
    DrawList list;
    // Reuses one list across frames. The fixture's Draw wouldn't do here, as it builds a new list
    // and reads the pixels into a vector each time, which allocates.
    const auto draw = [&] {
        list.Clear();
        m_ui.BuildDrawList(list);
        m_renderer->BeginFrame(platform::render::Color::Black());
        m_renderer->Draw(list);
    };
    const auto frame = [&](int step) {
        for (size_t i = 0; i < labels.size(); ++i) {
            // Rotates the texts by one label per step: at step 1 the third label gets index (2 +
            // 1) % 3 = 0. So each label's text changes in every frame, yet the set of texts stays
            // the same.
            labels[i]->SetCharArray(texts[(i + static_cast<size_t>(step)) % std::size(texts)]);
        }
        draw();
    };
    // Three steps bring each text to each label once, so buffers and shared layouts exist before
    // counting starts.
    for (int step = 0; step < 3; ++step) {
        frame(step);
    }
    // Created after the warm-up, so that the allocations made there are not counted. The six steps
    // that follow are two full rotations.
    const match3::test::AllocationCounter counter;
    for (int step = 0; step < 6; ++step) {
        frame(step);
    }
    EXPECT_EQ(counter.Count(), 0u);

    // A text not shown before is laid out (and allocates) once.
    labels[0]->SetCharArray("<b>8</b>:00");
    // Starts after SetCharArray, so the count covers the draw alone: the new text is laid out
    // there, not when it is set.
    const match3::test::AllocationCounter newText;
    draw();
    EXPECT_GT(newText.Count(), 0u);
}

TEST_F(PresentationTest, BrokenOrEscapedTagsDrawAsTheirPlainCharacters) {
    // The loops use <=, so this nests one level deeper than kMaxRichTextDepth allows.
    std::string deep;
    for (int i = 0; i <= kMaxRichTextDepth; ++i)
        deep += "<b>";
    deep += "x";
    for (int i = 0; i <= kMaxRichTextDepth; ++i)
        deep += "</b>";
    struct Case {
        std::string text;
        bool rich;
        std::string shown; // all the runs' characters
    };
    // One unclosed, crossed or too deeply nested tag turns the whole text plain, while an unknown
    // tag stays as characters and the valid ones beside it still work. Escaped text counts as rich
    // because the escapes themselves are markup, which parsing turns back into the original
    // characters.
    const Case cases[] = {
        {"<b>never closed", false, "<b>never closed"},
        {"<b><color=red>crossed</b></color>", false, "<b><color=red>crossed</b></color>"},
        {deep, false, deep},
        {"a < b and c > d", false, "a < b and c > d"},
        {"<unknown>tag</unknown> <b>x</b>", true, "<unknown>tag</unknown> x"},
        {EscapeRichText("<b>Mallory</b> & co"), true, "<b>Mallory</b> & co"},
        {EscapeRichText("\u202E<b>Mallory</b>\u2066"), true, "<b>Mallory</b>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const RichTextDocument doc = ParseRichText(c.text, Color::White(), 20, false);
        EXPECT_EQ(doc.rich, c.rich);
        std::string shown;
        for (const RichTextRun& run : doc.runs)
            shown += run.text;
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(PresentationTest, AnAlphaTagMayStayOpenAndANewOneReplacesIt) {
    struct Case {
        std::string text;
        std::vector<std::pair<std::string, int>> runs; // characters and alpha (0..255)
    };
    // The tag's hex digits are the alpha itself: #80 is 128, #40 is 64. Text outside any alpha tag
    // keeps the base colour's 255.
    const Case cases[] = {
        // The reveal's form: one open alpha per character, the rest of the line hidden.
        {"ab<alpha=#80>c<alpha=#00>de", {{"ab", 255}, {"c", 128}, {"de", 0}}},
        {"<alpha=#00>x", {{"x", 0}}},
        // Closed by the tag around it.
        {"<b>a<alpha=#40>b</b>c", {{"a", 255}, {"b", 64}, {"c", 255}}},
        {"a<alpha=#40>b</alpha>c", {{"a", 255}, {"b", 64}, {"c", 255}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const RichTextDocument doc = ParseRichText(c.text, Color::White(), 20, false);
        ASSERT_TRUE(doc.rich);
        std::vector<std::pair<std::string, int>> runs;
        for (const RichTextRun& run : doc.runs) {
            // Rounds rather than truncates, because 128 / 255 held as a float may come back
            // slightly below 128.
            runs.emplace_back(run.text, static_cast<int>(std::lround(run.color.a * 255.0f)));
        }
        EXPECT_EQ(runs, c.runs);
    }
    // Deep runs of open alphas nest no deeper: still rich text.
    std::string many;
    // Three times the depth limit, with no closing tags: if a new alpha nested inside the last
    // one, the text would exceed the limit and come out plain.
    for (int i = 0; i < 3 * kMaxRichTextDepth; ++i) {
        many += "<alpha=#FF>x";
    }
    EXPECT_TRUE(ParseRichText(many, Color::White(), 20, false).rich);
}

TEST_F(PresentationTest, WindowFocusAndPauseReachTheGameOnceEachChangeAndTheSafeAreaDefaultsToTheScreen) {
    // Both listeners write to one list, so the order between focus and pause changes is checked
    // too.
    std::vector<std::string> seen;
    m_ui.OnApplicationFocus().Add([&](bool focused) { seen.push_back(focused ? "focus" : "blur"); });
    m_ui.OnApplicationPause().Add([&](bool paused) { seen.push_back(paused ? "pause" : "resume"); });
    using platform::render::InputEvent;
    using platform::render::InputEventType;
    // The second pause repeats the current state and must not be reported, so five events give
    // four calls.
    const InputEvent events[] = {
        {.type = InputEventType::Focus, .active = false}, {.type = InputEventType::Pause, .active = true},
        {.type = InputEventType::Pause, .active = true},  {.type = InputEventType::Pause, .active = false},
        {.type = InputEventType::Focus, .active = true},
    };
    m_ui.HandleInputEvents(events);
    EXPECT_EQ(seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    EXPECT_FALSE(m_ui.IsApplicationPaused());

    // Read before any SetSafeArea call, so this is the default; the rect set next comes back
    // unchanged.
    EXPECT_EQ(m_ui.GetSafeArea(), (Rect{0, 0, 40, 40}));
    m_ui.SetSafeArea(Rect{0, 4, 40, 30});
    EXPECT_EQ(m_ui.GetSafeArea(), (Rect{0, 4, 40, 30}));
}

TEST(Texture2DFiles, PngsRoundTripInTheDataFolderAndOtherPathsAreRefused) {
    TempDir dir;
    Texture2D picture(3, 2, false);
    // The last two pixels are half and fully transparent. They must come back bit for bit, so
    // alpha may be neither dropped nor multiplied into the colour.
    const uint32_t pixels[] = {kRed, kGreen, kBlue, kWhite, 0x80102030, 0x00000000};
    picture.SetPixels(pixels);
    // Apply isn't called first: the file is written from the pixels as set, not from the applied
    // image.
    ASSERT_TRUE(picture.WritePngFile(dir.Path(), "avatar_1.png"));
    const std::unique_ptr<Texture2D> read = Texture2D::ReadPngFile(dir.Path(), "avatar_1.png");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(std::vector<uint32_t>(read->GetPixels().begin(), read->GetPixels().end()),
              std::vector<uint32_t>(std::begin(pixels), std::end(pixels)));

    // None of these is a plain file name: they climb out of the folder, enter a subfolder, are
    // empty, or contain a line break or a backslash.
    for (const char* name : {"../outside.png", "sub/inside.png", "", "..", "line\nbreak.png", "back\\slash.png"}) {
        SCOPED_TRACE(name);
        log::Capture capture;
        // Writes go to a "data" subfolder, so "../outside.png" would land directly in the
        // temporary folder, which is where the check after the loop looks.
        EXPECT_FALSE(picture.WritePngFile(dir.Path() / "data", name));
        EXPECT_EQ(Texture2D::ReadPngFile(dir.Path(), name), nullptr);
        // One message from the write and one from the read. The capture is created anew for each
        // name, so counts don't add up across names.
        EXPECT_EQ(capture.Count("refused"), 2u);
    }
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "outside.png"));
}

} // namespace
} // namespace orvel::test
