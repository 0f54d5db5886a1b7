// The texts behind the sample content: every localization key that a table of content/Configs names in one
// of the key fields (LocalizationKeys.cpp) has a text in its string table in every locale, and every text of
// the string tables is a well-formed composite format with the same placeholders in every locale.

#include "content/LocalizationKeys.h"
#include "content/TableFields.h"

#include "platform/core/AtomicFile.h"
#include "platform/l10n/CompositeFormat.h"
#include "platform/l10n/Localization.h"
#include "platform/l10n/StringTable.h"
#include "schema/MessageCodec.h"
#include "tools/content_builder/ContentManifest.h"

#include "PBItem.pb.h"
#include "PBKxTask.pb.h"
#include "PBLevelDef.pb.h"
#include "common_error_code.pb.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace orvel::test {
namespace {

namespace fs = std::filesystem;
namespace gp = google::protobuf;
using platform::l10n::FormatArg;
using platform::l10n::Localization;
using platform::l10n::NamedArgResolver;
using platform::l10n::StringTable;

// ORVEL_SOURCE_DIR is a compile-time path, so the tests read the content of the source tree
// whatever folder they are started from.
fs::path ContentDir() {
    return fs::path(ORVEL_SOURCE_DIR) / "content";
}

// The placeholders of a text ("{0}", "{suit_name}"), found by formatting it with markers for arguments;
// nullopt with `error` set when the text is not a well-formed format.
std::optional<std::set<std::string>> Placeholders(std::string_view text, std::string& error) {
    // Control characters serve as marks because ordinary text does not contain them. Two different
    // ones keep positional and named placeholders apart while scanning, since a mark is closed
    // just by its own kind.
    constexpr char IndexMark = '\x1f';
    constexpr char NameMark = '\x1e';
    // Argument i formats as its own number between two index marks, so the output shows which
    // positions the text used. "Level {0} of {1,3}" becomes "Level", mark 0 mark, "of", mark 1
    // mark; padding from an alignment would fall outside the marks and is ignored.
    std::vector<FormatArg> args;
    for (int i = 0; i < 10; ++i)
        args.emplace_back(std::string(1, IndexMark) + std::to_string(i) + IndexMark);
    // Every name resolves, so an unfamiliar name is not an error here; it comes back between name
    // marks and is compared later like a position.
    NamedArgResolver names = [&](std::string_view name) {
        return std::make_optional<FormatArg>(std::string(1, NameMark) + std::string(name) + NameMark);
    };
    std::optional<std::string> formatted = platform::l10n::TryFormat(text, args, &names, &error);
    if (!formatted)
        return std::nullopt;
    // A set drops order and repetition, so a translation may reorder its placeholders or use one
    // twice and still match.
    std::set<std::string> found;
    for (size_t i = 0; i < formatted->size(); ++i) {
        char mark = (*formatted)[i];
        if (mark != IndexMark && mark != NameMark)
            continue;
        size_t end = formatted->find(mark, i + 1);
        if (end == std::string::npos)
            break; // a stray mark character in the text itself
        // For an opening mark at 6 and its partner at 8, substr(7, 1) gives "0" and the entry
        // becomes "{0}".
        found.insert("{" + formatted->substr(i + 1, end - i - 1) + "}");
        // Continues from the closing mark, which the loop's increment then steps over. Otherwise
        // the closing mark would be taken for the opening of another pair.
        i = end;
    }
    return found;
}

std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines)
        out += "\n  " + line;
    return out;
}

// Everything the checks read, loaded once: the locales, the string tables of every locale and every config
// table of content/Configs as the message type its asset name gives.
class ContentStrings : public ::testing::Test {
protected:
    // One config file parsed into its message. The type is the bare name without the package,
    // which is the form the key list uses in messageType, so the two can be compared directly.
    struct Asset {
        std::string address; // "Configs/PBLevelDef_main_1"
        std::string type;    // "PBLevelDef"
        std::unique_ptr<gp::Message> message;
    };

    // GoogleTest calls this once before the first test of the fixture, so the files are parsed a
    // single time. The tests share the state and just read it, which keeps them independent of
    // their order.
    static void SetUpTestSuite() {
        s_state = new State;
        Load(*s_state);
    }
    static void TearDownTestSuite() {
        delete s_state;
        s_state = nullptr;
    }

    // Load problems are collected in errors instead of failing on the spot. The load test reports
    // them together, and the other tests work with whatever did load.
    struct State {
        std::vector<std::string> locales;
        std::string defaultLocale;
        // table name -> locale -> table
        std::map<std::string, std::map<std::string, StringTable>, std::less<>> tables;
        std::vector<Asset> assets;
        std::vector<std::string> errors;
    };
    static inline State* s_state = nullptr;

    // Returns null when the table did not load for that locale, so callers must check. The pointer
    // refers into s_state and lasts until the suite is torn down. The transparent comparator of
    // the map allows the look-up by string_view.
    static const StringTable* Table(std::string_view table, const std::string& locale) {
        auto byName = s_state->tables.find(table);
        if (byName == s_state->tables.end())
            return nullptr;
        auto byLocale = byName->second.find(locale);
        return byLocale == byName->second.end() ? nullptr : &byLocale->second;
    }

private:
    // Fills the state in the order its parts depend on each other: the locales give the string
    // table file names, and the manifest gives the package and types for the config files. A
    // missing locale list or manifest ends the load, while a single bad table or config is noted
    // and skipped.
    static void Load(State& state) {
        const fs::path content = ContentDir();
        Localization localization;
        auto locales = platform::ReadWholeFile(content / "Localization" / "Locales.json");
        if (!locales || !localization.LoadLocales(*locales) || localization.SelectedLocale() == nullptr) {
            state.errors.push_back("Localization/Locales.json: no locale list with a default");
            return;
        }
        for (const auto& locale : localization.AvailableLocales())
            state.locales.push_back(locale.code);
        // No locale has been selected by this function, so the selected one is what LoadLocales
        // chose. Its texts become the reference for the placeholder comparison.
        state.defaultLocale = localization.SelectedLocale()->code;
        for (const char* table : {"Match3", "Meta"}) {
            for (const std::string& locale : state.locales) {
                std::string name = std::string(table) + "_" + locale + ".json";
                auto bytes = platform::ReadWholeFile(content / "Localization" / name);
                auto parsed = bytes ? StringTable::Parse(*bytes, name) : std::nullopt;
                // The name and locale inside the file must agree with its file name. A copy of
                // Match3_en.json saved as Match3_fr.json without changing its header is therefore
                // reported and not used as French.
                if (!parsed || parsed->Name() != table || parsed->LocaleCode() != locale) {
                    state.errors.push_back("Localization/" + name + ": missing, unreadable or misnamed");
                    continue;
                }
                state.tables[table].emplace(locale, std::move(*parsed));
            }
        }

        std::string error;
        auto manifestBytes = platform::ReadWholeFile(content / "manifest.json");
        auto manifest = manifestBytes ? tools::ContentManifest::Parse(*manifestBytes, error) : std::nullopt;
        if (!manifest) {
            state.errors.push_back("manifest.json: " + error);
            return;
        }
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(content / "Configs")) {
            if (entry.is_regular_file() && entry.path().extension() == ".json")
                files.push_back(entry.path());
        }
        // Directory iteration has no specified order; sorting keeps the assets, and so the failure
        // lists, in the same order on every machine.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            const std::string stem = file.stem().string();
            Asset asset;
            asset.address = "Configs/" + stem;
            // The manifest's type wins. Without one, the type is the file name up to the first
            // underscore: "PBLevelDef_main_1" gives "PBLevelDef", and a name with no underscore is
            // used whole, because substr accepts npos as a length.
            asset.type = manifest->TypeFor(asset.address).value_or(stem.substr(0, stem.find('_')));
            // The generated pool knows the message types compiled into the test binary, so a
            // config whose schema is not linked in ends up in errors.
            const gp::Descriptor* type =
                gp::DescriptorPool::generated_pool()->FindMessageTypeByName(manifest->Package() + "." + asset.type);
            if (type == nullptr) {
                state.errors.push_back(asset.address + ": no message type " + asset.type);
                continue;
            }
            // New() returns a heap message that the caller owns, and the unique_ptr takes it over.
            // The prototype itself belongs to the factory.
            asset.message.reset(gp::MessageFactory::generated_factory()->GetPrototype(type)->New());
            auto json = platform::ReadWholeFile(file);
            // Unknown fields are rejected, so a misspelled field in a config becomes a load error
            // and does not silently drop out of the key check.
            if (!json || !schema::ParseJson(*json, *asset.message, schema::JsonUnknownFields::Reject, &error)) {
                state.errors.push_back(asset.address + ": " + (json ? error : "unreadable"));
                continue;
            }
            state.assets.push_back(std::move(asset));
        }
    }
};

TEST_F(ContentStrings, LocalesTablesAndConfigTablesLoad) {
    EXPECT_TRUE(s_state->errors.empty()) << Join(s_state->errors);
    // The comparison covers order as well as content, so reordering Locales.json fails here too.
    EXPECT_EQ(s_state->locales, (std::vector<std::string>{"ar", "fr", "en"}));
    EXPECT_EQ(s_state->defaultLocale, "en");
    // Enough tables that a directory or naming slip cannot pass as an empty content folder.
    EXPECT_GE(s_state->assets.size(), 200u);
}

// Checks the list against the schema alone, without config data, so a renamed field is reported
// even when no config fills it in.
TEST_F(ContentStrings, KeyListNamesStringFieldsOfTheSchema) {
    std::set<std::pair<std::string_view, std::string_view>> seen;
    for (const LocalizationKeyField& row : LocalizationKeyFields()) {
        std::string label = std::string(row.messageType) + " " + std::string(row.fieldPath);
        // The table is not part of the identity: one field listed for both Match3 and Meta counts
        // as a duplicate.
        EXPECT_TRUE(seen.emplace(row.messageType, row.fieldPath).second) << label << " is listed twice";
        EXPECT_TRUE(row.table == "Match3" || row.table == "Meta") << label << ": table " << row.table;
        const gp::Descriptor* type = gp::DescriptorPool::generated_pool()->FindMessageTypeByName(
            std::string(tools::ContentManifest::DefaultPackage) + "." + std::string(row.messageType));
        ASSERT_NE(type, nullptr) << label << ": no such message type";
        std::string error;
        // ResolvePath signals failure with an empty list and puts the reason in error.
        EXPECT_FALSE(ResolvePath(type, row.fieldPath, error).empty()) << label << ": " << error;
    }
}

// The walk reaches keys through every shape a key field takes in the schema, so that a table cannot pass
// the look-up check by yielding no keys at all.
TEST(ContentStringsWalk, ReachesKeysThroughMapsOrderedMapsRepeatedAndNestedFields) {
    using namespace Orvel::Match3::Config;
    PBItems items; // ordered map
    auto* entry = items.add_items();
    entry->set_key(11);
    entry->mutable_value()->set_item_name("Item_Name_11");
    items.add_items()->set_key(12); // no name: no key

    // Reflection shows a map<> as repeated key/value entries, so the reported place is items[0],
    // the entry's index, and not its key 107. A single entry keeps that index predictable.
    ServerError errors; // map<>
    (*errors.mutable_items())[107].set_text("ERR_107");

    // The first element stays empty and the second gets "Line_1", "" and "Line_2". The empty line
    // is skipped but still occupies its index, so the expected places are dialog[0] and dialog[2].
    PBKxTaskCharacterDetails characters; // repeated string inside a repeated message
    characters.add_characterdetails();
    characters.add_characterdetails()->add_dialog("Line_1");
    characters.mutable_characterdetails(1)->add_dialog("");
    characters.mutable_characterdetails(1)->add_dialog("Line_2");

    // The first step has no text message, so just steps[1] yields a key. The level without a
    // tutorial must yield nothing and raise no failure.
    PBLevelDef level; // singular messages on the way
    level.mutable_tutorial()->add_steps();
    level.mutable_tutorial()->add_steps()->mutable_text()->set_key("Tutorial_Swap");
    PBLevelDef noTutorial;

    auto keys = [](const std::vector<FieldValue>& uses) {
        std::vector<std::string> out;
        for (const FieldValue& use : uses)
            out.push_back(use.value + " @ " + use.where);
        return out;
    };
    EXPECT_EQ(keys(CollectStrings(items, "items.value.item_name", "Configs/PBItems")),
              (std::vector<std::string>{"Item_Name_11 @ Configs/PBItems: items[0].value.item_name"}));
    EXPECT_EQ(keys(CollectStrings(errors, "items.value.text", "Configs/ServerError")),
              (std::vector<std::string>{"ERR_107 @ Configs/ServerError: items[0].value.text"}));
    EXPECT_EQ(keys(CollectStrings(characters, "characterDetails.dialog", "Configs/C")),
              (std::vector<std::string>{"Line_1 @ Configs/C: characterDetails[1].dialog[0]",
                                        "Line_2 @ Configs/C: characterDetails[1].dialog[2]"}));
    EXPECT_EQ(keys(CollectStrings(level, "tutorial.steps.text.key", "Configs/L")),
              (std::vector<std::string>{"Tutorial_Swap @ Configs/L: tutorial.steps[1].text.key"}));
    EXPECT_TRUE(CollectStrings(noTutorial, "tutorial.steps.text.key", "Configs/L").empty());
}

TEST(ContentStringsWalk, PlaceholdersAreFoundByPositionAndName) {
    std::string error;
    // The repeated {0} counts once, and the alignment and format parts are dropped.
    EXPECT_EQ(Placeholders("Level {0} of {1,3}, {0:D2} left", error), (std::set<std::string>{"{0}", "{1}"}));
    // Doubled braces are escapes for literal braces, so {{now}} is no placeholder.
    EXPECT_EQ(Placeholders("Collect the {suit_name} outfit {{now}}", error), (std::set<std::string>{"{suit_name}"}));
    // A text without placeholders gives an empty set, which is distinct from the nullopt of a
    // malformed text.
    EXPECT_EQ(Placeholders("No items", error), (std::set<std::string>{}));
    EXPECT_FALSE(Placeholders("Broken {0", error));
    EXPECT_FALSE(Placeholders("Stray } brace", error));
}

// Gathers all misses before asserting, so one run lists everything that needs a text. A key absent
// from all three locales adds three lines.
TEST_F(ContentStrings, EveryKeyOfTheContentHasATextInEveryLocale) {
    std::vector<std::string> missing;
    std::map<std::string_view, size_t> keysPerTable;
    for (const LocalizationKeyField& row : LocalizationKeyFields()) {
        for (const Asset& asset : s_state->assets) {
            if (asset.type != row.messageType)
                continue;
            for (const FieldValue& use : CollectStrings(*asset.message, row.fieldPath, asset.address)) {
                // Counts uses, not distinct keys, and once per use regardless of the number of
                // locales.
                ++keysPerTable[row.table];
                for (const std::string& locale : s_state->locales) {
                    const StringTable* table = Table(row.table, locale);
                    // A string table that failed to load counts as lacking the key, so its absence
                    // cannot hide a miss.
                    if (table == nullptr || table->Find(use.value) == nullptr)
                        missing.push_back(use.where + ": \"" + use.value + "\" has no text in " +
                                          std::string(row.table) + "_" + locale);
                }
            }
        }
    }
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing texts:" << Join(missing);
    // The sample content names keys of both tables; none found means the walk or the list went wrong.
    EXPECT_GE(keysPerTable["Match3"], 100u);
    EXPECT_GE(keysPerTable["Meta"], 5u);
}

// Walks the keys of the default locale and compares every locale with its text. With "Level {0} of
// {1}" as reference, a translation holding just {0} is reported as "placeholders {0} differ from
// en's".
TEST_F(ContentStrings, EveryTextIsAFormatWithTheSamePlaceholdersInEveryLocale) {
    std::vector<std::string> faults;
    for (const auto& [tableName, byLocale] : s_state->tables) {
        auto reference = byLocale.find(s_state->defaultLocale);
        ASSERT_NE(reference, byLocale.end()) << tableName;
        for (const std::string& key : reference->second.Keys()) {
            std::string error;
            auto expected = Placeholders(*reference->second.Find(key), error);
            // The default locale is visited as well. That is how its own malformed text gets
            // reported, since expected is then nullopt and the comparison is skipped for the
            // others.
            for (const auto& [locale, table] : byLocale) {
                std::string where = tableName + "_" + locale + " \"" + key + "\"";
                const std::string* text = table.Find(key);
                if (text == nullptr)
                    continue; // the key sets of the locales are compared by the localization tests
                if (text->empty()) {
                    faults.push_back(where + ": empty text");
                    continue;
                }
                auto found = Placeholders(*text, error);
                if (!found) {
                    faults.push_back(where + ": " + error);
                } else if (expected && *found != *expected) {
                    std::string names;
                    for (const std::string& name : *found)
                        names += " " + name;
                    faults.push_back(where + ": placeholders" + (names.empty() ? " none" : names) + " differ from " +
                                     s_state->defaultLocale + "'s");
                }
            }
        }
    }
    EXPECT_TRUE(faults.empty()) << Join(faults);
}

// A feature goes by one name in each language: on its entry, its panel, its poster and its badge. Each row names
// the key whose text is the name, the keys shown as that name alone, and the keys whose text names it.
TEST_F(ContentStrings, AFeatureGoesByOneNameInEachLanguage) {
    struct Feature {
        const char* name;
        const char* nameKey;
        std::vector<const char*> sameName;
        std::vector<const char*> naming;
    };
    // Covering another feature takes one more row. Its keys must be in the Match3 table, the one
    // the loop looks in.
    const Feature features[] = {
        {"the weekly make-up battle",
         "PVE_Main_Title",
         {"Board_MakeUpBattle_Name", "PVP_Match_Title", "PVP_Opening_Title"},
         {"PVE_RankChange_Desc", "Item_Name_800", "Badge_Tips_800", "Badge_Lock_800"}},
    };
    std::vector<std::string> faults;
    for (const Feature& feature : features) {
        for (const std::string& locale : s_state->locales) {
            const StringTable* table = Table("Match3", locale);
            ASSERT_NE(table, nullptr) << locale;
            const std::string* name = table->Find(feature.nameKey);
            if (name == nullptr) {
                faults.push_back(std::string(feature.name) + " (" + locale + "): no " + feature.nameKey);
                continue;
            }
            // With whole set, the text must equal the name; otherwise it must contain it byte for
            // byte, so different case or an inflected form fails. For the name "Star Cup", the
            // text "Star Cup badge" passes as naming but not as the same name. A key without a
            // text is a fault either way.
            const auto check = [&](const char* key, bool whole) {
                const std::string* text = table->Find(key);
                if (text == nullptr || (whole ? *text != *name : text->find(*name) == std::string::npos)) {
                    faults.push_back(std::string(feature.name) + " (" + locale + "): " + key + " \"" +
                                     (text != nullptr ? *text : "") + "\" does not " + (whole ? "read" : "name") +
                                     " \"" + *name + "\"");
                }
            };
            for (const char* key : feature.sameName) {
                check(key, true);
            }
            for (const char* key : feature.naming) {
                check(key, false);
            }
        }
    }
    EXPECT_TRUE(faults.empty()) << Join(faults);
}

} // namespace
} // namespace orvel::test
