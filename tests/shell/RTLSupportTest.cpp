#include "shell/text/RTLSupport.h"

#include "platform/l10n/CompositeFormat.h"

#include <gtest/gtest.h>

#include <string>

namespace orvel::shell {
namespace {

// "Marhaba" (hello) as typed, and in display form: alef final, beh medial, hah initial, reh final, meem
// initial, left to right.
const std::string kMarhabaIn = "\u0645\u0631\u062d\u0628\u0627";
const std::string kMarhabaOut = "\ufe8e\ufe92\ufea3\ufeae\ufee3";

TEST(RTLSupportTest, LinesComeOutShapedAndInDisplayOrder) {
    struct Case {
        const char* name;
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"mixed Arabic and Latin line", kMarhabaIn + " Orvel 2024", "Orvel 2024 " + kMarhabaOut},
        {"Latin only", "Hello", "Hello"},
        {"empty", "", ""},
        // A neutral at the end of a right-to-left paragraph goes to its start, the left.
        {"trailing neutral", "Level 5!", "!Level 5"},
        // Brackets are mirrored inside a right-to-left run.
        {"brackets", "(" + kMarhabaIn + ")", "(" + kMarhabaOut + ")"},
        // Seen initial, lam-alef final ligature (the alef's place is dropped), meem isolated.
        {"lam-alef ligature", "\u0633\u0644\u0627\u0645", "\ufee1\ufefc\ufeb3"},
        {"digits keep their order", kMarhabaIn + " 25", "25 " + kMarhabaOut},
        {"lines one by one", kMarhabaIn + "\nOrvel\r\n" + kMarhabaIn, kMarhabaOut + "\nOrvel\r\n" + kMarhabaOut},
        {"'<' that is no tag", "a < b", "a < b"},
    };
    RTLSupport rtl;
    std::string shown;
    for (const Case& c : cases) {
        rtl.FixRTL(c.text, shown);
        EXPECT_EQ(shown, c.shown) << c.name;
    }
}

TEST(RTLSupportTest, RichTextTagsSurviveTheReordering) {
    struct Case {
        const char* name;
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"pair around Arabic", "<b>" + kMarhabaIn + "</b> Orvel", "Orvel <b>" + kMarhabaOut + "</b>"},
        {"pair around Latin", kMarhabaIn + " <color=#f00>Orvel</color>", "<color=#f00>Orvel</color> " + kMarhabaOut},
        {"nested pairs", "<b><i>" + kMarhabaIn + "</i></b>", "<b><i>" + kMarhabaOut + "</i></b>"},
        // Read from the right, the sprite comes first.
        {"lone tag", "<sprite=1>" + kMarhabaIn, kMarhabaOut + "<sprite=1>"},
        {"tags only", "<br>", "<br>"},
    };
    RTLSupport rtl;
    std::string shown;
    for (const Case& c : cases) {
        rtl.FixRTL(c.text, shown);
        EXPECT_EQ(shown, c.shown) << c.name;
    }
}

// A name that carries bidi controls, put into the game's own template and laid out for a right-to-left
// paragraph, lays out as the same name without them: the template's words keep their order.
TEST(RTLSupportTest, ControlsInANameCannotReorderTheTemplateAroundIt) {
    struct Case {
        std::string name;
        std::string plain; // the same name without its controls
    };
    const Case cases[] = {
        {"\u202Eevil", "evil"}, {"\u202Devil\u202C", "evil"}, {"\u202B" + kMarhabaIn, kMarhabaIn},
        {"\u2067evil", "evil"}, {"\u2068evil\u2069", "evil"}, {"\u202Aevil", "evil"},
        {"evil\u202E", "evil"},
    };
    RTLSupport rtl;
    std::string plain;
    std::string shown;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rtl.FixRTL(platform::l10n::Format("From: {0} sent you a gift", c.plain), plain);
        rtl.FixRTL(platform::l10n::Format("From: {0} sent you a gift", c.name), shown);
        EXPECT_EQ(shown, plain);
        if (!RTLSupport::ContainsRTL(c.plain)) {
            EXPECT_EQ(shown, "From: " + c.plain + " sent you a gift");
        }
    }
}

TEST(RTLSupportTest, RecognisesRightToLeftScripts) {
    EXPECT_TRUE(RTLSupport::ContainsRTL("Level " + kMarhabaIn));
    EXPECT_TRUE(RTLSupport::ContainsRTL("\u05e9\u05dc\u05d5\u05dd")); // Hebrew
    EXPECT_TRUE(RTLSupport::ContainsRTL(kMarhabaOut));
    EXPECT_FALSE(RTLSupport::ContainsRTL("Caf\u00e9 12 \u4e2d"));
    EXPECT_FALSE(RTLSupport::ContainsRTL(""));
}

} // namespace
} // namespace orvel::shell
