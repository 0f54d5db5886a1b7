/*
 * Plays plots from the sample tables through PlotManager and compares the exact journal that the
 * recording seams leave. Each case builds a fresh StoryFixture, starts it, sets which steps fail
 * or skip, empties the journal, plays the plot and runs frames until its task ends. A second test
 * checks the panel names that a task's plots give for preloading.
 */
#include "StoryFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace orvel::meta::story::tasks::test {
namespace {

using Steps = std::set<std::pair<int32_t, int32_t>>;

TEST(PlotSequencing, StepsPlayInOrderAndEveryEndClosesThePanels) {
    struct Case {
        const char* name;
        int32_t plot;
        bool replay;
        // Both sets hold {plot, step} pairs with steps counted from 1, so {500, 2} fails the
        // second of plot 500's four rows: steps 3 and 4 do not run, yet the panels still close.
        Steps fail;
        Steps skip;
        std::vector<std::string> journal;
        bool result;
    };
    const Case cases[] = {
        {"an unknown plot touches nothing", 404, false, {}, {}, {}, true},
        {"reaction messages go whole to their presenter", 502, false, {}, {}, {"reactions 2"}, true},
        {"every step in order",
         500,
         false,
         {},
         {},
         {"close task map", "step 500.1", "step 500.2", "step 500.3", "step 500.4", "close plots 15"},
         true},
        {"a replay hides the task map and shows it again",
         501,
         true,
         {},
         {},
         {"hide task map", "step 501.1", "close plots 15", "show task map"},
         true},
        {"a skip jumps to the closing step and is reported",
         500,
         false,
         {},
         {{500, 1}},
         {"close task map", "step 500.1", "meta 500 skip 1 p500_1", "step 500.4", "close plots 15"},
         true},
        {"a skip at the closing step ends the plot",
         500,
         false,
         {},
         {{500, 4}},
         {"close task map", "step 500.1", "step 500.2", "step 500.3", "step 500.4", "meta 500 skip 4 p500_4",
          "close plots 15"},
         true},
        {"a plot that does not ask is not reported",
         501,
         false,
         {},
         {{501, 1}},
         {"close task map", "step 501.1", "close plots 15"},
         true},
        {"a failed step ends the plot false",
         500,
         false,
         {{500, 2}},
         {},
         {"close task map", "step 500.1", "step 500.2", "close plots 15"},
         false},
        {"a room change happens under the room transition, which lifts before the step",
         503,
         false,
         {},
         {},
         {"close task map", "cover UI_Transitions_001", "room 3", "uncover", "step 503.1", "close plots 15"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoryFixture story;
        story.Start();
        story.seams.failSteps = c.fail;
        story.seams.skipSteps = c.skip;
        // Drops whatever Start journaled, so that the comparison below sees only the plot's own
        // lines.
        story.Take();
        const platform::Task<bool> played = story.plots->PlayPlot(c.plot, c.replay);
        story.RunUntil(played);
        // The result is read only from a finished task; a plot that hangs ends the test here.
        ASSERT_TRUE(played.IsCompleted());
        EXPECT_EQ(played.Result(), c.result);
        EXPECT_EQ(story.Take(), c.journal);
    }
}

TEST(PlotSequencing, PreloadListsTheDistinctPanelsOfATasksPlots) {
    StoryFixture story;
    story.Start();
    // Task 102 refers to plots 501 and 500; of their five rows only p500_2 names a panel.
    EXPECT_EQ(story.tasks->PreloadTask(102), std::vector<std::string>{"ui_plot_camera_01"});
    EXPECT_TRUE(story.tasks->PreloadTask(4040).empty());
}

} // namespace
} // namespace orvel::meta::story::tasks::test
