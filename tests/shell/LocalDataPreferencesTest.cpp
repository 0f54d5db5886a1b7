/*
 * Checks what LocalData keeps between runs: typed values in the preferences, the player's
 * language, and a level-entry record in a file of its own. Make builds a LocalData over the
 * fixture's store, localization and language table, with a fixed environment in place of the
 * machine's own locale settings. InitLanguage takes the stored language if there is one; otherwise
 * it maps the system language to a table row, stores the result and selects the locale with that
 * index. The table's ids and the order of the added locales therefore have to agree. The last test
 * covers the parsing of locale names alone.
 */
#include "shell/storage/LocalData.h"

#include "ShellTestSupport.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/l10n/Localization.h"
#include "platform/prefs/Preferences.h"
#include "shell/text/SystemLanguage.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include "PBKxLocalization.pb.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvel::shell {
namespace {

namespace cfg = ::Orvel::Match3::Config;
namespace fs = std::filesystem;
using platform::log::Level;

// Arabic, French and English are offered (indexes 0 to 2); German has a row but is not offered.
cfg::PBLocalizationSettings LanguageTable() {
    cfg::PBLocalizationSettings table;
    // A row is found by its system key, the number of the SystemLanguage value, for example 14 for
    // French; the id is what gets stored and selected.
    const auto row = [&](int32_t id, const char* name, SystemLanguage system, int32_t available) {
        auto* item = table.add_items();
        item->set_idlanguage(id);
        item->set_language(name);
        item->set_systemkey(static_cast<int32_t>(system));
        item->set_isavailable(available);
    };
    row(0, "العربية", SystemLanguage::Arabic, 1);
    // Shares id 0 with Arabic, so a lookup that ignored availability would answer 0 for a German
    // system instead of falling back to 2.
    row(0, "Deutsch", SystemLanguage::German, 0);
    row(1, "Français", SystemLanguage::French, 1);
    row(2, "English", SystemLanguage::English, 1);
    return table;
}

class LocalDataPreferencesTest : public ::testing::Test {
protected:
    LocalDataPreferencesTest() {
        // The table has to be on disk before the catalog is initialized, which is why both happen
        // in the constructor body and not in the member initializers.
        orvel::test::WriteAssetFolder(m_assets.Path(), {test::TableAsset("PBLocalizationSettings", LanguageTable())});
        EXPECT_TRUE(m_catalog.Initialize());
        // Added in the order of the table's ids, so that index 0 is Arabic, 1 French and 2
        // English. Another order would select the wrong locale for a correct id.
        for (const char* code : {"ar", "fr", "en"}) {
            m_localization.AddLocale({.code = code, .name = code});
        }
        m_localization.SelectLocale("en");
    }
    // An empty environment means that no locale variable is set. Each call gives a new LocalData
    // over the same store, so a second one behaves like another start with the values already
    // saved. The fixture's members have to outlive it.
    std::unique_ptr<LocalData> Make(std::map<std::string, std::string> environment = {}) {
        return std::make_unique<LocalData>(
            LocalDataServices{.device = *m_device,
                              .prefs = m_prefs,
                              .clock = m_clock,
                              .localization = &m_localization,
                              .catalog = &m_catalog,
                              .environment = platform::device::FixedEnvironment(std::move(environment))});
    }

    // Both folders come first because the device, the store and the catalog below take their paths
    // from them.
    orvel::test::TempDir m_dir;
    orvel::test::TempDir m_assets;
    std::unique_ptr<platform::device::Device> m_device = test::MakeDevice(m_dir.Path());
    platform::prefs::Preferences m_prefs{m_dir / "prefs.json"};
    platform::ManualClock m_clock;
    platform::assets::AssetCatalog m_catalog{{.assetFolder = m_assets.Path(), .cacheFolder = {}}};
    platform::l10n::Localization m_localization;
};

TEST_F(LocalDataPreferencesTest, BooleansAreTheNumberOne) {
    auto local = Make();
    struct Case {
        const char* name;
        std::optional<int> stored;
        bool defaultValue;
        bool expected;
    };
    // Where a value is stored, the default is the opposite of the expected result, so a getter
    // that wrongly fell back to the default would fail.
    const std::vector<Case> cases = {
        {"1", 1, false, true},
        {"0", 0, true, false},
        {"2 is not true", 2, true, false},
        {"-1", -1, true, false},
        {"absent, default true", {}, true, true},
        {"absent, default false", {}, false, false},
    };
    for (const Case& c : cases) {
        // Without this, the -1 stored by the fourth case would still be there for "absent, default
        // true" and turn it false.
        m_prefs.DeleteKey("HasShowPrivacyPolicyDialog");
        if (c.stored) {
            local->SetInt("HasShowPrivacyPolicyDialog", *c.stored);
        }
        EXPECT_EQ(local->GetBool("HasShowPrivacyPolicyDialog", c.defaultValue), c.expected) << c.name;
    }
    local->SetBool("k", true);
    EXPECT_EQ(local->GetInt("k"), 1);
    local->SetString("PrevLunchGiftGetTimeTag", "638500000000000000");
    EXPECT_EQ(local->GetString("PrevLunchGiftGetTimeTag", "0"), "638500000000000000");
    EXPECT_EQ(local->GetString("PrevDinnerGiftGetTimeTag", "0"), "0");
    EXPECT_TRUE(m_prefs.IsDirty()) << "setters leave the flush to the store";
}

TEST_F(LocalDataPreferencesTest, TheFirstStartChoosesFromTheSystemLanguage) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> environment;
        int expected;
        const char* logged;
    };
    // LANGUAGE may hold a list separated by colons, and its first entry wins: "ar_EG:en" gives
    // Arabic although LANG says French. The last three cases end at 2, English, for different
    // reasons: German has a row but is not offered, Japanese has no row, and with no variable set
    // the language is unknown.
    const std::vector<Case> cases = {
        {"French", {{"LANG", "fr_FR.UTF-8"}}, 1, "systemLanguage:French"},
        {"Arabic from LANGUAGE first", {{"LANGUAGE", "ar_EG:en"}, {"LANG", "fr_FR.UTF-8"}}, 0, "systemLanguage:Arabic"},
        {"a language not offered", {{"LANG", "de_DE.UTF-8"}}, 2, "systemLanguage:German"},
        {"a language without a row", {{"LC_ALL", "ja_JP.UTF-8"}}, 2, "systemLanguage:Japanese"},
        {"no locale at all", {}, 2, "systemLanguage:Unknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the store in memory and on disk, so each case is a first start. A PlayerLanguage
        // left by the case before would be taken as the player's choice, and the system language
        // would not be looked at.
        m_prefs.DeleteAll();
        m_prefs.Save();
        platform::log::Capture capture;
        auto local = Make(c.environment);
        EXPECT_EQ(local->InitLanguage(), c.expected);
        EXPECT_TRUE(capture.Contains(c.logged));
        EXPECT_EQ(local->curLanguageID(), c.expected);
        EXPECT_EQ(m_localization.SelectedLocaleIndex(), c.expected);
        EXPECT_EQ(platform::prefs::Preferences(m_dir / "prefs.json").GetInt("PlayerLanguage", -1), c.expected)
            << "stored and flushed";
    }
}

TEST_F(LocalDataPreferencesTest, AStoredChoiceStandsEvenOutsideTheLocales) {
    m_prefs.SetInt("PlayerLanguage", 1);
    platform::log::Capture capture;
    // The environment says Arabic, which would give 0; the answer 1 can only come from the store.
    EXPECT_EQ(Make({{"LANG", "ar_EG.UTF-8"}})->InitLanguage(), 1);
    EXPECT_FALSE(capture.Contains("systemLanguage:")) << "the system is asked only once";
    EXPECT_EQ(m_localization.SelectedLocaleIndex(), 1);

    // Locales run from 0 to 2. The id 7 is still returned and stays stored, while the localization
    // keeps index 1 from the call above.
    m_prefs.SetInt("PlayerLanguage", 7);
    auto local = Make();
    EXPECT_EQ(local->InitLanguage(), 7);
    EXPECT_EQ(local->curLanguageID(), 7);
    EXPECT_EQ(m_localization.SelectedLocaleIndex(), 1) << "no locale 7: the current one stays";
    EXPECT_EQ(m_prefs.GetInt("PlayerLanguage"), 7);
}

TEST_F(LocalDataPreferencesTest, TheLevelEntryRecord) {
    auto local = Make();
    // No file yet means no value.
    EXPECT_FALSE(local->GetEnterMatch3Data().has_value());

    const LocalData::EnterMatch3Data entered{.level_pos_id = 12, .seed_id = 7, .level_type = "normal_lv"};
    local->WriteEnterMatch3(entered);
    // Compared as exact text, so the member names, their order and the lack of spaces are all part
    // of the format.
    EXPECT_EQ(orvel::test::ReadFile(m_dir / "localdata_enterlevel"),
              R"({"level_pos_id":12,"seed_id":7,"level_type":"normal_lv"})");
    EXPECT_EQ(local->GetEnterMatch3Data(), entered);

    // The seed is above 2,147,483,647, the largest signed 32-bit number, so a detour through a
    // signed int would change it.
    local->WriteEnterMatch3({.level_pos_id = 3, .seed_id = 4'000'000'000u, .level_type = "goldcion_lv"});
    EXPECT_EQ(local->GetEnterMatch3Data()->seed_id, 4'000'000'000u) << "a later entry replaces the record";

    local->DeleteEnterMatch3();
    EXPECT_FALSE(fs::exists(m_dir / "localdata_enterlevel"));
    EXPECT_FALSE(local->GetEnterMatch3Data().has_value());
    local->DeleteEnterMatch3(); // absent: nothing to do
}

TEST_F(LocalDataPreferencesTest, AnUnreadableLevelEntryRecordIsLoggedAndLeft) {
    auto local = Make();
    // Three ways to fail: text cut off in the middle, valid JSON that is not an object, and a
    // member of the wrong type. Each gives no value and an error in the log.
    for (const char* text : {"{\"level_pos_id\":", "[1,2]", "{\"level_pos_id\":\"twelve\"}"}) {
        orvel::test::WriteFile(m_dir / "localdata_enterlevel", text);
        platform::log::Capture capture;
        EXPECT_FALSE(local->GetEnterMatch3Data().has_value()) << text;
        EXPECT_TRUE(capture.Contains("level-entry record", Level::Error)) << text;
        EXPECT_TRUE(fs::exists(m_dir / "localdata_enterlevel")) << "the next start reports it again";
    }
    // Missing members, unlike members of the wrong type, are no error.
    orvel::test::WriteFile(m_dir / "localdata_enterlevel", R"({"level_type":"loot"})");
    const auto partial = local->GetEnterMatch3Data();
    ASSERT_TRUE(partial.has_value()) << "members left out keep their defaults";
    EXPECT_EQ(partial->level_pos_id, 0);
    EXPECT_EQ(partial->level_type, "loot");
}

TEST(SystemLanguage, FromLocaleNames) {
    struct Case {
        const char* locale;
        SystemLanguage language;
    };
    // The separator may be an underscore or a hyphen, case does not matter, and an encoding or
    // modifier after the language is ignored. For Chinese the region decides: CN gives simplified,
    // TW traditional. "iw" is the older code for Hebrew, and "C" is the plain POSIX locale, which
    // names no language.
    const std::vector<Case> cases = {
        {"fr_FR.UTF-8", SystemLanguage::French},
        {"fr-CA", SystemLanguage::French},
        {"EN", SystemLanguage::English},
        {"ar_EG@latin", SystemLanguage::Arabic},
        {"pt_BR", SystemLanguage::Portuguese},
        {"nb_NO", SystemLanguage::Norwegian},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_TW", SystemLanguage::ChineseTraditional},
        {"iw_IL", SystemLanguage::Hebrew},
        {"C", SystemLanguage::Unknown},
        {"C.UTF-8", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SystemLanguageFromLocale(c.locale), c.language) << c.locale;
    }
    // These numbers are the system keys in the language table, so renumbering the enum would match
    // players to the wrong rows.
    EXPECT_EQ(static_cast<int>(SystemLanguage::Arabic), 1);
    EXPECT_EQ(static_cast<int>(SystemLanguage::English), 10);
    EXPECT_EQ(static_cast<int>(SystemLanguage::French), 14);
    EXPECT_EQ(SystemLanguageName(SystemLanguage::ChineseTraditional), "ChineseTraditional");
}

} // namespace
} // namespace orvel::shell
