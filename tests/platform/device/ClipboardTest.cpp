#include "platform/device/Clipboard.h"

#include <gtest/gtest.h>

namespace orvel::platform::device {
namespace {

TEST(Clipboard, HeadlessWritesAreRecordedInOrder) {
    Clipboard::ClearRecorded();
    EXPECT_TRUE(Clipboard::SetText("12345678"));
    EXPECT_TRUE(Clipboard::SetText(""));
    EXPECT_TRUE(Clipboard::SetText("名前"));
    EXPECT_EQ(Clipboard::Recorded(), (std::vector<std::string>{"12345678", "", "名前"}));
    Clipboard::ClearRecorded();
    EXPECT_TRUE(Clipboard::Recorded().empty());
}

} // namespace
} // namespace orvel::platform::device
