/*
 * Feeds catalog JSON to ParseCatalog and checks the two things it returns: the parsed catalog and
 * a list of error lines. Failure has two levels: a document that cannot be read gives no catalog
 * and one error, while a bad entry costs only itself and one error. The small builders nest, Entry
 * inside Good inside Catalog, so a case spells out only the part it is about. The last test calls
 * PathProblem and Printable directly, without any JSON.
 */
#include "platform/assets/CatalogFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace orvel::platform::assets {
namespace {

using ::testing::HasSubstr;

// Has the form the parser accepts, 64 lower-case hex digits; the cases below show that three
// digits or 64 upper-case letters are refused.
const std::string kHash(64, 'a');

// Adds only the braces, so a case can leave out or spoil a field that Good would fill in properly.
std::string Entry(const std::string& fields) {
    return "{" + fields + "}";
}
// The arguments are pasted in without JSON escaping, so a caller writes the escapes itself. The
// C++ literal "A\\\\x.bin" becomes A\\x.bin in the JSON and A\x.bin once parsed.
std::string Good(const std::string& address, const std::string& file) {
    return Entry(R"("address": ")" + address + R"(", "file": ")" + file + R"(", "size": 3, "sha256": ")" + kHash +
                 "\"");
}
// Takes the inside of the list as raw text, which lets a case pass several entries joined by
// commas, or one that is not an object at all.
std::string Catalog(const std::string& entries) {
    return R"({"version": 1, "assets": [)" + entries + "]}";
}

TEST(CatalogFileTest, ReadsTheBuilderFormatSortedByAddress) {
    // The entries stand in reverse order, UI before Configs, so finding Configs/PBItems at index 0
    // below shows that the parser sorted them.
    const std::string json = Catalog(
        R"({"address": "UI/UI_Login", "file": "UI/UI_Login.json", "labels": [], "size": 99, "sha256": ")" + kHash +
        R"("}, {"address": "Configs/PBItems", "file": "Configs/PBItems.pb", "type": "Orvel.Match3.Config.PBItems",
             "labels": ["Preload", "Tables"], "size": 1234, "sha256": ")" +
        std::string(64, '0') + R"("})");
    CatalogParseResult parsed = ParseCatalog(json, "catalog.json");
    ASSERT_TRUE(parsed.catalog);
    EXPECT_TRUE(parsed.errors.empty());
    ASSERT_EQ(parsed.catalog->assets.size(), 2u);
    const CatalogEntry& items = parsed.catalog->assets[0];
    EXPECT_EQ(items.address, "Configs/PBItems");
    EXPECT_EQ(items.file, "Configs/PBItems.pb");
    EXPECT_EQ(items.type, "Orvel.Match3.Config.PBItems");
    EXPECT_EQ(items.size, 1234u);
    EXPECT_TRUE(items.HasLabel("Preload"));
    EXPECT_TRUE(items.HasLabel("Tables"));
    // Labels are matched with regard to case.
    EXPECT_FALSE(items.HasLabel("preload"));
    // Find hands out a pointer into the catalog's own list, not a copy, so the result must not
    // outlive the catalog.
    EXPECT_EQ(parsed.catalog->Find("UI/UI_Login"), &parsed.catalog->assets[1]);
    // The start of a stored address is not a match; only the whole address counts.
    EXPECT_EQ(parsed.catalog->Find("UI/UI_Log"), nullptr);
    // The type is optional: an entry without one loads with an empty text and no error.
    EXPECT_EQ(parsed.catalog->assets[1].type, "");
}

// Fields it does not know, of any shape, are passed over; a field given twice counts as its last.
TEST(CatalogFileTest, OtherFieldsArePassedOverAndTheLastOfARepeatedFieldCounts) {
    // The nested version, assets and address must not be mistaken for the real ones, and the
    // version comes last, so the fields may stand in any order. The first labels list, [3], would
    // spoil the entry if it counted, but the later one replaces it without an error.
    const std::string json = R"({"note": {"version": 2, "assets": [1]}, "assets": [{"extra": {"address": "X/y",
        "labels": [1]}, "address": "A/x", "file": "A/x.bin", "labels": [3], "labels": ["Preload"], "size": 7,
        "more": [[{"size": -1}]], "sha256": ")" + kHash + R"("}], "version": 1})";
    CatalogParseResult parsed = ParseCatalog(json, "catalog.json");
    EXPECT_TRUE(parsed.errors.empty());
    const CatalogEntry expected{.address = "A/x", .file = "A/x.bin", .labels = {"Preload"}, .size = 7, .sha256 = kHash};
    // Compares the whole catalog, so a value picked up from one of the nested objects would show
    // here.
    EXPECT_EQ(parsed.catalog, CatalogFile{.assets = {expected}});
}

TEST(CatalogFileTest, UnreadableCatalogsGiveNoCatalog) {
    // The version has to be the whole number 1: neither 1.0 nor "1" will do. Text after the
    // closing brace is refused as well, and where assets is repeated, the last one being an object
    // makes the document unreadable although the first was a good list.
    for (const char* text : {"", "not json", "[]", R"({"assets": []})", R"({"version": 2, "assets": []})",
                             R"({"version": 1})", R"({"version": 1, "assets": {}})", R"({"version": 1.0, "assets": []})",
                             R"({"version": "1", "assets": []})", R"({"version": 1, "assets": []} [])",
                             R"({"version": 1, "assets": [], "assets": {"a": []}})", R"({"version": 1, "assets": [)"}) {
        CatalogParseResult parsed = ParseCatalog(text, "here.json");
        EXPECT_FALSE(parsed.catalog) << text;
        ASSERT_EQ(parsed.errors.size(), 1u) << text;
        // The name passed to ParseCatalog has to appear in the error, so that a log line tells
        // which catalog failed.
        EXPECT_THAT(parsed.errors[0], HasSubstr("here.json")) << text;
    }
}

TEST(CatalogFileTest, BadEntriesAreDroppedOneLineEachAndTheRestKept) {
    struct Case {
        const char* name;
        std::string entry;
        // Part of the expected error line, specific enough to show that the entry fell for the
        // intended reason and not for another.
        const char* why;
    };
    // Entries whose address cannot be read are named by position, counted from zero: the good
    // entry is #0, so the bad one is "#1".
    const Case cases[] = {
        {"file escapes", Good("A/x", "../outside.bin"), "file path that has a \"..\" part"},
        {"file escapes deeper", Good("A/x", "A/../../outside.bin"), "file path that has a \"..\" part"},
        {"absolute file", Good("A/x", "/etc/passwd"), "file path that is absolute"},
        {"backslash file", Good("A/x", "A\\\\x.bin"), "file path that holds a backslash"},
        {"dot address", Good("A/./x", "A/x.bin"), "address that has an empty or \".\" part"},
        {"parent address", Good("../x", "x.bin"), "address that has a \"..\" part"},
        {"empty part", Good("A//x", "A/x.bin"), "address that has an empty or \".\" part"},
        {"control character", Good("A/x\\n", "A/x.bin"), "address that holds a control character"},
        {"no file", Entry(R"("address": "A/x", "size": 1, "sha256": ")" + kHash + "\""), "has no \"file\""},
        {"short hash", Entry(R"("address": "A/x", "file": "x", "size": 1, "sha256": "abc")"), "\"sha256\""},
        {"upper-case hash",
         Entry(R"("address": "A/x", "file": "x", "size": 1, "sha256": ")" + std::string(64, 'A') + "\""), "\"sha256\""},
        {"negative size", Entry(R"("address": "A/x", "file": "x", "size": -1, "sha256": ")" + kHash + "\""),
         "\"size\""},
        {"label not text",
         Entry(R"("address": "A/x", "file": "x", "size": 1, "labels": [3], "sha256": ")" + kHash + "\""), "label"},
        {"repeated address", Good("B/keep", "other.bin"), "repeats an address"},
        {"text entry", R"("A/x")", "\"#1\" is not an object"},
        {"list entry", R"(["address", "A/x"])", "\"#1\" is not an object"},
        {"address not text", Entry(R"("address": {"A": "x"}, "file": "x", "size": 1, "sha256": ")" + kHash + "\""),
         "\"#1\" has a \"address\" that is not a text"},
        {"fraction size", Entry(R"("address": "A/x", "file": "x", "size": 1.5, "sha256": ")" + kHash + "\""),
         "\"size\""},
        {"labels not list",
         Entry(R"("address": "A/x", "file": "x", "size": 1, "labels": {"a": "b"}, "sha256": ")" + kHash + "\""),
         "\"labels\" that are not a list"},
        {"label in a list",
         Entry(R"("address": "A/x", "file": "x", "size": 1, "labels": ["a", ["b"]], "sha256": ")" + kHash + "\""),
         "label that is not a text"},
    };
    for (const Case& c : cases) {
        // The good entry comes first, which matters for the repeated address: the first B/keep
        // stays with B/keep.bin, and the later one with other.bin is dropped.
        CatalogParseResult parsed = ParseCatalog(Catalog(Good("B/keep", "B/keep.bin") + "," + c.entry), "cat.json");
        ASSERT_TRUE(parsed.catalog) << c.name;
        ASSERT_EQ(parsed.catalog->assets.size(), 1u) << c.name;
        EXPECT_EQ(parsed.catalog->assets[0].file, "B/keep.bin") << c.name;
        ASSERT_EQ(parsed.errors.size(), 1u) << c.name;
        EXPECT_THAT(parsed.errors[0], HasSubstr(c.why)) << c.name;
        EXPECT_THAT(parsed.errors[0], HasSubstr("dropped")) << c.name;
        // A control character never reaches a log line as it is.
        EXPECT_EQ(parsed.errors[0].find('\n'), std::string::npos) << c.name;
    }
}

TEST(CatalogFileTest, PathRules) {
    struct Case {
        const char* path;
        bool allowed;
    };
    // Only a part that is exactly ".." is refused, so "a..b/c.d" passes. A trailing slash fails
    // because it leaves an empty last part. No JSON is involved here, so "a\\b" holds a single
    // backslash.
    const Case cases[] = {
        {"Configs/PBItems", true},
        {"UI/UI_Login", true},
        {"a..b/c.d", true},
        {"Configs/PBLevelDef_main_12", true},
        {"", false},
        {"..", false},
        {"a/..", false},
        {"/abs", false},
        {"a\\b", false},
        {"a/", false},
        {"./a", false},
    };
    for (const Case& c : cases) {
        // An empty answer means the path is fine; otherwise the text says what is wrong with it.
        EXPECT_EQ(PathProblem(c.path).empty(), c.allowed) << c.path;
    }
    // The length is given because a plain literal would end at the zero byte and be checked as
    // "a", which is allowed.
    EXPECT_EQ(PathProblem(std::string_view("a\0b", 3)), "holds a control character");
    // Each control character turns into \x and two lower-case hex digits: the newline, 10, becomes
    // \x0a, and the b after it is the ordinary letter.
    EXPECT_EQ(Printable("a\nb\x01"), "a\\x0ab\\x01");
}

} // namespace
} // namespace orvel::platform::assets
