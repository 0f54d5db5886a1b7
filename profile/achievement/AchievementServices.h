#pragma once
// What the collections need of their neighbours, installed by the achievement composition; an empty field
// answers "nothing" (no task complete, no panel manager, no guild, no reward pop-up).
//
//   AchievementServices::Install({.panels = [&] { return &panels; }, .taskComplete = ...});
//   AchievementServices::Install({});                     // before those neighbours go
//
// Main thread only.

#include "platform/core/Task.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Orvel::Match3::Config {
class PBItem;
}
namespace orvel::meta::makeup::looks {
class MakeUpToolManager;
}
namespace orvel::ui {
class UIManager;
}

namespace orvel::profile::achievement {

struct AchievementServices {
    std::function<ui::UIManager*()> panels{};
    // Whether a story task is complete (TaskManager.IsTaskComplete).
    std::function<bool(int32_t taskId)> taskComplete{};
    // The claim flow's pop-up of items the controller has granted and saved already; completes when it has
    // closed. Empty: nothing is shown.
    std::function<platform::Task<void>(std::vector<int32_t> ids, std::vector<int32_t> counts)> show{};
    // The player's guild (0: none) and the guild chat's suit message (type 6, the suit id as its text);
    // `accepted` runs with the server's verdict. Both empty until the guild is in the program.
    std::function<int64_t()> guildId{};
    std::function<void(int64_t guildId, int32_t suitId, std::function<void(bool accepted)> accepted)> sendSuitMessage{};
    // The make-up tool pool the suit figures borrow from.
    std::function<meta::makeup::looks::MakeUpToolManager*()> toolPool{};
    // Routes to where things are got: the task map at a chapter, an item's access, a room's build review.
    std::function<void(int32_t chapter)> openTaskMap{};
    std::function<void(const ::Orvel::Match3::Config::PBItem& item)> directToAccess{};
    std::function<void(int32_t firstTask)> openBuildReview{};
    static void Install(AchievementServices services);
    static const AchievementServices& Current();
};

} // namespace orvel::profile::achievement
