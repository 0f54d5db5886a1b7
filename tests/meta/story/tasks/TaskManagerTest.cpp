/*
 * Drives the task manager through the story fixture and checks its answers, what it writes to the
 * player's record and which seam calls it makes, in order. The usual path is to fill the player
 * state, call Start to build the managers over it, begin a task or a group and run frames until
 * its flow completes. The fakes share one journal; Take returns its lines and empties it, so a
 * test calls it just before the part it wants to compare. Plain queries come first, then single
 * tasks, whole groups and the cheat that walks the story.
 */
#include "StoryFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace orvel::meta::story::tasks::test {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Keeps the order and any repeated id, so the expectations below also pin table order and show
// where two rows share an id. The pointers are followed without a null check, so the lists must
// hold no null rows.
std::vector<int32_t> Ids(const std::vector<const cfg::PBKxTask*>& tasks) {
    std::vector<int32_t> ids;
    for (const cfg::PBKxTask* task : tasks) {
        ids.push_back(task->id());
    }
    return ids;
}

TEST(TaskQueries, RowsRoomsAndTheReleaseGate) {
    StoryFixture story;
    TaskManager& tasks = story.Start();
    ASSERT_NE(tasks.GetTaskData(101), nullptr);
    EXPECT_EQ(tasks.GetTaskData(101)->cost(), 10); // the first row of an id
    EXPECT_EQ(tasks.GetTaskData(4040), nullptr);
    // Task 101 has two rows, so it comes up twice, the second time at its later place in the
    // table. The list queries do not merge rows by id, while the lookup above picks one.
    EXPECT_THAT(Ids(tasks.GetRoomTaskList(1)), ElementsAreArray({100, 101, 200, 101}));
    // The release gate keeps 999 and the limited room's 700 to 702 out of this list.
    EXPECT_THAT(Ids(tasks.ValidTasks()), ElementsAreArray({100, 101, 102, 103, 200, 201, 101}));
    // Looking at a room's tasks leaves the available list as it was.
    const std::vector<int32_t> available = Ids(*tasks.GetCouldRunTaskData());
    tasks.GetRoomTask(1);
    EXPECT_EQ(Ids(*tasks.GetCouldRunTaskData()), available);
}

// Both the recorded completions and the running marks decide what is offered. With 100 recorded
// and still running the list is empty: 100 is done, and 101 has to wait until its prerequisite
// stops running. Once 100 is recorded and idle, both rows of 101 are offered.
TEST(TaskQueries, AvailableTasksWaitForCompleteAndNotRunningPrerequisites) {
    struct Case {
        const char* name;
        std::vector<int32_t> complete;
        std::vector<int32_t> running;
        std::vector<int32_t> available;
    };
    const Case cases[] = {
        {"new save", {}, {}, {100}},
        {"a running task stays offered until recorded", {}, {100}, {100}},
        {"a prerequisite still running", {100}, {100}, {}},
        {"prerequisite done", {100}, {}, {101, 101}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoryFixture story;
        for (int32_t id : c.complete) {
            story.player->Data()->add_complete_task_ids(id);
        }
        TaskManager& tasks = story.Start();
        // Running marks go in through the manager, so this has to follow Start, while the
        // completions above are written straight into the player's record.
        for (int32_t id : c.running) {
            tasks.AddRunTask(id);
        }
        EXPECT_THAT(Ids(*tasks.GetCouldRunTaskData()), ElementsAreArray(c.available));
    }
}

// The one-argument form tells whether a task is recorded. The two-argument form also reports
// through its second argument whether the task is running, and answers false while it is. So for
// 100, recorded and begun again, the first says true and the second false.
TEST(TaskQueries, BothCompletionFormsAndTheRunningList) {
    struct Case {
        int32_t id;
        bool running;
        bool complete;      // one-argument form
        bool completeOrRun; // two-argument form
    };
    const Case cases[] = {
        {0, false, true, false},     // 0 is complete only for the one-argument form
        {100, false, true, true},    // recorded
        {100, true, true, false},    // recorded but begun again
        {4040, false, false, false}, // unknown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        StoryFixture story;
        story.Complete({100});
        TaskManager& tasks = story.Start();
        if (c.running) {
            tasks.AddRunTask(c.id);
            tasks.AddRunTask(c.id);
        }
        EXPECT_EQ(tasks.IsTaskComplete(c.id), c.complete);
        bool running = false;
        EXPECT_EQ(tasks.IsTaskComplete(c.id, running), c.completeOrRun);
        EXPECT_EQ(running, c.running);
        // Added twice, one cancel clears it.
        tasks.CancleTaskRun(c.id);
        // Rows that never began a task get the cancel too, so cancelling an id that is not running
        // must leave the list empty.
        EXPECT_FALSE(tasks.HasTaskRunning());
    }
}

// GetNextTask names the next task even when the player cannot pay for it; CanExecuteNextTask adds
// the star check. The limit is inclusive: 101 costs 10, so 9 stars are too few and exactly 10 are
// enough.
TEST(TaskQueries, TheNextTaskNeedsItsStars) {
    struct Case {
        std::vector<int32_t> complete;
        int32_t stars;
        int32_t next;
        bool canRun;
    };
    const Case cases[] = {
        {{}, 0, 100, true},
        {{100}, 9, 101, false},
        {{100}, 10, 101, true},
        {{100, 101}, 5, 102, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next);
        StoryFixture story;
        for (int32_t id : c.complete) {
            story.player->Data()->add_complete_task_ids(id);
        }
        story.player->SetStar(c.stars);
        TaskManager& tasks = story.Start();
        ASSERT_NE(tasks.GetNextTask(), nullptr);
        EXPECT_EQ(tasks.GetNextTask()->id(), c.next);
        EXPECT_EQ(tasks.CanExecuteNextTask(), c.canRun);
    }
}

// One full play of a task. The journal is compared whole, so a missing, repeated or misplaced line
// fails the case.
struct RoadCase {
    const char* name;
    int32_t task;
    // Has to hold the tasks that come earlier in the chain; the case for 103 lists 100, 101 and
    // 102.
    std::vector<int32_t> complete;
    // Passed on as furnitureUpdated in the play result. When it is true the manager must not send
    // its own update, so "furniture 101" is absent from that journal.
    bool furnitureByScreen;
    std::vector<std::string> journal;
    // What is left after the cost: 102 takes 5 and leaves 45, 103 takes 20 and leaves 30.
    int32_t starsAfter; // from 50
};

// The order at a task's end matters: the play and any closing plot come before the upload, the
// group gift follows the finish event, and the hint for the next task comes after the end line.
TEST(TaskRoad, EachTypePlaysItsStepsOncePaysOnceAndEndsOnce) {
    const std::vector<std::string> plot500 = {"close task map", "step 500.1", "step 500.2",
                                              "step 500.3",     "step 500.4", "close plots 15"};
    // The fake reports room 1 as current, so the flow has to enter room 2 before the opening plot
    // 501 can start.
    std::vector<std::string> story102 = {"task_start 102 5", "begin 102",  "room 2",
                                         "close task map",   "step 501.1", "close plots 15"};
    // The closing plot sits between the opening plot and the upload, because the task is recorded
    // only after both have played.
    story102.insert(story102.end(), plot500.begin(), plot500.end());
    story102.insert(story102.end(), {"upload", "task_finish 102 5", "furniture 102", "end 102"});
    // The make-up case has no task_start, task_finish or furniture line, yet its 20 stars are paid
    // and the task is recorded.
    const RoadCase cases[] = {
        {"a free build task opening chapter 1",
         100,
         {},
         false,
         {"task_start 100 0", "begin 100", "upload", "task_finish 100 0", "effect 1 8", "furniture 100", "end 100"},
         50},
        {"a build task with a bubble play and the group gift",
         101,
         {100},
         false,
         {"task_start 101 10", "begin 101", "play 101", "upload", "destroy ScenePlot_101", "task_finish 101 10",
          "reward 11:50,102:1", "furniture 101", "end 101", "hint 102"},
         40},
        {"the screen changed the furniture itself",
         101,
         {100},
         true,
         {"task_start 101 10", "begin 101", "play 101", "upload", "destroy ScenePlot_101", "task_finish 101 10",
          "reward 11:50,102:1", "end 101", "hint 102"},
         40},
        {"a story task with both plots in another room", 102, {100, 101}, false, story102, 45},
        {"a make-up task is finished by its panel",
         103,
         {100, 101, 102},
         false,
         {"begin 103", "close task map", "make-up UI_KxMetaMakeUpPlayPanel 103", "upload", "end 103", "hint 200"},
         30},
    };
    for (const RoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        StoryFixture story;
        for (int32_t id : c.complete) {
            story.player->Data()->add_complete_task_ids(id);
        }
        story.player->SetStar(50);
        TaskManager& tasks = story.Start();
        story.seams.playResult.furnitureUpdated = c.furnitureByScreen;
        // A make-up task is ended from its panel, which calls back into FinishTask while the
        // manager's flow waits for it. The lambda keeps a reference to this manager, so it must
        // not be called after another Start.
        story.seams.makeUpFinishes = [&](const cfg::PBKxTask& task) { tasks.FinishTask(task); };
        story.Take();
        tasks.ExecuteTask(c.task);
        // The flow must count as running as soon as ExecuteTask returns, before any frame has run,
        // even for 100, which has no play screen.
        EXPECT_TRUE(tasks.IsFlowRunning());
        story.RunUntil(tasks.CurrentFlow());
        // RunUntil gives up quietly after 600 frames, so completion has to be asserted separately.
        ASSERT_TRUE(tasks.CurrentFlow().IsCompleted());
        EXPECT_EQ(story.Take(), c.journal);
        EXPECT_EQ(story.player->Star(), c.starsAfter);
        EXPECT_TRUE(story.player->IsCompleteTask(c.task));
        EXPECT_EQ(story.player->Data()->last_task_id(), c.task);
        EXPECT_FALSE(tasks.HasTaskRunning());
        EXPECT_FALSE(tasks.IsFlowRunning());
    }
}

// Recording and payment come last in a flow, so whatever breaks it earlier leaves the completed
// list and the 50 stars untouched. Cases without a stop end by themselves; the others wait on a
// screen or step that never answers and are ended from outside.
TEST(TaskRoad, AStoppedTaskIsNeitherRecordedNorPaid) {
    struct Case {
        const char* name;
        int32_t task;
        std::function<void(StoryFixture&)> arrange;
        // Runs once the flow waits (may be empty).
        std::function<void(TaskManager&)> stop;
        std::vector<std::string> closed; // journal lines the stop adds
    };
    // ForceStop closes the play screens whatever the flow is waiting for, even a plot step, and
    // for a make-up task the panel as well. TryCancelTaskGroup ends the flow but closes none of
    // them.
    const Case cases[] = {
        {"its opening plot fails",
         102,
         [](StoryFixture& s) {
             s.seams.failSteps = {{501, 1}};
         },
         {},
         {}},
        {"its closing plot fails",
         102,
         [](StoryFixture& s) {
             // Steps 1 and 2 of the closing plot have already been shown by then, and the task
             // still must not count as done.
             s.seams.failSteps = {{500, 3}};
         },
         {},
         {}},
        {"the player leaves the play screen", 101, [](StoryFixture& s) { s.seams.playResult.played = false; }, {}, {}},
        {"its play screen is missing", 101, [](StoryFixture& s) { s.seams.screensAvailable = false; }, {}, {}},
        {"stopped while the play screen waits",
         101,
         [](StoryFixture& s) { s.seams.holdPlay = true; },
         [](TaskManager& t) { t.ForceStop(); },
         {"close meta play", "limited close"}},
        {"the meta exit while the play screen waits",
         101,
         [](StoryFixture& s) { s.seams.holdPlay = true; },
         [](TaskManager& t) { t.TryCancelTaskGroup(); },
         {}},
        {"stopped while a plot step waits",
         102,
         [](StoryFixture& s) { s.seams.holdSteps = true; },
         [](TaskManager& t) { t.ForceStop(); },
         {"close meta play", "limited close"}},
        {"stopped while the make-up panel waits",
         103,
         [](StoryFixture& s) { s.seams.holdPlay = true; },
         [](TaskManager& t) { t.ForceStop(); },
         {"close meta play", "limited close", "close UI_KxMetaMakeUpPlayPanel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoryFixture story;
        // Every task before the case's own is done (the chain order is 100, 101, 102, 103).
        story.Complete({100, 101, 102});
        // Cuts the list to the tasks before this one: 101 gives 1 and leaves [100], 102 gives 2
        // and leaves [100, 101], 103 gives 3 and keeps all. Three entries are the most it can
        // keep, so the formula fits only tasks 100 to 103.
        story.player->Data()->mutable_complete_task_ids()->Truncate(c.task - 100);
        story.player->SetStar(50);
        TaskManager& tasks = story.Start();
        c.arrange(story);
        tasks.ExecuteTask(c.task);
        // Gives the flow time to reach the screen or step that holds it.
        story.RunFrames(3);
        if (c.stop) {
            // If the flow had already ended by itself, the stop below would prove nothing.
            EXPECT_FALSE(tasks.CurrentFlow().IsCompleted());
            story.Take();
            c.stop(tasks);
            // Read before another frame runs, so the screens have to be closed within the stop
            // call itself.
            EXPECT_EQ(story.Take(), c.closed);
        }
        story.RunUntil(tasks.CurrentFlow());
        ASSERT_TRUE(tasks.CurrentFlow().IsCompleted());
        EXPECT_FALSE(story.player->IsCompleteTask(c.task));
        EXPECT_EQ(story.player->Star(), 50);
        EXPECT_FALSE(tasks.HasTaskRunning());
        EXPECT_FALSE(tasks.IsFlowRunning());
        // Without a stop nothing has been taken yet, so this holds the whole run; after a stop it
        // holds just what the flow writes while it ends.
        const std::vector<std::string> rest = story.Take();
        EXPECT_EQ(std::count(rest.begin(), rest.end(), fmt::format("end {}", c.task)), 0);
        // The task is offered again.
        EXPECT_THAT(Ids(*tasks.GetCouldRunTaskData()), ::testing::Contains(c.task));
    }
}

TEST(TaskRoad, TheRecordSurvivesARestart) {
    StoryFixture story;
    story.player->SetStar(50);
    TaskManager& tasks = story.Start();
    tasks.ExecuteTask(100);
    story.RunUntil(tasks.CurrentFlow());
    tasks.ExecuteTask(101);
    story.RunUntil(tasks.CurrentFlow());
    ASSERT_TRUE(story.player->IsCompleteTask(101));

    story.players.player.reset(); // the live state goes; the stored record stays
    // The pointer must name the newly loaded player before Start builds managers over it.
    story.player = &story.players.MakeLoaded();
    // Start makes the managers anew, so the earlier reference must not be used from here on.
    TaskManager& again = story.Start();
    EXPECT_TRUE(again.IsTaskComplete(100));
    EXPECT_TRUE(again.IsTaskComplete(101));
    EXPECT_EQ(story.player->Star(), 40);
    // Tasks 100 and 101 complete group 1, so the story goes on with 102, the first task of group
    // 2.
    EXPECT_THAT(Ids(*again.GetCouldRunTaskData()), ElementsAreArray({102}));
    EXPECT_EQ(story.chapters->CurrentTaskGroup()->group_id(), 2);
}

// The second argument selects the mode: false plays the group's open tasks for real, true replays
// the finished ones too, without recording or charging them.
TEST(TaskGroupRun, AGroupPlaysItsOpenTasksAndAReplayRecordsNothingTwice) {
    StoryFixture story;
    story.player->SetStar(50);
    TaskManager& tasks = story.Start();
    story.Complete({100});
    story.Take();
    platform::Task<void> run = tasks.RunTaskGroup(1, false);
    story.RunUntil(run);
    ASSERT_TRUE(run.IsCompleted());
    std::vector<std::string> journal = story.Take();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "begin 100"), 0); // done already: skipped
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "end 101"), 1);
    EXPECT_EQ(journal.back(), "hint 102");
    EXPECT_EQ(story.player->Star(), 40);
    // The size is compared because a replay that recorded 100 again would add a duplicate entry,
    // which IsCompleteTask could not reveal.
    const int recorded = story.player->Data()->complete_task_ids_size();
    // Read after the first run, so anything that run paid out is already in the baseline.
    const int32_t diamonds = story.player->Diamond();

    run = tasks.RunTaskGroup(1, true);
    story.RunUntil(run);
    ASSERT_TRUE(run.IsCompleted());
    journal = story.Take();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "begin 100"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "begin 101"), 1);
    EXPECT_EQ(journal.back(), "show task map"); // a replay gives no hint
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "hint 102"), 0);
    EXPECT_EQ(story.player->Data()->complete_task_ids_size(), recorded);
    EXPECT_EQ(story.player->Star(), 40);
    EXPECT_EQ(story.player->Diamond(), diamonds);
    EXPECT_FALSE(tasks.IsFlowRunning());
}

// Two conditions must hold together: the group asks for a review and its first task is a build
// task. Either one alone leaves the review out.
TEST(TaskGroupRun, ABuildGroupAskingForAReviewPlaysTheRoomsTimelineAfterItsLastTask) {
    struct Case {
        const char* name;
        int32_t isReview;
        TaskType firstType;
        bool reviewed;
    };
    const Case cases[] = {
        {"a build chain asking for a review", 1, TaskType::Build, true},
        {"no review asked for", 0, TaskType::Build, false},
        {"a chain that begins with a story task", 1, TaskType::Story, false},
    };
    for (const Case& c : cases) {
        StoryTables tables;
        for (cfg::PBKxTaskGroup& group : *tables.groups.mutable_taskgroups()) {
            if (group.group_id() == 1) {
                group.set_isreview(c.isReview);
            }
        }
        // Changes only the first link of the chain; 101 stays a build task. The tables have to be
        // edited before they are moved into the fixture below.
        tables.tasks.mutable_tasks(0)->set_tasktype(static_cast<int32_t>(c.firstType)); // task 100
        StoryFixture story(std::move(tables));
        story.player->SetStar(50);
        TaskManager& tasks = story.Start();
        story.Take();
        platform::Task<void> run = tasks.RunTaskGroup(1, false);
        story.RunUntil(run);
        ASSERT_TRUE(run.IsCompleted()) << c.name;
        const std::vector<std::string> journal = story.Take();
        // Finds the first place of a line, so that two lines can be compared by their order in the
        // journal.
        const auto at = [&journal](const char* line) { return std::find(journal.begin(), journal.end(), line); };
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "review room"), c.reviewed ? 1 : 0) << c.name;
        if (c.reviewed) {
            // After the last task's play, before its end, with the exit off meanwhile.
            EXPECT_LT(at("play 101"), at("exit off")) << c.name;
            EXPECT_LT(at("exit off"), at("review room")) << c.name;
            EXPECT_LT(at("review room"), at("exit on")) << c.name;
            EXPECT_LT(at("exit on"), at("end 101")) << c.name;
        }
        // The review is an extra step, so the last task must be recorded with or without it.
        EXPECT_TRUE(story.player->IsCompleteTask(101)) << c.name;
    }
}

} // namespace
} // namespace orvel::meta::story::tasks::test

namespace orvel::meta::story::tasks::test {
namespace {

// The cheat records the tasks before the target in chain order, moving through groups and chapters
// as it goes, and then starts the target like a normal play. For 201 it passes groups 1 and 2 and
// records 200, which makes chapter 2 current.
TEST(TaskCheat, CompletesTheStoryUpToATaskThenPlaysIt) {
    struct Case {
        const char* name;
        int32_t task;
        std::vector<int32_t> recordedBefore; // recorded by the walk, before the task plays
        int32_t currentChapter;
    };
    const Case cases[] = {
        {"an unknown task does nothing", 4040, {}, 1},
        {"a task of the first group", 101, {100}, 1},
        {"a make-up task two groups in", 103, {100, 101, 102}, 1},
        {"a task of the next chapter", 201, {100, 101, 102, 103, 200}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoryFixture story;
        // Far more than the story's costs, so a lack of stars cannot be what holds the target
        // back.
        story.player->SetStar(1000);
        TaskManager& tasks = story.Start();
        story.seams.holdPlay = true; // the task itself waits on its screen
        tasks.CheatCompleteTask(c.task);
        std::vector<int32_t> recorded(story.player->Data()->complete_task_ids().begin(),
                                      story.player->Data()->complete_task_ids().end());
        // The lists are compared in order, so this also checks the sequence of the walk.
        EXPECT_EQ(recorded, c.recordedBefore);
        EXPECT_FALSE(story.player->IsCompleteTask(c.task));
        EXPECT_EQ(story.chapters->CurrentChapter(), c.currentChapter);
        // The last task id already names the target although it is not complete, so this field
        // alone does not prove completion.
        EXPECT_EQ(story.player->Data()->last_task_id(), c.task == 4040 ? 0 : c.task);
        // The held screen never answers, so without the stop RunUntil would use up its 600 frames
        // and leave the flow waiting.
        tasks.ForceStop();
        story.RunUntil(tasks.CurrentFlow());
    }
}

} // namespace
} // namespace orvel::meta::story::tasks::test
