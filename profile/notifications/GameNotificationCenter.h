#pragma once
// The game's local notifications: the three channels, the reminders of the notice table, the reminder of
// the moment the lives are full again, and one-off notifications that features schedule under their ids.
//
//   GameNotificationCenter center({.platform = &standIn, .dataFolder = data, .player = ..., .configs = ...});
//   center.Init();                                 // start-up: channels, the manager's initialisation
//   center.Setup();                                // entering the game: everything rescheduled from scratch
//   center.AddOneNotification(201, "Sale", "Starts now", startTime);   // texts already localized
//   center.SetNotificationsEnabled(false);         // the settings switch: cancels all ("NotificationSettingMute" 1)
//
// `GameNotificationCenter::Instance()` is the one the program made (null before and after it). While the
// player has switched notifications off nothing is scheduled (Setup, the life reminder and the features'
// one-off notifications do nothing). The one-off notifications (AddOneNotification) are kept until cancelled
// or due, and every Setup, which starts from an empty schedule, schedules them again (the settings panel runs
// Setup on each opening). A notice row that does not read is logged and skipped.
// The schedule lives in the manager's pending list while the game is in the foreground and reaches the
// phone's service when the game loses focus ("notifications.bin" keeps it across restarts). Main thread only.

#include "platform/core/DateTime.h"
#include "platform/core/Subscription.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orvel::platform::prefs {
class Preferences;
}
namespace orvel::platform::services {
class NotificationStandIn;
}
namespace orvel::player {
class PlayerData;
}
namespace orvel::shell {
class ConfigManager;
}

namespace orvel::profile::notifications {

class INotificationPlatform;
class NotificationManager;
class NotificationStore;

// A notification that opened the app.
struct OpenedNotification {
    std::optional<int32_t> id;
};

struct GameNotificationCenterOptions {
    // The phone's notification service; null: nothing reaches a service (the pending list still works).
    platform::services::NotificationStandIn* platform = nullptr;
    // Where "notifications.bin" lives; empty: the schedule is not kept across restarts.
    std::filesystem::path dataFolder = {};
    std::function<player::PlayerData*()> player = {};
    shell::ConfigManager* configs = nullptr;
    // "NotificationSettingMute"; null: notifications are on.
    platform::prefs::Preferences* prefs = nullptr;
    // Localized text of a key of the "Match3" table; empty: the key itself.
    std::function<std::string(std::string_view key)> localize = {};
    // The device clock; empty: the real one.
    std::function<platform::DateTime()> localNow = {};
};

class GameNotificationCenter {
public:
    static constexpr std::string_view ChannelId = "game_channel0";
    static constexpr std::string_view ReminderChannelId = "reminder_channel1";
    static constexpr std::string_view NewsChannelId = "news_channel2";
    static constexpr std::string_view kMutePref = "NotificationSettingMute";
    static constexpr int32_t kLifeReminderId = 999;

    explicit GameNotificationCenter(GameNotificationCenterOptions options);
    ~GameNotificationCenter();
    GameNotificationCenter(const GameNotificationCenter&) = delete;
    GameNotificationCenter& operator=(const GameNotificationCenter&) = delete;

    static GameNotificationCenter* Instance();

    void Init();
    void Setup();
    void CancelAllNotifications();
    void CancelNotification(int32_t id);
    void AddOneNotification(int32_t id, std::string title, std::string content, platform::DateTime deliveryTime);
    // Keys are localized here; an empty channel means "reminder_channel1".
    void SendNotification(std::string_view titleKey, std::string_view bodyKey, platform::DateTime deliveryTime,
                          std::optional<int32_t> badgeNumber = std::nullopt, bool reschedule = true,
                          std::string_view channelId = {}, std::string_view smallIcon = "icon_0",
                          std::string_view largeIcon = "icon_1");
    std::optional<OpenedNotification> GetLastNotification() const;
    std::string GetLocalizedText(std::string_view key) const;

    // The settings panel's switch: off stores "NotificationSettingMute" 1 and cancels everything; on stores 0
    // and runs Setup.
    void SetNotificationsEnabled(bool enabled);
    bool NotificationsEnabled() const;

    // The app's focus (the program forwards the window's focus events) and the frame's real time.
    void OnApplicationFocus(bool focused);
    void Update(double realtimeSinceStartup);

    NotificationManager* Manager() const { return m_manager.get(); }

private:
    void RegisterConfigRows();
    void ScheduleLifeReminder();
    // The one-off notifications of the features whose time is still ahead, after Setup cleared everything.
    void ScheduleOneOffsAgain();
    platform::DateTime LocalNow() const;

    GameNotificationCenterOptions m_options;
    std::unique_ptr<INotificationPlatform> m_platform;
    std::unique_ptr<NotificationStore> m_store;
    std::unique_ptr<NotificationManager> m_manager;
    platform::Subscription m_lifeListener;
    struct OneOff {
        std::string title;
        std::string content;
        platform::DateTime at;
    };
    // The features' one-off notifications by id, until cancelled or due.
    std::map<int32_t, OneOff> m_oneOffs;
};

} // namespace orvel::profile::notifications
