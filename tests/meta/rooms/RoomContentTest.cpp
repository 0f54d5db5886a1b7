// The game's own room content, from the built asset folder: the living room has every piece its tasks name,
// every furniture effect loads with its emitters, every visitor loads with a tap area and lines the "Meta"
// table has, and the room's review timeline has a duration.

#include "app/config/ConfigManager.h"
#include "meta/rooms/CharacterRoomAction.h"
#include "meta/rooms/Room.h"
#include "meta/rooms/RoomFurniture.h"
#include "meta/rooms/RoomFurnitureEffect.h"
#include "meta/rooms/RoomTypes.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/animation/TimelinePlayer.h"
#include "platform/ui/effects/ParticleSystem.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/UIPrefabInstantiator.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/scene/WorldRenderer.h"
#include "schema/config/RoomTables.h"

#include <gtest/gtest.h>

#include <set>

namespace orvel::test {
namespace {

namespace cfg = ::Orvel::Match3::Config;
using meta::rooms::RoomFurniture;
using platform::GameObject;

class RoomContentTest : public ::testing::Test {
protected:
    RoomContentTest() : m_ui(m_engine, {.screenSize = {1080.0f, 1920.0f}}) {
        meta::rooms::RegisterRoomTypes();
        EXPECT_TRUE(m_catalog.Initialize());
        m_catalog.SetInstantiator(std::make_unique<platform::ui::UIPrefabInstantiator>(m_catalog));
    }

    GameObject* Load(const std::string& address) {
        platform::assets::InstantiateHandle handle = m_catalog.InstantiateAsync(address);
        handle.WaitForCompletion();
        return handle.Result().Get();
    }

    platform::Engine m_engine;
    platform::ui::UISystem m_ui;
    platform::assets::AssetCatalog m_catalog{{.assetFolder = std::string(ORVEL_BINARY_DIR) + "/assets"}};
};

TEST_F(RoomContentTest, EveryRoomRowWithAnAssetHasThePiecesItsTasksName) {
    const auto rooms = app::ConfigManager::GetStatic<cfg::PBKxRooms>(m_catalog);
    const auto tasks = app::ConfigManager::GetStatic<cfg::PBKxTasks>(m_catalog);
    const auto furnitures = app::ConfigManager::GetStatic<cfg::PBKxFurnitures>(m_catalog);
    ASSERT_TRUE(rooms && tasks && furnitures);
    const cfg::PBKxRoom* living = schema::config::FindRoom(*rooms, schema::config::kDefaultRoomId);
    ASSERT_NE(living, nullptr);
    for (const auto& [id, row] : rooms->rooms()) {
        const std::string address = std::string(RoomFurniture::kAssetFolder) + row.prefab();
        if (m_catalog.Find(address) == nullptr) {
            EXPECT_NE(id, schema::config::kDefaultRoomId) << "the default room has no asset";
            continue;
        }
        GameObject* object = Load(address);
        ASSERT_NE(object, nullptr) << address;
        auto* room = object->GetComponent<meta::rooms::Room>();
        ASSERT_NE(room, nullptr) << address;
        for (const cfg::PBKxTask& task : tasks->tasks()) {
            if (task.room() != id) {
                continue;
            }
            std::vector<int32_t> named(task.furniture().begin(), task.furniture().end());
            named.insert(named.end(), task.delete_().begin(), task.delete_().end());
            for (int32_t furnitureId : named) {
                const auto it = furnitures->furnitures().find(furnitureId);
                ASSERT_NE(it, furnitures->furnitures().end()) << "task " << task.id() << " furniture " << furnitureId;
                RoomFurniture* piece = room->GetFurniture(it->second.path());
                ASSERT_NE(piece, nullptr) << address << " has no " << it->second.path();
                EXPECT_NE(piece->m_Image.Get(), nullptr) << it->second.path();
            }
        }
        auto* review = object->GetComponent<platform::ui::TimelinePlayer>();
        ASSERT_NE(review, nullptr) << address;
        EXPECT_GT(review->GetDuration(), 0.0) << address;
        EXPECT_FALSE(review->IsPlaying()) << "the review plays only when asked";
    }
}

TEST_F(RoomContentTest, EveryFurnitureEffectLoadsWithItsEmittersAndALifetime) {
    for (int value = 0; value < static_cast<int>(RoomFurniture::RunTaskFx::None); ++value) {
        const std::string name(RoomFurniture::EffectName(static_cast<RoomFurniture::RunTaskFx>(value)));
        GameObject* object = Load(std::string(RoomFurniture::kAssetFolder) + name);
        ASSERT_NE(object, nullptr) << name;
        auto* effect = object->GetComponent<meta::rooms::RoomFurnitureEffect>();
        ASSERT_NE(effect, nullptr) << name;
        EXPECT_GT(effect->m_Duration, 0.0f) << name;
        ASSERT_FALSE(effect->m_ParticleSystems.empty()) << name;
        EXPECT_NE(dynamic_cast<platform::ui::ParticleSystem*>(effect->m_ParticleSystems.front().Get()), nullptr)
            << name;
    }
}

TEST_F(RoomContentTest, EveryVisitorLoadsWithATapAreaABubbleAndLinesOfTheMetaTable) {
    const auto characters = app::ConfigManager::GetStatic<cfg::PBKxTaskCharacterDetails>(m_catalog);
    ASSERT_TRUE(characters);
    ASSERT_FALSE(characters->characterdetails().empty());
    const auto lines = m_catalog.LoadAssetAsync("Localization/Meta_en").WaitForCompletion();
    ASSERT_NE(lines, nullptr);
    const auto entries = platform::ui::Json::parse(lines->bytes).at("entries");
    for (const cfg::PBKxTaskCharacterDetail& row : characters->characterdetails()) {
        GameObject* object = Load(std::string(RoomFurniture::kAssetFolder) + row.prefab());
        ASSERT_NE(object, nullptr) << row.prefab();
        auto* action = object->GetComponent<meta::rooms::CharacterRoomAction>();
        ASSERT_NE(action, nullptr) << row.prefab();
        EXPECT_NE(object->GetComponent<platform::ui::BoxCollider2D>(), nullptr) << row.prefab();
        EXPECT_NE(action->dialogPrefab.Get(), nullptr) << row.prefab();
        for (const std::string& key : row.dialog()) {
            EXPECT_TRUE(entries.contains(key)) << key;
        }
    }
}

} // namespace
} // namespace orvel::test
