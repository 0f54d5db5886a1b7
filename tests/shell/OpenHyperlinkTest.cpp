/*
 * Checks how link tags in a text become opened URLs, one stage at a time. The first tests cover
 * the allow-list of schemes and the parser that finds the tags. The fixture then lays out a real
 * text element, taps points computed from font measurements and records what would be opened. The
 * allow-list and the URL opener are static, so tests that replace them must put them back for the
 * ones that follow.
 */
#include "shell/text/OpenHyperlink.h"

#include "platform/core/Log.h"
#include "platform/device/Settings.h"
#include "platform/render/FontLibrary.h"
#include "platform/ui/UITestSupport.h"
#include "platform/ui/widgets/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvel::shell {
namespace {

using platform::ui::Vector2;
using ::testing::ElementsAre;

TEST(HyperlinkSchemeTest, OnlyAllowedSchemesOpen) {
    struct Case {
        const char* url;
        bool allowed;
    };
    // The scheme is compared without case and must stand at the very start: "example.com/https:"
    // contains an allowed name but is refused.
    const Case defaults[] = {
        {"https://example.com/privacy", true}, {"HTTPS://example.com", true},  {"mailto:help@example.com", true},
        {"http://example.com", false},         {"javascript:alert(1)", false}, {"file:///etc/passwd", false},
        {"intent://scan#Intent;end", false},   {"example.com/https:", false},  {"", false},
    };
    for (const Case& c : defaults) {
        EXPECT_EQ(OpenHyperlink::IsAllowed(c.url), c.allowed) << c.url;
    }
    // Blanks, capitals and the trailing comma are tolerated. The new list replaces the old one, so
    // mailto is no longer allowed.
    OpenHyperlink::SetAllowedSchemes(" HTTP , https,");
    EXPECT_TRUE(OpenHyperlink::IsAllowed("http://example.com"));
    EXPECT_FALSE(OpenHyperlink::IsAllowed("mailto:help@example.com"));
    // An empty list allows nothing; it does not bring back the default.
    OpenHyperlink::SetAllowedSchemes("");
    EXPECT_FALSE(OpenHyperlink::IsAllowed("https://example.com"));
    // Puts the default list back, because it is shared by the whole process and the tap tests
    // depend on it.
    OpenHyperlink::SetAllowedSchemes("https,mailto");
}

TEST(HyperlinkSchemeTest, TheSettingsHoldTheAllowList) {
    EXPECT_EQ(platform::device::Settings().hyperlinkSchemes, "https,mailto");
    const auto settings = platform::device::Settings::Parse(R"({"hyperlink_schemes": "https,tel"})", "test");
    OpenHyperlink::SetAllowedSchemes(settings.hyperlinkSchemes);
    EXPECT_TRUE(OpenHyperlink::IsAllowed("tel:+331234"));
    EXPECT_FALSE(OpenHyperlink::IsAllowed("mailto:help@example.com"));
    OpenHyperlink::SetAllowedSchemes(platform::device::Settings().hyperlinkSchemes);
}

TEST(HyperlinkParseTest, LinksAndTheirLabels) {
    // Covers double quotes, single quotes and no quotes. "<linked>" only begins like the tag and
    // is not a link, and the last link is never closed, so its label runs to the end of the text.
    const std::string text = "See <link=\"https://a\">terms</link> and <link='mailto:b'>mail</link>, "
                             "<linked>x</linked> <link=https://c>rest";
    const std::vector<OpenHyperlink::Link> links = OpenHyperlink::FindLinks(text);
    ASSERT_EQ(links.size(), 3u);
    std::vector<std::string> ids;
    std::vector<std::string> labels;
    for (const auto& link : links) {
        ids.push_back(link.id);
        // begin and end are byte offsets into the raw text, tags included, with end exclusive. For
        // the first link they are 22 and 27: "See " takes 4 bytes and the opening tag 18.
        labels.push_back(text.substr(link.begin, link.end - link.begin));
    }
    EXPECT_THAT(ids, ElementsAre("https://a", "mailto:b", "https://c"));
    EXPECT_THAT(labels, ElementsAre("terms", "mail", "rest"));
    EXPECT_TRUE(OpenHyperlink::FindLinks("no links here").empty());
}

class OpenHyperlinkTest : public orvel::test::UITest {
protected:
    void SetUp() override {
        // Records the URL instead of opening it. The lambda holds the fixture's pointer in static
        // state, so TearDown must remove it before the fixture goes away.
        OpenHyperlink::SetUrlOpener([this](std::string_view url) { m_opened.emplace_back(url); });
        platform::GameObject* canvas = MakeCanvas();
        // 1000 x 100 at the screen's centre (540, 960): its top edge is at y = 1010, its left at x = 40.
        platform::GameObject* object = MakeRect(canvas, "Notice", {1000, 100});
        m_text = object->AddComponent<platform::ui::Text>();
        m_text->SetFontSize(kFontSize);
        m_text->SetText(kText);
        // Over computes points on the first line only; if the text wrapped, its points would miss
        // the characters they are meant for.
        ASSERT_LT(platform::render::FontLibrary::Default().MeasureText(kText, kFontSize).w, 1000.0f);
        object->AddComponent<OpenHyperlink>();
        m_engine.RunFrame();
    }
    void TearDown() override { OpenHyperlink::SetUrlOpener(nullptr); }

    // The screen point in the middle of the first line over the `n`-th byte of the text.
    Vector2 Over(size_t n) const {
        // The middle of a character lies halfway between the width before it and the width
        // including it. Widths of 30 and 40 give x = 40 + 35 = 75; y is half a line below the top
        // edge, as y grows upwards. Cutting at any byte works because the text is ASCII.
        platform::render::FontLibrary& fonts = platform::render::FontLibrary::Default();
        const float before = fonts.MeasureText(std::string_view(kText).substr(0, n), kFontSize).w;
        const float through = fonts.MeasureText(std::string_view(kText).substr(0, n + 1), kFontSize).w;
        return {40.0f + (before + through) * 0.5f, 1010.0f - fonts.LineHeight(kFontSize) * 0.5f};
    }
    void TapAt(Vector2 point) {
        m_ui.GetTestInput().TapAt(point);
        // The tap is only queued as input; the component reacts when the frame runs.
        m_engine.RunFrame();
    }

    static constexpr float kFontSize = 18.0f; // one line: no wrapping inside the element
    const std::string kText = "Read <link=\"https://example.com/p\">this</link> or <link=\"sms:123\">that</link>";
    platform::ui::Text* m_text = nullptr;
    std::vector<std::string> m_opened;
};

TEST_F(OpenHyperlinkTest, ATapOnALinkOpensItsId) {
    // One past the start points at the "h", well inside the label and away from its border. The
    // result 0 is the index of the link in the text, while -1 means none.
    const size_t label = kText.find("this") + 1;
    EXPECT_EQ(OpenHyperlink::FindIntersectingLink(*m_text, Over(label), nullptr), 0);
    TapAt(Over(label));
    EXPECT_THAT(m_opened, ElementsAre("https://example.com/p"));
}

TEST_F(OpenHyperlinkTest, ATapOnPlainTextOpensNothing) {
    TapAt(Over(1));                           // "Read"
    // The point (1030, 930) lies inside the element, which spans x 40 to 1040 and y 910 to 1010.
    // The tap does reach the element, but there is no character under it.
    TapAt({40.0f + 990.0f, 1010.0f - 80.0f}); // inside the element, below and beside the line
    EXPECT_TRUE(m_opened.empty());
    EXPECT_EQ(OpenHyperlink::FindIntersectingLink(*m_text, Over(1), nullptr), -1);
}

TEST_F(OpenHyperlinkTest, ALinkWhoseSchemeIsNotAllowedIsLoggedAndIgnored) {
    platform::log::Capture capture;
    // This hits the second link, so the tap itself is valid; "sms" is missing from the allow-list,
    // and that alone stops it.
    TapAt(Over(kText.find("that") + 1));
    EXPECT_TRUE(m_opened.empty());
    EXPECT_TRUE(capture.Contains("\"sms:123\" not opened", platform::log::Level::Warning));
}

} // namespace
} // namespace orvel::shell
