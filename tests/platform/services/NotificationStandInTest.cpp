#include "platform/services/NotificationStandIn.h"
#include "platform/core/AtomicFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace orvel::platform::services {
namespace {

TEST(NotificationStandIn, PendingNotificationsOutliveARestartAndABadFileIsSetAside) {
    orvel::test::TempDir dir;
    {
        NotificationStandIn notes(NotificationOptions{.folder = dir.Path()});
        notes.Schedule({.id = 1, .title = "Lives", .text = "Full", .fireUnix = 100});
        notes.Schedule({.id = 2, .title = "Gift", .text = "Ready", .fireUnix = 200});
        notes.Schedule({.id = 1, .title = "Lives", .text = "Full again", .fireUnix = 300}); // replaces
        notes.Cancel(2);
    }
    {
        NotificationStandIn notes(NotificationOptions{.folder = dir.Path()});
        ASSERT_EQ(notes.Pending().size(), 1u);
        EXPECT_EQ(notes.Pending()[0].text, "Full again");
        EXPECT_EQ(notes.Pending()[0].fireUnix, 300);
        EXPECT_FALSE(notes.LastNotification());
    }
    ASSERT_TRUE(WriteFileAtomic(dir / "notifications.json", "{ not json"));
    NotificationStandIn notes(NotificationOptions{.folder = dir.Path()});
    EXPECT_TRUE(notes.Pending().empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "notifications.json")) << "set aside";
}

TEST(NotificationStandIn, KeepsChannelsBadgesAndThePermissionAnswer) {
    orvel::test::TempDir dir;
    {
        NotificationStandIn notes(NotificationOptions{.folder = dir.Path()});
        notes.RegisterChannel({.id = "game_channel0", .name = "Default", .style = 4});
        notes.RegisterChannel({.id = "reminder_channel1", .name = "Reminder"});
        notes.RegisterChannel({.id = "game_channel0", .name = "Default again", .style = 3});
        ASSERT_EQ(notes.Channels().size(), 2u);
        EXPECT_EQ(notes.Channels()[0].name, "Default again");
        EXPECT_EQ(notes.DefaultChannel(), "game_channel0");
        std::optional<bool> answer;
        notes.RequestPermission([&](bool granted) { answer = granted; });
        EXPECT_EQ(answer, true);
        notes.Schedule(
            {.id = 5, .title = "t", .text = "b", .fireUnix = 50, .badge = 2, .channel = "reminder_channel1"});
        notes.DismissAll();
    }
    NotificationStandIn notes(NotificationOptions{.folder = dir.Path(), .permissionRefused = true});
    ASSERT_EQ(notes.Pending().size(), 1u);
    EXPECT_EQ(notes.Pending()[0].badge, 2);
    EXPECT_EQ(notes.Pending()[0].channel, "reminder_channel1");
    std::optional<bool> answer;
    notes.RequestPermission([&](bool granted) { answer = granted; });
    EXPECT_EQ(answer, false);
}

} // namespace
} // namespace orvel::platform::services
