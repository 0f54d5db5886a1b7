/*
 * Tests a reference to a table entry that carries named variables and turns into text through a
 * Localization. The reference stores no finished text: each render looks the entry up in the
 * locale selected at that moment, then fills in values and nested references. A displayed text can
 * therefore go stale in two ways, by a change to the reference or by a change of locale, and each
 * has its own event. The fixture builds its tables in code, with gaps and repeated keys that the
 * tests rely on.
 */
#include "platform/l10n/LocalizedString.h"

#include "platform/core/Log.h"
#include "platform/l10n/Localization.h"

#include <gtest/gtest.h>

namespace orvel::platform::l10n {
namespace {

class LocalizedStringTest : public ::testing::Test {
protected:
    void SetUp() override {
        loc.AddLocale({"en", "English (en)"});
        loc.AddLocale({"ar", "Arabic (ar)"});
        StringTable en("Match3", "en");
        en.Set("Goal", "Collect {num} {chip}!");
        en.Set("Chip_Red", "red flowers");
        en.Set("Chip_Count", "{num} flowers");
        // The doubled backslashes are for C++; the formatter gets hh\:mm\:ss, in which the colons
        // are literal characters of the time format.
        en.Set("Timer", "Ends in {left:hh\\:mm\\:ss}");
        en.Set("Score", "{0}: {score:N0} ({ratio:P0})");
        en.Set("Braces", "{{num}} stays");
        en.Set("Loop", "again {self}");
        en.Set("Plain", "Hello");
        loc.AddStringTable(en);
        // Has only Goal and Chip_Red, the two entries that the tests show in Arabic.
        StringTable ar("Match3", "ar");
        ar.Set("Goal", "\u0627\u062c\u0645\u0639 {num} {chip}");
        ar.Set("Chip_Red", "\u0648\u0631\u0648\u062f");
        loc.AddStringTable(ar);
        StringTable meta("Meta", "en");
        // The same key as in Match3 with another text, so a render shows which table a nested
        // reference was read from.
        meta.Set("Chip_Red", "roses");
        loc.AddStringTable(meta);
        loc.SelectLocale("en");
    }
    Localization loc;
};

TEST_F(LocalizedStringTest, VariablesFillTheText) {
    LocalizedString text("Match3", "Goal");
    text.SetVariable("num", 12);
    text.SetVariable("chip", "hearts");
    EXPECT_EQ(text.GetLocalizedString(loc), "Collect 12 hearts!");

    LocalizedString timer("Match3", "Timer");
    // One hour, two minutes and five seconds; hh, mm and ss pad each part to two digits, giving
    // 01:02:05.
    timer.SetVariable("left", TimeSpan(1, 2, 5));
    EXPECT_EQ(timer.GetLocalizedString(loc), "Ends in 01:02:05");

    LocalizedString score("Match3", "Score");
    score.SetVariable("score", int64_t{1234567});
    score.SetVariable("ratio", 0.456f);
    // Positional and named placeholders work in one text: {0} comes from this array, the others
    // from the variables. N0 groups the thousands, and P0 multiplies by 100 and rounds, so 0.456
    // becomes 46%.
    const FormatArg args[] = {FormatArg("Best")};
    EXPECT_EQ(score.GetLocalizedString(loc, args), "Best: 1,234,567 (46%)");
}

TEST_F(LocalizedStringTest, NestedStringsRenderInTheSelectedLocale) {
    LocalizedString text("Match3", "Goal");
    text.SetVariable("num", 3);
    text.SetVariable("chip", LocalizedString::Nested{"", "Chip_Red"});
    EXPECT_EQ(text.GetLocalizedString(loc), "Collect 3 red flowers!");

    // A nested reference that names a table is read from there, so the same key now gives "roses"
    // instead of "red flowers".
    text.SetVariable("chip", LocalizedString::Nested{"Meta", "Chip_Red"});
    EXPECT_EQ(text.GetLocalizedString(loc), "Collect 3 roses!");

    // A nested text sees the outer string's variables.
    text.SetVariable("chip", LocalizedString::Nested{"", "Chip_Count"});
    // Goal puts 3 in for its own {num}, then Chip_Count fills its {num} from the same variable,
    // hence the two threes.
    EXPECT_EQ(text.GetLocalizedString(loc), "Collect 3 3 flowers!");

    text.SetVariable("chip", LocalizedString::Nested{"", "Chip_Red"});
    // The variable is not set again after the switch. Its nested reference is resolved during the
    // render, so it follows the locale along with the outer text.
    loc.SelectLocale("ar");
    EXPECT_EQ(text.GetLocalizedString(loc), "\u0627\u062c\u0645\u0639 3 \u0648\u0631\u0648\u062f");
}

TEST_F(LocalizedStringTest, SelfNestingStopsWithTheRawText) {
    log::Capture capture;
    LocalizedString text("Match3", "Loop");
    // The entry's only placeholder leads back to the entry itself, so without a depth limit the
    // render would never end.
    text.SetVariable("self", LocalizedString::Nested{"", "Loop"});
    std::string shown = text.GetLocalizedString(loc);
    // rfind with position 0 tests the start of the text only. How many levels are rendered is left
    // open: the result must begin with "again " and still hold an unfilled {self}.
    EXPECT_EQ(shown.rfind("again ", 0), 0u) << shown;
    EXPECT_NE(shown.find("{self}"), std::string::npos) << shown;
    EXPECT_TRUE(capture.Contains("nests deeper", log::Level::Error));
}

TEST_F(LocalizedStringTest, MissingPiecesStayVisible) {
    LocalizedString text("Match3", "Goal");
    text.SetVariable("num", 1);
    // One unknown name gives up the whole text, so {num} stays too although its value is known.
    EXPECT_EQ(text.GetLocalizedString(loc), "Collect {num} {chip}!"); // {chip} unknown: the raw text
    text.SetVariable("chip", LocalizedString::Nested{"", "No_Such_Chip"});
    // A nested entry that is missing counts as filled, with its key as the text, so the rest of
    // the sentence is still formatted.
    EXPECT_EQ(text.GetLocalizedString(loc), "Collect 1 No_Such_Chip!");
    EXPECT_EQ(LocalizedString("Match3", "No_Such_Key").GetLocalizedString(loc), "No_Such_Key");
}

TEST_F(LocalizedStringTest, TextWithoutVariablesIsShownAsItStands) {
    EXPECT_EQ(LocalizedString("Match3", "Braces").GetLocalizedString(loc), "{{num}} stays");
    // The text does not use num as a placeholder, but having any variable turns formatting on, and
    // that reduces the doubled braces to single ones.
    LocalizedString withVariable("Match3", "Braces");
    withVariable.SetVariable("num", 1);
    EXPECT_EQ(withVariable.GetLocalizedString(loc), "{num} stays");
}

TEST_F(LocalizedStringTest, ChangesRaiseTheChangedEvent) {
    LocalizedString text("Match3", "Goal");
    int changes = 0;
    text.SubscribeChanged([&] { ++changes; });
    text.SetVariable("num", 1);
    EXPECT_EQ(changes, 1);
    text.SetVariable("num", 1); // same value
    EXPECT_EQ(changes, 1);
    text.SetVariable("num", 2);
    EXPECT_EQ(changes, 2);
    // 2 and 2.0f are equal as numbers, yet the stored kind changes from integer to float, and the
    // kind can alter how a format renders.
    text.SetVariable("num", 2.0f); // another kind is a change
    EXPECT_EQ(changes, 3);
    ASSERT_NE(text.FindVariable("num"), nullptr);
    EXPECT_TRUE(std::holds_alternative<float>(*text.FindVariable("num")));
    text.SetTableEntryReference("Plain");
    text.SetTableEntryReference("Plain");
    // Only the first of the two calls counts, taking the total from 3 to 4; setting the same entry
    // again raises nothing.
    EXPECT_EQ(changes, 4);
    text.SetTableReference("Meta");
    EXPECT_EQ(changes, 5);
    EXPECT_TRUE(text.RemoveVariable("num"));
    EXPECT_FALSE(text.RemoveVariable("num"));
    EXPECT_EQ(changes, 6);

    // A copy carries the text and variables but not the subscribers.
    LocalizedString copy = text;
    copy.SetVariable("x", 1);
    // Had the copy taken the subscriber along, the count would now be 7.
    EXPECT_EQ(changes, 6);
}

TEST_F(LocalizedStringTest, BoundTextReRendersOnLocaleAndVariableChanges) {
    // What a localized label does: render on any change of its string or of the locale.
    LocalizedString text("Match3", "Goal");
    text.SetVariable("num", 5);
    text.SetVariable("chip", LocalizedString::Nested{"", "Chip_Red"});
    std::vector<std::string> shown;
    auto render = [&] { shown.push_back(text.GetLocalizedString(loc)); };
    // Subscribed only after both variables are set, so those two changes are not recorded.
    text.SubscribeChanged(render);
    SubscriptionId id = loc.SubscribeLocaleChanged([&](const Locale&) { render(); });

    text.SetVariable("num", 6);
    loc.SelectLocale("ar");
    loc.UnsubscribeLocaleChanged(id);
    loc.SelectLocale("en");
    // Two renders for three changes: the variable and the switch to "ar" are seen, while the
    // switch back comes after the locale subscription has ended.
    EXPECT_EQ(shown, (std::vector<std::string>{"Collect 6 red flowers!",
                                               "\u0627\u062c\u0645\u0639 6 \u0648\u0631\u0648\u062f"}));
}

} // namespace
} // namespace orvel::platform::l10n
