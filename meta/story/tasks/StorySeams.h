#pragma once
// What the story's managers call in the screens, rooms and services above them. Each seam's methods do
// nothing by default (a screen that is not there yet ends its wait at once with "not played"); the layer
// that implements them is installed by the composition root. An empty seam is served by a stand-in that
// logs once.
//
//   RecordingStorySeams fakes;                 // a test's fakes
//   StorySeams seams{.rooms = &fakes, .metaPlay = &fakes};
//   TaskManager tasks({.tables = tables, .player = player, .seams = seams});
//
// Waits are platform Tasks; the runner races each against its flow's cancellation, so a screen that never
// completes its task is left behind when the flow is stopped.

#include "meta/story/tasks/StoryTypes.h"
#include "platform/core/Task.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace orvel::meta::story::tasks {

class PlotContext;

// Analytics records of the story.
class IStoryAnalytics {
public:
    virtual ~IStoryAnalytics() = default;
    virtual void TaskEvent(std::string_view name, const TaskEventData& data) {}
    virtual void MetaEvent(const MetaEventData& data) {}
    virtual void AdjustEvent(int32_t taskId) {}
    virtual void UploadUserData() {}
};

// The rooms: the current room, entering one, furniture changes.
class IStoryRooms {
public:
    virtual ~IStoryRooms() = default;
    virtual int32_t CurrentRoom() const { return 0; }
    // A task's room, behind the room transition.
    virtual platform::Task<void> EnterRoom(int32_t roomId) { return platform::Task<void>::CompletedTask(); }
    // A plot step's room, under the plot's own cover.
    virtual platform::Task<void> EnterPlotRoom(int32_t roomId) { return EnterRoom(roomId); }
    // The room camera back at its start (before each task).
    virtual void ResetRoomCamera() {}
    // The room's review timeline, ended after its duration (a built chain's end); at once without one.
    virtual platform::Task<void> ReviewInTask() { return platform::Task<void>::CompletedTask(); }
    // The furniture of a finished task appears (the room's hook when no bubble screen changed it).
    virtual void OnFurnitureUpdate(const cfg::PBKxTask& task) {}
    virtual void DestroyScenePlot(std::string_view name) {}
    virtual void HideCharacters(const cfg::PBKxTask& task) {}
};

// What a play screen reports at its end.
struct PlayResult {
    bool played = false;           // false: the player left, the task stays unrecorded
    bool furnitureUpdated = false; // the screen changed the furniture itself
};

// The bubble play of build and story tasks ("MetaPlay/<n>").
class IMetaPlayScreen {
public:
    virtual ~IMetaPlayScreen() = default;
    virtual bool Available() const { return false; }
    virtual platform::Task<PlayResult> Play(const cfg::PBKxTask& task) {
        return platform::Task<PlayResult>::FromResult({});
    }
    // The screen's exit button (off while the room's review plays).
    virtual void EnableExitButton(bool enabled) {}
    virtual void Close() {}
};

// The make-up panel of make-up tasks: it finishes, pays and settles the task itself.
class IMakeUpPlayPanel {
public:
    virtual ~IMakeUpPlayPanel() = default;
    virtual bool Available() const { return false; }
    virtual platform::Task<PlayResult> Play(std::string_view panelName, const cfg::PBKxTask& task) {
        return platform::Task<PlayResult>::FromResult({});
    }
    // Closes the panel kept under its own name.
    virtual void Close(std::string_view panelName) {}
};

// The limited room's screen: it plays a room task's bubbles ("MetaPlay/<n>"), paid in the room's token.
class ILimitedRoomScreen {
public:
    virtual ~ILimitedRoomScreen() = default;
    virtual bool Available() const { return false; }
    virtual bool IsLoaded() const { return false; }
    virtual platform::Task<void> Open() { return platform::Task<void>::CompletedTask(); }
    virtual void Show() {}
    virtual void Hide() {}
    virtual void RefreshUI() {}
    // The task's bubbles with its id, cost and target text; ends when every bubble was played.
    virtual platform::Task<PlayResult> Play(const cfg::PBKxTask& task) {
        return platform::Task<PlayResult>::FromResult({});
    }
    virtual void Close() {}
};

// The story's screens: the task map, the reward pop-up, the hint, the season page and the unlock effects.
class IStoryScreens {
public:
    virtual ~IStoryScreens() = default;
    virtual platform::Task<void> ShowTaskReward(std::span<const std::pair<int32_t, int32_t>> items) {
        return platform::Task<void>::CompletedTask();
    }
    virtual void SetHintTask(int32_t taskId) {}
    virtual void OpenSeasonPage() {}
    // ORs an unlock-effect bit into the chapter's record (4 season page, 8 task-map cartoon).
    virtual void RecordUnlockEffect(int32_t chapterId, int32_t bit) {}
    virtual void HideTaskMap() {}
    virtual void CloseTaskMap() {}
    virtual void ShowTaskMap() {}
    // Tutorials that wait for a finished task.
    virtual void OnTaskFinished(const cfg::PBKxTask& task) {}
};

// The plot panels: the step players, transitions and reaction messages.
class IPlotPresenter {
public:
    virtual ~IPlotPresenter() = default;
    // A plot of reaction messages goes whole to the reaction presenter.
    virtual void ShowReactions(std::span<const cfg::PBKxPlot* const> steps) {}
    virtual bool IsTransitionOpen() const { return false; }
    virtual platform::Task<void> OpenTransition(std::string_view name) { return platform::Task<void>::CompletedTask(); }
    virtual platform::Task<void> CloseTransition() { return platform::Task<void>::CompletedTask(); }
    // Plays one step; a failed step sets the context's Result to false, a skip calls its OnSkip.
    virtual platform::Task<void> PlayStep(const cfg::PBKxPlot& step, PlotContext& context) {
        return platform::Task<void>::CompletedTask();
    }
    virtual void ClosePlotUIs(int32_t mask) {}
    // Completes once no step panel holds a scene plot's step whose script still runs (the script's stop
    // action ends that step).
    virtual platform::Task<void> WaitScenePlotSteps() { return platform::Task<void>::CompletedTask(); }
};

struct StorySeams {
    IStoryAnalytics* analytics = nullptr;
    IStoryRooms* rooms = nullptr;
    IMetaPlayScreen* metaPlay = nullptr;
    IMakeUpPlayPanel* makeUp = nullptr;
    ILimitedRoomScreen* limitedRoom = nullptr;
    IStoryScreens* screens = nullptr;
    IPlotPresenter* plots = nullptr;
    // The limited make-up event runs (the story is then not "in meta").
    std::function<bool()> limitMakeUpRunning = [] { return false; };

    // Every empty seam replaced by its stand-in.
    StorySeams Filled() const;
};

} // namespace orvel::meta::story::tasks
