#include "platform/l10n/BidiControls.h"
#include "platform/l10n/CompositeFormat.h"

#include <gtest/gtest.h>

#include <string>

namespace orvel::platform::l10n {
namespace {

TEST(BidiControls, OnlyTheEmbeddingsOverridesAndIsolatesAreRemoved) {
    struct Case {
        const char* what;
        std::string text;
        std::string kept;
        size_t removed;
    };
    const Case cases[] = {
        {"right-to-left override", "\u202Eevil", "evil", 1},
        {"every control", "a\u202Ab\u202Bc\u202Cd\u202De\u202Ef\u2066g\u2067h\u2068i\u2069j", "abcdefghij", 9},
        {"neighbours of the ranges stay", "\u2029\u202F\u2065\u206A", "\u2029\u202F\u2065\u206A", 0},
        {"marks are no controls", "\u200E\u200Fx", "\u200E\u200Fx", 0},
        {"Arabic letters stay", "\u0645\u0631\u062d\u0628\u0627", "\u0645\u0631\u062d\u0628\u0627", 0},
        {"a sequence cut short by the end", "ab\xE2\x80", "ab\xE2\x80", 0},
        {"controls side by side", "\u202E\u202E\u2067x\u2069", "x", 4},
        {"empty", "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        size_t removed = 99;
        EXPECT_EQ(StripBidiControls(c.text, &removed), c.kept);
        EXPECT_EQ(removed, c.removed);
        EXPECT_EQ(HasBidiControls(c.text), c.removed > 0);
    }
}

TEST(BidiControls, ANameInATemplateLosesItsControlsAndTheTemplateIsUnchanged) {
    const std::string name = "\u202Eeno\u2066";
    EXPECT_EQ(Format("From: {0}\n{1} likes", name, 3), "From: eno\n3 likes");
    EXPECT_EQ(Format("Server Error: {0}\n{1}", std::string_view(name), "\u2067x"), "Server Error: eno\nx");
    EXPECT_EQ(Format("{0,6}|", name), "   eno|") << "alignment counts the kept characters";
}

} // namespace
} // namespace orvel::platform::l10n
