// The notification manager over the desktop service stand-in: the pending store's bytes, badges and drops at
// focus loss, restarts restoring only future notifications, and the calls before initialisation.

#include "platform/core/AtomicFile.h"
#include "platform/services/NotificationStandIn.h"
#include "profile/notifications/NotificationManager.h"
#include "support/ScopedTimeZone.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace orvel::profile::notifications {
namespace {

using platform::DateTime;
using platform::DateTimeKind;
using platform::TimeSpan;
using platform::services::NotificationOptions;
using platform::services::NotificationStandIn;

// One process of the game: the stand-in service, its adapter, the store and the manager, on a clock the
// test moves.
struct Device {
    // A second Device on the same folder acts as a restart, because Initialize runs in this
    // constructor and finds whatever notifications.bin the earlier one left. The clock lambda
    // copies the pointer and reads through it on each call, so a test that assigns to its now
    // moves the time for a manager that already exists.
    explicit Device(const std::filesystem::path& folder, DateTime* now)
        : service(NotificationOptions{}), adapter(service), store(folder / "notifications.bin"),
          manager({.platform = &adapter, .store = &store, .localNow = [now] { return *now; }}) {
        manager.Initialize(std::vector<NotificationChannel>{{.id = "reminder_channel1", .name = "Reminder"}});
    }
    // Reschedule is set through the entry that the manager returns, after scheduling. Tests pass
    // an id only when they later cancel by it.
    PendingNotification* At(DateTime when, std::string title, std::optional<int32_t> id = std::nullopt) {
        GameNotification n = manager.CreateNotification();
        n.Title = std::move(title);
        n.DeliveryTime = when;
        n.Id = id;
        PendingNotification* entry = manager.ScheduleNotification(std::move(n));
        entry->Reschedule = true;
        return entry;
    }

    // The order of these four matters: members are built in declaration order and destroyed in
    // reverse. The adapter is built on the service, and the manager is given the addresses of the
    // adapter and the store, so it has to come last and go first.
    NotificationStandIn service;
    StandInNotificationPlatform adapter;
    NotificationStore store;
    NotificationManager manager;
};

class NotificationManagerTest : public ::testing::Test {
protected:
    // The delivery times are of kind Local, so a fixed zone keeps their conversion to Unix time
    // the same on every machine.
    orvel::test::ScopedTimeZone zone{"UTC"};
    orvel::test::TempDir dir;
    // Devices hold the address of this field. It lives in the fixture, which outlasts the devices
    // that the test bodies create.
    DateTime now{2026, 7, 1, 8, 0, 0, DateTimeKind::Local};
};

// Pins the file format, so that a changed field order or width shows up here rather than as lost
// notifications after an update. The flag beside the notification in the entry has no byte of its
// own.
TEST_F(NotificationManagerTest, AOneEntryStoreHasTheExactBytes) {
    GameNotification n;
    n.Id = 7;
    n.Title = "Hi";
    n.Body = "";
    n.Group = "c";
    n.Data = "d";
    n.BadgeNumber = 2;
    n.DeliveryTime = DateTime(0x0102030405060708, DateTimeKind::Local);
    const std::vector<PendingNotification> entries = {{n, true}};
    // The explicit length of 32 is needed because the bytes contain zeros, at which a plain C
    // string would end. The one-letter texts are split from their length bytes because a hex
    // escape swallows following hex digits: "\x01c" would be the single byte 0x1c. "\x02Hi" can
    // stay whole, as H is no hex digit.
    const std::string expected = std::string("\x01"                       // version
                                             "\x01\x00\x00\x00"           // count
                                             "\x01"                       // has id
                                             "\x07\x00\x00\x00"           // id
                                             "\x02Hi"                     // title
                                             "\x00"                       // body
                                             "\x00"                       // subtitle
                                             "\x01"
                                             "c"                          // group
                                             "\x01"
                                             "d"                          // data
                                             "\x01"                       // has badge
                                             "\x02\x00\x00\x00"           // badge
                                             "\x08\x07\x06\x05\x04\x03\x02\x01", // ticks
                                             32);
    EXPECT_EQ(NotificationStore::Encode(entries), expected);
    const auto back = NotificationStore::Decode(expected);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 1u);
    EXPECT_EQ((*back)[0].Id, 7);
    EXPECT_EQ((*back)[0].Data, "d");
    // The lowest byte comes first in the file, so the run 08 to 01 reads back as
    // 0x0102030405060708.
    EXPECT_EQ((*back)[0].DeliveryTime->Ticks(), 0x0102030405060708);
}

TEST_F(NotificationManagerTest, StoresOfVersionZeroAndLongTextsReadBackAndDamagedOnesDoNot) {
    GameNotification n;
    n.Title = std::string(300, 'x'); // a two-byte length
    n.DeliveryTime = DateTime(1000, DateTimeKind::Local);
    std::string bytes = NotificationStore::Encode(std::vector<PendingNotification>{{n, false}});
    // The title length starts at offset 6, after one version byte, four count bytes and a zero
    // "has id" byte. 300 is written seven bits at a time, lowest first: 300 & 0x7F is 0x2C, plus
    // the continuation bit 0x80 gives 0xAC, and 300 >> 7 leaves 0x02.
    ASSERT_EQ(bytes.substr(6, 2), std::string("\xAC\x02", 2));
    EXPECT_EQ(NotificationStore::Decode(bytes).value()[0].Title.size(), 300u);

    // Version 0: no data string.
    std::string v0 = std::string("\x00\x01\x00\x00\x00\x00\x01t\x00\x00\x00\x00", 12) + std::string(8, '\0');
    v0[0] = '\0';
    // The bytes are version 0, count 1, no id, the title "t", empty body, subtitle and group, no
    // badge, then eight tick bytes. A reader that looked for a data string here would take the
    // badge flag for its length and run out one byte before the end.
    const auto old = NotificationStore::Decode(v0);
    ASSERT_TRUE(old);
    EXPECT_EQ((*old)[0].Title, "t");
    EXPECT_FALSE((*old)[0].Id);

    // Cutting three bytes leaves five of the eight tick bytes, so the last field is incomplete.
    EXPECT_FALSE(NotificationStore::Decode(bytes.substr(0, bytes.size() - 3)));
    // The count has all bits set and no entry follows; decoding has to fail on it instead of
    // trusting the number.
    EXPECT_FALSE(NotificationStore::Decode(std::string("\x01\xff\xff\xff\xff", 5)));
    ASSERT_TRUE(platform::WriteFileAtomic(dir / "notifications.bin", "garbage"));
    // Load turns an undecodable file into an empty list, where Decode reports the failure to its
    // caller.
    EXPECT_TRUE(NotificationStore(dir / "notifications.bin").Load().empty());
}

// The times are scheduled out of order, so the expected badges 1 to 4 can only come from sorting
// by delivery time. One second ahead is dropped and three seconds ahead is kept, which puts the
// cut-off between the two.
TEST_F(NotificationManagerTest, FocusLossHandsOverFutureOnesBadgedByTimeAndSavesThemWithoutBadges) {
    Device device(dir.Path(), &now);
    device.At(now + TimeSpan::FromHours(10), "18:00");
    device.At(now + TimeSpan::FromHours(1), "09:00");
    device.At(now + TimeSpan::FromHours(4), "12:00");
    device.At(now + TimeSpan::FromSeconds(1), "too soon");
    device.At(now + TimeSpan::FromSeconds(3), "soon enough");
    EXPECT_TRUE(device.service.Pending().empty()) << "nothing reaches the service in the foreground";

    device.manager.OnFocusChanged(false);

    std::map<std::string, std::optional<int32_t>> badges;
    for (const auto& n : device.service.Pending()) {
        badges[n.title] = n.badge;
    }
    EXPECT_EQ(badges, (std::map<std::string, std::optional<int32_t>>{
                          {"soon enough", 1}, {"09:00", 2}, {"12:00", 3}, {"18:00", 4}}));
    // A separate store reads the file while the device is still alive, so the save must be
    // complete when OnFocusChanged returns.
    const auto saved = NotificationStore(dir / "notifications.bin").Load();
    ASSERT_EQ(saved.size(), 4u);
    for (const GameNotification& n : saved) {
        // A badge is a place in the queue at one hand-over. Once a restart has dropped past
        // entries, a saved number could be wrong.
        EXPECT_FALSE(n.BadgeNumber) << n.Title;
    }
}

TEST_F(NotificationManagerTest, ARestartRequeuesOnlyFutureOnesAndTheServiceHoldsNothingUntilTheNextFocusLoss) {
    {
        Device device(dir.Path(), &now);
        device.At(now + TimeSpan::FromHours(1), "past by then");
        device.At(now + TimeSpan::FromHours(5), "still ahead");
        device.manager.OnFocusChanged(false);
    }
    // The clock now reads 10:00, between the two deliveries at 09:00 and 13:00. The first device
    // is gone by here, so only the file carries anything over.
    now = now + TimeSpan::FromHours(2);
    Device device(dir.Path(), &now);
    ASSERT_EQ(device.manager.PendingNotifications().size(), 1u);
    EXPECT_EQ(device.manager.PendingNotifications()[0].Notification.Title, "still ahead");
    // The file holds plain notifications without this flag, so the manager has to set it again on
    // each one it restores.
    EXPECT_TRUE(device.manager.PendingNotifications()[0].Reschedule);
    EXPECT_TRUE(device.service.Pending().empty());
    device.manager.OnFocusChanged(false);
    ASSERT_EQ(device.service.Pending().size(), 1u);
    // Back in the foreground: the service's schedule is cleared and the list refilled from the file.
    device.manager.OnFocusChanged(true);
    EXPECT_TRUE(device.service.Pending().empty());
    // Still one, not two: refilling replaces the list instead of adding to it.
    EXPECT_EQ(device.manager.PendingNotifications().size(), 1u);
}

// A cancel has to reach the service even when the manager's own list has no such id, as with a
// notification scheduled by an earlier run.
TEST_F(NotificationManagerTest, CancellingAnIdOnlyTheServiceKnowsLeavesTheListAlone) {
    Device device(dir.Path(), &now);
    device.service.Schedule({.id = 55, .title = "from before", .fireUnix = 1});
    device.At(now + TimeSpan::FromHours(1), "mine", 56);
    device.manager.CancelNotification(55);
    EXPECT_TRUE(device.service.Pending().empty());
    ASSERT_EQ(device.manager.PendingNotifications().size(), 1u);
    // The opposite case: 56 is in the list but was never handed to the service, since focus was
    // not lost.
    device.manager.CancelNotification(56);
    EXPECT_TRUE(device.manager.PendingNotifications().empty());
}

TEST_F(NotificationManagerTest, TheExpirySweepDropsPastOnesAtMostOnceAMinute) {
    Device device(dir.Path(), &now);
    device.At(now + TimeSpan::FromSeconds(30), "half a minute");
    std::vector<std::string> expired;
    device.manager.LocalNotificationExpired = [&](const PendingNotification& p) {
        expired.push_back(p.Notification.Title);
    };
    // The entry is now ten seconds overdue by the local clock. The sweep's interval follows the
    // value given to Update instead, so the call with 59.0 leaves the entry alone and the one with
    // 61.0 reports it.
    now = now + TimeSpan::FromSeconds(40);
    device.manager.Update(59.0);
    EXPECT_TRUE(expired.empty()) << "within the first minute";
    device.manager.Update(61.0);
    EXPECT_EQ(expired, std::vector<std::string>{"half a minute"});
}

TEST_F(NotificationManagerTest, CallsBeforeInitializeAndASecondInitializeThrow) {
    NotificationStandIn service(NotificationOptions{});
    StandInNotificationPlatform adapter(service);
    // Neither a store nor a clock is given, so the check for initialisation has to come before any
    // use of them.
    NotificationManager manager({.platform = &adapter});
    EXPECT_THROW(
        {
            try {
                manager.ScheduleNotification({});
            } catch (const std::logic_error& e) {
                EXPECT_STREQ(e.what(), "Must call Initialize() first.");
                // Rethrown so that the outer EXPECT_THROW still sees the exception; the inner
                // catch is only there to check the text.
                throw;
            }
        },
        std::logic_error);
    // The refused call above leaves the manager usable: a first Initialize still works, and only
    // the second throws.
    manager.Initialize({});
    EXPECT_THROW(manager.Initialize({}), std::logic_error);
}

} // namespace
} // namespace orvel::profile::notifications
