/*
 * Keeps the list of scheduled notifications in memory and mirrors it to a JSON file, so that a
 * list saved in one run is back in the next. The constructor loads that file; Schedule, Cancel and
 * CancelAll each change m_pending and then call Save, which rewrites the file whole. Nothing here
 * watches the clock or drops an entry once its fire time has passed. Dismissals and focus changes
 * only leave a line in m_sink, and channels and the permission answer are not read back at the
 * next start.
 */
#include "platform/services/NotificationStandIn.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <charconv>

namespace orvel::platform::services {
namespace {

// Shares its folder with the sink's own notifications.jsonl: this file holds the current list, the
// other the history of calls.
constexpr std::string_view kFileName = "notifications.json";

} // namespace

NotificationOptions NotificationOptions::FromServices(const std::map<std::string, std::string, std::less<>>& services,
                                                      std::optional<std::filesystem::path> folder) {
    NotificationOptions options;
    options.folder = std::move(folder);
    if (const auto it = services.find("notification_opened"); it != services.end()) {
        int32_t id = 0;
        const auto [end, error] = std::from_chars(it->second.data(), it->second.data() + it->second.size(), id);
        // The whole value must be a number that fits int32_t: "7" gives 7, while "7x" stops before
        // the end and "99999999999" is out of range, so both leave openedFrom empty.
        if (error == std::errc() && end == it->second.data() + it->second.size()) {
            options.openedFrom = id;
        } else {
            log::Warning("[services] notification_opened should be a notification id; ignored");
        }
    }
    if (const auto it = services.find("notification_permission"); it != services.end()) {
        options.permissionRefused = it->second == "refused";
    }
    return options;
}

NotificationStandIn::NotificationStandIn(NotificationOptions options)
    : m_options(std::move(options)), m_sink("notifications", m_options.folder) {
    if (!m_options.folder) {
        return;
    }
    const std::filesystem::path file = *m_options.folder / kFileName;
    const std::optional<std::string> text = ReadWholeFile(file);
    if (!text) {
        return;
    }
    // Text that is not JSON, a missing key and a value of the wrong type all throw, so one bad
    // entry ends the whole load in the catch below.
    try {
        const nlohmann::json root = nlohmann::json::parse(*text);
        for (const auto& entry : root.at("pending")) {
            LocalNotification n{entry.at("id").get<int32_t>(), entry.at("title").get<std::string>(),
                                entry.at("text").get<std::string>(), entry.at("fire").get<int64_t>()};
            // Save leaves badge and channel out when they are unset, so their absence is normal
            // here; the other four keys are required.
            if (const auto badge = entry.find("badge"); badge != entry.end()) {
                n.badge = badge->get<int32_t>();
            }
            n.channel = entry.value("channel", std::string());
            m_pending.push_back(std::move(n));
        }
    } catch (const std::exception& e) {
        // The file is moved before anything else can be scheduled, because the next Save writes to
        // the same path and would replace it.
        const auto aside = KeepAside(file);
        log::Error("[services] {} cannot be read ({}); set aside as {}", file.string(), e.what(),
                   aside ? aside->string() : std::string("(not moved)"));
        // Entries read before the bad one go too: if the second of three fails, the list starts
        // empty rather than with one.
        m_pending.clear();
    }
}

void NotificationStandIn::Schedule(LocalNotification notification) {
    // Dropping the old entry first keeps ids unique in the list; a rescheduled notification moves
    // to its end.
    std::erase_if(m_pending, [&](const LocalNotification& n) { return n.id == notification.id; });
    // Recorded before the move below takes the title away.
    m_sink.Record("schedule", notification.title,
                  nlohmann::ordered_json{{"id", notification.id}, {"fire", notification.fireUnix}});
    m_pending.push_back(std::move(notification));
    Save();
}

void NotificationStandIn::Cancel(int32_t id) {
    m_sink.Record("cancel", "", nlohmann::ordered_json{{"id", id}});
    std::erase_if(m_pending, [&](const LocalNotification& n) { return n.id == id; });
    Save();
}

void NotificationStandIn::CancelAll() {
    m_sink.Record("cancel_all", "", nlohmann::ordered_json::object());
    m_pending.clear();
    Save();
}

void NotificationStandIn::RegisterChannel(NotificationChannel channel) {
    m_sink.Record("channel", channel.name, nlohmann::ordered_json{{"id", channel.id}, {"style", channel.style}});
    // The id is copied before the channel is moved from below. Registering "a", "b" and then "a"
    // again keeps "a" as the default and replaces its entry in place.
    if (m_defaultChannel.empty()) {
        m_defaultChannel = channel.id;
    }
    const auto same = std::find_if(m_channels.begin(), m_channels.end(),
                                   [&](const NotificationChannel& c) { return c.id == channel.id; });
    if (same != m_channels.end()) {
        *same = std::move(channel);
    } else {
        m_channels.push_back(std::move(channel));
    }
}

void NotificationStandIn::RequestPermission(const std::function<void(bool granted)>& answered) {
    // Stored before the callback runs, so PermissionGranted() already agrees with the answer
    // inside it. Until the first request it is false, whatever the settings say.
    m_permissionGranted = !m_options.permissionRefused;
    m_sink.Record("permission", m_permissionGranted ? "granted" : "refused", nlohmann::ordered_json::object());
    if (answered) {
        answered(m_permissionGranted);
    }
}

void NotificationStandIn::Dismiss(int32_t id) {
    m_sink.Record("dismiss", "", nlohmann::ordered_json{{"id", id}});
}

void NotificationStandIn::DismissAll() {
    m_sink.Record("dismiss_all", "", nlohmann::ordered_json::object());
}

void NotificationStandIn::OnBackground() {
    m_sink.Record("background", "", nlohmann::ordered_json::object());
}

void NotificationStandIn::OnForeground() {
    m_sink.Record("foreground", "", nlohmann::ordered_json::object());
}

void NotificationStandIn::Save() {
    if (!m_options.folder) {
        return;
    }
    nlohmann::ordered_json pending = nlohmann::ordered_json::array();
    for (const LocalNotification& n : m_pending) {
        nlohmann::ordered_json entry{{"id", n.id}, {"title", n.title}, {"text", n.text}, {"fire", n.fireUnix}};
        if (n.badge) {
            entry["badge"] = *n.badge;
        }
        if (!n.channel.empty()) {
            entry["channel"] = n.channel;
        }
        pending.push_back(std::move(entry));
    }
    std::error_code ec;
    // The error code is not looked at: a folder that could not be made shows up as a failed write
    // below, which is logged while the list in memory stays as it is.
    std::filesystem::create_directories(*m_options.folder, ec);
    if (!WriteFileAtomic(*m_options.folder / kFileName, nlohmann::ordered_json{{"pending", pending}}.dump(2))) {
        log::Error("[services] the pending notifications could not be written");
    }
}

} // namespace orvel::platform::services
