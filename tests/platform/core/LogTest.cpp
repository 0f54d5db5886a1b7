/*
 * Checks message formatting and the check macro by reading back the lines that a log::Capture
 * collects while it is in scope.
 */
#include "platform/core/Check.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace orvel::platform {
namespace {

// 4 passes the check and gives 2; 3 logs "odd value 3" and returns -1 before the division is
// reached.
int Halve(int value) {
    ORVEL_CHECK_RET(value % 2 == 0, -1, "odd value {}", value);
    return value / 2;
}

TEST(Log, TaggedLinesComeOutAsWritten) {
    log::Capture capture;
    log::Warning("[Server Response Error] code: {0} msg: {1}", 5, "bad");
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].text, "[Server Response Error] code: 5 msg: bad");
    EXPECT_EQ(capture.Lines()[0].level, log::Level::Warning);
}

TEST(Log, CheckLogsOneLineAndReturnsTheDefault) {
    log::Capture capture;
    EXPECT_EQ(Halve(4), 2);
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_EQ(Halve(3), -1);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_TRUE(capture.Contains("odd value 3", log::Level::Error));
}

} // namespace
} // namespace orvel::platform
