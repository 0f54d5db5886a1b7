/*
 * Checks the content manifest's pattern matching, the types and labels its rules give an address,
 * and the messages for malformed JSON. Parse returns an optional manifest and fills an error
 * string, so a test asserts the result before reading through it. Most inputs are written inline,
 * while the last test reads content/manifest.json from the source tree, so an edit to that file
 * can fail it with no change to the code.
 */
#include "tools/content_builder/ContentManifest.h"

#include "platform/core/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace orvel::tools {
namespace {

TEST(ContentManifest, PatternsMatchWholeAddressesWithinOneFolderLevel) {
    struct Case {
        const char* pattern;
        const char* address;
        bool matches;
    };
    const Case cases[] = {
        {"Configs/*", "Configs/PBItems", true},
        {"Configs/*", "Configs/Sub/PBItems", false},
        {"Configs/*", "UI/Configs/PBItems", false},
        {"Configs/*_*", "Configs/PBLevelDef_main_1", true},
        {"Configs/*_*", "Configs/PBItems", false},
        {"Configs/PBItems", "Configs/PBItems", true},
        {"Configs/PBItems", "Configs/PBItemsX", false},
        {"UI/UI_*", "UI/UI_Login", true},
        {"a*b*c", "axxbyyc", true},
        {"a*b*c", "axxbyy", false},
        {"a*b", "a/b", false},
        {"a?c", "abc", true},
        {"a?c", "a/c", false},
        {"*", "", true},
        {"", "x", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchPattern(c.pattern, c.address), c.matches) << c.pattern << " ~ " << c.address;
}

TEST(ContentManifest, TypesAndLabelsFollowTheRules) {
    std::string error;
    auto manifest = ContentManifest::Parse(R"({
        "package": "Orvel.Test",
        "types": [ { "match": "Configs/Starter*", "type": "PBA" }, { "match": "Configs/*", "type": "PBB" } ],
        "labels": [ { "match": "Configs/*", "except": ["Configs/*_*"], "labels": ["Preload", "Tables"] },
                    { "match": "Configs/Starter*", "labels": ["Tables", "Shop"] } ]
    })",
                                           error);
    ASSERT_TRUE(manifest) << error;
    EXPECT_EQ(manifest->Package(), "Orvel.Test");
    EXPECT_EQ(manifest->TypeFor("Configs/StarterPack"), "PBA"); // first match wins
    EXPECT_EQ(manifest->TypeFor("Configs/Other"), "PBB");
    EXPECT_EQ(manifest->TypeFor("UI/Other"), std::nullopt);
    // Labels are gathered from both matching rules in rule order and a repeat is dropped: Preload
    // and Tables, then Tables and Shop, give three labels.
    EXPECT_EQ(manifest->LabelsFor("Configs/StarterPack"), (std::vector<std::string>{"Preload", "Tables", "Shop"}));
    // The underscore matches the "except" pattern of the first rule, which then gives nothing, so
    // only the second rule's labels remain.
    EXPECT_EQ(manifest->LabelsFor("Configs/Starter_2"), (std::vector<std::string>{"Tables", "Shop"}));
    EXPECT_TRUE(manifest->LabelsFor("UI/UI_Login").empty());

    // An empty object is a valid manifest: the package name falls back to its default.
    auto empty = ContentManifest::Parse("{}", error);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Package(), "Orvel.Match3.Config");
}

TEST(ContentManifest, MistakesAreReportedNotIgnored) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"lables": []})", "unknown key \"lables\""},
        {R"({"labels": [{"match": "Configs/*", "label": ["Preload"]}]})", "labels[0]: unknown key \"label\""},
        {R"({"labels": [{"match": "Configs/*"}]})", "labels[0]: \"labels\" is missing"},
        {R"({"labels": [{"match": "", "labels": ["Preload"]}]})", "labels[0]: \"match\" must be a non-empty string"},
        {R"({"labels": [{"match": "a", "labels": "Preload"}]})", "\"labels\" must be an array of strings"},
        {R"({"types": [{"match": "Configs/X"}]})", "types[0]: \"type\" must be a non-empty string"},
        {R"({"types": {}})", "\"types\" must be an array"},
        {R"({"package": 5})", "\"package\" must be a non-empty string"},
        {R"([1])", "not a JSON object"},
        {R"({"package": )", "parse error"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ContentManifest::Parse(c.json, error)) << c.json;
        // The message is looked for as a part of the error, so text around it, such as a parser's
        // position, may vary.
        EXPECT_NE(error.find(c.message), std::string::npos) << c.json << " -> " << error;
    }
}

// The game's own manifest: tables named by their type are preloaded, except the item catalogue, which is
// put in display order only when loaded on demand; level files and lists are read when needed.
TEST(ContentManifest, GameContentLabels) {
    auto text = platform::ReadWholeFile(std::filesystem::path(ORVEL_SOURCE_DIR) / "content" / "manifest.json");
    ASSERT_TRUE(text);
    std::string error;
    auto manifest = ContentManifest::Parse(*text, error);
    ASSERT_TRUE(manifest) << error;
    EXPECT_EQ(manifest->Package(), "Orvel.Match3.Config");
    using Labels = std::vector<std::string>;
    // Whole lists are compared, so an extra label fails here as much as a lost one.
    EXPECT_EQ(manifest->LabelsFor("Configs/GameTips"), Labels{"Preload"});
    EXPECT_EQ(manifest->LabelsFor("Configs/PBLocalizationSettings"), Labels{"Preload"});
    EXPECT_EQ(manifest->LabelsFor("Configs/PBItems"), Labels{"Preload"});
    EXPECT_EQ(manifest->LabelsFor("Configs/PBLevelDef_main_1"), Labels{});
    EXPECT_EQ(manifest->LabelsFor("Configs/PBLevelList_main4"), Labels{});
    EXPECT_EQ(manifest->LabelsFor("Configs/PBTutorialList_frontprop"), Labels{});
    EXPECT_EQ(manifest->LabelsFor("Localization/Match3_ar"), Labels{"Localization"});
    EXPECT_EQ(manifest->LabelsFor("UI/UI_Login"), Labels{});
}

} // namespace
} // namespace orvel::tools
