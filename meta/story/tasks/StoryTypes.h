#pragma once
// The story's shared types: step and scene kinds, panel masks, analytics records and fixed ids. The task,
// group and chapter kinds and the table rules live with the tables (schema/config/StoryTables.h).

#include "schema/config/StoryTables.h"

#include <cstdint>
#include <string>

namespace orvel::meta::story::tasks {

namespace cfg = ::Orvel::Match3::Config;
using schema::config::ChapterStatus;
using schema::config::TaskGroupStatus;
using schema::config::TaskType;

enum class SceneActionType {
    Normal = 0,
    Dialog = 1,
    DialogImg = 2,
    Plot = 3,
    Anima = 4,
    Move = 5,
    Custom = 6,
    Stop = 7,
    Click = 8,
    Color = 9
};

// Which plot panels a step closes (bit flags).
enum ClosePlotUI : int32_t {
    ClosePlotComic = 1,
    ClosePlotTips = 2,
    ClosePlotGame = 4,
    ClosePlotChapterComplete = 8,
    ClosePlotAll = 15
};

// The page the task map opens on.
enum class TaskMapPage { Task = 0, Season = 1 };

// The opening task: preloaded at start-up, played at the hand-over to the main screen.
inline constexpr int32_t kStartTaskId = schema::config::kOpeningTaskId;
// Attribution events after "task_finish" for these tasks; the store review after this one.
inline constexpr int32_t kAttributionTaskA = 11101;
inline constexpr int32_t kAttributionTaskB = 11110;
inline constexpr int32_t kStoreReviewTaskId = 11108;
// The reward pop-up of a build task opens after this pause.
inline constexpr int64_t kBuildGiftPauseMs = 1000;
// The cheat's walk along next_group stops after this many groups (a cycle in the data).
inline constexpr int kCheatWalkLimit = 10000;

inline constexpr const char* kTaskMapPanel = "UI_TaskMap";
inline constexpr const char* kTaskRewardKey = "UI_taskreward";
inline constexpr const char* kRoomTransition = "UI_Transitions_001";

// "task_start" / "task_finish".
struct TaskEventData {
    int32_t task_id = 0;
    std::string action;
    int32_t star = 0; // the task's cost
};

// "meta": a plot skipped.
struct MetaEventData {
    int32_t story_id = 0;
    std::string action = "skip";
    int32_t auto_number = 0;
    int32_t skip_number = 0; // the step (from 1)
    std::string skip_id;     // the step's text key
    int64_t skip_time = 0;   // milliseconds since the plot began
    int32_t stay_time = 0;
};

} // namespace orvel::meta::story::tasks
