#pragma once
// The story tables: task and chain indices, the released and available tasks, make-up step settings and
// progress, task groups, group gifts and completion, chapters and seasons, plot steps and their texts.

#include "schema/config/TableText.h"

#include "PBKxChapter.pb.h"
#include "PBKxPlot.pb.h"
#include "PBKxTask.pb.h"
#include "PBKxTaskGroupMap.pb.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace orvel::schema::config {

namespace cfg = ::Orvel::Match3::Config;

// A task's progress as the rules read it: complete (recorded) and running (begun, not finished).
struct TaskProgress {
    std::function<bool(int32_t)> complete = [](int32_t) { return false; };
    std::function<bool(int32_t)> running = [](int32_t) { return false; };
    bool Done(int32_t taskId) const { return complete(taskId) && !running(taskId); }
};

// ===== tasks and chains =====

enum class TaskType { Build = 1, MakeUp = 2, Story = 3 };

inline constexpr int32_t kOpeningTaskId = 11100;
inline constexpr const char* kDefaultBubble = "UI/UIBubble";
inline constexpr const char* kStoryMakeUpPanel = "UI_KxMetaMakeUpPlayPanel";
inline constexpr const char* kLimitedMakeUpPanel = "UI_KxMetaMakeUpPlayPanel_limitmakeup";

// Views over a table keep pointers into it: the table must outlive the view.
class TaskTable {
public:
    explicit TaskTable(const cfg::PBKxTasks& tasks);
    explicit TaskTable(const cfg::PBKxTasks&& tasks) = delete;

    // The first row of an id, or null.
    const cfg::PBKxTask* GetTaskData(int32_t id) const;
    // The released rows: those before the first row whose task_limit is 0.
    const std::vector<const cfg::PBKxTask*>& Playable() const { return m_playable; }
    // Released rows that are not complete and whose prerequisites are all complete and not running.
    std::vector<const cfg::PBKxTask*> AvailableTasks(const TaskProgress& progress) const;
    // Rows whose room is the id, in table order.
    std::vector<const cfg::PBKxTask*> GetRoomTaskList(int32_t roomId) const;
    const cfg::PBKxTasks& Table() const { return *m_tasks; }

private:
    const cfg::PBKxTasks* m_tasks;
    std::unordered_map<int32_t, const cfg::PBKxTask*> m_byId;
    std::vector<const cfg::PBKxTask*> m_playable;
};

// Prerequisites: none listed, or every one complete and not running (0 is never complete).
bool TaskUnlocked(const cfg::PBKxTask& task, const TaskProgress& progress);
// The bubble script number of "MetaPlay/<n>", or nothing when meta_play is empty or not a number.
std::optional<int32_t> MetaPlayScript(const cfg::PBKxTask& task);
// Painting completes above this share: makeupPercent / 100 clamped to 0..0.95, 0.9 when 0 or less.
float PaintThreshold(const cfg::PBKxTask& task);
// Seconds the make-up animation object plays: makeupanimatime, 2 when 0 or less.
float MakeUpAnimationSeconds(const cfg::PBKxTask& task);
// The bubble object's address: bubblename, "UI/UIBubble" when empty.
std::string BubbleAddress(const cfg::PBKxTask& task);
// A reference-screen point (2532 x 1170) scaled to the screen; nothing unless the list holds exactly two.
std::optional<std::pair<float, float>> ScaleReferencePoint(const google::protobuf::RepeatedField<float>& point,
                                                           float screenWidth, float screenHeight);
// Stars after paying a task: max(0, stars - cost); a cost of 0 or less pays nothing.
int64_t StarsAfterCost(int64_t stars, int32_t cost);

const cfg::PBKxTasksChain* GetTaskChain(const cfg::PBKxTasksChains& chains, int32_t chainId);
// The make-up panel of a task: its chain's panelName, or the story / limited-event default when the chain
// is missing.
std::string MakeUpPanelName(const cfg::PBKxTasksChains& chains, const cfg::PBKxTask& task, bool limitedMakeUpEvent);

// The make-up screen's progress (a + f) / c over the task's episode cells (ids of associationPhase that
// have an episode row): a cells before the task's phase cell, f its place among the chain's tasks of that
// phase over (their count - 1). 0 without cells.
double MakeUpProgress(const cfg::PBKxTask& task, const cfg::PBKxTasksChain& chain, const TaskTable& tasks,
                      const cfg::PBKxMakeUpEpisode& episodes);

// ===== task groups and gifts =====

enum class TaskGroupStatus { Done = 0, Running = 1, Lock = 2 };

class TaskGroupIndex {
public:
    // Fails (nothing, `error` set) when two groups share a group_id.
    static std::optional<TaskGroupIndex> Build(const cfg::PBKxTaskGroups& groups, const cfg::PBKxTasksChains& chains,
                                               std::string* error = nullptr);
    static std::optional<TaskGroupIndex> Build(const cfg::PBKxTaskGroups&& groups, const cfg::PBKxTasksChains& chains,
                                               std::string* error = nullptr) = delete;

    const cfg::PBKxTaskGroup* GetTaskGroup(int32_t groupId) const;
    // Through the task-to-group index: the first group (table order) whose chain holds the task.
    const cfg::PBKxTaskGroup* GetTaskGroupViaTask(int32_t taskId) const;
    const cfg::PBKxTaskGroups& Table() const { return *m_groups; }

private:
    const cfg::PBKxTaskGroups* m_groups = nullptr;
    std::unordered_map<int32_t, const cfg::PBKxTaskGroup*> m_byId;
    std::unordered_map<int32_t, const cfg::PBKxTaskGroup*> m_byTask;
};

// The tasks of a group (its chain's list), empty when the chain is missing.
std::vector<int32_t> GroupTasks(const cfg::PBKxTaskGroup& group, const cfg::PBKxTasksChains& chains);
// Every task of the chain complete (an empty or missing chain counts as done).
bool GroupDone(const cfg::PBKxTaskGroup& group, const cfg::PBKxTasksChains& chains, const TaskProgress& progress);
// The chapter's current group: the first (table order) whose chain's last task is not complete, else the
// chapter's last group; null when the chapter has no group.
const cfg::PBKxTaskGroup* CurrentTaskGroup(const cfg::PBKxTaskGroups& groups, const cfg::PBKxTasksChains& chains,
                                           int32_t chapter, const TaskProgress& progress);
TaskGroupStatus GroupStatus(const cfg::PBKxTaskGroup& group, const cfg::PBKxTasksChains& chains,
                            const TaskProgress& progress, int32_t currentGroupId);
// The sub-group holding chain position `position` (from 0): the index where the running sum of
// taskSubGroup first exceeds it, or -1 (no sub-groups, or past their sum).
int SubGroupOf(const cfg::PBKxTaskGroup& group, int position);
// The gift box of a group: gift_id above 0 with a row, else null.
const cfg::PBKxTaskGift* GroupGift(const cfg::PBKxTaskGifts& gifts, const cfg::PBKxTaskGroup& group);
// Each "id:count" entry of a gift, in order.
std::vector<ItemCount> TaskGiftItems(const cfg::PBKxTaskGift& gift);

// ===== plots =====

inline constexpr int32_t kDefaultPhotoCost = 300;

class PlotTable {
public:
    explicit PlotTable(const cfg::PBKxPlots& plots);
    explicit PlotTable(const cfg::PBKxPlots&& plots) = delete;
    // The steps of a plot: every row with the id, in table order.
    std::vector<const cfg::PBKxPlot*> Steps(int32_t plotId) const;
    bool HasPlot(int32_t plotId) const { return m_byId.count(plotId) != 0; }

private:
    std::unordered_map<int32_t, std::vector<const cfg::PBKxPlot*>> m_byId;
};

// A plot whose first step is a reaction message goes whole to the message presenter.
bool IsReactionPlot(const std::vector<const cfg::PBKxPlot*>& steps);
bool IsReactionStep(const cfg::PBKxPlot& step);
// After a skip at step `current` (from 0): the last chapter_complete step after it, or -1 (the plot ends).
int SkipTarget(const std::vector<const cfg::PBKxPlot*>& steps, int current);
// Plots 111011 and 210004 show no skip button.
bool ShowsSkipButton(int32_t plotId);
// Game steps whose panel name begins "ui_plot_camera".
bool IsPhotoStep(const cfg::PBKxPlot& step);
// Step indices (from 1) of the photo steps.
std::vector<int> PhotoStepIndices(const std::vector<const cfg::PBKxPlot*>& steps);
// Stars a photo of the plot needs: the cost of the first task whose after-plot it is, else 300.
int32_t PhotoCost(const cfg::PBKxTasks& tasks, int32_t plotId);
// Panels loaded ahead: distinct non-empty ui and transition names of comic and game steps, first seen first.
std::vector<std::string> PreloadPanels(const std::vector<const cfg::PBKxPlot*>& steps);
// Reaction message times: stick 2 when 0 or less; show = stick for pop_text, 3 x stick + 1 otherwise, when
// 0 or less.
float StickSeconds(const cfg::PBKxPlot& step);
float ShowSeconds(const cfg::PBKxPlot& step);

struct SlotValue {
    enum class Kind { Hidden, Picture, Skeleton, Invalid };
    Kind kind = Kind::Hidden;
    std::string asset; // "Plot/..." address
    std::string animation;
    std::string skin; // the asset's own default skin when empty
};
// "" hidden; "prefab:asset@animation[@skin]" a skeletal character (the skin only with exactly three
// parts); anything else the picture "Plot/" + value. "prefab:" without an animation is invalid.
SlotValue ParseSlotValue(std::string_view value);

struct PlotBackground {
    enum class Kind { None, Animated, Picture };
    Kind kind = Kind::None;
    std::string address;
};
// Comic and animation steps: "" none, "prefab:name" the animated "Plot/name", else the picture "Plot/" + value.
PlotBackground ParsePlotBackground(std::string_view value);

// Group completion: done units over all units of the chain. Build and make-up tasks are one unit; other
// tasks one unit unless their after-plot has photo steps, then one unit per photo step, done when the task
// is complete or the photo progress of the plot reaches the step. `photoProgress` gives a plot's stored
// step index.
double GroupCompletion(const cfg::PBKxTaskGroup& group, const cfg::PBKxTasksChains& chains, const TaskTable& tasks,
                       const PlotTable& plots, const TaskProgress& progress,
                       const std::function<int32_t(int32_t)>& photoProgress);

// ===== chapters and seasons =====

enum class ChapterStatus { Done = 0, Running = 1, Lock = 2 };

struct ChapterState {
    int32_t current = 0;
    std::set<int32_t> done;
};

// The coming-soon placeholder: no highlight plots.
bool IsComingSoon(const cfg::ChapterInfo& chapter);
// The second-to-last row (the last playable chapter), or null with fewer than two rows.
const cfg::ChapterInfo* LastPlayableChapter(const cfg::PBKxChapter& chapters);
const cfg::ChapterInfo* FindChapter(const cfg::PBKxChapter& chapters, int32_t chapterId);
// The state at load: row i is unlocked when its unlock task is complete and finished when row i + 1's is
// (the last row compares with itself); the current chapter starts as the first row when its unlock task is
// not complete, else the second-to-last, then every unlocked, unfinished row becomes current in turn.
ChapterState ComputeChapterState(const cfg::PBKxChapter& chapters, const std::function<bool(int32_t)>& taskComplete);
ChapterStatus StatusOf(const ChapterState& state, int32_t chapterId);

struct ChapterAdvance {
    bool armOpeningCartoon = false; // chapter 1's own unlock task completed
    int32_t finished = 0;           // chapter recorded done now (0 = none)
    bool moved = false;             // the story moved to a new current chapter
};
// A completed story task: moves the story on when it is the unlock task of the next chapter.
ChapterAdvance AdvanceChapter(const cfg::PBKxChapter& chapters, ChapterState& state, int32_t completedTaskId);

// The season whose content lists the chapter first, or null.
const cfg::ChapterSeasonInfo* SeasonOfChapter(const cfg::PBKxChapterSeason& seasons, int32_t chapterId);

} // namespace orvel::schema::config
