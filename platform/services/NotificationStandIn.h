#pragma once
// Local notifications' desktop stand-in: scheduled ones are kept, with their fire time, in
// <folder>/notifications.json (atomic writes) until cancelled; and the notification the app was opened
// from, as configured. It knows nothing of the game. Main thread only.
//
//   NotificationStandIn notes(NotificationOptions::FromServices(settings.services, data / "services"));
//   notes.Schedule({.id = 7, .title = "Lives", .text = "Full again", .fireUnix = now + 1800});
//   notes.LastNotification();         // the one tapped to open the app, or nothing
//
// Settings ("services"): "notification_opened" = the id of the notification the app is opened from.

#include "platform/services/ServiceSink.h"

#include <cstdint>
#include <filesystem>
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
};

struct NotificationOptions {
    std::optional<std::filesystem::path> folder; // none: memory only
    std::optional<int32_t> openedFrom;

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
    // The notification the app was opened from: its id, or nothing.
    std::optional<int32_t> LastNotification() const { return m_options.openedFrom; }

    const ServiceSink& Sink() const { return m_sink; }

private:
    void Save();

    NotificationOptions m_options;
    std::vector<LocalNotification> m_pending;
    ServiceSink m_sink;
};

} // namespace orvel::platform::services
