#include "StoryFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace orvel::meta::story::tasks::test {
namespace {

using ::testing::ElementsAre;

// The sample story can be played from a new save to its last released task: every next task exists, its
// stars are paid once, its plots and chains resolve, and the chapters move on.
TEST(SampleStory, ANewSavePlaysEveryReleasedTaskInOrder) {
    StoryFixture story(StoryTables::Content());
    story.player->SetStar(1000);
    TaskManager& tasks = story.Start();
    story.seams.makeUpFinishes = [&](const cfg::PBKxTask& task) { tasks.FinishTask(task); };
    std::vector<int32_t> played;
    int32_t cost = 0;
    for (int i = 0; i < 50; ++i) {
        const cfg::PBKxTask* next = tasks.GetNextTask();
        if (next == nullptr) {
            break;
        }
        ASSERT_TRUE(tasks.CanExecuteNextTask());
        played.push_back(next->id());
        cost += next->cost();
        tasks.ExecuteTask(next->id());
        story.RunUntil(tasks.CurrentFlow());
        ASSERT_TRUE(tasks.CurrentFlow().IsCompleted());
        ASSERT_TRUE(story.player->IsCompleteTask(played.back())) << played.back();
    }
    EXPECT_THAT(played, ElementsAre(kStartTaskId, 11101, 11102, 11104, 11103, 21101, 21102));
    EXPECT_EQ(story.player->Star(), 1000 - cost + 3); // the first group's gift holds 3 stars
    EXPECT_EQ(story.chapters->GetChapterStatus(1), ChapterStatus::Done);
    EXPECT_EQ(story.chapters->GetChapterStatus(2), ChapterStatus::Done);
    EXPECT_EQ(story.chapters->CurrentChapter(), 2); // the next one is coming soon
    EXPECT_FALSE(tasks.HasTaskRunning());
}

} // namespace
} // namespace orvel::meta::story::tasks::test
