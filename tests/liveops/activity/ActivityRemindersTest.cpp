// Reminders of ended activities around the three-day grace, on the server clock.

#include "ActivityFixture.h"
#include "liveops/activity/ActivityReminderManager.h"

#include <gtest/gtest.h>

namespace orvel::liveops::activity::test {
namespace {

constexpr int64_t kDay = 86400;

TEST_F(ActivityTest, RemindersComeBackOnceWithinTheGraceAndStaleOnesAreDroppedOnTheWay) {
    MakePlayer();
    ActivityReminderManager reminders(Context());
    EXPECT_EQ(ActivityReminderManager::Instance(), &reminders);
    reminders.UpdateReminder(Entry(16, 1, kNow - 10 * kDay, kNow + 60)); // registered, then ends later
    reminders.UpdateReminder(Entry(13, 1, kNow - 9 * kDay, kNow + 60));
    reminders.UpdateReminder(Entry(14, 1, kNow - 9 * kDay, kNow + 7 * kDay)); // still running
    reminders.UpdateReminder(Entry(15, 1, kNow - 9 * kDay, kNow - 1));        // ended: not registered
    EXPECT_EQ(Save().activity_reminder_size(), 3);
    reminders.UpdateReminder(Entry(13, 2, kNow - kDay, kNow + 120)); // replaces the times in place
    ASSERT_EQ(Save().activity_reminder(1).key(), 13);
    EXPECT_EQ(Save().activity_reminder(1).value().end_time().seconds(), kNow + 120);

    // A day past both ends: 16 comes first (insertion order), then 13.
    Player().RefreshServerTime(kNow + 120 + kDay);
    reminders.PopReminder();
    EXPECT_EQ(screens.journal, (std::vector<std::string>{"push UIPlayerRankPanel"}));
    reminders.PopReminder();
    EXPECT_EQ(screens.journal.back(), "push UIActivityPVEPanel");
    reminders.PopReminder();
    EXPECT_EQ(screens.journal.size(), 2u) << "the running guild battle is never returned";
    EXPECT_EQ(Save().activity_reminder_size(), 1);

    reminders.UpdateReminder(Entry(16, 3, kNow, kNow + 2 * kDay));
    reminders.UpdateReminder(Entry(21, 3, kNow, kNow + 2 * kDay));
    Player().RefreshServerTime(kNow + 6 * kDay); // 16 ended 4 days ago, 21 too
    EXPECT_FALSE(reminders.FetchReminder()) << "both past the grace: dropped without a pop-up";
    EXPECT_EQ(Save().activity_reminder_size(), 1);
    reminders.UpdateReminder(Entry(22, 3, kNow, kNow + 6 * kDay - 10));
    Player().RefreshServerTime(kNow + 6 * kDay);
    reminders.PopReminder(); // no panel for 22: consumed all the same
    EXPECT_EQ(Save().activity_reminder_size(), 1);
    EXPECT_EQ(screens.journal.size(), 2u);
}

} // namespace
} // namespace orvel::liveops::activity::test
