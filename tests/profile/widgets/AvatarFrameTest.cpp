// The grade frame of a challenge score.

#include "profile/widgets/AvatarFrame.h"

#include <gtest/gtest.h>

namespace orvel::profile::widgets {
namespace {

TEST(AvatarFrame, TheLastRowWhoseMinStarIsReachedGivesTheFrame) {
    ::Orvel::Match3::Config::PBRankPVPRank rows;
    for (const auto& [minStar, frame] : {std::pair{0, "bronze"}, std::pair{10, "silver"}, std::pair{30, "gold"}}) {
        auto* row = rows.add_configs();
        row->set_minstar(minStar);
        row->set_frame(frame);
    }
    // The score need not hit a row exactly: 29 has passed 10 but not 30, so it stays silver, while
    // 30 itself is enough for gold. A score of -1 reaches no row, not even the one at 0, and gives
    // an empty name.
    const struct {
        int32_t score;
        const char* frame;
    } cases[] = {{0, "bronze"}, {9, "bronze"}, {10, "silver"}, {29, "silver"}, {30, "gold"}, {500, "gold"}, {-1, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(AvatarFrame::FrameOf(rows, c.score), c.frame) << c.score;
    }
    EXPECT_EQ(AvatarFrame::FrameOf({}, 5), "") << "no rows: no frame";
}

} // namespace
} // namespace orvel::profile::widgets
