/*
 * Exercises string tables and the store that picks one by locale: loading from JSON bytes, lookups
 * that fall back to the key, the event on a locale change, and kept bytes that are parsed late.
 * The shared fixture loads the locales and three tables, so its tests begin with "en" selected.
 * Failures are checked by return value and by captured log lines, so a capture is created before
 * the call it watches. The last test turns from inline samples to the string tables of the source
 * tree.
 */
#include "platform/l10n/Localization.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace orvel::platform::l10n {
namespace {

// The default "en" stands second on purpose of the checks below: a store that merely took the
// first entry would report index 0, not 1.
constexpr std::string_view Locales = R"j({
  "locales": [ { "code": "ar", "name": "Arabic (ar)" }, { "code": "en", "name": "English (en)" } ],
  "default": "en"
})j";
// The delimiter j is needed because the text contains a closing bracket followed by a quote, in
// "({1})", which would end a plain raw literal early.
constexpr std::string_view Match3En = R"j({ "table": "Match3", "locale": "en", "entries": {
  "UI_AppVersion": "Version {0} ({1})", "ui_signin_google": "Sign in with Google", "Only_En": "only" } })j";
constexpr std::string_view Match3Ar = R"j({ "table": "Match3", "locale": "ar", "entries": {
  "UI_AppVersion": "\u0627\u0644\u0625\u0635\u062f\u0627\u0631 {0} ({1})", "ui_signin_google": "Google" } })j";
// Meta exists in English alone. With "ar" selected, a lookup in it meets a table that is not
// loaded, which is logged differently from a missing entry.
constexpr std::string_view MetaEn = R"({ "table": "Meta", "locale": "en", "entries": { "Task_Target": "Tidy up" } })";

class LocalizationTest : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so no test works on a half-loaded
    // store.
    void SetUp() override {
        ASSERT_TRUE(loc.LoadLocales(Locales));
        ASSERT_TRUE(loc.LoadStringTable(Match3En));
        ASSERT_TRUE(loc.LoadStringTable(Match3Ar));
        ASSERT_TRUE(loc.LoadStringTable(MetaEn));
    }
    Localization loc;
};

TEST_F(LocalizationTest, LocalesKeepTheirFileOrderAndTheDefaultIsSelected) {
    ASSERT_EQ(loc.AvailableLocales().size(), 2u);
    EXPECT_EQ(loc.AvailableLocales()[0], (Locale{"ar", "Arabic (ar)"}));
    EXPECT_EQ(loc.AvailableLocales()[1], (Locale{"en", "English (en)"}));
    // ASSERT, not EXPECT, because the next line dereferences the pointer; a null would bring down
    // the whole test program.
    ASSERT_NE(loc.SelectedLocale(), nullptr);
    EXPECT_EQ(loc.SelectedLocale()->name, "English (en)");
    EXPECT_EQ(loc.SelectedLocaleIndex(), 1);
}

// Each input breaks another rule: a locale without a name, "locales" as an object, text that is
// not JSON, and the code "en" given twice. A refused file must leave both the list and the
// selection as they were.
TEST_F(LocalizationTest, BadLocalesFileChangesNothing) {
    log::Capture capture;
    for (std::string_view bad : {R"({"locales": [{"code": "fr"}]})", R"({"locales": {}})", "not json",
                                 R"({"locales": [{"code": "en", "name": "a"}, {"code": "en", "name": "b"}]})"}) {
        EXPECT_FALSE(loc.LoadLocales(bad)) << bad;
    }
    EXPECT_EQ(loc.AvailableLocales().size(), 2u);
    EXPECT_EQ(loc.SelectedLocale()->code, "en");
    // Four refused files give a count of four, so a refusal logs one such line and not several.
    EXPECT_EQ(capture.Count("[Localization] locales"), 4u);
}

TEST_F(LocalizationTest, LookupFollowsTheSelectedLocale) {
    EXPECT_EQ(loc.GetString("Match3", "ui_signin_google"), "Sign in with Google");
    // Arguments of different types fill by position: {0} takes the text 1.0.3 and {1} the integer
    // 17. The Arabic text below is filled from the same arguments.
    EXPECT_EQ(loc.GetString("Match3", "UI_AppVersion", "1.0.3", 17), "Version 1.0.3 (17)");
    EXPECT_EQ(loc.GetString("Meta", "Task_Target"), "Tidy up");
    ASSERT_TRUE(loc.SelectLocale("ar"));
    EXPECT_EQ(loc.GetString("Match3", "ui_signin_google"), "Google");
    EXPECT_EQ(loc.GetString("Match3", "UI_AppVersion", "1.0.3", 17),
              "\u0627\u0644\u0625\u0635\u062f\u0627\u0631 1.0.3 (17)");
}

TEST_F(LocalizationTest, TextWithoutArgumentsIsNotFormatted) {
    // A lookup without arguments skips the formatter, so placeholders and braces come back as
    // stored.
    EXPECT_EQ(loc.GetString("Match3", "UI_AppVersion"), "Version {0} ({1})");
}

TEST_F(LocalizationTest, MissingEntriesShowTheKeyAndAreLoggedOnce) {
    log::Capture capture;
    EXPECT_EQ(loc.GetString("Match3", "No_Such_Key"), "No_Such_Key");
    EXPECT_EQ(loc.GetString("Match3", "No_Such_Key", 5), "No_Such_Key");
    // Counts over both lookups above, with and without an argument. A label that asks for the same
    // missing key again and again therefore does not flood the log.
    EXPECT_EQ(capture.Count("No_Such_Key"), 1u);

    // Present in English only: missing in Arabic, with its own log line.
    loc.SelectLocale("ar");
    EXPECT_EQ(loc.GetString("Match3", "Only_En"), "Only_En");
    EXPECT_TRUE(capture.Contains("no entry \"Only_En\" in table \"Match3\" for \"ar\"", log::Level::Warning));
    // A table not loaded for this locale.
    EXPECT_EQ(loc.GetString("Meta", "Task_Target"), "Task_Target");
    EXPECT_TRUE(capture.Contains("table \"Meta\" is not loaded for \"ar\"", log::Level::Warning));
    // FindEntry answers null where GetString answers the key, so a caller can tell a missing entry
    // from a text that happens to equal its key.
    EXPECT_EQ(loc.FindEntry("Meta", "Task_Target"), nullptr);
}

TEST(Localization, NothingSelectedShowsKeys) {
    Localization loc;
    // AddLocale selects nothing, unlike LoadLocales, which selects the default of its file. The
    // table loads all the same, but lookups have no locale to go by and give back the key.
    loc.AddLocale({"en", "English (en)"});
    ASSERT_TRUE(loc.LoadStringTable(Match3En));
    EXPECT_EQ(loc.SelectedLocale(), nullptr);
    EXPECT_EQ(loc.GetString("Match3", "ui_signin_google"), "ui_signin_google");
    // Selecting the locale is enough to make the table loaded earlier visible; it need not be
    // loaded again.
    ASSERT_TRUE(loc.SelectLocaleAt(0));
    EXPECT_EQ(loc.GetString("Match3", "ui_signin_google"), "Sign in with Google");
}

TEST_F(LocalizationTest, ReloadedTableReplacesTheOld) {
    // Name and locale together identify a table, so this one takes the place of the fixture's
    // "Tidy up" instead of standing beside it.
    ASSERT_TRUE(loc.LoadStringTable(R"({"table": "Meta", "locale": "en", "entries": {"Task_Target": "Clean"}})"));
    EXPECT_EQ(loc.GetString("Meta", "Task_Target"), "Clean");
}

TEST_F(LocalizationTest, LocaleChangeRaisesTheEventOncePerRealChange) {
    std::vector<std::string> seen;
    // The callback does a lookup of its own, which fixes the order: the new locale must be in
    // force before the event is raised. Otherwise the first record would read "Arabic (ar) -> Sign
    // in with Google".
    SubscriptionId id = loc.SubscribeLocaleChanged(
        [&](const Locale& l) { seen.push_back(l.name + " -> " + loc.GetString("Match3", "ui_signin_google")); });
    EXPECT_TRUE(loc.SelectLocale("ar"));
    EXPECT_TRUE(loc.SelectLocale("ar"));  // already selected: no event
    EXPECT_FALSE(loc.SelectLocale("fr")); // unknown: nothing changes
    // With two locales the valid indices are 0 and 1, so 2 and -1 lie just outside on either side.
    EXPECT_FALSE(loc.SelectLocaleAt(2));
    EXPECT_FALSE(loc.SelectLocaleAt(-1));
    EXPECT_EQ(loc.SelectedLocale()->code, "ar");
    EXPECT_TRUE(loc.SelectLocaleAt(1));
    // Six calls to select were made, but only two changed the locale: to "ar" and, by index 1,
    // back to "en".
    EXPECT_EQ(seen, (std::vector<std::string>{"Arabic (ar) -> Google", "English (en) -> Sign in with Google"}));

    loc.UnsubscribeLocaleChanged(id);
    loc.SelectLocale("ar");
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(LocalizationTest, CallbacksMayUnsubscribeWhileTheEventRuns) {
    int first = 0;
    int second = 0;
    // The ids are declared before the callbacks because these capture them by reference. secondId
    // gets its value after the first callback is made but before the event runs.
    SubscriptionId firstId = 0;
    SubscriptionId secondId = 0;
    firstId = loc.SubscribeLocaleChanged([&](const Locale&) {
        ++first;
        // The callback removes itself and then goes on using its captures, so the store has to
        // keep it alive until it returns.
        loc.UnsubscribeLocaleChanged(firstId);
        loc.UnsubscribeLocaleChanged(secondId);                       // removed before its turn: not called
        loc.SubscribeLocaleChanged([&](const Locale&) { ++second; }); // runs from the next change
    });
    // Adds 100 so that a wrong call can be told from the late subscriber's step of 1: after the
    // second change the sum must be 1, not 101.
    secondId = loc.SubscribeLocaleChanged([&](const Locale&) { second += 100; });
    loc.SelectLocale("ar");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    // By now the first callback is gone and only the one it subscribed is left, so first stays at
    // 1 and second goes from 0 to 1.
    loc.SelectLocale("en");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST(Localization, KeptTablesAreParsedWhenTheirLocaleIsAskedFor) {
    Localization loc;
    ASSERT_TRUE(loc.LoadLocales(Locales)); // "en" selected
    log::Capture capture;
    // The selected locale's bytes are read at once: bad ones are refused now.
    EXPECT_FALSE(loc.KeepStringTable(R"({"table": "Meta", "locale": "en", "entries": {"x": 5}})", "Meta_en"));
    EXPECT_TRUE(capture.Contains("Meta_en", log::Level::Error));
    // Bytes that name no locale are refused whatever is selected.
    EXPECT_FALSE(loc.KeepStringTable(R"({"table": "Meta", "entries": {}})", "Meta_xx"));
    EXPECT_TRUE(capture.Contains("Meta_xx", log::Level::Error));
    // With "en" selected the English bytes are parsed by this call, while the Arabic ones kept
    // next stay bytes until FindTable asks for them.
    ASSERT_TRUE(loc.KeepStringTable(std::string(Match3En)));
    ASSERT_TRUE(loc.KeepStringTable(std::string(Match3Ar)));
    // Another locale's bad entries are found once that locale is wanted.
    ASSERT_TRUE(loc.KeepStringTable(R"({"table": "Meta", "locale": "ar", "entries": {"x": {}}})", "Meta_ar"));
    // Keeping these bytes succeeds without a complaint because their table and locale can be read;
    // the entry "x" is not looked at yet.
    EXPECT_FALSE(capture.Contains("Meta_ar"));
    EXPECT_EQ(loc.GetString("Match3", "ui_signin_google"), "Sign in with Google");
    // A lookup in a locale that is not selected parses that table.
    const StringTable* arabic = loc.FindTable("Match3", "ar");
    ASSERT_NE(arabic, nullptr);
    EXPECT_EQ(*arabic->Find("ui_signin_google"), "Google");

    // The switch succeeds although one kept table of the new locale cannot be parsed. That table
    // is logged under the origin given when it was kept and then counts as not loaded, while
    // Match3 works normally.
    ASSERT_TRUE(loc.SelectLocale("ar"));
    EXPECT_TRUE(capture.Contains("Meta_ar", log::Level::Error));
    EXPECT_TRUE(capture.Contains("entry \"x\" is not a string"));
    EXPECT_EQ(loc.FindTable("Meta", "ar"), nullptr);
    EXPECT_EQ(loc.GetString("Match3", "ui_signin_google"), "Google");
}

// Whichever came last of kept bytes and a parsed table of the same name and locale is the one shown.
TEST(Localization, TheLatestOfKeptAndParsedTablesWins) {
    Localization loc;
    ASSERT_TRUE(loc.LoadLocales(Locales)); // "en" selected
    // Joins the text into a whole table; meta("kept first") ends in {"Task_Target": "kept
    // first"}}. The last piece closes the string and both objects.
    const auto meta = [](const char* text) {
        return std::string(R"({"table": "Meta", "locale": "ar", "entries": {"Task_Target": ")") + text + "\"}}";
    };
    ASSERT_TRUE(loc.KeepStringTable(meta("kept first")));
    // "ar" is not selected, so the first bytes are still unparsed here. The parsed table must
    // discard them, or a later lookup would parse them and bring back "kept first".
    ASSERT_TRUE(loc.LoadStringTable(meta("parsed second")));
    EXPECT_EQ(*loc.FindTable("Meta", "ar")->Find("Task_Target"), "parsed second");
    // The other direction: newer bytes must displace a table that is already parsed, even though
    // parsing them waits until the locale is selected.
    ASSERT_TRUE(loc.KeepStringTable(meta("kept third")));
    ASSERT_TRUE(loc.SelectLocale("ar"));
    EXPECT_EQ(loc.GetString("Meta", "Task_Target"), "kept third");
}

// Entries are read as they come; fields the table does not know, of any shape, are passed over.
TEST(StringTable, ReadsEntriesAndPassesOverOtherFields) {
    // "comment" hides an "entries" and a "table" of its own, so only fields of the outermost
    // object may count. The key "a" comes twice: the last text wins and the key is listed once.
    // "table" and "locale" follow the entries, so the reader cannot rely on their order.
    const auto table = StringTable::Parse(R"({
        "comment": {"entries": {"not": "this"}, "list": [1, {"table": "X"}]},
        "entries": {"a": "\u00e9t\u00e9 \"{0}\"", "b": "", "a": "last a"},
        "table": "Match3", "extra": [["x"]], "locale": "fr" })");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->Name(), "Match3");
    EXPECT_EQ(table->LocaleCode(), "fr");
    EXPECT_EQ(table->Keys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(*table->Find("a"), "last a");
    EXPECT_EQ(*table->Find("b"), "");
    EXPECT_EQ(table->Find("not"), nullptr);
    // The text breaks off after "x": and is not valid JSON as a whole. The header is still found,
    // since both names have been read by then; the entries before them are passed over.
    const auto header = StringTable::ReadHeader(R"({"entries": {"a": "b"}, "locale": "fr", "table": "Meta", "x": )");
    ASSERT_TRUE(header);
    EXPECT_EQ(header->name, "Meta");
    EXPECT_EQ(header->localeCode, "fr");
}

TEST(StringTable, BadBytesAreRejectedNamingTheOrigin) {
    struct Case {
        std::string_view bytes;
        const char* message;
    };
    // A field of the wrong type counts as absent, as with "table" given as an array. Anything
    // after the closing brace, even an empty object, makes the whole input no JSON object.
    const Case cases[] = {
        {"{", "not a JSON object"},
        {R"({"locale": "en", "entries": {}})", "needs a \"table\""},
        {R"({"table": "Match3", "entries": {}})", "needs a \"table\""},
        {R"({"table": "Match3", "locale": "en", "entries": []})", "\"entries\" is not an object"},
        {R"({"table": "Match3", "locale": "en", "entries": {"a": 5}})", "entry \"a\" is not a string"},
        {R"({"table": "Match3", "locale": "en", "entries": {"a": "b", "c": ["d"]}})", "entry \"c\" is not a string"},
        {R"({"table": "Match3", "locale": "en", "entries": "a"})", "\"entries\" is not an object"},
        {R"({"table": ["Match3"], "locale": "en"})", "needs a \"table\""},
        {R"({"table": "Match3", "locale": "en"} {})", "not a JSON object"},
        {R"(["table", "Match3", "locale", "en"])", "not a JSON object"},
        {R"("Match3")", "not a JSON object"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so that a line logged for an earlier case cannot satisfy
        // this one's checks.
        log::Capture capture;
        EXPECT_FALSE(StringTable::Parse(c.bytes, "Localization/Match3_en"));
        EXPECT_TRUE(capture.Contains("Localization/Match3_en", log::Level::Error)) << c.bytes;
        EXPECT_TRUE(capture.Contains(c.message)) << c.bytes;
    }
}

// The game's own string tables: each table has the same keys in every locale, the keys of the login screen
// are there, and every text is a well-formed format.
TEST(ContentStringTables, EveryLocaleHasEveryKeyAndValidFormats) {
    namespace fs = std::filesystem;
    // Built from ORVEL_SOURCE_DIR, not from the working directory, so it does not matter where the
    // tests are started.
    fs::path folder = fs::path(ORVEL_SOURCE_DIR) / "content" / "Localization";
    Localization loc;
    auto locales = ReadWholeFile(folder / "Locales.json");
    ASSERT_TRUE(locales);
    ASSERT_TRUE(loc.LoadLocales(*locales));
    ASSERT_NE(loc.FindLocale("ar"), nullptr);
    EXPECT_EQ(loc.FindLocale("ar")->name, "Arabic (ar)");
    ASSERT_NE(loc.FindLocale("en"), nullptr);
    EXPECT_EQ(loc.FindLocale("en")->name, "English (en)");

    // Ten arguments serve {0} to {9}, and the resolver below answers whatever name it is asked for
    // with 1. A failure therefore points at the text itself and not at a value that was not
    // supplied.
    const std::vector<FormatArg> args(10, FormatArg("x"));
    NamedArgResolver anyName = [](std::string_view) { return std::make_optional<FormatArg>(1); };
    for (const char* table : {"Match3", "Meta"}) {
        // Declared inside the loop so that each table starts anew; Match3 and Meta are not
        // compared with each other.
        std::optional<std::vector<std::string>> firstKeys;
        for (const Locale& locale : loc.AvailableLocales()) {
            std::string name = std::string(table) + "_" + locale.code + ".json";
            auto bytes = ReadWholeFile(folder / name);
            ASSERT_TRUE(bytes) << name;
            auto parsed = StringTable::Parse(*bytes, name);
            ASSERT_TRUE(parsed) << name;
            EXPECT_EQ(parsed->Name(), table);
            EXPECT_EQ(parsed->LocaleCode(), locale.code);
            std::vector<std::string> keys = parsed->Keys();
            // The first locale supplies the reference and is compared with itself. Each later one
            // must match it, so both a missing and an extra key fail, with the file named.
            if (!firstKeys)
                firstKeys = keys;
            EXPECT_EQ(keys, *firstKeys) << name;
            for (const std::string& key : keys) {
                std::string error;
                // The key comes from this same table, so Find has an entry to return and the
                // result can be dereferenced.
                EXPECT_TRUE(TryFormat(*parsed->Find(key), args, &anyName, &error))
                    << name << " " << key << ": " << error;
            }
        }
    }
    // The loop above parsed its tables without adding them to loc, so the English one is loaded
    // here before entries are looked up through the store.
    ASSERT_TRUE(loc.LoadStringTable(*ReadWholeFile(folder / "Match3_en.json")));
    ASSERT_TRUE(loc.SelectLocale("en"));
    for (const char* key : {"UI_AppVersion", "ui_signin_google", "SDK_Login_Fail", "UI_network_failed",
                            "System_ErrorCode_AccountConflict"})
        EXPECT_NE(loc.FindEntry("Match3", key), nullptr) << key;
}

} // namespace
} // namespace orvel::platform::l10n
