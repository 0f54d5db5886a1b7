/*
 * Answers questions about story progress from the task, chain, group, plot and chapter tables.
 * TaskTable, TaskGroupIndex and PlotTable are indexes that hold pointers into the messages they
 * were built from, which must therefore outlive them unchanged. A group names a chain, the chain
 * lists task ids, and a task names a plot; group status and completion follow that path. Progress
 * comes in from the caller, and the one caller state changed here is the ChapterState handed to
 * AdvanceChapter.
 */
#include "schema/config/StoryTables.h"

#include "platform/core/Log.h"

#include <fmt/format.h>

#include <algorithm>

namespace orvel::schema::config {

namespace {

bool Complete(const std::function<bool(int32_t)>& taskComplete, int32_t taskId) {
    // Id 0 stands for no task and is never complete, so a chapter whose unlock is 0 counts as
    // locked.
    return taskId != 0 && taskComplete(taskId);
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

} // namespace

// ----- tasks -----

TaskTable::TaskTable(const cfg::PBKxTasks& tasks) : m_tasks(&tasks) {
    // One task with a limit of 0 closes the playable list for good: limits 1, 1, 0, 1 leave only
    // the first two. Lookup by id still covers the later rows, so GetTaskData can return a task
    // that AvailableTasks never offers.
    bool released = true;
    for (const auto& task : tasks.tasks()) {
        m_byId.emplace(task.id(), &task);
        released = released && task.task_limit() != 0;
        if (released) {
            m_playable.push_back(&task);
        }
    }
}

const cfg::PBKxTask* TaskTable::GetTaskData(int32_t id) const {
    const auto it = m_byId.find(id);
    return it == m_byId.end() ? nullptr : it->second;
}

std::vector<const cfg::PBKxTask*> TaskTable::AvailableTasks(const TaskProgress& progress) const {
    std::vector<const cfg::PBKxTask*> available;
    for (const cfg::PBKxTask* task : m_playable) {
        if (!progress.complete(task->id()) && TaskUnlocked(*task, progress)) {
            available.push_back(task);
        }
    }
    return available;
}

std::vector<const cfg::PBKxTask*> TaskTable::GetRoomTaskList(int32_t roomId) const {
    std::vector<const cfg::PBKxTask*> list;
    for (const auto& task : m_tasks->tasks()) {
        if (task.room() == roomId) {
            list.push_back(&task);
        }
    }
    return list;
}

bool TaskUnlocked(const cfg::PBKxTask& task, const TaskProgress& progress) {
    for (int32_t id : task.unlock()) {
        // An empty list leaves the task open from the start, but an entry of 0 keeps it locked,
        // whatever the progress.
        if (id == 0 || !progress.Done(id)) {
            return false;
        }
    }
    return true;
}

std::optional<int32_t> MetaPlayScript(const cfg::PBKxTask& task) {
    const auto n = ParseInt32(task.meta_play());
    if (!n || *n < 0) {
        return std::nullopt;
    }
    return n;
}

float PaintThreshold(const cfg::PBKxTask& task) {
    if (task.makeuppercent() <= 0) {
        return 0.9f;
    }
    return std::clamp(static_cast<float>(task.makeuppercent()) / 100.0f, 0.0f, 0.95f);
}

float MakeUpAnimationSeconds(const cfg::PBKxTask& task) {
    return task.makeupanimatime() <= 0 ? 2.0f : task.makeupanimatime();
}

std::string BubbleAddress(const cfg::PBKxTask& task) {
    return task.bubblename().empty() ? std::string(kDefaultBubble) : task.bubblename();
}

std::optional<std::pair<float, float>> ScaleReferencePoint(const google::protobuf::RepeatedField<float>& point,
                                                           float screenWidth, float screenHeight) {
    if (point.size() != 2) {
        return std::nullopt;
    }
    // Each axis is scaled on its own from a 2532 by 1170 reference: the point (1266, 585) on a
    // 1920 by 1080 screen becomes (960, 540), the middle of both.
    return std::pair{point.Get(0) * screenWidth / 2532.0f, point.Get(1) * screenHeight / 1170.0f};
}

int64_t StarsAfterCost(int64_t stars, int32_t cost) {
    return cost <= 0 ? stars : std::max<int64_t>(0, stars - cost);
}

const cfg::PBKxTasksChain* GetTaskChain(const cfg::PBKxTasksChains& chains, int32_t chainId) {
    const auto it = chains.taskchains().find(chainId);
    return it == chains.taskchains().end() ? nullptr : &it->second;
}

std::string MakeUpPanelName(const cfg::PBKxTasksChains& chains, const cfg::PBKxTask& task, bool limitedMakeUpEvent) {
    if (const cfg::PBKxTasksChain* chain = GetTaskChain(chains, task.chainid())) {
        return chain->panelname();
    }
    return limitedMakeUpEvent ? kLimitedMakeUpPanel : kStoryMakeUpPanel;
}

// Places the task within its phase and the phase among the task's known phases, giving 0 to 1.
// With three phases, and a task that is second of the three chain tasks in the second phase, a = 1
// and f = 1 / 2, so the result is 1.5 / 3 = 0.5.
double MakeUpProgress(const cfg::PBKxTask& task, const cfg::PBKxTasksChain& chain, const TaskTable& tasks,
                      const cfg::PBKxMakeUpEpisode& episodes) {
    std::vector<int32_t> cells;
    for (int32_t id : task.associationphase()) {
        if (episodes.makeupepisode().count(id) != 0) {
            cells.push_back(id);
        }
    }
    if (cells.empty()) {
        return 0;
    }
    const auto cell = std::find(cells.begin(), cells.end(), task.phase());
    const double a = cell == cells.end() ? 0 : static_cast<double>(cell - cells.begin());
    int index = 0;
    int size = 0;
    for (int32_t id : chain.taskid()) {
        const cfg::PBKxTask* row = tasks.GetTaskData(id);
        if (row == nullptr || row->phase() != task.phase()) {
            continue;
        }
        if (row->id() == task.id()) {
            index = size;
        }
        ++size;
    }
    // A phase with a single task would divide by 0 here, so its f stays at 0.
    const double f = size > 1 ? static_cast<double>(index) / (size - 1) : 0.0;
    return (a + f) / static_cast<double>(cells.size());
}

// ----- groups -----

std::optional<TaskGroupIndex> TaskGroupIndex::Build(const cfg::PBKxTaskGroups& groups,
                                                    const cfg::PBKxTasksChains& chains, std::string* error) {
    TaskGroupIndex index;
    index.m_groups = &groups;
    for (const auto& group : groups.taskgroups()) {
        // A repeated group id rejects the whole index, since a lookup could return only one of the
        // two; `error` may be null when the caller needs no text.
        if (!index.m_byId.emplace(group.group_id(), &group).second) {
            if (error) {
                *error = fmt::format("duplicate task group id {}", group.group_id());
            }
            return std::nullopt;
        }
        if (const cfg::PBKxTasksChain* chain = GetTaskChain(chains, group.chain_id())) {
            for (int32_t taskId : chain->taskid()) {
                index.m_byTask.emplace(taskId, &group);
            }
        }
    }
    return index;
}

const cfg::PBKxTaskGroup* TaskGroupIndex::GetTaskGroup(int32_t groupId) const {
    const auto it = m_byId.find(groupId);
    return it == m_byId.end() ? nullptr : it->second;
}

const cfg::PBKxTaskGroup* TaskGroupIndex::GetTaskGroupViaTask(int32_t taskId) const {
    const auto it = m_byTask.find(taskId);
    return it == m_byTask.end() ? nullptr : it->second;
}

std::vector<int32_t> GroupTasks(const cfg::PBKxTaskGroup& group, const cfg::PBKxTasksChains& chains) {
    const cfg::PBKxTasksChain* chain = GetTaskChain(chains, group.chain_id());
    if (chain == nullptr) {
        return {};
    }
    return {chain->taskid().begin(), chain->taskid().end()};
}

// Stops at the first incomplete task, so a group without tasks, or whose chain is not found,
// counts as done.
bool GroupDone(const cfg::PBKxTaskGroup& group, const cfg::PBKxTasksChains& chains, const TaskProgress& progress) {
    for (int32_t id : GroupTasks(group, chains)) {
        if (!progress.complete(id)) {
            return false;
        }
    }
    return true;
}

// Looks only at each group's last task, not at all of them as GroupDone does. Groups without tasks
// are never picked as unfinished, yet `last` remembers them, so a finished chapter returns its
// last group and a chapter with no groups returns null.
const cfg::PBKxTaskGroup* CurrentTaskGroup(const cfg::PBKxTaskGroups& groups, const cfg::PBKxTasksChains& chains,
                                           int32_t chapter, const TaskProgress& progress) {
    const cfg::PBKxTaskGroup* last = nullptr;
    for (const auto& group : groups.taskgroups()) {
        if (group.chapter() != chapter) {
            continue;
        }
        last = &group;
        const auto tasks = GroupTasks(group, chains);
        if (!tasks.empty() && !progress.complete(tasks.back())) {
            return &group;
        }
    }
    return last;
}

TaskGroupStatus GroupStatus(const cfg::PBKxTaskGroup& group, const cfg::PBKxTasksChains& chains,
                            const TaskProgress& progress, int32_t currentGroupId) {
    if (GroupDone(group, chains, progress)) {
        return TaskGroupStatus::Done;
    }
    return group.group_id() == currentGroupId ? TaskGroupStatus::Running : TaskGroupStatus::Lock;
}

// Adds up the subgroup sizes until the sum passes the zero-based position: with sizes 3 and 2,
// positions 0 to 2 give 0, positions 3 and 4 give 1, and 5 gives -1.
int SubGroupOf(const cfg::PBKxTaskGroup& group, int position) {
    int sum = 0;
    for (int i = 0; i < group.tasksubgroup_size(); ++i) {
        sum += group.tasksubgroup(i);
        if (sum > position) {
            return i;
        }
    }
    return -1;
}

const cfg::PBKxTaskGift* GroupGift(const cfg::PBKxTaskGifts& gifts, const cfg::PBKxTaskGroup& group) {
    if (group.gift_id() <= 0) {
        return nullptr;
    }
    const auto it = gifts.taskgifts().find(group.gift_id());
    return it == gifts.taskgifts().end() ? nullptr : &it->second;
}

std::vector<ItemCount> TaskGiftItems(const cfg::PBKxTaskGift& gift) {
    std::vector<ItemCount> items;
    for (const std::string& entry : gift.items()) {
        items.push_back(ParseIdAndNum(entry));
    }
    return items;
}

// ----- plots -----

PlotTable::PlotTable(const cfg::PBKxPlots& plots) {
    for (const auto& step : plots.plots()) {
        // Rows that share an id are the steps of one plot and keep their table order, which gives
        // the step positions of SkipTarget and PhotoStepIndices their meaning.
        m_byId[step.id()].push_back(&step);
    }
}

std::vector<const cfg::PBKxPlot*> PlotTable::Steps(int32_t plotId) const {
    const auto it = m_byId.find(plotId);
    return it == m_byId.end() ? std::vector<const cfg::PBKxPlot*>{} : it->second;
}

bool IsReactionStep(const cfg::PBKxPlot& step) {
    return step.type() == cfg::EKxPlotType_pop_text || step.type() == cfg::EKxPlotType_pop_dialog ||
           step.type() == cfg::EKxPlotType_pop_dialog_2;
}

bool IsReactionPlot(const std::vector<const cfg::PBKxPlot*>& steps) {
    return !steps.empty() && IsReactionStep(*steps.front());
}

int SkipTarget(const std::vector<const cfg::PBKxPlot*>& steps, int current) {
    // Searches backwards, so the last chapter_complete step after `current` wins. The size is cast
    // to int before 1 is taken off: an empty list then starts at -1 and the loop does not run.
    for (int i = static_cast<int>(steps.size()) - 1; i > current; --i) {
        if (steps[i]->type() == cfg::EKxPlotType_chapter_complete) {
            return i;
        }
    }
    return -1;
}

bool ShowsSkipButton(int32_t plotId) {
    return plotId != 111011 && plotId != 210004;
}

bool IsPhotoStep(const cfg::PBKxPlot& step) {
    return step.type() == cfg::EKxPlotType_game && StartsWith(step.ui(), "ui_plot_camera");
}

// Positions count from 1, so a photo progress of 0 reaches none of them: photo steps at indexes 1
// and 3 give 2 and 4. GroupCompletion compares these with the value of `photoProgress`.
std::vector<int> PhotoStepIndices(const std::vector<const cfg::PBKxPlot*>& steps) {
    std::vector<int> indices;
    for (size_t i = 0; i < steps.size(); ++i) {
        if (IsPhotoStep(*steps[i])) {
            indices.push_back(static_cast<int>(i) + 1);
        }
    }
    return indices;
}

int32_t PhotoCost(const cfg::PBKxTasks& tasks, int32_t plotId) {
    for (const auto& task : tasks.tasks()) {
        if (task.dialogue_id() == plotId) {
            return task.cost();
        }
    }
    return kDefaultPhotoCost;
}

std::vector<std::string> PreloadPanels(const std::vector<const cfg::PBKxPlot*>& steps) {
    std::vector<std::string> names;
    const auto add = [&names](const std::string& name) {
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) {
            names.push_back(name);
        }
    };
    for (const cfg::PBKxPlot* step : steps) {
        if (step->type() == cfg::EKxPlotType_comic || step->type() == cfg::EKxPlotType_game) {
            add(step->ui());
            add(step->transition());
        }
    }
    return names;
}

float StickSeconds(const cfg::PBKxPlot& step) {
    return step.stick_duration() <= 0 ? 2.0f : step.stick_duration();
}

float ShowSeconds(const cfg::PBKxPlot& step) {
    if (step.show_duration() > 0) {
        return step.show_duration();
    }
    const float stick = StickSeconds(step);
    // With the default stick time of 2 seconds, a pop_text step shows for 2 seconds and any other
    // for 3 * 2 + 1 = 7.
    return step.type() == cfg::EKxPlotType_pop_text ? stick : 3.0f * stick + 1.0f;
}

// "prefab:hero@idle@red" gives asset "Plot/hero", animation "idle" and skin "red". "prefab:hero"
// is Invalid because the animation is required, and a value without the prefix is a picture. Only
// exactly three parts set a skin.
SlotValue ParseSlotValue(std::string_view value) {
    SlotValue slot;
    if (value.empty()) {
        return slot;
    }
    constexpr std::string_view kPrefab = "prefab:";
    if (!StartsWith(value, kPrefab)) {
        slot.kind = SlotValue::Kind::Picture;
        slot.asset = "Plot/" + std::string(value);
        return slot;
    }
    const auto parts = SplitKeepEmpty(value.substr(kPrefab.size()), '@');
    if (parts.size() < 2 || parts[0].empty() || parts[1].empty()) {
        slot.kind = SlotValue::Kind::Invalid;
        return slot;
    }
    slot.kind = SlotValue::Kind::Skeleton;
    slot.asset = "Plot/" + std::string(parts[0]);
    slot.animation = std::string(parts[1]);
    if (parts.size() == 3) {
        slot.skin = std::string(parts[2]);
    }
    return slot;
}

PlotBackground ParsePlotBackground(std::string_view value) {
    constexpr std::string_view kPrefab = "prefab:";
    if (value.empty()) {
        return {};
    }
    if (StartsWith(value, kPrefab)) {
        return {PlotBackground::Kind::Animated, "Plot/" + std::string(value.substr(kPrefab.size()))};
    }
    return {PlotBackground::Kind::Picture, "Plot/" + std::string(value)};
}

// Counts a task as one unit, except that a task other than Build or MakeUp with photo steps counts
// one unit per photo. A finished Build task plus a task with photos at steps 2 and 5 and a photo
// progress of 2 gives 2 done of 3 units.
double GroupCompletion(const cfg::PBKxTaskGroup& group, const cfg::PBKxTasksChains& chains, const TaskTable& tasks,
                       const PlotTable& plots, const TaskProgress& progress,
                       const std::function<int32_t(int32_t)>& photoProgress) {
    int units = 0;
    int done = 0;
    for (int32_t id : GroupTasks(group, chains)) {
        const cfg::PBKxTask* task = tasks.GetTaskData(id);
        const bool taskDone = progress.Done(id);
        const int type = task == nullptr ? 0 : task->tasktype();
        if (task != nullptr && type != static_cast<int>(TaskType::Build) &&
            type != static_cast<int>(TaskType::MakeUp)) {
            const auto photos = PhotoStepIndices(plots.Steps(task->dialogue_id()));
            if (!photos.empty()) {
                const int32_t taken = photoProgress(task->dialogue_id());
                for (int index : photos) {
                    ++units;
                    done += progress.complete(id) || taken >= index ? 1 : 0;
                }
                continue;
            }
        }
        ++units;
        done += taskDone ? 1 : 0;
    }
    return units == 0 ? 0.0 : static_cast<double>(done) / units;
}

// ----- chapters -----

bool IsComingSoon(const cfg::ChapterInfo& chapter) {
    return chapter.dialogue_id().empty();
}

const cfg::ChapterInfo* LastPlayableChapter(const cfg::PBKxChapter& chapters) {
    const int n = chapters.chapters_size();
    // The last row is taken as the one past the playable chapters, so at least two rows are
    // needed.
    return n < 2 ? nullptr : &chapters.chapters(n - 2);
}

const cfg::ChapterInfo* FindChapter(const cfg::PBKxChapter& chapters, int32_t chapterId) {
    for (const auto& chapter : chapters.chapters()) {
        if (chapter.id() == chapterId) {
            return &chapter;
        }
    }
    return nullptr;
}

// A chapter is unlocked when its unlock task is complete and finished when the next one is
// unlocked; the last has no successor and is finished by its own unlock. With four chapters and
// only the first two unlock tasks complete, the first is done and the second is current.
ChapterState ComputeChapterState(const cfg::PBKxChapter& chapters, const std::function<bool(int32_t)>& taskComplete) {
    ChapterState state;
    const int n = chapters.chapters_size();
    if (n == 0) {
        return state;
    }
    const auto unlocked = [&](int i) { return Complete(taskComplete, chapters.chapters(i).unlock()); };
    const auto finished = [&](int i) { return i + 1 < n ? unlocked(i + 1) : unlocked(i); };
    // Starting value, kept if the loop finds no chapter that is unlocked and unfinished: the first
    // chapter while it is locked, else the last but one, or the only one.
    state.current = !unlocked(0) ? chapters.chapters(0).id() : chapters.chapters(std::max(0, n - 2)).id();
    for (int i = 0; i < n; ++i) {
        if (finished(i)) {
            state.done.insert(chapters.chapters(i).id());
        } else if (unlocked(i)) {
            state.current = chapters.chapters(i).id();
        }
    }
    return state;
}

ChapterStatus StatusOf(const ChapterState& state, int32_t chapterId) {
    // Done wins over running, since the current chapter can also be in the done set when nothing
    // playable follows.
    if (state.done.count(chapterId) != 0) {
        return ChapterStatus::Done;
    }
    return chapterId == state.current ? ChapterStatus::Running : ChapterStatus::Lock;
}

ChapterAdvance AdvanceChapter(const cfg::PBKxChapter& chapters, ChapterState& state, int32_t completedTaskId) {
    ChapterAdvance advance;
    const int n = chapters.chapters_size();
    if (n == 0) {
        return advance;
    }
    // Completing the first chapter's own unlock task finishes nothing; it only arms the cartoon,
    // so this returns before the test for the next chapter.
    if (state.current == 1 && completedTaskId == chapters.chapters(0).unlock()) {
        advance.armOpeningCartoon = true;
        return advance;
    }
    // Chapter ids serve as row positions counted from 1, so they must run from 1 to n in table
    // order. On the last chapter the clamp gives the current id back and the call ends without a
    // change.
    const int32_t next = std::clamp(state.current + 1, 1, n);
    if (next == state.current || state.done.count(next) != 0) {
        return advance;
    }
    const cfg::ChapterInfo& nextRow = chapters.chapters(next - 1);
    if (completedTaskId != nextRow.unlock()) {
        return advance;
    }
    // `current` is recorded and logged before it moves on. If the next chapter is still to come,
    // the old one is done but stays current.
    state.done.insert(state.current);
    advance.finished = state.current;
    platform::log::Info("Complete Chapter : {}", state.current);
    if (!IsComingSoon(nextRow)) {
        state.current = next;
        advance.moved = true;
    }
    return advance;
}

const cfg::ChapterSeasonInfo* SeasonOfChapter(const cfg::PBKxChapterSeason& seasons, int32_t chapterId) {
    for (const auto& season : seasons.seasons()) {
        if (std::find(season.content().begin(), season.content().end(), chapterId) != season.content().end()) {
            return &season;
        }
    }
    return nullptr;
}

} // namespace orvel::schema::config
