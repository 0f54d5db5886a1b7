#pragma once
// The story's managers over the player state's fixture, with a small story and recording fakes of every
// seam, all writing to one journal.
//
// The story: chapter 1 (opened by task 100) holds groups 1 [100, 101] (gift 50, then group 2) and
// 2 [102, 103] (gift 60: a suit, then group 3); chapter 2 (opened by task 200) holds group 3 [200, 201];
// chapter 3 is coming soon. Tasks: 100 build (free, room 1), 101 build (10 stars, a bubble play), 102 story
// (5 stars, plots 501 before and 500 after), 103 make-up (20 stars), 200 and 201 build (30 and 0 stars);
// 999 is not released yet. Plots: 500 comic, photo, comic, closing step (reported skips); 501 one comic
// step; 502 reaction messages. The limited room 7 (after the release gate) holds 700 (3 tokens, bubbles,
// plot 501 before), 701 (4 tokens, bubbles, plot 501 after) and 702 (free, no bubbles).

#include "meta/story/tasks/ChapterManager.h"
#include "meta/story/tasks/PlotContext.h"
#include "meta/story/tasks/PlotManager.h"
#include "meta/story/tasks/StorySeams.h"
#include "meta/story/tasks/TaskManager.h"
#include "platform/core/Engine.h"
#include "player/PlayerFixture.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace orvel::meta::story::tasks::test {

struct StoryTables {
    // The small story above.
    StoryTables();
    // The game's sample story (content/Configs).
    static StoryTables Content();
    StoryConfig Config() const;

    cfg::PBKxTasks tasks;
    cfg::PBKxTasksChains chains;
    cfg::PBKxTaskGroups groups;
    cfg::PBKxTaskGifts gifts;
    cfg::PBKxChapter chapters;
    cfg::PBKxPlots plots;
    cfg::PBKxMakeUpSuits suits;
};

class RecordingSeams final : public IStoryAnalytics,
                             public IStoryRooms,
                             public IMetaPlayScreen,
                             public IMakeUpPlayPanel,
                             public IStoryScreens,
                             public IPlotPresenter {
public:
    explicit RecordingSeams(std::vector<std::string>& journal) : m_journal(journal) {}
    StorySeams Seams();

    void TaskEvent(std::string_view name, const TaskEventData& data) override;
    void MetaEvent(const MetaEventData& data) override;
    void UploadUserData() override;

    int32_t CurrentRoom() const override { return currentRoom; }
    platform::Task<void> EnterRoom(int32_t roomId) override;
    platform::Task<void> ReviewInTask() override;
    void OnFurnitureUpdate(const cfg::PBKxTask& task) override;
    void DestroyScenePlot(std::string_view name) override;

    bool Available() const override { return screensAvailable; }
    platform::Task<PlayResult> Play(const cfg::PBKxTask& task) override;
    void EnableExitButton(bool enabled) override;
    void Close() override;
    platform::Task<PlayResult> Play(std::string_view panelName, const cfg::PBKxTask& task) override;
    void Close(std::string_view panelName) override;

    platform::Task<void> ShowTaskReward(std::span<const std::pair<int32_t, int32_t>> items) override;
    void SetHintTask(int32_t taskId) override;
    void OpenSeasonPage() override;
    void RecordUnlockEffect(int32_t chapterId, int32_t bit) override;
    void CloseTaskMap() override;
    void HideTaskMap() override;
    void ShowTaskMap() override;

    void ShowReactions(std::span<const cfg::PBKxPlot* const> steps) override;
    platform::Task<void> OpenTransition(std::string_view name) override;
    platform::Task<void> CloseTransition() override;
    platform::Task<void> PlayStep(const cfg::PBKxPlot& step, PlotContext& context) override;
    void ClosePlotUIs(int32_t mask) override;

    int32_t currentRoom = 1;
    bool screensAvailable = true;
    // A play screen that never answers (the flow must be stopped from outside).
    bool holdPlay = false;
    PlayResult playResult{.played = true};
    // Plot steps that never end.
    bool holdSteps = false;
    // The make-up panel's own end of its task (the fixture finishes and pays it).
    std::function<void(const cfg::PBKxTask&)> makeUpFinishes;
    // Plot steps (by plot id and step index from 1) that fail or are skipped.
    std::set<std::pair<int32_t, int32_t>> failSteps;
    std::set<std::pair<int32_t, int32_t>> skipSteps;

private:
    std::vector<platform::TaskCompletionSource<PlayResult>> m_held;
    std::vector<platform::TaskCompletionSource<void>> m_heldSteps;
    std::vector<std::string>& m_journal;
};

// The limited room's screen, writing "limited ..." lines to the journal.
class RecordingLimitedRoom final : public ILimitedRoomScreen {
public:
    explicit RecordingLimitedRoom(std::vector<std::string>& journal) : m_journal(journal) {}

    bool Available() const override { return true; }
    bool IsLoaded() const override { return loaded; }
    platform::Task<void> Open() override;
    void Show() override;
    void Hide() override;
    void RefreshUI() override;
    platform::Task<PlayResult> Play(const cfg::PBKxTask& task) override;
    void Close() override;

    bool loaded = true;
    // Bubble plays that never end (the flow must be stopped from outside).
    bool holdPlay = false;
    PlayResult playResult{.played = true};

private:
    std::vector<platform::TaskCompletionSource<PlayResult>> m_held;
    std::vector<std::string>& m_journal;
};

class StoryFixture {
public:
    explicit StoryFixture(StoryTables story = {});
    // Managers over the loaded player state (made again on each call, as a restart does).
    TaskManager& Start();
    // Runs frames until the task completes (at most 600).
    template <class T> void RunUntil(const platform::Task<T>& task) {
        for (int i = 0; i < 600 && !task.IsCompleted(); ++i) {
            engine.RunFrame();
        }
    }
    void RunFrames(int n) { engine.RunFrames(n); }
    std::vector<std::string> Take();
    void Complete(std::initializer_list<int32_t> taskIds);

    platform::Engine engine;
    StoryTables tables;
    StoryConfig config;
    player::test::PlayerFixture players;
    player::PlayerData* player = nullptr;
    std::vector<std::string> journal;
    RecordingSeams seams{journal};
    RecordingLimitedRoom limitedRoom{journal};
    // Start installs the limited room's screen.
    bool withLimitedRoom = true;
    std::unique_ptr<ChapterManager> chapters;
    std::unique_ptr<PlotManager> plots;
    std::unique_ptr<TaskManager> tasks;
};

} // namespace orvel::meta::story::tasks::test
