#include "platform/core/Utf8.h"

#include <gtest/gtest.h>

namespace orvel::platform::utf8 {
namespace {

TEST(Utf8, DecodesWellFormedAndRefusesMalformedSequences) {
    struct Case {
        std::string_view bytes;
        char32_t value; // the code point at byte 0
        size_t length;  // 0: malformed
    };
    const Case cases[] = {
        {"A", U'A', 1},
        {std::string_view("\0", 1), 0, 1},
        {"\xC2\x80", 0x80, 2},
        {"\xDF\xBF", 0x7FF, 2},
        {"\xE0\xA0\x80", 0x800, 3},
        {"\xE4\xB8\xAD", 0x4E2D, 3},
        {"\xEF\xBF\xBD", 0xFFFD, 3},
        {"\xF0\x90\x80\x80", 0x10000, 4},
        {"\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
        {"\xF0\x9F\x98\x80rest", 0x1F600, 4},
        // stray continuation bytes and leads that start nothing
        {"\x80", 0, 0},
        {"\xBF", 0, 0},
        {"\xF8\x88\x80\x80\x80", 0, 0},
        {"\xFF", 0, 0},
        // truncated by the end or by a byte that does not continue
        {"\xC3", 0, 0},
        {"\xE4\xB8", 0, 0},
        {"\xF0\x9F\x98", 0, 0},
        {"\xC3"
         "A",
         0, 0},
        {"\xE4\xB8"
         "A",
         0, 0},
        // overlong forms
        {"\xC0\x80", 0, 0},
        {"\xC1\xBF", 0, 0},
        {"\xE0\x80\xAF", 0, 0},
        {"\xE0\x9F\xBF", 0, 0},
        {"\xF0\x80\x80\xAF", 0, 0},
        {"\xF0\x8F\xBF\xBF", 0, 0},
        // surrogates and values past U+10FFFF
        {"\xED\xA0\x80", 0, 0},
        {"\xED\xBF\xBF", 0, 0},
        {"\xF4\x90\x80\x80", 0, 0},
        {"\xF5\x80\x80\x80", 0, 0},
    };
    for (const Case& c : cases) {
        const CodePoint cp = DecodeAt(c.bytes, 0);
        EXPECT_EQ(cp.length, c.length) << testing::PrintToString(std::string(c.bytes));
        if (c.length != 0) {
            EXPECT_EQ(cp.value, c.value) << testing::PrintToString(std::string(c.bytes));
        }
        EXPECT_EQ(IsValid(c.bytes), c.length != 0 && c.length <= c.bytes.size() && IsValid(c.bytes.substr(c.length)))
            << testing::PrintToString(std::string(c.bytes));
    }
}

TEST(Utf8, DecodesAtAnOffsetAndNotPastTheEnd) {
    const std::string_view text = "a\xE4\xB8\xAD"
                                  "b";
    EXPECT_EQ(DecodeAt(text, 1).value, 0x4E2DU);
    EXPECT_EQ(DecodeAt(text, 1).length, 3U);
    EXPECT_EQ(DecodeAt(text, 2).length, 0U);
    EXPECT_EQ(DecodeAt(text, 5).length, 0U);
    // A view cut inside a sequence must not read the bytes past its end.
    EXPECT_EQ(DecodeAt(text.substr(0, 3), 1).length, 0U);
    EXPECT_TRUE(IsValid(""));
    EXPECT_FALSE(IsValid("ok\xC3"));
}

TEST(Utf8, AppendRoundTripsEveryLengthAndSkipsWhatIsNoCodePoint) {
    std::string out;
    for (const char32_t cp :
         {U'A', char32_t(0x7FF), char32_t(0x800), char32_t(0xFFFD), char32_t(0x10000), char32_t(0x10FFFF)}) {
        out.clear();
        Append(out, cp);
        EXPECT_EQ(DecodeAt(out, 0).value, cp);
        EXPECT_EQ(DecodeAt(out, 0).length, out.size());
    }
    out.clear();
    Append(out, 0xD800);
    Append(out, 0x110000);
    EXPECT_EQ(out, "");
}

TEST(Utf8, BoundariesStepByLeadBytesThroughBrokenText) {
    // "a", "中", a stray continuation run, a cut two-byte lead, "b"
    const std::string_view text = "a\xE4\xB8\xAD\x80\x80\xC3"
                                  "b";
    EXPECT_EQ(NextBoundary(text, 0), 1U);
    EXPECT_EQ(NextBoundary(text, 1), 6U); // the stray bytes ride with the sequence before them
    EXPECT_EQ(NextBoundary(text, 6), 7U);
    EXPECT_EQ(NextBoundary(text, 7), 8U);
    EXPECT_EQ(NextBoundary("\x80\x80"
                           "a",
                           0),
              2U); // a leading stray run is one step
    EXPECT_EQ(PreviousBoundary(text, 8), 7U);
    EXPECT_EQ(PreviousBoundary(text, 7), 6U);
    EXPECT_EQ(PreviousBoundary(text, 6), 1U);
    EXPECT_EQ(PreviousBoundary(text, 1), 0U);
    EXPECT_EQ(PreviousBoundary("\x80\x80", 2), 0U);
}

TEST(Utf8, CountsByLeadBytes) {
    EXPECT_EQ(CountLeadBytes(""), 0U);
    EXPECT_EQ(CountLeadBytes("a\xE4\xB8\xAD\xF0\x9F\x98\x80"), 3U);
    EXPECT_EQ(CountLeadBytes("\x80\x80"
                             "a\xC3"),
              2U);
    EXPECT_EQ(Utf16Length("a\xE4\xB8\xAD\xF0\x9F\x98\x80"), 4);
    EXPECT_EQ(Utf16Length("\x80\xF0"), 2);
}

} // namespace
} // namespace orvel::platform::utf8
