/*
 * Turns an activity's reminders into visible indicators. Awake subscribes to the activity; a
 * notification only sets the dirty flag, and LateUpdate does the actual Refresh from the module's
 * current values. OnDestroy unsubscribes with the same activity, so that field must not change
 * after Awake.
 */
#include "ui/framework/reddot/RedDot.h"

#include "platform/core/GameObject.h"
#include "platform/ui/widgets/Text.h"

#include <fmt/format.h>

namespace orvel::ui::RedDotSystem {

namespace {
void Show(const platform::ObjectRef<platform::GameObject>& object, bool show) {
    if (platform::GameObject* o = object.Get()) {
        o->SetActive(show);
    }
}
} // namespace

void RedDot::Awake() {
    Show(OpenReminder, false);
    Show(EndReminder, false);
    Show(RewardReminder, false);
    Show(commonReward, false);
    NotificationManager& manager = NotificationManager::Instance();
    // Captures a reference instead of `this`, because a notification already under way may still
    // call this after the badge is destroyed.
    m_observer = manager.RegisterObserver(activity, [ref = platform::ObjectRef<RedDot>(this)] {
        if (RedDot* badge = ref.Get()) {
            badge->MarkDirty();
        }
    });
    manager.Notify(activity);
}

void RedDot::OnDestroy() {
    NotificationManager::Instance().UnregisterObserver(activity, m_observer);
}

void RedDot::LateUpdate() {
    if (_isDirty) {
        // Cleared before Refresh, so a notification raised by an OnBadgeUpdate listener marks the
        // badge again for a later refresh instead of being lost.
        _isDirty = false;
        Refresh();
    }
}

void RedDot::Refresh() {
    const NotificationModule* module = NotificationManager::Instance().GetNotificationModule(activity);
    if (module == nullptr) {
        return;
    }
    Show(OpenReminder, module->OpenReminder());
    if (module->OpenReminder()) {
        return;
    }
    Show(EndReminder, module->EndReminder());
    if (module->EndReminder()) {
        return;
    }
    const int rewards = module->RewardReminder();
    Show(RewardReminder, rewards > 0);
    // Raised at each refresh that gets this far, even with the same value, but not while the open
    // or end reminder is set.
    OnBadgeUpdate.Invoke(rewards > 0);
    if (rewards > 0) {
        if (platform::ui::Text* count = RewardReminderCount.Get()) {
            count->SetText(fmt::format("{}", rewards));
        }
    }
    // Rewards do not end the pass: with 3 rewards and the common reminder set, both indicators
    // show.
    Show(commonReward, module->CommonReminder());
}

} // namespace orvel::ui::RedDotSystem
