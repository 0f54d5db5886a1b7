/*
 * Pins down how FontLibrary measures text, breaks it into lines, picks a font for a character and
 * reuses earlier work. Layout tests read the resulting TextLine entries as byte ranges of the
 * source string and compare them with separate measurements or with an unbounded layout. Cost is
 * checked through the Work() counters, read before and after a call, which tells a kept answer
 * from a repeated layout. Tests that install a fallback, name missing files or count open fonts
 * build a library of their own, so their setup does not reach FontLibrary::Default().
 */
#include "platform/render/FontLibrary.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <SDL_surface.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace orvel::platform::render {
namespace {

TEST(RenderFontLibraryTest, SingleLineMetricsAreSane) {
    const SizeF empty = MeasureText("", 16);
    EXPECT_EQ(empty, (SizeF{0, 0}));

    const SizeF short16 = MeasureText("Play", 16);
    const SizeF long16 = MeasureText("Play the level", 16);
    const SizeF short32 = MeasureText("Play", 32);
    EXPECT_GT(short16.w, 16.0f);
    EXPECT_GT(long16.w, short16.w * 2);
    EXPECT_FLOAT_EQ(long16.h, short16.h) << "one line either way";
    EXPECT_GE(short16.h, 16.0f);
    EXPECT_LT(short16.h, 32.0f);
    // Doubling the size need not double the width exactly, so any ratio from 1.75 to 2.25 passes.
    EXPECT_NEAR(short32.w / short16.w, 2.0f, 0.25f);
    // The third argument is the wrap width, where 0 means no wrapping; the fourth asks for bold.
    EXPECT_FLOAT_EQ(MeasureText("Play", 16, 0, true).h, short16.h);
    EXPECT_GT(MeasureText("Play", 16, 0, true).w, short16.w) << "bold is wider";
}

TEST(RenderFontLibraryTest, LinesBreakAtNewlinesAndWrapAtTheWidth) {
    FontLibrary& fonts = FontLibrary::Default();
    const float line = fonts.LineHeight(16);
    // Three newlines separate four paragraphs, and the empty one between the doubled newlines
    // still takes a full line height.
    EXPECT_FLOAT_EQ(MeasureText("one\ntwo\n\nfour", 16).h, 4 * line) << "an empty paragraph is a line";

    const std::string sentence = "the quick brown fox jumps over the lazy dog";
    const SizeF unwrapped = MeasureText(sentence, 16);
    const SizeF wrapped = MeasureText(sentence, 16, 120);
    EXPECT_LE(wrapped.w, 120.0f);
    EXPECT_GE(wrapped.h, 3 * line);
    EXPECT_FLOAT_EQ(MeasureText(sentence, 16, unwrapped.w + 1).h, line) << "enough room: one line";

    TextLayout layout;
    fonts.Layout(sentence, 16, 120, false, layout);
    for (const TextLine& l : layout.lines) {
        // begin and length count bytes of the source string, so the line's text is recovered by
        // slicing the sentence itself.
        const std::string_view text = std::string_view(sentence).substr(l.begin, l.length);
        EXPECT_FALSE(text.empty());
        EXPECT_NE(text.front(), ' ') << "break spaces stay out of lines";
        EXPECT_NE(text.back(), ' ');
        EXPECT_LE(l.width, 120.0f);
    }
}

TEST(RenderFontLibraryTest, AWordWiderThanTheLineIsCutBetweenCodePoints) {
    FontLibrary& fonts = FontLibrary::Default();
    // Two-byte letters: a cut inside a sequence would leave invalid UTF-8 at a line edge.
    const std::string word = "ééééééééééééééééééééééé";
    TextLayout layout;
    fonts.Layout(word, 16, 40, false, layout);
    ASSERT_GT(layout.lines.size(), 2u);
    size_t covered = 0;
    for (const TextLine& l : layout.lines) {
        // Every letter starts at an even byte offset, so an odd begin or length would mean a cut
        // through the middle of a letter.
        EXPECT_EQ(l.begin % 2, 0u);
        EXPECT_EQ(l.length % 2, 0u);
        EXPECT_GT(l.length, 0u);
        EXPECT_LE(l.width, 40.0f);
        covered += l.length;
    }
    EXPECT_EQ(covered, word.size());

    // Narrower than one letter: still one letter per line, never an endless loop.
    fonts.Layout("abc", 16, 1, false, layout);
    // A line has to take at least one letter even when that letter is too wide, or the layout
    // would never advance; three letters at width 1 therefore give three lines.
    EXPECT_EQ(layout.lines.size(), 3u);
}

// Each cut line is the longest run of code points that fits: one more would be too wide.
TEST(RenderFontLibraryTest, LongWordsAreCutAtTheLongestPieceThatFits) {
    FontLibrary& fonts = FontLibrary::Default();
    std::string mixed;
    for (int i = 0; i < 40; ++i) {
        mixed += "WiAVmlT.";
    }
    std::string letters;
    // Two two-byte letters and a one-byte one repeat, 250 bytes for 150 letters, so code point
    // boundaries fall at no fixed stride and cannot be hit by parity alone.
    for (int i = 0; i < 150; ++i) {
        letters += i % 3 == 0 ? "\u00E9" : i % 3 == 1 ? "\u0436" : "k";
    }
    struct Case {
        std::string text;
        float fontSize;
        float maxWidth;
    };
    const Case cases[] = {
        {mixed, 16, 40},
        {mixed, 24, 137},
        {letters, 16, 90},
        {"short words then " + mixed + " and more", 18, 120},
        {"x", 16, 1},
    };
    TextLayout layout;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 24) + " at " + std::to_string(c.maxWidth));
        fonts.Layout(c.text, c.fontSize, c.maxWidth, false, layout);
        ASSERT_FALSE(layout.lines.empty());
        size_t end = 0;
        for (size_t i = 0; i < layout.lines.size(); ++i) {
            const TextLine& l = layout.lines[i];
            const std::string_view line = std::string_view(c.text).substr(l.begin, l.length);
            // The width stored for a line has to equal that of its text measured alone, without a
            // wrap width.
            EXPECT_FLOAT_EQ(l.width, fonts.MeasureText(line, c.fontSize).w);
            // A gap between lines is allowed, because the spaces at a break belong to neither
            // line; going backwards is not.
            EXPECT_GE(l.begin, end) << "lines in order, none overlapping";
            end = l.begin + l.length;
            const size_t next = l.begin + l.length;
            // Only a cut inside a word has to be the longest fit. The last line, a line followed
            // by a space and a line whose successor starts further on all ended for another
            // reason.
            if (i + 1 == layout.lines.size() || next >= c.text.size() || c.text[next] == ' ' ||
                layout.lines[i + 1].begin != next) {
                continue; // not a cut inside a word
            }
            // A lone one-byte letter may exceed the limit, since a line cannot hold less.
            EXPECT_TRUE(l.width <= c.maxWidth || l.length == 1);
            size_t more = next + 1;
            // Continuation bytes look like 10xxxxxx, so this moves to the end of the next code
            // point. If the cut falls before é (C3 A9), more starts on A9, where A9 & C0 is 80,
            // and steps past it; on a following lead byte such as C3 the mask gives C0 and the
            // loop stops at once.
            while (more < c.text.size() && (static_cast<unsigned char>(c.text[more]) & 0xC0) == 0x80) {
                ++more;
            }
            EXPECT_GT(fonts.MeasureText(std::string_view(c.text).substr(l.begin, more - l.begin), c.fontSize).w,
                      c.maxWidth)
                << "line " << i << " could take one more code point";
        }
        EXPECT_EQ(end, c.text.size());
    }
}

// A word of a megabyte (a hostile name) is cut into lines in one pass; every line fits.
TEST(RenderFontLibraryTest, AWordOfAMegabyteIsLaidOutWhole) {
    FontLibrary& fonts = FontLibrary::Default();
    std::string word;
    word.reserve(1 << 20);
    // The 26 letters are appended whole, so the loop ends after 40330 rounds at 1048580 bytes,
    // slightly over a megabyte.
    while (word.size() < (1u << 20)) {
        word += "Qwertyuiopasdfghjklzxcvbnm";
    }
    TextLayout layout;
    fonts.Layout(word, 20, 300, false, layout);
    ASSERT_GT(layout.lines.size(), 1000u);
    size_t covered = 0;
    for (const TextLine& l : layout.lines) {
        // Without spaces nothing may be dropped at a break, so each line starts exactly where the
        // previous one ended. ASSERT stops at the first mismatch instead of reporting thousands of
        // lines.
        ASSERT_EQ(l.begin, covered);
        ASSERT_LE(l.width, 300.0f);
        covered += l.length;
    }
    EXPECT_EQ(covered, word.size());
    EXPECT_FLOAT_EQ(layout.size.h, layout.lineHeight * static_cast<float>(layout.lines.size()));
}

// Laid out in bounds, a text stops at the box's last line and an unwrapped line at the cut width; what is laid
// out is the start of the unbounded layout, and a text within its bounds is laid out as without them. A word
// of a megabyte then costs the box's lines, cut by glyph advances without a text measurement.
TEST(RenderFontLibraryTest, BoundsStopTheLayoutWhereTheBoxIsFull) {
    FontLibrary& fonts = FontLibrary::Default();
    std::string word;
    while (word.size() < (1u << 20)) {
        word += "Qwertyuiopasdfghjklzxcvbnm";
    }
    const std::string prose = "The quick brown fox jumps over the lazy dog\nand again, over the lazy dog";
    struct Case {
        const char* name;
        // Held by reference, which spares copying the megabyte and lets the loop recognise the
        // huge word by its address; the strings must outlive the table.
        const std::string& text;
        float maxWidth;
        LayoutBounds bounds;
        // 0 stands for as many lines as the unbounded layout gives.
        size_t lines;
        bool cutShort;
    };
    // The last row expects a cutWidth of 1 to leave both short prose lines whole, with the same
    // lengths and widths as in the unbounded layout.
    const Case cases[] = {
        {"a huge word, wrapped, 12 lines", word, 300, {.maxLines = 12}, 12, true},
        {"a huge word, wrapped, 1 line", word, 300, {.maxLines = 1}, 1, true},
        {"a huge word, unwrapped, cut", word, 0, {.cutWidth = 800}, 1, true},
        {"prose cut at its 2nd line", prose, 120, {.maxLines = 2}, 2, true},
        {"prose within its box", prose, 120, {.maxLines = 40, .cutWidth = 800}, 0, false},
        {"prose unwrapped within its box", prose, 0, {.maxLines = 2, .cutWidth = 1}, 2, false},
    };
    TextLayout whole;
    TextLayout bounded;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fonts.Layout(c.text, 20, c.maxWidth, false, whole);
        // Taken after the unbounded layout, so that only the bounded one is counted in the
        // differences below.
        const TextWork before = fonts.Work();
        fonts.Layout(c.text, 20, c.maxWidth, false, bounded, c.bounds);
        const TextWork& after = fonts.Work();
        EXPECT_EQ(bounded.cutShort, c.cutShort);
        const size_t lines = c.lines != 0 ? c.lines : whole.lines.size();
        ASSERT_EQ(bounded.lines.size(), lines);
        // The counter may rise only by the lines kept, which shows that the layout stopped there
        // rather than laying out everything and trimming it.
        EXPECT_EQ(after.lines - before.lines, lines);
        EXPECT_FLOAT_EQ(bounded.size.h, bounded.lineHeight * static_cast<float>(lines));
        // The unbounded layout holds the whole word on one line, so lengths cannot be compared
        // here. The cut line must instead end within 40 of the limit, above 760 and at most 800,
        // having read fewer than 1000 advances of a word of over a million letters.
        if (c.maxWidth == 0 && c.cutShort) {
            EXPECT_EQ(bounded.lines[0].begin, 0u);
            EXPECT_LE(bounded.lines[0].width, c.bounds.cutWidth);
            EXPECT_GT(bounded.lines[0].width, c.bounds.cutWidth - 40);
            EXPECT_LT(after.advances - before.advances, 1000u);
            continue;
        }
        for (size_t i = 0; i < lines; ++i) {
            EXPECT_EQ(bounded.lines[i].begin, whole.lines[i].begin) << "line " << i;
            EXPECT_EQ(bounded.lines[i].length, whole.lines[i].length) << "line " << i;
            EXPECT_FLOAT_EQ(bounded.lines[i].width, whole.lines[i].width) << "line " << i;
        }
        if (&c.text == &word) {
            EXPECT_EQ(after.measurements, before.measurements) << "cut by advances alone";
            // The allowance grows with the box: under 2400 advances for 12 lines, under 200 for
            // one.
            EXPECT_LT(after.advances - before.advances, 200 * lines) << "about the box's glyphs";
        }
    }
}

TEST(RenderFontLibraryTest, ArabicComesFromDejaVuSans) {
    FontLibrary& fonts = FontLibrary::Default();
    EXPECT_TRUE(fonts.HasGlyph(U'\u0627')); // alef
    EXPECT_TRUE(fonts.HasGlyph(U'\uFE8E')); // alef, final form
    EXPECT_TRUE(fonts.HasGlyph(U'\uFEE3')); // meem, initial form
    // Display order, presentation forms: measured as given, not reordered or re-joined.
    EXPECT_GT(MeasureText("\uFE8E\uFE92\uFEA3\uFEAE\uFEE3", 16).w, 20.0f);
}

TEST(RenderFontLibraryTest, MissingFontFileLogsOnceAndFallsBackToRoughMetrics) {
    // Capturing starts before the library exists, so the message is caught whether the font is
    // opened on construction or on first use.
    log::Capture capture;
    FontLibrary fonts("/nonexistent/Regular.ttf", "/nonexistent/Bold.ttf");
    const SizeF size = fonts.MeasureText("abcd", 10);
    // Rough metrics take 0.55 of the size per letter and 1.2 of it per line: four letters at size
    // 10 give 22 by 12.
    EXPECT_FLOAT_EQ(size.w, 4 * 0.55f * 10);
    EXPECT_FLOAT_EQ(size.h, 12.0f);
    // Another text at another size cannot be answered by the kept measure, so it gives the library
    // a second occasion to log.
    fonts.MeasureText("more", 20);
    EXPECT_EQ(capture.Count("cannot open font /nonexistent/Regular.ttf"), 1u);
    EXPECT_FALSE(fonts.HasGlyph(U'a'));
}

// DejaVu Sans Mono lacks Hebrew, which DejaVu Sans has: a fallback fixture that needs no other fonts.
constexpr const char* kMono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
constexpr const char* kMonoBold = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf";
constexpr const char* kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A run by its text rather than its offsets, so that expected runs can be written out literally.
struct RunText {
    std::string text;
    bool fallback;
    friend bool operator==(const RunText&, const RunText&) = default;
};

// A run counts as fallback when its font differs from the library's own at the same size and
// style. The 16 and false given to Font() must match those given to Runs(), or every run could
// look like a fallback.
std::vector<RunText> RunsOf(FontLibrary& fonts, std::string_view text) {
    std::vector<FontRun> runs;
    fonts.Runs(text, 16, false, runs);
    std::vector<RunText> out;
    for (const FontRun& run : runs) {
        out.push_back({std::string(text.substr(run.begin, run.length)), run.font != fonts.Font(16, false)});
    }
    return out;
}

// Measures are kept: a text measured again is not laid out again, and a kept measure answers only for its
// own text, size, style and width, short texts among thousands as well as long ones.
TEST(RenderFontLibraryTest, AKeptMeasureAnswersOnlyForItsOwnTextSizeStyleAndWidth) {
    FontLibrary fonts(kSans, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"); // bold is wider
    struct Asked {
        std::string text;
        float size;
        float maxWidth;
        bool bold;
    };
    std::vector<Asked> asked;
    const std::string longText(400, 'w');
    // Entries i and i + 1500 share text and style but not size, and often not width: 0 asks for
    // "Row 0 reward" bold at 16 wrapped to 60, 1500 for the same text bold at 24 unwrapped. A key
    // that left out the size would mix them up.
    for (int i = 0; i < 3000; ++i) {
        const std::string text = "Row " + std::to_string(i % 1500) + (i % 3 == 0 ? " reward" : "");
        asked.push_back({text, i < 1500 ? 16.0f : 24.0f, i % 7 == 0 ? 60.0f : 0.0f, i % 5 == 0});
    }
    // Four consecutive entries share a length, from 300 to 309 letters, and cover the four
    // combinations. The texts are all the same letter, so neighbours differ in nothing but length.
    for (int i = 0; i < 40; ++i) { // each long text plain and bold, wrapped and not
        asked.push_back({longText.substr(0, static_cast<size_t>(300 + i / 4)), 16.0f, i / 2 % 2 == 0 ? 200.0f : 0.0f,
                         i % 2 == 0});
    }
    std::vector<SizeF> first;
    TextLayout layout;
    for (const Asked& a : asked) {
        first.push_back(fonts.MeasureText(a.text, a.size, a.maxWidth, a.bold));
        fonts.Layout(a.text, a.size, a.maxWidth, a.bold, layout);
        EXPECT_FLOAT_EQ(first.back().w, layout.size.w) << a.text;
        EXPECT_FLOAT_EQ(first.back().h, layout.size.h) << a.text;
        // Read after Layout, whose own lines would otherwise be counted against the repeated
        // measurement.
        const TextWork before = fonts.Work();
        fonts.MeasureText(a.text, a.size, a.maxWidth, a.bold);
        EXPECT_EQ(fonts.Work().lines, before.lines) << "measured again: kept";
    }
    // By now thousands of other measures have been asked for. Only the values are checked, not the
    // counter, so a measure may have been dropped and worked out again.
    for (size_t i = 0; i < asked.size(); ++i) {
        const SizeF again = fonts.MeasureText(asked[i].text, asked[i].size, asked[i].maxWidth, asked[i].bold);
        EXPECT_FLOAT_EQ(again.w, first[i].w) << asked[i].text;
        EXPECT_FLOAT_EQ(again.h, first[i].h) << asked[i].text;
    }
}

TEST(RenderFontLibraryTest, CharactersTheFontLacksComeFromTheFallbackFont) {
    FontLibrary mono(kMono, kMonoBold);
    // The rest of the test depends on this font lacking the letter; otherwise no fallback would be
    // asked for.
    ASSERT_FALSE(mono.HasGlyph(U'\u05D0'));
    const std::string text = "a\u05D0 \u05D1 b";
    EXPECT_EQ(RunsOf(mono, text), (std::vector<RunText>{{text, false}})) << "no fallback: one run";
    const float without = mono.MeasureText(text, 16).w;

    std::vector<char32_t> asked;
    mono.SetFallback([&](char32_t codePoint, bool) -> std::optional<FontFace> {
        asked.push_back(codePoint);
        return FontFace{kSans, 0};
    });
    // A space stays in the run it follows.
    EXPECT_EQ(RunsOf(mono, text), (std::vector<RunText>{{"a", false}, {"\u05D0 \u05D1 ", true}, {"b", false}}));
    EXPECT_EQ(RunsOf(mono, "plain ascii"), (std::vector<RunText>{{"plain ascii", false}}));

    // Each run measures with its own font.
    FontLibrary sans(kSans, kSans);
    const float with = mono.MeasureText(text, 16).w;
    // The same text at the same size was measured before SetFallback, so an old kept measure
    // returned here would fail.
    EXPECT_NE(with, without);
    EXPECT_FLOAT_EQ(mono.MeasureText("a\u05D0\u05D1b", 16).w,
                    mono.MeasureText("a", 16).w + sans.MeasureText("\u05D0\u05D1", 16).w + mono.MeasureText("b", 16).w);
    // Asked once per character, however often it is measured.
    mono.MeasureText(text, 16);
    // A new size needs a new measure, yet the fallback is not asked again: its answer is kept per
    // character, not per size.
    mono.MeasureText(text, 24);
    EXPECT_EQ(asked, (std::vector<char32_t>{U'\u05D0', U'\u05D1'}));

    // The drawn line holds every run side by side.
    SDL_Surface* line = mono.RenderLine(text, 16, false);
    ASSERT_NE(line, nullptr);
    // A surface is a whole number of pixels wide while the measure is fractional, hence the
    // margin.
    EXPECT_NEAR(static_cast<float>(line->w), with, 2.0f);
    SDL_FreeSurface(line);
}

// One font is opened per file and sized as it is used: texts of many sizes, asked in any order, measure and
// draw exactly as each size would in a library that never saw another, fallback runs included.
TEST(RenderFontLibraryTest, SizesShareOneFontPerFileAndMeasureAsIfAlone) {
    struct Case {
        std::string text;
        float size;
        bool bold;
    };
    const std::vector<Case> cases = {
        {"Play the level", 16, false}, {"Play the level", 40, false}, {"Reward x3", 22, true},
        {"a\u05D0\u05D1b", 13, false}, {"Reward x3", 9, true},        {"a\u05D0\u05D1b", 30, false},
    };
    const auto withFallback = [](FontLibrary& fonts) {
        fonts.SetFallback([](char32_t, bool) -> std::optional<FontFace> { return FontFace{kSans, 0}; });
    };
    // Compared field by field for exact equality, floats included, because sharing a font must not
    // shift a result even slightly.
    struct Seen {
        SizeF size;
        float lineHeight;
        int drawnW;
        int drawnH;
        int ascent;
        bool operator==(const Seen&) const = default;
    };
    // Line height first: it reads the font right after asking for it at the case's size.
    const auto see = [](FontLibrary& fonts, const Case& c) {
        Seen seen{};
        seen.lineHeight = fonts.LineHeight(c.size, c.bold);
        seen.size = fonts.MeasureText(c.text, c.size, 0, c.bold);
        SDL_Surface* line = fonts.RenderLine(c.text, c.size, c.bold);
        // -1 records that nothing was drawn, which no real surface size can match.
        seen.drawnW = line != nullptr ? line->w : -1;
        seen.drawnH = line != nullptr ? line->h : -1;
        SDL_FreeSurface(line);
        const auto face = fonts.FaceOf(fonts.Font(c.size, c.bold), FontLibrary::PixelSize(c.size));
        seen.ascent = face ? face->ascent : -1;
        return seen;
    };
    std::vector<Seen> alone;
    for (const Case& c : cases) {
        FontLibrary fonts(kMono, kMonoBold);
        withFallback(fonts);
        alone.push_back(see(fonts, c));
    }
    FontLibrary shared(kMono, kMonoBold);
    withFallback(shared);
    // The second pass runs backwards, so sizes come as 16, 40, 22, 13, 9, 30 and then 30, 9, 13,
    // 22, 40, 16, and a size left set by the previous case would show.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < cases.size(); ++i) {
            const size_t at = pass == 0 ? i : cases.size() - 1 - i;
            EXPECT_EQ(see(shared, cases[at]), alone[at]) << cases[at].text << " at " << cases[at].size;
        }
    }
    EXPECT_EQ(shared.OpenFonts(), 3u) << "regular, bold and the fallback file, whatever the sizes";
    // Sizes 16 and 40 must differ in ascent, or the equalities above would hold even if the size
    // were ignored.
    EXPECT_NE(alone[0].ascent, alone[1].ascent);
}

TEST(RenderFontLibraryTest, NoFallbackFontForACharacterLogsOnceAndKeepsTheOwnFont) {
    log::Capture capture;
    FontLibrary mono(kMono, kMonoBold);
    mono.SetFallback([](char32_t, bool) -> std::optional<FontFace> { return std::nullopt; });
    EXPECT_EQ(RunsOf(mono, "a\u05D0\u05D1"), (std::vector<RunText>{{"a\u05D0\u05D1", false}}));
    // A third missing letter after the first two: the message is logged once for the library, not
    // once per character.
    mono.MeasureText("\u05D2", 16);
    EXPECT_EQ(capture.Count("no font has U+"), 1u);
}

TEST(RenderFontLibraryTest, TheSystemFallbackFindsAnInstalledFontAndCanBeSwitchedOff) {
    const FontFallback system = FontLibrary::SystemFallback();
    // An empty function means no system lookup was built in, so there is nothing to test.
    if (!system) {
        GTEST_SKIP() << "built without fontconfig";
    }
    const std::optional<FontFace> latin = system(U'A', false);
    ASSERT_TRUE(latin.has_value());
    EXPECT_TRUE(std::filesystem::exists(latin->path)) << latin->path;

    ASSERT_EQ(setenv("ORVEL_FONT_FALLBACK", "off", 1), 0);
    // The variable is read at each call, not remembered: the same function yields no fallback now
    // and one again after unsetenv.
    EXPECT_FALSE(FontLibrary::SystemFallbackUnlessDisabled());
    // The environment belongs to the whole process, so the switch is removed before other tests
    // run; a failed EXPECT above does not skip this.
    ASSERT_EQ(unsetenv("ORVEL_FONT_FALLBACK"), 0);
    EXPECT_TRUE(FontLibrary::SystemFallbackUnlessDisabled());
}

} // namespace
} // namespace orvel::platform::render
