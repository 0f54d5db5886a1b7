// The game's notifications: notice rows by weekday, month day, repetition and UTC kind; the lives reminder
// over the player fixture; the settings switch; a bad row skipped.

#include "profile/notifications/GameNotificationCenter.h"
#include "platform/services/NotificationStandIn.h"
#include "player/Grants.h"
#include "player/PlayerFixture.h"
#include "profile/notifications/NoticeSchedule.h"
#include "profile/notifications/NotificationManager.h"
#include "support/ScopedTimeZone.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvel::profile::notifications {
namespace {

namespace cfg = ::Orvel::Match3::Config;
using platform::DateTime;
using platform::DateTimeKind;
using platform::TimeSpan;
using player::test::PlayerFixture;
using player::test::Table;

// The defaults switch the extra rules off: weekday -1, because 0 is Sunday, month day 0, and kind
// 0 for local time. Title and text are keys built from the id, so row 12 later shows up as
// "L:title_12".
cfg::NoticeConfig Row(int32_t id, std::string time, std::string interval, int32_t repeated, int32_t weekday = -1,
                      int32_t monthDay = 0, int32_t kind = 0) {
    cfg::NoticeConfig row;
    row.set_id(id);
    row.set_title("title_" + std::to_string(id));
    row.set_text("text_" + std::to_string(id));
    row.set_notify_time(std::move(time));
    row.set_time_interval(std::move(interval));
    row.set_repeated(repeated);
    row.set_day_of_week(weekday);
    row.set_day_of_month(monthDay);
    row.set_date_time_kind(kind);
    return row;
}

// Cuts the times to minutes for comparing. A refused row and a row without deliveries both give an
// empty list here, which is why the bad rows are checked on the optional itself.
std::vector<std::string> Texts(const std::optional<std::vector<DateTime>>& times) {
    std::vector<std::string> texts;
    for (const DateTime& t : times.value_or(std::vector<DateTime>{})) {
        texts.push_back(t.ToString("yyyy-MM-dd HH:mm"));
    }
    return texts;
}

TEST(NoticeSchedule, RowsByTimeOfDayWeekdayMonthDayRepetitionAndKind) {
    // Must last for the whole test: the UTC row is turned into device time, so 12:00 becomes
    // 13:00.
    const orvel::test::ScopedTimeZone zone("CET-1"); // one hour east of UTC, no summer time
    // Wednesday 2026-07-01, 08:00 local.
    const DateTime now(2026, 7, 1, 8, 0, 0, DateTimeKind::Local);
    struct Case {
        const char* name;
        cfg::NoticeConfig row;
        std::vector<std::string> expected;
    };
    // Worked from Wednesday 1 July, 08:00. A bare time of day that is still ahead starts today. A
    // weekday moves the date forward: from Thursday 2 July to Wednesday is six days, giving 8
    // July, and from Wednesday 1 July to Sunday is four, giving 5 July. "1.00:00" is an interval
    // of one day, "01:30" one of ninety minutes.
    const Case cases[] = {
        {"a time of day, daily, seven times",
         Row(1, "20:00", "1.00:00", 7),
         {"2026-07-01 20:00", "2026-07-02 20:00", "2026-07-03 20:00", "2026-07-04 20:00", "2026-07-05 20:00",
          "2026-07-06 20:00", "2026-07-07 20:00"}},
        {"Wednesday on a Wednesday stays", Row(2, "7/1/2026 10:00:00", "", 1, 3), {"2026-07-01 10:00"}},
        {"Wednesday from a Thursday is six days on", Row(3, "7/2/2026 10:00:00", "", 1, 3), {"2026-07-08 10:00"}},
        {"Sunday is 0, not no rule", Row(4, "7/1/2026 10:00:00", "", 1, 0), {"2026-07-05 10:00"}},
        {"the 20th from the 5th is next month's", Row(5, "7/5/2026 09:00:00", "", 1, -1, 20), {"2026-08-20 09:00"}},
        {"the 20th on the 20th stays", Row(6, "7/20/2026 09:00:00", "", 1, -1, 20), {"2026-07-20 09:00"}},
        {"UTC noon in device time", Row(7, "12:00", "", 1, -1, 0, 1), {"2026-07-01 13:00"}},
        {"every 90 minutes", Row(8, "10:00", "01:30", 3), {"2026-07-01 10:00", "2026-07-01 11:30", "2026-07-01 13:00"}},
        {"repeated 0 schedules nothing", Row(9, "10:00", "", 0), {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Texts(NoticeDeliveryTimes(c.row, now)), c.expected) << c.name;
    }
    // Four ways to be refused: a time that cannot be read, an interval that cannot be read, day 31
    // on a June date, and an hour beyond the day.
    const cfg::NoticeConfig bad[] = {Row(10, "tomorrow", "", 1), Row(11, "10:00", "soon", 1),
                                     Row(12, "6/5/2026 09:00:00", "", 1, -1, 31), Row(13, "25:00", "", 1)};
    for (const cfg::NoticeConfig& row : bad) {
        // A refused row gives no value at all, and this is what lets a caller skip it.
        EXPECT_FALSE(NoticeDeliveryTimes(row, now)) << row.id();
    }
}

class GameNotificationCenterTest : public ::testing::Test {
protected:
    // The unreadable row comes first, so the good row 12 is reached only if Setup carries on after
    // a failure. The lives row has no time and repeats 0 times; its delivery is worked out from
    // the player's lives.
    static std::vector<orvel::test::FixtureAsset> Tables() {
        cfg::PBNoticeConfigs notices;
        *notices.add_notices() = Row(11, "nonsense", "", 2);
        *notices.add_notices() = Row(12, "20:00", "1.00:00", 2);
        *notices.add_notices() = Row(GameNotificationCenter::kLifeReminderId, "", "", 0);
        return {Table("PBNoticeConfigs", notices)};
    }

    // The clock stands at 08:00, so row 12 has both of its deliveries ahead, at 20:00 today and
    // tomorrow. The player is loaded before the center is built and initialised, since the center
    // asks for it through a callback.
    GameNotificationCenterTest() : fixture(Tables()) {
        fixture.SetUnix(1'782'892'800); // 2026-07-01 08:00 UTC
        player = &fixture.MakeLoaded();
        center = std::make_unique<GameNotificationCenter>(GameNotificationCenterOptions{
            .platform = &service,
            .dataFolder = fixture.folder.Path(),
            .player = [this] { return player; },
            .configs = fixture.configs.get(),
            .prefs = fixture.prefs.get(),
            .localize = [](std::string_view key) { return "L:" + std::string(key); },
            .localNow = [this] { return fixture.clock.Now(); }});
        center->Init();
    }

    // Reads what the manager holds, not what has reached the service.
    std::vector<std::string> PendingTitles() const {
        std::vector<std::string> titles;
        for (const PendingNotification& p : center->Manager()->PendingNotifications()) {
            titles.push_back(p.Notification.Title);
        }
        return titles;
    }

    // Comes first so that the zone is set before the fixture and the center exist, and restored
    // after they are gone.
    orvel::test::ScopedTimeZone zone{"UTC"};
    PlayerFixture fixture;
    player::PlayerData* player = nullptr;
    platform::services::NotificationStandIn service{platform::services::NotificationOptions{}};
    // Declared last and so destroyed first, while the service, player, configs and prefs it was
    // given still exist.
    std::unique_ptr<GameNotificationCenter> center;
};

// Init alone is enough for the channels and for the shared instance; no Setup is needed.
TEST_F(GameNotificationCenterTest, InitRegistersTheThreeChannelsWithTheGameDefault) {
    ASSERT_EQ(service.Channels().size(), 3u);
    EXPECT_EQ(service.DefaultChannel(), "game_channel0");
    EXPECT_EQ(service.Channels()[2].id, "reminder_channel1");
    EXPECT_EQ(service.Channels()[0].style, 4);
    EXPECT_EQ(GameNotificationCenter::Instance(), center.get());
}

// The reminder depends on the lives alone: none when full, one as soon as some are missing, and
// gone once they are full again. It is updated by the life change itself, without another Setup.
TEST_F(GameNotificationCenterTest, SetupSkipsABadRowAndTheLivesReminderFollowsTheLives) {
    center->Setup();
    EXPECT_EQ(PendingTitles(), (std::vector<std::string>{"L:title_12", "L:title_12"})) << "full lives: no reminder";

    player::Grants(*player).MinusLife(3, player::EItemReason::Level);
    const auto& pending = center->Manager()->PendingNotifications();
    ASSERT_EQ(pending.size(), 3u);
    EXPECT_EQ(pending.back().Notification.Id, GameNotificationCenter::kLifeReminderId);
    // Due when all missing lives are back, not when the next one is.
    EXPECT_EQ(*pending.back().Notification.DeliveryTime - fixture.clock.Now(), player->GetTotalRecoverTime());

    // A second Setup starts over and subscribes no second life handler.
    center->Setup();
    // Two row notices and one reminder make 3: the new life change replaces the reminder instead
    // of adding a second.
    player::Grants(*player).MinusLife(1, player::EItemReason::Level);
    EXPECT_EQ(center->Manager()->PendingNotifications().size(), 3u);

    // Filling the lives has to take the pending reminder back, not just stop new ones.
    player->SetLife(player->MaxRecoveryLife());
    EXPECT_EQ(PendingTitles(), (std::vector<std::string>{"L:title_12", "L:title_12"})) << "full again: cancelled";
}

// The switch clears what is pending and also blocks both ways of scheduling again, a life change
// and a Setup.
TEST_F(GameNotificationCenterTest, SwitchedOffNothingIsRescheduledUntilSwitchedOn) {
    center->Setup();
    center->SetNotificationsEnabled(false);
    // The stored value is a mute flag, so 1 means off.
    EXPECT_EQ(fixture.prefs->GetInt(GameNotificationCenter::kMutePref), 1);
    EXPECT_TRUE(PendingTitles().empty());
    player::Grants(*player).MinusLife(2, player::EItemReason::Level);
    center->Setup();
    EXPECT_TRUE(PendingTitles().empty());

    center->SetNotificationsEnabled(true);
    // Switching on schedules by itself: the two row notices and the reminder for the two lives
    // lost while it was off.
    EXPECT_EQ(PendingTitles().size(), 3u);
    // A feature's own notification, then the game goes to the background: all reach the service.
    center->AddOneNotification(201, "Sale", "Starts", fixture.clock.Now() + TimeSpan::FromHours(30));
    // Unlike the call above it, this one takes no id from the caller.
    center->SendNotification("k_title", "k_body", fixture.clock.Now() + TimeSpan::FromHours(31));
    center->OnApplicationFocus(false);
    // Three that were pending plus the two just added. Losing the focus hands them over to the
    // service.
    EXPECT_EQ(service.Pending().size(), 5u);
    EXPECT_EQ(service.Pending().front().channel, "reminder_channel1");
}

// The switch also holds for single notifications and before any Setup has run.
TEST_F(GameNotificationCenterTest, WithRemindersOffAFeaturesNotificationIsNotScheduled) {
    center->SetNotificationsEnabled(false);
    center->AddOneNotification(111, "Free spin", "Ready", fixture.clock.Now() + TimeSpan::FromHours(5));
    EXPECT_TRUE(PendingTitles().empty());
    center->OnApplicationFocus(false);
    EXPECT_TRUE(service.Pending().empty()) << "nothing reaches the phone";
}

// Setup builds the pending list anew, so one-off notifications have to be remembered and added
// again. Left out are 202, which was cancelled, and 7002, which was due after 30 seconds when 60
// have passed.
TEST_F(GameNotificationCenterTest, EverySetupSchedulesTheFeaturesOneOffNotificationsAgain) {
    const DateTime now = fixture.clock.Now();
    center->Setup(); // entering the game
    center->AddOneNotification(111, "Free spin", "Ready", now + TimeSpan::FromHours(5));        // the lucky draw
    center->AddOneNotification(201, "Make-up", "Starts", now + TimeSpan::FromHours(6));         // the limited make-up
    center->AddOneNotification(202, "Make-up", "Ends", now + TimeSpan::FromHours(7));
    center->AddOneNotification(7001, "Server", "Notice", now + TimeSpan::FromHours(8));         // a server notice
    center->AddOneNotification(7002, "Server", "Over", now + TimeSpan::FromSeconds(30));
    center->CancelNotification(202);
    // Moves the clock past 7002 alone; the next of the others is hours away.
    fixture.clock.AdvanceSeconds(60); // 7002 is due by now

    center->Setup(); // the settings panel opening with reminders on
    // The pending one-offs among those added (the notice rows get ids of the manager's own).
    const auto ids = [this] {
        std::vector<int32_t> found;
        for (const PendingNotification& p : center->Manager()->PendingNotifications()) {
            // A notification may have no id; 0 matches none of those looked for.
            const int32_t id = p.Notification.Id.value_or(0);
            if (id == 111 || id == 201 || id == 202 || id == 7001 || id == 7002) {
                found.push_back(id);
            }
        }
        return found;
    };
    // The order is compared too, and each id must appear once, so a Setup that added a one-off
    // twice would fail.
    EXPECT_EQ(ids(), (std::vector<int32_t>{111, 201, 7001}));
    EXPECT_EQ(PendingTitles().size(), 5u) << "the two notice rows and the three one-offs";

    // Off and on again: they come back with the rows.
    center->SetNotificationsEnabled(false);
    // Off removes them from the pending list, but they stay remembered.
    EXPECT_TRUE(ids().empty());
    // No feature adds its notification again here; the center brings them back on its own.
    center->SetNotificationsEnabled(true);
    EXPECT_EQ(ids(), (std::vector<int32_t>{111, 201, 7001}));
}

} // namespace
} // namespace orvel::profile::notifications
