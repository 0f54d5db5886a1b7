/*
 * Checks how the chapter manager derives the story's position from the completed task ids, repairs
 * gaps in a save, settles finished tasks and measures a group's progress. A test fills the save of
 * a StoryFixture, calls Start to load the managers over it, then compares chapter state, player
 * data and the journal of outside calls. Ids written before Start are seen by the load; ids added
 * afterwards take effect through the method under test. Take empties the journal, so calling it
 * just before the action leaves that action's lines alone.
 */
#include "StoryFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace orvel::meta::story::tasks::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

constexpr int32_t kDiamond = 11;
// An item id, the 102 in "reward 11:50,102:1". The task id 102 in the saves below is a different
// thing.
constexpr int32_t kBomb = 102;
constexpr int32_t kSuit = 310;

// Nothing but completed ids is given, and position follows from them. With {100, 101} group 1 is
// through, so group 2 is current while chapter 1 still runs; adding 102, 103 and the unlock task
// 200 makes chapter 1 Done and moves to chapter 2, group 3.
TEST(ChapterLoad, CurrentChapterGroupAndStatusFollowTheSave) {
    struct Case {
        const char* name;
        std::vector<int32_t> complete;
        int32_t current;
        int32_t group;
        std::vector<ChapterStatus> statuses; // chapters 1, 2, 3
    };
    using enum ChapterStatus;
    const Case cases[] = {
        {"new", {}, 1, 1, {Running, Lock, Lock}},
        {"mid first chapter", {100, 101}, 1, 2, {Running, Lock, Lock}},
        {"second chapter opened", {100, 101, 102, 103, 200}, 2, 3, {Done, Running, Lock}},
        // The last row is finished by its own unlock task; the last playable chapter stays current.
        {"last playable finished", {100, 101, 102, 103, 200, 201, 300}, 2, 3, {Done, Done, Done}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoryFixture story;
        for (int32_t id : c.complete) {
            story.player->Data()->add_complete_task_ids(id);
        }
        story.Start();
        EXPECT_EQ(story.chapters->CurrentChapter(), c.current);
        const cfg::PBKxTaskGroup* group = story.chapters->CurrentTaskGroup();
        // A missing group reads as 0, a value no case expects, so it fails the comparison instead
        // of dereferencing null.
        EXPECT_EQ(group != nullptr ? group->group_id() : 0, c.group);
        for (int32_t chapter = 1; chapter <= 3; ++chapter) {
            EXPECT_EQ(story.chapters->GetChapterStatus(chapter), c.statuses[static_cast<size_t>(chapter - 1)])
                << "chapter " << chapter;
        }
    }
}

// The row kept is told by its chapter, 1. The lookup through task 101 must give the very same row,
// which is why pointers are compared and not ids.
TEST(ChapterLoad, ARepeatedGroupIdKeepsTheFirstRow) {
    StoryFixture story;
    story.Start();
    const cfg::PBKxTaskGroup* group = story.chapters->GetTaskGroup(1);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->chapter(), 1);
    EXPECT_EQ(story.chapters->GetTaskGroupViaTask(101), group);
}

// A later completed task proves that earlier ones were passed: 200 implies all of chapter 1, so
// 101 is filled in, and 101 implies 100. The filled ids are also listed in missout_task_ids, and
// the exact match there would expose a duplicate after the second load.
TEST(ChapterRepair, MissedTasksAreRecordedWithoutChargingAndOnlyOnce) {
    struct Case {
        const char* name;
        std::vector<int32_t> complete;
        std::vector<int32_t> missed;
    };
    const Case cases[] = {
        // Chapter 1 is finished but its task 101 was never recorded.
        {"finished chapter", {100, 102, 103, 200}, {101}},
        // Group 2 is current (group 1's last task is done) but group 1's first task is missing.
        {"groups before the current one", {101}, {100}},
        {"nothing missing", {100, 101}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoryFixture story;
        for (int32_t id : c.complete) {
            story.player->Data()->add_complete_task_ids(id);
        }
        // Marker values: completing a task in the normal way could charge stars or move the last
        // task id, so both must still read 40 and 77 after the repair.
        story.player->Data()->set_last_task_id(77);
        story.player->SetStar(40);
        story.Start();
        for (int32_t id : c.missed) {
            EXPECT_TRUE(story.player->IsCompleteTask(id)) << id;
        }
        EXPECT_THAT(story.player->Data()->missout_task_ids(), ElementsAreArray(c.missed));
        EXPECT_EQ(story.player->Star(), 40);
        EXPECT_EQ(story.player->Data()->last_task_id(), 77);

        story.Start(); // a second load finds nothing to do
        EXPECT_THAT(story.player->Data()->missout_task_ids(), ElementsAreArray(c.missed));
    }
}

// Task 200 in the save marks chapter 1 as finished although its suit was never handed over. The
// load grants the suit and notes its id, and that note must stay a single entry after another
// load.
TEST(ChapterRepair, AFinishedChaptersUntakenSuitIsMadeGoodOnce) {
    StoryFixture story;
    for (int32_t id : {100, 101, 102, 103, 200}) {
        story.player->Data()->add_complete_task_ids(id);
    }
    // Read before Start, because the repair happens during the load.
    const int32_t diamonds = story.player->Diamond();
    story.Start();
    EXPECT_TRUE(story.player->IsSuitHave(kSuit));
    EXPECT_EQ(story.player->Diamond(), diamonds); // not a suit: not made good
    EXPECT_THAT(story.player->Data()->chapter_reward_compensation(), ElementsAre(kSuit));
    story.Start();
    EXPECT_THAT(story.player->Data()->chapter_reward_compensation(), ElementsAre(kSuit));
}

TEST(ChapterSettlement, TheNextChaptersUnlockTaskMovesTheStoryOn) {
    struct Case {
        const char* name;
        std::vector<int32_t> complete;
        int32_t task;
        std::vector<std::string> journal;
        int32_t current;
        ChapterStatus previous; // chapter 1's
    };
    using enum ChapterStatus;
    const Case cases[] = {
        {"chapter 1's own unlock", {100}, 100, {"effect 1 8"}, 1, Running},
        {"next chapter's unlock", {100, 101, 102, 103, 200}, 200, {"effect 2 4", "effect 2 8", "season page"}, 2, Done},
        {"a task that opens nothing", {100, 101}, 101, {}, 1, Running},
        {"coming soon is not entered", {100, 101, 102, 103, 200, 201, 300}, 300, {}, 2, Done},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The load must see the save as it was before the case's last task, so that id is held
        // back until after Start. For {100, 101, 102, 103, 200} the load still finds chapter 1
        // current, and settling 200 is what moves the story to chapter 2.
        StoryFixture story;
        // The chapter state of the case's save before its last task.
        for (size_t i = 0; i + 1 < c.complete.size(); ++i) {
            story.player->Data()->add_complete_task_ids(c.complete[i]);
        }
        story.Start();
        story.player->Data()->add_complete_task_ids(c.complete.back());
        // Drops what the load wrote, leaving the journal to Settlement.
        story.Take();
        story.chapters->Settlement(c.task, {}, story.chapters->GetTaskGroupViaTask(c.task));
        EXPECT_EQ(story.Take(), c.journal);
        EXPECT_EQ(story.chapters->CurrentChapter(), c.current);
        EXPECT_EQ(story.chapters->GetChapterStatus(1), c.previous);
    }
}

// Settlement and the card's claim share one mark per group, so whichever comes second pays
// nothing. The claim grants without a reward line in the journal; settlement writes one when it is
// the payer. That is why "claim" followed by "settle 101" expects an empty journal yet still 50
// diamonds and 1 bomb.
TEST(ChapterSettlement, TheGroupGiftIsGrantedOnceWhicheverRoadComesFirst) {
    struct Case {
        const char* name;
        std::vector<std::string> roads; // "settle <task>" or "claim"
        std::vector<std::string> journal;
        int32_t diamonds;
        int32_t bombs;
    };
    const Case cases[] = {
        {"settlement, then the card", {"settle 101", "claim"}, {"reward 11:50,102:1"}, 50, 1},
        {"the card, then settlement", {"claim", "settle 101"}, {}, 50, 1},
        {"a replayed settlement", {"settle 101", "settle 101"}, {"reward 11:50,102:1"}, 50, 1},
        {"not the chain's last task", {"settle 100"}, {"effect 1 8"}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoryFixture story;
        story.Complete({100, 101});
        story.Start();
        const int32_t diamonds = story.player->Diamond();
        const int32_t bombs = story.player->GetProp(kBomb);
        // Tells whether the group was already marked as claimed at the moment the diamonds
        // changed. It stays true when nothing is paid, so the "settle 100" case gets no proof from
        // it.
        bool markedFirst = true;
        story.player->OnDiamondChanged.Add(
            [&](int32_t, int32_t) { markedFirst = markedFirst && story.player->IsTaskGroupRewardGetted(1); });
        story.Take();
        for (const std::string& road : c.roads) {
            if (road == "claim") {
                story.chapters->GetGiftIfNeed(*story.chapters->GetTaskGroup(1));
            } else {
                // "settle " is 7 characters long, so "settle 101" leaves "101" for the task id.
                // Settling runs over frames and has to be driven to its end before the next road
                // starts.
                const platform::Task<void> settled = story.chapters->SettleProcess(std::stoi(road.substr(7)));
                story.RunUntil(settled);
                ASSERT_TRUE(settled.IsCompleted());
            }
        }
        EXPECT_EQ(story.Take(), c.journal);
        EXPECT_EQ(story.player->Diamond() - diamonds, c.diamonds);
        EXPECT_EQ(story.player->GetProp(kBomb) - bombs, c.bombs);
        EXPECT_TRUE(markedFirst);
    }
}

// The group gift's mark and its items reach the file in one save: a stop keeps the whole claim or none of it.
TEST(ChapterSettlement, TheGroupGiftsMarkAndItemsAreOneSave) {
    StoryFixture story;
    story.Complete({100, 101});
    story.Start();
    const int32_t diamonds = story.player->Diamond();
    // Counts the saves made while the claim runs. One save must hold both the mark and the 50
    // diamonds, as the stored record is checked for the two together.
    const int saves = story.players.SavesOf([&] { story.chapters->GetGiftIfNeed(*story.chapters->GetTaskGroup(1)); });
    EXPECT_EQ(saves, 1);
    ASSERT_TRUE(story.players.store.stored.has_value());
    EXPECT_THAT(story.players.store.stored->taskgroups_reward_getted(), ::testing::Contains(1));
    EXPECT_EQ(story.players.store.stored->diamond(), diamonds + 50);
    // A repeated claim must not even write the file, which an unchanged balance alone would not
    // show.
    EXPECT_EQ(story.players.SavesOf([&] { story.chapters->GetGiftIfNeed(*story.chapters->GetTaskGroup(1)); }), 0)
        << "claimed once";
    EXPECT_EQ(story.player->Diamond(), diamonds + 50);
}

// Group 1's chain is 100, then 101. After 100 the group stays current; after 101, its last task,
// group 2 takes over. The statuses then read Done, Running and Lock for groups 1 to 3.
TEST(ChapterSettlement, ADoneChainMakesItsNextGroupCurrent) {
    StoryFixture story;
    story.Start();
    story.Complete({100});
    story.chapters->UpdateNextGroup(100);
    EXPECT_EQ(story.chapters->CurrentTaskGroup()->group_id(), 1);
    story.Complete({101});
    story.chapters->UpdateNextGroup(101);
    EXPECT_EQ(story.chapters->CurrentTaskGroup()->group_id(), 2);
    EXPECT_EQ(story.chapters->GetTaskGroupStatus(*story.chapters->GetTaskGroup(1)), TaskGroupStatus::Done);
    EXPECT_EQ(story.chapters->GetTaskGroupStatus(*story.chapters->GetTaskGroup(2)), TaskGroupStatus::Running);
    EXPECT_EQ(story.chapters->GetTaskGroupStatus(*story.chapters->GetTaskGroup(3)), TaskGroupStatus::Lock);
}

// Group 2 is measured over two tasks, so each is worth 0.5. Stored photo progress 1 is short of
// step 2 and counts nothing, while progress 2 reaches it and counts as one done task: 1 / 2 = 0.5.
TEST(ChapterProgress, PhotoStepsCountByTheStoredProgress) {
    struct Case {
        const char* name;
        std::vector<int32_t> complete;
        int32_t photoProgress; // take_photos[500] (the photo is its step 2); 0: none
        int32_t running;       // a task begun again (0: none)
        double percent;
    };
    const Case cases[] = {
        {"nothing done", {}, 0, 0, 0.0},
        {"the photo not reached", {}, 1, 0, 0.0},
        {"the photo taken", {}, 2, 0, 0.5},
        {"the story task done", {102}, 0, 0, 0.5},
        {"a running task is not done", {102, 103}, 0, 103, 0.5},
        {"both done", {102, 103}, 0, 0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoryFixture story;
        for (int32_t id : c.complete) {
            story.player->Data()->add_complete_task_ids(id);
        }
        if (c.photoProgress > 0) {
            (*story.player->Data()->mutable_take_photos())[500] = c.photoProgress;
        }
        story.Start();
        // Task 103 is recorded complete and then put on the running list, which outweighs the
        // record: 1 of 2 counts, giving 0.5 instead of 1.0.
        if (c.running != 0) {
            story.tasks->AddTaskToRunningTaskList(c.running);
        }
        EXPECT_DOUBLE_EQ(story.chapters->GetCompletePercent(*story.chapters->GetTaskGroup(2)), c.percent);
    }
}

} // namespace
} // namespace orvel::meta::story::tasks::test
