/*
 * Checks how config tables get from asset files into the cache of `ConfigManager`, and the
 * Protobuf helpers beneath it. A table arrives either in the batch labelled "Preload" or on the
 * first `Get`, and is then served from memory. The tests delete or damage asset files to show
 * which requests still read them. They also cover which failures are remembered, the row order of
 * the item catalogue, and the local A/B fallback.
 */
#include "shell/config/ConfigManager.h"

#include "ShellTestSupport.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "schema/config/DirtyWordTable.h"
#include "shell/config/PBUtility.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PBDirtyWord.pb.h"
#include "PBGameSetting.pb.h"
#include "PBItem.pb.h"
#include "PBKxLocalization.pb.h"
#include "PBKxPay.pb.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace orvel::shell {
namespace {

namespace cfg = ::Orvel::Match3::Config;
using orvel::test::FixtureAsset;
using platform::log::Level;
using ::testing::ElementsAre;

// Rows stored in id order, with display orders 3, 1, 2.
cfg::PBItems UnsortedItems() {
    cfg::PBItems items;
    const int orders[] = {3, 1, 2};
    for (int id = 1; id <= 3; ++id) {
        auto* entry = items.add_items();
        entry->set_key(id);
        entry->mutable_value()->set_id(id);
        entry->mutable_value()->set_order(orders[id - 1]);
    }
    return items;
}

std::vector<int32_t> ItemIds(const cfg::PBItems& items) {
    std::vector<int32_t> ids;
    for (const auto& entry : items.items()) {
        ids.push_back(entry.key());
    }
    return ids;
}

cfg::PBLocalizationSettings Languages() {
    cfg::PBLocalizationSettings table;
    auto* row = table.add_items();
    row->set_idlanguage(1);
    row->set_language("Français");
    row->set_systemkey(14);
    row->set_isavailable(1);
    return table;
}

class ConfigManagerTest : public ::testing::Test {
protected:
    // Writes the asset folder and opens a catalog and a config service over it.
    void Open(const std::vector<FixtureAsset>& assets) {
        // The folder has to be written before the catalog is initialised over it, and the config
        // service keeps working on that catalog. `m_configs` is therefore declared after
        // `m_catalog` and destroyed before it.
        orvel::test::WriteAssetFolder(m_dir.Path(), assets);
        m_catalog = std::make_unique<platform::assets::AssetCatalog>(
            platform::assets::AssetCatalogOptions{.assetFolder = m_dir.Path(), .cacheFolder = {}});
        ASSERT_TRUE(m_catalog->Initialize());
        // Ties the catalog to the frame loop, since the routines started by these tests load
        // through it over several frames.
        m_engine.AddFrameHook(platform::FramePhase::AfterUpdate, [this] { m_catalog->Pump(); });
        m_configs = std::make_unique<ConfigManager>(*m_catalog);
    }
    void RunPreload() {
        platform::GameObject* host = m_engine.GetScene().CreateObject("Launch");
        platform::RoutineHandle routine = host->StartRoutine(m_configs->Preload());
        // The frame limit turns a routine that never ends into a failed test instead of an endless
        // loop.
        for (int frame = 0; frame < 10 && routine.IsRunning(); ++frame) {
            m_engine.RunFrame();
        }
        ASSERT_FALSE(routine.IsRunning());
    }
    // Makes the asset's file unreadable, so that any later read of it fails.
    void RemoveFile(const std::string& name) { std::filesystem::remove(m_dir / ("Configs/" + name + ".pb")); }

    platform::Engine m_engine;
    orvel::test::TempDir m_dir;
    std::unique_ptr<platform::assets::AssetCatalog> m_catalog;
    std::unique_ptr<ConfigManager> m_configs;
};

TEST_F(ConfigManagerTest, PreloadedTablesAreServedFromTheCache) {
    Open({test::TableAsset("PBItems", UnsortedItems(), {"Preload"}),
          test::TableAsset("PBLocalizationSettings", Languages(), {"Preload"})});
    platform::log::Capture capture;
    RunPreload();
    EXPECT_TRUE(capture.Contains("PreloadAssets "));
    EXPECT_TRUE(capture.Contains("加载数据耗时 "));
    EXPECT_TRUE(capture.Contains("反序列化耗时 "));
    // Preloading keeps the parsed messages and gives the assets back, so no asset stays loaded.
    EXPECT_EQ(m_catalog->LoadedAssetCount(), 0u) << "the batch is released";

    // With the files gone, the requests below can only be answered from the cache.
    RemoveFile("PBItems");
    RemoveFile("PBLocalizationSettings");
    const cfg::PBItems* items = m_configs->Get<cfg::PBItems>();
    ASSERT_NE(items, nullptr) << "no asset is read for a preloaded table";
    // The row order here differs from an on-demand read, which sorts by display order.
    EXPECT_THAT(ItemIds(*items), ElementsAre(1, 2, 3)) << "a preloaded catalogue keeps the order of its asset";
    ASSERT_NE(m_configs->Get<cfg::PBLocalizationSettings>(), nullptr);
    EXPECT_EQ(m_configs->Get<cfg::PBLocalizationSettings>()->items(0).language(), "Français");
}

TEST_F(ConfigManagerTest, PreloadGoesOnPastTablesItCannotRead) {
    // Each 0xff byte says that another byte of the number follows, so the first field tag never
    // ends and parsing fails. The second asset has a name that matches no message type. The good
    // table is listed last to show that neither failure stops the batch.
    Open({test::RawTableAsset("GameTips", "\xff\xff\xff", {"Preload"}),
          test::RawTableAsset("PBNoSuchTable", "", {"Preload"}),
          test::TableAsset("PBLocalizationSettings", Languages(), {"Preload"})});
    platform::log::Capture capture;
    RunPreload();
    EXPECT_TRUE(capture.Contains("Configs/GameTips cannot be read", Level::Error));
    EXPECT_TRUE(capture.Contains("Configs/PBNoSuchTable names no config message type", Level::Error));
    EXPECT_TRUE(m_configs->IsCached(cfg::PBLocalizationSettings::descriptor())) << "the table after the bad ones";
    // A table that failed to parse leaves no cache entry, so a later `Get` reads the asset again.
    EXPECT_FALSE(m_configs->IsCached(cfg::GameTips::descriptor())) << "left for an on-demand read";
    EXPECT_EQ(m_catalog->LoadedAssetCount(), 0u);
}

TEST_F(ConfigManagerTest, TheDeepWordTreeReadsThroughTheRaisedNestingLimit) {
    // 60 characters nest 120 messages deep, beyond the reader's default limit of 100.
    const std::vector<std::string> words = {std::string(60, 'a'), "bad"};
    const cfg::PBDirtyWord tree = schema::config::BuildDirtyWordTable(words);
    Open({test::TableAsset("PBDirtyWord", tree, {"Preload"}), test::TableAsset("GameTips", cfg::GameTips())});
    RunPreload();
    const cfg::PBDirtyWord* loaded = m_configs->Get<cfg::PBDirtyWord>();
    ASSERT_NE(loaded, nullptr);
    // The long word is there only for its depth; "bad" is the one that matches, and each of its
    // letters becomes an asterisk.
    EXPECT_EQ(schema::config::FilterDirtyWords(*loaded, "a bad word"), "a *** word");
}

TEST_F(ConfigManagerTest, OnDemandTablesAreReadOnceAndSharedByEveryCaller) {
    cfg::PBKxPays pays;
    pays.add_pays()->set_product_id("gems_1");
    Open({test::TableAsset("PBKxPays", pays)});
    EXPECT_FALSE(m_configs->IsCached(cfg::PBKxPays::descriptor()));

    cfg::PBKxPays* first = m_configs->Get<cfg::PBKxPays>();
    ASSERT_NE(first, nullptr);
    // Deleting the file after the first read means the second `Get` can succeed only from memory.
    RemoveFile("PBKxPays");
    first->mutable_pays(0)->set_price_info("€1,09"); // the store writes its localized price into the row
    cfg::PBKxPays* second = m_configs->Get<cfg::PBKxPays>();
    // Callers get a pointer to the one cached message and not a copy, so a change made by one is
    // seen by all the others. The lookup by descriptor returns the same object.
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->pays(0).price_info(), "€1,09");
    EXPECT_EQ(m_configs->Get(cfg::PBKxPays::descriptor()), first);
}

TEST_F(ConfigManagerTest, AMissingTableIsLoggedOnceAndCachedAsMissing) {
    Open({test::TableAsset("GameTips", cfg::GameTips())});
    platform::log::Capture capture;
    EXPECT_EQ(m_configs->Get<cfg::PBKxPays>(), nullptr);
    EXPECT_EQ(m_configs->Get<cfg::PBKxPays>(), nullptr);
    // The null result is itself cached, so the second request neither searches nor logs again.
    // `IsCached` being true therefore does not promise that `Get` returns a table.
    EXPECT_EQ(capture.Count("Get Config PBKxPays null"), 1u);
    EXPECT_TRUE(m_configs->IsCached(cfg::PBKxPays::descriptor()));
}

TEST_F(ConfigManagerTest, AMalformedTableIsNotCachedSoALaterRequestTriesAgain) {
    Open({test::RawTableAsset("GameTips", "\x0a\x05tr")}); // field 1 claims 5 bytes, 2 follow
    platform::log::Capture capture;
    EXPECT_EQ(m_configs->Get<cfg::GameTips>(), nullptr);
    EXPECT_TRUE(capture.Contains("add type: Orvel.Match3.Config.GameTips  has exception", Level::Error));
    // Unlike a missing table, a malformed one is not remembered: each request parses again and
    // logs again, which is why the count below is 2.
    EXPECT_FALSE(m_configs->IsCached(cfg::GameTips::descriptor()));
    EXPECT_EQ(m_configs->Get<cfg::GameTips>(), nullptr);
    EXPECT_EQ(capture.Count("add type: Orvel.Match3.Config.GameTips  has exception"), 2u);
}

TEST_F(ConfigManagerTest, TheCatalogueReadOnDemandIsInDisplayOrder) {
    Open({test::TableAsset("PBItems", UnsortedItems())});
    const cfg::PBItems* items = m_configs->Get<cfg::PBItems>();
    ASSERT_NE(items, nullptr);
    // Ids 1, 2 and 3 have orders 3, 1 and 2, so sorting by order gives 2, 3, 1.
    EXPECT_THAT(ItemIds(*items), ElementsAre(2, 3, 1));
    // `GetItem` looks up by id and not by position: id 3 is the row with order 2, although it now
    // stands second. An unknown id gives null.
    ASSERT_NE(m_configs->GetItem(3), nullptr);
    EXPECT_EQ(m_configs->GetItem(3)->order(), 2);
    EXPECT_EQ(m_configs->GetItem(99), nullptr);
}

TEST_F(ConfigManagerTest, GetItemWithoutACatalogueIsNull) {
    Open({test::TableAsset("GameTips", cfg::GameTips())});
    EXPECT_EQ(m_configs->GetItem(1), nullptr);
}

TEST_F(ConfigManagerTest, GetStaticReadsWithoutCaching) {
    Open({test::TableAsset("PBLocalizationSettings", Languages())});
    platform::log::Capture capture;
    // This static read takes the catalog directly and needs no `ConfigManager`, so the table does
    // not appear in the cache of `m_configs`. A missing table gives null here too.
    const auto table = ConfigManager::GetStatic<cfg::PBLocalizationSettings>(*m_catalog);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->items(0).systemkey(), 14);
    EXPECT_TRUE(capture.Contains("读取配表 Orvel.Match3.Config.PBLocalizationSettings"));
    EXPECT_FALSE(m_configs->IsCached(cfg::PBLocalizationSettings::descriptor()));
    EXPECT_EQ(ConfigManager::GetStatic<cfg::PBKxPays>(*m_catalog), nullptr);
}

TEST_F(ConfigManagerTest, PreloadDataCachesOneTableAsynchronously) {
    Open({test::TableAsset("PBLocalizationSettings", Languages())});
    platform::GameObject* host = m_engine.GetScene().CreateObject("Launch");
    host->StartRoutine(m_configs->PreloadData<cfg::PBLocalizationSettings>());
    host->StartRoutine(m_configs->PreloadData<cfg::PBKxPays>());
    // Capturing starts after both routines, so the message checked below comes from the frames
    // that follow.
    platform::log::Capture capture;
    m_engine.RunFrames(3);
    EXPECT_TRUE(m_configs->IsCached(cfg::PBLocalizationSettings::descriptor()));
    // A table missing in `PreloadData` is logged but not cached, whereas `Get` remembers it as
    // missing.
    EXPECT_FALSE(m_configs->IsCached(cfg::PBKxPays::descriptor()));
    EXPECT_TRUE(capture.Contains("Get Config PBKxPays null", Level::Error));
}

TEST_F(ConfigManagerTest, TypesResolveByNameInTheConfigPackage) {
    // Only the bare message name is passed; the config package is added by the lookup.
    EXPECT_EQ(ConfigManager::GetType("PBItems"), cfg::PBItems::descriptor());
    // Only a whole-archive link registers a type that no code here names.
    EXPECT_NE(ConfigManager::GetType("PBChipDefs"), nullptr);
    EXPECT_EQ(ConfigManager::GetType("PBNoSuchTable"), nullptr);
    EXPECT_EQ(ConfigManager::GetType(""), nullptr);
}

TEST_F(ConfigManagerTest, TheLocalABFallbackNeedsThePlayerState) {
    Open({test::TableAsset("GameTips", cfg::GameTips())});
    // With no player store set, the fallback must do nothing and leave the level feature without a
    // test.
    m_configs->SetLocalAB();
    EXPECT_EQ(m_configs->GetLevelDataProvider().Feature(), nullptr) << "no player state: nothing changes";

    test::FakePlayerStore store;
    // The store already holds a "mainB" test for this experiment, so the values checked below,
    // group "Local" and treatment "main", can only come from the fallback.
    store.stored = test::MakeCollection({{"1", test::MakeTest("LvTest", "mainB", 0)}});
    m_configs->GetABFeatureManager().SetPlayerStore(&store);
    m_configs->SetLocalAB();
    // The count is 1 and not 2, because the first `SetLocalAB` ran before this store was attached.
    EXPECT_EQ(store.localCalls, 1);
    const pb::ABTest* test = m_configs->GetLevelDataProvider().Feature();
    ASSERT_NE(test, nullptr);
    EXPECT_EQ(test->groupname(), "Local");
    EXPECT_EQ(test->treatment(), "main");
    EXPECT_EQ(test->expiredtime(), -1);

    // A collection set later replaces the fallback, both in the feature and in the store, where
    // key "9" takes the place of the earlier content.
    m_configs->SetABFeature(test::MakeCollection({{"9", test::MakeTest("LvTest", "mainB")}}));
    EXPECT_EQ(m_configs->GetLevelDataProvider().Feature()->treatment(), "mainB");
    EXPECT_EQ(store.stored->testcollection(0).key(), "9");
}

TEST(PBUtility, ConversionsAndErrors) {
    std::string error;
    // A null type is an error reported through the string and a null result; nothing is parsed.
    EXPECT_EQ(PBUtility::Deserialize(nullptr, "", &error), nullptr);
    EXPECT_EQ(error, "type Is Not Prototbuf Model");

    const auto empty = PBUtility::Deserialize<cfg::PBKxPays>("");
    ASSERT_NE(empty, nullptr) << "empty bytes are a message at its defaults";
    EXPECT_EQ(empty->pays_size(), 0);

    cfg::PBKxPays pays;
    pays.add_pays()->set_product_id("gems_1");
    // A round trip through the serialised bytes must keep the rows.
    const auto back = PBUtility::Deserialize<cfg::PBKxPays>(PBUtility::Serialize(pays));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->pays(0).product_id(), "gems_1");

    // Unknown fields are skipped at the top level and inside rows. "productId" is the JSON
    // spelling of the field `product_id`.
    const auto json = PBUtility::DeserializeJson<cfg::PBKxPays>(
        R"({"pays":[{"productId":"gems_2","notAField":7}],"alsoUnknown":{"x":1}})", &error);
    ASSERT_TRUE(json.has_value()) << error;
    EXPECT_EQ(json->pays(0).product_id(), "gems_2");
    // Text that breaks off inside the array gives no value at all, not a partly filled message.
    EXPECT_FALSE(PBUtility::DeserializeJson<cfg::PBKxPays>("{\"pays\":[", &error).has_value());
    EXPECT_FALSE(error.empty());
}

TEST(PBUtility, RewardColumnsByIndex) {
    cfg::PBKxPay pay;
    pay.set_item_id1(11);
    pay.set_item_num1(100);
    pay.set_item_id9(13);
    pay.set_item_num9(5);
    cfg::PBItemPackage package;
    package.set_item_id8(21);
    package.set_item_num8(2);

    // Columns are numbered from 1, and each index reads its own numbered field: index 9 of a pay
    // row reads `item_id9`.
    EXPECT_EQ(PBKxPayExtensions::GetItemId(pay, 1), 11);
    EXPECT_EQ(PBKxPayExtensions::GetItemNum(pay, 1), 100);
    EXPECT_EQ(PBKxPayExtensions::GetItemId(pay, 9), 13);
    EXPECT_EQ(PBKxPayExtensions::GetItemNum(pay, 9), 5);
    EXPECT_EQ(PBItemExtensions::GetItemId(package, 8), 21);
    EXPECT_EQ(PBItemExtensions::GetItemNum(package, 8), 2);

    platform::log::Capture capture;
    // Pay rows end at index 9 and packages at 8, so 0, 10 and 9 fall outside. Each such call
    // returns 0 and logs once, which makes the three lines counted below.
    EXPECT_EQ(PBKxPayExtensions::GetItemId(pay, 0), 0);
    EXPECT_EQ(PBKxPayExtensions::GetItemId(pay, 10), 0);
    EXPECT_EQ(PBItemExtensions::GetItemId(package, 9), 0);
    EXPECT_EQ(capture.Count("not implemented"), 3u);
}

} // namespace
} // namespace orvel::shell
