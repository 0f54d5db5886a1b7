// The line reveal frame by frame on fixed text metrics (10 units a character): what the text shows while
// the characters fade in, line by line, left to right or, in Arabic, from the right.

#include "meta/story/plot/PlotTypes.h"
#include "meta/story/plot/UIPlotTextAnimation.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/UITestSupport.h"
#include "platform/ui/widgets/RichText.h"
#include "platform/ui/widgets/Text.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvel::meta::story::plot::test {
namespace {

using platform::ui::Text;

// Drives a text reveal through an engine stepped at 60 frames a second and compares the rich text
// it shows with exact strings. A test usually makes a reveal on the fixture's canvas, gives it a
// string-table key through Init, starts it with Play and then runs frames by hand. Frames are
// therefore the clock: the character at position n in reading order starts at n times the duration
// and needs the fade time to reach full alpha. The localization belongs to the fixture, and a test
// that needs another locale selects it before it makes the reveal.
constexpr const char* kLocales =
    R"json({"locales": [{"code": "en", "name": "English (en)"}, {"code": "ar", "name": "Arabic (ar)"}],
             "default": "en"})json";
// The \n stays two characters in the raw string and becomes a line break when the JSON is parsed.
// The locale names above need the json delimiter because "(en)" closes with a parenthesis and a
// quote, which would end a plain raw string; nothing here does.
constexpr const char* kEnglish = R"({"table": "Match3", "locale": "en", "entries": {"Two": "ab\ncd", "Three": "abc",
    "Name": "Hi {name}!", "Long": "one two three four five six"}})";
constexpr const char* kArabic = R"({"table": "Match3", "locale": "ar", "entries": {"Two": "سلام", "Three": "سلام"}})";

class PlotTextAnimationTest : public orvel::test::UITest {
protected:
    PlotTextAnimationTest() {
        RegisterPlotTypes();
        // The ASSERT macros return from the function and so cannot stand in a constructor; a
        // failed load is reported here and the test body still runs.
        EXPECT_TRUE(m_localization.LoadLocales(kLocales));
        EXPECT_TRUE(m_localization.LoadStringTable(kEnglish));
        EXPECT_TRUE(m_localization.LoadStringTable(kArabic));
        m_localization.SelectLocale("en");
        m_ui.SetLocalization(&m_localization);
        m_canvas = MakeCanvas();
    }
    // The localization is a member of this class and dies before the base class's UI, so the UI
    // must let go of the pointer first.
    ~PlotTextAnimationTest() override { m_ui.SetLocalization(nullptr); }

    // A reveal of `duration` s between starts and `fade` s per character, on a 300 x 200 text.
    UIPlotTextAnimation* MakeReveal(float duration, float fade, platform::ui::Vector2 size = {300, 200}) {
        // The running number gives each line its own name when a test makes several, as the
        // replacement cases do.
        platform::GameObject* object = MakeRect(m_canvas, "Line" + std::to_string(++m_count), size);
        object->AddComponent<Text>()->SetFontSize(20);
        auto* reveal = object->AddComponent<UIPlotTextAnimation>();
        reveal->m_Duration = duration;
        reveal->m_AlphaDuration = fade;
        return reveal;
    }
    static std::string Shown(UIPlotTextAnimation* reveal) { return reveal->Content()->GetText(); }

    platform::l10n::Localization m_localization;
    platform::GameObject* m_canvas = nullptr;
    int m_count = 0;
};

TEST_F(PlotTextAnimationTest, TwoLinesFadeInCharacterByCharacterAndTheSecondLineWaitsForItsFirstCharacter) {
    UIPlotTextAnimation* reveal = MakeReveal(0.1f, 0.2f);
    reveal->Init("Two");
    // The line break counts as a character with a start time of its own: a, b, break, c, d.
    ASSERT_EQ(reveal->WordInfos().size(), 5u);
    std::vector<int> lines;
    for (const auto& info : reveal->WordInfos()) {
        lines.push_back(info.LineNumber);
    }
    EXPECT_EQ(lines, (std::vector<int>{0, 0, 0, 1, 1})) << "the line break stays on the line it ends";
    EXPECT_EQ(Shown(reveal), "<alpha=#00>ab\n") << "the first line laid out but hidden, nothing of the second";

    int completions = 0;
    reveal->Play([&] { ++completions; });
    // The counts add up from row to row: the second look comes after 9 + 12 = 21 frames.
    struct Frame {
        int frames; // run before looking (60 a second)
        std::string shown;
    };
    // Alpha is the elapsed share of the fade in two hex digits, rounded down: at 0.15 s a has 0.15
    // / 0.2 of 255 = 191 = BF, and b, started at 0.1 s, has 0.05 / 0.2 of 255 = 63 = 3F. A
    // finished character loses its tag.
    const Frame frames[] = {
        {9, "<alpha=#BF>a<alpha=#3F>b<alpha=#00>\n"},    // 0.15 s: a at 3/4, b at 1/4
        {12, "ab<alpha=#BF>\n<alpha=#3F>c<alpha=#00>d"}, // 0.35 s: the second line shows up, d hidden
    };
    for (const Frame& f : frames) {
        m_engine.RunFrames(f.frames);
        EXPECT_EQ(Shown(reveal), f.shown);
    }
    m_engine.RunFrames(12);
    // At 33 frames, 0.55 s, d has been fading since 0.4 s; a finished d is accepted as well, so
    // this look does not depend on its exact alpha.
    EXPECT_TRUE(Shown(reveal).starts_with("ab\ncd") || Shown(reveal).starts_with("ab\nc<alpha=#"));
    m_engine.RunFrames(12); // 0.71 s: past 5 x 0.1 + 0.2
    EXPECT_EQ(Shown(reveal), "ab\ncd");
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(reveal->IsEnabled());
    m_engine.RunFrames(30);
    EXPECT_EQ(completions, 1);
}

TEST_F(PlotTextAnimationTest, WithoutAFadeEachCharacterShowsWholeAtItsStart) {
    UIPlotTextAnimation* reveal = MakeReveal(0.1f, 0.0f);
    reveal->Init("Three");
    reveal->Play();
    m_engine.RunFrames(9); // 0.15 s
    // At 0.15 s a and b have passed their starts at 0 and 0.1 s, while c waits for 0.2 s; with no
    // fade there is no alpha in between.
    EXPECT_EQ(Shown(reveal), "ab<alpha=#00>c");
    m_engine.RunFrames(12);
    EXPECT_EQ(Shown(reveal), "abc");
}

// The replacement is made only when both the key and the content are given; with either one empty
// the placeholder stays in the line as written.
TEST_F(PlotTextAnimationTest, LinesAndReplacements) {
    struct Case {
        const char* key;
        std::string replaceKey;
        std::string replaceContent;
        std::string content;
        size_t characters;
    };
    const Case cases[] = {
        {"", "{name}", "Bo", "", 0},
        {"Name", "{name}", "Bo", "Hi Bo!", 6},
        {"Name", "{name}", "", "Hi {name}!", 10},
        {"Name", "", "Bo", "Hi {name}!", 10},
        // An escaped name: each entity is one character, so a tag is never cut in two.
        {"Name", "{name}", platform::ui::EscapeRichText("<b>"), "Hi &lt;b&gt;!", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " / " + c.replaceContent);
        UIPlotTextAnimation* reveal = MakeReveal(0.1f, 0.2f);
        reveal->Init(c.key, c.replaceKey, c.replaceContent);
        EXPECT_EQ(reveal->ContentCache(), c.content);
        EXPECT_EQ(reveal->WordInfos().size(), c.characters);
        reveal->Play();
        // Four frames leave every case unfinished, even the empty one with its 0.2 s, so Complete
        // has to cut a running reveal short.
        m_engine.RunFrames(4);
        reveal->Complete();
        EXPECT_EQ(Shown(reveal), c.content);
    }
}

// No characters leave just the fade, 0 x 0.1 + 0.2 = 0.2 s or 12 frames: after 10 the callback is
// still due, after 14 it has come.
TEST_F(PlotTextAnimationTest, AnEmptyLineLastsTheFadeAndEndsEmpty) {
    UIPlotTextAnimation* reveal = MakeReveal(0.1f, 0.2f);
    reveal->Init("");
    EXPECT_EQ(Shown(reveal), "");
    int completions = 0;
    reveal->Play([&] { ++completions; });
    m_engine.RunFrames(10);
    EXPECT_EQ(completions, 0);
    m_engine.RunFrames(4);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Shown(reveal), "");
}

TEST_F(PlotTextAnimationTest, CompleteShowsTheWholeLineAndCallsBackOnce) {
    UIPlotTextAnimation* reveal = MakeReveal(0.1f, 0.2f);
    reveal->Init("Two");
    int completions = 0;
    reveal->Play([&] { ++completions; });
    m_engine.RunFrames(3);
    reveal->Complete();
    EXPECT_EQ(Shown(reveal), "ab\ncd");
    EXPECT_EQ(completions, 1);
    // Neither a second Complete nor the frames in which the reveal would have ended by itself may
    // call back again.
    reveal->Complete();
    m_engine.RunFrames(60);
    EXPECT_EQ(completions, 1);
}

TEST_F(PlotTextAnimationTest, SetContentShowsTheWholeLineAtOnce) {
    UIPlotTextAnimation* reveal = MakeReveal(0.1f, 0.2f);
    reveal->SetContent("Name", "{name}", "Bo");
    EXPECT_EQ(Shown(reveal), "Hi Bo!");
}

TEST_F(PlotTextAnimationTest, WrappedLinesAreRevealedOneAfterAnother) {
    // 60 units wide: "one two" does not fit, so every word is a line of its own.
    UIPlotTextAnimation* reveal = MakeReveal(0.1f, 0.0f, {60, 300});
    reveal->Init("Long");
    const auto& infos = reveal->WordInfos();
    // Six words of 3, 3, 5, 4, 4 and 3 letters plus five spaces make 27, so index 4 is the t of
    // "two" and index 26 the x of "six".
    ASSERT_EQ(infos.size(), 27u);
    EXPECT_EQ(infos[0].LineNumber, 0);
    EXPECT_EQ(infos[3].LineNumber, 0) << "the space the wrap swallowed stays on its line";
    EXPECT_EQ(infos[4].LineNumber, 1);
    EXPECT_EQ(infos[26].LineNumber, 5);
    EXPECT_EQ(Shown(reveal), "<alpha=#00>one ");
}

TEST_F(PlotTextAnimationTest, ArabicIsFixedForDisplayRightAlignedAndRevealedFromTheRight) {
    // Selected before the reveal is made, because direction and alignment are checked ahead of
    // Init.
    m_localization.SelectLocale("ar");
    UIPlotTextAnimation* reveal = MakeReveal(0.1f, 0.0f);
    ASSERT_TRUE(reveal->IsRightToLeft());
    // The remainder is the column in rows of three, so the check holds for any vertical alignment.
    EXPECT_EQ(static_cast<int>(reveal->Content()->GetAlignment()) % 3, 2) << "right-aligned";
    reveal->Init("Three");
    const std::string& display = reveal->DisplayText();
    ASSERT_FALSE(reveal->WordInfos().empty());
    EXPECT_NE(display, reveal->ContentCache()) << "shaped into display order";
    EXPECT_EQ(Shown(reveal), "<alpha=#00>" + display);

    reveal->Play();
    m_engine.RunFrames(3); // 0.05 s: the first character in reading order, the rightmost one
    // The infos follow display order, so the last one is the rightmost character. Index and Length
    // count bytes of the UTF-8 display text, which is why they fit substr directly.
    const auto& last = reveal->WordInfos().back();
    const std::string rightmost = display.substr(static_cast<size_t>(last.Index), static_cast<size_t>(last.Length));
    // The hidden characters come first in the string here, so the visible one needs an FF tag to
    // undo their 00.
    EXPECT_EQ(Shown(reveal),
              "<alpha=#00>" + display.substr(0, static_cast<size_t>(last.Index)) + "<alpha=#FF>" + rightmost);
    m_engine.RunFrames(60);
    EXPECT_EQ(Shown(reveal), display);
}

TEST_F(PlotTextAnimationTest, ARunningRevealAllocatesNothingAfterItsFirstFrame) {
    UIPlotTextAnimation* reveal = MakeReveal(0.05f, 0.2f);
    reveal->Init("Long");
    const size_t buffer = reveal->BufferSize();
    // A tag such as <alpha=#00> is 11 characters long: one leading tag, then for each of the 27
    // characters a tag and the character itself, 11 + 27 x 12 = 335.
    EXPECT_EQ(buffer, 11u + 27u * 12u);
    reveal->Play();
    // The first frame stays outside the count, since only the frames after it are held to allocate
    // nothing.
    m_engine.RunFrames(1);
    size_t whileRevealing = 0;
    {
        match3::test::AllocationCounter counter;
        m_engine.RunFrames(30);
        whileRevealing = counter.Count();
    }
    EXPECT_TRUE(reveal->IsRunning());
    m_engine.RunFrames(90); // past 27 x 0.05 + 0.2 s
    ASSERT_FALSE(reveal->IsRunning());
    // The same 30 frames with the reveal over give the baseline to compare with.
    size_t idle = 0;
    {
        match3::test::AllocationCounter counter;
        m_engine.RunFrames(30);
        idle = counter.Count();
    }
    // Whatever the frame loop itself allocates, the reveal adds nothing to it.
    EXPECT_EQ(whileRevealing, idle);
    EXPECT_EQ(reveal->BufferSize(), buffer);
    RecordProperty("reveal_allocations_per_frame", static_cast<int>(whileRevealing - idle));
}

} // namespace
} // namespace orvel::meta::story::plot::test
