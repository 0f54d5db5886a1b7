#pragma once
// The phone's local notifications (the activity red dots are ui/framework/reddot/NotificationManager.h).
// Between the game and the phone's local notification service: while the game is in the foreground the
// notifications it schedules wait in a pending list; when the app loses focus the future ones go to the
// service with their badges numbered and are saved to "notifications.bin"; when it comes back the service's
// schedule is cleared and the saved ones still in the future wait in the list again. So the game rebuilds
// its reminders freely while it runs, and they survive restarts without duplicates.
//
//   NotificationManager manager({.platform = &adapter, .store = &store, .localNow = clock});
//   manager.Initialize(channels);                 // then the operations below may be called
//   auto& entry = *manager.ScheduleNotification(notification);
//   entry.Reschedule = true;                      // kept across a foreground clear
//   manager.OnFocusChanged(false);                // handed over, badged and saved
//
// The operations from CreateNotification on throw std::logic_error("Must call Initialize() first.") before
// Initialize. A store that cannot be read restores nothing; one that cannot be written keeps the old file
// (the write is atomic). Main thread only.

#include "platform/core/DateTime.h"
#include "platform/services/NotificationStandIn.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orvel::profile::notifications {

enum class OperatingMode : int32_t {
    NoQueue = 0,
    Queue = 1,
    ClearOnForegrounding = 2,
    RescheduleAfterClearing = 4,
    QueueAndClear = 3,
    QueueClearAndReschedule = 7,
};

// A notification as the service's adapter makes it.
struct GameNotification {
    std::optional<int32_t> Id;
    std::string Title;
    std::string Body;
    std::string Subtitle;
    std::string Data;
    std::string Group; // the channel id
    std::optional<int32_t> BadgeNumber;
    bool ShouldAutoCancel = true;
    std::optional<platform::DateTime> DeliveryTime; // device-local
    bool Scheduled = false;                         // the service holds it
    std::string SmallIcon;
    std::string LargeIcon;
};

struct PendingNotification {
    GameNotification Notification;
    bool Reschedule = false;
};

using NotificationChannel = platform::services::NotificationChannel;

// The phone's notification service.
class INotificationPlatform {
public:
    virtual ~INotificationPlatform() = default;
    virtual GameNotification CreateNotification() { return {}; }
    // The service takes the record under its id (or one it assigns, written back) and marks it scheduled.
    virtual void ScheduleNotification(GameNotification& notification) = 0;
    virtual void CancelNotification(int32_t id) = 0;
    virtual void DismissNotification(int32_t id) = 0;
    virtual void CancelAllScheduledNotifications() = 0;
    virtual void DismissAllDisplayedNotifications() = 0;
    virtual std::optional<GameNotification> GetLastNotification() = 0;
    virtual void OnForeground() = 0;
    virtual void OnBackground() = 0;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Answers (possibly later) whether notifications may be posted.
    virtual void RequestPermission(std::function<void(bool granted)> answered) = 0;
    // A notification delivered while the app runs; the manager sets it.
    std::function<void(const GameNotification&)> NotificationReceived;
};

// The desktop service stand-in behind the adapter (delivery times go to it as UTC Unix seconds).
class StandInNotificationPlatform final : public INotificationPlatform {
public:
    explicit StandInNotificationPlatform(platform::services::NotificationStandIn& standIn) : m_standIn(standIn) {}
    void ScheduleNotification(GameNotification& notification) override;
    void CancelNotification(int32_t id) override { m_standIn.Cancel(id); }
    void DismissNotification(int32_t id) override { m_standIn.Dismiss(id); }
    void CancelAllScheduledNotifications() override { m_standIn.CancelAll(); }
    void DismissAllDisplayedNotifications() override { m_standIn.DismissAll(); }
    std::optional<GameNotification> GetLastNotification() override;
    void OnForeground() override { m_standIn.OnForeground(); }
    void OnBackground() override { m_standIn.OnBackground(); }
    void RegisterChannel(const NotificationChannel& channel) override { m_standIn.RegisterChannel(channel); }
    void RequestPermission(std::function<void(bool granted)> answered) override {
        m_standIn.RequestPermission(answered);
    }

private:
    platform::services::NotificationStandIn& m_standIn;
};

// The pending store: "notifications.bin", little-endian, version byte 1, a count, then per entry the id
// (behind a flag), title, body, subtitle, group and data strings (7-bit length prefixed UTF-8), the badge
// (behind a flag) and the delivery time's ticks.
class NotificationStore {
public:
    static constexpr std::string_view DefaultFilename = "notifications.bin";

    explicit NotificationStore(std::filesystem::path file) : m_file(std::move(file)) {}
    virtual ~NotificationStore() = default;

    // Entries without a delivery time are not written. False when the file could not be written.
    virtual bool Save(std::span<const PendingNotification> entries);
    // Nothing for a missing or unreadable file (logged).
    virtual std::vector<GameNotification> Load();

    static std::string Encode(std::span<const PendingNotification> entries);
    static std::optional<std::vector<GameNotification>> Decode(std::string_view bytes);

private:
    std::filesystem::path m_file;
};

struct NotificationManagerOptions {
    INotificationPlatform* platform = nullptr;
    NotificationStore* store = nullptr;
    OperatingMode mode = OperatingMode::QueueClearAndReschedule;
    bool autoBadging = true;
    // The device clock (local time); empty: the real one.
    std::function<platform::DateTime()> localNow = {};
};

class NotificationManager {
public:
    static constexpr double kMinimumNotificationSeconds = 2.0;
    static constexpr double kExpirySweepSeconds = 60.0;

    explicit NotificationManager(NotificationManagerOptions options);
    ~NotificationManager();
    NotificationManager(const NotificationManager&) = delete;
    NotificationManager& operator=(const NotificationManager&) = delete;

    // Registers the channels (the first is the service's default), waits for the permission answer and
    // then runs the foreground handling. A second call throws "NotificationsManager already initialized.".
    void Initialize(std::span<const NotificationChannel> channels);

    GameNotification CreateNotification();
    // Null for no adapter. The entry stays valid until the list changes.
    PendingNotification* ScheduleNotification(GameNotification notification);
    void CancelNotification(int32_t id);
    void CancelAllNotifications();
    void DismissNotification(int32_t id);
    void DismissAllNotifications();
    std::optional<GameNotification> GetLastNotification();

    // Focus lost (false) and gained (true).
    void OnFocusChanged(bool focused);
    // Every frame with the real seconds since start-up: the expiry sweep, at most once a minute.
    void Update(double realtimeSinceStartup);

    OperatingMode Mode() const { return m_mode; }
    bool AutoBadging() const { return m_autoBadging; }
    bool Initialized() const { return m_initialized; }
    const std::vector<PendingNotification>& PendingNotifications() const { return m_pending; }

    std::function<void(const PendingNotification&)> LocalNotificationDelivered;
    std::function<void(const PendingNotification&)> LocalNotificationExpired;

private:
    bool Has(OperatingMode flag) const;
    void RequireInitialized() const;
    platform::DateTime Now() const;
    void OnForegrounding();
    void OnBackgrounding();
    void OnReceived(const GameNotification& delivered);

    INotificationPlatform* m_platform;
    NotificationStore* m_store;
    OperatingMode m_mode;
    bool m_autoBadging;
    std::function<platform::DateTime()> m_localNow;
    bool m_initialized = false;
    bool m_inForeground = true;
    double m_timestamp = 0;
    std::vector<PendingNotification> m_pending;
};

} // namespace orvel::profile::notifications
