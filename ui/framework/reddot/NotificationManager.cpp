/*
 * Connects the reminders of an activity to whoever displays them. A module stores a new value and
 * then asks the manager to notify its activity id; observers get no value and read the module
 * themselves through GetNotificationModule. Modules are held by address and observers by a numeric
 * id, both keyed by activity.
 */
#include "ui/framework/reddot/NotificationManager.h"

namespace orvel::ui::RedDotSystem {

NotificationModule::NotificationModule(Activity_ID activityId) : activityID(activityId) {
    // If the id already has a module this one stays unlisted: its setters still notify the
    // observers, but lookups return the first. Registering notifies nobody; the first setter call
    // does.
    NotificationManager::Instance().RegisterNotificationModule(*this);
    _id = static_cast<int>(activityId);
}

// The value is stored before the notification, because observers read it back from the module. The
// other reminder setters keep the same order.
void NotificationModule::SetOpenReminder(bool value) {
    openReminder = value;
    NotificationManager::Instance().Notify(activityID);
}

void NotificationModule::SetEndReminder(bool value) {
    endReminder = value;
    NotificationManager::Instance().Notify(activityID);
}

void NotificationModule::SetCommonReminder(bool value) {
    _commonReminder = value;
    NotificationManager::Instance().Notify(activityID);
}

void NotificationModule::SetRewardReminder(int value) {
    _rewardReminder = value;
    NotificationManager::Instance().Notify(activityID);
}

NotificationManager& NotificationManager::Instance() {
    // Created on first use, so a module constructed during static initialization can already
    // register.
    static NotificationManager instance;
    return instance;
}

void NotificationManager::RegisterNotificationModule(NotificationModule& module) {
    if (_notificationModules.emplace(module.activityID, &module).second) {
        localData.push_back(&module);
    }
}

NotificationModule* NotificationManager::GetNotificationModule(Activity_ID id) const {
    auto it = _notificationModules.find(id);
    return it == _notificationModules.end() ? nullptr : it->second;
}

NotificationManager::ObserverId NotificationManager::RegisterObserver(Activity_ID id, std::function<void()> callback) {
    // Ids count up from 1 across all activities, so 0 is never handed out and an id is not reused
    // after its observer leaves.
    _observer[id].push_back({++m_lastId, std::move(callback)});
    return m_lastId;
}

void NotificationManager::UnregisterObserver(Activity_ID id, ObserverId observer) {
    auto it = _observer.find(id);
    if (it == _observer.end()) {
        return;
    }
    // An unknown observer id removes nothing.
    std::erase_if(it->second, [observer](const Observer& o) { return o.id == observer; });
}

void NotificationManager::Notify(Activity_ID id) {
    auto it = _observer.find(id);
    if (it == _observer.end()) {
        return;
    }
    // A callback may register or unregister observers: call the ones present when the notification began.
    const std::vector<Observer> observers = it->second;
    // An observer unregistered during this loop is still called from the copy, so a callback must
    // cope with its owner being gone, as RedDot's does through an ObjectRef.
    for (const Observer& o : observers) {
        if (o.callback) {
            o.callback();
        }
    }
}

} // namespace orvel::ui::RedDotSystem
