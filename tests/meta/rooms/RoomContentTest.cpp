// The game's own room content, from the built asset folder: every room row has an asset with every piece its
// tasks name and a review timeline with a duration, every furniture effect loads with its emitters, every
// visitor loads with a tap area and lines the "Meta" table has, the tasks' scripts play their own bubbles,
// and every limited room has its tasks, its token and a shop that can fill its offer.

#include "meta/rooms/CharacterRoomAction.h"
#include "meta/rooms/Room.h"
#include "meta/rooms/RoomFurniture.h"
#include "meta/rooms/RoomFurnitureEffect.h"
#include "meta/rooms/RoomMove.h"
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
#include "schema/config/TableText.h"
#include "shell/config/ConfigManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string_view>

namespace orvel::test {
namespace {

namespace cfg = ::Orvel::Match3::Config;
using meta::rooms::RoomFurniture;
using platform::GameObject;

// Loads the built assets for real and reads the config tables straight from the catalog, without a
// running game. A failure here therefore points at the content or its build as often as at code.
class RoomContentTest : public ::testing::Test {
protected:
    // The room component types are registered before any prefab is loaded, so that the
    // instantiator can create them. It also has to be set on the catalog before the first Load.
    RoomContentTest() : m_ui(m_engine, {.screenSize = {1080.0f, 1920.0f}}) {
        meta::rooms::RegisterRoomTypes();
        EXPECT_TRUE(m_catalog.Initialize());
        m_catalog.SetInstantiator(std::make_unique<platform::ui::UIPrefabInstantiator>(m_catalog));
    }

    // Waits for the load on the spot, so the tests run no frames. Callers check the result for
    // null, which lets the message name the address that failed.
    GameObject* Load(const std::string& address) {
        platform::assets::InstantiateHandle handle = m_catalog.InstantiateAsync(address);
        handle.WaitForCompletion();
        return handle.Result().Get();
    }

    // Declared first and so destroyed last, since the UI system is built on it.
    platform::Engine m_engine;
    platform::ui::UISystem m_ui;
    platform::assets::AssetCatalog m_catalog{{.assetFolder = std::string(ORVEL_BINARY_DIR) + "/assets"}};
};

TEST_F(RoomContentTest, EveryRoomRowHasAnAssetWithThePiecesItsTasksName) {
    const auto rooms = shell::ConfigManager::GetStatic<cfg::PBKxRooms>(m_catalog);
    const auto tasks = shell::ConfigManager::GetStatic<cfg::PBKxTasks>(m_catalog);
    const auto furnitures = shell::ConfigManager::GetStatic<cfg::PBKxFurnitures>(m_catalog);
    // A table that did not load would otherwise be dereferenced in the loops below.
    ASSERT_TRUE(rooms && tasks && furnitures);
    const cfg::PBKxRoom* living = schema::config::FindRoom(*rooms, schema::config::kDefaultRoomId);
    ASSERT_NE(living, nullptr);
    for (const auto& [id, row] : rooms->rooms()) {
        const std::string address = std::string(RoomFurniture::kAssetFolder) + row.prefab();
        // Looked up before loading, so a row whose prefab name matches no asset is told apart from
        // an asset that fails to load.
        ASSERT_NE(m_catalog.Find(address), nullptr) << "room " << id << " has no asset";
        GameObject* object = Load(address);
        ASSERT_NE(object, nullptr) << address;
        auto* room = object->GetComponent<meta::rooms::Room>();
        ASSERT_NE(room, nullptr) << address;
        for (const cfg::PBKxTask& task : tasks->tasks()) {
            if (task.room() != id) {
                continue;
            }
            // Joins the pieces a task brings in with the ones it takes away, since both have to
            // exist in the room's prefab. The accessor is delete_ because delete is a C++ keyword.
            std::vector<int32_t> named(task.furniture().begin(), task.furniture().end());
            named.insert(named.end(), task.delete_().begin(), task.delete_().end());
            for (int32_t furnitureId : named) {
                const auto it = furnitures->furnitures().find(furnitureId);
                ASSERT_NE(it, furnitures->furnitures().end()) << "task " << task.id() << " furniture " << furnitureId;
                // Tasks name furniture by id, the furniture table turns the id into a path, and
                // the room finds the piece by that path. A renamed object in the prefab breaks the
                // last step.
                RoomFurniture* piece = room->GetFurniture(it->second.path());
                ASSERT_NE(piece, nullptr) << address << " has no " << it->second.path();
                EXPECT_NE(piece->m_Image.Get(), nullptr) << it->second.path();
            }
        }
        EXPECT_NE(object->GetComponent<meta::rooms::RoomMove>(), nullptr) << address;
        auto* review = object->GetComponent<platform::ui::TimelinePlayer>();
        ASSERT_NE(review, nullptr) << address;
        EXPECT_GT(review->GetDuration(), 0.0) << address;
        EXPECT_FALSE(review->IsPlaying()) << "the review plays only when asked";
    }
}

TEST_F(RoomContentTest, EveryFurnitureEffectLoadsWithItsEmittersAndALifetime) {
    // None is the end mark and has no effect of its own. A new effect is covered here as long as
    // it is placed before None in the enum.
    for (int value = 0; value < static_cast<int>(RoomFurniture::RunTaskFx::None); ++value) {
        const std::string name(RoomFurniture::EffectName(static_cast<RoomFurniture::RunTaskFx>(value)));
        GameObject* object = Load(std::string(RoomFurniture::kAssetFolder) + name);
        ASSERT_NE(object, nullptr) << name;
        auto* effect = object->GetComponent<meta::rooms::RoomFurnitureEffect>();
        ASSERT_NE(effect, nullptr) << name;
        EXPECT_GT(effect->m_Duration, 0.0f) << name;
        ASSERT_FALSE(effect->m_ParticleSystems.empty()) << name;
        // Checks the type of the first emitter; the others are only known to be listed.
        EXPECT_NE(dynamic_cast<platform::ui::ParticleSystem*>(effect->m_ParticleSystems.front().Get()), nullptr)
            << name;
    }
}

TEST_F(RoomContentTest, EveryVisitorLoadsWithATapAreaABubbleAndLinesOfTheMetaTable) {
    const auto characters = shell::ConfigManager::GetStatic<cfg::PBKxTaskCharacterDetails>(m_catalog);
    ASSERT_TRUE(characters);
    ASSERT_FALSE(characters->characterdetails().empty());
    const auto lines = m_catalog.LoadAssetAsync("Localization/Meta_en").WaitForCompletion();
    ASSERT_NE(lines, nullptr);
    // A missing "entries" member makes at() throw, which fails the test before any visitor is
    // loaded.
    const auto entries = platform::ui::Json::parse(lines->bytes).at("entries");
    for (const cfg::PBKxTaskCharacterDetail& row : characters->characterdetails()) {
        GameObject* object = Load(std::string(RoomFurniture::kAssetFolder) + row.prefab());
        ASSERT_NE(object, nullptr) << row.prefab();
        auto* action = object->GetComponent<meta::rooms::CharacterRoomAction>();
        ASSERT_NE(action, nullptr) << row.prefab();
        EXPECT_NE(object->GetComponent<platform::ui::BoxCollider2D>(), nullptr) << row.prefab();
        EXPECT_NE(action->dialogPrefab.Get(), nullptr) << row.prefab();
        // The row holds keys and not the spoken text, so a key absent from the English table would
        // leave the bubble without its line.
        for (const std::string& key : row.dialog()) {
            EXPECT_TRUE(entries.contains(key)) << key;
        }
    }
}

TEST_F(RoomContentTest, EveryTaskScriptPlaysBubblesOfItsOwnTaskAndEveryVisitorGroupHasRows) {
    const auto tasks = shell::ConfigManager::GetStatic<cfg::PBKxTasks>(m_catalog);
    const auto characters = shell::ConfigManager::GetStatic<cfg::PBKxTaskCharacterDetails>(m_catalog);
    ASSERT_TRUE(tasks && characters);
    // Several rows can share a group, and a task names groups rather than rows, so one row is
    // enough to satisfy a task.
    std::set<int32_t> groups;
    for (const cfg::PBKxTaskCharacterDetail& row : characters->characterdetails()) {
        groups.insert(row.group());
    }
    for (const cfg::PBKxTask& task : tasks->tasks()) {
        for (int32_t group : task.appear_characters()) {
            EXPECT_TRUE(groups.contains(group)) << "task " << task.id() << " brings group " << group;
        }
        // A script is optional for a task in general; the limited room test below is stricter and
        // requires one.
        if (task.meta_play().empty()) {
            continue;
        }
        const auto script = m_catalog.LoadAssetAsync("MetaPlay/" + task.meta_play()).WaitForCompletion();
        ASSERT_NE(script, nullptr) << "task " << task.id() << " script " << task.meta_play();
        const auto bubbles = platform::ui::Json::parse(script->bytes).at("tasks");
        ASSERT_FALSE(bubbles.empty()) << task.meta_play();
        for (const auto& bubble : bubbles) {
            // Each bubble carries the id of its task, so a script copied from another task without
            // changing the ids fails here.
            EXPECT_EQ(bubble.at("taskID").get<int32_t>(), task.id()) << task.meta_play();
        }
    }
}

TEST_F(RoomContentTest, EveryLimitedRoomHasItsTasksItsTokenAndAShopThatFillsItsOffer) {
    const auto rooms = shell::ConfigManager::GetStatic<cfg::PBLimitedRoomData>(m_catalog);
    const auto shops = shell::ConfigManager::GetStatic<cfg::PBLimitedRoomShopData>(m_catalog);
    const auto goods = shell::ConfigManager::GetStatic<cfg::PBLimitedRoomShopItemData>(m_catalog);
    const auto tasks = shell::ConfigManager::GetStatic<cfg::PBKxTasks>(m_catalog);
    const auto storyRooms = shell::ConfigManager::GetStatic<cfg::PBKxRooms>(m_catalog);
    const auto items = shell::ConfigManager::GetStatic<cfg::PBItems>(m_catalog);
    ASSERT_TRUE(rooms && shops && goods && tasks && storyRooms && items);
    ASSERT_FALSE(rooms->limitedroom().empty());
    // Items are a map keyed by id; the lambda compares the keys one by one and serves the tokens,
    // rewards and offers below.
    const auto isItem = [&](int32_t id) {
        return std::any_of(items->items().begin(), items->items().end(),
                           [id](const cfg::PBItems::ItemsEntry& entry) { return entry.key() == id; });
    };
    for (const cfg::PBLimitedRoom& room : rooms->limitedroom()) {
        SCOPED_TRACE("limited room " + std::to_string(room.id()));
        const auto lists = schema::config::ParseLimitedRoomLists(room);
        // The row's lists are stored as text, and no value comes back when that text cannot be
        // parsed, so this has to stop the test before lists is used.
        ASSERT_TRUE(lists.has_value());
        ASSERT_FALSE(lists->tasks.empty());
        EXPECT_FALSE(lists->tokenNum.empty());
        EXPECT_TRUE(isItem(room.token())) << "token " << room.token();
        for (const schema::config::ItemCount& reward : lists->bonus) {
            EXPECT_TRUE(isItem(reward.itemId)) << "reward " << reward.itemId;
            EXPECT_GT(reward.count, 0);
        }
        // Strictly less, so a room that opens and ends at the same moment fails as well as one
        // with the times swapped.
        EXPECT_LT(schema::config::LimitedRoomTime(room.opentime()), schema::config::LimitedRoomTime(room.endtime()));
        for (int32_t taskId : lists->tasks) {
            // Limited rooms take their tasks from the same table as the story, and each task's
            // room has to be found among the story rooms.
            const auto task = std::find_if(tasks->tasks().begin(), tasks->tasks().end(),
                                           [&](const cfg::PBKxTask& row) { return row.id() == taskId; });
            ASSERT_NE(task, tasks->tasks().end()) << "task " << taskId;
            EXPECT_NE(schema::config::FindRoom(*storyRooms, task->room()), nullptr) << "task " << taskId;
            EXPECT_FALSE(task->meta_play().empty()) << "task " << taskId << " has no bubbles";
        }

        const cfg::PBLimitedRoomShop* shop = schema::config::FindLimitedRoomShop(*shops, room.id());
        ASSERT_NE(shop, nullptr);
        EXPECT_GT(shop->refreshitemnum(), 0);
        // Empty pieces are kept, so a doubled separator in the discount text reaches ParseDecimal
        // as an empty part instead of vanishing from the check.
        for (std::string_view part : schema::config::SplitKeepEmpty(shop->discount(), ';')) {
            EXPECT_TRUE(schema::config::ParseDecimal(part).has_value()) << "discount " << shop->discount();
        }
        int common = 0;
        for (const cfg::PBShopItem& offer : goods->shopitemdata()) {
            // An offer belongs to a shop through the limited room's id, the same id the shop row
            // was found by.
            if (offer.shop() != room.id()) {
                continue;
            }
            // Specials are left out of the count because they can be bought up. Three common
            // offers and five specials make eight rows, yet could fill only three cells in the
            // end.
            common += offer.special() == 0 ? 1 : 0;
            EXPECT_TRUE(isItem(offer.item())) << "offer " << offer.id() << " item " << offer.item();
            // price() holds the item id of the currency and not an amount; the amount comes from
            // ShopItemPrice, checked separately below.
            EXPECT_EQ(offer.price(), room.token()) << "offer " << offer.id() << " is paid in the room token";
            EXPECT_GT(offer.itemnum(), 0) << "offer " << offer.id();
            EXPECT_GT(schema::config::ShopItemPrice(offer), 0) << "offer " << offer.id();
        }
        EXPECT_GE(common, 4) << "the offer fills its four cells once every special is bought";
    }
}

} // namespace
} // namespace orvel::test
