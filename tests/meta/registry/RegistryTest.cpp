// The registry's creation order and its one run, and the typed config cache beside it.

#include "meta/registry/GameDataManager.h"
#include "meta/registry/OrvelGame.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "shell/config/ConfigManager.h"
#include "support/AssetFixture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include "PBGameSetting.pb.h"
#include "PBNotice.pb.h"

#include <map>
#include <stdexcept>

namespace orvel::meta::registry::test {
namespace {

namespace cfg = ::Orvel::Match3::Config;
namespace log = platform::log;

// The cache key is the type together with the suffix. A null result is cached like a table, so
// asking again for a missing one does not call the loader a second time.
TEST(GameDataManagerTest, EachPairIsLoadedOnceAndAMissingTableIsCachedAsNone) {
    cfg::GameTips tips;
    std::map<std::string, int> loads;
    // The loader is told the type but not the suffix, so both GameTips pairs get the same table
    // and the counter is kept by type name.
    GameDataManager data([&](const google::protobuf::Descriptor* type) -> google::protobuf::Message* {
        ++loads[type->name()];
        return type == cfg::GameTips::descriptor() ? &tips : nullptr;
    });
    EXPECT_EQ(GameDataManager::Instance(), &data);
    EXPECT_EQ(data.Get<cfg::GameTips>(), &tips);
    EXPECT_EQ(data.Get<cfg::GameTips>(), &tips);
    EXPECT_EQ(data.Get<cfg::GameTips>("2"), &tips) << "another suffix: the same table, cached again";
    EXPECT_EQ(data.Get<cfg::PBNoticeConfigs>(), nullptr);
    EXPECT_EQ(data.Get<cfg::PBNoticeConfigs>(), nullptr);
    // The static lookup goes through the live instance and finds the pair without a suffix already
    // cached, so it adds no load.
    EXPECT_EQ(GameDataManager::GetFromInstance(cfg::GameTips::descriptor()), &tips);
    // Four GameTips lookups make two loads, one without a suffix and one for "2"; two
    // PBNoticeConfigs lookups make one.
    EXPECT_EQ(loads, (std::map<std::string, int>{{"GameTips", 2}, {"PBNoticeConfigs", 1}}));
}

TEST(GameDataManagerTest, ALookupThatThrowsIsLoggedGivesNoneAndIsNotCached) {
    int loads = 0;
    GameDataManager data([&](const google::protobuf::Descriptor*) -> google::protobuf::Message* {
        ++loads;
        throw std::runtime_error("table broken");
    });
    // Has to exist before the lookups, or their log lines would be missed.
    log::Capture capture;
    EXPECT_EQ(data.Get<cfg::GameTips>("x"), nullptr);
    EXPECT_EQ(data.Get<cfg::GameTips>("x"), nullptr);
    // Two lookups make two loads: unlike a null result, an exception leaves nothing in the cache,
    // so a later lookup tries again.
    EXPECT_EQ(loads, 2);
    EXPECT_TRUE(capture.Contains("add type: Orvel.Match3.Config.GameTips suffix: x has exception", log::Level::Error));
    EXPECT_TRUE(capture.Contains("table broken", log::Level::Error));
}

TEST(OrvelGameTest, InitRunsTheSlotsOnceInCreationOrderAfterThePreload) {
    orvel::test::TempDir folder;
    orvel::test::WriteAssetFolder(folder.Path(), {});
    platform::Engine engine;
    platform::assets::AssetCatalog catalog({.assetFolder = folder.Path(), .cacheFolder = {}});
    ASSERT_TRUE(catalog.Initialize());
    // Pumps the catalog from the frame loop, so loads that Init waits for can finish while the
    // frames run.
    engine.AddFrameHook(platform::FramePhase::AfterUpdate, [&catalog] { catalog.Pump(); });
    shell::ConfigManager configs(catalog);
    OrvelGame game(configs);
    EXPECT_EQ(OrvelGame::Get(), &game);
    std::vector<std::string> order;
    // The factories are set in an order that differs from the expected one, so the result shows
    // the registry's own order and not the order of registration.
    for (const OrvelGame::Slot slot : {OrvelGame::Slot::GameLogic, OrvelGame::Slot::GameDataManager,
                                       OrvelGame::Slot::UIManager, OrvelGame::Slot::PlayerData}) {
        game.SetFactory(slot, [&order, slot](OrvelGame&) { order.emplace_back(OrvelGame::SlotName(slot)); });
    }
    log::Capture capture;
    platform::GameObject* host = engine.GetScene().CreateObject("Launch");
    // Both routines start before the frames below run, so the second call meets an Init that is
    // still under way or just done. The slots must still run once, which the four single entries
    // in the order show.
    host->StartRoutine(game.Init());
    host->StartRoutine(game.Init());
    engine.RunFrames(10);
    EXPECT_TRUE(game.IsInitialized());
    EXPECT_EQ(order, (std::vector<std::string>{"GameDataManager", "PlayerData", "UIManager", "GameLogic"}));
    // A slot without a factory is logged and passed over, and the game still counts as
    // initialized.
    EXPECT_TRUE(capture.Contains("[OrvelGame] RoomManager: not built"));
    EXPECT_EQ(game.GetPlayerData(), nullptr) << "its slot made no player";
}

} // namespace
} // namespace orvel::meta::registry::test
