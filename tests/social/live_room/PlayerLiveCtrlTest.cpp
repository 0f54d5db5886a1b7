#include "social/live_room/PlayerLiveCtrl.h"
#include "social/live_room/UIPlayerLiveThemePanel.h"

#include <gtest/gtest.h>

namespace orvel::social::live_room {
namespace {

// The wheel of the theme pop-up: one lap when the theme lies in the second half, two otherwise, and the
// last six steps slow down.
TEST(LiveThemeWheel, StopsOnTheThemeAfterItsLaps) {
    const struct {
        int index;
        int tiles;
        int stop;
    } cases[] = {
        {5, 8, 13}, // 14 steps in all
        {2, 8, 18}, // 19 steps
        {0, 1, 2},
        {4, 8, 12},
        {3, 8, 19},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UIPlayerLiveThemePanel::StopStep(c.index, c.tiles), c.stop) << c.index << " of " << c.tiles;
    }
    const int stop = 13;
    const float expected[] = {0.15f, 0.15f, 0.25f, 0.35f, 0.45f, 0.55f, 0.65f};
    for (int i = 7; i <= stop; ++i) {
        EXPECT_FLOAT_EQ(UIPlayerLiveThemePanel::StepSeconds(i, stop), expected[i - 7]) << i;
    }
}

} // namespace
} // namespace orvel::social::live_room
