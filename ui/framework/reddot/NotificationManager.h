#pragma once
// The red dots' notifications (the phone's local notifications are profile/notifications/NotificationManager.h).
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

// Activity ids (the server's activity numbers, also the keys of the unlock gates and red-dot modules); any
// value is an id.
enum class Activity_ID : int32_t {
    ACTIVITY_ID_SHARED_CODE = 1,
    ACTIVITY_ID_COMMON_LOGIN = 2,
    ACTIVITY_ID_LOGIN_REWARD1 = 3,
    ACTIVITY_ID_LOGIN_REWARD10 = 12,
    ACTIVITY_ID_PVE = 13,
    ACTIVITY_ID_GVG = 14,
    ACTIVITY_ID_GUILD_ACTIVE = 15,
    ACTIVITY_ID_PERSON_RANK = 16,
    ACTIVITY_ID_CHARGE_DOUBLE = 17,
    ACTIVITY_ID_LIMIT_MAKEUP = 18,
    ACTIVITY_ID_GACHA = 19,
    ACTIVITY_ID_UNLIMIT_LEVEL = 20,
    ACTIVITY_ID_BATTLEPASS = 21,
    ACTIVITY_ID_PINATA = 22,
    ACTIVITY_ID_LIGHTNING_RUSH = 23,
    ACTIVITY_ID_BIG_EXCHANGE = 24,
    ACTIVITY_ID_THEME_GIFTPACK = 25,
    ACTIVITY_ID_Zorid_ShoppingCard = 26,
    ACTIVITY_ID_RanksRise_Challenge = 27,
    ACTIVITY_ID_SEVEN_DAYS = 28,
    SYSTEM_ID_GlAMROOM = 29,
    ACTIVITY_ID_FLIPCARD = 30,
    ACTIVITY_ID_ACCUMULATE_CHARGE = 31,
    ACTIVITY_ID_NEWPVE = 32,
    ACTIVITY_ID_CONTEST_MATCH = 3000,
    FEATURE_SKIP_LEVEL = 7000,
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
