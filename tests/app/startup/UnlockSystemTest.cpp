// The unlock tracker: an entry opens with its level and its task, plays its unlock effect once, and never
// locks again.

#include "app/startup/UnlockSystem.h"
#include "player/Event.h"

#include <gtest/gtest.h>

namespace orvel::app::test {
namespace {

TEST(UnlockDataTest, AnEntryOpensWithItsLevelAndTaskAndNeverLocksAgain) {
    int32_t level = 0;
    bool taskDone = false;
    const UnlockProgress progress{.level = [&] { return level; }, .isTaskComplete = [&](int32_t) { return taskDone; }};
    const struct {
        int32_t level;
        bool taskDone;
        int32_t taskId;
        bool open;
    } cases[] = {
        {5, false, 0, true},      // task 0 counts as complete
        {4, false, 0, false},     // below the level
        {4, true, 11100, false},  // the task is done, the level is not
        {5, false, 11100, false}, // the level is reached, the task is not
        {9, true, 11100, true},
    };
    for (const auto& c : cases) {
        level = c.level;
        taskDone = c.taskDone;
        const UnlockData data(1, 5, c.taskId, progress);
        EXPECT_EQ(data.isUnlock, c.open) << c.level << " " << c.taskDone << " " << c.taskId;
        EXPECT_FALSE(data.playUnlock);
    }

    level = 1;
    player::Event<> levelChanged;
    player::Event<int32_t> taskEnded;
    UnlockSystem system(progress);
    system.Add(UnlockData(7, 3, 0, system.Progress()));
    system.Init(levelChanged, taskEnded);
    level = 3;
    levelChanged.Invoke();
    ASSERT_NE(system.Find(7), nullptr);
    EXPECT_TRUE(system.Find(7)->isUnlock);
    EXPECT_TRUE(system.Find(7)->playUnlock) << "its unlock effect is to play";
    level = 1;
    taskEnded.Invoke(11100);
    EXPECT_TRUE(system.Find(7)->isUnlock) << "an open entry stays open";
}

} // namespace
} // namespace orvel::app::test
