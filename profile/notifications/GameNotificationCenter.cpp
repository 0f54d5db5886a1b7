/*
 * Feeds the NotificationManager from three sources: the rows of the notice table, the time until
 * the lives are full, and the one-off notifications kept in m_oneOffs. Init builds the platform
 * adapter, the store and the manager, and has to run first: scheduling a single notification
 * throws without a manager, while Setup, the cancel calls, focus and Update do nothing. Setup
 * clears the schedule and refills it from the three sources, so running it again doesn't double
 * anything. After that, each change of the lives recomputes the life reminder alone.
 */
#include "profile/notifications/GameNotificationCenter.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/prefs/Preferences.h"
#include "player/PlayerData.h"
#include "profile/notifications/NoticeSchedule.h"
#include "profile/notifications/NotificationManager.h"
#include "shell/config/ConfigManager.h"

#include "PBNotice.pb.h"

#include <array>
#include <exception>

namespace orvel::profile::notifications {

namespace {

namespace cfg = ::Orvel::Match3::Config;
using platform::DateTime;

// Returned by reference so that the constructor and destructor can write the pointer as well as
// read it.
GameNotificationCenter*& Installed() {
    static GameNotificationCenter* installed = nullptr;
    return installed;
}

NotificationChannel Channel(std::string_view id, std::string_view name, std::string_view description) {
    return {.id = std::string(id),
            .name = std::string(name),
            .description = std::string(description),
            .showsBadge = true,
            .showLights = false,
            .vibrates = true,
            .highPriority = false,
            .style = 4,
            .privacy = 1,
            .vibrationPattern = {}};
}

// A reminder-channel notification with the game's icons, queued with the reschedule flag.
void ScheduleReminder(NotificationManager& manager, std::optional<int32_t> id, std::string title, std::string body,
                      DateTime at) {
    GameNotification n = manager.CreateNotification();
    // An empty id leaves the choice to the manager, which derives a free one from the clock.
    n.Id = id;
    n.Title = std::move(title);
    n.Body = std::move(body);
    n.Group = std::string(GameNotificationCenter::ReminderChannelId);
    n.SmallIcon = "icon_0";
    n.LargeIcon = "icon_1";
    n.DeliveryTime = at;
    // The entry points into the manager's pending list and may move with the next change there, so
    // the flag is set at once and the pointer isn't kept. It is null when the manager has no
    // platform.
    if (PendingNotification* entry = manager.ScheduleNotification(std::move(n))) {
        entry->Reschedule = true;
    }
}

} // namespace

GameNotificationCenter::GameNotificationCenter(GameNotificationCenterOptions options) : m_options(std::move(options)) {
    // The center made last is the one Instance returns.
    Installed() = this;
}

GameNotificationCenter::~GameNotificationCenter() {
    // The life callback uses the manager, so it is dropped first. The manager in turn goes before
    // the adapter, because its destructor still clears a callback on it.
    m_lifeListener.Reset();
    m_manager.reset();
    // If a newer center has taken the place, its registration stays.
    if (Installed() == this) {
        Installed() = nullptr;
    }
}

GameNotificationCenter* GameNotificationCenter::Instance() {
    return Installed();
}

DateTime GameNotificationCenter::LocalNow() const {
    return m_options.localNow ? m_options.localNow() : platform::RealClock().Now();
}

std::string GameNotificationCenter::GetLocalizedText(std::string_view key) const {
    return m_options.localize ? m_options.localize(key) : std::string(key);
}

void GameNotificationCenter::Init() {
    // A second call has to stop here: a rebuilt manager would start with an empty list and lose
    // what was queued.
    if (m_manager) {
        return;
    }
    if (m_options.platform != nullptr) {
        m_platform = std::make_unique<StandInNotificationPlatform>(*m_options.platform);
    }
    if (!m_options.dataFolder.empty()) {
        m_store = std::make_unique<NotificationStore>(m_options.dataFolder / NotificationStore::DefaultFilename);
    }
    // The manager borrows the adapter and the store, and either may be null. The clock callback
    // captures this center, so the manager must not outlive it.
    m_manager = std::make_unique<NotificationManager>(NotificationManagerOptions{
        .platform = m_platform.get(), .store = m_store.get(), .localNow = [this] { return LocalNow(); }});
    const std::array channels = {Channel(ChannelId, "Default Game Channel", "Generic notifications"),
                                 Channel(NewsChannelId, "News Channel", "News feed notifications"),
                                 Channel(ReminderChannelId, "Reminder Channel", "Reminder notifications")};
    m_manager->Initialize(channels);
}

bool GameNotificationCenter::NotificationsEnabled() const {
    // A preference that was never written reads as 0, so notifications start switched on; only the
    // value 1 mutes them.
    return m_options.prefs == nullptr || m_options.prefs->GetInt(kMutePref, 0) != 1;
}

void GameNotificationCenter::SetNotificationsEnabled(bool enabled) {
    if (m_options.prefs != nullptr) {
        // Stored before Setup runs below, because Setup reads this value and would return early on
        // the old one.
        m_options.prefs->SetInt(kMutePref, enabled ? 0 : 1);
    }
    if (!enabled) {
        if (m_manager) {
            // Clears the schedule but not m_oneOffs, so switching on again can bring back the
            // one-offs that are still ahead.
            CancelAllNotifications();
        }
        return;
    }
    Setup();
}

void GameNotificationCenter::Setup() {
    if (!m_manager || !NotificationsEnabled()) {
        return;
    }
    try {
        // Reminders from table rows get a new id on each run, so without this clearing a second
        // Setup would queue them twice.
        m_manager->CancelAllNotifications();
        RegisterConfigRows();
        player::PlayerData* player = m_options.player ? m_options.player() : nullptr;
        // One subscription for the process, however often Setup runs.
        if (player != nullptr && !m_lifeListener.Active()) {
            m_lifeListener = player->OnLifeChanged.Subscribe([this](int32_t) { ScheduleLifeReminder(); });
        }
        ScheduleLifeReminder();
        ScheduleOneOffsAgain();
    } catch (const std::exception& e) {
        platform::log::Warning("[Notifications] the reminders could not be set up: {}", e.what());
    }
}

void GameNotificationCenter::ScheduleOneOffsAgain() {
    const DateTime now = LocalNow();
    // An entry due exactly now counts as past. Dropping these first also keeps the map from
    // growing with old entries.
    std::erase_if(m_oneOffs, [now](const auto& entry) { return entry.second.at <= now; });
    for (const auto& [id, oneOff] : m_oneOffs) {
        ScheduleReminder(*m_manager, id, oneOff.title, oneOff.content, oneOff.at);
    }
}

void GameNotificationCenter::RegisterConfigRows() {
    const auto* table = m_options.configs != nullptr ? m_options.configs->Get<cfg::PBNoticeConfigs>() : nullptr;
    if (table == nullptr) {
        return;
    }
    const DateTime now = LocalNow();
    for (const cfg::NoticeConfig& row : table->notices()) {
        // The life row has no fixed time: ScheduleLifeReminder computes it from the player, and
        // uses the row for its texts only.
        if (row.id() == kLifeReminderId || row.notify_time().empty()) {
            continue;
        }
        m_manager->CancelNotification(row.id());
        const std::optional<std::vector<DateTime>> times = NoticeDeliveryTimes(row, now);
        if (!times) {
            platform::log::Warning("[Notifications] notice {} does not read (\"{}\", \"{}\", day {}); skipped",
                                   row.id(), row.notify_time(), row.time_interval(), row.day_of_month());
            continue;
        }
        for (const DateTime& at : *times) {
            // One row can yield several times, each a notification of its own, so they can't share
            // the row's id.
            ScheduleReminder(*m_manager, std::nullopt, GetLocalizedText(row.title()), GetLocalizedText(row.text()), at);
        }
    }
}

// Runs from Setup and on each change of the lives, and checks the switch itself because the
// subscription stays active while notifications are muted.
void GameNotificationCenter::ScheduleLifeReminder() {
    if (!m_manager || !NotificationsEnabled()) {
        return;
    }
    // Cancelled before the checks below, so that a reminder queued earlier doesn't survive once
    // the lives are full.
    m_manager->CancelNotification(kLifeReminderId);
    player::PlayerData* player = m_options.player ? m_options.player() : nullptr;
    if (player == nullptr) {
        return;
    }
    const platform::TimeSpan toFull = player->GetTotalRecoverTime();
    if (toFull <= platform::TimeSpan{}) {
        return;
    }
    const auto* table = m_options.configs != nullptr ? m_options.configs->Get<cfg::PBNoticeConfigs>() : nullptr;
    const cfg::NoticeConfig* row = nullptr;
    for (int i = 0; table != nullptr && i < table->notices_size(); ++i) {
        if (table->notices(i).id() == kLifeReminderId) {
            row = &table->notices(i);
            break;
        }
    }
    if (row == nullptr) {
        platform::log::Info("[Notifications] the notice table has no row {}: no lives reminder", kLifeReminderId);
        return;
    }
    // With 50 minutes left at 14:00 the reminder is due at 14:50.
    ScheduleReminder(*m_manager, kLifeReminderId, GetLocalizedText(row->title()), GetLocalizedText(row->text()),
                     LocalNow() + toFull);
}

void GameNotificationCenter::CancelAllNotifications() {
    if (m_manager) {
        m_manager->CancelAllNotifications();
    }
}

void GameNotificationCenter::CancelNotification(int32_t id) {
    // Forgotten even when there is no manager; otherwise the next Setup would schedule it again.
    m_oneOffs.erase(id);
    if (m_manager) {
        m_manager->CancelNotification(id);
    }
}

void GameNotificationCenter::AddOneNotification(int32_t id, std::string title, std::string content,
                                                DateTime deliveryTime) {
    if (!m_manager) {
        throw std::logic_error("Must call Initialize() first.");
    }
    // Kept for the next Setup, which starts from an empty schedule (and for the switch going on again).
    m_oneOffs[id] = OneOff{title, content, deliveryTime};
    if (!NotificationsEnabled()) {
        platform::log::Debug("[Notifications] reminders are off: notification {} is not scheduled", id);
        return;
    }
    ScheduleReminder(*m_manager, id, std::move(title), std::move(content), deliveryTime);
}

void GameNotificationCenter::SendNotification(std::string_view titleKey, std::string_view bodyKey,
                                              DateTime deliveryTime, std::optional<int32_t> badgeNumber,
                                              bool reschedule, std::string_view channelId, std::string_view smallIcon,
                                              std::string_view largeIcon) {
    // Unlike AddOneNotification this keeps no copy in m_oneOffs, so the next Setup removes the
    // notification for good.
    if (!m_manager) {
        throw std::logic_error("Must call Initialize() first.");
    }
    GameNotification n = m_manager->CreateNotification();
    n.Title = GetLocalizedText(titleKey);
    n.Body = GetLocalizedText(bodyKey);
    n.Group = std::string(channelId.empty() ? ReminderChannelId : channelId);
    n.SmallIcon = std::string(smallIcon);
    n.LargeIcon = std::string(largeIcon);
    n.DeliveryTime = deliveryTime;
    if (badgeNumber) {
        n.BadgeNumber = badgeNumber;
    }
    if (PendingNotification* entry = m_manager->ScheduleNotification(std::move(n))) {
        // Where the manager clears the service on return to the app, only entries with this flag
        // are saved and queued again.
        entry->Reschedule = reschedule;
    }
}

std::optional<OpenedNotification> GameNotificationCenter::GetLastNotification() const {
    if (!m_manager) {
        return std::nullopt;
    }
    const std::optional<GameNotification> last = m_manager->GetLastNotification();
    if (!last) {
        return std::nullopt;
    }
    return OpenedNotification{.id = last->Id};
}

void GameNotificationCenter::OnApplicationFocus(bool focused) {
    if (m_manager) {
        m_manager->OnFocusChanged(focused);
    }
}

void GameNotificationCenter::Update(double realtimeSinceStartup) {
    if (m_manager) {
        // Can be called every frame, since the manager spaces its sweeps itself.
        m_manager->Update(realtimeSinceStartup);
    }
}

} // namespace orvel::profile::notifications
