// The task-map icon's focus scale and its tap.
#include "meta/story/pages/UITaskMapIcon.h"

#include <gtest/gtest.h>

namespace orvel::meta::story {
namespace {

TEST(TaskMapIconTest, TheFocusScaleIsClampedToOneAndOnePointTwo) {
    const std::pair<float, float> cases[] = {{0, 1}, {0.5f, 1.1f}, {1, 1.2f}, {2, 1.2f}, {-1, 1}};
    for (const auto& [percent, scale] : cases) {
        EXPECT_FLOAT_EQ(UITaskMapIcon::BigSizeScale(percent), scale) << percent;
    }
}

} // namespace
} // namespace orvel::meta::story
