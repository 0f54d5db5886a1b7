#pragma once
// What the task bubbles and the bubble-task screen reach outside their library: the story's task manager
// and chain table, the player's stars and items, the catalog the bubbles come from, the room's furniture
// change and close action, the main screen's lack-of-star hint, the task map and the sounds. The
// composition root installs them once the managers exist; each empty slot does its stated default.
//
//   BubbleServices::Install({.tasks = &tasks, .chains = &chains, .player = &player, .catalog = &catalog});
//   BubbleServices::Install({});            // before the managers go
//
// Main thread only.

#include "platform/core/Task.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace Orvel::Match3::Config {
class PBKxTasksChains;
}
namespace orvel::platform {
class GameObject;
}
namespace orvel::platform::assets {
class AssetCatalog;
}
namespace orvel::platform::ui {
class Sprite;
}
namespace orvel::player {
class PlayerData;
}
namespace orvel::meta::story::tasks {
class TaskManager;
}

namespace orvel::meta::makeup::bubble {

struct BubbleServices {
    // Null: no task rows (bubbles of any kind), leaving cancels nothing.
    story::tasks::TaskManager* tasks = nullptr;
    // Null: no chain, so the screen shows no progress.
    const ::Orvel::Match3::Config::PBKxTasksChains* chains = nullptr;
    // Null: the player holds nothing, so no price can be paid.
    player::PlayerData* player = nullptr;
    // Where "UI/UIBubble" comes from; null: no bubble is made (its task is passed over).
    platform::assets::AssetCatalog* catalog = nullptr;
    // The room's furniture change of a task inside its flow, awaited; empty: the bubble task's installed one
    // (BubbleTask::SetFurnitureUpdate), else the task road's end hook.
    std::function<platform::Task<void>(int32_t taskId)> updateFurniture{};
    // The current room's close action (it re-opens its scene plot); empty: nothing.
    std::function<void()> closeRoomMetaAction;
    // The lack of a price (stars: token 0, else the token's item id) with the price's icon; empty: the main
    // screen's (UIKxMain::ShowLackOfPrice).
    std::function<void(int32_t token, std::shared_ptr<const platform::ui::Sprite> sprite, int32_t cost)>
        showLackOfStar{};
    // The task map on its task page; empty: UITaskMap::Enter(false).
    std::function<void()> enterTaskMap{};
    // A sound event on an object; empty: shell::SoundSystem.
    std::function<void(std::string_view event, platform::GameObject* emitter)> postSound{};

    static void Install(BubbleServices services);
    static const BubbleServices& Current();

    // The defaults above, applied.
    static void ShowLackOfStar(int32_t token, std::shared_ptr<const platform::ui::Sprite> sprite, int32_t cost);
    static void EnterTaskMap();
    static void PostSound(std::string_view event, platform::GameObject* emitter);
};

} // namespace orvel::meta::makeup::bubble
