/*
 * Drives the limited room's task list from start to end, through failures and stops, and when it
 * displaces a story flow. RoomFixture loads a save with chosen tasks complete and 10 tokens, and
 * Play starts the flow, which then advances as frames are run. The tests compare the journal's
 * lines and their order with the recorded tasks, the tokens left and the manager's running flags.
 * Failures and waits are set on the fixture's seams and screen after loading and before Play.
 */
#include "StoryFixture.h"

#include "platform/core/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace orvel::meta::story::tasks::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAreArray;

// Matches a whole line, so "begin 70" would not find "begin 700".
bool Has(const std::vector<std::string>& journal, std::string_view line) {
    return std::find(journal.begin(), journal.end(), line) != journal.end();
}

constexpr int32_t kToken = 801;
// The list's order is the order of play, which the expected journals and records rely on.
const std::vector<int32_t> kRoomTasks = {700, 701, 702};

// Copies the completed ids in their stored order, so comparing with a plain vector also checks the
// order of recording.
std::vector<int32_t> Recorded(const player::PlayerData& player) {
    const auto ids = player.CompleteTaskIds();
    return {ids.begin(), ids.end()};
}

// The room's tasks on a story fixture: `complete` recorded before, 10 tokens held.
struct RoomFixture {
    explicit RoomFixture(std::vector<int32_t> complete, bool withScreen = true) {
        story.withLimitedRoom = withScreen;
        for (int32_t id : complete) {
            story.player->Data()->add_complete_task_ids(id);
        }
        story.player->SetProp(kToken, 10);
        tasks = &story.Start();
        // Drops the load's lines, so a journal taken later begins with the room flow.
        story.Take();
    }
    void Play() { tasks->PlayLimitRoom(kRoomTasks, kToken); }

    StoryFixture story;
    // Points at the manager that `story` holds, so it is good for as long as that fixture keeps
    // it.
    TaskManager* tasks = nullptr;
};

// Tasks 700, 701 and 702 cost 3, 4 and 0 tokens. With all open 10 - 3 - 4 leaves 3; with 700
// already complete 10 - 4 leaves 6; with 700 alone open 10 - 3 leaves 7. A skipped task costs
// nothing and leaves no lines.
TEST(LimitedRoomFlow, PlaysEachOpenTaskInOrderPaysItsTokensAndShowsTheScreenAtTheEnd) {
    // Task 700 plays its plot step before the bubbles, and being first in the list it also enters
    // the room. Task 701 below has its plot step after the furniture, with the screen hidden for
    // it.
    const std::vector<std::string> task700 = {
        "task_start 700 3", "begin 700",          "room 7",        "close task map",    "step 501.1",
        "close plots 15",   "limited play 700 3", "furniture 700", "task_finish 700 3", "end 700"};
    const std::vector<std::string> task701 = {
        "task_start 701 4", "begin 701",  "limited play 701 4", "furniture 701",     "limited hide",
        "close task map",   "step 501.1", "close plots 15",     "task_finish 701 4", "end 701"};
    const std::vector<std::string> task702 = {"task_start 702 0", "begin 702", "furniture 702", "task_finish 702 0",
                                              "end 702"};
    const auto join = [](std::initializer_list<std::vector<std::string>> parts) {
        std::vector<std::string> all;
        for (const auto& part : parts) {
            all.insert(all.end(), part.begin(), part.end());
        }
        return all;
    };
    const std::vector<std::string> shown = {"limited show", "limited refresh"};
    struct Case {
        const char* name;
        std::vector<int32_t> complete;
        bool loaded;
        std::vector<std::string> journal;
        int32_t tokensAfter; // from 10
    };
    // The spliced cases reuse the full journals. When 701 is the first open task, "room 7" goes in
    // after its first two lines; when the screen is not loaded, "limited open" goes in before
    // 700's bubbles, after six lines. A screen opened that late is still shown and refreshed at
    // the end, but with no task left, opening it is enough.
    const Case cases[] = {
        {"every task open", {}, true, join({task700, task701, task702, shown}), 3},
        {"complete tasks are skipped; the first open one enters the room",
         {700},
         true,
         join({{task701.begin(), task701.begin() + 2},
               {"room 7"},
               {task701.begin() + 2, task701.end()},
               task702,
               shown}),
         6},
        {"the screen is opened for the first bubbles",
         {701, 702},
         false,
         join({{task700.begin(), task700.begin() + 6}, {"limited open"}, {task700.begin() + 6, task700.end()}, shown}),
         7},
        {"nothing left: shown and refreshed", {700, 701, 702}, true, shown, 10},
        {"nothing left and not loaded: opened", {700, 701, 702}, false, {"limited open"}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoomFixture room(c.complete);
        room.story.limitedRoom.loaded = c.loaded;
        const int32_t stars = room.story.player->Star();
        room.Play();
        room.story.RunUntil(room.tasks->CurrentFlow());
        ASSERT_TRUE(room.tasks->CurrentFlow().IsCompleted());
        EXPECT_EQ(room.story.Take(), c.journal);
        EXPECT_EQ(room.story.player->GetProp(kToken), c.tokensAfter);
        for (int32_t id : kRoomTasks) {
            EXPECT_TRUE(room.story.player->IsCompleteTask(id)) << id;
        }
        EXPECT_EQ(room.story.player->Star(), stars); // paid in tokens only
        EXPECT_FALSE(room.tasks->HasTaskRunning());
        EXPECT_FALSE(room.tasks->IsFlowRunning());
        EXPECT_FALSE(room.tasks->IsLimitRoomPlaying());
    }
}

// What is kept depends on how far the task got. Bubbles and opening plot come before payment, so
// ending there leaves no record and all 10 tokens. The closing plot comes after it, so 701 stays
// recorded and paid, 10 - 4 = 6. A failed closing plot still raises the task's end, while a forced
// stop does not.
TEST(LimitedRoomFlow, AFailedOrStoppedTaskEndsTheListUnrecordedAndUnpaid) {
    struct Case {
        const char* name;
        std::vector<int32_t> complete;
        bool withScreen;
        std::function<void(StoryFixture&)> arrange;
        // Runs once the flow waits (may be empty): the flow then ends without showing the screen.
        std::function<void(TaskManager&)> stop;
        std::vector<int32_t> recorded; // after the flow
        int32_t tokensAfter;           // from 10
        std::vector<int32_t> ended;    // OnEndTask raised for
    };
    // Failing step 501.1 serves two cases: on a new save it hits 700's opening plot, and with 700
    // complete it hits 701's closing one.
    const Case cases[] = {
        {"the opening plot fails",
         {},
         true,
         [](StoryFixture& s) {
             s.seams.failSteps = {{501, 1}};
         },
         {},
         {},
         10,
         {}},
        {"the player leaves the bubbles",
         {},
         true,
         [](StoryFixture& s) { s.limitedRoom.playResult.played = false; },
         {},
         {},
         10,
         {}},
        {"no screen installed", {}, false, [](StoryFixture&) {}, {}, {}, 10, {}},
        {"the closing plot fails after the task was paid",
         {700},
         true,
         [](StoryFixture& s) {
             s.seams.failSteps = {{501, 1}};
         },
         {},
         {700, 701},
         6,
         {701}},
        {"stopped while the bubbles wait",
         {},
         true,
         [](StoryFixture& s) { s.limitedRoom.holdPlay = true; },
         [](TaskManager& t) { t.ForceStop(); },
         {},
         10,
         {}},
        {"stopped during the closing plot",
         {700},
         true,
         [](StoryFixture& s) { s.seams.holdSteps = true; },
         [](TaskManager& t) { t.ForceStop(); },
         {700, 701},
         6,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Created before the flow starts, so that the message about the absent screen is caught.
        platform::log::Capture logs;
        RoomFixture room(c.complete, c.withScreen);
        c.arrange(room.story);
        room.Play();
        // Take empties the fixture's journal, so lines from several calls are gathered here to be
        // searched and compared as a whole.
        std::vector<std::string> journal;
        // A stop comes once the flow waits on the screen or on a plot step.
        for (int i = 0; c.stop && i < 600 && !Has(journal, "limited play 700 3") && !Has(journal, "step 501.1"); ++i) {
            // One frame at a time, so the stop lands right after the awaited line appears. The
            // limit of 600 frames keeps a flow that never gets there from hanging the test.
            room.story.RunFrames(1);
            const std::vector<std::string> more = room.story.Take();
            journal.insert(journal.end(), more.begin(), more.end());
        }
        if (c.stop) {
            ASSERT_FALSE(room.tasks->CurrentFlow().IsCompleted());
            EXPECT_TRUE(room.tasks->IsLimitRoomPlaying());
            c.stop(*room.tasks);
            EXPECT_FALSE(room.tasks->IsLimitRoomPlaying()) << "a stopped room takes a new press";
            // Taken before another frame runs, so these two lines come from ForceStop itself and
            // not from the flow unwinding later.
            EXPECT_EQ(room.story.Take(), (std::vector<std::string>{"close meta play", "limited close"}));
        }
        // A stopped flow may still need frames to finish, and whatever it wrote in them would land
        // in `rest`, which must then be empty.
        room.story.RunUntil(room.tasks->CurrentFlow());
        ASSERT_TRUE(room.tasks->CurrentFlow().IsCompleted());
        const std::vector<std::string> rest = room.story.Take();
        journal.insert(journal.end(), rest.begin(), rest.end());
        if (c.stop) {
            EXPECT_TRUE(rest.empty()) << "a stopped flow goes no further";
            EXPECT_THAT(journal, ::testing::Not(Contains("limited show")));
        } else if (!c.withScreen) {
            EXPECT_EQ(std::count_if(journal.begin(), journal.end(),
                                    [](const std::string& line) { return line.starts_with("limited"); }),
                      0);
        } else {
            // The size is asserted first because end() - 2 is undefined on a shorter journal.
            ASSERT_GE(journal.size(), 2u);
            EXPECT_THAT(std::vector<std::string>(journal.end() - 2, journal.end()),
                        ElementsAreArray({"limited show", "limited refresh"}));
        }
        EXPECT_EQ(Recorded(*room.story.player), c.recorded);
        EXPECT_EQ(room.story.player->GetProp(kToken), c.tokensAfter);
        std::vector<int32_t> ended;
        for (int32_t id : kRoomTasks) {
            // An end raised twice for one task fails here and also keeps the task out of `ended`.
            const auto ends = std::count(journal.begin(), journal.end(), fmt::format("end {}", id));
            EXPECT_LE(ends, 1) << id;
            if (ends == 1) {
                ended.push_back(id);
            }
        }
        EXPECT_EQ(ended, c.ended);
        EXPECT_THAT(journal, ::testing::Not(Contains("begin 702"))); // the list ended at the failed task
        EXPECT_FALSE(room.tasks->HasTaskRunning());
        EXPECT_FALSE(room.tasks->IsFlowRunning());
        EXPECT_FALSE(room.tasks->IsLimitRoomPlaying());
        if (!c.withScreen) {
            EXPECT_EQ(logs.Count("room task 700 stopped: no limited room screen"), 1u);
        }
    }
}

TEST(LimitedRoomFlow, ANewRoomFlowStopsTheStoryFlowInProgress) {
    RoomFixture room({});
    // Holds the story's plot, so task 101 is still in progress when the room is pressed.
    room.story.seams.holdPlay = true;
    room.story.Complete({100});
    room.tasks->ExecuteTask(101);
    room.story.RunFrames(3);
    // Kept as a handle of its own, because after Play CurrentFlow refers to the room's flow. The
    // displaced flow must also run to completion, yet leave 101 unrecorded.
    const platform::Task<void> story = room.tasks->CurrentFlow();
    ASSERT_FALSE(story.IsCompleted());
    room.Play();
    room.story.RunUntil(room.tasks->CurrentFlow());
    room.story.RunUntil(story);
    ASSERT_TRUE(story.IsCompleted());
    EXPECT_FALSE(room.story.player->IsCompleteTask(101));
    for (int32_t id : kRoomTasks) {
        EXPECT_TRUE(room.story.player->IsCompleteTask(id)) << id;
    }
    EXPECT_FALSE(room.tasks->HasTaskRunning());
}

} // namespace
} // namespace orvel::meta::story::tasks::test
