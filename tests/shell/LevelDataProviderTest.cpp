/*
 * Checks that levels are looked up in the level set chosen by the level type and the LvTest
 * treatment. The fixture writes a folder of small generated tables, opens an asset catalog on it
 * and builds a ConfigManager over that; the tests then change the treatment and ask for
 * definitions, rows and counts. Set and level number are written into each definition's seeds and
 * each row's name, so a result shows which table it came from. Treatments expire by the fixture's
 * manual clock, which keeps the expiry cases exact.
 */
#include "shell/config/LevelDataProvider.h"

#include "ShellTestSupport.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/prefs/Preferences.h"
#include "shell/config/ConfigManager.h"
#include "shell/time/TimeManager.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace orvel::shell {
namespace {

namespace cfg = ::Orvel::Match3::Config;
using orvel::test::FixtureAsset;
using platform::DateTime;
using platform::DateTimeKind;

// Each set's definitions carry the set's tag and the level number as their two seeds.
cfg::PBLevelDef Level(uint32_t setTag, uint32_t number) {
    cfg::PBLevelDef level;
    level.add_seeds(setTag);
    level.add_seeds(number);
    return level;
}

// Rows are numbered from 1, so a count of 3 for main4 gives main4_1 to main4_3.
cfg::PBLevelList List(int count, const std::string& set) {
    cfg::PBLevelList list;
    for (int i = 1; i <= count; ++i) {
        list.add_levels()->set_name(set + "_" + std::to_string(i));
    }
    return list;
}

// The count sets both the rows in the list and the definitions written, so the two agree within a
// set.
struct LevelSet {
    std::string name;
    uint32_t tag;
    int count;
};

// The counts all differ, so a count alone tells which set's list was read: 8 can only be main, 9
// only mainB.
const std::vector<LevelSet>& Sets() {
    static const std::vector<LevelSet> sets = {
        {"main", 100, 8}, {"mainB", 200, 9}, {"main4", 400, 3}, {"main3", 300, 4}};
    return sets;
}

class LevelDataProviderTest : public ::testing::Test {
protected:
    // The clock is built from m_prefs, m_device and a callback reading m_realtime, so those three
    // have to be declared before m_clock.
    LevelDataProviderTest() : m_clock(m_prefs, m_device, [this] { return m_realtime; }) {
        std::vector<FixtureAsset> assets;
        for (const LevelSet& set : Sets()) {
            assets.push_back(test::TableAsset("PBLevelList_" + set.name, List(set.count, set.name)));
            for (int n = 1; n <= set.count; ++n) {
                assets.push_back(test::TableAsset("PBLevelDef_" + set.name + "_" + std::to_string(n),
                                                  Level(set.tag, static_cast<uint32_t>(n))));
            }
        }
        // A set whose definitions ship without a list, and a malformed definition.
        assets.push_back(test::TableAsset("PBLevelDef_mainC_7", Level(500, 7)));
        // Number 9 lies past the eight levels of main, so the bad table replaces no good one and
        // the count stays at 8.
        assets.push_back(test::RawTableAsset("PBLevelDef_main_9", "\x0a\x09"));
        cfg::PBTutorialList tutorials;
        tutorials.add_tutorials();
        assets.push_back(test::TableAsset("PBTutorialList_frontprop", tutorials));
        orvel::test::WriteAssetFolder(m_dir.Path(), assets);
        m_catalog = std::make_unique<platform::assets::AssetCatalog>(
            platform::assets::AssetCatalogOptions{.assetFolder = m_dir.Path(), .cacheFolder = {}});
        EXPECT_TRUE(m_catalog->Initialize());
        m_configs = std::make_unique<ConfigManager>(*m_catalog);
        // Expiry is judged by this clock, so the "now" a test reads from m_clock is the same one
        // the treatment is compared with.
        m_configs->GetABFeatureManager().SetGameClock(&m_clock);
    }

    // The default of -1 means no expiry, as 0 does; both leave the treatment in force.
    void SetTreatment(const std::string& treatment, int64_t expiredTime = -1) {
        m_configs->SetABFeature(test::MakeCollection({{"1", test::MakeTest("LvTest", treatment, expiredTime)}}));
    }
    // The set tag and level number the definition was read from, 0 when none was.
    std::pair<uint32_t, uint32_t> Read(ELevelType type, int32_t number, std::string& set) {
        // The pair (0, 0) cannot be mistaken for a real definition, since tags start at 100 and
        // level numbers at 1.
        const auto level = m_configs->GetLevel(type, number, set);
        return level ? std::pair(level->seeds(0), level->seeds(1)) : std::pair(0u, 0u);
    }

    // Destruction runs in reverse order, so the ConfigManager goes before the catalog and the
    // clock it was set up with.
    orvel::test::TempDir m_dir;
    platform::prefs::Preferences m_prefs{m_dir / "prefs.json"};
    platform::ManualClock m_device{DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc)};
    double m_realtime = 0.0;
    TimeManager m_clock;
    std::unique_ptr<platform::assets::AssetCatalog> m_catalog;
    std::unique_ptr<ConfigManager> m_configs;
};

TEST_F(LevelDataProviderTest, LevelAssetsPerLevelSet) {
    const int64_t now = m_clock.LocalTimeUtcNow2UnixTimeStamp();
    struct Case {
        const char* name;
        const char* treatment; // null: no LvTest test
        int64_t expiredTime;
        ELevelType type;
        int32_t number;
        const char* set;
        uint32_t tag;
    };
    // The refused treatments are chosen so that a wrong lookup would show. mainC has a definition
    // for level 7 but no list, so reading it would give tag 500 instead of 100; "../main4" ends in
    // the name of a real set, so following it would give 400. The expiry limit is exclusive: now +
    // 60 still runs, while a treatment that expires exactly at now has already ended.
    const std::vector<Case> cases = {
        {"no test: main", nullptr, -1, ELevelType::Main, 7, "main", 100},
        {"an unexpired treatment", "mainB", now + 60, ELevelType::Main, 7, "mainB", 200},
        {"a treatment for good", "mainB", 0, ELevelType::Main, 7, "mainB", 200},
        {"an expired treatment: main", "mainB", now, ELevelType::Main, 7, "main", 100},
        {"gold whatever the test", "mainB", -1, ELevelType::Gold, 3, "main4", 400},
        {"infinity whatever the test", "mainB", -1, ELevelType::Infinity, 3, "main3", 300},
        {"a set without a list: main", "mainC", -1, ELevelType::Main, 7, "main", 100},
        {"not a plain name: main", "../main4", -1, ELevelType::Main, 3, "main", 100},
        {"a blank inside: main", "main B", -1, ELevelType::Main, 3, "main", 100},
        {"empty treatment: main", "", -1, ELevelType::Main, 3, "main", 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.treatment != nullptr) {
            SetTreatment(c.treatment, c.expiredTime);
        } else {
            m_configs->SetABFeature(pb::AbTestCollection());
        }
        // Starts empty in each case, so the name compared below must have been filled in by this
        // lookup.
        std::string set;
        const auto [tag, number] = Read(c.type, c.number, set);
        EXPECT_EQ(set, c.set);
        EXPECT_EQ(tag, c.tag);
        EXPECT_EQ(number, static_cast<uint32_t>(c.number));
    }
}

TEST_F(LevelDataProviderTest, ARefusedTreatmentIsLoggedOnce) {
    SetTreatment("mainZ");
    // Capturing starts after the treatment is set, so the single message has to come from the
    // three lookups below, each of which meets the refused name.
    platform::log::Capture capture;
    std::string set;
    Read(ELevelType::Main, 1, set);
    Read(ELevelType::Main, 2, set);
    m_configs->GetLevelCount(ELevelType::Main);
    EXPECT_EQ(capture.Count("LvTest treatment \"mainZ\" names no level set"), 1u);
}

TEST_F(LevelDataProviderTest, EveryLoadIsANewDefinition) {
    std::string set;
    auto first = m_configs->GetLevel(ELevelType::Main, 1, set);
    auto second = m_configs->GetLevel(ELevelType::Main, 1, set);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first.get(), second.get());
    // A caller may change its definition: with 999 written into the first, the second still holds
    // main's tag of 100.
    first->set_seeds(0, 999);
    EXPECT_EQ(second->seeds(0), 100u);
}

TEST_F(LevelDataProviderTest, MissingAndMalformedDefinitionsAreNull) {
    std::string set;
    platform::log::Capture capture;
    EXPECT_EQ(m_configs->GetLevel(ELevelType::Main, 99, set), nullptr);
    EXPECT_TRUE(capture.Contains("Get Config PBLevelDef_main_99 null", platform::log::Level::Error));
    EXPECT_EQ(m_configs->GetLevel(ELevelType::Main, 9, set), nullptr);
    EXPECT_TRUE(capture.Contains("PBLevelDef_main_9 cannot be read", platform::log::Level::Error));
    EXPECT_EQ(m_configs->GetLevel(static_cast<ELevelType>(7), 1, set), nullptr);
    EXPECT_TRUE(capture.Contains("level type 7 is not implemented", platform::log::Level::Error));
    // The set name is filled in only on success. The first two lookups had already settled on
    // main, as the asset names in their messages show, yet the caller's string is left alone.
    EXPECT_EQ(set, "");
}

// Level numbers count from 1, so with eight rows both 0 and 9 fall outside and give null, while 8
// is the last row.
TEST_F(LevelDataProviderTest, LevelRowsByNumber) {
    EXPECT_EQ(m_configs->GetLevelCount(ELevelType::Main), 8);
    EXPECT_EQ(m_configs->GetLevelInfo(ELevelType::Main, 0), nullptr);
    ASSERT_NE(m_configs->GetLevelInfo(ELevelType::Main, 8), nullptr);
    EXPECT_EQ(m_configs->GetLevelInfo(ELevelType::Main, 8)->name(), "main_8");
    EXPECT_EQ(m_configs->GetLevelInfo(ELevelType::Main, 9), nullptr);
    EXPECT_EQ(m_configs->GetLevelInfo(ELevelType::Gold, 1)->name(), "main4_1");
}

TEST_F(LevelDataProviderTest, ListsAreCachedBySetSoCountsFollowTheTreatment) {
    // Puts main's list in the cache before the treatment changes. A cache kept by level type alone
    // would go on answering 8 for mainB.
    EXPECT_EQ(m_configs->GetLevelCount(ELevelType::Main), 8);
    SetTreatment("mainB");
    EXPECT_EQ(m_configs->GetLevelCount(ELevelType::Main), 9) << "rows and definitions come from the same set";
    EXPECT_EQ(m_configs->GetLevelInfo(ELevelType::Main, 9)->name(), "mainB_9");
    SetTreatment("main");
    EXPECT_EQ(m_configs->GetLevelCount(ELevelType::Main), 8);
}

TEST_F(LevelDataProviderTest, ResetReadsTheListsAgainAndKeepsRowsHeld) {
    // Taken before the reset, to be read after the cached list has been dropped; a bare pointer
    // into that list would dangle by then.
    const auto held = m_configs->GetLevelInfo(ELevelType::Main, 2);
    ASSERT_NE(held, nullptr);
    // Only the file goes here. The list in memory still answers until ResetLevelData makes the
    // next call read the folder again.
    std::filesystem::remove(m_dir / "Configs/PBLevelList_main.pb");
    EXPECT_EQ(m_configs->GetLevelCount(ELevelType::Main), 8) << "cached";

    platform::log::Capture capture;
    m_configs->ResetLevelData();
    EXPECT_EQ(held->name(), "main_2") << "a row held across the reset stays valid";
    EXPECT_EQ(m_configs->GetLevelCount(ELevelType::Main), 0) << "read again: the list is gone now";
    EXPECT_EQ(m_configs->GetLevelInfo(ELevelType::Main, 1), nullptr);
    EXPECT_EQ(capture.Count("Get Config PBLevelList_main null"), 1u) << "a missing list is cached as missing";
}

TEST_F(LevelDataProviderTest, BoosterTutorialsAreReadOnEveryCall) {
    // Both results are held at the same time, so differing addresses prove two separate objects.
    // The level lists, by contrast, stay cached until a reset.
    auto first = m_configs->GetFrontPropTutorials();
    auto second = m_configs->GetFrontPropTutorials();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->tutorials_size(), 1);
}

TEST(LevelDataProviderNames, JoinedWithUnderscores) {
    EXPECT_EQ(LevelDataProviderBundle::GetLevelConfigName("PBLevelList", "main4"), "PBLevelList_main4");
    EXPECT_TRUE(LevelDataProviderBundle::IsPlainLevelSetName("main_B2"));
    // The name becomes part of an asset name, so anything that could form a path is refused, even
    // a single dot. The last two catch a check that lets through letters outside ASCII or
    // overlooks a trailing newline.
    for (const char* bad : {"", "main/4", "..", "main.4", "mäin", "main\n"}) {
        EXPECT_FALSE(LevelDataProviderBundle::IsPlainLevelSetName(bad)) << bad;
    }
}

} // namespace
} // namespace orvel::shell
