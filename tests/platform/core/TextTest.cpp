/*
 * Checks the trimming, joining and replacing helpers with tables of inputs and expected results.
 * Trimming is tried from the start, the end and both sides for each row, and replacing in both its
 * returning and its in-place form.
 */
#include "platform/core/Text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace orvel::platform {
namespace {

TEST(Text, TrimsTheGivenBlanks) {
    struct Case {
        std::string_view text;
        // Treated as a set of single characters, not as a prefix or suffix: with " /" the text "
        // /x/ " becomes "x".
        std::string_view blanks;
        std::string_view start, end, both;
    };
    const Case cases[] = {
        {"", kWhiteSpace, "", "", ""},
        {" \t\n\v\f\r", kWhiteSpace, "", "", ""},
        {"\t a b \r\n", kWhiteSpace, "a b \r\n", "\t a b", "a b"},
        {"ab", kWhiteSpace, "ab", "ab", "ab"},
        {"\xC2\xA0x\xC2\xA0", kWhiteSpace, "\xC2\xA0x\xC2\xA0", "\xC2\xA0x\xC2\xA0", "\xC2\xA0x\xC2\xA0"},
        {" \tx\n ", " \t", "x\n ", " \tx\n", "x\n"},
        {"  /x/ ", " /", "x/ ", "  /x", "x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TrimStart(c.text, c.blanks), c.start) << '"' << c.text << '"';
        EXPECT_EQ(TrimEnd(c.text, c.blanks), c.end) << '"' << c.text << '"';
        EXPECT_EQ(Trim(c.text, c.blanks), c.both) << '"' << c.text << '"';
    }
    // Without a second argument the default blanks apply. A zero byte is not among them, and the
    // explicit lengths keep both zero bytes in the comparison.
    EXPECT_EQ(Trim(std::string_view("\0a\0", 3)), std::string_view("\0a\0", 3));
}

TEST(Text, JoinsWithTheSeparatorBetweenItems) {
    EXPECT_EQ(Join(std::vector<int32_t>{}, ","), "");
    EXPECT_EQ(Join(std::vector<int32_t>{7}, ","), "7");
    EXPECT_EQ(Join(std::vector<int32_t>{1, -2, 30}, ","), "1,-2,30");
    // An empty item still gets its separators, so the number of items stays visible.
    EXPECT_EQ(Join(std::vector<std::string>{"a", "", "b"}, ", "), "a, , b");
}

TEST(Text, ReplacesEveryOccurrenceOnceLeftToRight) {
    struct Case {
        std::string_view text, from, to, expected;
    };
    // An empty search text matches nothing and leaves the input as it was.
    const Case cases[] = {
        {"", "x", "y", ""},
        {"abc", "", "y", "abc"},
        {"{name} and {name}", "{name}", "Ann", "Ann and Ann"},
        {"aaa", "a", "aa", "aaaaaa"}, // never inside a replacement
        {"aaaa", "aa", "b", "bb"},    // occurrences do not overlap
        {"x{n}", "{n}", "", "x"},
        {"nothing", "{n}", "1", "nothing"},
        {"/:id/:id", ":id", "7", "/7/7"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReplacedAll(c.text, c.from, c.to), c.expected) << c.text << " " << c.from;
        // Works on a copy because the in-place form changes its argument; both forms must agree.
        std::string inPlace(c.text);
        ReplaceAll(inPlace, c.from, c.to);
        EXPECT_EQ(inPlace, c.expected);
    }
}

} // namespace
} // namespace orvel::platform
