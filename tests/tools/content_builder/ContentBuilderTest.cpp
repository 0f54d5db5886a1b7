/*
 * Builds a small source folder of tables, a sound and a screen with BuildContent, then compares
 * the output with the source: catalog, hashes, protobuf bytes, error lines and the lists of files
 * written or removed. Tests that change the source work on a copy from CopyFixture; the others
 * build the fixture in place. The cache takes part where options.cacheFile is set, so a test
 * compares cached and uncached builds by passing or omitting the options. The last two tests start
 * the command line program through RunTool and check its exit code and text.
 */
#include "tools/content_builder/ContentBuilder.h"

#include "OrvelContentFixture.pb.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Sha256.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <cstdio>
#include <map>
#include <set>

namespace orvel::tools {
namespace {

namespace fs = std::filesystem;
namespace fixture = Orvel::Test::ContentFixture;
using Json = nlohmann::json;

// Built in place by the tests that don't change it, so their output has to go to a temporary
// folder.
const fs::path FixtureDir = fs::path(ORVEL_SOURCE_DIR) / "tests" / "fixtures" / "content_min";

// A missing file is recorded as a failure and read as empty, so the test goes on. EXPECT is needed
// because gtest's ASSERT macros return without a value and don't compile in a function that
// returns one.
std::string Read(const fs::path& path) {
    auto bytes = platform::ReadWholeFile(path);
    EXPECT_TRUE(bytes) << path;
    return bytes.value_or("");
}

// Creates the parent folders, so a test can name a file in a folder that doesn't exist yet. A
// failed ASSERT here leaves this helper but not the calling test.
void Write(const fs::path& path, std::string_view bytes) {
    fs::create_directories(path.parent_path());
    ASSERT_TRUE(platform::WriteFileAtomic(path, bytes));
}

// The fixture copied to a scratch folder, for tests that change it.
fs::path CopyFixture(const test::TempDir& temp) {
    fs::path copy = temp / "content";
    fs::copy(FixtureDir, copy, fs::copy_options::recursive);
    return copy;
}

// Keyed by address for lookups, with each entry copied out of the document. The map sorts by
// itself and merges equal addresses, so it can't show the catalog's own order or a duplicate; the
// first test reads the list directly for that.
std::map<std::string, Json> CatalogByAddress(const fs::path& output) {
    Json catalog = Json::parse(Read(output / "catalog.json"));
    EXPECT_EQ(catalog["version"], 1);
    std::map<std::string, Json> byAddress;
    for (const Json& asset : catalog["assets"])
        byAddress[asset["address"].get<std::string>()] = asset;
    return byAddress;
}

TEST(ContentBuilder, CatalogListsEveryAssetWithLabelsAndHashes) {
    test::TempDir temp;
    BuildResult result = BuildContent(FixtureDir, temp / "assets");
    ASSERT_TRUE(result.ok) << (result.errors.empty() ? "" : result.errors[0]);
    EXPECT_EQ(result.assets, 8u);

    // Read as a plain list, because the order of the entries is part of what is checked.
    Json catalog = Json::parse(Read(temp / "assets" / "catalog.json"));
    std::vector<std::string> addresses;
    for (const Json& asset : catalog["assets"])
        addresses.push_back(asset["address"]);
    // Sorted by address; the manifest and hidden files are no assets.
    EXPECT_EQ(addresses, (std::vector<std::string>{"Configs/PBFixtureItems", "Configs/PBFixtureLevelDef_main_1",
                                                   "Configs/PBFixtureLevelDef_main_2",
                                                   "Configs/PBFixtureLevelList_main", "Configs/StarterPack",
                                                   "Localization/Match3_en", "Sounds/click", "UI/UI_Test"}));

    // What the catalog must say about one address. Labels are compared as a list, so their order
    // counts.
    struct Expected {
        const char* file;
        const char* type; // empty: copied
        std::vector<std::string> labels;
    };
    // StarterPack has a table type that its name doesn't show, and click.wav has neither a type
    // nor labels.
    const std::map<std::string, Expected> expected = {
        {"Configs/PBFixtureItems",
         {"Configs/PBFixtureItems.pb", "Orvel.Test.ContentFixture.PBFixtureItems", {"Preload"}}},
        {"Configs/PBFixtureLevelDef_main_1",
         {"Configs/PBFixtureLevelDef_main_1.pb", "Orvel.Test.ContentFixture.PBFixtureLevelDef", {}}},
        {"Configs/PBFixtureLevelDef_main_2",
         {"Configs/PBFixtureLevelDef_main_2.pb", "Orvel.Test.ContentFixture.PBFixtureLevelDef", {}}},
        {"Configs/PBFixtureLevelList_main",
         {"Configs/PBFixtureLevelList_main.pb", "Orvel.Test.ContentFixture.PBFixtureLevelList", {}}},
        {"Configs/StarterPack", {"Configs/StarterPack.pb", "Orvel.Test.ContentFixture.PBFixtureItems", {"Preload"}}},
        {"Localization/Match3_en", {"Localization/Match3_en.json", "", {"Localization"}}},
        {"Sounds/click", {"Sounds/click.wav", "", {}}},
        {"UI/UI_Test", {"UI/UI_Test.json", "", {}}},
    };
    for (const auto& [address, asset] : CatalogByAddress(temp / "assets")) {
        SCOPED_TRACE(address);
        // An address that isn't in the table makes at() throw, so an unexpected asset fails the
        // test too.
        const Expected& want = expected.at(address);
        EXPECT_EQ(asset["file"], want.file);
        // A copied asset may have no "type" at all; the default turns that into the empty string
        // used in the table.
        EXPECT_EQ(asset.value("type", ""), want.type);
        EXPECT_EQ(asset["labels"].get<std::vector<std::string>>(), want.labels);
        std::string bytes = Read(temp / "assets" / want.file);
        // Size and hash are compared with the bytes in the output folder. For a table that means
        // the converted protobuf, not its JSON source.
        EXPECT_EQ(asset["size"], bytes.size());
        EXPECT_EQ(asset["sha256"], platform::Sha256Hex(bytes));
        if (std::string(want.type).empty()) {
            EXPECT_EQ(bytes, Read(FixtureDir / want.file)); // copied as it is
        }
    }
    EXPECT_FALSE(fs::exists(temp / "assets" / "manifest.json"));
    // A name with a leading dot keeps a file out of the output even inside an asset folder.
    EXPECT_FALSE(fs::exists(temp / "assets" / "UI" / ".draft.json"));
}

TEST(ContentBuilder, ConvertedTablesMatchTheirJsonFieldByField) {
    test::TempDir temp;
    ASSERT_TRUE(BuildContent(FixtureDir, temp / "assets").ok);

    fixture::PBFixtureItems items;
    ASSERT_TRUE(items.ParseFromString(Read(temp / "assets" / "Configs" / "PBFixtureItems.pb")));
    Json source = Json::parse(Read(FixtureDir / "Configs" / "PBFixtureItems.json"));
    // Asserted first, because the loop indexes both lists with the same number.
    ASSERT_EQ(items.items_size(), static_cast<int>(source["items"].size()));
    for (int i = 0; i < items.items_size(); ++i) {
        SCOPED_TRACE(i);
        const fixture::PBFixtureItem& item = items.items(i);
        const Json& row = source["items"][i];
        EXPECT_EQ(item.id(), row["id"].get<int>());
        EXPECT_EQ(item.name(), row["name"].get<std::string>());
        // A field the JSON leaves out must read as the protobuf default, so each optional key has
        // that default as its fallback here.
        EXPECT_EQ(item.weight(), row.value("weight", 0.0f));
        EXPECT_EQ(fixture::EFixtureKind_Name(item.kind()), row["kind"].get<std::string>());
        EXPECT_EQ(std::vector<int>(item.tags().begin(), item.tags().end()), row.value("tags", std::vector<int>{}));
        // Protobuf's JSON form writes 64-bit integers as strings, since many JSON readers hold
        // numbers as doubles; hence the string and stoll.
        EXPECT_EQ(item.big(), std::stoll(row.value("big", std::string("0"))));
        EXPECT_EQ(item.hidden(), row.value("hidden", false));
    }
    // The number is 2^53 + 1. A detour through a double would give 9007199254740992.
    EXPECT_EQ(items.items(0).big(), 9007199254740993); // beyond a double's integers: kept exact

    fixture::PBFixtureLevelDef level;
    ASSERT_TRUE(level.ParseFromString(Read(temp / "assets" / "Configs" / "PBFixtureLevelDef_main_1.pb")));
    EXPECT_EQ(level.moves(), 25);
    ASSERT_EQ(level.cells_size(), 2);
    EXPECT_EQ(level.cells(1).x(), 3);
    EXPECT_EQ(level.cells(1).y(), 5);
    ASSERT_EQ(level.goals_size(), 2); // entries keep their order
    EXPECT_EQ(level.goals(0).key(), 9);
    EXPECT_EQ(level.goals(0).value(), 30);
    EXPECT_EQ(level.goals(1).key(), 2);
    // Weights is a map without a fixed order, so its values are looked up by key, unlike the goals
    // above.
    EXPECT_EQ(level.weights().at("a"), 1);
    EXPECT_EQ(level.weights().at("b"), 2);
    // A quarter is exact in binary, so plain equality is enough.
    EXPECT_EQ(level.ratio(), 0.25);

    // The manifest names the type of an asset whose name does not.
    fixture::PBFixtureItems starter;
    ASSERT_TRUE(starter.ParseFromString(Read(temp / "assets" / "Configs" / "StarterPack.pb")));
    ASSERT_EQ(starter.items_size(), 1);
    EXPECT_EQ(starter.items(0).id(), 100);

    fixture::PBFixtureLevelList list;
    ASSERT_TRUE(list.ParseFromString(Read(temp / "assets" / "Configs" / "PBFixtureLevelList_main.pb")));
    EXPECT_EQ(std::vector<std::string>(list.names().begin(), list.names().end()),
              (std::vector<std::string>{"main_1", "main_2"}));
}

TEST(ContentBuilder, GameStepsPrepareTablesAndBuildOtherSourceForms) {
    test::TempDir temp;
    fs::path content = CopyFixture(temp);
    // A source that is no JSON; the converter registered below under its file name turns it into a
    // table.
    Write(content / "Configs" / "Names.txt", "rose\nlily\n");
    BuildOptions options;
    // Called with a parsed table, which it may change before the table is written. The cast picks
    // out the item tables and leaves the others as they are. The returned string is the error, so
    // an empty one means success.
    options.prepare = [](google::protobuf::Message& table) -> std::string {
        if (auto* items = dynamic_cast<fixture::PBFixtureItems*>(&table))
            for (auto& item : *items->mutable_items())
                item.set_hidden(true);
        return {};
    };
    // The key is the file name without its folder. The converter names the message type for the
    // catalog and returns the serialized bytes of that type.
    options.converters["Names.txt"] = TableConverter{
        fixture::PBFixtureItems::descriptor()->full_name(),
        [](std::string_view text, std::string&) -> std::optional<std::string> {
            fixture::PBFixtureItems names;
            // Takes the text up to each newline and drops a rest without one. For "rose\nlily\n"
            // it cuts 0 to 4, then 5 to 9, and ends when the search from 10 finds nothing.
            for (size_t start = 0, end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1)
                names.add_items()->set_name(std::string(text.substr(start, end - start)));
            return names.SerializeAsString();
        }};
    ASSERT_TRUE(BuildContent(content, temp / "assets", options).ok);

    fixture::PBFixtureItems items;
    ASSERT_TRUE(items.ParseFromString(Read(temp / "assets" / "Configs" / "PBFixtureItems.pb")));
    ASSERT_GT(items.items_size(), 0);
    EXPECT_TRUE(items.items(0).hidden());

    auto catalog = CatalogByAddress(temp / "assets");
    // Checked before the lookup below, because operator[] would add an empty entry for a missing
    // address.
    ASSERT_TRUE(catalog.count("Configs/Names"));
    EXPECT_EQ(catalog["Configs/Names"]["type"], "Orvel.Test.ContentFixture.PBFixtureItems");
    fixture::PBFixtureItems names;
    ASSERT_TRUE(names.ParseFromString(Read(temp / "assets" / "Configs" / "Names.pb")));
    ASSERT_EQ(names.items_size(), 2);
    EXPECT_EQ(names.items(1).name(), "lily");
}

TEST(ContentBuilder, RefusedStepsFailTheBuildNamingTheFile) {
    test::TempDir temp;
    fs::path content = CopyFixture(temp);
    Write(content / "Configs" / "Names.txt", "rose\n");
    BuildOptions options;
    // Refuses the item tables and accepts the others. StarterPack is an item table too, so more
    // errors than the two looked for below may appear.
    options.prepare = [](google::protobuf::Message& table) -> std::string {
        return dynamic_cast<fixture::PBFixtureItems*>(&table) ? "duplicate item id 7" : "";
    };
    options.converters["Names.txt"] =
        TableConverter{"Orvel.Test.ContentFixture.PBFixtureItems",
                       [](std::string_view, std::string& error) -> std::optional<std::string> {
                           // A converter refuses by returning no bytes, with the reason in the
                           // error argument; the builder puts the file's path before it.
                           error = "word too long";
                           return std::nullopt;
                       }};
    BuildResult result = BuildContent(content, temp / "assets", options);
    EXPECT_FALSE(result.ok);
    // All lines are joined and searched, so the test depends neither on the order of the errors
    // nor on their number.
    std::string all;
    for (const std::string& line : result.errors)
        all += line + "\n";
    EXPECT_NE(all.find("Configs/PBFixtureItems.json: duplicate item id 7"), std::string::npos) << all;
    EXPECT_NE(all.find("Configs/Names.txt: word too long"), std::string::npos) << all;
    EXPECT_FALSE(fs::exists(temp / "assets" / "catalog.json"));
}

TEST(ContentBuilder, UnchangedRebuildWritesNothing) {
    test::TempDir temp;
    fs::path content = CopyFixture(temp);
    BuildOptions options;
    // Kept outside the output folder, so it is no part of the assets the builds compare and clean
    // up.
    options.cacheFile = temp / "assets.cache.json";
    BuildResult first = BuildContent(content, temp / "assets", options);
    ASSERT_TRUE(first.ok);
    EXPECT_EQ(first.written.size(), 10u); // eight assets, the bundle map and the catalog
    // Five of the eight assets are tables: the items, two level definitions, the level list and
    // StarterPack. The other three are copied.
    EXPECT_EQ(first.parsed, 5u);

    int writes = 0;
    // Counts atomic writes, and returns true so that they go ahead. The hook holds a reference to
    // the local counter, so it has to be removed before the test returns.
    platform::SetAtomicWriteHookForTests([&](const fs::path&) {
        ++writes;
        return true;
    });
    BuildResult second = BuildContent(content, temp / "assets", options);
    EXPECT_TRUE(second.ok);
    EXPECT_TRUE(second.written.empty());
    EXPECT_EQ(second.parsed, 0u); // every table came from the cache
    // Zero also covers the cache file: an unchanged build doesn't rewrite it either.
    EXPECT_EQ(writes, 0);

    // Without the cache the tables are parsed again, and still nothing is written.
    BuildResult uncached = BuildContent(content, temp / "assets");
    EXPECT_TRUE(uncached.ok);
    EXPECT_TRUE(uncached.written.empty());
    EXPECT_EQ(uncached.parsed, 5u);
    EXPECT_EQ(writes, 0);

    // One changed table: that file and the catalog are written, nothing else is parsed.
    Write(content / "Configs" / "PBFixtureLevelDef_main_2.json", R"({ "moves": 31 })");
    // Reset because the helper that changed the table also writes through WriteFileAtomic, while
    // the count is meant for the build alone.
    writes = 0;
    BuildResult third = BuildContent(content, temp / "assets", options);
    // Removed before the next ASSERT, which could leave the test early with the hook still
    // pointing at a dead counter.
    platform::SetAtomicWriteHookForTests(nullptr);
    ASSERT_TRUE(third.ok);
    // The catalog changes because it holds the table's size and hash. The bundle map stays the
    // same and isn't listed.
    EXPECT_EQ(third.written, (std::vector<std::string>{"Configs/PBFixtureLevelDef_main_2.pb", "catalog.json"}));
    EXPECT_EQ(third.parsed, 1u);
    EXPECT_EQ(writes, 3); // the two files and the cache
    fixture::PBFixtureLevelDef level;
    ASSERT_TRUE(level.ParseFromString(Read(temp / "assets" / "Configs" / "PBFixtureLevelDef_main_2.pb")));
    EXPECT_EQ(level.moves(), 31);
}

TEST(ContentBuilder, DamagedOutputIsRebuiltDespiteTheCache) {
    test::TempDir temp;
    BuildOptions options;
    options.cacheFile = temp / "assets.cache.json";
    ASSERT_TRUE(BuildContent(FixtureDir, temp / "assets", options).ok);
    std::string good = Read(temp / "assets" / "Configs" / "PBFixtureItems.pb");
    // The source and the cache still agree, so the damage can be noticed only by looking at the
    // output file.
    Write(temp / "assets" / "Configs" / "PBFixtureItems.pb", "garbage");
    BuildResult again = BuildContent(FixtureDir, temp / "assets", options);
    ASSERT_TRUE(again.ok);
    // The damaged file alone is written. The catalog already describes the good bytes, so it needs
    // no update.
    EXPECT_EQ(again.written, (std::vector<std::string>{"Configs/PBFixtureItems.pb"}));
    EXPECT_EQ(Read(temp / "assets" / "Configs" / "PBFixtureItems.pb"), good);
}

TEST(ContentBuilder, BundleMapListsTheFilesOfTheBundleFolderByNameAndHash) {
    test::TempDir temp;
    fs::path content = CopyFixture(temp);
    ASSERT_TRUE(BuildContent(content, temp / "assets").ok);
    EXPECT_EQ(Read(temp / "assets" / "builtInAssetBundleMap.txt"), "") << "no bundle folder: an empty map";

    // Written in the order b, a, to show that the map is sorted by name and not by time of
    // creation.
    Write(content / "Bundles" / "b.bin", "bytes of b");
    Write(content / "Bundles" / "a.bin", "bytes of a");
    Write(content / "Bundles" / "deeper" / "c.bin", "not directly in the folder");
    BuildResult result = BuildContent(content, temp / "assets");
    ASSERT_TRUE(result.ok) << (result.errors.empty() ? "" : result.errors[0]);
    // Each line is the file name, three dollar signs, the SHA-256 of the content and a newline.
    // The exact comparison also proves that the file in the deeper folder is left out.
    EXPECT_EQ(Read(temp / "assets" / "builtInAssetBundleMap.txt"),
              "a.bin$$$" + platform::Sha256Hex("bytes of a") + "\nb.bin$$$" + platform::Sha256Hex("bytes of b") + "\n");

    // The build writes a file of this name itself, so a source file with it must be refused.
    Write(content / "builtInAssetBundleMap.txt", "a source may not take the name");
    BuildResult refused = BuildContent(content, temp / "assets");
    EXPECT_FALSE(refused.ok);
}

TEST(ContentBuilder, AssetsGoneFromTheSourceAreRemoved) {
    test::TempDir temp;
    fs::path content = CopyFixture(temp);
    // The first build leaves a catalog that lists both files removed below; the second can tell
    // from it which outputs are its own to delete.
    ASSERT_TRUE(BuildContent(content, temp / "assets").ok);
    Write(temp / "assets" / "notes.txt", "not ours"); // never listed in a catalog: stays
    fs::remove(content / "Sounds" / "click.wav");
    fs::remove(content / "Configs" / "PBFixtureLevelDef_main_2.json");
    BuildResult result = BuildContent(content, temp / "assets");
    ASSERT_TRUE(result.ok);
    // Compared as a set, so the order of removal doesn't matter. The list has the converted .pb
    // name for the table, not the name of its JSON source.
    EXPECT_EQ(std::set<std::string>(result.removed.begin(), result.removed.end()),
              (std::set<std::string>{"Configs/PBFixtureLevelDef_main_2.pb", "Sounds/click.wav"}));
    EXPECT_FALSE(fs::exists(temp / "assets" / "Sounds" / "click.wav"));
    EXPECT_TRUE(fs::exists(temp / "assets" / "notes.txt"));
    auto catalog = CatalogByAddress(temp / "assets");
    // Eight assets less the two removed.
    EXPECT_EQ(catalog.size(), 6u);
    EXPECT_FALSE(catalog.count("Sounds/click"));
}

TEST(ContentBuilder, BadContentFailsNamingTheFileAndTheFieldAndWritesNothing) {
    // The file is written over, or added to, a fresh copy of the fixture. The message holds
    // fragments, so wording between them may change without breaking the test.
    struct Case {
        const char* name;
        const char* file;
        const char* bytes;
        std::vector<const char*> message; // fragments of the one error line
    };
    // The cases cover a table's syntax, type, field names, values and enum names, then files that
    // clash. UI_Test.png collides with UI_Test.json because an address has no extension, and a
    // source called catalog.json would collide with the build's own output.
    const Case cases[] = {
        {"bad JSON",
         "Configs/PBFixtureItems.json",
         R"({ "items": [ { "id": 1,, } ] })",
         {"content/Configs/PBFixtureItems.json: bad JSON", "line 1"}},
        {"unknown type",
         "Configs/PBNoSuchTable.json",
         "{}",
         {"content/Configs/PBNoSuchTable.json: unknown message type \"PBNoSuchTable\"",
          "Orvel.Test.ContentFixture.PBNoSuchTable"}},
        {"unknown field",
         "Configs/PBFixtureItems.json",
         R"({ "items": [ { "id": 1 }, { "id": 2, "nmae": "x" } ] })",
         {"content/Configs/PBFixtureItems.json: unknown field \"nmae\" in items[1]",
          "Orvel.Test.ContentFixture.PBFixtureItems"}},
        {"unknown top-level field",
         "Configs/PBFixtureLevelList_main.json",
         R"({ "nams": [] })",
         {"content/Configs/PBFixtureLevelList_main.json: unknown field \"nams\" (Orvel.Test.ContentFixture."}},
        {"bad value",
         "Configs/PBFixtureLevelDef_main_2.json",
         R"({ "moves": "many" })",
         {"content/Configs/PBFixtureLevelDef_main_2.json: field moves: invalid value \"many\""}},
        {"bad enum",
         "Configs/PBFixtureItems.json",
         R"({ "items": [ { "kind": "EFixtureKind_Tree" } ] })",
         {"content/Configs/PBFixtureItems.json: field items[0].kind: invalid value \"EFixtureKind_Tree\" for type "
          "Orvel.Test.ContentFixture.EFixtureKind"}},
        {"bad prefab", "UI/UI_Test.json", R"({ "name": )", {"content/UI/UI_Test.json: bad JSON"}},
        {"same address", "UI/UI_Test.png", "png", {"content/UI/UI_Test.png: same address \"UI/UI_Test\""}},
        {"catalog name", "catalog.json", "{}", {"content/catalog.json:", "kept for the catalog"}},
        {"bad manifest",
         "manifest.json",
         R"({ "lables": [] })",
         {"content/manifest.json: manifest: unknown key \"lables\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir temp;
        fs::path content = CopyFixture(temp);
        Write(content / c.file, c.bytes);
        BuildResult result = BuildContent(content, temp / "assets");
        EXPECT_FALSE(result.ok);
        ASSERT_EQ(result.errors.size(), 1u);
        const std::string& line = result.errors[0];
        // An error has to stay on one line, even where a parser's message might span several.
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        // The full path is demanded, not just the path inside the content folder, so that it can
        // be opened as printed.
        EXPECT_NE(line.find(temp.Path().generic_string()), std::string::npos) << line;
        for (const char* fragment : c.message)
            EXPECT_NE(line.find(fragment), std::string::npos) << line << "\n  lacks: " << fragment;
        // Stricter than a missing catalog: even the output folder must not exist, so all sources
        // have to be checked before the first write.
        EXPECT_FALSE(fs::exists(temp / "assets")) << "a failed build wrote files";
    }
}

TEST(ContentBuilder, EveryBadFileIsReported) {
    test::TempDir temp;
    fs::path content = CopyFixture(temp);
    Write(content / "Configs" / "PBFixtureLevelDef_main_1.json", R"({"movez": 1})");
    Write(content / "Configs" / "PBFixtureLevelDef_main_2.json", R"({"moves": )");
    BuildResult result = BuildContent(content, temp / "assets");
    EXPECT_FALSE(result.ok);
    // The build goes on after the first bad file, and the two errors come in the order of the file
    // names.
    ASSERT_EQ(result.errors.size(), 2u);
    EXPECT_NE(result.errors[0].find("PBFixtureLevelDef_main_1.json: unknown field \"movez\""), std::string::npos);
    EXPECT_NE(result.errors[1].find("PBFixtureLevelDef_main_2.json: bad JSON"), std::string::npos);
}

TEST(ContentBuilder, FailedBuildKeepsTheLastGoodAssets) {
    test::TempDir temp;
    fs::path content = CopyFixture(temp);
    ASSERT_TRUE(BuildContent(content, temp / "assets").ok);
    std::string catalog = Read(temp / "assets" / "catalog.json");
    std::string items = Read(temp / "assets" / "Configs" / "PBFixtureItems.pb");
    // A valid change next to a broken table. It must not reach the output either, or the old
    // catalog would describe an item file that has been replaced.
    Write(content / "Configs" / "PBFixtureItems.json", R"({"items": [{"id": 5}]})");
    // The field is a list of names, so a bare number makes this the file that fails the build.
    Write(content / "Configs" / "PBFixtureLevelList_main.json", R"({"names": 5})");
    EXPECT_FALSE(BuildContent(content, temp / "assets").ok);
    EXPECT_EQ(Read(temp / "assets" / "catalog.json"), catalog);
    EXPECT_EQ(Read(temp / "assets" / "Configs" / "PBFixtureItems.pb"), items);
}

TEST(ContentBuilder, RefusesAnOutputFolderInsideTheSource) {
    test::TempDir temp;
    fs::path content = CopyFixture(temp);
    // An output folder inside the source would be read as content by the next build.
    BuildResult result = BuildContent(content, content / "out");
    EXPECT_FALSE(result.ok);
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_NE(result.errors[0].find("must not lie inside the source folder"), std::string::npos);
    // A source folder that doesn't exist is a failure as well, not an empty build.
    EXPECT_FALSE(BuildContent(temp / "missing", temp / "assets").ok);
}

TEST(ContentBuilder, AnEnumNumberNoValueNamesFailsTheBuild) {
    test::TempDir temp;
    fs::path content = CopyFixture(temp);
    // An enum may be given by number: 1 is accepted, and 7 is refused because no value of the enum
    // has it.
    Write(content / "Configs" / "PBFixtureItems.json", R"({"items": [{"id": 1, "kind": 1}, {"id": 2, "kind": 7}]})");
    BuildResult result = BuildContent(content, temp / "assets");
    EXPECT_FALSE(result.ok);
    ASSERT_EQ(result.errors.size(), 1u);
    // The index counts from zero, so items[1] is the second row, the one with kind 7.
    EXPECT_EQ(result.errors[0], (content / "Configs" / "PBFixtureItems.json").generic_string() +
                                    ": field items[1].kind: 7 is no value of EFixtureKind "
                                    "(Orvel.Test.ContentFixture.PBFixtureItems)");
    EXPECT_FALSE(fs::exists(temp / "assets" / "catalog.json"));
}

// The game's checks across tables see every table, also those the cache kept, and fail the build naming the
// source file of the table they refuse.
TEST(ContentBuilder, TheChecksAcrossTablesSeeEveryTableAndNameTheSourceFile) {
    test::TempDir temp;
    fs::path content = CopyFixture(temp);
    BuildOptions options;
    options.cacheFile = temp / "cache.json";
    // Filled by the check below through a reference and cleared at each call, so it holds the
    // addresses of the latest build alone.
    std::set<std::string> seen;
    bool refuse = false;
    // Gets all tables by address and returns pairs of address and problem; an empty list accepts
    // them. Since refuse is captured by reference, flipping it later changes the answer without
    // new options.
    options.check = [&](const std::map<std::string, const google::protobuf::Message*>& tables) {
        seen.clear();
        std::vector<std::pair<std::string, std::string>> problems;
        for (const auto& [address, table] : tables) {
            seen.insert(address);
            const auto* level = dynamic_cast<const fixture::PBFixtureLevelDef*>(table);
            if (refuse && level != nullptr && level->moves() > 0)
                problems.emplace_back(address, "too many moves");
        }
        return problems;
    };
    ASSERT_TRUE(BuildContent(content, temp / "assets", options).ok);
    // Copied, because the next build overwrites the set.
    const std::set<std::string> all = seen;
    EXPECT_TRUE(all.contains("Configs/PBFixtureItems") && all.contains("Configs/PBFixtureLevelDef_main_1"))
        << all.size();

    refuse = true;
    BuildResult cached = BuildContent(content, temp / "assets", options);
    EXPECT_EQ(cached.parsed, 0u) << "every table came from the cache";
    // Tables the cache kept must still be handed to the check as messages; otherwise this set
    // would be smaller than in the first build.
    EXPECT_EQ(seen, all);
    EXPECT_FALSE(cached.ok);
    ASSERT_FALSE(cached.errors.empty());
    // The check names an address and the builder turns it into the path of the source file. Main_1
    // has 25 moves and comes first among the levels, as the map is walked in address order.
    EXPECT_EQ(cached.errors[0],
              (content / "Configs" / "PBFixtureLevelDef_main_1.json").generic_string() + ": too many moves");
}

TEST(ContentBuilder, AnOutputFolderThatCannotBeWrittenIsOneLine) {
    test::TempDir temp;
    fs::path content = CopyFixture(temp);
    Write(temp / "file", "a file, not a folder");
    // The parent of the output folder is a regular file, so the folder can't be created. The
    // system's own reason ends the single error line.
    BuildResult result = BuildContent(content, temp / "file" / "assets");
    EXPECT_FALSE(result.ok);
    ASSERT_EQ(result.errors.size(), 1u) << result.errors.size() << " lines";
    EXPECT_EQ(result.errors[0],
              (temp / "file" / "assets").generic_string() + ": cannot write into the output folder: Not a directory");
}

// Runs the program through the shell with stderr merged into the output, so the caller has to
// quote paths. The output is cleared first and one string can serve several runs. Returns the exit
// code, or -1 if the program didn't exit by itself, for example after a signal.
int RunTool(const std::string& arguments, std::string& output) {
    std::string command = std::string(CONTENT_BUILDER_TOOL) + " " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    output.clear();
    char buffer[512];
    // Reads until fread returns 0 and appends exactly n bytes, since the buffer isn't
    // null-terminated.
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, n);
    // Waits for the program to end. The result is a wait status, not an exit code, so it has to be
    // taken apart with the macros below.
    int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The program around the library: exit codes and one line per problem on stderr.
TEST(ContentBuilderTool, ExitCodeAndErrorLines) {
    const auto run = RunTool;
    test::TempDir temp;
    fs::path content = CopyFixture(temp);
    std::string output;
    // Single quotes keep spaces in the temporary path from splitting it into several arguments.
    std::string paths = "'" + content.string() + "' '" + (temp / "assets").string() + "'";

    EXPECT_EQ(run(paths, output), 0) << output;
    EXPECT_NE(output.find("8 assets"), std::string::npos) << output;
    EXPECT_TRUE(fs::exists(temp / "assets" / "catalog.json"));

    Write(content / "Configs" / "PBFixtureItems.json", R"({"items": [{"idd": 1}]})");
    // Exit code 1 stands for bad content. With --quiet nothing but the error line is printed,
    // which allows the exact comparison below.
    EXPECT_EQ(run(paths + " --quiet", output), 1);
    EXPECT_EQ(output, "content_builder: error: " + (content / "Configs" / "PBFixtureItems.json").generic_string() +
                          ": unknown field \"idd\" in items[0] (Orvel.Test.ContentFixture.PBFixtureItems)\n");

    // Without arguments the program prints its usage and returns 2, so a caller can tell wrong use
    // from bad content.
    EXPECT_EQ(run("", output), 2);
    EXPECT_NE(output.find("usage:"), std::string::npos);
}

// The game's own program checks every level with the engine's validation against the chip table, and the
// chip table itself: a level the engine refuses is one line naming the file.
TEST(ContentBuilderTool, ALevelTheEngineRefusesFailsTheBuild) {
    test::TempDir temp;
    // Taken from the game's real content, not from the small fixture, because the engine's
    // validation needs a real level and the chip table it refers to.
    const fs::path sample = fs::path(ORVEL_SOURCE_DIR) / "content";
    const fs::path content = temp / "content";
    fs::create_directories(content / "Configs");
    fs::copy(sample / "manifest.json", content / "manifest.json");
    for (const char* table : {"PBChipDefs", "PBPropertyDefs", "PBGroupDef", "PBLevelDef_main_1"})
        fs::copy(sample / "Configs" / (std::string(table) + ".json"),
                 content / "Configs" / (std::string(table) + ".json"));
    const std::string paths = "'" + content.string() + "' '" + (temp / "assets").string() + "' --quiet";
    std::string output;
    // The untouched tables have to pass first; then the failure below can come only from the
    // changed width.
    ASSERT_EQ(RunTool(paths, output), 0) << output;

    Json level = Json::parse(Read(content / "Configs" / "PBLevelDef_main_1.json"));
    // One number is changed and the rest of the level stays valid JSON of the right type, so
    // parsing succeeds and the refusal comes from the engine's validation.
    level["chessboard"]["width"] = 40;
    Write(content / "Configs" / "PBLevelDef_main_1.json", level.dump(2));
    EXPECT_EQ(RunTool(paths, output), 1);
    const std::string prefix =
        "content_builder: error: " + (content / "Configs" / "PBLevelDef_main_1.json").generic_string() +
        ": the engine refuses this level: ";
    // A search from the end limited to position 0 tests whether the output starts with the prefix.
    // The engine's own reason after it is left open.
    EXPECT_EQ(output.rfind(prefix, 0), 0u) << output;
}

} // namespace
} // namespace orvel::tools
