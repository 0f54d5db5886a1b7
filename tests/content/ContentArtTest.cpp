// The game's built content as the game shows it: every prefab under content/UI instantiates, and every
// sprite key that a sample table names resolves to art, with no error line. Reads the asset folder the build
// makes of content/ (the "content" target).

#include "app/ShellComponents.h"
#include "content/TableFields.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/ui/AssetLoader.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIPrefabInstantiator.h"
#include "platform/ui/UITestSupport.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace orvel::test {
namespace {

namespace assets = platform::assets;
namespace gp = google::protobuf;
namespace log = platform::log;
using namespace platform::ui;

// The table fields whose values are sprite keys, and how the game turns a value into its key: `prefix` is
// put in front ("Item/" + an item's icon); without one the value is the key (an "A/B" key, or a bare name
// found through the sprite index). Not listed: PBSpriteInfos.infos.atlas and its sizes (flags, not keys),
// and the icon_90 / icon_190 item icons, which the sample items leave empty.
struct SpriteKeyField {
    std::string_view messageType;
    std::string_view fieldPath;
    std::string_view prefix;
};
constexpr SpriteKeyField kSpriteKeyFields[] = {
    {"PBChipDefs", "chips.value.res", ""},
    {"PBChipDefs", "chips.value.goal_res", "Match3Goals/"},
    {"PBItems", "items.value.icon", "Item/"},
    {"PBSpriteInfos", "infos.key", ""},
    {"PBLevelBGs", "bgs.bg", ""},
    {"PBEVCollectRewards", "rewards.reward_res", ""},
    {"PBExchangeEventOverall", "configs.icon", ""},
    {"PBGiftPack", "gifts.res", ""},
    {"PBInfiniteLevelRewardConfig", "rewards.icon", ""},
    {"PBKxChapterSeason", "seasons.res", ""},
    {"PBKxGuildEmoji", "items.res", ""},
    {"PBKxMakeUpRare", "rares.res", ""},
    {"PBKxTaskGifts", "taskGifts.gift_res", ""},
    {"PBKxTaskGroups", "taskGroups.icon", ""},
    {"PBMetaPackGiftIDCollection", "ConfigMap.value.metagift_icon", ""},
    {"PBPuzzle", "items.pic", ""},
    {"PBShareFriendGifts", "giftConfigs.icon", ""},
    {"PBWinningStreakConfig", "configs.icon", ""},
    {"PBWinningStreakReward", "rewards.icon", ""},
    {"PBpetSkills", "configs.icon", ""},
    {"PvePhaseRewards", "rewards.icon", ""},
    {"SuitTheme", "configs.value.Icon", ""},
};

// Keys the sample tables name whose art is still to be drawn. The test fails for a key missing art that is
// not listed here, and for a listed key that has art now (take it off the list).
const std::set<std::string, std::less<>> kAwaitingArt = {};

class ContentArt : public UITest {
protected:
    ContentArt()
        : m_renderer(platform::render::Renderer::CreateHeadless(108, 192)),
          m_catalog({.assetFolder = std::filesystem::path(ORVEL_BINARY_DIR) / "assets"}) {
        EXPECT_TRUE(m_catalog.Initialize());
        app::RegisterShellComponents();
        m_catalog.SetInstantiator(std::make_unique<UIPrefabInstantiator>(m_catalog));
        m_loader = std::make_unique<AssetLoader>(m_catalog);
        m_ui.SetSpriteResolver([this](std::string_view key) { return m_loader->ResolveSprite(key); });
    }
    ~ContentArt() override {
        Scene().Clear();
        m_ui.SetSpriteResolver({});
    }

    std::unique_ptr<platform::render::Renderer> m_renderer;
    assets::AssetCatalog m_catalog;
    std::unique_ptr<AssetLoader> m_loader;
};

std::string Lines(const log::Capture& capture, log::Level level) {
    std::string out;
    for (const auto& line : capture.Lines())
        if (line.level >= level)
            out += "\n  " + line.text;
    return out;
}

TEST_F(ContentArt, EveryPrefabUnderUIInstantiatesWithoutAnErrorLine) {
    platform::GameObject* canvas = MakeCanvas();
    size_t prefabs = 0;
    for (const assets::CatalogEntry& entry : m_catalog.Catalog().assets) {
        if (!entry.address.starts_with("UI/") || !entry.file.ends_with(".json"))
            continue;
        SCOPED_TRACE(entry.address);
        log::Capture capture;
        assets::InstantiateHandle handle = m_catalog.InstantiateAsync(entry.address, canvas);
        handle.WaitForCompletion();
        EXPECT_EQ(handle.Status(), assets::AsyncStatus::Succeeded) << handle.Error();
        EXPECT_FALSE(capture.Contains("", log::Level::Error)) << Lines(capture, log::Level::Error);
        EXPECT_EQ(capture.Count("no art for the sprite"), 0u) << Lines(capture, log::Level::Warning);
        m_catalog.Release(handle);
        ++prefabs;
    }
    EXPECT_GE(prefabs, 1u);
}

TEST_F(ContentArt, EverySpriteKeyTheSampleTablesNameResolvesToArt) {
    log::Capture capture;
    std::set<std::string> missing;
    std::set<std::string> found;
    std::vector<std::string> where;
    for (const assets::CatalogEntry& entry : m_catalog.Catalog().assets) {
        if (entry.type.empty())
            continue;
        const std::string_view type = std::string_view(entry.type).substr(entry.type.rfind('.') + 1);
        for (const SpriteKeyField& field : kSpriteKeyFields) {
            if (field.messageType != type)
                continue;
            const gp::Descriptor* descriptor = gp::DescriptorPool::generated_pool()->FindMessageTypeByName(entry.type);
            ASSERT_NE(descriptor, nullptr) << entry.type;
            std::unique_ptr<gp::Message> table(
                gp::MessageFactory::generated_factory()->GetPrototype(descriptor)->New());
            assets::AssetHandle bytes = m_catalog.LoadAssetAsync(entry.address);
            ASSERT_TRUE(bytes.WaitForCompletion() && table->ParseFromString(bytes.Result()->bytes)) << entry.address;
            m_catalog.Release(bytes);
            for (const FieldValue& value : CollectStrings(*table, field.fieldPath, entry.address)) {
                const std::string key = std::string(field.prefix) + value.value;
                if (m_loader->FindSprite(key) != nullptr) {
                    found.insert(key);
                } else if (missing.insert(key).second) {
                    where.push_back(value.where + ": \"" + key + "\"");
                }
            }
        }
    }
    std::vector<std::string> unexpected;
    for (const std::string& line : where) {
        const std::string key = line.substr(line.rfind(": \"") + 3, line.size() - line.rfind(": \"") - 4);
        if (!kAwaitingArt.count(key))
            unexpected.push_back(line);
    }
    std::string list;
    for (const std::string& line : unexpected)
        list += "\n  " + line;
    EXPECT_TRUE(unexpected.empty()) << unexpected.size() << " sprite keys without art:" << list;
    for (const std::string& key : kAwaitingArt)
        EXPECT_FALSE(found.count(key)) << key << " has art now: take it off the awaiting list";
    EXPECT_GE(found.size(), 100u) << "the walk found too few keys";
    EXPECT_FALSE(capture.Contains("", log::Level::Error)) << Lines(capture, log::Level::Error);
}

} // namespace
} // namespace orvel::test
