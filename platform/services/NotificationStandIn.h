#pragma once
// Local notifications' desktop stand-in: scheduled ones are kept, with their fire time, in
// <folder>/notifications.json (atomic writes) until cancelled; and the notification the app was opened
// from, as configured. It knows nothing of the game. Main thread only.
//
//   NotificationStandIn notes(NotificationOptions::FromServices(settings.services, data / "services"));
//   notes.Schedule({.id = 7, .title = "Lives", .text = "Full again", .fireUnix = now + 1800});
//   notes.LastNotification();         // the one tapped to open the app, or nothing
//   notes.RegisterChannel({.id = "game_channel0", .name = "Default Game Channel"});   // the first is the default
//   notes.RequestPermission([](bool granted) { ... });                                // answered at once
//
// Settings ("services"): "notification_opened" = the id of the notification the app is opened from;
// "notification_permission" = "refused" refuses the permission request.

#include "platform/services/ServiceSink.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orvel::platform::services {

struct LocalNotification {
    int32_t id = 0;
    std::string title = {};
    std::string text = {};
    int64_t fireUnix = 0;
    std::optional<int32_t> badge = {};
    std::string channel = {}; // empty: the default channel
};

// A channel as a phone's notification service keeps it. Style: None 0, NoSound 2, Default 3, Popup 4;
// privacy: Secret -1, Private 0, Public 1.
struct NotificationChannel {
    std::string id = {};
    std::string name = {};
    std::string description = {};
    bool showsBadge = false;
    bool showLights = false;
    bool vibrates = false;
    bool highPriority = false;
    int32_t style = 3;
    int32_t privacy = 0;
    std::vector<int64_t> vibrationPattern = {};
};

struct NotificationOptions {
    std::optional<std::filesystem::path> folder; // none: memory only
    std::optional<int32_t> openedFrom{};
    bool permissionRefused = false;

    static NotificationOptions FromServices(const std::map<std::string, std::string, std::less<>>& services,
                                            std::optional<std::filesystem::path> folder);
};

class NotificationStandIn {
public:
    // Reads the pending file; an unreadable one is set aside and logged.
    explicit NotificationStandIn(NotificationOptions options);

    // A second schedule of an id replaces the first.
    void Schedule(LocalNotification notification);
    void Cancel(int32_t id);
    void CancelAll();
    const std::vector<LocalNotification>& Pending() const { return m_pending; }

    // Channels: a second registration of an id replaces the first; the first id registered is the default.
    void RegisterChannel(NotificationChannel channel);
    const std::vector<NotificationChannel>& Channels() const { return m_channels; }
    const std::string& DefaultChannel() const { return m_defaultChannel; }
    // The permission to post notifications, answered before it returns.
    void RequestPermission(const std::function<void(bool granted)>& answered);
    bool PermissionGranted() const { return m_permissionGranted; }
    // Displayed notifications (the desktop shows none; the calls are recorded).
    void Dismiss(int32_t id);
    void DismissAll();
    // The app's focus, as a phone's service hears of it (recorded).
    void OnBackground();
    void OnForeground();
    // The notification the app was opened from: its id, or nothing.
    std::optional<int32_t> LastNotification() const { return m_options.openedFrom; }

    const ServiceSink& Sink() const { return m_sink; }

private:
    void Save();

    NotificationOptions m_options;
    std::vector<LocalNotification> m_pending;
    std::vector<NotificationChannel> m_channels;
    std::string m_defaultChannel;
    bool m_permissionGranted = false;
    ServiceSink m_sink;
};

} // namespace orvel::platform::services
