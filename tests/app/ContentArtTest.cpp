// The game's built content as the game shows it: every prefab under content/UI instantiates, and every
// sprite key that a sample table names resolves to art, with no error line. Reads the asset folder the build
// makes of content/ (the "content" target).

#include "app/compositions/StartupTypes.h"
#include "app/panels/StartupPanels.h"
#include "content/TableFields.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/Log.h"
#include "platform/render/DrawList.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UITestSupport.h"
#include "platform/ui/prefab/AssetLoader.h"
#include "platform/ui/prefab/UIPrefabInstantiator.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Sprite.h"
#include "platform/ui/widgets/Text.h"
#include "profile/achievement/AchievementComposition.h"
#include "profile/card/CardComposition.h"
#include "profile/settings/SettingsComposition.h"
#include "schema/OrderedMap.h"
#include "shell/ShellComponents.h"
#include "social/guild/GuildComposition.h"
#include "social/mail/MailComposition.h"
#include "support/GoldenImage.h"
#include "support/ImageDiff.h"
#include "ui/framework/FrameworkTypes.h"
#include "ui/level/LevelPanelTypes.h"
#include "ui/level/fail/UIMatch3ConfirmWidget.h"
#include "ui/level/screen/LevelScreens.h"

#include "PBActivityBigExchange.pb.h"
#include "PBChipDefs.pb.h"
#include "PBEVCollectOverall.pb.h"
#include "PBInfiniteLevel.pb.h"
#include "PBItem.pb.h"
#include "PBKxActivity.pb.h"
#include "PBKxActivityBirthday.pb.h"
#include "PBKxChapter.pb.h"
#include "PBKxGuild.pb.h"
#include "PBKxLive.pb.h"
#include "PBKxPet.pb.h"
#include "PBKxTask.pb.h"
#include "PBKxTaskGroupMap.pb.h"
#include "PBLevelDef.pb.h"
#include "PBLevelList.pb.h"
#include "PBMetaPackGiftID.pb.h"
#include "PBSpriteInfos.pb.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace orvel::test {
namespace {

namespace assets = platform::assets;
namespace gp = google::protobuf;
namespace log = platform::log;
using namespace platform::ui;

// The table fields whose values are sprite keys, and how the game turns a value into its key: `prefix` is
// put in front ("Item/" + an item's icon); without one the value is the key (an "A/B" key, or a bare name
// found through the sprite index). Not listed: PBSpriteInfos.infos.atlas and its sizes (flags, not keys).
struct SpriteKeyField {
    std::string_view messageType;
    std::string_view fieldPath;
    std::string_view prefix;
    const gp::Message& (*prototype)();
};
template <class T> const gp::Message& Prototype() {
    return T::default_instance();
}
namespace cfg = ::Orvel::Match3::Config;
const SpriteKeyField kSpriteKeyFields[] = {
    {"PBChipDefs", "chips.value.res", "", &Prototype<cfg::PBChipDefs>},
    {"PBChipDefs", "chips.value.goal_res", "Match3Goals/", &Prototype<cfg::PBChipDefs>},
    {"PBItems", "items.value.icon", "Item/", &Prototype<cfg::PBItems>},
    {"PBItems", "items.value.icon_90", "Item_90/", &Prototype<cfg::PBItems>},
    {"PBItems", "items.value.icon_190", "Item_190/", &Prototype<cfg::PBItems>},
    {"PBSpriteInfos", "infos.key", "", &Prototype<cfg::PBSpriteInfos>},
    {"PBLevelBGs", "bgs.bg", "", &Prototype<cfg::PBLevelBGs>},
    {"PBEVCollectRewards", "rewards.reward_res", "", &Prototype<cfg::PBEVCollectRewards>},
    {"PBExchangeEventOverall", "configs.value.icon", "", &Prototype<cfg::PBExchangeEventOverall>},
    {"PBGiftPack", "gifts.res", "", &Prototype<cfg::PBGiftPack>},
    {"PBInfiniteLevelRewardConfig", "rewards.icon", "", &Prototype<cfg::PBInfiniteLevelRewardConfig>},
    {"PBKxChapterSeason", "seasons.res", "", &Prototype<cfg::PBKxChapterSeason>},
    {"PBKxGuildEmoji", "items.value.res", "", &Prototype<cfg::PBKxGuildEmoji>},
    {"PBKxMakeUpEpisode", "makeupEpisode.value.phaseIcon", "MakeupDudu/", &Prototype<cfg::PBKxMakeUpEpisode>},
    {"PBKxMakeUpRare", "rares.value.res", "", &Prototype<cfg::PBKxMakeUpRare>},
    {"PBKxTaskGifts", "taskGifts.value.gift_res", "", &Prototype<cfg::PBKxTaskGifts>},
    {"PBKxTaskGroups", "taskGroups.icon", "", &Prototype<cfg::PBKxTaskGroups>},
    {"PBMetaPackGiftIDCollection", "ConfigMap.value.metagift_icon", "", &Prototype<cfg::PBMetaPackGiftIDCollection>},
    {"PBPuzzle", "items.pic", "", &Prototype<cfg::PBPuzzle>},
    {"PBShareFriendGifts", "giftConfigs.value.icon", "", &Prototype<cfg::PBShareFriendGifts>},
    {"PBWinningStreakConfig", "configs.icon", "", &Prototype<cfg::PBWinningStreakConfig>},
    {"PBWinningStreakReward", "rewards.icon", "", &Prototype<cfg::PBWinningStreakReward>},
    {"PBpetSkills", "configs.value.icon", "", &Prototype<cfg::PBpetSkills>},
    {"PvePhaseRewards", "rewards.icon", "Item/", &Prototype<cfg::PvePhaseRewards>},
    {"SuitTheme", "configs.value.Icon", "", &Prototype<cfg::SuitTheme>},
};

// Keys the sample tables name whose art is still to be drawn. The test fails for a key missing art that is
// not listed here, and for a listed key that has art now (take it off the list). A key whose folder does not
// hold its sprite (goal icons drawn with the chips, 90-pixel item icons, booster and emoji icons) resolves by
// its bare name, so only a key with no art anywhere belongs here.
const std::set<std::string, std::less<>> kAwaitingArt = {};

class ContentArt : public UITest {
protected:
    ContentArt()
        : m_renderer(platform::render::Renderer::CreateHeadless(360, 360)),
          m_catalog({.assetFolder = std::filesystem::path(ORVEL_BINARY_DIR) / "assets"}) {
        EXPECT_TRUE(m_catalog.Initialize());
        shell::RegisterShellComponents();
        ui::RegisterFrameworkTypes();
        app::RegisterStartupPanels("");
        app::RegisterStartupTypes();
        // The level screens' prefabs name their components.
        ui::level::LevelScreens::RegisterTypes();
        ui::level::RegisterLevelPanelTypes();
        // The profile's panels.
        profile::card::RegisterCardTypes();
        profile::settings::RegisterSettingsTypes();
        profile::achievement::RegisterAchievementTypes();
        social::guild::RegisterGuildTypes();
        social::mail::RegisterMailTypes();
        m_catalog.SetInstantiator(std::make_unique<UIPrefabInstantiator>(m_catalog));
        m_loader = std::make_unique<AssetLoader>(m_catalog);
        m_ui.SetSpriteResolver([this](std::string_view key) { return m_loader->ResolveSprite(key); });
    }
    ~ContentArt() override {
        Scene().Clear();
        m_ui.SetSpriteResolver({});
    }

    // A built table, parsed as `table`'s type.
    bool LoadTable(std::string_view address, gp::Message& table) {
        assets::AssetHandle bytes = m_catalog.LoadAssetAsync(address);
        const bool read = bytes.WaitForCompletion() && table.ParseFromString(bytes.Result()->bytes);
        m_catalog.Release(bytes);
        return read;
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

// The widget references a prefab's components list twice under one name (the widget would keep the first and
// log an error): "<path> <component>: '<name>'" for each, in prefab order.
std::vector<std::string> RepeatedWidgetReferences(const nlohmann::json& prefab) {
    std::vector<std::string> repeated;
    std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& node,
                                                                              const std::string& path) {
        if (!node.is_object()) {
            return;
        }
        const std::string here = path + "/" + node.value("name", std::string());
        if (const auto components = node.find("components"); components != node.end() && components->is_array()) {
            for (const nlohmann::json& component : *components) {
                const auto refs = component.is_object() ? component.find("m_UIRefs") : component.end();
                if (!component.is_object() || refs == component.end() || !refs->is_array()) {
                    continue;
                }
                std::set<std::string> names;
                for (const nlohmann::json& ref : *refs) {
                    const std::string name = ref.is_object() ? ref.value("name", std::string()) : std::string();
                    if (!names.insert(name).second) {
                        repeated.push_back(here + " " + component.value("type", std::string()) + ": '" + name + "'");
                    }
                }
            }
        }
        if (const auto children = node.find("children"); children != node.end() && children->is_array()) {
            for (const nlohmann::json& child : *children) {
                walk(child, here);
            }
        }
    };
    walk(prefab, "");
    return repeated;
}

TEST(ContentWidgetReferences, ANameListedTwiceInOneComponentIsFoundWhereverItSits) {
    struct Case {
        const char* what;
        const char* prefab;
        std::vector<std::string> repeated;
    };
    const Case cases[] = {
        {"each name once",
         R"({"name": "P", "components": [{"type": "W", "m_UIRefs": [{"name": "a"}, {"name": "b"}]}]})",
         {}},
        {"the same name in two components",
         R"({"name": "P", "components": [{"type": "W", "m_UIRefs": [{"name": "a"}]},
                                         {"type": "V", "m_UIRefs": [{"name": "a"}]}]})",
         {}},
        {"twice on the root",
         R"({"name": "P", "components": [{"type": "W", "m_UIRefs": [{"name": "a"}, {"name": "a"}]}]})",
         {"/P W: 'a'"}},
        {"twice in a nested widget",
         R"({"name": "P", "children": [{"name": "C", "children": [{"name": "D", "components": [
             {"type": "Cell", "m_UIRefs": [{"name": "Icon"}, {"name": "Num"}, {"name": "Icon"}]}]}]}]})",
         {"/P/C/D Cell: 'Icon'"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RepeatedWidgetReferences(nlohmann::json::parse(c.prefab)), c.repeated) << c.what;
    }
}

// Each widget of the game's prefabs lists each reference name once.
TEST_F(ContentArt, NoPrefabListsAWidgetReferenceTwice) {
    size_t prefabs = 0;
    for (const assets::CatalogEntry& entry : m_catalog.Catalog().assets) {
        if (!entry.file.ends_with(".json")) {
            continue;
        }
        assets::AssetHandle bytes = m_catalog.LoadAssetAsync(entry.address);
        ASSERT_TRUE(bytes.WaitForCompletion()) << entry.address;
        const nlohmann::json prefab = nlohmann::json::parse(bytes.Result()->bytes, nullptr, false);
        m_catalog.Release(bytes);
        if (prefab.is_discarded()) {
            continue;
        }
        EXPECT_EQ(RepeatedWidgetReferences(prefab), std::vector<std::string>{}) << entry.address;
        ++prefabs;
    }
    EXPECT_GE(prefabs, 100u);
}

TEST_F(ContentArt, EverySpriteKeyTheSampleTablesNameResolvesToArt) {
    log::Capture capture;
    std::set<std::string> missing;
    std::set<std::string> found;
    std::vector<SpritePtr> shown;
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
                // Kept, as a screen keeps what it shows: its atlas is not loaded again for the next key.
                if (SpritePtr sprite = m_loader->FindSprite(key)) {
                    found.insert(key);
                    shown.push_back(std::move(sprite));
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

// The goal widgets load their icons through the sprite table, which skips keys it does not list: every goal
// icon drawn in content/Art/Match3Goals needs its row there, the settlement's diamond (chip 38) among them.
TEST_F(ContentArt, EveryGoalIconOfTheArtIsInTheSpriteTable) {
    cfg::PBChipDefs chips;
    cfg::PBSpriteInfos sprites;
    ASSERT_TRUE(LoadTable("Configs/PBChipDefs", chips));
    ASSERT_TRUE(LoadTable("Configs/PBSpriteInfos", sprites));
    size_t icons = 0;
    for (const auto& file :
         std::filesystem::directory_iterator(std::filesystem::path(ORVEL_SOURCE_DIR) / "content/Art/Match3Goals")) {
        if (file.path().extension() == ".svg") {
            ++icons;
            const std::string key = "Match3Goals/" + file.path().stem().string();
            EXPECT_TRUE(sprites.infos().contains(key)) << key;
        }
    }
    EXPECT_GE(icons, 30u);
    const cfg::PBChip* diamond = schema::OrderedMapView(chips.chips()).Find(38);
    ASSERT_NE(diamond, nullptr) << "chip 38 is the settlement's diamond";
    EXPECT_EQ(diamond->goal_res(), "Diamond");
}

// An item's icon loads through the sprite table, which skips keys it does not list: each size of icon an item
// names (the boosters' 90- and 190-pixel ones the prize tiles show) needs its row there, or the tile stays blank.
TEST_F(ContentArt, EveryItemIconOfEachSizeIsInTheSpriteTable) {
    cfg::PBItems items;
    cfg::PBSpriteInfos sprites;
    ASSERT_TRUE(LoadTable("Configs/PBItems", items));
    ASSERT_TRUE(LoadTable("Configs/PBSpriteInfos", sprites));
    size_t sized = 0;
    for (const auto& entry : items.items()) {
        const int32_t id = entry.key();
        const cfg::PBItem& item = entry.value();
        EXPECT_TRUE(sprites.infos().contains("Item/" + item.icon())) << id << ": Item/" << item.icon();
        if (!item.icon_90().empty()) {
            ++sized;
            EXPECT_TRUE(sprites.infos().contains("Item_90/" + item.icon_90())) << id << ": Item_90/" << item.icon_90();
        }
        if (!item.icon_190().empty()) {
            EXPECT_TRUE(sprites.infos().contains("Item_190/" + item.icon_190()))
                << id << ": Item_190/" << item.icon_190();
        }
    }
    EXPECT_GE(sized, 3u) << "the sample boosters name sized icons";
}

// The give-up page shows what a quit loses (the streak's buff, the collect piece, the ladder's trophy, the guild
// collect's donut) by icons of its own: each has its sprite-table row and its art.
TEST_F(ContentArt, EveryIconOfTheGiveUpPageHasARowAndArt) {
    cfg::PBSpriteInfos sprites;
    ASSERT_TRUE(LoadTable("Configs/PBSpriteInfos", sprites));
    const std::vector<std::string> icons = ui::level::UIMatch3ConfirmWidget::LostIcons();
    ASSERT_FALSE(icons.empty());
    for (const std::string& icon : icons) {
        const std::string key = "Item_190/" + icon;
        EXPECT_TRUE(sprites.infos().contains(key)) << key << " has no row: the page skips it";
        EXPECT_NE(m_loader->FindSprite(key), nullptr) << key << " has no art";
    }
}

// Every goal a level can have shows its icon: each chip the sample levels collect, and each chip row that
// names a goal icon, has a sprite-table row for "Match3Goals/" + its goal_res and the SVG drawn for it.
TEST_F(ContentArt, EveryGoalOfTheChipsAndLevelsHasARowAndArt) {
    cfg::PBChipDefs chips;
    cfg::PBSpriteInfos sprites;
    ASSERT_TRUE(LoadTable("Configs/PBChipDefs", chips));
    ASSERT_TRUE(LoadTable("Configs/PBSpriteInfos", sprites));
    const std::filesystem::path content = std::filesystem::path(ORVEL_SOURCE_DIR) / "content";
    const schema::OrderedMapView chipRows(chips.chips());
    // Chip id -> where it is a goal (the chip table, or the level files that collect it).
    std::map<uint32_t, std::vector<std::string>> goals;
    for (const auto& entry : chips.chips())
        if (!entry.value().goal_res().empty())
            goals[entry.key()].push_back("PBChipDefs");
    size_t levels = 0;
    for (const auto& file : std::filesystem::directory_iterator(content / "Configs")) {
        const std::string stem = file.path().stem().string();
        if (!stem.starts_with("PBLevelDef_") || file.path().extension() != ".json")
            continue;
        cfg::PBLevelDef level;
        ASSERT_TRUE(LoadTable("Configs/" + stem, level)) << stem;
        ++levels;
        for (const cfg::PBCollection& goal : level.level_goal().collections())
            goals[goal.chip_id()].push_back(stem);
    }
    EXPECT_GE(levels, 40u) << "the walk found too few levels";
    for (const auto& [chipId, where] : goals) {
        SCOPED_TRACE("chip " + std::to_string(chipId) + " (a goal in " + where.front() + ")");
        const cfg::PBChip* chip = chipRows.Find(chipId);
        ASSERT_NE(chip, nullptr) << "no chip row";
        const std::string& res = chip->goal_res();
        ASSERT_FALSE(res.empty()) << "no goal icon";
        ASSERT_FALSE(res.starts_with("prefab:")) << "an animated goal: check its asset here";
        const std::string key = "Match3Goals/" + res;
        EXPECT_TRUE(sprites.infos().contains(key)) << key << " has no sprite-table row";
        EXPECT_TRUE(std::filesystem::exists(content / "Art" / (key + ".svg"))) << key << " has no art";
        EXPECT_NE(m_loader->FindSprite(key), nullptr) << key << " does not load";
    }
}

// --- screens drawn with the built art, compared with stored pictures ---
// Regenerate after an intended change of the art or of the drawing: ORVEL_UPDATE_GOLDEN=1 ctest -R ContentScreen

class ContentScreen : public ContentArt {
protected:
    static constexpr int kSize = 360;
    ContentScreen() {
        m_ui.SetScreenSize({kSize, kSize});
        m_ui.SetTextMeasurer({}); // real metrics, as the renderer draws text
        m_ui.SetImageSizeProvider([this](std::string_view image) {
            const auto size = m_renderer->ImageSize(image);
            return Vector2{size.w, size.h};
        });
        m_canvas = MakeCanvas();
    }
    platform::GameObject* Sprite(platform::GameObject* parent, std::string_view key, Vector2 size, Vector2 at) {
        platform::GameObject* object = MakeRect(parent, std::string(key), size, at);
        object->AddComponent<Image>()->SetSprite(m_loader->ResolveSprite(key));
        return object;
    }
    void ExpectMatchesStored(const std::string& name) {
        platform::render::DrawList list;
        m_ui.BuildDrawList(list);
        m_renderer->BeginFrame(platform::render::Color::Rgba(24, 24, 32));
        m_renderer->Draw(list);
        ExpectMatchesGolden(PixelImage{kSize, kSize, m_renderer->ReadPixels()},
                            std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens" / (name + ".png"), name);
    }
    platform::GameObject* m_canvas = nullptr;
};

TEST_F(ContentScreen, TheSampleChipsAndSpecialsStandOnTheirBoardCells) {
    log::Capture capture;
    // Three rows of six 56-unit cells: the six colours, the specials, and colours mixed with specials.
    const char* rows[3][6] = {
        {"Color1", "Color2", "Color3", "Color4", "Color5", "Color6"},
        {"RocketH", "RocketV", "Bomb", "Rainbow", "Kite", "Color1"},
        {"Color3", "Bomb", "Color5", "RocketV", "Color2", "Rainbow"},
    };
    constexpr float kCell = 56.0f;
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 6; ++x) {
            const Vector2 at{(x - 2.5f) * kCell, (1 - y) * kCell};
            Sprite(m_canvas, (x + y) % 2 == 0 ? "Match3Board/BoardCellEven" : "Match3Board/BoardCellOdd",
                   {kCell, kCell}, at);
            Sprite(m_canvas, std::string("Match3Chips/") + rows[y][x], {kCell, kCell}, at);
        }
    }
    EXPECT_EQ(capture.Count("no art"), 0u) << Lines(capture, log::Level::Warning);
    ExpectMatchesStored("Board");
}

// The give-up page's icons of what a quit loses, side by side: the three streak stages, the collect pieces,
// the ladder's trophy and the guild collect's donut.
TEST_F(ContentScreen, TheGiveUpPagesIconsAsDrawn) {
    log::Capture capture;
    const std::vector<std::string> icons = ui::level::UIMatch3ConfirmWidget::LostIcons();
    constexpr float kCell = 96.0f;
    for (size_t i = 0; i < icons.size(); ++i) {
        const float x = (static_cast<float>(i % 4) - 1.5f) * kCell;
        const float y = i < 4 ? kCell * 0.6f : -kCell * 0.6f;
        Sprite(m_canvas, "Item_190/" + icons[i], {kCell, kCell}, {x, y});
    }
    EXPECT_EQ(capture.Count("no art"), 0u) << Lines(capture, log::Level::Warning);
    ExpectMatchesStored("GiveUpIcons");
}

TEST_F(ContentScreen, ANineSlicePanelHoldsRichTextWithAnInlineSprite) {
    log::Capture capture;
    platform::GameObject* panel = Sprite(m_canvas, "UICommon/PanelFrame", {320, 200}, {});
    panel->GetComponent<Image>()->SetType(Image::Type::Sliced);
    platform::GameObject* label = MakeRect(panel, "Label", {280, 150});
    auto* text = label->AddComponent<Text>();
    text->SetFontSize(22);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetColor(Color{0.29f, 0.14f, 0.25f, 1});
    text->SetText(R"(<b>Level 12</b> cleared!
Collect <color=#EF4A5F>30</color> <sprite name="Match3Chips/Color1"> and <size=28>win</size>)");
    EXPECT_EQ(capture.Count("no art"), 0u) << Lines(capture, log::Level::Warning);
    ExpectMatchesStored("RichPanel");
}

} // namespace
} // namespace orvel::test
