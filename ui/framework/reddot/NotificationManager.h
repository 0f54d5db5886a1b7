#pragma once
// Activity red dots: each timed activity's controller owns a NotificationModule with four reminders for
// its activity id; RedDotSystem::RedDot badges naming that id show them. Setting a reminder notifies every
// observer of the id (in registration order), also when the value did not change.
//
//   RedDotSystem::NotificationModule module(Activity_ID{42});   // registers itself (the first per id wins)
//   module.SetRewardReminder(3);                                // the badges of 42 refresh after the frame
//
// Both types live for the process; a module's registration is never removed, so a module must outlive
// every badge and notification of its id (controllers live for the process). Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace orvel::ui {

// Activity ids; any value is an id, the named ones are those this framework itself refers to.
enum class Activity_ID : int32_t {
    SYSTEM_ID_GlAMROOM = 29,
};

namespace RedDotSystem {

class NotificationModule {
public:
    explicit NotificationModule(Activity_ID activityId);

    int Version() const { return _version; }
    void SetVersion(int version) { _version = version; }
    bool OpenReminder() const { return openReminder; }
    void SetOpenReminder(bool value);
    bool EndReminder() const { return endReminder; }
    void SetEndReminder(bool value);
    bool CommonReminder() const { return _commonReminder; }
    void SetCommonReminder(bool value);
    int RewardReminder() const { return _rewardReminder; }
    void SetRewardReminder(int value);

    const Activity_ID activityID;

private:
    int _id = 0;
    int _version = 0;
    bool _commonReminder = false;
    bool openReminder = false;
    bool endReminder = false;
    int _rewardReminder = 0;
};

class NotificationManager {
public:
    using ObserverId = uint64_t;

    static NotificationManager& Instance();

    // Refused (silently) when the id already has a module.
    void RegisterNotificationModule(NotificationModule& module);
    NotificationModule* GetNotificationModule(Activity_ID id) const;
    // Returns the id to unregister with.
    ObserverId RegisterObserver(Activity_ID id, std::function<void()> callback);
    void UnregisterObserver(Activity_ID id, ObserverId observer);
    void Notify(Activity_ID id);
    void Save() {}

private:
    struct Observer {
        ObserverId id;
        std::function<void()> callback;
    };
    std::map<Activity_ID, std::vector<Observer>> _observer;
    std::map<Activity_ID, NotificationModule*> _notificationModules;
    std::vector<NotificationModule*> localData;
    ObserverId m_lastId = 0;
};

} // namespace RedDotSystem
} // namespace orvel::ui
