/*
 * Keeps the activity reminders in the player's save and turns a fetched one into a pushed panel.
 * PopReminder drives that path: it fetches a reminder, looks up its panel name and pushes the
 * panel through the screen seam. The player data is asked for on each call, and without it nothing
 * is stored or shown.
 */
#include "liveops/activity/ActivityReminderManager.h"

#include "player/PlayerData.h"
#include "schema/OrderedMap.h"
#include "schema/player/ActivityRecords.h"

namespace orvel::liveops::activity {

namespace {

// Returns a reference so that the constructor and destructor can write the slot as well as read
// it.
ActivityReminderManager*& Installed() {
    static ActivityReminderManager* installed = nullptr;
    return installed;
}

} // namespace

ActivityReminderManager::ActivityReminderManager(ActivityContext context) : m_context(std::move(context)) {
    Installed() = this;
}

ActivityReminderManager::~ActivityReminderManager() {
    // If a newer manager has already taken the slot, destroying the older one must not clear it.
    if (Installed() == this) {
        Installed() = nullptr;
    }
}

ActivityReminderManager* ActivityReminderManager::Instance() {
    return Installed();
}

std::string_view ActivityReminderManager::PanelOf(int32_t activityId) {
    switch (activityId) {
    case 13:
        return "UIActivityPVEPanel";
    case 14:
        return "UIActivityGVGPanel";
    case 15:
        return "UIGuildCollectMain";
    case 16:
        return "UIPlayerRankPanel";
    case 21:
        return "UIBattlepass";
    default:
        return {};
    }
}

void ActivityReminderManager::UpdateReminder(const ::pb::ActivityEntry& entry) {
    auto* data = m_context.player.Data();
    if (data == nullptr) {
        return;
    }
    // The save is written only when the helper returns true.
    if (schema::player::UpdateReminder(*data, entry.aid(), entry.stime(), entry.etime(),
                                       m_context.player.ServerDateTimeNow())) {
        m_context.player.Save(false);
    }
}

void ActivityReminderManager::RemoveReminder(int32_t id) {
    if (auto* data = m_context.player.Data()) {
        schema::OrderedMapRef(data->mutable_activity_reminder()).Erase(id);
    }
}

std::optional<::Orvel::Match3::Config::PBKxPlayer::ActivityReminder> ActivityReminderManager::FetchReminder() {
    auto* data = m_context.player.Data();
    if (data == nullptr) {
        return std::nullopt;
    }
    return schema::player::FetchReminder(*data, m_context.player.ServerDateTimeNow());
}

void ActivityReminderManager::PopReminder() {
    // One call handles at most one reminder, so two waiting ones need two calls.
    if (const auto reminder = FetchReminder()) {
        PopActivityReminder(*reminder);
    }
}

void ActivityReminderManager::PopActivityReminder(const ::Orvel::Match3::Config::PBKxPlayer::ActivityReminder& reminder) {
    // Id 14 pushes "UIActivityGVGPanel"; id 17 has no case, yields an empty name and pushes
    // nothing.
    if (const std::string_view panel = PanelOf(reminder.id()); !panel.empty()) {
        m_context.Screens().Push(panel);
    }
}

} // namespace orvel::liveops::activity
