#pragma once
// What the task map and its season page reach outside their library: the panel manager, the story's
// managers, the season table, the unlock-effect records and the room review. The composition root installs
// them once the managers exist; each empty slot does its stated default.
//
//   TaskMapServices::Install({.panels = &ui, .tasks = &tasks, .chapters = &chapters, .plots = &plots,
//                             .player = &player, .seasons = &seasonTable});
//   UITaskMap::Enter(true);              // the main screen's task button
//   TaskMapServices::Install({});        // before the managers go
//
// Main thread only.

#include "meta/story/tasks/StoryTypes.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvel::player {
class PlayerData;
}
namespace orvel::ui {
class UIManager;
}
namespace orvel::meta::story::tasks {
class ChapterManager;
class PlotManager;
class TaskManager;
} // namespace orvel::meta::story::tasks

namespace orvel::meta::story::taskmap {

namespace cfg = ::Orvel::Match3::Config;

struct TaskMapServices {
    using Items = std::vector<std::pair<int32_t, int32_t>>;

    // Null: nothing opens (Enter logs one line).
    ui::UIManager* panels = nullptr;
    // Null: the map shows no groups and no task runs from it.
    tasks::TaskManager* tasks = nullptr;
    tasks::ChapterManager* chapters = nullptr;
    // Null: highlight replays do nothing.
    tasks::PlotManager* plots = nullptr;
    // Null: no task counts as complete, no gift as taken.
    player::PlayerData* player = nullptr;
    // Null: the season page has no seasons.
    const cfg::PBKxChapterSeason* seasons = nullptr;
    // The group gift table; null: no card shows a gift box.
    const cfg::PBKxTaskGifts* gifts = nullptr;

    // The chapter whose unlock effect (bit 4 season page, 8 task-map cartoon) waits to be shown; empty: none.
    std::function<std::optional<int32_t>(int32_t bit)> findUnlockEffect;
    // The effect was shown; empty: nothing.
    std::function<void(int32_t chapterId, int32_t bit)> clearUnlockEffect;
    // The reward pop-up of a claimed group gift, titled "UI_taskreward"; empty: the panel "UI_Reward".
    std::function<void(const Items& items)> showReward{};
    // A preview of a gift not claimable yet; empty: a toast with the items' count.
    std::function<void(const Items& items)> previewGift{};
    // A sound event; empty: shell::SoundSystem on the global sound object.
    std::function<void(std::string_view event)> postSound{};
    // A toast with the text of a "Match3" key; empty: the panel manager's toast.
    std::function<void(std::string_view key)> showTip{};
    // `RoomManager.ReviewRoomState(firstTask, true)`: the room as the group's build tasks left it; empty: nothing.
    std::function<void(int32_t firstTaskId)> reviewRoomState;
    // Back to the player's room: `EnterRoom(PlayerData.Room, ...)`, then `InitRoomState(true)`; empty: nothing.
    std::function<void()> restoreRoom;
    // Opens a link through the hyperlink allow-list; false when refused. Empty: shell::OpenHyperlink.
    std::function<bool(std::string_view url)> openLink{};
    // The game's page in the social app (a build setting); empty: "Go" only closes.
    std::string socialPageLink;

    static void Install(TaskMapServices services);
    static const TaskMapServices& Current();

    // The defaults above, applied.
    static std::optional<int32_t> FindUnlockEffect(int32_t bit);
    static void ClearUnlockEffect(int32_t chapterId, int32_t bit);
    static void ShowReward(const Items& items);
    static void PreviewGift(const Items& items);
    static void PostSound(std::string_view event);
    static void ShowTip(std::string_view key);
    static bool OpenLink(std::string_view url);
    static bool IsTaskComplete(int32_t taskId);
};

} // namespace orvel::meta::story::taskmap
