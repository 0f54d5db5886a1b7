/*
 * Tests a typed key-value store that lives in one file. Setters and deletions change memory and
 * mark the store dirty; Save writes the file, and destruction saves what is still pending. What
 * reached the disk is checked by opening another store on the same path, often after an inner
 * scope has destroyed the first. A write hook stands in for an interrupted write, and content that
 * cannot be read is looked for in a renamed file beside the original.
 */
#include "platform/prefs/Preferences.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace orvel::platform::prefs {
namespace {

namespace fs = std::filesystem;

// Installs an atomic-write hook for one test and always removes it again.
class WriteHook {
public:
    // The hook is consulted for atomic writes: returning true lets the write go ahead, false makes
    // it fail.
    explicit WriteHook(std::function<bool(const fs::path&)> hook) { SetAtomicWriteHookForTests(std::move(hook)); }
    // The hook is set through a free function and would outlast the test, so it is taken out even
    // when a failed ASSERT leaves the test early.
    ~WriteHook() { SetAtomicWriteHookForTests(nullptr); }
};

// Lists the files next to the given one whose names begin with its full name and ".corrupt-"; what
// follows is left open. Directory order is unspecified, so callers check for exactly one result
// before using the first.
std::vector<fs::path> KeptAside(const fs::path& file) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(file.parent_path()))
        if (e.path().filename().string().starts_with(file.filename().string() + ".corrupt-"))
            found.push_back(e.path());
    return found;
}

class PreferencesTest : public ::testing::Test {
protected:
    // Must stay above m_file, which is built from it: members are initialised in the order of
    // their declaration.
    test::TempDir m_dir;
    fs::path m_file = m_dir / std::string(kPreferencesFileName);
};

TEST_F(PreferencesTest, TypedValuesSurviveAReload) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    {
        // The inner scope destroys this store before the second one opens the file, so the values
        // read later can only come from disk.
        Preferences prefs(m_file);
        prefs.SetInt("PlayerLanguage", 2);
        prefs.SetInt("min", std::numeric_limits<int>::min());
        prefs.SetInt("max", std::numeric_limits<int>::max());
        prefs.SetFloat("volume", 0.1f);
        // The smallest positive float is a strict test of the number format: rounding it to a few
        // decimals would give 0.
        prefs.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
        prefs.SetFloat("nan", nan);
        prefs.SetFloat("-inf", -inf);
        // Too large for an int, so such a number has to be kept as text.
        prefs.SetString("PrevLunchGiftGetTimeTag", "638400000000000000");
        prefs.SetString("empty", "");
        prefs.SetString("unicode", "Ünïcødé \"quoted\" \\ 名前");
        prefs.SetInt("", 7);
        ASSERT_TRUE(prefs.Save());
    }
    Preferences prefs(m_file);
    EXPECT_EQ(prefs.GetInt("PlayerLanguage", -1), 2);
    EXPECT_EQ(prefs.GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(prefs.GetInt("max"), std::numeric_limits<int>::max());
    // Compared exactly, not within a tolerance: writing and reading back must give the same float.
    EXPECT_EQ(prefs.GetFloat("volume"), 0.1f);
    EXPECT_EQ(prefs.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    // NaN is unequal even to itself, so it needs isnan. JSON has no number for NaN or infinity, so
    // the file has to carry them in some other form.
    EXPECT_TRUE(std::isnan(prefs.GetFloat("nan")));
    EXPECT_EQ(prefs.GetFloat("-inf"), -inf);
    EXPECT_EQ(prefs.GetString("PrevLunchGiftGetTimeTag", "0"), "638400000000000000");
    EXPECT_TRUE(prefs.HasKey("empty"));
    EXPECT_EQ(prefs.GetString("empty", "default"), "");
    EXPECT_EQ(prefs.GetString("unicode"), "Ünïcødé \"quoted\" \\ 名前");
    EXPECT_EQ(prefs.GetInt(""), 7);
    // Loading fills the store without marking it changed, so merely opening and closing it causes
    // no write.
    EXPECT_FALSE(prefs.IsDirty());
}

TEST_F(PreferencesTest, AKeyOfAnotherTypeReadsAsTheDefault) {
    Preferences prefs(m_file);
    prefs.SetInt("int", 1);
    prefs.SetFloat("float", 2.5f);
    prefs.SetString("string", "3");

    // Values are not converted between types: 1 does not read as 1.0, 2.5 is not cut to 2 and "3"
    // is not parsed. The caller gets its own default, as for an absent key.
    EXPECT_EQ(prefs.GetFloat("int", 0.5f), 0.5f);
    EXPECT_EQ(prefs.GetString("int", "d"), "d");
    EXPECT_EQ(prefs.GetInt("float", -1), -1);
    EXPECT_EQ(prefs.GetString("float", "d"), "d");
    EXPECT_EQ(prefs.GetInt("string", -1), -1);
    EXPECT_EQ(prefs.GetFloat("string", 0.5f), 0.5f);
    EXPECT_EQ(prefs.GetInt("absent", 9), 9);

    // A new type replaces the old one.
    prefs.SetFloat("int", 4.0f);
    // A key has one value of one type at a time, so after the float is stored the earlier integer
    // is gone.
    EXPECT_EQ(prefs.GetInt("int", -1), -1);
    EXPECT_EQ(prefs.GetFloat("int"), 4.0f);
}

TEST_F(PreferencesTest, DeletionsSurviveAReload) {
    {
        Preferences prefs(m_file);
        prefs.SetInt("a", 1);
        prefs.SetInt("b", 2);
        prefs.SetString("c", "3");
        ASSERT_TRUE(prefs.Save());
        // "b" is already in the file from the first Save, so the deletion has to cause a write of
        // its own.
        prefs.DeleteKey("b");
        prefs.DeleteKey("never there");
        ASSERT_TRUE(prefs.Save());
    }
    {
        Preferences prefs(m_file);
        EXPECT_TRUE(prefs.HasKey("a"));
        EXPECT_FALSE(prefs.HasKey("b"));
        EXPECT_EQ(prefs.GetInt("b", -1), -1);
        EXPECT_EQ(prefs.GetString("c"), "3");
        prefs.DeleteAll();
        EXPECT_FALSE(prefs.HasKey("a"));
        ASSERT_TRUE(prefs.Save());
    }
    Preferences prefs(m_file);
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_FALSE(prefs.HasKey("c"));
}

TEST_F(PreferencesTest, WritesOnlyOnSaveAndOnlyWhenChanged) {
    int writes = 0;
    // The comma operator counts the write and then yields true, so the write is carried out as
    // usual.
    WriteHook hook([&](const fs::path&) { return ++writes, true; });

    Preferences prefs(m_file);
    prefs.SetInt("a", 1);
    prefs.SetString("b", "x");
    EXPECT_FALSE(fs::exists(m_file));
    EXPECT_EQ(writes, 0);

    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(writes, 1);
    // Nothing changed since the last Save, so this one reports success without touching the file.
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(writes, 1);

    // Storing what is already there, or deleting what is not, changes nothing.
    prefs.SetInt("a", 1);
    prefs.SetString("b", "x");
    prefs.DeleteKey("absent");
    EXPECT_FALSE(prefs.IsDirty());

    prefs.SetInt("a", 2);
    EXPECT_TRUE(prefs.IsDirty());
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(writes, 2);
}

TEST_F(PreferencesTest, DestructionWritesPendingChanges) {
    {
        Preferences prefs(m_file);
        // There is no Save here on purpose of the test: the closing brace destroys the store, and
        // that has to write the value.
        prefs.SetInt("Match3_WinningStreak", 3);
    }
    EXPECT_EQ(Preferences(m_file).GetInt("Match3_WinningStreak"), 3);
}

TEST_F(PreferencesTest, InterruptedWriteLeavesThePreviousFileReadable) {
    Preferences prefs(m_file);
    prefs.SetInt("streak", 1);
    ASSERT_TRUE(prefs.Save());

    prefs.SetInt("streak", 2);
    prefs.SetString("new", "value");
    {
        // Stands for a write that breaks off. Save must report it and keep the store dirty, or the
        // changes would be lost without a later attempt.
        WriteHook crash([](const fs::path&) { return false; });
        EXPECT_FALSE(prefs.Save());
        EXPECT_TRUE(prefs.IsDirty());

        Preferences reread(m_file);
        EXPECT_EQ(reread.GetInt("streak"), 1);
        EXPECT_FALSE(reread.HasKey("new"));
        // A failed write is not a corrupt file: the old content is still valid and nothing may be
        // moved aside.
        EXPECT_TRUE(KeptAside(m_file).empty());
    }
    // The changes stayed pending and go out with the next Save.
    ASSERT_TRUE(prefs.Save());
    Preferences reread(m_file);
    EXPECT_EQ(reread.GetInt("streak"), 2);
    EXPECT_EQ(reread.GetString("new"), "value");
}

TEST_F(PreferencesTest, CorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
    // From empty and cut-off text to valid JSON of the wrong shape. The last entry gives its
    // length, 11, because it starts with a zero byte, at which a conversion from a plain C string
    // would stop.
    const std::vector<std::string> contents = {
        "",
        "{\"format\":1,\"values\":{\"a\":{\"int\":1}",
        "[1, 2, 3]",
        "{\"format\":1,\"values\":[]}",
        "{\"a\":{\"int\":1}}",
        std::string("\x00\xff\xfe garbage", 11),
    };
    for (const auto& content : contents) {
        SCOPED_TRACE(content);
        // Each content gets a directory of its own, so exactly one kept file is expected every
        // time.
        test::TempDir dir;
        const fs::path file = dir / "prefs.json";
        ASSERT_TRUE(WriteFileAtomic(file, content));

        // The file is read in the constructor of the store, so the capture has to be there first.
        log::Capture capture;
        Preferences prefs(file);
        EXPECT_TRUE(capture.Contains("[Prefs]", log::Level::Error));
        EXPECT_FALSE(prefs.HasKey("a"));
        EXPECT_FALSE(prefs.IsDirty());

        auto aside = KeptAside(file);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadWholeFile(aside[0]), content);
        // The bad file is moved and not copied, which leaves its name free for the next Save.
        EXPECT_FALSE(fs::exists(file));

        // The store works normally from there on and leaves the kept file alone.
        prefs.SetInt("a", 5);
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(Preferences(file).GetInt("a"), 5);
        EXPECT_EQ(ReadWholeFile(aside[0]), content);
    }
}

TEST_F(PreferencesTest, UnreadableEntriesAreDroppedAndTheOthersKept) {
    // Mixes three good entries with five bad ones. 1.5 is not cut to 1, and 1099511627776 is not
    // wrapped, as it exceeds the int maximum of 2147483647. An entry with two types is ambiguous
    // and is dropped, not settled by order.
    const std::string content = R"({"format":1,"values":{
        "good int": {"int": 4},
        "good float": {"float": 1.5},
        "good string": {"string": "s"},
        "fraction as int": {"int": 1.5},
        "too big for int": {"int": 1099511627776},
        "unknown type": {"bool": true},
        "two types": {"int": 1, "string": "1"},
        "bare": 3
    }})";
    ASSERT_TRUE(WriteFileAtomic(m_file, content));

    log::Capture capture;
    {
        Preferences prefs(m_file);
        EXPECT_EQ(prefs.GetInt("good int"), 4);
        EXPECT_EQ(prefs.GetFloat("good float"), 1.5f);
        EXPECT_EQ(prefs.GetString("good string"), "s");
        for (const char* key : {"fraction as int", "too big for int", "unknown type", "two types", "bare"}) {
            EXPECT_FALSE(prefs.HasKey(key)) << key;
            // Each dropped entry is logged with its key, so a lost setting can be traced.
            EXPECT_TRUE(capture.Contains(key, log::Level::Error)) << key;
        }
        // The recovered store is on disk at once, and the original is kept beside it.
        EXPECT_FALSE(prefs.IsDirty());
    }
    auto aside = KeptAside(m_file);
    ASSERT_EQ(aside.size(), 1u);
    // The kept file holds the original content unchanged, including the entries the store dropped.
    EXPECT_EQ(ReadWholeFile(aside[0]), content);
    Preferences reread(m_file);
    EXPECT_EQ(reread.GetInt("good int"), 4);
    EXPECT_FALSE(reread.HasKey("bare"));
}

TEST_F(PreferencesTest, TextThatIsNotUtf8IsStoredWithReplacementCharacters) {
    log::Capture capture;
    {
        Preferences prefs(m_file);
        // The byte 0xFF never occurs in UTF-8. It must not make Save fail, since that would also
        // keep "other" from being written.
        prefs.SetString("name", "ok\xff");
        prefs.SetInt("other", 1);
        ASSERT_TRUE(prefs.Save());
    }
    EXPECT_TRUE(capture.Contains("UTF-8", log::Level::Warning));
    Preferences prefs(m_file);
    // EF BF BD is U+FFFD, the replacement character; the readable "ok" before it stays.
    EXPECT_EQ(prefs.GetString("name"), "ok\xEF\xBF\xBD");
    EXPECT_EQ(prefs.GetInt("other"), 1);
}

} // namespace
} // namespace orvel::platform::prefs
