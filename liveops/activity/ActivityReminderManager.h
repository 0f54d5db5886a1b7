#pragma once
// Remembers in the save (`activity_reminder`) which server activities the player saw running, so that once
// one has ended its panel comes back one time to show the result (within three days of its end).
//
//   ActivityReminderManager::Instance()->UpdateReminder(gvgEntry);   // the guild-battle panel, while it runs
//   ActivityReminderManager::Instance()->PopReminder();              // each return to the main screen
//
// Instance() is the one the composition made (null before). A reminder whose activity has no panel is
// consumed without a pop-up. Main thread only.

#include "liveops/activity/ActivityContext.h"

#include "PBCommon.pb.h"
#include "PBKxPlayer.pb.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace orvel::liveops::activity {

class ActivityReminderManager {
public:
    explicit ActivityReminderManager(ActivityContext context);
    ~ActivityReminderManager();
    ActivityReminderManager(const ActivityReminderManager&) = delete;
    ActivityReminderManager& operator=(const ActivityReminderManager&) = delete;

    static ActivityReminderManager* Instance();

    // Registers the entry's activity while it runs on the server clock (saved locally), else drops it.
    void UpdateReminder(const ::pb::ActivityEntry& entry);
    void RemoveReminder(int32_t id);
    std::optional<::Orvel::Match3::Config::PBKxPlayer::ActivityReminder> FetchReminder();
    void PopReminder();
    void PopActivityReminder(const ::Orvel::Match3::Config::PBKxPlayer::ActivityReminder& reminder);

    // The panel an activity's reminder opens; empty for none.
    static std::string_view PanelOf(int32_t activityId);

private:
    ActivityContext m_context;
};

} // namespace orvel::liveops::activity
