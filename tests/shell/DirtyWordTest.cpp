#include "shell/text/DirtyWord.h"

#include "platform/core/Log.h"
#include "schema/config/DirtyWordTable.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvel::shell {
namespace {

namespace cfg = ::Orvel::Match3::Config;

class DirtyWordTest : public ::testing::Test {
protected:
    void SetUp() override {
        // "é" is stored in lower case, the grinning face is a surrogate pair.
        const std::vector<std::string> words = {"bad", "badly", "\xc3\xa9", "\xf0\x9f\x98\x80"};
        m_table = schema::config::BuildDirtyWordTable(words);
        m_filter.SetTableSource([this] { return &m_table; });
    }

    cfg::PBDirtyWord m_table;
    DirtyWord m_filter;
};

TEST_F(DirtyWordTest, MasksEveryWordUnitForUnit) {
    struct Case {
        const char* text;
        const char* filtered;
    };
    const Case cases[] = {
        {"Badly", "***ly"}, // the shortest word wins
        {"abadb", "a***b"},
        {"so bad", "so ***"}, // a word at the very end
        {"bad bad", "*** ***"},
        {"bbad", "b***"}, // a failed start does not hide the word behind it
        {"ba", "ba"},     // a proper prefix at the end stays
        {"BaD!", "***!"},
        {"caf\xc3\xa9", "caf*"},
        {"CAF\xc3\x89", "CAF\xc3\x89"}, // É is not folded: only A to Z are
        {"x\xf0\x9f\x98\x80y", "x**y"}, // one mask per UTF-16 unit
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(m_filter.Filter(text), std::string_view(c.text) != c.filtered) << c.text;
        EXPECT_EQ(text, c.filtered) << c.text;
    }
}

TEST_F(DirtyWordTest, CleanTextIsLeftItselfWithoutAllocating) {
    std::string clean = "a perfectly polite guild name, caf\xc3\xa8 \xf0\x9f\x98\x81";
    const std::string copy = clean;
    const char* storage = clean.data();
    std::string empty;
    std::string used = "bad";
    m_filter.Filter(used); // the builder has been used: what follows must not touch it
    size_t allocations = 0;
    {
        match3::test::AllocationCounter counter;
        EXPECT_FALSE(m_filter.Filter(clean));
        EXPECT_FALSE(m_filter.Filter(empty));
        allocations = counter.Count();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(clean.data(), storage);
    EXPECT_EQ(clean, copy);
}

TEST_F(DirtyWordTest, EachMaskedTextKeepsItsResultPastTheNextCall) {
    // Long enough to live on the heap: a result still pointing into a freed text or into the shared
    // builder shows here.
    std::string first = "bad one, a text far longer than any short string buffer holds";
    std::string second = "badly, and another text far longer than any short string buffer";
    EXPECT_TRUE(m_filter.Filter(first));
    EXPECT_TRUE(m_filter.Filter(second));
    EXPECT_EQ(first, "*** one, a text far longer than any short string buffer holds");
    EXPECT_EQ(second, "***ly, and another text far longer than any short string buffer");
}

TEST_F(DirtyWordTest, TextThatIsNotUtf8Stands) {
    std::string broken = "bad \xff";
    EXPECT_FALSE(m_filter.Filter(broken));
    EXPECT_EQ(broken, "bad \xff");
}

TEST(DirtyWordWalkTest, Utf8WalkSplitsPairsAsTheUtf16WalkDoes) {
    // Words that end or start inside a surrogate pair cannot come from a word list, but a table asset can
    // hold them: the half left unmasked is written as U+FFFD.
    cfg::PBDirtyWord table;
    (*table.mutable_tree())[0xD83D].set_is_word(true); // high half of U+1F600
    (*table.mutable_tree())[0xDD80].set_is_word(true); // low half of U+1F980
    struct Case {
        const char* text;
        const char* filtered;
    };
    const Case cases[] = {
        {"a\xf0\x9f\x98\x80", "a*\xef\xbf\xbd"},
        {"\xf0\x9f\xa6\x80z", "\xef\xbf\xbd*z"},
        {"\xf0\x9f\xa6\x81", "\xf0\x9f\xa6\x81"},
        {"\xf0\x9f\x98\x80\xf0\x9f\xa6\x80", "*\xef\xbf\xbd\xef\xbf\xbd*"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(schema::config::FilterDirtyWords(table, c.text), c.filtered) << c.text;
    }
}

TEST(DirtyWordNoTableTest, WithoutATableTextsStandAndThatIsLoggedOnce) {
    DirtyWord filter;
    filter.SetTableSource([] { return static_cast<const cfg::PBDirtyWord*>(nullptr); });
    platform::log::Capture capture;
    std::string text = "bad";
    EXPECT_FALSE(filter.Filter(text));
    EXPECT_EQ(text, "bad");
    filter.Filter(text);
    EXPECT_EQ(capture.Count("[DirtyWord] no word table"), 1u);
}

} // namespace
} // namespace orvel::shell
